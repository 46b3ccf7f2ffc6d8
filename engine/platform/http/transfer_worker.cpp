/*
 * Hands transfers from calling threads to one worker thread that drives the curl multi handle.
 * Start and Cancel edit the queues toAdd_ and toCancel_ under mutex_ and wake the worker, whose
 * loop applies them, resumes throttled transfers, lets libcurl move data, completes what has ended
 * and then waits. Easy handles are added to and removed from the multi handle on the worker thread
 * alone, since libcurl does not allow several threads to use one multi handle at once;
 * curl_multi_wakeup is the exception.
 */
#include "engine/platform/http/transfer_worker.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/platform/http/curl_transfer.h"
#include "engine/platform/http/result_codes.h"
#include "engine/platform/system/clock.h"

namespace platform::http {
namespace {

constexpr int kIdleWaitMs = 1000;

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

void InitCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

}  // namespace

TransferWorker::TransferWorker(Completion completion) : completion_(std::move(completion)) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (multi_) thread_ = std::thread([this] { Run(); });
}

TransferWorker::~TransferWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (!multi_) return;
    curl_multi_wakeup(Multi(multi_));
    thread_.join();
    curl_multi_cleanup(Multi(multi_));
}

int32_t TransferWorker::Start(void* context, const Request& request) {
    if (!multi_) return kOutOfMemory;
    auto transfer = std::make_unique<CurlTransfer>();
    if (const int32_t failure = transfer->Prepare(request)) return failure;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return kOperationCancelled;
        toAdd_.emplace_back(context, std::move(transfer));
    }
    curl_multi_wakeup(Multi(multi_));
    return 0;
}

void TransferWorker::Cancel(void* context) {
    std::unique_lock lock(mutex_);
    const auto queued = std::find_if(toAdd_.begin(), toAdd_.end(),
                                     [context](const auto& entry) { return entry.first == context; });
    // Still queued, so libcurl has never seen its handle and it can be destroyed on this thread.
    if (queued != toAdd_.end()) {
        toAdd_.erase(queued);
        return;
    }
    if (!running_.count(context)) return;
    toCancel_.push_back(context);
    curl_multi_wakeup(Multi(multi_));
    settled_.wait(lock, [&] { return !running_.count(context); });
}

size_t TransferWorker::Running() const {
    std::lock_guard lock(mutex_);
    return toAdd_.size() + running_.size();
}

void TransferWorker::ApplyRequestsLocked() {
    for (void* context : toCancel_) {
        const auto found = running_.find(context);
        // A transfer may have completed after its cancellation was queued. Handling cancellations
        // before additions keeps such a leftover entry from ending a new transfer started under
        // the same context.
        if (found == running_.end()) continue;
        curl_multi_remove_handle(Multi(multi_), found->second->Handle());
        running_.erase(found);
    }
    const bool cancelled = !toCancel_.empty();
    toCancel_.clear();
    for (auto& [context, transfer] : toAdd_) {
        curl_multi_add_handle(Multi(multi_), transfer->Handle());
        running_[context] = std::move(transfer);
    }
    toAdd_.clear();
    if (cancelled) settled_.notify_all();
}

void TransferWorker::CompleteFinished() {
    int waiting = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &waiting)) {
        if (message->msg != CURLMSG_DONE) continue;
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(running_.begin(), running_.end(), [&](const auto& entry) {
            return entry.second->Handle() == message->easy_handle;
        });
        if (found == running_.end()) continue;
        // Copied first, because the message is no longer valid once its handle is removed.
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(Multi(multi_), found->second->Handle());
        Outcome outcome = found->second->Finish(result);
        void* context = found->first;
        running_.erase(found);
        // Under the lock, so that a Cancel that returns has seen this completion through.
        completion_(context, std::move(outcome));
        settled_.notify_all();
    }
}

int TransferWorker::ResumeThrottled() {
    int64_t waitMs = kIdleWaitMs;
    const int64_t now = MonotonicMilliseconds();
    // Read without the lock, as only this thread changes running_. With 40 ms left on one transfer
    // and -1 on the others, the wait is 40.
    for (auto& [context, transfer] : running_) {
        const int64_t left = transfer->ResumeIfDue(now);
        if (left >= 0 && left < waitMs) waitMs = left;
    }
    return static_cast<int>(waitMs);
}

void TransferWorker::Run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            ApplyRequestsLocked();
        }
        const int waitMs = ResumeThrottled();
        int active = 0;
        curl_multi_perform(Multi(multi_), &active);
        CompleteFinished();
        // A wakeup sent before this wait begins makes it return at once, so a request queued since
        // the lock was released is not left waiting.
        curl_multi_poll(Multi(multi_), nullptr, 0, waitMs, nullptr);
    }
    std::lock_guard lock(mutex_);
    // Handles must leave the multi handle before the transfers that own them are destroyed; those
    // in toAdd_ were never added.
    for (auto& [context, transfer] : running_) curl_multi_remove_handle(Multi(multi_), transfer->Handle());
    running_.clear();
    toAdd_.clear();
    toCancel_.clear();
    settled_.notify_all();
}

}  // namespace platform::http
