#pragma once
// The engine's translation table: texts by upper-cased key, read from the spreadsheet
// data/localization.ods for the engine language code. Ini values that begin with "#" are
// translated through it (locTranslate).
#include <string>

#include "engine/core/localisation/spreadsheet.h"
#include "engine/core/singleton/singleton.h"

class cLocalisation : public cSingletonBase {
public:
    static cLocalisation* GetInstance();

    // Reads the table (emptied first) for the language code, appGetLanguage when none is set.
    // The table counts as loaded afterwards even when reading failed.
    virtual bool Load() = 0;
    // Load unless the table counts as loaded.
    virtual void EnsureLoaded() = 0;
    // Stores a language and variant that differ from the stored ones (ignoring ASCII case) and
    // then reads a loaded table again at once.
    virtual void SetLanguage(const char* language, const char* variant) = 0;
    // Load only when the table counts as loaded.
    virtual void Reload() = 0;
    // The key's text (valid until the next load), or the default.
    virtual const char16_t* FindText(const char* key, const char16_t* defaultText) = 0;
    // The key's text in UTF-8, valid until four further calls, or the default.
    virtual const char* GetText(const char* key, const char* defaultText) = 0;
};

class cLocalisationImpl : public cSingletonImpl<cLocalisationImpl, cLocalisation> {
public:
    // Reads game.ini [engine] LegacyTranslation into the legacy switch.
    cLocalisationImpl();

    bool Load() override;
    void EnsureLoaded() override;
    void SetLanguage(const char* language, const char* variant) override;
    void Reload() override;
    const char16_t* FindText(const char* key, const char16_t* defaultText) override;
    const char* GetText(const char* key, const char* defaultText) override;

private:
    const std::u16string* Lookup(const char* key);

    std::string language_;
    std::string fileName_ = "data/localization.ods";
    std::string variant_;
    cLocalisationTable table_;
    bool loaded_ = false;
    std::string results_[4];
    int nextResult_ = 0;
};
