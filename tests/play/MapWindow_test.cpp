// The map window's input: a press that moves less than 3 pixels on either axis is a click,
// more on both a box; every hot key leads to its controller command and, in a network game,
// its message, the message going out before the command acts; the edge-triggered toggles
// act once a press; the coordinate conversions.
#include "PlayTestEnv.h"
#include "core/Globals.h"

#include "data/WindowDefine.h"
#include "map/MapGrid.h"
#include "media/Input.h"
#include "objects/GameObject.h"
#include "play/HudPanel.h"
#include "play/MapWindow.h"
#include "play/OrderButtons.h"
#include "play/PlayMode.h"
#include "play/PlayScreen.h"
#include "play/control/AlertList.h"
#include "play/control/CommandSender.h"
#include "play/control/PlayerControl.h"
#include "play/control/SelectionGroups.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "support/Scenario.h"
#include "support/ScopedGlobal.h"
#include "support/WorldFixtures.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

// Every message the window sends, with what the controller held at that moment: the number
// of selected objects and of the members of group 0.
class RecordingSender : public CommandSenderClass {
public:
    struct Sent {
        std::string name;
        int32_t selected;
        int32_t group0;
    };
    void Note(const std::string& name)
    {
        sent.push_back({name, control ? control->selectionList->GetCount() : -1,
                        control ? control->selectionGroups->groups[0].GetCount() : -1});
    }
    void SendBoxSelect(int32_t, int32_t, int32_t, int32_t) override { Note("BoxSelect"); }
    void SendBoxSelectAdd(int32_t, int32_t, int32_t, int32_t) override { Note("BoxSelectAdd"); }
    void SendSelectInView(int32_t, int32_t, int32_t, int32_t) override { Note("SelectInView"); }
    void SendClick(int32_t, int32_t) override { Note("Click"); }
    void SendToggleSelect(int32_t, int32_t) override { Note("ToggleSelect"); }
    void SendSelectAllUnits() override { Note("SelectAllUnits"); }
    void SendSelectAllInfantry() override { Note("SelectAllInfantry"); }
    void SendSelectAllVehicles() override { Note("SelectAllVehicles"); }
    void SendSelectAllAircraft() override { Note("SelectAllAircraft"); }
    void SendSelectAllShips() override { Note("SelectAllShips"); }
    void SendSelectSameKind() override { Note("SelectSameKind"); }
    void SendDeselectAll() override { Note("DeselectAll"); }
    void SendStoreGroup(int16_t g) override { Note("StoreGroup " + std::to_string(g)); }
    void SendRecallGroup(int16_t g) override { Note("RecallGroup " + std::to_string(g)); }
    void SendBuildItemClick(int16_t, int16_t) override { Note("BuildItemClick"); }
    void SendBuildItemCancel(int16_t, int16_t) override { Note("BuildItemCancel"); }
    void SendPlaceBuilding(int32_t, int32_t, int32_t, int32_t) override { Note("PlaceBuilding"); }
    void SendAirDrop(int32_t, int32_t) override { Note("AirDrop"); }
    void SendCancelTarget() override { Note("CancelTarget"); }
    void SendCancelPlacement() override { Note("CancelPlacement"); }
    void SendRepairModeOn() override { Note("RepairModeOn"); }
    void SendRepairModeOff() override { Note("RepairModeOff"); }
    void SendSellModeOn() override { Note("SellModeOn"); }
    void SendSellModeOff() override { Note("SellModeOff"); }
    void SendAttackPosition(int32_t, int32_t) override { Note("AttackPosition"); }
    void SendScatter() override { Note("Scatter"); }
    void SendWaypoint(uint32_t state, int32_t, int32_t) override
    {
        Note("Waypoint " + std::to_string(state));
    }
    void SendPatrol(int32_t, int32_t) override { Note("Patrol"); }
    void SendStop() override { Note("Stop"); }
    void SendHold() override { Note("Hold"); }
    void SendAttackMove(int32_t, int32_t) override { Note("AttackMove"); }
    void SendGameSpeed() override { Note("GameSpeed"); }
    void SendChat(const std::string&) override { Note("Chat"); }
    void SendJoinTeam(uint32_t, uint32_t) override { Note("JoinTeam"); }
    void SendAllianceState(uint32_t, uint32_t, uint32_t) override { Note("AllianceState"); }
    void SendPlayerDefeated(const std::string&, int32_t, uint8_t) override { Note("PlayerDefeated"); }

    PlayerControlClass* control = nullptr;
    std::vector<Sent> sent;
};

// Virtual keys.
constexpr int32_t kShift = 0x10;
constexpr int32_t kCtrl = 0x11;
constexpr int32_t kAlt = 0x12;
constexpr int32_t kF9 = 0x78;

class MapWindow : public testing::Test {
protected:
    MapWindow()
    {
        tank = world.AddVehicle(0, {1, 1}, 570);
        second = world.AddVehicle(0, {2, 1}, 570);
        world.AddVehicle(1, {6, 6}, 570);
        data = std::make_unique<test::DefaultGameData>();
        control = world.Player(0)->controller;
        sender.control = control;
        // The play screen's map manager starts without a grid: the world's stays.
        MapGridClass* grid = theMapGrid;
        screen = std::make_unique<PlayScreenClass>();
        theMapGrid = grid;
        window = new MapWindowClass(screen.get(), test::MainMapDefinition());
        screen->AddWindow(window);
        screen->mainMapWindow = window;
        window->Maximise();
        window->ResetViewport();
        // Inside the view, clear of every scroll zone.
        input.cursorX = 200;
        input.cursorY = 200;
    }
    ~MapWindow() override
    {
        // The grid is the world's, not the map manager's to delete.
        theMapGrid = nullptr;
        screen.reset();
        data.reset();
    }

    // One frame of the window's input with these keys held.
    void Frame(const std::vector<int32_t>& keys = {})
    {
        for (uint8_t& k : input.keyTable) {
            k = 0;
        }
        for (int32_t k : keys) {
            input.keyTable[k] = static_cast<uint8_t>(k);
        }
        window->HandleMouse();
    }
    void Select(GameObjectClass* object)
    {
        object->selection = 2;
        control->selectionList->Add(object);
        control->state = kControlSelected;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& s : sender.sent) {
            names.push_back(s.name);
        }
        return names;
    }

    // Twelve columns of land: a map wider than the view is not needed for the keys.
    test::ScenarioWorld world{std::vector<std::string>(12, "............")};
    GameObjectClass* tank = nullptr;
    GameObjectClass* second = nullptr;
    std::unique_ptr<test::DefaultGameData> data;
    PlayerControlClass* control = nullptr;
    InputClass input;
    ScopedGlobal<InputClass*> input_{theInput, &input};
    ScopedGlobal<ScreenClass*> playScreen_{thePlayScreen, nullptr};
    RecordingSender sender;
    ScopedGlobal<CommandSenderClass*> sender_{theCommandSender, &sender};
    ScopedGlobal<int32_t> energyBar_{theEnergyBarOption, 1};
    ScopedGlobal<int32_t> lineOfSight_{theLineOfSight, 1};
    std::unique_ptr<PlayScreenClass> screen;
    MapWindowClass* window = nullptr;
};

// A press released 3 pixels right and 2 down is a click; 3 and 3 is a box.
TEST_F(MapWindow, ClickThreshold)
{
    struct Case {
        int32_t dx, dy;
        const char* sent;
    };
    const Case cases[] = {
        {3, 2, "Click"}, {2, 3, "Click"}, {3, 3, "BoxSelect"}, {-3, -3, "BoxSelect"}, {0, 0, "Click"}};
    for (const Case& c : cases) {
        sender.sent.clear();
        input.cursorX = 200;
        input.cursorY = 200;
        input.leftButton = 1;
        Frame();
        EXPECT_EQ(control->dragState, 1) << "armed";
        input.cursorX = 200 + c.dx;
        input.cursorY = 200 + c.dy;
        Frame();
        input.leftButton = 0;
        Frame();
        EXPECT_EQ(Names(), std::vector<std::string>{c.sent}) << c.dx << ", " << c.dy;
        EXPECT_EQ(control->dragState, 3);
        EXPECT_EQ(control->cursorId, 1);
    }
}

// Each key sends its message while the controller still holds what it held before, then
// the controller acts: the numbers are the selected objects and the members of group 0 at
// the send and after the frame.
TEST_F(MapWindow, HotKeysSendThenCommand)
{
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
        bool tankSelected; // before the key
        const char* sent;
        int32_t selectedAfter;
        int32_t group0After;
    };
    const Case cases[] = {
        {"Ctrl+1 stores group 0", {kCtrl, '1'}, true, "StoreGroup 0", 1, 1},
        {"2 recalls group 1", {'2'}, false, "RecallGroup 1", 1, 0},
        {"Alt+2 recalls group 1", {kAlt, '2'}, false, "RecallGroup 1", 1, 0},
        {"X scatters", {'X'}, true, "Scatter", 1, 0},
        {"Ctrl+A selects every unit", {kCtrl, 'A'}, false, "SelectAllUnits", 2, 0},
        {"Ctrl+I selects the infantry", {kCtrl, 'I'}, true, "SelectAllInfantry", 0, 0},
        {"Ctrl+V selects the vehicles", {kCtrl, 'V'}, false, "SelectAllVehicles", 2, 0},
        {"Ctrl+F selects the aircraft", {kCtrl, 'F'}, true, "SelectAllAircraft", 0, 0},
        {"Ctrl+S selects the ships", {kCtrl, 'S'}, true, "SelectAllShips", 0, 0},
        {"Ctrl+Z selects the same kind", {kCtrl, 'Z'}, true, "SelectSameKind", 2, 0},
        {"Ctrl+D selects what the view shows", {kCtrl, 'D'}, false, "SelectInView", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->DeselectAll();
        control->selectionGroups->ClearGroup(0);
        // Group 1 holds the tank.
        Select(tank);
        control->selectionGroups->StoreGroup(1);
        control->DeselectAll();
        if (c.tankSelected) {
            Select(tank);
        }
        const int32_t before = control->selectionList->GetCount();
        sender.sent.clear();
        Frame(c.keys);
        ASSERT_EQ(Names(), std::vector<std::string>{c.sent});
        EXPECT_EQ(sender.sent[0].selected, before) << "the message goes out first";
        EXPECT_EQ(sender.sent[0].group0, 0);
        EXPECT_EQ(control->selectionList->GetCount(), c.selectedAfter);
        EXPECT_EQ(control->selectionGroups->groups[0].GetCount(), c.group0After);
        Frame();
    }
}

// Held keys repeat: a recall held for three frames sends three times.
TEST_F(MapWindow, HeldKeysRepeat)
{
    Select(tank);
    control->selectionGroups->StoreGroup(1);
    for (int i = 0; i < 3; ++i) {
        Frame({'2'});
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"RecallGroup 1", "RecallGroup 1", "RecallGroup 1"}));
}

// E and L act once a press however long they are held; L not in a network game. Neither,
// nor the view keys, sends anything.
TEST_F(MapWindow, TogglesAndViewKeys)
{
    for (int i = 0; i < 3; ++i) {
        Frame({'E'});
    }
    EXPECT_EQ(theEnergyBarOption, 0);
    Frame();
    Frame({'E'});
    EXPECT_EQ(theEnergyBarOption, 1);
    Frame({'L'});
    Frame({'L'});
    EXPECT_EQ(theLineOfSight, 0);
    Frame();
    thePlayerList->gameMode = GameMode::Network;
    Frame({'L'});
    EXPECT_EQ(theLineOfSight, 0) << "no line-of-sight toggle in a network game";
    thePlayerList->gameMode = GameMode::SinglePlayer;

    // A bookmark of the view, and back to it.
    window->viewport.Set(0, 0, 2400, 2400, 480, 240, 513, 461);
    Frame({kCtrl, kF9 + 1});
    window->viewport.MoveOrigin(500, 500);
    Frame({kF9 + 1});
    EXPECT_EQ(window->viewport.originX, 480);
    EXPECT_EQ(window->viewport.originY, 240);
    Frame({kF9 + 2});
    EXPECT_EQ(window->viewport.originX, 480) << "an unset bookmark does nothing";
    // No home cell: H does nothing.
    Frame({'H'});
    EXPECT_EQ(window->viewport.originX, 480);
    EXPECT_TRUE(sender.sent.empty());
}

// Shift-clicks lay waypoints; releasing Shift commits them. The first point's message is
// mode 1, the others mode 2 after the step, the commit mode 3.
TEST_F(MapWindow, WaypointMessages)
{
    Select(tank);
    auto click = [&](int32_t x, int32_t y) {
        input.cursorX = x;
        input.cursorY = y;
        input.leftButton = 1;
        Frame({kShift});
        input.leftButton = 0;
        Frame({kShift});
    };
    click(300, 100);
    click(320, 120);
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Waypoint 1", "Waypoint 2", "Waypoint 3"}));
    EXPECT_EQ(control->waypointMode, 0);
}

// A right click in state 2 deselects; a right drag of more than 2 pixels on both axes
// scrolls and does not.
TEST_F(MapWindow, RightClickAndRightDrag)
{
    window->viewport.Set(0, 0, 2400, 2400, 480, 480, 513, 461);
    Select(tank);
    input.rightButton = 1;
    Frame();
    input.cursorX = 230;
    input.cursorY = 203;
    Frame();
    EXPECT_EQ(control->rightDragState, 2);
    EXPECT_EQ(window->viewport.originX, 480 + 3 * theScrollSpeed.x) << "scrolled toward the east";
    input.rightButton = 0;
    Frame();
    EXPECT_EQ(control->selectionList->GetCount(), 1);
    EXPECT_TRUE(sender.sent.empty());
    input.rightButton = 1;
    Frame();
    input.rightButton = 0;
    Frame();
    EXPECT_EQ(Names(), std::vector<std::string>{"DeselectAll"});
    EXPECT_EQ(control->selectionList->GetCount(), 0);
}

TEST_F(MapWindow, Coordinates)
{
    window->viewport.Set(0, 0, 2400, 2400, 100, 50, 513, 461);
    EXPECT_EQ(window->ScreenToWindow(10, 29).x, 110);
    EXPECT_EQ(window->ScreenToWindow(10, 29).y, 60);
    EXPECT_EQ(window->MapToScreen(110, 60).x, 10);
    EXPECT_EQ(window->MapToScreen(110, 60).y, 29);
    EXPECT_EQ(window->ScreenToMap(10, 29).x, 110 / 24);
    EXPECT_EQ(window->ScreenToMap(600, 470).x, 11) << "clamped to the map";
    EXPECT_EQ(window->ClampToView(600, 5).x, 512);
    EXPECT_EQ(window->ClampToView(600, 5).y, 19);
    window->CenterOn(1200, 1200);
    EXPECT_EQ(window->viewport.originX, 1200 - 256);
    EXPECT_EQ(window->viewport.originY, 1200 - 230);
}

} // namespace

namespace {

// Space centres the view on the newest battle alert; without one it does nothing.
TEST_F(MapWindow, SpaceCentresOnTheNewestAlert)
{
    AlertListClass alerts;
    ScopedGlobal<AlertListClass*> alerts_{theAlertList, &alerts};
    window->viewport.Set(0, 0, 2400, 2400, 0, 0, 513, 461);
    Frame({0x20});
    EXPECT_EQ(window->viewport.originX, 0) << "no alert";
    alerts.AddEngagementAlert(1200, 900);
    Frame();
    Frame({0x20});
    EXPECT_EQ(window->viewport.originX, 1200 - 513 / 2);
    EXPECT_EQ(window->viewport.originY, 900 - 461 / 2);
    EXPECT_TRUE(sender.sent.empty()) << "a view key sends nothing";
}

// A click with the panel's Patrol button down patrols and releases it; with Attack down it
// is a forced attack on the point, which releases Attack.
TEST_F(MapWindow, OrderButtonsTurnTheNextClickIntoTheirOrder)
{
    ASSERT_NE(screen->playModes, nullptr);
    ASSERT_NE(screen->playModes->controlPanel, nullptr);
    OrderButtonsClass& orders = *screen->playModes->controlPanel->orderButtons;
    const auto click = [&] {
        sender.sent.clear();
        input.leftButton = 1;
        Frame();
        input.leftButton = 0;
        Frame();
    };
    Select(tank);
    orders.patrolButton->state = 1;
    orders.holdButton->state = 1;
    click();
    EXPECT_EQ(orders.patrolButton->state, 0);
    EXPECT_EQ(orders.holdButton->state, 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"Patrol"});
    // Beside the tank, within its reach.
    input.cursorX = tank->centreX + 20;
    input.cursorY = tank->centreY + 19 + 20;
    orders.attackButton->state = 1;
    click();
    EXPECT_EQ(orders.attackButton->state, 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"AttackPosition"});
    click();
    EXPECT_EQ(Names(), std::vector<std::string>{"Click"}) << "the buttons are up again";
}

} // namespace
