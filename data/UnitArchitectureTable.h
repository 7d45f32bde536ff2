// The unit availability table "[UnitArchitecture]" of "Data1.rsc" (table number 0): per
// mission and country type, one flag per unit, building, ship and sea-building kind.
#pragma once

#include "data/DataTable.h"
#include "data/TableSchema.h"

class UnitArchitectureRowClass : public ObjectBaseClass {
public:
    ~UnitArchitectureRowClass() override = default;

    // Positions of the flags in Flags, each named after its column.
    enum FlagIndex {
        EarthConstructionTruck,
        EarthBase,
        EarthPowerPlant,
        EarthTrainingCenter,
        EarthSoldier,
        CableGuy,
        EarthHelperGenerator,
        EarthConstructionRobot,
        EarthAmbulance,
        EarthRepairTruck,
        EarthMoonStoneRobot,
        EarthWarFactory,
        PatriotTruck,
        EarthTank,
        EarthAPC,
        TomahawkTruck,
        CaterpillarFactory,
        Caterpillar,
        AirCraftTorret,
        AirCraftFactory,
        Falcon,
        Cobra,
        SuperFortress,
        BladeShooter,
        AlienConstructionTruck,
        AlienBase,
        AlienPowerPlant,
        AlienTrainingCenter,
        AlienSoldier,
        AlienMachineSoldier,
        AlienHelperGenerator,
        AlienConstructorRobot,
        AlienAmbulance,
        AlienRepairTruck,
        AlienMoonStoneRobot,
        AlienWarFactory,
        QuirkPulser,
        AlienTank,
        AlienAPC,
        AntiGravitationLauncher,
        WalkerMami,
        Walker,
        AlienAirDefenseTorret,
        UfoFactory,
        UfoFighter,
        Hover,
        FlyingSaurcer,
        AntiMaterialGenerator,
        EarthRadar,
        AlienRadar,
        AlienBaricade,
        AlienBattleShip,
        AlienFloatingBridge,
        AlienMine,
        AlienMotorBoat,
        AlienNavyPort,
        AlienSatellite,
        AlienSpyRobot,
        AlienTechnoLab,
        AlienTypoon,
        EarthBaricade,
        EarthBattleShip,
        EarthFloatingBridge,
        EarthMine,
        EarthMotorBoat,
        EarthNavyPort,
        EarthSatellite,
        EarthSpyZeppelin,
        EarthTechnoLab,
        HailStorm,
        Lightning,
        Tornado,
        Ram,
        EarthQuaker,
        AlienEnergyBarrier,
        UnderGroundPorter,
        BigBowl,
        BigBoss,
        FlameTongue,
        CrossFire,
        MineTank,
        Enterprise,
        Odin,
        EarthTorpedo,
        AlienTorpedo
    };

    int32_t MissionId = 0;
    int32_t CountryType = 0;
    // 0 (kind absent) or 1 (present); one array, so rows can be merged flag by flag.
    int32_t Flags[kUnitFlagCount] = {};
};

// Recordset of "[UnitArchitecture]" (87 columns).
class UnitArchitectureDaoClass : public DaoRecordsetClass {
public:
    explicit UnitArchitectureDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 87; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    std::string GetDefaultSQL() const override { return "[UnitArchitecture]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    int16_t missionId = 0;
    int32_t countryType = 0;
    int32_t flags[kUnitFlagCount] = {}; // by flag position, whatever the binding order
};

class UnitArchitectureTableClass
    : public IndexedTableClass<UnitArchitectureRowClass, UnitArchitectureDaoClass> {
public:
    explicit UnitArchitectureTableClass(int32_t tableNumber);
    ~UnitArchitectureTableClass() override = default;
    void CopyCurrentRow();

    // The row of (mission number, country type), or null.
    UnitArchitectureRowClass* GetRow(int32_t mission, int32_t countryType) const
    {
        return GetIndexedRow(mission, countryType);
    }
};

extern UnitArchitectureTableClass* theUnitArchitectureTable;
