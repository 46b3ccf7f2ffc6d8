// The working folder of the level check's tests: the sample game data with the templates of
// the bad-level fixtures beside the sample templates.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/manifest_game_folder.h"

namespace {

class LevelCheckFolder : public test::ManifestGameFolder {
public:
    void SetUp() override {
        test::ManifestGameFolder::SetUp();
        std::filesystem::copy(
            WAYFORGE_FIXTURES_DIR "/levels/bad/templates", "res/json/levels/templates",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    }
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new LevelCheckFolder);

}  // namespace
