#pragma once
// The callback through which an engine part subscribes to events: an owner object and one of
// its member functions that takes the event and answers whether it handled it.

namespace QZEngine {

template <typename TEvent>
class IDelegate1 {
public:
    virtual ~IDelegate1() = default;
    // Calls the bound function; true when it handled the event.
    virtual bool Invoke(TEvent& event) = 0;
    // True when both delegates call the same function on the same owner.
    virtual bool IsEqual(const IDelegate1& other) const = 0;
};

template <typename T, typename TEvent>
class CDelegate1 : public IDelegate1<TEvent> {
public:
    using Method = bool (T::*)(TEvent&);

    CDelegate1(T* owner, Method method) : owner_(owner), method_(method) {}

    bool Invoke(TEvent& event) override { return (owner_->*method_)(event); }

    bool IsEqual(const IDelegate1<TEvent>& other) const override {
        const auto* same = dynamic_cast<const CDelegate1*>(&other);
        return same && same->owner_ == owner_ && same->method_ == method_;
    }

private:
    T* owner_;  // not owned
    Method method_;
};

}  // namespace QZEngine
