// The alliance panel of network and skirmish games: one row per other player present
// (colour square, name, allied mark), an apply button and a cancel button. Applying checks
// that the choice leaves the game with enemies, then changes the allied-by links of the
// local player and of each listed player both ways and, in a network game, tells the peers;
// the links become every player's alliances at the next play-screen step.
#pragma once

#include <cstdint>
#include <vector>

class ButtonClass;
class PlayerListBoxClass;

class AlliancePanelClass {
public:
    // Origin (120, 110), the list box, the two buttons, then the rows.
    AlliancePanelClass();
    ~AlliancePanelClass();
    AlliancePanelClass(const AlliancePanelClass&) = delete;
    AlliancePanelClass& operator=(const AlliancePanelClass&) = delete;

    // Everything made again as the constructor does, and the rows filled again.
    void Rebuild();
    // A row for every present player other than the local one, marked when the local
    // player's ally list holds it; the marks are saved.
    void FillRows();
    // The per-frame update while the panel is open: the rows' clicks.
    void Update();
    // Nothing; 0.
    int HandleInput() { return 0; }
    // The marks applied when they changed and the choice is valid (else the message line
    // says it was cancelled).
    void Apply();
    // 1 when the choice is allowed: nothing marked, or fewer than every other player marked
    // and no marked player with n - 2 or more allies already (n = players in the list).
    int IsChoiceValid() const;
    void Draw();

    int32_t originX = 120;
    int32_t originY = 110;
    ButtonClass* applyButton = nullptr;       // owned
    ButtonClass* cancelButton = nullptr;      // owned
    PlayerListBoxClass* playerList = nullptr; // owned
    // The rows' marks when the panel was filled; empty when it has no rows.
    std::vector<int32_t> savedMarks;

private:
    void Make();
    void Delete();
};
