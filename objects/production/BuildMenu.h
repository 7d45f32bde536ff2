// A player's build menu: the build items of the structures (categories 4 and 7), shown in
// the build panel's left column, and of the units, in its right one. The menu owns its
// items.
#pragma once

#include <cstdint>
#include <vector>

class BuildItemClass;
class GameObjectClass;
class PlayerClass;

// A row of the menu table with the picture slot its item takes.
struct BuildMenuSlot {
    int16_t tab;          // 0 structures, 1 units
    int16_t iconSequence; // 0 Earth, 1 Vizidu
    int16_t slot;
    int16_t category;
    int16_t kind;
};

// Every row of the menu table in panel order, whether a mission allows it or not: what the
// item pictures are drawn by.
std::vector<BuildMenuSlot> BuildMenuSlots();

class BuildMenuClass {
public:
    // Both lists, filled for the player.
    explicit BuildMenuClass(PlayerClass* player);
    // Every item and both lists.
    ~BuildMenuClass();
    BuildMenuClass(const BuildMenuClass&) = delete;
    BuildMenuClass& operator=(const BuildMenuClass&) = delete;

    // One item for every kind of the menu table whose column of the availability row of
    // (theMissionNumber, the owner's side code) holds 1, in table order; the slot of an
    // item is its row's place among the rows of its tab and icon sequence, set or not.
    void Fill(PlayerClass* player);
    // The per-tick step, from the owner's post-update: every structure item, then every
    // unit item, is stepped by its kind; an air drop back in state 2 recharges by itself
    // and a unit item in state 2 with a queue starts its next unit.
    void Step();

    // The first item of (category, kind) in the structures list for categories 4 and 7, in
    // the units list for the others; null when none.
    BuildItemClass* FindItem(int16_t category, int16_t kind) const;
    // Takes the object out of every item's group: one about to be deleted. A builder sent off
    // with another order stays in its old item's group until that group next drops it.
    void ForgetMember(const GameObjectClass* object);

    std::vector<BuildItemClass*> structures; // owned, in panel order
    std::vector<BuildItemClass*> units;
    PlayerClass* owner = nullptr; // not owned
};
