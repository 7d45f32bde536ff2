// Checkers of wave entries (".wav") and movies (".avi").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

bool CheckWave(const std::string& name, const uint8_t* data, size_t size, std::string& out,
               std::string& error);
// A movie's bytes, a file's or a pack entry's, with the player's reader.
bool CheckMovie(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                std::string& error);
