// Fades, colour cycling and the palette effect machine, on the display made from the
// default content.
#include "DisplayFixture.h"

#include "media/Palette.h"
#include "media/PaletteEffect.h"
#include "platform/Clock.h"
#include "support/ScopedGlobal.h"
#include "tools/content/Palettes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using test::Block;
using test::BlockFromRgb;

// Only the screens' identity matters: four distinct addresses, never dereferenced.
int theScreenTags[4];
// The tags are cast, not constructed, so these pointers serve for comparison alone: calling a
// ScreenClass member through one would read an int as an object. The effect machine is handed them
// as the active screen and compares them with the published screen globals. kOther is published
// nowhere, which makes it the screen that matches none of them.
ScreenClass* const kPlay = reinterpret_cast<ScreenClass*>(&theScreenTags[0]);
ScreenClass* const kFront = reinterpret_cast<ScreenClass*>(&theScreenTags[1]);
ScreenClass* const kNetwork = reinterpret_cast<ScreenClass*>(&theScreenTags[2]);
ScreenClass* const kOther = reinterpret_cast<ScreenClass*>(&theScreenTags[3]);

// Converts to the display's block layout, four bytes an entry, so the result compares directly
// with Block() and ShownPalette().
std::vector<uint8_t> Named(int which)
{
    return BlockFromRgb(NamedPaletteRgb(which));
}

std::vector<uint8_t> Black()
{
    return std::vector<uint8_t>(kPaletteBlockSize, 0);
}

// The display and the palette effects with the three screens published.
class Effects : public ::testing::Test {
protected:
    // The fade state is a global that outlives a test, so it is cleared here. A fade abandoned
    // halfway by a failed assertion would otherwise make the next test's first step continue at
    // the old level.
    void SetUp() override { theFadeState = FadeStateClass{}; }
    // TearDown runs before the fixture's members are destroyed, so the effect object is deleted
    // while the global still points to it and the display still exists. The test must leave
    // thePaletteEffect pointing to a heap object or null.
    void TearDown() override { delete thePaletteEffect; }
    // The count is cumulative, so tests read it before and after an action and compare the
    // difference.
    uint64_t Sets() const { return platform::PaletteChangeCount(); }

    // Declared before the scoped globals, so the display is built before the PaletteEffectClass
    // and destroyed after the globals are released.
    test::DisplayFixture display;

private:
    test::ScopedGlobal<ScreenClass*> playScreen_{thePlayScreen, kPlay};
    test::ScopedGlobal<ScreenClass*> frontEndScreen_{theFrontEndScreen, kFront};
    test::ScopedGlobal<ScreenClass*> networkSetUpScreen_{theNetworkSetUpScreen, kNetwork};
    test::ScopedGlobal<PaletteEffectClass*> paletteEffect_{thePaletteEffect, new PaletteEffectClass};
    test::ScopedGlobal<int32_t> mission_{theMissionNumber};
};

struct FadeCase {
    const char* name;
    // The fade under test as a member pointer. It takes framesPerLevel and levels, and returns
    // nonzero on the step that completes the fade.
    int (DisplayClass::*step)(int32_t, int32_t);
    int32_t framesPerLevel;
    int32_t levels;
    bool out;
    // Expected palette sets for a whole fade. For Out2x20 that is (20 + 1) x 2 = 42, because level
    // 0 is shown as well as level 20.
    uint64_t sets;
};
// (n + 1) x f steps: each level is shown for f steps, from full colour (or black) on.
const FadeCase kFadeCases[] = {
    {"Out1x5", &DisplayClass::FadeOutStep, 1, 5, true, 6},
    {"Out2x20", &DisplayClass::FadeOutStep, 2, 20, true, 42},
    {"In2x10", &DisplayClass::FadeInStep, 2, 10, false, 22},
    {"In2x20", &DisplayClass::FadeInStep, 2, 20, false, 42},
    {"SecondIn2x10", &DisplayClass::FadeInStepSecond, 2, 10, false, 22},
    {"None", &DisplayClass::FadeNone, 2, 10, false, 0},
};

class Fades : public Effects, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(Fades, SetThePaletteOncePerStepAndEndAtTheTarget)
{
    const FadeCase& c = GetParam();
    DisplayClass& d = *theDisplay;
    // Copied before the first step, so the expected levels come from the colours the fade started
    // with.
    const std::vector<uint8_t> working = Block(d.workingPalette);
    const uint64_t before = Sets();
    std::vector<std::vector<uint8_t>> shown;
    int steps = 0;
    for (;;) {
        const int done = (d.*c.step)(c.framesPerLevel, c.levels);
        ++steps;
        // Recorded before the exit test, so the final step is included and shown[k] belongs to
        // step k.
        shown.push_back(test::ShownPalette());
        if (done) {
            break;
        }
        // Stops a fade that never reports completion; the longest case here needs 42 steps.
        ASSERT_LT(steps, 1000);
    }
    EXPECT_EQ(Sets() - before, c.sets);
    // FadeNone sets nothing, yet one call is needed to learn that it is done. The step count
    // therefore cannot equal the set count, and there are no levels to compare.
    if (c.sets == 0) {
        return;
    }
    EXPECT_EQ(static_cast<uint64_t>(steps), c.sets);
    // Step k shows level L = (out ? n - k / f : k / f): every colour x L / n, truncated.
    for (int k = 0; k < steps; ++k) {
        // Integer division holds a level for framesPerLevel steps. In Out2x20, steps 0 and 1 give
        // level 20 and steps 40 and 41 give 0; in In2x10, steps 0 and 1 give 0 and steps 20 and 21
        // give 10.
        const int level = c.out ? c.levels - k / c.framesPerLevel : k / c.framesPerLevel;
        std::vector<uint8_t> want(kPaletteBlockSize, 0);
        for (int i = 0; i < 256 * 4; ++i) {
            // The fourth byte of an entry is not a colour and stays 0. The product is taken in int
            // before dividing, so a byte of 99 at level 1 of 20 becomes 99 / 20 = 4, and nothing
            // overflows.
            want[i] = (i % 4 == 3) ? 0 : static_cast<uint8_t>(working[i] * level / c.levels);
        }
        ASSERT_EQ(shown[k], want) << "step " << k;
    }
    EXPECT_EQ(shown.back(), c.out ? Black() : working);
    // The same fade again behaves the same: the state is back at its start.
    const uint64_t again = Sets();
    while (!(d.*c.step)(c.framesPerLevel, c.levels)) {
    }
    EXPECT_EQ(Sets() - again, c.sets);
}

INSTANTIATE_TEST_SUITE_P(Cases, Fades, ::testing::ValuesIn(kFadeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One action on the machine and what follows from it.
struct Action {
    // A Request row leaves screen null and an Update row leaves effect 0, since the test does not
    // read the other kind's field.
    enum Kind { Request, Update } kind;
    int16_t effect;      // Request
    ScreenClass* screen; // Update
    int16_t current;     // afterwards
    int16_t requested;   // afterwards
    uint64_t sets;       // palette sets of this action
    int shows;           // afterwards: a NamedPalette, or -1 black, -2 game, -3 unchanged
};
// These markers share the shows field with the NamedPalette values, so the test checks for them
// before it treats the number as a palette.
constexpr int kBlack = -1;
constexpr int kGame = -2;
constexpr int kSame = -3;

struct MachineCase {
    const char* name;
    int16_t startCurrent;
    std::vector<Action> actions;
};

// The set counts tell which fade ran: 6 is 5 levels at 1 step, 22 is 10 levels at 2, and 42 is 20
// levels at 2. Requests such as 7 or 13 fade out inside Request and leave a follow-up as current,
// while 1, 3 and 9 stay requested until an Update takes them up. A follow-up may wait for its
// screen: 10 ignores kOther and completes on kFront. In the effect 16 case, the first Update
// finishes 16 and leaves 9 requested; the next makes 9 current.
const MachineCase kMachineCases[] = {
    {"Request7WhileEffect2Waits",
     2,
     {{Action::Request, 7, nullptr, 10, 0, 6, kBlack},
      {Action::Update, 0, kOther, 10, 0, 0, kBlack},
      {Action::Update, 0, kFront, 0, 0, 22, kPaletteMainScreen}}},
    {"Request9WaitsForEffect16",
     16,
     {{Action::Request, 9, nullptr, 16, 9, 0, kSame},
      {Action::Update, 0, kOther, 0, 9, 22, kPaletteEarthLoader},
      {Action::Update, 0, kOther, 9, 0, 0, kPaletteEarthLoader},
      {Action::Update, 0, kFront, 0, 0, 22, kPaletteAlienEarth}}},
    {"Effect1WaitsForThePlayScreen",
     0,
     {{Action::Request, 1, nullptr, 0, 1, 0, kSame},
      {Action::Update, 0, kFront, 1, 0, 0, kSame},
      {Action::Update, 0, kFront, 1, 0, 0, kSame},
      {Action::Update, 0, kPlay, 2, 0, 42, kBlack},
      {Action::Update, 0, kFront, 2, 0, 0, kBlack},
      {Action::Update, 0, kPlay, 19, 0, 42, kGame},
      {Action::Update, 0, kPlay, 19, 0, 0, kGame}}},
    {"LeavingAGameFadesBackToTheReloadPalette",
     19,
     {{Action::Request, 3, nullptr, 19, 3, 0, kSame},
      {Action::Update, 0, kPlay, 4, 0, 42, kBlack},
      {Action::Update, 0, kPlay, 4, 0, 0, kBlack},
      {Action::Update, 0, kFront, 0, 0, 42, kPaletteMainScreen}}},
    {"Effect5ShowsSingle",
     0,
     {{Action::Request, 5, nullptr, 6, 0, 6, kBlack}, {Action::Update, 0, kOther, 0, 0, 22, kPaletteSingle}}},
    {"ImmediateEffectReplacesIdleGame",
     19,
     {{Action::Request, 13, nullptr, 14, 0, 6, kBlack},
      {Action::Update, 0, kPlay, 0, 0, 22, kPaletteWalker}}},
    {"Effect12WaitsForTheNetworkSetUpScreen",
     0,
     {{Action::Request, 11, nullptr, 12, 0, 6, kBlack},
      {Action::Update, 0, kFront, 12, 0, 0, kBlack},
      {Action::Update, 0, kNetwork, 0, 0, 22, kPaletteName}}},
    {"EveryImmediateFollowUp",
     0,
     {{Action::Request, 17, nullptr, 18, 0, 6, kBlack},
      {Action::Update, 0, kOther, 0, 0, 22, kPaletteGameResult},
      {Action::Request, 20, nullptr, 21, 0, 6, kBlack},
      {Action::Update, 0, kOther, 0, 0, 22, kPaletteGameResult2},
      {Action::Request, 22, nullptr, 23, 0, 6, kBlack},
      {Action::Update, 0, kOther, 0, 0, 22, kPaletteCredit},
      {Action::Request, 24, nullptr, 25, 0, 6, kBlack},
      {Action::Update, 0, kOther, 0, 0, 22, kPaletteEBriefing},
      {Action::Request, 8, nullptr, 9, 0, 6, kBlack},
      {Action::Update, 0, kFront, 0, 0, 22, kPaletteAlienEarth},
      {Action::Request, 15, nullptr, 16, 0, 6, kBlack},
      {Action::Update, 0, kFront, 0, 0, 22, kPaletteEarthLoader}}},
    {"UnknownNumbersStayRequested",
     0,
     {{Action::Request, 30, nullptr, 0, 30, 0, kSame},
      {Action::Update, 0, kFront, 30, 0, 0, kSame},
      {Action::Update, 0, kFront, 30, 0, 0, kSame}}},
};

class Machine : public Effects, public ::testing::WithParamInterface<MachineCase> {};

TEST_P(Machine, FollowsTheEffectTable)
{
    const MachineCase& c = GetParam();
    DisplayClass& d = *theDisplay;
    // Effects 15 and 24 choose their palette by mission number; 5 gives the kPaletteEarthLoader
    // and kPaletteEBriefing that the table expects.
    theMissionNumber = 5;
    // A game palette as the map loader leaves it.
    delete[] d.gamePalette;
    // The display owns this block and releases it when the reload palette is taken, so it must
    // come from new[] and any earlier block is deleted first.
    d.gamePalette = new uint8_t[kPaletteBlockSize];
    const std::vector<uint8_t> game = BlockFromRgb(MissionPaletteRgb());
    std::memcpy(d.gamePalette, game.data(), kPaletteBlockSize);
    // Sets the starting state directly, so a case can begin at 2, 16 or 19 without playing the
    // fades that lead there.
    thePaletteEffect->currentEffect = c.startCurrent;
    // The baseline for kSame. It is renewed after each action, so kSame means unchanged since the
    // previous action, not since the start.
    std::vector<uint8_t> last = test::ShownPalette();
    for (size_t i = 0; i < c.actions.size(); ++i) {
        const Action& a = c.actions[i];
        const uint64_t before = Sets();
        if (a.kind == Action::Request) {
            thePaletteEffect->Request(a.effect);
        } else {
            thePaletteEffect->Update(a.screen);
        }
        EXPECT_EQ(thePaletteEffect->currentEffect, a.current) << "action " << i;
        EXPECT_EQ(thePaletteEffect->requestedEffect, a.requested) << "action " << i;
        EXPECT_EQ(Sets() - before, a.sets) << "action " << i;
        const std::vector<uint8_t> now = test::ShownPalette();
        if (a.shows == kSame) {
            EXPECT_EQ(now, last) << "action " << i;
        } else if (a.shows == kBlack) {
            EXPECT_EQ(now, Black()) << "action " << i;
        } else if (a.shows == kGame) {
            EXPECT_EQ(now, game) << "action " << i;
            // A completed fade-in must also leave its colours in currentPalette. After a fade-out
            // to black only the shown palette is compared.
            EXPECT_EQ(Block(d.currentPalette), game);
        } else {
            EXPECT_EQ(now, Named(a.shows)) << "action " << i;
            EXPECT_EQ(Block(d.currentPalette), Named(a.shows)) << "action " << i;
        }
        last = now;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Machine, ::testing::ValuesIn(kMachineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Effects, GamePaletteSwapsWithTheCurrentAndIsFreedOnLeaving)
{
    DisplayClass& d = *theDisplay;
    const std::vector<uint8_t> game = BlockFromRgb(MissionPaletteRgb());
    d.gamePalette = new uint8_t[kPaletteBlockSize];
    std::memcpy(d.gamePalette, game.data(), kPaletteBlockSize);
    const std::vector<uint8_t> before = Block(d.currentPalette);
    thePaletteEffect->UseGamePalette();
    EXPECT_EQ(Block(d.workingPalette), game);
    EXPECT_EQ(Block(d.currentPalette), game);
    // The two blocks exchange contents: the colours that were current are now held in gamePalette.
    EXPECT_EQ(Block(d.gamePalette), before);
    thePaletteEffect->UseReloadPalette();
    // The null pointer also marks that no game palette is loaded, which is the condition the calls
    // below depend on.
    EXPECT_EQ(d.gamePalette, nullptr);
    EXPECT_EQ(Block(d.currentPalette), Named(kPaletteMainScreen));
    // Without a game palette both do nothing.
    d.currentPalette[0] = 9;
    thePaletteEffect->UseGamePalette();
    thePaletteEffect->UseReloadPalette();
    EXPECT_EQ(d.currentPalette[0], 9);
}

struct MissionCase {
    int32_t mission;
    int loader;
    int briefing;
};
// The values sit on both sides of the limits. The loader is kPaletteLoader for 100 to 999, so 99
// and 1000 both get kPaletteEarthLoader. The briefing has no such upper limit: 1000 still gets
// kPaletteABriefing, which is why its row mixes the two.
const MissionCase kMissionCases[] = {
    {105, kPaletteLoader, kPaletteABriefing},       {5, kPaletteEarthLoader, kPaletteEBriefing},
    {0, kPaletteEarthLoader, kPaletteEBriefing},    {15, kPaletteEarthLoader, kPaletteEBriefing},
    {101, kPaletteLoader, kPaletteABriefing},       {100, kPaletteLoader, kPaletteABriefing},
    {99, kPaletteEarthLoader, kPaletteEBriefing},   {999, kPaletteLoader, kPaletteABriefing},
    {1000, kPaletteEarthLoader, kPaletteABriefing},
};

class MissionPalettes : public Effects, public ::testing::WithParamInterface<MissionCase> {};

TEST_P(MissionPalettes, LoaderAndBriefingFollowTheMissionNumber)
{
    const MissionCase& c = GetParam();
    theMissionNumber = c.mission;
    // Request(15) fades to black and leaves 16 as the follow-up; the Update then fades the loader
    // palette in. Neither 16 nor the 25 that follows Request(24) waits for a particular screen, so
    // kOther is enough.
    thePaletteEffect->Request(15);
    thePaletteEffect->Update(kOther);
    EXPECT_EQ(test::ShownPalette(), Named(c.loader));
    thePaletteEffect->Request(24);
    thePaletteEffect->Update(kOther);
    EXPECT_EQ(test::ShownPalette(), Named(c.briefing));
}

INSTANTIATE_TEST_SUITE_P(Cases, MissionPalettes, ::testing::ValuesIn(kMissionCases),
                         [](const auto& info) { return "Mission" + std::to_string(info.param.mission); });

// Time stands still until a test assigns this, so the fades can take any real time without another
// tick falling due.
uint32_t theFakeNow = 0;
uint32_t FakeNow()
{
    return theFakeNow;
}

TEST_F(Effects, FadesRunTheCadenceBetweenTheirSteps)
{
    int ticks = 0;
    // Stays -1 if the callback does not run, which no effect number in these tests can be confused
    // with.
    int effectSeen = -1;
    theFakeNow = 1000;
    platform::SetMillisecondsSource(FakeNow);
    platform::SetCadenceCallback([&] {
        ++ticks;
        effectSeen = thePaletteEffect->currentEffect;
    });
    // The cadence falls due; the fade's first step runs it, and only once: the clock
    // stands still meanwhile.
    theFakeNow = 1045;
    // The fade-out runs to its end inside this call, so its six steps and the tick between them
    // are over when it returns.
    thePaletteEffect->Request(7);
    platform::SetMillisecondsSource(nullptr);
    EXPECT_EQ(ticks, 1);
    // The follow-up is in place while the fade-out runs, so an idle game's cycling
    // (effect 19) does not run meanwhile.
    EXPECT_EQ(effectSeen, 10);
    // The callback holds references to ticks and effectSeen on this test's stack, so it must be
    // removed before the function returns.
    platform::SetCadenceCallback(nullptr);
}

TEST(EffectsWithoutDisplay, MoveOnWithoutFading)
{
    // A precondition: with a display left over from another test, the requests below would fade
    // and stop at different states.
    ASSERT_EQ(theDisplay, nullptr);
    test::ScopedGlobal<ScreenClass*> playScreen{thePlayScreen, kPlay};
    PaletteEffectClass e;
    e.currentEffect = 19;
    e.Request(7);
    // With a display, Request(7) leaves 10 waiting for the front end; without one there is nothing
    // to fade back in, so the machine goes straight to idle.
    EXPECT_EQ(e.currentEffect, 0);
    EXPECT_EQ(e.requestedEffect, 0);
    e.Request(1);
    e.Update(kFront);
    EXPECT_EQ(e.currentEffect, 1);
    e.Update(kPlay);
    EXPECT_EQ(e.currentEffect, 2);
    e.Update(kPlay);
    EXPECT_EQ(e.currentEffect, 19);
    e.Request(3);
    e.Update(kPlay);
    EXPECT_EQ(e.currentEffect, 4);
    e.Update(kFront);
    // Effect 4 ends on kFront although this test publishes only the play screen.
    EXPECT_EQ(e.currentEffect, 0);
    // With no display these calls must simply return; reaching the end of the test is the check.
    e.UseSinglePalette();
    e.UseGamePalette();
}

TEST(EffectsWithoutScreens, ANullScreenIsNeverThePlayScreen)
{
    ASSERT_EQ(thePlayScreen, nullptr);
    PaletteEffectClass e;
    // Effect 1 advances to 2 when the active screen is the play screen. Both pointers are null
    // here, so a bare equality test would match and advance it.
    e.Request(1);
    e.Update(nullptr);
    EXPECT_EQ(e.currentEffect, 1);
}

struct CycleCase {
    const char* name;
    // Three pairs of first entry and entry count: {233, 7} covers 233 to 239. A count of 0 leaves
    // that pair unused.
    int32_t ranges[6];
    // Entries that change: entry -> the old entry whose colour it takes.
    std::vector<std::pair<int, int>> moves;
};
// An entry takes the colour of the next one and the last takes the first's, so 239 receives the
// old 233. A range may end exactly at the table's end, as 254 + 2 = 256 does. 250 + 7 = 257 passes
// it, and that range is skipped whole rather than shortened; so is one that starts at -1.
const CycleCase kCycleCases[] = {
    {"CursorRanges",
     {233, 7, 1, 5, 6, 5},
     {{233, 234},
      {234, 235},
      {235, 236},
      {236, 237},
      {237, 238},
      {238, 239},
      {239, 233},
      {1, 2},
      {2, 3},
      {3, 4},
      {4, 5},
      {5, 1},
      {6, 7},
      {7, 8},
      {8, 9},
      {9, 10},
      {10, 6}}},
    {"OneEntryRangeStays", {40, 1, 0, 0, 0, 0}, {}},
    {"LastEntries", {254, 2, 0, 0, 0, 0}, {{254, 255}, {255, 254}}},
    {"RangesPastTheEndAreLeftAlone", {250, 7, -1, 3, 0, 0}, {}},
};

class Cycling : public Effects, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(Cycling, RotatesEachRangeByOneEntry)
{
    const CycleCase& c = GetParam();
    DisplayClass& d = *theDisplay;
    for (int i = 0; i < 256; ++i) {
        // The first byte equals the index, so no two entries are alike and a colour taken from the
        // wrong entry shows up. Entry 10 becomes 10, 245, 5.
        d.currentPalette[i * 4 + 0] = static_cast<uint8_t>(i);
        d.currentPalette[i * 4 + 1] = static_cast<uint8_t>(255 - i);
        d.currentPalette[i * 4 + 2] = static_cast<uint8_t>(i / 2);
    }
    const std::vector<uint8_t> old = Block(d.currentPalette);
    std::vector<uint8_t> want = old;
    for (const auto& m : c.moves) {
        // Copies from old, not from want: by the time 239 takes 233's colour, 233 has already been
        // overwritten in want.
        std::memcpy(want.data() + m.first * 4, old.data() + m.second * 4, 4);
    }
    const uint64_t before = Sets();
    d.CyclePalette(c.ranges[0], c.ranges[1], c.ranges[2], c.ranges[3], c.ranges[4], c.ranges[5]);
    // The three ranges share one palette set, and it happens even when no entry moves.
    EXPECT_EQ(Sets() - before, 1u);
    EXPECT_EQ(Block(d.currentPalette), want);
    // The rotated colours also reach workingPalette, the block fades scale from, so a later fade
    // starts from the cycled state.
    EXPECT_EQ(Block(d.workingPalette), want);
    EXPECT_EQ(test::ShownPalette(), want);
}

INSTANTIATE_TEST_SUITE_P(Cases, Cycling, ::testing::ValuesIn(kCycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Effects, CycleOneRange)
{
    DisplayClass& d = *theDisplay;
    const std::vector<uint8_t> old = Block(d.currentPalette);
    // Entries 6 to 9 take their right-hand neighbour's colour and 10 takes the old 6. The expected
    // block is built from the copy in old because the call rotates currentPalette in place.
    d.CyclePaletteRange(6, 5);
    std::vector<uint8_t> want = old;
    for (int i = 6; i < 10; ++i) {
        std::memcpy(want.data() + i * 4, old.data() + (i + 1) * 4, 4);
    }
    std::memcpy(want.data() + 10 * 4, old.data() + 6 * 4, 4);
    EXPECT_EQ(Block(d.currentPalette), want);
}

} // namespace
