// The scenario runner of the test command: runs the crossing scenario of the scenario world
// and prints the world-state hash after every tick ("tick hash" in hexadecimal), so that a
// build with other optimisation can be compared line by line. The argument is the number of
// ticks (600 when absent).
#include "support/Scenario.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int32_t ticks = argc > 1 ? std::atoi(argv[1]) : 600;
    test::ScenarioWorld world(test::GeneratedRows(40, 12, 7), 1);
    test::SetUpCrossing(world);
    for (int32_t tick = 0; tick < ticks; ++tick) {
        test::OrderCrossing(world, tick);
        world.Tick();
        std::printf("%d %016llx\n", tick, static_cast<unsigned long long>(world.Hash()));
    }
    return 0;
}
