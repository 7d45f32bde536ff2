// Rules of the rules object for the mission map loading: the mission's colour tables.
#include "objects/rules/GameRule.h"

#include "core/PackEntry.h"
#include "media/ColourTables.h"

#include <cstring>
#include <string>

namespace {

// The whole table from the named entry, or nothing: a short entry would leave a table
// half of this mission's and half of the last.
int LoadTable(const char* name, uint8_t* table, size_t tableSize)
{
    return ReadPackEntry(name, "colour table", "the previous table stays in use",
                         [&](const uint8_t* bytes, size_t size, std::string* error) {
                             if (size < tableSize) {
                                 if (error) {
                                     *error = "it holds " + std::to_string(size) + " of the " +
                                              std::to_string(tableSize) + " bytes of the table";
                                 }
                                 return 0;
                             }
                             std::memcpy(table, bytes, tableSize);
                             return 1;
                         }) == 1
               ? 1
               : 0;
}

} // namespace

int GameRuleClass::LoadTranslucencyTable(const char* name)
{
    return LoadTable(name, theTranslucencyTable.data(), theTranslucencyTable.size());
}

int GameRuleClass::LoadLightTable(const char* name)
{
    return LoadTable(name, theLightTable.data(), theLightTable.size());
}

int GameRuleClass::LoadGreyTable(const char* name)
{
    return LoadTable(name, theGreyTable.data(), theGreyTable.size());
}
