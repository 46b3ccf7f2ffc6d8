#pragma once
// The engine language code and translations. Interim until localisation is built: the
// language is always "en" and nothing is translated.

const char* appGetLanguage();

// The translated text of a "#KEY" key, else the default.
const char16_t* locTranslate(const char* key, const char16_t* defaultValue);
