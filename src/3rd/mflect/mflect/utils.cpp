#include "mflect/utils.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <type_traits>

namespace mflect {

namespace {

// Building a stream (and its locale) costs far more than a conversion, so each thread keeps one
// input and one output stream in the "C" locale and refills them.
std::istringstream& input_stream(const std::string& text, bool skipBlanks) {
    thread_local std::istringstream stream;
    thread_local const bool classic = (stream.imbue(std::locale::classic()), true);
    static_cast<void>(classic);
    stream.clear();
    stream.str(text);
    if (skipBlanks)
        stream.setf(std::ios_base::skipws);
    else
        stream.unsetf(std::ios_base::skipws);
    return stream;
}

// Whether the whole text is a plain decimal number: an optional minus sign, digits and, for
// floating point, one decimal point. Such a text (the form of every number in the data) needs no
// stream: the character conversion gives exactly what the stream's extraction would.
bool is_plain_decimal(const std::string& text, bool allowPoint, std::size_t maxDigits) {
    std::size_t digits = 0;
    bool point = false;
    for (std::size_t i = text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && allowPoint && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0 && digits <= maxDigits;
}

template <class T>
T extract(const std::string& text) {
    T value{};
    // Nine digits always fit an int and fifteen stay far from the float range's ends.
    if (!std::is_same_v<T, char> && !text.empty() &&
        is_plain_decimal(text, std::is_floating_point_v<T>, std::is_floating_point_v<T> ? 15 : 9) &&
        (std::is_signed_v<T> || text[0] != '-')) {
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    input_stream(text, false) >> value;
    return value;
}

template <class T>
std::string insert(const T& value) {
    thread_local std::ostringstream stream;
    thread_local const bool classic = (stream.imbue(std::locale::classic()), true);
    static_cast<void>(classic);
    stream.str(std::string());
    stream.clear();
    stream << value;
    return stream.str();
}

}  // namespace

template <>
int32_t StringToType<int32_t>(const std::string& text) {
    return extract<int32_t>(text);
}

template <>
uint32_t StringToType<uint32_t>(const std::string& text) {
    return extract<uint32_t>(text);
}

template <>
uchar_t StringToType<uchar_t>(const std::string& text) {
    return static_cast<uchar_t>(static_cast<uint32_t>(StringToType<int32_t>(text)) & 0xFFu);
}

template <>
double StringToType<double>(const std::string& text) {
    return extract<double>(text);
}

template <>
float StringToType<float>(const std::string& text) {
    return extract<float>(text);
}

template <>
char StringToType<char>(const std::string& text) {
    return extract<char>(text);
}

template <>
std::string StringToType<std::string>(const std::string& text) {
    return text;
}

template <>
bool StringToType<bool>(const std::string& text) {
    if (text.empty() || text == "false") return false;
    double number = 0.0;
    if (!(input_stream(text, true) >> number)) return true;
    return std::trunc(number) != 0.0;
}

template <>
std::string TypeToString<int32_t>(const int32_t& value) {
    return insert(value);
}

template <>
std::string TypeToString<uint32_t>(const uint32_t& value) {
    return insert(value);
}

template <>
std::string TypeToString<uchar_t>(const uchar_t& value) {
    return TypeToString<int32_t>(value);
}

template <>
std::string TypeToString<double>(const double& value) {
    return insert(value);
}

template <>
std::string TypeToString<float>(const float& value) {
    return insert(value);
}

template <>
std::string TypeToString<char>(const char& value) {
    return std::string(1, value);
}

template <>
std::string TypeToString<std::string>(const std::string& value) {
    return value;
}

template <>
std::string TypeToString<bool>(const bool& value) {
    return value ? "true" : "false";
}

}  // namespace mflect
