// The panel.
#include "platform/forms/panel.h"

#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"

namespace platform {

namespace {

// How far one bevel reaches into the panel.
int BevelExtent(TPanelBevel bevel, int width) { return bevel == bvNone ? 0 : width; }

}  // namespace

TCustomPanel::TCustomPanel(TComponent* owner) : Derive(owner) {
    controlStyle_ |= csAcceptsControls | csOpaque | csReplicatable;
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::DeclareMessages(TMessageMap<TCustomPanel>& map) {
    map.On<&TCustomPanel::CMTextChanged>(CM_TEXTCHANGED);
    map.On<&TCustomPanel::WMWindowPosChanged>(WM_WINDOWPOSCHANGED);
}

void TCustomPanel::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // The edge is a window style read at creation, which is why SetBorderStyle has to recreate an
    // existing window.
    if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Must take up the same room as Paint draws, or children would cover the bevels. With both bevels
// on, a bevel width of 2 and a border of 3, the inset is 2 + 3 + 2 = 7. A bvSpace bevel counts in
// full though nothing is drawn for it.
void TCustomPanel::AdjustClientRect(TRect& rect) {
    TCustomControl::AdjustClientRect(rect);
    const int inset = BevelExtent(bevelOuter_, bevelWidth_) + borderWidth_ +
                      BevelExtent(bevelInner_, bevelWidth_);
    InflateRect(&rect, -inset, -inset);
}

// Works from the outside inwards: outer bevel, border, inner bevel, middle, caption. Each step
// uses the rectangle left by the one before, so the order can't be changed.
void TCustomPanel::Paint() {
    HDC dc = Canvas()->Handle();
    TRect rect = ClientRect();
    if (bevelOuter_ == bvLowered || bevelOuter_ == bvRaised)
        DrawBevelRings(dc, rect, bevelOuter_ == bvRaised ? brRaised : brLowered, bevelWidth_);
    else if (bevelOuter_ == bvSpace)
        InflateRect(&rect, -bevelWidth_, -bevelWidth_);
    // The border between the bevels is the panel's colour even when the
    // parent's background shows through the middle.
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Color());
    if (borderWidth_ > 0) {
        TRect inner = rect;
        InflateRect(&inner, -borderWidth_, -borderWidth_);
        // The top and bottom bands take the full width and the side bands only the height between
        // them, so they don't overlap and the middle stays untouched. For a 100 by 40 rectangle
        // and a border of 3, the left band runs from 0, 3 to 3, 37.
        const TRect bands[] = {{rect.Left, rect.Top, rect.Right, inner.Top},
                               {rect.Left, inner.Bottom, rect.Right, rect.Bottom},
                               {rect.Left, inner.Top, inner.Left, inner.Bottom},
                               {inner.Right, inner.Top, rect.Right, inner.Bottom}};
        for (const TRect& band : bands) Canvas()->FillRect(band);
        rect = inner;
    }
    if (bevelInner_ == bvLowered || bevelInner_ == bvRaised)
        DrawBevelRings(dc, rect, bevelInner_ == bvRaised ? brRaised : brLowered, bevelWidth_);
    else if (bevelInner_ == bvSpace)
        InflateRect(&rect, -bevelWidth_, -bevelWidth_);
    // With the parent's background on, the middle is left unpainted so that background remains.
    if (!ParentBackground()) Canvas()->FillRect(rect);
    const std::string caption = Caption();
    if (caption.empty()) return;
    const UINT align = alignment_ == taLeftJustify ? DT_LEFT : alignment_ == taRightJustify ? DT_RIGHT : DT_CENTER;
    DrawCaptionText(dc, Font(), caption, rect, DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER | align,
                    Enabled());
}

// Bevels and border move the area for children as well as the drawing, so both are renewed.
void TCustomPanel::BordersChanged() {
    Realign();
    Invalidate();
}

// Only the caption moves, so the children need no new layout.
void TCustomPanel::SetAlignment(TAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel value) {
    if (value == bevelInner_) return;
    bevelInner_ = value;
    BordersChanged();
}

void TCustomPanel::SetBevelOuter(TPanelBevel value) {
    if (value == bevelOuter_) return;
    bevelOuter_ = value;
    BordersChanged();
}

void TCustomPanel::SetBevelWidth(int value) {
    // Limited before the comparison, so asking for 0 when the width is already 1 changes nothing.
    // A bevel is removed with bvNone, not with a zero width.
    if (value < 1) value = 1;
    if (value == bevelWidth_) return;
    bevelWidth_ = value;
    BordersChanged();
}

void TCustomPanel::SetBorderWidth(int value) {
    if (value < 0) value = 0;
    if (value == borderWidth_) return;
    borderWidth_ = value;
    BordersChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
    // Every style other than bsNone is stored as bsSingle, so CreateParams has just two cases.
    if (value != bsNone) value = bsSingle;
    if (value == borderStyle_) return;
    borderStyle_ = value;
    // Without a window there is nothing to redo: CreateParams reads the field when one is made.
    if (HandleAllocated()) RecreateWnd();
}

void TCustomPanel::CMTextChanged(TMessage&) { Invalidate(); }

// Without a full repaint only the newly uncovered strip would be drawn, and
// a centred caption or the bevel on the far side would be left behind.
void TCustomPanel::WMWindowPosChanged(TMessage& m) {
    InheritedMessage(m);
    if (fullRepaint_) Invalidate();
}

}  // namespace platform
