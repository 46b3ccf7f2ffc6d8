/*
 * Keeps a program-wide list of bare pointers to device-dependent resources and passes device loss
 * and recovery on to them. Unloading leaves the entries registered so that a later restore reaches
 * them, whereas the delete pass empties the list.
 */
#include "engine/media/render/managed_resource.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/log/log.h"

namespace {

void logResource(const char* format, const gManagedResource* resource) {
    // ToString hands over a new[] array, so the array form of unique_ptr must free it.
    const std::unique_ptr<char[]> name(resource->ToString());
    gerrPrintf(format, name.get());
}

}  // namespace

char* gManagedResource::ToString() const {
    static constexpr char kUnnamed[] = "Resiurce unidentified: pls override gManagedResource::ToString";
    char* copy = new char[sizeof kUnnamed];
    std::memcpy(copy, kUnnamed, sizeof kUnnamed);
    return copy;
}

gResman& gResman::Instance() {
    static gResman instance;
    return instance;
}

gResman::~gResman() {
    DeleteAllResources(false);
}

void gResman::Register(gManagedResource* resource) {
    resources_.push_back(resource);
}

void gResman::Unregister(gManagedResource* resource) {
    std::erase(resources_, resource);
}

void gResman::UnloadAllResources(bool report) {
    for (gManagedResource* resource : resources_) {
        if (report) logResource("gResman::UnloadAllResources resource left: %s", resource);
        resource->EnsureUnloaded();
    }
}

void gResman::RestoreAllResources() {
    // A resource whose Restore fails stays marked unloaded, so the next call tries it again.
    for (gManagedResource* resource : resources_) resource->EnsureRestored();
}

void gResman::DeleteAllResources(bool deleteThem) {
    // Swapping empties the registry first, so an Unregister made from an Unload or a destructor
    // cannot disturb this loop.
    std::vector<gManagedResource*> resources;
    resources.swap(resources_);
    for (gManagedResource* resource : resources) {
        logResource("gResman::DeleteAllResources resource left: %s", resource);
        resource->EnsureUnloaded();
        if (deleteThem) delete resource;
    }
}
