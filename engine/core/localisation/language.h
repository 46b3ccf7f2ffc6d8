#pragma once
// The engine language: the code that picks the column of the translation spreadsheet and the
// file manager's localised folders, with the legacy translation table beside it.
#include <string>

// The current language code; "en" while none is set.
const char* appGetLanguage();
// Maps the requested code through game.ini [SupportedLanguages] (default "en"), stores the
// result and hands it to the translation table.
void appSetLanguage(const char* code);

// The variant of the translation rows (empty: nothing in the program sets it).
const std::string& locGetVariant();
// The legacy table, "data/translation.ini", and a localised one read first when its path is set.
const std::string& locGetLegacyPath();
const std::string& locGetLocalizedLegacyPath();
// The legacy switch: on unless game.ini [engine] LegacyTranslation is 0.
bool locIsLegacyEnabled();
void locSetLegacyEnabled(bool enabled);
