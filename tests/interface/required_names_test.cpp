// Every layout of the sample data holds the objects its screen requires, as the table beside
// this test lists them: a screen would end the program on a missing one.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/render/renderer.h"
#include "mflect/type_info.h"
#include "src/engine/layout_objects.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/window.h"
#include "tests/render/recording_device.h"
#include "tests/support/manifest_game_folder.h"

namespace {

// Static initialisation registers the environment before main runs, and googletest sets it up
// ahead of the first test and deletes it itself, so nothing here may delete the pointer.
[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new test::ManifestGameFolder);

struct Row {
    std::string layout;
    std::vector<std::string> names;
};

// Splits each line at whitespace into the layout and its names, skipping blank lines and lines
// whose first word starts with #. A file that cannot be opened gives no rows, which the test's row
// count catches.
std::vector<Row> ReadTable() {
    std::ifstream table(WAYFORGE_SOURCE_DIR "/tests/interface/required_names.txt");
    std::vector<Row> rows;
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream words(line);
        Row row;
        if (!(words >> row.layout) || row.layout[0] == '#') continue;
        for (std::string name; words >> name;) row.names.push_back(name);
        rows.push_back(row);
    }
    return rows;
}

// What is wrong with the entry "Parent/Child:Type" in the layout, or "" when nothing is.
std::string Check(const Engine::Actor& layout, const std::string& entry) {
    const size_t colon = entry.find(':');
    const std::string path = entry.substr(0, colon);
    const Engine::Actor* found = &layout;
    // Descends one path part per turn: "A/B" looks up "A" from 0, then "B" from 2, and stops at 4.
    // A missing part leaves found null and ends the walk.
    for (size_t start = 0; found != nullptr && start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        found = Engine::FindLayoutObject(found, path.substr(start, slash - start));
        start = slash + 1;
    }
    if (found == nullptr) return "missing";
    // An entry without a type asks only that the object exists.
    if (colon == std::string::npos) return "";
    const mflect::type_info* type = mflect::type_info::find_type_info(entry.substr(colon + 1));
    if (type == nullptr) return "no such type";
    return mflect::object_cast(const_cast<Engine::Actor*>(found), type) ? "" : "of another type";
}

TEST(RequiredLayoutNames, EveryLayoutHoldsTheObjectsItsScreenRequires) {
    test::AttachRecordingDevice();
    const std::vector<Row> rows = ReadTable();
    ASSERT_GE(rows.size(), 3u) << "the table was not read";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layout);
        Engine::Window window;
        const std::unique_ptr<Engine::Actor> layout(window.LoadLayout(row.layout, false));
        // A layout listed without names would otherwise pass with nothing checked.
        EXPECT_FALSE(row.names.empty());
        for (const std::string& name : row.names) EXPECT_EQ(Check(*layout, name), "") << name;
    }
    // Each window and layout is gone by the end of its turn; the cached actors go next, while the
    // renderer still runs.
    Engine::Utils::ClearActorCache();
    grDone(false);
}

}  // namespace
