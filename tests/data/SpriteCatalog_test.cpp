// The sprite catalogue: the permanent group from the default content, the in-game,
// loading-screen and front-end groups loaded and unloaded twice, the category x kind table,
// a missing pack, the game data registry's ownership and the sprite object constructors
// that look their set up in it.
#include "DataTestEnv.h"
#include "core/Globals.h"
#include "core/ResourcePack.h"
#include "data/GameData.h"
#include "data/ProductionLabel.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// theTargetDir pointed at a folder while it lives; message boxes recorded.
class CatalogueFolder {
public:
    // Declare this before the catalogue under test. The catalogue's constructor loads its
    // permanent group, so the folder must already be set by then. Locals are destroyed in reverse
    // order, so the catalogue also goes before the folder is put back.
    explicit CatalogueFolder(const std::string& dir) : target_(theTargetDir, dir) {}
    CatalogueFolder(const CatalogueFolder&) = delete;
    CatalogueFolder& operator=(const CatalogueFolder&) = delete;

    // Public so that a test can ask whether loading raised a message box. It is declared before
    // target_, so recording starts before the folder changes and ends after it is restored.
    test::MessageRecorder messages;

private:
    test::ScopedGlobal<std::string> target_;
};

// One row describes one catalogue slot through pointers to members. The same row can therefore be
// checked against any catalogue, and the helpers below need no code per field. A new slot needs a
// new row here to be covered by them.
struct Slot {
    const char* name;
    // This names a field, not a set. It gives a set only when joined to a catalogue, as in
    // c.*(s.set).
    SpriteSetClass* SpriteCatalogClass::*set;
    SpriteObjectClass* SpriteCatalogClass::*object; // null: the slot has no object
    // The expected position is compared only when the row has an object. Rows without one carry 0,
    // 0 as filler.
    int16_t x;
    int16_t y;
};

// The permanent group, with the position of each slot's object.
const Slot kPermanent[] = {
    {"MapWindowPanel", &SpriteCatalogClass::mapWindowPanelSet, &SpriteCatalogClass::mapWindowPanel, 100, 100},
    {"Mouse", &SpriteCatalogClass::mouseSet, nullptr, 0, 0},
    {"Curtain", &SpriteCatalogClass::curtainSet, nullptr, 0, 0},
    {"NormalCurtain", &SpriteCatalogClass::normalCurtainSet, nullptr, 0, 0},
    {"LoadIndicator", &SpriteCatalogClass::loadIndicatorSet, &SpriteCatalogClass::loadIndicator, 100, 100},
    {"ScrollBar", &SpriteCatalogClass::scrollBarSet, &SpriteCatalogClass::scrollBar, 100, 100},
    {"TScrollBar", &SpriteCatalogClass::tScrollBarSet, &SpriteCatalogClass::tScrollBar, 100, 100},
    {"WalkerScrollbar", &SpriteCatalogClass::walkerScrollBarSet, &SpriteCatalogClass::walkerScrollBar, 100,
     100},
    {"GameResultScrollbar", &SpriteCatalogClass::gameResultScrollBarSet,
     &SpriteCatalogClass::gameResultScrollBar, 100, 100},
    {"WalkerBox", &SpriteCatalogClass::walkerBoxSet, &SpriteCatalogClass::walkerBox, 100, 100},
    {"MainGamePanel", &SpriteCatalogClass::mainGamePanelSet, &SpriteCatalogClass::mainGamePanel, 453, 19},
    {"MusicControl", &SpriteCatalogClass::musicControlSet, &SpriteCatalogClass::musicControl, 100, 100},
    {"Spark", &SpriteCatalogClass::sparkSet, nullptr, 0, 0},
};

// The in-game group (the production label is checked on its own).
const Slot kInGame[] = {
    {"panelnumber", &SpriteCatalogClass::panelNumberSet, &SpriteCatalogClass::panelNumber, 100, 100},
    {"SpriteChooseData", &SpriteCatalogClass::spriteChooseDataSet, nullptr, 0, 0},
    {"RepairBuilding", &SpriteCatalogClass::repairBuildingSet, nullptr, 0, 0},
    {"EnergyBar", &SpriteCatalogClass::energyBarSet, &SpriteCatalogClass::energyBar, 0, 1},
    {"MissionEnd", &SpriteCatalogClass::missionEndSet, &SpriteCatalogClass::missionEnd, 0, 1},
    {"CometFog", &SpriteCatalogClass::cometFogSet, &SpriteCatalogClass::cometFog, 0, 1},
    {"Comet1Fog", &SpriteCatalogClass::cometFog1Set, &SpriteCatalogClass::cometFog1, 0, 1},
};

// Row order matters here, because the menu test reads element 0 of Pointers() as the set of the
// first row.
const Slot kFrontEnd[] = {
    {"AlienEarthBack", &SpriteCatalogClass::alienEarthBackSet, &SpriteCatalogClass::alienEarthBack, 100, 100},
    {"Color", &SpriteCatalogClass::colourSet, &SpriteCatalogClass::colour, 100, 100},
    {"NewScrollBar", &SpriteCatalogClass::newScrollBarSet, &SpriteCatalogClass::newScrollBar, 100, 100},
};

// A table of one row, so that the loader group goes through the same helpers as the larger groups.
const Slot kLoader[] = {{"Loader", &SpriteCatalogClass::loaderSet, &SpriteCatalogClass::loader, 100, 100}};

// N is deduced from the table, so a row added to a table is checked without further change. The
// ASSERT lines leave this helper but not the calling test, which goes on to its next statement.
template <size_t N> void ExpectLoaded(const SpriteCatalogClass& c, const Slot (&slots)[N], bool withContent)
{
    for (const Slot& s : slots) {
        const SpriteSetClass* set = c.*(s.set);
        ASSERT_NE(set, nullptr) << s.name;
        // The set must exist in both cases, and the action count tells whether anything was read
        // into it. With withContent false, a set holding even one action is a failure.
        EXPECT_EQ(set->actionCount > 0, withContent) << s.name;
        if (s.object) {
            const SpriteObjectClass* object = c.*(s.object);
            ASSERT_NE(object, nullptr) << s.name;
            // The object must point at the very set held in its slot. An equal copy would fail, as
            // this compares addresses.
            EXPECT_EQ(object->spriteSet, set) << s.name;
            EXPECT_EQ(object->posX, s.x) << s.name;
            EXPECT_EQ(object->posY, s.y) << s.name;
        }
    }
}

// Both pointers of a slot must be null. An unload that deleted a set or object but left its old
// address behind would fail here.
template <size_t N> void ExpectEmpty(const SpriteCatalogClass& c, const Slot (&slots)[N])
{
    for (const Slot& s : slots) {
        EXPECT_EQ(c.*(s.set), nullptr) << s.name;
        if (s.object) {
            EXPECT_EQ(c.*(s.object), nullptr) << s.name;
        }
    }
}

// Takes a snapshot of the addresses, so that two calls can show whether anything was replaced in
// between. Each row gives its set, then its object if it has one: kInGame has seven sets and five
// objects, which makes twelve entries.
template <size_t N> std::vector<const void*> Pointers(const SpriteCatalogClass& c, const Slot (&slots)[N])
{
    std::vector<const void*> out;
    for (const Slot& s : slots) {
        out.push_back(c.*(s.set));
        if (s.object) {
            out.push_back(c.*(s.object));
        }
    }
    return out;
}

// The production label is checked by hand because kInGame has no row for it. The null
// spriteIdTable and the row count of 0 show that the constructor leaves the mission's data unmade.
TEST(SpriteCatalog, TheConstructorLoadsThePermanentGroupOnly)
{
    CatalogueFolder folder(test::ContentDir());
    SpriteCatalogClass catalogue;
    ExpectLoaded(catalogue, kPermanent, true);
    ExpectEmpty(catalogue, kInGame);
    ExpectEmpty(catalogue, kFrontEnd);
    ExpectEmpty(catalogue, kLoader);
    EXPECT_EQ(catalogue.productionLabelSet, nullptr);
    EXPECT_EQ(catalogue.productionLabel, nullptr);
    EXPECT_EQ(catalogue.spriteIdTable, nullptr);
    EXPECT_EQ(catalogue.GetRowCount(), 0);
    EXPECT_EQ(theResourcePack, nullptr) << "the pack is closed and deleted";
    EXPECT_TRUE(folder.messages.Messages().empty());
}

TEST(SpriteCatalog, TheInGameGroupLoadsOnceAndUnloadsWithTheMissionSets)
{
    CatalogueFolder folder(test::ContentDir());
    SpriteCatalogClass catalogue;
    // Taken before the first round and compared after the last, so a permanent set that was
    // reloaded or replaced in either round would show.
    const std::vector<const void*> permanent = Pointers(catalogue, kPermanent);
    // The second round shows that an unload leaves the catalogue ready for another load, as
    // happens between two missions.
    for (int round = 0; round < 2; ++round) {
        catalogue.LoadGameSprites();
        ExpectLoaded(catalogue, kInGame, true);
        ASSERT_NE(catalogue.productionLabel, nullptr);
        EXPECT_NE(dynamic_cast<ProductionLabelClass*>(catalogue.productionLabel), nullptr);
        EXPECT_EQ(catalogue.productionLabel->spriteSet, catalogue.productionLabelSet);
        EXPECT_EQ(catalogue.productionLabel->posX, 100);
        EXPECT_EQ(catalogue.productionLabel->posY, 100);
        // A second load keeps what is there (the sets it held would be lost otherwise).
        const std::vector<const void*> loaded = Pointers(catalogue, kInGame);
        // Kept apart from the snapshot above, since Pointers() sees just the slots of kInGame.
        const ProductionLabelClass* label = catalogue.productionLabel;
        catalogue.LoadGameSprites();
        EXPECT_EQ(Pointers(catalogue, kInGame), loaded) << "round " << round;
        EXPECT_EQ(catalogue.productionLabel, label);
        // The mission's sets.
        catalogue.AddRow(5);
        // The table takes the set over, so the test keeps no pointer and never deletes it. The
        // unload below has to remove the row as well as the fixed in-game slots.
        catalogue.Put(5, 570, new SpriteSetClass);
        catalogue.UnloadGameSprites();
        ExpectEmpty(catalogue, kInGame);
        EXPECT_EQ(catalogue.productionLabel, nullptr);
        EXPECT_EQ(catalogue.productionLabelSet, nullptr);
        EXPECT_EQ(catalogue.GetRowCount(), 0);
        // With row 5 gone the lookup must answer null and not reach into a removed row.
        EXPECT_EQ(catalogue.Get(5, 570), nullptr);
    }
    catalogue.UnloadGameSprites(); // nothing loaded: nothing happens
    EXPECT_EQ(Pointers(catalogue, kPermanent), permanent) << "the permanent group stays";
}

TEST(SpriteCatalog, TheMissionTableAnswersByCategoryAndKind)
{
    CatalogueFolder folder(test::ContentDir());
    SpriteCatalogClass catalogue;
    // The test owns these three until a Put answers 1. The first Put of tank is refused with 0, so
    // the same pointer can be offered again once row 5 exists.
    auto* tank = new SpriteSetClass;
    auto* soldier = new SpriteSetClass;
    auto* shadow = new SpriteSetClass;
    EXPECT_EQ(catalogue.Put(5, 570, tank), 0) << "no row yet";
    // Rows are added in the order 5, 2, 25, so neither the position of a row nor a sorted order
    // can stand in for its category.
    catalogue.AddRow(5);
    catalogue.AddRow(2);
    catalogue.AddRow(25);
    EXPECT_EQ(catalogue.Put(5, 570, tank), 1);
    EXPECT_EQ(catalogue.Put(2, 430, soldier), 1);
    EXPECT_EQ(catalogue.Put(25, 570, shadow), 1);
    EXPECT_EQ(catalogue.Get(5, 570), tank);
    EXPECT_EQ(catalogue.Get(2, 430), soldier);
    EXPECT_EQ(catalogue.Get(25, 570), shadow) << "the same kind id in another row";
    // The two kinds of miss: row 5 exists but lacks kind 571, and row 6 was never added. Both
    // answer null.
    EXPECT_EQ(catalogue.Get(5, 571), nullptr);
    EXPECT_EQ(catalogue.Get(6, 570), nullptr);
    catalogue.ClearTable();
    EXPECT_EQ(catalogue.GetRowCount(), 0);
    EXPECT_EQ(catalogue.Get(5, 570), nullptr);
    // Rows made anew after the clear; the destructor deletes what they hold.
    catalogue.AddRow(5);
    catalogue.Put(5, 570, new SpriteSetClass);
}

TEST(SpriteCatalog, MenuAndLoaderGroupsLoadOnceAndUnloadTwice)
{
    CatalogueFolder folder(test::ContentDir());
    SpriteCatalogClass catalogue;
    // The front-end and loader slots are still null here, so unloading has to cope with groups
    // that were never loaded.
    catalogue.UnloadMenuSprites(); // nothing loaded: nothing happens
    catalogue.UnloadLoaderSprites();
    ExpectEmpty(catalogue, kFrontEnd);
    catalogue.LoadMenuSprites();
    ExpectLoaded(catalogue, kFrontEnd, true);
    const std::vector<const void*> menu = Pointers(catalogue, kFrontEnd);
    catalogue.LoadMenuSprites();
    EXPECT_EQ(Pointers(catalogue, kFrontEnd), menu) << "each set loaded once";
    // A slot emptied by hand is loaded again, the others kept.
    delete catalogue.colour;
    // The object goes first because it points at this set.
    delete catalogue.colourSet;
    // Both pointers must be cleared. Left as they were, the slot would look filled and the next
    // load would keep addresses of deleted memory.
    catalogue.colour = nullptr;
    catalogue.colourSet = nullptr;
    catalogue.LoadMenuSprites();
    // menu[0] is the set of the first kFrontEnd row, alienEarthBackSet. An unchanged address shows
    // that refilling the colour slot did not reload its neighbour.
    EXPECT_EQ(catalogue.alienEarthBackSet, menu[0]);
    EXPECT_NE(catalogue.colourSet, nullptr);
    catalogue.UnloadMenuSprites();
    catalogue.UnloadMenuSprites();
    ExpectEmpty(catalogue, kFrontEnd);

    catalogue.LoadLoaderSprites();
    ExpectLoaded(catalogue, kLoader, true);
    const SpriteSetClass* loader = catalogue.loaderSet;
    catalogue.LoadLoaderSprites();
    EXPECT_EQ(catalogue.loaderSet, loader);
    catalogue.UnloadLoaderSprites();
    catalogue.UnloadLoaderSprites();
    ExpectEmpty(catalogue, kLoader);
    // Everything loaded at once goes with the catalogue.
    catalogue.LoadMenuSprites();
    catalogue.LoadLoaderSprites();
    catalogue.LoadGameSprites();
}

TEST(SpriteCatalog, AMissingPackGivesEmptySetsWithoutAMessage)
{
    test::ScratchDir empty;
    CatalogueFolder folder(empty.Path() + "/");
    SpriteCatalogClass catalogue;
    // Sets are made even when there is nothing to read, so code that uses them finds a set without
    // actions and not a null pointer.
    ExpectLoaded(catalogue, kPermanent, false);
    catalogue.LoadGameSprites();
    ExpectLoaded(catalogue, kInGame, false);
    catalogue.LoadMenuSprites();
    ExpectLoaded(catalogue, kFrontEnd, false);
    EXPECT_TRUE(folder.messages.Messages().empty());
    EXPECT_EQ(theResourcePack, nullptr);
}

TEST(SpriteCatalog, TheGameDataRegistryMakesItLastAndDeletesIt)
{
    test::DataFolder folder;
    {
        // The inner block ends the registry's life before the last check, which needs its
        // destructor to have run.
        GameDataClass data;
        ASSERT_NE(theSpriteCatalog, nullptr);
        EXPECT_NE(theSpriteCatalog->scrollBarSet, nullptr);
        EXPECT_EQ(data.lastKindTable, nullptr);
    }
    EXPECT_EQ(theSpriteCatalog, nullptr);
}

TEST(SpriteObjectByKind, TakesTheCataloguesSetOfCategoryAndKind)
{
    test::ScratchDir empty;
    CatalogueFolder folder(empty.Path() + "/");
    {
        // Runs before theSpriteCatalog is set below. Without a catalogue the constructor still
        // takes the position and leaves the set null.
        SpriteObjectClass noCatalogue(5, 570, 10, 20);
        EXPECT_EQ(noCatalogue.spriteSet, nullptr);
        EXPECT_EQ(noCatalogue.posX, 10);
        EXPECT_EQ(noCatalogue.posY, 20);
    }
    auto catalogue = std::make_unique<SpriteCatalogClass>();
    // Declared after the unique_ptr, so the global is restored before the catalogue is deleted.
    // The sprite objects further down are destroyed earlier still, while their set exists.
    test::ScopedGlobal<SpriteCatalogClass*> current{theSpriteCatalog, catalogue.get()};
    theSpriteCatalog->AddRow(5);
    auto* tank = new SpriteSetClass;
    theSpriteCatalog->Put(5, 570, tank);
    SpriteObjectClass object(5, 570, 10, 20);
    EXPECT_EQ(object.spriteSet, tank);
    EXPECT_EQ(object.column, 0);
    // The fifth argument is the starting column. Both objects share the one tank set, which stays
    // in the catalogue's table.
    SpriteObjectClass turned(5, 570, 30, 40, 3);
    EXPECT_EQ(turned.spriteSet, tank);
    EXPECT_EQ(turned.column, 3);
    EXPECT_EQ(turned.posX, 30);
    // Row 5 exists but has no kind 571, so the object is made without a set.
    SpriteObjectClass missing(5, 571, 0, 0);
    EXPECT_EQ(missing.spriteSet, nullptr);
}

} // namespace
