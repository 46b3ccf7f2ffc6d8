// The values the reader could only meet on its fatal path, found before reading.
#include "mflect/json_shape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonShape, FindsTheFirstValueWhoseShapeItsPropertyCannotTake) {
    struct Case {
        const char* document;
        const char* fault;
    };
    // An empty fault means that the shape is acceptable. Unknown members are passed over and the
    // search goes on to the next one, and a child's @type decides which properties its members are
    // checked against.
    const Case cases[] = {
        {R"({"Name": "a", "Position": {"X": "1"}, "Children": []})", ""},
        {R"({"Position": []})", ""},
        {R"({"Nothing": "1", "Position": "1"})",
         "property: Position of type: TransformActor has no text form"},
        {R"({"Children": "x"})", "property: Children of type: TransformActor is an array given as a text"},
        {R"({"Children": {}})", "property: Children of type: TransformActor is an array given as an object"},
        {R"({"Position": [{}]})",
         "property: Position of type: TransformActor is a single value given as an array"},
        {R"({"Children": [{"@type": "TransformActor", "Size": "3"}]})",
         "property: Size of type: TransformActor has no text form"},
        {R"({"Children": [{"@type": "Unknown", "Size": "3"}]})", ""},  // the reader throws there
        {R"(["not an object"])", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mflect::find_shape_fault(c.document, "TransformActor"), c.fault) << c.document;
}

}  // namespace
