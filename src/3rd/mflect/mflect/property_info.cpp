/*
 * Gives property records their fallback behaviour and keeps the process-wide map from property to
 * default attribute. An operation that a record does not override lands here and ends in a fatal
 * report naming owner, property and operation. Registration fills the map; lookups leave it
 * unchanged.
 */
#include "mflect/property_info.h"

#include <iostream>
#include <string>
#include <unordered_map>

#include "mflect/report.h"
#include "mflect/type_info.h"

namespace mflect {

namespace {

// Built on the first call, so static initialisers in other files can register whatever the order
// of files.
std::unordered_map<const property_info*, property_attribute_default*>& default_attribute_map() {
    static std::unordered_map<const property_info*, property_attribute_default*> attributes;
    return attributes;
}

}  // namespace

const type_info* property_info::look_up_value_type() const {
    // A failed lookup stores null, so value_type() asks again next time and finds a type
    // registered later.
    valueType_ = type_info::find_type_info(type_name());
    return valueType_;
}

void property_info::report_not_implemented(const char* operation) const {
    MFLECT_FATAL(std::string(owner_type_name()) + ":" + name() + ":" + operation + " not imlpemented");
}

void property_info::set_value(void*, void*) const {
    report_not_implemented("mflect::property_info::set_value");
}

void property_info::get_value(const void*, void**, int) const {
    report_not_implemented("mflect::property_info::get_value");
}

void property_info::get_value(const void*, void**) const {
    report_not_implemented("mflect::property_info::get_value");
}

void property_info::get_value_inplace(void*, void**) const {
    report_not_implemented("mflect::property_info::get_value_inplace");
}

void property_info::push_value(void*, void*) const {
    report_not_implemented("mflect::property_info::push_value");
}

int property_info::array_size(const void*) const {
    // Needs no return value because the report is [[noreturn]].
    report_not_implemented("mflect::property_info::array_size");
}

void property_info::clear(void*) const {
    report_not_implemented("mflect::property_info::clear");
}

void register_default_attribute(const property_info* property, property_attribute_default* attribute) {
    attribute->set_property(property);
    // The map holds only the pointer, so the attribute must outlive every lookup.
    default_attribute_map()[property] = attribute;
}

const property_attribute_default* find_default_attribute(const property_info* property) {
    // Null is reported, not rejected: the search still runs.
    if (property == nullptr) std::cout << "supported property_info is nullptr" << std::flush;
    const auto& attributes = default_attribute_map();
    auto found = attributes.find(property);
    return found != attributes.end() ? found->second : nullptr;
}

}  // namespace mflect
