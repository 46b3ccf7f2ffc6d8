/*
 * Carries one download from naming its target file to reporting the outcome. Send passes the
 * prepared description to the worker, whose thread later calls OnComplete to store the status and
 * post a message. The main thread answers that message with Close and Deliver, which turns the
 * outcome into an engine event.
 */
#include "engine/core/http/http_request.h"

#include <cstring>

#include "engine/core/app/app_state.h"
#include "engine/core/config/user_folders.h"
#include "engine/core/events/event_queue.h"
#include "engine/core/http/http.h"
#include "engine/core/http/http_result_event.h"
#include "engine/core/http/http_worker.h"
#include "engine/core/str/path.h"
#include "engine/platform/http/result_codes.h"
#include "engine/platform/system/native_path.h"
#include "engine/platform/system/uuid.h"
#include "engine/platform/window/message_queue.h"

namespace {

constexpr const char* kUserAgent = "QZEngine";

}  // namespace

QZHTTPDownloadRequest::QZHTTPDownloadRequest(std::string id, const char* url) : QZHTTPRequest(std::move(id)) {
    download_.url = url ? url : "";
    download_.userAgent = kUserAgent;
    if (const auto uuid = platform::NewUuid()) {
        targetFile_ = pathJoin(appGetTempPath().c_str(), platform::UuidToString(*uuid), '\\');
        download_.targetFile = platform::NativePath(targetFile_);
    } else {
        // A constructor returns no code, so the failure is kept for Send to report.
        namingFailure_ = platform::http::kInternalError;
    }
}

QZHTTPDownloadRequest::~QZHTTPDownloadRequest() {
    Close();
}

int32_t QZHTTPDownloadRequest::Send() {
    // Taken before the early return, so that a naming failure can still be posted to the window.
    window_ = appState().window.handle;
    if (namingFailure_) return namingFailure_;
    return httpWorker().Start(this, download_);
}

void QZHTTPDownloadRequest::OnComplete(platform::http::Outcome outcome) {
    // Stored before the message goes out, because Deliver reads it on the main thread.
    resultStatus_ = outcome.status;
    PostCompletion(outcome.hresult);
}

void QZHTTPDownloadRequest::PostCompletion(int32_t hresult) {
    // Must precede the post: appHTTPOnRequestComplete ignores a message whose request is not yet
    // complete.
    complete_ = true;
    // The cast to 32 bits prevents sign extension, so -1 travels as 0xFFFFFFFF.
    platform::PostMessage(window_, kHttpCompletionMessage, static_cast<uint32_t>(hresult),
                          reinterpret_cast<intptr_t>(this));
}

void QZHTTPDownloadRequest::Close() {
    // Runs again from the destructor after an explicit Close, so cancelling a request twice has to
    // stay harmless.
    if (httpWorkerRunning()) httpWorker().Cancel(this);
}

int32_t QZHTTPDownloadRequest::Deliver(int32_t hresult) {
    sHttpRequestResult result;
    result.status = resultStatus_;
    if (hresult == 0) {
        const std::string& path = targetFile_;
        result.data.SetData(static_cast<int>(path.size() + 1), path.c_str());
    }
    QZEngine::CHttpRequestResultEvent event(
        hresult == 0 ? kEventHttpRequestFinished : kEventHttpRequestFailed, id_, result);
    // A null manager or one of another type yields null here, and then no event is posted.
    auto* queue = dynamic_cast<QZEngine::CEventQueue*>(appGetEventManager());
    if (!queue) return platform::http::kUnexpected;
    queue->Post(event);
    return 0;
}
