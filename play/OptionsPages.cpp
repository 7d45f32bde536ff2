// The options page and its four sub-pages.
#include "play/OptionsPages.h"

#include "core/Globals.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteRule.h"
#include "media/CdAudio.h"
#include "media/SoundManager.h"
#include "play/GameMenu.h"
#include "ui/Button.h"
#include "ui/ScrollControl.h"

#include <algorithm>

namespace {

// Runs the in-game options: one page shows five menu buttons and forwards updates, drawing and its
// result to whichever sub-page is current. Each sub-page loads its slider from a global setting
// when built and writes the slider back to that setting while it is updated, so the slider wins
// over a value changed elsewhere in the meantime. Drawing goes through one shared panel sprite,
// which the outer page moves to the options origin and puts back afterwards, so a sub-page's Draw
// relies on being called from there.
constexpr int32_t kPanelRow = 12;

// State 1 means on; the callers pass the stored enable flag so that the button starts in step with
// the setting.
std::unique_ptr<CaptionButtonClass> OnToggle(const PointClass& origin, int32_t state)
{
    return std::make_unique<CaptionButtonClass>(0, "ON", origin.x + 173, origin.y + 64, 43, 25, state);
}

// x and y are offsets from the page origin, so the click areas move with the page.
std::unique_ptr<ButtonClass> Button(const PointClass& origin, int32_t x, int32_t y, int32_t w, int32_t h)
{
    return std::make_unique<ButtonClass>(origin.x + x, origin.y + y, w, h);
}

void PauseCd()
{
    if (theCdAudio) {
        theCdAudio->Pause();
    }
}

// A frame of the panel's row placed by its draw offsets from the object, which stands at
// the options origin while the options draw.
void DrawPanel(int32_t index, int32_t column)
{
    DrawGamePanelObject(kPanelRow, index, column);
}

} // namespace

// --- OptionsSubPageClass ---

OptionsSubPageClass::OptionsSubPageClass(int16_t pageId, int32_t originX, int32_t originY,
                                         GameMenuClass* owner)
    : MenuPageClass(pageId), owner(owner),
      slider(std::make_unique<ArcSliderClass>(originX + 226, originY + 140, 130, 10, nullptr, 1))
{
    // Set in the base constructor because the derived constructors read it to place their buttons.
    origin = {originX, originY};
}

OptionsSubPageClass::~OptionsSubPageClass() = default;

// --- SoundOptionPageClass ---

SoundOptionPageClass::SoundOptionPageClass(int16_t pageId, int32_t originX, int32_t originY,
                                           GameMenuClass* owner)
    : OptionsSubPageClass(pageId, originX, originY, owner)
{
    // 101 steps give one position per volume unit, 0 to 100.
    slider->SetCount(101);
    slider->Scroll(static_cast<int16_t>(std::clamp(theSoundManager ? theSoundManager->volume : 0, 0, 100)));
    onToggle = OnToggle(origin, theSoundEnable ? 1 : 0);
}

SoundOptionPageClass::~SoundOptionPageClass() = default;

// The toggle is handled first and the slider only while sound is on, so a muted page keeps its
// slider position for later.
void SoundOptionPageClass::Update()
{
    if (onToggle->IsClicked()) {
        if (onToggle->GetState() == 1) {
            theSoundEnable = 1;
            if (theSoundManager) {
                // Hands the manager its own stored volume again; the comparison at the end of the
                // method then corrects it to the slider if the two differ.
                theSoundManager->SetVolume(theSoundManager->volume);
            }
        } else {
            theSoundEnable = 0;
            if (theSoundManager) {
                theSoundManager->SetVolume(0);
            }
        }
    }
    if (onToggle->GetState() != 1) {
        return;
    }
    // The slider's result only triggers the sample sound; the volume itself follows from comparing
    // positions below.
    if (slider->Update() && theSoundManager) {
        theSoundManager->Play("RadarOn.wav", 1);
    }
    // Also restores the slider's volume once the sound is switched on again.
    if (theSoundManager && slider->GetPosition() != theSoundManager->volume) {
        theSoundManager->SetVolume(slider->GetPosition());
    }
}

void SoundOptionPageClass::Draw()
{
    for (int32_t column = 0; column < 4; ++column) {
        DrawPanel(2, column);
    }
    // Column 0 is the frame for on, column 1 the one for off.
    DrawPanel(6, onToggle->GetState() == 1 ? 0 : 1);
    slider->Draw();
}

// --- MusicPageClass ---

MusicPageClass::MusicPageClass(int16_t pageId, int32_t originX, int32_t originY, GameMenuClass* owner)
    : OptionsSubPageClass(pageId, originX, originY, owner)
{
    slider->SetCount(101);
    slider->Scroll(static_cast<int16_t>(std::clamp(theMusicVolume, 0, 100)));
    onToggle = OnToggle(origin, theMusicEnable ? 1 : 0);
    previousButton = Button(origin, 151, 92, 34, 19);
    nextButton = Button(origin, 204, 92, 35, 19);
    playButton = Button(origin, 151, 42, 34, 19);
    stopButton = Button(origin, 204, 42, 35, 19);
}

MusicPageClass::~MusicPageClass() = default;

void MusicPageClass::Update()
{
    if (onToggle->GetState() == 1 && theCdAudio) {
        // At least 1, so the wrap-around below still yields a valid track number when the disc
        // reports none.
        const int32_t tracks = std::max<int32_t>(1, theCdAudio->GetTrackCount());
        if (playButton->IsClicked()) {
            theCdAudio->OpenAndPlayTrack(theMusicTrack);
        }
        if (stopButton->IsClicked()) {
            theCdAudio->Stop();
        }
        if (previousButton->IsClicked()) {
            theCdAudio->Stop();
            // Wraps from the first track to the last: with 7 tracks, track 1 gives 0, which is
            // below 1, so 7 is chosen.
            theMusicTrack = theMusicTrack - 1 < 1 ? tracks : theMusicTrack - 1;
            theCdAudio->OpenAndPlayTrack(theMusicTrack);
        }
        if (nextButton->IsClicked()) {
            theCdAudio->Stop();
            // Wraps the other way: with 7 tracks, 7 + 1 exceeds the count and track 1 follows.
            theMusicTrack = theMusicTrack + 1 > tracks ? 1 : theMusicTrack + 1;
            theCdAudio->OpenAndPlayTrack(theMusicTrack);
        }
    }
    if (onToggle->IsClicked()) {
        if (onToggle->GetState() == 1) {
            // Switching on only sets the flag; in this method playback starts from the play,
            // previous and next buttons.
            theMusicEnable = 1;
        } else {
            theMusicEnable = 0;
            if (theCdAudio) {
                theCdAudio->Stop();
            }
        }
    }
    if (onToggle->GetState() != 1) {
        return;
    }
    slider->Update();
    if (slider->GetPosition() != theMusicVolume) {
        if (theCdAudio) {
            theCdAudio->SetVolume(slider->GetPosition());
        }
        // Stored even without a CD player, so the setting is kept and the comparison stops firing.
        theMusicVolume = slider->GetPosition();
    }
}

void MusicPageClass::Draw()
{
    slider->Draw();
    DrawPanel(6, onToggle->GetState() == 1 ? 0 : 1);
    // The order must match the panel's frame columns: the loop index picks both the button and its
    // picture.
    const ButtonClass* buttons[4] = {playButton.get(), stopButton.get(), previousButton.get(),
                                     nextButton.get()};
    for (int32_t column = 0; column < 4; ++column) {
        DrawPanel(buttons[column]->IsPressed() ? 5 : 4, column);
    }
    DrawPanel(7, 0);
    // Frames exist here for tracks 1 to 7 as columns 0 to 6; a higher track, say 9, shows column
    // 6.
    DrawPanel(8, std::clamp(theMusicTrack, 1, 7) - 1);
}

// --- GameSpeedPageClass ---

GameSpeedPageClass::GameSpeedPageClass(int16_t pageId, int32_t originX, int32_t originY, GameMenuClass* owner)
    : OptionsSubPageClass(pageId, originX, originY, owner)
{
    slider->SetCount(100);
    // Maps speed -10 to 10 onto 0 to 100 in steps of 5: speed 0 stands at 50, speed 10 at 100.
    slider->position = static_cast<int16_t>(std::clamp((theGameSpeed + 10) * 5, 0, 100));
    slider->PlaceThumb();
}

void GameSpeedPageClass::Update()
{
    if (slider->Update()) {
        // The inverse of the constructor's mapping. Integer division makes five positions share a
        // speed: 50 to 54 all give 0. Only the requested speed is written, not theGameSpeed.
        theRequestedGameSpeed = static_cast<int16_t>(slider->GetPosition() / 5 - 10);
    }
}

void GameSpeedPageClass::Draw()
{
    for (int32_t column = 0; column < 4; ++column) {
        DrawPanel(2, column);
    }
    DrawPanel(3, 0);
    slider->Draw();
}

// --- ScrollOptionPageClass ---

ScrollOptionPageClass::ScrollOptionPageClass(int16_t pageId, int32_t originX, int32_t originY,
                                             GameMenuClass* owner)
    : OptionsSubPageClass(pageId, originX, originY, owner)
{
    slider->SetCount(200);
    // Two slider positions per speed unit, taken from the horizontal speed alone.
    slider->Scroll(static_cast<int16_t>(std::clamp(theScrollSpeed.x * 2, 0, 200)));
}

void ScrollOptionPageClass::Update()
{
    slider->Update();
    // Never below 1, so scrolling cannot stop: positions 0 to 3 all give 1, position 7 gives 3.
    const int32_t speed = std::max(1, slider->GetPosition() / 2);
    // Written on every update, moved or not, so both axes take the same speed as soon as this
    // sub-page is updated.
    theScrollSpeed = {speed, speed};
}

void ScrollOptionPageClass::Draw()
{
    for (int32_t column = 0; column < 4; ++column) {
        DrawPanel(2, column);
    }
    DrawPanel(3, 0);
    slider->Draw();
}

// --- OptionsPageClass ---

OptionsPageClass::OptionsPageClass(int16_t pageId, GameMenuClass* owner, int32_t originX, int32_t originY)
    : MenuPageClass(pageId), owner(owner),
      soundPage(std::make_unique<SoundOptionPageClass>(kSoundSubPage, originX, originY, owner)),
      musicPage(std::make_unique<MusicPageClass>(kMusicSubPage, originX, originY, owner)),
      gameSpeedPage(std::make_unique<GameSpeedPageClass>(kGameSpeedSubPage, originX, originY, owner)),
      scrollPage(std::make_unique<ScrollOptionPageClass>(kScrollSubPage, originX, originY, owner))
{
    origin = {originX, originY};
    // A non-owning pointer to one of the four sub-pages. It is never null after this, which
    // Update, Result and Draw rely on.
    currentSubPage = gameSpeedPage.get();
    soundButton = Button(origin, 29, 76, 96, 19);
    gameSpeedButton = Button(origin, 29, 26, 96, 19);
    scrollButton = Button(origin, 29, 51, 96, 19);
    musicButton = Button(origin, 29, 101, 96, 19);
    backButton = Button(origin, 29, 126, 96, 20);
}

OptionsPageClass::~OptionsPageClass() = default;

// Handles at most one menu button per call, and the sub-page is updated only when none was
// clicked. The current sub-page's own button is not polled.
void OptionsPageClass::Update()
{
    // Leaving the music sub-page pauses the CD; entering it through its button resumes it.
    const auto switchTo = [this](MenuPageClass* page) {
        if (currentSubPage == musicPage.get()) {
            PauseCd();
        }
        currentSubPage = page;
    };
    if (currentSubPage != gameSpeedPage.get() && gameSpeedButton->IsClicked()) {
        switchTo(gameSpeedPage.get());
    } else if (currentSubPage != scrollPage.get() && scrollButton->IsClicked()) {
        switchTo(scrollPage.get());
    } else if (currentSubPage != soundPage.get() && soundButton->IsClicked()) {
        switchTo(soundPage.get());
    } else if (currentSubPage != musicPage.get() && musicButton->IsClicked()) {
        if (theCdAudio) {
            theCdAudio->Resume();
        }
        // Set directly, without switchTo: this branch runs only when another sub-page was current,
        // so there is no CD to pause.
        currentSubPage = musicPage.get();
    } else if (backButton->IsClicked()) {
        if (currentSubPage == musicPage.get()) {
            PauseCd();
        }
        // currentSubPage stays as it is, so the options still hold the same sub-page when shown
        // again.
        owner->ShowPage(kGameMenuMainPage);
    } else {
        currentSubPage->Update();
    }
}

int16_t OptionsPageClass::Result()
{
    return currentSubPage->Result();
}

void OptionsPageClass::Draw()
{
    SpriteObjectClass* panel = theSpriteCatalog ? theSpriteCatalog->mainGamePanel : nullptr;
    if (!panel) {
        return;
    }
    // The panel object is shared, so its place is saved here and must be restored on every path
    // after this point.
    const int16_t oldX = panel->posX;
    const int16_t oldY = panel->posY;
    // The sub-pages and the arc slider draw at the object's place: the origin, meanwhile.
    panel->posX = static_cast<int16_t>(origin.x);
    panel->posY = static_cast<int16_t>(origin.y);
    SpriteRuleClass::UpdateDrawPosition(panel);
    DrawPanel(0, 0);
    // Columns 0 to 3 follow the buttons from top to bottom: game speed, scroll, sound, music.
    // Column 4 is the pressed back button.
    const int32_t highlight = currentSubPage == gameSpeedPage.get() ? 0
                              : currentSubPage == scrollPage.get()  ? 1
                              : currentSubPage == soundPage.get()   ? 2
                                                                    : 3;
    DrawPanel(1, highlight);
    if (backButton->IsPressed()) {
        DrawPanel(1, 4);
    }
    currentSubPage->Draw();
    panel->posX = oldX;
    panel->posY = oldY;
    // Sequence, column and frame are reset to 0 rather than restored, since drawing the panel
    // frames may leave others selected.
    panel->sequence = 0;
    panel->column = 0;
    panel->anim.SetFrame(0);
    // Needed a second time, so that the draw position matches the restored place and frame.
    SpriteRuleClass::UpdateDrawPosition(panel);
}
