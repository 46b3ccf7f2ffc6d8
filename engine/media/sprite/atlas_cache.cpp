/*
 * Looks up a sprite's record, reading its atlas description from XML at the first request. Paths
 * and sprite names are folded to lower case with backslashes, the form in which CAtlasXML::Fill
 * stores its keys, so the spelling of a request does not matter. The pointers handed out stay
 * valid while other descriptions load, but a repeated Load of the same path refills the record and
 * ends them.
 */
#include "engine/media/sprite/atlas_cache.h"

#include "engine/core/str/text.h"
#include "engine/media/sprite/atlas_xml.h"

namespace QZEngine::Atlas {
namespace {
constexpr int kKeyTransform = kStrLowerCase | kStrToBackslashes;
}

bool CAtlasCache::Find(const std::string& descriptionPath, const std::string& spriteName,
                       const sAtlasSprite** sprite, const std::vector<std::string>** pageNames) {
    *sprite = nullptr;
    *pageNames = nullptr;
    const std::string path = strTransform(descriptionPath, kKeyTransform);
    auto description = descriptions_.find(path);
    if (description == descriptions_.end()) {
        if (!Load(path)) return false;
        description = descriptions_.find(path);
    }
    const auto found = description->second.sprites.find(strTransform(spriteName, kKeyTransform));
    if (found == description->second.sprites.end()) return false;
    *sprite = &found->second;
    *pageNames = &description->second.pageNames;
    return true;
}

bool CAtlasCache::Load(const std::string& path) {
    Formats::CAtlasXML reader(path);
    // Checked before the map is touched, so a failed read leaves no empty entry that Find would
    // take for a loaded one.
    if (!reader.Parse()) return false;
    reader.Fill(descriptions_[strTransform(path, kKeyTransform)]);
    return true;
}

}  // namespace QZEngine::Atlas
