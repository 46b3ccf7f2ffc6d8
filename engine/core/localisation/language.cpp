#include "engine/core/localisation/language.h"

#include <string>

namespace {

struct sLanguageState {
    std::string code;
    bool legacyEnabled = true;
};

sLanguageState& State() {
    static sLanguageState state;
    return state;
}

}  // namespace

const char* appGetLanguage() { return State().code.empty() ? "en" : State().code.c_str(); }

void locSetLegacyEnabled(bool enabled) { State().legacyEnabled = enabled; }
