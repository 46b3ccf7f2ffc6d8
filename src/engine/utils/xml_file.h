#pragma once
// An XML document read straight from a file on disk (no search folders, no packs).
#include <pugixml.hpp>
#include <string>

namespace Engine::Utils {

// False, with the reason in `reason`, when the path names no readable file (a folder is none)
// or its text does not parse. The file is read here, never by the parser: pugixml opens a
// folder as a file and asks for a buffer of the size the system reports for it.
bool LoadXmlFile(pugi::xml_document& document, const std::string& path, unsigned options,
                 std::string& reason);

}  // namespace Engine::Utils
