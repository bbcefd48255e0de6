// A form whose client area is smaller than its controls scrolls: window
// scroll bars over the extent of the controls it places itself, and the
// controls moved by what the bars scroll. Controls aligned to the client
// area follow it and are never out of reach.
#include "platform/forms/form.h"

#include <algorithm>

#include "platform/user/scrollbar.h"
#include "platform/user/window.h"

namespace platform {

namespace {

// A click on an arrow scrolls by this much.
constexpr int ScrollLine = 16;

bool Scrolled(TControl* control) { return control->Visible() && control->Align() == alNone; }

}  // namespace

void TCustomForm::SetAutoScroll(bool value) {
    if (value == autoScroll_) return;
    autoScroll_ = value;
    if (WindowHandle()) UpdateScrollBars(scrollPosition_);
}

bool TCustomForm::ScrollsControls() const {
    // An MDI frame's children are the client window's to scroll.
    return autoScroll_ && formStyle_ != fsMDIForm && WindowHandle() && !HasState(csDestroying);
}

// The OnResize handler places the controls in the client area as if it were
// not scrolled; the scroll position is kept, within the new extent.
void TCustomForm::Resize() {
    if (!ScrollsControls()) {
        TCustomControl::Resize();
        return;
    }
    const TPoint kept = scrollPosition_;
    ScrollControlsTo({0, 0});
    TCustomControl::Resize();
    if (!updatingScrollBars_) UpdateScrollBars(kept);
}

TPoint TCustomForm::ControlsExtent() const {
    TPoint extent{0, 0};
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (!Scrolled(control)) continue;
        extent.X = std::max(extent.X, control->Left() + control->Width() + scrollPosition_.X);
        extent.Y = std::max(extent.Y, control->Top() + control->Height() + scrollPosition_.Y);
    }
    return extent;
}

void TCustomForm::UpdateScrollBars(TPoint wanted) {
    HWND window = WindowHandle();
    if (!window) return;
    if (!ScrollsControls()) {
        ScrollControlsTo({0, 0});
        ShowScrollBar(window, SB_BOTH, false);
        return;
    }
    updatingScrollBars_ = true;
    // A bar shown takes room the other one may then need: twice settles it.
    for (int pass = 0; pass < 2; ++pass) {
        const TPoint extent = ControlsExtent();
        RECT client;
        GetClientRect(window, &client);
        const int sizes[2] = {client.Right - client.Left, client.Bottom - client.Top};
        const int extents[2] = {extent.X, extent.Y};
        for (int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO info;
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            info.nMax = std::max(extents[bar] - 1, 0);
            info.nPage = static_cast<UINT>(std::max(sizes[bar], 0));
            info.nPos = bar == SB_HORZ ? wanted.X : wanted.Y;
            SetScrollInfo(window, bar, &info, true);
        }
    }
    updatingScrollBars_ = false;
    ScrollControlsTo({GetScrollPos(window, SB_HORZ), GetScrollPos(window, SB_VERT)});
}

void TCustomForm::ScrollControlsTo(TPoint position) {
    const int dx = scrollPosition_.X - position.X, dy = scrollPosition_.Y - position.Y;
    if (dx == 0 && dy == 0) return;
    scrollPosition_ = position;
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (Scrolled(control))
            control->SetBounds(control->Left() + dx, control->Top() + dy, control->Width(), control->Height());
    }
    EnableAlign();
    if (HWND window = WindowHandle()) InvalidateRect(window, nullptr, true);
}

void TCustomForm::ScrollMessage(int bar, TMessage& m) {
    HWND window = WindowHandle();
    if (!ScrollsControls() || !window) return;
    SCROLLINFO info;
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(window, bar, &info)) return;
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    switch (LOWORD(m.WParam)) {
    case SB_LINEUP: position -= ScrollLine; break;
    case SB_LINEDOWN: position += ScrollLine; break;
    case SB_PAGEUP: position -= std::max(page, 1); break;
    case SB_PAGEDOWN: position += std::max(page, 1); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    position = SetScrollPos(window, bar, position, true);
    position = GetScrollPos(window, bar);
    ScrollControlsTo(bar == SB_HORZ ? TPoint{position, scrollPosition_.Y} : TPoint{scrollPosition_.X, position});
    m.Result = 0;
}

void TCustomForm::WMHScroll(TMessage& m) { ScrollMessage(SB_HORZ, m); }

void TCustomForm::WMVScroll(TMessage& m) { ScrollMessage(SB_VERT, m); }

}  // namespace platform
