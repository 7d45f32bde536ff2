// Checkers of sprite sets, colour tables and LZARI data, through the game's own readers.
#include "tools/content/RenderChecks.h"

#include "core/MappedFile.h"
#include "data/Lzari.h"
#include "data/SpriteSet.h"
#include "media/ColourTables.h"

#include <cstdio>
#include <strings.h>

namespace {

// The frame sizes of a sequence, runs of equal sizes written once with their count:
// "48x48 x8, 24x24".
std::string Sizes(const std::vector<SpriteFrameClass>& frames)
{
    std::string out;
    char piece[48];
    // The step is i = j at the end. As j always passes at least frame i, the loop ends. Three
    // 48x48 frames and one 24x24 give "48x48 x3, 24x24".
    for (size_t i = 0; i < frames.size();) {
        size_t j = i;
        while (j < frames.size() && frames[j].width == frames[i].width &&
               frames[j].height == frames[i].height) {
            ++j;
        }
        if (!out.empty()) {
            out += ", ";
        }
        if (j - i > 1) {
            std::snprintf(piece, sizeof piece, "%dx%d x%zu", frames[i].width, frames[i].height, j - i);
        } else {
            std::snprintf(piece, sizeof piece, "%dx%d", frames[i].width, frames[i].height);
        }
        out += piece;
        i = j;
    }
    return out;
}

// Coded data whose size claims more than this is refused rather than expanded.
constexpr uint32_t kMostExpandedBytes = 64u << 20;

} // namespace

// Parsing is the actual check, and its message goes straight to the caller. What follows only
// describes the parsed set, so a set that fails adds nothing to the report.
bool CheckSpriteSet(const std::string&, const uint8_t* data, size_t size, std::string& out,
                    std::string& error)
{
    SpriteSetClass set;
    if (!set.Parse(data, size, &error)) {
        return false;
    }
    char line[256];
    std::snprintf(line, sizeof line, "    sprite set: %s, %u actions%s\n",
                  kSpriteCompressionNames[set.compressionKind], set.actionCount,
                  set.skipDraw ? ", skip-draw" : "");
    out += line;
    for (uint32_t a = 0; a < set.actionCount; ++a) {
        std::snprintf(line, sizeof line, "      action %u (kind %d): %u directions\n", a, set.actionKinds[a],
                      set.directionCounts[a]);
        out += line;
        for (uint32_t d = 0; d < set.directionCounts[a]; ++d) {
            out += "        direction " + std::to_string(d) + ": " + std::to_string(set.frameCounts[a][d]) +
                   " frames";
            // An empty direction gets its count alone, without a trailing space.
            if (!set.frames[a][d].empty()) {
                out += " " + Sizes(set.frames[a][d]);
            }
            out += "\n";
        }
    }
    return true;
}

// The name's suffix, in either case, picks the kind of table, and only the size is then compared;
// the contents are not looked at.
bool CheckColourTable(const std::string& name, const uint8_t*, size_t size, std::string& out,
                      std::string& error)
{
    struct Kind {
        const char* suffix;
        const char* what;
        size_t size;
    };
    static const Kind kKinds[] = {
        {".trn", "translucency table", kTranslucencyTableSize},
        {".lit", "light table", kLightTableSize},
        {".gry", "grey table", kGreyTableSize},
    };
    for (const Kind& k : kKinds) {
        const size_t n = std::char_traits<char>::length(k.suffix);
        // The length test comes first, because a name shorter than the suffix would make the
        // subtraction wrap round.
        if (name.size() < n || strcasecmp(name.c_str() + name.size() - n, k.suffix) != 0) {
            continue;
        }
        if (size != k.size) {
            error = std::string("a ") + k.what + " is " + std::to_string(k.size) + " bytes, not " +
                    std::to_string(size);
            return false;
        }
        out += std::string("    ") + k.what + ", " + std::to_string(size) + " bytes\n";
        return true;
    }
    // Reached only when no suffix matched; a known suffix has already returned from the loop.
    error = "not a colour table";
    return false;
}

// Reads the claimed size from the first four bytes, then runs the codec over the whole input, size
// included, and takes a negative result as damage.
bool CheckLzari(const std::string&, const uint8_t* data, size_t size, std::string& out, std::string& error)
{
    if (size < 4) {
        error = "too short for LZARI data (no size)";
        return false;
    }
    // The file calls below take the size as an int32_t, so a larger one would not survive the
    // casts.
    if (size > 0x7FFFFFFFu) {
        error = "too large";
        return false;
    }
    // The size is stored low byte first: 00 10 00 00 reads as 4096. The casts keep a high top byte
    // from being shifted into a sign bit.
    const uint32_t claimed = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                             (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
    // Refused before room is made for the output, so a damaged size cannot ask for gigabytes.
    // Exactly 64 MiB still passes.
    if (claimed > kMostExpandedBytes) {
        error = "claims " + std::to_string(claimed) + " bytes, more than the checker expands";
        return false;
    }
    MappedFileClass input;
    MappedFileClass output;
    // The steps run in order and stop at the first failure. The input is rewound after the write
    // so that decoding begins at its size field. A claim of zero still asks for one byte of room.
    if (!input.CreateVirtual(1, static_cast<int32_t>(size)) ||
        !input.Write(data, static_cast<int32_t>(size)) || !input.Seek(0) ||
        !output.CreateVirtual(1, static_cast<int32_t>(claimed > 0 ? claimed : 1))) {
        error = "cannot make room to expand it";
        return false;
    }
    LzariClass codec;
    const int32_t expanded = codec.Decode(&input, &output);
    if (expanded < 0) {
        error =
            "damaged or cut short: it does not expand to the " + std::to_string(claimed) + " bytes it claims";
        return false;
    }
    out += "    LZARI data: " + std::to_string(size) + " bytes coded, " + std::to_string(expanded) +
           " expanded\n";
    return true;
}
