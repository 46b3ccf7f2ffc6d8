#pragma once
// The user's base folders of the XDG base-directory rules. Each is absolute, or empty when
// neither its variable nor HOME gives an absolute folder.
#include <string>

namespace platform {

std::string UserDataHome();   // $XDG_DATA_HOME, else ~/.local/share
std::string UserStateHome();  // $XDG_STATE_HOME, else ~/.local/state
std::string UserCacheHome();  // $XDG_CACHE_HOME, else ~/.cache

}  // namespace platform
