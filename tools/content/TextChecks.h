// Checker of the bitmap fonts (".fnt"): "Hangul.fnt" and "English.fnt" in the layout of
// media/FontManager.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

bool CheckFont(const std::string& name, const uint8_t* data, size_t size, std::string& out,
               std::string& error);
