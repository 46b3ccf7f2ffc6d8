#pragma once
// Engine singletons: every engine service is created on first use by its instance getter,
// registered in the singleton list, and destroyed in reverse order of creation by
// singletonDestroyAll (and, for any created later, when the process exits).

class cSingletonBase {
public:
    // Clears the singleton's own global instance pointer.
    virtual void ResetInstance() = 0;
    virtual ~cSingletonBase() = default;
    // Appends this singleton to the singleton list, which then owns it.
    virtual void Register();
};

// Supplies ResetInstance and the instance getter for the class T, which derives from it.
// Interface is the base that carries cSingletonBase: cSingletonBase itself, or an engine
// interface whose first virtual operations are those of cSingletonBase.
template <class T, class Interface = cSingletonBase>
class cSingletonImpl : public Interface {
public:
    static T* GetInstance() {
        if (!instance_) {
            T* created = new T();
            instance_ = created;
            static_cast<cSingletonImpl*>(created)->Register();
        }
        return instance_;
    }

    void ResetInstance() override { instance_ = nullptr; }

private:
    static inline T* instance_ = nullptr;
};

// The singleton part as a base of its own, possibly behind another base of T (an interface
// that comes first in the object).
template <class T>
using cSingleton = cSingletonImpl<T, cSingletonBase>;
template <class T>
using cIntSingleton = cSingletonImpl<T, cSingletonBase>;

// Destroys the registered singletons from the last one created to the first; a singleton created
// meanwhile is destroyed in the same pass.
void singletonDestroyAll();
