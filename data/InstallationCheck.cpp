// The start-up check of the installation's files.
#include "data/InstallationCheck.h"

#include "core/PathName.h"
#include "core/ResourcePack.h"
#include "platform/Db.h"
#include "platform/Files.h"

namespace {

// What to do about a missing or damaged file in `folder` (a native path ending in '/').
std::string RestoreAdvice(const std::string& folder)
{
    const std::string build = "\"tarnvale-content build " + folder + "\"";
    // Compared as text, including the slash at the end.
    if (folder == platform::DefaultContentDir()) {
        return "To restore the default content, run \"bash scripts/play.sh\" in the game's source folder, "
               "or " +
               build + ".";
    }
    return "To put the default content there, run " + build +
           ", or clear \"TargetDir\" in the settings file to "
           "use the default content folder.";
}

// Where a file of the installation lies: its native path, its name and its folder (ending
// in '/').
struct Place {
    std::string native;
    std::string name;
    std::string folder;
};

Place PlaceOf(const std::string& gamePath)
{
    Place p;
    p.native = platform::NativePath(gamePath);
    const size_t slash = p.native.find_last_of('/');
    // "/games/t/Data1.rsc" gives the name "Data1.rsc" and the folder "/games/t/". Without a slash
    // the whole path is the name and the folder becomes "./", so the advice still has a folder to
    // show.
    p.name = slash == std::string::npos ? p.native : p.native.substr(slash + 1);
    p.folder = slash == std::string::npos ? std::string("./") : p.native.substr(0, slash + 1);
    return p;
}

// `what` continues the sentence after the folder, as in "Data1.rsc in ./ is missing", so it starts
// with a verb and has no full stop.
std::string Problem(const Place& p, const std::string& what)
{
    return p.name + " in " + p.folder + " " + what + ". The game cannot start without it. " +
           RestoreAdvice(p.folder);
}

// A file that cannot be opened counts as having no signature: CheckDatabaseFile then reports it as
// not a database, while CheckPackFile goes on and lets the pack's own opening give the reason.
bool HasSqliteSignature(const std::string& native)
{
    platform::MappedView view;
    return view.OpenRead(native) && platform::HasDatabaseSignature(view.Data(), view.Size());
}

std::string CheckDatabaseFile(const std::string& gamePath)
{
    const Place p = PlaceOf(gamePath);
    if (!platform::FileExists(p.native)) {
        return Problem(p, "is missing");
    }
    // Tested before the connection is opened because SQLite itself accepts a file of 0 bytes as an
    // empty database.
    if (!HasSqliteSignature(p.native)) {
        return Problem(p, "is damaged: file is not a database");
    }
    platform::DbConnection db;
    // The integrity check runs only on a connection that opened, so ErrorText belongs to whichever
    // of the two steps failed.
    if (!db.Open(p.native) || !db.CheckIntegrity()) {
        return Problem(p, "is damaged: " + db.ErrorText());
    }
    return {};
}

std::string CheckPackFile(const std::string& gamePath)
{
    const Place p = PlaceOf(gamePath);
    if (!platform::FileExists(p.native)) {
        return Problem(p, "is missing");
    }
    // Names a database put in a pack's place for what it is, before the pack reader tries it.
    if (HasSqliteSignature(p.native)) {
        return Problem(p, "is damaged: it is a database, not a resource pack");
    }
    ResourcePackClass pack;
    if (!pack.Open(gamePath)) {
        std::string why = pack.LastError();
        // Problem already names the file, so a leading path is cut from the reason. The 2 counts
        // the colon and the space: for a path of 8 characters, 10 are erased. A reason without
        // that prefix stays whole.
        if (why.compare(0, gamePath.size() + 2, gamePath + ": ") == 0) {
            why.erase(0, gamePath.size() + 2);
        }
        return Problem(p, "is damaged: " + why);
    }
    return {};
}

} // namespace

std::string CheckInstallationFiles()
{
    const PathNameClass paths;
    // An empty string from a check means that the file passed. The databases come before the
    // packs, and the first problem ends the check with the later files untested.
    for (const std::string& path : {paths.GetData1Path(), paths.GetData2Path(), paths.GetData3Path()}) {
        if (std::string problem = CheckDatabaseFile(path); !problem.empty()) {
            return problem;
        }
    }
    for (const std::string& path : {paths.GetResourcePackPath(), paths.GetUnitPackPath()}) {
        if (std::string problem = CheckPackFile(path); !problem.empty()) {
            return problem;
        }
    }
    return {};
}
