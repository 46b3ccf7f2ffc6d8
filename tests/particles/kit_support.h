#pragma once
// The particle kit's tests run in a folder of their own holding a copy of the sample effects
// (res/fx/), found through the engine's file manager as the program finds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/fs/fs_object.h"
#include "engine/platform/particles/pyro_library.h"
#include "tests/support/headless.h"

namespace test {

class EffectFolder {
public:
    EffectFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder_.Path());
        std::filesystem::create_directories("res");
        std::filesystem::copy(std::filesystem::path(WAYFORGE_SOURCE_DIR) / "assets/res/fx", "res/fx",
                              std::filesystem::copy_options::recursive);
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    }
    ~EffectFolder() { std::filesystem::current_path(previous_); }

    // Writes a file below the folder and answers its relative path.
    std::string Write(const std::string& path, const std::string& text) const {
        folder_.Write(path, text);
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        return path;
    }

private:
    TempFolder folder_;
    std::filesystem::path previous_;
};

// An effect file's object and one instance of each of its emitters, destroyed together.
struct RunningEffect {
    PyroParticles::IPyroFile* file = nullptr;
    std::vector<PyroParticles::IPyroParticleEmitter*> emitters;

    explicit RunningEffect(PyroParticles::IPyroParticleLibrary& library, const std::string& path)
        : file(library.LoadPyroFile(path.c_str())) {
        if (file == nullptr) return;
        file->CreateTextures();
        for (int i = 0; i < file->GetNumEmitters(); ++i)
            emitters.push_back(file->CreateEmitter(file->GetEmitter(i)->GetName()));
    }
    ~RunningEffect() {
        for (PyroParticles::IPyroParticleEmitter* emitter : emitters) emitter->Destroy();
        if (file != nullptr) file->Destroy();
    }
    RunningEffect(const RunningEffect&) = delete;
    RunningEffect& operator=(const RunningEffect&) = delete;

    // Steps every emitter at (x, y) with the clock advancing once per emitter, as the
    // particle-system actor runs effects.
    void Run(float x, float y, int steps, float dt, float* clock) {
        for (int step = 0; step < steps; ++step) {
            for (PyroParticles::IPyroParticleEmitter* emitter : emitters) {
                emitter->Move(*clock, dt, x, y, 0, true);
                emitter->Update(*clock, dt);
                *clock += dt;
            }
        }
    }
    void Render() {
        for (PyroParticles::IPyroParticleEmitter* emitter : emitters) emitter->Render();
    }
};

}  // namespace test
