/*
 * Registers a global test environment that copies the grid fixtures to a temporary folder and
 * makes it the working directory before any test runs. The file index, type registry and resource
 * manifest are then set up once for the whole program, so the tests share them.
 */
#include "tests/grid/grid_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/fs/fs_object.h"
#include "mflect/type_info.h"
#include "src/widgets/resource_front_end.h"
#include "tests/support/headless.h"

namespace test {

namespace {

class GridFolderEnvironment : public testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>();
        std::filesystem::copy(WAYFORGE_FIXTURES_DIR "/grid", folder_->Path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::current_path(folder_->Path());
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        mflect::finalize_registry();
        Game::ResourceFrontEnd::GetManifest().Load();
    }
    void TearDown() override {
        // Leave the folder before deleting it, as some systems refuse to remove a current
        // directory.
        std::filesystem::current_path(TestRoot());
        folder_.reset();
    }

private:
    std::unique_ptr<TempFolder> folder_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new GridFolderEnvironment);

}  // namespace

}  // namespace test
