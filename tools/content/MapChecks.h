// The checkers of tile sets (".tle") and maps (".map"), with the map loader's own readers,
// and of saved games (".sav"), with the saved game's reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

bool CheckTileSet(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                  std::string& error);
bool CheckMap(const std::string& name, const uint8_t* data, size_t size, std::string& out,
              std::string& error);
bool CheckSavedGame(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                    std::string& error);
