/*
 * Keeps a worker's boat passes as a stack of crossing ends: "0" must go on first, "1" second, and
 * they come off in reverse. The boat's name is set on entering and cleared with the last pass.
 */
#include <algorithm>

#include "engine/core/log/log.h"
#include "src/grid/workman.h"

namespace Game {

void Workman::EnterBoat(const std::string& boatKey, const std::string& end) {
    // Any other end takes the current count as its wanted one, so it sets the name but adds no
    // pass.
    const size_t wanted = end == "0" ? 0 : end == "1" ? 1 : boatPassInfo.size();
    if (boatPassInfo.size() != wanted) {
        logPrintf("Workman: end %s of %s entered after %zu ends; the passes stay", end.c_str(),
                  boatKey.c_str(), boatPassInfo.size());
        return;
    }
    boatName_ = boatKey;
    if (end == "0" || end == "1") boatPassInfo.push_back(end);
}

void Workman::LeaveBoat(const std::string& end) {
    if (boatPassInfo.empty() || boatPassInfo.back() != end) {
        logPrintf("Workman: leaves end %s of %s, which is not the last entered; the passes stay", end.c_str(),
                  boatName_.c_str());
        return;
    }
    boatPassInfo.pop_back();
    if (boatPassInfo.empty()) boatName_.clear();
}

bool Workman::HasBoatPass(const std::string& end) const {
    return std::find(boatPassInfo.begin(), boatPassInfo.end(), end) != boatPassInfo.end();
}

}  // namespace Game
