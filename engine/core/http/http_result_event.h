#pragma once
// The engine event that carries the outcome of an HTTP request to its requester.
#include <cstdint>
#include <string>

#include "engine/core/events/event.h"
#include "engine/core/memory/mem.h"

// Event ids of HTTP results.
enum : int {
    kEventHttpRequestFinished = 0xE1001,
    kEventHttpRequestOtherResult = 0xE1002,  // nothing in this program raises it
    kEventHttpRequestFailed = 0xE1003,
};

struct sHttpRequestResult {
    int32_t status = 0;  // the HTTP status; the server's code for an unexpected one; else 0
    CMemBuffer data;     // on success: the downloaded file's path, UTF-8 with its terminating zero
    std::string text;    // always empty
};

namespace QZEngine {

class IHttpRequestResultEvent {
public:
    virtual ~IHttpRequestResultEvent() = default;
    virtual const std::string& GetRequestId() const = 0;
    virtual sHttpRequestResult& GetResult() = 0;
};

class CHttpRequestResultEvent : public IHttpRequestResultEvent, public CEvent {
public:
    CHttpRequestResultEvent(int id, std::string requestId, const sHttpRequestResult& result)
        : CEvent(id, 0), requestId_(std::move(requestId)), result_(result) {}

    CEvent* Clone() const override { return new CHttpRequestResultEvent(*this); }
    const std::string& GetRequestId() const override { return requestId_; }
    sHttpRequestResult& GetResult() override { return result_; }

private:
    CHttpRequestResultEvent(const CHttpRequestResultEvent&) = default;

    std::string requestId_;
    sHttpRequestResult result_;
};

}  // namespace QZEngine
