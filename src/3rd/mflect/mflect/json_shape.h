#pragma once
// What the JSON object reader cannot read without ending the program: a value whose shape the
// property's record has no operation for (a text for a structured value or an array, an object
// for an array, elements for a single value). The reader reports those through the fatal path;
// a caller that reads untrusted documents asks here first.
#include <string>
#include <vector>

namespace mflect {

// The first such value of the document read as the named type, described with its property;
// "" when there is none (the document may still be one the reader refuses by exception).
std::string find_shape_fault(const char* text, const std::string& type_name);

// The number members of the document read as the named type whose text the conversions do not
// read whole (a word, "", "nan", "0x10"), which read as 0 or a part: each described with its
// property and text.
std::vector<std::string> find_number_faults(const char* text, const std::string& type_name);

}  // namespace mflect
