// The default movies: the opening movie and the movies of the two campaigns' last missions,
// which the end conditions of missions 15 and 115 name.
#include "tools/content/Content.h"
#include "tools/content/MovieWriter.h"

#include <string>
#include <vector>

void BuildMovies(ContentBuild& build)
{
    struct Movie {
        const char* path;
        uint32_t seed;
        int32_t frames;
    };
    static const Movie kMovies[] = {
        {"data/Open.avi", 1, 45},
        {"avi/EarthEnd.avi", 2, 30},
        {"avi/ViziduEnd.avi", 3, 30},
    };
    for (const Movie& m : kMovies) {
        MovieRecipe recipe;
        recipe.seed = m.seed;
        recipe.frames = m.frames;
        std::vector<uint8_t> bytes;
        std::string error;
        if (!EncodeMovie(recipe, bytes, error)) {
            build.Fail(std::string(m.path) + ": " + error);
            continue;
        }
        build.WriteFile(m.path, bytes);
    }
}
