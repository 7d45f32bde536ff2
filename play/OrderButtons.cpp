// The order buttons.
#include "play/OrderButtons.h"

#include "data/SpriteCatalog.h"
#include "media/FontManager.h"
#include "media/SpriteFrameDraw.h"
#include "platform/Text.h"
#include "play/control/CommandSender.h"
#include "play/control/PlayerControl.h"
#include "play/detail/PlayTools.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/Button.h"

namespace {

// Runs four toggles as a radio group and draws them from a table. Select polls each toggle and
// clears the state of the other three when one goes down; a stop or hold click also passes an
// order to the local controller and then to the command sender. Draw reaches the buttons through
// member pointers, so the button states are what the two methods share.
struct Look {
    CaptionButtonClass* OrderButtonsClass::*button;
    // The lit picture starts 4 pixels left of and above the click rectangle: Attack's toggle is at
    // (551, 67), its picture at (547, 63).
    int32_t litX;
    int32_t litY;
    int32_t litIndex;
    const char* tooltip;
};

// In the order the buttons are asked and drawn.
const Look kLooks[] = {
    {&OrderButtonsClass::attackButton, 547, 63, 0, "공격(Attack)"},
    {&OrderButtonsClass::patrolButton, 591, 63, 1, "순찰(Patrol)"},
    {&OrderButtonsClass::stopButton, 547, 90, 2, "정지(Stop)"},
    {&OrderButtonsClass::holdButton, 591, 90, 3, "고정(Hold)"},
};

} // namespace

OrderButtonsClass::OrderButtonsClass()
{
    attackButton = new CaptionButtonClass("Sa", 551, 67, 35, 20);
    patrolButton = new CaptionButtonClass("Sa", 595, 67, 35, 20);
    stopButton = new CaptionButtonClass("Sa", 551, 94, 35, 20);
    holdButton = new CaptionButtonClass("Sa", 595, 94, 35, 20);
}

OrderButtonsClass::~OrderButtonsClass()
{
    delete attackButton;
    delete stopButton;
    delete patrolButton;
    delete holdButton;
}

void OrderButtonsClass::Select()
{
    // A click counts only if it leaves the toggle down, so releasing a lit button gives no order
    // and leaves the others alone.
    auto wentDown = [](CaptionButtonClass* button) { return button->IsClicked() && button->GetState() == 1; };
    if (wentDown(attackButton)) {
        patrolButton->state = stopButton->state = holdButton->state = 0;
    }
    if (wentDown(patrolButton)) {
        attackButton->state = stopButton->state = holdButton->state = 0;
    }
    if (wentDown(stopButton)) {
        PlayerControlClass* controller = play::detail::LocalController();
        // Without a movable unit no order is given or sent, yet the other toggles are still
        // released below.
        if (controller && controller->HasMovableUnit() == 1) {
            controller->StopSelection();
            if (theCommandSender) {
                theCommandSender->SendStop();
            }
        }
        patrolButton->state = attackButton->state = holdButton->state = 0;
    }
    if (wentDown(holdButton)) {
        PlayerControlClass* controller = play::detail::LocalController();
        if (controller && controller->HasMovableUnit() == 1) {
            controller->HoldSelection();
            if (theCommandSender) {
                theCommandSender->SendHold();
            }
        }
        patrolButton->state = stopButton->state = attackButton->state = 0;
    }
}

void OrderButtonsClass::Draw()
{
    SpriteObjectClass* panel = theSpriteCatalog ? theSpriteCatalog->mainGamePanel : nullptr;
    for (const Look& look : kLooks) {
        if ((this->*look.button)->GetState() == 1 && panel) {
            DrawRleSpriteFrame(panel, 14, look.litIndex, 0, look.litX, look.litY);
        }
    }
    // A second pass, so that tooltips come after the lit pictures; they need the font manager but
    // not the panel sprite.
    for (const Look& look : kLooks) {
        if ((this->*look.button)->IsMouseOver() && theFontManager) {
            theFontManager->DrawStringTwoColour(240, 1, platform::Utf8ToKsc(look.tooltip), 117, 77, 0);
        }
    }
}
