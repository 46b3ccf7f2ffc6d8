#include "engine/core/localisation/language.h"

const char* appGetLanguage() { return "en"; }

const char16_t* locTranslate(const char*, const char16_t* defaultValue) { return defaultValue; }
