/*
 * Applies JSON documents to probe objects and checks the values left behind, or the exact text of
 * the exception raised. The reader works on the live object member by member, so order and
 * repetition matter and whatever came before a fault stays applied. Later tests turn to malformed
 * documents, to the limits on nesting and to read_type_name, which looks up only the root's type
 * without filling an object.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/reflection/probe_types.h"

namespace {

using test::Read;
using test::ReadError;

TEST(JsonReader, AppliesMembersInDocumentOrderAndSkipsOtherAtMembers) {
    test::ProbeTransformActor actor;
    // Members starting with @ other than @type are skipped whatever their value, so a number or a
    // nested tree is fine there, though a number would be an error for a real property. A repeated
    // single value is applied twice and the last one stays.
    Read(&actor, "ProbeTransformActor",
         R"({"@type": "ProbeTransformActor", "@note": 5, "@tree": {"a": [1, null]}, "Name": "first",
             "Name": "second", "Position": {"X": "3", "Y": "-4.5"}})");
    EXPECT_EQ(actor.Name, "second");
    EXPECT_FLOAT_EQ(actor.Position.x, 3.0f);
    EXPECT_FLOAT_EQ(actor.Position.y, -4.5f);
}

TEST(JsonReader, FillsAnInPlaceMemberOnlyWhereTheDocumentSaysSo) {
    test::ProbeActor actor;
    actor.Size = {1.0f, 2.0f};
    // Size is a plain field, so the reader writes into the existing vector, and Y keeps its 2
    // because the document names only X.
    Read(&actor, "ProbeActor", R"({"Size": {"X": "5"}})");
    EXPECT_FLOAT_EQ(actor.Size.x, 5.0f);
    EXPECT_FLOAT_EQ(actor.Size.y, 2.0f);
}

TEST(JsonReader, HandsAFreshValueToASetter) {
    test::ProbeRecord record;
    // Corner goes through SetCorner, which replaces the whole vector. The reader fills a fresh one
    // first, so the unnamed Y becomes 0 and not the 7 the record started with.
    Read(&record, "ProbeRecord", R"({"Corner": {"X": "1"}})");
    EXPECT_FLOAT_EQ(record.Corner.x, 1.0f);
    EXPECT_FLOAT_EQ(record.Corner.y, 0.0f);
}

TEST(JsonReader, CreatesChildrenOfTheNamedTypesAfterTheExistingOnes) {
    test::ProbeActor root;
    // AddChild takes ownership of the raw pointer. This child keeps index 0, and the three from
    // the document follow at 1 to 3.
    root.AddChild(new test::ProbeActor);
    Read(&root, "ProbeActor",
         R"({"Children": [{"@type": "ProbeSpriteActor", "SpriteId": "IMG"},
                          {"@type": "ProbeTextActor", "Text": "hello", "Name": "label"},
                          {"Name": "plain"}]})");
    ASSERT_EQ(root.GetChildCount(), 4);
    EXPECT_EQ(root.GetChild(1)->GetTypeInfo(), &test::Record("ProbeSpriteActor"));
    EXPECT_EQ(static_cast<test::ProbeSpriteActor*>(root.GetChild(1))->SpriteId, "IMG");
    auto* text = static_cast<test::ProbeTextActor*>(root.GetChild(2));
    EXPECT_EQ(text->GetTypeInfo(), &test::Record("ProbeTextActor"));
    // ProbeTextActor registers its own Name, bound to Label, and the most derived registration
    // wins, so the base's Name stays empty.
    EXPECT_EQ(text->Label, "label");
    EXPECT_EQ(text->Name, "");
    // An element without @type gets the array's declared element type, ProbeActor.
    EXPECT_EQ(root.GetChild(3)->GetTypeInfo(), &test::Record("ProbeActor"));
    EXPECT_EQ(root.GetChild(3)->Name, "plain");
}

TEST(JsonReader, AppendsToAnArrayEachTimeTheDocumentNamesIt) {
    test::ProbeRecord record;
    // Each mention of Points adds to what is there: one element, then two more. An empty array
    // pushes nothing, so it is accepted even for the single value Count.
    Read(&record, "ProbeRecord", R"({"Points": [{"X": "1"}], "Points": [{"Y": "2"}, {}], "Count": []})");
    ASSERT_EQ(record.Points.size(), 3u);
    EXPECT_FLOAT_EQ(record.Points[0].x, 1.0f);
    EXPECT_FLOAT_EQ(record.Points[1].y, 2.0f);
    EXPECT_EQ(record.Count, 0);
}

TEST(JsonReader, StartsEveryElementAndCopiedValueFromTheDefault) {
    test::ProbeRecord record;
    // Nothing carries over between values: the second point has X 0 and not the first one's 1, and
    // the second Corner resets X from 4 to 0. A reader that reused one scratch object without
    // resetting it would fail here.
    Read(&record, "ProbeRecord",
         R"({"Points": [{"X": "1", "Y": "2"}, {"Y": "3"}, {}], "Corner": {"X": "4"}, "Corner": {"Y": "5"}})");
    ASSERT_EQ(record.Points.size(), 3u);
    EXPECT_FLOAT_EQ(record.Points[1].x, 0.0f);
    EXPECT_FLOAT_EQ(record.Points[1].y, 3.0f);
    EXPECT_FLOAT_EQ(record.Points[2].x, 0.0f);
    EXPECT_FLOAT_EQ(record.Points[2].y, 0.0f);
    EXPECT_FLOAT_EQ(record.Corner.x, 0.0f);
    EXPECT_FLOAT_EQ(record.Corner.y, 5.0f);
    test::ProbeActor actor;
    Read(&actor, "ProbeActor", R"({"Name": "a name of some length", "Name": {}})");
    EXPECT_EQ(actor.Name, "");
}

TEST(JsonReader, HandsEachTextElementToAnArrayThatTakesThemOver) {
    test::ProbeTally tally;
    // AddMark puts each pointer in a unique_ptr, so the reader must allocate a separate int for
    // every element and give it up. Handing over one shared buffer, or freeing it afterwards,
    // would delete the same memory twice.
    Read(&tally, "ProbeTally", R"({"Marks": ["4", "5"], "Marks": ["6"]})");
    ASSERT_EQ(tally.Marks.size(), 3u);
    EXPECT_EQ(*tally.Marks[0], 4);
    EXPECT_EQ(*tally.Marks[1], 5);
    EXPECT_EQ(*tally.Marks[2], 6);
}

TEST(JsonReader, ReadsAnObjectForAFundamentalPropertyAsAValueOfThatType) {
    test::ProbeRecord record;
    record.Count = 9;
    test::ProbeActor actor;
    actor.Name = "kept?";
    // Count is a field edited in place, so an object without properties leaves the 9 alone. Name
    // is replaced by a fresh string, so the same kind of object empties it. An int has no
    // properties, hence the error for X below.
    Read(&record, "ProbeRecord", R"({"Count": {"@type": "int"}})");
    Read(&actor, "ProbeActor", R"({"Name": {}})");
    EXPECT_EQ(record.Count, 9);
    EXPECT_EQ(actor.Name, "");
    EXPECT_EQ(ReadError(&record, "ProbeRecord", R"({"Count": {"X": "1"}})"),
              "property: X not found for type: int");
}

TEST(JsonReader, CutsAStringAtItsFirstZeroCharacter) {
    test::ProbeActor actor;
    // JSON allows an escaped zero character, but the text after it is dropped, as with any C
    // string.
    Read(&actor, "ProbeActor", R"({"Name": "ab\u0000cd"})");
    EXPECT_EQ(actor.Name, "ab");
}

TEST(JsonReader, AppliesTheMembersBeforeAContradictingTypeMember) {
    test::ProbeActor actor;
    // The type is compared only when the reader reaches @type, so a Name placed before it has
    // already been applied when the exception is raised.
    EXPECT_EQ(ReadError(&actor, "ProbeActor", R"({"Name": "early", "@type": "ProbeTextActor"})"),
              "nextName == i->value.GetString()");
    EXPECT_EQ(actor.Name, "early");
}

TEST(JsonReader, KeepsTheChildrenReadBeforeAFaultyOne) {
    test::ProbeActor root;
    // A child joins the array only after all of its members have been read. The first is complete
    // and stays; the second fails at Nope and is never added.
    EXPECT_EQ(ReadError(&root, "ProbeActor", R"({"Children": [{"Name": "a"}, {"Name": "b", "Nope": "1"}]})"),
              "property: Nope not found for type: ProbeActor");
    ASSERT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(root.GetChild(0)->Name, "a");
}

// One faulty document, the type it is read as and the exact text of the exception it must raise.
struct MalformedCase {
    const char* type;
    const char* document;
    const char* error;
};

// gtest finds this by argument-dependent lookup and shows the document in its messages, where it
// would otherwise dump the struct's bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.document;
}

class MalformedDocument : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDocument, RaisesTheReadersException) {
    test::ProbeRecord record;
    test::ProbeTransformActor actor;
    // The object has to match the named type, because the reader gets it as a void pointer. The
    // unregistered Nowhere comes with an actor, but its document is empty and has nothing to
    // write.
    void* object = std::string(GetParam().type) == "ProbeRecord" ? static_cast<void*>(&record) : &actor;
    EXPECT_EQ(ReadError(object, GetParam().type, GetParam().document), GetParam().error);
}

// Parse errors give the byte offset where parsing stopped: the unfinished text that ends after the
// comma is 13 bytes long, so it fails at byte 13. A child's type is checked before its members, so
// the Sprite case throws and never reaches its SequenceIndex, which would end the process. Ghost's
// type is looked up for a text as well as for an object.
INSTANTIATE_TEST_SUITE_P(
    Documents, MalformedDocument,
    testing::Values(
        MalformedCase{"ProbeTransformActor", R"({"@type": "ProbeActor"})",
                      "nextName == i->value.GetString()"},
        MalformedCase{"ProbeTransformActor", R"({"Nope": "1"})",
                      "property: Nope not found for type: ProbeTransformActor"},
        MalformedCase{"ProbeTransformActor", R"({"Name": "x",)",
                      "document.IsObject(): Missing a name for object member. (at byte 13)"},
        MalformedCase{"ProbeTransformActor", "", "document.IsObject(): The document is empty. (at byte 0)"},
        MalformedCase{
            "ProbeTransformActor", "\xEF\xBB\xBF{}",
            "document.IsObject(): Invalid value. (at byte 0); the file starts with a UTF-8 byte-order mark"},
        MalformedCase{"ProbeTransformActor", R"(["Name", "x"])",
                      "document.IsObject(): the document is no JSON object"},
        MalformedCase{"ProbeTransformActor", R"("text")",
                      "document.IsObject(): the document is no JSON object"},
        MalformedCase{"ProbeTransformActor", R"({"Name": 12})",
                      "property: Name of type: ProbeTransformActor is not a string, object or array"},
        MalformedCase{"ProbeTransformActor", R"({"Position": {"X": true}})",
                      "property: X of type: Vector2 is not a string, object or array"},
        MalformedCase{"ProbeTransformActor", R"({"Name": null})",
                      "property: Name of type: ProbeTransformActor is not a string, object or array"},
        MalformedCase{"ProbeTransformActor", R"({"Name": false})",
                      "property: Name of type: ProbeTransformActor is not a string, object or array"},
        MalformedCase{"ProbeTransformActor", R"({"@type": 3})", "@type is not a string"},
        MalformedCase{"ProbeTransformActor", R"({"Children": [{"@type": null}]})", "@type is not a string"},
        MalformedCase{"ProbeTransformActor", R"({"Children": [{"@type": "Nowhere"}]})",
                      "type: Nowhere is not registered"},
        MalformedCase{"ProbeTransformActor", R"({"Children": [{"@type": "Sprite", "SequenceIndex": "0"}]})",
                      "type: Sprite is not a kind of: ProbeActor"},
        MalformedCase{"ProbeTransformActor", R"({"Children": [{"@type": "int"}]})",
                      "type: int is not a kind of: ProbeActor"},
        MalformedCase{"ProbeTransformActor", R"({"Children": ["ProbeActor"]})",
                      "property: Children of type: ProbeTransformActor has an element that is not an object"},
        MalformedCase{"ProbeTransformActor", R"({"Children": [[{}]]})",
                      "property: Children of type: ProbeTransformActor has an element that is not an object"},
        MalformedCase{"ProbeRecord", R"({"Points": [{"X": "1"}, 2]})",
                      "property: Points of type: ProbeRecord has an element that is not an object"},
        MalformedCase{"ProbeRecord", R"({"Ghost": "1"})", "type: Ghost is not registered"},
        MalformedCase{"ProbeRecord", R"({"Ghost": {}})", "type: Ghost is not registered"},
        MalformedCase{"Nowhere", R"({})", "type: Nowhere is not registered"}));

TEST(JsonReader, RefusesNestingFarBeyondAnyLayout) {
    std::string deep;
    // Every level adds one object and one array, so 300 levels pass the limit of 256 objects. The
    // reader recurses into children, and the limit turns runaway depth into an exception before
    // the stack runs out.
    for (int level = 0; level < 300; ++level) deep += R"({"Children": [)";
    deep += "{}";
    for (int level = 0; level < 300; ++level) deep += "]}";
    test::ProbeActor root;
    EXPECT_EQ(ReadError(&root, "ProbeActor", deep), "document nested deeper than 256 objects");
}

TEST(JsonReader, ParsesAVeryDeepTextWithoutRecursing) {
    // With 200000 nested arrays, a parser that recursed for each one could exhaust the stack. The
    // text parses in full, and only then is its root refused for not being an object.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    test::ProbeActor root;
    EXPECT_EQ(ReadError(&root, "ProbeActor", deep), "document.IsObject(): the document is no JSON object");
    EXPECT_THROW(mflect::read_type_name(deep.c_str()), std::runtime_error);
}

TEST(ReadTypeName, GivesTheLastRootTypeMemberOrNothing) {
    // Only the root's own members count, so the child's C is ignored, and of two root entries the
    // later one, B, wins.
    EXPECT_EQ(mflect::read_type_name(R"({"@type": "A", "Children": [{"@type": "C"}], "@type": "B"})"), "B");
    EXPECT_EQ(mflect::read_type_name(R"({"a": "1"})"), "");
    const char* text = R"({"@type": "Kept"})";
    EXPECT_EQ(mflect::read_type_name(text), "Kept");
    // The caller's text must come back unchanged, which rules out parsing in place, where strings
    // are decoded inside the buffer.
    EXPECT_STREQ(text, R"({"@type": "Kept"})");
}

TEST(ReadTypeName, RefusesARootThatIsNoObject) {
    // Covers a wrong root, an unfinished text, an empty one, null and a type that is not a string;
    // a missing type, by contrast, gives an empty name.
    for (const char* text : {"[1]", "{", "", "null", R"({"@type": 1})"}) {
        EXPECT_THROW(mflect::read_type_name(text), std::runtime_error) << text;
    }
    try {
        mflect::read_type_name("[]");
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "document.IsObject(): the document is no JSON object");
    }
}

}  // namespace
