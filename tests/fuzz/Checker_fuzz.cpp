// The content checker over one entry: the first byte picks the kind of entry (the checker of
// that name's ending), the rest is the entry. Covers the readers the checker shares with the
// game: palettes, fonts, colour tables, sprite sets, sprite ids, tile sets, maps, waves,
// movies, BMP images and LZARI data.
#include "FuzzSupport.h"

#include "tools/content/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kNames[] = {"a.pal",     "Hangul.fnt", "English.fnt", "green.trn", "green.lit",
                                         "green.gry", "a.spt",      "a.sid",       "a.tle",     "a.map",
                                         "a.wav",     "a.avi",      "a.bmp",       "a.lzari"};
    if (size == 0) {
        return 0;
    }
    const char* name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
    const FormatChecker* checker = FindChecker(name);
    std::string out;
    std::string error;
    if (checker) {
        checker->check(name, data + 1, size - 1, out, error);
    }
    return 0;
}
