// The installed services of the network session, and the stop when a call finds none.
#include "net/session/NetworkServices.h"

#include <cstdio>
#include <cstdlib>

// Three pointers start out null and are set from elsewhere. The accessors pass theirs through
// Installed, which returns a reference or prints the given label and aborts, so callers get a
// usable object without testing for null.
NetworkGameServicesClass* theNetworkGameServices = nullptr;
NetworkCommandsClass* theNetworkCommands = nullptr;
NetworkLobbyServicesClass* theNetworkLobbyServices = nullptr;

namespace {

template <class T> T& Installed(T* services, const char* kind, const char* call)
{
    // Checked at each call, so an implementation may be installed or replaced between calls.
    if (!services) {
        std::fprintf(stderr, "Tarnvale: %s was called with no %s installed\n", call, kind);
        std::abort();
    }
    return *services;
}

} // namespace

NetworkGameServicesClass& NetworkGameServices(const char* call)
{
    return Installed(theNetworkGameServices, "network game services", call);
}

NetworkCommandsClass& NetworkCommands(const char* call)
{
    return Installed(theNetworkCommands, "network command receiver", call);
}

NetworkLobbyServicesClass& NetworkLobbyServices(const char* call)
{
    return Installed(theNetworkLobbyServices, "lobby", call);
}
