/*
 * Turns an atlas description in XML into sprite records and a list of texture page names. Parse or
 * ParseBuffer must succeed first; Fill and ListAnimations then walk the kept document, and without
 * one they give empty results. The tree is read by depth: animations, their frames, the rectangles
 * of a frame. Tiles refer to pages by index, and numbered pages get their final names after the
 * whole document has been read.
 */
#include "engine/media/sprite/atlas_xml.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <unordered_map>

#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/path.h"
#include "engine/core/str/text.h"
#include "engine/platform/system/native_path.h"

namespace QZEngine::Formats {
namespace {

// Must stay equal to the transform in CAtlasCache, or its lookups miss the keys stored here.
constexpr int kKeyTransform = kStrLowerCase | kStrToBackslashes;

bool FitsInt16(long value) {
    return value >= INT16_MIN && value <= INT16_MAX;
}

// Skips text and comments between elements. Element names are not checked, so whatever element
// stands at a level is taken as an animation, frame or rectangle.
template <class Visit>
void ForEachElement(const pugi::xml_node& parent, Visit visit) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) visit(child);
    }
}

// The integer after '#' of a numbered page, read without overflow.
int PageNumber(const std::string& pageName) {
    // Skips the '#'. Text without digits gives 0.
    const long value = std::strtol(pageName.c_str() + 1, nullptr, 10);
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// One rectangle of a frame, or false when its numbers do not fit the tile's 16-bit fields.
bool ReadTile(const pugi::xml_node& rect, Atlas::sAtlasTile& tile) {
    const long x = rect.attribute("X").as_int(0);
    const long y = rect.attribute("Y").as_int(0);
    long left = rect.attribute("Left").as_int(0);
    long top = rect.attribute("Top").as_int(0);
    long width = rect.attribute("Width").as_int(0);
    long height = rect.attribute("Height").as_int(0);
    tile.flags = 0;
    // A negative size means a mirrored tile whose rectangle extends back from its start: Left 100
    // with Width -32 becomes left 68, width 32 and the mirror flag. Height works the same way.
    if (width < 0) {
        tile.flags |= Atlas::kAtlasTileMirrorX;
        left += width;
        width = -width;
    }
    if (height < 0) {
        tile.flags |= Atlas::kAtlasTileMirrorY;
        top += height;
        height = -height;
    }
    // Tested after the sign change, since that can push a value out of range: a width of -32768
    // becomes 32768 and is refused.
    if (!FitsInt16(x) || !FitsInt16(y) || !FitsInt16(left) || !FitsInt16(top) || !FitsInt16(width) ||
        !FitsInt16(height)) {
        return false;
    }
    tile.x = static_cast<int16_t>(x);
    tile.y = static_cast<int16_t>(y);
    tile.left = static_cast<int16_t>(left);
    tile.top = static_cast<int16_t>(top);
    tile.width = static_cast<int16_t>(width);
    tile.height = static_cast<int16_t>(height);
    if (std::string_view(rect.name()) == "ColorRect") tile.flags |= Atlas::kAtlasTileColorRect;
    return true;
}

}  // namespace

CAtlasXML::CAtlasXML(std::string path) : path_(std::move(path)) {}

CAtlasXML::~CAtlasXML() = default;

bool CAtlasXML::Parse() {
    void* buffer = nullptr;
    const size_t size = fileLoad(path_.c_str(), &buffer);
    const bool parsed = size > 0 && ParseBuffer(buffer, size);
    // pugixml's load_buffer works on its own copy, so the bytes can go now; they are freed after a
    // failed parse too.
    memFree(buffer);
    return parsed;
}

bool CAtlasXML::ParseBuffer(const void* data, size_t size) {
    // The old document goes first, so a failed parse does not leave stale content for Fill.
    document_.reset();
    if (size == 0) return false;
    auto document = std::make_unique<pugi::xml_document>();
    if (!document->load_buffer(data, size)) return false;
    document_ = std::move(document);
    return true;
}

std::string CAtlasXML::MakePath(const std::string& name) {
    if (!prefixReady_) {
        prefix_ = pathToBackslashes(pathGetDir(path_));
        if (!prefix_.empty() && !pathIsSeparator(prefix_.back())) prefix_ += '\\';
        prefixReady_ = true;
    }
    return prefix_ + pathToBackslashes(pathRemoveExtension(name));
}

void CAtlasXML::Fill(Atlas::sAtlasDescription& description) {
    description.sprites.clear();
    description.pageNames.clear();
    if (!document_) return;
    std::unordered_map<std::string, int> pageOfImage;
    bool allZero = true;
    ForEachElement(document_->child("Animations"), [&](const pugi::xml_node& animation) {
        const std::string key =
            strTransform(MakePath(animation.attribute("Name").as_string("")), kKeyTransform);
        // Animations with the same key share one record: the later delay and type win, and the
        // frames are appended.
        Atlas::sAtlasSprite& sprite = description.sprites[key];
        sprite.frameDelay = animation.attribute("Delay").as_int(100);
        sprite.type = animation.attribute("Type").as_string("Forward");
        sprite.width = -1;
        sprite.height = -1;
        // Starts empty for each animation, so leading rectangles without an Image match it and
        // keep page -1.
        std::string currentImage;
        int currentPage = -1;
        ForEachElement(animation, [&](const pugi::xml_node& frameNode) {
            // Added before its rectangles are read, so a frame without usable tiles still counts
            // and keeps its place in the timing.
            std::vector<Atlas::sAtlasTile>& frame = sprite.frames.emplace_back();
            ++sprite.frameCount;
            ForEachElement(frameNode, [&](const pugi::xml_node& rect) {
                // The first rectangle sets the frame size, even when it is skipped below for not
                // fitting.
                if (sprite.width < 0 || sprite.height < 0) {
                    sprite.width = rect.attribute("RealWidth").as_int(0);
                    sprite.height = rect.attribute("RealHeight").as_int(0);
                }
                Atlas::sAtlasTile tile;
                if (!ReadTile(rect, tile)) {
                    logPrintf("Atlas %s: a rectangle of %s does not fit 16 bits and is skipped",
                              platform::NativePath(path_).c_str(), key.c_str());
                    return;
                }
                const std::string image = rect.attribute("Image").as_string("");
                if (image != currentImage) {
                    if (image != "0") allZero = false;
                    const std::string pageName =
                        !image.empty() && image[0] == '@' ? MakePath(image.substr(1)) : "#" + image;
                    // The list's size before the push is the new page's index; an image seen
                    // before gets its old index back.
                    const auto [entry, added] =
                        pageOfImage.emplace(image, static_cast<int>(description.pageNames.size()));
                    if (added) description.pageNames.push_back(pageName);
                    currentImage = image;
                    currentPage = entry->second;
                }
                tile.page = currentPage;
                frame.push_back(tile);
            });
        });
    });
    const std::string base = pathRemoveExtension(path_);
    // When "0" is the sole image, the page is named after the description without a number.
    // Otherwise "main.xml" with images 0 and 2 gives "main_00" and "main_02". This is known just
    // at the end, which is why the names keep a '#' until then.
    if (allZero) {
        if (!description.pageNames.empty()) description.pageNames[0] = base;
        return;
    }
    for (std::string& pageName : description.pageNames) {
        if (pageName.empty() || pageName[0] != '#') continue;
        // The longest suffix, "_-2147483648", takes 13 bytes with its end mark.
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", PageNumber(pageName));
        pageName = base + suffix;
    }
}

// Gives the names in document order with their case kept, so they may differ from the folded keys
// made by Fill.
void CAtlasXML::ListAnimations(std::vector<std::string>& names) {
    names.clear();
    if (!document_) return;
    ForEachElement(document_->child("Animations"), [&](const pugi::xml_node& animation) {
        names.push_back(MakePath(animation.attribute("Name").as_string("")));
    });
}

}  // namespace QZEngine::Formats
