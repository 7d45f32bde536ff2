// The screen maker: the front end and the loading screen, and plain screens for the screens
// without a class of their own.
#include "core/app/ScreenMaker.h"

#include "frontend/FrontEndScreen.h"
#include "frontend/LoadingScreen.h"
#include "platform/App.h"
#include "ui/ControlGalleryScreen.h"
#include "ui/Screen.h"
#include "ui/TextEntryScreen.h"

namespace {

ScreenMakerClass theDefaultScreenMaker;

} // namespace

ScreenMakerClass* theScreenMaker = &theDefaultScreenMaker;

ScreenClass* ScreenMakerClass::MakeIntroMovieScreen()
{
    return new ScreenClass;
}

ScreenClass* ScreenMakerClass::MakeFrontEndScreen()
{
    // The test hook's pages; players never see them.
    const std::string test = platform::TestScreenName();
    if (test == kControlGalleryScreenName) {
        return new ControlGalleryScreenClass;
    }
    if (test == kTextEntryScreenName) {
        return new TextEntryScreenClass;
    }
    return new FrontEndScreenClass;
}

ScreenClass* ScreenMakerClass::MakeLoadingScreen()
{
    return new LoadingScreenClass;
}

ScreenClass* ScreenMakerClass::MakeMovieScreen()
{
    return new ScreenClass;
}

ScreenClass* ScreenMakerClass::MakeNetworkSetUpScreen()
{
    return new ScreenClass;
}

void ScreenMakerClass::SetFrontEndPage(ScreenClass* frontEnd, int32_t page)
{
    // The test hook's page of controls has no pages.
    if (auto* screen = dynamic_cast<FrontEndScreenClass*>(frontEnd)) {
        screen->SetPage(static_cast<int16_t>(page));
    }
}

void ScreenMakerClass::SetBriefingMission(ScreenClass*, int16_t, int16_t) {}

int ScreenMakerClass::EnumConnections(ScreenClass*)
{
    return 0;
}

void ScreenMakerClass::RestoreLobbyRow(ScreenClass*, const ResultRecordClass&) {}

void ScreenMakerClass::ReturnToLobby(ScreenClass*) {}
