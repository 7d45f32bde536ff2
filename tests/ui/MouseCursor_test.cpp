// The animated mouse cursor: the image chosen from the local controller's state, the
// animation on the millisecond clock, and the save-under that moves the cursor on the
// shown frame without leaving a trace, clipped at the screen's edges.
#include "core/FrameClock.h"
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"
#include "data/Surface.h"
#include "map/MapGrid.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/PaletteEffect.h"
#include "media/SpriteHelpers.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "support/KindRows.h"
#include "support/ScopedGlobal.h"
#include "support/StrictWorldServices.h"
#include "support/TestEnv.h"
#include "tools/content/CursorSprites.h"
#include "ui/MouseCursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// --- The world the cursor reads ---

// The questions of the image choice, answered by the bits of a case.
enum Answer : unsigned {
    // Each bit is the reply of one override in CursorServices. A case may set several to show
    // which question wins: with nothing selected, kLoad and kPassengers together give image 11,
    // kPassengers alone 26.
    kLoad = 1 << 0,
    kPassengers = 1 << 1,
    kRepair = 1 << 2,
    kHeal = 1 << 3,
    kDock = 1 << 4,
    kMineTank = 1 << 5,
    kHelpBuild = 1 << 6,
    kDeliverOre = 1 << 7,
    kAttackButton = 1 << 8,
};

// The replies ignore the player and the object passed in, so a case decides them through its bits,
// whatever selection Arrange built. A question that the image choice newly asks needs an override
// and a bit here.
class CursorServices : public test::StrictWorldServices {
public:
    int CanLoadSelectionInto(PlayerControlClass*, const GameObjectClass*) override { return Has(kLoad); }
    int HasPassengers(PlayerControlClass*, const GameObjectClass*) override { return Has(kPassengers); }
    int SelectionCanRepair(PlayerControlClass*, const GameObjectClass*) override { return Has(kRepair); }
    int SelectionCanHeal(PlayerControlClass*, const GameObjectClass*) override { return Has(kHeal); }
    int SelectionCanDockAt(PlayerControlClass*, const GameObjectClass*) override { return Has(kDock); }
    int IsMineTankReady(PlayerControlClass*, const GameObjectClass*) override { return Has(kMineTank); }
    int CanHelpBuild(PlayerControlClass*, const GameObjectClass*) override { return Has(kHelpBuild); }
    int SelectionCanDeliverOre(PlayerControlClass*, const GameObjectClass*) override
    {
        return Has(kDeliverOre);
    }
    int IsAttackOrderDown() override { return Has(kAttackButton); }

    // Brings the masked bit down to 1 or 0: kAttackButton is 256 in the mask but is answered as 1,
    // like the other questions.
    int Has(unsigned bit) const { return (answers & bit) ? 1 : 0; }

    unsigned answers = 0;
};

// Kinds of the fixture's data rows: an armed tank reaching 50 pixels, an unarmed one, an
// armed aircraft reaching nothing, a harvester, a mine layer, infantry, a ship and a
// building of 200 hit points.
constexpr int16_t kArmedTank = 100;
// Its row has the same reach and hit points as the armed tank's and differs in the weapon alone,
// so a different image for the two comes from the weapon.
constexpr int16_t kUnarmedTank = 101;
constexpr int16_t kHarvester = 610;
constexpr int16_t kMineLayer = 724;
constexpr int16_t kFighter = 30;
constexpr int16_t kSoldier = 1;
constexpr int16_t kBoat = 800;
constexpr int16_t kFactory = 400;

// The map: 10 x 10 cells of 24 pixels, all land in view, but cell (7, 7) dark, cell (5, 5)
// water and cell (3, 3) with ore.
constexpr PointClass kLandCell{2, 2};
constexpr PointClass kDarkCell{7, 7};
constexpr PointClass kWaterCell{5, 5};
constexpr PointClass kOreCell{3, 3};

// Cell (2, 2) gives (60, 60). The 24 must agree with the cell size that CursorWorld puts in
// theCellSize, or points and cells would no longer match.
PointClass CellCentre(PointClass cell)
{
    return {cell.x * 24 + 12, cell.y * 24 + 12};
}

std::unique_ptr<DisplayClass> DisplayWithAFront()
{
    auto display = std::make_unique<DisplayClass>();
    // The drawing tests index this surface as y * 640 + x and compare it with buffers of 640 * 480
    // bytes, so the size is fixed by them.
    display->primarySurface = new SurfaceClass(640, 480);
    return display;
}

// The local player (network id 1) and another (id 2), both of the Earth side.
std::unique_ptr<PlayerListClass> TwoPlayers()
{
    auto players = std::make_unique<PlayerListClass>();
    // The order counts: the player with id 2 lands at index 1, where the fixture fetches other_,
    // and the local flag is set for id 1 alone.
    for (int32_t id : {1, 2}) {
        PlayerSetupRecord record;
        record.playerCode = PlayerKind::EarthPlayer;
        record.networkId = id;
        record.name = "P" + std::to_string(id);
        record.sideCode = Side::Earth;
        record.localFlag = id == 1 ? 1 : 0;
        players->AddTail(new PlayerClass(record));
    }
    return players;
}

// The game data on a folder without databases (every table empty), with the fixture's
// kind rows added.
std::unique_ptr<GameDataClass> KindRows(const std::string& folder)
{
    std::unique_ptr<GameDataClass> data = test::EmptyGameData(folder);
    auto row = [&](int16_t category, int16_t kind, int16_t weapon, int16_t reach, int16_t energy) {
        test::AddKindRow(data.get(), category, kind, weapon, reach, energy);
    };
    row(5, kArmedTank, 7, 50, 100);
    row(5, kUnarmedTank, 0, 50, 100);
    // Armed but with a reach of 0. SelectedAltAircraftAlwaysReaches still expects the attack image
    // at 200 pixels, so reach must not be asked of this category.
    row(3, kFighter, 7, 0, 100);
    row(5, kHarvester, 0, 0, 100);
    // Has no weapon in its row, yet SelectedEnemyMineLayer expects the attack image 3 where the
    // unarmed tank gets 2; the choice has to tell this kind apart by more than its weapon.
    row(5, kMineLayer, 0, 0, 100);
    row(2, kSoldier, 0, 0, 100);
    row(8, kBoat, 0, 0, 100);
    // The 200 is the full strength the repair cases measure against: 150 counts as damaged, 200 as
    // whole.
    row(4, kFactory, 0, 0, 200);
    return data;
}

std::unique_ptr<MapGridClass> TheMap()
{
    auto grid = std::make_unique<MapGridClass>();
    grid->width = 10;
    grid->height = 10;
    // The size has to be set before this call, and the cells must exist before the loop writes to
    // them.
    grid->AllocateCells();
    for (int32_t x = 0; x < 10; ++x) {
        for (int32_t y = 0; y < 10; ++y) {
            grid->visiblePlane[x][y] = 19;
            grid->SetCellFlag(x, y, 0, 1);
        }
    }
    grid->visiblePlane[kDarkCell.x][kDarkCell.y] = 0;
    // The loop above has already marked the cell as land, so flag 0 must be cleared as well as
    // flag 1 set; otherwise the cell would carry both.
    grid->SetCellFlag(kWaterCell.x, kWaterCell.y, 0, 0);
    grid->SetCellFlag(kWaterCell.x, kWaterCell.y, 1, 1);
    return grid;
}

std::unique_ptr<OreDepositListClass> TheOre()
{
    auto deposits = std::make_unique<OreDepositListClass>();
    // The deposit is placed by map point and not by cell: cell (3, 3) becomes (84, 84).
    const PointClass ore = CellCentre(kOreCell);
    deposits->AddTail(new EffectClass(1, 17, 5500, 0, 0, ore.x, ore.y));
    return deposits;
}

// Members are built in the order they are declared and destroyed in reverse, and several need an
// earlier one: local_ reads players_, data_ needs the folder of scratch_ and fills the catalogue
// pointer that catalogueGlobal_ guards. The cursor comes last, so it goes first, while the sprite
// set it draws from still exists. Keep that order when adding members.
class CursorWorld : public ::testing::Test {
protected:
    CursorWorld()
    {
        // A key that Arrange posts stays down in the platform's state, outside the fixture.
        // Clearing it before and after each test stops Alt or Ctrl from changing the next case's
        // image.
        platform::ResetInputState();
        input_.workingX = input_.cursorX = 300;
        input_.workingY = input_.cursorY = 200;
        // The game data made the sprite catalogue, whose mouse set the cursor draws.
        delete theSpriteCatalog->mouseSet;
        // The catalogue takes ownership through release(), so the set it held is deleted first.
        // The cursor is made only afterwards because it sizes its buffers from this set.
        theSpriteCatalog->mouseSet = test::SetOf(MouseSet()).release();
        cursor = std::make_unique<MouseCursorClass>();
    }
    ~CursorWorld() override { platform::ResetInputState(); }

    test::ScratchDir scratch_;
    CursorServices services_;
    std::unique_ptr<DisplayClass> display_ = DisplayWithAFront();
    test::ScopedGlobal<DisplayClass*> displayGlobal_{theDisplay, display_.get()};
    InputClass input_;
    test::ScopedGlobal<InputClass*> inputGlobal_{theInput, &input_};
    std::unique_ptr<PlayerListClass> players_ = TwoPlayers();
    test::ScopedGlobal<PlayerListClass*> playersGlobal_{thePlayerList, players_.get()};
    // These three are borrowed pointers into players_, which owns what they point at. They stay
    // const so that tests change the objects and not which object is meant.
    PlayerClass* const local_ = players_->GetLocalPlayer();
    PlayerClass* const other_ = static_cast<PlayerClass*>(players_->GetAt(1));
    PlayerControlClass* const controller_ = local_->controller;
    // The game data makes the catalogue and deletes it again.
    test::ScopedGlobal<SpriteCatalogClass*> catalogueGlobal_{theSpriteCatalog};
    std::unique_ptr<GameDataClass> data_ = KindRows(scratch_.Path());
    test::ScopedGlobal<GameDataClass*> dataGlobal_{theGameData, data_.get()};
    test::ScopedGlobal<PointClass> cellSize_{theCellSize, PointClass{24, 24}};
    std::unique_ptr<MapGridClass> grid_ = TheMap();
    test::ScopedGlobal<MapGridClass*> gridGlobal_{theMapGrid, grid_.get()};
    std::unique_ptr<OreDepositListClass> ore_ = TheOre();
    test::ScopedGlobal<OreDepositListClass*> oreGlobal_{theOreDepositList, ore_.get()};
    // With a loading screen set, the choice would stop at the wait image, so every test starts
    // with none and the loading test sets its own.
    test::ScopedGlobal<ScreenClass*> loadingGlobal_{theLoadingScreen, nullptr};
    test::ScopedGlobal<PaletteEffectClass*> effectGlobal_{thePaletteEffect, nullptr};
    test::ScopedGlobal<int32_t> mission_{theMissionNumber, 1};
    std::vector<std::unique_ptr<GameObjectClass>> objects_;
    std::unique_ptr<MouseCursorClass> cursor;

    // A game object of the category and kind with its centre at the map point.
    GameObjectClass* Object(int16_t category, int16_t kind, PlayerClass* owner, PointClass at)
    {
        auto object = std::make_unique<GameObjectClass>(category, kind, nullptr, at.x, at.y, 0, 0);
        // The centre is written explicitly, as the cases measure distance from the map point given
        // here: 30 pixels is within the armed tank's 50, 200 is not.
        object->centreX = static_cast<int16_t>(at.x);
        object->centreY = static_cast<int16_t>(at.y);
        object->owner = owner;
        // 2 is the state of a finished object; FactoryBeingBuilt overwrites it with 1. Both fields
        // here are defaults that Arrange changes after the call where a case needs it.
        object->lifeState = 2;
        object->hitPoints = 100;
        objects_.push_back(std::move(object));
        return objects_.back().get();
    }

    // The list receives the bare pointer while objects_ keeps ownership, so only objects made by
    // Object should be passed.
    void Select(GameObjectClass* object) { controller_->selectionList->AddTail(object); }
};

// --- The image choice ---

enum class Hover {
    Nothing,
    OwnUnit,
    EnemyUnit,
    SelectedUnit,
    DamagedFactory,
    WholeFactory,
    FactoryBeingBuilt,
    OthersFactory,
    SpecialScenery, // mission 9's monument, special for the Earth side
};
// All but Nothing are units of the local player. FarTank is the armed tank again, 200 pixels away,
// so that only distance separates the two; Harvesters selects two units, one near and one far.
enum class Pick { Nothing, ArmedTank, UnarmedTank, FarTank, Fighter, Harvesters, MineLayer, Soldier, Boat };

struct ImageCase {
    const char* name;
    int32_t state;
    int32_t cursorId;
    PointClass cell; // the cell the controller reports this frame; (-1, -1) off the map
    Hover hover;
    Pick selection;
    unsigned answers;
    int16_t expected;
    int32_t modifier = 0; // a key held: VK_MENU (Alt) or VK_CONTROL
    int leftDown = 0;
    // Set to something other than the expected image where a choice that did nothing could pass
    // unnoticed: FreeNothingHovered starts at 5 and must end at 0. FreeButtonHeldKeepsTheImage is
    // the reverse, starting at 7 and staying there over an enemy.
    int16_t before = 0; // the image before the choice
};

const PointClass kOffMap{-1, -1};
constexpr int32_t kAlt = 0x12;
constexpr int32_t kCtrl = 0x11;

// Rows with more than one answer bit fix the order of the questions: repair or heal beats loading
// (5), docking beats passengers (11), passengers beat helping to build (26). On the dark cell even
// the attack button gives way to the move image 2. Reordering the tests in the choice should break
// one of these rows.
const ImageCase kImageCases[] = {
    // Off the map: the cursor id table, else the arrow.
    {"OffMapScrollId", 1, 16, kOffMap, Hover::Nothing, Pick::Nothing, 0, 10},
    {"OffMapId5", 2, 5, kOffMap, Hover::Nothing, Pick::Nothing, 0, 3},
    {"OffMapPlain", 2, 1, kOffMap, Hover::OwnUnit, Pick::ArmedTank, 0, 0},
    {"BoxDragId6", 2, 6, kLandCell, Hover::OwnUnit, Pick::ArmedTank, 0, 0, 0, 0, 3},
    // The scrolling ids win in every state but 5; id 5 counts only off the map.
    {"ScrollIdOnTheMap", 2, 21, kLandCell, Hover::EnemyUnit, Pick::ArmedTank, 0, 21},
    {"ScrollIdInSetLocation", 5, 21, kLandCell, Hover::Nothing, Pick::Nothing, 0, 0},
    {"Id5OnTheMap", 6, 5, kLandCell, Hover::Nothing, Pick::Nothing, 0, 3},
    {"SetTarget", 6, 1, kLandCell, Hover::Nothing, Pick::Nothing, 0, 3},
    {"SetTargetScroll", 6, 12, kLandCell, Hover::Nothing, Pick::Nothing, 0, 8},
    // State 1, free.
    {"FreeNothingHovered", 1, 1, kLandCell, Hover::Nothing, Pick::Nothing, 0, 0, 0, 0, 5},
    {"FreeLoadable", 1, 1, kLandCell, Hover::OwnUnit, Pick::Nothing, kLoad | kPassengers, 11},
    {"FreeCarrier", 1, 1, kLandCell, Hover::OwnUnit, Pick::Nothing, kPassengers, 26},
    {"FreeEnemy", 1, 1, kLandCell, Hover::EnemyUnit, Pick::Nothing, 0, 29},
    {"FreeOwn", 1, 1, kLandCell, Hover::OwnUnit, Pick::Nothing, 0, 1},
    {"FreeButtonHeldKeepsTheImage", 1, 1, kLandCell, Hover::EnemyUnit, Pick::Nothing, 0, 7, 0, 1, 7},
    // State 2, units selected: a dark cell hides what stands there.
    {"SelectedDarkCell", 2, 1, kDarkCell, Hover::EnemyUnit, Pick::ArmedTank, kAttackButton, 2},
    {"SelectedAltInReach", 2, 1, kLandCell, Hover::Nothing, Pick::ArmedTank, 0, 3, kAlt},
    {"SelectedAltOutOfReach", 2, 1, kLandCell, Hover::Nothing, Pick::FarTank, 0, 2, kAlt},
    {"SelectedAltAircraftAlwaysReaches", 2, 1, kLandCell, Hover::Nothing, Pick::Fighter, 0, 3, kAlt},
    {"SelectedAltUnarmed", 2, 1, kLandCell, Hover::Nothing, Pick::UnarmedTank, 0, 2, kAlt},
    {"SelectedAttackButton", 2, 1, kLandCell, Hover::Nothing, Pick::ArmedTank, kAttackButton, 3},
    {"SelectedMissionSpecial", 2, 1, kLandCell, Hover::SpecialScenery, Pick::ArmedTank, 0, 3},
    {"SelectedCtrlOnASelectedUnit", 2, 1, kLandCell, Hover::SelectedUnit, Pick::ArmedTank, kRepair, 1, kCtrl},
    {"SelectedCanRepair", 2, 1, kLandCell, Hover::OwnUnit, Pick::UnarmedTank, kRepair | kLoad, 5},
    {"SelectedCanHeal", 2, 1, kLandCell, Hover::OwnUnit, Pick::Soldier, kHeal | kLoad, 5},
    {"SelectedCanDock", 2, 1, kLandCell, Hover::OwnUnit, Pick::UnarmedTank, kDock | kPassengers, 11},
    {"SelectedCarrier", 2, 1, kLandCell, Hover::OwnUnit, Pick::UnarmedTank, kPassengers | kHelpBuild, 26},
    {"SelectedMineTank", 2, 1, kLandCell, Hover::OwnUnit, Pick::UnarmedTank, kMineTank, 26},
    {"SelectedHelpBuild", 2, 1, kLandCell, Hover::OwnUnit, Pick::UnarmedTank, kHelpBuild, 11},
    {"SelectedDeliverOre", 2, 1, kLandCell, Hover::OwnUnit, Pick::Harvesters, kDeliverOre, 11},
    {"SelectedOwnObject", 2, 1, kLandCell, Hover::OwnUnit, Pick::UnarmedTank, 0, 1},
    {"SelectedEnemyArmed", 2, 1, kLandCell, Hover::EnemyUnit, Pick::FarTank, 0, 3},
    {"SelectedEnemyMineLayer", 2, 1, kLandCell, Hover::EnemyUnit, Pick::MineLayer, 0, 3},
    {"SelectedEnemyUnarmed", 2, 1, kLandCell, Hover::EnemyUnit, Pick::UnarmedTank, 0, 2},
    {"HarvestersOnOre", 2, 1, kOreCell, Hover::Nothing, Pick::Harvesters, 0, 3},
    {"HarvestersOffOre", 2, 1, kLandCell, Hover::Nothing, Pick::Harvesters, 0, 2},
    {"TanksOnWater", 2, 1, kWaterCell, Hover::Nothing, Pick::ArmedTank, 0, 4},
    {"BoatOnLand", 2, 1, kLandCell, Hover::Nothing, Pick::Boat, 0, 4},
    {"BoatOnWater", 2, 1, kWaterCell, Hover::Nothing, Pick::Boat, 0, 2},
    {"SelectedDragging", 2, 1, kLandCell, Hover::Nothing, Pick::ArmedTank, 0, 28, 0, 1},
    // The two panel modes.
    {"RepairDamaged", 3, 1, kLandCell, Hover::DamagedFactory, Pick::Nothing, 0, 5},
    {"RepairWhole", 3, 1, kLandCell, Hover::WholeFactory, Pick::Nothing, 0, 24},
    {"RepairOthers", 3, 1, kLandCell, Hover::OthersFactory, Pick::Nothing, 0, 24},
    {"SellComplete", 4, 1, kLandCell, Hover::WholeFactory, Pick::Nothing, 0, 6},
    {"SellBeingBuilt", 4, 1, kLandCell, Hover::FactoryBeingBuilt, Pick::Nothing, 0, 25},
    {"SellNothing", 4, 1, kLandCell, Hover::Nothing, Pick::Nothing, 0, 25},
};

void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

// CursorWorld already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CursorImage : public CursorWorld, public ::testing::WithParamInterface<ImageCase> {
protected:
    // The selection is built before the hovered object because SelectedUnit takes the head of the
    // selection list. That hover therefore needs a case whose selection is not Nothing.
    void Arrange(const ImageCase& c)
    {
        PlayerControlClass& control = *controller_;
        control.state = c.state;
        control.cursorId = c.cursorId;
        control.cursorCell = c.cell;
        // Off the map there is no cell to take the centre of; (-1, -1) would give (-12, -12), so
        // the origin is used.
        const PointClass point = c.cell.x >= 0 ? CellCentre(c.cell) : PointClass{0, 0};
        control.cursorMapPoint = point;
        const PointClass near{point.x + 30, point.y}; // 30 pixels: within 50
        const PointClass far{point.x + 200, point.y}; // beyond 50
        switch (c.selection) {
        case Pick::Nothing:
            break;
        case Pick::ArmedTank:
            Select(Object(5, kArmedTank, local_, near));
            break;
        case Pick::UnarmedTank:
            Select(Object(5, kUnarmedTank, local_, near));
            break;
        case Pick::FarTank:
            Select(Object(5, kArmedTank, local_, far));
            break;
        case Pick::Fighter:
            // Placed at 200 pixels on purpose: with a row reach of 0, any distance test would
            // refuse it.
            Select(Object(3, kFighter, local_, far));
            break;
        case Pick::Harvesters:
            Select(Object(5, kHarvester, local_, near));
            Select(Object(5, kHarvester, local_, far));
            break;
        case Pick::MineLayer:
            Select(Object(5, kMineLayer, local_, far));
            break;
        case Pick::Soldier:
            Select(Object(2, kSoldier, local_, near));
            break;
        case Pick::Boat:
            Select(Object(8, kBoat, local_, near));
            break;
        }
        GameObjectClass* hovered = nullptr;
        switch (c.hover) {
        case Hover::Nothing:
            break;
        case Hover::OwnUnit:
            hovered = Object(5, kUnarmedTank, local_, point);
            break;
        case Hover::EnemyUnit:
            hovered = Object(5, kArmedTank, other_, point);
            break;
        case Hover::SelectedUnit:
            hovered = static_cast<GameObjectClass*>(control.selectionList->GetHead());
            break;
        case Hover::DamagedFactory:
            hovered = Object(4, kFactory, local_, point);
            hovered->hitPoints = 150;
            break;
        case Hover::WholeFactory:
            hovered = Object(4, kFactory, local_, point);
            hovered->hitPoints = 200;
            break;
        case Hover::FactoryBeingBuilt:
            hovered = Object(4, kFactory, local_, point);
            hovered->lifeState = 1;
            break;
        case Hover::OthersFactory:
            hovered = Object(4, kFactory, other_, point);
            // Damaged like the own factory that gives image 5, so the 24 this case expects is due
            // to the owner alone.
            hovered->hitPoints = 150;
            break;
        case Hover::SpecialScenery:
            // The object is special only in this mission; the fixture starts each test in mission
            // 1 and mission_ puts the old number back.
            mission_.Set(9);
            hovered = Object(9, 1168, nullptr, point);
            break;
        }
        control.hoveredObject = hovered;
        services_.answers = c.answers;
        if (c.modifier) {
            // Posting only queues the key; pumping the events makes it count as held before the
            // image is chosen.
            platform::PostEvent({platform::EventKind::KeyDown, c.modifier, 1, 0});
            platform::PumpEvents();
        }
        input_.leftButton = c.leftDown;
        // The starting image goes in last, once the world is complete, so the PickImage of the
        // test is the next thing to touch it.
        cursor->SetImage(c.before);
    }
};

TEST_P(CursorImage, FollowsTheControllerState)
{
    const ImageCase& c = GetParam();
    Arrange(c);
    // Called directly and not through Update, which would also take over the reported cell and
    // reset a scrolling id.
    cursor->PickImage();
    EXPECT_EQ(cursor->sprite->column, c.expected);
    EXPECT_EQ(cursor->sprite->sequence, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CursorImage, ::testing::ValuesIn(kImageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// -1 means that the id names no picture and the choice goes on to its other rules. The scrolling
// pictures skip 11, which is the loading and docking image: id 16 gives 10 and id 18 gives 12.
struct IdCase {
    int32_t id;
    int16_t offMap;
    int16_t onMap;
};

// The cursor id table as it stands: 5 only off the map; 10 to 25 the scrolling pictures.
const IdCase kIdCases[] = {
    {1, -1, -1},  {5, 3, -1},   {6, -1, -1},  {7, -1, -1},  {9, -1, -1},  {10, 7, 7},
    {11, 16, 16}, {12, 8, 8},   {13, 17, 17}, {14, 9, 9},   {15, 18, 18}, {16, 10, 10},
    {17, 19, 19}, {18, 12, 12}, {19, 20, 20}, {20, 13, 13}, {21, 21, 21}, {22, 14, 14},
    {23, 22, 22}, {24, 15, 15}, {25, 23, 23}, {26, -1, -1},
};

TEST(CursorIds, GiveTheirPictures)
{
    for (const IdCase& c : kIdCases) {
        // The second argument says whether the cursor is off the map: 1 here, 0 in the next line.
        // Id 5 is the one row where the two columns differ, 3 against -1.
        EXPECT_EQ(CursorImageOfId(c.id, 1), c.offMap) << c.id;
        EXPECT_EQ(CursorImageOfId(c.id, 0), c.onMap) << c.id;
    }
}

TEST_F(CursorWorld, AScrollIdLastsOneFrame)
{
    // To keep a scrolling picture up, the controller has to report the id again each frame. After
    // the first Update the id is 1, which has no picture, so the second falls back to the arrow.
    controller_->cursorId = 16;
    cursor->Update();
    EXPECT_EQ(cursor->sprite->column, 10);
    EXPECT_EQ(controller_->cursorId, 1) << "the one-frame id went back";
    cursor->Update();
    EXPECT_EQ(cursor->sprite->column, 0);
}

TEST_F(CursorWorld, TakesOverTheReportedCellOnceAFrame)
{
    controller_->state = kControlSelected;
    controller_->cursorCell = kLandCell;
    controller_->cursorMapPoint = CellCentre(kLandCell);
    cursor->Update();
    EXPECT_EQ(cursor->cursorCell, kLandCell);
    EXPECT_EQ(controller_->cursorCell, (PointClass{-1, -1})) << "reset for the next frame's report";
    EXPECT_EQ(cursor->sprite->column, kCursorMove);
    // No report in the next frame: the cell of the frame before still counts this once.
    cursor->Update();
    // One frame without a report is bridged by the cell kept from the frame before; this Update
    // then stores (-1, -1) as well, so the second missing report brings the arrow.
    EXPECT_EQ(cursor->sprite->column, kCursorMove);
    EXPECT_EQ(cursor->cursorCell, (PointClass{-1, -1}));
    cursor->Update();
    EXPECT_EQ(cursor->sprite->column, kCursorArrow);
}

TEST_F(CursorWorld, LoadingScreenShowsTheWaitImageWithoutCycling)
{
    PaletteEffectClass effect;
    effectGlobal_.Set(&effect);
    int screenTag = 0;
    loadingGlobal_.Set(reinterpret_cast<ScreenClass*>(&screenTag));
    // Five seconds back is long past the period of any image, and a step would set startTime to
    // the current time. A start time left alone therefore shows that no step was made.
    cursor->animationClock->startTime = platform::Milliseconds() - 5000;
    cursor->PickImage();
    EXPECT_EQ(cursor->sprite->column, kCursorLoading);
    EXPECT_EQ(cursor->animationClock->startTime, platform::Milliseconds() - 5000) << "no animation step";
}

TEST_F(CursorWorld, WithoutPlayersTheArrowAndNoQuestion)
{
    PlayerListClass nobody;
    playersGlobal_.Set(&nobody);
    // Starts from an image other than the arrow, so the arrow found afterwards must have been
    // chosen by Update.
    cursor->SetImage(5);
    // The strict services fail the test on any question.
    cursor->Update();
    EXPECT_EQ(cursor->sprite->column, kCursorArrow);
    EXPECT_EQ(cursor->DrawOnFront(), 0) << "the cadence leaves the screen alone without a local player";
}

TEST_F(CursorWorld, WithoutAControllerTheImageStays)
{
    delete local_->controller;
    // The player must not keep the deleted pointer, as Update looks at it. The fixture's
    // controller_ still holds the old address, so neither it nor Select may be used in this test
    // from here on.
    local_->controller = nullptr;
    cursor->SetImage(5);
    cursor->Update();
    EXPECT_EQ(cursor->sprite->column, 5);
}

// --- The animation clock ---

uint32_t theNow = 0;
// The clock takes a plain function, which cannot carry a state of its own, so the time lives in
// theNow and a test moves it by assignment.
uint32_t Now()
{
    return theNow;
}

// Declare it before anything reads the time. The destructor takes the function out again even when
// a failed ASSERT leaves the test early, so later tests do not see a stopped clock.
class ClockScope {
public:
    ClockScope() { platform::SetMillisecondsSource(&Now); }
    ~ClockScope() { platform::SetMillisecondsSource(nullptr); }
};

// A palette that tells each range's rotation: entry i holds red i.
void RampPalette(DisplayClass& d)
{
    delete[] d.currentPalette;
    // The display owns this array, so the old one is freed first. Entries are four bytes apart
    // with red in the first; the parentheses clear the other bytes.
    d.currentPalette = new uint8_t[kPaletteBlockSize]();
    for (int i = 0; i < 256; ++i) {
        d.currentPalette[i * 4] = static_cast<uint8_t>(i);
    }
}

TEST_F(CursorWorld, StepsOnceThePeriodHasPassedAndCyclesOnItsPath)
{
    ClockScope clock;
    theNow = 10000;
    RampPalette(*display_);
    // Image 2 runs at 8 frames a second: a period of 125 ms.
    cursor->SetImage(kCursorMove);
    // Fixes the start at 10000, so the two checks fall exactly at 125 ms and 126 ms after it.
    cursor->animationClock->startTime = theNow;
    theNow += 125;
    EXPECT_EQ(cursor->StepAnimation(1), 0) << "125 ms is not more than the period";
    EXPECT_EQ(cursor->sprite->anim.GetFrame(), 0);
    theNow += 1;
    EXPECT_EQ(cursor->StepAnimation(1), 1);
    EXPECT_EQ(cursor->sprite->anim.GetFrame(), 1);
    // The new period starts from the time of the step, 10126, and not from the 10125 at which the
    // old one ran out, so a late step is not made up for.
    EXPECT_EQ(cursor->animationClock->startTime, theNow);
    // Each range turned by one: entry 233 took 234's colour, the last of each range the first.
    EXPECT_EQ(display_->currentPalette[233 * 4], 234);
    // The last entry of a range takes the colour of its first: 239 gets 233, 5 gets 1 and 10 gets
    // 6. So 1 to 5 and 6 to 10 turn separately although they adjoin.
    EXPECT_EQ(display_->currentPalette[239 * 4], 233);
    EXPECT_EQ(display_->currentPalette[5 * 4], 1);
    EXPECT_EQ(display_->currentPalette[10 * 4], 6);
    EXPECT_EQ(display_->currentPalette[11 * 4], 11) << "outside the ranges nothing moves";
    // Without the path's condition the frame moves on but the palette stays.
    theNow += 126;
    EXPECT_EQ(cursor->StepAnimation(0), 1);
    EXPECT_EQ(display_->currentPalette[233 * 4], 234);
    // The frame wraps after the image's last one.
    for (int i = 0; i < 2; ++i) {
        theNow += 126;
        cursor->StepAnimation(0);
    }
    // Four steps in all have been made since frame 0: 1, then 2 without the cycling, then 3 and
    // back to 0 in the loop.
    EXPECT_EQ(cursor->sprite->anim.GetFrame(), 0);
}

TEST_F(CursorWorld, TheFramePathCyclesInTheMenusAndTheCadenceAfterTheFadeIn)
{
    ClockScope clock;
    theNow = 10000;
    RampPalette(*display_);
    PaletteEffectClass effect;
    effectGlobal_.Set(&effect);
    controller_->state = kControlFree;
    struct Step {
        int16_t effect;
        bool framePath;
        int cycles;
    };
    // The four rows pair each drawing path with each effect value. Update turns the palette at
    // effect 0 and DrawOnFront at 19, so in either situation just one path turns it and the
    // colours do not run at double speed.
    const Step steps[] = {{0, true, 1}, {0, false, 0}, {19, true, 0}, {19, false, 1}};
    int turns = 0;
    for (const Step& s : steps) {
        effect.currentEffect = s.effect;
        theNow += 2000; // past any period
        if (s.framePath) {
            cursor->Update();
        } else {
            cursor->DrawOnFront();
        }
        turns += s.cycles;
        // The turns add up over the rows, as the palette is not reset between them: entry 233
        // holds 234 after the first row and 235 after the last, still short of the range's end at
        // 239.
        EXPECT_EQ(display_->currentPalette[233 * 4], 233 + turns) << "effect " << s.effect;
    }
}

// --- Drawing: the save-under on the primary surface ---

// A cursor set whose image 0 is a 10 x 10 frame of colour 200 with a transparent pixel at
// (1, 1) and a hot spot at (2, 3); image 1 is a 6 x 4 frame of colour 201 drawn 5 pixels
// left of where image 0 would be.
SpriteSetSource SmallCursors()
{
    SpriteFrameSource arrow = test::Solid(10, 10, 200, true);
    arrow.record.hotSpotX = 2;
    arrow.record.hotSpotY = 3;
    arrow.record.animationRate = 1;
    SpriteFrameSource other = test::Solid(6, 4, 201);
    // No hot spot is set for this image. The drawing test still expects it 2 left and 3 up from
    // the mouse, taken from image 0, with this -5 added.
    other.record.drawOffsetX = -5;
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    // One action with two entries: the position in this list is the image number that SetImage
    // takes.
    s.actions.push_back({"Stand", {{arrow}, {other}}});
    return s;
}

class CursorDrawing : public CursorWorld {
protected:
    CursorDrawing()
    {
        // The base constructor has already made a cursor on the content's set. It must go before
        // that set is deleted, and the new one must be made after the replacement, since its
        // buffers are sized from the set.
        cursor.reset();
        delete theSpriteCatalog->mouseSet;
        theSpriteCatalog->mouseSet = test::SetOf(SmallCursors()).release();
        cursor = std::make_unique<MouseCursorClass>();
        // A background that tells every pixel's place.
        for (int32_t y = 0; y < 480; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                // The values run from 1 to 150, so none equals the cursor colours 200 and 201 or
                // an empty 0. Neighbours differ by 7 across and 13 down, which makes a background
                // put back one pixel off show up.
                background_[y * 640 + x] = static_cast<uint8_t>(1 + (x * 7 + y * 13) % 150);
            }
        }
        Front() = background_;
    }

    std::vector<uint8_t>& Front() { return display_->primarySurface->bytes; }
    // Moves only the working position; cursorX and cursorY stay at 300 and 200. The drawing has to
    // follow the working one for these tests to pass.
    void MoveMouse(int32_t x, int32_t y)
    {
        input_.workingX = x;
        input_.workingY = y;
    }
    // The front, with the cursor (image 0) drawn at the mouse over the background.
    std::vector<uint8_t> Expected(int32_t mx, int32_t my) const
    {
        std::vector<uint8_t> out = background_;
        for (int32_t y = 0; y < 10; ++y) {
            for (int32_t x = 0; x < 10; ++x) {
                const int32_t sx = mx - 2 + x;
                const int32_t sy = my - 3 + y;
                // Leaves out the transparent pixel and whatever lies off the screen. With the
                // mouse at (0, 0), sx runs from -2 to 7, so 8 columns and, by the same rule, 7
                // rows remain.
                if ((x != 1 || y != 1) && sx >= 0 && sx < 640 && sy >= 0 && sy < 480) {
                    out[sy * 640 + sx] = 200;
                }
            }
        }
        return out;
    }
    // The first differing pixel, for the message.
    static std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        // Turns the index back into a place: 32098 is column 98 of row 50. Both buffers must have
        // the same length; equal ones give an empty text.
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return "first difference at (" + std::to_string(i % 640) + ", " + std::to_string(i / 640) +
                       ")";
            }
        }
        return "";
    }

    std::vector<uint8_t> background_ = std::vector<uint8_t>(640 * 480);
};

TEST_F(CursorDrawing, BuffersHoldTheLargestFrame)
{
    // One byte for each pixel of the larger image: 10 x 10 is 100, against 24 for the 6 x 4 one.
    EXPECT_EQ(cursor->saveBuffer.size(), 100u);
    EXPECT_EQ(cursor->spareBuffer.size(), 100u);
}

TEST_F(CursorDrawing, AFlipDrawsTheCursorAtTheMouseLessTheHotSpot)
{
    MoveMouse(100, 50);
    // The argument 1 marks a freshly drawn frame, on which there is nothing to put back; with 0
    // the saved rectangle is restored before the cursor is drawn.
    cursor->DrawOnSurface(1);
    EXPECT_EQ(Front(), Expected(100, 50)) << FirstDifference(Front(), Expected(100, 50));
    EXPECT_EQ(cursor->savedX, 98);
    EXPECT_EQ(cursor->savedY, 47);
    EXPECT_EQ(cursor->savedWidth, 10);
    EXPECT_EQ(cursor->savedHeight, 10);
}

TEST_F(CursorDrawing, MovingInSmallStepsLeavesNoTrace)
{
    // Steps of a few pixels, so the old and new rectangles overlap, in every direction.
    const PointClass path[] = {{100, 50}, {103, 52}, {101, 55}, {96, 54}, {97, 49}, {97, 49}, {110, 60}};
    bool first = true;
    // The whole surface is compared after each step, so a stale pixel is reported at the step that
    // left it. The path also stays at (97, 49) for one step, and its last step is longer than the
    // cursor, so the two rectangles no longer touch.
    for (const PointClass& p : path) {
        MoveMouse(p.x, p.y);
        cursor->DrawOnSurface(first ? 1 : 0);
        first = false;
        ASSERT_EQ(Front(), Expected(p.x, p.y))
            << p.x << ", " << p.y << ": " << FirstDifference(Front(), Expected(p.x, p.y));
    }
}

TEST_F(CursorDrawing, ChangingTheImageRestoresWhatTheOldOneCovered)
{
    MoveMouse(200, 100);
    cursor->DrawOnSurface(1);
    // The old image covered columns 198 to 207 and rows 97 to 106, while the new one covers 193 to
    // 198 and 97 to 100. They share one column, so nearly all of the old area must come back from
    // the save buffer.
    cursor->SetImage(1);
    cursor->DrawOnSurface(0);
    // Image 1 at (200 - 2 - 5, 100 - 3), 6 x 4; all else the background.
    std::vector<uint8_t> expected = background_;
    for (int32_t y = 97; y < 101; ++y) {
        for (int32_t x = 193; x < 199; ++x) {
            expected[y * 640 + x] = 201;
        }
    }
    EXPECT_EQ(Front(), expected) << FirstDifference(Front(), expected);
}

TEST_F(CursorDrawing, TheSavedRectangleIsClippedAtTheEdges)
{
    struct Edge {
        PointClass mouse;
        int16_t x, y, w, h;
    };
    const Edge edges[] = {
        {{0, 0}, 0, 0, 8, 7},          // (-2, -3) cut on the left and at the top
        {{639, 479}, 637, 476, 3, 4},  // cut on the right and at the bottom
        {{320, 479}, 318, 476, 10, 4}, // only the bottom
    };
    for (const Edge& e : edges) {
        MoveMouse(e.mouse.x, e.mouse.y);
        cursor->DrawOnSurface(0);
        // The saved position is the clipped one: for the mouse at (0, 0) it is (0, 0) and not (-2,
        // -3), with 10 - 2 = 8 columns and 10 - 3 = 7 rows. Saving the full frame there would
        // reach outside the surface.
        EXPECT_EQ(cursor->savedX, e.x);
        EXPECT_EQ(cursor->savedY, e.y);
        EXPECT_EQ(cursor->savedWidth, e.w);
        EXPECT_EQ(cursor->savedHeight, e.h);
        EXPECT_EQ(Front(), Expected(e.mouse.x, e.mouse.y))
            << FirstDifference(Front(), Expected(e.mouse.x, e.mouse.y));
    }
}

TEST_F(CursorDrawing, TheCadenceShowsTheFrameOnlyWhenTheCursorChanged)
{
    controller_->state = kControlFree;
    MoveMouse(100, 50);
    cursor->Update(); // the flip's draw
    EXPECT_EQ(cursor->DrawOnFront(), 0) << "nothing moved";
    MoveMouse(104, 50);
    EXPECT_EQ(cursor->DrawOnFront(), 1);
    EXPECT_EQ(Front(), Expected(104, 50)) << FirstDifference(Front(), Expected(104, 50));
    display_->flipping = 1;
    MoveMouse(140, 50);
    // The mouse has moved 36 pixels, so the refusal is due to the flag and not to a lack of
    // change; the picture must still show the cursor at (104, 50).
    EXPECT_EQ(cursor->DrawOnFront(), 0) << "a flip is under way";
    EXPECT_EQ(Front(), Expected(104, 50));
}

TEST_F(CursorDrawing, AFreshFrameIsNotRestoredFromTheOldBackground)
{
    MoveMouse(100, 50);
    cursor->DrawOnSurface(1);
    // A new frame in a flat colour replaces the picture, cursor and all.
    std::fill(Front().begin(), Front().end(), 9);
    // Expected draws over background_, so it has to follow the new frame.
    background_.assign(640 * 480, 9);
    MoveMouse(103, 51);
    // The save buffer still holds the old pattern from around (98, 47). Restoring it here would
    // stamp a patch of the old picture into the flat frame, which is why the flip passes 1.
    cursor->DrawOnSurface(1);
    EXPECT_EQ(Front(), Expected(103, 51)) << FirstDifference(Front(), Expected(103, 51));
}

TEST_F(CursorDrawing, AFrameOfMoreThanTenThousandPixelsIsSavedWhole)
{
    // 120 x 100 pixels: more than a fixed save buffer of 10,000 bytes would hold.
    SpriteSetSource big;
    big.compressionKind = kSpriteNoCompression;
    big.actions.push_back({"Stand", {{test::Solid(120, 100, 200)}}});
    // The same order as in the fixture's constructor: the cursor goes before its set, and the new
    // cursor is made once the new set is in place.
    cursor.reset();
    delete theSpriteCatalog->mouseSet;
    theSpriteCatalog->mouseSet = test::SetOf(big).release();
    cursor = std::make_unique<MouseCursorClass>();
    EXPECT_GE(cursor->saveBuffer.size(), 12000u);
    MoveMouse(300, 200);
    cursor->DrawOnSurface(1);
    MoveMouse(310, 204);
    // Moving by (10, 4) uncovers 10 columns on the left and 4 rows at the top. They can be
    // restored only if all 12,000 pixels were saved, the far rows included.
    cursor->DrawOnSurface(0);
    std::vector<uint8_t> expected = background_;
    for (int32_t y = 204; y < 304; ++y) {
        for (int32_t x = 310; x < 430; ++x) {
            expected[y * 640 + x] = 200;
        }
    }
    EXPECT_EQ(Front(), expected) << FirstDifference(Front(), expected);
}

// --- The content's cursor set ---

TEST(CursorSet, EveryImageTheChoiceNamesIsThereAndPointsAtTheMouse)
{
    test::TestCatalogue catalogue;
    std::unique_ptr<SpriteSetClass> set = test::SetOf(MouseSet());
    // Images count from 0, so this asks for the highest number that the case table expects, 29,
    // the one shown over an enemy with nothing selected.
    ASSERT_EQ(set->GetFrameCount(0, 29) > 0, true);
    // Every image is placed by the hot spot of image 0, so this frame serves for the whole loop
    // and an image's own offset has to bring its point under the mouse.
    const SpriteFrameClass* first = set->GetFrame(0, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->hotSpotX, kCursorHotSpotX);
    EXPECT_EQ(first->hotSpotY, kCursorHotSpotY);
    for (int16_t image = 0; image < kCursorImageCount; ++image) {
        SpriteObjectClass sprite(set.get(), 0, 0);
        sprite.column = image;
        SpriteRuleClass::SetAnimation(&sprite, 0, image);
        ASSERT_GT(sprite.anim.frameCount, 0) << image;
        // The period is 1000 divided by the rate, 125 ms at a rate of 8, so a rate of 0 would have
        // no period.
        EXPECT_GE(sprite.anim.rate, 1) << image;
        // The mouse at (300, 200): the frame's top-left lies where the image's own point
        // falls on the mouse, and that point is drawn.
        sprite.posX = static_cast<int16_t>(300 - first->hotSpotX);
        sprite.posY = static_cast<int16_t>(200 - first->hotSpotY);
        SpriteRuleClass::UpdateDrawPosition(&sprite);
        const CursorPoint point = CursorHotPoint(image);
        EXPECT_EQ(sprite.drawX + point.x, 300) << image;
        EXPECT_EQ(sprite.drawY + point.y, 200) << image;
        for (int32_t f = 0; f < sprite.anim.frameCount; ++f) {
            sprite.anim.SetFrame(f);
            // Done again for each frame, because the draw offset belongs to the frame: one frame
            // with a different offset would make the cursor jump while it is animated.
            SpriteRuleClass::UpdateDrawPosition(&sprite);
            EXPECT_EQ(sprite.drawX + point.x, 300) << image << " frame " << f;
            // The point itself or one of its four direct neighbours is enough, so an image that is
            // transparent exactly at its point still passes if it is drawn right beside it.
            EXPECT_EQ(SpriteRuleClass::IsSpritePixelSet(&sprite, 300, 200) ||
                          SpriteRuleClass::IsSpritePixelSet(&sprite, 301, 200) ||
                          SpriteRuleClass::IsSpritePixelSet(&sprite, 300, 201) ||
                          SpriteRuleClass::IsSpritePixelSet(&sprite, 299, 200) ||
                          SpriteRuleClass::IsSpritePixelSet(&sprite, 300, 199),
                      1)
                << "image " << image << " frame " << f << " shows something at its point";
        }
    }
}

} // namespace
