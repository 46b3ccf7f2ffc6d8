#pragma once
// Engine events: small objects identified by an integer id, copied when they are posted.

namespace QZEngine {

class CEvent {
public:
    CEvent(int id, int argument) : id_(id), argument_(argument) {}
    virtual ~CEvent() = default;
    // A new copy of the event, owned by the caller (the queue keeps posted events this way).
    virtual CEvent* Clone() const = 0;

    int GetId() const { return id_; }
    int GetArgument() const { return argument_; }
    // Set by a receiver that consumed the event's content, so later receivers can leave it.
    int IsHandled() const { return handled_; }
    void SetHandled(int handled) { handled_ = handled; }

protected:
    CEvent(const CEvent&) = default;
    CEvent& operator=(const CEvent&) = default;

private:
    int id_;
    int argument_;
    int handled_ = 0;
};

// An event with one integer parameter.
class CSimpleEvent : public CEvent {
public:
    CSimpleEvent(int id, int parameter, int argument) : CEvent(id, argument), parameter_(parameter) {}
    CEvent* Clone() const override { return new CSimpleEvent(*this); }

    int GetParameter() const { return parameter_; }

private:
    int parameter_;
};

}  // namespace QZEngine
