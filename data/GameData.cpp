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

GameDataClass* theGameData = nullptr;

template <class Table> Table* GameDataClass::Register(Table* table)
{
    Add(table->TableNumber, table);
    lastKindTable = table;
    return table;
}

GameDataClass::GameDataClass()
{
    // Each database file is opened once for all the tables read from it.
    DaoSessionClass session;
    // This order is the order in which the database files are read.
    theMissionStartPositionTable = new MissionStartPositionTableClass(23);
    theScenarioTable = new ScenarioTableClass(18);
    theDarkCurtainTable = new DarkCurtainTableClass(22);
    theMissionEndConditionTable = new MissionEndConditionTableClass(20);
    theWindowDefineTable = new WindowDefineTableClass(1);
    theInfantryTable = Register(new InfantryTableClass(2));
    theAirCraftTable = Register(new AirCraftTableClass(3));
    theBuildingTable = Register(new BuildingTableClass(4));
    theVehicleTable = Register(new VehicleTableClass(5));
    theWeaponTable = Register(new WeaponTableClass(6));
    theSeaBuildingTable = Register(new SeaBuildingTableClass(7));
    Register(new ShipTableClass(8));
    Register(new EnviornmentTableClass(9));
    Register(new BridgeTableClass(24));
    theAITable = new AITableClass(12);
    theStrategyTable = new StrategyTableClass(13);
    theTaticsTable = new TaticsTableClass(14);
    theMissionTable = new MissionTableClass(15);
    theMissionNameTable = new MissionNameTableClass(21);
    theUnitArchitectureTable = new UnitArchitectureTableClass(0);
    theSpriteCatalog = new SpriteCatalogClass;
    lastKindTable = nullptr;
}

namespace {

template <class Table> void DeleteTable(Table*& table)
{
    if (table) {
        delete table;
        table = nullptr;
    }
}

} // namespace

GameDataClass::~GameDataClass()
{
    DeleteTable(theWindowDefineTable);
    DeleteTable(theSpriteCatalog);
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
    // The list deletes the nine kind tables in list order; their pointers go first.
    theInfantryTable = nullptr;
    theAirCraftTable = nullptr;
    theBuildingTable = nullptr;
    theVehicleTable = nullptr;
    theWeaponTable = nullptr;
    theSeaBuildingTable = nullptr;
}

DataTableClass* GameDataClass::GetTable(int table) const
{
    return static_cast<DataTableClass*>(Find(table));
}

DataRowClass* GameDataClass::GetRow(int table, int id) const
{
    DataTableClass* rows = GetTable(table);
    return rows ? static_cast<DataRowClass*>(rows->Find(id)) : nullptr;
}
