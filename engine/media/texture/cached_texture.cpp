/*
 * Threads the live cached textures on one doubly linked list through their own pointers, so that
 * linking, unlinking and moving need no search or allocation.
 */
#include "engine/media/texture/cached_texture.h"

namespace {

struct UseList {
    CCachedTexture* least = nullptr;
    CCachedTexture* most = nullptr;
};

UseList& useList() {
    static UseList list;
    return list;
}

}  // namespace

CCachedTexture::CCachedTexture(int width, int height, const sTextureFormat& format, float scale)
    : CBaseTexture(width, height, format, scale) {
    LinkAtMostRecent();
}

CCachedTexture::~CCachedTexture() {
    Unlink();
}

void CCachedTexture::TouchTexture() {
    MoveToMostRecent();
}

CCachedTexture* CCachedTexture::LeastRecentlyUsed() {
    return useList().least;
}

void CCachedTexture::MoveToMostRecent() {
    if (useList().most == this) return;
    Unlink();
    LinkAtMostRecent();
}

// A missing neighbour means the list's end moves instead: in A, B, C, removing B joins A and C,
// while removing A makes B the least recent.
void CCachedTexture::Unlink() {
    UseList& list = useList();
    (previous_ ? previous_->next_ : list.least) = next_;
    (next_ ? next_->previous_ : list.most) = previous_;
    next_ = previous_ = nullptr;
}

void CCachedTexture::LinkAtMostRecent() {
    UseList& list = useList();
    previous_ = list.most;
    next_ = nullptr;
    (list.most ? list.most->next_ : list.least) = this;
    list.most = this;
}
