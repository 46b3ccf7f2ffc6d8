#include "engine/core/http/http.h"

#include <algorithm>
#include <list>
#include <memory>

#include "engine/core/http/http_request.h"
#include "engine/core/http/http_worker.h"
#include "engine/core/log/log.h"

namespace {

// Every request not yet finished, in start order; the list owns them.
std::list<std::unique_ptr<QZHTTPRequest>>& requests() {
    static std::list<std::unique_ptr<QZHTTPRequest>> list;
    return list;
}

std::list<std::unique_ptr<QZHTTPRequest>>::iterator find(QZHTTPRequest* request) {
    return std::find_if(requests().begin(), requests().end(),
                        [request](const auto& entry) { return entry.get() == request; });
}

}  // namespace

void appHTTPDownloadRequest(const char* id, const char* url) {
    auto request = std::make_unique<QZHTTPDownloadRequest>(id ? id : "", url);
    const int32_t hresult = request->Send();
    QZHTTPDownloadRequest* sent = request.get();
    requests().push_back(std::move(request));
    if (hresult < 0) {
        gerrPrintf("appHTTPDownloadRequest error hr=0x%x", static_cast<unsigned>(hresult));
        sent->PostCompletion(hresult);
    }
}

void appHTTPOnRequestComplete(int32_t hresult, QZHTTPRequest* request) {
    // A message can outlive its request (appHTTPDone deleted it meanwhile): then the pointer
    // names nothing of ours and is never followed.
    if (find(request) == requests().end() || !request->IsComplete()) return;
    request->Close();
    request->Deliver(hresult);
    appHTTPRemoveRequest(request);
}

void appHTTPRemoveRequest(QZHTTPRequest* request) {
    const auto found = find(request);
    if (found != requests().end()) requests().erase(found);
}

void appHTTPDone() {
    auto& list = requests();
    if (!list.empty()) gerrPrintf("appHTTPDone: requests left in the list");
    // Close cancels each transfer and waits until the worker has let go of it, so no request
    // is deleted while the worker thread still uses it.
    for (auto& request : list) request->Close();
    list.clear();
    httpWorkerStop();
}

size_t appHTTPRequestCount() {
    return requests().size();
}
