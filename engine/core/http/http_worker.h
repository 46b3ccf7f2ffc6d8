#pragma once
// The HTTP client's one transfer worker; its completions go to the requests themselves.
#include "engine/platform/http/transfer_worker.h"

// The worker, started on first use.
platform::http::TransferWorker& httpWorker();
bool httpWorkerRunning();
// Cancels nothing itself: stops the thread (transfers still running end without completion).
void httpWorkerStop();
