// Unit groups.
#include "objects/UnitGroup.h"

#include "objects/GameObject.h"
#include "objects/WorldServices.h"

// Reads the group's head as a game object and hands group moves to the installed services.
GameObjectClass* UnitGroupClass::GetFirst() const
{
    return static_cast<GameObjectClass*>(GetHead());
}

void UnitGroupClass::MoveNear(GameObjectClass* object)
{
    WorldServices("MoveNear").MoveNear(this, object);
}
