/*
 * Joins sign, id and type into one '#'-separated identifier and hands it with the URL to the HTTP
 * layer, refusing incomplete requests first.
 */
#include "engine/core/updater/assets_updater_request.h"

#include "engine/core/http/http.h"
#include "engine/core/log/log.h"

namespace {

constexpr size_t kMaxRequestIdLength = 2047;

}  // namespace

std::string AssetsUpdaterRequest::RequestId() const {
    std::string text = std::string(kAssetsUpdaterIdentifier) + "#" + sign + "#" + id + "#" + type;
    // The type stands last, so an overlong text loses its end first.
    if (text.size() > kMaxRequestIdLength) text.resize(kMaxRequestIdLength);
    return text;
}

bool AssetsUpdaterRequest::doRequest() const {
    if (url.empty() || sign.empty() || type.empty() || id.empty()) return false;
    const std::string requestId = RequestId();
    appHTTPDownloadRequest(requestId.c_str(), url.c_str());
    logPrintf("AssetsUpdaterRequest: doRequest '%s'", requestId.c_str());
    return true;
}
