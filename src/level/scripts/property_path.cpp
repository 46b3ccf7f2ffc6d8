#include "src/level/scripts/property_path.h"

#include "engine/core/log/log.h"
#include "mflect/property_info.h"
#include "src/engine/reflection/fresh_value.h"
#include "src/engine/utils/split.h"

namespace Game::Scripts {

namespace {

// The property a path element names when the walk can go through it: a single value of a
// registered type that has a text form or is a value type (no base, copied whole); else null.
const mflect::property_info* StepOf(const mflect::type_info& type, const std::string& name,
                                    std::span<const std::string> path) {
    const mflect::property_info* property = type.find_property_info(name);
    const char* refusal = nullptr;
    if (property == nullptr) {
        refusal = "names no property";
    } else if (property->has_flag(mflect::property_info::flag_array) ||
               property->has_flag(mflect::property_info::flag_owning)) {
        refusal = "is a list";
    } else if (property->value_type() == nullptr ||
               (!property->value_type()->is_fundamental() && property->value_type()->base() != nullptr)) {
        refusal = "is no value";
    }
    if (refusal == nullptr) return property;
    const std::vector<std::string> pieces(path.begin(), path.end());
    logPrintf("Script: in the path \"%s\" of a %s, \"%s\" %s", Engine::Utils::Join(pieces, ":").c_str(),
              type.name(), name.c_str(), refusal);
    return nullptr;
}

bool HasTextForm(const mflect::type_info& type) {
    if (type.is_fundamental()) return true;
    logPrintf("Script: a %s has no text form", type.name());
    return false;
}

// Fills from the text and writes back, from the given element on.
bool WriteFrom(void* object, const mflect::type_info& type, std::span<const std::string> path, size_t element,
               const std::string& text) {
    if (element == path.size()) {
        if (!HasTextForm(type)) return false;
        type.from_string(object, text);
        return true;
    }
    const mflect::property_info* property = StepOf(type, path[element], path);
    if (property == nullptr) return false;
    Engine::FreshValue value(*property);
    property->get_value(object, value.out());
    if (!WriteFrom(value.get(), *property->value_type(), path, element + 1, text)) return false;
    property->set_value(object, value.get());
    return true;
}

// The text form of the value, from the given element on; each copy lives until its field is read.
std::optional<std::string> ReadFrom(const void* object, const mflect::type_info& type,
                                    std::span<const std::string> path, size_t element) {
    if (element == path.size()) {
        if (!HasTextForm(type)) return std::nullopt;
        std::string text;
        return type.to_string(text, object);
    }
    const mflect::property_info* property = StepOf(type, path[element], path);
    if (property == nullptr) return std::nullopt;
    Engine::FreshValue value(*property);
    property->get_value(object, value.out());
    return ReadFrom(value.get(), *property->value_type(), path, element + 1);
}

}  // namespace

std::optional<std::string> ReadPropertyPath(const void* object, const mflect::type_info& type,
                                            std::span<const std::string> path) {
    return ReadFrom(object, type, path, 0);
}

bool WritePropertyPath(void* object, const mflect::type_info& type, std::span<const std::string> path,
                       const std::string& text) {
    return WriteFrom(object, type, path, 0, text);
}

}  // namespace Game::Scripts
