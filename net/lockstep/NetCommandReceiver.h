// The replay of a player's commands on that player's command controller: for every command
// message the dispatcher decodes, the controller fields the local input would have set
// (cursor point and cell, hovered object, drag start, point-list state, mode) are set from
// the message, then the same controller operation runs. The turn step replays every
// player's commands through it, the local player's own too, so every machine drives every
// controller alike.
//
// What the wire carries is checked first: a sender that is no player does nothing; a point
// off the map makes its command do nothing; the corners of a box or cell rectangle are
// moved onto the map; the air drop and the cancels do nothing without a pending item; a
// placement whose kind, sprite-id or case entry is missing places nothing.
#pragma once

#include "net/session/NetworkServices.h"

#include <cstdint>

class PlayerClass;
class PlayerControlClass;

// The slider position of a game speed: speed x 5 + 50, limited to 0..100.
int32_t GameSpeedSliderValue(int16_t speed);

class NetCommandReceiverClass : public NetworkCommandsClass {
public:
    NetCommandReceiverClass() = default;

    void OnBoxSelect(uint32_t sender, int32_t x0, int32_t y0, int32_t x1, int32_t y1) override;
    void OnBoxSelectToggle(uint32_t sender, int32_t x0, int32_t y0, int32_t x1, int32_t y1) override;
    void OnClick(uint32_t sender, int32_t x, int32_t y) override;
    void OnBuildItemClick(uint32_t sender, int16_t category, int16_t kind) override;
    void OnBuildItemCancel(uint32_t sender, int16_t category, int16_t kind) override;
    void OnPlaceBuilding(uint32_t sender, int32_t x, int32_t y, int32_t column, int32_t row) override;
    void OnCursorPosition(uint32_t sender, int32_t column, int32_t row, int32_t x, int32_t y) override;
    void OnCancelPlacement(uint32_t sender) override;
    void OnAirDrop(uint32_t sender, int32_t column, int32_t row) override;
    void OnCancelTarget(uint32_t sender) override;
    void OnRepairModeOn(uint32_t sender) override;
    void OnRepairModeOff(uint32_t sender) override;
    void OnSellModeOn(uint32_t sender) override;
    void OnSellModeOff(uint32_t sender) override;
    void OnEndForAll(uint32_t sender) override;
    void OnAttackPosition(uint32_t sender, int32_t x, int32_t y) override;
    void OnStoreGroup(uint32_t sender, int16_t group) override;
    void OnRecallGroup(uint32_t sender, int16_t group) override;
    void OnScatter(uint32_t sender) override;
    void OnSelectAllUnits(uint32_t sender) override;
    void OnSelectInfantry(uint32_t sender) override;
    void OnSelectVehicles(uint32_t sender) override;
    void OnSelectAircraft(uint32_t sender) override;
    void OnSelectShips(uint32_t sender) override;
    void OnSelectSameKind(uint32_t sender) override;
    void OnSelectInView(uint32_t sender, int32_t firstColumn, int32_t firstRow, int32_t lastColumn,
                        int32_t lastRow) override;
    void OnDeselectAll(uint32_t sender) override;
    void OnDeselectAt(uint32_t sender, int32_t x, int32_t y) override;
    void OnToggleSelect(uint32_t sender, int32_t x, int32_t y) override;
    void OnWaypoint(uint32_t sender, uint32_t state, int32_t x, int32_t y) override;
    void OnPatrol(uint32_t sender, int32_t x, int32_t y) override;
    void OnStop(uint32_t sender) override;
    void OnHold(uint32_t sender) override;
    void OnAttackMove(uint32_t sender, int32_t x, int32_t y) override;

    // The game-speed sliders of the pages that exist follow theGameSpeed.
    void UpdateSpeedSliders();

private:
    // The controller of the player with the network id, or null.
    static PlayerControlClass* ControllerOf(uint32_t sender, PlayerClass** player = nullptr);
    // Cursor point set and, with `hover`, the hovered object under it; false (nothing set)
    // for a point off the map.
    static bool SetCursor(PlayerControlClass* control, int32_t x, int32_t y, bool hover);
    // Drag start and cursor point set, both moved onto the map; false without a map.
    static bool SetBox(PlayerControlClass* control, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
};

// Where the speed sliders live: the pages of the play screen's game menu and of the front
// end install a follower while they exist; each is called with the slider value.
using SpeedSliderFollower = void (*)(int32_t value);
void AddSpeedSliderFollower(SpeedSliderFollower follower);
void RemoveSpeedSliderFollower(SpeedSliderFollower follower);

// The receiver of network play; made and deleted with the network session.
extern NetCommandReceiverClass* theNetCommandReceiver;
