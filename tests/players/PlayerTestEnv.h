// What the player tests share: the rows a player copies ([Mission], [ai], [Strategy],
// [Tatics]) and the availability rows of its kinds, written with the content tool's database
// writer into a scratch installation folder and loaded into the tables' globals; a player
// made from a set-up record; and the kind names of the sprite-id entries the start units
// and map objects are placed by.
#pragma once

#include "core/Globals.h"
#include "data/AITable.h"
#include "data/MissionTable.h"
#include "data/TableSchema.h"
#include "data/UnitArchitectureTable.h"
#include "players/Player.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "support/World.h"
#include "tools/content/DbWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A [Mission] row: the keys of the computer player's rows and the start money.
struct MissionRow {
    int32_t mission;
    int32_t side;
    int32_t aiKind;
    int32_t strategy;
    int32_t tatics;
    int32_t money;
};

// The rows of one test. An [ai] row k holds k + n in its n-th column after the key (the
// recompute period 20), a [Strategy] row k holds 1 in its switches and k + n in its numbers,
// a [Tatics] row k holds k + n in its n-th column; so every copied column is told apart.
class PlayerRows {
public:
    PlayerRows(const std::vector<MissionRow>& missions, const std::vector<int32_t>& aiRows,
               const std::vector<int32_t>& strategyRows, const std::vector<int32_t>& taticsRows,
               const std::vector<AvailabilityRow>& availability = {})
        : target_(theTargetDir, scratch_.Path() + "/")
    {
        DbWriterClass data1;
        DbWriterClass data3;
        for (const char* table : {"[Mission]", "[UnitArchitecture]"}) {
            data1.AddTable(*FindTableSchema(table));
        }
        for (const char* table : {"[ai]", "[Strategy]", "[Tatics]"}) {
            data3.AddTable(*FindTableSchema(table));
        }
        for (const MissionRow& m : missions) {
            EXPECT_TRUE(data1.AddRow("[Mission]", {m.mission, m.aiKind, "map.map", "tile.tle", m.strategy,
                                                   m.tatics, m.side, m.money, "ids.sid"}));
        }
        for (const AvailabilityRow& row : availability) {
            EXPECT_TRUE(data1.AddRow("[UnitArchitecture]", AvailabilityValues(row)));
        }
        for (int32_t k : aiRows) {
            std::vector<DbValue> values{k, 20};
            for (int n = 1; n <= 9; ++n) {
                values.emplace_back(k + n);
            }
            EXPECT_TRUE(data3.AddRow("[ai]", values));
        }
        const TableSchema* strategy = FindTableSchema("[Strategy]");
        for (int32_t k : strategyRows) {
            std::vector<DbValue> values{k};
            for (int i = 1; i < strategy->columnCount; ++i) {
                values.emplace_back(strategy->columns[i].type == DaoFieldType::Bool ? 1 : k + i);
            }
            EXPECT_TRUE(data3.AddRow("[Strategy]", values));
        }
        for (int32_t k : taticsRows) {
            std::vector<DbValue> values{k};
            for (int n = 1; n <= 6; ++n) {
                values.emplace_back(k + n);
            }
            EXPECT_TRUE(data3.AddRow("[Tatics]", values));
        }
        std::string error;
        EXPECT_TRUE(data1.WriteFile(scratch_.File(DatabaseFileName(1)), error)) << error;
        EXPECT_TRUE(data3.WriteFile(scratch_.File(DatabaseFileName(3)), error)) << error;
        missions_ = std::make_unique<MissionTableClass>(15);
        ai_ = std::make_unique<AITableClass>(12);
        strategies_ = std::make_unique<StrategyTableClass>(13);
        tatics_ = std::make_unique<TaticsTableClass>(14);
        units_ = std::make_unique<UnitArchitectureTableClass>(0);
        missionsSet_.Set(missions_.get());
        aiSet_.Set(ai_.get());
        strategiesSet_.Set(strategies_.get());
        taticsSet_.Set(tatics_.get());
        unitsSet_.Set(units_.get());
    }
    PlayerRows(const PlayerRows&) = delete;
    PlayerRows& operator=(const PlayerRows&) = delete;

private:
    ScratchDir scratch_;
    ScopedGlobal<std::string> target_;
    std::unique_ptr<MissionTableClass> missions_;
    std::unique_ptr<AITableClass> ai_;
    std::unique_ptr<StrategyTableClass> strategies_;
    std::unique_ptr<TaticsTableClass> tatics_;
    std::unique_ptr<UnitArchitectureTableClass> units_;
    ScopedGlobal<MissionTableClass*> missionsSet_{theMissionTable, nullptr};
    ScopedGlobal<AITableClass*> aiSet_{theAITable, nullptr};
    ScopedGlobal<StrategyTableClass*> strategiesSet_{theStrategyTable, nullptr};
    ScopedGlobal<TaticsTableClass*> taticsSet_{theTaticsTable, nullptr};
    ScopedGlobal<UnitArchitectureTableClass*> unitsSet_{theUnitArchitectureTable, nullptr};
};

// A set-up record.
inline PlayerSetupRecord Record(int32_t code, int32_t networkId, int32_t side, int32_t local = 0,
                                uint8_t colour = 1, const std::string& name = "")
{
    PlayerSetupRecord record;
    record.playerCode = code;
    record.networkId = networkId;
    record.name = name.empty() ? "P" + std::to_string(networkId) : name;
    record.sideCode = side;
    record.localFlag = local;
    record.colour = colour;
    return record;
}

} // namespace test
