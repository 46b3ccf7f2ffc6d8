#pragma once
// The event proxy: engine events delivered by the global event queue become calls of the
// application object's OnMessage (or OnAssetsUpdaterNotification).
#include "engine/core/events/event.h"

namespace QZEngine {

// Events that carry a text for the application object. Nothing in this program raises them;
// the proxy forwards them when something does.
class ILocalNotificationEvent {
public:
    virtual ~ILocalNotificationEvent() = default;
    virtual const char* GetText() const = 0;
};
class IDidRegisterForRemoteNotificationsEvent {
public:
    virtual ~IDidRegisterForRemoteNotificationsEvent() = default;
    virtual const char* GetText() const = 0;
};
class CBasicErrorEvent : public CSimpleEvent {
public:
    using CSimpleEvent::CSimpleEvent;
    virtual const char* GetText() const = 0;
};
namespace CDS {
class IRestoreCDSSessionEvent {
public:
    virtual ~IRestoreCDSSessionEvent() = default;
    virtual const char* GetText() const = 0;
};
}  // namespace CDS
namespace Testing {
class CCheatEvent : public CSimpleEvent {
public:
    using CSimpleEvent::CSimpleEvent;
    virtual const char* GetText() const = 0;
};
}  // namespace Testing

namespace GameContext {

// The owner the proxy's delegates are bound to; its handlers keep no state and answer false,
// so later subscribers still receive every event.
class CAppEventProxy {
public:
    bool OnStarted(CEvent& event);
    bool OnDeactivated1(CEvent& event);
    bool OnDeactivated2(CEvent& event);
    bool OnActivated1(CEvent& event);
    bool OnActivated2(CEvent& event);
    bool OnLocalNotification(CEvent& event);
    bool OnCode18(CEvent& event);
    bool OnRemoteNotificationsRegistered(CEvent& event);
    bool OnBasicError(CEvent& event);
    bool OnRestoreCDSSession(CEvent& event);
    bool OnAssetsUpdaterNotification(CEvent& event);
    bool OnCheat(CEvent& event);
    bool OnHttpRequestFinished(CEvent& event);
    bool OnHttpRequestOtherResult(CEvent& event);
    bool OnHttpRequestFailed(CEvent& event);
};

}  // namespace GameContext
}  // namespace QZEngine

// Subscribes the proxy's delegates when an application object of the right engine version is
// registered; answers whether it did. Calling it again replaces the earlier subscriptions.
bool appRegisterEventProxies();
