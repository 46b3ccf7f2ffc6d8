/*
 * Reads record values through reflection, so tests can list or look up properties without naming
 * C++ members. The walk descends recursively and hands over fundamental values as text.
 */
#include "tests/data/data_documents.h"

#include <stdexcept>

#include "mflect/json_reader.h"
#include "mflect/property_info.h"

namespace test {

void ForEachInPlaceLeaf(const mflect::type_info& type, void* object,
                        const std::function<void(const std::string& path, const std::string& value)>& visit,
                        const std::string& path) {
    for (const auto& [name, property] : type.properties()) {
        void* member = nullptr;
        // Yields a pointer into the object itself, not a copy, so it is valid only while the
        // object lives.
        property->get_value_inplace(object, &member);
        const mflect::type_info& valueType = Record(property->type_name());
        const std::string memberPath = path.empty() ? name : path + "." + name;
        if (valueType.is_fundamental()) {
            std::string text;
            visit(memberPath, valueType.to_string(text, member));
        } else {
            // The path grows on the way down: "ShadowColor" becomes "ShadowColor.A".
            ForEachInPlaceLeaf(valueType, member, visit, memberPath);
        }
    }
}

int OwnIntProperty(const char* type, const void* object, const std::string& name) {
    const auto& properties = Record(type).properties();
    auto found = properties.find(name);
    if (found == properties.end()) return 1;
    int value = 0;
    // get_value writes through this pointer, so the property must really be an int.
    void* out = &value;
    found->second->get_value(object, &out);
    return value;
}

}  // namespace test
