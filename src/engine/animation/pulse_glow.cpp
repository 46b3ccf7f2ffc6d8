/*
 * Starts a fade-out on three named glows, each of which hands over to an endlessly repeating swing
 * when it ends.
 */
#include "src/engine/animation/pulse_glow.h"

#include "engine/core/log/crash_report.h"
#include "src/engine/animation/animate.h"
#include "src/engine/transform_actor.h"
#include "src/engine/window.h"

namespace Engine::Utils {

namespace {

constexpr float kSwingSeconds = 3.0f;

struct Glow {
    const char* name;
    float seconds;
};

}  // namespace

void PulseGlow(Window* window) {
    for (Glow glow : {Glow{"Glow_0", 2.0f}, Glow{"Glow_2", 3.0f}, Glow{"Glow_1", 4.0f}}) {
        Actor* actor = window->GetRoot()->FindChild(glow.name, true);
        QZ_ASSERT(actor != nullptr);
        // The fade ends at alpha 0, so the first swing rises to 255; differing fade times keep the
        // three out of step.
        AnimateColor(actor, Color::FromArgb(0xFFFFFFFF), Color::FromArgb(0x00FFFFFF), glow.seconds, kLinear,
                     GlowSwing(kSwingSeconds));
    }
}

}  // namespace Engine::Utils
