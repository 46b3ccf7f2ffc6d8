/*
 * Fills the five alias tables for sprites, fonts, sounds, events and music. Load empties them,
 * reads the resource list of each asset directory and then of "data", and depending on its mode
 * adds atlas descriptions found by walking folders. Lists and scans both pass atlases to AddAtlas,
 * and everything ends in the tables' Register, where the first descriptor under a key stays and
 * later ones are at most merged into it. The order of loading therefore decides which source wins.
 */
#include "engine/media/resource/res_manager.h"

#include <pugixml.hpp>
#include <vector>

#include "engine/core/fs/file_manager.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/bounded.h"
#include "engine/core/str/path.h"
#include "engine/core/updater/assets_updater.h"
#include "engine/media/sprite/atlas_xml.h"

namespace {

// Only the first character of the value counts: "1", "true" and "Yes" are true, while "on" and an
// empty value are false. The fallback applies to a missing attribute, not to an unrecognised
// value.
bool ReadBool(const pugi::xml_node& node, const char* name, bool fallback) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return fallback;
    const char first = attribute.value()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

// A node without a path gives an empty string, which most callers take as the sign to skip the
// entry.
std::string ReadPath(const pugi::xml_node& node) {
    return pathToBackslashes(node.attribute("path").as_string(""));
}

// A missing section arrives as a null node, which has no children, so the visitor simply never
// runs. Comments and text between the elements are passed over.
template <class Visit>
void ForEachElement(const pugi::xml_node& parent, Visit visit) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) visit(child);
    }
}

bool ContainsNoCase(const std::string& text, const std::string& part) {
    return strToLower(text).find(strToLower(part)) != std::string::npos;
}

// Scans the "data" folder of every search folder outside the localisation folders.
class cQZEngineRespectiveAtlasLookupHelper : public cBaseFinder {
public:
    explicit cQZEngineRespectiveAtlasLookupHelper(cResManagerImpl& manager)
        : cBaseFinder(std::string()), manager_(manager) {}

    bool Check(const std::string& folder) override {
        // The name may stand anywhere in the folder's path and in any case, unlike in ScanAtlases,
        // which compares whole entry names.
        if (!ContainsNoCase(folder, "_localization")) manager_.ScanAtlases(pathJoin(folder, "data", '\\'));
        return false;
    }

private:
    cResManagerImpl& manager_;
};

}  // namespace

void cResManagerImpl::Load(int mode) {
    sprites_.Clear();
    fonts_.Clear();
    sounds_.Clear();
    events_.Clear();
    music_.Clear();
    std::vector<std::string> folders;
    AssetsUpdater::GetAssetDirectories(folders);
    // Last on purpose of precedence: a key already registered from an asset directory keeps its
    // descriptor when "data" names it again.
    folders.push_back("data");
    cFileManager* files = cFileManagerImpl::GetInstance();
    for (const std::string& folder : folders) {
        // Reset for each folder, so that a load that leaves the pointer unset cannot hand memFree
        // the previous folder's buffer.
        void* buffer = nullptr;
        const size_t size = files->LoadFile(pathJoin(folder, "resources.xml", '\\').c_str(), &buffer);
        if (size > 0) ReadList(buffer, size);
        memFree(buffer);
    }
    // Scans come after the lists, so a sprite whose atlas a list has already named keeps the
    // list's quality and localized values instead of the scan's -1 and true.
    if (mode == 1) {
        ScanAtlases("");
    } else if (mode == 2) {
        cQZEngineRespectiveAtlasLookupHelper helper(*this);
        files->Enumerate(helper);
    }
}

void cResManagerImpl::ReadList(const void* data, size_t size) {
    pugi::xml_document document;
    // A list that does not parse registers nothing, and the other folders' lists are still read.
    if (!document.load_buffer(data, size)) return;
    const pugi::xml_node root = document.child("properties");
    ForEachElement(root.child("atlas_properties"), [&](const pugi::xml_node& node) {
        const std::string path = ReadPath(node);
        // Atlas entries default to quality -1 and localized, whereas the sprite and font entries
        // below default to 0 and not localized.
        if (!path.empty())
            AddAtlas(path, node.attribute("quality").as_int(-1), ReadBool(node, "localized", true));
    });
    ForEachElement(root.child("sprites_properties"), [&](const pugi::xml_node& node) {
        sSpriteDesc desc;
        // The extension goes because the bare path serves as the key and is also what a merge
        // compares with the name an atlas gives.
        desc.file = pathRemoveExtension(ReadPath(node));
        if (desc.file.empty()) return;
        desc.quality = node.attribute("quality").as_int(0);
        desc.localized = ReadBool(node, "localized", false);
        desc.anim = ReadBool(node, "anim", false);
        desc.frames = node.attribute("frames").as_int(0);
        desc.time = node.attribute("time").as_int(0);
        sprites_.Register(desc.file, node.attribute("name").as_string(""), desc);
    });
    ForEachElement(root.child("fonts_properties"), [&](const pugi::xml_node& node) {
        sFontDesc desc{ReadPath(node), node.attribute("quality").as_int(0),
                       ReadBool(node, "localized", false)};
        if (!desc.path.empty()) fonts_.Register(desc.path, node.attribute("name").as_string(""), desc);
    });
    ForEachElement(root.child("sounds_properties"), [&](const pugi::xml_node& node) {
        sSoundDesc desc;
        desc.path = ReadPath(node);
        if (desc.path.empty()) return;
        desc.minVol = node.attribute("minVol").as_float(0);
        desc.maxVol = node.attribute("maxVol").as_float(0);
        desc.minFrq = node.attribute("minFrq").as_float(0);
        desc.maxFrq = node.attribute("maxFrq").as_float(0);
        desc.pan = node.attribute("pan").as_float(0);
        desc.once = ReadBool(node, "once", false);
        sounds_.Register(desc.path, node.attribute("name").as_string(""), desc);
    });
    ForEachElement(root.child("events_properties"), [&](const pugi::xml_node& node) {
        sEventDesc desc;
        desc.name = node.attribute("name").as_string("");
        // Each child element adds one sound whatever its tag is, in document order and with
        // repeats kept.
        ForEachElement(node, [&](const pugi::xml_node& sound) {
            desc.sounds.push_back(sound.attribute("name").as_string(""));
        });
        events_.Register(desc.name, std::string(), desc);
    });
    ForEachElement(root.child("music_properties"), [&](const pugi::xml_node& node) {
        // No test for an empty path here: such an entry is still registered, under its name alone.
        sMusicDesc desc{ReadPath(node), node.attribute("minVol").as_float(0),
                        node.attribute("maxVol").as_float(0)};
        music_.Register(desc.path, node.attribute("name").as_string(""), desc);
    });
}

// A description that fails to parse adds nothing. Otherwise each animation becomes a sprite with a
// single key, its own name, and shares the atlas's path, quality and localized flag.
void cResManagerImpl::AddAtlas(const std::string& path, int quality, bool localized) {
    QZEngine::Formats::CAtlasXML atlas(path);
    if (!atlas.Parse()) return;
    std::vector<std::string> names;
    atlas.ListAnimations(names);
    for (const std::string& name : names) {
        sSpriteDesc desc;
        desc.file = name;
        desc.atlas = path;
        desc.quality = quality;
        desc.localized = localized;
        // These stay at -1 unless a plain sprite entry for the same file supplies its own values
        // in the merge.
        desc.frames = -1;
        desc.time = -1;
        sprites_.Register(name, std::string(), desc);
    }
}

void cResManagerImpl::ScanAtlases(const std::string& folder) {
    cFileManager* files = cFileManagerImpl::GetInstance();
    // The file manager lists its root, the base folder, as ".".
    cDirectoryListing* listing = files->ListDirectory(folder.empty() ? "." : folder.c_str());
    if (!listing) return;
    for (auto entry = listing->Begin(); entry != listing->End(); ++entry) {
        const std::string path = folder.empty() ? entry->name : pathJoin(folder, entry->name, '\\');
        if (entry->isDirectory) {
            if (strCompareNoCase(entry->name.c_str(), "_localization") != 0) ScanAtlases(path);
        } else if (strCompareNoCase(pathGetExtension(entry->name).c_str(), "sxml") == 0) {
            AddAtlas(path, -1, true);
        }
    }
    // Released only after the loop, since the entries are read from the listing while the
    // recursion into subfolders is under way.
    files->Release(listing);
}
