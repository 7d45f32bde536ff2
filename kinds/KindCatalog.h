// A player's kind catalogue: the seven kind tables of the player, an id-keyed list of
// (category, table) that owns its tables, in the order of every per-tick pass: infantry,
// aircraft, vehicles, weapons, buildings, sea buildings, ships. It fans the player's
// per-tick work out to its tables.
#pragma once

#include "core/ObjectList.h"

#include <cstdint>

class GameObjectClass;
class ObjectKindClass;
class ObjectKindTableClass;
class PlayerClass;

class KindCatalogClass : public ObjectListClass {
public:
    // The seven tables, each made from the availability row of the owner's side.
    explicit KindCatalogClass(PlayerClass* owner);
    // Deletes the tables, their kinds and every object.
    ~KindCatalogClass() override = default;
    KindCatalogClass(const KindCatalogClass&) = delete;
    KindCatalogClass& operator=(const KindCatalogClass&) = delete;

    // Every table's UpdateAll in catalogue order, then RegisterObjects.
    void UpdateObjects();
    // Every table's RegisterObjects but the weapon table's.
    void RegisterObjects();
    // Every table's AddInfluence but the weapon table's.
    void AddInfluence();
    // Every table's RunAll in catalogue order.
    void RunBehaviours();
    // Every table's sight reveal but the weapon table's.
    void RevealAround();
    void RevealAroundInPlanes();

    // The table of the category's CreateObject or RestoreObject; null (nothing made) when
    // there is no such table.
    GameObjectClass* CreateObject(uint32_t id, int16_t category, int16_t kind, int16_t action, int32_t x,
                                  int32_t y, uint32_t isLocal, PlayerClass* owner, int16_t column,
                                  uint8_t colour, uint8_t behaviour);
    void RestoreObject(uint32_t id, int16_t category, int16_t kind, int16_t action, int32_t x, int32_t y,
                       uint32_t isLocal, PlayerClass* owner, int16_t column, uint8_t colour,
                       uint8_t behaviour);

    // The table of a category, or null (for 9, 24 and anything outside 2 to 8).
    ObjectKindTableClass* GetTable(int16_t category) const;
    // The kind object of (category, kind), or null when the table or the kind is missing.
    ObjectKindClass* GetKind(int16_t category, int16_t kind) const;

    // 1 when the unit availability table has the row of the mission for the side: no
    // player's catalogue can be made without it.
    static int HasAvailabilityRow(int32_t missionNumber, int32_t sideCode);

private:
    // Calls visit(table) for every table in catalogue order, the weapon table too unless
    // skipWeapons.
    template <class Visit> void ForEachTable(bool skipWeapons, Visit visit) const;

    static constexpr int32_t kCategorySlots = 9; // categories 0 to 8
    ObjectKindTableClass* byCategory_[kCategorySlots] = {};
};
