// The save folder as the load and save pages list it: one row per "*.sav" file and, beside
// the rows, what each file leads to. The front end's campaign pages share it.
#pragma once

#include "core/ObjectBase.h"
#include "core/PtrList.h"

#include <cstdint>
#include <string>

class ListBoxClass;

// A listed file: its name and the mission loading it leads to (the next one for a save made
// between missions). A file whose header is refused is listed as unusable.
class SaveEntryClass : public ObjectBaseClass {
public:
    SaveEntryClass(const std::string& fileName, int16_t missionNumber, int32_t usable)
        : fileName(fileName), missionNumber(missionNumber), usable(usable)
    {
    }
    ~SaveEntryClass() override = default;

    std::string fileName;
    int16_t missionNumber = 0;
    int32_t usable = 1;
};

// Every file of the save folder into the list (which keeps a name once) and, when given,
// an entry per file into `entries`; the between-missions flag and the mission number stay
// as they were.
void FillSaveList(ListBoxClass& list, PtrListClass* entries);
// The first entry of the name, or null.
SaveEntryClass* FindSaveEntry(const PtrListClass& entries, const std::string& fileName);
// The Delete key on the selected row: the file of that row is removed from the save folder
// when it is one the folder listed, and the row goes only once the file is gone. The name
// removed, or "".
std::string DeleteSelectedSave(ListBoxClass& list);
// The file a typed save name stands for, "<name>.sav"; "" when the text is not a name of
// one path component (empty, ".", "..", or holding '/' or '\').
std::string SaveFileNameOf(const std::string& typed);
// The save folder's path of a listed or typed file name.
std::string SavePathOf(const std::string& fileName);
