#pragma once
// The engine's HTTP client: asynchronous downloads into the temporary folder, each reported as
// an engine event (kEventHttpRequestFinished, kEventHttpRequestFailed) on the main thread.
#include <cstddef>
#include <cstdint>

#include "engine/platform/window/messages.h"

class QZHTTPRequest;

// The HTTP completion message posted to the main window: wParam the outcome, lParam the request.
constexpr uint32_t kHttpCompletionMessage = WM_HTTP_REQUEST_COMPLETE;

// Starts downloading the URL (UTF-8) for the request id.
void appHTTPDownloadRequest(const char* id, const char* url);
// The main thread's end of a request, for the completion message: closes the request, posts
// its result event and deletes it. A request no longer in the list is left alone.
void appHTTPOnRequestComplete(int32_t hresult, QZHTTPRequest* request);
// Takes the request out of the list and deletes it; one not in the list is left alone.
void appHTTPRemoveRequest(QZHTTPRequest* request);
// Ends every request still in the list without an event (one log line when there are any)
// and stops the worker thread.
void appHTTPDone();
// Requests started and not yet delivered.
size_t appHTTPRequestCount();
