// A player's build menu: the build items of the structures (categories 4 and 7), shown in
// the build panel's left column, and of the units, in its right one. The menu owns its
// items.
#pragma once

#include <cstdint>
#include <vector>

class BuildItemClass;
class PlayerClass;

class BuildMenuClass {
public:
    // Both lists, empty: no build item is made.
    explicit BuildMenuClass(PlayerClass* player);
    // Every item and both lists.
    ~BuildMenuClass();
    BuildMenuClass(const BuildMenuClass&) = delete;
    BuildMenuClass& operator=(const BuildMenuClass&) = delete;

    // The per-tick step, from the owner's post-update. Body: nothing.
    void Update();

    // The first item of (category, kind) in the structures list for categories 4 and 7, in
    // the units list for the others; null when none.
    BuildItemClass* FindItem(int16_t category, int16_t kind) const;

    std::vector<BuildItemClass*> structures; // owned, in panel order
    std::vector<BuildItemClass*> units;
    PlayerClass* owner = nullptr; // not owned
};
