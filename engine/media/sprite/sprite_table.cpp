// The program-wide sprite table and its gr functions.
#include <string>
#include <unordered_map>

#include "engine/core/str/path.h"
#include "engine/media/resource/res_manager.h"
#include "engine/media/sprite/sprite.h"
#include "engine/media/texture/image_key.h"

namespace {

using Table = std::unordered_map<std::string, CSprite*>;

// Built on first use, so a static object in another file can register a sprite whatever the order
// of static initialisation.
Table& table() {
    static Table* instance = new Table;  // outlives every static sprite holder
    return *instance;
}

// Rises only in grDeleteAllSprites, so a holder that saved the value can tell from a change that
// its sprite pointers are dead.
int& generation() {
    static int value = 0;
    return value;
}

// Not reset when the table is emptied, so later built sprites do not take earlier keys again.
int& automaticKeyCounter() {
    static int counter = 0;
    return counter;
}

std::string LookupName(const std::string& name) {
    return name.empty() ? name : pathToBackslashes(pathRemoveExtension(name));
}

// The descriptor's quality is the load parameter, whatever the caller asked for.
CSprite* FromDescriptor(const sSpriteDesc& descriptor, QZEngine::Sprite::CBaseSpriteFactory& factory) {
    const std::string name = LookupName(descriptor.file);
    // A sprite already in the table gains a reference and keeps the animation it has; the
    // descriptor's animation goes only to one the factory has just made.
    if (CSprite* found = grFindSprite(name, "")) return grAddRefSprite(found);
    factory.SetSource(name, "", descriptor.atlas, descriptor.quality);
    CSprite* sprite = factory.Create();
    auto* base = dynamic_cast<CBaseSprite*>(sprite);
    if (base && descriptor.anim) {
        base->EnsureLoaded();
        base->SetAnimation(gDefaultAnimationName, descriptor.time, descriptor.frames);
    }
    return sprite;
}

}  // namespace

CSprite* grLoadSprite(const std::string& name, const std::string& alphaName) {
    return grLoadSpriteEx(name, alphaName, -1);
}

CSprite* grLoadSpriteEx(const std::string& name, const std::string& alphaName, int loadParameter) {
    QZEngine::Sprite::CBaseSpriteFactory factory;
    return grLoadSpriteWithFactory(name, alphaName, loadParameter, factory);
}

CSprite* grLoadSpriteWithFactory(const std::string& name, const std::string& alphaName, int loadParameter,
                                 QZEngine::Sprite::CBaseSpriteFactory& factory) {
    if (name.empty()) return nullptr;
    const std::string lookupName = LookupName(name), lookupAlpha = LookupName(alphaName);
    // Descriptors come first, and when one matches, neither alphaName nor loadParameter is used.
    if (const sSpriteDesc* descriptor = cResManagerImpl::GetInstance()->FindSprite(lookupName))
        return FromDescriptor(*descriptor, factory);
    if (CSprite* found = grFindSprite(lookupName, lookupAlpha)) return grAddRefSprite(found);
    factory.SetSource(lookupName, lookupAlpha, "", loadParameter);
    return factory.Create();
}

// Adds no reference: the loaders pass the result to grAddRefSprite themselves. ImageKey folds case
// and slashes, so "Art/Hero" finds the entry "art\hero".
CSprite* grFindSprite(const std::string& name, const std::string& alphaName) {
    const auto found = table().find(ImageKey(name, alphaName));
    return found == table().end() ? nullptr : found->second;
}

void grRegisterSprite(const std::string& name, const std::string& alphaName, CSprite* sprite) {
    table()[ImageKey(name, alphaName)] = sprite;
}

// The key is a plain number ("0", then "1") instead of an image name. The sizes are stored before
// Reload runs, so that it can see them.
CSprite* grAddBuiltSprite(CBaseSprite* sprite, int width, int height) {
    if (sprite == nullptr) return nullptr;
    table()[std::to_string(automaticKeyCounter()++)] = sprite;
    sprite->frameWidth = sprite->sourceWidth = static_cast<int16_t>(width);
    sprite->frameHeight = sprite->sourceHeight = static_cast<int16_t>(height);
    sprite->Reload(-1);
    return sprite;
}

CSprite* grAddRefSprite(CSprite* sprite) {
    if (auto* base = dynamic_cast<CBaseSprite*>(sprite)) ++base->referenceCount;
    return sprite;
}

// Searches by pointer, since the key may be an automatic one. A count of 2 drops to 1 and the
// sprite stays; 1 drops to 0 and both entry and object go. A sprite that is not a CBaseSprite has
// no count and goes at its first release; one outside the table is left alone.
void grReleaseSprite(CSprite* sprite) {
    if (sprite == nullptr) return;
    for (auto entry = table().begin(); entry != table().end(); ++entry) {
        if (entry->second != sprite) continue;
        auto* base = dynamic_cast<CBaseSprite*>(sprite);
        if (base && --base->referenceCount > 0) return;
        table().erase(entry);
        delete sprite;
        return;
    }
}

const char* grGetSpriteName(CSprite* sprite) {
    return sprite ? sprite->GetName() : nullptr;
}

std::vector<CSprite*> grGetSprites() {
    std::vector<CSprite*> sprites;
    sprites.reserve(table().size());
    for (const auto& entry : table()) sprites.push_back(entry.second);
    return sprites;
}

void grDeleteAllSprites() {
    Table doomed;
    // The table is already empty while the destructors run, so a release or lookup made from one
    // finds nothing and cannot disturb this loop. Reference counts are ignored.
    doomed.swap(table());
    for (auto& entry : doomed) delete entry.second;
    ++generation();
}

int grGetSpriteTableGeneration() {
    return generation();
}
