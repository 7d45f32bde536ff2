// The palette effect machine.
#include "media/PaletteEffect.h"

#include "core/Globals.h"
#include "media/Display.h"
#include "media/Palette.h"
#include "platform/Clock.h"

// Runs palette changes as numbered effects, each leading to a next one. Request handles the
// fade-outs listed in kImmediate at once and leaves the follow-up in currentEffect; other numbers
// wait in requestedEffect. Update takes a waiting request when the machine is at 0 or 19, then
// runs at most one row of kSteps, provided the given screen suits it. For example, Request(7)
// fades out and sets 10, and an Update with the front-end screen then loads the main screen
// palette, fades in and returns to 0.
PaletteEffectClass* thePaletteEffect = nullptr;

namespace {

// The screens an effect's step waits for.
enum class Screen { Play, NotPlay, FrontEnd, NetworkSetUp, Any };

// The order matters: a palette is exchanged after a fade-out or before a fade-in, so the change
// falls at the dark end of the fade.
enum class Step { FadeOutThenUse, UseThenFadeIn, FadeIn };

// One row of the machine: the effect it serves, the screen it waits for, the work to do and the
// effect that follows. The member pointer may be null only for FadeIn, the one step that does not
// call it.
struct EffectStep {
    int16_t effect;
    Screen screen;
    Step step;
    void (PaletteEffectClass::*use)();
    int32_t framesPerLevel;
    int32_t levels;
    int16_t next;
};

// Effect 1 leads to 2 and then to 19, which has no row: the machine rests there, and Update
// accepts new requests as it does at 0. Effect 6 only fades in, because Request has already put
// the single palette in place for effect 5.
const EffectStep kSteps[] = {
    {1, Screen::Play, Step::FadeOutThenUse, &PaletteEffectClass::UseGamePalette, 2, 20, 2},
    {2, Screen::Play, Step::FadeIn, nullptr, 2, 20, 19},
    {3, Screen::Play, Step::FadeOutThenUse, &PaletteEffectClass::UseReloadPalette, 2, 20, 4},
    {4, Screen::NotPlay, Step::FadeIn, nullptr, 2, 20, 0},
    {6, Screen::Any, Step::FadeIn, nullptr, 2, 10, 0},
    {9, Screen::FrontEnd, Step::UseThenFadeIn, &PaletteEffectClass::UseAlienEarthPalette, 2, 10, 0},
    {10, Screen::FrontEnd, Step::UseThenFadeIn, &PaletteEffectClass::UseMainScreenPalette, 2, 10, 0},
    {12, Screen::NetworkSetUp, Step::UseThenFadeIn, &PaletteEffectClass::UseNamePalette, 2, 10, 0},
    {14, Screen::Any, Step::UseThenFadeIn, &PaletteEffectClass::UseWalkerPalette, 2, 10, 0},
    {16, Screen::Any, Step::UseThenFadeIn, &PaletteEffectClass::UseLoaderPalette, 2, 10, 0},
    {18, Screen::Any, Step::UseThenFadeIn, &PaletteEffectClass::UseGameResultPalette, 2, 10, 0},
    {21, Screen::Any, Step::UseThenFadeIn, &PaletteEffectClass::UseGameResult2Palette, 2, 10, 0},
    {23, Screen::Any, Step::UseThenFadeIn, &PaletteEffectClass::UseCreditPalette, 2, 10, 0},
    {25, Screen::Any, Step::UseThenFadeIn, &PaletteEffectClass::UseBriefingPalette, 2, 10, 0},
};

// The effects that fade out inside Request, with the effect that follows each.
struct Immediate {
    int16_t effect;
    int16_t next;
};
const Immediate kImmediate[] = {{5, 6},   {7, 10},  {8, 9},   {11, 12}, {13, 14},
                                {15, 16}, {17, 18}, {20, 21}, {22, 23}, {24, 25}};

bool Suits(Screen wanted, const ScreenClass* screen)
{
    // The null test keeps a missing screen from matching a play screen that is itself null. With
    // no screen, NotPlay and Any still suit.
    const bool play = screen && screen == thePlayScreen;
    switch (wanted) {
    case Screen::Play:
        return play;
    case Screen::NotPlay:
        return !play;
    case Screen::FrontEnd:
        return screen && screen == theFrontEndScreen;
    case Screen::NetworkSetUp:
        return screen && screen == theNetworkSetUpScreen;
    case Screen::Any:
        return true;
    }
    return false;
}

// Repeats a fade step until it completes. Each step shows a new palette (waiting for the
// vertical blank), so the cursor cadence runs between the steps.
void RunFade(int (DisplayClass::*step)(int32_t, int32_t), int32_t framesPerLevel, int32_t levels)
{
    // The step reports completion with a nonzero result and runs at least once. Callers must have
    // checked theDisplay, which is used here without a test.
    while (!(theDisplay->*step)(framesPerLevel, levels)) {
        platform::RunCadence();
    }
    platform::RunCadence();
}

// Colours only: the flags of the destination stay as they are (0 in every block).
void CopyColours(uint8_t* destination, const uint8_t* source)
{
    if (!destination || !source || destination == source) {
        return;
    }
    for (int i = 0; i < 256; ++i) {
        destination[i * 4 + 0] = source[i * 4 + 0];
        destination[i * 4 + 1] = source[i * 4 + 1];
        destination[i * 4 + 2] = source[i * 4 + 2];
    }
}

} // namespace

// An effect listed in kImmediate does not wait for the machine to be idle: it replaces
// currentEffect and returns only when the fade is over. Any other number is just stored, and a
// later request overwrites one not yet taken.
void PaletteEffectClass::Request(int16_t effect)
{
    requestedEffect = effect;
    for (const Immediate& im : kImmediate) {
        if (im.effect != effect) {
            continue;
        }
        // The request is served here, so it must not stay behind for Update to pick up a second
        // time.
        requestedEffect = 0;
        if (!theDisplay) {
            currentEffect = 0;
            return;
        }
        // The follow-up is in place before the fade runs, so that the cursor cadence
        // between the fade's steps does not cycle the colours of an idle game meanwhile.
        currentEffect = im.next;
        RunFade(&DisplayClass::FadeOutStep, 1, 5);
        if (effect == 5) {
            UseSinglePalette();
        }
        return;
    }
}

void PaletteEffectClass::Update(ScreenClass* screen)
{
    // A request arriving in the middle of a chain stays stored until the chain reaches 0 or 19.
    if (requestedEffect != 0 && (currentEffect == 0 || currentEffect == 19)) {
        currentEffect = requestedEffect;
        requestedEffect = 0;
    }
    for (const EffectStep& s : kSteps) {
        if (s.effect != currentEffect) {
            continue;
        }
        // The effect stays current, so the same row is tried again at the next Update until the
        // right screen is passed in.
        if (!Suits(s.screen, screen)) {
            return;
        }
        if (theDisplay) {
            switch (s.step) {
            case Step::FadeOutThenUse:
                RunFade(&DisplayClass::FadeOutStep, s.framesPerLevel, s.levels);
                (this->*s.use)();
                break;
            case Step::UseThenFadeIn:
                (this->*s.use)();
                RunFade(&DisplayClass::FadeInStep, s.framesPerLevel, s.levels);
                break;
            case Step::FadeIn:
                RunFade(&DisplayClass::FadeInStep, s.framesPerLevel, s.levels);
                break;
            }
        }
        // Also reached without a display, so the chain advances even when nothing is shown.
        // Returning here leaves the next effect to a later call, with its own screen test.
        currentEffect = s.next;
        return;
    }
}

void PaletteEffectClass::UseGamePalette()
{
    if (!theDisplay || !theDisplay->gamePalette) {
        return;
    }
    DisplayClass& d = *theDisplay;
    // Swaps the current and game palettes through the working one. With A current and B in the
    // game palette, working takes B, game takes A and current takes B, so a second call swaps them
    // back. The game palette must be saved first, since the next line overwrites it.
    CopyColours(d.workingPalette, d.gamePalette);
    CopyColours(d.gamePalette, d.currentPalette);
    CopyColours(d.currentPalette, d.workingPalette);
}

void PaletteEffectClass::UseReloadPalette()
{
    if (!theDisplay || !theDisplay->gamePalette || !theDisplay->reloadPalette) {
        return;
    }
    DisplayClass& d = *theDisplay;
    CopyColours(d.workingPalette, d.reloadPalette);
    CopyColours(d.currentPalette, d.workingPalette);
    // The game palette is given up once the reload colours are current. Setting the pointer to
    // null makes UseGamePalette return early until a new block is assigned; the reload palette
    // itself is kept.
    delete[] d.gamePalette;
    d.gamePalette = nullptr;
}

void PaletteEffectClass::UseNamed(int32_t which)
{
    // The index is not range-checked, so it must be a NamedPalette value. A palette that is absent
    // leaves the current colours as they are.
    if (!theDisplay || !theDisplay->namedPalettes[which]) {
        return;
    }
    CopyColours(theDisplay->workingPalette, theDisplay->namedPalettes[which]);
    CopyColours(theDisplay->currentPalette, theDisplay->workingPalette);
}

void PaletteEffectClass::UseSinglePalette()
{
    UseNamed(kPaletteSingle);
}

void PaletteEffectClass::UseMainScreenPalette()
{
    UseNamed(kPaletteMainScreen);
}

void PaletteEffectClass::UseAlienEarthPalette()
{
    UseNamed(kPaletteAlienEarth);
}

void PaletteEffectClass::UseNamePalette()
{
    UseNamed(kPaletteName);
}

void PaletteEffectClass::UseWalkerPalette()
{
    UseNamed(kPaletteWalker);
}

void PaletteEffectClass::UseGameResultPalette()
{
    UseNamed(kPaletteGameResult);
}

void PaletteEffectClass::UseGameResult2Palette()
{
    UseNamed(kPaletteGameResult2);
}

void PaletteEffectClass::UseCreditPalette()
{
    UseNamed(kPaletteCredit);
}

void PaletteEffectClass::UseLoaderPalette()
{
    // Missions 100 to 999 take the first palette; 99 and 1000 both take the Earth one.
    UseNamed(theMissionNumber >= 100 && theMissionNumber <= 999 ? kPaletteLoader : kPaletteEarthLoader);
}

void PaletteEffectClass::UseBriefingPalette()
{
    // Only the lower bound counts here, so mission 1000 takes the same briefing palette as mission
    // 100.
    UseNamed(theMissionNumber >= 100 ? kPaletteABriefing : kPaletteEBriefing);
}
