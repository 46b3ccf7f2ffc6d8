#pragma once
// The engine language code. Interim: always "en" until localisation is built.

const char* appGetLanguage();
