// A player's repair list: the buildings and sea buildings under repair, each paired with the
// marker object shown over it (ObjectPairClass: the structure not owned, the marker owned).
// The list owns its pairs.
#pragma once

#include "core/PtrList.h"

class PlayerClass;

class RepairListClass : public PtrListClass {
public:
    // An empty list.
    explicit RepairListClass(PlayerClass* player) : owner(player) {}
    ~RepairListClass() = default;
    RepairListClass(const RepairListClass&) = delete;
    RepairListClass& operator=(const RepairListClass&) = delete;

    // The owner's update begins with it: the finished entries leave. Body: nothing.
    void DropFinished();
    // The owner's post-update, before the kinds' second pass: the repairs. Body: nothing.
    void Update();

    // Starts repairing the structure, or stops when it is already under repair; 1 when it
    // is under repair afterwards.
    int Toggle(ObjectBaseClass* structure);

    PlayerClass* owner = nullptr; // not owned
};
