#pragma once
// The shape every object script has: a JSON object whose members are, at every depth, texts
// (actions) or objects (conditions and what they guard). Scripts come from level files and from
// other scripts' "set" actions, so both the level check and the run time ask this one test.
#include <rapidjson/document.h>

#include <string>

namespace Game::Scripts {

// Far beyond any real script; a deeper one is refused before its walk could exhaust the stack.
constexpr int kMaxScriptDepth = 64;

// Parses the text into the document; false, with the reason in reason, for a text that does not
// parse, whose root is no object, that has a member of another kind or nests too deep.
bool ParseScript(const std::string& text, rapidjson::Document& document, std::string& reason);

}  // namespace Game::Scripts
