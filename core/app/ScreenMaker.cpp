// The screen maker: the front end, the loading screen and the network set-up screen with
// its session, and plain screens for the screens without a class of their own.
#include "core/app/ScreenMaker.h"

#include "frontend/BriefingPage.h"
#include "frontend/FrontEndScreen.h"
#include "frontend/LoadingScreen.h"
#include "frontend/MovieScreens.h"
#include "net/session/NetworkSession.h"
#include "net/setup/NetworkSetUpScreen.h"
#include "net/setup/SetUpPages.h"
#include "platform/App.h"
#include "players/ResultList.h"
#include "ui/ControlGalleryScreen.h"
#include "ui/Screen.h"
#include "ui/TextEntryScreen.h"

namespace {

ScreenMakerClass theDefaultScreenMaker;

} // namespace

ScreenMakerClass* theScreenMaker = &theDefaultScreenMaker;

ScreenClass* ScreenMakerClass::MakeIntroMovieScreen()
{
    return new IntroMovieScreenClass;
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
    return new MovieScreenClass;
}

ScreenClass* ScreenMakerClass::MakeNetworkSetUpScreen()
{
    // The screen's pages reach the session from their first frame.
    if (!theNetworkSession) {
        theNetworkSession = new NetworkSessionClass;
    }
    return new NetworkSetUpScreenClass;
}

void ScreenMakerClass::SetFrontEndPage(ScreenClass* frontEnd, int32_t page)
{
    // The test hook's page of controls has no pages.
    if (auto* screen = dynamic_cast<FrontEndScreenClass*>(frontEnd)) {
        screen->SetPage(static_cast<int16_t>(page));
    }
}

void ScreenMakerClass::SetBriefingMission(ScreenClass* frontEnd, int16_t mission, int16_t side)
{
    auto* screen = dynamic_cast<FrontEndScreenClass*>(frontEnd);
    if (auto* briefing = screen ? dynamic_cast<BriefingPageClass*>(screen->currentPage) : nullptr) {
        briefing->SetMission(mission, side);
    }
}

int ScreenMakerClass::EnumConnections(ScreenClass* networkSetUp)
{
    auto* screen = dynamic_cast<NetworkSetUpScreenClass*>(networkSetUp);
    return screen ? screen->connectionPage->EnumConnections() : 0;
}

void ScreenMakerClass::RestoreLobbyRow(ScreenClass* networkSetUp, const ResultRecordClass& record)
{
    if (auto* screen = dynamic_cast<NetworkSetUpScreenClass*>(networkSetUp)) {
        screen->RestoreLobbyRow(static_cast<int16_t>(record.sideCode), record.colour);
    }
}

void ScreenMakerClass::ReturnToLobby(ScreenClass* networkSetUp)
{
    if (auto* screen = dynamic_cast<NetworkSetUpScreenClass*>(networkSetUp)) {
        screen->ReturnToLobby();
    }
}

void ScreenMakerClass::DeleteNetworkSession()
{
    delete theNetworkSession;
    theNetworkSession = nullptr;
}
