// Movies: the headers and both decoders on the bytes, the first frames as the player takes
// them and the start of the sound.
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "platform/Movie.h"
#include "tools/content/MovieWriter.h"

#include <string>
#include <vector>

// The bytes are opened in place as a movie, and what the headers say then decides how much is
// decoded. Width and height size the frame buffer, and the frame count limits the loop. Sound is
// read only when the movie has some.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::MovieFile movie;
    if (!movie.OpenMemory(data, size)) {
        return 0;
    }
    const int32_t w = movie.Width();
    const int32_t h = movie.Height();
    // Two bytes a pixel for Rgb565, widened to size_t before multiplying: the 16 by 8 seed needs
    // 256 bytes, in lines of 32.
    std::vector<uint8_t> frame(static_cast<size_t>(w) * static_cast<size_t>(h) * 2);
    // At most three frames keep a run short; the seed's own two are both decoded.
    const uint32_t frames = movie.VideoHeader().length < 3 ? movie.VideoHeader().length : 3;
    for (uint32_t n = 0; n < frames; ++n) {
        movie.DecodeFrame(static_cast<int32_t>(n), platform::RgbLayout::Rgb565, frame.data(), w * 2, w, h);
    }
    if (movie.HasAudio()) {
        // Room for two values for each of the 4096 samples asked for.
        std::vector<int16_t> samples(4096 * 2);
        movie.ReadAudio(0, 4096, samples.data());
    }
    return 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    std::vector<std::vector<uint8_t>> seeds;
    MovieRecipe recipe;
    recipe.width = 16;
    recipe.height = 8;
    recipe.frames = 2;
    recipe.audioRate = 8000;
    std::vector<uint8_t> bytes;
    std::string error;
    if (EncodeMovie(recipe, bytes, error)) {
        seeds.push_back(bytes);
    }
    fuzz::AddFileSeeds(seeds, "avi");
    fuzz::AddFileSeeds(seeds, "data/Open.avi");
    return seeds;
}
