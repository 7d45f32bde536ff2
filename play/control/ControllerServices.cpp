// The controller's answers to the world's questions.
#include "play/control/ControllerServices.h"

#include "play/control/PlayerControl.h"

// Passes each question about a selection and an object on to the controller given with it, and
// answers 0 when that controller is null. No state is kept between calls. CanHelpBuild takes a
// longer path, because the controller's method of that name has no object parameter: the object is
// lent to it through hoveredObject.
int ControllerServicesClass::CanLoadSelectionInto(PlayerControlClass* controller,
                                                  const GameObjectClass* object)
{
    return controller ? controller->CanLoadSelectionInto(object) : 0;
}

int ControllerServicesClass::HasPassengers(PlayerControlClass* controller, const GameObjectClass* object)
{
    return controller ? controller->HasPassengers(object) : 0;
}

int ControllerServicesClass::SelectionCanRepair(PlayerControlClass* controller, const GameObjectClass* object)
{
    return controller ? controller->SelectionCanRepair(object) : 0;
}

int ControllerServicesClass::SelectionCanHeal(PlayerControlClass* controller, const GameObjectClass* object)
{
    return controller ? controller->SelectionCanHeal(object) : 0;
}

int ControllerServicesClass::SelectionCanDockAt(PlayerControlClass* controller, const GameObjectClass* object)
{
    return controller ? controller->SelectionCanDockAt(object) : 0;
}

int ControllerServicesClass::IsMineTankReady(PlayerControlClass* controller, const GameObjectClass* object)
{
    return controller ? controller->IsMineTankReady(object) : 0;
}

int ControllerServicesClass::CanHelpBuild(PlayerControlClass* controller, const GameObjectClass* object)
{
    if (!controller) {
        return 0;
    }
    // The old pointer must be back in place before returning, or the hover marks, which compare
    // against this field, would follow the object asked about.
    GameObjectClass* hovered = controller->hoveredObject;
    // The field is a non-const pointer, hence the cast; nothing is written through it here.
    controller->hoveredObject = const_cast<GameObjectClass*>(object);
    const int answer = controller->CanHelpBuild();
    controller->hoveredObject = hovered;
    return answer;
}

int ControllerServicesClass::SelectionCanDeliverOre(PlayerControlClass* controller,
                                                    const GameObjectClass* object)
{
    return controller ? controller->SelectionCanDeliverOre(object) : 0;
}
