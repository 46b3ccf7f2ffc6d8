#pragma once
// The engine's event queue. It belongs to the main thread: events are sent (delivered at
// once) or posted (copied and delivered by the next DispatchQueued, run by the frame pump).
// Delivery follows subscription order; the first delegate that answers true ends it.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/events/event_manager.h"

namespace QZEngine {

class CEventQueue : public IEventManager {
public:
    CEventQueue() = default;
    ~CEventQueue() override;
    CEventQueue(const CEventQueue&) = delete;
    CEventQueue& operator=(const CEventQueue&) = delete;

    void Subscribe(std::unique_ptr<CEventDelegate> delegate, int eventId) override;
    void Unsubscribe(const CEventDelegate& delegate) override;

    // Guard the posted-event list; empty here, since only the main thread uses the queue.
    virtual void Lock() {}
    virtual void Unlock() {}
    // Queues a copy of the event; the event stays the caller's.
    virtual void Post(const CEvent& event);
    // Delivers every posted event, also those posted by the handlers while this runs.
    virtual void DispatchQueued();

    // Delivers the event at once. A subscriber removed during the delivery is skipped; one
    // added during it first receives the next event.
    void Send(CEvent& event);

    class CEventSubscriber {
    public:
        CEventSubscriber(std::unique_ptr<CEventDelegate> delegate, int eventId, uint64_t serial)
            : delegate_(std::move(delegate)), eventId_(eventId), serial_(serial) {}
        virtual ~CEventSubscriber() = default;

        CEventDelegate& Delegate() const { return *delegate_; }
        bool Wants(int eventId) const { return eventId_ == 0 || eventId_ == eventId; }
        uint64_t Serial() const { return serial_; }

    private:
        std::unique_ptr<CEventDelegate> delegate_;
        int eventId_;      // 0 = every event
        uint64_t serial_;  // tells a record from a later one built at the same address
    };

private:
    bool IsLive(const CEventSubscriber* subscriber, uint64_t serial) const;

    // Null entries are unsubscribed records, purged at the end of the next delivery.
    std::vector<std::unique_ptr<CEventSubscriber>> subscribers_;
    std::deque<std::unique_ptr<CEvent>> posted_;
    uint64_t nextSerial_ = 0;
};

}  // namespace QZEngine

// The global event queue, as its subscription interface; a caller that posts converts it
// to CEventQueue with a type-checked downcast.
QZEngine::IEventManager* appGetEventManager();
// Builds CSimpleEvent(id, parameter, 0) and sends it at once through the global queue.
void appSendSimpleEvent(int id, int parameter);
