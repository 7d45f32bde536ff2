// Entry point of the game.
#include <cstdio>

int main()
{
    std::puts("Tarnvale: the game's screens are not built yet; nothing to show.");
    return 0;
}
