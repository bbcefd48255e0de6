// The button glyph cache and its image lists.
#include "ui/controls/buttons/glyph_cache.h"

#include <algorithm>

namespace controls {

// Stores glyph images in one image list per size and reuses slots that were given back. A caller
// registers as a user, asks the cache for the list of its size and keeps the slot number AddGlyph
// returns. On the way out it deletes the glyph, returns the list and only then releases itself,
// because the cache is freed only when no list is left.
TcxGlyphList::TcxGlyphList(int width, int height) : Derive(nullptr, width, height) {}

bool TcxGlyphList::IsUsed(int index) const {
    return index >= 0 && index < static_cast<int>(used_.size()) && used_[static_cast<std::size_t>(index)];
}

int TcxGlyphList::AddGlyph(platform::TBitmap* image, platform::TColor maskColor) {
    const auto free = std::find(used_.begin(), used_.end(), false);
    int index;
    // A free mark counts only if the image list really has that slot, since there must be an image
    // to replace.
    if (free != used_.end() && free - used_.begin() < Count()) {
        index = static_cast<int>(free - used_.begin());
        ReplaceMasked(index, image, maskColor);
    } else {
        index = AddMasked(image, maskColor);
        if (index < 0) return -1;
        if (static_cast<int>(used_.size()) <= index) used_.resize(static_cast<std::size_t>(index) + 1, false);
    }
    used_[static_cast<std::size_t>(index)] = true;
    ++usedCount_;
    return index;
}

void TcxGlyphList::DeleteGlyph(int index) {
    // Deleting a free or out-of-range slot does nothing, which keeps usedCount_ equal to the
    // number of marked slots.
    if (!IsUsed(index)) return;
    used_[static_cast<std::size_t>(index)] = false;
    --usedCount_;
}

TcxGlyphCache::~TcxGlyphCache() = default;

TcxGlyphList* TcxGlyphCache::GetList(int width, int height) {
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it)
        if ((*it)->Width() == width && (*it)->Height() == height) return it->get();
    // Lists are held by pointer, so one already handed out stays valid when the vector grows.
    lists_.push_back(std::make_unique<TcxGlyphList>(width, height));
    return lists_.back().get();
}

void TcxGlyphCache::ReturnList(TcxGlyphList* list) {
    if (!list || list->UsedCount() != 0) return;
    const auto it = std::find_if(lists_.begin(), lists_.end(), [list](const auto& l) { return l.get() == list; });
    if (it != lists_.end()) lists_.erase(it);
}

namespace {

std::unique_ptr<TcxGlyphCache>& CacheSlot() {
    static std::unique_ptr<TcxGlyphCache> cache;
    return cache;
}
int glyphUsers = 0;

}  // namespace

TcxGlyphCache* GlyphCache() { return CacheSlot().get(); }

void RegisterGlyphUser() {
    if (glyphUsers++ == 0 && !CacheSlot()) CacheSlot() = std::make_unique<TcxGlyphCache>();
}

void ReleaseGlyphUser() {
    if (glyphUsers > 0) --glyphUsers;
    // A cache that still holds a list outlives its last user, and the next RegisterGlyphUser takes
    // it up again.
    if (glyphUsers == 0 && CacheSlot() && CacheSlot()->ListCount() == 0) CacheSlot().reset();
}

}  // namespace controls
