// Drawing the progress bar: the bar into its off-screen bitmap (background,
// fill by style, LEDs, bevels, overload, peak, glass and highlight), the
// text over it, and the copy onto the target canvas.
#include <algorithm>
#include <cmath>

#include "platform/forms/bitmap.h"
#include "platform/forms/wincontrol.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "ui/editors/brush_cache.h"
#include "ui/editors/paint_utils.h"
#include "ui/editors_ext/progress_bar_view.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/bitmap.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/theme/office11_paint.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace ui {

using namespace platform;
using foundation::TcxCanvas;

namespace {

// Theme parts of the progress class.
constexpr int PartBar = 1, PartBarVert = 2, PartChunk = 3, PartChunkVert = 4;

TRect Moved(TRect r, const TPoint& by) {
    OffsetRect(&r, by.X, by.Y);
    return r;
}

// An empty rectangle lies anywhere.
bool ContainsRect(const TRect& outer, const TRect& inner) {
    return IsRectEmpty(&inner) || foundation::RectContains(outer, inner);
}

TRect Union(const TRect& a, const TRect& b) {
    if (IsRectEmpty(&a)) return b;
    if (IsRectEmpty(&b)) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

TColor Scaled(TColor c, int percent) { return static_cast<TColor>(foundation::LightenColor(c, percent)); }
TColor Faded(TColor c, int percent) { return static_cast<TColor>(foundation::FadeColorToWhite(c, percent)); }

void Gradient(HDC dc, const TRect& r, TColor from, bool horizontal, TColor to) {
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    foundation::PaintGradientRect(dc, r, from, horizontal, to);
}

// A glassy bar: darker ends ramping to the colour, a light strip along the
// top (left when vertical). The large profile is the filled part's, the
// small one the empty bar's.
void DrawGlassBar(HDC dc, const TRect& r, bool large, bool horizontal, TColor c) {
    foundation::FillRectSolid(dc, r, c);
    const TColor light1 = Faded(c, 40), light2 = Faded(c, 80), dark1 = Scaled(c, 90), dark2 = Scaled(c, 80);
    int e = large ? 4 : 1, ramp = large ? 20 : 8;
    const int length = horizontal ? r.Width() : r.Height();
    const int whole = e + ramp;
    if (length < 3 * whole && (large || !horizontal)) {
        e = e * length / (3 * whole);
        ramp = length * ramp / (3 * whole);
    }
    if (horizontal) {
        Gradient(dc, {r.Left, r.Top, r.Left + e, r.Bottom}, dark1, true, dark2);
        Gradient(dc, {r.Right - e, r.Top, r.Right, r.Bottom}, dark2, true, dark1);
        Gradient(dc, {r.Left + e, r.Top, r.Left + e + ramp, r.Bottom}, dark2, true, c);
        Gradient(dc, {r.Right - e - ramp, r.Top, r.Right - e, r.Bottom}, c, true, dark2);
        Gradient(dc, {r.Left, r.Top, r.Right, std::min(r.Bottom, r.Top + 6)}, light1, false, light2);
    } else {
        Gradient(dc, {r.Left, r.Top, r.Right, r.Top + e}, dark1, false, dark2);
        Gradient(dc, {r.Left, r.Bottom - e, r.Right, r.Bottom}, dark2, false, dark1);
        Gradient(dc, {r.Left, r.Top + e, r.Right, r.Top + e + ramp}, dark2, false, c);
        Gradient(dc, {r.Left, r.Bottom - e - ramp, r.Right, r.Bottom - e}, c, false, dark2);
        Gradient(dc, {r.Left, r.Top, std::min(r.Right, r.Left + 6), r.Bottom}, light1, true, light2);
    }
}

void Bevel(HDC dc, TRect r, TcxProgressBarBevelOuter bevel) {
    if (bevel == cxbvNone || IsRectEmpty(&r)) return;
    DrawEdge(dc, &r, bevel == cxbvLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
}

// Through the editors' brush cache: a bar fills several rectangles at every
// position.
void FillColor(HDC dc, const TRect& r, TColor c) {
    if (!IsRectEmpty(&r)) FillRect(dc, &r, editors::cxCachedBrush(c));
}

}  // namespace

void TcxCustomProgressBarViewInfo::PaintBody(TcxCanvas* canvas) {
    const int m = Margin();
    const int width = BarRect.Width() + 2 * m, height = BarRect.Height() + 2 * m;
    if (!DrawsDirect() && (BarSizeChanged || barBitmap_->Width() != width || barBitmap_->Height() != height)) {
        barBitmap_->SetSize(width, height);
        BarSizeChanged = false;
        BarChanged = true;
    }
    if (!NativeStyle && !(Transparent && IsInplace) && BorderStyle != foundation::cbsNone) DrawBorder(canvas, Bounds);
    DrawBar(canvas);
}

// A cell is drawn straight onto the grid's canvas (which is buffered
// already), and so is a control's bar: it draws every pixel of the bar at
// each paint. The bitmap serves a transparent bar, which starts from what
// lies under it, and a double-buffered control.
bool TcxCustomProgressBarViewInfo::DrawsDirect() const { return !Transparent && (IsInplace || !DoubleBuffered); }

void TcxCustomProgressBarViewInfo::DrawBar(TcxCanvas* target) {
    const int m = Margin();
    const int w = BarRect.Width(), h = BarRect.Height();
    if (w <= 0 || h <= 0) return;
    const bool direct = DrawsDirect();
    const bool redraw = direct || BarChanged || DoubleBuffered || (ShowText && !Text.empty()) || Transparent ||
                        IsAnimationActive();
    // The bitmap's DC as the redraw took it: the copy below reads pixels
    // only, and asking the canvas again would select its tools anew.
    HDC drawn = nullptr;
    if (redraw) {
        TcxCanvas* canvas = direct ? target : barBitmap_->cxCanvas();
        // What a control's bar draws past its rectangle (a text longer than
        // the bar, the highlight, a peak wider than the track) stays off its
        // frame, as the bitmap's copy leaves it out.
        const bool confined = direct && !IsInplace &&
                              (!ContainsRect(BarRect, BarTextRect) || IsAnimationActive() ||
                               (PeakVisible && !ContainsRect(BarRect, PeakRect)));
        if (confined) {
            canvas->PushClipRegion();
            canvas->NarrowClipRect(BarRect);
        }
        const HDC dc = canvas->DCHandle();
        drawn = dc;
        const TPoint off = direct ? TPoint{0, 0} : TPoint{m - BarRect.Left, m - BarRect.Top};
        const bool horizontal = Orientation == cxorHorizontal;

        TRect bar = Moved(BarRect, off), progress = Moved(ProgressRect, off), overload = Moved(OverloadRect, off);
        // Only the bar is copied out of the bitmap: its margin is never
        // filled.
        const TRect whole = bar;
        const TRect peak = Moved(PeakRect, off);
        TRect animation = Moved(AnimationRect, off);
        if (horizontal) OffsetRect(&animation, AnimationPosition, 0);
        else OffsetRect(&animation, 0, AnimationPosition);
        const int step = LedStep();
        const bool leds = IsLEDsStyle(BarStyle);
        if (leds && OverloadVisible) {
            const int rest = (horizontal ? progress.Width() : progress.Height()) % step;
            if (horizontal) {
                progress.Right -= rest;
                overload.Left -= rest;
            } else {
                progress.Top += rest;
                overload.Bottom += rest;
            }
        }
        TRect filled = OverloadVisible ? Union(progress, overload) : progress;

        // Background; a solid fill covers the filled part itself.
        const HTHEME theme = NativeStyle ? foundation::ThemeHandleOfPart(foundation::totProgress) : nullptr;
        if (Transparent) {
            if (IsInplace) BitBlt(dc, m, m, w, h, target->DCHandle(), BarRect.Left, BarRect.Top, SRCCOPY);
            else if (Control) foundation::PaintParentBackgroundAt(Control, barBitmap_->Canvas(), BarRect, false, off);
        } else if (BarStyle == cxbsSolid && !theme && !(Marquee && !IsInplace)) {
            TRect hole{};
            IntersectRect(&hole, &whole, &progress);
            editors::cxFillFrameArea(canvas, whole, hole, editors::cxCachedBrush(BackgroundColor));
        } else if (!IsAnimationStyle(BarStyle)) {
            FillColor(dc, whole, BackgroundColor);
        }
        if (theme && !IsInplace && !Transparent)
            foundation::CallDrawThemeBackground(theme, dc, horizontal ? PartBar : PartBarVert, 1, bar);
        if (IsAnimationStyle(BarStyle) && !Transparent) {
            if (!theme) FillColor(dc, whole, BackgroundColor);
            DrawGlassBar(dc, bar, false, horizontal, static_cast<TColor>(ColorToRGB(BackgroundColor)));
        }

        // The clip: the filled part without the gaps between LEDs. A plain
        // solid fill lies inside the filled part and needs none.
        const bool themedChunk = theme && BarStyle <= cxbsGradientLEDs;
        const bool clipped = leds || themedChunk || BarStyle != cxbsSolid || (Marquee && !IsInplace);
        if (clipped) canvas->PushClipRegion();
        if (clipped) canvas->NarrowClipRect(filled);
        if (Marquee && !IsInplace) {
            canvas->NarrowClipRect(animation);
            filled = animation;
        }
        const int filledLength = horizontal ? filled.Width() : filled.Height();
        if (leds)
            for (int i = 1; i <= filledLength / step; ++i)
                canvas->CutClipRect(horizontal ? TRect{filled.Left + i * step - 2, filled.Top, filled.Left + i * step, filled.Bottom}
                                               : TRect{filled.Left, filled.Bottom - i * step, filled.Right, filled.Bottom - i * step + 2});

        // The fill.
        if (themedChunk) {
            foundation::CallDrawThemeBackground(theme, dc, horizontal ? PartChunk : PartChunkVert, 1, filled);
        } else if (BarStyle == cxbsSolid || BarStyle == cxbsLEDs) {
            FillColor(dc, progress, BeginColor);
            if (OverloadVisible) FillColor(dc, overload, OverloadBeginColor);
        } else if (BarStyle == cxbsGradient || BarStyle == cxbsGradientLEDs) {
            if (horizontal) Gradient(dc, bar, BeginColor, true, EndColor);
            else Gradient(dc, bar, EndColor, false, BeginColor);
            if (OverloadVisible) {
                if (horizontal) Gradient(dc, {overload.Left, bar.Top, bar.Right, overload.Bottom}, OverloadBeginColor, true, OverloadEndColor);
                else Gradient(dc, {overload.Left, bar.Top, bar.Right, overload.Bottom}, OverloadEndColor, false, OverloadBeginColor);
            }
        } else if (IsBitmapStyle(BarStyle)) {
            if (Image) {
                const HBRUSH brush = CreatePatternBrush(Image->Handle());
                SetBrushOrgEx(dc, bar.Left, bar.Top, nullptr);
                FillRect(dc, &filled, brush);
                DeleteObject(brush);
            }
        } else {
            if (!(Marquee && Control && Control->HasState(csDesigning)))
                DrawGlassBar(dc, filled, true, horizontal, BeginColor);
            if (!Marquee && IsAnimationActive()) DrawAnimationHighlight(canvas, animation, filled);
        }
        if (BarStyle > cxbsGradientLEDs && !leds) Bevel(dc, filled, BarBevelOuter);
        if (leds && BarBevelOuter != cxbvNone) {
            const int count = filledLength / step;
            for (int i = 1; i <= count; ++i)
                Bevel(dc, horizontal ? TRect{filled.Left + (i - 1) * step, filled.Top, filled.Left + i * step - 2, filled.Bottom}
                                     : TRect{filled.Left, filled.Bottom - i * step + 2, filled.Right, filled.Bottom - (i - 1) * step},
                      BarBevelOuter);
            Bevel(dc, horizontal ? TRect{filled.Left + count * step, filled.Top, filled.Right, filled.Bottom}
                                 : TRect{filled.Left, filled.Top, filled.Right, filled.Bottom - count * step},
                  BarBevelOuter);
        }
        if (clipped) canvas->PopClipRegion();
        if (PeakVisible && !IsAnimationStyle(BarStyle)) FillColor(dc, peak, PeakColor);

        DrawBarText(canvas, off);
        if (confined) canvas->PopClipRegion();
        BarChanged = false;
    }
    if (!direct)
        BitBlt(target->DCHandle(), BarRect.Left, BarRect.Top, w, h, drawn ? drawn : barBitmap_->Canvas()->Handle(), m,
               m, SRCCOPY);
}

void TcxCustomProgressBarViewInfo::DrawAnimationHighlight(TcxCanvas* canvas, const TRect& r, const TRect& filled) {
    const HDC dc = canvas->DCHandle();
    const bool horizontal = Orientation == cxorHorizontal;
    const int size = horizontal ? r.Width() : r.Height();
    const int half = size / 2;
    if (half <= 5) return;
    // Along the bar a runs from lo to hi; across it b runs from the near
    // edge.
    const int lo = horizontal ? r.Left : r.Top, hi = horizontal ? r.Right : r.Bottom;
    const int across0 = horizontal ? r.Top : r.Left, across1 = horizontal ? r.Bottom : r.Right;
    auto rect = [&](int a0, int a1, int b0, int b1) {
        return horizontal ? TRect{a0, b0, a1, b1} : TRect{b0, a0, b1, a1};
    };
    for (int b = across0; b < std::min(across1, across0 + 6); ++b) {
        const TColor p = static_cast<TColor>(horizontal ? GetPixel(dc, filled.Left + 1, b) : GetPixel(dc, b, filled.Bottom - 2));
        const TColor q = Faded(p, 60);
        Gradient(dc, rect(lo - half, lo + half - 5, b, b + 1), p, horizontal, q);
        FillColor(dc, rect(lo + half - 5, lo + half + 5, b, b + 1), q);
        Gradient(dc, rect(lo + half + 5, hi + half, b, b + 1), q, horizontal, p);
    }
    canvas->PushClipRegion();
    canvas->NarrowClipRect(r);
    for (int a = lo; a <= hi; ++a) {
        const int d = a < lo + half - 5 ? lo + half - 5 - a : (a > lo + half + 5 ? a - (lo + half + 5) : 0);
        const int f = 60 + 40 * d / (half - 5);
        const COLORREF base = horizontal ? GetPixel(dc, a, across0 + 6) : GetPixel(dc, across0 + 6, a);
        FillColor(dc, rect(a, a + 1, across0 + 6, across1), Faded(static_cast<TColor>(base), f));
    }
    canvas->PopClipRegion();
}

void TcxCustomProgressBarViewInfo::DrawBarText(TcxCanvas* canvas, const TPoint& offset) {
    if (!ShowText || Text.empty() || !Font) return;
    canvas->AssignFont(Font);
    canvas->CurrentBrush()->SetStyle(bsClear);
    foundation::TcxLookAndFeelPainterClass painter =
        Painter ? Painter : foundation::TcxStandardLookAndFeelPainter::Class();
    painter->PaintProgressText(canvas, TextOrientation == cxorVertical, SolidTextColor, Text,
                               Moved(BarTextRect, offset), Moved(BarRect, offset), Moved(ProgressRect, offset),
                               TextColor);
}

}  // namespace ui
