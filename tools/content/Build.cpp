// The build of the default content: runs every step, then writes the two packs.
#include "tools/content/Content.h"

#include "platform/Files.h"
#include "tools/content/BriefingArt.h"
#include "tools/content/ColourTableWriter.h"
#include "tools/content/DefaultMaps.h"
#include "tools/content/FontWriter.h"
#include "tools/content/InterfaceSprites.h"
#include "tools/content/MovieWriter.h"
#include "tools/content/Palettes.h"
#include "tools/content/Sounds.h"
#include "tools/content/WPanel.h"

#include <cstdio>

namespace {

// Runs a fixed table of steps that fill two in-memory packs, then writes both packs to the output
// folder. Each step receives the same ContentBuild and adds its results through AddData4, AddUnit
// or WriteFile, which report trouble through Fail instead of returning it. The errors gathered
// there are printed at the end and decide the exit code.
struct BuildStep {
    const char* name;
    void (*run)(ContentBuild& build);
};

// In pack order: entries land in the packs in the order the steps add them.
const BuildStep kSteps[] = {
    {"databases", BuildDatabases},
    {"palettes", BuildPalettes},
    {"colour tables", BuildColourTables},
    {"fonts", BuildFonts},
    {"interface sprites", BuildInterfaceSprites},
    {"briefing pictures", BuildBriefingPictures},
    {"WPANEL.bmp", BuildWPanel},
    {"sounds", BuildSounds},
    {"music", BuildMusic},
    {"movies", BuildMovies},
    {"kind sprites", BuildKindSprites},
    {"sprite ids", BuildSpriteIds},
    {"maps", BuildMaps},
    {"end", nullptr},
};

} // namespace

// The bytes are moved into the pack, so the message may use only the name. AddUnit works the same
// way for the other pack.
void ContentBuild::AddData4(const std::string& name, std::vector<uint8_t> bytes)
{
    if (!data4.AddEntry(name, std::move(bytes))) {
        Fail("Data4.rsc: cannot add entry \"" + name + "\"");
    }
}

void ContentBuild::AddUnit(const std::string& name, std::vector<uint8_t> bytes)
{
    if (!unit.AddEntry(name, std::move(bytes))) {
        Fail("Unit.rsc: cannot add entry \"" + name + "\"");
    }
}

void ContentBuild::WriteFile(const std::string& relativePath, const std::vector<uint8_t>& bytes)
{
    std::string path = platform::JoinPath(dir, relativePath);
    // A relative path may name subfolders, so everything before the last slash is created first.
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) {
        platform::MakeDirectories(path.substr(0, slash));
    }
    if (!platform::ReplaceFile(path, bytes.data(), bytes.size())) {
        Fail("cannot write " + path);
    }
}

int BuildContent(const std::string& dirArgument)
{
    ContentBuild build;
    build.dir = dirArgument;
    // The folder is kept with a trailing slash.
    if (build.dir.empty() || build.dir.back() != '/') {
        build.dir += '/';
    }
    // Without the output folder no step can store a file, so this failure ends the build at once.
    if (!platform::MakeDirectories(build.dir)) {
        std::fprintf(stderr, "tarnvale-content: cannot create the folder %s\n", build.dir.c_str());
        return 1;
    }
    for (const BuildStep& step : kSteps) {
        // The closing "end" entry has no function and is skipped.
        if (step.run) {
            step.run(build);
        }
    }
    // The packs are serialised only after the last step, since an entry added later would be
    // absent from the bytes. They are written even when errors were recorded.
    build.WriteFile("Data4.rsc", build.data4.Bytes());
    build.WriteFile("Unit.rsc", build.unit.Bytes());
    for (const std::string& e : build.errors) {
        std::fprintf(stderr, "tarnvale-content: %s\n", e.c_str());
    }
    // A single recorded error makes the result 1, including one from writing the packs.
    return build.errors.empty() ? 0 : 1;
}
