// BMP images: the reader of pictures and the screenshot template.
#include "FuzzSupport.h"

#include "media/Dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DibClass dib;
    std::string error;
    if (dib.LoadFromBytes(data, size, error)) {
        return dib.IsScreenshotTemplate() == 2 ? 1 : 0;
    }
    return 0;
}
