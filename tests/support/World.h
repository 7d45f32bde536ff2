// The managers that the objects, their kinds, the orders and the rules call, made for one
// test on empty state, and players with kind catalogues made from availability rows that
// the test writes with the content tool's database writer.
#pragma once

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/TickCounter.h"
#include "data/TableSchema.h"
#include "data/UnitArchitectureTable.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "objects/GameObject.h"
#include "objects/ObjectBehaviour.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/orders/InfantryOrderProcessor.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/WeaponOrderProcessor.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "tools/content/DbWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

// One availability row: its mission and side, and the columns whose flag is 1 ("*" for
// every column).
struct AvailabilityRow {
    int32_t mission;
    int32_t side;
    std::vector<std::string> columns; // "[EarthBase]" ...
};

// The record of an availability row, in the columns of "[UnitArchitecture]".
inline std::vector<DbValue> AvailabilityValues(const AvailabilityRow& row)
{
    const TableSchema* schema = FindTableSchema("[UnitArchitecture]");
    std::vector<DbValue> values{row.mission, row.side};
    for (int i = 2; i < schema->columnCount; ++i) {
        int on = 0;
        for (const std::string& column : row.columns) {
            on |= column == schema->columns[i].name || column == "*" ? 1 : 0;
        }
        values.emplace_back(on);
    }
    return values;
}

// theUnitArchitectureTable read from these rows, written into a scratch "Data1.rsc" that is
// the installation folder while the fixture lives.
class AvailabilityFixture {
public:
    explicit AvailabilityFixture(const std::vector<AvailabilityRow>& rows)
        : target_(theTargetDir, scratch_.Path() + "/")
    {
        const TableSchema* schema = FindTableSchema("[UnitArchitecture]");
        DbWriterClass writer;
        writer.AddTable(*schema);
        for (const AvailabilityRow& row : rows) {
            EXPECT_TRUE(writer.AddRow("[UnitArchitecture]", AvailabilityValues(row)));
        }
        std::string error;
        EXPECT_TRUE(writer.WriteFile(scratch_.File(DatabaseFileName(schema->database)), error)) << error;
        table_ = std::make_unique<UnitArchitectureTableClass>(0);
        tableSet_.Set(table_.get());
    }
    AvailabilityFixture(const AvailabilityFixture&) = delete;
    AvailabilityFixture& operator=(const AvailabilityFixture&) = delete;

private:
    ScratchDir scratch_;
    ScopedGlobal<std::string> target_;
    std::unique_ptr<UnitArchitectureTableClass> table_;
    ScopedGlobal<UnitArchitectureTableClass*> tableSet_{theUnitArchitectureTable, nullptr};
};

// The player list, the four order processors, the behaviour executor and the object id
// counter, each a fresh one for the test; the mission number is 1.
class WorldManagers {
public:
    WorldManagers() = default;
    WorldManagers(const WorldManagers&) = delete;
    WorldManagers& operator=(const WorldManagers&) = delete;

    // A player made from the record's values and appended to the player list.
    PlayerClass* AddPlayer(int32_t networkId, int32_t side = Side::Earth, int32_t local = 0,
                           int32_t code = PlayerKind::EarthPlayer, uint8_t colour = 1)
    {
        PlayerSetupRecord record;
        record.playerCode = code;
        record.networkId = networkId;
        record.name = "P" + std::to_string(networkId);
        record.sideCode = side;
        record.localFlag = local;
        record.colour = colour;
        auto* player = new PlayerClass(record);
        thePlayerList->AddTail(player);
        return player;
    }

private:
    ScopedGlobal<int32_t> mission_{theMissionNumber, 1};
    std::unique_ptr<OrderProcessorClass> orders_ = std::make_unique<OrderProcessorClass>();
    ScopedGlobal<OrderProcessorClass*> ordersSet_{theOrderProcessor, orders_.get()};
    std::unique_ptr<InfantryOrderProcessorClass> infantry_ = std::make_unique<InfantryOrderProcessorClass>();
    ScopedGlobal<InfantryOrderProcessorClass*> infantrySet_{theInfantryOrderProcessor, infantry_.get()};
    std::unique_ptr<WeaponOrderProcessorClass> weapons_ = std::make_unique<WeaponOrderProcessorClass>();
    ScopedGlobal<WeaponOrderProcessorClass*> weaponsSet_{theWeaponOrderProcessor, weapons_.get()};
    std::unique_ptr<AirCraftOrderProcessorClass> aircraft_ = std::make_unique<AirCraftOrderProcessorClass>();
    ScopedGlobal<AirCraftOrderProcessorClass*> aircraftSet_{theAirCraftOrderProcessor, aircraft_.get()};
    std::unique_ptr<ObjectBehaviourClass> behaviour_ = std::make_unique<ObjectBehaviourClass>();
    ScopedGlobal<ObjectBehaviourClass*> behaviourSet_{theObjectBehaviour, behaviour_.get()};
    std::unique_ptr<ObjectIdCounterClass> ids_ = std::make_unique<ObjectIdCounterClass>();
    ScopedGlobal<ObjectIdCounterClass*> idsSet_{theObjectIdCounter, ids_.get()};
    // Made last, so its players (and their objects) go before the managers above.
    std::unique_ptr<PlayerListClass> players_ = std::make_unique<PlayerListClass>();
    ScopedGlobal<PlayerListClass*> playersSet_{thePlayerList, players_.get()};
};

// An object of the category and kind owned by the player (with no sprite set, its centre is
// its position), alive and idle, listed in the kind, which owns it.
inline GameObjectClass* AddObject(ObjectKindClass& kind, uint32_t id, int16_t category, int16_t kindId,
                                  PlayerClass* owner, int32_t x = 36, int32_t y = 36)
{
    auto* o = new GameObjectClass(id, category, kindId, &kind, 0, x, y, 1, owner, 1001, 2, 0, 0);
    kind.AddToList(o);
    return o;
}

// The ids of an id-keyed list in list order.
inline std::vector<int32_t> IdsOf(const ObjectListClass& list)
{
    std::vector<int32_t> ids;
    ObjectListClass::Position pos = list.GetHeadPosition();
    while (pos) {
        int32_t id = 0;
        list.GetNext(pos, &id);
        ids.push_back(id);
    }
    return ids;
}

} // namespace test
