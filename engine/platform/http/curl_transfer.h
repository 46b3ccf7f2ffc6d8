#pragma once
// One transfer on a libcurl easy handle: its options, its files and the outcome it ended with.
// Built on the starting thread, then driven only by the transfer worker's thread.
#include <curl/curl.h>

#include <cstdint>
#include <string>

#include "engine/platform/http/http_request.h"

namespace platform::http {

class CurlTransfer {
public:
    CurlTransfer() = default;
    ~CurlTransfer();  // closes the files and the handle
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Opens the files and sets every option; a failure (0 = ready) leaves nothing to run.
    int32_t Prepare(const Request& request);
    CURL* Handle() const { return easy_; }
    // The outcome once libcurl has ended the transfer with this result; closes the files.
    Outcome Finish(CURLcode result);
    // A transfer held back by its bandwidth limit goes on once this monotonic time (ms) has come.
    // Answers the time it still waits for, or -1 when it is not held back.
    int64_t ResumeIfDue(int64_t now);

private:
    static size_t OnHeader(char* bytes, size_t size, size_t count, void* self);
    static size_t OnBody(char* bytes, size_t size, size_t count, void* self);
    static size_t OnUpload(char* buffer, size_t size, size_t count, void* self);
    static int OnBeforeRequest(void* self, char* ip, char* localIp, int port, int localPort);
    void ApplyCredentials(const Credentials& credentials, bool proxy);
    int32_t OpenFiles(const Request& request);
    void CloseFiles();
    void Throttle(size_t length);

    CURL* easy_ = nullptr;
    int target_ = -1;
    int source_ = -1;
    std::string body_;
    size_t bodySent_ = 0;
    std::string received_;    // the body when there is no target file
    long blockStatus_ = 0;    // status of the last complete block of response headers
    long refusedStatus_ = 0;  // a body refused because its status was neither 200 nor 206
    int32_t fileError_ = 0;   // a failed write to the target or read from the source
    double bytesPerMillisecond_ = 0;
    int64_t startMs_ = 0;
    uint64_t bytesReceived_ = 0;
    int64_t resumeAtMs_ = -1;  // held back until then
    bool reachedHttps_ = false;
    bool downgraded_ = false;  // a redirect from https to http was refused
};

}  // namespace platform::http
