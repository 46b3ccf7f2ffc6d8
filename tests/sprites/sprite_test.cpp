// Sprites and frames: the clock, sequence changes, the fatal paths and the texture cache.
#include "engine/media/sprite/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "src/engine/sprite.h"
#include "tests/log/log_support.h"
#include "tests/support/reflection_crash_report.h"

namespace {

using Engine::Frame;
using Engine::Sequence;
using Engine::Sprite;

constexpr const char* kStrip = "res/t/strip4.png";

// A sprite over the strip's frames with the delays, and the sequences given.
Sprite MakeSprite(const std::vector<float>& delays, const std::vector<Sequence>& sequences) {
    Sprite sprite;
    for (size_t k = 0; k < delays.size(); ++k) {
        // The column wraps after the strip's four cells, so the delay list may be longer than the
        // picture has frames.
        Frame frame(kStrip, static_cast<int>(k % 4), 0, 4, 1);
        frame.delay_ = delays[k];
        sprite.AddFrame(frame);
    }
    for (const Sequence& sequence : sequences) sprite.AddSequence(sequence);
    return sprite;
}

// Each case plays one sequence that lists the frames in order, so the position in the sequence and
// the frame number are the same here. A step of 0.25 covers two delays of 0.1, yet the position
// moves from 0 to 1 and not to 2.
TEST(SpriteClock, AdvancesAtMostOneFramePerUpdateAndEndsOrWraps) {
    struct Case {
        const char* name;
        std::vector<float> delays;
        bool loop;
        double dt;
        std::vector<int> positions;  // after each update
        bool stopped;
        int callbacks;
    };
    const Case cases[] = {
        {"delays 0.1 at dt 0.25 stop on the last", {0.1f, 0.1f, 0.1f}, false, 0.25, {1, 2, 2, 2}, true, 1},
        {"a loop wraps to 0", {0.1f, 0.1f}, true, 0.25, {1, 0, 1, 0}, false, 0},
        {"delay 0 advances every update", {0.0f, 0.0f, 0.0f}, false, 0.001, {1, 2, 2}, true, 1},
    };
    for (const Case& c : cases) {
        std::vector<int> frames;
        for (size_t k = 0; k < c.delays.size(); ++k) frames.push_back(static_cast<int>(k));
        Sprite sprite = MakeSprite(c.delays, {Sequence{frames, c.loop}});
        int callbacks = 0;
        sprite.SetAnimationFinishedCallback([&](Sprite* finished) {
            // The callback must see the sprite still on its last position, not already moved on or
            // reset.
            EXPECT_EQ(finished->GetFrameIndex(), static_cast<int>(c.delays.size()) - 1) << c.name;
            ++callbacks;
        });
        sprite.Play();
        std::vector<int> positions;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            sprite.Update(c.dt);
            positions.push_back(sprite.GetFrameIndex());
            // Only the looping case comes back to 0 after an update. The wrap sets the clock to
            // zero, so what 0.25 leaves over the delay of 0.1 is not carried into the next round.
            if (sprite.GetFrameIndex() == 0) {
                EXPECT_EQ(sprite.Time, 0.0) << c.name;
            }
        }
        EXPECT_EQ(positions, c.positions) << c.name;
        EXPECT_EQ(sprite.Stopped, c.stopped) << c.name;
        EXPECT_EQ(callbacks, c.callbacks) << c.name;
    }
}

TEST(SpriteClock, SetSequenceKeepsAPositionThatFitsAndTheClock) {
    struct Case {
        int to;
        int expected;
    };
    // Position 2 does not fit the one-entry sequence 1 and falls back to 0; it fits the three
    // entries of sequence 2 and stays. GetFrameIndex answers the position, not the frame listed
    // there, which would be 0 in sequence 2.
    for (const Case c : {Case{1, 0}, Case{2, 2}}) {
        Sprite sprite = MakeSprite({0.1f, 0.1f, 0.1f}, {Sequence{{0, 1, 2}, false}, Sequence{{0}, false},
                                                        Sequence{{2, 1, 0}, false}});
        sprite.Seek(0, 2);
        sprite.Play();
        // Half of the 0.1 delay, so the frame does not advance and the clock holds a value that
        // the sequence change could lose.
        sprite.Update(0.05);
        sprite.SetSequence(c.to);
        EXPECT_EQ(sprite.GetSequenceIndex(), c.to);
        EXPECT_EQ(sprite.GetFrameIndex(), c.expected);
        EXPECT_DOUBLE_EQ(sprite.Time, 0.05);
        EXPECT_FALSE(sprite.Stopped);
    }
}

// Copies share the frames and sequences until one changes them: a change made through any of the
// changing calls stays with the sprite that made it.
TEST(SpriteCopies, AChangeToACopyLeavesTheOthersAsTheyWere) {
    const Sprite original = MakeSprite({0.1f, 0.1f}, {Sequence{{0, 1}, true}});
    struct Case {
        const char* name;
        std::function<void(Sprite&)> change;
    };
    // The non-const Sequences() and Frames() count as changing calls: a write through the
    // reference they return must reach this sprite alone, just as the add and clear calls do.
    const Case cases[] = {
        {"a loop flag", [](Sprite& s) { s.Sequences()[0].Loop = false; }},
        {"a frame's rectangle", [](Sprite& s) { s.Frames()[1].U = 0.75f; }},
        {"a frame added", [](Sprite& s) { s.AddFrame(Frame(kStrip, 3, 0, 4, 1)); }},
        {"a sequence added",
         [](Sprite& s) {
             s.AddSequence(Sequence{{1}, false});
         }},
        {"the frames cleared", [](Sprite& s) { s.ClearFrames(); }},
        {"the sequences cleared", [](Sprite& s) { s.ClearSequences(); }},
    };
    for (const Case& c : cases) {
        Sprite changed = original;
        // Taken before the change, so three sprites share the lists when it happens; the loop
        // below then checks both the source of the changed copy and a copy made from it.
        const Sprite untouched = changed;
        c.change(changed);
        for (const Sprite* kept : {&original, &untouched}) {
            ASSERT_EQ(kept->GetFrameCount(), 2) << c.name;
            ASSERT_EQ(kept->GetSequenceCount(), 1) << c.name;
            EXPECT_TRUE(kept->GetSequence(0).Loop) << c.name;
            EXPECT_FLOAT_EQ(kept->GetFrame(1).U, 0.25f) << c.name;
        }
        // The copy that was changed keeps its change when copied on.
        const Sprite later = changed;
        EXPECT_EQ(later.GetFrameCount(), changed.GetFrameCount()) << c.name;
        EXPECT_EQ(later.GetSequenceCount(), changed.GetSequenceCount()) << c.name;
    }

    // A copy runs its own clock over the shared frames: the original's frames go on as before.
    Sprite running = original, other = original;
    // With looping off, running stops on position 1, while other wraps between 1 and 0. Each step
    // of 0.15 exceeds the delay of 0.1, so each update is due to move on.
    running.Sequences()[0].Loop = false;
    running.Play();
    other.Play();
    std::vector<int> runningFrames, otherFrames;
    for (int i = 0; i < 4; ++i) {
        running.Update(0.15);
        other.Update(0.15);
        runningFrames.push_back(running.GetFrameIndex());
        otherFrames.push_back(other.GetFrameIndex());
    }
    EXPECT_EQ(runningFrames, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(otherFrames, (std::vector<int>{1, 0, 1, 0}));
}

TEST(Frames, CutFromAGridOfCells) {
    // Column 2, row 1 of a 4 x 3 grid over 800 x 600 pixels: a cell is 800 / 4 = 200 by 600 / 3 =
    // 200, and its corner lies at 2 / 4 and 1 / 3 of the picture. Sizes are in pixels, U and V in
    // fractions.
    const Frame frame("res/t/big.png", 2, 1, 4, 3);
    EXPECT_FLOAT_EQ(frame.Width, 200.0f);
    EXPECT_FLOAT_EQ(frame.Height, 200.0f);
    EXPECT_FLOAT_EQ(frame.USize, 0.25f);
    EXPECT_FLOAT_EQ(frame.VSize, 1.0f / 3);
    EXPECT_FLOAT_EQ(frame.U, 0.5f);
    EXPECT_FLOAT_EQ(frame.V, 1.0f / 3);
    EXPECT_EQ(frame.delay_, 0.0f);
}

TEST(TextureCache, OneLoadPerFileAgainAfterTheLastUserAndTheFallbackForAMissingOrBrokenFile) {
    // Other users in the program may already hold textures, so sizes are compared with this count
    // and not with zero.
    const int before = Engine::GetTextureCacheSize();
    CSprite* texture = nullptr;
    {
        const Frame first(kStrip, 0, 0, 4, 1), second(kStrip, 1, 0, 4, 1);
        const Frame copy = first;
        texture = first.GetTexture().Get();
        EXPECT_EQ(second.GetTexture().Get(), texture);
        // A copied frame shares the very texture object of its source, while a frame built anew
        // gets its own object for the same sprite. That is why three frames give a reference count
        // of 2 below.
        EXPECT_EQ(&copy.GetTexture(), &first.GetTexture());
        EXPECT_EQ(Engine::GetTextureCacheSize(), before + 1);
        EXPECT_EQ(dynamic_cast<CBaseSprite*>(texture)->referenceCount, 2);
    }
    EXPECT_EQ(Engine::GetTextureCacheSize(), before);
    // The sprite table knows the picture by its path with backslashes and no extension. The
    // texture pointer is stale from here on and is not read again.
    EXPECT_EQ(grFindSprite("res\\t\\strip4", ""), nullptr);
    const Frame third(kStrip, 0, 0, 4, 1);
    EXPECT_NE(third.GetTexture().Get(), nullptr);
    EXPECT_EQ(Engine::GetTextureCacheSize(), before + 1);

    // A missing file takes the picture, and so the size, of the fallback, but the frame still
    // answers the name it was asked for.
    const Frame missing("res/t/none.png", 0, 0, 1, 1), fallback(Engine::kNoTextureFile, 0, 0, 1, 1);
    EXPECT_EQ(missing.GetTexture().Get(), fallback.GetTexture().Get());
    EXPECT_EQ(missing.GetFilename(), "res/t/none.png");
    EXPECT_EQ(missing.Width, 32.0f);

    const Frame broken("res/t/broken.png", 0, 0, 1, 1);
    EXPECT_EQ(broken.GetTexture().Get(), fallback.GetTexture().Get()) << "a picture that does not decode";
}

// Each shows the fallback; the log names the file, whatever kept it from being read.
TEST(TextureCache, APictureThatCannotBeReadIsLoggedWithItsName) {
    // A directory with a picture's name: the path exists, yet it holds no file to read, and it
    // must be logged like a missing one.
    const std::filesystem::path folder = "res/t/folder.png";
    std::filesystem::create_directory(folder);
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"res/t/none.png", "Image file doesn't exist: res/t/none.png"},
        {"res/t/folder.png", "Image file doesn't exist: res/t/folder.png"},
        {"res/t/broken.png", "Image file could not be decoded: ./res/t/broken.png"},
    };
    const Frame fallback(Engine::kNoTextureFile, 0, 0, 1, 1);
    for (const auto& c : cases) {
        const Frame frame(c.file, 0, 0, 1, 1);
        EXPECT_EQ(frame.GetTexture().Get(), fallback.GetTexture().Get()) << c.file;
        EXPECT_NE(test::JoinedTextLog().find(c.line), std::string::npos) << c.file;
    }
    // Removes the empty directory again, as the folder is shared with other tests.
    std::filesystem::remove(folder);
}

// As a cached actor prototype keeps its frames past the end of the renderer.
TEST(TextureCache, AFrameKeptPastTheSpriteTableNeitherHandsOutNorReleasesItsFreedSprite) {
    // Held by pointer so that the frame can be destroyed at a chosen moment, after the table was
    // emptied and the same file loaded again.
    auto kept = std::make_unique<Frame>(kStrip, 0, 0, 4, 1);
    grDeleteAllSprites();
    EXPECT_EQ(kept->GetTexture().Get(), nullptr);
    EXPECT_EQ(kept->GetTexture().GetWidth(), 0);

    const Frame fresh(kStrip, 0, 0, 4, 1);
    CSprite* texture = fresh.GetTexture().Get();
    ASSERT_EQ(grFindSprite("res\\t\\strip4", ""), texture);
    // The old frame's sprite had the same name as the fresh one. Its release must not count
    // against the new sprite, whose only reference is that of fresh; otherwise the count would
    // drop from 1 and the sprite could vanish from the table.
    kept.reset();
    EXPECT_EQ(grFindSprite("res\\t\\strip4", ""), texture);
    EXPECT_EQ(dynamic_cast<CBaseSprite*>(texture)->referenceCount, 1);
    EXPECT_GT(fresh.GetTexture().GetWidth(), 0);
}

using SpriteDeathTest = test::ReflectionCrashReportTest<>;

TEST_F(SpriteDeathTest, AnUnknownBlendModeIsFatal) {
    // EXPECT_EXIT runs the statement in a child process, so the fatal exit does not end this test,
    // and matches the pattern against the child's error output.
    EXPECT_EXIT(Engine::SpriteDrawState(3), testing::ExitedWithCode(1), "Unknown blend mode");
    const Frame frame(kStrip, 0, 0, 4, 1);
    EXPECT_EXIT(frame.Draw({0, 0}, {1, 1}, Engine::Color(), -1), testing::ExitedWithCode(1),
                "Unknown blend mode");
}

TEST_F(SpriteDeathTest, IndicesOutsideTheListsAreFatal) {
    const Sprite empty;
    EXPECT_EXIT(empty.GetFrame(0), testing::ExitedWithCode(1), "index >= 0 && index < frames_\\.size\\(\\)");
    EXPECT_EXIT(empty.GetSequence(0), testing::ExitedWithCode(1),
                "index >= 0 && index < sequences_\\.size\\(\\)");
    // AddSequence accepts the entry 3 although there is just one frame; the last case below shows
    // that Seek is what refuses it.
    const Sprite sprite = MakeSprite({0.1f}, {Sequence{{0}, false}, Sequence{{3}, false}});
    EXPECT_EXIT(sprite.GetFrame(-1), testing::ExitedWithCode(1), "index >= 0 && index < frames_");
    EXPECT_EXIT(sprite.GetFrame(1), testing::ExitedWithCode(1), "index >= 0 && index < frames_");
    struct Case {
        int sequence, frame;
        const char* text;
    };
    // Seek's three checks in turn: a sequence index that is too high or negative, a position past
    // the one entry of sequence 0, and the entry 3 of sequence 1 against a list of one frame.
    const Case cases[] = {
        {2, 0, "sequenceIndex_ < sequences_\\.size\\(\\)"},
        {-1, 0, "sequenceIndex_ < sequences_\\.size\\(\\)"},
        {0, 1, "frameIndex_ < sequences_\\[sequenceIndex_\\]\\.frames\\.size\\(\\)"},
        {1, 0, "sequences_\\[sequenceIndex_\\]\\.frames\\[frameIndex_\\] < frames_\\.size\\(\\)"},
    };
    for (const Case& c : cases) {
        Sprite copy = sprite;
        EXPECT_EXIT(copy.Seek(c.sequence, c.frame), testing::ExitedWithCode(1), c.text);
    }
}

TEST_F(SpriteDeathTest, DrawingAFrameWithoutATextureIsFatal) {
    // A default frame has no texture. Blend mode 0 gets past the mode check, so the exit comes
    // from the null texture.
    const Frame frame;
    EXPECT_EXIT(frame.Draw({0, 0}, {1, 1}, Engine::Color(), 0), testing::ExitedWithCode(1),
                "Attempted to dereference null pointer");
}

}  // namespace
