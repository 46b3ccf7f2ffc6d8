#pragma once
// Device-dependent resources that are unloaded when the device is lost and restored afterwards,
// and their program-wide registry.
#include <vector>

#include "engine/media/render/ref_counter.h"

class gManagedResource : public gRefCounter {
public:
    // A new heap string naming the resource; the caller frees it with delete[].
    virtual char* ToString() const;
    virtual bool Restore() { return true; }
    virtual void Unload() {}

    void EnsureRestored() {
        if (!loaded_) loaded_ = Restore();
    }
    void EnsureUnloaded() {
        if (loaded_) Unload();
        loaded_ = false;
    }
    bool IsLoaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

// Holds no reference to its resources.
class gResman {
public:
    static gResman& Instance();

    void Register(gManagedResource* resource);
    void Unregister(gManagedResource* resource);
    void UnloadAllResources(bool report);
    void RestoreAllResources();
    void DeleteAllResources(bool deleteThem);

private:
    ~gResman();
    std::vector<gManagedResource*> resources_;
};
