// The checker: packs and the formats inside them, and stand-alone game files.
#include "tools/content/Content.h"

#include "core/ResourcePack.h"
#include "platform/Files.h"
#include "tools/content/DisplayChecks.h"
#include "tools/content/MapChecks.h"
#include "tools/content/MediaChecks.h"
#include "tools/content/RenderChecks.h"
#include "tools/content/TextChecks.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

bool EndsWith(const std::string& name, const char* suffix)
{
    size_t n = std::strlen(suffix);
    return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, suffix) == 0;
}

// Every format that the checker knows, by the ending of its name.
const FormatChecker kCheckers[] = {
    {".pal", CheckPalette},     {".bmp", CheckBmp},         {".spt", CheckSpriteSet},
    {".trn", CheckColourTable}, {".lit", CheckColourTable}, {".gry", CheckColourTable},
    {".lzari", CheckLzari},     {".wav", CheckWave},        {".avi", CheckMovie},
    {".fnt", CheckFont},        {".sid", CheckSpriteIds},   {".tle", CheckTileSet},
    {".map", CheckMap},         {".cfg", CheckHistory},     {nullptr, nullptr},
};

bool IsSqlite(const std::vector<uint8_t>& bytes)
{
    static const char kMagic[] = "SQLite format 3";
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

bool CheckPack(const std::string& path, std::string& out, std::string& error)
{
    ResourcePackClass pack;
    if (!pack.Open(path)) {
        error = pack.LastError();
        return false;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%s: resource pack, %d entries\n", path.c_str(), pack.GetCount());
    out += line;
    bool ok = true;
    for (int32_t i = 0; i < pack.GetCount(); ++i) {
        const char* name = pack.GetEntryName(i);
        std::snprintf(line, sizeof line, "  %-31s offset %10u  size %9d\n", name, pack.GetEntryOffset(i),
                      pack.GetEntrySize(i));
        out += line;
        const FormatChecker* checker = FindChecker(name);
        if (!checker) {
            continue;
        }
        std::string summary;
        std::string why;
        const uint8_t* data = pack.View() + pack.GetEntryOffset(i);
        if (checker->check(name, data, static_cast<size_t>(pack.GetEntrySize(i)), summary, why)) {
            out += summary;
        } else {
            error += std::string(name) + ": " + why + "\n";
            ok = false;
        }
    }
    if (!error.empty() && error.back() == '\n') {
        error.pop_back();
    }
    return ok;
}

} // namespace

const FormatChecker* FindChecker(const std::string& name)
{
    for (const FormatChecker& c : kCheckers) {
        if (c.suffix && EndsWith(name, c.suffix)) {
            return &c;
        }
    }
    return nullptr;
}

int CheckFiles(const std::vector<std::string>& paths)
{
    int failures = 0;
    for (const std::string& path : paths) {
        std::string out;
        std::string error;
        bool ok = false;
        std::vector<uint8_t> bytes;
        if (!platform::ReadWholeFile(path, bytes)) {
            error = "cannot read the file";
        } else if (const FormatChecker* checker = FindChecker(path); checker && !EndsWith(path, ".rsc")) {
            ok = checker->check(path, bytes.data(), bytes.size(), out, error);
        } else if (EndsWith(path, ".rsc") && IsSqlite(bytes)) {
            ok = CheckDatabase(path, out, error);
        } else if (EndsWith(path, ".rsc")) {
            ok = CheckPack(path, out, error);
        } else {
            error = "unknown kind of file";
        }
        std::fputs(out.c_str(), stdout);
        if (!ok) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
