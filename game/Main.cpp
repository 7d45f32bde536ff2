// Entry point of the game. The program reads no command-line arguments.
#include "core/GameApp.h"

int main()
{
    theApp.InitInstance();
    return theApp.Run();
}
