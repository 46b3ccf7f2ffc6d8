/*
 * Stores descriptors in a deque and maps normalised keys to positions in it, so two keys can share
 * one descriptor. Register adds a descriptor only when neither key is taken; otherwise
 * resolveConflict decides, which for sprites may merge the two and for the other types just logs.
 * Positions stay valid because items are removed only by Clear, all at once and together with the
 * index.
 */
#pragma once
// One table of the resource manager: descriptors reached by up to two keys each.
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/core/log/log.h"
#include "engine/core/str/text.h"
#include "engine/media/resource/resource_descriptors.h"

// Declared without a definition, so a table of a type that has no name below fails to compile once
// its generic resolveConflict is instantiated.
template <class Desc>
struct cResourceRecordName;
template <>
struct cResourceRecordName<sSpriteDesc> {
    static constexpr const char* kName = "sSpriteDesc";
};
template <>
struct cResourceRecordName<sFontDesc> {
    static constexpr const char* kName = "sFontDesc";
};
template <>
struct cResourceRecordName<sSoundDesc> {
    static constexpr const char* kName = "sSoundDesc";
};
template <>
struct cResourceRecordName<sMusicDesc> {
    static constexpr const char* kName = "sMusicDesc";
};
template <>
struct cResourceRecordName<sEventDesc> {
    static constexpr const char* kName = "sEventDesc";
};

template <class Desc>
class cResourceRecord {
public:
    // The form every key and every looked-up alias takes.
    static std::string Key(const std::string& alias) {
        // "UI/Button" and "ui\button" become the same key.
        return strTransform(alias, kStrLowerCase | kStrToBackslashes);
    }

    // Adds the descriptor under both keys, unless either already names one: the two are then
    // reconciled and nothing is added.
    void Register(const std::string& alias, const std::string& secondKey, const Desc& desc) {
        const std::string first = Key(alias);
        const std::string second = Key(secondKey);
        // The first key is tried first and the first hit ends the call, so at most one conflict is
        // handled for each descriptor.
        for (const std::string& key : {first, second}) {
            if (key.empty()) continue;
            const auto found = index_.find(key);
            if (found == index_.end()) continue;
            resolveConflict(key, items_[found->second], desc);
            return;
        }
        items_.push_back(desc);
        for (const std::string& key : {first, second}) {
            // Empty keys are never indexed, so entries without a name do not collide with each
            // other and an empty alias finds nothing.
            if (!key.empty()) index_[key] = items_.size() - 1;
        }
    }

    const Desc* Find(const std::string& alias) const {
        const auto found = index_.find(Key(alias));
        return found == index_.end() ? nullptr : &items_[found->second];
    }

    // Pointers handed out by Find dangle after this.
    void Clear() {
        items_.clear();
        index_.clear();
    }

    size_t Size() const { return items_.size(); }

private:
    static void resolveConflict(const std::string& key, Desc& existing, const Desc& added);

    std::deque<Desc> items_;  // stable addresses: lookups hand out pointers into the table
    std::unordered_map<std::string, size_t> index_;
};

template <class Desc>
void cResourceRecord<Desc>::resolveConflict(const std::string& key, Desc&, const Desc&) {
    logPrintf("cResourceRecord<%s>::resolveConflict: error. Duplicate object for alias %s detected!",
              cResourceRecordName<Desc>::kName, key.c_str());
}

// A plain entry and an atlas entry for the same file complete each other, in either order. With
// frames 8 in the plain entry and quality 2 in the atlas entry, the result has the atlas path,
// quality 2 and frames 8.
template <>
inline void cResourceRecord<sSpriteDesc>::resolveConflict(const std::string& key, sSpriteDesc& existing,
                                                          const sSpriteDesc& added) {
    if (existing.file != added.file) {
        logPrintf(
            "cResourceRecord<sSpriteDesc>::resolveConflict: error. Duplicate object for alias %s detected!",
            key.c_str());
    } else if (existing.atlas == added.atlas) {
        // The same sprite named twice.
    } else if (existing.atlas.empty()) {
        // The plain entry came first: it keeps its animation fields and takes the rest from the
        // atlas.
        existing.atlas = added.atlas;
        existing.quality = added.quality;
        existing.localized = added.localized;
    } else if (!added.atlas.empty()) {
        logPrintf(
            "cResourceRecord<sSpriteDesc>::resolveConflict: Warning. Inconsistent info for alias %s "
            "detected -> ignored!",
            key.c_str());
    } else {
        // The atlas entry came first: only the animation fields come from the plain entry.
        existing.anim = added.anim;
        existing.animation = added.animation;
        existing.frames = added.frames;
        existing.time = added.time;
    }
}
