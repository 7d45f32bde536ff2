// The checker of sprite-id files.
#include "tools/content/Content.h"

#include "data/SpriteIdTable.h"

#include <cstdio>

// Parses the file with the table class and appends a one-line summary to the output. A failed
// parse returns false with the parser's error and leaves the output untouched; unknown names are
// only counted and do not fail the check.
bool CheckSpriteIds(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                    std::string& error)
{
    SpriteIdTableClass table;
    if (!table.Parse(data, size, &error)) {
        return false;
    }
    int32_t unknown = 0;
    int32_t cases = 0;
    for (int32_t g = 0; g < table.GetRowCount(); ++g) {
        for (int32_t i = 0; i < table.GetColumnCount(g); ++i) {
            const SpriteIdEntryClass* e = table.GetEntryAt(g, i);
            unknown += e && e->kindId == 0 ? 1 : 0;
            cases += e && e->kindId >= 10000 ? 1 : 0;
        }
    }
    // A very long name cuts the line at 199 characters, losing its newline too.
    char line[200];
    std::snprintf(line, sizeof line,
                  "%s: sprite-id file, %d groups, %d entries (%d case footprints, %d unknown names)\n",
                  name.c_str(), table.GetRowCount(), table.GetEntryCount(), cases, unknown);
    out += line;
    return true;
}
