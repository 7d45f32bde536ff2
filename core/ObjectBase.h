// Root of every record, row, window, page and list element, so that owning containers can
// delete their elements through the virtual destructor without knowing their types.
#pragma once

class ObjectBaseClass {
public:
    ObjectBaseClass() = default;
    virtual ~ObjectBaseClass() = default;
};
