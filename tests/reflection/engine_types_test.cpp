// The engine layer's value types and sprite records, read from documents.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/fs/fs_object.h"
#include "mflect/property_info.h"
#include "src/engine/actor.h"
#include "src/engine/box.h"
#include "src/engine/color.h"
#include "src/engine/sprite.h"
#include "tests/reflection/probe_types.h"
#include "tests/support/headless.h"
#include "tests/support/reflection_crash_report.h"

namespace {

using test::IsDefault;
using test::Property;
using test::Read;
using test::Record;

// Copies the bytes out with memcpy, since reading the object through a uint32_t pointer would
// break the aliasing rules. The words expected below assume a little-endian machine, with B in the
// lowest byte, then G, R and A.
uint32_t Word(const Engine::Color& color) {
    uint32_t word = 0;
    std::memcpy(&word, &color, sizeof word);
    return word;
}

// Frames load their textures from real pictures: a working folder holds res/a.png and
// res/b.png, and no fallback picture.
class TextureLoader : public testing::Test {
protected:
    TextureLoader() {
        // The folder change comes first because the picture paths, here and in the tests'
        // documents, are relative to the working folder.
        std::filesystem::current_path(folder_.Path());
        for (const char* name : {"res/a.png", "res/b.png"}) {
            std::filesystem::create_directories("res");
            // ImageMagick's convert writes an 8x8 red PNG, and exit status 0 shows that it
            // succeeded. EXPECT is used since gtest's fatal assertions cannot stand in a
            // constructor.
            EXPECT_EQ(std::system(("convert -size 8x8 xc:red PNG24:" + std::string(name)).c_str()), 0);
        }
        // Runs after the folder change and the writing of the pictures, so that the file system
        // object is rebuilt with both in place.
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    }
    // A destructor's body runs before the members are destroyed, so the process has already left
    // the folder when folder_ goes away.
    ~TextureLoader() override { std::filesystem::current_path(test::TestRoot()); }

private:
    test::TempFolder folder_;
};

TEST(EngineTypes, ValueTypesAnswerTheirOwnRecordAndTheActorAsksTheObject) {
    for (const char* name : {"Vector2", "Color", "Box", "Frame", "Sequence", "Sprite"}) {
        const mflect::type_info& record = Record(name);
        EXPECT_FALSE(record.is_fundamental()) << name;
        EXPECT_STREQ(record.base_type_name(), "") << name;
        void* object = record.create_instance();
        // A value type carries no type information of its own, so the record can only answer with
        // itself, whatever object it is given.
        EXPECT_EQ(record.type_info_run_time(object), &record) << name;
        record.destroy_instance(object);
    }
    const mflect::type_info& actor = Record("Actor");
    // The root of a hierarchy is its own base, so a walk up the bases must stop at a repeated
    // record and not wait for a null.
    EXPECT_EQ(actor.base(), &actor);
    std::unique_ptr<Engine::Actor> object(static_cast<Engine::Actor*>(actor.create_instance()));
    EXPECT_EQ(actor.type_info_run_time(object.get()), &actor);
    EXPECT_EQ(Engine::Sprite().GetTypeInfo(), &Record("Sprite"));
}

TEST(EngineTypes, CreatedValuesStartAtTheirInitialValues) {
    auto* vector = static_cast<Deku2D::Vector2*>(Record("Vector2").create_instance());
    EXPECT_EQ(vector->x, 0.0f);
    EXPECT_EQ(vector->y, 0.0f);
    Record("Vector2").destroy_instance(vector);
    auto* color = static_cast<Engine::Color*>(Record("Color").create_instance());
    // A new colour is opaque white, all four bytes 255. The default registered for R has to agree
    // with that, which the next check confirms.
    EXPECT_EQ(Word(*color), 0xFFFFFFFFu);
    EXPECT_TRUE(IsDefault("Color", "R", color));
    Record("Color").destroy_instance(color);
    auto* frame = static_cast<Engine::Frame*>(Record("Frame").create_instance());
    for (float value : {frame->Width, frame->Height, frame->U, frame->V, frame->USize, frame->VSize})
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(frame->GetFilename(), "");
    Record("Frame").destroy_instance(frame);
    auto* sprite = static_cast<Engine::Sprite*>(Record("Sprite").create_instance());
    EXPECT_EQ(sprite->GetFrameCount(), 0);
    EXPECT_EQ(sprite->GetSequenceCount(), 0);
    EXPECT_TRUE(sprite->Stopped);
    Record("Sprite").destroy_instance(sprite);
}

TEST(EngineTypes, AColourDocumentFillsTheBytesOfTheWord) {
    Engine::Color color;
    Read(&color, "Color", R"({"R": "255", "G": "128", "B": "0"})");
    // R 255, G 128 and B 0 give the bytes FF, 80 and 00, and the untouched A keeps its initial FF,
    // which makes 0xFFFF8000.
    EXPECT_EQ(Word(color), 0xFFFF8000u);
    // A value above 255 wraps to its low byte: 300 - 256 = 44 = 0x2C. The other three channels
    // keep what the first document gave them.
    Read(&color, "Color", R"({"A": "300"})");
    EXPECT_EQ(Word(color), 0x2CFF8000u);
    EXPECT_FALSE(IsDefault("Color", "G", &color));
}

TEST(EngineTypes, VectorDefaultsAllowATolerance) {
    Deku2D::Vector2 vector{0.0f, 0.0f};
    EXPECT_TRUE(IsDefault("Vector2", "X", &vector));
    vector.x = 0.000001f;
    // A lone float is held to a tighter limit than a vector: 0.000001 already counts as changed
    // here, while 0.000009 inside Box's Min below still counts as default.
    EXPECT_FALSE(IsDefault("Vector2", "X", &vector));
    Engine::Box box;
    box.Min = {0.000009f, 0.0f};
    EXPECT_TRUE(IsDefault("Box", "Min", &box));
    // The limit for a vector lies between 0.000009 and 0.00002, and a deviation below zero counts
    // just like one above it.
    box.Min = {0.0f, -0.00002f};
    EXPECT_FALSE(IsDefault("Box", "Min", &box));
    // A property may be registered without a default, and the lookup then answers null, so callers
    // have to check the result.
    EXPECT_EQ(mflect::find_default_attribute(&Property("Frame", "Width")), nullptr);
}

// A null property is answered with null and a message on standard output instead of a crash. The
// comparison is exact, so the message ends without a newline.
TEST(EngineTypes, FindingTheDefaultOfNoPropertyAnswersNull) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(mflect::find_default_attribute(nullptr), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "supported property_info is nullptr");
}

TEST(EngineTypes, BoxSetterOrdersTheCornersWhileTheReaderLeavesThem) {
    Engine::Box box;
    box.Max = {1.0f, 1.0f};
    Deku2D::Vector2 min{2.0f, 0.0f};
    // Setting Min to (2, 0) against Max (1, 1) leaves x out of order, so the setter swaps that
    // axis alone: Min becomes (1, 0) and Max (2, 1).
    Property("Box", "Min").set_value(&box, &min);
    EXPECT_EQ(box.Min.x, 1.0f);
    EXPECT_EQ(box.Min.y, 0.0f);
    EXPECT_EQ(box.Max.x, 2.0f);
    EXPECT_EQ(box.Max.y, 1.0f);

    Engine::Box read;
    // The reader fills the corners in place without the setter, so Min.x stays 5 although Max.x is
    // 1. Code that takes a box from a document cannot rely on ordered corners.
    Read(&read, "Box", R"({"Min": {"X": "5", "Y": "6"}, "Max": {"X": "1", "Y": "2"}})");
    EXPECT_EQ(read.Min.x, 5.0f);
    EXPECT_EQ(read.Max.y, 2.0f);
}

TEST(EngineTypes, ASequenceDocumentAppendsItsFrameIndices) {
    Engine::Sequence sequence;
    Read(&sequence, "Sequence", R"({"Frames": ["0", "1", "2"], "Loop": "true"})");
    const mflect::property_info& frames = Property("Sequence", "Frames");
    EXPECT_EQ(frames.array_size(&sequence), 3);
    // get_value takes the address of a pointer to the destination, plus the element's index for an
    // array. Starting from -1 reveals a call that writes nothing.
    int element = -1;
    void* out = &element;
    frames.get_value(&sequence, &out, 1);
    EXPECT_EQ(element, 1);
    EXPECT_TRUE(sequence.Loop);
}

TEST_F(TextureLoader, ASpriteDocumentReadsFramesSequencesAndTheCurrentPosition) {
    Engine::Sprite sprite;
    // FrameIndex is a position within the current sequence, not a number of a sprite frame: 2 is
    // valid with only two frames because sequence 1 has three entries. It also precedes
    // SequenceIndex in the document and must survive until that is applied.
    Read(&sprite, "Sprite", R"({
        "Frames": [{"Filename": "res/a.png", "Width": "32", "Height": "16", "U": "0.5", "V": "0.25",
                    "USize": "0.5", "VSize": "0.75"},
                   {"Filename": "res/b.png"}],
        "Sequences": [{"Frames": ["0"], "Loop": "false"}, {"Frames": ["1", "0", "1"], "Loop": "true"}],
        "FrameIndex": "2", "SequenceIndex": "1", "Time": "0.5", "Stopped": "false"})");
    ASSERT_EQ(sprite.GetFrameCount(), 2);
    const Engine::Frame first = sprite.GetFrame(0);
    EXPECT_EQ(first.GetFilename(), "res/a.png");
    EXPECT_EQ(first.Width, 32.0f);
    EXPECT_EQ(first.Height, 16.0f);
    EXPECT_EQ(first.U, 0.5f);
    EXPECT_EQ(first.V, 0.25f);
    EXPECT_EQ(first.USize, 0.5f);
    EXPECT_EQ(first.VSize, 0.75f);
    EXPECT_EQ(sprite.GetFrame(1).GetFilename(), "res/b.png");
    ASSERT_EQ(sprite.GetSequenceCount(), 2);
    EXPECT_TRUE(sprite.GetSequence(1).Loop);
    EXPECT_EQ(sprite.GetSequenceIndex(), 1);
    EXPECT_EQ(sprite.GetFrameIndex(), 2);
    EXPECT_DOUBLE_EQ(sprite.Time, 0.5);
    EXPECT_FALSE(sprite.Stopped);
}

TEST_F(TextureLoader, AFrameIndexBeyondTheChosenSequenceGoesBackToZero) {
    Engine::Sprite sprite;
    // FrameIndex 2 is read first, then SequenceIndex picks a sequence with a single entry, where
    // position 2 does not exist, so the position restarts at 0. The sprite has no frames at all,
    // so reading does not check the sequences' entries against them.
    Read(
        &sprite, "Sprite",
        R"({"Sequences": [{"Frames": ["0", "1", "2"]}, {"Frames": ["0"]}], "FrameIndex": "2", "SequenceIndex": "1"})");
    EXPECT_EQ(sprite.GetFrameIndex(), 0);
}

TEST_F(TextureLoader, ClearingTheFramesEmptiesTheSprite) {
    Engine::Sprite sprite;
    Read(&sprite, "Sprite", R"({"Frames": [{"Filename": "res/a.png"}]})");
    Property("Sprite", "Frames").clear(&sprite);
    EXPECT_EQ(Property("Sprite", "Frames").array_size(&sprite), 0);
}

using EngineTypesDeathTest = test::ReflectionCrashReportTest<TextureLoader>;

TEST_F(EngineTypesDeathTest, ASequenceIndexBeforeTheSequencesIsFatal) {
    Engine::Sprite sprite;
    // Members apply in document order, so a document has to give Sequences before SequenceIndex;
    // with no sequences yet, index 1 fails the range check. EXPECT_EXIT runs its statement in a
    // child process, leaves this sprite untouched and matches the pattern against standard error.
    EXPECT_EXIT(Read(&sprite, "Sprite", R"({"SequenceIndex": "1"})"), testing::ExitedWithCode(1),
                "sequenceIndex >= 0 && sequenceIndex < sequences_\\.size\\(\\)");
}

TEST_F(EngineTypesDeathTest, AFrameWhoseTextureCannotBeLoadedIsFatal) {
    Engine::Frame frame;
    // Setting Filename loads the texture at once, so a missing picture ends the process while the
    // document is still being read.
    EXPECT_EXIT(Read(&frame, "Frame", R"({"Filename": "missing/none.png"})"), testing::ExitedWithCode(1),
                "sprite_->Get\\(\\) != nullptr");
}

TEST_F(EngineTypesDeathTest, SettingAnArrayWholeIsNotImplemented) {
    Engine::Sprite sprite;
    Engine::Frame frame;
    // An array property takes elements one at a time and has no whole-value setter, so a direct
    // call ends the process.
    EXPECT_EXIT(Property("Sprite", "Frames").set_value(&sprite, &frame), testing::ExitedWithCode(1),
                "Sprite:Frames:mflect::property_info::set_value not imlpemented");
    // The same fatal path is reached from a document: an object given for an array goes to
    // set_value, and below, a non-empty array given for a single value goes to push_value.
    EXPECT_EXIT(Read(&sprite, "Sprite", R"({"Sequences": {"Loop": "true"}})"), testing::ExitedWithCode(1),
                "Sprite:Sequences:mflect::property_info::set_value not imlpemented");
    EXPECT_EXIT(Read(&sprite, "Sprite", R"({"Stopped": ["true"]})"), testing::ExitedWithCode(1),
                "Sprite:Stopped:mflect::property_info::push_value not imlpemented");
}

TEST_F(EngineTypesDeathTest, AValueTypeHasNoTextForm) {
    test::ProbeActor actor;
    // Text can only be given to types that convert from a string. Vector2 converts in neither
    // direction, so a document has to spell it as an object with X and Y.
    EXPECT_EXIT(Read(&actor, "ProbeActor", R"({"Size": "1:2"})"), testing::ExitedWithCode(1),
                "StringToType conversion not implemented\\.");
    Deku2D::Vector2 vector{1.0f, 2.0f};
    std::string text;
    EXPECT_EXIT(Record("Vector2").to_string(text, &vector), testing::ExitedWithCode(1),
                "TypeToString conversion not implemented\\.");
}

}  // namespace
