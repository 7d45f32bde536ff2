// The display device: creation from the default content, the flip shown through the
// palette, failures, re-creation, damaged palettes, surfaces and the screenshot copies.
#include "DisplayFixture.h"

#include "core/ResourcePack.h"
#include "media/Palette.h"
#include "support/ScopedGlobal.h"
#include "tools/content/PackWriter.h"
#include "tools/content/Palettes.h"

#include <gtest/gtest.h>

namespace {

using test::Block;
using test::BlockFromRgb;

// Looks up each back-surface byte in currentPalette and compares the result with the pixel read
// back from the platform. The back surface and palette must not have changed since the last flip.
// The ASSERTs leave only this helper, at the first mismatch; the calling test goes on.
void ExpectShownThroughCurrentPalette()
{
    std::vector<uint32_t> shown;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(platform::ReadShownPixels(shown, w, h));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    const uint8_t* back = theDisplay->backSurface->bytes.data();
    const uint8_t* pal = theDisplay->currentPalette;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t i = back[y * 640 + x];
            // Palette entries are four bytes apart, with red, green and blue in the first three.
            // Index 2 reads bytes 8, 9 and 10, so 10, 20, 30 gives 0x0A141E. The mask in the
            // comparison below drops the top byte of the shown pixel, which carries no colour.
            const uint32_t want =
                (uint32_t(pal[i * 4]) << 16) | (uint32_t(pal[i * 4 + 1]) << 8) | pal[i * 4 + 2];
            ASSERT_EQ(shown[static_cast<size_t>(y) * w + x] & 0xFFFFFF, want)
                << "first difference at " << x << ", " << y;
        }
    }
}

TEST(Display, CreateMakesDeviceSurfacesPalettesAndRowTable)
{
    test::DisplayFixture f;
    DisplayClass& d = *theDisplay;
    EXPECT_TRUE(f.messages.Messages().empty());
    EXPECT_FALSE(platform::IsQuitPosted());
    EXPECT_EQ(d.device, 1);
    EXPECT_EQ(d.hardwarePalette, 1);
    EXPECT_EQ(d.hardwareBlitFlag, 0);
    ASSERT_NE(d.backSurface, nullptr);
    ASSERT_NE(d.primarySurface, nullptr);
    EXPECT_EQ(d.backSurface->width, 640);
    EXPECT_EQ(d.backSurface->height, 480);
    ASSERT_NE(d.rowOffsets, nullptr);
    for (int y = 0; y < 480; ++y) {
        ASSERT_EQ(d.rowOffsets[y], y * 640);
    }
    // Block gives an empty vector for a null pointer, so a palette that was not loaded fails here
    // as a mismatch instead of crashing the test.
    for (int i = 0; i < kNamedPaletteCount; ++i) {
        EXPECT_EQ(Block(d.namedPalettes[i]), BlockFromRgb(NamedPaletteRgb(i))) << kNamedPaletteNames[i];
    }
    const std::vector<uint8_t> mainScreen = BlockFromRgb(NamedPaletteRgb(kPaletteMainScreen));
    EXPECT_EQ(Block(d.currentPalette), mainScreen);
    EXPECT_EQ(Block(d.workingPalette), mainScreen);
    EXPECT_EQ(Block(d.reloadPalette), mainScreen);
    EXPECT_EQ(d.gamePalette, nullptr);
    EXPECT_EQ(test::ShownPalette(), mainScreen);
}

TEST(Display, FlipShowsTheBackBufferThroughTheCurrentPalette)
{
    test::DisplayFixture f;
    DisplayClass& d = *theDisplay;
    // Pixels are placed through rowOffsets, which step 640 bytes per row, after Lock has supplied
    // the base pointer.
    d.ClearSurface(d.backSurface, 0);
    d.pixels = d.backSurface->Lock(&d.pitch);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The value changes with every row and every third column, so a shifted or transposed
            // frame does not match. At x 6, y 3 it is 2 ^ 3 = 1; from row 256 on, the cast keeps
            // just the low eight bits.
            d.pixels[d.rowOffsets[y] + x] = static_cast<uint8_t>((x / 3) ^ y);
        }
    }
    d.backSurface->Unlock();
    // Counted as a difference, because the process may already have presented frames before this
    // point, for instance while the display was created.
    const uint64_t presents = platform::PresentCount();
    d.Flip();
    EXPECT_EQ(platform::PresentCount(), presents + 1);
    EXPECT_EQ(d.flipping, 0);
    EXPECT_EQ(d.primarySurface->bytes, d.backSurface->bytes);
    ExpectShownThroughCurrentPalette();
}

// What the flip's cursor hook saw, and the mark it left.
int theHookCalls = 0;
int theHookSawFlipping = 0;
// The flip calls this through a plain function pointer, so it can capture nothing and reports
// through the two globals above. It marks only the primary surface, which lets the test tell the
// shown frame from the back buffer.
void MarkFront()
{
    ++theHookCalls;
    theHookSawFlipping = theDisplay->flipping;
    theDisplay->primarySurface->bytes[0] = 77;
}

TEST(Display, FlipDrawsTheCursorOntoTheNewFrameWhileTheGameOwnsTheDisplay)
{
    test::DisplayFixture f;
    DisplayClass& d = *theDisplay;
    d.ClearSurface(d.backSurface, 5);
    test::ScopedGlobal<FlipCursorHook> hook(theFlipCursorHook, &MarkFront);
    test::ScopedGlobal<int16_t> mode(theTimerMode, 1); // a movie owns the display: no cursor
    // The counter is a global and keeps its value if the test is run again in the same process.
    theHookCalls = 0;
    d.Flip();
    EXPECT_EQ(theHookCalls, 0);
    // Nothing but the timer mode changes between the two flips, so the mode alone accounts for the
    // hook being called now.
    mode.Set(2);
    d.Flip();
    EXPECT_EQ(theHookCalls, 1);
    EXPECT_EQ(theHookSawFlipping, 1) << "the cadence stays away while the cursor is drawn";
    // The cursor is on the shown frame, not in the back buffer.
    EXPECT_EQ(platform::FrontFrame()[0], 77);
    EXPECT_EQ(d.backSurface->bytes[0], 5);
}

// Unlike the next test, this one makes no MainWindow object. Both pass a null window to Create,
// and that difference decides which step fails and which message is recorded.
TEST(Display, CreateWithoutAWindowFailsWithItsMessage)
{
    test::MessageRecorder messages;
    // The posted quit is process-wide state. It is cleared first so that an earlier one cannot
    // satisfy the check, and again at the end because other tests expect none to be posted.
    platform::ClearQuit();
    DisplayClass d;
    d.Create(nullptr);
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>{"Fail to Create DirectDraw"}));
    EXPECT_TRUE(platform::IsQuitPosted());
    EXPECT_EQ(platform::QuitExitCode(), 16);
    EXPECT_EQ(d.backSurface, nullptr);
    EXPECT_EQ(d.rowOffsets, nullptr);
    EXPECT_EQ(d.GetFreeVideoMemory(), 0);
    platform::ClearQuit();
}

TEST(Display, CreateOnAnUnusableWindowFailsAtTheCooperativeLevel)
{
    test::MainWindow window;
    test::MessageRecorder messages;
    DisplayClass d;
    d.Create(nullptr); // a window system, but no window to draw on
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>{"Fail to SetCooperativeLevel"}));
    EXPECT_EQ(platform::QuitExitCode(), 16);
}

TEST(Display, CreateAfterReleaseAllReadsEverythingAgain)
{
    test::DisplayFixture f;
    DisplayClass& d = *theDisplay;
    // 77 is a marker that tells kept memory from a fresh read: it must survive ReleaseAll, and
    // then give way to the pack's own byte when Create runs again on the same object.
    d.namedPalettes[kPaletteWalker][0] = 77;
    d.ReleaseAll();
    EXPECT_EQ(d.currentPalette, nullptr);
    EXPECT_EQ(d.rowOffsets, nullptr);
    EXPECT_EQ(d.backSurface, nullptr);
    EXPECT_EQ(d.device, 0);
    EXPECT_FALSE(platform::IsVideoOpen());
    // The named palettes outlive the device.
    ASSERT_NE(d.namedPalettes[kPaletteWalker], nullptr);
    EXPECT_EQ(d.namedPalettes[kPaletteWalker][0], 77);
    d.Create(platform::MainWindow());
    EXPECT_EQ(Block(d.namedPalettes[kPaletteWalker]), BlockFromRgb(NamedPaletteRgb(kPaletteWalker)));
    EXPECT_EQ(Block(d.currentPalette), BlockFromRgb(NamedPaletteRgb(kPaletteMainScreen)));
    ASSERT_NE(d.rowOffsets, nullptr);
    EXPECT_EQ(d.rowOffsets[479], 479 * 640);
    EXPECT_TRUE(f.messages.Messages().empty());
}

// A pack with the screen palettes, one of them missing or cut short.
struct DamageCase {
    const char* name;
    int damaged;    // a NamedPalette
    size_t size;    // 0: the entry is left out
    // Equals damaged in every row below, because palettes are read in index order and reading
    // stops at the first bad one.
    int loadedUpTo; // palettes before this one are read
};
// 767 is one byte less than the 768 of a whole palette, so it checks the size limit itself; 100 is
// far below it. The names become part of the test names, where googletest allows no spaces.
const DamageCase kDamageCases[] = {
    {"WalkerMissing", kPaletteWalker, 0, kPaletteWalker},
    {"WalkerShort", kPaletteWalker, 767, kPaletteWalker},
    {"SingleMissing", kPaletteSingle, 0, kPaletteSingle},
    {"EarthLoaderShort", kPaletteEarthLoader, 100, kPaletteEarthLoader},
};

class DamagedPalettes : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPalettes, AreReportedAndTheDisplayStaysUsable)
{
    const DamageCase& c = GetParam();
    test::ScratchDir dir;
    PackWriterClass pack;
    for (int i = 0; i < kNamedPaletteCount; ++i) {
        std::vector<uint8_t> rgb = NamedPaletteRgb(i);
        if (i == c.damaged) {
            if (c.size == 0) {
                continue;
            }
            rgb.resize(c.size);
        }
        pack.AddEntry(kNamedPaletteNames[i], rgb);
    }
    // The pack has to be on disk before the fixture is built, since the fixture's constructor
    // creates the display and that reads the palettes.
    ASSERT_TRUE(pack.WriteFile(dir.File("Data4.rsc")));
    // The slash is added because file names are appended directly to the content folder.
    test::DisplayFixture f(dir.Path() + "/");
    DisplayClass& d = *theDisplay;
    // Exactly one message, although the palettes after the damaged one stay unloaded too.
    ASSERT_EQ(f.messages.Messages().size(), 1u);
    EXPECT_NE(f.messages.Messages()[0].find(kNamedPaletteNames[c.damaged]), std::string::npos)
        << f.messages.Messages()[0];
    // A bad palette is reported but does not end the program, whereas a failed device creation
    // posts a quit with code 16.
    EXPECT_FALSE(platform::IsQuitPosted());
    for (int i = 0; i < kNamedPaletteCount; ++i) {
        EXPECT_EQ(d.namedPalettes[i] != nullptr, i < c.loadedUpTo) << kNamedPaletteNames[i];
    }
    // A grey ramp stands in, so that fades and cycling still show.
    EXPECT_EQ(d.hardwarePalette, 1);
    ASSERT_NE(d.currentPalette, nullptr);
    // Entry 200 starts at byte 800, and in the ramp an entry's level equals its index.
    EXPECT_EQ(d.currentPalette[200 * 4], 200);
    EXPECT_EQ(test::ShownPalette(), Block(d.currentPalette));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPalettes, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Display, MissingPackIsReported)
{
    test::ScratchDir dir;
    test::DisplayFixture f(dir.Path() + "/");
    ASSERT_EQ(f.messages.Messages().size(), 1u);
    EXPECT_NE(f.messages.Messages()[0].find("Data4.rsc"), std::string::npos);
    EXPECT_EQ(theDisplay->hardwarePalette, 1);
}

TEST(Display, LoadPaletteReadsTheGamePaletteOnlyWhenPresent)
{
    test::DisplayFixture f;
    DisplayClass& d = *theDisplay;
    // Declared before the global's guard, so the pack is destroyed after it.
    ResourcePackClass pack;
    test::ScopedGlobal<ResourcePackClass*> current{theResourcePack, &pack};
    ASSERT_TRUE(pack.Open(test::ContentDir() + "Data4.rsc"));
    d.LoadPalette(kMissionPaletteName);
    ASSERT_NE(d.gamePalette, nullptr);
    EXPECT_EQ(Block(d.gamePalette), BlockFromRgb(MissionPaletteRgb()));
    // A name the pack does not hold leaves the palette loaded before in place.
    d.LoadPalette("nothere.pal");
    EXPECT_EQ(Block(d.gamePalette), BlockFromRgb(MissionPaletteRgb()));
    // LoadCurrentPalette, by contrast, reports its outcome: -1 for a missing entry, 1 when read.
    // Success replaces both the current palette and the reload copy.
    EXPECT_EQ(d.LoadCurrentPalette("nothere.pal"), -1);
    EXPECT_EQ(d.LoadCurrentPalette("Credit.pal"), 1);
    EXPECT_EQ(Block(d.currentPalette), BlockFromRgb(NamedPaletteRgb(kPaletteCredit)));
    EXPECT_EQ(Block(d.reloadPalette), BlockFromRgb(NamedPaletteRgb(kPaletteCredit)));
}

TEST(Display, OffscreenSurfaces)
{
    // Create is not called: offscreen surfaces work without a device.
    DisplayClass d;
    int32_t inVideo = 1;
    SurfaceClass* s = d.CreateOffscreenSurface(nullptr, 5, 3, &inVideo);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->inVideoMemory, 1);
    EXPECT_EQ(s->colourKey, 0);
    EXPECT_EQ(s->bytes, std::vector<uint8_t>(15, 0));

    // Rows longer than the surface and more rows than it has are cut.
    const uint8_t source[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                              13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    // Source rows are 6 bytes apart and the surface is 5 wide, so 6, 12 and 18 are dropped, as is
    // the whole fourth row from 19 on.
    EXPECT_EQ(d.WriteSurface(s, source, 6, 4), 0);
    EXPECT_EQ(s->bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17}));

    // Columns -2 to 1 are cut to 0 and 1, and rows 1 to 10 to 1 and 2, so bytes 5, 6, 10 and 11
    // change.
    d.FillSurfaceRect(s, -2, 1, 4, 10, 99);
    EXPECT_EQ(s->bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 99, 99, 9, 10, 11, 99, 99, 15, 16, 17}));
    d.FillSurfaceRect(s, 5, 0, 2, 2, 50); // wholly outside
    d.ClearOffscreenSurface(s);
    EXPECT_EQ(s->bytes, std::vector<uint8_t>(15, 0));
    // The caller owns the surface that CreateOffscreenSurface returns.
    delete s;

    // Zero, negative and oversized widths give null instead of a surface.
    EXPECT_EQ(d.CreateOffscreenSurface(nullptr, 0, 3, nullptr), nullptr);
    EXPECT_EQ(d.CreateOffscreenSurface(nullptr, -5, 3, nullptr), nullptr);
    EXPECT_EQ(d.CreateOffscreenSurface(nullptr, 100000, 3, nullptr), nullptr);
}

TEST(Display, ScreenshotCopiesAreCutToTheSurface)
{
    DisplayClass d;
    SurfaceClass s(640, 480);
    for (size_t i = 0; i < s.bytes.size(); ++i) {
        // Each row is filled with the low byte of its own number, so a copied byte tells which row
        // it came from: row 478 gives 222 and row 479 gives 223.
        s.bytes[i] = static_cast<uint8_t>(i / 640);
    }
    std::vector<uint8_t> buffer(640 * 480, 0xAA);
    d.CopySurfaceToBuffer(0, 0, &s, 0, 0, buffer.data(), 640, 480);
    EXPECT_EQ(buffer, s.bytes);
    // Flips within the same buffer, so the old row 479 comes first and row 0, all zeros, comes
    // last.
    d.FlipImageVertically(buffer.data());
    EXPECT_EQ(buffer[0], static_cast<uint8_t>(479));
    EXPECT_EQ(buffer[479 * 640 + 5], 0);

    // A rectangle hanging over the top-left corner lands shifted by what was cut.
    std::vector<uint8_t> small(4 * 4, 0xAA);
    // Column -1 does not exist, so the first byte of each target row keeps 0xAA. Of the four rows
    // asked for, only 478 and 479 lie on the surface; the lower two stay untouched.
    d.CopySurfaceRectToBuffer(-1, 478, &s, 0, 0, small.data(), 4, 4, 4);
    const std::vector<uint8_t> expected = {0xAA, 222,  222,  222,  0xAA, 223,  223,  223,
                                           0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(small, expected);
}

} // namespace
