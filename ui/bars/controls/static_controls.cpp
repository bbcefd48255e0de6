// The label and separator controls.
#include "ui/bars/controls/static_controls.h"

#include "platform/forms/canvas.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"

namespace bars {

// A static control can be selected only while the bars are being customized or designed, and needs
// a manager to tell; at other times it takes no selection.
bool TdxBarCustomStaticControl::CanSelect() {
    TdxBarManager* manager = BarManager();
    return TdxBarItemControl::CanSelect() && manager && manager->IsCustomizingOrDesigning();
}

void TdxBarCustomStaticControl::DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) {
    (void)kind;
    // Ensures that the parameters exist before DrawParams() is cast. The cast relies on
    // CreateDrawParams of this class or a descendant returning an object of the static kind.
    CalcDrawParams(false);
    if (TdxBarPainter* painter = GetPainter())
        painter->PaintStaticItem(static_cast<TdxBarStaticLikeControlDrawParams*>(DrawParams()), rect);
}

// The caption governs the whole structure: with it hidden the result is 0, even if the item has an
// image.
TdxBarViewStructure TdxBarCustomStaticControl::GetDefaultViewStructure() {
    TdxBarItem* item = Item();
    if (!item || !item->ShowCaption()) return 0;
    return static_cast<TdxBarViewStructure>(vsText | (HasImage(GetViewSize()) ? vsIcon : 0));
}

TdxBarItemControlDrawParams* TdxBarCustomStaticControl::CreateDrawParams() {
    return new TdxBarStaticLikeControlDrawParams(this);
}

// ---- Separators --------------------------------------------------------------------------

TdxBarItemControlDrawParams* TdxBarSeparatorControl::CreateDrawParams() {
    return new TdxBarSeparatorControlDrawParams(this);
}

bool TdxBarSeparatorControl::IsFirstRow() const {
    TdxBarItemLink* link = ItemLink();
    return link && link->Index() == 0;
}

void TdxBarSeparatorControl::DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) {
    (void)kind;
    CalcDrawParams(false);
    auto* params = static_cast<TdxBarSeparatorControlDrawParams*>(DrawParams());
    // The first row of a menu is one caption line high: it has no top line.
    params->FirstShown = IsFirstRow();
    if (TdxBarPainter* painter = GetPainter()) painter->PaintSeparatorItem(params, rect);
}

platform::TRect TdxBarSeparatorControl::GetTextIndents(int kind) {
    platform::TRect indents{};
    CalcDrawParams(false);
    if (TdxBarPainter* painter = GetPainter()) painter->StaticTextIndents(DrawParams(), kind, indents);
    return indents;
}

// Without a caption the row is just the host's separator size. With one, line heights are added to
// the text row: for a line height of 3, the first row adds 3 and later rows add 6. This must agree
// with FirstShown in DrawContent, which is why both ask IsFirstRow().
int TdxBarSeparatorControl::CalcMenuHeight() {
    CalcDrawParams(false);
    if (!(DrawParams()->ViewStructure & vsText)) return Host()->SeparatorSize();
    TdxBarPainter* painter = GetPainter();
    const int line = painter ? painter->CaptionedSeparatorLineHeight() : 0;
    return line * (IsFirstRow() ? 1 : 2) + TdxBarCustomStaticControl::CalcMenuHeight();
}

int TdxBarSeparatorControl::GetMinWidth() {
    TdxBarPainter* painter = GetPainter();
    IdxBarPaintWindow* window = PaintWindow();
    // Without a painter or window nothing can be measured, and 1 keeps the width above zero.
    if (!painter || !window) return 1;
    CalcDrawParams(false);
    return painter->ParentTextSize(DrawParams()) + window->StoredIconAreaSize();
}

int TdxBarSeparatorControl::CalcWidth() { return Host()->SeparatorSize(); }

// Separator captions are measured in bold instead of in the item's style font. Nothing is stored
// in saved, so RestoreStyleFont cannot test it for null as the base does and simply removes the
// bold bit.
void TdxBarSeparatorControl::SelectStyleFont(platform::TFont* font, std::unique_ptr<platform::TFont>& saved) {
    (void)font;
    saved.reset();
    if (platform::TCanvas* canvas = Canvas()) canvas->Font()->SetStyle(canvas->Font()->Style() | platform::fsBold);
}

void TdxBarSeparatorControl::RestoreStyleFont(std::unique_ptr<platform::TFont>& saved) {
    saved.reset();
    if (platform::TCanvas* canvas = Canvas()) canvas->Font()->SetStyle(canvas->Font()->Style() & ~platform::fsBold);
}

// Only in a menu does a separator show its caption; on a toolbar it has no parts, and CalcWidth
// gives it the host's separator size.
TdxBarViewStructure TdxBarSeparatorControl::GetDefaultViewStructure() {
    TdxBarItem* item = Item();
    return GetPaintType() == ptMenu && item && item->ShowCaption() ? vsText : 0;
}

}  // namespace bars
