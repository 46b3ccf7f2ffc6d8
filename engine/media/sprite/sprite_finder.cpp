/*
 * Resolves a sprite name to a file inside one search folder, from the highest scale variant down
 * to the plain name. A successful Check leaves the path and scale level in the finder for the
 * loading code to read. The XML variant tests for a description first and falls back to the image
 * search.
 */
#include "engine/media/sprite/sprite_finder.h"

#include <cmath>

#include "engine/core/fs/file_manager.h"
#include "engine/core/str/path.h"
#include "engine/core/str/text.h"
#include "engine/media/image/xpm_image.h"
#include "engine/media/render/renderer.h"

namespace QZEngine::Sprite {

int SpriteStartScaleLevel() {
    const long scale = std::lround(grGetContentScale());
    // A scale of 3 starts at level 4; a scale of 9 is raised to 16 and then cut to 9.
    const int level = static_cast<int>(nextPowerOfTwo(scale > 1 ? static_cast<uint32_t>(scale) : 1u));
    // Content scales of 10 or more use the largest variant that one digit can name.
    return level > 9 ? 9 : level;
}

cSpriteFinder::cSpriteFinder(const std::string& wanted)
    : cBaseFinder(wanted), baseName(pathRemoveExtension(fileName_)) {}

bool cSpriteFinder::Check(const std::string& folder) {
    cFileManager* files = cFileManagerImpl::GetInstance();
    // Levels step down by one, not by powers of two: from 4 the order is @4x, @3x, @2x, plain
    // name.
    for (int level = SpriteStartScaleLevel(); level >= 1; --level) {
        std::string candidate = folder + folderPart_ + baseName;
        if (level > 1) candidate += "@" + std::to_string(level) + "x";
        std::string accepted;
        // A built-in match is accepted by name alone, with no file test, and the extension loop
        // then stops at once.
        if (candidate.find("$xpm") != std::string::npos) {
            // The search folder carries backslashes where the base path may have slashes: the
            // built-in image is known by its own spelling of the name.
            const std::string xpm = pathReplaceExtension(candidate, "xpm");
            const std::string builtIn = cXPMImage::BuiltInName();
            if (strTransform(xpm, kStrToBackslashes) == strTransform(builtIn, kStrToBackslashes))
                accepted = builtIn;
        }
        for (const char* extension : {"png", "jpg", "tga"}) {
            if (!accepted.empty()) break;
            const std::string path = pathReplaceExtension(candidate, extension);
            if (files->IsFileExistAbsolute(path.c_str())) accepted = path;
        }
        if (accepted.empty()) continue;
        foundPath = accepted;
        result_ = accepted;
        // Only fileName_ takes on the scale suffix; baseName keeps the requested name, from which
        // candidates are built.
        fileName_ = pathGetFileName(accepted);
        scaleLevel = level;
        return true;
    }
    return false;
}

bool cXmlSpriteFinder::Check(const std::string& folder) {
    const std::string description = folder + folderPart_ + pathReplaceExtension(fileName_, "xml");
    if (cFileManagerImpl::GetInstance()->IsFileExistAbsolute(description.c_str())) {
        // foundPath and scaleLevel are not set on this route, so a filled foundDescription is what
        // marks it.
        foundDescription = description;
        result_ = description;
        return true;
    }
    return cSpriteFinder::Check(folder);
}

}  // namespace QZEngine::Sprite
