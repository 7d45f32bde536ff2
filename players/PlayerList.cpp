// The player list.
#include "players/PlayerList.h"

PlayerListClass* thePlayerList = nullptr;

void PlayerListClass::RevealAlliesInPlanes(DarkCurtainClass& /*curtain*/)
{
    // The list's entries carry no kind catalogues, so no ally has objects to reveal.
}
