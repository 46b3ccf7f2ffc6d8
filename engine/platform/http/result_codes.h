#pragma once
// Outcome codes of HTTP transfers, with the values WinHTTP gives them (a Win32 or WinHTTP error e
// is the HRESULT 0x80070000 + e), so that logs and callers read the same numbers on every system.
#include <cstdint>

namespace platform::http {

constexpr int32_t HresultFromWin32(uint32_t error) {
    return static_cast<int32_t>(0x80070000u + error);
}

constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000Eu);  // E_OUTOFMEMORY
constexpr int32_t kUnexpected = static_cast<int32_t>(0x8000FFFFu);   // E_UNEXPECTED
constexpr int32_t kTimeout = HresultFromWin32(12002);
constexpr int32_t kInternalError = HresultFromWin32(12004);
constexpr int32_t kInvalidUrl = HresultFromWin32(12005);
constexpr int32_t kUnrecognizedScheme = HresultFromWin32(12006);
constexpr int32_t kNameNotResolved = HresultFromWin32(12007);
constexpr int32_t kLoginFailure = HresultFromWin32(12015);
constexpr int32_t kOperationCancelled = HresultFromWin32(12017);
constexpr int32_t kCannotConnect = HresultFromWin32(12029);
constexpr int32_t kConnectionError = HresultFromWin32(12030);
constexpr int32_t kUnexpectedStatus = HresultFromWin32(12153);  // the server answered neither 200 nor 206
constexpr int32_t kRedirectFailed = HresultFromWin32(12156);
constexpr int32_t kSecureFailure = HresultFromWin32(12175);

// The outcome code of a failed file operation (errno), with a fallback for unlisted errors.
int32_t HresultFromErrno(int error, uint32_t fallbackWin32Error);

}  // namespace platform::http
