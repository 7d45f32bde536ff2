// The command controller against a small world: the click dispatch (order, sound, result),
// box and toggle marks, groups after a member dies, waypoints, the harvester and carrier
// variants of the move order, the repair and sell modes, and the scatter that leaves
// theRandom alone.
#include "control/ControlWorld.h"

#include "core/ObjectRef.h"
#include "core/Random.h"
#include "map/MapGrid.h"
#include "media/Input.h"
#include "objects/Effect.h"
#include "objects/OreDepositList.h"
#include "objects/PointNode.h"
#include "objects/production/BuildItem.h"
#include "objects/production/RepairList.h"
#include "play/control/ControlRules.h"
#include "play/control/ControllerServices.h"
#include "play/control/SelectionGroups.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using test::Centre;
using test::ControlWorld;
using test::GivenOrder;
using test::PlayedSounds;

// Each test gets a fresh world and reads c, the local player's controller. SelectOnly, Hover and
// Point put the controller in a chosen state by writing its fields, so a test can then make one
// call and check only what that call did.
class Controller : public ::testing::Test {
protected:
    // The order of these members is a rule: the world is built from the scratch path and c is read
    // from the world, so each has to come after what it uses. They are destroyed in reverse, so
    // the directory outlives the world.
    test::ScratchDir scratch_;
    ControlWorld w{scratch_.Path()};
    PlayerControlClass* c = w.Controller();

    // Builds a selection without a click, so no order is given and no sound is played. An object's
    // mark, its place in the list and the controller's state belong together, so all three are
    // written here. The state is set inside the loop, which means an empty list keeps whatever
    // DeselectAll left.
    void SelectOnly(std::initializer_list<GameObjectClass*> objects)
    {
        c->DeselectAll();
        for (GameObjectClass* o : objects) {
            o->selection = kMarkSelected;
            c->selectionList->Add(o);
            c->state = kControlSelected;
        }
    }
    // Sets the object and the map point together, as if the cursor stood on the object's centre,
    // so the two can't disagree.
    void Hover(GameObjectClass* o)
    {
        c->hoveredObject = o;
        c->cursorMapPoint = {o->centreX, o->centreY};
    }
    // The hovered object has to be cleared: one left by an earlier Hover would make the next call
    // act on that object instead of the ground. The cell is turned into a map point at its centre.
    void Point(PointClass cell)
    {
        c->hoveredObject = nullptr;
        c->cursorMapPoint = Centre(cell);
    }
};

// ---- The click dispatch.

struct ClickCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    // Places the objects, sets the selection and the hovered object; answers the object
    // whose order is checked.
    std::function<GameObjectClass*(Controller&, ControlWorld&, PlayerControlClass*)> setUp;
    int32_t order;     // the order that object holds afterwards; 0 none
    const char* sound; // "" none
    // What LeftClick returns, which is not a success flag: in sell mode the building gets its
    // order and the chime is played, yet the result is 0.
    int result;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside ClickCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

// The set-ups in the table are lambdas outside the class and can't reach the fixture's protected
// helpers, so the using lines make them public here. ClickCase is declared earlier and names only
// Controller, hence the casts in the rows; they hold because the test body passes itself, which is
// a ClickDispatch.
class ClickDispatch : public Controller, public ::testing::WithParamInterface<ClickCase> {
public:
    using Controller::Hover;
    using Controller::Point;
    using Controller::SelectOnly;
};

// One row for each outcome of the dispatch. The object a row returns is not always the selected
// one: when loading, unloading or laying mines, the order goes to the hovered vehicle, so that one
// is checked.
const ClickCase kClickCases[] = {
    {"RepairTruckOnDamagedTank",
     [](Controller& t, ControlWorld& w, PlayerControlClass*) {
         GameObjectClass* damaged = w.Unit({3, 3});
         damaged->hitPoints = 40;
         GameObjectClass* truck = w.Unit({5, 3}, test::kRepairTruck);
         static_cast<ClickDispatch&>(t).SelectOnly({truck});
         static_cast<ClickDispatch&>(t).Hover(damaged);
         return truck;
     },
     1021, "SfMouse.wav", 1},
    // With a tank among the repair trucks the damaged vehicle is selected alone.
    {"MixedSelectionSelectsTheDamagedTank",
     [](Controller& t, ControlWorld& w, PlayerControlClass* c) {
         GameObjectClass* damaged = w.Unit({3, 3});
         damaged->hitPoints = 40;
         GameObjectClass* truck = w.Unit({5, 3}, test::kRepairTruck);
         GameObjectClass* tank = w.Unit({6, 3});
         static_cast<ClickDispatch&>(t).SelectOnly({truck, tank});
         static_cast<ClickDispatch&>(t).Hover(damaged);
         (void)c;
         // The truck is returned to show that it got no repair order: the click is used up (result
         // 1) by the new selection, with order 0 and no sound.
         return truck;
     },
     0, "", 1},
    {"EnemyIsAttacked",
     [](Controller& t, ControlWorld& w, PlayerControlClass*) {
         // The last argument is the owner: 1 places the unit on the enemy's side, and when it is
         // left out the unit is the local player's.
         GameObjectClass* enemy = w.Unit({8, 3}, test::kArmedTank, 1);
         GameObjectClass* tank = w.Unit({3, 3});
         static_cast<ClickDispatch&>(t).SelectOnly({tank});
         static_cast<ClickDispatch&>(t).Hover(enemy);
         return tank;
     },
     1011, "AttackMouse.wav", 1},
    {"EnemyWithNothingSelectedIsTheSingleSelection",
     [](Controller& t, ControlWorld& w, PlayerControlClass*) {
         // Nothing is selected here, and that is the only real difference from the row above:
         // without a unit to send, the same hover gives no order and no attack sound.
         GameObjectClass* enemy = w.Unit({8, 3}, test::kArmedTank, 1);
         static_cast<ClickDispatch&>(t).Hover(enemy);
         return enemy;
     },
     0, "", 1},
    {"OwnUnitIsSelected",
     [](Controller& t, ControlWorld& w, PlayerControlClass*) {
         GameObjectClass* tank = w.Unit({3, 3});
         static_cast<ClickDispatch&>(t).Hover(tank);
         return tank;
     },
     0, "", 1},
    {"UnitsIntoACarrier",
     [](Controller& t, ControlWorld& w, PlayerControlClass*) {
         GameObjectClass* carrier = w.Unit({8, 3}, test::kCarrier);
         GameObjectClass* tank = w.Unit({3, 3});
         static_cast<ClickDispatch&>(t).SelectOnly({tank});
         static_cast<ClickDispatch&>(t).Hover(carrier);
         return carrier;
     },
     1049, "SfMouse.wav", 1},
    {"CarrierWithPassengersUnloads",
     [](Controller& t, ControlWorld& w, PlayerControlClass*) {
         GameObjectClass* carrier = w.Unit({8, 3}, test::kCarrier);
         // The reference is put in by hand, with no unit driven in. It makes the carrier count as
         // loaded, and with a harvester selected the click gives 1050 (unload) instead of the 1049
         // of the row above.
         carrier->slots->AddTail(new ObjectRefClass(1, 5, test::kArmedTank, 99));
         GameObjectClass* harvester = w.Unit({3, 3}, test::kHarvester);
         static_cast<ClickDispatch&>(t).SelectOnly({harvester});
         static_cast<ClickDispatch&>(t).Hover(carrier);
         return carrier;
     },
     1050, "SfMouse.wav", 1},
    {"ReadyMineTankLays",
     [](Controller& t, ControlWorld& w, PlayerControlClass*) {
         GameObjectClass* mineTank = w.Unit({8, 3}, test::kMineTank);
         GameObjectClass* tank = w.Unit({3, 3});
         static_cast<ClickDispatch&>(t).SelectOnly({tank});
         static_cast<ClickDispatch&>(t).Hover(mineTank);
         return mineTank;
     },
     1058, "SfMouse.wav", 1},
    {"LoadedHarvesterDelivers",
     [](Controller& t, ControlWorld& w, PlayerControlClass*) {
         GameObjectClass* plant = w.Building({8, 8}, test::kPowerPlant);
         GameObjectClass* harvester = w.Unit({3, 3}, test::kHarvester);
         // The counter is the harvester's load. With 5 the click on the plant gives 1032; the next
         // row leaves it unset, and the same click gives no order, no sound and result 0.
         harvester->counter = 5;
         static_cast<ClickDispatch&>(t).SelectOnly({harvester});
         static_cast<ClickDispatch&>(t).Hover(plant);
         return harvester;
     },
     1032, "SfMouse.wav", 1},
    {"EmptyHarvesterOnAPlantIsNotUsed",
     [](Controller& t, ControlWorld& w, PlayerControlClass*) {
         GameObjectClass* plant = w.Building({8, 8}, test::kPowerPlant);
         GameObjectClass* harvester = w.Unit({3, 3}, test::kHarvester);
         static_cast<ClickDispatch&>(t).SelectOnly({harvester});
         static_cast<ClickDispatch&>(t).Hover(plant);
         return harvester;
     },
     0, "", 0},
    {"GroundIsNotUsed",
     [](Controller& t, ControlWorld& w, PlayerControlClass*) {
         GameObjectClass* tank = w.Unit({3, 3});
         static_cast<ClickDispatch&>(t).SelectOnly({tank});
         // A click on bare ground gives the selected tank no move order and returns 0. Moves come
         // from a separate call, IssueMoveOrder, tested further down.
         static_cast<ClickDispatch&>(t).Point({9, 9});
         return tank;
     },
     0, "", 0},
    {"SellModeSellsAndChimes",
     [](Controller& t, ControlWorld& w, PlayerControlClass* c) {
         GameObjectClass* factory = w.Building({8, 8});
         static_cast<ClickDispatch&>(t).Hover(factory);
         c->state = kControlSell;
         return factory;
     },
     1055, "SfMouse.wav", 0},
    {"SellModeOnAnEnemyBuildingOnlyChimes",
     [](Controller& t, ControlWorld& w, PlayerControlClass* c) {
         // The building belongs to the enemy, so it gets no order although the chime is heard. The
         // sound alone therefore doesn't prove that anything was sold.
         GameObjectClass* factory = w.Building({8, 8}, test::kFactory, 1);
         static_cast<ClickDispatch&>(t).Hover(factory);
         c->state = kControlSell;
         return factory;
     },
     0, "SfMouse.wav", 0},
};

TEST_P(ClickDispatch, GivesTheOrderTheSoundAndTheResult)
{
    const ClickCase& k = GetParam();
    GameObjectClass* checked = k.setUp(*this, w, c);
    // The list of sounds is shared, so it is cleared after the set-up and just before the click.
    // Only what the click itself plays is compared.
    PlayedSounds().clear();
    EXPECT_EQ(c->LeftClick(), k.result);
    EXPECT_EQ(GivenOrder(checked), k.order);
    // A row without a sound expects an empty list, not a list holding one empty name. Comparing
    // whole lists also catches a sound played twice or a second one added.
    const std::vector<std::string> sounds =
        *k.sound ? std::vector<std::string>{k.sound} : std::vector<std::string>{};
    EXPECT_EQ(PlayedSounds(), sounds);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickDispatch, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, ClickSelectionsLeaveTheirMarks)
{
    GameObjectClass* tank = w.Unit({3, 3});
    GameObjectClass* other = w.Unit({4, 3});
    GameObjectClass* enemy = w.Unit({8, 3}, test::kArmedTank, 1);
    Hover(enemy);
    EXPECT_EQ(c->LeftClick(), 1);
    // An enemy can be looked at but not commanded, so it gets its own mark and pointer. It stays
    // out of selectionList, and the state stays free.
    EXPECT_EQ(enemy->selection, kMarkSingle);
    EXPECT_EQ(c->singleSelection, enemy);
    EXPECT_FALSE(c->selectionList->HasItems());
    EXPECT_EQ(c->state, kControlFree);
    // Selecting an own unit drops the single selection.
    SelectOnly({other});
    Hover(tank);
    EXPECT_EQ(c->LeftClick(), 1);
    EXPECT_EQ(enemy->selection, kMarkUnselected);
    EXPECT_EQ(other->selection, kMarkUnselected);
    EXPECT_EQ(tank->selection, kMarkSelected);
    // One, not two: the click put the tank in the place of the unit selected before it instead of
    // adding to it.
    EXPECT_EQ(c->selectionList->GetCount(), 1);
    EXPECT_EQ(c->state, kControlSelected);
}

TEST_F(Controller, ARemotePlayersClickMakesNoSound)
{
    // The sides are swapped: the controller is player 1's, and its enemy is the local player's
    // unit. The fields are filled by hand because SelectOnly and Hover write only to the local
    // controller.
    PlayerControlClass* remote = w.Enemy()->controller;
    GameObjectClass* tank = w.Unit({3, 3}, test::kArmedTank, 1);
    GameObjectClass* enemy = w.Unit({8, 3});
    tank->selection = kMarkSelected;
    remote->selectionList->Add(tank);
    remote->state = kControlSelected;
    remote->hoveredObject = enemy;
    remote->cursorMapPoint = {enemy->centreX, enemy->centreY};
    EXPECT_EQ(remote->LeftClick(), 1);
    // The order must be the same as for a local click, since it changes the world. Only the sound
    // and the blink depend on who is sitting at this machine.
    EXPECT_EQ(GivenOrder(tank), 1011);
    EXPECT_TRUE(PlayedSounds().empty());
    // The blink marks the target only on the local player's own clicks.
    EXPECT_EQ(enemy->targetBlink, 0);
}

// An enemy out of the weapon's reach: the attack sends the tank towards it (the goal cell
// left at the tank's own cell would stop it where it stands).
TEST_F(Controller, AnAttackOnAFarEnemyDrivesThere)
{
    GameObjectClass* enemy = w.Unit({15, 3}, test::kArmedTank, 1);
    GameObjectClass* tank = w.Unit({3, 3});
    w.Register();
    const int32_t startX = tank->centreX;
    SelectOnly({tank});
    Hover(enemy);
    EXPECT_EQ(c->LeftClick(), 1);
    EXPECT_EQ(GivenOrder(tank), 1011);
    EXPECT_EQ(tank->goalCellX, 15) << "the target's cell";
    for (int tick = 0; tick < 200; ++tick) {
        w.world.Tick();
    }
    // More than 72 map units to the right is enough to tell driving from a small shift, and it
    // leaves open where exactly the tank stops to fire.
    EXPECT_GT(tank->centreX, startX + 3 * 24) << "order " << tank->order << ", action " << tank->action;
}

// ---- Boxes.

TEST_F(Controller, BoxSelectsOnlyOwnUnits)
{
    GameObjectClass* a = w.Unit({2, 2});
    GameObjectClass* b = w.Unit({3, 3});
    GameObjectClass* building = w.Building({4, 2});
    GameObjectClass* enemy = w.Unit({3, 2}, test::kArmedTank, 1);
    GameObjectClass* outside = w.Unit({9, 9});
    // Called once all objects are placed and before the first box. The tests here that select by
    // box or cell rectangle all do this first, while many that fill the selection by hand don't
    // need it.
    w.Register();
    c->dragStart = {2 * test::kCell, 2 * test::kCell};
    // The box covers columns 2 to 4 and rows 2 to 3; the minus one keeps the far corner on the
    // last pixel of those cells. The building and the enemy lie inside it, so they are left out
    // for what they are, not for where they stand.
    c->cursorMapPoint = {5 * test::kCell - 1, 4 * test::kCell - 1};
    c->BoxSelect();
    EXPECT_EQ(c->selectionList->GetCount(), 2);
    EXPECT_EQ(a->selection, kMarkSelected);
    EXPECT_EQ(b->selection, kMarkSelected);
    EXPECT_EQ(building->selection, kMarkUnselected);
    EXPECT_EQ(enemy->selection, kMarkUnselected);
    EXPECT_EQ(outside->selection, kMarkUnselected);
    EXPECT_EQ(c->state, kControlSelected);
    // A box with nothing of the player's leaves the state free.
    c->dragStart = {12 * test::kCell, 8 * test::kCell};
    c->cursorMapPoint = {14 * test::kCell, 10 * test::kCell};
    c->BoxSelect();
    EXPECT_FALSE(c->selectionList->HasItems());
    EXPECT_EQ(c->state, kControlFree);
    // A plain box replaces the selection even when it finds nothing, so units selected earlier
    // lose their marks too.
    EXPECT_EQ(a->selection, kMarkUnselected);
}

TEST_F(Controller, ToggleBoxRemovesTheSelectedAndAddsTheOthers)
{
    GameObjectClass* selected = w.Unit({2, 2});
    GameObjectClass* fresh = w.Unit({3, 2});
    GameObjectClass* kept = w.Unit({9, 9});
    w.Register();
    SelectOnly({selected, kept});
    // The box is drawn backwards, from the bottom right.
    c->dragStart = {4 * test::kCell - 1, 3 * test::kCell - 1};
    // The corners span columns 2 and 3 of row 2, whichever comes first. The first two units are
    // inside, and the one at {9, 9} is outside and has to keep its mark.
    c->cursorMapPoint = {2 * test::kCell, 2 * test::kCell};
    c->BoxSelectToggle();
    EXPECT_EQ(selected->selection, kMarkUnselected);
    EXPECT_EQ(fresh->selection, kMarkSelected);
    EXPECT_EQ(kept->selection, kMarkSelected);
    // Two before and two after: one left and one joined. The count alone would also fit a box that
    // did nothing, so the marks are checked as well.
    EXPECT_EQ(c->selectionList->GetCount(), 2);
    EXPECT_FALSE(c->selectionList->Contains(selected));
    // Toggling the only selected unit away empties the selection: state 1.
    SelectOnly({selected});
    c->dragStart = {2 * test::kCell, 2 * test::kCell};
    // The box covers only a few pixels in the corner of the unit's cell, and that is enough to
    // catch it.
    c->cursorMapPoint = {2 * test::kCell + 5, 2 * test::kCell + 5};
    c->BoxSelectToggle();
    EXPECT_FALSE(c->selectionList->HasItems());
    EXPECT_EQ(c->state, kControlFree);
    EXPECT_EQ(selected->selection, kMarkUnselected);
}

TEST_F(Controller, CtrlClickToggles)
{
    GameObjectClass* tank = w.Unit({2, 2});
    GameObjectClass* building = w.Building({6, 6});
    Hover(tank);
    c->ToggleSelectHovered();
    EXPECT_EQ(tank->selection, kMarkSelected);
    EXPECT_EQ(c->state, kControlSelected);
    c->ToggleSelectHovered();
    EXPECT_EQ(tank->selection, kMarkUnselected);
    EXPECT_EQ(c->state, kControlFree);
    Hover(building);
    // A building can't be toggled into the selection, even though it is the player's own and
    // nothing else is selected.
    c->ToggleSelectHovered();
    EXPECT_EQ(building->selection, kMarkUnselected);
}

// ---- Groups.

TEST_F(Controller, GroupsAfterAMemberDies)
{
    GameObjectClass* a = w.Unit({2, 2});
    GameObjectClass* b = w.Unit({4, 2});
    GameObjectClass* enemy = w.Unit({8, 8}, test::kArmedTank, 1);
    SelectionGroupsClass* groups = c->selectionGroups;
    SelectOnly({a, b});
    groups->StoreGroup(0);
    groups->StoreGroup(2);
    // selectMark holds the group's number plus one, and 0 means no group. Storing in group 0 and
    // then in group 2 leaves 3, the later number, though the unit stays a member of both groups.
    EXPECT_EQ(a->selectMark, 3);
    // Group 0 still recalls both and writes its own number.
    groups->SelectGroup(0);
    EXPECT_EQ(c->selectionList->GetCount(), 2);
    EXPECT_EQ(a->selectMark, 1);
    // The answer is the middle of the members: the units stand in columns 2 and 4 of one row, so
    // the point falls in the middle of column 3 at their common height.
    EXPECT_EQ(groups->GetGroupBounds(0), (PointClass{(a->centreX + b->centreX) / 2, a->centreY}));

    // b dies: the kind's pass takes it out of the selection and of every group.
    b->hitPoints = 0;
    b->lifeState = LifeState::Dying;
    // Removal may take several ticks, so the loop waits for the kind's list to fall from two units
    // to one and gives up after 40. The assertion below turns that timeout into a failure. From
    // there on the test no longer touches b.
    for (int i = 0;
         i < 40 && w.Local()->GetObjectKind(Category::Vehicle, test::kArmedTank)->objects.GetCount() > 1;
         ++i) {
        w.world.Tick();
    }
    ASSERT_EQ(w.Local()->GetObjectKind(Category::Vehicle, test::kArmedTank)->objects.GetCount(), 1);
    EXPECT_EQ(c->selectionList->GetCount(), 1);
    groups->SelectGroup(2);
    EXPECT_EQ(c->selectionList->GetCount(), 1);
    EXPECT_EQ(c->selectionList->GetHead(), a);
    EXPECT_EQ(groups->GetGroupBounds(2), (PointClass{a->centreX, a->centreY}));
    // Group 0 was not recalled after the death, so its count shows that b was taken out at once
    // and not only when a group is next selected.
    EXPECT_EQ(groups->groups[0].GetCount(), 1);

    // An enemy in a group is kept but not selected.
    groups->groups[1].AddTail(enemy);
    groups->SelectGroup(1);
    EXPECT_FALSE(c->selectionList->HasItems());
    EXPECT_EQ(c->state, kControlFree);
    EXPECT_EQ(groups->groups[1].GetCount(), 1);
    groups->groups[1].RemoveAll();

    // Storing an empty selection empties the group and clears its numbers.
    groups->SelectGroup(2);
    EXPECT_EQ(a->selectMark, 3);
    c->DeselectAll();
    groups->StoreGroup(2);
    EXPECT_FALSE(groups->groups[2].HasItems());
    // This point stands for an empty group. It is not the {-1, -1} that an unset bookmark gives,
    // so a caller has to test for each one separately.
    EXPECT_EQ(groups->GetGroupBounds(2), (PointClass{-1000, -1000}));
}

TEST_F(Controller, BookmarksAndGroupNumbersOutsideTheRange)
{
    SelectionGroupsClass* groups = c->selectionGroups;
    EXPECT_EQ(groups->GetBookmark(3), (PointClass{-1, -1}));
    groups->SetBookmark(3, 100, 200);
    EXPECT_EQ(groups->GetBookmark(3), (PointClass{100, 200}));
    groups->SetBookmark(4, 1, 1);
    groups->SetBookmark(-1, 1, 1);
    // An index out of range reads like a bookmark that was never set. The two writes before it, to
    // 4 and to -1, are ignored; valid slots end at 3.
    EXPECT_EQ(groups->GetBookmark(4), (PointClass{-1, -1}));
    GameObjectClass* a = w.Unit({2, 2});
    SelectOnly({a});
    // Group numbers are checked before use: storing in 7 must not leave the mark 8 on the unit,
    // and recalling -2 must do nothing.
    groups->StoreGroup(7);
    groups->SelectGroup(-2);
    EXPECT_EQ(a->selectMark, 0);
}

// ---- Waypoints.

TEST_F(Controller, WaypointsGiveTheirOrderAndQueue)
{
    GameObjectClass* tank = w.Unit({2, 2});
    GameObjectClass* building = w.Building({8, 8});
    SelectOnly({tank});
    // The mode drives WaypointStep: 1 starts a new list with the first point and moves on to 2, 2
    // adds a point on each call, and 3 gives the order and returns to 0.
    c->waypointMode = 1;
    Point({4, 4});
    // The starting step returns 0 although it does store its point, as the count of three further
    // down shows. In mode 2 the result tells whether a point was added.
    EXPECT_EQ(c->WaypointStep(), 0);
    EXPECT_EQ(c->waypointMode, 2);
    Point({6, 4});
    EXPECT_EQ(c->WaypointStep(), 1);
    // Water, a blocked cell and a building add no point.
    Point({17, 4});
    EXPECT_EQ(c->WaypointStep(), 0);
    Point({10, 5});
    EXPECT_EQ(c->WaypointStep(), 0);
    Hover(building);
    EXPECT_EQ(c->WaypointStep(), 0);
    Point({6, 8});
    EXPECT_EQ(c->WaypointStep(), 1);
    // The points at {4, 4}, {6, 4} and {6, 8}; the three refused steps between them left nothing
    // behind and did not end the mode.
    ASSERT_EQ(c->waypointList->GetCount(), 3);
    c->waypointMode = 3;
    EXPECT_EQ(c->WaypointStep(), 1);
    EXPECT_EQ(c->waypointMode, 0);
    EXPECT_EQ(GivenOrder(tank), 1059);
    EXPECT_EQ(tank->targetX, Centre({4, 4}).x);
    // The first of the three points becomes the tank's target at once, so only the other two wait
    // in its queue, with {6, 4} at the head.
    ASSERT_EQ(tank->waypoints->GetCount(), 2);
    const auto* next = static_cast<const PointNodeClass*>(tank->waypoints->GetHead());
    EXPECT_EQ(next->x, Centre({6, 4}).x);
    // The controller keeps its points until the next start.
    EXPECT_EQ(c->waypointList->GetCount(), 3);
    c->waypointMode = 1;
    // Starting on a building adds no point but still empties the old list, so the clearing has to
    // come before the check of the point.
    c->hoveredObject = building;
    c->WaypointStep();
    EXPECT_FALSE(c->waypointList->HasItems());
}

TEST_F(Controller, PatrolAttackMoveStopAndHold)
{
    GameObjectClass* tank = w.Unit({2, 2});
    GameObjectClass* carrier = w.Unit({3, 2}, test::kCarrier);
    GameObjectClass* enemy = w.Unit({8, 8}, test::kArmedTank, 1);
    SelectOnly({tank, carrier});
    Hover(enemy);
    // Both orders need open ground: a hovered object refuses them, even an enemy. The cell at {17,
    // 3} is refused as well, and after all three tries the tank still has no order.
    EXPECT_EQ(c->Patrol(), 0);
    EXPECT_EQ(c->AttackMove(), 0);
    Point({17, 3});
    EXPECT_EQ(c->Patrol(), 0);
    EXPECT_EQ(GivenOrder(tank), 0);
    Point({6, 6});
    EXPECT_EQ(c->Patrol(), 1);
    EXPECT_EQ(GivenOrder(tank), 1060);
    EXPECT_EQ(GivenOrder(carrier), 0);
    ASSERT_EQ(tank->waypoints->GetCount(), 1);
    // The one queued point is where the tank stands now. With the target at {6, 6} this gives the
    // patrol its second end to return to.
    EXPECT_EQ(static_cast<PointNodeClass*>(tank->waypoints->GetHead())->x, tank->centreX);
    EXPECT_EQ(c->AttackMove(), 1);
    EXPECT_EQ(GivenOrder(tank), 1063);
    c->HoldSelection();
    EXPECT_EQ(GivenOrder(tank), 1061);
    c->StopSelection();
    EXPECT_EQ(GivenOrder(tank), 1003);
}

TEST_F(Controller, BuildersHelpAHeldBuilding)
{
    GameObjectClass* site = w.Building({8, 8});
    site->lifeState = LifeState::Arriving;
    site->kindObject->producerKind = 530;
    BuildItemClass item(w.Local(), Category::Building, test::kFactory, 0, 0, 0);
    item.state = 4;
    // The item lives on the test's stack while the world and its objects outlive the test body.
    // Each pointer to it therefore has to be cleared at the end, or the world would keep the
    // address of a dead object.
    site->buildItem = &item;
    GameObjectClass* builder = w.Unit({2, 2}, 530);
    GameObjectClass* busy = w.Unit({3, 2}, 530);
    // A unit in the middle of an action is passed over, though its kind matches the site's
    // producerKind. The tank is idle but of the wrong kind, so one helper is left.
    busy->action = 9;
    GameObjectClass* tank = w.Unit({4, 2});
    SelectOnly({builder, busy, tank});
    Hover(site);
    EXPECT_EQ(c->CanHelpBuild(), 1);
    EXPECT_EQ(c->LeftClick(), 1);
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"SfMouse.wav"});
    // The qualified name asks the base list for its own count, whatever the group class declares
    // under the same name.
    EXPECT_EQ(item.group->PtrListClass::GetCount(), 1);
    EXPECT_EQ(builder->buildItem, &item);
    EXPECT_EQ(busy->buildItem, nullptr);
    EXPECT_EQ(item.state, 15);
    // Once it is in the group there is nothing more to help with.
    EXPECT_EQ(c->CanHelpBuild(), 0);
    item.group->RemoveAll();
    builder->buildItem = nullptr;
    site->buildItem = nullptr;
}

TEST_F(Controller, BuildItemsGatherTheSelectedBuilders)
{
    BuildItemClass item(w.Local(), Category::Building, test::kFactory, 0, 0, 0);
    GameObjectClass* first = w.Unit({2, 2}, 530);
    GameObjectClass* second = w.Unit({3, 2}, 530);
    GameObjectClass* busy = w.Unit({4, 2}, 530);
    busy->action = 9;
    GameObjectClass* tank = w.Unit({5, 2});
    SelectOnly({first, second, busy, tank});
    EXPECT_EQ(c->FindSelectedObject(Category::Vehicle, 530), first);
    first->buildItem = &item;
    // The first unit now has a build item, so the search passes over it and answers the next idle
    // one in selection order. The pointer is cleared again so that both can join the group below.
    EXPECT_EQ(c->FindSelectedObject(Category::Vehicle, 530), second);
    first->buildItem = nullptr;

    c->BeginGroupSetLocation(&item, first);
    EXPECT_EQ(item.group->PtrListClass::GetCount(), 2);
    EXPECT_EQ(second->buildItem, &item);
    EXPECT_EQ(busy->buildItem, nullptr);
    // Only the builders that joined stay selected. The busy one and the tank lose their marks, so
    // the location chosen next concerns the group alone.
    EXPECT_EQ(c->selectionList->GetCount(), 2);
    EXPECT_EQ(tank->selection, kMarkUnselected);
    EXPECT_EQ(busy->selection, kMarkUnselected);
    EXPECT_EQ(c->state, kControlSetLocation);
    EXPECT_EQ(c->cursorId, 7);
    EXPECT_EQ(c->pendingBuildItem, &item);
    c->EndMode();
    // The builders are still selected, so leaving the mode goes back to the selected state and not
    // to free. The group itself stays, which is why it is emptied at the end.
    EXPECT_EQ(c->state, kControlSelected);
    EXPECT_EQ(c->pendingBuildItem, nullptr);

    // A builder selected afterwards joins with its links emptied.
    BuildItemClass other(w.Local(), Category::Building, test::kFactory, 0, 0, 0);
    GameObjectClass* third = w.Unit({6, 2}, 530);
    third->links->AddTail(new ObjectRefClass(2, 5, 570, 1));
    SelectOnly({third});
    EXPECT_EQ(c->AddSelectionToGroup(&other, third), 1);
    EXPECT_EQ(other.group->PtrListClass::GetCount(), 1);
    EXPECT_FALSE(third->links->HasItems());
    // The same unit is already in the group, so nothing is added and the answer is 0.
    EXPECT_EQ(c->AddSelectionToGroup(&other, third), 0);
    // Both items end with this function. The members' pointers are cleared while the groups can
    // still be walked, and only then are the lists emptied.
    for (BuildItemClass* i : {&item, &other}) {
        for (ObjectBaseClass* member : *i->group) {
            static_cast<GameObjectClass*>(member)->buildItem = nullptr;
        }
        i->group->RemoveAll();
    }
}

TEST_F(Controller, TheBigBowlTakesAFiringPosition)
{
    GameObjectClass* bowl = w.Unit({2, 6}, 724);
    GameObjectClass* enemy = w.Unit({12, 6}, test::kArmedTank, 1);
    SelectOnly({bowl});
    Hover(enemy);
    EXPECT_EQ(c->LeftClick(), 1);
    // A click on an enemy gives an armed tank 1011; this kind gets 1064 instead, with a point on
    // the ground as its target.
    EXPECT_EQ(GivenOrder(bowl), 1064);
    // Two cells toward the enemy, at a cell's centre.
    EXPECT_EQ(bowl->targetX % test::kCell, test::kCell / 2);
    EXPECT_GT(bowl->targetX, bowl->centreX);
    EXPECT_LE(std::abs(bowl->targetY - bowl->centreY), test::kCell);
}

// ---- Move variants.

TEST_F(Controller, HarvesterAndCarrierVariants)
{
    GameObjectClass* harvester = w.Unit({2, 2}, test::kHarvester);
    GameObjectClass* carrier = w.Unit({2, 8}, test::kCarrier);
    const PointClass ore = Centre({7, 2});
    // Ore is an entry in a global list at a map point, not a property of the cell. It makes the
    // difference between the two clicks: {5, 2} gives a plain move, and {7, 2} gives 1026.
    theOreDepositList->AddTail(new EffectClass(1, 17, 5500, 0, 0, ore.x, ore.y));
    SelectOnly({harvester});
    Point({5, 2});
    c->IssueMoveOrder();
    EXPECT_EQ(GivenOrder(harvester), 1000);
    Point({7, 2});
    c->IssueMoveOrder();
    EXPECT_EQ(GivenOrder(harvester), 1026);

    SelectOnly({carrier});
    Point({6, 8}); // four cells away: it drives
    c->IssueMoveOrder();
    EXPECT_EQ(GivenOrder(carrier), 1000);
    Point({8, 8}); // six cells away: it travels under ground
    c->IssueMoveOrder();
    EXPECT_EQ(GivenOrder(carrier), 1052);
    // The last move is wiped by hand. Otherwise its 1052 could still be read afterwards, and a
    // refused move would look like a new one.
    carrier->pendingStep = 0;
    carrier->order = kNoOrder;
    Point({10, 5}); // a cell it cannot enter: no order
    c->IssueMoveOrder();
    EXPECT_EQ(GivenOrder(carrier), 0);
}

TEST_F(Controller, AttackPositionNeedsAUnitInRange)
{
    GameObjectClass* tank = w.Unit({2, 2});
    GameObjectClass* truck = w.Unit({3, 2}, test::kUnarmedTruck);
    SelectOnly({tank, truck});
    Point({12, 10});
    PlayedSounds().clear();
    EXPECT_EQ(c->AttackPosition(), 0);
    EXPECT_EQ(GivenOrder(tank), 0);
    Point({4, 3}); // within the tank's 100 pixels
    // One unit in range is enough for a result of 1: the tank fires at the ground, and the unarmed
    // truck beside it gets no order. Unlike an attack by LeftClick, this plays no sound.
    EXPECT_EQ(c->AttackPosition(), 1);
    EXPECT_EQ(GivenOrder(tank), 1056);
    EXPECT_EQ(GivenOrder(truck), 0);
    EXPECT_TRUE(PlayedSounds().empty());
}

// ---- Modes.

TEST_F(Controller, RepairAndSellModes)
{
    GameObjectClass* factory = w.Building({8, 8});
    factory->hitPoints = 120;
    GameObjectClass* whole = w.Building({12, 8});
    c->state = kControlRepair;
    Hover(factory);
    EXPECT_EQ(c->LeftClick(), 0);
    EXPECT_EQ(w.Local()->repairList->GetCount(), 1);
    // The second click on the same building takes it off the repair list again. Both clicks return
    // 0, so only the list's count tells them apart.
    EXPECT_EQ(c->LeftClick(), 0);
    EXPECT_EQ(w.Local()->repairList->GetCount(), 0);
    // A building at full strength is not repaired, but the click still chimes.
    Hover(whole);
    PlayedSounds().clear();
    EXPECT_EQ(c->LeftClick(), 0);
    EXPECT_EQ(w.Local()->repairList->GetCount(), 0);
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"SfMouse.wav"});

    // The right button leaves the mode on the local controller only.
    InputClass input;
    // Swaps the global input for the local one and puts the old one back when the test ends. The
    // input is declared first so that it outlives the swap.
    test::ScopedGlobal<InputClass*> inputSet(theInput, &input);
    input.rightButton = 1;
    PlayerControlClass* remote = w.Enemy()->controller;
    remote->state = kControlSell;
    remote->Update();
    EXPECT_EQ(remote->state, kControlSell);
    c->state = kControlSell;
    c->Update();
    EXPECT_EQ(c->state, kControlFree);
    c->state = kControlRepair;
    c->Update();
    EXPECT_EQ(c->state, kControlFree);
}

TEST_F(Controller, TheTickEndsAnEmptySelection)
{
    GameObjectClass* tank = w.Unit({2, 2});
    SelectOnly({tank});
    c->cursorId = 6;
    // Empties the list behind the controller's back: DeselectAll would also reset the state.
    // Update then finds the selected state with nothing in it and resets the state, the cursor and
    // the hovered object.
    c->selectionList->RemoveAll();
    c->hoveredObject = tank;
    c->Update();
    EXPECT_EQ(c->state, kControlFree);
    EXPECT_EQ(c->cursorId, 1);
    EXPECT_EQ(c->hoveredObject, nullptr);
}

TEST_F(Controller, CategoryAndSameKindSelections)
{
    GameObjectClass* tank = w.Unit({2, 2});
    GameObjectClass* tank2 = w.Unit({9, 9});
    GameObjectClass* truck = w.Unit({3, 2}, test::kUnarmedTruck);
    GameObjectClass* harvester = w.Unit({4, 2}, test::kHarvester);
    GameObjectClass* mineTank = w.Unit({5, 2}, test::kMineTank);
    GameObjectClass* leaving = w.Unit({6, 2});
    // This action keeps the unit out of both selections below, though it is the player's own and
    // of the same kind as the two tanks.
    leaving->action = 115;
    w.Unit({7, 2}, test::kArmedTank, 1);
    c->SelectAllUnits();
    EXPECT_EQ(c->selectionList->GetCount(), 3);
    EXPECT_TRUE(c->selectionList->Contains(tank) && c->selectionList->Contains(tank2) &&
                c->selectionList->Contains(mineTank));
    EXPECT_FALSE(c->selectionList->Contains(truck) || c->selectionList->Contains(harvester));
    SelectOnly({harvester, tank});
    c->SelectSameKind();
    // The harvester comes first in the selection, yet the tank's kind is the one that is widened:
    // the harvester drops out and the second tank joins.
    EXPECT_EQ(c->selectionList->GetCount(), 2);
    EXPECT_EQ(harvester->selection, kMarkUnselected);
    EXPECT_EQ(tank2->selection, kMarkSelected);
    w.Register();
    c->SelectInCellRect(0, 0, 5, 5);
    EXPECT_EQ(c->selectionList->GetCount(), 2); // the tank and the mine tank
    // A rectangle off the map selects nothing and walks nothing.
    c->SelectInCellRect(1000000, 0, 2000000000, 5);
    EXPECT_FALSE(c->selectionList->HasItems());
}

TEST_F(Controller, DragsTellAClickFromABox)
{
    c->dragState = 1;
    c->dragStart = {100, 100};
    // The distance has to be large enough on both axes: 3 and 3 pass, while 2 and 40 or 40 and -2
    // fail. A long but flat drag still counts as a click, and outside dragState 1 no distance is
    // enough.
    EXPECT_EQ(c->IsDragFarEnough(103, 103), 1);
    EXPECT_EQ(c->IsDragFarEnough(102, 140), 0);
    EXPECT_EQ(c->IsDragFarEnough(140, 98), 0);
    c->dragState = 2;
    EXPECT_EQ(c->IsDragFarEnough(140, 140), 0);
}

// ---- Scatter.

TEST_F(Controller, ScatterLeavesTheRandomSourceAlone)
{
    GameObjectClass* a = w.Unit({6, 6});
    GameObjectClass* b = w.Unit({7, 6});
    SelectOnly({a, b});
    test::ScopedGlobal<uint32_t> turn(theTurnNumber, 12);
    const uint64_t before = w.world.Hash();
    const int32_t seed = theRandom->seed;
    const int32_t calls = theRandom->calls;
    c->ScatterSelection();
    // The random source is shared by the whole game, so a draw here would shift each later random
    // result. The changed world hash below shows that the scatter did take effect.
    EXPECT_EQ(theRandom->seed, seed);
    EXPECT_EQ(theRandom->calls, calls);
    EXPECT_NE(w.world.Hash(), before);
    EXPECT_EQ(GivenOrder(a), 1000);
    // The cell comes from the turn, the sender and the object: the same again.
    const PointClass first{a->targetX, a->targetY};
    // Wiped so that the comparison proves the second call wrote the target again and did not just
    // leave the old value.
    a->targetX = 0;
    c->ScatterSelection();
    EXPECT_EQ((PointClass{a->targetX, a->targetY}), first);
    // The unit stands in column 6, so the scatter may send it at most seven columns to either
    // side.
    EXPECT_LE(std::abs(a->targetX / test::kCell - 6), 7);
}

TEST(ScatterHash, SpreadsOverTurnsSendersAndObjects)
{
    // The same three inputs have to give the same value on every machine. The other lines change
    // the turn, the sender and the object one at a time, so a hash that ignored one of them would
    // fail.
    EXPECT_EQ(control::ScatterHash(5, 1, 9), control::ScatterHash(5, 1, 9));
    EXPECT_NE(control::ScatterHash(5, 1, 9), control::ScatterHash(6, 1, 9));
    EXPECT_NE(control::ScatterHash(5, 1, 9), control::ScatterHash(5, 2, 9));
    EXPECT_NE(control::ScatterHash(5, 1, 9), control::ScatterHash(5, 1, 10));
}

} // namespace

namespace {

// The world's questions about the selection get the controller's answers.
class AnsweringServices : public ControllerServicesClass {
public:
    int IsAttackOrderDown() override { return 0; }
    PointClass FindScatterPoint(PlayerClass*, GameObjectClass*, int32_t, int32_t, int32_t, int32_t) override
    {
        return {-1, -1};
    }
    int BuildStructure(PlayerClass*, int16_t) override { return 0; }
};

TEST_F(Controller, TheWorldsQuestionsGetTheControllersAnswers)
{
    AnsweringServices services;
    GameObjectClass* damaged = w.Unit({3, 3});
    damaged->hitPoints = 40;
    GameObjectClass* truck = w.Unit({5, 3}, test::kRepairTruck);
    GameObjectClass* carrier = w.Unit({8, 3}, test::kCarrier);
    SelectOnly({truck});
    EXPECT_EQ(services.SelectionCanRepair(c, damaged), 1);
    // The truck is at full strength and is itself the selection, so there is nothing to repair.
    EXPECT_EQ(services.SelectionCanRepair(c, truck), 0);
    EXPECT_EQ(services.CanLoadSelectionInto(c, carrier), 1);
    EXPECT_EQ(services.HasPassengers(c, carrier), 0);
    EXPECT_EQ(services.CanHelpBuild(c, carrier), 0);
    // A missing controller is answered with 0, so the null check has to come before the selection
    // is read.
    EXPECT_EQ(services.SelectionCanHeal(nullptr, damaged), 0);
}

} // namespace
