#pragma once
// The finders that turn a sprite name into its files: scale variants ("name@2x.png") first,
// then the plain name, each with the extensions png, jpg, tga (and the built-in XPM picture).
#include <string>

#include "engine/core/fs/finders.h"

namespace QZEngine::Sprite {

class cSpriteFinder : public cBaseFinder {
public:
    explicit cSpriteFinder(const std::string& wanted);
    bool Check(const std::string& folder) override;

    std::string foundPath;
    std::string baseName;
    int scaleLevel = 1;
};

// Looks for the sprite's description ("name.xml") before its images.
class cXmlSpriteFinder : public cSpriteFinder {
public:
    using cSpriteFinder::cSpriteFinder;
    bool Check(const std::string& folder) override;

    std::string foundDescription;
};

// The first scale level the finders try for the renderer's content scale: a power of two,
// at least 1 and at most 9 (the suffix holds one digit).
int SpriteStartScaleLevel();

}  // namespace QZEngine::Sprite
