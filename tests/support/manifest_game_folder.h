#pragma once
// A copy of the sample game data as the working folder, set up as the game starts: the file
// manager's view rebuilt, the registry linked and the resource manifest loaded, so templates
// and layouts load as they do in the game. Register it once in a test program.
#include "engine/core/fs/fs_object.h"
#include "mflect/type_info.h"
#include "src/widgets/resource_front_end.h"
#include "tests/support/sample_game_folder.h"

namespace test {

class ManifestGameFolder : public SampleGameFolder {
public:
    void SetUp() override {
        SampleGameFolder::SetUp();
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        mflect::finalize_registry();
        Game::ResourceFrontEnd::GetManifest().Load();
    }
};

}  // namespace test
