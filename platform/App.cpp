// Message boxes and the quit request.
#include "platform/App.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

namespace {

std::function<void(const std::string&)> theMessageBoxHandler;
bool theQuitPosted = false;
int theQuitCode = 0;

bool HasDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0;
}

} // namespace

void ShowMessageBox(const std::string& text)
{
    if (theMessageBoxHandler) {
        theMessageBoxHandler(text);
        return;
    }
    std::fprintf(stderr, "Tarnvale: %s\n", text.c_str());
    if (HasDisplay()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Tarnvale", text.c_str(), nullptr);
    }
}

void SetMessageBoxHandler(std::function<void(const std::string&)> handler)
{
    theMessageBoxHandler = std::move(handler);
}

void PostQuit(int exitCode)
{
    if (!theQuitPosted) {
        theQuitPosted = true;
        theQuitCode = exitCode;
    }
}

bool IsQuitPosted()
{
    return theQuitPosted;
}

int QuitExitCode()
{
    return theQuitCode;
}

void ClearQuit()
{
    theQuitPosted = false;
    theQuitCode = 0;
}

} // namespace platform
