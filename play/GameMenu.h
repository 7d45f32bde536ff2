// The in-game game menu that the panel's menu button opens over the play screen: the menu
// frame at (120, 110) on its main page. The pages behind the main page's buttons (load,
// save, options, objectives, help, restart, exit) are front-end pages this menu does not
// hold; the menu shows its frame and the play modes' close button returns to the game.
#pragma once

#include <cstdint>

class GameMenuClass {
public:
    // On its main page (id 0).
    GameMenuClass() = default;
    ~GameMenuClass() = default;

    // The current page's steps; the main page has no buttons of its own here.
    void Update() {}
    int Result() { return 0; }
    // The menu frame and the main page's title.
    void Draw();
    // The id of the page shown.
    int32_t CurrentPageId() const { return currentPage; }

    int32_t currentPage = 0;
};
