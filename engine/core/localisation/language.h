#pragma once
// The engine language code and translations.
// Interim until localisation is built: appSetLanguage keeps the requested code as it is ("en"
// when empty) instead of mapping it through [SupportedLanguages], and nothing is translated.

const char* appGetLanguage();
void appSetLanguage(const char* code);

// The translated text of a "#KEY" key, else the default.
const char16_t* locTranslate(const char* key, const char16_t* defaultValue);
