// The table definitions: every column as the loaders bind it.
#include "data/TableSchema.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

using T = DaoFieldType;

// The columns of a table put together from its parts, in order.
template <std::size_t... N> constexpr std::array<DaoColumn, (N + ...)> Joined(const DaoColumn (&... parts)[N])
{
    // The size is the sum of the parts' lengths, worked out by the compiler: 1 + 22 + 4 = 27 for
    // the bridge table. A braced list given as an argument counts as an array too, which is how a
    // single key column is passed. The value initialisation gives the array defined contents
    // before the copies.
    std::array<DaoColumn, (N + ...)> all{};
    // Where the next part goes. The comma fold runs left to right, so each part lands behind the
    // one before it: for the bridge table the starts are 0, 1 and 23. Using std::copy in a
    // constant expression needs C++20.
    std::size_t at = 0;
    ((std::copy(parts, parts + N, all.begin() + at), at += N), ...);
    return all;
}

// clang-format off
// Columns 2 to 21 of the aircraft, vehicle and ship tables, after the key.
constexpr DaoColumn kUnitHead[] = {
    {"[OwnedBy]", T::Short},
    {"[Enegy]", T::Short},
    {"[Price]", T::Short},
    {"[Speed]", T::Short},
    {"[Ammo]", T::Short},
    {"[Armor]", T::Short},
    {"[Reloadtime]", T::Short},
    {"[Weapon1]", T::Short},
    {"[Weapon1Number]", T::Byte},
    {"[Weapon2]", T::Short},
    {"[Weapon2Number]", T::Byte},
    {"[Required1]", T::Short},
    {"[Required2]", T::Short},
    {"[AI]", T::Short},
    {"[Multiplayercan]", T::Bool},
    {"[Crew]", T::Byte},
    {"[Sight]", T::Short},
    {"[Autoattackrange]", T::Short},
    {"[Self Curing]", T::Bool},
    {"[Cured Value]", T::Short},
};

// The last columns of "[Vehicle]" and "[Ship]".
constexpr DaoColumn kGroundUnitTail[] = {
    {"[Crushable]", T::Bool},
    {"[TuringSpeed]", T::Byte},
    {"[MovingFire]", T::Bool},
    {"[ExplosionRange]", T::Short},
    {"[MakingSpeed]", T::Short},
    {"[ICanShoot]", T::Bool},
    {"[Influence]", T::Short},
    {"[Explosion]", T::Short},
    {"[Name]", T::Text},
};

// Columns 2 to 23 of the four structure tables, after the key.
constexpr DaoColumn kStructureHead[] = {
    {"[Ammo]", T::Short},
    {"[Armor]", T::Short},
    {"[Price]", T::Short},
    {"[MultiplayerCan]", T::Bool},
    {"[Country]", T::Short},
    {"[Power]", T::Short},
    {"[NoPowerThenDown]", T::Bool},
    {"[Repairable]", T::Bool},
    {"[OreStorage]", T::Short},
    {"[CrewNumber]", T::Short},
    {"[Sellable]", T::Bool},
    {"[SellingPrice]", T::Short},
    {"[Sight]", T::Short},
    {"[Energy]", T::Short},
    {"[PlaceInBase]", T::Bool},
    {"[Adjacent]", T::Short},
    {"[Weapon1]", T::Short},
    {"[Weapon2]", T::Short},
    {"[Required]", T::Short},
    {"[Required1]", T::Short},
    {"[Bib]", T::Bool},
    {"[MakingSpeed]", T::Short},
};

// The last columns of "[Bridge]" and "[Enviornment]": the other order than the building
// table's, and no "[Name]".
constexpr DaoColumn kMapObjectTail[] = {
    {"[Reloadtime]", T::Short},
    {"[Autoattackrange]", T::Short},
    {"[Influence]", T::Short},
    {"[Explosion]", T::Short},
};

// "[name]" is bound as a Short here, unlike the "[Name]" columns of the unit tables, which are
// Text. Some names contain a space, and that space is part of the name.
const DaoColumn kAIColumns[] = {
    {"[name]", T::Short},
    {"[recompute period]", T::Short},
    {"[exploration]", T::Short},
    {"[threat]", T::Short},
    {"[siedge]", T::Short},
    {"[danger]", T::Short},
    {"[persistence]", T::Short},
    {"[perimeter]", T::Short},
    {"[InfluenceCriteria]", T::Short},
    {"[InfluenceTimes]", T::Short},
    {"[InfluenceCircle]", T::Short},
};

// 1 + 20 + 9 = 30 columns, as many as vehicles and ships have, but not the same ones: there is no
// "[Crushable]", and "[FlyPattern]" stands before "[Influence]". Columns 22 to 27 therefore differ
// from kGroundUnitTail, while 28 to 30 agree, so the shared tail cannot be used here.
constexpr auto kAirCraftColumns = Joined({{"[AirCraft]", T::Short}}, kUnitHead,
                                        {{"[TuringSpeed]", T::Byte},
                                         {"[MovingFire]", T::Bool},
                                         {"[ExplosionRange]", T::Short},
                                         {"[MakingSpeed]", T::Short},
                                         {"[ICanShoot]", T::Bool},
                                         {"[FlyPattern]", T::Short},
                                         {"[Influence]", T::Short},
                                         {"[Explosion]", T::Short},
                                         {"[Name]", T::Text}});

// 27 columns. Column 24 is "[Reloadtime]" and column 25 "[Autoattackrange]".
constexpr auto kBridgeColumns = Joined({{"[BridgeId]", T::Short}}, kStructureHead, kMapObjectTail);

// 28 columns, with "[Autoattackrange]" at 24 and "[Reloadtime]" at 25, the reverse of the bridge
// table. Both are Short, so a mix-up would not show as a type mismatch; keep this tail apart from
// kMapObjectTail.
constexpr auto kBuildingColumns = Joined({{"[Building]", T::Short}}, kStructureHead,
                                        {{"[Autoattackrange]", T::Short},
                                         {"[Reloadtime]", T::Short},
                                         {"[Influence]", T::Short},
                                         {"[Explosion]", T::Short},
                                         {"[Name]", T::Text}});

// One flag per row beside the mission's number.
const DaoColumn kDarkCurtainColumns[] = {
    {"[MissionId]", T::Short},
    {"[DarkCurtain]", T::Bool},
};

// Differs from the bridge table in the key's name alone; a change to kStructureHead or
// kMapObjectTail reaches both.
constexpr auto kEnviornmentColumns =
    Joined({{"[EnviornmentId]", T::Short}}, kStructureHead, kMapObjectTail);

// Written out in full because it does not fit kUnitHead: "[Speed]" is a Byte instead of a Short,
// the weapons are "[Weapon]" and "[Weapon1]" without number columns, and there is one
// "[Required]". The curing columns are also spelled differently, "[SelfCuring]" and "[Curing
// Value]" against "[Self Curing]" and "[Cured Value]".
const DaoColumn kInfantryColumns[] = {
    {"[Infantry]", T::Short},
    {"[Ownedby]", T::Short},
    {"[Enegy]", T::Short},
    {"[Price]", T::Short},
    {"[Speed]", T::Byte},
    {"[Ammo]", T::Short},
    {"[Armor]", T::Short},
    {"[Reloadtime]", T::Short},
    {"[Weapon]", T::Short},
    {"[Weapon1]", T::Short},
    {"[Required]", T::Short},
    {"[AI]", T::Short},
    {"[Multiplayercan]", T::Bool},
    {"[Infiltrate]", T::Bool},
    {"[Sight]", T::Short},
    {"[Autoattackrange]", T::Short},
    {"[SelfCuring]", T::Bool},
    {"[Curing Value]", T::Short},
    {"[MakingSpeed]", T::Short},
    {"[Influence]", T::Short},
    {"[Name]", T::Text},
};

// An id, a count and a text. The objective and unit tables of a mission have the same three types
// under other id and count names.
const DaoColumn kMissionBriefingColumns[] = {
    {"[MissionBriefingId]", T::Short},
    {"[MissionBriefingCount]", T::Short},
    {"[Contents]", T::Text},
};

// "[CountryTypeId]" is the one Long here; the other numbers are Short. "[Strategy]" and "[Tatics]"
// have the same name and type as the first columns of the tables so called.
const DaoColumn kMissionColumns[] = {
    {"[Mission]", T::Short},
    {"[AIKind]", T::Short},
    {"[Map]", T::Text},
    {"[Tile]", T::Text},
    {"[Strategy]", T::Short},
    {"[Tatics]", T::Short},
    {"[CountryTypeId]", T::Long},
    {"[Money]", T::Short},
    {"[SpriteIdFile]", T::Text},
};

// The text stands between the numbers here, not at the end, so the types run Short, Short, Text,
// Short.
const DaoColumn kMissionEndConditionColumns[] = {
    {"[MissionId]", T::Short},
    {"[MissionEndConditionId]", T::Short},
    {"[VisualName]", T::Text},
    {"[VisualType]", T::Short},
};

// The same two types as kScenarioColumns; the arrays are separate because the column names differ.
const DaoColumn kMissionNameColumns[] = {
    {"[MissionId]", T::Short},
    {"[MissionName]", T::Text},
};

// Only the first two names set this apart from kMissionBriefingColumns; "[Contents]" is shared, so
// that name alone does not tell which table a column belongs to.
const DaoColumn kMissionObjectiveColumns[] = {
    {"[MissionObjectiveId]", T::Short},
    {"[MissionObjectiveCount]", T::Short},
    {"[Contents]", T::Text},
};

// Both coordinates are Short, like the mission number they follow.
const DaoColumn kMissionStartPositionColumns[] = {
    {"[MissionId]", T::Short},
    {"[X]", T::Short},
    {"[Y]", T::Short},
};

// The last of the three id, count and text tables, again with its own id and count names.
const DaoColumn kMissionUnitColumns[] = {
    {"[MissionUnitId]", T::Short},
    {"[MissionUnitCount]", T::Short},
    {"[Contents]", T::Text},
};

const DaoColumn kScenarioColumns[] = {
    {"[ScenarioId]", T::Short},
    {"[ScenarioName]", T::Text},
};

// 1 + 22 + 3 = 26 columns. This tail has neither "[Reloadtime]" nor "[Autoattackrange]", so
// "[Influence]" is column 24 here but 26 in the building table.
constexpr auto kSeaBuildingColumns = Joined({{"[SeaBuilding]", T::Short}}, kStructureHead,
                                           {{"[Influence]", T::Short},
                                            {"[Explosion]", T::Short},
                                            {"[Name]", T::Text}});

// Exactly the vehicle layout with another key: 1 + 20 + 9 = 30 columns. An edit to either shared
// part changes ships and vehicles together, and an edit to kUnitHead changes aircraft as well.
constexpr auto kShipColumns = Joined({{"[Ship]", T::Short}}, kUnitHead, kGroundUnitTail);

// A name beginning with "Construct" does not settle the type: "[ConstructOreTruck]" and
// "[ConstructSpy]" are Short, the others Bool. The two "Dont'Care" names hold an apostrophe, and
// just the first of them has a space, so they have to be copied exactly.
const DaoColumn kStrategyColumns[] = {
    {"[Strategy]", T::Short},
    {"[Dont'Care BuildingStrategy]", T::Bool},
    {"[ConstructBaseBuilding]", T::Bool},
    {"[ConstructTrainingCener]", T::Bool},
    {"[ConstructHelperBuilding]", T::Bool},
    {"[ConstructWarBuilding]", T::Bool},
    {"[ConstructAirBase]", T::Bool},
    {"[ConstructSeaBuilding]", T::Bool},
    {"[Dont'CareConstructUnit]", T::Bool},
    {"[ConstructOreTruck]", T::Short},
    {"[ConstructSpy]", T::Short},
    {"[AttackConcern]", T::Short},
    {"[PatternMatch]", T::Short},
    {"[OreDefense]", T::Short},
    {"[Scout]", T::Short},
    {"[BaseDefense]", T::Short},
    {"[ConstructHighTechBuilding]", T::Bool},
    {"[MinimumPower]", T::Short},
    {"[OreAttack]", T::Short},
    {"[ConstructSpecialBuilding]", T::Bool},
    {"[ConstructDefenseTorret]", T::Bool},
    {"[ConstructRam]", T::Bool},
    {"[ConstructBigBowl]", T::Bool},
    {"[ConstructEarthQuaker]", T::Bool},
    {"[ConstructCaterpillar]", T::Bool},
    {"[ConstructUnderGroundPorter]", T::Bool},
    {"[ConstructWalker]", T::Bool},
};

// All seven columns are Short, the key included.
const DaoColumn kTaticsColumns[] = {
    {"[Tatics]", T::Short},
    {"[DirectAttack]", T::Short},
    {"[GroupAttack]", T::Short},
    {"[AttackTiming]", T::Short},
    {"[MixingUnit]", T::Short},
    {"[UnitQuality]", T::Short},
    {"[AttackQuantity]", T::Short},
};

// 87 columns: the mission, the country as a Long, and 85 flags. The flags' order here is not their
// order in kUnitArchitectureFlagNames, so a flag's number has to be looked up by name with
// UnitArchitectureFlagIndex and not worked out from the column's position.
const DaoColumn kUnitArchitectureColumns[] = {
    {"[MissionId]", T::Short},
    {"[CountryType]", T::Long},
    {"[EarthConstructionTruck]", T::Bool},
    {"[EarthBase]", T::Bool},
    {"[EarthPowerPlant]", T::Bool},
    {"[EarthTrainingCenter]", T::Bool},
    {"[EarthSoldier]", T::Bool},
    {"[CableGuy]", T::Bool},
    {"[EarthHelperGenerator]", T::Bool},
    {"[EarthConstructionRobot]", T::Bool},
    {"[EarthAmbulance]", T::Bool},
    {"[EarthRepairTruck]", T::Bool},
    {"[EarthMoonStoneRobot]", T::Bool},
    {"[EarthWarFactory]", T::Bool},
    {"[PatriotTruck]", T::Bool},
    {"[EarthTank]", T::Bool},
    {"[EarthAPC]", T::Bool},
    {"[TomahawkTruck]", T::Bool},
    {"[CaterpillarFactory]", T::Bool},
    {"[Caterpillar]", T::Bool},
    {"[AirCraftTorret]", T::Bool},
    {"[AirCraftFactory]", T::Bool},
    {"[Falcon]", T::Bool},
    {"[Cobra]", T::Bool},
    {"[SuperFortress]", T::Bool},
    {"[BladeShooter]", T::Bool},
    {"[AlienConstructionTruck]", T::Bool},
    {"[AlienBase]", T::Bool},
    {"[AlienPowerPlant]", T::Bool},
    {"[AlienTrainingCenter]", T::Bool},
    {"[AlienSoldier]", T::Bool},
    {"[AlienMachineSoldier]", T::Bool},
    {"[AlienHelperGenerator]", T::Bool},
    {"[AlienConstructorRobot]", T::Bool},
    {"[AlienAmbulance]", T::Bool},
    {"[AlienRepairTruck]", T::Bool},
    {"[AlienMoonStoneRobot]", T::Bool},
    {"[AlienWarFactory]", T::Bool},
    {"[QuirkPulser]", T::Bool},
    {"[AlienTank]", T::Bool},
    {"[AlienAPC]", T::Bool},
    {"[AntiGravitationLauncher]", T::Bool},
    {"[WalkerMami]", T::Bool},
    {"[Walker]", T::Bool},
    {"[AlienAirDefenseTorret]", T::Bool},
    {"[UfoFactory]", T::Bool},
    {"[UfoFighter]", T::Bool},
    {"[Hover]", T::Bool},
    {"[FlyingSaurcer]", T::Bool},
    {"[AntiMaterialGenerator]", T::Bool},
    {"[AlienRadar]", T::Bool},
    {"[EarthRadar]", T::Bool},
    {"[AlienBaricade]", T::Bool},
    {"[AlienBattleShip]", T::Bool},
    {"[AlienFloatingBridge]", T::Bool},
    {"[AlienMine]", T::Bool},
    {"[AlienMotorBoat]", T::Bool},
    {"[AlienNavyPort]", T::Bool},
    {"[AlienSatellite]", T::Bool},
    {"[AlienSpyRobot]", T::Bool},
    {"[AlienTechnoLab]", T::Bool},
    {"[AlienTypoon]", T::Bool},
    {"[EarthBaricade]", T::Bool},
    {"[EarthBattleShip]", T::Bool},
    {"[EarthFloatingBridge]", T::Bool},
    {"[EarthMine]", T::Bool},
    {"[EarthMotorBoat]", T::Bool},
    {"[EarthNavyPort]", T::Bool},
    {"[EarthSatellite]", T::Bool},
    {"[EarthSpyZeppelin]", T::Bool},
    {"[EarthTechnoLab]", T::Bool},
    {"[HailStorm]", T::Bool},
    {"[Lightning]", T::Bool},
    {"[Tornado]", T::Bool},
    {"[AlienEnergyBarrier]", T::Bool},
    {"[BigBowl]", T::Bool},
    {"[EarthQuaker]", T::Bool},
    {"[Ram]", T::Bool},
    {"[UnderGroundPorter]", T::Bool},
    {"[BigBoss]", T::Bool},
    {"[CrossFire]", T::Bool},
    {"[Enterprise]", T::Bool},
    {"[FlameTongue]", T::Bool},
    {"[MineTank]", T::Bool},
    {"[Odin]", T::Bool},
    {"[AlienTorpedo]", T::Bool},
    {"[EarthTorpedo]", T::Bool},
};

// Keep the key in its own braces: the shared parts start at column 2, so "[Crushable]" is column
// 22 for vehicles as it is for ships.
constexpr auto kVehicleColumns = Joined({{"[Vehicle]", T::Short}}, kUnitHead, kGroundUnitTail);

// Three columns are Byte: "[DamagePower]", "[DamageRange]" and "[Speed]". The sounds are of two
// types: "[FiringSound]" is a Short, while "[ExplosionSound]" and "[LaunchSound]" at the end are
// Text.
const DaoColumn kWeaponColumns[] = {
    {"[Weapon]", T::Short},
    {"[DamagePower]", T::Byte},
    {"[ShotRange]", T::Short},
    {"[DamageRange]", T::Byte},
    {"[FiringSound]", T::Short},
    {"[Projectile]", T::Short},
    {"[Speed]", T::Byte},
    {"[Visible]", T::Bool},
    {"[SpecialTarget]", T::Short},
    {"[Preemptive]", T::Bool},
    {"[MakingSpeed]", T::Short},
    {"[ExplosionId]", T::Short},
    {"[FiringTailId]", T::Short},
    {"[WhenFiredAnimationId]", T::Short},
    {"[ExplosionSound]", T::Text},
    {"[LaunchSound]", T::Text},
};

// The numbers are Long throughout, the key included, where the other tables have Short keys. The
// table itself is called "[Window]", not after this array.
const DaoColumn kWindowDefineColumns[] = {
    {"[WindowId]", T::Long},
    {"[WindowName]", T::Text},
    {"[WindowType]", T::Long},
    {"[StartX]", T::Long},
    {"[StartY]", T::Long},
    {"[XSize]", T::Long},
    {"[YSize]", T::Long},
    {"[RowNumber]", T::Long},
    {"[Moveable]", T::Bool},
    {"[Sizeable]", T::Bool},
    {"[Reserved1]", T::Long},
    {"[Reserved2]", T::Long},
};

} // namespace

// Each row points into the arrays above, which last as long as the program. Joined arrays need
// .data(), plain ones convert by themselves, and std::size takes both, so a column added above is
// counted here without an edit. The third numbers are all different and do not follow the order of
// the rows. A new table also needs kTableSchemaCount raised: too many rows do not compile, and too
// few leave zeroed ones at the end.
const TableSchema kTableSchemas[kTableSchemaCount] = {
    {"[ai]", 3, 12, kAIColumns, static_cast<int>(std::size(kAIColumns))},
    {"[AirCraft]", 1, 3, kAirCraftColumns.data(), static_cast<int>(std::size(kAirCraftColumns))},
    {"[Bridge]", 1, 24, kBridgeColumns.data(), static_cast<int>(std::size(kBridgeColumns))},
    {"[Building]", 1, 4, kBuildingColumns.data(), static_cast<int>(std::size(kBuildingColumns))},
    {"[DarkCurtain]", 2, 22, kDarkCurtainColumns, static_cast<int>(std::size(kDarkCurtainColumns))},
    {"[Enviornment]", 1, 9, kEnviornmentColumns.data(), static_cast<int>(std::size(kEnviornmentColumns))},
    {"[Infantry]", 1, 2, kInfantryColumns, static_cast<int>(std::size(kInfantryColumns))},
    {"[MissionBriefing]", 1, 19, kMissionBriefingColumns, static_cast<int>(std::size(kMissionBriefingColumns))},
    {"[Mission]", 1, 15, kMissionColumns, static_cast<int>(std::size(kMissionColumns))},
    {"[MissionEndCondition]", 1, 20, kMissionEndConditionColumns, static_cast<int>(std::size(kMissionEndConditionColumns))},
    {"[MissionName]", 2, 21, kMissionNameColumns, static_cast<int>(std::size(kMissionNameColumns))},
    {"[MissionObjective]", 1, 27, kMissionObjectiveColumns, static_cast<int>(std::size(kMissionObjectiveColumns))},
    {"[MissionStartPosition]", 2, 23, kMissionStartPositionColumns, static_cast<int>(std::size(kMissionStartPositionColumns))},
    {"[MissionUnit]", 1, 28, kMissionUnitColumns, static_cast<int>(std::size(kMissionUnitColumns))},
    {"[Scenario]", 1, 18, kScenarioColumns, static_cast<int>(std::size(kScenarioColumns))},
    {"[SeaBuilding]", 1, 7, kSeaBuildingColumns.data(), static_cast<int>(std::size(kSeaBuildingColumns))},
    {"[Ship]", 1, 8, kShipColumns.data(), static_cast<int>(std::size(kShipColumns))},
    {"[Strategy]", 3, 13, kStrategyColumns, static_cast<int>(std::size(kStrategyColumns))},
    {"[Tatics]", 3, 14, kTaticsColumns, static_cast<int>(std::size(kTaticsColumns))},
    {"[UnitArchitecture]", 1, 0, kUnitArchitectureColumns, static_cast<int>(std::size(kUnitArchitectureColumns))},
    {"[Vehicle]", 1, 5, kVehicleColumns.data(), static_cast<int>(std::size(kVehicleColumns))},
    {"[Weapon]", 1, 6, kWeaponColumns, static_cast<int>(std::size(kWeaponColumns))},
    {"[Window]", 2, 1, kWindowDefineColumns, static_cast<int>(std::size(kWindowDefineColumns))},
};

// The position in this list is the flag's number. It parts from kUnitArchitectureColumns in
// places: "[EarthRadar]" is 48 and "[AlienRadar]" 49 here, but the columns have them the other way
// round, and "[Ram]" is 72 here but column 78 there. Inserting a name renumbers the flags behind
// it. With fewer names than kUnitFlagCount the rest would be null pointers, which strcmp cannot
// take.
const char* const kUnitArchitectureFlagNames[kUnitFlagCount] = {
    "[EarthConstructionTruck]",
    "[EarthBase]",
    "[EarthPowerPlant]",
    "[EarthTrainingCenter]",
    "[EarthSoldier]",
    "[CableGuy]",
    "[EarthHelperGenerator]",
    "[EarthConstructionRobot]",
    "[EarthAmbulance]",
    "[EarthRepairTruck]",
    "[EarthMoonStoneRobot]",
    "[EarthWarFactory]",
    "[PatriotTruck]",
    "[EarthTank]",
    "[EarthAPC]",
    "[TomahawkTruck]",
    "[CaterpillarFactory]",
    "[Caterpillar]",
    "[AirCraftTorret]",
    "[AirCraftFactory]",
    "[Falcon]",
    "[Cobra]",
    "[SuperFortress]",
    "[BladeShooter]",
    "[AlienConstructionTruck]",
    "[AlienBase]",
    "[AlienPowerPlant]",
    "[AlienTrainingCenter]",
    "[AlienSoldier]",
    "[AlienMachineSoldier]",
    "[AlienHelperGenerator]",
    "[AlienConstructorRobot]",
    "[AlienAmbulance]",
    "[AlienRepairTruck]",
    "[AlienMoonStoneRobot]",
    "[AlienWarFactory]",
    "[QuirkPulser]",
    "[AlienTank]",
    "[AlienAPC]",
    "[AntiGravitationLauncher]",
    "[WalkerMami]",
    "[Walker]",
    "[AlienAirDefenseTorret]",
    "[UfoFactory]",
    "[UfoFighter]",
    "[Hover]",
    "[FlyingSaurcer]",
    "[AntiMaterialGenerator]",
    "[EarthRadar]",
    "[AlienRadar]",
    "[AlienBaricade]",
    "[AlienBattleShip]",
    "[AlienFloatingBridge]",
    "[AlienMine]",
    "[AlienMotorBoat]",
    "[AlienNavyPort]",
    "[AlienSatellite]",
    "[AlienSpyRobot]",
    "[AlienTechnoLab]",
    "[AlienTypoon]",
    "[EarthBaricade]",
    "[EarthBattleShip]",
    "[EarthFloatingBridge]",
    "[EarthMine]",
    "[EarthMotorBoat]",
    "[EarthNavyPort]",
    "[EarthSatellite]",
    "[EarthSpyZeppelin]",
    "[EarthTechnoLab]",
    "[HailStorm]",
    "[Lightning]",
    "[Tornado]",
    "[Ram]",
    "[EarthQuaker]",
    "[AlienEnergyBarrier]",
    "[UnderGroundPorter]",
    "[BigBowl]",
    "[BigBoss]",
    "[FlameTongue]",
    "[CrossFire]",
    "[MineTank]",
    "[Enterprise]",
    "[Odin]",
    "[EarthTorpedo]",
    "[AlienTorpedo]",
};
// clang-format on

const TableSchema* FindTableSchema(const char* name)
{
    // A plain search in table order. The name must match exactly, brackets and case included:
    // "[Ship]" is found, "Ship" is not, and the AI table answers to "[ai]", not "[AI]". The name
    // may not be null. The result points into kTableSchemas, so the caller must not free it.
    for (const TableSchema& t : kTableSchemas) {
        if (std::strcmp(t.name, name) == 0) {
            return &t;
        }
    }
    // Callers have to test for null before using the columns.
    return nullptr;
}

const char* DatabaseFileName(int database)
{
    // The numbers start at 1, so 0 gives null like any other value outside 1 to 3. The names are
    // string literals without a directory and are not to be freed.
    switch (database) {
    case 1:
        return "Data1.rsc";
    case 2:
        return "Data2.rsc";
    case 3:
        return "Data3.rsc";
    }
    return nullptr;
}

int UnitArchitectureFlagIndex(const char* column)
{
    // Goes through the flag list and not the table's columns, so "[Ram]" gives 72. "[MissionId]"
    // and "[CountryType]" are columns of the table but not flags.
    for (int i = 0; i < kUnitFlagCount; ++i) {
        if (std::strcmp(kUnitArchitectureFlagNames[i], column) == 0) {
            return i;
        }
    }
    // 0 is a valid flag, "[EarthConstructionTruck]", so a caller must test for a negative result
    // and not for zero.
    return -1;
}
