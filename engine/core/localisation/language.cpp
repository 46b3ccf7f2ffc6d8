/*
 * Stores the current language code and looks up translated text. locTranslate asks the translation
 * table first and falls back to the legacy ini files, which are read through the ini API.
 */
#include "engine/core/localisation/language.h"

#include <string>

#include "engine/core/config/settings.h"
#include "engine/core/ini/ini.h"
#include "engine/core/localisation/localisation.h"

namespace {

struct sLanguageState {
    std::string code;
    std::string variant;              // nothing in the program sets it
    std::string localizedLegacyPath;  // nothing in the program sets it
    std::string legacyPath = "data/translation.ini";
    bool legacyEnabled = true;
};

sLanguageState& State() {
    static sLanguageState state;
    return state;
}

}  // namespace

const char* appGetLanguage() {
    return State().code.empty() ? "en" : State().code.c_str();
}

void appSetLanguage(const char* code) {
    State().code = cfgGetString("SupportedLanguages", code ? code : "", "en").c_str();
    cLocalisation::GetInstance()->SetLanguage(State().code.c_str(), State().variant.c_str());
}

void locSetLegacyEnabled(bool enabled) {
    State().legacyEnabled = enabled;
}

const char16_t* locTranslate(const char* key, const char16_t* defaultValue) {
    // The null default makes a miss distinguishable. Getting the instance also means its
    // constructor has set the legacy switch before the fallback reads it.
    const char16_t* text = cLocalisation::GetInstance()->FindText(key, nullptr);
    return text ? text : locTranslateLegacy(key, defaultValue);
}

const char16_t* locTranslateLegacy(const char* key, const char16_t* defaultValue) {
    const sLanguageState& state = State();
    if (!state.legacyEnabled) return defaultValue;
    if (!state.localizedLegacyPath.empty()) {
        // A null section selects the default one, so legacy entries stand before any header. The
        // text returned lies in a rotating ini result slot, unlike a hit in the translation table;
        // copy it to keep it.
        const char16_t* text = iniGetWString(state.localizedLegacyPath.c_str(), nullptr, key, nullptr);
        if (text) return text;
    }
    const char16_t* text = iniGetWString(state.legacyPath.c_str(), nullptr, key, nullptr);
    return text ? text : defaultValue;
}
