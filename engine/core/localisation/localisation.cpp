/*
 * Holds the translated texts of one language and variant in a table keyed by upper-cased names.
 * The first lookup loads the spreadsheet; from then on Reload or a change of language fills the
 * table anew.
 */
#include "engine/core/localisation/localisation.h"

#include "engine/core/config/settings.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/localisation/language.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/bounded.h"
#include "engine/core/str/convert.h"

cLocalisation* cLocalisation::GetInstance() {
    return cLocalisationImpl::GetInstance();
}

cLocalisationImpl::cLocalisationImpl() {
    int legacyTranslation = 1;
    cfgGetInt("engine", "LegacyTranslation", &legacyTranslation, 1);
    const bool legacy = legacyTranslation != 0;
    locSetLegacyEnabled(legacy);
    if (!legacy) logPrintf("Legacy translation.ini disabled!");
}

bool cLocalisationImpl::Load() {
    // Set before the outcome is known, so a failed load is not repeated at every lookup; Reload or
    // a new language tries again.
    loaded_ = true;
    // Invalidates the pointers FindText has given out, even if the load then fails.
    table_.clear();
    if (language_.empty()) language_ = appGetLanguage();
    void* buffer = nullptr;
    const size_t size = cFileManagerImpl::GetInstance()->LoadFile(fileName_.c_str(), &buffer);
    if (!buffer) return false;
    const bool read = locReadSpreadsheet(buffer, size, language_, variant_, table_);
    memFree(buffer);
    return read;
}

void cLocalisationImpl::EnsureLoaded() {
    if (!loaded_) Load();
}

void cLocalisationImpl::SetLanguage(const char* language, const char* variant) {
    const std::string newLanguage = language ? language : "";
    const std::string newVariant = variant ? variant : "";
    // Compared without regard to case, so "EN" after "en" keeps the table.
    if (strICompare(newLanguage, language_) == 0 && strICompare(newVariant, variant_) == 0) return;
    language_ = newLanguage;
    variant_ = newVariant;
    // Before the first lookup only the names are stored, and that lookup then loads the right
    // language.
    if (loaded_) Load();
}

void cLocalisationImpl::Reload() {
    if (loaded_) Load();
}

const std::u16string* cLocalisationImpl::Lookup(const char* key) {
    EnsureLoaded();
    if (!key) return nullptr;
    const auto found = table_.find(locUpperKey(key));
    return found == table_.end() ? nullptr : &found->second;
}

const char16_t* cLocalisationImpl::FindText(const char* key, const char16_t* defaultText) {
    const std::u16string* text = Lookup(key);
    // Points into the table itself, without a copy, so it holds until the next load.
    return text ? text->c_str() : defaultText;
}

const char* cLocalisationImpl::GetText(const char* key, const char* defaultText) {
    const std::u16string* text = Lookup(key);
    if (!text) return defaultText;
    // Four strings take turns, so a converted text lasts until the fourth further successful
    // GetText on this object.
    std::string& result = results_[nextResult_];
    nextResult_ = (nextResult_ + 1) % 4;
    result = strFromWide(text->c_str());
    return result.c_str();
}
