// The movie screens.
#include "frontend/MovieScreens.h"

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "frontend/FrontEndScreen.h"
#include "media/AviPlayer.h"
#include "media/Input.h"
#include "media/SoundManager.h"
#include "platform/Input.h"

#include <cstdio>
#include <cstdlib>

void (*theInputRemake)() = nullptr;

namespace {

// One frame of the movie; true once it is over (ended or Esc), with the player released,
// the display the game's and the input made anew.
bool MovieFrameEnded()
{
    if (!theAviPlayer) {
        return false;
    }
    const int more = theAviPlayer->ShowNextFrame();
    const bool escape = theInput && theInput->GetKeyState(platform::kVkEscape) < 0;
    if (more && !escape) {
        return false;
    }
    theAviPlayer->Stop();
    delete theAviPlayer;
    theAviPlayer = nullptr;
    theTimerMode = 2;
    if (!theInputRemake) {
        std::fprintf(stderr, "Tarnvale: a movie screen asked for new input with none installed\n");
        std::abort();
    }
    theInputRemake();
    return true;
}

} // namespace

void IntroMovieScreenClass::Draw()
{
    if (!MovieFrameEnded()) {
        return;
    }
    theStateRequest.type = 1;
    theStateRequest.subType = 2;
    if (theSoundManager) {
        theSoundManager->PlayLooped(kMenuLoopSound, 1);
    }
}

void MovieScreenClass::Draw()
{
    if (!MovieFrameEnded()) {
        return;
    }
    theStateRequest.type = 21;
    theStateRequest.subType = 2;
}
