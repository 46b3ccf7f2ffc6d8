/*
 * Fills the score table once, in the constructor: the layout's buttons are indexed by name, the
 * reference scores and the player's total are put in one list, and the sorted order is written
 * back into the labels. A name and its score are tied only by their shared position, so both are
 * rearranged through the same order. The player holds the last position until the sort.
 */
#include "src/shell/scoreboard_screen.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "mflect/type_info.h"
#include "src/engine/button.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/leading_number.h"
#include "src/engine/utils/split.h"
#include "src/shell/profile.h"

namespace Game {

namespace {

constexpr const char* kLayout = "res/json/interface/scoreboard.json";
constexpr size_t kReferenceCount = 6;
// Must stay kReferenceCount + 1, the extra row being the player's: the constructor indexes order,
// entries and both label lists up to kRows - 1.
constexpr int kRows = 7;

// Returns a reference into the given records, so they must outlive its use. NORMAL and a value
// outside the cases both reach the last return.
const std::string& ModeRecords(const RecordsSettings& records, EGameMode mode) {
    switch (mode) {
        case EGameMode::HARD:
            return records.Hard;
        case EGameMode::EASY:
            return records.Easy;
        case EGameMode::RELAX:
            return records.Relax;
        case EGameMode::NORMAL:
            break;
    }
    return records.Normal;
}

}  // namespace

ScoreboardScreen::ScoreboardScreen() {
    Profile* profile = GetCurrentProfile();
    const int total = profile->GetTotalScore(-1);
    Engine::Actor* layout = LoadLayout(kLayout, false);
    for (int index = 0; index < layout->GetChildCount(); ++index) {
        auto* button = static_cast<Engine::Button*>(
            mflect::object_cast(layout->GetChild(index), Engine::Button::StaticTypeInfo()));
        // Children that are not buttons are passed over; of two buttons with one name, emplace
        // keeps the first.
        if (button != nullptr) labels_.emplace(button->GetUniqueName(), button);
    }
    GetRoot()->InsertChild(layout, 0);

    std::vector<Engine::Button*> names, scores;
    for (int row = 1; row <= kRows; ++row) names.push_back(GetLabel("p" + std::to_string(row)));
    for (int row = 1; row <= kRows; ++row) scores.push_back(GetLabel("s" + std::to_string(row)));

    std::vector<std::string> entries =
        ReferenceEntries(ModeRecords(settings_.RecordsSettings, profile->mode));
    entries.push_back(std::to_string(total));
    std::vector<int> values;
    for (const std::string& entry : entries) values.push_back(EntryScore(entry));
    // Holds positions, not scores: values 900, 700, 500, 300, 200, 100 and a player's 500 give the
    // order 0, 1, 2, 6, 3, 4, 5, which puts the player in the fourth row.
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable: the player stands after the reference entries of the same score.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return values[a] > values[b]; });

    // Set before the texts are collected, so that the last row name is the player's and matches
    // the total appended last to entries.
    names.back()->SetText(profile->GetName());
    // Copies are needed because the loop below overwrites the same labels: read directly, a name
    // already replaced could appear twice.
    std::vector<std::string> rowNames;
    for (Engine::Button* name : names) rowNames.push_back(name->GetText());
    for (int row = 0; row < kRows; ++row) {
        names[row]->SetText(rowNames[order[row]]);
        scores[row]->SetText(entries[order[row]]);
        // The player's name is shown as written, even one that is also a dictionary key.
        if (order[row] == kRows - 1) names[row]->SetLocalize(false);
    }
    SetClickHandler("Ok", [this](Engine::Button*) { Close(); });
}

ScoreboardScreen::~ScoreboardScreen() = default;

Engine::Button* ScoreboardScreen::GetLabel(const std::string& name) {
    const auto label = labels_.find(name);
    if (label == labels_.end()) appFatalErrorAt("Label:" + name + " not found", __FILE__, __LINE__);
    return label->second;
}

std::vector<std::string> ScoreboardScreen::ReferenceEntries(const std::string& list) {
    std::vector<std::string> entries = Engine::Utils::Split(list, ',');
    if (entries.size() != kReferenceCount) {
        logPrintf(
            "Scoreboard: the reference list \"%s\" has %zu scores, not %zu; cut or padded with 0 to %zu",
            list.c_str(), entries.size(), kReferenceCount, kReferenceCount);
        // Both cuts and pads: "50,40" becomes 50, 40, 0, 0, 0, 0. It follows the log line, which
        // reports the count as found.
        entries.resize(kReferenceCount, "0");
    }
    return entries;
}

int ScoreboardScreen::EntryScore(const std::string& entry) {
    return Engine::Utils::LeadingInt(entry).value_or(0);
}

}  // namespace Game
