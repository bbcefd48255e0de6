// The plain hint and the one-text hint in the screen-tip look.
#include "ui/bars/hints/hint_view_info.h"

#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/input.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/hints/hint_window.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

using platform::TCanvas;
using platform::TRect;

// Asks for the monitor nearest to the pointer. If that query fails the screen's work area serves,
// and without a screen object the result is an empty rectangle.
TRect HintWorkArea() {
    platform::POINT cursor{0, 0};
    platform::GetCursorPos(&cursor);
    platform::MONITORINFO info{};
    if (platform::GetMonitorInfo(platform::MonitorFromPoint(cursor, platform::MONITOR_DEFAULTTONEAREST), &info))
        return TRect(info.rcWork);
    return platform::Screen ? platform::Screen->WorkAreaRect() : TRect{};
}

void TdxBarCustomHintViewInfo::ApplyToWindow(TdxBarHintWindow* window) {
    // The shape comes first because changing it remakes the window. With an unchanged shape that
    // call returns at once, so the handle is still requested here; measuring needs the window's
    // canvas.
    window->SetScreenTipShape(IsScreenTipStyle());
    window->HandleNeeded();
}

// ---- Plain hint -------------------------------------------------------------------------------

TdxBarHintViewInfo::TdxBarHintViewInfo(TdxBarManager* manager, const std::string& hint, const std::string& shortCut)
    : Derive(manager), text_(hint.empty() ? std::string() : hint + shortCut) {}

// Measures the text wrapped at the work area's width and adds the margins of the actual class. A
// text of 100 by 13 gives bounds of 106 by 19 here, starting at 0, 0. Empty text leaves the bounds
// empty, which ActivateForItem takes as nothing to show.
void TdxBarHintViewInfo::CalcBounds(TCanvas* canvas) {
    bounds_ = TRect{};
    if (text_.empty()) return;
    TRect r{0, 0, HintWorkArea().Width(), 0};
    std::string text = text_;
    platform::DrawText(canvas->Handle(), text, &r, platform::DT_WORDBREAK | platform::DT_NOPREFIX | platform::DT_CALCRECT);
    platform::TSize size{r.Width(), r.Height()};
    AddMargins(size);
    bounds_ = TRect{0, 0, size.cx, size.cy};
}

void TdxBarHintViewInfo::AddMargins(platform::TSize& size) {
    size.cx += 6;
    size.cy += 6;
}

// For bounds of 106 by 19 this is 3, 3, 105, 18: 102 by 15 for a text measured at 100 by 13. It
// must not get narrower than the measured text, or the lines would wrap differently when painted.
TRect TdxBarHintViewInfo::TextRect() {
    return TRect{bounds_.Left + 3, bounds_.Top + 3, bounds_.Right - 1, bounds_.Bottom - 1};
}

void TdxBarHintViewInfo::Paint(TCanvas* canvas) {
    TRect r = bounds_;
    platform::DrawEdge(canvas->Handle(), &r, platform::BDR_RAISEDOUTER, platform::BF_RECT);
    DrawHintText(canvas);
}

// Uses the same wrapping and prefix flags as CalcBounds, so lines break as measured and an
// ampersand is drawn as it stands. The colour comes from the canvas font, which the caller must
// have set up.
void TdxBarHintViewInfo::DrawHintText(TCanvas* canvas) {
    TRect r = TextRect();
    std::string text = text_;
    const platform::HDC dc = canvas->Handle();
    platform::SetBkMode(dc, platform::TRANSPARENT);
    platform::SetTextColor(dc, platform::ColorToRGB(canvas->Font()->Color()));
    platform::DrawText(dc, text, &r, platform::DT_WORDBREAK | platform::DT_NOPREFIX | platform::DT_NOCLIP);
}

void TdxBarHintViewInfo::ApplyToWindow(TdxBarHintWindow* window) {
    // The base call may remake the window, so it precedes the other settings. The font must be in
    // place before CalcBounds, because ActivateForItem copies it to the canvas for measuring.
    TdxBarCustomHintViewInfo::ApplyToWindow(window);
    window->SetCaption(text_);
    ApplyHintFont(window);
    window->SetColor(platform::Application ? platform::Application->HintColor() : platform::clInfoBk);
}

void TdxBarHintViewInfo::ApplyHintFont(TdxBarHintWindow* window) {
    platform::TFont* font = window->Font();
    // Without a manager the system status font is used too. If the metrics or the font cannot be
    // had, the window's present font is kept at size 8.
    if (!manager_ || manager_->UseSystemFont()) {
        platform::NONCLIENTMETRICS metrics;
        platform::HFONT status = nullptr;
        if (platform::SystemParametersInfo(platform::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            status = platform::CreateFontIndirect(&metrics.lfStatusFont);
        if (status) {
            font->SetHandle(status);
            platform::DeleteObject(status);
        } else {
            font->SetSize(8);
        }
    } else {
        font->Assign(manager_->Font());
    }
    // Set last, so that the colour holds whichever font was chosen above.
    if (platform::Screen) font->SetColor(platform::Screen->HintFont()->Color());
}

// ---- One text in the screen-tip look ----------------------------------------------------------

TdxBarLikeHintScreenTipViewInfo::TdxBarLikeHintScreenTipViewInfo(TdxBarManager* manager, TdxBarPainter* painter,
                                                                 const std::string& hint, const std::string& shortCut)
    : Derive(manager, hint, shortCut), painter_(painter) {}

// Adds to the plain margins: a text of 100 by 13 becomes 106 by 19, then 111 by 24.
void TdxBarLikeHintScreenTipViewInfo::AddMargins(platform::TSize& size) {
    TdxBarHintViewInfo::AddMargins(size);
    size.cx += 5;
    size.cy += 5;
}

// Must agree with AddMargins: bounds of 111 by 24 give 5, 6, 105, 19, exactly the 100 by 13 that
// was measured. A change to one needs the matching change to the other.
TRect TdxBarLikeHintScreenTipViewInfo::TextRect() {
    return TRect{bounds_.Left + 5, bounds_.Top + 6, bounds_.Right - 6, bounds_.Bottom - 5};
}

// Replaces the raised edge of the plain hint with the painter's background. The title colour goes
// into the canvas font because DrawHintText reads it from there; dxDefaultColor keeps the window
// font's colour. Without a painter just the text is drawn.
void TdxBarLikeHintScreenTipViewInfo::Paint(TCanvas* canvas) {
    if (painter_) {
        const platform::TColor title = painter_->ScreenTipTitleColor();
        if (title != dxDefaultColor) canvas->Font()->SetColor(title);
        painter_->PaintScreenTipBackground(canvas, bounds_);
    }
    DrawHintText(canvas);
}

}  // namespace bars
