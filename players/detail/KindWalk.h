// The walk over the kinds of one of a player's kind tables, in table order, with each kind's
// id: what the players' counts and lookups by category share.
#pragma once

#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"

#include <cstdint>

namespace players::detail {

// Calls visit(kind id, kind object) for every kind of the table; visit answers true to stop.
// Nothing without a table. Answers whether the walk was stopped.
template <class Visit> bool ForEachKindOf(const ObjectKindTableClass* table, Visit visit)
{
    if (!table) {
        return false;
    }
    ObjectKindTableClass::Position pos = table->GetHeadPosition();
    while (pos) {
        int32_t id = 0;
        auto* kind = static_cast<ObjectKindClass*>(table->GetNext(pos, &id));
        if (kind && visit(static_cast<int16_t>(id), kind)) {
            return true;
        }
    }
    return false;
}

} // namespace players::detail
