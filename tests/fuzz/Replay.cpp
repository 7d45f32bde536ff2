// The fuzz targets without libFuzzer: runs the target over every file named on the command
// line (or over an empty input when none is), so a build without clang still compiles the
// targets and can replay a corpus or a crash.
#include "FuzzSupport.h"

#include "platform/Files.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        return LLVMFuzzerTestOneInput(nullptr, 0);
    }
    for (int i = 1; i < argc; ++i) {
        std::vector<uint8_t> bytes;
        if (!platform::ReadWholeFile(argv[i], bytes)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    return 0;
}
