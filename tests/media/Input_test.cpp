// The input object on synthetic SDL events: the button words and the click queue, the
// clamped cursor, the fallback words, the key state and the keyboard records handed out
// once per frame.
#include "core/Globals.h"
#include "media/Input.h"
#include "platform/Input.h"
#include "support/ScopedGlobal.h"
#include "support/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum Ev { LeftDown, LeftUp, RightDown, RightUp, Move, Sample };
struct Event {
    Ev ev;
    int dx = 0;
    int dy = 0;
};

void Push(const Event& e)
{
    SDL_Event s{};
    switch (e.ev) {
    case LeftDown:
    case LeftUp:
    case RightDown:
    case RightUp:
        s.type = (e.ev == LeftDown || e.ev == RightDown) ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        s.button.button = (e.ev == LeftDown || e.ev == LeftUp) ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        break;
    case Move:
        s.type = SDL_MOUSEMOTION;
        s.motion.xrel = e.dx;
        s.motion.yrel = e.dy;
        break;
    case Sample:
        return;
    }
    SDL_PushEvent(&s);
}

class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Ok());
        input_.Set(new InputClass);
        ASSERT_EQ(theInput->Create(nullptr, platform::MainWindow()), 1);
        ASSERT_EQ(theInput->mousePresent, 1);
    }
    void TearDown() override { delete theInput; }

    // Delivers the events in order; a Sample is the cursor tick reading the position
    // between two frames (it drains the buffer, queuing a click it sees).
    void Between(const std::vector<Event>& events)
    {
        for (const Event& e : events) {
            if (e.ev == Sample) {
                test::Pump();
                theInput->GetMousePosition();
            } else {
                Push(e);
            }
        }
        test::Pump();
    }

    test::MainWindow window;
    test::ScopedGlobal<InputClass*> input_{theInput};
};

// One frame: the events that arrive before it, then the frame's poll; what the frame sees.
struct Frame {
    std::vector<Event> events;
    int32_t left;
    int32_t right;
    int32_t x;
    int32_t y;
    int queued; // events still queued after the poll
};
struct ClickCase {
    const char* name;
    std::vector<Frame> frames;
};

const ClickCase kClickCases[] = {
    {"PressAndReleaseInOneDrain", {{{{LeftDown}, {LeftUp}}, 0, 0, 320, 240, 0}, {{}, 0, 0, 320, 240, 0}}},
    {"PressHoldRelease",
     {{{{LeftDown}}, 1, 0, 320, 240, 0},
      {{}, 0x80, 0, 320, 240, 0},
      {{}, 0x80, 0, 320, 240, 0},
      {{{LeftUp}}, 0, 0, 320, 240, 0},
      {{}, 0, 0, 320, 240, 0}}},
    {"LeftThenRightInOneDrainOnlyTheLastCounts",
     {{{{LeftDown}, {RightDown}}, 0, 1, 320, 240, 0}, {{}, 0x80, 0x80, 320, 240, 0}}},
    {"RightThenLeftInOneDrainOnlyTheLastCounts",
     {{{{RightDown}, {LeftDown}}, 1, 0, 320, 240, 0}, {{}, 0x80, 0x80, 320, 240, 0}}},
    {"RightClick", {{{{RightDown}}, 0, 1, 320, 240, 0}, {{{RightUp}}, 0, 0, 320, 240, 0}}},
    {"FarLeftAndUp", {{{{Move, -5000, -5000}}, 0, 0, 0, 0, 0}}},
    {"FarRightAndDown", {{{{Move, 400, 300}}, 0, 0, 639, 479, 0}, {{{Move, -1, -1}}, 0, 0, 638, 478, 0}}},
    {"OneClickPerFrame",
     // The tick sees the press, the frame the release: two clicks, one frame each.
     {{{{LeftDown}, {Sample}, {LeftUp}}, 1, 0, 320, 240, 1},
      {{}, 0, 0, 320, 240, 0},
      {{}, 0, 0, 320, 240, 0}}},
    {"ClickKeepsWhereItHappened",
     {{{{Move, -220, -140}, {LeftDown}, {Sample}, {Move, 100, 100}}, 1, 0, 100, 100, 0},
      {{}, 0x80, 0, 200, 200, 0}}},
};

class Clicks : public Input, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, WordsQueueAndCursor)
{
    const ClickCase& c = GetParam();
    for (size_t i = 0; i < c.frames.size(); ++i) {
        const Frame& f = c.frames[i];
        Between(f.events);
        theInput->Update();
        EXPECT_EQ(theInput->leftButton, f.left) << "frame " << i;
        EXPECT_EQ(theInput->rightButton, f.right) << "frame " << i;
        EXPECT_EQ(theInput->cursorX, f.x) << "frame " << i;
        EXPECT_EQ(theInput->cursorY, f.y) << "frame " << i;
        EXPECT_EQ(theInput->GetCount(), f.queued) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Clicks, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Input, TwoQueuedClicksAreAppliedOnTwoFrames)
{
    // Press and release seen by two ticks before the frame: kinds 1 and 3 queued.
    Between({{LeftDown}, {Sample}, {LeftUp}, {Sample}});
    ASSERT_EQ(theInput->GetCount(), 2);
    EXPECT_EQ(ItemAs<MouseEventClass>(theInput->GetHead())->kind, 1);
    theInput->Update();
    EXPECT_EQ(theInput->leftButton, 1);
    theInput->Update();
    EXPECT_EQ(theInput->leftButton, 0);
    EXPECT_EQ(theInput->GetCount(), 0);
}

TEST_F(Input, GetMousePositionDrainsWithoutConsumingClicks)
{
    Between({{Move, 10, -20}, {RightDown}});
    const PointClass p = theInput->GetMousePosition();
    EXPECT_EQ(p, (PointClass{330, 220}));
    EXPECT_EQ(theInput->GetCount(), 1);
    // The published cursor moves only at the frame's poll.
    EXPECT_EQ(theInput->cursorX, 320);
    theInput->Update();
    EXPECT_EQ(theInput->cursorX, 330);
    EXPECT_EQ(theInput->rightButton, 1);
}

// Pressing one button clears the other's word, in either order; the cursor tick's drain
// shows the words before a frame applies its click.
TEST_F(Input, APressClearsTheOtherButtonsWord)
{
    struct Case {
        Ev first;
        Ev second;
        int32_t left;
        int32_t right;
    };
    const Case kCases[] = {{LeftDown, RightDown, 0, 1}, {RightDown, LeftDown, 1, 0}};
    for (const Case& c : kCases) {
        theInput->Reset();
        Between({{c.first}, {c.second}, {Sample}});
        EXPECT_EQ(theInput->leftButton, c.left) << c.first;
        EXPECT_EQ(theInput->rightButton, c.right) << c.first;
        Between({{LeftUp}, {RightUp}});
        theInput->Update();
    }
}

TEST_F(Input, FallbackWordsFollowTheWindowSystem)
{
    theInput->DisableDirectInput();
    struct Step {
        std::vector<Event> events;
        int32_t left;
    };
    // Went down: bit 0; held through the next poll: bit 1 added; released: 0.
    const Step steps[] = {{{{LeftDown}}, 1},           {{}, 3}, {{}, 3}, {{{LeftUp}}, 0},
                          {{{LeftDown}, {LeftUp}}, 1}, {{}, 0}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        Between(steps[i].events);
        theInput->Update();
        EXPECT_EQ(theInput->leftButton, steps[i].left) << "step " << i;
    }
    Between({{Move, 15, 5}});
    theInput->Update();
    EXPECT_EQ(theInput->cursorX, 335);
    EXPECT_EQ(theInput->workingX, 320) << "the previous cursor";
    EXPECT_EQ(theInput->GetMousePosition(), (PointClass{335, 245}));
    EXPECT_EQ(theInput->GetCount(), 0);
}

void PushKey(SDL_Scancode code, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

TEST_F(Input, KeyStateAndKeyTable)
{
    PushKey(SDL_SCANCODE_HOME, true);
    test::Pump();
    EXPECT_EQ(theInput->GetKeyState(platform::kVkHome), -32767) << "0x8001 sign-extended";
    EXPECT_EQ(theInput->GetKeyState(platform::kVkHome), -32768);
    PushKey(SDL_SCANCODE_A, true);
    test::Pump();
    theInput->Update();
    EXPECT_EQ(theInput->keyTable['A'], 'A');
    EXPECT_EQ(theInput->keyTable[platform::kVkHome], platform::kVkHome);
    EXPECT_EQ(theInput->keyTable['B'], 0);
    theInput->Reset();
    EXPECT_EQ(theInput->keyTable['A'], 0);
    PushKey(SDL_SCANCODE_A, false);
    PushKey(SDL_SCANCODE_HOME, false);
    test::Pump();
    EXPECT_EQ(theInput->GetKeyState(platform::kVkHome), 0);
}

TEST_F(Input, ResetDropsQueuedClicks)
{
    Between({{LeftDown}, {Sample}, {LeftUp}, {Sample}});
    theInput->leftButton = 1;
    theInput->Reset();
    EXPECT_EQ(theInput->GetCount(), 0);
    EXPECT_EQ(theInput->leftButton, 0);
}

TEST_F(Input, WithoutAMouseTheObjectKeepsWorking)
{
    InputClass other;
    other.SetDevicesPresent(0, 0, 0);
    other.Update();
    EXPECT_EQ(other.leftButton, 0);
    EXPECT_EQ(other.GetMousePosition(), (PointClass{320, 240}));
}

TEST(InputRecords, CharactersAndKeyDownsAreHandedOutOnePerFrame)
{
    test::MainWindow window;
    test::ScopedGlobal<int32_t> charCode{theCharCode}, charRepeat{theCharRepeat}, charFlags{theCharFlags};
    test::ScopedGlobal<int32_t> keyCode{theKeyCode}, keyRepeat{theKeyRepeat}, keyFlags{theKeyFlags};
    // "ab" typed with the Hangul key between the two letters, then Home, all in one frame.
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_LANG1, true);
    PushKey(SDL_SCANCODE_B, true);
    PushKey(SDL_SCANCODE_HOME, true);
    test::Pump();
    struct Seen {
        int32_t character;
        int32_t key;
    };
    // The text input clears a value when it takes one; here it takes everything.
    const Seen expected[] = {{'a', 'A'}, {'b', 'B'}, {0, 0x24}, {0, 0}};
    for (size_t frame = 0; frame < std::size(expected); ++frame) {
        theCharCode = 0;
        theKeyCode = 0;
        HandOutKeyboardRecords();
        EXPECT_EQ(theCharCode, expected[frame].character) << "frame " << frame;
        EXPECT_EQ(theKeyCode, expected[frame].key) << "frame " << frame;
    }
    EXPECT_EQ(theKeyFlags, 0x147);
    EXPECT_EQ(theKeyRepeat, 1);
}

} // namespace
