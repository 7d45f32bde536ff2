// Path mapping, atomic replace and mappings.
#include "platform/Files.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(content, dir.Path() + "/data/tarnvale/");
    EXPECT_EQ(platform::NativePath("\\Data4.rsc"), content + "Data4.rsc");
    EXPECT_EQ(platform::NativePath("\\"), content);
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
    EXPECT_EQ(platform::ListDirectory(dir.Path()), (std::vector<std::string>{"game.sav"})) << "no temporary file is left";
}

TEST(Files, ReadingNeverCreates)
{
    test::ScratchDir dir;
    platform::MappedView view;
    EXPECT_FALSE(view.OpenRead(dir.File("missing.rsc")));
    EXPECT_FALSE(platform::FileExists(dir.File("missing.rsc")));
    EXPECT_GT(platform::FreeBytes(dir.Path()), 0);
}
