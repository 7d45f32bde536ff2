// The front-end screen.
#include "frontend/FrontEndScreen.h"

#include "core/Globals.h"
#include "data/SpriteCatalog.h"
#include "frontend/BriefingPage.h"
#include "frontend/CampaignPages.h"
#include "frontend/CreditsPage.h"
#include "frontend/MainMenuPage.h"
#include "frontend/MissionEndPage.h"
#include "frontend/SavePages.h"
#include "frontend/SkirmishSetupPage.h"
#include "media/CdAudio.h"
#include "media/SoundManager.h"
#include "ui/MenuPage.h"

// Builds the menu pages, keeps one of them current and forwards the frame's work to it. Pages hold
// a pointer back to this screen and switch by writing currentPage themselves or through SetPage,
// which also runs the new page's Enter. A switch made in Update therefore takes effect at once:
// the next ProcessInput or Draw call goes to the new page.
void (*theGameWorldReset)() = nullptr;

FrontEndScreenClass::FrontEndScreenClass()
{
    theFrontEndScreen = this;
    if (theCdAudio) {
        theCdAudio->Stop();
    }
    if (theSpriteCatalog) {
        theSpriteCatalog->UnloadMenuSprites();
        theSpriteCatalog->LoadMenuSprites();
    }
    // In the order the pages are made; each under its page id.
    const auto add = [this](MenuPageClass* page) { Add(page->pageId, page); };
    add(new CreditsPageClass(kCreditsPage, this));
    add(new MainMenuPageClass(kMainMenuPage, this));
    add(new SinglePlayerPageClass(kSinglePlayerPage, this));
    add(new SkirmishSetupPageClass(kSkirmishSetupPage, this));
    add(new MultiplayPageClass(kMultiplayPage, this));
    add(new IntroPageClass(kIntroPage, this));
    add(new ExitPageClass(kExitPage, this));
    add(new SideSelectPageClass(kSideSelectPage, this));
    add(new CampaignLoadPageClass(kCampaignLoadPage, this));
    add(new SaveLoadPageClass(kSaveLoadPage, this));
    add(new BriefingPageClass(kBriefingPage, this));
    add(new CampaignEntryPageClass(kCampaignEntryPage, this));
    add(new CampaignPageClass(kCampaignPage, this));
    add(new MissionEndPageClass(kMissionEndPage, this));
    add(new GameResultPageClass(kGameResultPage, this));
    // Has to follow the adds, because GetPage searches the list they fill.
    currentPage = GetPage(kMainMenuPage);
    if (theSoundManager) {
        theSoundManager->PlayLooped(kMenuLoopSound, 1);
    }
}

FrontEndScreenClass::~FrontEndScreenClass()
{
    if (theSpriteCatalog) {
        theSpriteCatalog->UnloadMenuSprites();
    }
    // The global is cleared only while it still names this screen, so a screen constructed in the
    // meantime keeps its registration.
    if (theFrontEndScreen == this) {
        theFrontEndScreen = nullptr;
    }
}

void FrontEndScreenClass::Update()
{
    // The page may replace currentPage during this call, so nothing here relies on the old page
    // afterwards.
    currentPage->Update();
}

void FrontEndScreenClass::ProcessInput()
{
    currentPage->Result();
}

void FrontEndScreenClass::Draw()
{
    // One try: a buffer that cannot be locked leaves this frame undrawn rather than holding
    // the game up until it can.
    if (!LockBackBuffer(0)) {
        return;
    }
    currentPage->Draw();
    // Comes after the page so that the pointer lies on top, and before the unlock because it draws
    // into the same locked buffer.
    DrawPointer();
    UnlockBackBuffer();
    FinishMenuDraw();
}

MenuPageClass* FrontEndScreenClass::GetPage(int16_t id) const
{
    // The cast is unchecked: it relies on the list holding nothing but menu pages, which is what
    // the constructor adds.
    return static_cast<MenuPageClass*>(Find(id));
}

void FrontEndScreenClass::SetPage(int16_t id)
{
    // Looked up before anything changes, so an unknown id leaves the current page in place.
    MenuPageClass* page = GetPage(id);
    if (!page) {
        return;
    }
    currentPage = page;
    // Runs after the switch, so an Enter that reads or changes currentPage works on the new state.
    page->Enter();
}
