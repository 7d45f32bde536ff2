// The front-end screen: the one full screen of every menu outside play. It owns fifteen
// menu pages and shows one of them, the current page, passing it the three per-frame
// operations; its draw owns the back buffer's lock, the screenshot key and the page flip.
// The game flow makes a new one every time the menus are entered and deletes it when it
// switches to another screen.
#pragma once

#include "ui/Screen.h"

#include <cstdint>

class MenuPageClass;

// The pages by id; there is no page 5.
enum FrontEndPage : int16_t {
    kMainMenuPage = 0,
    kSinglePlayerPage = 1,
    kSkirmishSetupPage = 2,
    kMultiplayPage = 3,
    kIntroPage = 4,
    kExitPage = 6,
    kSideSelectPage = 7,
    kCampaignLoadPage = 8,
    kBriefingPage = 9,
    kCampaignEntryPage = 10,
    kCampaignPage = 11,
    kSaveLoadPage = 12,
    kMissionEndPage = 13,
    kGameResultPage = 14,
    kCreditsPage = 15,
};

// The sounds of the menus, from the resource pack.
constexpr const char* kMenuLoopSound = "SystemLoop.wav";

// The game flow's reset of the game world (the per-game managers made anew), which the
// skirmish result page asks for; the game flow installs it while it exists. Asked for with
// none installed, it stops the program.
extern void (*theGameWorldReset)();

// The screen's object list holds the pages under their page ids and owns them.
class FrontEndScreenClass : public ScreenClass {
public:
    // Sets theFrontEndScreen, stops the music, loads the menu sprite sets afresh, makes the
    // fifteen pages, makes the main menu current (without its Enter) and loops
    // "SystemLoop.wav".
    FrontEndScreenClass();
    // Unloads the menu sprite sets and clears theFrontEndScreen; the base deletes the pages.
    // The menu loop sound keeps playing.
    ~FrontEndScreenClass() override;

    // The current page's Update.
    void Update() override;
    // The current page's Result; the answer is not used.
    void ProcessInput() override;
    // The back buffer cleared with 0 and locked (one try: when it cannot be locked the frame
    // is not drawn), the current page's Draw, then the screenshot while Home is held, the
    // page flip and the palette effect's step.
    void Draw() override;

    // The page with the id, or null.
    MenuPageClass* GetPage(int16_t id) const;
    // Makes the page current and runs its Enter (also when it was current already); nothing
    // for an id without a page.
    void SetPage(int16_t id);

    // Never null after construction; not owned.
    MenuPageClass* currentPage = nullptr;
};
