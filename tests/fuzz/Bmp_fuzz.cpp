// BMP images: the reader of pictures and the screenshot template.
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "media/Dib.h"
#include "tools/content/BmpWriter.h"

#include <string>
#include <vector>

// Loads the input as a picture and asks whether it is the screenshot template only if the loader
// accepted it, so rejected bytes end after the load.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DibClass dib;
    std::string error;
    if (dib.LoadFromBytes(data, size, error)) {
        return dib.IsScreenshotTemplate() == 2 ? 1 : 0;
    }
    return 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    // Six pixels fill the 3 by 2 picture, and 768 bytes make 256 palette colours of three bytes.
    const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6};
    const std::vector<uint8_t> rgb(768, 40);
    std::vector<std::vector<uint8_t>> seeds = {WriteBmp8(3, 2, pixels.data(), rgb.data())};
    fuzz::AddFileSeeds(seeds, "WPANEL.bmp");
    return seeds;
}
