#pragma once
// The JSON object reader: fills existing objects of registered types from JSON documents.
//
// An object stands for one object of a registered type; "@type" names its type; other members
// starting with "@" are ignored; every other member names a property, whose value is a string
// (the text of a fundamental value), an object (a nested value) or an array (the elements of an
// array property). A malformed document throws std::runtime_error; the members before the
// faulty one have been applied by then.
#include <rapidjson/document.h>

#include <string>

namespace mflect {

// Fills the object of the named type from the members of a JSON object value and returns it.
void* deserialize_object(const rapidjson::Value& value, const std::string& type_name, void* object);

// Parses the mutable, zero-terminated text in place (its contents are changed) and fills the
// object of the named type from the root object.
void deserialize_string(void* object, const std::string& type_name, char* text);

// The root's "@type" (the last one when there are several), or "" when there is none.
std::string read_type_name(const char* text);

}  // namespace mflect
