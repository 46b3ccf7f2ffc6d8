/*
 * Keeps one transfer worker behind three functions: the first httpWorker call creates it with a
 * callback that hands each outcome to the request in the context pointer, and a call after
 * httpWorkerStop creates a fresh one.
 */
#include "engine/core/http/http_worker.h"

#include <memory>

#include "engine/core/http/http_request.h"

namespace {

std::unique_ptr<platform::http::TransferWorker>& worker() {
    static std::unique_ptr<platform::http::TransferWorker> instance;
    return instance;
}

}  // namespace

platform::http::TransferWorker& httpWorker() {
    if (!worker()) {
        worker() = std::make_unique<platform::http::TransferWorker>(
            [](void* context, platform::http::Outcome outcome) {
                // The cast is unchecked, so the context given with a transfer must be a
                // QZHTTPDownloadRequest that still exists on completion.
                static_cast<QZHTTPDownloadRequest*>(context)->OnComplete(std::move(outcome));
            });
    }
    return *worker();
}

bool httpWorkerRunning() {
    return worker() != nullptr;
}

void httpWorkerStop() {
    worker().reset();
}
