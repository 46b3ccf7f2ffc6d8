#pragma once
// What the JSON object reader cannot read without ending the program: a value whose shape the
// property's record has no operation for (a text for a structured value or an array, an object
// for an array, elements for a single value). The reader reports those through the fatal path;
// a caller that reads untrusted documents asks here first.
#include <string>

namespace mflect {

// The first such value of the document read as the named type, described with its property;
// "" when there is none (the document may still be one the reader refuses by exception).
std::string find_shape_fault(const char* text, const std::string& type_name);

}  // namespace mflect
