// The ore deposits.
#include "objects/OreDepositList.h"

OreDepositListClass* theOreDepositList = nullptr;
