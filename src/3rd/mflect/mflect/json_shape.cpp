/*
 * Walks a parsed JSON document side by side with the type records that the reader would use,
 * without creating or filling an object. find_shape_fault stops at the first value whose form its
 * property cannot take, while find_number_faults collects the number texts it finds incomplete. In
 * both, an object step looks up the property of a member, and a value step picks the type of a
 * nested object and returns to the object step one level deeper. Where the reader would throw, the
 * walk reports no fault and leaves the refusal to the reader.
 */
#include "mflect/json_shape.h"

#include <rapidjson/document.h>

#include <cstring>

#include "mflect/property_info.h"
#include "mflect/type_info.h"
#include "mflect/utils.h"

namespace mflect {

namespace {

// The reader refuses deeper documents by exception before it reaches their values.
constexpr int kMaxDepth = 256;

// The type the reader reads a nested object as; null where the reader throws instead.
const type_info* chosen_type(const rapidjson::Value& object, const type_info& declared) {
    if (!declared.has_derived()) return &declared;
    const char* name = declared.name();
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        if (std::strcmp(member->name.GetString(), "@type") == 0) {
            // One "@type" that is not a string ends the choice, even if a later one would be
            // valid; among strings the last one wins.
            if (!member->value.IsString()) return nullptr;
            name = member->value.GetString();
        }
    }
    const type_info* chosen = type_info::find_type_info(name);
    return chosen != nullptr && chosen->is_kind_of(&declared) ? chosen : nullptr;
}

std::string fault(const property_info& property, const type_info& owner, const char* what) {
    return std::string("property: ") + property.name() + " of type: " + owner.name() + " " + what;
}

std::string find_in_object(const rapidjson::Value& object, const type_info& type, int depth);

// Returns the fault of one member's value, or "" when its form fits or the reader throws at it.
// The array test comes before the type test, so a text given for an array of structures is
// reported as an array.
std::string find_in_value(const rapidjson::Value& value, const property_info& property,
                          const type_info& owner, int depth) {
    const type_info* valueType = property.value_type();
    if (valueType == nullptr) return "";
    const bool array = property.has_flag(property_info::flag_array);
    if (value.IsString()) {
        if (array) return fault(property, owner, "is an array given as a text");
        if (!valueType->is_fundamental()) return fault(property, owner, "has no text form");
        return "";
    }
    if (value.IsObject()) {
        if (array) return fault(property, owner, "is an array given as an object");
        const type_info* chosen = chosen_type(value, *valueType);
        return chosen != nullptr ? find_in_object(value, *chosen, depth + 1) : "";
    }
    if (!value.IsArray()) return "";
    // An empty array gives the reader no element to hand over, so it is no fault even for a single
    // value.
    if (!array) return value.Empty() ? "" : fault(property, owner, "is a single value given as an array");
    if (valueType->is_fundamental()) return "";
    for (auto element = value.Begin(); element != value.End(); ++element) {
        // The reader throws at this element and never reaches the later ones, so the search of
        // this array ends here too.
        if (!element->IsObject()) return "";
        const type_info* chosen = chosen_type(*element, *valueType);
        if (chosen == nullptr) return "";
        if (std::string found = find_in_object(*element, *chosen, depth + 1); !found.empty()) return found;
    }
    return "";
}

std::string find_in_object(const rapidjson::Value& object, const type_info& type, int depth) {
    // The root has depth 0, so depth 256 is still searched and 257 is not, the same limit as in
    // the reader.
    if (depth > kMaxDepth) return "";
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        const char* name = member->name.GetString();
        if (name[0] == '@') continue;
        // Named as the reader finds it: the whole name, else up to its first zero character.
        const property_info* property = type.find_property_info({name, member->name.GetStringLength()});
        if (property == nullptr) property = type.find_property_info(name);
        if (property == nullptr) continue;
        if (std::string found = find_in_value(member->value, *property, type, depth); !found.empty())
            return found;
    }
    return "";
}

// Goes by the record's name; char, bool and string are no numbers here. floating is set on each
// call, so the caller must run this before it passes floating on to IsCompleteNumber.
bool is_number_type(const type_info& type, bool& floating) {
    const std::string_view name = type.name();
    floating = name == "float" || name == "double";
    return floating || name == "int" || name == "unsigned" || name == "uchar_t";
}

void find_numbers_in_object(const rapidjson::Value& object, const type_info& type, int depth,
                            std::vector<std::string>& faults);

void find_numbers_in_value(const rapidjson::Value& value, const property_info& property,
                           const type_info& owner, int depth, std::vector<std::string>& faults) {
    const type_info* valueType = property.value_type();
    if (valueType == nullptr) return;
    bool floating = false;
    if (value.IsString() && is_number_type(*valueType, floating) &&
        !IsCompleteNumber({value.GetString(), value.GetStringLength()}, floating)) {
        faults.push_back(fault(property, owner, "is no number: \"") + value.GetString() + "\"");
    } else if (value.IsObject()) {
        if (const type_info* chosen = chosen_type(value, *valueType))
            find_numbers_in_object(value, *chosen, depth + 1, faults);
    } else if (value.IsArray() && !valueType->is_fundamental()) {
        for (auto element = value.Begin(); element != value.End(); ++element) {
            // Unlike the shape search, this one passes over an unfit element and goes on, so that
            // faults in later elements are listed as well.
            if (!element->IsObject()) continue;
            if (const type_info* chosen = chosen_type(*element, *valueType))
                find_numbers_in_object(*element, *chosen, depth + 1, faults);
        }
    }
}

void find_numbers_in_object(const rapidjson::Value& object, const type_info& type, int depth,
                            std::vector<std::string>& faults) {
    if (depth > kMaxDepth) return;
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        const char* name = member->name.GetString();
        if (name[0] == '@') continue;
        const property_info* property = type.find_property_info({name, member->name.GetStringLength()});
        if (property == nullptr) property = type.find_property_info(name);
        if (property != nullptr) find_numbers_in_value(member->value, *property, type, depth, faults);
    }
}

}  // namespace

std::vector<std::string> find_number_faults(const char* text, const std::string& type_name) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text);
    const type_info* type = type_info::find_type_info(type_name);
    std::vector<std::string> faults;
    if (!document.HasParseError() && document.IsObject() && type != nullptr)
        find_numbers_in_object(document, *type, 0, faults);
    return faults;
}

std::string find_shape_fault(const char* text, const std::string& type_name) {
    rapidjson::Document document;
    // Parse leaves the caller's text unchanged, and the iterative flag keeps deep nesting from
    // using up the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text);
    const type_info* type = type_info::find_type_info(type_name);
    // An empty answer also covers text that does not parse, a root that is no object and an
    // unknown type name, so it does not mean that the reader will accept the document.
    if (document.HasParseError() || !document.IsObject() || type == nullptr) return "";
    return find_in_object(document, *type, 0);
}

}  // namespace mflect
