#include "src/engine/localize.h"

#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "engine/core/log/log.h"
#include "engine/core/str/path.h"
#include "mflect/type_info.h"
#include "src/engine/dictionary.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/xml_file.h"
#include "src/shell/profile.h"

namespace {

struct sLanguageData {
    std::vector<std::string> files;
    bool listLoaded = false;
    std::vector<Dictionary> dictionaries;
    std::vector<bool> read;            // of each dictionary: whether its file could be read
    std::optional<int> reportedIndex;  // the last out-of-range index logged: a frame loop logs it once
};

sLanguageData& Data() {
    static sLanguageData data;
    return data;
}

}  // namespace

void LoadLanguageList() {
    sLanguageData& data = Data();
    data.files.clear();
    // The dictionaries loaded belong to the old list: they load again for the new one.
    data.dictionaries.clear();
    data.reportedIndex.reset();
    data.listLoaded = true;
    pugi::xml_document document;
    std::string reason;
    if (!Engine::Utils::LoadXmlFile(document, "res/languages.xml", pugi::parse_default, reason)) {
        logPrintf("res/languages.xml %s; no language is listed", reason.c_str());
        return;
    }
    for (const pugi::xml_node& language : document.first_child().children()) {
        if (language.type() != pugi::node_element) continue;
        // A refused file keeps its place in the list, so the languages after it keep their index.
        const char* file = language.attribute("filename").value();
        if (const char* escape = pathEscapeOf(file)) {
            logPrintf("res/languages.xml: the language file \"%s\" has %s; refused", file, escape);
            file = "";
        }
        data.files.emplace_back(file);
    }
}

int GetLanguageCount() {
    if (!Data().listLoaded) LoadLanguageList();
    return static_cast<int>(Data().files.size());
}

std::string GetLanguageFile(int index) {
    const std::vector<std::string>& files = Data().files;
    return index >= 0 && static_cast<size_t>(index) < files.size() ? files[index] : std::string();
}

Dictionary& GetDictionary() {
    sLanguageData& data = Data();
    if (!data.listLoaded) LoadLanguageList();
    if (data.dictionaries.empty()) {
        data.dictionaries.resize(data.files.size());
        data.read.assign(data.files.size(), false);
        for (size_t index = 0; index < data.files.size(); ++index)
            if (!data.files[index].empty())
                data.read[index] = data.dictionaries[index].Load(data.files[index]);
    }
    if (data.dictionaries.empty()) {
        static Dictionary empty;
        return empty;
    }
    const int index = GetCurrentProfile()->lang;
    const bool listed = index >= 0 && static_cast<size_t>(index) < data.dictionaries.size();
    if (!listed && index != data.reportedIndex) {
        logPrintf("Language %d is not in res/languages.xml (%zu languages); using the first", index,
                  data.dictionaries.size());
        data.reportedIndex = index;
    }
    // A language whose file could not be read (logged as it loaded) shows the first language's
    // texts rather than bare keys; the other languages' files do not matter to this player.
    const size_t chosen = listed ? static_cast<size_t>(index) : 0;
    return data.read[chosen] ? data.dictionaries[chosen] : data.dictionaries.front();
}

std::string Localize(const std::string& key) {
    const std::string* text = GetDictionary().Find(key);
    return text ? *text : key;
}

std::string LocalizeExisting(const std::string& key) {
    const std::string* text = GetDictionary().Find(key);
    return text ? *text : std::string();
}

void RelocalizeTextActors(Engine::Actor* actor) {
    if (!actor) return;
    for (int index = 0; index < actor->GetChildCount(); ++index) {
        Engine::Actor* child = actor->GetChild(index);
        if (mflect::object_cast(child, Engine::TextActor::StaticTypeInfo())) {
            auto* text = static_cast<Engine::TextActor*>(child);
            text->SetText(text->GetText());
        } else {
            RelocalizeTextActors(child);
        }
    }
}
