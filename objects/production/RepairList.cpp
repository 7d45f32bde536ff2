// The repair list.
#include "objects/production/RepairList.h"

#include "core/ObjectPair.h"

int RepairListClass::Toggle(ObjectBaseClass* structure)
{
    for (ObjectBaseClass* item : *this) {
        auto* pair = static_cast<ObjectPairClass*>(item);
        if (pair->object == structure) {
            Remove(pair);
            delete pair;
            return 0;
        }
    }
    auto* pair = new ObjectPairClass;
    pair->object = structure;
    AddTail(pair);
    return 1;
}

void RepairListClass::DropFinished() {}

void RepairListClass::Update() {}
