#include "src/grid/template_path.h"

#include <cctype>

#include "engine/core/log/log.h"

namespace Game {

namespace {

bool HasParentPart(std::string_view file) {
    size_t start = 0;
    while (start <= file.size()) {
        const size_t end = file.find_first_of("/\\", start);
        const std::string_view part = file.substr(start, end == std::string_view::npos ? end : end - start);
        if (part == "..") return true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

bool HasDriveLetter(std::string_view file) {
    return file.size() >= 2 && std::isalpha(static_cast<unsigned char>(file[0])) != 0 && file[1] == ':';
}

const char* RefusalOf(std::string_view file, std::optional<std::string_view> child) {
    if (HasParentPart(file)) return "a \"..\" part";
    if (!file.empty() && (file[0] == '/' || file[0] == '\\')) return "an absolute path";
    if (HasDriveLetter(file)) return "a drive letter";
    if (file.find('>') != std::string_view::npos || (child && child->find('>') != std::string_view::npos))
        return "a second '>'";
    return nullptr;
}

}  // namespace

std::string TemplatePath(std::string_view folder, std::string_view file,
                         std::optional<std::string_view> child) {
    if (const char* refusal = RefusalOf(file, child)) {
        logPrintf("The data names \"%.*s\" below \"%.*s\" with %s; refused", static_cast<int>(file.size()),
                  file.data(), static_cast<int>(folder.size()), folder.data(), refusal);
        return {};
    }
    std::string path = std::string(folder) + std::string(file);
    if (child) path += ">" + std::string(*child);
    return path;
}

ReplacementTemplate ResolveReplacement(const std::string& ownerTemplate, const std::string& reference) {
    const size_t slash = reference.find('/');
    if (slash == std::string::npos)
        return {TemplatePath(kTemplateFolder, ownerTemplate + ".json", reference), ownerTemplate};
    const size_t child = reference.find('>');
    if (child == std::string::npos)
        return {TemplatePath(kTemplateFolder, reference), reference.substr(0, slash)};
    return {TemplatePath(kTemplateFolder, reference.substr(0, child), reference.substr(child + 1)),
            reference.substr(0, slash)};
}

}  // namespace Game
