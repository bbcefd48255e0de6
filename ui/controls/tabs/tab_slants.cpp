// The tab slants.
#include "ui/controls/tabs/tab_slants.h"

namespace controls {

// Stores the slant kind and ends, and calls the owner's callback only when a value really changes.
void TcxTabSlants::SetKind(TcxTabSlantKind value) {
    if (kind_ == value) return;
    kind_ = value;
    if (onChange_) onChange_();
}

void TcxTabSlants::SetPositions(TcxTabSlantPositions value) {
    // Bits other than left and right are dropped first, so they cannot count as a change.
    value &= SlantBit(spLeft) | SlantBit(spRight);
    if (positions_ == value) return;
    positions_ = value;
    if (onChange_) onChange_();
}

void TcxTabSlants::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxTabSlants*>(source)) {
        // Going through the setters means up to two callbacks, one per differing value.
        SetKind(other->kind_);
        SetPositions(other->positions_);
        return;
    }
    TPersistent::Assign(source);
}

}  // namespace controls
