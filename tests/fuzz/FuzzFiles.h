// What the fuzz targets of the file readers share: a file or a pack that holds an input for
// the readers that open files, quiet message boxes, and the first inputs taken from the
// seed writers of the content tool or from a default content folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// A folder of the process's own for the files the targets write (on /dev/shm when there is
// one), ending in '/'.
const std::string& Folder();
// Writes the bytes into the named file of that folder; its path.
std::string WriteFile(const std::string& name, const uint8_t* data, size_t size);
// Writes a pack of one entry, the input under the name given, as "Data4.rsc" of that folder
// and opens it into theResourcePack. False (and no pack) when the name is refused.
bool OpenPackWith(const std::string& entryName, const uint8_t* data, size_t size);
// Closes and deletes theResourcePack.
void ClosePack();
// Message boxes go nowhere: a refused input is the targets' everyday case.
void Quiet();

// Seeds from the default content folder named by TARNVALE_FUZZ_CONTENT (scripts/fuzz.sh
// builds one; the test command does not set it, and then nothing is added): the entries of
// its packs whose names end in `suffix`, or the file at `path` (or the files of the folder
// there). At most a few dozen, of at most 512 KiB each.
void AddPackSeeds(std::vector<std::vector<uint8_t>>& seeds, const std::string& suffix);
void AddFileSeeds(std::vector<std::vector<uint8_t>>& seeds, const std::string& path);

} // namespace fuzz
