// Path builder.
#include "core/PathName.h"

#include "core/Globals.h"

PathNameClass* thePathName = nullptr;

namespace {

// Save and movie names come from players and data files: only the last component of a
// name counts, so no name can lead out of its folder.
std::string NameOnly(const std::string& fileName)
{
    size_t cut = fileName.find_last_of("\\/");
    std::string name = cut == std::string::npos ? fileName : fileName.substr(cut + 1);
    return name == ".." || name == "." ? std::string() : name;
}

} // namespace

std::string PathNameClass::GetResourcePackPath() const
{
    return theTargetDir + "Data4.rsc";
}

std::string PathNameClass::GetUnitPackPath() const
{
    return theTargetDir + "Unit.rsc";
}

std::string PathNameClass::GetData1Path() const
{
    return theTargetDir + "Data1.rsc";
}

std::string PathNameClass::GetData2Path() const
{
    return theTargetDir + "Data2.rsc";
}

std::string PathNameClass::GetData3Path() const
{
    return theTargetDir + "Data3.rsc";
}

std::string PathNameClass::GetSavePath(const std::string& fileName) const
{
    return theTargetDir + "save\\" + NameOnly(fileName);
}

std::string PathNameClass::GetMoviePath(const std::string& fileName) const
{
    return theTargetDir + "avi\\" + NameOnly(fileName);
}

std::string PathNameClass::GetOpeningMoviePath() const
{
    return theSourceDir + "\\data\\Open.avi";
}

std::string PathNameClass::GetTempMoviePath() const
{
    return theTargetDir + "temp0.avi";
}

int NormalizeTargetDir(std::string& dir)
{
    int changed = 0;
    if (dir.empty() || dir.back() != '\\') {
        dir += '\\';
        changed = 1;
    }
    // Looks at the text as the first step left it: one backslash is dropped at most.
    if (dir.size() >= 2 && dir.compare(dir.size() - 2, 2, "\\\\") == 0) {
        dir.pop_back();
        changed = 1;
    }
    return changed;
}
