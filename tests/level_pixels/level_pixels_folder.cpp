// The working folder of the level's pixel tests: the sample game data with its manifest.
#include <gtest/gtest.h>

#include "tests/support/manifest_game_folder.h"

namespace {

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new test::ManifestGameFolder);

}  // namespace
