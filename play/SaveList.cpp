// The save lists of the load and save pages.
#include "play/SaveList.h"

#include "core/Globals.h"
#include "core/PathName.h"
#include "missions/SaveGame.h"
#include "platform/Files.h"
#include "ui/ListBox.h"
#include "ui/TextButton.h"

#include <cstdio>
#include <vector>

namespace {

// Lists the save folder's files for a list box, pairs each row with an entry telling what the file
// leads to, and turns selected or typed names back into files. The folder is read afresh on each
// fill and each delete, so no listing is kept between calls. Paths are built through thePathName;
// while it is null the folder lists as empty and SavePathOf gives an empty string.
constexpr const char* kSaveSuffix = ".sav";

// The names the folder holds now.
std::vector<std::string> SaveFiles()
{
    if (!thePathName) {
        return {};
    }
    return platform::ListDirectory(platform::NativePath(thePathName->GetSavePath("")), kSaveSuffix);
}

} // namespace

std::string SavePathOf(const std::string& fileName)
{
    return thePathName ? thePathName->GetSavePath(fileName) : std::string();
}

void FillSaveList(ListBoxClass& list, PtrListClass* entries)
{
    for (const std::string& name : SaveFiles()) {
        list.AddString(name);
        if (!entries) {
            continue;
        }
        // The header's values are picked up from these two globals after ReadHeader, so they are
        // kept first and put back before the next file. Without that, filling a list would change
        // the campaign state. MissionAfterSave has to run before the restore.
        const int32_t keptFlag = theBetweenMissions;
        const int32_t keptMission = theMissionNumber;
        SaveGameClass save;
        const int usable = save.ReadHeader(SavePathOf(name)) != -1 ? 1 : 0;
        const int32_t mission = MissionAfterSave(theBetweenMissions, theMissionNumber);
        theBetweenMissions = keptFlag;
        theMissionNumber = keptMission;
        entries->AddTail(new SaveEntryClass(name, static_cast<int16_t>(mission), usable));
    }
}

SaveEntryClass* FindSaveEntry(const PtrListClass& entries, const std::string& fileName)
{
    for (ObjectBaseClass* item : entries) {
        auto* entry = static_cast<SaveEntryClass*>(item);
        if (entry->fileName == fileName) {
            return entry;
        }
    }
    return nullptr;
}

std::string DeleteSelectedSave(ListBoxClass& list)
{
    const std::string caption = list.PeekDeleteKey();
    if (caption.empty()) {
        return "";
    }
    bool listed = false;
    // The row may be older than the folder, so its caption is looked up in a fresh listing before
    // the removal.
    for (const std::string& name : SaveFiles()) {
        listed = listed || name == caption;
    }
    // Only a file of the folder, by its exact listed name; a failed removal keeps the row.
    if (!listed || std::remove(platform::NativePath(SavePathOf(caption)).c_str()) != 0) {
        return "";
    }
    list.RemoveSelected();
    return caption;
}

std::string SaveFileNameOf(const std::string& typed)
{
    if (typed.empty() || typed == "." || typed == ".." || typed.find_first_of("/\\") != std::string::npos) {
        return "";
    }
    // The suffix is added even when it was typed: "alpha" gives "alpha.sav", "alpha.sav" gives
    // "alpha.sav.sav".
    return typed + kSaveSuffix;
}
