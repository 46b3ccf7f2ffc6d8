#pragma once
// The records of reflected properties and of their default values. Objects and values travel
// as untyped pointers; an out argument is the address of a pointer to caller-provided storage
// of the property's value type.
#include <cstdint>

namespace mflect {

class type_info;

class property_info {
public:
    // The member is reached by address and the JSON reader fills it where it stands.
    static constexpr uint32_t flag_in_place = 1;
    // The property is an array of elements of type_name.
    static constexpr uint32_t flag_array = 2;
    // set_value and push_value take over the object handed to them.
    static constexpr uint32_t flag_owning = 4;

    property_info(const property_info&) = delete;
    property_info& operator=(const property_info&) = delete;

    virtual const char* name() const = 0;
    // The value type's registered name; for an array, the element type's.
    virtual const char* type_name() const = 0;
    virtual const char* owner_type_name() const = 0;
    // Each operation below is fatal unless the property implements it.
    virtual void set_value(void* object, void* value) const;
    // Copies element index of an array (no bounds check) into **out.
    virtual void get_value(const void* object, void** out, int index) const;
    // Copies the whole scalar value into **out.
    virtual void get_value(const void* object, void** out) const;
    // Stores the member's address into *out.
    virtual void get_value_inplace(void* object, void** out) const;
    virtual void push_value(void* object, void* element) const;
    virtual int array_size(const void* object) const;
    virtual void clear(void* object) const;

    // The record of type_name, looked up on first use and kept; null while it is not registered.
    const type_info* value_type() const { return valueType_ != nullptr ? valueType_ : look_up_value_type(); }

    uint32_t flags() const { return flags_; }
    bool has_flag(uint32_t flag) const { return (flags_ & flag) != 0; }
    void set_flags(uint32_t flags) { flags_ = flags; }

protected:
    property_info() = default;
    // Records live for the whole process and are never destroyed through this base.
    ~property_info() = default;

    // "<owner>:<property>:<operation> not imlpemented", then the process ends.
    [[noreturn]] void report_not_implemented(const char* operation) const;

private:
    const type_info* look_up_value_type() const;

    uint32_t flags_ = 0;
    mutable const type_info* valueType_ = nullptr;
};

// The default value of one property; asked only when template properties are copied, never
// applied to objects.
class property_attribute_default {
public:
    property_attribute_default(const property_attribute_default&) = delete;
    property_attribute_default& operator=(const property_attribute_default&) = delete;

    // Whether the object (of the property's owner type) still holds the default value.
    virtual bool is_default(const void* object) const = 0;

    const property_info* property() const { return property_; }
    void set_property(const property_info* property) { property_ = property; }

protected:
    property_attribute_default() = default;
    ~property_attribute_default() = default;

private:
    const property_info* property_ = nullptr;
};

// Enters an attribute for its property, replacing an earlier one of the same property.
void register_default_attribute(const property_info* property, property_attribute_default* attribute);

// The default attribute of the property, or null; a null property writes
// "supported property_info is nullptr" to the standard output stream.
const property_attribute_default* find_default_attribute(const property_info* property);

}  // namespace mflect
