// The answers the world asks of the higher tiers while a game runs (objects/WorldServices.h):
// the command controller's about the selection, the control panel's attack button, and those
// of the computer AI. The game core installs them for its lifetime.
#pragma once

#include "play/control/ControllerServices.h"

class GameServicesClass : public ControllerServicesClass {
public:
    // The AI's scatter points and its structures belong to a subsystem this build does not
    // have: no scatter point is found, no structure built.
    PointClass FindScatterPoint(PlayerClass* player, GameObjectClass* object, int32_t x, int32_t y,
                                int32_t spreadX, int32_t spreadY) override;
    int BuildStructure(PlayerClass* player, int16_t kind) override;
    // The play screen's attack order button is down.
    int IsAttackOrderDown() override;
};

// The game core's instance.
extern GameServicesClass theGameServices;
