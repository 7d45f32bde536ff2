// Writes AVI movies through libavformat and libavcodec with a codec of the game's era
// (Cinepak or MS Video 1) and 16-bit PCM sound, byte-identical from run to run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MovieRecipe {
    int32_t width = 320;
    int32_t height = 180;
    int32_t framesPerSecond = 15;
    int32_t frames = 45;
    // "cinepak" or "msvideo1".
    std::string codec = "msvideo1";
    int32_t withSound = 1;
    int32_t audioRate = 22050;
    int32_t audioChannels = 1;
    // Chooses the pictures' colours and motion and the sound's pitch.
    uint32_t seed = 1;
};

// The picture of frame n: width x height x 3 bytes of red, green, blue, top row first.
std::vector<uint8_t> MovieFramePicture(const MovieRecipe& recipe, int32_t n);

// Encodes the movie into memory; false with the reason in `error`.
bool EncodeMovie(const MovieRecipe& recipe, std::vector<uint8_t>& out, std::string& error);

struct ContentBuild;
// Build step: "data/Open.avi" and the campaign end movies "avi/EarthEnd.avi" and "avi/ViziduEnd.avi".
void BuildMovies(ContentBuild& build);
