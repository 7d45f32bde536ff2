// The world's answers from the higher tiers.
#include "core/app/GameServices.h"

#include "core/Globals.h"
#include "play/HudPanel.h"
#include "play/OrderButtons.h"
#include "play/PlayMode.h"
#include "play/PlayScreen.h"
#include "players/AI.h"
#include "ui/Button.h"

// Answers the world's questions by asking the AI or the play screen afresh on each call, with a
// neutral answer when the one asked is absent.
GameServicesClass theGameServices;

PointClass GameServicesClass::FindScatterPoint(PlayerClass* player, GameObjectClass* object, int32_t x,
                                               int32_t y, int32_t spreadX, int32_t spreadY)
{
    // Without an AI the point is (-1, -1), which means none was found and is not a position.
    return theAI ? theAI->FindScatterPoint(player, object, x, y, spreadX, spreadY) : PointClass{-1, -1};
}

int GameServicesClass::BuildStructure(PlayerClass* player, int16_t kind)
{
    return theAI ? theAI->BuildStructure(player, kind) : 0;
}

int GameServicesClass::IsAttackOrderDown()
{
    // The cast is unchecked, so thePlayScreen must be null or a real PlayScreenClass; a null
    // passes down the next lookups and ends as 0.
    const auto* screen = static_cast<const PlayScreenClass*>(thePlayScreen);
    const PlayModeClass* modes = screen ? screen->playModes : nullptr;
    const HudPanelClass* panel = modes ? modes->controlPanel : nullptr;
    return panel && panel->orderButtons && panel->orderButtons->attackButton->GetState() == 1 ? 1 : 0;
}
