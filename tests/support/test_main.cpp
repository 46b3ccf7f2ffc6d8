// The main of every test program: isolates the program from the real home folder and from
// any display or sound card before a single test runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/headless.h"

namespace test {
namespace {

constexpr const char* kRootVariable = "WAYFORGE_TEST_ROOT";

std::filesystem::path& RootStorage() {
    static std::filesystem::path root;
    return root;
}

// Returns true when this process created the root (and so must remove it).
bool SetUpEnvironment() {
    bool created = false;
    if (const char* inherited = std::getenv(kRootVariable); inherited && *inherited) {
        RootStorage() = inherited;  // a death-test child shares its parent's folders
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "wayforge-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        RootStorage() = pattern;
        setenv(kRootVariable, pattern.c_str(), 1);
        created = true;
    }
    const auto& root = RootStorage();
    for (const char* folder : {"home", "data", "state", "cache", "config"})
        std::filesystem::create_directories(root / folder);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("WAYFORGE_HEADLESS", "1", 1);
    setenv("LC_ALL", "C", 0);
    return created;
}

}  // namespace

const std::filesystem::path& TestRoot() {
    return RootStorage();
}

}  // namespace test

int main(int argc, char** argv) {
    const bool ownsRoot = test::SetUpEnvironment();
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int result = RUN_ALL_TESTS();
    if (ownsRoot) {
        std::error_code ignored;
        std::filesystem::remove_all(test::TestRoot(), ignored);
    }
    return result;
}
