#pragma once
// Headless test set-up: every test program runs with its own HOME and XDG folders under a
// temporary root, the offscreen video driver, the dummy audio driver and message boxes that
// answer at once.
#include <filesystem>
#include <string>
#include <string_view>

namespace test {

// The temporary root of this test program (shared with its death-test children).
const std::filesystem::path& TestRoot();

// A fresh, empty folder below the test root that is removed again when the object dies.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file below the folder (creating its parent folders) and returns its path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// How often the part occurs in the text, overlapping occurrences included.
inline size_t CountOf(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace test
