#pragma once
// Reading documents into reflected objects in tests, and finding their records.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "mflect/json_reader.h"
#include "mflect/property_info.h"
#include "mflect/type_info.h"

namespace test {

inline const mflect::type_info& Record(const char* name) {
    const mflect::type_info* record = mflect::type_info::find_type_info(name);
    if (record == nullptr) throw std::logic_error(std::string("unregistered type ") + name);
    return *record;
}

// Reads a document into the object through a mutable copy of the text.
inline void Read(void* object, const std::string& typeName, std::string text) {
    mflect::deserialize_string(object, typeName, text.data());
}

// The reader's exception text for the document, or "" when it reads without one.
inline std::string ReadError(void* object, const std::string& typeName, std::string text) {
    try {
        Read(object, typeName, std::move(text));
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

inline const mflect::property_info& Property(const char* type, const char* name) {
    const mflect::property_info* property = Record(type).find_property_info(name);
    EXPECT_NE(property, nullptr) << type << "." << name;
    return *property;
}

inline bool IsDefault(const char* type, const char* name, const void* object) {
    const mflect::property_attribute_default* attribute =
        mflect::find_default_attribute(&Property(type, name));
    EXPECT_NE(attribute, nullptr) << type << "." << name;
    return attribute->is_default(object);
}

}  // namespace test
