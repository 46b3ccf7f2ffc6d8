#pragma once
// A fixture whose tests end the reflection library's fatal errors as the game ends them: with the
// crash report and exit code 1. The handler installed before comes back after each test.
#include <gtest/gtest.h>

#include "engine/core/log/crash_report.h"
#include "mflect/report.h"

namespace test {

template <class Base = testing::Test>
class ReflectionCrashReportTest : public Base {
protected:
    ReflectionCrashReportTest() : previous_(mflect::set_fatal_handler(appFatalErrorAt)) {}
    ~ReflectionCrashReportTest() override { mflect::set_fatal_handler(previous_); }

private:
    mflect::fatal_handler previous_;
};

}  // namespace test
