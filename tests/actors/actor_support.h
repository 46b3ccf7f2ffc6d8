#pragma once
// Actors that write what happens to them into a shared log, for the order of drawing, updates
// and hit tests.
#include <string>
#include <vector>

#include "src/engine/transform_actor.h"

namespace test {

using EventLog = std::vector<std::string>;

class ProbeActor : public Engine::TransformActor {
public:
    ProbeActor(const std::string& name, EventLog* log) : log_(log) { SetName(name); }

    void Draw() override { log_->push_back("draw " + Name); }
    void Update(float dt) override {
        log_->push_back("update " + Name);
        Actor::Update(dt);
    }
    bool HitTest(const Deku2D::Vector2& point) override {
        log_->push_back("hit " + Name);
        return Actor::HitTest(point);
    }

private:
    EventLog* log_;
};

}  // namespace test
