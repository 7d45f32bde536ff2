// The screenshot procedure.
#include "media/Screenshot.h"

#include "media/Dib.h"
#include "media/Display.h"
#include "platform/App.h"
#include "platform/Files.h"

#include <vector>

namespace {

// Names tried before giving up: far more pictures than anyone takes.
constexpr uint32_t kMaxNamesTried = 1000000;

// The number follows the stem directly: "F12save" and 0 give "F12save0.bmp".
std::string NameFor(const std::string& stem, uint32_t n)
{
    return stem + std::to_string(n) + ".bmp";
}

} // namespace

std::string PlayScreenshotStem(int32_t missionNumber)
{
    // "%u" of the mission number, as the name was always formatted.
    return "F" + std::to_string(static_cast<uint32_t>(missionNumber)) + "save";
}

int SaveScreenshot(const std::string& stem, uint32_t& counter)
{
    // Without a back buffer there are no pixels to save, so this is checked before any file is
    // touched.
    if (!theDisplay || !theDisplay->backSurface) {
        return 0;
    }
    DibClass dib;
    if (!dib.Load(kScreenshotTemplateName)) {
        return 0;
    }
    // The pixels take 640 x 480 = 307,200 of the 308,278 bytes, leaving 1,078 for headers and
    // colour table. A template that fails to load ends silently above; one of the wrong form shows
    // this message.
    if (!dib.IsScreenshotTemplate()) {
        platform::ShowMessageBox(
            std::string(kScreenshotTemplateName) +
            ": a screenshot needs a 640 x 480 8-bit BMP of 308,278 bytes as its template");
        return 0;
    }
    std::vector<uint8_t> buffer(kScreenshotPixelBytes);
    theDisplay->CopySurfaceToBuffer(0, 0, theDisplay->backSurface, 0, 0, buffer.data(), kScreenshotWidth,
                                    kScreenshotHeight);
    // BMP files normally store the bottom row first, while the screen copy starts at the top.
    theDisplay->FlipImageVertically(buffer.data());

    uint32_t n = counter;
    // With counter 3 and names 3 and 4 taken, the picture gets 5 and the counter becomes 6.
    for (uint32_t tried = 0; platform::FileExists(platform::NativePath(NameFor(stem, n))); ++tried, ++n) {
        if (tried == kMaxNamesTried) {
            return 0;
        }
    }
    if (!dib.Save(NameFor(stem, n), buffer.data())) {
        return 0;
    }
    counter = n + 1;
    return 1;
}
