// The player list.
#include "players/PlayerList.h"

PlayerListClass* thePlayerList = nullptr;
