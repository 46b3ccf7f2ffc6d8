/*
 * Joins a folder, a file name and an optional child into one reference string, after a check that
 * can refuse the names. ResolveReplacement only splits its reference at the first '/' and the
 * first '>' and leaves the refusing to TemplatePath, so both go through the same check.
 */
#include "src/grid/template_path.h"

#include "engine/core/log/log.h"
#include "engine/core/str/path.h"

namespace Game {

namespace {

const char* RefusalOf(std::string_view file, std::optional<std::string_view> child) {
    if (const char* escape = pathEscapeOf(file)) return escape;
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
    // A bare "door" with the owner "Hut" gives "res/json/Levels/templates/Hut.json>door".
    if (slash == std::string::npos)
        return {TemplatePath(kTemplateFolder, ownerTemplate + ".json", reference), ownerTemplate};
    const size_t child = reference.find('>');
    if (child == std::string::npos)
        return {TemplatePath(kTemplateFolder, reference), reference.substr(0, slash)};
    // Only the first '>' splits: "A/b.json>c>d" passes "c>d" as the child, which TemplatePath
    // refuses. The path is then empty, but templateName is still "A".
    return {TemplatePath(kTemplateFolder, reference.substr(0, child), reference.substr(child + 1)),
            reference.substr(0, slash)};
}

}  // namespace Game
