/*
 * Keeps the one particle library and its graphics device, from grInitPyro until grDonePyro. If
 * either the creation or the start of the library fails, both pointers end up null, which is how
 * callers see that the kit is off.
 */
#include "engine/media/particles/pyro.h"

#include <memory>

#include "engine/core/log/log.h"
#include "engine/media/particles/pyro_device.h"
#include "engine/media/particles/pyro_host.h"

namespace {

struct PyroGlobals {
    std::unique_ptr<PyroParticles::IPyroParticleLibrary> library;
    std::unique_ptr<PyroParticles::CPyroGraphics> device;
};

PyroGlobals& globals() {
    static PyroGlobals g;
    return g;
}

}  // namespace

void grInitPyro() {
    PyroGlobals& g = globals();
    g.library.reset(PyroParticles::CreateParticleLibrary(
        PyroParticles::kPyroVersion, PyroParticles::kOptionCopyingBuffers, grMakePyroHost()));
    if (!g.library) {
        logPrintf("The particle kit could not be created; effects are not shown");
        return;
    }
    g.device = std::make_unique<PyroParticles::CPyroGraphics>();
    if (g.library->Init(g.device.get(), 0) != PyroParticles::PyroGraphics::kResultOk) grDonePyro();
}

void grDonePyro() {
    PyroGlobals& g = globals();
    // Done runs while the device still exists, because Init gave the library a plain pointer to
    // it. A repeated call finds null and does nothing.
    if (g.library) g.library->Done();
    g.library.reset();
    g.device.reset();
}

PyroParticles::IPyroParticleLibrary* grGetPyroLibrary() {
    return globals().library.get();
}
