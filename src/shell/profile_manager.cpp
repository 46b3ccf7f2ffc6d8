#include "src/shell/profile_manager.h"

#include "src/shell/profile.h"

namespace ProfileManager {

void Save() {
    GetCurrentProfile()->Save();
}

}  // namespace ProfileManager
