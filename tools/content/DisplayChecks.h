// Checkers of the display's formats: ".pal" palette entries and BMP images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

bool CheckPalette(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                  std::string& error);
bool CheckBmp(const std::string& name, const uint8_t* data, size_t size, std::string& out,
              std::string& error);
