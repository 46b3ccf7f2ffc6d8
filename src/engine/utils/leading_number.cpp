/*
 * Both readers share one template: NumberStart strips what from_chars would refuse, from_chars
 * converts, and an error of either kind becomes nullopt.
 */
#include "src/engine/utils/leading_number.h"

#include <charconv>

namespace Engine::Utils {

namespace {

// The text after its blanks and a '+' (from_chars takes only '-'); empty when a second sign
// follows the '+'.
std::string_view NumberStart(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || (text[first] >= '\t' && text[first] <= '\r')))
        ++first;
    text.remove_prefix(first);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this "+-5" would be read as -5 once the plus is gone.
        if (!text.empty() && text.front() == '-') return {};
    }
    return text;
}

template <class Number>
std::optional<Number> Leading(std::string_view text) {
    const std::string_view start = NumberStart(text);
    Number value{};
    // The error covers both a text without digits and a number out of range: 3000000000 as an int
    // gives nothing.
    if (std::from_chars(start.data(), start.data() + start.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> LeadingInt(std::string_view text) {
    return Leading<int>(text);
}

std::optional<float> LeadingFloat(std::string_view text) {
    return Leading<float>(text);
}

}  // namespace Engine::Utils
