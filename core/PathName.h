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
    std::string GetSavePath(const std::string& fileName) const;
    std::string GetMoviePath(const std::string& fileName) const;
    std::string GetOpeningMoviePath() const;
    std::string GetTempMoviePath() const;
};

extern PathNameClass* thePathName;
