/*
 * Gives a test its own folder below the test root for as long as the object lives, and moves whole
 * files in and out as plain bytes.
 */
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "tests/support/headless.h"

namespace test {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    // The process id separates processes that share a root; the counter separates folders within
    // one.
    path_ = TestRoot() / ("tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full;
}

std::string ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace test
