/*
 * Lets SIGTERM end message boxes that run in forked children. A fork handler makes each child born
 * while watching write its process id into a pipe; the signal handler reads the ids back, kills
 * those processes and then calls the handler it replaced, if there was one. The constructor arms
 * this and the destructor puts the earlier handler back, while the pipe and the fork handler are
 * set up once and stay.
 */
#include "engine/platform/window/box_termination.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace platform {
namespace {

std::atomic<bool> watching{false};
volatile sig_atomic_t asked = 0;
// The box processes forked while watching write their ids here; the handler reads them.
int boxIds[2] = {-1, -1};
struct sigaction found {};

void InTheForkedChild() {
    if (!watching.load()) return;
    // The box goes with the program, however the program ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const pid_t self = getpid();
    [[maybe_unused]] const ssize_t written = write(boxIds[1], &self, sizeof self);
}

void OnTerminate(int signal, siginfo_t* info, void* context) {
    asked = 1;
    pid_t box = 0;
    while (read(boxIds[0], &box, sizeof box) == static_cast<ssize_t>(sizeof box)) kill(box, SIGKILL);
    // SA_SIGINFO tells which of the two handler forms the earlier action holds, as they may share
    // storage.
    if ((found.sa_flags & SA_SIGINFO) != 0) {
        if (found.sa_sigaction != nullptr) found.sa_sigaction(signal, info, context);
    } else if (found.sa_handler != SIG_DFL && found.sa_handler != SIG_IGN) {
        found.sa_handler(signal);
    }
}

void DrainIds() {
    pid_t box = 0;
    while (read(boxIds[0], &box, sizeof box) == static_cast<ssize_t>(sizeof box)) {
    }
}

}  // namespace

BoxTermination::BoxTermination() {
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        if (pipe2(boxIds, O_CLOEXEC | O_NONBLOCK) == 0) pthread_atfork(nullptr, nullptr, InTheForkedChild);
    });
    asked = 0;
    if (boxIds[0] < 0) return;
    // Ids left from an earlier watch must go, since the system may have given them to other
    // processes by now.
    DrainIds();
    struct sigaction action {};
    action.sa_sigaction = OnTerminate;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &found);
    watching = true;
}

BoxTermination::~BoxTermination() {
    if (boxIds[0] < 0) return;
    watching = false;
    sigaction(SIGTERM, &found, nullptr);
    DrainIds();
}

bool BoxTermination::Asked() const {
    return asked != 0;
}

}  // namespace platform
