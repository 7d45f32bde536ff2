// What the fuzz targets share: the entry point every target defines, a file or a pack that
// holds an input for the readers that open files, and quiet message boxes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Each target's entry point, called with one input at a time; answers 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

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

} // namespace fuzz
