#pragma once
// The subscription side of the engine's event queue.
#include <memory>

#include "engine/core/events/delegate.h"
#include "engine/core/events/event.h"

namespace QZEngine {

using CEventDelegate = IDelegate1<CEvent>;

class IEventManager {
public:
    virtual ~IEventManager() = default;
    // Takes the delegate; it receives every event with the id, or every event when the id is 0.
    // Subscribing the same delegate twice makes it receive each event twice.
    virtual void Subscribe(std::unique_ptr<CEventDelegate> delegate, int eventId) = 0;
    // Removes every subscriber whose delegate equals the given one; the given one stays the caller's.
    virtual void Unsubscribe(const CEventDelegate& delegate) = 0;
};

}  // namespace QZEngine
