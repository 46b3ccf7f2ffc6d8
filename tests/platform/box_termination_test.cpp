// While a system message box shows, SIGTERM ends the box's process at once and still reaches
// the handler the program had; outside a box it reaches only that handler. A forked process that
// waits stands for SDL's box process.
#include "engine/platform/window/box_termination.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t reached = 0;

// A process that tells it runs (its fork handlers done), then waits for a signal.
pid_t WaitingProcess() {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t process = fork();
    if (process == 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(ready[1], &byte, 1);
        for (;;) pause();
    }
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    return process;
}

TEST(BoxTermination, SigtermEndsTheBoxProcessAndStillReachesTheProgramsHandler) {
    struct sigaction program {
    }, kept{};
    program.sa_handler = [](int) { reached = 1; };
    sigemptyset(&program.sa_mask);
    sigaction(SIGTERM, &program, &kept);
    {
        const platform::BoxTermination termination;
        const pid_t box = WaitingProcess();
        EXPECT_FALSE(termination.Asked());
        raise(SIGTERM);
        int status = 0;
        ASSERT_EQ(waitpid(box, &status, 0), box);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_TRUE(termination.Asked());
        EXPECT_EQ(reached, 1);
    }
    reached = 0;
    const pid_t other = WaitingProcess();
    raise(SIGTERM);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(waitpid(other, nullptr, WNOHANG), 0) << "a process forked outside a box is left alone";
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    sigaction(SIGTERM, &kept, nullptr);
}

}  // namespace
