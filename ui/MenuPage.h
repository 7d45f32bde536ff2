// The base of every page of the menu screens (front end, in-game game menu, network
// set-up): the owner keeps its pages by id, makes one current and drives it through one
// operation per frame phase and one on entry. A page that overrides nothing shows nothing,
// handles nothing and answers 0.
#pragma once

#include "core/ObjectBase.h"
#include "core/Point.h"

#include <cstdint>

class MenuPageClass : public ObjectBaseClass {
public:
    explicit MenuPageClass(int16_t pageId) : pageId(pageId) {}
    ~MenuPageClass() override = default;

    // The virtual operations, in their fixed slot order after the destructor.
    // Run when an owner makes the page current through its page-setting operation, so that
    // the page can rebuild what it shows.
    virtual void Enter() {}
    // The first phase of a frame.
    virtual void Update() {}
    // The second phase; the answer is the page's result code.
    virtual int16_t Result() { return 0; }
    // The third phase, into the back buffer the owner has locked.
    virtual void Draw() {}

    // The page's top-left corner on the screen, set by the derived page.
    PointClass origin{0, 0};
    // Fixed at construction; the owner looks its pages up by it.
    int16_t pageId = 0;
};
