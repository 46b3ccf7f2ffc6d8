/*
 * Finds a property by name in an open-addressed hash table, which rebuild fills from the map and
 * find probes with a key made from the name's size and its first and last bytes.
 */
#include "mflect/property_index.h"

#include <bit>
#include <cstring>

#include "mflect/property_info.h"

namespace mflect {

namespace {

// Up to 16 bytes, the first 8, the last 8 and the size give the whole name, so equal keys need no
// comparison of the names.
constexpr std::size_t kWholeKey = 16;

uint64_t load(const char* bytes, std::size_t count) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, count);
    return word;
}

}  // namespace

name_key::name_key(std::string_view name) : size(name.size()) {
    const char* bytes = name.data();
    if (size >= 8) {
        head = load(bytes, 8);
        tail = load(bytes + size - 8, 8);
    } else if (size >= 4) {
        head = load(bytes, 4);
        tail = load(bytes + size - 4, 4);
    } else if (size > 0) {
        head = load(bytes, size);
    }
}

std::size_t name_key::hash() const {
    // In an 8-byte name head and tail are equal and would cancel out without the rotation.
    const uint64_t mixed = (head ^ std::rotl(tail, 29) ^ size) * 0x9E3779B97F4A7C15u;
    return static_cast<std::size_t>(mixed ^ (mixed >> 31));
}

void property_index::rebuild(const std::unordered_map<std::string, property_info*>& properties) {
    // A power of two for the mask, and at most half full, so that probing meets an empty slot: 3
    // properties give 8 slots.
    std::size_t size = 4;
    while (size < properties.size() * 2) size *= 2;
    slots_.assign(size, slot{});
    for (const auto& [name, property] : properties) {
        const name_key key(name);
        std::size_t i = key.hash() & (size - 1);
        while (slots_[i].property != nullptr) i = (i + 1) & (size - 1);
        slots_[i] = {key, property};
    }
}

const property_info* property_index::find(std::string_view name, const name_key& key) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = key.hash() & mask; slots_[i].property != nullptr; i = (i + 1) & mask) {
        const slot& candidate = slots_[i];
        if (candidate.key == key && (key.size <= kWholeKey || name == candidate.property->name()))
            return candidate.property;
    }
    return nullptr;
}

}  // namespace mflect
