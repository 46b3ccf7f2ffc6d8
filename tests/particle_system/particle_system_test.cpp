// The particle-system actor on our particle kit (no renderer: the kit simulates, and its
// bitmaps get no textures): paths, loading, the warm-up, the time-out, bad layout values,
// clones and the kit being off. The program runs under the leak checker.
#include "src/engine/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/media/particles/pyro.h"
#include "mflect/property_info.h"
#include "tests/particles/kit_support.h"
#include "tests/support/linked_registry.h"
#include "tests/support/reflection_documents.h"

namespace {

// Registered while the program's statics are initialised, so that the environment is set up before
// the first test runs. The test framework takes ownership of the object; the pointer exists only
// to make the call happen and nothing reads it.
[[maybe_unused]] testing::Environment* const linkedRegistry =
    testing::AddGlobalTestEnvironment(new test::LinkedRegistry);

using Engine::ParticleSystem;

// A single emitter, so the effect's clock moves by exactly one dt per update. The sample "sparks"
// effect has two and moves by two, which is why the expected step counts below differ between
// them.
constexpr const char* kOneEmitter = R"({"version": 1, "bitmaps": {"spark": "res/fx/spark.png"},
    "emitters": [{"name": "only", "bitmap": "spark", "rate": 50, "cap": 100, "life": [0.5, 1],
                  "size": {"start": [4, 4], "end": [1, 1]}}]})";

// A child that counts its updates: the warm-up updates the whole subtree once per step.
class UpdateCounter : public Engine::Actor {
public:
    void Update(float dt) override {
        ++updates;
        // Passing the call on keeps the ordinary actor update going for anything below the
        // counter.
        Actor::Update(dt);
    }
    int updates = 0;
};

class ParticleSystemActor : public testing::Test {
protected:
    void SetUp() override {
        // Written before the kit starts. folder_ is a member, so the folder is already current
        // here and stays so until after TearDown.
        folder_.Write("res/fx/one.pyro", kOneEmitter);
        grInitPyro();
        ASSERT_NE(grGetPyroLibrary(), nullptr);
    }
    // Runs after the test body's own effects have been destroyed, so the kit stops with none of
    // them left.
    void TearDown() override { grDonePyro(); }

    // A loaded effect of res/fx/<name>.pyro; counter (when given) is a child that was in place
    // during the first warm-up.
    static std::unique_ptr<ParticleSystem> Loaded(const char* name, float timeskip, float timeout = 0,
                                                  UpdateCounter** counter = nullptr) {
        auto effect = std::make_unique<ParticleSystem>();
        auto* child = new UpdateCounter();
        // The effect owns the child from here on, so the counter handed back to the caller is
        // valid only while the effect lives.
        effect->AddChild(child);
        if (counter != nullptr) *counter = child;
        effect->SetPyroPath(name);
        // Both times have to be set before Load, because loading runs the warm-up and reads
        // Timeskip for it.
        effect->Timeskip = timeskip;
        effect->Timeout = timeout;
        effect->Load();
        return effect;
    }

    test::EffectFolder folder_;
};

TEST_F(ParticleSystemActor, RegisteredUnderTransformActorWithItsThreeKeys) {
    const mflect::type_info& record = test::Record("ParticleSystem");
    EXPECT_EQ(record.base(), &test::Record("TransformActor"));
    EXPECT_EQ(record.properties().size(), 3u);
    const struct {
        const char* key;
        const char* valueType;
        bool hasDefault;
    } keys[] = {{"PyroPath", "string", false}, {"Timeout", "float", true}, {"Timeskip", "float", true}};
    ParticleSystem fresh;
    // PyroPath carries no default attribute. The two times do, and a freshly made actor must
    // already hold those defaults.
    for (const auto& key : keys) {
        const mflect::property_info* property = record.find_property_info(key.key);
        ASSERT_NE(property, nullptr) << key.key;
        EXPECT_STREQ(property->type_name(), key.valueType) << key.key;
        EXPECT_EQ(property->flags(), 0u) << key.key;
        const auto* attribute = mflect::find_default_attribute(property);
        ASSERT_EQ(attribute != nullptr, key.hasDefault) << key.key;
        if (attribute != nullptr) {
            EXPECT_TRUE(attribute->is_default(&fresh)) << key.key;
        }
    }
    EXPECT_EQ(fresh.GetTypeInfo(), &record);
    // A new actor starts stopped and unloaded, so nothing moves until it has been loaded and
    // SetStopped(false) called.
    EXPECT_TRUE(fresh.IsStopped());
    EXPECT_FALSE(fresh.IsLoaded());

    ParticleSystem read;
    test::Read(&read, "ParticleSystem",
               R"({"PyroPath": "sparks", "Timeout": "3", "Timeskip": "1.5", "Position": {"X": "4"}})");
    // Reading goes through the same path lookup as SetPyroPath: the short name "sparks" comes out
    // as a full path. The numbers arrive as strings and are converted, and Position comes from the
    // base type's record.
    EXPECT_EQ(read.PyroPath, "res/fx/sparks.pyro");
    EXPECT_EQ(read.Timeout, 3.0f);
    EXPECT_EQ(read.Timeskip, 1.5f);
    EXPECT_EQ(read.Position.x, 4.0f);
}

TEST_F(ParticleSystemActor, PathsFallBackToTheEffectsFolderThenToTheMissingEffect) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {{"res/fx/one.pyro", "res/fx/one.pyro"},
                 {"sparks", "res/fx/sparks.pyro"},
                 {"smoke", "res/fx/missing.pyro"},
                 {"", "res/fx/missing.pyro"}};
    // An existing path is kept and a short name gets the folder and extension. "smoke" is the name
    // of an emitter in the sparks effect but of no effect file, so it ends at the missing effect.
    for (const auto& c : cases) {
        ParticleSystem effect;
        effect.SetPyroPath(c.name);
        EXPECT_EQ(effect.GetPyroPath(), c.path) << c.name;
    }
}

TEST_F(ParticleSystemActor, LoadingMakesOneEmitterPerPrototypeAndLeavesTheEffectStopped) {
    // Timeskip 0 means no warm-up, so the clock starts at exactly 0. Timeout 0 sets no limit: the
    // clock may reach 1.0 below without being rewound.
    auto effect = Loaded("sparks", 0);
    EXPECT_TRUE(effect->IsLoaded());
    EXPECT_TRUE(effect->IsStopped());
    EXPECT_EQ(effect->GetEmitterCount(), 2);
    effect->Update(0.5f);
    EXPECT_EQ(effect->GetTime(), 0.0f);  // stopped: the clock stands
    effect->SetStopped(false);
    effect->Update(0.5f);
    EXPECT_FLOAT_EQ(effect->GetTime(), 1.0f);  // once per emitter
    effect->Unload();
    EXPECT_FALSE(effect->IsLoaded());
    EXPECT_EQ(effect->GetEmitterCount(), 0);
}

TEST_F(ParticleSystemActor, TheWarmUpStepsUntilTheClockReachesTimeskip) {
    // A warm-up step is 0.02 s per emitter: 2 / 0.02 = 100 steps for one emitter, 2 / 0.04 = 50
    // for two. A Timeskip of 0.03 lies between steps, so the second step carries the clock past it
    // to 0.04.
    const struct {
        const char* effect;
        float timeskip;
        int steps;
        float clock;
    } cases[] = {
        {"one", 2, 100, 2},       {"sparks", 2, 50, 2},  // the clock moves once per emitter
        {"one", 0.03f, 2, 0.04f}, {"one", 0, 0, 0},
        {"missing", 1, 0, 0},  // no emitters: the clock stands, so there is no warm-up
    };
    for (const auto& c : cases) {
        UpdateCounter* counter = nullptr;
        auto effect = Loaded(c.effect, c.timeskip, 0, &counter);
        // The missing effect counts as loaded too; it just has no emitters. Since its clock can't
        // move, a loop waiting for the clock alone would not end.
        ASSERT_TRUE(effect->IsLoaded()) << c.effect;
        EXPECT_EQ(counter->updates, c.steps) << c.effect << " " << c.timeskip;
        EXPECT_NEAR(effect->GetTime(), c.clock, 1e-4) << c.effect << " " << c.timeskip;
        EXPECT_TRUE(effect->IsStopped()) << c.effect;
        // Cleared so that the count after Restart is that of the second warm-up alone.
        counter->updates = 0;
        effect->SetStopped(false);
        // Restart rewinds and warms up again with the same number of steps. The effect is running
        // at this point, and must still be running afterwards although loading leaves it stopped.
        effect->Restart();
        EXPECT_EQ(counter->updates, c.steps) << c.effect << " " << c.timeskip;
        EXPECT_FALSE(effect->IsStopped()) << c.effect;  // the flag is kept
    }
}

TEST_F(ParticleSystemActor, TheTimeoutStopsAndRewindsTheEffectOnceTheClockPassesWarmUpPlusTimeout) {
    // Warm-up 2 plus timeout 3 puts the limit at 5 on the effect's clock.
    auto effect = Loaded("one", 2, 3);
    effect->SetStopped(false);
    float before = effect->GetTime();
    int updates = 0;
    // The bound of 1000 ends the loop even when the timeout doesn't fire. before keeps the clock
    // from just ahead of the update that stops the effect, since the rewind has overwritten it by
    // the time the loop ends.
    for (; !effect->IsStopped() && updates < 1000; ++updates) {
        before = effect->GetTime();
        effect->Update(0.07f);
    }
    // After 42 updates the clock is at 4.94, still below the limit; the 43rd takes it to 5.01.
    EXPECT_EQ(updates, 43);  // 2 + 43 * 0.07 = 5.01
    EXPECT_LE(before, 5.0f);
    EXPECT_NEAR(effect->GetTime(), 2.0f, 1e-4);  // back at the warm-up's end
    // The effect is stopped now, so a further update must leave the clock where the rewind put it.
    effect->Update(0.07f);
    EXPECT_NEAR(effect->GetTime(), 2.0f, 1e-4);
}

TEST_F(ParticleSystemActor, ATimeoutShorterThanAStepStopsAtTheFirstUpdateAfterTheWarmUp) {
    // With -1 the limit is 1 - 1 = 0, which the clock passes during the warm-up itself. The
    // warm-up must still run its full 25 steps of 0.04, so the limit counts only afterwards.
    for (const float timeout : {-1.0f, 0.01f}) {
        UpdateCounter* counter = nullptr;
        auto effect = Loaded("sparks", 1, timeout, &counter);
        EXPECT_EQ(counter->updates, 25) << timeout;
        EXPECT_TRUE(effect->IsStopped()) << timeout;
        effect->SetStopped(false);
        // Two emitters take the clock from 1.0 to 1.04, above both limits (0 and 1.01), so this
        // one update stops the effect and rewinds it to 1.0.
        effect->Update(0.02f);
        EXPECT_TRUE(effect->IsStopped()) << timeout;
        EXPECT_NEAR(effect->GetTime(), 1.0f, 1e-4) << timeout;
    }
}

TEST_F(ParticleSystemActor, ATimeskipThatIsNotAFiniteNonNegativeTimeCountsAsZeroWithALogLine) {
    // A clock can't reach infinity, and comparisons with NaN are false, so neither value can serve
    // as the end of a stepping loop.
    for (const float timeskip :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
        testing::internal::CaptureStderr();
        UpdateCounter* counter = nullptr;
        auto effect = Loaded("sparks", timeskip, 0, &counter);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(test::CountOf(log, "Timeskip"), 1u) << timeskip << ": " << log;
        EXPECT_NE(log.find("res/fx/sparks.pyro"), std::string::npos) << log;
        // The field itself is set to zero, not just a copy used for this load, so a later Restart
        // finds a usable value.
        EXPECT_EQ(effect->Timeskip, 0.0f) << timeskip;
        EXPECT_EQ(counter->updates, 0) << timeskip;
        EXPECT_EQ(effect->GetTime(), 0.0f) << timeskip;
    }
}

TEST_F(ParticleSystemActor, ARefusedFileLeavesTheActorUnloaded) {
    ParticleSystem effect;
    // The file must exist before the path is set, or the lookup would fall back to the missing
    // effect. The next line checks this, so that the refusal is known to concern this file.
    effect.SetPyroPath(folder_.Write("res/fx/broken.pyro", R"({"version": 2, "emitters": []})").c_str());
    ASSERT_EQ(effect.GetPyroPath(), "res/fx/broken.pyro");
    testing::internal::CaptureStderr();
    effect.Load();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("res/fx/broken.pyro refused"), std::string::npos);
    EXPECT_FALSE(effect.IsLoaded());
    // Set running first, so that it is the failed load and not the stop flag that keeps the clock
    // at 0. Update, Restart and Draw all have to cope with an actor that has no effect.
    effect.SetStopped(false);
    effect.Update(0.1f);
    effect.Restart();
    effect.Draw();
    EXPECT_EQ(effect.GetTime(), 0.0f);
}

TEST_F(ParticleSystemActor, WithTheKitOffTheActorStaysUnloaded) {
    // TearDown calls this again; stopping a kit that is already stopped does nothing.
    grDonePyro();
    ParticleSystem effect;
    effect.SetPyroPath("sparks");
    effect.Timeskip = 1;
    // Called directly in place of Load. With no library to ask, it has to leave the actor
    // unloaded, and no warm-up may run despite the Timeskip of 1.
    effect.OnLoaded();
    EXPECT_FALSE(effect.IsLoaded());
    effect.SetStopped(false);
    effect.Update(0.1f);
    effect.Draw();
    EXPECT_EQ(effect.GetTime(), 0.0f);
}

TEST_F(ParticleSystemActor, EachEnclosingCloneReloadsItsOwnEmitters) {
    Engine::Actor prototype;
    // The effect sits two levels down, so both the load notice and the clone have to reach it
    // through an ordinary actor.
    auto* group = new Engine::Actor();
    prototype.AddChild(group);
    auto* effect = new ParticleSystem();
    group->AddChild(effect);
    effect->SetPyroPath("sparks");
    effect->Timeskip = 0.5f;
    prototype.NotifyLoaded();
    ASSERT_TRUE(effect->IsLoaded());
    effect->SetStopped(false);
    // The warm-up ended at 0.52; one update of 1.0 for two emitters adds 2.0, which gives the 2.52
    // checked below.
    effect->Update(1.0f);

    std::unique_ptr<Engine::Actor> copy(prototype.Clone());
    auto* copied = static_cast<ParticleSystem*>(copy->GetChild(0)->GetChild(0));
    EXPECT_TRUE(copied->IsLoaded());
    // The source was running when it was cloned, but the copy loads for itself and so ends
    // stopped, as after any load.
    EXPECT_TRUE(copied->IsStopped());
    EXPECT_EQ(copied->GetEmitterCount(), 2);
    // 0.5 / 0.04 is 12.5, so the 13th step is the first to reach Timeskip, at 0.52.
    EXPECT_NEAR(copied->GetTime(), 0.52f, 1e-4);  // 13 steps of two emitters: a warm-up of its own
    EXPECT_NEAR(effect->GetTime(), 2.52f, 1e-4);  // the source runs on
    // Loading a second time must replace the emitters: a count of 4 would mean the first two had
    // been kept beside the new ones.
    copied->OnLoaded();
    EXPECT_EQ(copied->GetEmitterCount(), 2);
}

}  // namespace
