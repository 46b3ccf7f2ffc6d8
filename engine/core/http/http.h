#pragma once
// The engine's HTTP client, as far as the window procedure and the shutdown call it.
// Interim: no requests are ever started, so there is nothing to complete or end.
#include <cstdint>

class QZHTTPRequest;

// The HTTP completion message posted to the main window: wParam the outcome, lParam the request.
constexpr uint32_t kHttpCompletionMessage = 0x8200;

// The main thread's end of a request, for the completion message.
void appHTTPOnRequestComplete(int32_t hresult, QZHTTPRequest* request);
// Ends every request still in the list without an event.
void appHTTPDone();
