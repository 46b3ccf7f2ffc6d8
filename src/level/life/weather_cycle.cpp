// The weather cycle: the level's weather starts after its delay, lasts its duration, and the
// next delay is drawn. One test per frame, so a start and its stop never share a frame.
#include "src/data/level_settings.h"
#include "src/engine/sound_actor.h"
#include "src/engine/utils/random.h"
#include "src/level/game_screen.h"
#include "src/level/weather/custom_particle_system.h"

void GameScreen::UpdateWeather(float dt) {
    if (weather_ == nullptr) return;
    weatherClock_ += dt;
    if (weatherClock_ <= weatherDelay_) return;
    if (!weatherActive_) {
        weather_->Start();
        if (weatherSound_ != nullptr) weatherSound_->Play();
        weatherActive_ = true;
        return;
    }
    weatherActiveClock_ += dt;
    if (weatherActiveClock_ <= weatherDuration_) return;
    weather_->Stop();
    if (weatherSound_ != nullptr) weatherSound_->Stop();
    weatherActive_ = false;
    weatherClock_ = 0.0f;
    weatherActiveClock_ = 0.0f;
    weatherDelay_ = Game::DrawRandomWait({weatherNextMin_, weatherNextMax_}, &Engine::Utils::StandardRandom);
}
