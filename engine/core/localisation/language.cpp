#include "engine/core/localisation/language.h"

const char* appGetLanguage() { return "en"; }
