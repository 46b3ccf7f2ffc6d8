#pragma once
// Paths built from names that level data gives (template references, variants, sounds): the
// data is untrusted, so a name never reaches a file outside the folder it is meant for.
#include <optional>
#include <string>
#include <string_view>

namespace Game {

inline constexpr std::string_view kTemplateFolder = "res/json/Levels/templates/";

// folder + file, and '>' + child when a child path is given (an empty one too). Empty, with a log line, when
// the file could lead outside the folder (a ".." part, a '/' or '\' first, a drive letter such as "C:") or
// when file or child holds '>', which would make a reference of more than two parts.
std::string TemplatePath(std::string_view folder, std::string_view file,
                         std::optional<std::string_view> child = {});

// The template file and child a replacement reference names: a bare child of the owner's
// template, or "Template/child..." below the template folder. The path is empty, with a log
// line, where the reference would leave the template folder.
struct ReplacementTemplate {
    std::string path;
    std::string templateName;
};
ReplacementTemplate ResolveReplacement(const std::string& ownerTemplate, const std::string& reference);

}  // namespace Game
