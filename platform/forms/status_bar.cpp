// The status bar.
#include "platform/forms/status_bar.h"

#include "platform/forms/application.h"
#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/system.h"

namespace platform {

namespace {

// Room above the panels and between two of them.
constexpr int TopGap = 2;
constexpr int PanelGap = 2;

}  // namespace

TStatusPanel::TStatusPanel(TCollection* collection) : Derive(collection) {}

void TStatusPanel::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Changed(false);
}

void TStatusPanel::SetWidth(int width) {
    if (width == width_) return;
    width_ = width;
    // True, as a new width shifts the panels to the right of this one; text, style, bevel and
    // alignment affect this panel alone and pass false.
    Changed(true);
}

void TStatusPanel::SetStyle(TStatusPanelStyle style) {
    if (style == style_) return;
    style_ = style;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel bevel) {
    if (bevel == bevel_) return;
    bevel_ = bevel;
    Changed(false);
}

void TStatusPanel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed(false);
}

void TStatusPanel::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TStatusPanel*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    text_ = other->text_;
    width_ = other->width_;
    style_ = other->style_;
    bevel_ = other->bevel_;
    alignment_ = other->alignment_;
    // One notification covers the five copied fields, and it passes true because the width is
    // among them.
    Changed(true);
}

TStatusPanels::TStatusPanels(TStatusBar* bar)
    : Derive(ClassRef<TCollectionItem>::Of<TStatusPanel>()), bar_(bar) {}

TPersistent* TStatusPanels::GetOwner() { return bar_; }

void TStatusPanels::Update(TCollectionItem*) {
    // The item is ignored: a change to one panel repaints the whole bar.
    if (bar_) bar_->Invalidate();
}

TStatusBar::TStatusBar(TComponent* owner)
    : Derive(owner), panels_(std::make_unique<TStatusPanels>(this)) {
    // csOpaque holds because Paint fills the whole client area before drawing anything else.
    controlStyle_ = csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque;
    SetColor(clBtnFace);
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
}

// The panels hold a plain pointer back to the bar and invalidate it on changes, so they go while
// the bar is still whole.
TStatusBar::~TStatusBar() { panels_.reset(); }

void TStatusBar::SetSimplePanel(bool value) {
    if (value == simplePanel_) return;
    simplePanel_ = value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& text) {
    if (text == simpleText_) return;
    simpleText_ = text;
    // With panels on show the simple text is not visible, so it is stored without a repaint.
    if (simplePanel_ || panels_->Count() == 0) Invalidate();
}

void TStatusBar::SetSizeGrip(bool value) {
    if (value == sizeGrip_) return;
    sizeGrip_ = value;
    Invalidate();
}

// A grip on a bar whose form cannot be resized, or is maximised, would
// promise what the border does not do.
bool TStatusBar::SizeGripShown() {
    if (!sizeGrip_) return false;
    // Only a bar placed directly on a form qualifies; inside another container the cast fails and
    // no grip is drawn.
    auto* form = dynamic_cast<TCustomForm*>(Parent());
    if (!form) return false;
    const TFormBorderStyle border = form->BorderStyle();
    return (border == bsSizeable || border == bsSizeToolWin) && form->WindowState() != wsMaximized;
}

// Works out a panel's place from the widths before it. With a client width of 200, no grip and
// three panels of 50, they span 0 to 50, 52 to 102 and 104 to 200. The index must be below the
// panel count; a negative one gives the simple panel.
TRect TStatusBar::PanelRect(int index) {
    const TRect client = ClientRect();
    const int right = SizeGripShown() ? client.Right - GetSystemMetrics(SM_CXVSCROLL) : client.Right;
    if (index < 0 || simplePanel_ || panels_->Count() == 0)
        return Rect(0, TopGap, std::max(0, right), client.Bottom);
    int left = 0;
    for (int i = 0; i < index; ++i) left += panels_->Items(i)->Width() + PanelGap;
    // The last panel reaches to the end of the bar.
    const int width = panels_->Items(index)->Width();
    // The last panel stretches to the right limit but does not shrink below its own width, so it
    // can run under the grip or past the bar.
    const int end = index == panels_->Count() - 1 ? std::max(left + width, right) : left + width;
    return Rect(left, TopGap, end, client.Bottom);
}

void TStatusBar::DrawPart(const TRect& part, TStatusPanelBevel bevel, const std::string& text,
                          TAlignment alignment, TStatusPanel* ownerDrawn) {
    HDC dc = Canvas()->Handle();
    TRect rect = part;
    if (bevel != pbNone) DrawBevelRings(dc, rect, bevel == pbRaised ? brRaised : brLowered, 1);
    // An owner-drawn panel gets its bevel from here and its content from OnDrawPanel; its text is
    // not drawn.
    if (ownerDrawn) {
        DrawPanel(ownerDrawn, rect);
        return;
    }
    InflateRect(&rect, -2, 0);
    const UINT align = alignment == taRightJustify ? DT_RIGHT : alignment == taCenter ? DT_CENTER : DT_LEFT;
    // IntersectClipRect can only narrow the clip region, so without the save and restore each
    // panel would be clipped to the ones before it as well.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    DrawTextInFont(dc, Font(), Font()->Color(), text, rect,
                   DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS | align);
    RestoreDC(dc, saved);
}

void TStatusBar::DrawPanel(TStatusPanel* panel, const TRect& rect) {
    if (OnDrawPanel) OnDrawPanel(this, panel, rect);
}

void TStatusBar::Paint() {
    const TRect client = ClientRect();
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(client);
    if (simplePanel_ || panels_->Count() == 0) {
        DrawPart(PanelRect(-1), pbLowered, simpleText_, taLeftJustify, nullptr);
    } else {
        for (int i = 0; i < panels_->Count(); ++i) {
            TStatusPanel* panel = panels_->Items(i);
            const TRect part = PanelRect(i);
            // Left edges grow with the index as long as widths are not negative, so the panels
            // after this one would be out of sight too.
            if (part.Left >= client.Right) break;
            DrawPart(part, panel->Bevel(), panel->Text(), panel->Alignment(),
                     panel->Style() == psOwnerDraw ? panel : nullptr);
        }
    }
    // Drawn last, so that it lies on top of a panel that reaches into the corner.
    if (SizeGripShown()) {
        const int size = GetSystemMetrics(SM_CXVSCROLL);
        TRect grip = Rect(client.Right - size, client.Bottom - size, client.Right, client.Bottom);
        DrawFrameControl(Canvas()->Handle(), &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
}

bool TStatusBar::ShowApplicationHint(const std::string& hint) {
    if (!autoHint_) return false;
    // The handler replaces the default display and receives just the bar, not the hint text. The
    // hint counts as taken whatever the handler does.
    if (OnHint) {
        FireEvent(OnHint, this);
        return true;
    }
    // The same test as in Paint, so the hint goes to a text that is on show.
    if (simplePanel_ || panels_->Count() == 0)
        SetSimpleText(hint);
    else
        panels_->Items(0)->SetText(hint);
    return true;
}

namespace {

// Searches depth first in child order. An invisible control is skipped with everything inside it,
// and a bar with AutoHint off does not end the search.
bool OfferHint(TWinControl* parent, const std::string& hint) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        if (!control->Visible()) continue;
        if (auto* bar = dynamic_cast<TStatusBar*>(control); bar && bar->ShowApplicationHint(hint)) return true;
        if (auto* container = dynamic_cast<TWinControl*>(control); container && OfferHint(container, hint))
            return true;
    }
    return false;
}

}  // namespace

bool ShowHintInStatusBars(const std::string& hint) {
    TCustomForm* active = Screen ? Screen->ActiveCustomForm() : nullptr;
    if (active && OfferHint(active, hint)) return true;
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    // If the main form is also the active one it has just been searched, so it is not tried twice.
    return main && main != active && OfferHint(main, hint);
}

}  // namespace platform
