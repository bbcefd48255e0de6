// Labels and separators.
#include "ui/bars/items/bar_static_items.h"

#include "ui/bars/core/bar_texts.h"
#include "ui/bars/design/design_helpers.h"

namespace bars {

// Narrows what a separator inherits from the label: the most-recently-used bit is masked out of
// its operations, and placement is decided by the kind of place alone, whichever bar is passed.
unsigned TdxBarSeparator::GetSupportedOperations() {
    return Derive::GetSupportedOperations() & ~CommandBit(ccMostRecentlyUsed);
}

bool TdxBarSeparator::CanPlaceOn(TdxBarItemPlace place, TdxBar* bar, std::string& refusal) {
    (void)bar;
    if (place == bipSubMenu) {
        // Emptied on success, so that text left by an earlier check is not taken for a refusal.
        refusal.clear();
        return true;
    }
    refusal = foundation::ResolveResString(dxSBAR_CANTPLACESEPARATOR);
    return false;
}

std::string TdxBarSeparator::GetNewItemCaption() { return foundation::ResolveResString(dxSBAR_NEWSEPARATORCAPTION); }

}  // namespace bars
