// The in-game chat entry.
#include "play/ChatInput.h"

#include "data/SpriteCatalog.h"
#include "media/SpriteFrameDraw.h"
#include "net/session/NetworkSession.h"
#include "ui/Button.h"
#include "ui/EditBox.h"

namespace {

// The chat panel's row of the main game panel's set: frame 0 the panel, frame 1 the lit close
// button.
constexpr int32_t kChatPanelRow = 13;
// The parts are offset from this corner, which puts the edit line at (175, 190) and the close
// button at (306, 218).
constexpr int32_t kPanelX = 150;
constexpr int32_t kPanelY = 150;

} // namespace

// The positions come from the constants and not from x and y, because editBox is declared before
// them and so is initialised first.
ChatInputClass::ChatInputClass()
    : editBox(std::make_unique<EditBoxClass>(kPanelX + 25, kPanelY + 40, 200, 30, 20, 1, 0, 1)), x(kPanelX),
      y(kPanelY), closeButton(std::make_unique<ButtonClass>(kPanelX + 156, kPanelY + 68, 50, 20))
{
}

// Defined here, where EditBoxClass and ButtonClass are complete types, as unique_ptr needs to
// delete them.
ChatInputClass::~ChatInputClass() = default;

void ChatInputClass::Clear()
{
    editBox->Clear();
}

void ChatInputClass::HandleKeys()
{
    if (!editBox->HandleKeys()) {
        return;
    }
    // Without a session the line goes nowhere.
    if (theNetworkSession) {
        theNetworkSession->SendChat(theNetworkSession->playerName + ">" + editBox->GetText());
    }
}

int ChatInputClass::IsClicked()
{
    const int clicked = editBox->IsClicked();
    if (clicked == 1) {
        editBox->focus = 1;
    }
    return clicked;
}

void ChatInputClass::Draw()
{
    if (SpriteObjectClass* panel = theSpriteCatalog ? theSpriteCatalog->mainGamePanel : nullptr) {
        DrawRleSpriteFrame(panel, kChatPanelRow, 0, 0, x, y);
        // The close button is only drawn here; IsClicked asks the edit line alone, so the owner
        // has to test closeButton itself.
        if (closeButton->IsPressed() || closeButton->IsMouseOver()) {
            DrawRleSpriteFrame(panel, kChatPanelRow, 0, 1, x + 155, y + 67);
        }
    }
    editBox->Draw();
}
