// The main window and the application object: the settings file, the start-up checks and
// the loop (frames only while active and ready, the quit request's road out, the close).
#include "AppFixture.h"

#include "core/app/GameApp.h"
#include "media/CdAudio.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The vector starts empty and the read's result is not looked at, so a settings file that does not
// exist comes back as an empty string. AbsentFileGivesTheDefaultsAndIsCreated relies on that to
// show that loading creates nothing.
std::string ReadText(const std::string& path)
{
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(path, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// The value of a key line "Key=value" in the settings text, or "(absent)".
std::string ValueOf(const std::string& text, const std::string& key)
{
    // A match counts only at the start of the text or straight after a newline, so a key that is
    // the tail of a longer one is passed over. The "=" must follow the key directly: "TargetDir =
    // x" is not found, which lets TargetDirRule tell a rewritten line from an untouched one.
    size_t at = 0;
    while ((at = text.find(key + "=", at)) != std::string::npos) {
        if (at == 0 || text[at - 1] == '\n') {
            const size_t start = at + key.size() + 1;
            // In "[Tarnvale]\nTargetDir=\\\n" the key is found at 11, the value starts at 11 + 9 +
            // 1 = 21 and ends at the newline at 22, giving one backslash. A last line without a
            // line end runs to the end of the text.
            const size_t end = text.find_first_of("\r\n", start);
            return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
        // Moves past the rejected match; searching again from the same place would find it
        // forever.
        at += key.size();
    }
    return "(absent)";
}

// Calls the static settings functions directly, with no window or application. Path() lies inside
// the scratch folder, so a test that writes no file first starts with none.
class Settings : public ::testing::Test {
protected:
    void WriteFile(const std::string& text) const { platform::ReplaceFile(Path(), text.data(), text.size()); }
    std::string Path() const { return MainFrameClass::SettingsPath(); }
    std::string Text() const { return ReadText(Path()); }

    test::AppGlobals globals;
    test::ScratchDir scratch;
};

TEST_F(Settings, LiveInTheConfigFolder)
{
    EXPECT_EQ(Path(), scratch.Path() + "/config/tarnvale/tarncfg.ini");
}

TEST_F(Settings, AbsentFileGivesTheDefaultsAndIsCreated)
{
    // 5 is neither the default nor a value the file could supply, so the 0 expected below proves
    // that the load assigns the global even when the key is absent.
    theFirstGamePlay = 5;
    ASSERT_EQ(MainFrameClass::LoadSettings(), 1);
    EXPECT_EQ(Text(), "") << "reading writes nothing";
    EXPECT_EQ(theWaveVolume, 70);
    EXPECT_EQ(theMusicVolume, 70);
    EXPECT_EQ(theMusicTrack, 2);
    EXPECT_EQ(theScrollSpeed, (PointClass{24, 24}));
    EXPECT_EQ(theGameSpeed, 0);
    EXPECT_EQ(theRequestedGameSpeed, 0);
    EXPECT_EQ(theEnergyBarOption, 1);
    EXPECT_EQ(theComPort, 0);
    EXPECT_EQ(thePortSpeed, 2);
    EXPECT_EQ(thePortControl, 0);
    EXPECT_EQ(theLineOfSight, 1);
    EXPECT_EQ(theMusicEnable, 1);
    EXPECT_EQ(theSoundEnable, 1);
    EXPECT_EQ(theFirstGamePlay, 0) << "the value in memory stays as read";
    EXPECT_EQ(theSourceDir, "");
    EXPECT_EQ(theTargetDir, "\\");
    // Before any frame: the next run takes the front end even after a crash.
    MainFrameClass::WriteStartUpSettings();
    // The start-up write adds just these two keys. TargetDir is among them because the load turned
    // the absent value into a backslash; the volumes and the rest wait for SaveSettings.
    EXPECT_EQ(Text(), "[Tarnvale]\nFirstGamePlay=1\nTargetDir=\\\n");
}

TEST_F(Settings, ReadsEveryKey)
{
    // Every value here differs from its default, so a key that is not read shows up as a failure.
    // Keep that when changing a default. The single GameSpeed key has to fill both the current and
    // the requested speed.
    WriteFile(
        "[Tarnvale]\nWaveVolume=11\nMusicVolume=12\nMusicTrack=5\nScrollSpeedX=13\nScrollSpeedY=14\n"
        "GameSpeed=3\nEnergyBar=0\nComPort=2\nPortSpeed=4\nPortControl=1\nLineOfSight=0\nMusicEnable=0\n"
        "SoundEnable=0\nFirstGamePlay=1\nSrcDir=E:\\\nTargetDir=C:\\Tarnvale\\\n");
    MainFrameClass::LoadSettings();
    EXPECT_EQ(theWaveVolume, 11);
    EXPECT_EQ(theMusicVolume, 12);
    EXPECT_EQ(theMusicTrack, 5);
    EXPECT_EQ(theScrollSpeed, (PointClass{13, 14}));
    EXPECT_EQ(theGameSpeed, 3);
    EXPECT_EQ(theRequestedGameSpeed, 3);
    EXPECT_EQ(theEnergyBarOption, 0);
    EXPECT_EQ(theComPort, 2);
    EXPECT_EQ(thePortSpeed, 4);
    EXPECT_EQ(thePortControl, 1);
    EXPECT_EQ(theLineOfSight, 0);
    EXPECT_EQ(theMusicEnable, 0);
    EXPECT_EQ(theSoundEnable, 0);
    EXPECT_EQ(theFirstGamePlay, 1);
    EXPECT_EQ(theSourceDir, "E:\\");
    EXPECT_EQ(theTargetDir, "C:\\Tarnvale\\");
}

struct TargetCase {
    const char* name;
    std::string line; // the file's TargetDir line, blanks around the value to see a rewrite
    std::string expected;
    // True when the load changes the value, so that the start-up write must replace the line;
    // false when the line must survive with its blanks.
    bool written;
};

// These strings must stay above kTargetCases, which is built from them: namespace-scope objects in
// one source file are initialised in the order of their definitions.
const std::string k79(79, 'a');
const std::string k300(300, 'b');

// Each "\\" is one backslash in the file. The rows fix the rule for the end of the value: none
// gains one, one stays, and two or three lose exactly one, so three become two and not one.
const TargetCase kTargetCases[] = {
    {"Empty", "TargetDir = ", "\\", true},
    {"FolderGetsABackslash", "TargetDir = C:\\Games\\Tarnvale", "C:\\Games\\Tarnvale\\", true},
    {"OneBackslashStays", "TargetDir = C:\\Games\\", "C:\\Games\\", false},
    {"TwoBackslashesLoseOne", "TargetDir = C:\\Games\\\\", "C:\\Games\\", true},
    {"ThreeBackslashesKeepTwo", "TargetDir = C:\\Games\\\\\\", "C:\\Games\\\\", true},
    {"QuotesAreTakenOff", "TargetDir = \"/srv/tarnvale\"", "/srv/tarnvale\\", true},
    // The folder is kept whole, however long; only the backslash rule changes it.
    {"SeventyNineCharacters", "TargetDir = " + k79, k79 + "\\", true},
    {"LongerIsKeptWhole", "TargetDir = " + k79 + "bcdef", k79 + "bcdef\\", true},
    {"ThreeHundredCharacters", "TargetDir = /" + k300 + "\\", "/" + k300 + "\\", false},
    {"SeventyNineEndingInABackslash", "TargetDir = " + std::string(78, 'a') + "\\",
     std::string(78, 'a') + "\\", false},
};

class TargetDirRule : public Settings, public ::testing::WithParamInterface<TargetCase> {};

// The load normalises only the value in memory; the file changes in the separate start-up write.
// The file is therefore checked twice, once after each call.
TEST_P(TargetDirRule, NormalisedAndWrittenBackWhenChanged)
{
    const TargetCase& c = GetParam();
    WriteFile("[Tarnvale]\nFirstGamePlay=1\n" + c.line + "\n");
    MainFrameClass::LoadSettings();
    EXPECT_EQ(theTargetDir, c.expected);
    EXPECT_NE(Text().find(c.line + "\n"), std::string::npos) << "the load writes nothing";
    MainFrameClass::WriteStartUpSettings();
    const std::string text = Text();
    if (c.written) {
        // ValueOf finds the key only without a blank before "=", so getting a value here already
        // proves that the line was written anew.
        EXPECT_EQ(ValueOf(text, "TargetDir"), c.expected);
    } else {
        EXPECT_NE(text.find(c.line + "\n"), std::string::npos) << "the line is left as it was";
    }
    EXPECT_EQ(ValueOf(text, "SrcDir"), "(absent)");
}

// The row's name becomes part of the test's name, so it must be unique within the table and hold
// only letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, TargetDirRule, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, SaveWritesEveryNumericKeyInItsOrder)
{
    MainFrameClass::LoadSettings();
    MainFrameClass::WriteStartUpSettings();
    theGameSpeed = 4; // the speed in effect at closing, not the one read
    theRequestedGameSpeed = 1;
    theMusicTrack = 6;
    theScrollSpeed = PointClass{30, 31};
    MainFrameClass::SaveSettings();
    // Compares the whole file, so order counts: the two start-up keys keep their place at the top
    // and the save appends the others. GameSpeed is 4, not the requested 1.
    EXPECT_EQ(Text(),
              "[Tarnvale]\nFirstGamePlay=1\nTargetDir=\\\nWaveVolume=70\nMusicVolume=70\nMusicTrack=6\n"
              "ScrollSpeedX=30\nScrollSpeedY=31\nGameSpeed=4\nEnergyBar=1\nComPort=0\nPortControl=0\n"
              "PortSpeed=2\nLineOfSight=1\nMusicEnable=1\nSoundEnable=1\n");
    EXPECT_EQ(theFirstGamePlay, 1);
}

TEST_F(Settings, SaveLeavesTheFoldersAlone)
{
    WriteFile("[Tarnvale]\nSrcDir = E:\\\nTargetDir = D:\\tv\\\n");
    MainFrameClass::LoadSettings();
    // Changed in memory so that a save writing the folder would be noticed. The blanks around "="
    // in the file serve the same end: even rewriting an equal value would lose them.
    theTargetDir = "changed\\";
    MainFrameClass::SaveSettings();
    const std::string text = Text();
    EXPECT_NE(text.find("SrcDir = E:\\\n"), std::string::npos);
    EXPECT_NE(text.find("TargetDir = D:\\tv\\\n"), std::string::npos);
}

// The free-space query as the tests want it, with the path it was asked about.
int64_t theFakeFreeBytes = 0;
// The query is installed as the address of a free function, so its answer and its record are
// globals. SetUp resets the byte count but not this path; read it only after an InitInstance in
// the same test.
std::string theAskedPath;

int64_t FakeFreeBytes(const std::string& nativePath)
{
    theAskedPath = nativePath;
    return theFakeFreeBytes;
}

struct FreeSpaceCase {
    const char* name;
    int64_t freeBytes;
    const char* message; // nullptr: start-up goes on
};

// The limit is 70,000,000 bytes, not 70 times 1,048,576, and exactly that much is enough. -1 means
// the query failed and gets another message than a full disk. 5 << 30 is 5,368,709,120, beyond 32
// bits, hence the int64_t operand.
const FreeSpaceCase kFreeSpaceCases[] = {
    {"QueryFails", -1, "Error occured: the installation folder"},
    {"Nothing", 0, "70 Mega Bytes HardDisk Space Needed"},
    {"OneByteShort", 69999999, "70 Mega Bytes HardDisk Space Needed"},
    {"Exactly70Million", 70000000, nullptr},
    {"MoreThan4GiB", int64_t{5} << 30, nullptr},
};

// Runs the real application object, one pass at a time, over recorded screens and messages. theApp
// and the quit state outlive a test, so both ends of the fixture clear what a neighbour could
// inherit.
class StartUp : public test::CoreFixture {
protected:
    void SetUp() override
    {
        test::CoreFixture::SetUp();
        // The frame makes its own window.
        window.reset();
        // One tebibyte, so the space check passes unless a test sets its own figure before
        // InitInstance.
        theFakeFreeBytes = int64_t{1} << 40;
        setenv("TARNVALE_UNPACED", "1", 1);
        platform::ClearQuit();
    }
    void TearDown() override
    {
        // Comes before the base fixture is taken down, while what the application was started on
        // still exists. Some tests have already called it themselves, so a second call has to be
        // harmless.
        theApp.ExitInstance();
        platform::SetFrameLimit(0);
        platform::ClearQuit();
        test::CoreFixture::TearDown();
    }
    // The settings file, with the installation folder that the test names.
    void WriteSettings(const std::string& text) const
    {
        const std::string path = MainFrameClass::SettingsPath();
        platform::ReplaceFile(path, text.data(), text.size());
    }
    // The test content as the installation and the source folder.
    void UseTestContent(bool firstRun = false) const
    {
        // The key is inverted: 0 in the file marks a first run, 1 a later one.
        WriteSettings(std::string("[Tarnvale]\nFirstGamePlay=") + (firstRun ? "0" : "1") +
                      "\nSrcDir=" + test::ContentDir() + "\nTargetDir=" + test::ContentDir() + "\n");
    }
    MainFrameClass* Frame() const { return theApp.mainWindow; }
    // Null before the core exists and again once the close has removed it. Fetch it anew after
    // each pass instead of keeping the pointer.
    test::RecordedScreen* Screen() const
    {
        return Frame() && Frame()->gameCore
                   ? test::RecordingMaker::As(Frame()->gameCore->gameFlow->currentScreen)
                   : nullptr;
    }

private:
    test::ScopedGlobal<FreeBytesQuery> freeBytesQuery_{theFreeBytesQuery, &FakeFreeBytes};
};

class FreeSpace : public StartUp, public ::testing::WithParamInterface<FreeSpaceCase> {};

TEST_P(FreeSpace, ChecksTheInstallationFolder)
{
    const FreeSpaceCase& c = GetParam();
    UseTestContent();
    theFakeFreeBytes = c.freeBytes;
    EXPECT_EQ(theApp.InitInstance(), 1) << "reported as done in every case";
    if (c.message) {
        ASSERT_EQ(messages.Messages().size(), 1u);
        // rfind with position 0 matches only at the very start, making this a prefix test; the
        // failed query's message goes on with the folder and the reason.
        EXPECT_EQ(messages.Messages()[0].rfind(c.message, 0), 0u) << messages.Messages()[0];
        EXPECT_EQ(Frame()->gameCore, nullptr);
        // Only the rows that fail call Run: with no game core it returns straight away, and the
        // exit code 16, not InitInstance's result, tells of the failed start.
        EXPECT_EQ(theApp.Run(), 16);
        EXPECT_EQ(platform::FrameNumber(), 0u) << "no frame ever runs";
        EXPECT_EQ(theCoreReady, 0);
    } else {
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_NE(Frame()->gameCore, nullptr);
        EXPECT_FALSE(platform::IsQuitPosted());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeSpace, ::testing::ValuesIn(kFreeSpaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, MeasuresTheDefaultContentFolderForABackslash)
{
    // The empty value loads as a single backslash, which leaves no folder name in front of it; the
    // default content folder is measured instead.
    WriteSettings("[Tarnvale]\nTargetDir=\n");
    theApp.InitInstance();
    EXPECT_EQ(theAskedPath, platform::DefaultContentDir());
}

TEST_F(StartUp, MeasuresUpToTheFirstBackslash)
{
    WriteSettings("[Tarnvale]\nTargetDir=/tmp\\games\\tv\n");
    // Makes the start stop at the space check, after the path has been recorded, so no core is
    // built on this made-up folder.
    theFakeFreeBytes = -1;
    theApp.InitInstance();
    EXPECT_EQ(theAskedPath, "/tmp/");
}

TEST_F(StartUp, MissingInstallationFolderIsAFailedQuery)
{
    // Uses the real query in place of the fake, so the failure comes from the file system itself.
    // The message shows the folder with the backslash added by the load turned into a slash.
    theFreeBytesQuery = &platform::FreeBytes;
    const std::string settings = "[Tarnvale]\nTargetDir=/nonexistent-tarnvale-folder/install\n";
    WriteSettings(settings);
    theApp.InitInstance();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(
        messages.Messages()[0],
        "Error occured: the installation folder /nonexistent-tarnvale-folder/install/ (\"TargetDir\" in " +
            MainFrameClass::SettingsPath() + ") cannot be used: it does not exist.");
    EXPECT_EQ(theApp.Run(), 16);
    EXPECT_EQ(ReadText(MainFrameClass::SettingsPath()), settings) << "nothing is written back";
}

TEST_F(StartUp, FramesStartWithTheCoreReadyMessage)
{
    UseTestContent();
    theApp.InitInstance();
    EXPECT_EQ(theCoreReady, 0) << "not before the posted message arrives";
    // InitInstance only posts the ready message. This pass delivers it, sets theCoreReady and then
    // still runs a frame, so the count is 1 and not 0.
    ASSERT_EQ(theApp.RunPass(), 1);
    EXPECT_EQ(theCoreReady, 1);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->updates, 1) << "the first frame runs in the same pass";
}

TEST_F(StartUp, QuitRequestWritesTheSettingsAndEndsWithCodeZero)
{
    UseTestContent();
    theApp.InitInstance();
    platform::SetFrameLimit(120);
    int updates = 0;
    while (theApp.RunPass()) {
        // The last pass closes the core and Screen() turns null, so the count from the pass before
        // is kept.
        updates = Screen() ? Screen()->updates : updates;
    }
    EXPECT_EQ(updates, 120);
    EXPECT_EQ(theStateRequest.type, 6);
    EXPECT_EQ(Frame()->gameCore, nullptr);
    EXPECT_EQ(theCoreReady, 0);
    EXPECT_EQ(theApp.ExitInstance(), 0);
    // UseTestContent wrote only FirstGamePlay and the two folders, so the other keys can only come
    // from the save on the way out.
    const std::string text = ReadText(MainFrameClass::SettingsPath());
    for (const char* key : {"WaveVolume", "MusicVolume", "MusicTrack", "ScrollSpeedX", "ScrollSpeedY",
                            "GameSpeed", "EnergyBar", "ComPort", "PortControl", "PortSpeed", "LineOfSight",
                            "MusicEnable", "SoundEnable", "FirstGamePlay"}) {
        EXPECT_NE(ValueOf(text, key), "(absent)") << key;
    }
    EXPECT_EQ(ValueOf(text, "FirstGamePlay"), "1");
}

TEST_F(StartUp, QuitFiledByAScreenEndsAfterItsFrame)
{
    UseTestContent();
    theApp.InitInstance();
    ASSERT_EQ(theApp.RunPass(), 1);
    // Type 6 is the quit request. The second pass runs frame 2 and saves; the third finds the
    // posted close and returns 0 without a frame.
    theStateRequest.type = 6;
    EXPECT_EQ(theApp.RunPass(), 1) << "the frame runs, then the settings are written";
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->updates, 2);
    EXPECT_NE(ValueOf(ReadText(MainFrameClass::SettingsPath()), "WaveVolume"), "(absent)");
    // The close comes as a posted message, before any further frame.
    EXPECT_EQ(theApp.RunPass(), 0);
    EXPECT_EQ(Frame()->gameCore, nullptr);
    EXPECT_EQ(theApp.ExitInstance(), 0);
}

TEST_F(StartUp, CloseButtonEndsWithoutWritingTheSettings)
{
    UseTestContent();
    theApp.InitInstance();
    ASSERT_EQ(theApp.RunPass(), 1);
    platform::PostEvent(platform::EventRecord{platform::EventKind::Close});
    EXPECT_EQ(theApp.RunPass(), 0);
    EXPECT_EQ(Frame()->gameCore, nullptr);
    EXPECT_EQ(theApp.ExitInstance(), 0);
    // WaveVolume stands for the whole save: the start-up write never adds it.
    EXPECT_EQ(ValueOf(ReadText(MainFrameClass::SettingsPath()), "WaveVolume"), "(absent)");
}

TEST_F(StartUp, NoFramesWhileInactive)
{
    UseTestContent();
    theApp.InitInstance();
    ASSERT_EQ(theApp.RunPass(), 1);
    ASSERT_EQ(Screen()->updates, 1);
    // Music has to be playing first, or the pause and the resumption below would prove nothing.
    theCdAudio->OpenAndPlayTrack(theMusicTrack);
    ASSERT_TRUE(platform::IsMusicPlaying());
    // A mark that only the input object in use carries.
    theInput->joystickX = 77;
    // The value after the kind is 0 for going away and 1 for coming back. Passes still return 1
    // while inactive, so the loop stays alive and only the frames stop.
    platform::PostEvent(platform::EventRecord{platform::EventKind::Activation, 0});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(theApp.RunPass(), 1);
    }
    EXPECT_FALSE(platform::IsMusicPlaying()) << "the music pauses while the game is away";
    EXPECT_EQ(Frame()->activeFlag, 0);
    EXPECT_EQ(Screen()->updates, 1);
    EXPECT_EQ(theApp.OnIdle(0), 0) << "asks for no idle time and runs nothing";
    EXPECT_EQ(Screen()->updates, 1);
    EXPECT_EQ(GameCoreClass::IsCursorTickAllowed(), 0);

    platform::PostEvent(platform::EventRecord{platform::EventKind::Activation, 1});
    EXPECT_EQ(theApp.RunPass(), 1);
    EXPECT_EQ(Frame()->activeFlag, 1);
    EXPECT_EQ(Screen()->updates, 2);
    ASSERT_NE(theInput, nullptr);
    EXPECT_EQ(theInput->joystickX, 0) << "the input object is a new one";
    EXPECT_EQ(theInput->directInput, 1) << "made on its device";
    EXPECT_TRUE(platform::IsMusicPlaying()) << "and the music goes on";
}

TEST_F(StartUp, FirstRunTakesTheMovieAndTheNextTheFrontEnd)
{
    UseTestContent(true);
    theApp.InitInstance();
    ASSERT_EQ(theApp.RunPass(), 1);
    EXPECT_EQ(maker.made, std::vector<std::string>{"intro movie"});
    theStateRequest.type = 6;
    // Passes run until the close, so that the first run ends in the ordinary way before the second
    // begins.
    while (theApp.RunPass()) {
    }
    theApp.ExitInstance();
    // The quit that ended the first run is still posted; it must be cleared before the application
    // starts again in the same process.
    platform::ClearQuit();

    maker.made.clear();
    theApp.InitInstance();
    ASSERT_EQ(theApp.RunPass(), 1);
    EXPECT_EQ(maker.made, std::vector<std::string>{"front end"});
}

TEST_F(StartUp, OneKeyboardRecordOfEachKindPerFrame)
{
    UseTestContent();
    theApp.InitInstance();
    ASSERT_EQ(theApp.RunPass(), 1);
    platform::PostEvent(platform::EventRecord{platform::EventKind::Char, 'a', 1, 0x1E});
    platform::PostEvent(platform::EventRecord{platform::EventKind::Char, 'b', 1, 0x30});
    platform::PostEvent(platform::EventRecord{platform::EventKind::KeyDown, platform::kVkHangul, 1, 0x72});
    platform::PostEvent(platform::EventRecord{platform::EventKind::KeyDown, platform::kVkReturn, 1, 0x1C});
    theApp.RunPass();
    // The first pass takes 'a' and leaves 'b' queued for the second. Among the keys the Hangul
    // record is dropped without using up the frame's one key, so Return arrives in the same pass.
    EXPECT_EQ(theCharCode, 'a');
    EXPECT_EQ(theKeyCode, platform::kVkReturn) << "the Hangul key is never stored";
    theApp.RunPass();
    EXPECT_EQ(theCharCode, 'b');
}

TEST_F(StartUp, MusicEndNoticeIsConsumedByTheNextFrame)
{
    UseTestContent();
    theApp.InitInstance();
    ASSERT_EQ(theApp.RunPass(), 1);
    Frame()->OnMciNotify(2);
    EXPECT_EQ(theCdTrackEnded, 0) << "only a notice of success ends a track";
    Frame()->OnMciNotify(1);
    EXPECT_EQ(theCdTrackEnded, 1);
    theApp.RunPass();
    EXPECT_EQ(theCdTrackEnded, 0);
}

TEST(MainFrame, CopyStringToGlobalKeepsEveryByteAndTheZero)
{
    // The length is given because the text holds a zero: 6 letters, the zero and 3 letters make 10
    // bytes. Without it the string would end at "Player".
    const std::string text("Player\0two", 10);
    char* block = CopyStringToGlobal(text);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(block, 10), text);
    EXPECT_EQ(block[10], '\0');
    // The caller owns the block and releases it with std::free, so it must be allocated with
    // malloc and not new. An empty text still gives a block, holding just the final zero.
    std::free(block);
    char* empty = CopyStringToGlobal("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], '\0');
    std::free(empty);
}

} // namespace
