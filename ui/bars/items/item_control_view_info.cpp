// The view info of item controls.
#include "ui/bars/items/item_control_view_info.h"

#include "ui/bars/core/bar_keys.h"
#include "ui/foundation/core/exception.h"

namespace bars {

namespace {

// Works out which view levels an item control may take on its bar and hands out its width at each,
// measured once until the cache is cleared. The constructor settles the allowed set and the
// starting levels, and CachedViewLevelSize then answers from them. Controls laid out in columns
// bypass the cache.
constexpr int LargeIconWithText = 0;

// The range is tested before the shift, since shifting by a negative level is undefined. The set
// 0x06 holds levels 1 and 2.
bool InSet(TdxViewLevelSet set, int level) { return level >= 0 && level < 4 && (set & (1u << level)) != 0; }

}  // namespace

TdxBarItemControlViewInfo::TdxBarItemControlViewInfo(IdxBarViewInfoControl* control) : control_(control) {
    const TdxViewLevelSet possible = control->PossibleViewLevels() & 0x0F;
    if (possible == 0) throw foundation::EdxException(control->ControlClassName() + ".GetPossibleViewLevels = []");
    mostCompact_ = HighestViewLevel(possible);
    // Possible 0x07 with link 0x0A allows 0x02; possible 0x04 with link 0x03 shares nothing and
    // stays 0x04.
    const TdxViewLevelSet link = control->LinkViewLevels() & 0x0F;
    // A link that allows no level at all shows its control as compact as
    // it can be; one that allows none of the control's levels leaves them.
    if (link == 0) allowed_ = static_cast<TdxViewLevelSet>(1u << mostCompact_);
    else allowed_ = (possible & link) != 0 ? (possible & link) : possible;
    buttonGroupLevel_ = HighestViewLevel(allowed_);
    // Large icons are not used inside a button group; the fallback comes from the control's own
    // levels, not from allowed_.
    if (buttonGroupLevel_ == LargeIconWithText) buttonGroupLevel_ = mostCompact_;
    viewLevel_ = mostCompact_;
    ClearCache();
}

TdxBarItemControlViewInfo::~TdxBarItemControlViewInfo() { control_->ViewInfoFreed(this); }

int TdxBarItemControlViewInfo::CachedViewLevelSize(int level) {
    IdxBarMultiColumnItemControlViewInfo* multiColumn = nullptr;
    if (IsMultiColumn(true, multiColumn)) return multiColumn->SizeAtViewLevel(level);
    if (!InSet(allowed_, level)) throw foundation::EdxException("Testing! The level is not allowed");
    CacheEntry& entry = cache_[level];
    if (!entry.valid) {
        entry.width = control_->WidthAtViewLevel(level);
        entry.valid = true;
    }
    return entry.width;
}

void TdxBarItemControlViewInfo::ClearCache() {
    // The old widths may stay, as they are not read while valid is false.
    for (CacheEntry& entry : cache_) entry.valid = false;
}

bool TdxBarItemControlViewInfo::IsMultiColumn(bool checkCollapsed,
                                              IdxBarMultiColumnItemControlViewInfo*& multiColumn) {
    multiColumn = MultiColumn();
    if (!multiColumn) return false;
    return !checkCollapsed || !multiColumn->IsCollapsed();
}

}  // namespace bars
