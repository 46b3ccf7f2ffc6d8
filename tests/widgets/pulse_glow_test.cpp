// The menu glows: each fades out at its own pace under the window's root layer, then swings
// between transparent and opaque every three seconds.
#include "src/engine/animation/pulse_glow.h"

#include <gtest/gtest.h>

#include "src/engine/transform_actor.h"
#include "src/engine/window.h"

namespace {

Engine::Actor* AddGlow(Engine::Window& window, const char* name) {
    auto* glow = new Engine::TransformActor;
    glow->Name = name;
    window.GetRoot()->InsertChild(glow, 0);
    return glow;
}

TEST(PulseGlow, TheGlowsFadeOverTwoThreeAndFourSecondsThenSwingEveryThree) {
    Engine::Window window;
    auto* holder = new Engine::TransformActor;  // the glows may sit deeper in the layout
    window.GetRoot()->InsertChild(holder, 0);
    Engine::Actor* glows[] = {AddGlow(window, "Glow_0"), AddGlow(window, "Glow_1"), nullptr};
    glows[2] = new Engine::TransformActor;
    glows[2]->Name = "Glow_2";
    holder->InsertChild(glows[2], 0);
    Engine::Utils::PulseGlow(&window);
    struct Moment {
        float seconds;
        int alpha[3];
    };
    const Moment moments[] = {{1.0f, {127, 191, 170}}, {2.0f, {0, 127, 85}},   {3.0f, {85, 63, 0}},
                              {4.0f, {170, 0, 85}},    {5.0f, {255, 85, 170}}, {6.0f, {170, 170, 255}}};
    float now = 0.0f;
    for (const Moment& moment : moments) {
        window.GetRoot()->Update(moment.seconds - now);
        now = moment.seconds;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(glows[k]->Color.a, moment.alpha[k], 1) << "Glow_" << k << " at " << now << " s";
    }
}

TEST(PulseGlowDeathTest, AWindowWithoutTheSecondGlowIsFatal) {
    EXPECT_DEATH(
        {
            Engine::Window window;
            AddGlow(window, "Glow_0");
            AddGlow(window, "Glow_2");
            Engine::Utils::PulseGlow(&window);
        },
        "actor != nullptr");
}

}  // namespace
