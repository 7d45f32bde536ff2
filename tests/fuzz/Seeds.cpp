// fuzz-seeds CONTENT OUT: the first inputs of every fuzz target, taken from a default content
// folder (the packs' entries by their kind, the movies, the databases, the BMP) and a few
// written here (settings, input scripts, LZARI data), one folder per target under OUT.
#include "core/MappedFile.h"
#include "core/ResourcePack.h"
#include "data/Lzari.h"
#include "platform/Files.h"
#include "tools/content/PackWriter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Inputs above this size only slow the fuzzing down.
constexpr size_t kMaxSeedBytes = 512 * 1024;
// Applies to each target folder on its own, so one plentiful kind of entry can't crowd the others
// out.
constexpr int kMaxSeedsOfAKind = 40;

// Set by main before the first seed is written; it ends in a slash because Seed appends the
// target's name directly.
std::string theOut;
// Holds seeds written per target and also two other tallies, under "checker-" with a kind number
// and under "lzari-source". A key not seen before starts at zero.
std::map<std::string, int> theCounts;

// Every seed passes through here, so the size and count limits hold for all targets. An input over
// a limit is dropped without a message and isn't counted.
void Seed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes)
{
    if (bytes.size() > kMaxSeedBytes || theCounts[target] >= kMaxSeedsOfAKind) {
        return;
    }
    ++theCounts[target];
    const std::string dir = theOut + target + "/";
    platform::MakeDirectories(dir);
    platform::ReplaceFile(dir + name, bytes.data(), bytes.size());
}

// Compares without regard to case: for "MAP.PAL" and ".pal" the last four characters are compared,
// from index 3. A name shorter than the suffix is ruled out first, since the subtraction would
// wrap.
bool EndsWith(const std::string& name, const char* suffix)
{
    const size_t n = std::string(suffix).size();
    return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, suffix) == 0;
}

// The checker's target takes a kind byte in front of the entry (Checker_fuzz.cpp).
int CheckerKind(const std::string& name)
{
    // The position in this list is the kind byte itself: .pal is 0, .wav is 10 and .lzari is 13.
    // Moving or inserting an ending changes the byte for those after it, which must agree with the
    // checker's target.
    static const char* const kEndings[] = {".pal", "Hangul.fnt", "English.fnt", ".trn",  ".lit",
                                           ".gry", ".spt",       ".sid",        ".tle",  ".map",
                                           ".wav", ".avi",       ".bmp",        ".lzari"};
    for (int k = 0; k < static_cast<int>(sizeof kEndings / sizeof kEndings[0]); ++k) {
        if (EndsWith(name, kEndings[k])) {
            return k;
        }
    }
    // No kind, so the caller writes no checker seed; a font other than the two named above ends
    // here.
    return -1;
}

// The checker target's input: the kind byte, then the entry.
std::vector<uint8_t> WithKind(int kind, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> input(bytes.size() + 1);
    input[0] = static_cast<uint8_t>(kind);
    std::copy(bytes.begin(), bytes.end(), input.begin() + 1);
    return input;
}

// Encodes the bytes as LZARI data in memory. Empty input, a file that can't be created or an
// encoder result of zero or less all give an empty vector.
std::vector<uint8_t> Coded(const std::vector<uint8_t>& raw)
{
    MappedFileClass in;
    MappedFileClass out;
    // The output gets twice the input and 64 bytes more, so 4096 bytes are given 8256.
    if (raw.empty() || !in.CreateVirtual(1, static_cast<int32_t>(raw.size())) ||
        !out.CreateVirtual(1, static_cast<int32_t>(raw.size()) * 2 + 64)) {
        return {};
    }
    in.Write(raw.data(), static_cast<int32_t>(raw.size()));
    LzariClass codec;
    const int32_t n = codec.Encode(&in, &out);
    return std::vector<uint8_t>(out.View(), out.View() + (n > 0 ? n : 0));
}

// One entry can become up to three seeds: as it is for the target of its ending, with a kind byte
// for the checker, and encoded for the LZARI decoder.
void SeedFromEntry(const std::string& name, const std::vector<uint8_t>& bytes)
{
    if (EndsWith(name, ".spt")) {
        Seed("sprite-set", name, bytes);
    } else if (EndsWith(name, ".sid")) {
        Seed("sprite-ids", name, bytes);
    } else if (EndsWith(name, ".wav")) {
        Seed("wave", name, bytes);
    } else if (EndsWith(name, ".tle")) {
        Seed("tile-set", name, bytes);
    } else if (EndsWith(name, ".map")) {
        Seed("map", name, bytes);
    }
    // The first four entries of each kind are taken. The count goes up only for names with a kind,
    // and it keeps rising after the fourth.
    if (const int kind = CheckerKind(name); kind >= 0 && theCounts["checker-" + std::to_string(kind)]++ < 4) {
        Seed("checker", name, WithKind(kind, bytes));
    }
    // The size test comes first, so large entries don't use up any of the eight places.
    if (bytes.size() <= 4096 && theCounts["lzari-source"]++ < 8) {
        Seed("lzari", name + ".lzari", Coded(bytes));
    }
}

void SeedFromPack(const std::string& path)
{
    ResourcePackClass pack;
    // A pack that can't be opened is reported and passed over; the other sources still give their
    // seeds.
    if (!pack.Open(path)) {
        std::fprintf(stderr, "fuzz-seeds: %s\n", pack.LastError().c_str());
        return;
    }
    // Collects up to six entries under 4096 bytes, which gives the pack target a valid input that
    // stays small.
    PackWriterClass small;
    for (int32_t i = 0; i < pack.GetCount(); ++i) {
        const uint8_t* start = pack.View() + pack.GetEntryOffset(i);
        const std::vector<uint8_t> bytes(start, start + pack.GetEntrySize(i));
        SeedFromEntry(pack.GetEntryName(i), bytes);
        if (small.Count() < 6 && bytes.size() < 4096) {
            small.AddEntry(pack.GetEntryName(i), bytes);
        }
    }
    Seed("pack", "small.rsc", small.Bytes());
}

// For single files outside the packs. One that can't be read is skipped silently, so a content
// folder may lack some of them.
void SeedFile(const std::string& target, const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (platform::ReadWholeFile(path, bytes)) {
        const size_t slash = path.find_last_of('/');
        Seed(target, slash == std::string::npos ? path : path.substr(slash + 1), bytes);
        if (const int kind = CheckerKind(path); kind >= 0) {
            // Without a slash in the path, npos plus one wraps to 0 and the whole path is the
            // name.
            Seed("checker", path.substr(slash + 1), WithKind(kind, bytes));
        }
    }
}

void SeedText(const std::string& target, const std::string& name, const std::string& text)
{
    Seed(target, name, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

// Takes exactly two arguments and answers 2 otherwise. Past that check the answer is 0, even when
// sources were missing.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz-seeds CONTENT OUT\n");
        return 2;
    }
    const std::string content = platform::JoinPath(argv[1], "");
    theOut = platform::JoinPath(argv[2], "");
    // Without the slash the target's name would run into that of the output folder.
    if (!theOut.empty() && theOut.back() != '/') {
        theOut += '/';
    }
    const std::string folder = content.back() == '/' ? content : content + "/";
    SeedFromPack(folder + "Data4.rsc");
    SeedFromPack(folder + "Unit.rsc");
    for (const char* database : {"Data1.rsc", "Data2.rsc", "Data3.rsc"}) {
        SeedFile("database", folder + database);
    }
    SeedFile("movie", folder + "data/Open.avi");
    for (const std::string& name : platform::ListDirectory(folder + "avi", ".avi")) {
        SeedFile("movie", folder + "avi/" + name);
    }
    SeedFile("bmp", folder + "WPANEL.bmp");
    SeedText("settings", "defaults.ini",
             "[Tarnvale]\nWaveVolume=70\nMusicVolume=70\nFirstGamePlay=1\nTargetDir=\\\n");
    // Adds what the first text lacks: a comment, a foreign section before the game's own, spaces
    // around the equals sign and a quoted value.
    SeedText("settings", "quoted.ini",
             "; a comment\n[Other]\nA=1\n[Tarnvale]\nTargetDir = \"/srv/tarnvale\"\nSrcDir=E:\\\n");
    SeedText("input-script", "clicks.txt",
             "# a click and a key\n1 move 10 -20\n2 button left down\n3 button left up\n4 key ESCAPE down\n"
             "5 key 0x41 up\n6 char 'a'\n7 text hello\n8 activate 0\n9 activate 1\n10 close\n");
    return 0;
}
