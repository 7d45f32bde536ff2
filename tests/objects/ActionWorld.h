// The world of the action-handler tests: fresh managers with one local Earth player, sprite
// sets made in memory with the sequences a test names, and objects on them that step one
// animation frame on every Update (half frame rate 15, game speed 0, every frame's delay 15).
#pragma once

#include "core/Globals.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "data/UnitRow.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/Money.h"
#include "players/Player.h"
#include "support/KindRows.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "support/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace test {

// One sequence of a set: its direction count and the frames of each direction.
struct SequenceShape {
    int32_t directions;
    int32_t frames;
};

// A set of the sequences in order, 24 x 24 frames with the hot spot in the middle, every
// frame's delay 15 and step length `stepLength`. Sequence n is of kind n (so HasSequence(n)
// holds) except sequence 4, which is a second layer only when `secondLayer` is set.
inline SpriteSetClass* NewActionSet(const std::vector<SequenceShape>& sequences, bool secondLayer = false,
                                    int16_t stepLength = 0)
{
    constexpr int32_t kSize = 24;
    auto* set = new SpriteSetClass;
    set->compressionKind = kSpriteCompiledCompression;
    set->actionCount = static_cast<uint32_t>(sequences.size());
    set->frames.resize(sequences.size());
    for (size_t s = 0; s < sequences.size(); ++s) {
        set->actionKinds.push_back(s == 4 && !secondLayer ? 0 : static_cast<int32_t>(s));
        set->directionCounts.push_back(static_cast<uint32_t>(sequences[s].directions));
        set->frameCounts.emplace_back(sequences[s].directions, static_cast<uint32_t>(sequences[s].frames));
        set->frames[s].resize(sequences[s].directions);
        for (auto& direction : set->frames[s]) {
            for (int32_t f = 0; f < sequences[s].frames; ++f) {
                SpriteFrameClass frame(kSize, kSize);
                frame.hotSpotX = kSize / 2;
                frame.hotSpotY = kSize / 2;
                frame.animationRate = 15;
                frame.stepLength = stepLength;
                direction.push_back(std::move(frame));
            }
        }
    }
    return set;
}

// The game data of the tests: unit rows added by hand, on a folder without databases. The
// data's own sprite catalogue is kept aside, so the world's stays current.
class UnitRows {
public:
    UnitRows()
    {
        SpriteCatalogClass* world = theSpriteCatalog;
        data_ = EmptyGameData(scratch_.Path());
        own_ = theSpriteCatalog;
        theSpriteCatalog = world;
        previous_ = theGameData;
        theGameData = data_.get();
    }
    ~UnitRows()
    {
        theGameData = previous_;
        SpriteCatalogClass* world = theSpriteCatalog;
        theSpriteCatalog = own_;
        data_.reset();
        theSpriteCatalog = world;
    }
    UnitRows(const UnitRows&) = delete;
    UnitRows& operator=(const UnitRows&) = delete;

    void Add(int16_t kind, int16_t capacity, int16_t energy)
    {
        auto* row = new UnitRowClass;
        row->Id = kind;
        row->CuredValue = capacity;
        row->Energy = energy;
        data_->GetTable(5)->Add(kind, row);
    }

private:
    ScratchDir scratch_;
    std::unique_ptr<GameDataClass> data_;
    SpriteCatalogClass* own_ = nullptr;
    GameDataClass* previous_ = nullptr;
};

class ActionWorld : public ::testing::Test {
protected:
    // The player's kind object of (category, kind), made as `make` (a plain kind object when
    // null) and entered into its kind table on first use; the table owns it.
    ObjectKindClass* Kind(int16_t category, int16_t kindId, ObjectKindClass* make = nullptr)
    {
        ObjectKindTableClass* table = player_->kindCatalog->GetTable(category);
        if (ObjectKindClass* kind = table->GetKind(kindId)) {
            delete make;
            return kind;
        }
        table->AddKind(kindId, make ? make : new ObjectKindClass);
        return table->GetKind(kindId);
    }
    // An object of the category and kind owned by the player, alive and idle, on the set,
    // listed in the player's kind object of them.
    GameObjectClass* Add(int16_t category, int16_t kindId, SpriteSetClass* set, int32_t x = 240,
                         int32_t y = 240)
    {
        sets_.emplace_back(set);
        GameObjectClass* o = AddObject(*Kind(category, kindId), ++lastId_, category, kindId, player_, x, y);
        o->spriteSet = set;
        GameRuleClass::SetAnimation(o, 0, 0);
        GameRuleClass::UpdateDrawPosition(o);
        return o;
    }
    // Update runs `n` times.
    void Run(GameObjectClass* object, int32_t n = 1)
    {
        for (int32_t i = 0; i < n; ++i) {
            theOrderProcessor->Update(object);
        }
    }

    ScopedGlobal<int32_t> halfRate_{theHalfFrameRate, 15};
    ScopedGlobal<int16_t> speed_{theGameSpeed, 0};
    ScopedGlobal<PointClass> cellSize_{theCellSize, PointClass{24, 24}};
    // Outlive the objects on them.
    std::vector<std::unique_ptr<SpriteSetClass>> sets_;
    WorldManagers world_;
    PlayerClass* player_ = world_.AddPlayer(1, Side::Earth, 1);
    uint32_t lastId_ = 0;
};

} // namespace test
