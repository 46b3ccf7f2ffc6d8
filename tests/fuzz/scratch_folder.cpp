#include "tests/fuzz/scratch_folder.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz {
namespace {

// A memory-backed folder where there is one: the engine syncs every file it writes to disk, which
// would otherwise make the targets that save wait for the disk on every input.
std::filesystem::path ParentFolder() {
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

constexpr std::string_view kPrefix = "wayforge-fuzz-";

// An input that crashes ends the process before the destructor: the folders of runs whose
// process is gone (named "wayforge-fuzz-<pid>-...") are removed at the next start.
void RemoveFoldersOfEndedRuns(const std::filesystem::path& parent) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(parent, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), ignored);
    }
}

class ScratchFolder {
public:
    ScratchFolder() {
        RemoveFoldersOfEndedRuns(ParentFolder());
        std::string pattern =
            (ParentFolder() / (std::string(kPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        root_ = pattern;
        for (const char* folder : {"home", "data", "state", "cache", "config", "files"})
            std::filesystem::create_directories(root_ / folder);
        setenv("HOME", (root_ / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("WAYFORGE_HEADLESS", "1", 1);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path Files() const { return root_ / "files"; }

private:
    std::filesystem::path root_;
};

// Made before main, so before libFuzzer runs the first input.
const ScratchFolder theScratchFolder;

}  // namespace

std::string ScratchPath(const char* name) {
    return (theScratchFolder.Files() / name).string();
}

std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size) {
    const std::string path = ScratchPath(name);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    const bool written = out && std::fwrite(data, 1, size, out) == size;
    if (!out || std::fclose(out) != 0 || !written) {
        // Fuzzing on without the input would test nothing: stop where it shows.
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

}  // namespace fuzz
