// Palette effects: the fades and palette switches that screens and the game flow ask for
// by number. An immediate effect fades to black at once; its follow-up fades the next
// screen's palette in at the next Update from a screen it suits.
#pragma once

#include <cstdint>

class ScreenClass;

class PaletteEffectClass {
public:
    PaletteEffectClass() = default;
    ~PaletteEffectClass() = default;

    // Records the request; the effects 5, 7, 8, 11, 13, 15, 17, 20, 22 and 24 fade out at
    // once and move on to their follow-up.
    void Request(int16_t effect);
    // Takes a pending request when idle (0 or 19), then runs the current effect's step when
    // the screen suits it.
    void Update(ScreenClass* screen);

    // Put a palette in place: working = it, current = working (colours only). Nothing
    // without a display or without that palette.
    void UseGamePalette();
    void UseReloadPalette();
    void UseSinglePalette();
    void UseMainScreenPalette();
    void UseAlienEarthPalette();
    void UseNamePalette();
    void UseWalkerPalette();
    void UseGameResultPalette();
    void UseGameResult2Palette();
    void UseCreditPalette();
    // Loader for missions 100 to 999, else EarthLoader.
    void UseLoaderPalette();
    // abriefing for missions 100 and above, else ebriefing.
    void UseBriefingPalette();

    // The effect in progress; 0 and 19 are idle.
    int16_t currentEffect = 0;
    // The effect asked for and not yet taken; 0 = none.
    int16_t requestedEffect = 0;

private:
    void UseNamed(int32_t which);
};

extern PaletteEffectClass* thePaletteEffect;
