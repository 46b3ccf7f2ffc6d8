#include "src/shell/profile.h"

#include <memory>

namespace {

std::unique_ptr<Profile>& CurrentProfile() {
    static std::unique_ptr<Profile> profile;
    return profile;
}

}  // namespace

Profile* GetCurrentProfile() {
    if (!CurrentProfile()) CurrentProfile() = std::make_unique<Profile>();
    return CurrentProfile().get();
}
