// The platform's input: key-state bits, characters made from keys, the record queues, the
// buffered mouse and scripted input, driven by synthetic SDL events on the dummy driver.
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "support/TestEnv.h"
#include "support/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Synthetic SDL events are pushed into SDL's queue, and the tests check what the platform layer
// makes of them. A pushed event has no effect until the queue is pumped, so the tests push, pump
// and then query key states, characters, key-down records, the cursor or the buffered mouse. Those
// queries often consume what they return, which makes their order part of a test. Scripted input
// takes another path: text is parsed into events, and the idle loop delivers them frame by frame.
void PushKey(SDL_Scancode code, bool down, uint16_t mod = KMOD_NONE, bool repeat = false)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    // The modifiers travel in the event itself, so a shifted letter can be tested without pushing
    // a shift key first.
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// Fills in only the relative distances; the absolute position in the event stays zero, so the
// cursor tests depend on the sums alone.
void PushMotion(int dx, int dy)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void PushButton(uint8_t button, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// Empties the character queue and returns the records oldest first. A second call returns only
// what was pumped in between, which lets the script tests count the characters of each frame.
std::vector<platform::KeyRecord> TakeAllChars()
{
    std::vector<platform::KeyRecord> out;
    platform::KeyRecord r;
    while (platform::TakeChar(r)) {
        out.push_back(r);
    }
    return out;
}

// The window is a member, so each test gets a new one before its body runs and loses it
// afterwards.
class PlatformInput : public ::testing::Test {
protected:
    test::MainWindow window;
};

// Each step: key events pumped, then one query of the key; the expected value is the
// 16-bit state: 0x8000 while down, bit 0 when it went down since the previous query.
struct KeyStep {
    int down;  // 1 press, 0 release, -1 nothing
    int press; // 1: a press and a release before the query
    int16_t expected;
};
struct KeyCase {
    const char* name;
    std::vector<KeyStep> steps;
};

// The casts are needed because 0x8001 does not fit a signed 16-bit value and braces forbid
// narrowing. In the tap case the press and the release both come before the first query, so it
// gives 0x0001: not down now, but pressed since. The next query gives 0, because the first one
// used up bit 0.
const KeyCase kKeyCases[] = {
    {"PressedThenHeld", {{1, 0, static_cast<int16_t>(0x8001)}, {-1, 0, static_cast<int16_t>(0x8000)}}},
    {"Released", {{1, 0, static_cast<int16_t>(0x8001)}, {0, 0, 0}, {-1, 0, 0}}},
    {"TappedBetweenQueries", {{-1, 1, 0x0001}, {-1, 0, 0}}},
    {"RepeatedDownIsNoNewPress",
     {{1, 0, static_cast<int16_t>(0x8001)}, {1, 0, static_cast<int16_t>(0x8000)}}},
};

// Combines the window fixture with a table row as parameter, so every row starts with a new
// window.
class KeyStateTest : public PlatformInput, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyStateTest, BitsFollowTheKey)
{
    const KeyCase& c = GetParam();
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const KeyStep& s = c.steps[i];
        if (s.down >= 0) {
            // A press in any step but the first is sent as a repeat, as a held key would send it.
            // A row that needs a second real press has to use the press field instead.
            PushKey(SDL_SCANCODE_HOME, s.down == 1, KMOD_NONE, s.down == 1 && i > 0);
        }
        if (s.press) {
            PushKey(SDL_SCANCODE_HOME, true);
            PushKey(SDL_SCANCODE_HOME, false);
        }
        // One pump for the whole step, so a tap's press and release arrive together before the
        // query.
        test::Pump();
        EXPECT_EQ(platform::GetAsyncKeyState(platform::kVkHome), s.expected) << "step " << i;
    }
}

// The row names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, KeyStateTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformInput, SidedModifiersAnswerForTheGenericCode)
{
    PushKey(SDL_SCANCODE_LSHIFT, true);
    PushKey(SDL_SCANCODE_RSHIFT, true);
    PushKey(SDL_SCANCODE_LSHIFT, false);
    test::Pump();
    // Bit 0x8000 is the sign bit of the result, so a negative value means down whatever bit 0
    // says. The generic code still reads as down after the left key is released, because the right
    // one is held.
    EXPECT_LT(platform::GetAsyncKeyState(platform::kVkShift), 0);
    EXPECT_LT(platform::GetAsyncKeyState(0xA1), 0);
    // Masked, because bit 0 may still be set: the left key was pressed and has not been queried
    // until now.
    EXPECT_EQ(platform::GetAsyncKeyState(0xA0) & 0x8000, 0);
    PushKey(SDL_SCANCODE_RSHIFT, false);
    test::Pump();
    // Compared with exactly zero: the earlier query already used up the press, and nothing has
    // been pressed since.
    EXPECT_EQ(platform::GetAsyncKeyState(platform::kVkShift), 0);
    // A code beyond the 256 virtual keys reads as not pressed.
    EXPECT_EQ(platform::GetAsyncKeyState(300), 0);
}

struct CharCase {
    const char* name;
    SDL_Scancode key;
    uint16_t mod;
    int32_t expected; // 0: no character
};
// Caps lock and shift cancel each other on a letter, while caps lock alone leaves a digit
// unchanged. Control turns a letter into its place in the alphabet, so C gives 3. Alt with a
// letter, and Home, give no character, which a row marks with 0.
const CharCase kCharCases[] = {
    {"Letter", SDL_SCANCODE_A, KMOD_NONE, 'a'},
    {"ShiftedLetter", SDL_SCANCODE_A, KMOD_LSHIFT, 'A'},
    {"CapsLetter", SDL_SCANCODE_A, KMOD_CAPS, 'A'},
    {"CapsShiftLetter", SDL_SCANCODE_A, KMOD_CAPS | KMOD_LSHIFT, 'a'},
    {"ShiftedDigit", SDL_SCANCODE_2, KMOD_RSHIFT, '@'},
    {"CapsDigit", SDL_SCANCODE_2, KMOD_CAPS, '2'},
    {"ControlLetter", SDL_SCANCODE_C, KMOD_LCTRL, 3},
    {"AltLetter", SDL_SCANCODE_C, KMOD_LALT, 0},
    {"Return", SDL_SCANCODE_RETURN, KMOD_NONE, 13},
    {"Backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, 8},
    {"Home", SDL_SCANCODE_HOME, KMOD_NONE, 0},
};

class CharTest : public PlatformInput, public ::testing::WithParamInterface<CharCase> {};

TEST_P(CharTest, KeyGivesItsCharacter)
{
    const CharCase& c = GetParam();
    PushKey(c.key, true, c.mod);
    test::Pump();
    std::vector<platform::KeyRecord> chars = TakeAllChars();
    if (c.expected == 0) {
        EXPECT_TRUE(chars.empty());
    } else {
        // Asserted, not just expected, since the lines below index the first record.
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(chars[0].code, c.expected);
        EXPECT_EQ(chars[0].repeat, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CharTest, ::testing::ValuesIn(kCharCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformInput, EveryRecordOfOnePumpIsQueuedInOrder)
{
    // Home makes a key-down record but no character. With the two E presses that follow, that
    // gives 5 characters and 6 key-down records; the releases add to neither queue.
    const SDL_Scancode keys[] = {SDL_SCANCODE_H, SDL_SCANCODE_E, SDL_SCANCODE_Y, SDL_SCANCODE_HOME};
    for (SDL_Scancode k : keys) {
        PushKey(k, true);
        PushKey(k, false);
    }
    PushKey(SDL_SCANCODE_E, true, KMOD_NONE, false);
    PushKey(SDL_SCANCODE_E, true, KMOD_NONE, true);
    test::Pump();
    std::vector<platform::KeyRecord> chars = TakeAllChars();
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(std::string({char(chars[0].code), char(chars[1].code), char(chars[2].code), char(chars[3].code),
                           char(chars[4].code)}),
              "heyee");
    std::vector<int32_t> downs;
    std::vector<int32_t> flags;
    platform::KeyRecord r;
    while (platform::TakeKeyDown(r)) {
        downs.push_back(r.code);
        flags.push_back(r.flags);
    }
    EXPECT_EQ(downs, (std::vector<int32_t>{'H', 'E', 'Y', 0x24, 'E', 'E'}));
    // Set-1 scan codes in the low byte; Home is an extended key; the repeat has bit 14.
    EXPECT_EQ(flags[0], 0x23);
    // 0x147 is scan code 0x47 plus 0x100 for the extended key. In the same way 0x4012 below is
    // 0x12 plus 0x4000 for the repeat.
    EXPECT_EQ(flags[3], 0x147);
    EXPECT_EQ(flags[4], 0x12);
    EXPECT_EQ(flags[5], 0x4012);
}

TEST_F(PlatformInput, CursorSumsMotionClampedToTheScreen)
{
    int32_t x = -1;
    int32_t y = -1;
    ASSERT_TRUE(platform::GetCursorPos(x, y));
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    // Each axis is clamped on its own: 320 - 1000 stops at 0, while 240 + 15 gives 255. The second
    // motion runs into the opposite edges, which are 639 and 479 because the screen is 640 x 480.
    PushMotion(-1000, 15);
    test::Pump();
    platform::GetCursorPos(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 255);
    PushMotion(5000, 5000);
    test::Pump();
    platform::GetCursorPos(x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
}

TEST_F(PlatformInput, MouseBufferHoldsItemsOnlyWhileAcquired)
{
    ASSERT_TRUE(platform::OpenMouse());
    platform::MouseItem item{};
    EXPECT_EQ(platform::ReadMouseItem(item), platform::MouseRead::NotAcquired);
    // This motion is pumped before the mouse is acquired, so it must leave no item behind: the
    // first read after acquiring finds the buffer empty.
    PushMotion(3, 0);
    test::Pump();
    ASSERT_TRUE(platform::AcquireMouse());
    EXPECT_EQ(platform::ReadMouseItem(item), platform::MouseRead::Empty);

    // Motion of one axis folds into the trailing motion item of that axis; a button item
    // starts a new run.
    PushMotion(3, 1);
    PushMotion(4, 0);
    PushButton(SDL_BUTTON_LEFT, true);
    PushMotion(-2, 0);
    PushButton(SDL_BUTTON_RIGHT, false);
    test::Pump();
    struct Expected {
        int32_t kind;
        int32_t data;
    };
    // The first X item is 3 + 4 = 7, even though a Y item was started between the two motions. The
    // -2 comes after a button item and so stays separate. An axis with distance 0 adds no item.
    const Expected expected[] = {{platform::kMouseItemX, 7},
                                 {platform::kMouseItemY, 1},
                                 {platform::kMouseItemButton0, 0x80},
                                 {platform::kMouseItemX, -2},
                                 {platform::kMouseItemButton1, 0}};
    for (const Expected& e : expected) {
        ASSERT_EQ(platform::ReadMouseItem(item), platform::MouseRead::Item);
        EXPECT_EQ(item.kind, e.kind);
        EXPECT_EQ(item.data, e.data);
    }
    EXPECT_EQ(platform::ReadMouseItem(item), platform::MouseRead::Empty);

    // The state keeps totals apart from the buffer, so draining the items does not reset it. X is
    // 3 + 4 - 2 = 5; the 3 moved before acquiring is not counted. The left button was never
    // released and still reads 0x80.
    platform::MouseState state{};
    ASSERT_TRUE(platform::GetMouseState(state));
    EXPECT_EQ(state.buttons[0], 0x80);
    EXPECT_EQ(state.buttons[1], 0);
    EXPECT_EQ(state.x, 5);
    EXPECT_EQ(state.y, 1);
}

TEST_F(PlatformInput, MouseBufferKeepsSixteenItems)
{
    ASSERT_TRUE(platform::OpenMouse());
    ASSERT_TRUE(platform::AcquireMouse());
    // Twelve clicks make 24 button items, and button items do not fold together, so they exceed
    // the buffer's size. The surplus is dropped, and reading still works normally afterwards.
    for (int i = 0; i < 12; ++i) {
        PushButton(SDL_BUTTON_LEFT, true);
        PushButton(SDL_BUTTON_LEFT, false);
    }
    test::Pump();
    platform::MouseItem item{};
    int items = 0;
    while (platform::ReadMouseItem(item) == platform::MouseRead::Item) {
        ++items;
    }
    EXPECT_EQ(items, platform::kMouseBufferSize);
}

TEST_F(PlatformInput, LosingActivationLosesTheMouseOnce)
{
    ASSERT_TRUE(platform::OpenMouse());
    ASSERT_TRUE(platform::AcquireMouse());
    std::vector<bool> reported;
    platform::SetActivationHandler([&](bool active) { reported.push_back(active); });
    // Two equal deactivations in one pump: the handler must hear of the change once, as the
    // reported list at the end shows.
    platform::PostEvent(platform::EventRecord{platform::EventKind::Activation, 0});
    platform::PostEvent(platform::EventRecord{platform::EventKind::Activation, 0});
    test::Pump();
    EXPECT_FALSE(platform::IsActive());
    platform::MouseItem item{};
    // The loss is reported by the first read after it. Acquiring is refused while the program is
    // inactive, and reads then give NotAcquired until activation returns and the mouse is acquired
    // again.
    EXPECT_EQ(platform::ReadMouseItem(item), platform::MouseRead::InputLost);
    EXPECT_FALSE(platform::AcquireMouse());
    EXPECT_EQ(platform::ReadMouseItem(item), platform::MouseRead::NotAcquired);
    platform::PostEvent(platform::EventRecord{platform::EventKind::Activation, 1});
    test::Pump();
    EXPECT_TRUE(platform::AcquireMouse());
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}

TEST_F(PlatformInput, CloseWithoutHandlerPostsAQuit)
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    test::Pump();
    EXPECT_TRUE(platform::IsQuitPosted());
    EXPECT_EQ(platform::QuitExitCode(), 0);
}

// A row with an error text must fail with exactly that text and leave no events; the event count
// is compared only for a valid script.
struct ScriptCase {
    const char* name;
    const char* text;
    const char* error; // null: the script is valid
    size_t events;
};
const ScriptCase kScriptCases[] = {
    {"Empty", "", nullptr, 0},
    {"CommentsAndBlanks", "# a script\n\n   \n1 move 3 4 # right and down\n", nullptr, 1},
    {"EveryEvent",
     "0 move -1 2\n1 button left down\n1 button middle up\n2 key HOME down\n2 key 0x41 up\n3 char 65\n"
     "3 char 'b'\n3 char 0x63\n4 text hello\n5 activate 0\n5 activate 1\n6 wait /tmp/go\n6 close\n",
     nullptr, 17},
    {"NoFrame", "move 1 1\n", "line 1: a frame number must come first", 0},
    {"FramesGoBack", "5 close\n4 close\n", "line 2: frame numbers must not decrease", 0},
    {"UnknownEvent", "1 jump\n", "line 1: unknown event \"jump\"", 0},
    {"UnknownKey", "1 key NOPE down\n", "line 1: unknown key \"NOPE\"", 0},
    {"KeyOutOfRange", "1 key 256 down\n", "line 1: unknown key \"256\"", 0},
    {"BadButton", "1 button left sideways\n", "line 1: button takes left, right or middle and down or up", 0},
    {"MoveNeedsTwo", "1 move 3\n", "line 1: move takes two distances", 0},
    {"CharZero", "1 char 0\n", "line 1: char takes a code from 1 to 255 or 'c'", 0},
    {"TrailingWords", "1 close now\n", "line 1: close takes nothing", 0},
    {"WaitNeedsAFile", "1 wait\n", "line 1: wait takes one file name", 0},
    {"OctalLooksDecimal", "010 close\n", nullptr, 1},
};

// Uses no window: parsing only turns text into a list of events.
class ScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptTest, Parses)
{
    const ScriptCase& c = GetParam();
    std::vector<platform::ScriptedEvent> events;
    std::string error;
    const bool ok = platform::ParseInputScript(c.text, events, error);
    if (c.error) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(events.empty());
    } else {
        EXPECT_TRUE(ok) << error;
        EXPECT_EQ(events.size(), c.events);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptTest, ::testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformInput, ScriptedEventsArriveBeforeTheirFrame)
{
    std::vector<platform::ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(platform::ParseInputScript(
        "0 move 10 0\n2 key HOME down\n2 text ab\n3 key HOME up\n4 close\n", events, error))
        << error;
    EXPECT_EQ(events[0].frame, 0u);
    EXPECT_EQ(events[1].frame, 2u);
    platform::SetInputScript(events);

    struct Seen {
        uint32_t frame;
        bool homeDown;
        size_t chars;
        int32_t x;
    };
    std::vector<Seen> seen;
    // Runs as the frame body and records what has arrived by then. It empties the character queue
    // each time, so a count belongs to that frame alone.
    auto frame = [&] {
        int32_t x = 0;
        int32_t y = 0;
        platform::GetCursorPos(x, y);
        seen.push_back(Seen{platform::FrameNumber(), platform::GetAsyncKeyState(platform::kVkHome) < 0,
                            TakeAllChars().size(), x});
    };
    int steps = 0;
    // The step limit keeps a script that fails to close from looping forever.
    while (platform::RunIdleStep(frame) && steps < 10) {
        ++steps;
    }
    ASSERT_EQ(seen.size(), 3u) << "the close of frame 4 ends the loop before frame 4 runs";
    // The first frame to run is number 1, so the move of frame 0 is already applied there: 320 +
    // 10 = 330.
    EXPECT_EQ(seen[0].frame, 1u);
    EXPECT_EQ(seen[0].x, 330);
    EXPECT_FALSE(seen[0].homeDown);
    EXPECT_TRUE(seen[1].homeDown);
    EXPECT_EQ(seen[1].chars, 2u);
    EXPECT_FALSE(seen[2].homeDown);
    EXPECT_TRUE(platform::IsQuitPosted());
}

// A wait holds the rest of the script while its file is missing; what follows keeps its
// spacing from the frame the file was there.
TEST_F(PlatformInput, AWaitHoldsTheScriptUntilItsFileExists)
{
    test::ScratchDir scratch;
    const std::string go = scratch.File("go");
    std::vector<platform::ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(platform::ParseInputScript("1 char 'a'\n2 wait " + go + "\n2 char 'b'\n4 char 'c'\n6 close\n",
                                           events, error))
        << error;
    platform::SetInputScript(events);
    std::vector<std::pair<uint32_t, size_t>> chars;
    auto frame = [&] {
        const uint32_t n = platform::FrameNumber();
        chars.emplace_back(n, TakeAllChars().size());
        // The file appears during frame 5, after that frame's events were delivered, so the wait
        // can end at frame 6 at the earliest. That moves the rest of the script by 4 frames: 'c'
        // from 4 to 8 and the close from 6 to 10, which makes 9 the last frame to run.
        if (n == 5) {
            // A fatal assertion returns from the function it stands in, so this lambda must return
            // nothing.
            ASSERT_TRUE(platform::ReplaceFile(go, reinterpret_cast<const uint8_t*>("x"), 1));
        }
    };
    int steps = 0;
    while (platform::RunIdleStep(frame) && steps < 20) {
        ++steps;
    }
    // Frames 2 to 5 wait; the file is there before frame 6, which takes 'b', and 'c' and the
    // close follow two and four frames later.
    const std::vector<std::pair<uint32_t, size_t>> expected = {{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
                                                               {6, 1}, {7, 0}, {8, 1}, {9, 0}};
    EXPECT_EQ(chars, expected);
    EXPECT_TRUE(platform::IsQuitPosted());
}

} // namespace
