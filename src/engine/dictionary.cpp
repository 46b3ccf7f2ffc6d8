#include "src/engine/dictionary.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <string>

#include "engine/core/fs/file_api.h"
#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"

void Dictionary::Load(const std::string& path) {
    if (!fileExists(path.c_str())) appFatalErrorAt("File doesn't exist: " + path, __FILE__, __LINE__);
    void* buffer = nullptr;
    const size_t bufferSize = fileLoad(path.c_str(), &buffer);
    QZ_ASSERT(bufferSize > 0 && buffer != nullptr);
    LoadFromMemory(static_cast<const char*>(buffer), bufferSize, path);
    memFree(buffer);
}

void Dictionary::LoadFromMemory(const char* bytes, size_t size, const std::string& path) {
    dictionary_.clear();
    // The text ends at its first zero byte, as the terminated copy of the file does. Nesting is
    // parsed without recursion, so a deeply nested document cannot exhaust the stack.
    const std::string text(bytes, size);
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    if (document.HasParseError()) {
        logPrintf("Dictionary %s does not parse: %s (at byte %lu)", path.c_str(),
                  rapidjson::GetParseError_En(document.GetParseError()),
                  static_cast<unsigned long>(document.GetErrorOffset()));
        return;
    }
    if (!document.IsObject()) {
        logPrintf("Dictionary %s is no JSON object", path.c_str());
        return;
    }
    for (auto i = document.MemberBegin(); i != document.MemberEnd(); ++i) {
        QZ_ASSERT(i->value.IsString());
        std::string key(i->name.GetString(), i->name.GetStringLength());
        const auto j = dictionary_.find(key);
        QZ_ASSERT(j == dictionary_.end());
        dictionary_.emplace(std::move(key), std::string(i->value.GetString(), i->value.GetStringLength()));
    }
}

const std::string* Dictionary::Find(const std::string& key) const {
    const auto found = dictionary_.find(key);
    return found == dictionary_.end() ? nullptr : &found->second;
}
