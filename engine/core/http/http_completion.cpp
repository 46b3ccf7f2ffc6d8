/*
 * Hands finished requests to a replaceable callback, held in an atomic pointer so that installing
 * and posting may happen on different threads.
 */
#include "engine/core/http/http_completion.h"

#include <atomic>

namespace {

std::atomic<HttpCompletionPoster> gPoster{nullptr};

}  // namespace

void httpSetCompletionPoster(HttpCompletionPoster poster) {
    gPoster = poster;
}

void httpPostCompletion(int32_t hresult, QZHTTPRequest* request) {
    if (const HttpCompletionPoster poster = gPoster.load())
        poster(static_cast<uint32_t>(hresult), reinterpret_cast<intptr_t>(request));
}
