// A kind's object list and its id index.
#include "kinds/KindObjectList.h"

#include "objects/GameObject.h"

// Keeps objects in a pointer list, which fixes their order and owns them, beside a map from each
// id to the first listed object with it and the number sharing it. Add and Remove change both
// together, so FindById needs no walk.
KindObjectListClass::~KindObjectListClass()
{
    list_.DeleteAll();
}

int KindObjectListClass::Add(GameObjectClass* object)
{
    if (!object || list_.Contains(object)) {
        return 0;
    }
    list_.AddTail(object);
    // An id already known keeps its entry, so the earlier object stays first and only the count
    // grows, from 1 to 2 for a second object.
    auto [it, inserted] = byId_.try_emplace(object->id, IdEntry{object, 0});
    ++it->second.count;
    return 1;
}

int KindObjectListClass::Remove(GameObjectClass* object)
{
    if (!object || !list_.Remove(object)) {
        return 0;
    }
    // The object has already left list_, so the walk below cannot find it again.
    auto it = byId_.find(object->id);
    if (it == byId_.end()) {
        return 1;
    }
    if (--it->second.count == 0) {
        byId_.erase(it);
    } else if (it->second.first == object) {
        // Another object shares the id: the next one in list order answers for it now.
        it->second.first = FindByIdWalking(object->id);
    }
    return 1;
}

GameObjectClass* KindObjectListClass::FindById(uint32_t id) const
{
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second.first;
}

GameObjectClass* KindObjectListClass::FindByIdWalking(uint32_t id) const
{
    for (GameObjectClass* object : *this) {
        if (object->id == id) {
            return object;
        }
    }
    return nullptr;
}

GameObjectClass* KindObjectListClass::GetHead() const
{
    return static_cast<GameObjectClass*>(list_.GetHead());
}

int KindObjectListClass::Contains(const GameObjectClass* object) const
{
    return list_.Contains(object);
}

GameObjectClass* KindObjectListClass::GetNext(Position& pos) const
{
    return static_cast<GameObjectClass*>(list_.GetNext(pos));
}

GameObjectClass* KindObjectListClass::Iterator::operator*() const
{
    return static_cast<GameObjectClass*>(*it_);
}
