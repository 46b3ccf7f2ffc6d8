#include "mflect/utils.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace mflect {

namespace {

template <class T>
T extract(const std::string& text) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    T value{};
    stream >> std::noskipws >> value;
    return value;
}

template <class T>
std::string insert(const T& value) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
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
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    double number = 0.0;
    if (!(stream >> number)) return true;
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
