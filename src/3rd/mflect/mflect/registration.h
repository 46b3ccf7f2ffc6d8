#pragma once
// Registration of reflected types, properties and default values by static initialisation.
//
// A registration file lists, in order, a type and then each property followed by its default:
//
//     MFLECT_VALUE_TYPE(Vector2, Deku2D::Vector2)
//     MFLECT_FIELD(Vector2, X, float, x)
//     MFLECT_DEFAULT(Vector2, X, 0.0f)
//
// Each line defines a registrar (register_type_info_<Type>, register_property_info_<Type><Property>,
// register_property_attribute_default_<Type><Property>) that builds its record on the first call,
// and a static initialiser that calls it before the entry point. Every registrar first runs what
// it needs, so no order between files is required for correctness; type numbers follow the order
// in which type records are first built, and MFLECT_REGISTER_FIRST fixes that order across files.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "mflect/property_info.h"
#include "mflect/type_info.h"
#include "mflect/utils.h"

#if defined(__GNUC__) && !defined(__clang__)
#include <tr2/type_traits>
#endif

namespace mflect {

// --- type records -------------------------------------------------------------------------

// Casts between reflected classes hand the pointer back unchanged, which is only right when every
// class of a hierarchy has at most one direct base (the polymorphic root first). g++ can list the
// direct bases of a class, so it checks this at compile time; other compilers skip the check.
#if defined(__GNUC__) && !defined(__clang__)
template <class T>
struct has_single_inheritance;
template <class List>
struct bases_are_single;
template <>
struct bases_are_single<std::tr2::__reflection_typelist<>> : std::true_type {};
template <class Base>
struct bases_are_single<std::tr2::__reflection_typelist<Base>> : has_single_inheritance<Base> {};
template <class First, class Second, class... Rest>
struct bases_are_single<std::tr2::__reflection_typelist<First, Second, Rest...>> : std::false_type {};
template <class T>
struct has_single_inheritance : bases_are_single<typename std::tr2::direct_bases<T>::type> {};
#else
template <class T>
struct has_single_inheritance : std::true_type {};
#endif

// The record of a class: its objects are made by its default constructor, given that value
// again by assignment where the class allows it, and deleted through its own destructor
// (virtual where the class has one).
template <class T>
class class_type_info : public type_info {
public:
    using object_type = T;
    void* create_instance() const override { return new T(); }
    bool reset_instance(void* object) const override {
        if constexpr (std::is_move_assignable_v<T>) {
            *static_cast<T*>(object) = T();
            return true;
        } else {
            return false;
        }
    }
    void destroy_instance(void* object) const override { delete static_cast<T*>(object); }
    std::string& to_string(std::string& out, const void* value) const override {
        out = TypeToString<T>(*static_cast<const T*>(value));
        return out;
    }
};

template <class T>
class fundamental_type_info : public class_type_info<T> {
public:
    void from_string(void* value, const std::string& text) const override {
        fundamental_type_info::from_text(value, text);
    }
    void from_text(void* value, std::string_view text) const override {
        TextToValue(text, *static_cast<T*>(value));
    }
    bool is_fundamental() const override { return true; }
    const type_info* type_info_run_time(const void*) const override { return this; }
};

// A structured type: no text form, its conversions are the generic ones, which end the program.
template <class T>
class structured_type_info : public class_type_info<T> {
    static_assert(has_single_inheritance<T>::value, "a reflected class may have at most one direct base");

public:
    void from_string(void*, const std::string& text) const override { StringToType<T>(text); }
    bool is_fundamental() const override { return false; }
};

// A value type has no base; its own record is the run-time type of every object.
template <class T>
class value_type_info : public structured_type_info<T> {
public:
    const type_info* type_info_run_time(const void*) const override { return this; }
};

// A type of an object hierarchy: the object's first virtual operation, GetTypeInfo, names its
// run-time type.
template <class T>
class hierarchy_type_info : public structured_type_info<T> {
    static_assert(std::has_virtual_destructor_v<T>, "objects of a hierarchy are deleted through their base");

public:
    const type_info* type_info_run_time(const void* object) const override {
        return static_cast<const T*>(object)->GetTypeInfo();
    }
};

// Enters a property record in its owner's map and sets its flag word.
void attach_property(type_info* owner, property_info* property, uint32_t flags);

// Builds the fundamental types' records first, in their fixed order.
void register_fundamental_types();

// --- property records ---------------------------------------------------------------------

template <class Member>
struct member_traits;
template <class Owner, class Value>
struct member_traits<Value Owner::*> {
    using owner_type = Owner;
    using value_type = Value;
};

// The owner and result of a getter: a const member function or a free function of the owner,
// with an index for the elements of an array.
template <class Getter>
struct getter_traits;
template <class Result, class Owner>
struct getter_traits<Result (Owner::*)() const> {
    using owner_type = Owner;
    using value_type = std::remove_cvref_t<Result>;
};
template <class Result, class Owner>
struct getter_traits<Result (*)(const Owner&)> {
    using owner_type = Owner;
    using value_type = std::remove_cvref_t<Result>;
};
template <class Result, class Owner>
struct getter_traits<Result (Owner::*)(int) const> {
    using owner_type = Owner;
    using value_type = std::remove_cvref_t<Result>;
};
template <class Result, class Owner>
struct getter_traits<Result (*)(const Owner&, int)> {
    using owner_type = Owner;
    using value_type = std::remove_cvref_t<Result>;
};

template <class Owner, class Value>
class typed_property : public property_info {
public:
    using owner_type = Owner;
    using value_type = Value;
    using property_info::get_value;

protected:
    static Owner& owner(void* object) { return *static_cast<Owner*>(object); }
    static const Owner& owner(const void* object) { return *static_cast<const Owner*>(object); }
    static const Value& value(const void* value) { return *static_cast<const Value*>(value); }
    static void copy_out(void** out, const Value& value) { *static_cast<Value*>(*out) = value; }
};

// A member that the reader fills where it stands. The member is kept as data, so that all the
// in-place members of one owner and value type answer through one function: the reader asks for
// nearly every value, and one target is one the processor predicts.
template <class Owner, class Value>
class in_place_member : public typed_property<Owner, Value> {
public:
    void get_value_inplace(void* object, void** out) const override {
        *out = &(in_place_member::owner(object).*member_);
    }

protected:
    explicit in_place_member(Value Owner::*member) : member_(member) {}

private:
    Value Owner::*member_;
};

// A member stored and copied directly; in place, the reader fills it where it stands. A setter,
// when given, is what set_value calls instead of storing.
template <auto Member, bool InPlace, auto Setter = nullptr>
class field_property
    : public std::conditional_t<InPlace,
                                in_place_member<typename member_traits<decltype(Member)>::owner_type,
                                                typename member_traits<decltype(Member)>::value_type>,
                                typed_property<typename member_traits<decltype(Member)>::owner_type,
                                               typename member_traits<decltype(Member)>::value_type>> {
    using traits = member_traits<decltype(Member)>;
    using base = typed_property<typename traits::owner_type, typename traits::value_type>;

public:
    field_property() requires InPlace
        : in_place_member<typename traits::owner_type, typename traits::value_type>(Member) {}
    field_property() requires(!InPlace) = default;

    void set_value(void* object, void* value) const override {
        if constexpr (std::is_same_v<decltype(Setter), std::nullptr_t>)
            base::owner(object).*Member = base::value(value);
        else
            std::invoke(Setter, base::owner(object), base::value(value));
    }
    void get_value(const void* object, void** out) const override {
        base::copy_out(out, base::owner(object).*Member);
    }
};

// A value read and written only through the class's setter and getter.
template <auto Setter, auto Getter>
class accessor_property : public typed_property<typename getter_traits<decltype(Getter)>::owner_type,
                                                typename getter_traits<decltype(Getter)>::value_type> {
    using base = typed_property<typename getter_traits<decltype(Getter)>::owner_type,
                                typename getter_traits<decltype(Getter)>::value_type>;

public:
    void set_value(void* object, void* value) const override {
        std::invoke(Setter, base::owner(object), base::value(value));
    }
    void get_value(const void* object, void** out) const override {
        base::copy_out(out, std::invoke(Getter, base::owner(object)));
    }
};

// An array reached through the class's operations: push appends a copy (or, for an owning
// array, takes over the pointer), size counts, get copies one element out by index, clear empties.
template <auto Push, auto Size, auto Get, auto Clear, bool Owning = false>
class array_property : public typed_property<typename getter_traits<decltype(Size)>::owner_type,
                                             typename getter_traits<decltype(Get)>::value_type> {
    using base = typed_property<typename getter_traits<decltype(Size)>::owner_type,
                                typename getter_traits<decltype(Get)>::value_type>;
    using element_type = typename getter_traits<decltype(Get)>::value_type;

public:
    void push_value(void* object, void* element) const override {
        if constexpr (Owning)
            std::invoke(Push, base::owner(object), static_cast<element_type>(element));
        else
            std::invoke(Push, base::owner(object), base::value(element));
    }
    int array_size(const void* object) const override {
        return static_cast<int>(std::invoke(Size, base::owner(object)));
    }
    void get_value(const void* object, void** out, int index) const override {
        base::copy_out(out, std::invoke(Get, base::owner(object), index));
    }
    void clear(void* object) const override { std::invoke(Clear, base::owner(object)); }
};

// An array held as a std::vector member: copies appended, elements copied out by index.
template <auto Member>
class vector_property
    : public typed_property<typename member_traits<decltype(Member)>::owner_type,
                            typename member_traits<decltype(Member)>::value_type::value_type> {
    using base = typed_property<typename member_traits<decltype(Member)>::owner_type,
                                typename member_traits<decltype(Member)>::value_type::value_type>;

public:
    void push_value(void* object, void* element) const override {
        (base::owner(object).*Member).push_back(base::value(element));
    }
    int array_size(const void* object) const override {
        return static_cast<int>((base::owner(object).*Member).size());
    }
    void get_value(const void* object, void** out, int index) const override {
        base::copy_out(out, (base::owner(object).*Member)[static_cast<std::size_t>(index)]);
    }
    void clear(void* object) const override { (base::owner(object).*Member).clear(); }
};

// --- default attributes -------------------------------------------------------------------

// How a current value is compared with a default; exact unless a type says otherwise.
template <class T>
struct default_comparison {
    static bool equal(const T& value, const T& default_value) { return value == default_value; }
};

template <class T>
class default_attribute final : public property_attribute_default {
public:
    explicit default_attribute(T default_value) : default_value_(std::move(default_value)) {}

    bool is_default(const void* object) const override {
        T current{};
        void* storage = &current;
        property()->get_value(object, &storage);
        return default_comparison<T>::equal(current, default_value_);
    }

private:
    T default_value_;
};

}  // namespace mflect

// --- registration macros ------------------------------------------------------------------

// Declares a type's registrar so that an order list or another file can run it.
#define MFLECT_DECLARE_TYPE(Type) ::mflect::type_info* register_type_info_##Type();

// Runs a group of type registrars (a function listing them in their fixed order) before the
// registrations of this file, so type numbers do not depend on the order of files.
#define MFLECT_REGISTER_FIRST(group) \
    [[maybe_unused]] static const bool mflect_group_registered_ = (group(), true);

// A type record: its class, its registrar and the static initialiser that runs the registrar.
#define MFLECT_TYPE_RECORD(Type, BaseName, ...)                                                    \
    class type_info_##Type final : public __VA_ARGS__ {                                            \
    public:                                                                                        \
        const char* name() const override { return #Type; }                                        \
        const char* base_type_name() const override { return BaseName; }                           \
    };                                                                                             \
    ::mflect::type_info* register_type_info_##Type() {                                             \
        static type_info_##Type record;                                                            \
        static const bool registered = (::mflect::type_info::register_type(#Type, &record), true); \
        static_cast<void>(registered);                                                             \
        return &record;                                                                            \
    }                                                                                              \
    [[maybe_unused]] static ::mflect::type_info* const type_info_##Type##_pointer =                \
        register_type_info_##Type();

// One of the fundamental types: read from and written as text.
#define MFLECT_FUNDAMENTAL_TYPE(Type, Class) \
    MFLECT_TYPE_RECORD(Type, "", ::mflect::fundamental_type_info<Class>)

// A value type: no base, its own record is every object's run-time type.
#define MFLECT_VALUE_TYPE(Type, Class) MFLECT_TYPE_RECORD(Type, "", ::mflect::value_type_info<Class>)

// A type of an object hierarchy, with the registered name of its base; a root names itself.
#define MFLECT_HIERARCHY_TYPE(Type, Class, BaseType) \
    MFLECT_TYPE_RECORD(Type, #BaseType, ::mflect::hierarchy_type_info<Class>)

#define MFLECT_PROPERTY_RECORD(Type, Property, ValueType, Flags, ...)                                       \
    class property_info_##Type##Property final : public __VA_ARGS__ {                                       \
    public:                                                                                                 \
        const char* name() const override { return #Property; }                                             \
        const char* type_name() const override { return #ValueType; }                                       \
        const char* owner_type_name() const override { return #Type; }                                      \
    };                                                                                                      \
    const ::mflect::property_info* register_property_info_##Type##Property() {                              \
        static property_info_##Type##Property record;                                                       \
        static const bool registered =                                                                      \
            (::mflect::attach_property(register_type_info_##Type(), &record, (Flags)), true);               \
        static_cast<void>(registered);                                                                      \
        return &record;                                                                                     \
    }                                                                                                       \
    [[maybe_unused]] static const ::mflect::property_info* const property_info_##Type##Property##_pointer = \
        register_property_info_##Type##Property();

#define MFLECT_MEMBER_OF(Type, member) &type_info_##Type::object_type::member

// A member filled in place (flag word 1); set_value stores it, or calls the setter when given.
#define MFLECT_FIELD(Type, Property, ValueType, member, ...)               \
    MFLECT_PROPERTY_RECORD(                                                \
        Type, Property, ValueType, ::mflect::property_info::flag_in_place, \
        ::mflect::field_property<MFLECT_MEMBER_OF(Type, member), true __VA_OPT__(, ) __VA_ARGS__>)

// A member stored and copied directly, not in place (flag word 0).
#define MFLECT_STORED(Type, Property, ValueType, member) \
    MFLECT_PROPERTY_RECORD(Type, Property, ValueType, 0, \
                           ::mflect::field_property<MFLECT_MEMBER_OF(Type, member), false>)

// A value set and read through the class's setter and getter (flag word 0).
#define MFLECT_ACCESSOR(Type, Property, ValueType, setter, getter) \
    MFLECT_PROPERTY_RECORD(Type, Property, ValueType, 0, ::mflect::accessor_property<setter, getter>)

// An array of copies reached through the class's operations (flag word 2).
#define MFLECT_ARRAY(Type, Property, ElementType, push, size, get, clear)                    \
    MFLECT_PROPERTY_RECORD(Type, Property, ElementType, ::mflect::property_info::flag_array, \
                           ::mflect::array_property<push, size, get, clear>)

// An array that takes over the objects handed to it (flag word 6).
#define MFLECT_OWNING_ARRAY(Type, Property, ElementType, push, size, get, clear)                       \
    MFLECT_PROPERTY_RECORD(Type, Property, ElementType,                                                \
                           ::mflect::property_info::flag_array | ::mflect::property_info::flag_owning, \
                           ::mflect::array_property<push, size, get, clear, true>)

// An array held as a std::vector member (flag word 2).
#define MFLECT_VECTOR(Type, Property, ElementType, member)                                   \
    MFLECT_PROPERTY_RECORD(Type, Property, ElementType, ::mflect::property_info::flag_array, \
                           ::mflect::vector_property<MFLECT_MEMBER_OF(Type, member)>)

// The default value of the property registered just before.
#define MFLECT_DEFAULT(Type, Property, ...)                                                               \
    const ::mflect::property_attribute_default* register_property_attribute_default_##Type##Property() {  \
        using value_type = property_info_##Type##Property::value_type;                                    \
        static ::mflect::default_attribute<value_type> attribute{value_type{__VA_ARGS__}};                \
        static const bool registered =                                                                    \
            (::mflect::register_default_attribute(register_property_info_##Type##Property(), &attribute), \
             true);                                                                                       \
        static_cast<void>(registered);                                                                    \
        return &attribute;                                                                                \
    }                                                                                                     \
    [[maybe_unused]] static const ::mflect::property_attribute_default* const                             \
        property_attribute_default_##Type##Property##_pointer =                                           \
            register_property_attribute_default_##Type##Property();
