#include "src/shell/tutorial_progress.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/config/user_files.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"
#include "src/engine/utils/leading_number.h"
#include "src/engine/utils/split.h"
#include "src/shell/profile.h"

namespace {

// Far beyond the entries of every step of 41 levels; a longer file is read only that far.
constexpr uint64_t kMaxProgressBytes = 1 << 20;

}  // namespace

std::string TutorialProgressFile(const std::string& profileIdentifier) {
    if (profileIdentifier.empty()) return std::string();
    return std::string(kTutorialProgressFolder) + "/" + profileIdentifier +
           std::string(kTutorialProgressExtension);
}

std::vector<std::pair<int, int>> ParseTutorialProgress(const std::string& text) {
    std::vector<std::pair<int, int>> entries;
    for (const std::string& part : Engine::Utils::Split(text, ',')) {
        const std::vector<std::string> pieces = Engine::Utils::Split(part, '_');
        if (pieces.size() < 2) continue;
        const std::optional<int> level = Engine::Utils::LeadingInt(pieces[0]);
        const std::optional<int> id = Engine::Utils::LeadingInt(pieces[1]);
        if (level && id) entries.emplace_back(*level, *id);
    }
    return entries;
}

std::string FormatTutorialProgress(const TutorialSteps& completed) {
    std::vector<std::string> entries;
    for (const auto& [level, steps] : completed)
        for (const TutorialRecord& step : steps)
            entries.push_back(std::to_string(level) + "_" + std::to_string(step.id));
    return Engine::Utils::Join(entries, ",");
}

bool TutorialManager::ReadProgress(const std::string& fileName) {
    cFileBase* file = userFileOpen(fileName.c_str(), kFileRead);
    if (file == nullptr) return false;
    std::string text(static_cast<size_t>(std::min<uint64_t>(file->GetSize(), kMaxProgressBytes)), '\0');
    text.resize(file->Read(text.data(), text.size()));
    cFileManagerImpl::GetInstance()->Close(file);
    // The text ends at a zero byte.
    text.resize(std::strlen(text.c_str()));
    for (const auto& [level, id] : ParseTutorialProgress(text)) {
        const auto entry = steps_.find(level);
        if (entry == steps_.end()) continue;
        std::vector<TutorialRecord>& steps = entry->second;
        for (auto step = steps.begin(); step != steps.end();) {
            if (step->id == id) {
                completed_[level].push_back(*step);
                step = steps.erase(step);
            } else {
                ++step;
            }
        }
        if (steps.empty()) steps_.erase(entry);
    }
    return true;
}

void TutorialManager::WriteProgress(const std::string& fileName) const {
    if (fileName.empty()) return;
    const std::string text = FormatTutorialProgress(completed_);
    if (userFileWrite(text.data(), text.size(), fileName.c_str()) != text.size())
        logPrintf("Tutorial progress %s was not saved", fileName.c_str());
}
