// A base for the tests' world services: every question it is asked and was not expected
// (not overridden) fails the test with the question's name, and installs itself as
// theWorldServices for its lifetime.
#pragma once

#include "objects/WorldServices.h"
#include "support/ScopedGlobal.h"

#include <gtest/gtest.h>

namespace test {

// Base for tests that hand the game code a world to question. A test derives from it and overrides
// the questions it expects. The others end in one helper that records a failure and gives a
// neutral answer, so the code under test runs on to its end. The object is installed for as long
// as it lives, so nested instances have to end in reverse order of creation.
class StrictWorldServices : public WorldServicesClass {
public:
    StrictWorldServices() : services_(theWorldServices, this) {}
    StrictWorldServices(const StrictWorldServices&) = delete;
    StrictWorldServices& operator=(const StrictWorldServices&) = delete;

    int CanLoadSelectionInto(PlayerControlClass*, const GameObjectClass*) override
    {
        return Unexpected("CanLoadSelectionInto");
    }
    int HasPassengers(PlayerControlClass*, const GameObjectClass*) override
    {
        return Unexpected("HasPassengers");
    }
    int SelectionCanRepair(PlayerControlClass*, const GameObjectClass*) override
    {
        return Unexpected("SelectionCanRepair");
    }
    int SelectionCanHeal(PlayerControlClass*, const GameObjectClass*) override
    {
        return Unexpected("SelectionCanHeal");
    }
    int SelectionCanDockAt(PlayerControlClass*, const GameObjectClass*) override
    {
        return Unexpected("SelectionCanDockAt");
    }
    int IsMineTankReady(PlayerControlClass*, const GameObjectClass*) override
    {
        return Unexpected("IsMineTankReady");
    }
    int CanHelpBuild(PlayerControlClass*, const GameObjectClass*) override
    {
        return Unexpected("CanHelpBuild");
    }
    int SelectionCanDeliverOre(PlayerControlClass*, const GameObjectClass*) override
    {
        return Unexpected("SelectionCanDeliverOre");
    }
    int IsAttackOrderDown() override { return Unexpected("IsAttackOrderDown"); }
    PointClass FindScatterPoint(PlayerClass*, GameObjectClass*, int32_t, int32_t, int32_t, int32_t) override
    {
        // The comma operator records the failure first and then yields the point (-1, -1), since
        // the helper's int can't serve as a PointClass.
        return Unexpected("FindScatterPoint"), PointClass{-1, -1};
    }
    int BuildStructure(PlayerClass*, int16_t) override { return Unexpected("BuildStructure"); }

private:
    static int Unexpected(const char* question)
    {
        // ADD_FAILURE is non-fatal: the test is marked failed but goes on, and the caller gets 0,
        // a plain no.
        ADD_FAILURE() << "unexpected question to the world services: " << question;
        return 0;
    }
    ScopedGlobal<WorldServicesClass*> services_;
};

} // namespace test
