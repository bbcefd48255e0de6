// The drop-down settings: clamped popup sizes, the glyph button, and the
// copy of all of them.
#include "ui/editors/drop_down_edit_properties.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "ui/editors/drop_down_edit.h"
#include "ui/editors/drop_down_edit_view.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_popup_window.h"

namespace editors {

using namespace platform;

// Keeps the settings of a drop-down editor consistent while they are changed or copied. The
// constructor leaves one button, of the drop-down kind, and glyphButtonIndex_ tells which button
// carries the glyph; the glyph methods check it against the current button count before using it.
// During construction the virtual GetDefaultGlyphButtonIndex resolves to this class's own version,
// so the index starts at 0. Popup sizes go through setters that hold them to their minimums, and
// Assign copies sizes that are already clamped. The factory methods supply the matching popup
// window, editor and view data.
TcxCustomDropDownEditProperties::TcxCustomDropDownEditProperties(TPersistent* owner) : Derive(owner) {
    glyphButtonIndex_ = GetDefaultGlyphButtonIndex();
    TcxEditButtons* buttons = Buttons();
    buttons->BeginUpdate();
    while (buttons->Count() > 1) buttons->Delete(buttons->Count() - 1);
    if (buttons->Count() == 0) buttons->NewButton();
    buttons->ButtonAt(0)->SetKind(bkDown);
    buttons->EndUpdate();
}

// The button creates its bitmap on demand, so a valid index gives a bitmap, possibly an empty one;
// null means that the index is out of range.
TBitmap* TcxCustomDropDownEditProperties::ButtonGlyph() {
    TcxEditButtons* buttons = Buttons();
    if (glyphButtonIndex_ < 0 || glyphButtonIndex_ >= buttons->Count()) return nullptr;
    return buttons->ButtonAt(glyphButtonIndex_)->Glyph();
}

void TcxCustomDropDownEditProperties::SetButtonGlyph(TBitmap* value) {
    TcxEditButtons* buttons = Buttons();
    if (glyphButtonIndex_ < 0 || glyphButtonIndex_ >= buttons->Count()) return;
    buttons->ButtonAt(glyphButtonIndex_)->SetGlyph(value);
    // Needed for a null value too: with its glyph gone, a glyph button has to turn back into a
    // drop-down button.
    SyncGlyphButtonKind();
}

void TcxCustomDropDownEditProperties::MoveGlyphButton(int index) {
    TcxEditButtons* buttons = Buttons();
    if (index == glyphButtonIndex_ || index < 0 || index >= buttons->Count()) return;
    // Read before the index moves, because ButtonGlyph looks the glyph up by the current index.
    TBitmap* glyph = ButtonGlyph();
    if (glyph && !glyph->Empty()) buttons->ButtonAt(index)->SetGlyph(glyph);
    glyphButtonIndex_ = index;
    buttons->ButtonAt(index)->SetKind(bkGlyph);
}

// A glyph makes its button a glyph button; an emptied glyph makes it the
// drop-down button again.
void TcxCustomDropDownEditProperties::SyncGlyphButtonKind() {
    TcxEditButtons* buttons = Buttons();
    if (glyphButtonIndex_ < 0 || glyphButtonIndex_ >= buttons->Count()) return;
    TcxEditButton* button = buttons->ButtonAt(glyphButtonIndex_);
    // HasGlyph is asked first because Glyph() would create an empty bitmap just to be tested.
    const bool hasGlyph = button->HasGlyph() && !button->Glyph()->Empty();
    // A button without a glyph changes only if it was a glyph button; one of another kind keeps
    // its kind.
    if (hasGlyph)
        button->SetKind(bkGlyph);
    else if (button->Kind() == bkGlyph)
        button->SetKind(bkDown);
}

void TcxCustomDropDownEditProperties::NotifyPropertiesChanged() {
    if (cxIsUpdateLocked(this)) SyncGlyphButtonKind();
    Derive::NotifyPropertiesChanged();
}

void TcxCustomDropDownEditProperties::SetKeepArrowButtonPressedWhenDroppedDown(bool value) {
    if (value == keepButtonPressed_) return;
    keepButtonPressed_ = value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupClientEdge(bool value) {
    if (value == popupClientEdge_) return;
    popupClientEdge_ = value;
    Changed();
}

TAlignment TcxCustomDropDownEditProperties::PopupAlignment() const {
    switch (popupHorzAlignment_) {
        case foundation::pahCenter: return taCenter;
        case foundation::pahRight: return taRightJustify;
        default: return taLeftJustify;
    }
}

void TcxCustomDropDownEditProperties::SetPopupAlignment(TAlignment value) {
    // A value other than centre or right is stored as left, so PopupAlignment can map the stored
    // value back.
    const foundation::TcxPopupAlignHorz align = value == taCenter         ? foundation::pahCenter
                                                : value == taRightJustify ? foundation::pahRight
                                                                          : foundation::pahLeft;
    if (align == popupHorzAlignment_) return;
    popupHorzAlignment_ = align;
    Changed();
}

// Raises a height below the minimum: with a minimum of 50, a request for 30 stores 50 and one for
// 80 stores 80.
void TcxCustomDropDownEditProperties::SetPopupHeight(int value) { popupHeight_ = std::max(value, popupMinHeight_); }

// Zero is a value of its own and is not raised to the minimum. With a minimum of 100, a request
// for 60 stores 100, 0 stores 0, and -5 is first turned into 0 and stored as that.
void TcxCustomDropDownEditProperties::SetPopupWidth(int value) {
    if (value < 0) value = 0;
    if (value > 0 && value < popupMinWidth_) value = popupMinWidth_;
    popupWidth_ = value;
}

void TcxCustomDropDownEditProperties::SetPopupMinHeight(int value) {
    popupMinHeight_ = std::max(value, 0);
    // Clamps the current height again: raising the minimum from 0 to 50 lifts a height of 30 to
    // 50, while lowering the minimum leaves the height as it is.
    SetPopupHeight(popupHeight_);
}

void TcxCustomDropDownEditProperties::SetPopupMinWidth(int value) {
    popupMinWidth_ = std::max(value, 0);
    // The width is clamped again in the same way, but a width of 0 stays 0 whatever the new
    // minimum is.
    SetPopupWidth(popupWidth_);
}

void TcxCustomDropDownEditProperties::SetPopupSizeable(bool value) {
    if (value == popupSizeable_) return;
    popupSizeable_ = value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupSysPanelStyle(bool value) {
    if (value == popupSysPanelStyle_) return;
    popupSysPanelStyle_ = value;
    Changed();
}

TcxCustomEditPopupWindow* TcxCustomDropDownEditProperties::CreatePopupWindow(TcxCustomDropDownEdit* edit) {
    return new TcxCustomEditPopupWindow(edit);
}

const TClassInfo& TcxCustomDropDownEditProperties::GetContainerClass() {
    return TcxCustomDropDownEdit::StaticClass();
}

TcxCustomEdit* TcxCustomDropDownEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxCustomDropDownEdit(owner, isInplace);
}

void TcxCustomDropDownEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomDropDownEditProperties*>(source);
    if (!other) {
        // A source that is no edit properties at all, a null one included, is left to the
        // inherited Assign.
        if (!dynamic_cast<TcxCustomEditProperties*>(source)) {
            Derive::Assign(source);
            return;
        }
        // Settings of another kind have no drop-down button to give (a check
        // box's have none at all): the drop-down keeps its own buttons.
        TcxPropertiesUpdateScope scope(this);
        // The inherited Assign may replace the buttons, so they are set aside in a temporary
        // collection without an owner and copied back afterwards. The scope above keeps the steps
        // in between within one update.
        TcxEditButtons own(nullptr);
        own.Assign(Buttons());
        Derive::Assign(source);
        Buttons()->Assign(&own);
        return;
    }
    // Several setters below call Changed; the scope holds those calls together as one update.
    TcxPropertiesUpdateScope scope(this);
    Derive::Assign(source);
    // Copied as it is, without a range check, since each method that uses the index checks it.
    glyphButtonIndex_ = other->glyphButtonIndex_;
    immediateDropDown_ = other->immediateDropDown_;
    immediatePopup_ = other->immediatePopup_;
    SetKeepArrowButtonPressedWhenDroppedDown(other->keepButtonPressed_);
    popupAutoSize_ = other->popupAutoSize_;
    SetPopupClientEdge(other->popupClientEdge_);
    popupDirection_ = other->popupDirection_;
    SetPopupAlignment(other->PopupAlignment());
    popupVertAlignment_ = other->popupVertAlignment_;
    // The sizes are written straight to the fields because the source has already clamped them.
    // Going through SetPopupHeight before the minimum is copied would clamp against the old
    // minimum: a height of 30 would become 50 if the old minimum were 50.
    popupMinHeight_ = other->popupMinHeight_;
    popupMinWidth_ = other->popupMinWidth_;
    popupHeight_ = other->popupHeight_;
    popupWidth_ = other->popupWidth_;
    SetPopupSizeable(other->popupSizeable_);
    SetPopupSysPanelStyle(other->popupSysPanelStyle_);
    postPopupValueOnTab_ = other->postPopupValueOnTab_;
    OnCloseQuery = other->OnCloseQuery;
    OnCloseUp = other->OnCloseUp;
    OnInitPopup = other->OnInitPopup;
    OnPopup = other->OnPopup;
    OnClosePopup = other->OnClosePopup;
}

std::unique_ptr<TcxCustomTextEditViewData> TcxCustomDropDownEditProperties::CreateTextViewData(TcxCustomEditStyle* style,
                                                                                               bool isInplace) {
    return std::make_unique<TcxCustomDropDownEditViewData>(this, style, isInplace);
}

}  // namespace editors
