/*
 * Each case applies two changes to separate copies of the same base states, builds a pipeline key
 * from both copies, and checks whether the keys agree as the case demands. The shared cases vary a
 * state that cannot affect the result, so the key has to normalise it away. The others vary one
 * that does, so the key has to keep it. Equality and the packed form are held to the same answer.
 */
#include <gtest/gtest.h>

#include "engine/platform/gpu/gl_pipeline.h"

using namespace platform::gpu;

namespace {

// Stage 0 modulates its texture with the diffuse colour; stage 1 is off; specular on.
struct States {
    StageStates stages[kStageCount] = {{TextureOp::Modulate, TextureArg::Texture, TextureArg::Diffuse,
                                        TextureOp::Modulate, TextureArg::Texture, TextureArg::Diffuse, true},
                                       {TextureOp::Disable, TextureArg::Current, TextureArg::Texture,
                                        TextureOp::Disable, TextureArg::Current, TextureArg::Texture, false}};
    bool specular = true;
    bool alphaTest = false;
    uint32_t alphaFunc = Compare::Greater;
};

using Change = void (*)(States&);

// Two changes of the same states and whether they must share a program.
struct Case {
    const char* what;
    // Both run on their own fresh States, so the second never sees what the first changed.
    Change first, second;
    bool same;
};

void none(States&) {}

TEST(PipelineKey, StatesShareAProgramExactlyWhenTheyComputeTheSameColour) {
    const Case cases[] = {
        {"the other states of a disabled stage", none,
         [](States& s) {
             // Stage 1 is already disabled in the base states, so none of these three may reach
             // the key.
             s.stages[1].colorArg1 = TextureArg::Diffuse;
             s.stages[1].alphaOp = TextureOp::Add;
             s.stages[1].hasTexture = true;
         },
         true},
        {"the stages after a disabled stage 0", [](States& s) { s.stages[0].colorOp = TextureOp::Disable; },
         [](States& s) {
             // Both sides switch stage 0 off. The Add on stage 1 must then be ignored too, because
             // a disabled stage ends the chain.
             s.stages[0].colorOp = TextureOp::Disable;
             s.stages[1].colorOp = TextureOp::Add;
         },
         true},
        {"the argument a selection does not read",
         [](States& s) { s.stages[0].colorOp = TextureOp::SelectArg1; },
         [](States& s) {
             s.stages[0].colorOp = TextureOp::SelectArg1;
             s.stages[0].colorArg2 = TextureArg::Specular;
         },
         true},
        {"a texture the stage does not read",
         [](States& s) { s.stages[0].colorOp = s.stages[0].alphaOp = TextureOp::SelectArg2; },
         [](States& s) {
             // Colour and alpha both have to select the diffuse argument. If alpha still
             // modulated, it would read the texture and hasTexture would count.
             s.stages[0].colorOp = s.stages[0].alphaOp = TextureOp::SelectArg2;
             s.stages[0].hasTexture = false;
         },
         true},
        {"an unknown operation, which modulates", none, [](States& s) { s.stages[0].colorOp = 99; }, true},
        {"an unknown argument, which is the current colour",
         [](States& s) { s.stages[0].colorArg2 = TextureArg::Current; },
         [](States& s) { s.stages[0].colorArg2 = 99; }, true},
        {"the comparison of a disabled alpha test", none, [](States& s) { s.alphaFunc = Compare::Less; },
         true},
        {"an alpha test that always passes", none,
         [](States& s) {
             s.alphaTest = true;
             s.alphaFunc = Compare::Always;
         },
         true},
        {"another operation", none, [](States& s) { s.stages[0].colorOp = TextureOp::Add; }, false},
        {"another alpha operation", none, [](States& s) { s.stages[0].alphaOp = TextureOp::SelectArg1; },
         false},
        {"a read texture missing", none, [](States& s) { s.stages[0].hasTexture = false; }, false},
        {"the specular addition", none, [](States& s) { s.specular = false; }, false},
        {"the second stage", none, [](States& s) { s.stages[1].colorOp = TextureOp::Modulate; }, false},
        {"the alpha test's comparison",
         [](States& s) {
             // The test is on in both changes, since a comparison counts only while the test is
             // enabled.
             s.alphaTest = true;
             s.alphaFunc = Compare::Greater;
         },
         [](States& s) {
             s.alphaTest = true;
             s.alphaFunc = Compare::GreaterEqual;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        States first, second;
        c.first(first);
        c.second(second);
        const PipelineKey a = MakePipelineKey(first.stages, first.specular, first.alphaTest, first.alphaFunc);
        const PipelineKey b =
            MakePipelineKey(second.stages, second.specular, second.alphaTest, second.alphaFunc);
        EXPECT_EQ(a == b, c.same);
        // Distinct keys that packed to one value would pass the line above and fail here.
        EXPECT_EQ(a.Packed() == b.Packed(), c.same);
    }
}

}  // namespace
