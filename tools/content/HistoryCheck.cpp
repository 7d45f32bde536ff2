// The checker of the history files of the modem and TCP/IP pages ("modem.cfg",
// "tcpip.cfg").
#include "tools/content/Content.h"

#include "data/HistoryFile.h"

bool CheckHistory(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                  std::string& error)
{
    std::vector<std::string> entries;
    if (!ReadHistory(data, size, entries, &error)) {
        return false;
    }
    out += name + ": history file, " + std::to_string(entries.size()) + " entries\n";
    for (const std::string& entry : entries) {
        out += "  \"" + entry + "\"\n";
    }
    return true;
}
