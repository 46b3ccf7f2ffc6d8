#include "engine/core/localisation/language.h"

namespace {

struct sLanguageState {
    std::string code;
    std::string variant;
    std::string localizedLegacyPath;
    std::string legacyPath = "data/translation.ini";
    bool legacyEnabled = true;
};

sLanguageState& State() {
    static sLanguageState state;
    return state;
}

}  // namespace

const char* appGetLanguage() { return State().code.empty() ? "en" : State().code.c_str(); }

const std::string& locGetVariant() { return State().variant; }
const std::string& locGetLegacyPath() { return State().legacyPath; }
const std::string& locGetLocalizedLegacyPath() { return State().localizedLegacyPath; }
bool locIsLegacyEnabled() { return State().legacyEnabled; }
void locSetLegacyEnabled(bool enabled) { State().legacyEnabled = enabled; }
