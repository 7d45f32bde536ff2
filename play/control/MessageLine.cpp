// The message line.
#include "play/control/MessageLine.h"

#include "core/TickCounter.h"
#include "media/FontManager.h"
#include "media/SoundManager.h"
#include "play/control/PlayerControl.h"

// Holds one message and ages it while drawing it. Show and ShowChat start a new life of 30, and
// Draw, called once per frame, counts it down only on frames where the game clock starts a step.
// Without a clock a message therefore stays until Clear or a new text.
const char* const kEngagedAlertText = "\xC0\xFB\xB0\xFA \xB1\xB3\xC0\xFC \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9";

MessageLineClass* theMessageLine = nullptr;

namespace {

constexpr int32_t kLife = 30;

void Chime(const char* name)
{
    if (theControllerSoundSink) {
        theControllerSoundSink(name);
    } else if (theSoundManager) {
        theSoundManager->Play(name, 1);
    }
}

} // namespace

void MessageLineClass::Show(const std::string& newText)
{
    text = newText;
    visible = 1;
    life = kLife;
    kind = 0;
}

void MessageLineClass::ShowChat(const std::string& newText)
{
    Show(newText);
    kind = 1;
}

void MessageLineClass::Clear()
{
    life = 0;
    visible = 0;
    text.clear();
}

void MessageLineClass::Draw()
{
    if (!visible) {
        return;
    }
    if (theGameClock && theGameClock->IsStepStart()) {
        // Tested before the decrement, so a new message chimes on its first step: lives 30, 25,
        // 20, 15, 10 and 5 sound.
        if (life % 5 == 0) {
            Chime(text == kEngagedAlertText ? "Alarm.wav" : "SfMouse.wav");
        }
        --life;
        if (life <= 0) {
            life = 0;
            visible = 0;
        }
    }
    if (!visible || !theFontManager) {
        return;
    }
    // From life 20 down, multiples of 3 are left blank: 18, 15, 12 and so on to 3.
    if (life > 20 || life % 3 != 0) {
        if (kind == 1) {
            theFontManager->DrawJohabString(10, 35, text, 119, 0);
        } else {
            theFontManager->DrawString(10, 35, text, 119, 0);
        }
    }
}
