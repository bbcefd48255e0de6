// Button colours and their fallbacks.
#include "ui/controls/buttons/button_colors.h"

#include "platform/rtl/component.h"

namespace controls {

using foundation::clcxDefault;
using foundation::clcxNone;
using platform::TColor;

// Fills every slot with clcxDefault to match the empty assigned_ mask. changed_ is stored but not
// called here.
TcxButtonColors::TcxButtonColors(platform::TComponent* owner, std::function<void()> changed)
    : owner_(owner), changed_(std::move(changed)) {
    for (TColor& c : colors_) c = clcxDefault;
}

void TcxButtonColors::SetColor(TcxButtonAssignedColor index, TColor value) {
    // Both sentinels are stored as clcxDefault, so SetAssignedColors() needs to test for only one
    // value to find a slot without a colour.
    if (value == clcxNone || value == clcxDefault) {
        colors_[index] = clcxDefault;
        assigned_ = static_cast<TcxButtonAssignedColors>(assigned_ & ~(1u << index));
    } else {
        colors_[index] = value;
        assigned_ = static_cast<TcxButtonAssignedColors>(assigned_ | (1u << index));
    }
    if (changed_) changed_();
}

// Setting a bit cannot invent a colour. If bit 4 is asked for while colors_[4] is still
// clcxDefault, the bit is cleared from value before it is stored. Clearing a bit resets its slot
// too.
void TcxButtonColors::SetAssignedColors(TcxButtonAssignedColors value) {
    if (!owner_ || !owner_->HasState(platform::csDesigning) || value == assigned_) return;
    for (int i = 0; i < 10; ++i) {
        const bool wanted = (value >> i) & 1u;
        if (!wanted) colors_[i] = clcxDefault;
        else if (colors_[i] == clcxDefault) value = static_cast<TcxButtonAssignedColors>(value & ~(1u << i));
    }
    assigned_ = value;
    if (changed_) changed_();
}

// Takes one fallback step and does not recurse. An unset hot text (index 5) returns colors_[7],
// even if that slot holds clcxDefault; it does not go on to the default pair.
TColor TcxButtonColors::Resolve(int index) const {
    if (IsAssigned(static_cast<TcxButtonAssignedColor>(index))) return colors_[index];
    // The normal pair falls back to the default pair; every other pair to
    // the normal one (whose value may be unset too).
    const bool text = index % 2 == 1;
    if (index == cxbcNormal || index == cxbcNormalText) return colors_[text ? cxbcDefaultText : cxbcDefault];
    return colors_[text ? cxbcNormalText : cxbcNormal];
}

namespace {

// Gives the face index of a pair. TextColor() adds 1 to it, so each text enumerator must directly
// follow its face, which also keeps text on odd indexes for Resolve().
int PairOf(foundation::TcxButtonState state) {
    switch (state) {
        case foundation::cxbsDefault: return cxbcDefault;
        case foundation::cxbsHot: return cxbcHot;
        case foundation::cxbsPressed: return cxbcPressed;
        case foundation::cxbsDisabled: return cxbcDisabled;
        default: return cxbcNormal;
    }
}

}  // namespace

TColor TcxButtonColors::BackgroundColor(foundation::TcxButtonState state) const { return Resolve(PairOf(state)); }
TColor TcxButtonColors::TextColor(foundation::TcxButtonState state) const { return Resolve(PairOf(state) + 1); }

void TcxButtonColors::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TcxButtonColors*>(source);
    if (!other) return TPersistent::Assign(source);
    // Copies slots and mask directly, so this works outside design mode and notifies once. owner_
    // and changed_ stay this object's own.
    for (int i = 0; i < 10; ++i) colors_[i] = other->colors_[i];
    assigned_ = other->assigned_;
    if (changed_) changed_();
}

}  // namespace controls
