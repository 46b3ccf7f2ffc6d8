#pragma once
// The engine language: the code that picks the column of the translation spreadsheet and the
// file manager's localised folders, with the legacy translation table beside it.
// The current language code; "en" while none is set.
const char* appGetLanguage();
// Maps the requested code through game.ini [SupportedLanguages] (default "en"), stores the
// result and hands it to the translation table.
void appSetLanguage(const char* code);

// The legacy switch: on unless game.ini [engine] LegacyTranslation is 0 (the translation
// table reads it when it is created).
void locSetLegacyEnabled(bool enabled);

// The text of an ini value that begins with "#", the value used whole as the key: the
// translation table's text, else the legacy table's, else the default.
const char16_t* locTranslate(const char* key, const char16_t* defaultValue);
// The legacy table's text of the key (a leading double quote removed), the localised legacy
// file first when its path is set; the default when nothing has it or the legacy switch is off.
const char16_t* locTranslateLegacy(const char* key, const char16_t* defaultValue);
