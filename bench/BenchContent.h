// The default content the world benchmarks read: the databases, the interface and mission
// sprite sets, the sprite-id files and the maps, written once per run into a folder of the
// run's own.
#pragma once

#include "BenchTemp.h"
#include "tools/content/Content.h"
#include "tools/content/DefaultMaps.h"
#include "tools/content/InterfaceSprites.h"

#include <string>

namespace bench {

// The folder, ending in '/'.
inline const std::string& DefaultContentFolder()
{
    static const std::string dir = [] {
        const std::string d = bench::TempPath("map/");
        ContentBuild build;
        build.dir = d;
        BuildDatabases(build);
        BuildInterfaceSprites(build);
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
