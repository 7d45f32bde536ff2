// The checker: packs and the formats inside them, and stand-alone game files.
#include "tools/content/Content.h"

#include "core/ResourcePack.h"
#include "platform/Db.h"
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

// Compares only the tail, without regard to case, so "MAP.PAL" ends with ".pal". The length test
// comes first because the pointer arithmetic would otherwise start before the string when the name
// is shorter than the suffix.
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
    {".map", CheckMap},         {".cfg", CheckHistory},     {".sav", CheckSavedGame},
    {nullptr, nullptr},
};

bool IsSqlite(const std::vector<uint8_t>& bytes)
{
    return platform::HasDatabaseSignature(bytes.data(), bytes.size());
}

// The part after the last '/'; a path without a slash is returned whole, and one that ends in a
// slash gives an empty name.
std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a ".rsc" file is: the five files of an installation by their names, as the game
// opens them; any other by its signature (a database's header; a pack has none).
enum class RscKind { Database, Pack };
// The name wins over the contents: a "Data1.rsc" without a database header is still called a
// database here, and CheckFiles then reports the mismatch. Only names outside the two lists are
// judged by their signature.
RscKind KindOfRsc(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string name = BaseName(path);
    for (const char* database : {"Data1.rsc", "Data2.rsc", "Data3.rsc"}) {
        if (strcasecmp(name.c_str(), database) == 0) {
            return RscKind::Database;
        }
    }
    for (const char* pack : {"Data4.rsc", "Unit.rsc"}) {
        if (strcasecmp(name.c_str(), pack) == 0) {
            return RscKind::Pack;
        }
    }
    return IsSqlite(bytes) ? RscKind::Database : RscKind::Pack;
}

// Every line of a message names the file once.
void PrintError(const std::string& path, const std::string& error)
{
    size_t start = 0;
    // The test is <= so that an empty error still prints one line with the path. For "a\nb" (size
    // 3) the starts are 0 and 2, and then 4 ends the loop. A trailing newline would print an extra
    // line with no message, which is why CheckPack removes its last one.
    while (start <= error.size()) {
        size_t end = error.find('\n', start);
        if (end == std::string::npos) {
            end = error.size();
        }
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.substr(start, end - start).c_str());
        start = end + 1;
    }
}

// Lists every entry in `out` and runs the matching checker on its bytes. A refused entry does not
// stop the loop, so one run reports all the bad entries, and the result is false if there was at
// least one.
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
        // An entry of a kind without a checker is listed but does not make the pack fail.
        if (!checker) {
            continue;
        }
        std::string summary;
        std::string why;
        // The checker reads the entry in place through the pack's view, so `pack` has to stay open
        // until the loop ends.
        const uint8_t* data = pack.View() + pack.GetEntryOffset(i);
        if (checker->check(name, data, static_cast<size_t>(pack.GetEntrySize(i)), summary, why)) {
            out += summary;
        } else {
            // The entry's name goes in front here and PrintError adds the pack's path, giving
            // "path: entry: reason".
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

// Serves both the entry names of CheckPack and the paths of CheckFiles; the first matching suffix
// wins. The null test on the suffix skips the closing row of the table, which EndsWith would
// otherwise hand to strlen.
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
            // From here each branch either sets `ok` from a checker or leaves it false and fills
            // `error`.
            ok = checker->check(path, bytes.data(), bytes.size(), out, error);
            // A summary made to follow a pack's entry line gets the file's name in front.
            if (!out.empty() && out.compare(0, path.size() + 1, path + ":") != 0) {
                out = path + ": " + out.substr(out.find_first_not_of(' '));
            }
        } else if (EndsWith(path, ".rsc") && KindOfRsc(path, bytes) == RscKind::Database) {
            // KindOfRsc may have decided by the name alone, so the signature is tested before the
            // file is opened as a database.
            if (IsSqlite(bytes)) {
                ok = CheckDatabase(path, out, error);
            } else {
                error = "file is not a database";
            }
        } else if (EndsWith(path, ".rsc")) {
            // True only for a file named "Data4.rsc" or "Unit.rsc", since KindOfRsc sends any
            // other file with the signature to the database branch.
            if (IsSqlite(bytes)) {
                error = "a database, not a resource pack";
            } else {
                ok = CheckPack(path, out, error);
            }
        } else {
            error = "unknown kind of file";
        }
        // Printed for a failed file too, so the listing of a pack with bad entries still appears
        // on stdout while the reasons go to stderr.
        std::fputs(out.c_str(), stdout);
        if (!ok) {
            PrintError(path, error);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
