#pragma once
// Every atlas description read so far, by path. A description is read once and kept for the
// rest of the run; one that cannot be read is tried again at the next request.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/singleton/singleton.h"
#include "engine/media/sprite/atlas_description.h"

namespace QZEngine::Atlas {

class CAtlasCache : public cSingleton<CAtlasCache> {
public:
    // The sprite's record and the description's page names; false (both null) when the
    // description cannot be read or does not list the sprite.
    bool Find(const std::string& descriptionPath, const std::string& spriteName, const sAtlasSprite** sprite,
              const std::vector<std::string>** pageNames);
    bool Load(const std::string& path);

private:
    std::unordered_map<std::string, sAtlasDescription> descriptions_;
};

}  // namespace QZEngine::Atlas
