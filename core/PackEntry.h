// Reading one named entry of the open resource pack through a parser of its bytes, with the
// message that a damaged entry gets.
#pragma once

#include "core/ResourcePack.h"
#include "platform/App.h"

#include <cstddef>
#include <cstdint>
#include <string>

// -1 when there is no pack or no such entry (nothing is said); otherwise the parser's
// answer, `parse (bytes, size, &error)`, after which the pack stands past the entry. A
// refusal shows a message naming the kind of file, the file, the reason and what follows.
template <class Parse>
int ReadPackEntry(const char* fileName, const char* kindOfFile, const char* consequence, Parse parse)
{
    if (!theResourcePack || !fileName) {
        return -1;
    }
    const int32_t size = theResourcePack->Find(fileName);
    if (size < 0) {
        return -1;
    }
    const int32_t start = theResourcePack->position;
    std::string error;
    const int ok = parse(theResourcePack->View() + start, static_cast<size_t>(size), &error);
    theResourcePack->Seek(start + size);
    if (!ok) {
        platform::ShowMessageBox(std::string("The ") + kindOfFile + " \"" + fileName + "\" is damaged (" +
                                 error + ") and " + consequence + ".");
    }
    return ok;
}
