// The repair list.
#include "objects/production/RepairList.h"

void RepairListClass::DropFinished() {}

void RepairListClass::Update() {}
