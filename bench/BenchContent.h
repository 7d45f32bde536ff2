// The default content the world benchmarks read: the databases, the mission sprite sets,
// the sprite-id files and the maps, written once per run into a folder of their own.
#pragma once

#include "platform/Files.h"
#include "tools/content/Content.h"
#include "tools/content/DefaultMaps.h"

#include <string>
#include <unistd.h>

namespace bench {

// The folder, ending in '/'.
inline const std::string& DefaultContentFolder()
{
    static const std::string dir = [] {
        std::string d = "/tmp/tarnvale-bench-map." + std::to_string(getpid()) + "/";
        platform::MakeDirectories(d);
        ContentBuild build;
        build.dir = d;
        BuildDatabases(build);
        BuildKindSprites(build);
        BuildSpriteIds(build);
        BuildMaps(build);
        build.data4.WriteFile(d + "Data4.rsc");
        build.unit.WriteFile(d + "Unit.rsc");
        return d;
    }();
    return dir;
}

} // namespace bench
