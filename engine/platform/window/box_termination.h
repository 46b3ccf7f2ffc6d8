#pragma once
// SDL shows a system message box from a child process and waits for it, so the program's own
// loop, which turns SIGTERM into the window's close, does not run while the box shows. While one
// of these lives, SIGTERM ends the box as its close does (and still reaches the handler it found),
// and a box never outlives the program. Main thread only; one at a time.

namespace platform {

class BoxTermination {
public:
    BoxTermination();
    ~BoxTermination();
    BoxTermination(const BoxTermination&) = delete;
    BoxTermination& operator=(const BoxTermination&) = delete;

    // Whether SIGTERM came while this one watched.
    bool Asked() const;
};

}  // namespace platform
