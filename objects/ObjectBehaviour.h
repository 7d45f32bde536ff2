// The behaviour executor: once per tick and object, before the order processor's update,
// it decides whether an object left to itself is given an order, by its behaviour code and
// by the idle auto-actions. A class without data.
#pragma once

class GameObjectClass;

class ObjectBehaviourClass {
public:
    ObjectBehaviourClass() = default;

    // Vehicles, ships, buildings, sea buildings and aircraft. Body: nothing.
    void Update(GameObjectClass* object);
    // Infantry. Body: nothing.
    void UpdateInfantry(GameObjectClass* object);
};

// Made by the game core.
extern ObjectBehaviourClass* theObjectBehaviour;
