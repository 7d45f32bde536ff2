// Checkers of wave entries (".wav") and movies (".avi").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

bool CheckWave(const std::string& name, const uint8_t* data, size_t size, std::string& out,
               std::string& error);
// Movies are read from the file of that name.
bool CheckMovie(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                std::string& error);
