// A game object paired with a mark that the pair owns (repair lists, saved games).
#pragma once

#include "core/ObjectBase.h"

class ObjectPairClass : public ObjectBaseClass {
public:
    ObjectPairClass() = default;
    // The mark is deleted through its virtual destructor, so what it owns is released too.
    ~ObjectPairClass() override
    {
        object = nullptr;
        delete mark;
    }
    ObjectPairClass(const ObjectPairClass&) = delete;
    ObjectPairClass& operator=(const ObjectPairClass&) = delete;

    ObjectBaseClass* object = nullptr; // not owned
    ObjectBaseClass* mark = nullptr;   // owned
};
