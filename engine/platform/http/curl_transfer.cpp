/*
 * Carries one HTTP request through a libcurl easy handle and turns the result into an Outcome.
 * Prepare opens the files and sets the options; libcurl then calls the static callbacks, which get
 * the object back through the pointer they were given, so it must stay at one address meanwhile.
 * The callbacks note why they stopped a transfer in fileError_, refusedStatus_ or downgraded_, and
 * Finish reads those before libcurl's own code. The flags and counters are not reset, so an object
 * serves one request.
 */
#include "engine/platform/http/curl_transfer.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/platform/http/result_codes.h"
#include "engine/platform/system/clock.h"

namespace platform::http {
namespace {

// These are long because curl_easy_setopt takes variable arguments and reads numeric options as
// long; a plain int would be the wrong size on many platforms.
constexpr long kReadBufferSize = 8096;
constexpr long kConnectTimeoutMs = 60000;
constexpr long kStalledSeconds = 30;  // a transfer that moves nothing for this long has failed
constexpr long kMaxRedirects = 10;

// 206 is the answer to a resumed request, which asks for a range. Other 2xx codes, such as 204, do
// not count as success here.
bool IsSuccessStatus(long status) {
    return status == 200 || status == 206;
}
bool IsAuthenticationStatus(long status) {
    return status == 401 || status == 407;
}

// Translates our scheme flags into libcurl's bits; flags it does not know are dropped.
unsigned long CurlAuthBits(uint32_t schemes) {
    unsigned long bits = 0;
    if (schemes & kAuthNegotiate) bits |= CURLAUTH_NEGOTIATE;
    if (schemes & kAuthNtlm) bits |= CURLAUTH_NTLM;
    if (schemes & kAuthDigest) bits |= CURLAUTH_DIGEST;
    if (schemes & kAuthBasic) bits |= CURLAUTH_BASIC;
    return bits;
}

// Writes all of the bytes, resuming after interruptions and short writes.
bool WriteAll(int fd, const char* bytes, size_t count) {
    // After a short write the pointer and count move on: 1000 bytes of which 600 were taken leave
    // 400 for the next round. On false, errno still holds the cause for the caller.
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

// libcurl's result as an outcome code.
int32_t HresultFromCurl(CURLcode result) {
    switch (result) {
        case CURLE_OK:
            return 0;
        case CURLE_OUT_OF_MEMORY:
            return kOutOfMemory;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return kUnrecognizedScheme;
        case CURLE_URL_MALFORMAT:
            return kInvalidUrl;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return kNameNotResolved;
        case CURLE_COULDNT_CONNECT:
            return kCannotConnect;
        // Covers a slow connect as well as a stalled transfer, as libcurl reports both with this
        // code.
        case CURLE_OPERATION_TIMEDOUT:
            return kTimeout;
        case CURLE_LOGIN_DENIED:
            return kLoginFailure;
        case CURLE_TOO_MANY_REDIRECTS:
            return kRedirectFailed;
        // Also what libcurl returns when our own callbacks abort; Finish checks their flags first,
        // so those cases do not end up as a cancellation.
        case CURLE_ABORTED_BY_CALLBACK:
            return kOperationCancelled;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return kSecureFailure;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return kConnectionError;
        default:
            return kInternalError;
    }
}

}  // namespace

// Also cleans up after a Prepare that failed halfway, when Finish may never run.
CurlTransfer::~CurlTransfer() {
    CloseFiles();
    if (easy_) curl_easy_cleanup(easy_);
}

int32_t CurlTransfer::OpenFiles(const Request& request) {
    if (!request.targetFile.empty()) {
        // There is no O_TRUNC, because a resumed download keeps the start of the file.
        target_ = open(request.targetFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (target_ < 0) return HresultFromErrno(errno, 110);  // ERROR_OPEN_FAILED
        const auto offset = static_cast<off_t>(request.resumeOffset);
        // Cuts the file to the resume offset and continues there: with 500 bytes on disk and an
        // offset of 300, the last 200 go and new data starts at byte 300. An offset of 0 empties
        // the file.
        if (ftruncate(target_, offset) != 0 || lseek(target_, offset, SEEK_SET) < 0)
            return HresultFromErrno(errno, 29);  // ERROR_WRITE_FAULT
    }
    if (!request.sourceFile.empty()) {
        source_ = open(request.sourceFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (source_ < 0) return HresultFromErrno(errno, 110);
    }
    return 0;
}

void CurlTransfer::CloseFiles() {
    if (target_ >= 0) close(target_);
    if (source_ >= 0) close(source_);
    // Resetting to -1 makes a second call harmless, as Finish and the destructor both close.
    target_ = source_ = -1;
}

// An empty user name means no credentials, and libcurl's defaults stay. The strings may be
// temporary, since libcurl copies them.
void CurlTransfer::ApplyCredentials(const Credentials& credentials, bool proxy) {
    if (credentials.user.empty()) return;
    // Preset Basic credentials go with the first request; anything else waits for the challenge
    // and answers it with the strongest scheme both sides know.
    const unsigned long schemes = credentials.preset && credentials.scheme == kAuthBasic
                                      ? CURLAUTH_BASIC
                                      : CurlAuthBits(kAuthNegotiate | kAuthNtlm | kAuthDigest | kAuthBasic);
    curl_easy_setopt(easy_, proxy ? CURLOPT_PROXYAUTH : CURLOPT_HTTPAUTH, schemes);
    curl_easy_setopt(easy_, proxy ? CURLOPT_PROXYUSERNAME : CURLOPT_USERNAME, credentials.user.c_str());
    curl_easy_setopt(easy_, proxy ? CURLOPT_PROXYPASSWORD : CURLOPT_PASSWORD, credentials.password.c_str());
}

int32_t CurlTransfer::Prepare(const Request& request) {
    easy_ = curl_easy_init();
    if (!easy_) return kOutOfMemory;
    // The files come first: the choice between a file and a memory body below depends on source_.
    if (const int32_t failure = OpenFiles(request)) return failure;

    curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by libcurl itself, at most kMaxRedirects of them and only to http or
    // https. OnBeforeRequest is consulted for each request and can stop the chain.
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &CurlTransfer::OnBeforeRequest);
    curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this);
    // The certificate chain must verify, and the value 2 also requires the certificate to match
    // the host name.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, request.userAgent.c_str());
    // Keeps libcurl from using signals for timeouts, which do not go well with threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kReadBufferSize);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    // Less than 1 byte per second over kStalledSeconds ends the transfer with a timeout.
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    if (request.resumeOffset > 0)
        curl_easy_setopt(easy_, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(request.resumeOffset));
    bytesPerMillisecond_ = request.bytesPerMillisecond;
    // The start of the average that Throttle holds to the limit, so time spent connecting counts
    // towards it.
    startMs_ = MonotonicMilliseconds();

    // A source file wins over a memory body when both are given. An empty source file still makes
    // a POST, of size 0.
    if (source_ >= 0 || !request.body.empty()) {
        curl_off_t size = static_cast<curl_off_t>(request.body.size());
        if (source_ >= 0) {
            struct stat info {};
            if (fstat(source_, &info) != 0) return HresultFromErrno(errno, 30);  // ERROR_READ_FAULT
            size = info.st_size;
        } else {
            // Copied because OnUpload reads it after Prepare has returned.
            body_ = request.body;
        }
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        // The size is announced up front, while the bytes come from OnUpload because no POSTFIELDS
        // pointer is set.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, size);
        curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &CurlTransfer::OnUpload);
        curl_easy_setopt(easy_, CURLOPT_READDATA, this);
    }
    // Overridden only when the method differs from what libcurl would send anyway, because a
    // custom method is also repeated on redirects, where libcurl may otherwise turn a POST into a
    // GET.
    if (request.method != (source_ >= 0 || !request.body.empty() ? "POST" : "GET"))
        curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, request.method.c_str());

    ApplyCredentials(request.server, false);
    ApplyCredentials(request.proxy, true);
    return 0;
}

// Called once per header line, and for each reply in a chain of redirects or challenges, so
// blockStatus_ ends up describing the latest one.
size_t CurlTransfer::OnHeader(char* bytes, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t length = size * count;
    // The blank line closes a block of headers: its status decides whether a body may be kept.
    if (length <= 2 && (length == 0 || bytes[0] == '\r' || bytes[0] == '\n')) {
        long status = 0;
        curl_easy_getinfo(transfer->easy_, CURLINFO_RESPONSE_CODE, &status);
        // Interim 1xx replies also end in a blank line; they are skipped so that they do not
        // replace a final status.
        if (status >= 200) transfer->blockStatus_ = status;
    }
    return length;
}

size_t CurlTransfer::OnBody(char* bytes, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t length = size * count;
    // libcurl hands over the body of an error reply like any other: nothing of it is kept.
    if (!IsSuccessStatus(transfer->blockStatus_)) {
        transfer->refusedStatus_ = transfer->blockStatus_;
        // Any return value other than the length makes libcurl stop. Finish then reports the
        // refused status and not a write error.
        return CURL_WRITEFUNC_ERROR;
    }
    if (transfer->target_ < 0) {
        transfer->received_.append(bytes, length);
    } else if (!WriteAll(transfer->target_, bytes, length)) {
        transfer->fileError_ = HresultFromErrno(errno, 29);  // ERROR_WRITE_FAULT
        return CURL_WRITEFUNC_ERROR;
    }
    // The chunk is already stored at this point, so pausing affects only the data after it.
    transfer->Throttle(length);
    return length;
}

void CurlTransfer::Throttle(size_t length) {
    bytesReceived_ += length;
    if (bytesPerMillisecond_ <= 0) return;
    // Ahead of the limit: hold the transfer back (not the worker, which serves the others too)
    // until the average comes down to it.
    const int64_t now = MonotonicMilliseconds();
    // The moment at which the bytes so far would match the limit. At 100 bytes per millisecond,
    // 50000 bytes are due 500 ms after the start; if only 200 ms have passed, the transfer rests
    // for 300.
    const int64_t due =
        startMs_ + static_cast<int64_t>(static_cast<double>(bytesReceived_) / bytesPerMillisecond_);
    if (due <= now) return;
    resumeAtMs_ = due;
    curl_easy_pause(easy_, CURLPAUSE_RECV);
}

// Returns the milliseconds left while a pause lasts, otherwise -1. Whoever runs the transfers has
// to call this, since nothing else lifts the pause.
int64_t CurlTransfer::ResumeIfDue(int64_t now) {
    if (resumeAtMs_ < 0) return -1;
    if (now < resumeAtMs_) return resumeAtMs_ - now;
    // Cleared before resuming, because libcurl may deliver held data from within that call, and
    // Throttle may then set a new time that must not be lost.
    resumeAtMs_ = -1;
    curl_easy_pause(easy_, CURLPAUSE_CONT);
    return -1;
}

size_t CurlTransfer::OnUpload(char* buffer, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t capacity = size * count;
    if (transfer->source_ < 0) {
        // The rest of the body, up to the buffer's size: 70000 bytes with room for 65536 go out as
        // 65536, then 4464, then 0, and 0 tells libcurl the upload is over.
        const size_t chunk = std::min(capacity, transfer->body_.size() - transfer->bodySent_);
        std::memcpy(buffer, transfer->body_.data() + transfer->bodySent_, chunk);
        transfer->bodySent_ += chunk;
        return chunk;
    }
    for (;;) {
        const ssize_t got = read(transfer->source_, buffer, capacity);
        // A read of 0 at the end of the file ends the upload in the same way.
        if (got >= 0) return static_cast<size_t>(got);
        if (errno == EINTR) continue;
        transfer->fileError_ = HresultFromErrno(errno, 30);  // ERROR_READ_FAULT
        return CURL_READFUNC_ABORT;
    }
}

// Runs once a connection is ready but before the request is sent, redirects included. A chain may
// go from http to https, but after one https request a plain one is refused before anything is
// sent.
int CurlTransfer::OnBeforeRequest(void* self, char*, char*, int, int) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const char* scheme = nullptr;
    curl_easy_getinfo(transfer->easy_, CURLINFO_SCHEME, &scheme);
    // Case is ignored, so "HTTPS" matches too. An unknown scheme counts as not https.
    const bool https = scheme && strcasecmp(scheme, "https") == 0;
    if (transfer->reachedHttps_ && !https) {
        transfer->downgraded_ = true;
        return CURL_PREREQFUNC_ABORT;
    }
    transfer->reachedHttps_ = transfer->reachedHttps_ || https;
    return CURL_PREREQFUNC_OK;
}

// The order of the tests matters: a stop by our own callback reaches here as a generic libcurl
// error, so the recorded reason has to be looked at first.
Outcome CurlTransfer::Finish(CURLcode result) {
    CloseFiles();
    Outcome outcome;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (fileError_) {
        outcome.hresult = fileError_;
    } else if (downgraded_) {
        outcome.hresult = kRedirectFailed;
    } else if (refusedStatus_ || result == CURLE_OK) {
        // refusedStatus_ is set only when an error reply had a body. A 404 without one finishes as
        // CURLE_OK, and its status comes from the handle.
        const long final = refusedStatus_ ? refusedStatus_ : status;
        if (IsSuccessStatus(final)) {
            outcome.status = static_cast<int32_t>(final);
            // Empty when the body went to a target file.
            outcome.data = std::move(received_);
        } else if (IsAuthenticationStatus(final)) {
            outcome.hresult = kLoginFailure;  // still challenged after any answer we could give
        } else {
            outcome.hresult = kUnexpectedStatus;
            outcome.status = static_cast<int32_t>(final);
        }
    } else {
        outcome.hresult = HresultFromCurl(result);
    }
    return outcome;
}

}  // namespace platform::http
