#pragma once
// Finding a type's own properties by name, the reader's most frequent question. The table is
// open addressing over a power-of-two size at most half full, keyed by a name's length and its
// first and last eight bytes: for a name of up to sixteen bytes (nearly all of them) that is the
// whole name, so a lookup costs a few loads, a multiply and a mask and compares no characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mflect {

class property_info;

// A name's length and its first and last eight bytes (four, or each byte, for a shorter name).
struct name_key {
    uint64_t head = 0;
    uint64_t tail = 0;
    std::size_t size = 0;

    explicit name_key(std::string_view name);
    std::size_t hash() const;
    bool operator==(const name_key&) const = default;
};

class property_index {
public:
    // Indexes the properties anew (a type has few, and registration is done once).
    void rebuild(const std::unordered_map<std::string, property_info*>& properties);
    // The property registered under the name, whose key is given, or null.
    const property_info* find(std::string_view name, const name_key& key) const;

private:
    // Two to a cache line; a longer name is compared whole through the property's own name.
    struct slot {
        name_key key{std::string_view()};
        const property_info* property = nullptr;
    };

    std::vector<slot> slots_;
};

}  // namespace mflect
