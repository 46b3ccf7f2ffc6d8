#include "src/engine/dictionary.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <string>

#include "engine/core/log/log.h"
#include "engine/platform/system/native_path.h"
#include "src/engine/utils/file_text.h"

bool Dictionary::Load(const std::string& path) {
    dictionary_.clear();
    std::string text;
    switch (Engine::Utils::ReadFileText(path, text)) {
        case Engine::Utils::FileTextStatus::Missing:
            logPrintf("Dictionary %s doesn't exist", platform::NativePath(path).c_str());
            return false;
        case Engine::Utils::FileTextStatus::Empty:
            logPrintf("Dictionary %s is empty", platform::NativePath(path).c_str());
            return false;
        case Engine::Utils::FileTextStatus::Read:
            break;
    }
    return LoadFromMemory(text.data(), text.size(), path);
}

bool Dictionary::LoadFromMemory(const char* bytes, size_t size, const std::string& path) {
    dictionary_.clear();
    // The text ends at its first zero byte, as the terminated copy of the file does. Nesting is
    // parsed without recursion, so a deeply nested document cannot exhaust the stack.
    const std::string text(bytes, size);
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    if (document.HasParseError()) {
        logPrintf("Dictionary %s does not parse: %s (at byte %lu)", platform::NativePath(path).c_str(),
                  rapidjson::GetParseError_En(document.GetParseError()),
                  static_cast<unsigned long>(document.GetErrorOffset()));
        return false;
    }
    if (!document.IsObject()) {
        logPrintf("Dictionary %s is no JSON object", platform::NativePath(path).c_str());
        return false;
    }
    // A broken entry is left out with a log line, as a broken file is: the texts around it still show.
    for (auto i = document.MemberBegin(); i != document.MemberEnd(); ++i) {
        std::string key(i->name.GetString(), i->name.GetStringLength());
        if (!i->value.IsString()) {
            logPrintf("Dictionary %s: the value of %s is no text", platform::NativePath(path).c_str(),
                      key.c_str());
        } else if (!dictionary_.emplace(key, std::string(i->value.GetString(), i->value.GetStringLength()))
                        .second) {
            logPrintf("Dictionary %s: %s is given twice; the first stays", platform::NativePath(path).c_str(),
                      key.c_str());
        }
    }
    return true;
}

const std::string* Dictionary::Find(const std::string& key) const {
    const auto found = dictionary_.find(key);
    return found == dictionary_.end() ? nullptr : &found->second;
}
