/*
 * Keeps the subscribers and the posted events and delivers events to the delegates. Post stores a
 * clone, which DispatchQueued takes from the front and passes to Send; appSendSimpleEvent calls
 * Send directly. Unsubscribe only empties a record, since a delivery may be under way, and Send
 * purges the empty ones when it finishes.
 */
#include "engine/core/events/event_queue.h"

#include <algorithm>
#include <utility>

namespace QZEngine {

CEventQueue::~CEventQueue() {
    subscribers_.clear();
    posted_.clear();
}

void CEventQueue::Subscribe(std::unique_ptr<CEventDelegate> delegate, int eventId) {
    subscribers_.push_back(std::make_unique<CEventSubscriber>(std::move(delegate), eventId, nextSerial_++));
}

void CEventQueue::Unsubscribe(const CEventDelegate& delegate) {
    for (auto& subscriber : subscribers_)
        if (subscriber && subscriber->Delegate().IsEqual(delegate)) subscriber.reset();
}

void CEventQueue::Post(const CEvent& event) {
    Lock();
    posted_.emplace_back(event.Clone());
    Unlock();
}

void CEventQueue::DispatchQueued() {
    for (;;) {
        std::unique_ptr<CEvent> event;
        Lock();
        if (!posted_.empty()) {
            event = std::move(posted_.front());
            posted_.pop_front();
        }
        // Unlocked before Send, so that a handler may call Post; the local pointer keeps the event
        // alive during its delivery.
        Unlock();
        if (!event) return;
        Send(*event);
    }
}

bool CEventQueue::IsLive(const CEventSubscriber* subscriber, uint64_t serial) const {
    return std::any_of(subscribers_.begin(), subscribers_.end(), [&](const auto& live) {
        // The address is compared before the serial is read, so a record already freed is never
        // dereferenced.
        return live.get() == subscriber && live->Serial() == serial;
    });
}

void CEventQueue::Send(CEvent& event) {
    struct Entry {
        const CEventSubscriber* subscriber;
        uint64_t serial;
    };
    // Handlers may subscribe, unsubscribe or send again, which changes subscribers_, so the loop
    // walks this copy and checks each entry with IsLive just before use.
    std::vector<Entry> snapshot;
    snapshot.reserve(subscribers_.size());
    for (const auto& subscriber : subscribers_)
        if (subscriber) snapshot.push_back({subscriber.get(), subscriber->Serial()});

    for (const Entry& entry : snapshot) {
        if (!IsLive(entry.subscriber, entry.serial) || !entry.subscriber->Wants(event.GetId())) continue;
        if (entry.subscriber->Delegate().Invoke(event)) break;
    }
    std::erase_if(subscribers_, [](const auto& subscriber) { return !subscriber; });
}

}  // namespace QZEngine

namespace {
// Built on first use, so that static initialisers may already subscribe, and never destroyed:
// singletons that the singleton list destroys at process exit unsubscribe in their destructors,
// whatever the order of static destruction.
QZEngine::CEventQueue& GlobalEventQueue() {
    static QZEngine::CEventQueue& queue = *new QZEngine::CEventQueue;
    return queue;
}
}  // namespace

QZEngine::IEventManager* appGetEventManager() {
    return &GlobalEventQueue();
}

void appSendSimpleEvent(int id, int parameter) {
    QZEngine::CSimpleEvent event(id, parameter, 0);
    GlobalEventQueue().Send(event);
}
