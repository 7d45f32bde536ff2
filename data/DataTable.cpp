// The table loaders' shared parts.
#include "data/DataTable.h"

#include "platform/App.h"

void ReportDatabaseError(const std::string& description)
{
    platform::ShowMessageBox(description);
}
