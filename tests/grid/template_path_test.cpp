// Paths from names in level data: inside their folder, or refused with a log line.
#include "src/grid/template_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Runs TemplatePath over a table of names and checks both the path it returns and what it writes
// to stderr. An accepted name comes back as folder and file joined unchanged, with '>' and the
// child behind them when a child is given. A refused one gives an empty path and a log line that
// holds the file name.
struct PathCase {
    const char* folder;
    const char* file;
    // nullopt takes the call without a child, while an empty child still adds the '>', as in
    // "Farm.json>".
    std::optional<const char*> child;
    const char* path;  // empty: refused
};

TEST(TemplatePath, NamesStayInsideTheirFolder) {
    // Two dots are refused as a whole path part, so "a/.." fails while "..ogg" passes.
    const PathCase cases[] = {
        {"res/json/Levels/templates/", "Farm.json", "3", "res/json/Levels/templates/Farm.json>3"},
        {"res/json/Levels/templates/", "Farm.json", "", "res/json/Levels/templates/Farm.json>"},
        {"res/sounds/", "ambient_loop.ogg", std::nullopt, "res/sounds/ambient_loop.ogg"},
        {"res/sounds/", "forest\\birds.ogg", std::nullopt, "res/sounds/forest\\birds.ogg"},
        {"res/sounds/", "..ogg", std::nullopt, "res/sounds/..ogg"},
        {"", "res/json/Levels/templates/Tree.json", "0", "res/json/Levels/templates/Tree.json>0"},
        {"res/json/Levels/templates/", "../Farm.json", "3", ""},
        {"res/json/Levels/templates/", "a/..\\..\\game.ini", std::nullopt, ""},
        {"res/json/Levels/templates/", "a/..", std::nullopt, ""},
        {"res/sounds/", "/etc/passwd", std::nullopt, ""},
        {"res/sounds/", "\\share\\x.ogg", std::nullopt, ""},
        {"res/sounds/", "C:windows.ogg", std::nullopt, ""},
        {"res/sounds/", "c:/x.ogg", std::nullopt, ""},
        {"res/json/Levels/templates/", "Farm.json>0", "3", ""},
        {"res/json/Levels/templates/", "Farm.json", "3>0", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.file);
        testing::internal::CaptureStderr();
        const std::string path =
            c.child ? Game::TemplatePath(c.folder, c.file, *c.child) : Game::TemplatePath(c.folder, c.file);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(path, c.path);
        // Checked both ways: a refused file must be named in the log, an accepted one must not.
        EXPECT_EQ(log.find(c.file) != std::string::npos, path.empty()) << log;
    }
}

}  // namespace
