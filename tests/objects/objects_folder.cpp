#include "tests/objects/objects_folder.h"

#include <gtest/gtest.h>

#include "engine/core/fs/fs_object.h"
#include "mflect/type_info.h"
#include "src/widgets/resource_front_end.h"
#include "tests/support/sample_game_folder.h"

namespace test {

namespace {

class ObjectsFolderEnvironment : public SampleGameFolder {
public:
    void SetUp() override {
        SampleGameFolder::SetUp();
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        mflect::finalize_registry();
        Game::ResourceFrontEnd::GetManifest().Load();
    }
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ObjectsFolderEnvironment);

}  // namespace

}  // namespace test
