#include "mflect/json_reader.h"

#include <cstring>
#include <stdexcept>

#include "mflect/property_info.h"
#include "mflect/type_info.h"

namespace mflect {

namespace {

// Documents are untrusted: the parser must not recurse on deep nesting, and the reader refuses
// nesting far beyond any real layout so that its own recursion stays bounded.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;
constexpr int kMaxDepth = 256;

[[noreturn]] void fail(const std::string& text) {
    throw std::runtime_error(text);
}

bool is_type_member(const char* name) {
    return std::strcmp(name, "@type") == 0;
}

std::string type_member_text(const rapidjson::Value& value) {
    if (!value.IsString()) fail("@type is not a string");
    return value.GetString();
}

const type_info& require_type(const std::string& name) {
    const type_info* record = type_info::find_type_info(name);
    if (record == nullptr) fail("type: " + name + " is not registered");
    return *record;
}

// The record of a property's value type (its element type, for an array).
const type_info& property_type(const property_info& property) {
    const type_info* record = property.value_type();
    if (record == nullptr) fail(std::string("type: ") + property.type_name() + " is not registered");
    return *record;
}

// The type a nested object is read as: the declared type, or, when that has derived types, the
// one its "@type" names (the last one counts), which must be the declared type or derived from it.
const type_info& chosen_type(const rapidjson::Value& object, const type_info& declared) {
    if (!declared.has_derived()) return declared;
    std::string name = declared.name();
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        if (is_type_member(member->name.GetString())) name = type_member_text(member->value);
    }
    const type_info& chosen = require_type(name);
    if (!chosen.is_kind_of(&declared)) fail("type: " + name + " is not a kind of: " + declared.name());
    return chosen;
}

// A value created for a property; destroyed again unless the property took it over.
class created_value {
public:
    explicit created_value(const type_info& type) : type_(type), value_(type.create_instance()) {}
    ~created_value() { type_.destroy_instance(value_); }
    created_value(const created_value&) = delete;
    created_value& operator=(const created_value&) = delete;

    void* get() const { return value_; }
    void hand_over() { value_ = nullptr; }

private:
    const type_info& type_;
    void* value_;
};

// Hands a created value to the property, which copies it or, when owning, takes it over.
void hand_to(const property_info& property, created_value& value,
             void (property_info::*operation)(void*, void*) const, void* object) {
    (property.*operation)(object, value.get());
    if (property.has_flag(property_info::flag_owning)) value.hand_over();
}

std::string describe(const property_info& property, const type_info& owner) {
    return std::string("property: ") + property.name() + " of type: " + owner.name();
}

void read_object(const rapidjson::Value& value, const type_info& type, void* object, int depth);

void read_nested_object(const property_info& property, const rapidjson::Value& value, void* object,
                        int depth) {
    const type_info& valueType = chosen_type(value, property_type(property));
    if (property.has_flag(property_info::flag_in_place)) {
        void* member = nullptr;
        property.get_value_inplace(object, &member);
        read_object(value, valueType, member, depth + 1);
        return;
    }
    created_value created(valueType);
    read_object(value, valueType, created.get(), depth + 1);
    hand_to(property, created, &property_info::set_value, object);
}

void read_array(const property_info& property, const type_info& owner, const rapidjson::Value& array,
                void* object, int depth) {
    const type_info& elementType = property_type(property);
    for (auto element = array.Begin(); element != array.End(); ++element) {
        if (elementType.is_fundamental()) {
            if (!element->IsString())
                fail(describe(property, owner) + " has an element that is not a string");
            created_value created(elementType);
            elementType.from_string(created.get(), element->GetString());
            property.push_value(object, created.get());
            continue;
        }
        if (!element->IsObject()) fail(describe(property, owner) + " has an element that is not an object");
        const type_info& chosen = chosen_type(*element, elementType);
        created_value created(chosen);
        read_object(*element, chosen, created.get(), depth + 1);
        hand_to(property, created, &property_info::push_value, object);
    }
}

void read_text(const property_info& property, const rapidjson::Value& text, void* object) {
    const type_info& valueType = property_type(property);
    if (property.has_flag(property_info::flag_in_place)) {
        void* member = nullptr;
        property.get_value_inplace(object, &member);
        valueType.from_string(member, text.GetString());
        return;
    }
    created_value created(valueType);
    valueType.from_string(created.get(), text.GetString());
    hand_to(property, created, &property_info::set_value, object);
}

void read_object(const rapidjson::Value& value, const type_info& type, void* object, int depth) {
    if (depth > kMaxDepth) fail("document nested deeper than " + std::to_string(kMaxDepth) + " objects");
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
        const char* name = member->name.GetString();
        if (name[0] == '@') {
            if (is_type_member(name) && type_member_text(member->value) != type.name())
                fail("nextName == i->value.GetString()");
            continue;
        }
        const property_info* property = type.find_property_info(name);
        if (property == nullptr)
            fail(std::string("property: ") + name + " not found for type: " + type.name());

        const rapidjson::Value& memberValue = member->value;
        if (memberValue.IsObject())
            read_nested_object(*property, memberValue, object, depth);
        else if (memberValue.IsArray())
            read_array(*property, type, memberValue, object, depth);
        else if (memberValue.IsString())
            read_text(*property, memberValue, object);
        else
            fail(describe(*property, type) + " is not a string, object or array");
    }
}

void require_object_root(const rapidjson::Document& document) {
    if (document.HasParseError() || !document.IsObject()) fail("document.IsObject()");
}

}  // namespace

void* deserialize_object(const rapidjson::Value& value, const std::string& type_name, void* object) {
    if (!value.IsObject()) fail("document.IsObject()");
    read_object(value, require_type(type_name), object, 0);
    return object;
}

void deserialize_string(void* object, const std::string& type_name, char* text) {
    rapidjson::Document document;
    document.ParseInsitu<kParseFlags>(text);
    require_object_root(document);
    deserialize_object(document, type_name, object);
}

std::string read_type_name(const char* text) {
    rapidjson::Document document;
    document.Parse<kParseFlags>(text);
    require_object_root(document);
    const rapidjson::Value& root = document;
    std::string answer;
    for (auto member = root.MemberBegin(); member != root.MemberEnd(); ++member) {
        if (is_type_member(member->name.GetString())) answer = type_member_text(member->value);
    }
    return answer;
}

}  // namespace mflect
