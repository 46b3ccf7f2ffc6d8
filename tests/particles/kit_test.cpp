// Our particle kit with the engine's host (files through the file manager, PNG bitmaps, the log)
// drawing into a device that records what it is handed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/image/png_image.h"
#include "engine/media/particles/pyro_host.h"
#include "engine/platform/particles/pyro_library.h"
#include "tests/particles/kit_support.h"
#include "tests/support/pyro_recording_device.h"

namespace {

using namespace PyroParticles;
using PyroGraphics::Vertex;

// An emitter object: "e" of the 16 x 16 spark bitmap, its required members as below unless
// `members` gives them (as JSON texts), with the members given.
std::string Emitter(const std::map<std::string, std::string>& members = {}) {
    std::map<std::string, std::string> all = {
        {"name", "\"e\""}, {"bitmap", "\"spark\""}, {"rate", "100"},
        {"cap", "50"},     {"life", "[10, 10]"},    {"size", R"({"start": [4, 4], "end": [4, 4]})"}};
    // Replaces a required member or adds a new one. That also lets a test put in a field the
    // format doesn't know, such as "rtae".
    for (const auto& [key, value] : members) all[key] = value;
    std::string text = "{";
    // A comma goes in once something follows the opening brace. The map sorts its keys, so the
    // members come out alphabetically whatever order they were given in: {"bitmap": "spark",
    // "cap": 50, and so on. Tests that edit the text rely on this exact spacing.
    for (const auto& [key, value] : all) text += (text.size() > 1 ? ", \"" : "\"") + key + "\": " + value;
    return text + "}";
}

std::string Effect(const std::string& emitters) {
    return R"({"version": 1, "bitmaps": {"spark": "res/fx/spark.png"}, "emitters": [)" + emitters + "]}";
}

std::string OneEmitter(const std::map<std::string, std::string>& members = {}) {
    return Effect(Emitter(members));
}

// A PNG of opaque white pixels.
void WriteWhitePng(const std::string& path, int width, int height) {
    // Four bytes a pixel, all 0xFF, which makes colour and alpha both full.
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0xFF);
    cPNGImage image;
    ASSERT_EQ(image.Create(width, height, pixels.data(), 4, width * 4, 8, 0, 8, 8, 8, 16, 8, 24), 0);
    ASSERT_EQ(image.save(path.c_str()), 0);
    // The image is saved straight to disk and not through the folder's Write, so the file manager
    // has to be told to look again.
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
}

struct Point {
    float x, y;
};

// The centre of each recorded quad.
std::vector<Point> Centres(const std::vector<Vertex>& quads) {
    std::vector<Point> centres;
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (98, 198) and (102,
    // 202) give (100, 200). The q + 3 test leaves out an incomplete last quad.
    for (size_t q = 0; q + 3 < quads.size(); q += 4)
        centres.push_back({(quads[q].x + quads[q + 2].x) / 2, (quads[q].y + quads[q + 2].y) / 2});
    return centres;
}

// Runs the kit without the renderer: the library gets the engine's host for files, bitmaps and the
// log, but a device that only records textures and draws, so tests can look at the vertices
// themselves.
class ParticleKit : public testing::Test {
protected:
    void SetUp() override {
        library_.reset(CreateParticleLibrary(kPyroVersion, kOptionCopyingBuffers, grMakePyroHost()));
        ASSERT_NE(library_, nullptr);
        ASSERT_EQ(library_->Init(&device_, 0), 0);
    }

    // Runs the first emitter of the effect for the steps and answers the quads it draws then.
    std::vector<Vertex> Quads(const std::string& path, int steps, float dt = 0.02f) {
        // A fresh instance for each call, so the steps count from an unused emitter even when the
        // same path is run again.
        test::RunningEffect effect(*library_, path);
        EXPECT_EQ(effect.emitters.size(), 1u);
        float clock = 0;
        effect.Run(400, 300, steps, dt, &clock);
        effect.Render();
        // Takes the quads out of the recording, so the next call starts with none.
        return device_.TakeQuads();
    }

    test::EffectFolder folder_;
    test::PyroRecordingDevice device_;
    // Declared last and so destroyed first, while the device and the folder it works with still
    // exist.
    std::unique_ptr<IPyroParticleLibrary> library_;
};

TEST_F(ParticleKit, FactoryRefusesOtherVersionsOptionsAndIncompleteHosts) {
    // Each of the three calls differs from the one in SetUp in a single argument, so a null answer
    // can only come from that argument.
    EXPECT_EQ(CreateParticleLibrary(0x1010E, kOptionCopyingBuffers, grMakePyroHost()), nullptr);
    EXPECT_EQ(CreateParticleLibrary(kPyroVersion, 0, grMakePyroHost()), nullptr);
    PyroHost partial = grMakePyroHost();
    // One missing callback is enough for a refusal when the library is made, instead of a failure
    // later when the first bitmap is loaded.
    partial.decodeBitmap = nullptr;
    EXPECT_EQ(CreateParticleLibrary(kPyroVersion, kOptionCopyingBuffers, partial), nullptr);
}

TEST_F(ParticleKit, SampleEffectHasItsEmittersAndOneTextureForEachBitmap) {
    test::RunningEffect sparks(*library_, "res/fx/sparks.pyro");
    ASSERT_NE(sparks.file, nullptr);
    ASSERT_EQ(sparks.file->GetNumEmitters(), 2);
    EXPECT_STREQ(sparks.file->GetEmitter(0)->GetName(), "smoke");
    EXPECT_STREQ(sparks.file->GetEmitter(1)->GetName(), "sparks");
    // An index outside the list gives null on either side, as does a name that no emitter has.
    EXPECT_EQ(sparks.file->GetEmitter(2), nullptr);
    EXPECT_EQ(sparks.file->GetEmitter(-1), nullptr);
    EXPECT_EQ(sparks.file->CreateEmitter("fire"), nullptr);
    ASSERT_EQ(device_.textures.size(), 2u);
    EXPECT_EQ(device_.textures[0]->width, 16);  // the bitmaps in the file's order: spark, smoke
    EXPECT_EQ(device_.textures[1]->width, 32);
    EXPECT_EQ(device_.textures[0]->preloads, 1);
    // RunningEffect has made the textures already, so this is the second call.
    EXPECT_EQ(sparks.file->CreateTextures(), 0);  // a second call makes nothing new
    EXPECT_EQ(device_.textures.size(), 2u);

    float clock = 0;
    // The clock moves once per emitter, so 50 steps of 0.02 with two emitters bring it to 2.0.
    sparks.Run(400, 300, 50, 0.02f, &clock);
    sparks.Render();
    // One draw for each emitter, in the file's order. Smoke comes first but uses the second
    // bitmap, and so textures[1].
    ASSERT_EQ(device_.draws.size(), 2u);
    EXPECT_EQ(device_.draws[0].blendDestination, PyroGraphics::BlendFactor::InverseSourceAlpha);
    EXPECT_EQ(device_.draws[0].texture, device_.textures[1]);
    EXPECT_EQ(device_.draws[1].blendDestination, PyroGraphics::BlendFactor::One);
    EXPECT_EQ(device_.draws[1].texture, device_.textures[0]);

    // The missing effect is a valid file with an empty list of emitters, not a load that fails.
    test::RunningEffect missing(*library_, "res/fx/missing.pyro");
    ASSERT_NE(missing.file, nullptr);
    EXPECT_EQ(missing.file->GetNumEmitters(), 0);
}

TEST_F(ParticleKit, SameStepsGiveTheSameParticlesAgainAfterAReset) {
    test::RunningEffect a(*library_, "res/fx/sparks.pyro"), b(*library_, "res/fx/sparks.pyro");
    std::vector<Vertex> runs[3];
    for (int run = 0; run < 3; ++run) {
        // Run 0 uses a, run 1 the separate instance b, and run 2 a again after its reset. This
        // covers both a new emitter and a used one.
        test::RunningEffect& effect = run == 1 ? b : a;
        if (run == 2)
            for (IPyroParticleEmitter* emitter : a.emitters) emitter->Reset();
        // The clock starts over too, since the emitters are handed the time from outside.
        float clock = 0;
        effect.Run(400, 300, 75, 0.02f, &clock);
        effect.Render();
        runs[run] = device_.TakeQuads();
    }
    // More than 20 quads, so that the comparisons below can't succeed on an empty or nearly empty
    // picture.
    ASSERT_GT(runs[0].size(), 4u * 20);
    for (int run = 1; run < 3; ++run) {
        ASSERT_EQ(runs[run].size(), runs[0].size()) << "run " << run;
        // Compares bytes, not rounded values: any randomness in an emitter has to start again from
        // the same state. The sizes are checked first because the length is taken from run 0.
        EXPECT_EQ(std::memcmp(runs[run].data(), runs[0].data(), runs[0].size() * sizeof(Vertex)), 0)
            << "run " << run;
    }
}

TEST_F(ParticleKit, EmissionFollowsTheTransformAndEmittedParticlesStayWhereTheyAre) {
    const std::string path = folder_.Write("res/fx/still.pyro", OneEmitter());
    test::RunningEffect effect(*library_, path);
    ASSERT_EQ(effect.emitters.size(), 1u);
    IPyroParticleEmitter& e = *effect.emitters[0];
    // The last column is the position and the left 3 x 3 part the rotation, here none.
    float matrix[3][4] = {{1, 0, 0, 100}, {0, 1, 0, 200}, {0, 0, 1, 0}};
    e.SetTransformMatrix(matrix);
    // The move comes before the update, because the update places new particles using the path the
    // move has set. The rate of 100 over 0.1 s makes 10 of them.
    e.MoveWithTransform(0, 0.1f);
    e.Update(0, 0.1f);  // 10 particles at (100, 200)
    matrix[0][3] = 300, matrix[1][3] = 50;
    e.SetTransformMatrix(matrix);
    e.MoveWithTransform(0.1f, 0.1f);
    e.Update(0.1f, 0.1f);  // 10 more along the way to (300, 50)
    e.Render();
    const std::vector<Point> centres = Centres(device_.TakeQuads());
    ASSERT_EQ(centres.size(), 20u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(centres[i].x, 100) << i;
        EXPECT_FLOAT_EQ(centres[i].y, 200) << i;
        // The second ten are spread evenly from (100, 200) to (300, 50), 20 and -15 apart. The
        // first lies at (120, 185), the last on the end point itself.
        EXPECT_NEAR(centres[10 + i].x, 100 + 20 * (i + 1), 1e-3) << i;
        EXPECT_NEAR(centres[10 + i].y, 200 - 15 * (i + 1), 1e-3) << i;
    }
}

TEST_F(ParticleKit, TransformTurnsTheDirectionOfNewParticles) {
    // To the right at 100 pixels a second, under a quarter turn: down the screen.
    const std::string path = folder_.Write("res/fx/turned.pyro", OneEmitter({{"speed", "[100, 100]"}}));
    test::RunningEffect effect(*library_, path);
    IPyroParticleEmitter& e = *effect.emitters.at(0);
    // The rows map (x, y) to (50 - y, 60 + x), so the direction (1, 0) becomes (0, 1), which is
    // down the screen.
    const float turned[3][4] = {{0, -1, 0, 50}, {1, 0, 0, 60}, {0, 0, 1, 0}};
    e.SetTransformMatrix(turned);
    e.MoveWithTransform(0, 0.01f);
    e.Update(0, 0.01f);  // one particle at (50, 60)
    // Moves the first particle on by 100 * 0.01 = 1 pixel, from y 60 to 61. It may emit another
    // one as well, so the test asks for at least one and looks at the oldest.
    e.Update(0.01f, 0.01f);
    e.Render();
    const std::vector<Point> centres = Centres(device_.TakeQuads());
    ASSERT_GE(centres.size(), 1u);
    EXPECT_NEAR(centres[0].x, 50, 1e-3);
    EXPECT_NEAR(centres[0].y, 61, 1e-3);
}

TEST_F(ParticleKit, LiveParticlesNeverExceedTheCap) {
    const std::string path =
        folder_.Write("res/fx/capped.pyro", OneEmitter({{"rate", "10000"}, {"cap", "50"}}));
    // One step would emit 10000 * 0.1 = 1000 particles, so the cap is reached at once and has to
    // hold from then on.
    for (const int steps : {1, 10, 100}) EXPECT_EQ(Quads(path, steps, 0.1f).size(), 4u * 50) << steps;
    // Particles that die make room: a 0.05 s life leaves only the last step's emission.
    const std::string brief = folder_.Write("res/fx/brief.pyro", OneEmitter({{"life", "[0.05, 0.05]"}}));
    // Each step emits 100 * 0.1 = 10 particles. Those of the step before are 0.1 s old by then,
    // twice their life, so only ten are left.
    EXPECT_EQ(Quads(brief, 10, 0.1f).size(), 4u * 10);
}

TEST_F(ParticleKit, ThreeThousandParticlesGoOutInBatchesOf512) {
    const std::string path =
        folder_.Write("res/fx/many.pyro", OneEmitter({{"rate", "10000"}, {"cap", "3000"}}));
    test::RunningEffect effect(*library_, path);
    // 10000 * 0.5 = 5000 would be emitted, which the cap cuts to 3000: five batches of 512 make
    // 2560, and 440 are left for the sixth.
    effect.emitters.at(0)->Update(0, 0.5f);
    effect.Render();
    ASSERT_EQ(device_.draws.size(), 6u);
    for (size_t i = 0; i < device_.draws.size(); ++i) {
        // Every batch starts at the front of the buffer, so the vertices of one batch are gone
        // once the next is written.
        EXPECT_EQ(device_.draws[i].firstQuad, 0);
        EXPECT_EQ(device_.draws[i].quadCount, i < 5 ? 512 : 440) << i;
    }
}

TEST_F(ParticleKit, EffectIsReadOncePerPathUntilTheLibraryStops) {
    const std::string path = folder_.Write("res/fx/once.pyro", OneEmitter());
    { test::RunningEffect first(*library_, path); }
    // With the file gone from disk and from the file manager, the second load can only succeed
    // from what the library kept.
    std::filesystem::remove(path);
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    {
        test::RunningEffect again(*library_, path);
        EXPECT_NE(again.file, nullptr);
    }
    // Stopping the library drops what it had read, so after the new Init the same path is looked
    // up on disk and found missing.
    library_->Done();
    ASSERT_EQ(library_->Init(&device_, 0), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(library_->LoadPyroFile(path.c_str()), nullptr);
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("Pyro effect " + path + " refused: the file is missing"),
        std::string::npos);
}

TEST_F(ParticleKit, EmittersAndTexturesOutliveTheirFileAndStopDrawingWithTheLibrary) {
    // Handled by hand and not by RunningEffect, which would destroy the emitter before the file;
    // this test needs the opposite order.
    IPyroFile* file = library_->LoadPyroFile("res/fx/sparks.pyro");
    ASSERT_NE(file, nullptr);
    file->CreateTextures();
    IPyroParticleEmitter* sparks = file->CreateEmitter("sparks");
    file->Destroy();
    sparks->Move(0, 0.02f, 10, 10, 0, false);
    // Half a second in one step gives the emitter live particles, so that the first Render has
    // something to draw and the empty one later means something.
    sparks->Update(0, 0.5f);
    sparks->Render();
    EXPECT_FALSE(device_.TakeQuads().empty());
    library_->Done();
    sparks->Render();
    EXPECT_TRUE(device_.draws.empty());
    // The emitter is still the caller's to destroy after the library has stopped. Done ends its
    // drawing, not its life.
    sparks->Destroy();
}

TEST_F(ParticleKit, CopyingBufferRefusesWritesPastItsEnd) {
    PyroGraphics::IVertexBuffer2* buffer = nullptr;
    ASSERT_EQ(
        device_.CreateVertexBuffer2(&buffer, PyroGraphics::kBufferVertices, PyroGraphics::kVertexBytes, 0),
        0);
    ASSERT_NE(buffer, nullptr);
    const std::vector<uint8_t> quad(PyroGraphics::kQuadBytes, 0xAB);
    const int last = PyroGraphics::kBufferBytes - PyroGraphics::kQuadBytes;
    // The last whole quad ends exactly at the buffer's end and is accepted; one byte further on is
    // the first refused case.
    EXPECT_EQ(buffer->Write(quad.data(), last, PyroGraphics::kQuadBytes, 0), 0);
    // Covers a start before the buffer, a negative length, a length beyond the whole buffer, a
    // single byte at its end, and a sum that wraps in int. The source holds only one quad, so the
    // oversized writes have to be refused before any byte is copied.
    const struct {
        int offset, bytes;
    } refused[] = {{last + 1, PyroGraphics::kQuadBytes}, {-1, 8},
                   {0, PyroGraphics::kBufferBytes + 1},  {8, -8},
                   {PyroGraphics::kBufferBytes, 1},      {1, INT32_MAX}};
    for (const auto& write : refused)
        EXPECT_EQ(buffer->Write(quad.data(), write.offset, write.bytes, 0), PyroGraphics::kResultFailed)
            << write.offset << " + " << write.bytes;
    buffer->Release();
}

TEST_F(ParticleKit, BrokenFilesAreRefusedWithALogLineNamingFileAndField) {
    const std::string good = OneEmitter();
    // Changes the first place where the text occurs. If it doesn't occur at all, replace throws,
    // so a case can't silently test the unbroken file.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // logged is what must follow "refused: ". The 100000 nested brackets also show that depth
    // alone can't exhaust the stack. NaN and Infinity get as far as the field's own check, while
    // 1e999 is stopped as a JSON error. The "long" file is valid apart from its 300000 leading
    // spaces, which put it over the limit of 262144 bytes.
    const struct {
        const char* name;
        std::string text;
        std::string logged;
    } cases[] = {
        {"cut", good.substr(0, good.size() - 1), "JSON at byte "},
        {"list", "[1, 2]", "(the whole file): is not an object"},
        {"nested", std::string(100000, '[') + std::string(100000, ']'), "(the whole file): is not an object"},
        {"version", replaced("\"version\": 1", "\"version\": 2"), "version: 2 is not a version"},
        {"noversion", replaced("\"version\": 1, ", ""), "version: is missing"},
        {"nobitmapfile", replaced("res/fx/spark.png", "res/fx/none.png"),
         "bitmaps.spark: 'res/fx/none.png' is missing"},
        {"notapng", replaced("res/fx/spark.png", "res/fx/sparks.pyro"),
         "bitmaps.spark: 'res/fx/sparks.pyro' does not decode"},
        {"largebitmap", replaced("res/fx/spark.png", "res/fx/wide.png"),
         "bitmaps.spark: 'res/fx/wide.png' is 1100 x 4 pixels, outside 1 .. 1024 a side"},
        {"unknownbitmap", OneEmitter({{"bitmap", "\"sprak\""}}),
         "emitters[0].bitmap: 'sprak' is not one of the file's bitmaps"},
        {"negative", OneEmitter({{"rate", "-3"}}), "emitters[0].rate: -3 is outside 0 .. 10000"},
        {"huge", OneEmitter({{"cap", "1000000000"}}), "emitters[0].cap: 1000000000 is outside 1 .. 10000"},
        {"fraction", OneEmitter({{"cap", "2.5"}}), "emitters[0].cap: is not a whole number"},
        {"nan", OneEmitter({{"rate", "NaN"}}), "emitters[0].rate: is not a finite number"},
        {"infinite", OneEmitter({{"life", "[10, Infinity]"}}), "emitters[0].life[1]: is not a finite number"},
        {"overflow", OneEmitter({{"rate", "1e999"}}), "JSON at byte "},
        {"backwards", OneEmitter({{"life", "[10, 1]"}}),
         "emitters[0].life: its first number is above its second"},
        {"typo", OneEmitter({{"rtae", "1"}}), "emitters[0].rtae: is not a field of this format"},
        {"repeated", replaced("\"rate\": 100", "\"rate\": 100, \"rate\": 5"),
         "emitters[0].rate: is given twice"},
        {"blend", OneEmitter({{"blend", "\"screen\""}}),
         "emitters[0].blend: 'screen' is neither \"normal\" nor \"additive\""},
        {"shape", OneEmitter({{"shape", R"({"kind": "circle"})"}}), "emitters[0].shape.radius: is missing"},
        {"twice", Effect(Emitter() + ", " + Emitter()), "emitters[1].name: 'e' names an earlier emitter too"},
        {"long", std::string(300000, ' ') + good,
         "the file is missing, unreadable or longer than 262144 bytes"},
    };
    // Needed by the "largebitmap" case: a real, decodable image whose width of 1100 is over the
    // limit of 1024 while its height is within it.
    WriteWhitePng("res/fx/wide.png", 1100, 4);
    for (const auto& broken : cases) {
        const std::string path = folder_.Write(std::string("res/fx/") + broken.name + ".pyro", broken.text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(library_->LoadPyroFile(path.c_str()), nullptr) << broken.name;
        const std::string log = testing::internal::GetCapturedStderr();
        // The whole phrase is looked for, path included, so a message about another file or field
        // doesn't count.
        EXPECT_NE(log.find("Pyro effect " + path + " refused: " + broken.logged), std::string::npos)
            << broken.name << ": " << log;
    }
    // A refused file must leave nothing behind in the device, including those whose bitmap is fine
    // and whose fault lies in a later field.
    EXPECT_TRUE(device_.textures.empty());
}

TEST_F(ParticleKit, FormatDocumentsAnEffectTheKitReads) {
    // Read from the source tree, so an example in the document that no longer matches the format
    // fails this test.
    std::ifstream format(std::string(WAYFORGE_SOURCE_DIR) + "/engine/platform/particles/FORMAT.md");
    const std::string text((std::istreambuf_iterator<char>(format)), std::istreambuf_iterator<char>());
    // 8 is the length of the opening fence with its line break. The search for the closing fence
    // starts behind it, or it would find the opening one again.
    const size_t start = text.find("```json\n"), end = text.find("```", start + 8);
    ASSERT_NE(start, std::string::npos);
    const std::string path = folder_.Write("res/fx/example.pyro", text.substr(start + 8, end - start - 8));
    test::RunningEffect example(*library_, path);
    ASSERT_NE(example.file, nullptr);
    ASSERT_EQ(example.emitters.size(), 1u);
    float clock = 0;
    // With a single emitter the clock reaches 50 * 0.02 = 1 s, while the effect is still emitting.
    example.Run(100, 100, 50, 0.02f, &clock);
    example.Render();
    EXPECT_FALSE(device_.TakeQuads().empty());
    example.Run(100, 100, 100, 0.02f, &clock);  // 3 s: emission stopped at 2 s, the last sparks are gone
    // An emitter without live particles makes no draw call at all, not one with zero quads.
    example.Render();
    EXPECT_TRUE(device_.draws.empty());
}

}  // namespace
