// The sends of the local player's commands to the peers of a network game: one operation
// per queued game message, named after the message (MsgClick: SendClick), with the values
// of the message in layout order. The network layer installs an implementation while a
// network session runs a game (each call packs its message into the outgoing turn bundle);
// with none installed there is no network session and nothing is sent.
#pragma once

#include <cstdint>
#include <string>

class CommandSenderClass {
public:
    virtual ~CommandSenderClass() = default;

    // Selections.
    virtual void SendBoxSelect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) = 0;
    virtual void SendBoxSelectAdd(int32_t x0, int32_t y0, int32_t x1, int32_t y1) = 0;
    virtual void SendSelectInView(int32_t firstColumn, int32_t firstRow, int32_t lastColumn,
                                  int32_t lastRow) = 0;
    virtual void SendClick(int32_t x, int32_t y) = 0;
    virtual void SendToggleSelect(int32_t x, int32_t y) = 0;
    virtual void SendSelectAllUnits() = 0;
    virtual void SendSelectAllInfantry() = 0;
    virtual void SendSelectAllVehicles() = 0;
    virtual void SendSelectAllAircraft() = 0;
    virtual void SendSelectAllShips() = 0;
    virtual void SendSelectSameKind() = 0;
    virtual void SendDeselectAll() = 0;
    // Groups 0..3.
    virtual void SendStoreGroup(int16_t group) = 0;
    virtual void SendRecallGroup(int16_t group) = 0;

    // Build items, placement and air drops.
    virtual void SendBuildItemClick(int16_t category, int16_t kind) = 0;
    virtual void SendBuildItemCancel(int16_t category, int16_t kind) = 0;
    virtual void SendPlaceBuilding(int32_t x, int32_t y, int32_t column, int32_t row) = 0;
    virtual void SendAirDrop(int32_t column, int32_t row) = 0;
    virtual void SendCancelTarget() = 0;
    virtual void SendCancelPlacement() = 0;

    // Modes.
    virtual void SendRepairModeOn() = 0;
    virtual void SendRepairModeOff() = 0;
    virtual void SendSellModeOn() = 0;
    virtual void SendSellModeOff() = 0;

    // Orders.
    virtual void SendAttackPosition(int32_t x, int32_t y) = 0;
    virtual void SendScatter() = 0;
    // The waypoint mode (1 start, 2 a point, 3 commit) and the cursor map point.
    virtual void SendWaypoint(uint32_t state, int32_t x, int32_t y) = 0;
    virtual void SendPatrol(int32_t x, int32_t y) = 0;
    virtual void SendStop() = 0;
    virtual void SendHold() = 0;
    virtual void SendAttackMove(int32_t x, int32_t y) = 0;

    // The rest of the running game: speed, chat, teams and alliances, a player's defeat.
    virtual void SendGameSpeed() = 0;
    virtual void SendChat(const std::string& text) = 0;
    virtual void SendJoinTeam(uint32_t other, uint32_t state) = 0;
    virtual void SendAllianceState(uint32_t a, uint32_t b, uint32_t flag) = 0;
    virtual void SendPlayerDefeated(const std::string& name, int32_t side, uint8_t colour) = 0;
};

// The installed sender; null when no network session runs a game. Not owned here.
extern CommandSenderClass* theCommandSender;
