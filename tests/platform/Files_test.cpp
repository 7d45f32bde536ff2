// Path mapping, atomic replace and mappings.
#include "platform/Files.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

// Each test here works in its own scratch folder and compares what the platform layer reports with
// what is really on disk. Path tests write files first, since matching without case depends on the
// names that exist. Writing goes through a mapped view in a fixed order: open it with the final
// size, fill its data, then commit. Only the commit changes the target, so the tests read the
// target and list the folder around that step.
TEST(Files, NativePathMatchesComponentsWithoutCase)
{
    test::ScratchDir dir;
    dir.Write("Save/QuickTN.sav", std::string("x"));
    EXPECT_EQ(platform::NativePath(dir.Path() + "\\save\\quicktn.SAV"), dir.Path() + "/Save/QuickTN.sav");
    // A missing component stops the matching; the rest stays as written.
    EXPECT_EQ(platform::NativePath(dir.Path() + "\\SAVE\\new\\File.sav"), dir.Path() + "/Save/new/File.sav");
    EXPECT_EQ(platform::NativePath(dir.Path() + "/Save/"), dir.Path() + "/Save/");
}

TEST(Files, LeadingBackslashIsTheContentFolder)
{
    test::ScratchDir dir;
    const std::string content = platform::DefaultContentDir();
    // The expected path is built from the scratch folder, so the folder has to be made before the
    // content folder is asked for.
    EXPECT_EQ(content, dir.Path() + "/data/tarnvale/");
    EXPECT_EQ(platform::NativePath("\\Data4.rsc"), content + "Data4.rsc");
    EXPECT_EQ(platform::NativePath("\\"), content);
    // A doubled leading backslash counts as one, and the one inside the path becomes a slash.
    EXPECT_EQ(platform::NativePath("\\\\data\\Open.avi"), content + "data/Open.avi");
}

TEST(Files, JoinPath)
{
    EXPECT_EQ(platform::JoinPath("a", "b"), "a/b");
    EXPECT_EQ(platform::JoinPath("a/", "/b"), "a/b");
    EXPECT_EQ(platform::JoinPath("/", "b"), "/b");
    EXPECT_EQ(platform::JoinPath("", "b"), "b");
}

TEST(Files, ReplaceKeepsOldFileUntilNewOneIsWhole)
{
    test::ScratchDir dir;
    dir.Write("game.sav", std::string("old"));
    {
        // The inner block matters: the view is destroyed uncommitted at its end, before the target
        // is read. Its size of 5 differs from the 3 bytes of the old file, so a leaked write would
        // show in the length too.
        platform::MappedView view;
        ASSERT_TRUE(view.OpenWrite(dir.File("game.sav"), 5));
        view.Data()[0] = 'n';
        // Not committed: the old file stays.
    }
    EXPECT_EQ(dir.Read("game.sav"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    platform::MappedView view;
    ASSERT_TRUE(view.OpenWrite(dir.File("game.sav"), 3));
    std::copy_n("new", 3, view.Data());
    ASSERT_TRUE(view.Commit());
    EXPECT_EQ(dir.Read("game.sav"), (std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(platform::ListDirectory(dir.Path()), (std::vector<std::string>{"game.sav"}))
        << "no temporary file is left";
}

TEST(Files, ReadingNeverCreates)
{
    test::ScratchDir dir;
    platform::MappedView view;
    EXPECT_FALSE(view.OpenRead(dir.File("missing.rsc")));
    EXPECT_FALSE(platform::FileExists(dir.File("missing.rsc")));
    EXPECT_GT(platform::FreeBytes(dir.Path()), 0);
}

TEST(Files, TwoWritersOfOneTargetDoNotShareATemporaryFile)
{
    test::ScratchDir dir;
    platform::MappedView first;
    platform::MappedView second;
    ASSERT_TRUE(first.OpenWrite(dir.File("a.sav"), 2));
    ASSERT_TRUE(second.OpenWrite(dir.File("a.sav"), 3));
    std::copy_n("12", 2, first.Data());
    std::copy_n("abc", 3, second.Data());
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(dir.Read("a.sav"), (std::vector<uint8_t>{'1', '2'}));
    // The last commit wins, although both views were open together and the first had already
    // replaced the target.
    ASSERT_TRUE(second.Commit());
    EXPECT_EQ(dir.Read("a.sav"), (std::vector<uint8_t>{'a', 'b', 'c'}));
    EXPECT_EQ(platform::ListDirectory(dir.Path()), (std::vector<std::string>{"a.sav"}));
}

TEST(Files, AnonymousMemoryIsZeroedAndPrivateToEachMapping)
{
    platform::MappedView a;
    platform::MappedView b;
    ASSERT_TRUE(a.OpenAnonymous("virtual", 4096, true));
    ASSERT_TRUE(b.OpenAnonymous("virtual", 4096, true));
    EXPECT_EQ(a.Data()[4095], 0);
    a.Data()[0] = 7;
    EXPECT_EQ(b.Data()[0], 0);
    EXPECT_FALSE(a.OpenAnonymous("virtual", 0, true));
}

TEST(Files, ReadWholeFileReportsWhatItCouldNotRead)
{
    test::ScratchDir dir;
    // Starts with one byte, so the empty check below proves that a failed read clears the vector.
    std::vector<uint8_t> bytes{1};
    EXPECT_FALSE(platform::ReadWholeFile(dir.File("missing"), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(platform::ReadWholeFile(dir.Path(), bytes)) << "a folder is not a file";
}
