#pragma once
// Runs HTTP transfers on one worker thread (libcurl's multi interface). Each transfer is named
// by its caller's context pointer; when it ends, the completion runs on the worker thread with
// that context and the outcome. Nothing else of the caller is touched from that thread.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform/http/http_request.h"

namespace platform::http {

class CurlTransfer;

class TransferWorker {
public:
    using Completion = std::function<void(void* context, Outcome outcome)>;

    explicit TransferWorker(Completion completion);
    // Ends every transfer still running without its completion, and joins the thread.
    ~TransferWorker();
    TransferWorker(const TransferWorker&) = delete;
    TransferWorker& operator=(const TransferWorker&) = delete;

    // Prepares the transfer here (opening its files) and hands it to the worker: 0 when it runs.
    // A failure is only answered here; no completion follows.
    int32_t Start(void* context, const Request& request);
    // Ends the context's transfer when it still runs. On return the worker holds nothing of it
    // and its completion has either run already or never will.
    void Cancel(void* context);
    // Transfers started and not yet completed or cancelled.
    size_t Running() const;

private:
    void Run();
    void ApplyRequestsLocked();
    void CompleteFinished();
    int ResumeThrottled();  // answers how long the worker may wait for network events

    Completion completion_;
    void* multi_ = nullptr;  // CURLM*
    mutable std::mutex mutex_;
    std::condition_variable settled_;
    std::vector<std::pair<void*, std::unique_ptr<CurlTransfer>>> toAdd_;
    std::vector<void*> toCancel_;
    std::unordered_map<void*, std::unique_ptr<CurlTransfer>> running_;  // added to the multi handle
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform::http
