#pragma once
// The statistics of a won level, a child window of the level screen.
// Interim: the eleven values as lines of text, also written to the text log as one line
// "StatsScreen:" followed by the values.
#include <array>
#include <cstdint>

#include "src/shell/message_screen.h"

class StatsScreen : public MessageScreen {
public:
    // In the order: total score before, level score, time bonus, elapsed seconds, secrets found,
    // secrets in the level, then the remaining food, wood, stones, money and bombs.
    explicit StatsScreen(std::array<int32_t, 11> values);

    const std::array<int32_t, 11>& GetValues() const { return values_; }

protected:
    void OnDismiss() override {}

private:
    std::array<int32_t, 11> values_;
};
