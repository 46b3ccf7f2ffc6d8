#pragma once
// What the engine knows of the device: its configuration suffixes (the layered settings read
// [S_<suffix>]), the system's version and the screen's DPI.
#include <string>
#include <vector>

#include "engine/core/singleton/singleton.h"
#include "engine/core/str/gstring.h"

namespace QZEngine {

class CDeviceInfo {
public:
    virtual ~CDeviceInfo() = default;
    virtual int GetOSMajorVersion() const = 0;
    virtual int GetOSMinorVersion() const = 0;
    virtual gString GetOSDescription() const = 0;
    // Null for a negative index or one past the end.
    virtual const char* GetConfigSuffix(int index) const = 0;
    virtual int GetScreenDPI() const = 0;
};

// The desktop implementation (the engine keeps its historical namespace for it); on this
// system the one suffix is "linux" and the version comes from the kernel.
namespace Win32 {

class CDeviceInfoImpl : public CDeviceInfo, public cIntSingleton<CDeviceInfoImpl> {
public:
    CDeviceInfoImpl();

    int GetOSMajorVersion() const override { return major_; }
    int GetOSMinorVersion() const override { return minor_; }
    gString GetOSDescription() const override { return description_; }
    const char* GetConfigSuffix(int index) const override;
    int GetScreenDPI() const override;

private:
    std::vector<std::string> suffixes_;
    int major_ = 0;
    int minor_ = 0;
    gString description_;
};

}  // namespace Win32
}  // namespace QZEngine

// GetConfigSuffix of the device-information singleton (created on first use).
const char* appGetConfigSuffix(int index);
