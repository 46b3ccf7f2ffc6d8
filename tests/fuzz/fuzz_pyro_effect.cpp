// Our particle kit on an arbitrary effect file: it is refused, or every emitter it holds runs,
// moves and draws within its cap and in batches the vertex buffer holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/particles/effect_definition.h"
#include "engine/platform/particles/pyro_library.h"
#include "tests/support/pyro_recording_device.h"

namespace {

using namespace PyroParticles;

constexpr char kEffectPath[] = "fuzz.pyro";

// Files from memory: the input under the effect's path, a few bytes under any other; every
// bitmap decodes to 2 x 2 white pixels.
PyroHost MemoryHost(const uint8_t* data, size_t size) {
    PyroHost host;
    // Captures the pointer, not the bytes, so the host may be used only while the fuzzer's input
    // lives.
    host.readFile = [data, size](const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
        if (path != kEffectPath) {
            bytes.assign(4, 0);
            return true;
        }
        if (size > maxBytes) return false;
        bytes.assign(data, data + size);
        return true;
    };
    host.decodeBitmap = [](const std::string&, const std::vector<uint8_t>&, PyroBitmap& bitmap) {
        // 2 x 2 pixels of four bytes make the 16 bytes.
        bitmap = {2, 2, std::vector<uint8_t>(16, 0xFF)};
        return true;
    };
    host.log = [](const std::string&) {};
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Declared before the library, so it is destroyed after the library that was given its
    // address.
    test::PyroRecordingDevice device;
    const std::unique_ptr<IPyroParticleLibrary> library(
        CreateParticleLibrary(kPyroVersion, kOptionCopyingBuffers, MemoryHost(data, size)));
    if (library->Init(&device, 0) != 0) __builtin_trap();
    IPyroFile* file = library->LoadPyroFile(kEffectPath);
    if (file == nullptr) return 0;
    if (file->CreateTextures() != 0) __builtin_trap();
    std::vector<IPyroParticleEmitter*> emitters;
    for (int i = 0; i < file->GetNumEmitters(); ++i) {
        emitters.push_back(file->CreateEmitter(file->GetEmitter(i)->GetName()));
        // The name came from the file itself, so failing to create that emitter is a fault, not a
        // refusal.
        if (emitters.back() == nullptr) __builtin_trap();
    }
    // As rows applied to (x, y, z, 1), a quarter turn at double size, then a shift: (1, 0) goes to
    // (300, 202).
    const float turned[3][4] = {{0, -2, 0, 300}, {2, 0, 0, 200}, {0, 0, 1, 0}};
    float clock = 0;
    for (int step = 0; step < 8; ++step) {
        for (IPyroParticleEmitter* emitter : emitters) {
            if (step % 2 == 0) {
                emitter->Move(clock, 0.25f, 40.0f * step, 10.0f, 0, step > 2);
            } else {
                emitter->SetTransformMatrix(turned);
                emitter->MoveWithTransform(clock, 0.25f);
            }
            emitter->Update(clock, 0.25f);
            // The clock advances per emitter, not per step: with three emitters, each one sees it
            // jump by 0.75 between its updates of 0.25.
            clock += 0.25f;
        }
    }
    for (IPyroParticleEmitter* emitter : emitters) emitter->Render();
    size_t quads = 0;
    for (const test::PyroDraw& draw : device.draws) {
        // Each batch starts at quad 0 and holds at least one quad, so an empty draw is a fault
        // too.
        if (draw.firstQuad != 0 || draw.quadCount < 1 || draw.quadCount > PyroGraphics::kBufferQuads)
            __builtin_trap();
        quads += static_cast<size_t>(draw.quadCount);
    }
    // Each emitter rendered once, so two emitters may draw at most 2 * kMaxParticles quads
    // together.
    if (quads > emitters.size() * kMaxParticles) __builtin_trap();
    // Emitters go before the file they were created from, and the library last, when its pointer
    // leaves scope.
    for (IPyroParticleEmitter* emitter : emitters) emitter->Destroy();
    file->Destroy();
    return 0;
}
