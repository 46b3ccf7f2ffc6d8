#pragma once
// The engine's resource manager: short aliases for sprites, fonts, sounds, music and sound
// events, read from the "resources.xml" lists of the asset folders and from atlas descriptions.
// The game never loads it, so its tables stay empty and every lookup answers null.
#include <string>

#include "engine/core/singleton/singleton.h"
#include "engine/media/resource/resource_record.h"

class cResManager {
public:
    virtual ~cResManager() = default;
    // 0: the resource lists only; 1: also every "sxml" atlas description below the file
    // manager's root; 2: also those of each search folder's "data" folder.
    virtual void Load(int mode) = 0;
    virtual const sSpriteDesc* FindSprite(const std::string& alias) = 0;
    virtual const sFontDesc* FindFont(const std::string& alias) = 0;
    virtual const sSoundDesc* FindSound(const std::string& alias) = 0;
    virtual const sMusicDesc* FindMusic(const std::string& alias) = 0;
    virtual const sEventDesc* FindEvent(const std::string& alias) = 0;
};

class cResManagerImpl : public cResManager, public cIntSingleton<cResManagerImpl> {
public:
    void Load(int mode) override;
    const sSpriteDesc* FindSprite(const std::string& alias) override { return sprites_.Find(alias); }
    const sFontDesc* FindFont(const std::string& alias) override { return fonts_.Find(alias); }
    const sSoundDesc* FindSound(const std::string& alias) override { return sounds_.Find(alias); }
    const sMusicDesc* FindMusic(const std::string& alias) override { return music_.Find(alias); }
    const sEventDesc* FindEvent(const std::string& alias) override { return events_.Find(alias); }

    // Reads one resource list from its bytes (the loading step reads each folder's file).
    void ReadList(const void* data, size_t size);
    // Registers every animation of an atlas description as a sprite.
    void AddAtlas(const std::string& path, int quality, bool localized);
    // Registers every "sxml" file below a folder of the file manager ("" is its root), leaving
    // out folders named "_localization".
    void ScanAtlases(const std::string& folder);

private:
    cResourceRecord<sSpriteDesc> sprites_;
    cResourceRecord<sFontDesc> fonts_;
    cResourceRecord<sSoundDesc> sounds_;
    cResourceRecord<sEventDesc> events_;
    cResourceRecord<sMusicDesc> music_;
};
