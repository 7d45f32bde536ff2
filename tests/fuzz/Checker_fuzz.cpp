// The content checker over one entry: the first byte picks the kind of entry (the checker of
// that name's ending), the rest is the entry. Covers the readers the checker shares with the
// game: palettes, fonts, colour tables, sprite sets, sprite ids, tile sets, maps, waves,
// movies, BMP images and LZARI data.
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "tools/content/BmpWriter.h"
#include "tools/content/Content.h"
#include "tools/content/SpriteIdWriter.h"
#include "tools/content/SpriteWriter.h"
#include "tools/content/WaveWriter.h"

#include <algorithm>
#include <string>
#include <vector>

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

std::vector<std::vector<uint8_t>> SeedInputs()
{
    auto withKind = [](uint8_t kind, const std::vector<uint8_t>& entry) {
        std::vector<uint8_t> input(entry.size() + 1, kind);
        std::copy(entry.begin(), entry.end(), input.begin() + 1);
        return input;
    };
    SpriteSetSource set;
    SpriteFrameSource frame;
    frame.record = FrameRecord(2, 2);
    frame.pixels = {0, 1, 2, 3};
    set.actions.push_back({"Stand", {{frame}}});
    SpriteIdEntrySource entry;
    entry.tableName = "BuildingDb";
    entry.memberName = "m_EarthBase";
    entry.width = 24;
    entry.height = 24;
    entry.columns = 1;
    entry.rows = 1;
    const std::vector<uint8_t> pixels = {1, 2, 3, 4};
    const std::vector<uint8_t> rgb(768, 9);
    return {withKind(0, std::vector<uint8_t>(768, 4)),
            withKind(1, std::vector<uint8_t>(100, 1)),
            withKind(3, std::vector<uint8_t>(65536, 2)),
            withKind(6, WriteSpriteSet(set)),
            withKind(7, WriteSpriteIdFile({{entry}})),
            withKind(10, MakeWave(1, 11025, 8, std::vector<uint8_t>(90, 1))),
            withKind(12, WriteBmp8(2, 2, pixels.data(), rgb.data()))};
}
