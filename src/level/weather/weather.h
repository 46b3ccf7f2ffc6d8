#pragma once
// The level's weather from the game settings' record that its WeatherType names.
#include <string>

#include "src/data/game_settings.h"
#include "src/level/weather/custom_particle_params.h"

namespace Game {

class CustomParticleSystem;

// The record's ranges, direction (SpeedDir in degrees) and sway as particle parameters.
CustomParticleParams WeatherParams(const ParticleSettings& record);
// The system of "Rain", "Snow" or "Smoke", stopped, with its emitters spread over the emission
// area (the 1366-pixel screen widened for slanting flight) and placed so that the area starts 171
// pixels left of the page; null for any other type, and (with a log line) for a record asking
// for more emitters than the screen could use. The caller owns it.
CustomParticleSystem* CreateWeather(const WeatherSettings& settings, const std::string& type);

}  // namespace Game
