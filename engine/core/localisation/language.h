#pragma once
// The engine language code.
// Interim: appSetLanguage keeps the requested code as it is ("en" when empty) until
// localisation maps it through [SupportedLanguages].

const char* appGetLanguage();
void appSetLanguage(const char* code);
