// A player's repair list: the buildings and sea buildings under repair, each paired with the
// marker object shown over it (ObjectPairClass: the structure not owned, the marker owned).
// The list owns its pairs.
#pragma once

#include "core/PtrList.h"

class GameObjectClass;
class PlayerClass;
struct MapWindowView;

class RepairListClass : public PtrListClass {
public:
    // An empty list.
    explicit RepairListClass(PlayerClass* player) : owner(player) {}
    // Every pair and its marker.
    ~RepairListClass();
    RepairListClass(const RepairListClass&) = delete;
    RepairListClass& operator=(const RepairListClass&) = delete;

    // Listed: removed, 0; not listed: added with a new marker, 1.
    int Toggle(GameObjectClass* structure);
    // Adds the structure with a new marker, listed or not.
    void Add(GameObjectClass* structure);
    // 1 when the structure is listed.
    int Contains(const GameObjectClass* structure) const;
    // Removes the structure's first entry and deletes it with its marker.
    void Remove(const GameObjectClass* structure);
    // The owner's update begins with it: the entries whose structure is repaired, has no hit
    // points left or is marked for removal leave.
    void DropFinished();
    // The kinds' removal pass calls it for every object it deletes: its entries leave, so
    // no entry outlives its structure.
    void Forget(const GameObjectClass* structure);
    // The owner's post-update, before the kinds' second pass: each marker's animation steps,
    // and once per completed cycle a damaged structure gains 2 hit points (not above its
    // [Energy]) for 1 money while the owner has any.
    void Update();
    // Every marker on the map window.
    void Draw(const MapWindowView& window);

    PlayerClass* owner = nullptr; // not owned
};
