/*
 * Answers questions about the system: its version, read once at construction, the configuration
 * suffixes, and the screen DPI, asked for anew on each call.
 */
#include "engine/core/config/device_info.h"

#include "engine/platform/system/os_info.h"
#include "engine/platform/window/screen_dpi.h"

namespace QZEngine::Win32 {

CDeviceInfoImpl::CDeviceInfoImpl() : suffixes_{"linux"} {
    const platform::OsInfo os = platform::QueryOsInfo();
    major_ = os.major;
    minor_ = os.minor;
    description_ = gString(os.known ? os.description.c_str() : "Unknown");
}

const char* CDeviceInfoImpl::GetConfigSuffix(int index) const {
    // Index 0 gives "linux"; a negative index, or 1 and above, gives null.
    if (index < 0 || static_cast<size_t>(index) >= suffixes_.size()) return nullptr;
    return suffixes_[static_cast<size_t>(index)].c_str();
}

int CDeviceInfoImpl::GetScreenDPI() const {
    return platform::ScreenDpi();
}

}  // namespace QZEngine::Win32

const char* appGetConfigSuffix(int index) {
    return QZEngine::Win32::CDeviceInfoImpl::GetInstance()->GetConfigSuffix(index);
}
