// The display's palettes: loading from "Data4.rsc", the fade steps and colour cycling.
#include "core/PathName.h"
#include "core/ResourcePack.h"
#include "media/Display.h"
#include "media/Palette.h"
#include "platform/App.h"
#include "platform/Video.h"

#include <cstring>

namespace {

// Reads a whole .pal entry of the open pack into a new block; null when the pack lacks it
// or it is short.
uint8_t* ReadPaletteEntry(const char* name)
{
    if (!theResourcePack || !name) {
        return nullptr;
    }
    const int32_t size = theResourcePack->Find(name);
    uint8_t rgb[kPalEntrySize];
    // An entry longer than kPalEntrySize is accepted, but only its first kPalEntrySize bytes are
    // used.
    if (size < kPalEntrySize || !theResourcePack->Read(rgb, kPalEntrySize)) {
        return nullptr;
    }
    // The caller owns this block and must free it with delete[].
    uint8_t* block = new uint8_t[kPaletteBlockSize];
    PalEntryToBlock(rgb, sizeof rgb, block);
    return block;
}

// Does nothing when no pack is open. Resetting the pointer to null makes later ReadPaletteEntry
// calls return null instead of using a deleted pack.
void ClosePack()
{
    if (theResourcePack) {
        theResourcePack->Close();
        delete theResourcePack;
        theResourcePack = nullptr;
    }
}

// Entry i of the result = working x level / levels per colour, flags 0.
void ScaleBlock(const uint8_t* working, int32_t level, int32_t levels, uint8_t* out)
{
    const uint32_t l = static_cast<uint32_t>(level);
    const uint32_t n = static_cast<uint32_t>(levels);
    for (int i = 0; i < 256; ++i) {
        // Multiplying before dividing keeps the precision: 200 at level 3 of 8 gives 600 / 8 = 75,
        // while 3 / 8 first would give 0. The level must lie in 0..levels for the result to fit a
        // byte, and levels must be at least 1.
        out[i * 4 + 0] = static_cast<uint8_t>(working[i * 4 + 0] * l / n);
        out[i * 4 + 1] = static_cast<uint8_t>(working[i * 4 + 1] * l / n);
        out[i * 4 + 2] = static_cast<uint8_t>(working[i * 4 + 2] * l / n);
        out[i * 4 + 3] = 0;
    }
}

// A fade-in step on its own level and counter (the first and the second fade-in).
int FadeIn(DisplayClass& d, int32_t& level, int32_t& counter, int32_t framesPerLevel, int32_t levels)
{
    // Without levels the full palette appears at once, which also keeps ScaleBlock from dividing
    // by zero.
    if (levels < 1) {
        d.SetHardwareEntries(d.workingPalette);
        level = 0;
        counter = 0;
        return 1;
    }
    uint8_t block[kPaletteBlockSize];
    ScaleBlock(d.workingPalette, level, levels, block);
    d.SetHardwareEntries(block);
    // Levels 0 to levels are each shown for framesPerLevel calls. With 2 frames and 4 levels that
    // is 5 x 2 = 10 calls, and the tenth returns 1 with the state reset for another fade from
    // black.
    if (++counter >= framesPerLevel) {
        ++level;
        counter = 0;
    }
    if (level > levels) {
        level = 0;
        counter = 0;
        return 1;
    }
    return 0;
}

} // namespace

int DisplayClass::LoadPalettes()
{
    theResourcePack = new ResourcePackClass;
    const PathNameClass paths;
    const std::string path = (thePathName ? *thePathName : paths).GetResourcePackPath();
    if (!theResourcePack->Open(path)) {
        // The error text belongs to the pack, so it is shown before ClosePack deletes it.
        platform::ShowMessageBox(theResourcePack->LastError());
        ClosePack();
        return 0;
    }
    for (int32_t i = 0; i < kNamedPaletteCount; ++i) {
        uint8_t* block = ReadPaletteEntry(kNamedPaletteNames[i]);
        if (!block) {
            platform::ShowMessageBox(std::string("Data4.rsc: the palette \"") + kNamedPaletteNames[i] +
                                     "\" is missing or shorter than 768 bytes");
            ClosePack();
            return 0;
        }
        // The old block is freed only once its replacement has been read, so a failure leaves this
        // slot and the later ones as they were.
        delete[] namedPalettes[i];
        namedPalettes[i] = block;
    }
    // This reads from the pack as well, so it has to come before the final ClosePack.
    if (LoadCurrentPalette(kCurrentPaletteName) != 1) {
        ClosePack();
        return 0;
    }
    ClosePack();
    if (!device) {
        return -1;
    }
    // Must be set first, because SetHardwareEntries ignores calls while it is zero.
    hardwarePalette = 1;
    SetHardwareEntries(currentPalette);
    return 0;
}

// Returns 1 on success, or -1 with all three palettes untouched. CyclePalette rotates
// currentPalette and workingPalette but not reloadPalette, which therefore keeps the colours as
// loaded.
int DisplayClass::LoadCurrentPalette(const char* name)
{
    uint8_t* block = ReadPaletteEntry(name);
    if (!block) {
        return -1;
    }
    delete[] currentPalette;
    currentPalette = block;
    std::memcpy(workingPalette, currentPalette, kPaletteBlockSize);
    delete[] reloadPalette;
    reloadPalette = new uint8_t[kPaletteBlockSize];
    std::memcpy(reloadPalette, currentPalette, kPaletteBlockSize);
    return 1;
}

// Works only while the pack is open; otherwise, or if the entry is missing, the previous
// gamePalette stays.
void DisplayClass::LoadPalette(const char* name)
{
    if (uint8_t* block = ReadPaletteEntry(name)) {
        delete[] gamePalette;
        gamePalette = block;
    }
}

int DisplayClass::FadeOutStep(int32_t framesPerLevel, int32_t levels)
{
    FadeStateClass& s = theFadeState;
    if (levels < 1) {
        uint8_t black[kPaletteBlockSize] = {};
        SetHardwareEntries(black);
        s.fadeOutLevel = -1;
        s.fadeOutCounter = 0;
        s.fadeOutUsed = 1;
        return 1;
    }
    // A fade starts at full brightness on the first use, or after the last one ended with level
    // -1.
    if (!s.fadeOutUsed || s.fadeOutLevel < 0) {
        s.fadeOutLevel = levels;
        s.fadeOutUsed = 1;
    }
    uint8_t block[kPaletteBlockSize];
    ScaleBlock(workingPalette, s.fadeOutLevel, levels, block);
    SetHardwareEntries(block);
    if (++s.fadeOutCounter >= framesPerLevel) {
        --s.fadeOutLevel;
        s.fadeOutCounter = 0;
    }
    // Level 0, which is black, has been shown for its full time before the level drops below zero
    // and ends the fade.
    if (s.fadeOutLevel < 0) {
        s.fadeOutCounter = 0;
        return 1;
    }
    return 0;
}

int DisplayClass::FadeInStep(int32_t framesPerLevel, int32_t levels)
{
    return FadeIn(*this, theFadeState.fadeInLevel, theFadeState.fadeInCounter, framesPerLevel, levels);
}

int DisplayClass::FadeInStepSecond(int32_t framesPerLevel, int32_t levels)
{
    return FadeIn(*this, theFadeState.secondFadeInLevel, theFadeState.secondFadeInCounter, framesPerLevel,
                  levels);
}

// Reports a finished fade at once and leaves the display alone.
int DisplayClass::FadeNone(int32_t framesPerLevel, int32_t levels)
{
    (void)framesPerLevel;
    (void)levels;
    return 1;
}

void DisplayClass::CyclePalette(int32_t start1, int32_t count1, int32_t start2, int32_t count2,
                                int32_t start3, int32_t count3)
{
    if (!currentPalette) {
        return;
    }
    std::memcpy(workingPalette, currentPalette, kPaletteBlockSize);
    const int32_t ranges[3][2] = {{start1, count1}, {start2, count2}, {start3, count3}};
    for (const auto& r : ranges) {
        const int32_t s = r[0];
        const int32_t c = r[1];
        // A range must lie inside the 256 entries; others are left alone.
        if (s < 0 || c < 1 || s + c > 256) {
            continue;
        }
        // Moves each colour down one entry, and the first wraps to the end: start 10, count 4
        // gives 10<-11, 11<-12, 12<-13, 13<-10. Reading from the unchanged currentPalette means no
        // saved copy of the first colour is needed.
        for (int32_t i = s; i <= s + c - 2; ++i) {
            std::memcpy(workingPalette + i * 4, currentPalette + (i + 1) * 4, 4);
        }
        std::memcpy(workingPalette + (s + c - 1) * 4, currentPalette + s * 4, 4);
    }
    SetHardwareEntries(workingPalette);
    // Storing the result makes the next call rotate one step further.
    std::memcpy(currentPalette, workingPalette, kPaletteBlockSize);
}

void DisplayClass::CyclePaletteRange(int32_t start, int32_t count)
{
    // The two other ranges are empty.
    CyclePalette(start, count, 0, 0, 0, 0);
}

void DisplayClass::SetHardwareEntries(const uint8_t* block)
{
    if (hardwarePalette && block) {
        platform::SetPalette(block);
    }
}
