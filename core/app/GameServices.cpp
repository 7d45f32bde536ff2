// The world's answers from the higher tiers.
#include "core/app/GameServices.h"

#include "core/Globals.h"
#include "play/HudPanel.h"
#include "play/OrderButtons.h"
#include "play/PlayMode.h"
#include "play/PlayScreen.h"
#include "ui/Button.h"

GameServicesClass theGameServices;

PointClass GameServicesClass::FindScatterPoint(PlayerClass*, GameObjectClass*, int32_t, int32_t, int32_t,
                                               int32_t)
{
    return {-1, -1};
}

int GameServicesClass::BuildStructure(PlayerClass*, int16_t)
{
    return 0;
}

int GameServicesClass::IsAttackOrderDown()
{
    const auto* screen = static_cast<const PlayScreenClass*>(thePlayScreen);
    const PlayModeClass* modes = screen ? screen->playModes : nullptr;
    const HudPanelClass* panel = modes ? modes->controlPanel : nullptr;
    return panel && panel->orderButtons && panel->orderButtons->attackButton->GetState() == 1 ? 1 : 0;
}
