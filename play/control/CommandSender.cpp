// The installed sender of the local player's commands.
#include "play/control/CommandSender.h"

CommandSenderClass* theCommandSender = nullptr;
