/*
 * Runs the updater's HTTP requests one at a time and routes their results to the update steps.
 * StartCheck queues the version list request, and RunQueue moves the front of queue_ into current_
 * and sends it. OnHttpResult compares the result's id with the settings, checkId_ and current_,
 * hands the downloaded file's path to the step for that request type, then frees current_ and runs
 * the queue again. Configure has to supply the address and sign before a check starts, because
 * each request copies them when it is queued.
 */
#include "engine/core/updater/assets_updater.h"

#include <cstring>

#include "engine/core/app/app_events.h"
#include "engine/core/events/event_queue.h"
#include "engine/core/http/http_result_event.h"
#include "engine/core/log/log.h"
#include "engine/core/str/md5.h"
#include "engine/core/str/split.h"
#include "engine/core/updater/assets_updater_event.h"

namespace {

// The token generator: a 32-bit linear congruential sequence with fixed constants.
constexpr uint32_t kTokenSeed = 0x2F6B1D35u;
constexpr uint32_t kTokenMultiplier = 214013u;
constexpr uint32_t kTokenIncrement = 2531011u;

using Delegate = QZEngine::CDelegate1<AssetsUpdater, QZEngine::CEvent>;

// Null when the event manager is not a CEventQueue; Notify then sends nothing.
QZEngine::CEventQueue* eventQueue() {
    return dynamic_cast<QZEngine::CEventQueue*>(appGetEventManager());
}

}  // namespace

AssetsUpdater::AssetsUpdater() : generatorState_(kTokenSeed) {
    QZEngine::IEventManager* events = appGetEventManager();
    events->Subscribe(std::make_unique<Delegate>(this, &AssetsUpdater::OnActivated), kEventActivated1);
    events->Subscribe(std::make_unique<Delegate>(this, &AssetsUpdater::OnHttpResult),
                      kEventHttpRequestFinished);
    events->Subscribe(std::make_unique<Delegate>(this, &AssetsUpdater::OnHttpResult),
                      kEventHttpRequestFailed);
}

AssetsUpdater::~AssetsUpdater() {
    QZEngine::IEventManager* events = appGetEventManager();
    events->Unsubscribe(Delegate(this, &AssetsUpdater::OnActivated));
    events->Unsubscribe(Delegate(this, &AssetsUpdater::OnHttpResult));
}

void AssetsUpdater::GetAssetDirectories(std::vector<std::string>& folders) {
    folders.clear();
    const AssetsUpdater* updater = GetInstance();
    folders.insert(folders.end(), updater->settings_.assetFolders.begin(),
                   updater->settings_.assetFolders.end());
}

void AssetsUpdater::Configure(const AssetsUpdaterSettings& settings) {
    settings_ = settings;
}

std::string AssetsUpdater::NextToken() {
    // The unsigned state wraps modulo 2^32. Its bits 16 to 30 give a number from 0 to 32767, whose
    // decimal text is hashed into the token.
    generatorState_ = generatorState_ * kTokenMultiplier + kTokenIncrement;
    return strMD5Hex(std::to_string((generatorState_ >> 16) & 0x7FFF));
}

void AssetsUpdater::StartCheck() {
    if (!IsIdle()) return;
    // Set before AddRequest, which copies it into the request. Results that carry the id of an
    // earlier check then fail the comparison in OnHttpResult.
    checkId_ = NextToken();
    AddRequest("version.json?" + NextToken(), kVersionFileType, {});
    RunQueue();
}

// Only queues the request; the caller has to call RunQueue to get it sent. An empty tail is
// ignored.
void AssetsUpdater::AddRequest(const std::string& tail, const char* type,
                               std::map<std::string, std::string> parameters) {
    if (tail.empty()) return;
    queue_.push_back(std::make_unique<AssetsUpdaterRequest>(settings_.baseUrl + tail, settings_.sign, type,
                                                            checkId_, std::move(parameters)));
}

void AssetsUpdater::RunQueue() {
    // Stops as soon as one request is under way. A request whose doRequest returns false is
    // dropped and the next in the queue is tried.
    while (!current_ && !queue_.empty()) {
        current_ = std::move(queue_.front());
        queue_.pop_front();
        if (!current_->doRequest()) current_.reset();
    }
}

void AssetsUpdater::ClearRequests() {
    queue_.clear();
    current_.reset();
}

void AssetsUpdater::Notify(int code) {
    CAssetsUpdaterNotificationEvent event(code);
    if (QZEngine::CEventQueue* queue = eventQueue()) queue->Send(event);
}

// The notification goes out while the failed request is still current, so a StartCheck called
// during it returns at once. The queue is cleared last, which ends the whole update.
void AssetsUpdater::Fail(const char* message) {
    Notify(kAssetsUpdaterError);
    logPuts(message);
    ClearRequests();
}

bool AssetsUpdater::OnActivated(QZEngine::CEvent&) {
    if (enabled_ && settings_.checkOnActivation) StartCheck();
    return false;
}

bool AssetsUpdater::OnHttpResult(QZEngine::CEvent& event) {
    auto* result = dynamic_cast<QZEngine::IHttpRequestResultEvent*>(&event);
    if (!result || result->GetRequestId().empty()) return false;
    const std::vector<std::string> parts = strSplit(result->GetRequestId(), "#");
    // The id holds the identifier, sign, check id and type, in this order and divided by '#'. The
    // sign must contain no '#' itself, or parts[1] could not equal it.
    if (parts.size() < 4) return false;
    if (parts[0] != kAssetsUpdaterIdentifier) {
        logPuts("AssetsUpdater: Skipping request with invalid identifier.");
        return false;
    }
    if (parts[1] != settings_.sign) {
        logPuts("AssetsUpdater: Skipping request with invalid sign.");
        return false;
    }
    if (parts[2] != checkId_) {
        logPuts("AssetsUpdater: Skipping request with invalid id.");
        return false;
    }
    // current_ is tested first because a result may arrive after ClearRequests has freed the
    // request.
    if (!current_ || parts[3] != current_->type) {
        logPuts("AssetsUpdater: Skipping request with invalid type.");
        return false;
    }
    if (event.GetId() == kEventHttpRequestFinished) {
        const CMemBuffer& data = result->GetResult().data;
        const char* bytes = static_cast<const char*>(data.GetData());
        // The path arrives with its terminating zero; never read past the buffer for it.
        onRequestFinished(bytes ? std::string(bytes, strnlen(bytes, static_cast<size_t>(data.GetSize())))
                                : "");
    } else {
        onRequestFailed();
    }
    event.SetHandled(1);
    // RunQueue does nothing while a request is current, so this reset has to come first. Requests
    // that the step above has queued are started here; after a failure the queue is empty and
    // nothing follows.
    current_.reset();
    RunQueue();
    return false;
}

void AssetsUpdater::onRequestFailed() {
    Fail("AssetsUpdater: onRequestFailed. Update is aborted.");
}

void AssetsUpdater::onRequestFinished(const std::string& path) {
    // The steps called below read current_, so it must stay set until they return; OnHttpResult
    // frees it afterwards.
    if (!current_) return;
    if (current_->type == kVersionFileType) {
        OnVersionFile(path);
    } else if (current_->type == kArchiveFileType) {
        OnArchive(path);
    } else {
        logPuts("AssetsUpdater: undefined request type!");
        ClearRequests();
    }
    logPuts("AssetsUpdater: onRequestFinished");
}
