/*
 * Turns a weather record into a particle system that is ready to start. CreateWeather picks the
 * record by type, has WeatherParams parse its texts into particle parameters, then sets up the
 * system and lays a grid of emitters over the emission area. Emitters stay inactive until the
 * system's Start is called.
 */
#include "src/level/weather/weather.h"

#include <cmath>

#include "engine/core/log/log.h"
#include "src/engine/utils/split.h"
#include "src/level/weather/custom_particle_system.h"
#include "src/level/weather/emitter.h"

namespace Game {

namespace {

constexpr double kPi = 3.14159;
constexpr float kScreenWidth = 1366.0f;
constexpr int kScreenHeight = 768;
constexpr float kPageOffset = 171.0f;
constexpr float kSwayThreshold = 0.01f;
// Far beyond what a screen shows; a bigger grid is a broken record.
constexpr long kMostEmitters = 4096;

// Names must match exactly, case included. The result points into the settings, so it is valid
// only as long as they are.
const ParticleSettings* RecordOf(const WeatherSettings& settings, const std::string& type) {
    if (type == "Rain") return &settings.Rain;
    if (type == "Snow") return &settings.Snow;
    if (type == "Smoke") return &settings.Smoke;
    return nullptr;
}

}  // namespace

CustomParticleParams WeatherParams(const ParticleSettings& record) {
    CustomParticleParams params;
    params.speedRange = Engine::Utils::ParseVector2(record.SpeedRange);
    params.lifeRange = Engine::Utils::ParseVector2(record.LifeTimeRange);
    params.scaleRange = Engine::Utils::ParseVector2(record.ScaleRange);
    const double angle = static_cast<double>(record.SpeedDir) * kPi / 180.0;
    params.direction = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    params.scaleSpeed = Engine::Utils::ParseVector2(record.ScaleSpeed);
    params.scaleChangeTime = record.ScaleChangeTime;
    params.spriteId = record.SpriteId;
    params.deviation = Engine::Utils::ParseVector2(record.Deviation);
    params.shadeSpriteId = record.ShadeSpriteId;
    params.appearTime = record.AppearTime;
    params.shadeDelay = record.ShadeDelay;
    const Deku2D::Vector2 deviation = params.deviation;
    // An amplitude at or below the threshold, negative ones included, gives no sway on its axis;
    // with neither axis above it the function stays empty and particles skip the call.
    if (deviation.x > kSwayThreshold || deviation.y > kSwayThreshold) {
        // The deviation is captured by value because the function is copied into particles and
        // outlives this call. Sideways sway starts at zero (sine), vertical sway at its full
        // amplitude (cosine).
        params.sway = [deviation](float age) {
            const double a = static_cast<double>(age);
            return Deku2D::Vector2{
                deviation.x > kSwayThreshold ? static_cast<float>(std::sin(a) * deviation.x) : 0.0f,
                deviation.y > kSwayThreshold ? static_cast<float>(std::cos(a) * deviation.y) : 0.0f};
        };
    }
    return params;
}

CustomParticleSystem* CreateWeather(const WeatherSettings& settings, const std::string& type) {
    const ParticleSettings* record = RecordOf(settings, type);
    if (record == nullptr) return nullptr;
    const int columns = record->EmittersCols, rows = record->EmittersRows;
    // A grid of 100 x 50 makes 5000 and is refused. Zero or negative counts pass, and the loops
    // below then create no emitter and never divide by them.
    if (columns > 0 && rows > 0 && static_cast<long>(columns) * rows > kMostEmitters) {
        logPrintf("Weather %s: %d x %d emitters are more than %ld; no weather", type.c_str(), columns, rows,
                  kMostEmitters);
        return nullptr;
    }
    const CustomParticleParams params = WeatherParams(*record);
    auto* system = new CustomParticleSystem;
    system->Setup(params);
    const Deku2D::Vector2 interval = Engine::Utils::ParseVector2(record->EmitTimeRange);
    // Slanting flight either way widens the area by the drift over the screen's height.
    const float widening = kScreenHeight * std::fabs(params.direction.x);
    const float width = kScreenWidth + widening;
    for (int u = 0; u < columns; ++u) {
        for (int i = 0; i < rows; ++i) {
            auto* emitter = new Emitter(system, interval.x, interval.y);
            // Odd rows sit half a column to the left.
            emitter->SetPosition(
                {static_cast<float>(u) * width / static_cast<float>(columns) -
                     static_cast<float>(i % 2) * (width / 2.0f) / static_cast<float>(columns),
                 static_cast<float>(i * (kScreenHeight / rows))});
            system->AddEmitter(emitter);
        }
    }
    // Half of the widening goes to each side: with 384 the system starts at -171 - 192 = -363.
    system->SetPosition({-kPageOffset - widening * 0.5f, 0.0f});
    return system;
}

}  // namespace Game
