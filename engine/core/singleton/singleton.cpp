#include "engine/core/singleton/singleton.h"

#include <vector>

namespace {

// Owns the live singletons in registration order. Its destruction at process exit runs the
// teardown once more, so a singleton created after the last singletonDestroyAll goes too.
class SingletonList {
public:
    ~SingletonList() { DestroyAll(); }

    void Add(cSingletonBase* singleton) { entries_.push_back(singleton); }

    void DestroyAll() {
        while (!entries_.empty()) {
            cSingletonBase* last = entries_.back();
            entries_.pop_back();
            last->ResetInstance();
            delete last;
        }
    }

private:
    std::vector<cSingletonBase*> entries_;
};

SingletonList& TheList() {
    static SingletonList list;
    return list;
}

}  // namespace

void cSingletonBase::Register() {
    TheList().Add(this);
}

void singletonDestroyAll() {
    TheList().DestroyAll();
}
