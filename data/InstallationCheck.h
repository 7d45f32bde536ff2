// The installation's five files, checked before the game reads anything from them: a
// missing or damaged one would otherwise give a message for every table and sprite set it
// holds and a game that runs on nothing.
#pragma once

#include <string>

// Empty when the three databases ("Data1.rsc" to "Data3.rsc") are SQLite files whose every
// page reads back and the two packs ("Data4.rsc", "Unit.rsc") have a directory that fits
// them. Otherwise one message about the first file that fails: the file, its folder, what is
// wrong with it and how to put the default content back. The folders come from the path
// builder of theTargetDir.
std::string CheckInstallationFiles();
