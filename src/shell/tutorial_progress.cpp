/*
 * Turns completed steps into progress text and back, and does the manager's reading and writing of
 * that file. ReadProgress parses the text and moves each named step from the remaining to the
 * completed ones; WriteProgress later replaces the whole file with the completed list. Whatever
 * reading could not take in would be lost by that, so ReadProgress compares what it read with what
 * the file gave and has a copy kept. Failing that, it sets heldProgress_, which makes
 * WriteProgress refuse the file until the next Load.
 */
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
#include "src/shell/unread_copy.h"

namespace {

// Far beyond the entries of every step of 41 levels; a longer file is read only that far.
constexpr uint64_t kMaxProgressBytes = 1 << 20;

}  // namespace

std::string TutorialProgressFile(const std::string& profileIdentifier) {
    // The empty name makes Load skip the reading and WriteProgress return at once.
    if (profileIdentifier.empty()) return std::string();
    return std::string(kTutorialProgressFolder) + "/" + profileIdentifier +
           std::string(kTutorialProgressExtension);
}

TutorialProgressText ParseTutorialProgress(const std::string& text) {
    TutorialProgressText progress;
    for (const std::string& part : Engine::Utils::Split(text, ',')) {
        if (part.empty()) continue;
        // Counted before the part is checked, so that a part giving no entry still shows up as a
        // difference in ReadProgress.
        ++progress.parts;
        const std::vector<std::string> pieces = Engine::Utils::Split(part, '_');
        if (pieces.size() < 2) continue;
        const std::optional<int> level = Engine::Utils::LeadingInt(pieces[0]);
        const std::optional<int> id = Engine::Utils::LeadingInt(pieces[1]);
        if (level && id)
            progress.entries.push_back(
                {*level, *id, part == std::to_string(*level) + "_" + std::to_string(*id)});
    }
    return progress;
}

std::string FormatTutorialProgress(const TutorialSteps& completed) {
    std::vector<std::string> entries;
    // The map yields the levels in ascending order. The form of an entry must stay the one
    // ParseTutorialProgress compares with, or saved entries would no longer count as whole.
    for (const auto& [level, steps] : completed)
        for (const TutorialRecord& step : steps)
            entries.push_back(std::to_string(level) + "_" + std::to_string(step.id));
    return Engine::Utils::Join(entries, ",");
}

bool TutorialManager::ReadProgress(const std::string& fileName) {
    cFileBase* file = userFileOpen(fileName.c_str(), kFileRead);
    if (file == nullptr) return false;
    const uint64_t size = file->GetSize();
    std::string bytes(static_cast<size_t>(std::min<uint64_t>(size, kMaxProgressBytes)), '\0');
    // Cut to what was really read; zero bytes left over from a short read would count as an extra
    // entry below.
    bytes.resize(file->Read(bytes.data(), bytes.size()));
    cFileManagerImpl::GetInstance()->Close(file);
    // The text ends at a zero byte.
    const std::string text = bytes.substr(0, std::strlen(bytes.c_str()));
    const TutorialProgressText progress = ParseTutorialProgress(text);
    // The entries a save writes again as they stand.
    size_t read = 0;
    for (const auto& [level, id, whole] : progress.entries)
        if (MoveCompleted(level, id) && whole) ++read;
    // Entries beyond the limit are unknown and cannot be counted, so the file is held without a
    // comparison.
    if (size > kMaxProgressBytes) {
        logPrintf(
            "Tutorial: %s is longer than %llu bytes; only its start is read, and it is not written over",
            fileName.c_str(), static_cast<unsigned long long>(kMaxProgressBytes));
        heldProgress_ = fileName;
        return true;
    }
    // What follows a zero byte counts as one more entry.
    const size_t given = progress.parts + (text.size() < bytes.size() ? 1 : 0);
    // With steps 1 and 2 in level 0, "0_1,0_2_9,x" completes both but gives 1 read of 3 given, so
    // a copy is kept. An entry whose step the tutorial does not have also counts as unread.
    if (read == given) return true;
    const std::string unread = "gives " + std::to_string(read) +
                               (read == 1 ? " completed step in " : " completed steps in ") +
                               std::to_string(given) + " entries; the others are not read";
    if (!KeepUnreadCopy("Tutorial", fileName, bytes, unread)) heldProgress_ = fileName;
    return true;
}

bool TutorialManager::MoveCompleted(int level, int id) {
    bool named = false;
    if (const auto entry = steps_.find(level); entry != steps_.end()) {
        std::vector<TutorialRecord>& steps = entry->second;
        // Goes on after a match, so all steps sharing the id are moved; erase returns the next
        // position, as the old one is no longer valid.
        for (auto step = steps.begin(); step != steps.end();) {
            if (step->id == id) {
                completed_[level].push_back(*step);
                step = steps.erase(step);
                named = true;
            } else {
                ++step;
            }
        }
        // The reference to the level's steps ends with this entry, so this comes last.
        if (steps.empty()) steps_.erase(entry);
    }
    // Lets a repeated entry count as read: in "0_1,0_1" the second finds its step already moved.
    const auto done = completed_.find(level);
    return named || (done != completed_.end() &&
                     std::any_of(done->second.begin(), done->second.end(),
                                 [id](const TutorialRecord& step) { return step.id == id; }));
}

void TutorialManager::WriteProgress(const std::string& fileName) const {
    if (fileName.empty()) return;
    // An empty heldProgress_ matches nothing here, as an empty name has returned above.
    if (fileName == heldProgress_) {
        logPrintf(
            "Tutorial progress %s is not written over, as what its reading left out is kept nowhere else",
            fileName.c_str());
        return;
    }
    const std::string text = FormatTutorialProgress(completed_);
    // A short write counts as a failure too. The completed steps stay in memory, so the next
    // completion tries the full list again.
    if (userFileWrite(text.data(), text.size(), fileName.c_str()) != text.size())
        logPrintf("Tutorial progress %s was not saved", fileName.c_str());
}
