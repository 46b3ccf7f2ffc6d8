#pragma once
// Reading the game's data documents in tests, and walking a record's values by property.
#include <functional>
#include <string>

#include "mflect/type_info.h"
#include "tests/support/reflection_documents.h"

namespace test {

// Calls visit with the dotted property path and the text of every fundamental value below an
// object whose properties are all in place.
void ForEachInPlaceLeaf(const mflect::type_info& type, void* object,
                        const std::function<void(const std::string& path, const std::string& value)>& visit,
                        const std::string& path = "");

// The value of an int property found among the type's own properties by name; 1 when it has none.
int OwnIntProperty(const char* type, const void* object, const std::string& name);

}  // namespace test
