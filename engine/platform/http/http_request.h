#pragma once
// One HTTP transfer as the engine's HTTP client asks for it, and how it ended, in the client's
// own terms: Windows-style HRESULT outcomes and WinHTTP's authentication scheme bits.
#include <cstdint>
#include <string>

namespace platform::http {

// Authentication scheme bits; a challenge is answered with the first offered of Negotiate, NTLM,
// Digest and Basic (Passport has no implementation here).
enum AuthScheme : uint32_t {
    kAuthBasic = 1,
    kAuthNtlm = 2,
    kAuthPassport = 4,
    kAuthDigest = 8,
    kAuthNegotiate = 16,
};

struct Credentials {
    std::string user;  // empty: no credentials are sent
    std::string password;
    uint32_t scheme = kAuthNegotiate;  // the scheme used for preset credentials
    bool preset = true;                // Basic preset credentials go with the first request
};

struct Request {
    std::string url;  // http or https; redirects may go from http to https, never back
    std::string method = "GET";
    std::string userAgent;
    std::string targetFile;          // the body goes into this file; empty: the body is kept in memory
    std::string sourceFile;          // uploads this file as the request body
    std::string body;                // or these bytes (when no source file is named)
    uint64_t resumeOffset = 0;       // not 0: asks for the bytes from there on; the target is cut there
    double bytesPerMillisecond = 0;  // bandwidth limit of the download; 0: none
    Credentials server;
    Credentials proxy;
};

struct Outcome {
    int32_t hresult = 0;  // 0 success, negative a failure (see result_codes.h)
    int32_t status = 0;   // 200 or 206 on success, the server's code for an unexpected status, else 0
    std::string data;     // the body, when no target file was named
};

}  // namespace platform::http
