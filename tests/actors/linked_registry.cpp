// The program links its registry once, as the game does at start-up, before any test runs.
#include <gtest/gtest.h>

#include "mflect/type_info.h"

namespace {

class LinkedRegistry : public testing::Environment {
public:
    void SetUp() override { mflect::finalize_registry(); }
};

[[maybe_unused]] testing::Environment* const linkedRegistry =
    testing::AddGlobalTestEnvironment(new LinkedRegistry);

}  // namespace
