// The briefing shown before every campaign mission: a text panel that types out the
// mission's briefing, its objectives and its main units and buildings, beside three
// animated pictures of units chosen for the mission; "OK" starts the mission through the
// loading screen.
#pragma once

#include "ui/MenuPage.h"

#include <cstdint>
#include <memory>

class FrontEndScreenClass;
class SpriteObjectClass;
class SpriteSetClass;
class TextButtonClass;
class TextPanelClass;

// The names of a mission's three pictures in the resource pack; null for a mission outside
// its side's range (Earth 1 to 15 with side 400, Vizidu 101 to 115 with any other side).
const char* const* BriefingPictureNames(int16_t mission, int16_t side);

class BriefingPageClass : public MenuPageClass {
public:
    // No pictures, no text, mission 1 on the Earth side, the "OK" button.
    BriefingPageClass(int16_t pageId, FrontEndScreenClass* owner);
    ~BriefingPageClass() override;

    // The text made anew from the three text tables, each loaded for the occasion: the
    // briefing lines, then the objectives and the main units, each after its heading. A
    // section without its first line ends the text there, and the pictures stay those of
    // the mission before; else the mission's pictures are loaded.
    void SetMission(int16_t newMission, int16_t newSide);
    // Replaces the three pictures by the mission's, read from the resource pack.
    void LoadPictures(int16_t newMission, int16_t newSide);
    // The first and third pictures step forward, the middle one backward; each is drawn at
    // its side's place.
    void DrawPictures();

    // "OK" files the start of the single-player mission; the text panel ticks.
    void Update() override;
    // The text panel types on.
    int16_t Result() override;
    void Draw() override;

    struct Picture {
        std::unique_ptr<SpriteSetClass> set;
        std::unique_ptr<SpriteObjectClass> object;
    };
    Picture pictures[3];
    std::unique_ptr<TextPanelClass> textPanel;
    int16_t mission = 1;
    int16_t side = 400;
    FrontEndScreenClass* owner = nullptr;
    std::unique_ptr<TextButtonClass> okButton;
};
