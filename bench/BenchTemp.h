// The benchmark run's own folder under the temporary folder, made on first use and removed
// with everything in it when the run ends, so that no run leaves files behind.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

class TempFolder {
public:
    TempFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarnvale-bench.XXXXXX";
        if (mkdtemp(pattern.data())) {
            path_ = pattern + "/";
        }
    }
    ~TempFolder()
    {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in '/'; empty when it could not be made.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The run's folder, or a subfolder of it ("data/" ...), made when missing.
inline std::string TempPath(const std::string& sub = "")
{
    static TempFolder folder;
    const std::string path = folder.Path() + sub;
    if (!sub.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(path, ignored);
    }
    return path;
}

} // namespace bench
