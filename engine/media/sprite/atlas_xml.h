#pragma once
// Reads one atlas description file (XML, root "Animations").
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/sprite/atlas_description.h"

namespace pugi {
class xml_document;
}

namespace QZEngine::Formats {

class CAtlasXML {
public:
    explicit CAtlasXML(std::string path);
    virtual ~CAtlasXML();

    // Reads the file through the file manager; false for a missing or empty file or bad XML.
    bool Parse();
    // The same over bytes already in memory.
    bool ParseBuffer(const void* data, size_t size);
    void Fill(Atlas::sAtlasDescription& description);
    void ListAnimations(std::vector<std::string>& names);
    // The description's folder + the name without its extension, with '\' separators.
    std::string MakePath(const std::string& name);

private:
    std::string path_;
    std::string prefix_;
    bool prefixReady_ = false;
    std::unique_ptr<pugi::xml_document> document_;
};

}  // namespace QZEngine::Formats
