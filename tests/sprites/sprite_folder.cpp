/*
 * Builds one temporary folder with pictures and a manifest, and makes it the working directory for
 * the whole test program. A global environment, registered before main starts, fills the folder
 * ahead of the first test and loads the manifest as its last step. The folder is held in a single
 * static pointer, which the accessor reads and the teardown empties, so the path can be asked for
 * only between those two.
 */
#include "tests/sprites/sprite_folder.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/fs/fs_object.h"
#include "mflect/type_info.h"
#include "src/widgets/resource_front_end.h"
#include "tests/support/headless.h"

namespace test {

namespace {

// SetDefaults stands first so that its path completes every entry after it. Four entries cut the
// same strip in valid ways, and the last three carry a zero count on purpose, to be refused.
constexpr const char* kManifest = R"({"ResourceSections": [{"Id": "Tests", "Elements": [
    {"@type": "SetDefaults", "Path": "res/t"},
    {"@type": "Image", "Id": "T_STRIP", "Path": "strip4", "Cols": "4", "Mode": "hor", "FrameDelay": "10"},
    {"@type": "Image", "Id": "T_LOOP", "Path": "strip4", "Cols": "4", "Mode": "hor", "FrameDelay": "10",
     "Anim": "loop"},
    {"@type": "Image", "Id": "T_TWO", "Path": "strip4", "Cols": "4", "Mode": "hor", "FramesPerSequence": "2"},
    {"@type": "Image", "Id": "T_PANEL", "Path": "panel", "Rows": "2"},
    {"@type": "Image", "Id": "T_TALL", "Path": "tall"},
    {"@type": "Image", "Id": "T_EMPTY", "Path": "strip4", "Rows": "0"},
    {"@type": "Image", "Id": "T_NO_SEQUENCE", "Path": "strip4", "Cols": "4", "FramesPerSequence": "0"},
    {"@type": "Image", "Id": "T_NO_TOTAL", "Path": "strip4", "Cols": "4", "Total": "0"}]}]})";

std::unique_ptr<TempFolder>& Folder() {
    static std::unique_ptr<TempFolder> folder;
    return folder;
}

class SpriteFolderEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Folder() = std::make_unique<TempFolder>();
        std::filesystem::current_path(SpriteFolder());
        std::filesystem::create_directories("res/t");
        std::filesystem::create_directories("res/internal");
        std::filesystem::copy(WAYFORGE_SOURCE_DIR "/assets/res/internal/no-texture.png", "res/internal");
        std::filesystem::copy(WAYFORGE_SOURCE_DIR "/assets/res/fx", "res/fx");
        // The four 32 x 32 squares are joined side by side into 128 x 32, so Cols 4 gives one
        // colour a frame.
        ASSERT_TRUE(Convert("-size 32x32 xc:red xc:lime xc:blue xc:white +append PNG24:res/t/strip4.png"));
        // Only the upper 20 of the 40 rows are coloured, so Rows 2 cuts this into a coloured cell
        // and a white one.
        ASSERT_TRUE(
            Convert("-size 40x40 xc:white -fill red -draw 'rectangle 0,0 9,19' -fill blue -draw "
                    "'rectangle 10,0 29,19' -fill lime -draw 'rectangle 30,0 39,19' PNG24:res/t/panel.png"));
        ASSERT_TRUE(Convert("-size 32x64 xc:white PNG24:res/t/tall.png"));
        ASSERT_TRUE(Convert("-size 800x600 xc:grey PNG24:res/t/big.png"));
        Folder()->Write("res/t/broken.png", "\x89PNG\r\n\x1a\n not a picture");
        Folder()->Write("res/json/resources.json", kManifest);
        // The order counts: the file index is rebuilt once all files are written, and the manifest
        // is loaded after the type registry is finalised.
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        mflect::finalize_registry();
        Game::ResourceFrontEnd::GetManifest().Load();
    }
    void TearDown() override {
        // Leaves the folder before it is destroyed, so that the process does not stand in a
        // directory that goes away.
        std::filesystem::current_path(TestRoot());
        Folder().reset();
    }
};

// The variable exists only for its initialiser, which registers the environment during static
// initialisation. The framework takes ownership, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new SpriteFolderEnvironment);

}  // namespace

const std::filesystem::path& SpriteFolder() {
    return Folder()->Path();
}

}  // namespace test
