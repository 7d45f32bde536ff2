// A small world for the map tests: a grid drawn as ASCII (made theMapGrid), game objects of
// players of numbered sides placed on it and registered in their cells, the path finder, and
// a double of the world's services that records what the unit groups would do.
//
// Map characters: '.' land, '#' neither land nor water, '~' water, '=' land laid over
// water (bit 5 only); a lower-case letter is water and any other character land, and
// either may name a place (the first 'S', 'g' ...), which Find() returns.
#pragma once

#include "core/Globals.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "objects/GameObject.h"
#include "support/ScopedGlobal.h"
#include "support/StrictWorldServices.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The services double; no call of it is expected.
class ServicesDouble : public StrictWorldServices {
public:
    std::vector<std::string> calls;
};

// theMapGrid drawn from rows of text, with objects owned by the world.
class MapWorld {
public:
    explicit MapWorld(const std::vector<std::string>& rows) : cellSize_(24, 24)
    {
        grid_ = std::make_unique<MapGridClass>();
        grid_->height = static_cast<int32_t>(rows.size());
        grid_->width = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
        grid_->AllocateCells();
        for (int32_t y = 0; y < grid_->height; ++y) {
            for (int32_t x = 0; x < grid_->width; ++x) {
                const char c = x < static_cast<int32_t>(rows[y].size()) ? rows[y][x] : '#';
                uint32_t word = 1;
                if (c == '#') {
                    word = 0;
                } else if (c == '~') {
                    word = 2;
                } else if (c == '=') {
                    word = 0x20;
                } else if (c >= 'a' && c <= 'z') {
                    word = 2;
                }
                if (c != '.' && c != '#' && c != '~' && c != '=' && !places_.count(c)) {
                    places_[c] = {x, y};
                }
                grid_->GetCell(x, y)->terrainWords[0] = word;
            }
        }
        mapGrid_.Set(grid_.get());
    }
    ~MapWorld() { objects_.clear(); }
    MapWorld(const MapWorld&) = delete;
    MapWorld& operator=(const MapWorld&) = delete;

    MapGridClass& Grid() { return *grid_; }
    PointClass Find(char c) const
    {
        auto it = places_.find(c);
        return it == places_.end() ? PointClass{-1, -1} : it->second;
    }

    // The player of a side (network id side + 1), made on first use; sides differ in
    // their owners, so objects of different sides are hostile unless their players ally.
    PlayerClass* Player(int side)
    {
        auto it = players_.find(side);
        if (it != players_.end()) {
            return it->second;
        }
        return players_[side] = managers_.AddPlayer(side + 1);
    }
    // A unit or structure of side 0 whose centre is pixel (px, py) (no sprite set: the
    // centre is the position), alive, not yet listed in any cell.
    GameObjectClass* NewObject(int16_t category, int16_t kind, int32_t px, int32_t py,
                               int16_t life = LifeState::Alive)
    {
        objects_.push_back(std::make_unique<GameObjectClass>(static_cast<uint32_t>(objects_.size() + 1),
                                                             category, kind, nullptr, 0, px, py, 1, Player(0),
                                                             kNoOrder, life, 0, 0));
        return objects_.back().get();
    }
    // The same at the centre of a cell, listed in that cell.
    GameObjectClass* Place(int16_t category, int16_t kind, PointClass cell, int16_t life = LifeState::Alive)
    {
        GameObjectClass* o = NewObject(category, kind, cell.x * 24 + 12, cell.y * 24 + 12, life);
        List(o, cell);
        return o;
    }
    void List(GameObjectClass* o, PointClass cell) { grid_->GetCell(cell.x, cell.y)->AddTail(o); }
    // The object walks (action 1) from its cell to `next`: a two-entry cell path.
    static void WalkTo(GameObjectClass* o, PointClass from, PointClass next)
    {
        delete[] o->cellPath;
        o->cellPath = new uint16_t[2]{static_cast<uint16_t>(from.x + from.y * 120),
                                      static_cast<uint16_t>(next.x + next.y * 120)};
        o->cellPathLength = 2;
        o->pathIndex = 0;
        o->action = 1;
    }
    // The seat point n of a cell, in map pixels.
    PointClass Seat(PointClass cell, int32_t n) const
    {
        return {cell.x * 24 + grid_->seatPoints[n].x, cell.y * 24 + grid_->seatPoints[n].y};
    }

private:
    WorldManagers managers_;
    std::map<int, PlayerClass*> players_;
    CellSizeFixture cellSize_;
    std::unique_ptr<MapGridClass> grid_;
    ScopedGlobal<MapGridClass*> mapGrid_{theMapGrid};
    std::map<char, PointClass> places_;
    std::vector<std::unique_ptr<GameObjectClass>> objects_;
};

// thePathFinder for one test.
class FinderFixture {
public:
    FinderFixture() = default;
    ~FinderFixture() { delete thePathFinder; }
    FinderFixture(const FinderFixture&) = delete;
    FinderFixture& operator=(const FinderFixture&) = delete;
    PathFinderClass& operator*() const { return *thePathFinder; }
    PathFinderClass* operator->() const { return thePathFinder; }

private:
    ScopedGlobal<PathFinderClass*> finder_{thePathFinder, new PathFinderClass};
};

// An n x n map with about `percent` in a hundred cells blocked, the same for the same seed.
inline std::vector<std::string> RandomRows(int32_t n, uint32_t percent, uint32_t seed)
{
    std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
    for (std::string& row : rows) {
        for (char& c : row) {
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % 100 < percent) {
                c = '#';
            }
        }
    }
    return rows;
}

// The cells of an object's cell path.
inline std::vector<PointClass> PathCells(const GameObjectClass* o)
{
    std::vector<PointClass> cells;
    for (uint16_t i = 0; o->cellPath && i < o->cellPathLength; ++i) {
        cells.push_back({o->cellPath[i] % 120, o->cellPath[i] / 120});
    }
    return cells;
}

// "x,y x,y ..." for messages and golden paths.
inline std::string PathText(const GameObjectClass* o)
{
    std::string text;
    for (PointClass c : PathCells(o)) {
        text += (text.empty() ? "" : " ") + std::to_string(c.x) + "," + std::to_string(c.y);
    }
    return text;
}

} // namespace test
