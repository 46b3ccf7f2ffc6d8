#pragma once
// The resource manifest: short identifiers for the game's images (with the parameters that cut
// them into frames and sequences) and its sounds, read from res/json/resources.json into one
// program-wide manifest at start-up. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "mflect/type_info.h"
#include "src/engine/sprite.h"

namespace Game::ResourceFrontEnd {

// An entry of a section; its Id and Path are completed by the manifest's load.
class BaseResource {
public:
    virtual const mflect::type_info* GetTypeInfo() const;
    virtual ~BaseResource();

    std::string GetId() const { return Id; }
    std::string GetPath() const { return Path; }

    std::string Id;
    std::string Path;
};

// Sets the folder and the identifier prefix of the entries after it, also in later sections.
class SetDefaults : public BaseResource {
public:
    const mflect::type_info* GetTypeInfo() const override;
    std::string GetIdPrefix() const { return IdPrefix; }

    std::string IdPrefix;
};

// An Ogg Vorbis file; Volume in percent.
class Sound : public BaseResource {
public:
    const mflect::type_info* GetTypeInfo() const override;

    int Volume = 100;
};

// Accepted and completed; nothing looks fonts up here.
class Font : public BaseResource {
public:
    const mflect::type_info* GetTypeInfo() const override;
};

// An image cut into Rows x Cols equal cells, grouped into sequences.
class Image : public BaseResource {
public:
    const mflect::type_info* GetTypeInfo() const override;
    std::string GetMode() const { return Mode; }
    std::string GetRect() const { return Rect; }
    std::string GetPerFrameDelay() const { return PerFrameDelay; }

    // "loop" makes every sequence loop.
    std::string Anim = "manual";
    // "ver" takes the cells down each column, "hor" along each row.
    std::string Mode = "ver";
    int Rows = 1;
    int Cols = 1;
    // Hundredths of a second, for frames PerFrameDelay gives no delay.
    int FrameDelay = 0;
    // 1 hands the choice to Total, and 1 there makes one sequence of all cells.
    int FramesPerSequence = 1;
    std::string Rect;
    int Total = 1;
    // Comma-separated hundredths of a second, in frame order.
    std::string PerFrameDelay;
};

// One section. Copies share the entries; the manifest deletes them.
class Resources {
public:
    const mflect::type_info* GetTypeInfo() const;

    void AddElement(BaseResource* element) { Elements.push_back(element); }
    int GetElementCount() const { return static_cast<int>(Elements.size()); }
    BaseResource* GetElement(int index) const;
    void ClearElements() { Elements.clear(); }

    std::string Id;
    std::vector<BaseResource*> Elements;
};

class ResourceManifest {
public:
    ResourceManifest() = default;
    ResourceManifest(const ResourceManifest&) = delete;
    ResourceManifest& operator=(const ResourceManifest&) = delete;
    // Deletes every entry of every section.
    virtual ~ResourceManifest();
    virtual const mflect::type_info* GetTypeInfo() const;

    // Reads res/json/resources.json into this manifest and indexes it; a second image under
    // one final identifier, or a second sound under one file name, is fatal.
    void Load();

    bool HasImage(const std::string& id) const;
    // The sprite of the image; for an unknown identifier one frame of the missing-texture
    // picture in one sequence that does not loop.
    Engine::Sprite GetSprite(const std::string& id) const;
    // The key is the complete name: folder + "/" + Path + ".ogg".
    bool HasSound(const std::string& fileName) const;
    // A copy of the entry; a default sound (Volume 100) for an unknown key.
    Sound GetSound(const std::string& fileName) const;

    void AddSection(const Resources& section) { ResourceSections.push_back(section); }
    int GetSectionCount() const { return static_cast<int>(ResourceSections.size()); }
    Resources GetSection(int index) const;
    void ClearSections() { ResourceSections.clear(); }

    std::vector<Resources> ResourceSections;

private:
    // Completes the identifiers and paths of the sections and indexes them.
    void Index();

    std::map<std::string, Image*> imageDictionary_;
    std::map<std::string, Sound*> soundDictionary_;
    // The lists of the sprites made of each image while any of them lives; a picture no actor
    // shows any more is built afresh, so its textures are released as before.
    mutable std::map<std::string, Engine::Sprite::Lists> sprites_;
};

// The one program-wide manifest, made empty on the first call.
ResourceManifest& GetManifest();

// The sprite of an image entry (which must not be null); an unknown Mode is fatal.
Engine::Sprite CreateSprite(const Image* image);

}  // namespace Game::ResourceFrontEnd
