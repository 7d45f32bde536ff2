// The installed world services, and the stop when a question finds none.
#include "objects/WorldServices.h"

#include <cstdio>
#include <cstdlib>

WorldServicesClass* theWorldServices = nullptr;

WorldServicesClass& WorldServices(const char* question)
{
    if (!theWorldServices) {
        std::fprintf(stderr, "Tarnvale: %s was asked with no world services installed\n", question);
        std::abort();
    }
    return *theWorldServices;
}
