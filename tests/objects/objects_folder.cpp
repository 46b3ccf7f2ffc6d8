/*
 * Registers ManifestGameFolder during static initialisation, so that GoogleTest, which then owns
 * it, sets it up before the tests.
 */
#include "tests/objects/objects_folder.h"

#include <gtest/gtest.h>

#include "tests/support/manifest_game_folder.h"

namespace test {

namespace {

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ManifestGameFolder);

}  // namespace

}  // namespace test
