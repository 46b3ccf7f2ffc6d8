#pragma once
// The path of a finished request to the main thread: the completion message
// (kHttpCompletionMessage, wParam the outcome, lParam the request), posted from any thread for
// the main window, whose procedure hands it to appHTTPOnRequestComplete.
// Interim until the window layer is merged: the message goes to the poster that the running main
// loop installs (so far only the tests' loop); then the window layer's PostMessage to the main
// window takes its place and the poster goes.
#include <cstdint>

class QZHTTPRequest;

using HttpCompletionPoster = void (*)(uintptr_t wParam, intptr_t lParam);
void httpSetCompletionPoster(HttpCompletionPoster poster);

// Safe from any thread; without a poster the completion is dropped (the request stays in the
// list until appHTTPDone).
void httpPostCompletion(int32_t hresult, QZHTTPRequest* request);
