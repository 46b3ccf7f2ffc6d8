/*
 * Registers a global test environment during static initialisation; gtest then owns it.
 */
#include "tests/support/linked_registry.h"

namespace {

[[maybe_unused]] testing::Environment* const linkedRegistry =
    testing::AddGlobalTestEnvironment(new test::LinkedRegistry);

}  // namespace
