#pragma once
// The registry of reflected types. Every reflected type has one record, registered under its
// name during static initialisation; `finalize_registry` links the records to their bases once,
// after which the registry is read only and casts between reflected classes are possible.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "mflect/property_index.h"

namespace mflect {

class property_info;

class type_info {
public:
    using property_map = std::unordered_map<std::string, property_info*>;

    type_info(const type_info&) = delete;
    type_info& operator=(const type_info&) = delete;

    // Frees the kind-of table (the first record destroyed at exit does it, so no cast works
    // during exit) and the record's property map; the property records themselves live on.
    virtual ~type_info();
    virtual const char* name() const = 0;
    // A new, default-constructed object of the type.
    virtual void* create_instance() const = 0;
    // Gives an object made by create_instance its default value again; false, leaving it as it
    // is, for a type whose objects cannot be assigned.
    virtual bool reset_instance(void* object) const;
    // Deletes an object made by create_instance; null does nothing.
    virtual void destroy_instance(void* object) const = 0;
    // The base type's registered name; "" for a type without base, its own name for a root.
    virtual const char* base_type_name() const { return ""; }
    virtual std::string& to_string(std::string& out, const void* value) const = 0;
    virtual void from_string(void* value, const std::string& text) const = 0;
    // The same conversion from any text: the fundamental types convert its characters as they
    // stand, other types a std::string made of them.
    virtual void from_text(void* value, std::string_view text) const;
    virtual bool is_fundamental() const = 0;
    // The record of the object's dynamic type; every registered type overrides it.
    virtual const type_info* type_info_run_time(const void* object) const;

    // The record registered under the name (compared exactly), or null after writing the miss
    // message to the standard output stream.
    static const type_info* find_type_info(std::string_view name);
    // Enters a record under its name and numbers it; a duplicate name aborts the process.
    static void register_type(const std::string& name, type_info* record);

    // The property of this type or of its nearest ancestor that has one of that name, or null.
    // Before finalize_registry only the type's own properties are found.
    const property_info* find_property_info(std::string_view name) const;
    // True when other is this type or one of its ancestors (before finalize_registry: only itself).
    bool is_kind_of(const type_info* other) const;
    // The object, unchanged, when its dynamic type is the target or derived from it, else null.
    // This record is the static type of the object pointer. Needs finalize_registry.
    void* cast(void* object, const type_info* target) const;

    int32_t type_number() const { return type_number_; }
    bool has_derived() const { return has_derived_; }
    const type_info* base() const { return base_; }
    const property_map& properties() const { return properties_; }

    // Enters a property record under its name, replacing an earlier one of that name.
    void add_property(property_info* property);

protected:
    // Creates the registry on first use, so that it is destroyed after every record.
    type_info();

private:
    friend void finalize_registry();

    int32_t type_number_ = -1;
    bool has_derived_ = false;
    const type_info* base_ = nullptr;
    property_map properties_;
    // The same properties, for lookups by name.
    property_index property_index_;
};

// The next type number: the number of registered types.
extern int32_t type_count;
// type_count x type_count entries built by finalize_registry: entry [object type x N + target
// type] is 1 when the target is the object's type or one of its ancestors.
extern int32_t* kind_of_table;

// Links every record to its base, marks the types that have derived types and builds the
// kind-of table. Runs once, after all registrations and before the first cast; a base name
// that names no registered type aborts the process.
void finalize_registry();

// Null for a null object; otherwise the object, unchanged, when its dynamic type (its own
// GetTypeInfo answer) is the target or derived from it, else null.
template <class Object>
Object* object_cast(Object* object, const type_info* target) {
    if (object == nullptr) return nullptr;
    return static_cast<Object*>(
        object->GetTypeInfo()->cast(const_cast<void*>(static_cast<const void*>(object)), target));
}

// The object as the target class (a reflected class with StaticTypeInfo), or null.
template <class Target, class Object>
Target* object_as(Object* object) {
    return static_cast<Target*>(object_cast(object, Target::StaticTypeInfo()));
}

}  // namespace mflect

// Defines Class::GetTypeInfo: the record registered under the name, looked up on the first call
// and kept (a null answer too).
#define MFLECT_DEFINE_GET_TYPE_INFO(Class, Name)                                                      \
    const ::mflect::type_info* Class::GetTypeInfo() const {                                           \
        static const ::mflect::type_info* const typeInfo = ::mflect::type_info::find_type_info(Name); \
        return typeInfo;                                                                              \
    }

// Defines Class::StaticTypeInfo, the same look-up for code that tests kinds, and
// Class::GetTypeInfo answering it.
#define MFLECT_DEFINE_STATIC_TYPE_INFO(Class, Name)                                                   \
    const ::mflect::type_info* Class::StaticTypeInfo() {                                              \
        static const ::mflect::type_info* const typeInfo = ::mflect::type_info::find_type_info(Name); \
        return typeInfo;                                                                              \
    }                                                                                                 \
    const ::mflect::type_info* Class::GetTypeInfo() const {                                           \
        return StaticTypeInfo();                                                                      \
    }
