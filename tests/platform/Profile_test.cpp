// The profile functions' rules on INI files.
#include "platform/Profile.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

TEST(Profile, ReadsIntegersAndStrings)
{
    test::ScratchDir dir;
    // WaveVolume also stands in another section with the value 1, so reading 55 proves that the
    // section is respected. Names match in any case, and blanks around key and value are dropped.
    dir.Write("t.ini",
              std::string("[Other]\nWaveVolume=1\n[tarnvale]\n WaveVolume = 55 \nName=\"  quoted \"\n"
                          "Bad=x12\nNeg=-3\nTail=12abc\n"));
    const std::string f = dir.File("t.ini");
    EXPECT_EQ(platform::GetPrivateProfileInt("Tarnvale", "wavevolume", 70, f), 55);
    EXPECT_EQ(platform::GetPrivateProfileInt("Tarnvale", "Missing", 70, f), 70);
    // A value that does not start with a number reads as 0, not as the default of 70. The default
    // is for keys that are missing or empty.
    EXPECT_EQ(platform::GetPrivateProfileInt("Tarnvale", "Bad", 70, f), 0);
    EXPECT_EQ(platform::GetPrivateProfileInt("Tarnvale", "Neg", 70, f), -3);
    EXPECT_EQ(platform::GetPrivateProfileInt("Tarnvale", "Tail", 70, f), 12);
    EXPECT_EQ(platform::GetPrivateProfileString("Tarnvale", "Name", "", 80, f), "  quoted ");
    // The size counts the closing null as in the Windows function, so 4 leaves three characters.
    // The quotes are taken off first, the blanks inside them stay, and the default is cut in the
    // same way.
    EXPECT_EQ(platform::GetPrivateProfileString("Tarnvale", "Name", "", 4, f), "  q");
    EXPECT_EQ(platform::GetPrivateProfileString("Tarnvale", "None", "default", 4, f), "def");
    EXPECT_EQ(platform::GetPrivateProfileInt("Tarnvale", "Any", 7, dir.File("absent.ini")), 7);
}

TEST(Profile, WritesKeepOtherLines)
{
    test::ScratchDir dir;
    dir.Write("t.ini", std::string("; comment\n[A]\nx=1\n\n[Tarnvale]\nWaveVolume=1\nOther=2\n"));
    const std::string f = dir.File("t.ini");
    // The line is replaced where it stands and takes the caller's spelling of the key. A new key
    // goes to the end of its section, a new section to the end of the file, and a null value
    // removes the line but keeps the header.
    ASSERT_TRUE(platform::WritePrivateProfileString("Tarnvale", "wavevolume", "9", f));
    ASSERT_TRUE(platform::WritePrivateProfileString("Tarnvale", "New", "5", f));
    ASSERT_TRUE(platform::WritePrivateProfileString("B", "y", "3", f));
    ASSERT_TRUE(platform::WritePrivateProfileString("A", "x", nullptr, f));
    auto bytes = dir.Read("t.ini");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "; comment\n[A]\n\n[Tarnvale]\nwavevolume=9\nOther=2\nNew=5\n[B]\ny=3\n");
}

TEST(Profile, CreatesTheFile)
{
    test::ScratchDir dir;
    ASSERT_TRUE(platform::WritePrivateProfileString("Tarnvale", "FirstGamePlay", "1", dir.File("n.ini")));
    EXPECT_EQ(platform::GetPrivateProfileInt("Tarnvale", "FirstGamePlay", 0, dir.File("n.ini")), 1);
}

TEST(Profile, EmptyValueReadsAsTheDefault)
{
    test::ScratchDir dir;
    dir.Write("t.ini", std::string("[Tarnvale]\nWaveVolume=\nMusicVolume=  \n"));
    EXPECT_EQ(platform::GetPrivateProfileInt("Tarnvale", "WaveVolume", 70, dir.File("t.ini")), 70);
    EXPECT_EQ(platform::GetPrivateProfileInt("Tarnvale", "MusicVolume", 70, dir.File("t.ini")), 70);
    // The two readers differ here: as a string the empty value is returned as it is, and the
    // default "x" is not used.
    EXPECT_EQ(platform::GetPrivateProfileString("Tarnvale", "WaveVolume", "x", 80, dir.File("t.ini")), "");
}

TEST(Profile, NullKeyRemovesTheSection)
{
    test::ScratchDir dir;
    dir.Write("t.ini", std::string("[A]\nx=1\n[Tarnvale]\nWaveVolume=1\n\n[B]\ny=2\n"));
    const std::string f = dir.File("t.ini");
    // Everything up to the next header goes, including the blank line in front of [B].
    ASSERT_TRUE(platform::WritePrivateProfileString("tarnvale", nullptr, nullptr, f));
    auto bytes = dir.Read("t.ini");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[A]\nx=1\n[B]\ny=2\n");
    EXPECT_TRUE(platform::WritePrivateProfileString(nullptr, "x", "1", f)) << "nothing to do";
}

TEST(Profile, LineBreaksCannotMakeKeys)
{
    test::ScratchDir dir;
    const std::string f = dir.File("t.ini");
    ASSERT_TRUE(platform::WritePrivateProfileString("Tarnvale", "TargetDir", "a", f));
    // Written as it is, this value would put a second line into the file that reads as a key of
    // its own.
    EXPECT_FALSE(platform::WritePrivateProfileString("Tarnvale", "TargetDir", "x\nFirstGamePlay=0", f));
    EXPECT_FALSE(platform::WritePrivateProfileString("Tarnvale", "Bad\rKey", "1", f));
    // An equals sign in the key would move the split: "Key=x=1" would read back as Key with the
    // value "x=1".
    EXPECT_FALSE(platform::WritePrivateProfileString("Tarnvale", "Key=x", "1", f));
    // A refused write leaves the file as it was: the old value is still there, and the default of
    // 5 shows that no new key came in.
    EXPECT_EQ(platform::GetPrivateProfileString("Tarnvale", "TargetDir", "", 80, f), "a");
    EXPECT_EQ(platform::GetPrivateProfileInt("Tarnvale", "FirstGamePlay", 5, f), 5);
}
