// The game data registry.
#include "data/GameData.h"

#include "data/AITable.h"
#include "data/BuildingRow.h"
#include "data/MissionTable.h"
#include "data/SpriteCatalog.h"
#include "data/UnitArchitectureTable.h"
#include "data/UnitRow.h"
#include "data/WeaponTable.h"
#include "data/WindowDefineTable.h"

// Loads the game's tables in one fixed order and later deletes them. Each table reads its rows
// while it is constructed, so one database session around the constructor serves them all, and the
// lookups by number afterwards run from memory. Tables made through Register go into the
// registry's own list and are deleted from there; the others hang only on their process-wide
// pointers and are deleted through those. The watcher hears of each creation and deletion.
GameDataClass* theGameData = nullptr;
TableWatcher theTableWatcher = nullptr;

namespace {

// The table numbers given in the constructor run from 0 to 24, so -1 cannot be taken for one of
// them.
constexpr int32_t kCatalogWatchNumber = -1;

void Watch(int32_t table, int created)
{
    if (theTableWatcher) {
        theTableWatcher(table, created);
    }
}

// The table just made, told to the watcher.
template <class Table> Table* Made(Table* table)
{
    Watch(table->TableNumber, 1);
    return table;
}

} // namespace

template <class Table> Table* GameDataClass::Register(Table* table)
{
    // Made runs while the arguments of Add are evaluated, so the watcher is told before the table
    // is in the list; GetTable does not find it yet during that call.
    Add(table->TableNumber, Made(table));
    lastKindTable = table;
    return table;
}

GameDataClass::GameDataClass()
{
    // Each database file is opened once for all the tables read from it.
    DaoSessionClass session;
    // This order is the order in which the database files are read.
    theMissionStartPositionTable = Made(new MissionStartPositionTableClass(23));
    theScenarioTable = Made(new ScenarioTableClass(18));
    theDarkCurtainTable = Made(new DarkCurtainTableClass(22));
    theMissionEndConditionTable = Made(new MissionEndConditionTableClass(20));
    theWindowDefineTable = Made(new WindowDefineTableClass(1));
    theInfantryTable = Register(new InfantryTableClass(2));
    theAirCraftTable = Register(new AirCraftTableClass(3));
    theBuildingTable = Register(new BuildingTableClass(4));
    theVehicleTable = Register(new VehicleTableClass(5));
    theWeaponTable = Register(new WeaponTableClass(6));
    theSeaBuildingTable = Register(new SeaBuildingTableClass(7));
    // This table and the next two set no process-wide pointer here; they are reached by number
    // through GetTable and GetRow.
    Register(new ShipTableClass(8));
    Register(new EnviornmentTableClass(9));
    Register(new BridgeTableClass(24));
    theAITable = Made(new AITableClass(12));
    theStrategyTable = Made(new StrategyTableClass(13));
    theTaticsTable = Made(new TaticsTableClass(14));
    theMissionTable = Made(new MissionTableClass(15));
    theMissionNameTable = Made(new MissionNameTableClass(21));
    theUnitArchitectureTable = Made(new UnitArchitectureTableClass(0));
    theSpriteCatalog = new SpriteCatalogClass;
    Watch(kCatalogWatchNumber, 1);
    lastKindTable = nullptr;
}

namespace {

// Takes the pointer itself by reference so that the global becomes null, and a null one is
// skipped. The watcher is called first because TableNumber can be read only while the table lives.
template <class Table> void DeleteTable(Table*& table)
{
    if (table) {
        Watch(table->TableNumber, 0);
        delete table;
        table = nullptr;
    }
}

void DeleteCatalog()
{
    if (theSpriteCatalog) {
        Watch(kCatalogWatchNumber, 0);
        delete theSpriteCatalog;
        theSpriteCatalog = nullptr;
    }
}

} // namespace

GameDataClass::~GameDataClass()
{
    DeleteTable(theWindowDefineTable);
    DeleteCatalog();
    DeleteTable(theUnitArchitectureTable);
    DeleteTable(theAITable);
    DeleteTable(theStrategyTable);
    DeleteTable(theTaticsTable);
    DeleteTable(theMissionTable);
    DeleteTable(theMissionEndConditionTable);
    DeleteTable(theDarkCurtainTable);
    DeleteTable(theMissionStartPositionTable);
    DeleteTable(theMissionNameTable);
    DeleteTable(theScenarioTable);
    // The nine kind tables, in list order; their pointers go first.
    theInfantryTable = nullptr;
    theAirCraftTable = nullptr;
    theBuildingTable = nullptr;
    theVehicleTable = nullptr;
    theWeaponTable = nullptr;
    theSeaBuildingTable = nullptr;
    // Clearing the pointers above freed nothing; the list still holds the tables. Each pass starts
    // again from the head, so no position is used after its entry has been removed, and the key
    // read there is the table number that Register stored.
    while (GetCount() > 0) {
        Position pos = GetHeadPosition();
        int32_t number = 0;
        GetNext(pos, &number);
        Watch(number, 0);
        delete Remove(number);
    }
}

DataTableClass* GameDataClass::GetTable(int table) const
{
    return static_cast<DataTableClass*>(Find(table));
}

DataRowClass* GameDataClass::GetRow(int table, int id) const
{
    DataTableClass* rows = GetTable(table);
    // The cast is unchecked: it relies on the registered tables storing rows derived from
    // DataRowClass.
    return rows ? static_cast<DataRowClass*>(rows->Find(id)) : nullptr;
}
