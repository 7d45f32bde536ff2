// The settings loader's TargetDir rule and the paths built from the two folders, down to
// the file layer's mapping of a leading backslash onto the default content folder.
#include "core/Globals.h"
#include "core/PathName.h"
#include "core/ResourcePack.h"
#include "platform/Files.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "tools/content/PackWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how the two folder settings become file paths. The target folder is first brought into a
// form that ends in a backslash, and the builders then append names to it without adding a
// separator. The path tests set the global folders, build one path and compare the text. The last
// test joins the steps: an empty setting is normalised, built into a path, mapped to the native
// content folder and used to open a real pack.
struct NormalizeCase {
    const char* name;
    const char* before;
    const char* after;
    int changed; // 1: the loader writes "TargetDir" back
};

// Only the end of the text is examined, and at most one character is added or removed: three
// backslashes become two, not one. A forward slash does not count as the ending, so
// "/srv/tarnvale/" still gets a backslash.
const NormalizeCase kNormalizeCases[] = {
    {"EmptyBecomesOneBackslash", "", "\\", 1},
    {"OneBackslashStays", "\\", "\\", 0},
    {"FolderGetsABackslash", "C:\\Games\\Tarnvale", "C:\\Games\\Tarnvale\\", 1},
    {"FolderInFormStays", "C:\\Games\\Tarnvale\\", "C:\\Games\\Tarnvale\\", 0},
    {"TwoBackslashesLoseOne", "C:\\Games\\\\", "C:\\Games\\", 1},
    {"ThreeBackslashesKeepTwo", "C:\\Games\\\\\\", "C:\\Games\\\\", 1},
    {"TwoAloneLoseOne", "\\\\", "\\", 1},
    {"LinuxFolder", "/srv/tarnvale", "/srv/tarnvale\\", 1},
    {"LinuxFolderWithSlash", "/srv/tarnvale/", "/srv/tarnvale/\\", 1},
};

class TargetDir : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(TargetDir, Normalize)
{
    const NormalizeCase& c = GetParam();
    std::string dir = c.before;
    // The string is changed in place, and the result says whether it differs from before.
    EXPECT_EQ(NormalizeTargetDir(dir), c.changed);
    EXPECT_EQ(dir, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetDir, ::testing::ValuesIn(kNormalizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets the two folders for one test and restores them.
class Folders {
public:
    Folders(const char* target, const char* source)
        : target_(theTargetDir, target), source_(theSourceDir, source)
    {
    }

private:
    // Each member holds one global for the life of this object, so a test has to keep it in a
    // named variable; a temporary would be gone before the path is built.
    test::ScopedGlobal<std::string> target_;
    test::ScopedGlobal<std::string> source_;
};

enum class Path { Pack, UnitPack, Data1, Data2, Data3, Save, Movie, OpeningMovie, TempMovie };

struct PathCase {
    const char* name;
    const char* targetDir;
    // Used for the opening movie. Unlike the target folder it has no closing backslash, so the
    // builder puts one between: "/media/disc" gives "/media/disc\data\Open.avi".
    const char* sourceDir;
    Path path;
    // Read only for Save and Movie; the other paths have fixed names.
    const char* fileName;
    const char* expected;
};

const PathCase kPathCases[] = {
    // An empty TargetDir has become "\" by the time paths are built.
    {"PackInDefaultFolder", "\\", "", Path::Pack, "", "\\Data4.rsc"},
    {"UnitPack", "\\", "", Path::UnitPack, "", "\\Unit.rsc"},
    {"Data1", "\\", "", Path::Data1, "", "\\Data1.rsc"},
    {"Data2", "\\", "", Path::Data2, "", "\\Data2.rsc"},
    {"Data3", "\\", "", Path::Data3, "", "\\Data3.rsc"},
    {"Save", "\\", "", Path::Save, "QuickTN.sav", "\\save\\QuickTN.sav"},
    {"SavePattern", "\\", "", Path::Save, "*.sav", "\\save\\*.sav"},
    {"SaveNameLeadsNowhere", "\\", "", Path::Save, "..\\..\\x.sav", "\\save\\x.sav"},
    {"SaveNameWithSlash", "\\", "", Path::Save, "../x.sav", "\\save\\x.sav"},
    {"SaveNameDotDot", "\\", "", Path::Save, "..", "\\save\\"},
    {"Movie", "\\", "", Path::Movie, "Ending1.avi", "\\avi\\Ending1.avi"},
    {"OpeningMovieEmptySource", "\\", "", Path::OpeningMovie, "", "\\data\\Open.avi"},
    {"OpeningMovieFromSource", "\\", "/media/disc", Path::OpeningMovie, "", "/media/disc\\data\\Open.avi"},
    {"TempMovie", "\\", "", Path::TempMovie, "", "\\temp0.avi"},
    {"PackInAFolder", "/srv/tv\\", "", Path::Pack, "", "/srv/tv\\Data4.rsc"},
    {"SaveInAFolder", "/srv/tv\\", "", Path::Save, "a.sav", "/srv/tv\\save\\a.sav"},
};

std::string Build(const PathNameClass& paths, Path path, const std::string& fileName)
{
    switch (path) {
    case Path::Pack:
        return paths.GetResourcePackPath();
    case Path::UnitPack:
        return paths.GetUnitPackPath();
    case Path::Data1:
        return paths.GetData1Path();
    case Path::Data2:
        return paths.GetData2Path();
    case Path::Data3:
        return paths.GetData3Path();
    case Path::Save:
        // Only the last part of the name survives, split at either slash, so a save cannot leave
        // its folder: "..\..\x.sav" becomes "x.sav", and ".." leaves nothing.
        return paths.GetSavePath(fileName);
    case Path::Movie:
        return paths.GetMoviePath(fileName);
    case Path::OpeningMovie:
        return paths.GetOpeningMoviePath();
    case Path::TempMovie:
        return paths.GetTempMoviePath();
    }
    // The switch has no default, so a compiler can warn about an enumerator without a case; this
    // return serves values outside the enumeration.
    return {};
}

class PathBuilder : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathBuilder, Builds)
{
    const PathCase& c = GetParam();
    // Has to come before the path is built, because the builders work from these globals.
    Folders folders(c.targetDir, c.sourceDir);
    PathNameClass paths;
    EXPECT_EQ(Build(paths, c.path, c.fileName), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathBuilder, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathName, EmptyTargetDirReachesTheDefaultContentFolder)
{
    test::ScratchDir dir; // the default content folder lies inside it
    std::string target;
    NormalizeTargetDir(target);
    Folders folders(target.c_str(), "");
    PathNameClass paths;
    // The leading backslash is replaced by the default content folder, whose text already ends in
    // a separator, as the name is joined to it directly.
    EXPECT_EQ(platform::NativePath(paths.GetResourcePackPath()), platform::DefaultContentDir() + "Data4.rsc");

    // A pack whose name on disk differs in case is found through the same path.
    PackWriterClass writer;
    ASSERT_TRUE(writer.AddEntry("map.pal", std::vector<uint8_t>(768, 1)));
    // The file must be on disk before Open. It is written as DATA4.RSC but asked for as Data4.rsc,
    // which a case-sensitive file system would not match by itself.
    ASSERT_TRUE(writer.WriteFile(platform::DefaultContentDir() + "DATA4.RSC"));
    ResourcePackClass pack;
    ASSERT_EQ(pack.Open(paths.GetResourcePackPath()), 1) << pack.LastError();
    // Find returns the entry's size, the 768 bytes added above, and ignores case: the entry was
    // stored as "map.pal".
    EXPECT_EQ(pack.Find("MAP.PAL"), 768);
}

} // namespace
