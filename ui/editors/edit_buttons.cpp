// Edit buttons, their collection and the button view info.
#include "ui/editors/edit_buttons.h"

#include "platform/forms/bitmap.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/paint.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/graphics/region.h"

namespace editors {

using namespace platform;

namespace {

// BeginUpdate/EndUpdate of a collection, if any; the end also on an
// exception.
class UpdateBracket {
public:
    explicit UpdateBracket(TCollection* collection) : collection_(collection) {
        if (collection_) collection_->BeginUpdate();
    }
    ~UpdateBracket() {
        if (collection_) collection_->EndUpdate();
    }
    // A copy would end the update a second time and upset the collection's update count.
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    // Not owned; it must outlive the bracket. Null makes the bracket do nothing.
    TCollection* collection_;
};

}  // namespace

// The base constructor has already joined the collection when the bracket runs, so ending the
// update reports the button once its fields are set.
TcxEditButton::TcxEditButton(TCollection* collection) : Derive(collection), textColor_(clBtnText) {
    UpdateBracket bracket(collection);
}

TcxEditButton::~TcxEditButton() = default;

// Tells whether the value really changed, so that the setters send no notification when given the
// value they already hold.
template <typename T>
static bool Store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

void TcxEditButton::SetCaption(const std::string& value) {
    if (!Store(caption_, value)) return;
    // Derived from caption_, so the two have to be written together; Assign copies both for the
    // same reason.
    visibleCaption_ = foundation::RemoveAccelChars(caption_);
    Changed(false);
}

void TcxEditButton::SetContentAlignment(TAlignment value) {
    if (Store(contentAlignment_, value)) Changed(false);
}

void TcxEditButton::SetDefault(bool value) {
    if (value == default_) return;
    if (value && Collection()) {
        // At most one button of a collection is the default. If A is the default and B is set, the
        // loop clears A's flag directly, without a notification, before B takes it.
        for (int i = 0; i < Collection()->Count(); ++i)
            if (auto* other = dynamic_cast<TcxEditButton*>(Collection()->Items(i))) other->default_ = false;
    }
    default_ = value;
    // Setting the flag may have changed other buttons, so the whole collection is reported;
    // clearing it concerns this button alone.
    Changed(value);
}

void TcxEditButton::SetEnabled(bool value) {
    if (Store(enabled_, value)) Changed(false);
}

// Created on first request. The OnChange link reports later edits made directly on the returned
// bitmap.
TBitmap* TcxEditButton::Glyph() {
    if (!glyph_) {
        glyph_ = std::make_unique<TBitmap>();
        glyph_->OnChange = TNotifyEvent(this, &TcxEditButton::GlyphChanged);
    }
    return glyph_.get();
}

// Null drops the bitmap, and Glyph() would then create a new one. Another value is copied into the
// button's own bitmap, so the button does not keep the caller's pointer.
void TcxEditButton::SetGlyph(TBitmap* value) {
    if (value == nullptr)
        glyph_.reset();
    else
        Glyph()->Assign(value);
    // Dropping the bitmap does not raise its OnChange, so the change is reported here.
    Changed(false);
}

void TcxEditButton::GlyphChanged(TObject*) { Changed(false); }

void TcxEditButton::SetHint(const std::string& value) {
    if (Store(hint_, value)) Changed(false);
}

void TcxEditButton::SetKind(TcxEditButtonKind value) {
    if (Store(kind_, value)) Changed(false);
}

void TcxEditButton::SetLeftAlignment(bool value) {
    if (Store(leftAlignment_, value)) Changed(false);
}

void TcxEditButton::SetStretchable(bool value) {
    if (Store(stretchable_, value)) Changed(false);
}

void TcxEditButton::SetTag(int value) {
    if (Store(tag_, value)) Changed(false);
}

void TcxEditButton::SetTextColor(TColor value) {
    if (Store(textColor_, value)) Changed(false);
}

void TcxEditButton::SetVisible(bool value) {
    if (Store(visible_, value)) Changed(false);
}

void TcxEditButton::SetWidth(int value) {
    // A negative width is ignored without notice; 0 is accepted.
    if (value >= 0 && Store(width_, value)) Changed(false);
}

void TcxEditButton::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxEditButton*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    // Merges the notifications of SetDefault, SetGlyph and the final Changed into one update; a
    // button outside a collection has nothing to bracket.
    UpdateBracket bracket(Collection());
    caption_ = other->caption_;
    visibleCaption_ = other->visibleCaption_;
    contentAlignment_ = other->contentAlignment_;
    // Goes through the setter so that a default source also takes the flag from the other buttons
    // of this collection.
    SetDefault(other->default_);
    enabled_ = other->enabled_;
    // Reads the field instead of calling Glyph(), which would create an empty bitmap in the
    // source.
    SetGlyph(other->glyph_ ? other->glyph_.get() : nullptr);
    kind_ = other->kind_;
    leftAlignment_ = other->leftAlignment_;
    stretchable_ = other->stretchable_;
    tag_ = other->tag_;
    textColor_ = other->textColor_;
    visible_ = other->visible_;
    width_ = other->width_;
    hint_ = other->hint_;
    // The fields above were written without their setters, so the change has to be reported by
    // hand.
    Changed(false);
}

// The owner is only pointed to and may be null, as in the temporary collection used by the
// drop-down properties' Assign.
TcxEditButtons::TcxEditButtons(TPersistent* owner, ClassRef<TCollectionItem> buttonClass)
    : Derive(buttonClass), owner_(owner) {}

ClassRef<TCollectionItem> TcxEditButtons::GetButtonClass() { return ClassRef<TCollectionItem>::Of<TcxEditButton>(); }

int TcxEditButtons::VisibleCount() const {
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (ButtonAt(i)->Visible()) ++count;
    return count;
}

// The changed item is not passed on: a listener receives the whole collection and has to look for
// itself.
void TcxEditButtons::Update(TCollectionItem*) {
    if (OnChange) OnChange(this);
}

void TcxEditButtonViewInfo::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxEditButtonViewInfo*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    ThemeState = other->ThemeState;
    BackgroundColor = other->BackgroundColor;
    Bounds = other->Bounds;
    ButtonStyle = other->ButtonStyle;
    State = other->State;
}

// Compares the look only. Bounds take no part, so a button that merely moved does not count as
// different.
bool TcxEditButtonViewInfo::Differs(const TcxEditButtonViewInfo& old) const {
    return ButtonStyle != old.ButtonStyle || State != old.State || BackgroundColor != old.BackgroundColor ||
           ThemeState != old.ThemeState;
}

std::unique_ptr<foundation::TcxRegion> TcxEditButtonViewInfo::GetChangedRegion(
    const TcxEditButtonViewInfo& old) const {
    // Never returns null: without a difference the region is empty, otherwise it covers the
    // button's current bounds.
    if (!Differs(old)) return std::make_unique<foundation::TcxRegion>();
    return std::make_unique<foundation::TcxRegion>(Bounds);
}

bool TcxEditButtonViewInfo::RepaintChanges(TWinControl* control, const TcxEditButtonViewInfo& old,
                                           TPoint offset) const {
    if (!Differs(old)) return false;
    // A copy, so the shift leaves Bounds alone: bounds of 10, 2, 28, 20 with an offset of 3, 3
    // invalidate 13, 5, 31, 23.
    TRect rect = Bounds;
    OffsetRect(&rect, offset.X, offset.Y);
    // HandleAllocated is asked first because reading Handle would create the window. A transparent
    // button skips erasing the background.
    if (control && control->HandleAllocated()) InvalidateRect(control->Handle(), &rect, !Transparent);
    // The result tells that the look differs, even when there was no window to invalidate.
    return true;
}

}  // namespace editors
