// What the AI's plans share: an object's cell and strength, the area scan over the objects
// anchored in the cells of a square, and the rectangle overlap test.
#pragma once

#include "core/Globals.h"
#include "core/Point.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "kinds/ObjectKind.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <cstdint>
#include <vector>

namespace players::ai {

inline PointClass CellOf(const GameObjectClass* object)
{
    if (theCellSize.x <= 0 || theCellSize.y <= 0) {
        return {0, 0};
    }
    return {object->centreX / theCellSize.x, object->centreY / theCellSize.y};
}

// The [Influence] of the object's kind row; 0 without a row.
inline int16_t StrengthOf(const GameObjectClass* object)
{
    const DataRowClass* row = theGameData ? theGameData->GetRow(object->category, object->kind) : nullptr;
    return row ? row->Influence : int16_t{0};
}

// Calls visit(object) for every object anchored in the cells of the square of half-side r
// around (x, y), both corners clamped, y outer, x inner; visit answers true to stop the
// scan. Answers whether it was stopped.
template <class Visit> bool ScanSquare(int32_t x, int32_t y, int32_t r, Visit visit)
{
    MapGridClass* grid = theMapGrid;
    if (!grid) {
        return false;
    }
    const PointClass a = GameRuleClass::ClampCell({x - r, y - r});
    const PointClass b = GameRuleClass::ClampCell({x + r, y + r});
    for (int32_t j = a.y; j <= b.y; ++j) {
        for (int32_t i = a.x; i <= b.x; ++i) {
            MapCellClass* cell = grid->GetCell(i, j);
            if (!cell) {
                continue;
            }
            MapCellClass::Position pos = cell->GetHeadPosition();
            while (pos) {
                auto* object = static_cast<GameObjectClass*>(cell->GetNext(pos));
                const PointClass c = CellOf(object);
                if (c.x == i && c.y == j && visit(object)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The platform's rectangle intersection: right and bottom edges exclusive.
inline bool RectsOverlap(PointClass a1, PointClass b1, PointClass a2, PointClass b2)
{
    const int32_t l = a1.x > a2.x ? a1.x : a2.x;
    const int32_t r = b1.x < b2.x ? b1.x : b2.x;
    const int32_t t = a1.y > a2.y ? a1.y : a2.y;
    const int32_t b = b1.y < b2.y ? b1.y : b2.y;
    return l < r && t < b;
}

// The square of half-side r around the cell, clamped, meets the start rectangle.
inline bool SquareMeetsRect(PointClass cell, int32_t r, PointClass topLeft, PointClass bottomRight)
{
    const PointClass a = GameRuleClass::ClampCell({cell.x - r, cell.y - r});
    const PointClass b = GameRuleClass::ClampCell({cell.x + r, cell.y + r});
    return RectsOverlap(a, b, topLeft, bottomRight);
}

// The units around a carrier that would board it: every object anchored in the square of
// half-side r around the carrier's cell that may board (no carrier) and that `ready` accepts joins
// `gathered` and raises `count`; once the count reaches the cargo capacity the rest of that
// cell is skipped and the scan goes on with the next cells. Answers the final count.
template <class Ready>
int32_t GatherAroundCarrier(const GameObjectClass* carrier, int32_t r, int32_t count, int32_t capacity,
                            Ready ready, std::vector<GameObjectClass*>& gathered)
{
    const PointClass c = CellOf(carrier);
    PointClass full{-1, -1};
    ScanSquare(c.x, c.y, r, [&](GameObjectClass* object) {
        const PointClass at = CellOf(object);
        // A carrier taken aboard another would lose its own passengers with it.
        if (at == full || object == carrier || !GameRuleClass::CanBoard(object) || !ready(object)) {
            return false;
        }
        gathered.push_back(object);
        if (++count >= capacity) {
            full = at;
        }
        return false;
    });
    return count;
}

// The first enemy harvester `pick` finds: over the players of the list other than `player`
// and its allies, in list order, their harvester kinds 710 and then 610, pick(owner, kind)
// answering the kind's object or null.
template <class Pick> GameObjectClass* FindEnemyHarvesterWhere(const PlayerClass* player, Pick pick)
{
    if (!player || !thePlayerList) {
        return nullptr;
    }
    for (ObjectBaseClass* item : *thePlayerList) {
        auto* other = static_cast<PlayerClass*>(item);
        if (other == player || player->IsAlly(other)) {
            continue;
        }
        for (int16_t kind : {int16_t{710}, int16_t{610}}) {
            const ObjectKindClass* kindObject = other->GetObjectKind(Category::Vehicle, kind);
            if (!kindObject) {
                continue;
            }
            if (GameObjectClass* object = pick(other, kindObject)) {
                return object;
            }
        }
    }
    return nullptr;
}

} // namespace players::ai
