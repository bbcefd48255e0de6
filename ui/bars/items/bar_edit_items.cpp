// Window items and edits.
#include "ui/bars/items/bar_edit_items.h"

#include "ui/bars/items/item_links.h"

namespace bars {

void TdxBarWindowItem::SetTextValue(const std::string& value) {
    if (value == text_) return;
    text_ = value;
    InvalidateControls();
    Change();
    InvalidateControls();
}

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
    width_ = 100;
    showCaption_ = false;
}

void TdxCustomBarEdit::SetWidthValue(int value) {
    if (value <= 0 || value == width_) return;
    width_ = value;
    if (!IsLoading()) WidthChanged();
}

bool TdxCustomBarEdit::AcceleratorActive(TdxBarItemLink* link) {
    if (!Enabled()) return false;
    return !link || !link->Owner() || !link->Owner()->IsBarLinks() || ShowCaption();
}

foundation::TcxStyle* TdxBarEdit::StyleEdit() const { return StylesData()->GetStyle(1); }

void TdxBarEdit::SetStyleEdit(foundation::TcxStyle* value) { StylesData()->SetStyle(1, value); }

}  // namespace bars
