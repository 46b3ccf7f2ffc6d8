/*
 * Carries engine events to the game's application object. appRegisterEventProxies ties each event
 * id to a handler of one shared CAppEventProxy; when an event arrives, its handler turns it into
 * an application message code with up to two values and calls the context. The context is looked
 * up for each event, so one without a context is dropped. The handlers always return false, and
 * only for HTTP results does the application's answer have an effect, by marking the event
 * handled.
 */
#include "engine/core/app/event_proxy.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/app/app_events.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"
#include "engine/core/events/event_queue.h"
#include "engine/core/http/http_result_event.h"
#include "engine/core/updater/assets_updater_event.h"

namespace QZEngine::GameContext {
namespace {

// The application's answer is dropped and the result is false in every case, so handlers can
// return this call directly.
bool Forward(int code, const void* first = nullptr, const void* second = nullptr) {
    if (IQZEngineGameContext* context = appGetGameContext()) context->OnMessage(code, first, second);
    return false;
}

// Forwards the event's text when the event is of the class T.
template <class T>
bool ForwardText(CEvent& event, int code, const void* first = nullptr) {
    // The cast gives null for an event of another class, which is then not forwarded at all.
    if (const auto* typed = dynamic_cast<const T*>(&event)) return Forward(code, first, typed->GetText());
    return false;
}

// Requests of the engine's own requesters, whose results the application never sees.
bool IsEngineRequest(const std::string& requestId) {
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix:
    // an id with a suffix after this text matches, one with the text further in doesn't. The other
    // id must match in full.
    return requestId.rfind("assets_updater_request_identifier", 0) == 0 ||
           requestId == "AnalyticsProviderVortaneMessage";
}

// An HTTP result goes to the application twice: first the whole result record under
// recordCode, then the part that part() picks under partCode. Either true answer marks the
// event handled for the subscribers after the proxy.
template <class Part>
bool ForwardHttpResult(CEvent& event, int recordCode, int partCode, Part part) {
    auto* http = dynamic_cast<IHttpRequestResultEvent*>(&event);
    // The null test has to come first, since the request id is read through the cast pointer. An
    // event already handled by an earlier subscriber is not shown to the application.
    if (!http || event.IsHandled() || IsEngineRequest(http->GetRequestId())) return false;
    IQZEngineGameContext* context = appGetGameContext();
    if (!context) return false;
    const char* requestId = http->GetRequestId().c_str();
    sHttpRequestResult& result = http->GetResult();
    if (context->OnMessage(recordCode, requestId, &result)) event.SetHandled(1);
    // Sent even when the first message was answered with true. part() runs only after that first
    // call has returned, on the same record.
    if (context->OnMessage(partCode, requestId, part(result))) event.SetHandled(1);
    return false;
}

// The same object must serve every registration, because a later start-up removes the old
// subscriptions by naming this object and the handler.
CAppEventProxy& Proxy() {
    static CAppEventProxy proxy;
    return proxy;
}

}  // namespace

bool CAppEventProxy::OnStarted(CEvent&) {
    return Forward(kAppMessageStarted);
}
bool CAppEventProxy::OnDeactivated1(CEvent&) {
    return Forward(kAppMessageDeactivated1);
}
bool CAppEventProxy::OnDeactivated2(CEvent&) {
    return Forward(kAppMessageDeactivated2);
}
bool CAppEventProxy::OnActivated1(CEvent&) {
    return Forward(kAppMessageActivated1);
}
bool CAppEventProxy::OnActivated2(CEvent&) {
    return Forward(kAppMessageActivated2);
}
bool CAppEventProxy::OnLocalNotification(CEvent& event) {
    return ForwardText<ILocalNotificationEvent>(event, kAppMessageLocalNotification);
}
bool CAppEventProxy::OnCode18(CEvent&) {
    return Forward(kAppMessageCode18);
}
// Shares its message code with OnBasicError, and the first value tells them apart: 1 here, null
// for an error. The 1 is a marker, not an address to read from.
bool CAppEventProxy::OnRemoteNotificationsRegistered(CEvent& event) {
    return ForwardText<IDidRegisterForRemoteNotificationsEvent>(event, kAppMessageRegistrationOrError,
                                                                reinterpret_cast<const void*>(1));
}
bool CAppEventProxy::OnBasicError(CEvent& event) {
    return ForwardText<CBasicErrorEvent>(event, kAppMessageRegistrationOrError);
}
bool CAppEventProxy::OnRestoreCDSSession(CEvent& event) {
    return ForwardText<CDS::IRestoreCDSSessionEvent>(event, kAppMessageRestoreCDSSession);
}
// The one handler that uses a callback of its own instead of OnMessage; only the notification's
// code is passed.
bool CAppEventProxy::OnAssetsUpdaterNotification(CEvent& event) {
    const auto* notification = dynamic_cast<const CAssetsUpdaterNotificationEvent*>(&event);
    if (!notification) return false;
    if (IQZEngineGameContext* context = appGetGameContext())
        context->OnAssetsUpdaterNotification(notification->GetCode());
    return false;
}
bool CAppEventProxy::OnCheat(CEvent& event) {
    return ForwardText<Testing::CCheatEvent>(event, kAppMessageCheat);
}
bool CAppEventProxy::OnHttpRequestFinished(CEvent& event) {
    // The data's bytes: the downloaded file's path with its terminating zero.
    return ForwardHttpResult(event, kAppMessageHttpFinished, kAppMessageHttpFinishedPath,
                             [](sHttpRequestResult& result) { return result.data.GetData(); });
}
// The second message carries the address of the data object itself, where OnHttpRequestFinished
// passes the bytes inside it.
bool CAppEventProxy::OnHttpRequestOtherResult(CEvent& event) {
    return ForwardHttpResult(event, kAppMessageHttpOtherResult, kAppMessageHttpOtherResultData,
                             [](sHttpRequestResult& result) -> const void* { return &result.data; });
}
bool CAppEventProxy::OnHttpRequestFailed(CEvent& event) {
    // The status travels in place of a pointer.
    const auto status = [](sHttpRequestResult& result) {
        // A status of 404 arrives as the pointer value 404, so the receiver must cast it back to
        // an integer and never dereference it.
        return reinterpret_cast<const void*>(static_cast<intptr_t>(result.status));
    };
    return ForwardHttpResult(event, kAppMessageHttpFailed, kAppMessageHttpFailedStatus, status);
}

}  // namespace QZEngine::GameContext

bool appRegisterEventProxies() {
    using QZEngine::GameContext::CAppEventProxy;
    // Without a context the version is not even compared, so no mismatch box appears. On any false
    // return nothing has been subscribed or removed.
    if (!appGetGameContext() || !appCheckEngineVersion(appState().engineVersion)) return false;
    QZEngine::IEventManager* events = appGetEventManager();
    if (!events) return false;
    struct Row {
        int id;
        bool (CAppEventProxy::*handler)(QZEngine::CEvent&);
    };
    // An event id without a row here never reaches the application through the proxy, so a new
    // handler needs its row as well.
    static constexpr Row kRows[] = {
        {kEventStarted, &CAppEventProxy::OnStarted},
        {kEventDeactivated1, &CAppEventProxy::OnDeactivated1},
        {kEventDeactivated2, &CAppEventProxy::OnDeactivated2},
        {kEventActivated1, &CAppEventProxy::OnActivated1},
        {kEventActivated2, &CAppEventProxy::OnActivated2},
        {kEventLocalNotification, &CAppEventProxy::OnLocalNotification},
        {kEventCode18, &CAppEventProxy::OnCode18},
        {kEventRemoteNotificationsRegistered, &CAppEventProxy::OnRemoteNotificationsRegistered},
        {kEventBasicError, &CAppEventProxy::OnBasicError},
        {kEventRestoreCDSSession, &CAppEventProxy::OnRestoreCDSSession},
        {kEventAssetsUpdaterNotification, &CAppEventProxy::OnAssetsUpdaterNotification},
        {kEventCheat, &CAppEventProxy::OnCheat},
        {kEventHttpRequestFinished, &CAppEventProxy::OnHttpRequestFinished},
        {kEventHttpRequestOtherResult, &CAppEventProxy::OnHttpRequestOtherResult},
        {kEventHttpRequestFailed, &CAppEventProxy::OnHttpRequestFailed},
    };
    using ProxyDelegate = QZEngine::CDelegate1<CAppEventProxy, QZEngine::CEvent>;
    // A second start-up in the same process replaces the earlier subscriptions, so that each
    // event still reaches the application object once.
    for (const Row& row : kRows) {
        // The temporary delegate serves only to identify the earlier subscription by object and
        // handler; on the first start-up there is none yet.
        events->Unsubscribe(ProxyDelegate(&QZEngine::GameContext::Proxy(), row.handler));
        // Ownership of the new delegate moves to the event manager.
        events->Subscribe(std::make_unique<ProxyDelegate>(&QZEngine::GameContext::Proxy(), row.handler),
                          row.id);
    }
    return true;
}
