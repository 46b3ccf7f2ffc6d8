/*
 * Maps the errno of a failed file call to a negative HRESULT: ENOENT, for example, becomes
 * 0x80070003. An errno without a case here takes the caller's Win32 fallback, which alone then
 * tells what failed.
 */
#include "engine/platform/http/result_codes.h"

#include <cerrno>

namespace platform::http {

int32_t HresultFromErrno(int error, uint32_t fallbackWin32Error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return HresultFromWin32(3);  // ERROR_PATH_NOT_FOUND
        case EACCES:
        case EPERM:
            return HresultFromWin32(5);  // ERROR_ACCESS_DENIED
        case ENOMEM:
            return kOutOfMemory;
        case EROFS:
            return HresultFromWin32(19);  // ERROR_WRITE_PROTECT
        case ENOSPC:
        case EDQUOT:
            return HresultFromWin32(112);  // ERROR_DISK_FULL
        default:
            return HresultFromWin32(fallbackWin32Error);
    }
}

}  // namespace platform::http
