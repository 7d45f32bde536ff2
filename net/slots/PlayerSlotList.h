// The rows of a game set-up list: one player's name, the army the player will command
// (eight armies, four of each side) and the player's colour (four for each side; the colour
// list follows the side of the chosen army). The network lobby has one row per session
// player, only the local one editable; the skirmish set-up has the local player and the
// computer opponents. The list keeps its rows in ascending order of their player ids and lays
// them out as a column.
#pragma once

#include "core/ObjectBase.h"
#include "core/PtrList.h"

#include <cstdint>
#include <string>

class DropDownListClass;
class SideComboBoxClass;
class TextButtonClass;

// The armies: id n is the army of value 350 + 10 n; 350 to 380 are the Vizidu side, 390 to
// 420 the Earth side.
constexpr int32_t kArmyCount = 8;
constexpr int32_t kFirstArmyValue = 350;
constexpr int32_t kArmyValueStep = 10;
constexpr int32_t kColourCount = 8;

// While the network set-up screen exists, the lobby sends the local row's choices to the
// other machines through this; the set-up screen installs it. A choice made on the set-up
// screen with none installed stops the program, naming the call.
extern void (*theOwnSlotChoicesSender)();

class PlayerSlotClass : public ObjectBaseClass {
public:
    // The name box (95 x 21) at (x, y), the army list (102 x 21) at (x + 94, y) and the
    // colour list (23 x 21) at (x + 195, y) led by the army list; their items stacked under
    // them every 20 pixels. The colour, then the army, chosen by id.
    PlayerSlotClass(int32_t playerId, int32_t x, int32_t y, const std::string& name, int16_t armyId,
                    int16_t colourId, int32_t editable);
    // Deletes the name box and both lists.
    ~PlayerSlotClass() override;
    PlayerSlotClass(const PlayerSlotClass&) = delete;
    PlayerSlotClass& operator=(const PlayerSlotClass&) = delete;

    // 1 when a choice of an editable row changed this frame: a new army moves the colour to
    // the same place among the new side's colours; on the network set-up screen the lobby
    // then tells the other machines. A row that is not editable answers 0.
    int HandleInput();
    // The name box with the name at (x + 4, y + 4) in 119, then the army and colour lists.
    void Draw();
    void MoveTo(int32_t x, int32_t y);

    // The item of that id (compared as 16 bits) or value becomes the shown one; nothing when
    // there is none.
    void SelectArmyById(int16_t id);
    void SelectColourById(int16_t id);
    void SelectArmyByValue(int16_t value);
    void SelectColourByValue(int16_t value);
    int16_t GetArmyId() const;
    int16_t GetColourId() const;
    int16_t GetArmyValue() const;
    int16_t GetColourValue() const;
    // 1 while the army or the colour list is open.
    int IsListOpen() const;

    int32_t playerId = 0; // the session player id in a network game: the row's sort key
    int32_t editable = 0;
    TextButtonClass* nameBox = nullptr;      // owned; its caption is the name
    DropDownListClass* armyList = nullptr;   // owned
    SideComboBoxClass* colourList = nullptr; // owned
};

// The rows, owned.
class PlayerSlotListClass : public PtrListClass {
public:
    // Empty; rows are placed every row height - 2 pixels from (x, y).
    PlayerSlotListClass(int32_t x, int32_t y, int32_t width, int32_t rowHeight);
    ~PlayerSlotListClass() = default;

    // Nothing when a row with the player id exists (not even a new name). Otherwise the row,
    // first placed under the last one, goes before the first row of a greater player id
    // (compared unsigned) and the rows are laid out again. An editable row's player id
    // becomes the local player id.
    void AddSlot(const std::string& name, int16_t armyId, int16_t colourId, int32_t editable,
                 int32_t playerId);
    // Null when no row has the id.
    PlayerSlotClass* FindSlot(int32_t playerId) const;
    // The row goes and is deleted; the other rows keep their places. A removed row is no
    // longer the row being edited.
    void RemoveSlot(int32_t playerId);
    // Row i (list order) to (x, y + i x (row height - 2)).
    void Relayout();
    // Every row deleted; count and local player id 0; no row being edited.
    void Clear();
    void Update() {}
    // While a row is being edited only that row gets the mouse, until it reports a change.
    // Otherwise the rows in order: one with an open list becomes the row being edited (from
    // the next frame on); the walk also stops at the first row that reports a change.
    void HandleInput();
    // The marker before the last row's name, then the rows from the last to the first, so
    // that an open list of an earlier row lies over the later rows.
    void Draw();

    PlayerSlotClass* editing = nullptr; // a row of the list, not owned
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0; // kept; the list's operations do not use it
    int32_t rowHeight = 0;
    int16_t count = 0;
    int32_t localPlayerId = 0; // the player id of the last row added as editable
};
