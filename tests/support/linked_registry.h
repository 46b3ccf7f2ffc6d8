#pragma once
// A test program links its reflection registry once, as the game does at start-up, before any
// test runs: register this environment in one file of the program.
#include <gtest/gtest.h>

#include "mflect/type_info.h"

namespace test {

class LinkedRegistry : public testing::Environment {
public:
    void SetUp() override { mflect::finalize_registry(); }
};

}  // namespace test
