#pragma once
// The common shape of the stand-in front-end boxes: lines of text in the middle of the screen;
// a left click (and, where a box says so, Esc) dismisses the box: it closes, and then its
// close callback runs.
#include <functional>
#include <string>
#include <vector>

#include "src/engine/window.h"

class MessageScreen : public Engine::Window {
public:
    explicit MessageScreen(const std::vector<std::string>& lines, std::function<void()> onClose = {});

    void OnKeyPressed(int key) override;

    const std::vector<std::string>& GetLines() const { return lines_; }

protected:
    virtual void OnDismiss();
    bool closesOnEsc_ = false;

private:
    std::vector<std::string> lines_;
    std::function<void()> onClose_;
};
