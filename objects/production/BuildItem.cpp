// Build items.
#include "objects/production/BuildItem.h"

#include "objects/orders/OrderProcessor.h"

void BuildItemClass::Reset()
{
    state = kItemIdle;
    pad = 0;
    totalTime = 0;
    progress = 0;
    paid = 0;
    object = nullptr;
    group->GiveOrderToWorkers(OrderCode::Stop, nullptr);
    group->ReleaseAll();
    group->RemoveAll();
}
