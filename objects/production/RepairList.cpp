// The repair list.
#include "objects/production/RepairList.h"

#include "core/ObjectPair.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "map/MapGrid.h"
#include "media/DrawPrimitives.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/Money.h"
#include "players/Player.h"

#include <algorithm>

namespace {

// Gain and cost apply once per completed marker cycle, so 100 missing hit points take 50 cycles
// and 50 money.
constexpr int16_t kRepairGain = 2;
constexpr int32_t kRepairCost = 1;

// The casts are unchecked, so nothing but ObjectPairClass entries holding game objects, as Add
// builds them, may go into this list.
GameObjectClass* StructureOf(const ObjectBaseClass* entry)
{
    return static_cast<GameObjectClass*>(static_cast<const ObjectPairClass*>(entry)->object);
}

GameObjectClass* MarkerOf(const ObjectBaseClass* entry)
{
    return static_cast<GameObjectClass*>(static_cast<const ObjectPairClass*>(entry)->mark);
}

// A structure without a data row gets its current hit points as the maximum. It thus counts as
// fully repaired: Update skips it and DropFinished removes it.
int16_t MaxHitPoints(const GameObjectClass* structure)
{
    const DataRowClass* row =
        theGameData ? theGameData->GetRow(structure->category, structure->kind) : nullptr;
    return row ? row->Energy : structure->hitPoints;
}

} // namespace

RepairListClass::~RepairListClass()
{
    DeleteAll();
}

// The marker takes the structure's position at this moment and is not moved afterwards. Without a
// sprite catalog it is made with a null sprite set.
void RepairListClass::Add(GameObjectClass* structure)
{
    SpriteSetClass* set = theSpriteCatalog ? theSpriteCatalog->repairBuildingSet : nullptr;
    auto* pair = new ObjectPairClass;
    pair->object = structure;
    pair->mark = new GameObjectClass(0, 0, set, structure->posX, structure->posY, 0, 0);
    AddTail(pair);
}

int RepairListClass::Toggle(GameObjectClass* structure)
{
    if (Contains(structure)) {
        Remove(structure);
        return 0;
    }
    Add(structure);
    return 1;
}

int RepairListClass::Contains(const GameObjectClass* structure) const
{
    for (ObjectBaseClass* entry : *this) {
        if (StructureOf(entry) == structure) {
            return 1;
        }
    }
    return 0;
}

void RepairListClass::Remove(const GameObjectClass* structure)
{
    // GetNext moves pos on, so the entry's own position is kept in here for the removal.
    Position pos = GetHeadPosition();
    while (pos) {
        Position here = pos;
        ObjectBaseClass* entry = GetNext(pos);
        if (StructureOf(entry) == structure) {
            RemoveAtPosition(here);
            delete entry;
            return;
        }
    }
}

// Add does not check for duplicates, so one Remove may not be enough.
void RepairListClass::Forget(const GameObjectClass* structure)
{
    while (Contains(structure)) {
        Remove(structure);
    }
}

// The structure's fields are read here, so it must still exist; Forget has to run before a
// structure is deleted.
void RepairListClass::DropFinished()
{
    Position pos = GetHeadPosition();
    // pos already stands on the next entry when the current one is removed, so the walk can go on.
    while (pos) {
        Position here = pos;
        ObjectBaseClass* entry = GetNext(pos);
        const GameObjectClass* structure = StructureOf(entry);
        if (structure->hitPoints <= 0 || structure->hitPoints >= MaxHitPoints(structure) ||
            structure->action == kActionRemove) {
            RemoveAtPosition(here);
            delete entry;
        }
    }
}

void RepairListClass::Update()
{
    for (ObjectBaseClass* entry : *this) {
        GameObjectClass* structure = StructureOf(entry);
        GameObjectClass* marker = MarkerOf(entry);
        // The marker steps before any test, so it keeps moving even when the owner has no money.
        marker->anim.Step();
        const int16_t most = MaxHitPoints(structure);
        if (!marker->anim.HasWrapped() || structure->hitPoints >= most) {
            continue;
        }
        MoneyClass* money = owner ? owner->money : nullptr;
        // The money is read anew for each entry: with 1 left and two cycles ending together, the
        // earlier entry is repaired and the later one waits for another cycle.
        if (!money || money->amount <= 0) {
            continue;
        }
        money->amount -= kRepairCost;
        // The sum is made in 32 bits and capped before it is narrowed: 99 of 100 gives 101, stored
        // as 100, still for the full cost.
        structure->hitPoints =
            static_cast<int16_t>(std::min<int32_t>(structure->hitPoints + kRepairGain, most));
    }
}

void RepairListClass::Draw(const MapWindowView& window)
{
    for (ObjectBaseClass* entry : *this) {
        GameRuleClass::DrawObject(MarkerOf(entry), window);
    }
}
