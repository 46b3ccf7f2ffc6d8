// The resource manifest: completing identifiers and paths across sections, the indexes, the
// sprite builder and the fatal paths. Each test reads a manifest of its own in its own folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/widgets/resource_front_end.h"
#include "tests/log/log_support.h"
#include "tests/sprites/sprite_folder.h"
#include "tests/support/headless.h"
#include "tests/support/reflection_crash_report.h"
#include "tests/support/reflection_documents.h"

namespace {

using Game::ResourceFrontEnd::CreateSprite;
using Game::ResourceFrontEnd::Image;
using Game::ResourceFrontEnd::ResourceManifest;

// A folder with res/json/resources.json made of the sections, and the pictures res/g.png
// (64 x 64), res/both.png with res/both.jpg, and res/jpgonly.jpg.
class Manifests : public testing::Test {
protected:
    // The order matters: the pictures are written under relative names, so the working directory
    // must already be this test's own folder, or they would land in the folder that the tests
    // share. The copied res brings the fallback picture along.
    Manifests() {
        std::filesystem::copy(test::SpriteFolder() / "res", folder_.Path() / "res",
                              std::filesystem::copy_options::recursive);
        std::filesystem::current_path(folder_.Path());
        EXPECT_TRUE(test::Convert("-size 64x64 xc:red PNG24:res/g.png"));
        EXPECT_TRUE(test::Convert("-size 16x16 xc:red PNG24:res/both.png"));
        EXPECT_TRUE(test::Convert("-size 16x16 xc:red res/both.jpg"));
        EXPECT_TRUE(test::Convert("-size 16x16 xc:red res/jpgonly.jpg"));
    }
    // The body of a destructor runs before the members are destroyed, so the process has already
    // left folder_ when that goes, and the next test starts from the shared folder again.
    ~Manifests() override { std::filesystem::current_path(test::SpriteFolder()); }
    // Takes the section objects alone, separated by commas, and puts the outer object and array
    // round them. Nothing is loaded here: a test calls Load on its own manifest afterwards.
    void WriteManifest(const std::string& sections) const {
        folder_.Write("res/json/resources.json", R"({"ResourceSections": [)" + sections + "]}");
    }

private:
    test::TempFolder folder_;
};

// SetDefaults works on what comes after it, not on its whole section. Early and Plain are read
// while the default path is still empty, so "" + "/" + "early" gives "/early" and their
// identifiers stay bare. Standing last in section one, it completes all of section two: "P_" + "A"
// gives P_A and "gfx" + "/" + "a" gives gfx/a. Its own Id and Path stay as written.
TEST_F(Manifests, FolderAndPrefixCarryAcrossSectionsAndAnEarlyEntryGetsASlash) {
    WriteManifest(R"({"Id": "one", "Elements": [
        {"@type": "Image", "Id": "Early", "Path": "early"},
        {"Id": "Plain", "Path": "plain"},
        {"@type": "SetDefaults", "Id": "unused", "Path": "gfx", "IdPrefix": "P_"}]},
      {"Id": "two", "Elements": [
        {"@type": "Image", "Id": "A", "Path": "a"},
        {"@type": "Sound", "Id": "S", "Path": "snd/click", "Volume": "80"},
        {"@type": "Font", "Id": "F", "Path": "f"}]})");
    ResourceManifest manifest;
    manifest.Load();
    struct Case {
        int section, element;
        const char* id;
        const char* path;
    };
    // The entry Plain has no @type and still gets its path completed; the checks below show that
    // it does not enter the image index.
    const Case cases[] = {{0, 0, "Early", "/early"}, {0, 1, "Plain", "/plain"},      {0, 2, "unused", "gfx"},
                          {1, 0, "P_A", "gfx/a"},    {1, 1, "P_S", "gfx/snd/click"}, {1, 2, "P_F", "gfx/f"}};
    for (const Case& c : cases) {
        const Game::ResourceFrontEnd::BaseResource* element =
            manifest.GetSection(c.section).GetElement(c.element);
        EXPECT_EQ(element->GetId(), c.id);
        EXPECT_EQ(element->GetPath(), c.path);
    }
    EXPECT_TRUE(manifest.HasImage("Early"));
    EXPECT_TRUE(manifest.HasImage("P_A"));
    // Each of these fails for its own reason: A lacks its prefix, P_F is a font, Plain has no
    // type, unused is the SetDefaults entry and P_S is a sound.
    for (const char* id : {"A", "P_F", "Plain", "unused", "P_S"}) EXPECT_FALSE(manifest.HasImage(id)) << id;
    EXPECT_TRUE(manifest.HasSound("gfx/snd/click.ogg"));
    // Sounds are indexed by their completed path plus ".ogg", not by identifier. The names tried
    // here lack the folder, lack the extension, give the identifier, or carry the slash of an
    // empty default path.
    for (const char* name : {"snd/click.ogg", "gfx/snd/click", "P_S", "/snd/click.ogg"})
        EXPECT_FALSE(manifest.HasSound(name)) << name;
    EXPECT_EQ(manifest.GetSound("gfx/snd/click.ogg").Volume, 80);
    EXPECT_EQ(manifest.GetSound("gfx/snd/click.ogg").GetId(), "P_S");
    // An unknown sound is not fatal: the answer is an entry with volume 100 and an empty path, so
    // a caller that must tell the two apart has to ask HasSound first.
    EXPECT_EQ(manifest.GetSound("nothing.ogg").Volume, 100);
    EXPECT_EQ(manifest.GetSound("nothing.ogg").GetPath(), "");
}

// The second SetDefaults replaces the prefix of the first within the same section. Identifiers are
// compared only once completed, so X becomes A_X and then B_X, and the check for duplicates, which
// ends the program, is not met.
TEST_F(Manifests, TheSameIdentifierUnderTwoPrefixesIsKeptTwice) {
    WriteManifest(R"({"Elements": [{"@type": "SetDefaults", "IdPrefix": "A_"}, {"@type": "Image", "Id": "X"},
        {"@type": "SetDefaults", "IdPrefix": "B_"}, {"@type": "Image", "Id": "X"}]})");
    ResourceManifest manifest;
    manifest.Load();
    EXPECT_TRUE(manifest.HasImage("A_X"));
    EXPECT_TRUE(manifest.HasImage("B_X"));
}

TEST_F(Manifests, AnUnknownIdentifierGivesOneFrameOfTheMissingTexture) {
    // No Load is called: a manifest without any section must answer with the fallback as well.
    const ResourceManifest manifest;
    const Engine::Sprite sprite = manifest.GetSprite("NOTHING");
    ASSERT_EQ(sprite.GetFrameCount(), 1);
    ASSERT_EQ(sprite.GetSequenceCount(), 1);
    EXPECT_EQ(sprite.GetSequence(0).Frames, std::vector<int>{0});
    EXPECT_FALSE(sprite.GetSequence(0).Loop);
    const Engine::Frame fallback(Engine::kNoTextureFile, 0, 0, 1, 1);
    // Compares the textures themselves and not their names: the sprite must draw the same texture
    // that a frame made directly from kNoTextureFile gets.
    EXPECT_EQ(sprite.GetFrame(0).GetTexture().Get(), fallback.GetTexture().Get());
}

TEST_F(Manifests, AForeignTypeAmongTheElementsIsRefused) {
    WriteManifest(R"({"Elements": [{"@type": "Actor", "Id": "X"}]})");
    ResourceManifest manifest;
    // Goes through ReadError and not Load, so that the message of the refused document can be
    // examined as text.
    EXPECT_NE(test::ReadError(&manifest, "ResourceManifest", test::ReadFile("res/json/resources.json"))
                  .find("type: Actor is not a kind of: BaseResource"),
              std::string::npos);
    // The refusal concerns the whole document: the section that held the foreign element is not
    // kept either.
    EXPECT_EQ(manifest.GetSectionCount(), 0);
}

TEST_F(Manifests, CreateSpriteCutsGroupsAndTimesTheFrames) {
    struct Case {
        const char* name;
        int rows, cols, framesPerSequence, total, frameDelay;
        const char* mode;
        const char* anim;
        const char* perFrameDelay;
        int frames;
        std::vector<std::vector<int>> sequences;
        bool loop;
        std::vector<float> delays;  // of the first frames
    };
    // Every cell becomes a frame, whatever the grouping. With FramesPerSequence 1 and Total 1 a
    // single sequence takes all cells; Total 14 on 4 x 4 keeps 16 frames but plays 0 to 13. Only
    // full groups count: 2 x 3 by four gives {0, 1, 2, 3} and leaves cells 4 and 5 in no sequence,
    // while a group larger than the picture shrinks to its 16 cells. Delays are in hundredths of a
    // second, so 5 gives 0.05; PerFrameDelay overrides the first frames, and the empty item after
    // "10," counts as 0.
    const Case cases[] = {
        {"1 x 8", 1, 8, 1, 1, 0, "ver", "manual", "", 8, {{0, 1, 2, 3, 4, 5, 6, 7}}, false, {0, 0}},
        {"one sequence a row",
         4,
         4,
         4,
         1,
         0,
         "hor",
         "manual",
         "",
         16,
         {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}},
         false,
         {}},
        {"Total 14",
         4,
         4,
         1,
         14,
         0,
         "ver",
         "manual",
         "",
         16,
         {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
         false,
         {}},
        {"more per sequence than cells",
         4,
         4,
         20,
         1,
         0,
         "ver",
         "manual",
         "",
         16,
         {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
         false,
         {}},
        {"2 x 3 whole", 2, 3, 1, 1, 0, "ver", "manual", "", 6, {{0, 1, 2, 3, 4, 5}}, false, {}},
        {"2 x 3 by four", 2, 3, 4, 1, 0, "ver", "manual", "", 6, {{0, 1, 2, 3}}, false, {}},
        {"delays",
         1,
         4,
         1,
         1,
         5,
         "hor",
         "manual",
         "10,20",
         4,
         {{0, 1, 2, 3}},
         false,
         {0.1f, 0.2f, 0.05f, 0.05f}},
        {"a trailing comma",
         1,
         3,
         1,
         1,
         5,
         "hor",
         "manual",
         "10,",
         3,
         {{0, 1, 2}},
         false,
         {0.1f, 0.0f, 0.05f}},
        {"loop", 1, 2, 1, 1, 0, "hor", "loop", "", 2, {{0, 1}}, true, {}},
        {"Loop is not loop", 1, 2, 1, 1, 0, "hor", "Loop", "", 2, {{0, 1}}, false, {}},
    };
    for (const Case& c : cases) {
        Image image;
        // The entry leaves out the extension, which CreateSprite adds. The picture is 64 x 64, so
        // the cases with 3 columns also cover a count that does not divide the width evenly.
        image.Path = "res/g";
        image.Rows = c.rows, image.Cols = c.cols, image.FramesPerSequence = c.framesPerSequence;
        image.Total = c.total, image.FrameDelay = c.frameDelay, image.Mode = c.mode, image.Anim = c.anim;
        image.PerFrameDelay = c.perFrameDelay;
        const Engine::Sprite sprite = CreateSprite(&image);
        EXPECT_EQ(sprite.GetFrameCount(), c.frames) << c.name;
        // This has to be an ASSERT: the loop below runs to the sprite's count and indexes
        // c.sequences with it, so a sprite with too many sequences would read past the end of the
        // vector.
        ASSERT_EQ(sprite.GetSequenceCount(), static_cast<int>(c.sequences.size())) << c.name;
        for (int s = 0; s < sprite.GetSequenceCount(); ++s) {
            EXPECT_EQ(sprite.GetSequence(s).Frames, c.sequences[static_cast<size_t>(s)]) << c.name;
            EXPECT_EQ(sprite.GetSequence(s).Loop, c.loop) << c.name;
        }
        // Only the listed delays are compared, so a case with an empty list says nothing about its
        // timing.
        for (size_t k = 0; k < c.delays.size(); ++k)
            EXPECT_FLOAT_EQ(sprite.GetFrame(static_cast<int>(k)).delay_, c.delays[k]) << c.name << " " << k;
        // A new sprite stands still until it is started, and that holds for the looping entry too.
        EXPECT_TRUE(sprite.Stopped) << c.name;
    }
}

// Follow frame 1 of the 2 x 2 cut: "ver" goes down the column first and puts it at U 0, V 0.5,
// while "hor" goes along the row and puts it at U 0.5, V 0. Frames 0 and 3 are the same cell in
// both modes.
TEST_F(Manifests, TheOrderOfTheCellsFollowsTheMode) {
    struct Case {
        const char* mode;
        float u[4], v[4];
    };
    const Case cases[] = {{"ver", {0, 0, 0.5f, 0.5f}, {0, 0.5f, 0, 0.5f}},
                          {"hor", {0, 0.5f, 0, 0.5f}, {0, 0, 0.5f, 0.5f}}};
    for (const Case& c : cases) {
        Image image;
        image.Path = "res/g", image.Rows = 2, image.Cols = 2, image.Mode = c.mode;
        const Engine::Sprite sprite = CreateSprite(&image);
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(sprite.GetFrame(k).U, c.u[k]) << c.mode << k;
            EXPECT_FLOAT_EQ(sprite.GetFrame(k).V, c.v[k]) << c.mode << k;
            // U and V are fractions of the picture but Width is in pixels: 64 / 2 = 32.
            EXPECT_FLOAT_EQ(sprite.GetFrame(k).Width, 32.0f);
        }
    }
}

// The sprites of one image share its frames and sequences while any of them lives; a change stays
// with the sprite that made it, even when no other sprite held the lists, and once the last holder
// is gone the next sprite is built afresh from the entry.
TEST_F(Manifests, SpritesOfAnImageShareItsListsWhileOneLivesAndAChangeStaysWithItsSprite) {
    WriteManifest(R"({"Elements": [{"@type": "Image", "Id": "A", "Path": "res/g", "Rows": "2",
                                    "Anim": "loop", "FrameDelay": "10"}]})");
    ResourceManifest manifest;
    manifest.Load();
    // The cast holds because the first element of the manifest above is of type Image. Writing
    // through this pointer changes the entry that the next build reads.
    auto* image = static_cast<Image*>(manifest.ResourceSections[0].Elements[0]);
    {
        // The blocks are part of the test: first and second must both be gone before the second
        // block asks for a sprite, or that one would still get the lists built with the old delay.
        Engine::Sprite first = manifest.GetSprite("A");
        const Engine::Sprite second = manifest.GetSprite("A");
        // Equal addresses, not merely equal values, show that the two sprites hold one list of
        // frames.
        EXPECT_EQ(&first.GetCurrentFrame(), &second.GetCurrentFrame());
        image->FrameDelay = 50;  // not read while the lists live
        // Sequences() hands out the lists for writing, and from here on first has lists of its own
        // while second keeps the shared ones.
        first.Sequences()[0].Loop = false;
        EXPECT_TRUE(second.GetSequence(0).Loop);
        EXPECT_FALSE(first.GetSequence(0).Loop);
        // A third sprite made now still takes the shared lists that second keeps alive: 10
        // hundredths give 0.1 s, although the entry already says 50.
        EXPECT_FLOAT_EQ(manifest.GetSprite("A").GetCurrentFrame().delay_, 0.1f);
    }
    {
        // The only holder changes its lists: the next sprite still gets them as built.
        Engine::Sprite only = manifest.GetSprite("A");
        // No holder was left after the first block, so the entry was read again and its 50
        // hundredths give 0.5 s.
        EXPECT_FLOAT_EQ(only.GetCurrentFrame().delay_, 0.5f);
        const float builtWidth = only.GetCurrentFrame().Width;
        only.Sequences()[0].Loop = false;
        // Any width unlike the built one would do. Both lists are changed, since sequences and
        // frames are each reached through a call of their own.
        only.Frames()[0].Width = 7.0f;
        const Engine::Sprite next = manifest.GetSprite("A");
        EXPECT_TRUE(next.GetSequence(0).Loop);
        EXPECT_FLOAT_EQ(next.GetCurrentFrame().Width, builtWidth);
        EXPECT_FLOAT_EQ(only.GetCurrentFrame().Width, 7.0f);
    }
}

// Counts that leave a cell without a pixel, or a sequence without a frame, would give the
// picture no frame to draw: the entry shows the missing picture, with a line naming it.
TEST_F(Manifests, CountsThatCannotCutThePictureAreRefusedNamingTheFileAndTheEntry) {
    // The bounds are inclusive and come from the picture: with 64 pixels, 64 rows are one pixel
    // each and 65 would leave a cell without any. A number too large for an int is held at
    // 2147483647 before the check, so the finding shows that value and not the digits of the
    // manifest.
    const struct {
        const char* counts;
        const char* finding;
    } cases[] = {
        {R"("Rows": "0")", "Rows 0 is no count from 1 to the picture's 64 pixels high"},
        {R"("Rows": "-1")", "Rows -1 is no count from 1 to the picture's 64 pixels high"},
        {R"("Rows": "99999999999")", "Rows 2147483647 is no count from 1 to the picture's 64 pixels high"},
        {R"("Rows": "65")", "Rows 65 is no count from 1 to the picture's 64 pixels high"},
        {R"("Cols": "0")", "Cols 0 is no count from 1 to the picture's 64 pixels wide"},
        {R"("Cols": "65", "Mode": "hor")", "Cols 65 is no count from 1 to the picture's 64 pixels wide"},
        {R"("FramesPerSequence": "0")", "FramesPerSequence 0 is below 1"},
        {R"("FramesPerSequence": "-2", "Rows": "4")", "FramesPerSequence -2 is below 1"},
        {R"("Total": "0")", "Total 0 is below 1"},
    };
    for (const auto& c : cases) {
        // The counts are put in as the last keys of the image entry. The default path makes its
        // path res/g, and the expected line names the file with its extension, as res/g.png.
        WriteManifest(
            std::string(
                R"({"Elements": [{"@type": "SetDefaults", "Path": "res"}, {"@type": "Image", "Id": "FILL", "Path": "g", )") +
            c.counts + "}]}");
        ResourceManifest manifest;
        manifest.Load();
        const Engine::Sprite sprite = manifest.GetSprite("FILL");
        ASSERT_EQ(sprite.GetFrameCount(), 1) << c.counts;
        ASSERT_EQ(sprite.GetSequenceCount(), 1) << c.counts;
        // The missing picture's frame answers an empty file name, which tells it apart from a
        // frame cut out of res/g.png.
        EXPECT_EQ(sprite.GetFrame(0).GetFilename(), "") << c.counts;
        EXPECT_NE(test::JoinedTextLog().find("res/json/resources.json: the image FILL (res/g.png): " +
                                             std::string(c.finding)),
                  std::string::npos)
            << c.counts << test::JoinedTextLog();
    }
    // The whole picture as one cell each way, and one pixel a cell, are cut.
    for (const char* counts : {R"("Rows": "1", "Cols": "1")", R"("Rows": "64", "Cols": "64")"}) {
        WriteManifest(
            std::string(
                R"({"Elements": [{"@type": "SetDefaults", "Path": "res"}, {"@type": "Image", "Id": "FILL", "Path": "g", )") +
            counts + "}]}");
        ResourceManifest manifest;
        manifest.Load();
        // The name of the real file shows that the counts on the bounds, 1 and 64, did not lead to
        // the missing picture.
        EXPECT_EQ(manifest.GetSprite("FILL").GetFrame(0).GetFilename(), "res/g.png") << counts;
    }
}

// A picture that is neither file (a folder in a JPEG's place is none) is logged with both names
// the entry may mean: the manifest names the picture without its extension.
TEST_F(Manifests, ThePictureIsThePngElseTheJpegElseNoFileWithBothNamesLogged) {
    // A mere test for existence would accept this name; the entry FOLDER below demands that a
    // regular file is looked for.
    std::filesystem::create_directory("res/folder.jpg");
    WriteManifest(R"({"Elements": [{"@type": "SetDefaults", "Path": "res", "IdPrefix": "P_"},
        {"@type": "Image", "Id": "BOTH", "Path": "both"}, {"@type": "Image", "Id": "JPG", "Path": "jpgonly"},
        {"@type": "Image", "Id": "NONE", "Path": "none", "Cols": "2", "Mode": "hor"},
        {"@type": "Image", "Id": "FOLDER", "Path": "folder"}]})");
    ResourceManifest manifest;
    manifest.Load();
    struct Case {
        const char* id;
        const char* file;
        const char* line;
    };
    // A null line marks an entry whose picture is found. BOTH has a PNG and a JPEG and must take
    // the PNG; JPG has only the second. The expected lines carry the completed identifier, P_NONE
    // and not NONE.
    for (const Case c :
         {Case{"P_BOTH", "res/both.png", nullptr}, Case{"P_JPG", "res/jpgonly.jpg", nullptr},
          Case{"P_NONE", "", "the image P_NONE: no file res/none.png or res/none.jpg"},
          Case{"P_FOLDER", "", "the image P_FOLDER: no file res/folder.png or res/folder.jpg"}}) {
        const Engine::Sprite sprite = manifest.GetSprite(c.id);
        EXPECT_EQ(sprite.GetFrame(0).GetFilename(), c.file) << c.id;
        if (c.line == nullptr) continue;
        EXPECT_NE(test::JoinedTextLog().find(std::string("res/json/resources.json: ") + c.line +
                                             "; it shows the missing picture"),
                  std::string::npos)
            << c.id << test::JoinedTextLog();
    }
    // The entry's counts still cut the missing picture into frames.
    EXPECT_EQ(manifest.GetSprite("P_NONE").GetFrameCount(), 2);
    // No line claims that the PNG alone is what is missing.
    for (const char* guess :
         {"Image file doesn't exist: res/none.png", "Image file doesn't exist: res/folder.png"})
        EXPECT_EQ(test::JoinedTextLog().find(guess), std::string::npos) << guess;
}

using ManifestsDeathTest = test::ReflectionCrashReportTest<Manifests>;

// Uniqueness is checked on the finished key: "P_" + "X" and "P" + "_X" are both P_X, although
// neither the prefixes nor the identifiers agree, and a section boundary does not start a new
// index.
TEST_F(ManifestsDeathTest, AFinalKeyTwiceIsFatalNamingTheFileAndTheKeyAlsoAcrossSections) {
    // The pattern wants the readable line first and the text of the failed condition after it, so
    // rewording either one, or renaming the dictionary, means changing this pattern as well.
    const char* const image = R"re(res/json/resources\.json: the image id "(X|P_X)" is given twice\. )re"
                              R"re(.*"imageDictionary_\[c->GetId\(\)\] == nullptr)re";
    // Without a default path the sound "a" becomes "/a". The message gives that path, while the
    // key in the condition has ".ogg" added.
    const char* const sound = R"re(res/json/resources\.json: the sound "/a" is given twice\. )re"
                              R"re(.*"soundDictionary_\[c->GetPath\(\) \+ \"\.ogg\"\] == nullptr)re";
    struct Case {
        const char* sections;
        const char* text;
    };
    const Case cases[] = {
        {R"({"Elements": [{"@type": "Image", "Id": "X"}, {"@type": "Image", "Id": "X"}]})", image},
        {R"({"Elements": [{"@type": "SetDefaults", "IdPrefix": "P_"}, {"@type": "Image", "Id": "X"}]},
            {"Elements": [{"@type": "SetDefaults", "IdPrefix": "P"}, {"@type": "Image", "Id": "_X"}]})",
         image},
        {R"({"Elements": [{"@type": "Sound", "Path": "a"}]}, {"Elements": [{"@type": "Sound", "Path": "a"}]})",
         sound},
    };
    for (const Case& c : cases) {
        WriteManifest(c.sections);
        // EXPECT_EXIT runs the statement in a child process, so the exit with code 1 does not end
        // the test program and the loop goes on to the next case.
        EXPECT_EXIT(ResourceManifest().Load(), testing::ExitedWithCode(1), c.text) << c.sections;
    }
}

TEST_F(ManifestsDeathTest, AnUnknownModeAndANullImageAreFatal) {
    Image image;
    // Modes are compared with their case, so "VER" is not "ver". The path names an existing
    // picture, which leaves the mode as the only reason to stop.
    image.Path = "res/g", image.Mode = "VER";
    EXPECT_EXIT(CreateSprite(&image), testing::ExitedWithCode(1), "Invalid Image Mode");
    // A null image breaks the precondition of CreateSprite and ends the program with the condition
    // as its message; no fallback sprite is given for it.
    EXPECT_EXIT(CreateSprite(nullptr), testing::ExitedWithCode(1), "image != nullptr");
}

}  // namespace
