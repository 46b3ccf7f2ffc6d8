#pragma once
// The high-score table the options box opens: six reference entries of the current mode (names
// from the layout, scores from the settings' records) and the current player with the total of
// the mode's finished levels, in seven rows sorted by score, highest first. Nothing is written.
#include <map>
#include <string>
#include <vector>

#include "src/engine/window.h"

namespace Game {

class ScoreboardScreen : public Engine::Window {
public:
    ScoreboardScreen();
    ~ScoreboardScreen() override;

    // The layout's direct child button of that name; a missing one is fatal.
    Engine::Button* GetLabel(const std::string& name);

    // The six reference scores of a settings list, as written: a longer list is cut, a shorter
    // one padded with "0" (both logged), so the names of the layout's rows always fit.
    static std::vector<std::string> ReferenceEntries(const std::string& list);
    // The entry's value: a decimal integer after optional blanks and a sign, the rest ignored;
    // 0 when it does not begin with a number that fits.
    static int EntryScore(const std::string& entry);

private:
    std::map<std::string, Engine::Button*> labels_;
};

}  // namespace Game
