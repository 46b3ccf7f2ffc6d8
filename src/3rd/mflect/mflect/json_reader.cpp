#include "mflect/json_reader.h"

#include <rapidjson/error/en.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "mflect/property_info.h"
#include "mflect/type_info.h"
#include "mflect/value_pool.h"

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

const char* type_member_text(const rapidjson::Value& value) {
    if (!value.IsString()) fail("@type is not a string");
    return value.GetString();
}

const type_info& require_type(std::string_view name) {
    const type_info* record = type_info::find_type_info(name);
    if (record == nullptr) fail("type: " + std::string(name) + " is not registered");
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
    const char* name = declared.name();
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        if (is_type_member(member->name.GetString())) name = type_member_text(member->value);
    }
    const type_info& chosen = require_type(name);
    if (!chosen.is_kind_of(&declared))
        fail(std::string("type: ") + name + " is not a kind of: " + declared.name());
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

using hand_operation = void (property_info::*)(void*, void*) const;

// The property named up to the name's first zero character. Registered names hold none, so the
// whole name is tried first, which spares measuring it.
const property_info* find_property(const type_info& type, const rapidjson::Value& name) {
    const char* text = name.GetString();
    const property_info* found = type.find_property_info({text, name.GetStringLength()});
    if (found == nullptr && std::strlen(text) != name.GetStringLength())
        found = type.find_property_info(text);
    return found;
}

// A string's text up to its first zero character.
std::string_view text_of(const rapidjson::Value& text) {
    return text.GetString();
}

std::string describe(const property_info& property, const type_info& owner) {
    return std::string("property: ") + property.name() + " of type: " + owner.name();
}

// One read of a document. Texts reach the conversions as they stand in the document, and the
// values that properties copy are borrowed from the read's pool, so that neither a property nor
// an element of an array costs an allocation of its own.
class object_reader {
public:
    void read_object(const rapidjson::Value& value, const type_info& type, void* object, int depth) {
        if (depth > kMaxDepth) fail("document nested deeper than " + std::to_string(kMaxDepth) + " objects");
        for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
            const char* name = member->name.GetString();
            if (name[0] == '@') {
                if (is_type_member(name) && std::strcmp(type_member_text(member->value), type.name()) != 0)
                    fail("nextName == i->value.GetString()");
                continue;
            }
            const property_info* property = find_property(type, member->name);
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

private:
    void read_nested_object(const property_info& property, const rapidjson::Value& value, void* object,
                            int depth) {
        const type_info& valueType = chosen_type(value, property_type(property));
        if (property.has_flag(property_info::flag_in_place)) {
            void* member = nullptr;
            property.get_value_inplace(object, &member);
            read_object(value, valueType, member, depth + 1);
            return;
        }
        hand_value(property, valueType, &property_info::set_value, object,
                   [&](void* fresh) { read_object(value, valueType, fresh, depth + 1); });
    }

    void read_array(const property_info& property, const type_info& owner, const rapidjson::Value& array,
                    void* object, int depth) {
        const type_info& elementType = property_type(property);
        const bool textElements = elementType.is_fundamental();
        for (auto element = array.Begin(); element != array.End(); ++element) {
            if (textElements) {
                if (!element->IsString())
                    fail(describe(property, owner) + " has an element that is not a string");
                hand_value(property, elementType, &property_info::push_value, object,
                           [&](void* fresh) { elementType.from_text(fresh, text_of(*element)); });
                continue;
            }
            if (!element->IsObject())
                fail(describe(property, owner) + " has an element that is not an object");
            const type_info& chosen = chosen_type(*element, elementType);
            hand_value(property, chosen, &property_info::push_value, object,
                       [&](void* fresh) { read_object(*element, chosen, fresh, depth + 1); });
        }
    }

    void read_text(const property_info& property, const rapidjson::Value& text, void* object) {
        const type_info& valueType = property_type(property);
        if (property.has_flag(property_info::flag_in_place)) {
            void* member = nullptr;
            property.get_value_inplace(object, &member);
            valueType.from_text(member, text_of(text));
            return;
        }
        hand_value(property, valueType, &property_info::set_value, object,
                   [&](void* fresh) { valueType.from_text(fresh, text_of(text)); });
    }

    // Fills a value of the type, holding its default value, and hands it to the property: a value
    // that the property takes over is created for it, one that it copies is borrowed.
    template <class Fill>
    void hand_value(const property_info& property, const type_info& type, hand_operation operation,
                    void* object, const Fill& fill) {
        if (property.has_flag(property_info::flag_owning)) {
            created_value created(type);
            fill(created.get());
            (property.*operation)(object, created.get());
            created.hand_over();
            return;
        }
        borrowed_value borrowed(values_, type);
        fill(borrowed.get());
        (property.*operation)(object, borrowed.get());
    }

    value_pool values_;
};

bool starts_with_byte_order_mark(const char* text) {
    return std::strncmp(text, "\xEF\xBB\xBF", 3) == 0;
}

// The refusal says why: the parser's error and its byte offset, and the byte-order mark that
// editors put first, which the reader does not take.
void require_object_root(const rapidjson::Document& document, bool byte_order_mark) {
    if (document.HasParseError()) {
        std::string why = std::string("document.IsObject(): ") +
                          rapidjson::GetParseError_En(document.GetParseError()) + " (at byte " +
                          std::to_string(document.GetErrorOffset()) + ")";
        if (byte_order_mark) why += "; the file starts with a UTF-8 byte-order mark";
        fail(why);
    }
    if (!document.IsObject()) fail("document.IsObject(): the document is no JSON object");
}

}  // namespace

void* deserialize_object(const rapidjson::Value& value, const std::string& type_name, void* object) {
    if (!value.IsObject()) fail("document.IsObject()");
    const type_info& type = require_type(type_name);
    object_reader().read_object(value, type, object, 0);
    return object;
}

void deserialize_string(void* object, const std::string& type_name, char* text) {
    const bool byte_order_mark = starts_with_byte_order_mark(text);
    rapidjson::Document document;
    document.ParseInsitu<kParseFlags>(text);
    require_object_root(document, byte_order_mark);
    deserialize_object(document, type_name, object);
}

std::string read_type_name(const char* text) {
    rapidjson::Document document;
    document.Parse<kParseFlags>(text);
    require_object_root(document, starts_with_byte_order_mark(text));
    const rapidjson::Value& root = document;
    std::string answer;
    for (auto member = root.MemberBegin(); member != root.MemberEnd(); ++member) {
        if (is_type_member(member->name.GetString())) answer = type_member_text(member->value);
    }
    return answer;
}

}  // namespace mflect
