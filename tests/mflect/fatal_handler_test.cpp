// The reflection library's fatal path: the default handler and one the program installs.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "mflect/report.h"

namespace {

// What an installed handler was given; thrown so that the test sees it after the fatal call.
struct Received {
    // Copies, so that nothing here depends on the handler's arguments once the exception has left
    // the call.
    std::string text;
    std::string file;
    int line;
};

void ThrowWhatIsReceived(const std::string& text, const char* file, int line) {
    throw Received{text, file, line};
}

void ReturnAtOnce(const std::string&, const char*, int) {}

// Installs a handler for one test and puts the default back afterwards.
class FatalHandlerTest : public testing::Test {
protected:
    // The handler is shared by the whole process, and this runs even after a failed test.
    void TearDown() override { mflect::set_fatal_handler(nullptr); }
};

TEST_F(FatalHandlerTest, TheDefaultWritesPositionAndTextToStandardErrorAndAborts) {
    EXPECT_EXIT(MFLECT_FATAL("the registry is gone"), testing::KilledBySignal(SIGABRT),
                "fatal_handler_test\\.cpp:[0-9]+: the registry is gone\n");
    EXPECT_EXIT(MFLECT_ASSERT(1 + 1 == 3), testing::KilledBySignal(SIGABRT),
                "fatal_handler_test\\.cpp:[0-9]+: Assertion failed\\. Expression: \"1 \\+ 1 == 3\"\n");
}

TEST_F(FatalHandlerTest, AnInstalledHandlerReceivesTextFileAndLine) {
    mflect::set_fatal_handler(ThrowWhatIsReceived);
    struct Case {
        // Lambdas without captures convert to this pointer type. Each one stays on the same line
        // as its __LINE__, otherwise the expected line would be wrong.
        void (*raise)();
        int line;
        const char* text;
    };
    const Case cases[] = {
        {[] { MFLECT_FATAL("the registry is gone"); }, __LINE__, "the registry is gone"},
        {[] { MFLECT_ASSERT(1 + 1 == 3); }, __LINE__, "Assertion failed. Expression: \"1 + 1 == 3\""},
    };
    for (const Case& c : cases) {
        try {
            c.raise();
            // Reached only if the fatal call came back without throwing.
            ADD_FAILURE() << "no fatal error for " << c.text;
        } catch (const Received& received) {
            EXPECT_EQ(received.text, c.text);
            // Compares the characters, since the received name is a std::string.
            EXPECT_EQ(received.file, __FILE__);
            EXPECT_EQ(received.line, c.line);
        }
    }
}

TEST_F(FatalHandlerTest, AHoldingAssertionReportsNothing) {
    mflect::set_fatal_handler(ThrowWhatIsReceived);
    EXPECT_NO_THROW(MFLECT_ASSERT(1 + 1 == 2));
}

TEST_F(FatalHandlerTest, InstallingReturnsTheReplacedHandlerAndNullRestoresTheDefault) {
    const mflect::fatal_handler initial = mflect::set_fatal_handler(ThrowWhatIsReceived);
    EXPECT_NE(initial, nullptr);
    // Each call returns the handler it replaces. The first null brings the default back, so the
    // second null returns the same handler as the very first call did.
    EXPECT_EQ(mflect::set_fatal_handler(nullptr), ThrowWhatIsReceived);
    EXPECT_EQ(mflect::set_fatal_handler(nullptr), initial);
}

TEST_F(FatalHandlerTest, AHandlerThatReturnsStillEndsTheProcess) {
    mflect::set_fatal_handler(ReturnAtOnce);
    // The empty pattern accepts whatever is printed; the check is that the process dies by SIGABRT
    // although the handler came back.
    EXPECT_EXIT(MFLECT_FATAL("the registry is gone"), testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
