// The tutorial's tests run in a copy of the sample game data, set up as the game starts.
#include <gtest/gtest.h>

#include "tests/support/manifest_game_folder.h"

namespace {

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new test::ManifestGameFolder);

}  // namespace
