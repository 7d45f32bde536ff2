// The screen base: child windows in z-order, the focus rules and the three walks.
#include "data/WindowDefine.h"
#include "ui/GameWindow.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a screen keeps its child windows by adding windows that write to a shared log instead
// of drawing. Each logged call appends "name operation" to one global list, so a single comparison
// covers which windows a walk reached and in what order. A second global counts destructor runs,
// which shows who owned a window. The fixture resets both before a test, builds three windows on
// request and reads back their ids (0 is the bottom) and focus flags.
std::vector<std::string> theCalls;
int theDeletedWindows = 0;

// A window that logs which of its per-frame operations ran.
class LoggedWindow : public GameWindowClass {
public:
    LoggedWindow(const std::string& name, int32_t type) : GameWindowClass(Definition(name, type)) {}
    ~LoggedWindow() override { ++theDeletedWindows; }
    void HandleMouse() override { Log("mouse"); }
    void Update() override { Log("update"); }
    void Draw() override { Log("draw"); }

private:
    // Static because it runs to produce the base constructor's argument, before any part of the
    // window exists.
    static WindowDefineClass Definition(const std::string& name, int32_t type)
    {
        WindowDefineClass d;
        d.WindowName = name;
        d.WindowType = type;
        return d;
    }
    void Log(const char* what) { theCalls.push_back(definition->WindowName + " " + what); }
};

class Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both globals outlive a test, and the fixture's screen deletes its windows only after the
        // test body, so leftovers from the previous test must be dropped here.
        theCalls.clear();
        theDeletedWindows = 0;
    }
    // Three windows, bottom to top.
    void AddThree()
    {
        for (LoggedWindow*& w : windows) {
            // w is a reference to the array slot, so its address minus the array start is the
            // index: the third slot gives n = 2, named "W2" with type 12.
            const int32_t n = static_cast<int32_t>(&w - windows);
            w = new LoggedWindow("W" + std::to_string(n), 10 + n);
            ASSERT_EQ(screen.AddWindow(w), 1);
        }
    }
    // Flags come in creation order, not z-order, and every slot must hold a live window, so call
    // AddThree first and not after deleting one.
    std::vector<int> Focus() const
    {
        std::vector<int> flags;
        for (LoggedWindow* w : windows) {
            flags.push_back(w->HasFocus());
        }
        return flags;
    }
    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (LoggedWindow* w : windows) {
            ids.push_back(screen.GetIdOf(w));
        }
        return ids;
    }

    ScreenClass screen;
    // Not owning: the screen deletes the windows it still holds, and a test that removes one must
    // delete it itself.
    LoggedWindow* windows[3] = {};
};

TEST_F(Screen, AddPutsTheWindowOnTopWithTheFocus)
{
    AddThree();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(Focus(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(screen.GetFocusWindow(), windows[2]);
}

TEST_F(Screen, AddingAChildAgainChangesNothing)
{
    AddThree();
    EXPECT_EQ(screen.AddWindow(windows[0]), 0);
    EXPECT_EQ(screen.GetCount(), 3);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(Focus(), (std::vector<int>{0, 0, 1}));
}

TEST_F(Screen, RemovingTheTopmostGivesTheFocusBelow)
{
    AddThree();
    ASSERT_EQ(screen.RemoveWindow(windows[2]), 1);
    EXPECT_EQ(screen.GetCount(), 2);
    EXPECT_EQ(windows[0]->HasFocus(), 0);
    EXPECT_EQ(windows[1]->HasFocus(), 1);
    EXPECT_EQ(screen.GetIdOf(windows[1]), 1);
    delete windows[2]; // a removed window is the caller's
}

TEST_F(Screen, RemovingAnotherKeepsTheTopmostFocusedAlone)
{
    AddThree();
    // Two windows now carry the flag, so the checks below show that a removal also clears it on
    // windows under the topmost.
    windows[0]->SetFocus(1);
    ASSERT_EQ(screen.RemoveWindow(windows[1]), 1);
    EXPECT_EQ(screen.GetIdOf(windows[0]), 0);
    EXPECT_EQ(screen.GetIdOf(windows[2]), 1) << "the ids above move down";
    EXPECT_EQ(windows[0]->HasFocus(), 0);
    EXPECT_EQ(windows[2]->HasFocus(), 1);
    EXPECT_EQ(theDeletedWindows, 0);
    delete windows[1];
}

TEST_F(Screen, RemovingTheLastLeavesAnEmptyScreen)
{
    auto* w = new LoggedWindow("Only", 1);
    screen.AddWindow(w);
    EXPECT_EQ(screen.RemoveWindow(w), 1);
    EXPECT_EQ(screen.GetCount(), 0);
    EXPECT_EQ(screen.GetFocusWindow(), nullptr);
    delete w;
}

TEST_F(Screen, FocusOnTheTopmostOnlySetsItsFlag)
{
    AddThree();
    windows[2]->SetFocus(0);
    windows[0]->SetFocus(1);
    EXPECT_EQ(screen.SetFocusWindow(windows[2]), 1);
    EXPECT_EQ(Focus(), (std::vector<int>{1, 0, 1})) << "the others' flags are not touched";
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(screen.GetFocusWindow(), windows[2]);
}

TEST_F(Screen, FocusOnALowerWindowMovesItToTheTop)
{
    AddThree();
    EXPECT_EQ(screen.SetFocusWindow(windows[0]), 1);
    // W0 went from id 0 to 2 and the other two each moved down one; the list is still read as W0,
    // W1, W2.
    EXPECT_EQ(Ids(), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(Focus(), (std::vector<int>{1, 0, 0}));
}

TEST_F(Screen, FocusOnAStrangerFails)
{
    // Lives on the stack, so it must never be added: the screen would delete it.
    LoggedWindow stranger("Stranger", 1);
    EXPECT_EQ(screen.SetFocusWindow(&stranger), 0) << "an empty screen";
    EXPECT_EQ(screen.GetCount(), 0);
    AddThree();
    EXPECT_EQ(screen.SetFocusWindow(&stranger), 0);
    EXPECT_EQ(screen.RemoveWindow(&stranger), 0);
    EXPECT_EQ(screen.GetCount(), 3);
}

TEST_F(Screen, FocusWindowIsSearchedFromTheTop)
{
    AddThree();
    windows[2]->SetFocus(0);
    windows[0]->SetFocus(1);
    windows[1]->SetFocus(1);
    EXPECT_EQ(screen.GetFocusWindow(), windows[1]);
    windows[0]->SetFocus(0);
    windows[1]->SetFocus(0);
    EXPECT_EQ(screen.GetFocusWindow(), nullptr);
}

TEST_F(Screen, FindsByExactNameAndByTypeFromTheBottom)
{
    AddThree();
    // Shares its name with W1 and its type with W0 but lies on top, so a search from the top would
    // return it in both lookups.
    auto* twin = new LoggedWindow("W1", 10);
    screen.AddWindow(twin);
    EXPECT_EQ(screen.FindWindowByName("W1"), windows[1]);
    EXPECT_EQ(screen.FindWindowByName("w1"), nullptr) << "names compare with case";
    EXPECT_EQ(screen.FindWindowByName("W"), nullptr);
    EXPECT_EQ(screen.FindWindowByType(10), windows[0]);
    EXPECT_EQ(screen.FindWindowByType(12), windows[2]);
    EXPECT_EQ(screen.FindWindowByType(99), nullptr);
}

TEST_F(Screen, WalksGoBottomToTopAndSkipState6)
{
    AddThree();
    windows[1]->SetState(kWindowSkipped);
    screen.Update();
    screen.ProcessInput();
    screen.Draw();
    // The mouse entries come first although Update is called before ProcessInput, so the screen's
    // method names don't match the windows' operations one to one.
    EXPECT_EQ(theCalls, (std::vector<std::string>{"W0 mouse", "W2 mouse", "W0 update", "W2 update", "W0 draw",
                                                  "W2 draw"}));
    EXPECT_EQ(screen.currentChild, windows[2]);
    windows[2]->SetState(kWindowSkipped);
    screen.Draw();
    EXPECT_EQ(screen.currentChild, windows[2]) << "a skipped window is still visited";
    // W2 stays skipped from above, so only W1 returns to the log.
    windows[1]->SetState(kWindowInactive);
    theCalls.clear();
    screen.Draw();
    EXPECT_EQ(theCalls, (std::vector<std::string>{"W0 draw", "W1 draw"})) << "only state 6 is skipped";
}

TEST_F(Screen, EmptyScreenWalksNothing)
{
    screen.Update();
    screen.ProcessInput();
    screen.Draw();
    EXPECT_TRUE(theCalls.empty());
    EXPECT_EQ(screen.currentChild, nullptr);
    EXPECT_EQ(screen.GetFocusWindow(), nullptr);
}

TEST_F(Screen, DeletingTheScreenDeletesItsWindows)
{
    // A screen of its own on the heap, since the fixture's is destroyed too late for the test body
    // to read the count.
    auto* other = new ScreenClass;
    other->AddWindow(new LoggedWindow("A", 1));
    other->AddWindow(new LoggedWindow("B", 1));
    delete other;
    EXPECT_EQ(theDeletedWindows, 2);
}

} // namespace
