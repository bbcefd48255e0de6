// Window items and edits.
#include "ui/bars/items/bar_edit_items.h"

#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/win_control.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

// An equal text returns early, so writing the same value back raises no second Change. A new text
// is stored before Change runs, so the handler reads the new value from Text.
void TdxBarWindowItem::SetTextValue(const std::string& value) {
    if (value == text_) return;
    text_ = value;
    InvalidateControls();
    Change();
    // The handler behind Change may alter what the controls show, so they are marked for
    // repainting once more.
    InvalidateControls();
}

void TdxBarWindowItem::FocusControl(bool visibleOnly) {
    for (int i = 0; i < LinkCount(); ++i) {
        auto* control = dynamic_cast<TdxBarWinControl*>(Links(i)->Control());
        // The cast gives null both for a link without a control and for one shown by another kind
        // of control, such as the button used for turned text. Both are passed over.
        if (!control || (visibleOnly && !BarSeams().IsControlVisible(control->Parent()))) continue;
        control->Host()->ActivateWith(control);
        control->ControlClick(false, false);
        return;
    }
}

// Shows three outcomes: the stored text without an active link or before a window exists, an empty
// string when the active control is no window control, and otherwise the live window text, which
// may differ from the stored one.
std::string TdxBarWindowItem::CurrentText() {
    TdxBarItemLink* link = ActiveLink();
    if (!link) return Text();
    auto* control = dynamic_cast<TdxBarWinControl*>(link->Control());
    if (!control) return {};
    // A control that has made no window yet still shows the item's text.
    if (!control->GetWindowHandle()) return Text();
    std::string text;
    control->GetWindowText(text);
    return text;
}

// Being active is not enough here: the control must also hold the focus.
TdxBarItemLink* TdxBarWindowItem::EditingLink() {
    TdxBarItemLink* link = ActiveLink();
    auto* control = link ? dynamic_cast<TdxBarWinControl*>(link->Control()) : nullptr;
    return control && control->Focused() ? link : nullptr;
}

const platform::TClassInfo* TdxBarWindowItem::ControlClassFor(bool rotated) {
    return rotated ? &TdxBarButtonControl::StaticClass() : TdxBarItem::ControlClassFor(false);
}

// Loading keeps OnChange quiet, while SetTextValue still stores the text.
void TdxBarWindowItem::Change() {
    if (!IsLoading() && OnChange) OnChange(this);
}

void TdxBarWindowItem::CurChange() {
    if (OnCurChange) OnCurChange(this);
}

void TdxBarWindowItem::Enter() {
    if (OnEnter) OnEnter(this);
}

void TdxBarWindowItem::Exit() {
    if (OnExit) OnExit(this);
}

void TdxBarWindowItem::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TdxBarWindowItem::KeyPress(char16_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TdxBarWindowItem::KeyUp(std::uint16_t& key, platform::TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

TdxCustomBarEdit::TdxCustomBarEdit(platform::TComponent* owner) : Derive(owner) {
    // The fields are set directly, so construction sends no width or caption notice.
    width_ = 100;
    showCaption_ = false;
}

void TdxCustomBarEdit::SetWidthValue(int value) {
    // Zero is refused here, though the base item accepts it.
    if (value <= 0 || value == width_) return;
    width_ = value;
    if (!IsLoading()) WidthChanged();
}

bool TdxCustomBarEdit::AcceleratorActive(TdxBarItemLink* link) {
    if (!Enabled()) return false;
    // Without a link or an owning list the accelerator works. In a bar's links it works only while
    // the caption is shown.
    return !link || !link->Owner() || !link->Owner()->IsBarLinks() || ShowCaption();
}

// Slot 0 holds the item's general style and slot 1 the edit's. Even reading it creates the styles
// data when there is none yet.
foundation::TcxStyle* TdxBarEdit::StyleEdit() const { return StylesData()->GetStyle(1); }

void TdxBarEdit::SetStyleEdit(foundation::TcxStyle* value) { StylesData()->SetStyle(1, value); }

void TdxCustomBarEdit::PaintCustomizingEntry(platform::TCanvas* canvas, const platform::TRect& rect, bool selected) {
    if (TdxBarCustomizationFormPainterClass painter = CustomizationPainterOf(BarManager()))
        painter->DrawEditEntry(canvas, rect, InheritsFrom(TCustomdxBarCombo::StaticClass()), selected, this);
}

void TdxBarEdit::DrawInterior(TdxBarItemControl* control, platform::TCanvas* canvas, const platform::TRect& rect,
                              TdxBarItemLink* link) {
    (void)link;
    if (TdxBarPainter* painter = control ? control->GetPainter() : nullptr)
        painter->PaintWindowItemText(control, this, canvas, rect, nullptr);
}

}  // namespace bars
