// The behaviour executor.
#include "objects/ObjectBehaviour.h"

ObjectBehaviourClass* theObjectBehaviour = nullptr;

void ObjectBehaviourClass::Update(GameObjectClass*) {}

void ObjectBehaviourClass::UpdateInfantry(GameObjectClass*) {}
