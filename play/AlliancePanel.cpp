// The alliance panel.
#include "play/AlliancePanel.h"

#include "data/SpriteCatalog.h"
#include "media/SpriteFrameDraw.h"
#include "platform/Text.h"
#include "play/control/CommandSender.h"
#include "play/control/MessageLine.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/Button.h"
#include "ui/PlayerListBox.h"

// Lists the other present players as rows marked 1 for ally and 0 for not, and turns the edited
// marks into alliances. Construction and Rebuild both run Make and then FillRows, which also
// stores the starting marks in savedMarks. Apply compares the rows with that snapshot, has
// IsChoiceValid judge the whole choice, then changes the alliances locally and sends each one out
// through theCommandSender.
AlliancePanelClass::AlliancePanelClass()
{
    Make();
    FillRows();
}

AlliancePanelClass::~AlliancePanelClass()
{
    Delete();
}

void AlliancePanelClass::Make()
{
    originX = 120;
    originY = 110;
    playerList = new PlayerListBoxClass(originX + 55, originY + 80, 98, 22, 6);
    applyButton = new ButtonClass(originX + 72, originY + 204, 30, 19);
    cancelButton = new ButtonClass(originX + 156, originY + 204, 30, 19);
    savedMarks.clear();
}

// Nulls each pointer after deleting it, so a repeated call does no harm. Update and Draw use these
// pointers unchecked, so Make must run before either is called again.
void AlliancePanelClass::Delete()
{
    delete playerList;
    playerList = nullptr;
    delete applyButton;
    applyButton = nullptr;
    delete cancelButton;
    cancelButton = nullptr;
    savedMarks.clear();
}

void AlliancePanelClass::Rebuild()
{
    // Delete has to come first, since Make overwrites the three pointers and the old widgets would
    // leak.
    Delete();
    Make();
    FillRows();
}

void AlliancePanelClass::FillRows()
{
    if (!thePlayerList) {
        return;
    }
    PlayerClass* local = thePlayerList->GetLocalPlayer();
    PtrListClass::Position pos = thePlayerList->GetHeadPosition();
    while (pos) {
        // GetNext moves pos on, so the continue below cannot stall the loop.
        auto* player = static_cast<PlayerClass*>(thePlayerList->GetNext(pos));
        if (!player || player == local || !thePlayerList->IsPlayerPresent(player)) {
            continue;
        }
        playerList->AddPlayer(player->networkId, player->name, local && local->IsAlly(player) ? 1 : 0);
    }
    // Read back from the finished rows, so that savedMarks[i] belongs to row i, as Apply expects.
    for (int32_t i = 0; i < playerList->GetCount(); ++i) {
        savedMarks.push_back(playerList->GetRow(i)->GetState());
    }
}

void AlliancePanelClass::Update()
{
    playerList->Update();
}

// Needs thePlayerList, which Apply checks beforehand. With 4 players in the list, 2 marks can pass
// but 3 fail (3 < 3 is false), and a marked player whose ally list already holds 2 also fails the
// choice. No marks at all is valid.
int AlliancePanelClass::IsChoiceValid() const
{
    const int32_t n = thePlayerList->GetCount();
    int32_t marked = 0;
    bool crowded = false;
    for (int32_t i = 0; i < playerList->GetCount(); ++i) {
        const CaptionButtonClass* row = playerList->GetRow(i);
        PlayerClass* player = thePlayerList->FindPlayerByNetId(row->id);
        if (!player || !thePlayerList->IsPlayerPresent(player) || row->GetState() != 1) {
            continue;
        }
        ++marked;
        if (player->allyList && player->allyList->GetCount() >= n - 2) {
            crowded = true;
        }
    }
    return marked == 0 || (marked < n - 1 && !crowded) ? 1 : 0;
}

void AlliancePanelClass::Apply()
{
    if (!thePlayerList || savedMarks.empty()) {
        return;
    }
    bool changed = false;
    for (int32_t i = 0; i < playerList->GetCount(); ++i) {
        if (static_cast<size_t>(i) >= savedMarks.size() ||
            playerList->GetRow(i)->GetState() != savedMarks[i]) {
            changed = true;
        }
    }
    if (!changed) {
        return;
    }
    if (!IsChoiceValid()) {
        if (theMessageLine) {
            theMessageLine->Show(platform::Utf8ToKsc("연합 설정이 잘못돼 설정을 취소합니다."));
        }
        return;
    }
    PlayerClass* local = thePlayerList->GetLocalPlayer();
    if (!local) {
        return;
    }
    // One changed mark is enough to go through every row, so unchanged ones are set and sent again
    // too.
    for (int32_t i = 0; i < playerList->GetCount(); ++i) {
        const CaptionButtonClass* row = playerList->GetRow(i);
        PlayerClass* player = thePlayerList->FindPlayerByNetId(row->id);
        if (!player || !thePlayerList->IsPlayerPresent(player)) {
            continue;
        }
        if (row->GetState() == 1) {
            // Alliances are kept on both players, so each change is made in both directions.
            local->AddAlliedBy(player);
            player->AddAlliedBy(local);
        } else {
            local->RemoveAlliedBy(player);
            player->RemoveAlliedBy(local);
        }
        if (theCommandSender) {
            theCommandSender->SendJoinTeam(static_cast<uint32_t>(player->networkId),
                                           static_cast<uint32_t>(row->GetState()));
        }
    }
}

void AlliancePanelClass::Draw()
{
    if (SpriteObjectClass* panel = theSpriteCatalog ? theSpriteCatalog->mainGamePanel : nullptr) {
        DrawRleSpriteFrame(panel, 15, 0, 0, originX, originY);
        DrawRleSpriteFrame(panel, 11, 0, 6, originX + 29, originY + 12);
        if (applyButton->IsPressed() || applyButton->IsMouseOver()) {
            // The highlight starts one pixel above and left of the button made at +72, +204.
            DrawRleSpriteFrame(panel, 15, 1, 0, originX + 71, originY + 203);
        }
        if (cancelButton->IsPressed() || cancelButton->IsMouseOver()) {
            DrawRleSpriteFrame(panel, 15, 1, 1, originX + 155, originY + 203);
        }
    }
    playerList->Draw(130);
}
