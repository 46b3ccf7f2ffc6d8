#include "engine/core/localisation/language.h"

#include <string>

namespace {

std::string& Language() {
    static std::string code = "en";
    return code;
}

}  // namespace

const char* appGetLanguage() {
    return Language().c_str();
}

void appSetLanguage(const char* code) {
    Language() = code && *code ? code : "en";
}

const char16_t* locTranslate(const char*, const char16_t* defaultValue) {
    return defaultValue;
}
