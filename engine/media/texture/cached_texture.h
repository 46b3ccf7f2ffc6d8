#pragma once
// A texture the cache keeps in its use list, ordered by last use: it joins at the most recent
// end when made, moves back there when touched and leaves when destroyed.
#include "engine/media/texture/base_texture.h"

class CCachedTexture : public CBaseTexture {
public:
    CCachedTexture(int width, int height, const sTextureFormat& format, float scale);
    ~CCachedTexture() override;

    void TouchTexture() override;
    virtual bool IsSpriteOwned() const { return true; }

    // The use list from the least to the most recently used.
    static CCachedTexture* LeastRecentlyUsed();
    CCachedTexture* NextMoreRecent() const { return next_; }

protected:
    void MoveToMostRecent();

private:
    void Unlink();
    void LinkAtMostRecent();

    CCachedTexture* next_ = nullptr;
    CCachedTexture* previous_ = nullptr;
};
