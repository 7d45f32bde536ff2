// The main window on the platform's app module. The Windows parts of the original window
// that have no counterpart here (the Explorer autorun policy value, the window class, the
// IME status window and conversion mode, the process priority, COM) are left out.
#include "core/app/MainFrame.h"

#include "core/Globals.h"
#include "core/PathName.h"
#include "core/StateRequest.h"
#include "core/app/GameApp.h"
#include "core/app/GameCore.h"
#include "data/InstallationCheck.h"
#include "media/CdAudio.h"
#include "media/Input.h"
#include "platform/Files.h"
#include "platform/Profile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Anything unique and non-null will do: there is no instance handle on this system.
const int theInstanceTag = 0;

constexpr const char* kSection = "Tarnvale";
constexpr const char* kSettingsFile = "tarncfg.ini";
// The folders are read whole, however long: no file relies on a limit, and a folder cut
// short would be written back cut.
constexpr size_t kWholeValue = SIZE_MAX;
constexpr int32_t kQuitOnFailure = 16;
constexpr int32_t kRequestQuit = 6;
constexpr int32_t kMciNotifySuccessful = 1;

void Fail(const std::string& text)
{
    platform::ShowMessageBox(text);
    platform::PostQuit(kQuitOnFailure);
}

// 1 once a failed write of the settings file has been reported: it is said once a run.
int theSettingsWriteReported = 0;
// 1 from a LoadSettings that normalised "TargetDir" until the start-up writes it back.
int theTargetDirNormalized = 0;

// Writes one key; a failure is reported on stderr, once, and the game goes on.
void WriteSetting(const char* section, const char* key, const char* value, const std::string& path)
{
    if (platform::WritePrivateProfileString(section, key, value, path) || theSettingsWriteReported) {
        return;
    }
    theSettingsWriteReported = 1;
    std::fprintf(
        stderr,
        "Tarnvale: cannot write the settings file %s: the game goes on, but keeps no setting for the "
        "next start (which plays the opening movie again).\n",
        path.c_str());
}

int ReadInt(const char* key, int defaultValue, const std::string& path)
{
    return platform::GetPrivateProfileInt(kSection, key, defaultValue, path);
}

} // namespace

const void* theInstanceHandle = &theInstanceTag;
platform::WindowHandle theMainWindowHandle = nullptr;
FreeBytesQuery theFreeBytesQuery = &platform::FreeBytes;

char* CopyStringToGlobal(const std::string& text)
{
    char* block = static_cast<char*>(std::calloc(text.size() + 1, 1));
    if (block) {
        std::memcpy(block, text.data(), text.size());
    }
    return block;
}

int IsMainWindowActive()
{
    return theApp.mainWindow ? theApp.mainWindow->activeFlag : (platform::IsActive() ? 1 : 0);
}

MainFrameClass::MainFrameClass()
{
    activeFlag = 1;
    // Without a window the game goes on until the display's start reports it.
    platform::CreateMainWindow();
    theMainWindowHandle = platform::MainWindow();
    platform::ShowSystemCursor(false);
    platform::SetActivationHandler([this](bool active) { OnActivateApp(active ? 1 : 0, 0); });
    // The window's close button: a close that does not come through the quit request, so
    // the settings are not written back.
    platform::SetCloseHandler([this] { OnClose(); });
}

MainFrameClass::~MainFrameClass()
{
    if (!destroyed) {
        ShutDown();
    }
    platform::SetActivationHandler(nullptr);
    platform::SetCloseHandler(nullptr);
    platform::DestroyMainWindow();
    theMainWindowHandle = nullptr;
}

std::string MainFrameClass::SettingsPath()
{
    return platform::JoinPath(platform::ConfigDir(), kSettingsFile);
}

int MainFrameClass::StartUp()
{
    if (!LoadSettings()) {
        Fail("Can't Load Ini file");
        return 0;
    }
    // The "drive" of the installation folder: its text up to the first backslash, so a
    // folder setting of "\" measures the default content folder.
    const size_t cut = theTargetDir.find('\\');
    const std::string root = cut == std::string::npos ? theTargetDir : theTargetDir.substr(0, cut + 1);
    const std::string folder = platform::NativePath(root);
    const int64_t freeBytes = theFreeBytesQuery(folder);
    if (freeBytes < 0) {
        const std::string why =
            platform::IsDirectory(folder) ? "its free space cannot be measured" : "it does not exist";
        Fail("Error occured: the installation folder " + folder + " (\"TargetDir\" in " + SettingsPath() +
             ") cannot be used: " + why + ".");
        return 0;
    }
    if (freeBytes < kRequiredFreeBytes) {
        Fail("70 Mega Bytes HardDisk Space Needed");
        return 0;
    }
    // One message for a missing or damaged file, before any table or pack reports its own.
    if (const std::string problem = CheckInstallationFiles(); !problem.empty()) {
        Fail(problem);
        return 0;
    }
    // Only a start that goes on writes anything back.
    WriteStartUpSettings();
    gameCore = new GameCoreClass(theMainWindowHandle);
    PostMessage(kMessageCoreReady);
    return 0;
}

void MainFrameClass::OnGameIdle()
{
    if (gameCore) {
        gameCore->Tick();
    }
    // The test hook: the quit request after the given number of frames.
    const uint32_t limit = platform::FrameLimit();
    if (limit != 0 && platform::FrameNumber() >= limit) {
        theStateRequest.type = kRequestQuit;
    }
    if (theStateRequest.type == kRequestQuit) {
        OnSaveAndClose();
    }
}

int MainFrameClass::LoadSettings()
{
    const std::string path = SettingsPath();
    theWaveVolume = ReadInt("WaveVolume", 70, path);
    theMusicVolume = ReadInt("MusicVolume", 70, path);
    theMusicTrack = ReadInt("MusicTrack", 2, path);
    theScrollSpeed.x = ReadInt("ScrollSpeedX", 24, path);
    theScrollSpeed.y = ReadInt("ScrollSpeedY", 24, path);
    theGameSpeed = static_cast<int16_t>(ReadInt("GameSpeed", 0, path));
    theRequestedGameSpeed = theGameSpeed;
    theEnergyBarOption = ReadInt("EnergyBar", 1, path);
    theComPort = ReadInt("ComPort", 0, path);
    thePortSpeed = ReadInt("PortSpeed", 2, path);
    thePortControl = ReadInt("PortControl", 0, path);
    theLineOfSight = ReadInt("LineOfSight", 1, path);
    theMusicEnable = ReadInt("MusicEnable", 1, path);
    theSoundEnable = ReadInt("SoundEnable", 1, path);
    theFirstGamePlay = ReadInt("FirstGamePlay", 0, path);
    theSourceDir = platform::GetPrivateProfileString(kSection, "SrcDir", "", kWholeValue, path);
    theTargetDir = platform::GetPrivateProfileString(kSection, "TargetDir", "", kWholeValue, path);
    theTargetDirNormalized = NormalizeTargetDir(theTargetDir);
    return 1;
}

void MainFrameClass::WriteStartUpSettings()
{
    const std::string path = SettingsPath();
    // At once, so that a crash before closing does not bring the movie back; the value in
    // memory stays as read.
    WriteProfileInt(kSection, "FirstGamePlay", 1, path);
    if (theTargetDirNormalized) {
        WriteSetting(kSection, "TargetDir", theTargetDir.c_str(), path);
        theTargetDirNormalized = 0;
    }
}

int MainFrameClass::SaveSettings()
{
    const std::string path = SettingsPath();
    WriteProfileInt(kSection, "WaveVolume", theWaveVolume, path);
    WriteProfileInt(kSection, "MusicVolume", theMusicVolume, path);
    WriteProfileInt(kSection, "MusicTrack", theMusicTrack, path);
    WriteProfileInt(kSection, "ScrollSpeedX", theScrollSpeed.x, path);
    WriteProfileInt(kSection, "ScrollSpeedY", theScrollSpeed.y, path);
    // The speed in effect, which may differ from the one read.
    WriteProfileInt(kSection, "GameSpeed", theGameSpeed, path);
    WriteProfileInt(kSection, "EnergyBar", theEnergyBarOption, path);
    WriteProfileInt(kSection, "ComPort", theComPort, path);
    WriteProfileInt(kSection, "PortControl", thePortControl, path);
    WriteProfileInt(kSection, "PortSpeed", thePortSpeed, path);
    WriteProfileInt(kSection, "LineOfSight", theLineOfSight, path);
    WriteProfileInt(kSection, "MusicEnable", theMusicEnable, path);
    WriteProfileInt(kSection, "SoundEnable", theSoundEnable, path);
    theFirstGamePlay = 1;
    WriteProfileInt(kSection, "FirstGamePlay", theFirstGamePlay, path);
    return 1;
}

void MainFrameClass::WriteProfileInt(const char* section, const char* key, int32_t value,
                                     const std::string& path)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WriteSetting(section, key, text, path);
}

void MainFrameClass::PostMessage(int32_t message)
{
    posted_.push_back(message);
}

void MainFrameClass::DispatchMessages()
{
    // A handler may post further messages; they are delivered in the same pass.
    while (!posted_.empty() && !destroyed) {
        const int32_t message = posted_.front();
        posted_.pop_front();
        switch (message) {
        case kMessageCoreReady:
            OnCoreReady();
            break;
        case kMessageSaveAndClose:
            OnSaveAndClose();
            break;
        case kMessageClose:
            OnClose();
            break;
        default:
            break;
        }
    }
}

void MainFrameClass::OnActivateApp(int32_t active, uint32_t threadId)
{
    (void)threadId;
    if (activeFlag == 0 && active != 0) {
        // The display's surfaces are plain memory and are never lost: nothing to restore.
        if (theInput && theInput->directInputInUse) {
            delete theInput;
            theInput = new InputClass;
            theInput->Create(theInstanceHandle, theMainWindowHandle);
        }
        if (theCdAudio) {
            theCdAudio->Resume();
        }
    }
    activeFlag = active;
    if (active == 0) {
        if (theCdAudio) {
            theCdAudio->Pause();
        }
        platform::MinimizeWindow();
    }
}

int MainFrameClass::OnCoreReady()
{
    theCoreReady = 1;
    return 0;
}

int MainFrameClass::OnSaveAndClose()
{
    SaveSettings();
    PostMessage(kMessageClose);
    return 0;
}

int MainFrameClass::OnMciNotify(int32_t notifyCode)
{
    if (notifyCode == kMciNotifySuccessful) {
        theCdTrackEnded = 1;
    }
    return 0;
}

void MainFrameClass::OnClose()
{
    if (destroyed) {
        return;
    }
    ShutDown();
    destroyed = 1;
    // The window goes with the frame object; the loop ends here.
    platform::PostQuit(0);
}

void MainFrameClass::ShutDown()
{
    theCoreReady = 0;
    delete gameCore;
    gameCore = nullptr;
    platform::ShowSystemCursor(true);
}
