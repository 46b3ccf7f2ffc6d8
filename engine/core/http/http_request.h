#pragma once
// The engine's HTTP requests. A request is created, sent, closed and deleted on the main thread;
// its transfer runs on the HTTP worker thread, which only marks it complete and posts the
// completion message (kHttpCompletionMessage) to the main window taken when it was sent.
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/platform/http/http_request.h"
#include "engine/platform/window/window.h"

class QZHTTPRequest {
public:
    explicit QZHTTPRequest(std::string id) : id_(std::move(id)) {}
    virtual ~QZHTTPRequest() = default;
    QZHTTPRequest(const QZHTTPRequest&) = delete;
    QZHTTPRequest& operator=(const QZHTTPRequest&) = delete;

    // Posts the request's result event for this outcome.
    virtual int32_t Deliver(int32_t hresult) = 0;
    // Ends the transfer if it still runs and releases its files; the worker no longer touches
    // the request afterwards.
    virtual void Close() = 0;

    const std::string& GetId() const { return id_; }
    bool IsComplete() const { return complete_.load(); }
    void SetComplete() { complete_ = true; }

protected:
    std::string id_;
    std::atomic<bool> complete_{false};
};

// A GET of a URL into a new file in the engine's temporary folder.
class QZHTTPDownloadRequest : public QZHTTPRequest {
public:
    QZHTTPDownloadRequest(std::string id, const char* url);
    ~QZHTTPDownloadRequest() override;

    // Takes the main window that will receive the completion, then starts the transfer:
    // 0, or the failure.
    int32_t Send();
    // The worker thread's end of the transfer: records the outcome and posts the message.
    void OnComplete(platform::http::Outcome outcome);
    // Marks the request complete and posts the completion message for this outcome to the
    // window taken by Send. Without a window the message is lost and the request stays in the
    // list until appHTTPDone.
    void PostCompletion(int32_t hresult);

    int32_t Deliver(int32_t hresult) override;
    void Close() override;

private:
    std::string targetFile_;  // in the engine's form, as the result event reports it
    platform::http::Request download_;
    // Set before the transfer starts and only read afterwards, so the worker may read it.
    platform::WindowHandle window_ = nullptr;
    int32_t namingFailure_ = 0;  // no name could be made for the target file
    std::atomic<int32_t> resultStatus_{0};
};
