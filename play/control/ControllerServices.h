// The answers that the command controller gives to the world's questions about a selection
// and the object under the cursor (the mouse cursor's image asks them). Whoever installs
// theWorldServices derives from this class and answers the remaining questions.
#pragma once

#include "objects/WorldServices.h"

class ControllerServicesClass : public WorldServicesClass {
public:
    int CanLoadSelectionInto(PlayerControlClass* controller, const GameObjectClass* object) override;
    int HasPassengers(PlayerControlClass* controller, const GameObjectClass* object) override;
    int SelectionCanRepair(PlayerControlClass* controller, const GameObjectClass* object) override;
    int SelectionCanHeal(PlayerControlClass* controller, const GameObjectClass* object) override;
    int SelectionCanDockAt(PlayerControlClass* controller, const GameObjectClass* object) override;
    int IsMineTankReady(PlayerControlClass* controller, const GameObjectClass* object) override;
    // Asked about the object as the hovered one.
    int CanHelpBuild(PlayerControlClass* controller, const GameObjectClass* object) override;
    int SelectionCanDeliverOre(PlayerControlClass* controller, const GameObjectClass* object) override;
};
