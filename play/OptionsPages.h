// The game menu's options: a column of buttons that chooses one of four sub-pages (game
// speed, scrolling, sound, music) or leaves, and the chosen sub-page beside it. The pages
// change the process-wide settings directly; the application writes them back to the
// settings file when the game closes.
#pragma once

#include "ui/MenuPage.h"

#include <cstdint>
#include <memory>

class ArcSliderClass;
class ButtonClass;
class CaptionButtonClass;
class GameMenuClass;

enum OptionsSubPage : int16_t {
    kSoundSubPage = 8,
    kMusicSubPage = 9,
    kGameSpeedSubPage = 12,
    kScrollSubPage = 13,
};

// The sub-pages' shared parts: the owner and the slider at (226, 140), 130 x 10.
class OptionsSubPageClass : public MenuPageClass {
public:
    OptionsSubPageClass(int16_t pageId, int32_t originX, int32_t originY, GameMenuClass* owner);
    ~OptionsSubPageClass() override;

    GameMenuClass* owner = nullptr;
    std::unique_ptr<ArcSliderClass> slider;
};

class SoundOptionPageClass : public OptionsSubPageClass {
public:
    // The slider at the sound manager's volume, the toggle at "SoundEnable".
    SoundOptionPageClass(int16_t pageId, int32_t originX, int32_t originY, GameMenuClass* owner);
    ~SoundOptionPageClass() override;
    void Update() override;
    void Draw() override;

    std::unique_ptr<CaptionButtonClass> onToggle;
};

class MusicPageClass : public OptionsSubPageClass {
public:
    MusicPageClass(int16_t pageId, int32_t originX, int32_t originY, GameMenuClass* owner);
    ~MusicPageClass() override;
    void Update() override;
    void Draw() override;

    std::unique_ptr<CaptionButtonClass> onToggle;
    std::unique_ptr<ButtonClass> previousButton;
    std::unique_ptr<ButtonClass> nextButton;
    std::unique_ptr<ButtonClass> playButton;
    std::unique_ptr<ButtonClass> stopButton;
};

class GameSpeedPageClass : public OptionsSubPageClass {
public:
    // The slider at (theGameSpeed + 10) x 5.
    GameSpeedPageClass(int16_t pageId, int32_t originX, int32_t originY, GameMenuClass* owner);
    void Update() override;
    void Draw() override;
};

class ScrollOptionPageClass : public OptionsSubPageClass {
public:
    // The slider at twice the horizontal scroll speed.
    ScrollOptionPageClass(int16_t pageId, int32_t originX, int32_t originY, GameMenuClass* owner);
    void Update() override;
    void Draw() override;
};

class OptionsPageClass : public MenuPageClass {
public:
    // On the game speed sub-page.
    OptionsPageClass(int16_t pageId, GameMenuClass* owner, int32_t originX, int32_t originY);
    ~OptionsPageClass() override;

    // A sub-page button (the CD paused when the music sub-page is left, resumed when it is
    // entered), the back button, or the current sub-page's Update.
    void Update() override;
    int16_t Result() override;
    void Draw() override;

    GameMenuClass* owner = nullptr;
    std::unique_ptr<SoundOptionPageClass> soundPage;
    std::unique_ptr<MusicPageClass> musicPage;
    std::unique_ptr<GameSpeedPageClass> gameSpeedPage;
    std::unique_ptr<ScrollOptionPageClass> scrollPage;
    MenuPageClass* currentSubPage = nullptr;
    std::unique_ptr<ButtonClass> soundButton;
    std::unique_ptr<ButtonClass> gameSpeedButton;
    std::unique_ptr<ButtonClass> scrollButton;
    std::unique_ptr<ButtonClass> musicButton;
    std::unique_ptr<ButtonClass> backButton;
};
