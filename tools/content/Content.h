// The default content and the checker: what `tarnvale-content build` and `check` run.
#pragma once

#include "tools/content/PackWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// What a build step writes into: the two packs and the content folder itself.
struct ContentBuild {
    std::string dir;       // the content folder (native path, ending in '/')
    PackWriterClass data4; // "Data4.rsc": palettes, sprites, fonts, sounds, tables, sprite ids
    PackWriterClass unit;  // "Unit.rsc": tile sets and maps
    std::vector<std::string> errors;

    // Records a failure; the build goes on and reports every failure at the end.
    void Fail(const std::string& what) { errors.push_back(what); }
    // Adds a pack entry, recording a failure when the name is refused.
    void AddData4(const std::string& name, std::vector<uint8_t> bytes);
    void AddUnit(const std::string& name, std::vector<uint8_t> bytes);
    // Writes a file under the content folder atomically, creating its folders.
    void WriteFile(const std::string& relativePath, const std::vector<uint8_t>& bytes);
};

// Build step: the three database files "Data1.rsc", "Data2.rsc" and "Data3.rsc" with every
// table and the rows of the default game.
void BuildDatabases(ContentBuild& build);

// The mission numbers of the default databases, in the order their rows are written: the
// Earth campaign, the Vizidu campaign, then 1000 (skirmish and network games).
std::vector<int> DefaultMissionNumbers();
// The files that a default mission's "[Mission]" rows name.
struct DefaultMissionFiles {
    std::string map;
    std::string tile;
    std::string spriteIds;
};
DefaultMissionFiles DefaultMissionFileNames(int mission);

// Build step: the sprite sets of the mission's objects (KindSprites.h).
void BuildKindSprites(ContentBuild& build);

// Build step: the sprite-id file of every default mission, into "Data4.rsc".
void BuildSpriteIds(ContentBuild& build);

// Writes the complete default content into the folder; 0 on success, 1 after printing
// what failed. The output is the same bytes on every run.
int BuildContent(const std::string& dir);

// A checker of one format. It reads the bytes with the game's own reader and appends a
// summary (lines, each ending in '\n') to `out`; on refusal it returns false and puts
// the reason into `error`. It must not crash on any input.
struct FormatChecker {
    const char* suffix; // the name's ending, compared without regard to case
    bool (*check)(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                  std::string& error);
};

// The checker for a name, or null.
const FormatChecker* FindChecker(const std::string& name);

// Checks a database file: each table that the game reads from it with its row count, read
// through the game's recordsets; false with every missing table or column and every record
// that cannot be read.
bool CheckDatabase(const std::string& path, std::string& out, std::string& error);

// Checks a sprite-id file with the game's reader.
bool CheckSpriteIds(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                    std::string& error);

// Checks a history file of the modem or TCP/IP page with the game's reader.
bool CheckHistory(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                  std::string& error);

// Checks each file; prints summaries to stdout and errors to stderr. 0 when every file
// passed, 1 otherwise.
int CheckFiles(const std::vector<std::string>& paths);
