#pragma once
// A reference count whose last release runs the object's own end-of-life step.
#include <cstdint>

class gRefCounter {
public:
    virtual ~gRefCounter() = default;
    void AddRef() { ++references_; }
    // Runs OnLastRelease when the count returns to 0.
    void Release() {
        if (--references_ == 0) OnLastRelease();
    }
    int32_t GetRefCount() const { return references_; }

protected:
    virtual void OnLastRelease() {}

private:
    int32_t references_ = 0;
};
