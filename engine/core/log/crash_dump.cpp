/*
 * Prepares a crash dump ahead of time and writes it when a fault arrives. Installation does the
 * work that may allocate, such as reading the ini value, building the file name and loading debug
 * information, and leaves the name and type in static storage. The fault handler then uses only
 * that storage, its own stack and the platform's signal-safe writers. An empty stored name makes
 * the handler's function return without writing.
 */
#include "engine/core/log/crash_dump.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/config/settings.h"
#include "engine/core/ini/ini.h"
#include "engine/platform/crash/signal_safe_writer.h"
#include "engine/platform/crash/stack_trace.h"
#include "engine/platform/system/native_path.h"

namespace {

constexpr size_t kMaxDumpName = 999;
constexpr size_t kMaxDbghelpFolder = 229;

char gDumpName[kMaxDumpName + 1];  // empty until installed
int gDumpType = 0;

const char* DumpTypeName(int type) {
    switch (type) {
        case 1:
            return "with data segments";
        case 2:
            return "with full memory";
        default:
            return "normal";
    }
}

void OnFault(const platform::FaultInfo& fault) {
    appCrashFilter(fault);
}

}  // namespace

int appInstallCrashDump(const char* dbghelpFolder, const char* dumpFolder, const char* version) {
    // The folder name is cut to the limit before the check, so a longer one is looked up in its
    // shortened form. The error_code overload reports a failed lookup as false instead of
    // throwing.
    const std::string folder = std::string(dbghelpFolder ? dbghelpFolder : "").substr(0, kMaxDbghelpFolder);
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(platform::NativePath(folder.c_str()), error))
        return 0;

    const int crash = iniGetInt(cfgGetGameIniPath().c_str(), "main", "crash", 0);
    // Maps the setting to the dump type: 0 becomes 1, 2 stays 2, and any other value becomes 0.
    const int type = crash == 0 ? 1 : crash == 2 ? 2 : 0;

    std::string name = dumpFolder && *dumpFolder ? std::string(dumpFolder) + "/" : std::string();
    name += "dump";
    if (version) name += version;
    name += ".0.dmp";
    name = platform::NativePath(name.c_str());
    // The name must fit the fixed buffer with its terminator; a longer one is refused, not cut,
    // since the handler relies on its ending.
    if (name.size() > kMaxDumpName) return 0;

    // Debug information is read now: the handler may not allocate.
    platform::PrepareStackTraces();
    // The type and name are stored before the handler is installed, because a fault may arrive
    // right afterwards.
    gDumpType = type;
    std::memcpy(gDumpName, name.c_str(), name.size() + 1);
    return platform::InstallFaultHandler(OnFault) ? 1 : 0;
}

int appCrashFilter(const platform::FaultInfo& fault) {
    const size_t length = std::strlen(gDumpName);
    // Guards the index length - 5 below.
    if (length < 5) return 0;
    // The digit is changed in a copy on the stack, so the stored name keeps its 0.
    char name[kMaxDumpName + 1];
    std::memcpy(name, gDumpName, length + 1);

    // The digit in front of ".dmp" runs from 0 to 9: ten names in all.
    int descriptor = platform::CreateNewFile(name);
    for (char digit = '1'; descriptor < 0 && digit <= '9'; ++digit) {
        // Five characters from the end is the digit: in "dump.0.dmp", of length 10, that is index
        // 5.
        name[length - 5] = digit;
        descriptor = platform::CreateNewFile(name);
    }
    if (descriptor < 0) return 0;

    {
        // The block destroys the writer before the stack text goes to the same descriptor.
        platform::SignalSafeWriter writer(descriptor);
        writer.Text("crash dump\nsignal: ")
            .Decimal(fault.signal)
            .Text(" (")
            .Text(platform::FaultSignalName(fault.signal))
            .Text(")\n");
        // A signal sent by a process, as abort does to its own, has no faulting address, so the
        // sender is named instead.
        if (fault.sent) {
            writer.Text("sent by process: ").Decimal(fault.senderProcess);
            if (fault.senderProcess == platform::CurrentProcessId()) writer.Text(" (this process)");
        } else {
            writer.Text("address: ").Hex(reinterpret_cast<uintptr_t>(fault.address));
        }
        writer.Text("\ndump type: ")
            .Decimal(gDumpType)
            .Text(" (")
            .Text(DumpTypeName(gDumpType))
            .Text(")\ncall stack:\n");
    }
    platform::WriteStackTextSignalSafe(descriptor, 0);
    // The file stays open until the process ends.
    return 1;
}
