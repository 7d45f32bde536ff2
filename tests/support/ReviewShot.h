// A drawn frame kept beside the build for review: the back buffer as an 8-bit screenshot in
// the colours of the palette the screen showed, in the folder TARNVALE_TEST_TMP names.
#pragma once

#include "platform/Files.h"
#include "support/ScriptedRun.h"
#include "support/TestDisplay.h"
#include "tools/content/BmpWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace test {

// The 640 x 480 frame of `back` as "<name>.bmp", in the colours of the test content's
// palette `palette`.
inline ::testing::AssertionResult KeepForReview(const BackBuffer& back, const std::string& name,
                                                const char* palette)
{
    std::vector<uint8_t> frame(640 * 480);
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            frame[static_cast<size_t>(y) * 640 + x] = back.At(x, y);
        }
    }
    std::vector<uint8_t> rgb(768);
    std::vector<uint8_t> bmp = WriteBmp8(640, 480, frame.data(), rgb.data());
    if (!RecolourScreenshot(bmp, palette)) {
        return ::testing::AssertionFailure() << "the palette " << palette << " cannot be read";
    }
    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    if (!tmp) {
        return ::testing::AssertionFailure() << "TARNVALE_TEST_TMP is not set";
    }
    platform::MakeDirectories(tmp);
    const std::string path = std::string(tmp) + "/" + name + ".bmp";
    if (!platform::ReplaceFile(path, bmp.data(), bmp.size())) {
        return ::testing::AssertionFailure() << "cannot write " << path;
    }
    return ::testing::AssertionSuccess();
}

} // namespace test
