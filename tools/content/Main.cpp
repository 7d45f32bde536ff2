// tarnvale-content: writes the default content and checks game files.
#include "platform/Files.h"
#include "tools/content/Content.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: tarnvale-content build DIR     write the default content into DIR\n"
                 "       tarnvale-content check FILE... check game files and print what they hold\n"
                 "       tarnvale-content folder        print the default content folder the game reads\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "build") == 0) {
        return argc == 3 ? BuildContent(argv[2]) : Usage();
    }
    // The game's own rule (XDG_DATA_HOME when it is an absolute path), so scripts find the
    // folder the game reads.
    if (argc == 2 && std::strcmp(argv[1], "folder") == 0) {
        std::printf("%s\n", platform::DefaultContentDir().c_str());
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "check") == 0) {
        return CheckFiles(std::vector<std::string>(argv + 2, argv + argc));
    }
    return Usage();
}
