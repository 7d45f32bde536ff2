// One command of a player's command controller as a record: the code of the game message
// that carries it, the message's values, and the object the command was given on, named by
// reference. Applying a record does on a controller what the replay of a peer's message
// does: it sets the fields that the local mouse would have set (cursor map point and cell,
// hovered object, drag start, waypoint mode), then calls the controller's operation. A list
// of records applied in the same ticks to a copy of the world gives the same world.
#pragma once

#include "core/ObjectRef.h"

#include <cstdint>
#include <initializer_list>

class GameObjectClass;
class PlayerControlClass;

struct ControllerCommand {
    uint32_t code = 0; // the GameMessageCode
    int32_t values[4] = {};
    // The hovered object; playerId kNoPlayerId when the command names none, and then the
    // object at the command's point stands in, as for a peer's message.
    ObjectRefClass object{kNoPlayerId, 0, 0, 0};
};

// The record of a command with up to four values in message order and the object it names
// (null for none).
ControllerCommand MakeControllerCommand(uint32_t code, std::initializer_list<int32_t> values,
                                        const GameObjectClass* named);

// Applies the record; 1 when it was carried out, 0 when it was skipped: an unknown code or
// one the controller does not carry out, values out of range (a group outside 0 to 3, a
// waypoint mode outside 1 to 3), or an object that no longer exists or is dying.
int ApplyControllerCommand(PlayerControlClass* controller, const ControllerCommand& command);
