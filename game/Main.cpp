// Entry point of the game. The program reads no command-line arguments.
#include "core/app/GameApp.h"

int main()
{
    theApp.InitInstance();
    return theApp.Run();
}
