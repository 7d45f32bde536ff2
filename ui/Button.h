// The push button and the button family built on a mouse area. Controls keep no callbacks:
// their owner polls IsClicked once per frame and draws them once per frame. The family
// differs only in what a button stores, how it draws and which sound a click plays.
#pragma once

#include "core/ObjectBase.h"
#include "ui/MouseArea.h"

#include <cstdint>
#include <string>

// Palette indices of the interface.
constexpr int32_t kBevelColour97 = 97; // the four bevel colours, darkest first
constexpr int32_t kBevelColour98 = 98;
constexpr int32_t kBevelColour99 = 99;
constexpr int32_t kBevelColour100 = 100;
constexpr int32_t kOutlineColour = 11;
constexpr int32_t kHighlightTextColour = 117;
constexpr int32_t kNormalTextColour = 119;
constexpr int32_t kDimTextColour = 121;
constexpr int32_t kTriButtonTextColour = 83;
constexpr int32_t kTriButtonPressedTextColour = 20;

// The sounds of the interface, from the resource pack.
constexpr const char* kButtonSound = "Button.wav";       // text buttons, lists, sliders
constexpr const char* kTriButtonSound = "TriButton.wav"; // toggles, sprite and menu buttons
// Plays an interface sound at full volume; nothing without a sound manager.
void PlayControlSound(const char* name);

class ButtonClass : public ObjectBaseClass {
public:
    // The area gets the same rectangle; the form without an id gives id 0.
    ButtonClass(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h);
    ButtonClass(int32_t x, int32_t y, int32_t w, int32_t h);
    ~ButtonClass() override = default;

    // The virtual operations, in their fixed slot order.
    // The left button against the own rectangle; on a click the four flags are cleared and
    // the answer is 1, so a second caller in the same frame sees no click.
    virtual int IsClicked();
    // Bevel frame over the rectangle: (99, 100, 97, 98), or (97, 98, 99, 100) while either
    // button is held on it.
    virtual void Draw();

    // Button and area; the size stays.
    void MoveTo(int32_t newX, int32_t newY);
    void SetRect(int32_t newX, int32_t newY, int32_t newW, int32_t newH);
    // IsClicked for the right button.
    int IsRightClicked();
    // The cursor inside with the left button down; no flag changes.
    int IsPressed() const;
    int IsMouseOver() const;
    void ClearFlags();

    MouseAreaClass area;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t id = 0;
};

// A title-bar button of the map view windows; its id (1, 2 or 3) says which.
class TitleButtonClass : public ButtonClass {
public:
    TitleButtonClass(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) : ButtonClass(id, x, y, w, h) {}
    ~TitleButtonClass() override = default;
};

// A toggle set from outside; its caption is kept, not drawn.
class TwoStateButtonClass : public ButtonClass {
public:
    // State 0.
    TwoStateButtonClass(const std::string& caption, int32_t x, int32_t y, int32_t w, int32_t h);
    ~TwoStateButtonClass() override = default;

    // Bevel (97, 98, 99, 100) in state 1, else (100, 99, 98, 97).
    void Draw() override;
    void SetState(int32_t newState) { state = newState; }

    int32_t state = 0;
    std::string caption;
};

// A toggle with a caption: each click flips its state.
class CaptionButtonClass : public ButtonClass {
public:
    CaptionButtonClass(int32_t id, const std::string& caption, int32_t x, int32_t y, int32_t w, int32_t h,
                       int32_t state);
    CaptionButtonClass(const std::string& caption, int32_t x, int32_t y, int32_t w, int32_t h);
    ~CaptionButtonClass() override = default;

    // A left click flips the state and plays the toggle sound.
    int IsClicked() override;
    // A skin box of row 2 of "ScrollBar.spt", filled with colour 16 when down and 25 when
    // up, and the caption at (x + 5, y + 5): 119 when down, 117 when up.
    void Draw() override;
    // 1 = down.
    int32_t GetState() const { return state; }

    int32_t state = 0;
    std::string caption;
};

// A captioned sprite button; it never clicks while disabled.
class TriButtonClass : public ButtonClass {
public:
    TriButtonClass(int32_t id, const std::string& caption, int32_t x, int32_t y, int32_t w, int32_t h,
                   int32_t enabled);
    ~TriButtonClass() override = default;

    // 0 while disabled; a click plays the toggle sound.
    int IsClicked() override;
    // Frame (1, 0, f) of "ScrollBar.spt" at (x - 32, y - 10), f 1 only while enabled and
    // held, then the caption spread over the plate: disabled at (x + 2, y - 4) in 121 over
    // 66 pixels; enabled at (x + 1, y - 4) over 79 pixels, 20 while held, else 83.
    void Draw() override;

    std::string caption;
    int32_t enabled = 1;
};
