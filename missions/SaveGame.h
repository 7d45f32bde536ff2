// The saved game: the raw field images of a running single-player game (the play screen's
// order buttons and map windows, the local player and the first other player with their
// objects, the map cells, the world lists, scenery, bridges and a few globals) in a fixed
// section order, and the 26-byte file of a save made between two campaign missions.
//
// Layout, all integers little-endian, no padding:
//   header (26 bytes):   0 int32 between-missions flag (0 full save, 1 between missions)
//                        4 int32 mission number (1-15, 101-115)
//                        8 int32 scroll speed x    12 int32 scroll speed y
//                       16 int32 half frame rate   20 int32 reserved, always 1
//                       24 int16 game speed
//   a full save then holds fifteen sections: 1 order buttons (4 x int32), 2 map windows
//   (4 x 68 bytes), 3 object identities and 4 object records of both players' kind
//   catalogues, 5 players, 6 map cells, 7 overlays, 8 ground overlays, 9 ore deposits,
//   10 effects, 11 ground marks, 12 scenery objects, 13 bridges, 14 mission phase, 15 the
//   aircraft destination marks. Each record's fields are listed once, in SaveGame.cpp, and
//   that list both writes and reads them (SaveFieldsClass).
//
// Records: object reference 12 bytes (int32 owner network id, -1 none; int32 id; int16
// category; int16 kind); object identity 8; build item reference 8 (int32 owner, int16
// category, int16 kind); sprite part 72; effect identity 14 and effect state 77; a full
// object record of 59 fields. There is no magic number, version or checksum: the reader
// checks every count against what is left, every table and kind against the set-up game,
// and that the file is consumed exactly, and refuses anything else with -1.
#pragma once

#include <cstdint>
#include <string>

class SaveFieldsClass;

// The header's size, and so the size of a between-missions save.
constexpr int32_t kSaveHeaderSize = 26;
// The quick save's file name in the save folder.
inline constexpr const char* kQuickSaveName = "QuickTN.sav";

// What the play screen holds of a saved game: its four order buttons and its map windows.
// The play screen installs itself while it exists; without it a full save cannot be written
// or read.
class SaveGameScreenClass {
public:
    virtual ~SaveGameScreenClass() = default;
    // Section 1: the toggle states of Attack, Patrol, Stop and Hold (int32, 1 down).
    virtual void OrderButtons(SaveFieldsClass& fields) = 0;
    // Section 2: the main map window, then the others from the bottom of the stack up.
    virtual void MapWindows(SaveFieldsClass& fields) = 0;
};
extern SaveGameScreenClass* theSaveGameScreen;

class SaveGameClass {
public:
    // A full save of the running game; the file's size, 0 on failure (the old file, if any,
    // stays whole: the new one replaces it only once completely written).
    int32_t Write(const std::string& path);
    // The header alone, with theBetweenMissions as it is; 26, 0 on failure.
    int32_t WriteBetweenMissions(const std::string& path);
    // The header's flag and mission number into theBetweenMissions and theMissionNumber; 8.
    // -1 when the file is missing, shorter than a header, or its flag, mission number or
    // length cannot be a saved game's (the globals are then unchanged).
    int32_t ReadHeader(const std::string& path);
    // Restores a full save into the game the loading screen set up for the header's mission;
    // the bytes read (26 for a between-missions save). -1 when the file is missing or is
    // refused (`LastError` says why).
    int32_t Read(const std::string& path);

    // Both directions over bytes in memory, for the file operations above, the content
    // checker and the benchmarks. WriteFull answers 0 when the game lacks what a save needs.
    int WriteFull(SaveFieldsClass& fields);
    void WriteHeader(SaveFieldsClass& fields);
    int32_t ReadBytes(const uint8_t* data, size_t size);

    // What can be checked of a file without the game it was saved from: the header, and for
    // a full save the order buttons, the map windows and both players' object identities and
    // records, every count bounded by what is left. 1 with a one-line summary, or 0 with the
    // reason in LastError.
    int CheckBytes(const uint8_t* data, size_t size, std::string& summary);

    const std::string& LastError() const { return error; }

    std::string error;
};

// 1 when the flag and mission number are a saved game's: flag 0 or 1, mission 1 to 15 or
// 101 to 115.
int IsValidSaveHeader(int32_t flag, int32_t mission);
// The mission a save leads to: a between-missions save's next mission, at most 15 (Earth)
// or 115 (Vizidu); a full save's own.
int32_t MissionAfterSave(int32_t flag, int32_t mission);
