// The credits: 29 entries, each a picture of the menu picture set, scroll up over a
// background one pixel per step of the game clock, and the main menu returns when the last
// has scrolled out, or at once on a click or Esc.
#pragma once

#include "core/Point.h"
#include "ui/MenuPage.h"

#include <cstdint>

class FrontEndScreenClass;

constexpr int32_t kCreditEntries = 29;

class CreditsPageClass : public MenuPageClass {
public:
    CreditsPageClass(int16_t pageId, FrontEndScreenClass* owner) : MenuPageClass(pageId), owner(owner) {}
    ~CreditsPageClass() override = default;

    // Every entry below the visible band, 40 pixels apart, centred on x = 300.
    void Enter() override;
    void Update() override;
    void Draw() override;

    PointClass entries[kCreditEntries];
    FrontEndScreenClass* owner = nullptr;
};
