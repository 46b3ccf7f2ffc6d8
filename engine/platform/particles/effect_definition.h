#pragma once
// An effect file as read (FORMAT.md): its bitmaps and its emitters' parameters, all checked
// against the limits below.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/particles/pyro_library.h"

namespace PyroParticles {

constexpr int kEffectVersion = 1;
constexpr size_t kMaxEffectBytes = 256 * 1024;
constexpr size_t kMaxBitmapBytes = 8 * 1024 * 1024;
constexpr int kMaxBitmaps = 16;
constexpr int kMaxBitmapSide = 1024;
constexpr int kMaxEmitters = 32;
constexpr int kMaxNameLength = 64;
constexpr int kMaxParticles = 10000;  // per emitter
constexpr float kMaxRate = 10000;     // particles per second
constexpr float kMinLife = 0.001f, kMaxLife = 60;
constexpr float kMaxSpeed = 10000;  // pixels per second, also gravity in pixels per second squared
constexpr float kMaxAngle = 3600;   // degrees, also spin in degrees per second
constexpr float kMaxSize = 1024;    // pixels, also the spawn shape's extent
constexpr float kMaxEmissionTime = 3600;

struct Range {
    float min = 0, max = 0;
};

struct Colour {
    float red = 1, green = 1, blue = 1, alpha = 1;
};

enum class SpawnShape { Point, Circle, Box };

struct EmitterDefinition final : IPyroEmitterPrototype {
    const char* GetName() const override { return name.c_str(); }

    std::string name;
    int bitmap = 0;  // index into EffectDefinition::bitmaps
    int blendSource = PyroGraphics::BlendFactor::SourceAlpha;
    int blendDestination = PyroGraphics::BlendFactor::InverseSourceAlpha;
    float rate = 0;
    int cap = 0;
    Range life;
    Range speed;
    float direction = 0;  // degrees; 0 to the right, 90 down the screen
    float spread = 0;     // degrees, the whole width of the cone
    float gravityX = 0, gravityY = 0;
    Range startSize, endSize;
    Range spin;
    Colour startColour, endColour;
    SpawnShape shape = SpawnShape::Point;
    float radius = 0;             // of a circle
    float width = 0, height = 0;  // of a box
    float emissionTime = std::numeric_limits<float>::infinity();
    uint32_t seed = 0;
};

struct BitmapReference {
    std::string name;
    std::string path;
};

struct EffectDefinition {
    std::vector<BitmapReference> bitmaps;
    std::vector<EmitterDefinition> emitters;
};

}  // namespace PyroParticles
