/*
 * Holds one record per reflected type in a name-keyed map and answers which type derives from
 * which. Registration fills the map and numbers the records; finalize_registry then turns base
 * names into pointers and flattens the ancestor walks into a table, which cast reads with a single
 * index. Property lookups walk the base chain instead. The order is fixed: register, finalize,
 * cast.
 */
#include "mflect/type_info.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "mflect/property_info.h"
#include "mflect/report.h"

namespace mflect {

int32_t type_count = 0;
int32_t* kind_of_table = nullptr;

namespace {

// Lets the registry be searched with a name given as any string type.
struct name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return name_key(name).hash(); }
};

using type_map = std::unordered_map<std::string, type_info*, name_hash, std::equal_to<>>;

// Created by the first registration; its exit action is therefore registered before the
// first record's, so the map outlives every record.
type_map& type_registry() {
    static type_map registry;
    return registry;
}

// The walk up the base chain ends at null or at a root, which names itself.
const type_info* next_in_chain(const type_info* record) {
    const type_info* base = record->base();
    return base == record ? nullptr : base;
}

[[noreturn]] void abort_registration(const std::string& message) {
    std::cerr << message << std::endl;
    std::abort();
}

}  // namespace

type_info::type_info() {
    type_registry();
}

type_info::~type_info() {
    delete[] kind_of_table;
    kind_of_table = nullptr;
}

const type_info* type_info::type_info_run_time(const void*) const {
    MFLECT_FATAL(std::string("type_info_run_time not implemented for type: ") + name());
}

bool type_info::reset_instance(void*) const {
    return false;
}

void type_info::from_text(void* value, std::string_view text) const {
    from_string(value, std::string(text));
}

const type_info* type_info::find_type_info(std::string_view name) {
    const auto& registry = type_registry();
    if (auto found = registry.find(name); found != registry.end()) return found->second;
    std::cout << "type_info record for type: \"" << name << "\" doesn't exist\n" << std::flush;
    return nullptr;
}

void type_info::register_type(const std::string& name, type_info* record) {
    auto& registry = type_registry();
    // Checked first because emplace would silently keep the earlier record and drop this one.
    if (registry.count(name) != 0)
        abort_registration("type_info record for type " + name + " has already been registered");
    registry.emplace(name, record);
    // Numbers run from 0 without gaps in registration order, so each can serve as a row and column
    // of the kind-of table.
    record->type_number_ = type_count++;
}

const property_info* type_info::find_property_info(std::string_view name) const {
    // One key serves every index on the chain; the walk starts at this type, so a derived property
    // hides a base's of the same name.
    const name_key key(name);
    for (const type_info* t = this; t != nullptr; t = next_in_chain(t)) {
        if (const property_info* found = t->property_index_.find(name, key)) return found;
    }
    return nullptr;
}

bool type_info::is_kind_of(const type_info* other) const {
    for (const type_info* p = this; p != nullptr; p = next_in_chain(p)) {
        if (p == other) return true;
    }
    return false;
}

void* type_info::cast(void* object, const type_info* target) const {
    const type_info* typeInfoFrom = type_info_run_time(object);
    MFLECT_ASSERT(typeInfoFrom != nullptr);
    const type_info* typeInfo = target;
    MFLECT_ASSERT(typeInfo != nullptr);
    // Row of the object's type, column of the target: with 5 types, object type 3 and target 1
    // give 3 * 5 + 1 = 16. Widening first keeps the product out of 32-bit arithmetic. type_count
    // must still be the count the table was built with, or the rows shift.
    const int64_t entry = int64_t{typeInfoFrom->type_number_} * type_count + typeInfo->type_number_;
    return kind_of_table[entry] != 0 ? object : nullptr;
}

void type_info::add_property(property_info* property) {
    properties_[property->name()] = property;
    property_index_.rebuild(properties_);
}

void finalize_registry() {
    auto& registry = type_registry();
    for (auto& [name, record] : registry) {
        const std::string baseName = record->base_type_name();
        if (baseName.empty()) continue;
        auto base = registry.find(baseName);
        if (base == registry.end()) abort_registration("no type_info record for base type: " + baseName);
        // A root finds its own record here and becomes its own base, which next_in_chain takes as
        // the end.
        record->base_ = base->second;
        base->second->has_derived_ = true;
    }

    // Every link must be set by now, because is_kind_of follows them to fill each entry.
    const int64_t n = type_count;
    delete[] kind_of_table;
    kind_of_table = new int32_t[n * n];
    for (const auto& [aName, a] : registry) {
        for (const auto& [bName, b] : registry) {
            kind_of_table[a->type_number_ * n + b->type_number_] = a->is_kind_of(b) ? 1 : 0;
        }
    }
}

}  // namespace mflect
