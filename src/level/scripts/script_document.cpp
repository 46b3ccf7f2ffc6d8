#include "src/level/scripts/script_document.h"

namespace Game::Scripts {

namespace {

// The reason the object or a member below it is refused; empty when every member is fine.
std::string RefusalOf(const rapidjson::Value& object, int depth) {
    if (depth > kMaxScriptDepth) return "Script: nested deeper than " + std::to_string(kMaxScriptDepth) + ".";
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        if (member->value.IsString()) continue;
        if (!member->value.IsObject()) return "Script: value must be either string or object.";
        std::string reason = RefusalOf(member->value, depth + 1);
        if (!reason.empty()) return reason;
    }
    return {};
}

}  // namespace

bool ParseScript(const std::string& text, rapidjson::Document& document, std::string& reason) {
    // Iterative parsing, so a hostile nesting cannot exhaust the stack before the depth test.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        reason = "Script is not a JSON object at the root level.";
        return false;
    }
    reason = RefusalOf(document, 0);
    return reason.empty();
}

}  // namespace Game::Scripts
