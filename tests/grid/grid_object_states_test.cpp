// Visual states of grid objects: which parts show for a state text, sprite chains, exact
// state names and the restart of the parts that belong to no state.
#include <gtest/gtest.h>

#include <memory>

#include "engine/media/particles/pyro.h"
#include "src/engine/particle_system.h"
#include "src/engine/sound_actor.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/sprite_actors.h"
#include "src/grid/grid_object.h"
#include "src/grid/sprite_chains.h"

namespace {

using Engine::SpriteActor;
using Game::GridObject;

// Groups are state names separated by '|'. An empty text means that the part belongs to no state.
template <class Part = SpriteActor>
Part* AddPart(Engine::Actor& visual, const std::string& name, const std::string& groups) {
    Part* part = new Part();
    part->SetName(name);
    part->SetAnimGroupId(groups);
    visual.AddChild(part);
    return part;
}

// The next argument names the sprite that takes over when this one has played, which links sprites
// into a chain.
SpriteActor* AddSprite(Engine::Actor& visual, const std::string& name, const std::string& groups,
                       const std::string& next = "") {
    auto* sprite = AddPart(visual, name, groups);
    sprite->SetSpriteId("T_FRAMES");
    sprite->SetNextAnimName(next);
    sprite->Animate = true;
    return sprite;
}

// A grid object with an empty "Visual" and "Resources", bound as after loading.
struct Object {
    Object() : object(std::make_unique<GridObject>()), visual(new Engine::TransformActor()) {
        visual->SetName("Visual");
        object->AddChild(visual);
        auto* resources = new Engine::Actor();
        resources->SetName("Resources");
        object->AddChild(resources);
    }
    // The tests add their parts before this call, so that the object finds them when it is told
    // that loading is done.
    GridObject& Loaded() {
        object->NotifyLoaded();
        return *object;
    }
    std::unique_ptr<GridObject> object;
    Engine::Actor* visual;
};

// Free has no groups and shows in every state. A trailing bar makes an extra empty name, so
// "NORMAL|" and "MADE|" share that name and Trailing shows. An empty state text holds no names at
// all, so Trailing stays hidden there.
TEST(GridObjectStates, PartsShowWhenTheirGroupsShareAStateName) {
    Object o;
    SpriteActor* hover = AddSprite(*o.visual, "Hover", "HOVER");
    SpriteActor* active = AddSprite(*o.visual, "Active", "ACTIVE|PRESS");
    SpriteActor* normal = AddSprite(*o.visual, "Normal", "NORMAL");
    SpriteActor* free = AddSprite(*o.visual, "Free", "");
    SpriteActor* trailing = AddSprite(*o.visual, "Trailing", "MADE|");
    auto* label = AddPart<Engine::TextActor>(*o.visual, "Label", "NORMAL");
    GridObject& object = o.Loaded();
    struct Case {
        const char* states;
        bool hover, active, normal, free, trailing, label;
    };
    const Case cases[] = {
        {"ACTIVE|HOVER", true, true, false, true, false, false},
        {"", false, false, false, true, false, false},
        {"NORMAL|", false, false, true, true, true, true},
        {"PRESS", false, true, false, true, false, false},
    };
    // All cases run on one object, so each state must also hide what the previous one showed.
    for (const Case& c : cases) {
        object.SetState(c.states, nullptr);
        EXPECT_EQ(object.GetState(), c.states);
        EXPECT_EQ(hover->IsVisible(), c.hover) << c.states;
        EXPECT_EQ(active->IsVisible(), c.active) << c.states;
        EXPECT_EQ(normal->IsVisible(), c.normal) << c.states;
        EXPECT_EQ(free->IsVisible(), c.free) << c.states;
        EXPECT_EQ(trailing->IsVisible(), c.trailing) << c.states;
        EXPECT_EQ(label->IsVisible(), c.label) << c.states;
        EXPECT_EQ(hover->IsAnimationStarted(), c.hover) << c.states;
        EXPECT_FALSE(normal->IsAnimationStarted() && !c.normal) << c.states;
    }
}

// Both sprites belong to S, but B is named as the successor of A, so it stays hidden and still
// until A is done.
TEST(GridObjectStates, OnlyTheHeadOfAChainStartsAndTheNextWaitsForIt) {
    Object o;
    SpriteActor* a = AddSprite(*o.visual, "A", "S", "B");
    SpriteActor* b = AddSprite(*o.visual, "B", "S");
    GridObject& object = o.Loaded();
    object.SetState("S", nullptr);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(a->IsAnimationStarted());
    EXPECT_FALSE(b->IsVisible());
    EXPECT_FALSE(b->IsAnimationStarted());
    // A needs 1.6 s. The limit of 40 steps, 4 s, only keeps a chain that never advances from
    // looping forever.
    for (int i = 0; i < 40 && !b->IsVisible(); ++i) object.Update(0.1f);  // A plays 16 frames of 0.1 s
    EXPECT_TRUE(b->IsVisible());
    EXPECT_FALSE(a->IsVisible());
}

// A head is a sprite that no other sprite names as its next. In a cycle every sprite is named, so
// the first one is taken; otherwise nothing in it would ever start. A link to an unknown name does
// not stop a sprite from being a head.
TEST(GridObjectStates, ChainHeadsOfLinksCyclesAndOtherParts) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> sprites;  // name, next
        std::vector<bool> heads;
    };
    const Case cases[] = {
        {{{"A", "B"}, {"B", ""}}, {true, false}},
        {{{"A", "B"}, {"B", "A"}}, {true, false}},
        {{{"A", "B"}, {"B", "C"}, {"C", "A"}}, {true, false, false}},
        {{{"A", "Nobody"}, {"B", "A"}}, {false, true}},
        {{{"A", "Deep"}, {"B", ""}}, {true, true}},
    };
    for (const Case& c : cases) {
        Engine::TransformActor visual;
        for (const auto& [name, next] : c.sprites) AddSprite(visual, name, "S", next);
        visual.GetChild(0)->AddChild(new Engine::Actor());
        // "Deep" sits one level down, inside the first sprite. A sprite that links to it is still
        // a head.
        visual.GetChild(0)->GetChild(0)->SetName("Deep");
        AddPart<Engine::Actor>(visual, "Other", "");
        std::vector<bool> heads = c.heads;
        // The result has one entry for each direct child, and a child that is not a sprite is
        // never a head.
        heads.push_back(false);
        EXPECT_EQ(Game::FindChainHeads(visual), heads) << c.sprites.size() << c.sprites[0].second;
    }
}

// "HOV" is only a part of "HOVER", and "HOVER" only a part of "HOVERING", so neither matches. The
// empty name is present only where a bar leaves an empty piece, as in "A|".
TEST(GridObjectStates, HasStateMatchesWholeNamesOnly) {
    Object o;
    GridObject& object = o.Loaded();
    object.SetState("NORMAL|HOVER", nullptr);
    EXPECT_TRUE(object.HasState("HOVER"));
    EXPECT_TRUE(object.HasState("NORMAL"));
    EXPECT_FALSE(object.HasState("HOV"));
    object.SetState("HOVERING", nullptr);
    EXPECT_FALSE(object.HasState("HOVER"));
    EXPECT_FALSE(object.HasState(""));
    object.SetState("A|", nullptr);
    EXPECT_TRUE(object.HasState(""));
}

TEST(GridObjectStates, RestartVisualsStartsTheStatelessHeadsAndStopsChainMembers) {
    Object o;
    SpriteActor* free = AddSprite(*o.visual, "Free", "", "Next");
    SpriteActor* next = AddSprite(*o.visual, "Next", "");
    SpriteActor* grouped = AddSprite(*o.visual, "Grouped", "NORMAL");
    AddPart<Engine::TextActor>(*o.visual, "Label", "");
    GridObject& object = o.Loaded();
    // Started by hand, so that the check below shows RestartVisuals stopping a chain member and
    // not just leaving it alone.
    next->StartAnimation();
    object.RestartVisuals();
    EXPECT_TRUE(free->IsAnimationStarted());
    EXPECT_FALSE(next->IsAnimationStarted());
    EXPECT_TRUE(next->IsVisible());  // visibility unchanged
    EXPECT_FALSE(grouped->IsAnimationStarted());
}

Engine::ParticleSystem* AddEffect(Engine::Actor& visual, const std::string& name, const std::string& groups) {
    auto* effect = AddPart<Engine::ParticleSystem>(visual, name, groups);
    effect->SetPyroPath("one");
    return effect;
}

// Effects whose tree was finished while the kit was off, so that they are not loaded yet.
TEST(GridObjectStates, EffectsStartWhenSharedAndAVisibleOneLoadedByTheSecondStartWaits) {
    Object o;
    Engine::ParticleSystem* active = AddEffect(*o.visual, "Active", "ACTIVE");
    Engine::ParticleSystem* idle = AddEffect(*o.visual, "Idle", "");
    Engine::ParticleSystem* restarted = AddEffect(*o.visual, "Restarted", "");
    Engine::ParticleSystem* grouped = AddEffect(*o.visual, "Grouped", "NORMAL");
    GridObject& object = o.Loaded();
    // The kit starts only after the object is bound, which leaves the effects unloaded. The
    // assertion below guards this premise, as the rest of the test depends on it.
    grInitPyro();
    ASSERT_FALSE(active->IsLoaded());

    object.SetState("ACTIVE", nullptr);
    EXPECT_TRUE(active->IsVisible());
    EXPECT_TRUE(active->IsLoaded());
    EXPECT_FALSE(active->IsStopped());  // loaded by the first start, playing from the second
    EXPECT_TRUE(idle->IsLoaded());
    EXPECT_TRUE(idle->IsStopped());  // loaded only by the second start
    EXPECT_FALSE(grouped->IsVisible());

    // Idle was loaded by the previous change, so this one finds it ready and plays it, although it
    // belongs to no state.
    object.SetState("NORMAL", nullptr);
    EXPECT_FALSE(active->IsVisible());
    EXPECT_FALSE(idle->IsStopped());
    EXPECT_TRUE(grouped->IsVisible());
    EXPECT_FALSE(grouped->IsStopped());

    object.SetState("", nullptr);
    // Puts the effect back to unloaded and stopped, so the first restart can only load it and the
    // second one plays it. Grouped is stopped as well, to show that a restart passes over parts
    // that belong to a state.
    restarted->Unload();
    restarted->SetStopped(true);
    grouped->SetStopped(true);
    object.RestartVisuals();
    EXPECT_TRUE(restarted->IsLoaded());
    EXPECT_TRUE(restarted->IsStopped());  // an effect loaded here stays stopped
    EXPECT_TRUE(grouped->IsStopped());
    object.RestartVisuals();
    EXPECT_FALSE(restarted->IsStopped());
    grDonePyro();
}

// A child that keeps the last step it was updated with.
struct StepProbe : Engine::Actor {
    void Update(float dt) override { last = dt; }
    float last = 0.0f;
};

// SetState plays only the sounds that share a state name, so Free stays silent although it has no
// groups. RestartVisuals does the reverse: it plays Free and leaves Hover stopped.
TEST(GridObjectStates, SharedSoundsPlayAtTheGivenTimeScaleAndOthersStop) {
    Object o;
    auto* hover = AddPart<Engine::SoundActor>(*o.visual, "Hover", "HOVER");
    auto* free = AddPart<Engine::SoundActor>(*o.visual, "Free", "");
    hover->SetLoop(true);
    hover->SetPreDelay(1.0f);  // a delayed loop updates its children with the scaled time
    auto* probe = new StepProbe();
    hover->AddChild(probe);
    GridObject& object = o.Loaded();
    const float scale = 0.5f;
    // The scale is passed by pointer, and null means that none is given. A step of 0.2 at scale
    // 0.5 reaches the probe as 0.1.
    object.SetState("HOVER", &scale);
    EXPECT_TRUE(hover->IsPlaying());
    EXPECT_FALSE(free->IsPlaying());
    hover->Update(0.2f);
    EXPECT_FLOAT_EQ(probe->last, 0.1f);
    object.SetState("NORMAL", nullptr);
    EXPECT_FALSE(hover->IsPlaying());
    object.RestartVisuals();
    EXPECT_TRUE(free->IsPlaying());
    EXPECT_FALSE(hover->IsPlaying());
}

TEST(GridObjectStates, RestartVisualsSkipsAPartItDoesNotKnowAndRestartsTheRest) {
    Object o;
    // Added before the sprite, so a restart that gave up at the unknown part would leave the
    // sprite stopped.
    AddPart<Engine::TransformActor>(*o.visual, "Plain", "");
    SpriteActor* sprite = AddSprite(*o.visual, "Base", "");
    GridObject& object = o.Loaded();
    // Stopped first, so a running sprite afterwards can only come from the restart.
    sprite->StopAnimation();
    object.RestartVisuals();
    EXPECT_FALSE(sprite->GetSprite().Stopped);
}

}  // namespace
