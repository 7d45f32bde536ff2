// The application object.
#include "core/app/GameApp.h"

#include "core/Globals.h"
#include "core/app/MainFrame.h"
#include "media/CdAudio.h"
#include "media/Input.h"
#include "platform/App.h"

GameAppClass theApp;

GameAppClass::~GameAppClass()
{
    delete mainWindow;
    mainWindow = nullptr;
}

int GameAppClass::InitInstance()
{
    delete mainWindow;
    mainWindow = new MainFrameClass;
    mainWindow->StartUp();
    return 1;
}

int GameAppClass::OnIdle(int32_t idleCount)
{
    (void)idleCount;
    if (!mainWindow || mainWindow->activeFlag == 0) {
        return 0;
    }
    if (theCoreReady == 1) {
        mainWindow->OnGameIdle();
    }
    return 1;
}

int GameAppClass::Run()
{
    while (RunPass()) {
    }
    return ExitInstance();
}

int GameAppClass::RunPass()
{
    if (!mainWindow) {
        return 0;
    }
    const bool more = platform::RunIdleStep([this] {
        // What the window system's messages would bring before the idle call: the private
        // messages, the music's end notice, one character and one key down.
        mainWindow->DispatchMessages();
        if (mainWindow->destroyed || platform::IsQuitPosted()) {
            return;
        }
        if (theCdAudio && theCdAudio->TakeTrackEnded()) {
            mainWindow->OnMciNotify(1);
        }
        HandOutKeyboardRecords();
        OnIdle(idleCount++);
    });
    return more ? 1 : 0;
}

int GameAppClass::ExitInstance()
{
    delete mainWindow;
    mainWindow = nullptr;
    return platform::QuitExitCode();
}
