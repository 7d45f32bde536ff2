// Builds every file path of the game from the installation folder (TargetDir) and the
// source folder (SrcDir), the game's way: folders end in a backslash and the pieces are
// joined with backslashes. The file layer maps such paths onto this system, a leading
// backslash (an empty folder setting) meaning the default content folder.
#pragma once

#include <string>

class PathNameClass {
public:
    std::string GetResourcePackPath() const;
    std::string GetUnitPackPath() const;
    std::string GetData1Path() const;
    std::string GetData2Path() const;
    std::string GetData3Path() const;
    // Only the last component of the name is used, so no name leads out of its folder;
    // a pattern such as "*.sav" passes through for the save lists' searches.
    std::string GetSavePath(const std::string& fileName) const;
    std::string GetMoviePath(const std::string& fileName) const;
    std::string GetOpeningMoviePath() const;
    std::string GetTempMoviePath() const;
};

extern PathNameClass* thePathName;

// The settings loader's rule for "TargetDir": a folder without a trailing backslash gets
// one (so an empty folder becomes "\", the default content folder), and one that ends in
// two backslashes loses one (three keep two). 1 when the text changed and must be written
// back to the settings file, 0 when it was already in form.
int NormalizeTargetDir(std::string& dir);
