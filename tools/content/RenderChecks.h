// Checkers of the sprite and colour formats: ".spt" sprite sets, the colour tables and
// LZARI-coded data (".lzari").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

bool CheckSpriteSet(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                    std::string& error);
bool CheckColourTable(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                      std::string& error);
bool CheckLzari(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                std::string& error);
