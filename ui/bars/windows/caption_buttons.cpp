// The caption buttons of a bar.
#include "ui/bars/windows/caption_buttons.h"

#include "platform/forms/bitmap.h"
#include "ui/bars/hints/screen_tips.h"
#include "ui/foundation/core/components.h"

namespace bars {

// Caption buttons carry their own look, hint and screen tip, and the collection works out their
// states and bounds from rectangles set from outside. A new glyph or state calls Changed(false),
// while hint, key tip and rectangle are stored silently. The screen tip is not owned: the
// notificator watches it and clears the pointer when the tip is freed.
TdxBarCaptionButton::TdxBarCaptionButton(platform::TCollection* collection)
    : Derive(collection),
      glyph_(std::make_unique<platform::TBitmap>()),
      notificator_(std::make_unique<foundation::TcxFreeNotificator>()) {
    notificator_->OnFreeNotification = [this](platform::TComponent* component) {
        if (component == screenTip_) screenTip_ = nullptr;
    };
}

TdxBarCaptionButton::~TdxBarCaptionButton() {
    // The handler captures this, so it is detached before the members it could touch go away.
    notificator_->OnFreeNotification = nullptr;
    notificator_.reset();
    glyph_.reset();
}

void TdxBarCaptionButton::Assign(platform::TPersistent* source) {
    auto* button = dynamic_cast<TdxBarCaptionButton*>(source);
    if (!button) return Derive::Assign(source);
    // Goes through the setter so the state follows the flag. The source's hot or pressed state and
    // its keyboard selection are not copied.
    SetEnabled(button->enabled_);
    SetGlyph(button->glyph_.get());
    hint_ = button->hint_;
    keyTip_ = button->keyTip_;
    rect_ = button->rect_;
    SetScreenTip(button->screenTip_);
    OnClick = button->OnClick;
}

void TdxBarCaptionButton::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    SetState(value ? cbsNormal : cbsDisabled);
}

void TdxBarCaptionButton::SetScreenTip(TdxBarScreenTip* value) {
    if (value == screenTip_) return;
    if (screenTip_) notificator_->Unwatch(screenTip_);
    screenTip_ = value;
    if (screenTip_) notificator_->Watch(screenTip_);
}

void TdxBarCaptionButton::SetGlyph(platform::TBitmap* value) {
    glyph_->Assign(value);
    Changed(false);
}

void TdxBarCaptionButton::SetState(int state) {
    if (state == state_) return;
    state_ = state;
    Changed(false);
}

bool TdxBarCaptionButton::GetHint(std::string& hint) const {
    // A pressed button gives no hint either, and the caller's string is then left untouched.
    if (state_ != cbsHot) return false;
    hint = hint_;
    return true;
}

void TdxBarCaptionButton::Click() {
    if (OnClick) OnClick(this);
}

TdxBarCaptionButtons::TdxBarCaptionButtons(platform::TPersistent* owner)
    : Derive(owner, platform::ClassOf<TdxBarCaptionButton>()) {}

void TdxBarCaptionButtons::UpdateStates(platform::TPoint point, bool pressed) {
    for (int i = 0; i < Count(); ++i) {
        TdxBarCaptionButton* button = Items(i);
        if (!button->Enabled()) continue;
        const platform::TRect& rect = button->Rect();
        // Keyboard selection counts as being under the point, so with pressed true a selected
        // button turns pressed wherever the cursor is.
        if (!platform::PtInRect(&rect, point) && !button->KeyboardSelected()) button->SetState(cbsNormal);
        else button->SetState(pressed ? cbsPressed : cbsHot);
    }
}

int TdxBarCaptionButtons::ButtonAt(platform::TPoint point) const {
    for (int i = 0; i < Count(); ++i) {
        const TdxBarCaptionButton* button = Items(i);
        const platform::TRect& rect = button->Rect();
        // Keyboard selection plays no part here, unlike in UpdateStates.
        if (button->Enabled() && platform::PtInRect(&rect, point)) return i;
    }
    return -1;
}

platform::TRect TdxBarCaptionButtons::Bounds() const {
    platform::TRect bounds{};
    for (int i = 0; i < Count(); ++i) {
        const platform::TRect& rect = Items(i)->Rect();
        if (platform::IsRectEmpty(&rect)) continue;
        // The first rectangle with an area starts the union: {10,2,26,18} and {28,2,44,18} give
        // {10,2,44,18}. Without one the result stays all zero.
        if (platform::IsRectEmpty(&bounds)) bounds = rect;
        else platform::UnionRect(&bounds, &bounds, &rect);
    }
    return bounds;
}

}  // namespace bars
