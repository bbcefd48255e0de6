// The label's painting: straight onto the canvas for a plain label, else
// through the off-screen bitmap; the background, the depth
// layers, the relief copies, the outline stroke and the glyph fill of the
// text (turned around the text's centre when rotated), and the separator
// line.
#include <cmath>
#include <cstdlib>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/wincontrol.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/editors/label_view.h"
#include "ui/foundation/graphics/bitmap.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/foundation/painters/standard_painter.h"

namespace editors {

using namespace platform;
using foundation::TcxCanvas;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Gives -1, 0 or 1, which turns a depth of any size into a one-pixel step: -5 becomes -1, and an
// axis without depth stays 0.
int Sign(int v) { return (v > 0) - (v < 0); }

// Layer i of count of the fun effect: the background blended towards the
// shadowed colour, channel by channel.
COLORREF FunLayerColor(COLORREF background, COLORREF shadowed, int i, int count) {
    // The shift picks one 8-bit channel and puts the blended value back in its place. With a
    // background of 255, a shadowed value of 128 and count 4, layer 1 gives 255 - 31.75, rounded
    // to 223, and layer 4 gives exactly 128. The caller counts from 1, so count is never zero
    // here.
    auto channel = [&](int shift) {
        const int b = (background >> shift) & 0xFF, s = (shadowed >> shift) & 0xFF;
        return static_cast<COLORREF>(std::lround(b + static_cast<double>(i) * (s - b) / count)) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

// Draws the caption once at a point, in the label's font turned by the
// rotation and selected straight into the DC; colours go to the DC too, so
// the copies in different colours all keep the turned font.
class CaptionWriter {
public:
    // Turned text goes through ExtTextOut, which would draw the accelerator's ampersand as a
    // character, so the marks are stripped up front. Unturned text keeps them for DrawText to
    // interpret.
    CaptionWriter(HDC dc, TFont* font, int rotation, const std::string& text, bool showAccel, const TRect& rect,
                  unsigned flags, TSize depth)
        : dc_(dc), rotation_(rotation), rect_(rect), flags_(flags), depth_(depth),
          text_(rotation != 0 && showAccel ? StripHotkey(text) : text) {
        LOGFONT lf{};
        GetObject(font->Handle(), sizeof lf, &lf);
        // GDI takes the angle in tenths of a degree, counter-clockwise, so a rotation of 90
        // becomes 900.
        lf.lfEscapement = lf.lfOrientation = rotation * 10;
        font_ = CreateFontIndirect(&lf);
        oldFont_ = SelectObject(dc_, font_);
        // The copies overlap by a pixel or more, so an opaque background mode would let each one
        // blot out the copies beneath it with its character cells.
        oldMode_ = SetBkMode(dc_, TRANSPARENT);
    }
    ~CaptionWriter() {
        SetBkMode(dc_, oldMode_);
        // The old font has to go back into the DC before the turned one is deleted, because a GDI
        // object must not be deleted while it is selected.
        SelectObject(dc_, oldFont_);
        DeleteObject(font_);
    }
    // The writer owns the font and the DC's saved state; a copy would delete and restore both
    // twice.
    CaptionWriter(const CaptionWriter&) = delete;
    CaptionWriter& operator=(const CaptionWriter&) = delete;

    // The unturned extent of the text.
    TSize Extent() const {
        TSize size{};
        GetTextExtentPoint32(dc_, text_.c_str(), -1, &size);
        if (rotation_ == 0) {
            TRect r{0, 0, rect_.Right - rect_.Left, 0};
            DrawText(dc_, text_.c_str(), -1, &r, foundation::CanvasTextFlagsToPlatform(flags_) | DT_CALCRECT);
            size = {r.Right - r.Left, r.Bottom - r.Top};
        }
        return size;
    }

    void Write(TPoint p, TColor color) const {
        // System colours such as clBtnShadow have to be resolved to real RGB values before GDI can
        // use them.
        SetTextColor(dc_, ColorToRGB(color));
        if (rotation_ != 0) {
            ExtTextOut(dc_, p.X, p.Y, ETO_CLIPPED, &rect_, text_.c_str(), -1, nullptr);
        } else {
            // The rectangle is smaller than the text rectangle by the depth, so that a copy
            // shifted by the depth still fits: with a width of 100 and a depth of 5 each copy is
            // 95 wide, and one starting 5 pixels to the right ends at 100. DrawText aligns within
            // this rectangle, so all copies share the same alignment.
            TRect r = Bounds(p.X, p.Y, rect_.Right - rect_.Left - depth_.cx, rect_.Bottom - rect_.Top - depth_.cy);
            DrawText(dc_, text_.c_str(), -1, &r, foundation::CanvasTextFlagsToPlatform(flags_));
        }
    }

    // Records the text's outline as the DC's path.
    void Trace(TPoint p) const {
        // Between BeginPath and EndPath the text call adds its outline to the path and paints
        // nothing, so the colour passed to Write has no effect.
        BeginPath(dc_);
        Write(p, clBlack);
        EndPath(dc_);
    }

private:
    HDC dc_;
    int rotation_;
    TRect rect_;
    unsigned flags_;
    TSize depth_;
    std::string text_;
    HFONT font_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    int oldMode_ = OPAQUE;
};

// One text on its own background, nothing turned, stacked or filled with a
// picture: drawn where it shows, it costs no more than drawing it into the
// off-screen bitmap would, and the bitmap and its copy are saved.
bool IsPlainLabelView(const TcxCustomLabelViewInfo& info) {
    return !info.Transparent && info.Angle == 0 && (info.LabelEffect == cxleNormal || info.Depth <= 0) &&
           info.LabelStyle == cxlsNormal && !(info.Glyph && !info.Glyph->Empty());
}

}  // namespace

TcxCustomLabelViewInfo::TcxCustomLabelViewInfo()
    : ShadowedColor(clGrayText), LineInnerColor(clDefault), LineOuterColor(clDefault),
      drawBitmap_(std::make_unique<foundation::TcxBitmap>(0, 0, pf32bit)) {}

TcxCustomLabelViewInfo::~TcxCustomLabelViewInfo() = default;

// The off-screen picture contains the background, so a new colour makes it stale.
void TcxCustomLabelViewInfo::StoreBackgroundColor(TColor color) {
    Derive::StoreBackgroundColor(color);
    IsDrawBitmapDirty = true;
}

// The text, focus and line rectangles are in the same coordinates as the base class's bounds and
// must move with them. A transparent label also has a copy of what lies beneath it in its picture,
// and that differs at the new place.
void TcxCustomLabelViewInfo::MoveBy(int dx, int dy) {
    Derive::MoveBy(dx, dy);
    OffsetRect(&LabelTextRect, dx, dy);
    OffsetRect(&FocusRect, dx, dy);
    OffsetRect(&LineRect, dx, dy);
    if (Transparent) IsDrawBitmapDirty = true;
}

void TcxCustomLabelViewInfo::PaintBody(TcxCanvas* canvas) {
    if (BorderStyle != foundation::cbsNone) DrawBorder(canvas, Bounds);
    for (std::size_t i = 0; i < Buttons.size(); ++i) DrawEditButton(canvas, static_cast<int>(i));
    PaintLabel(canvas);
}

// An opaque label fills with its own colour and a transparent control asks its parent to paint. A
// transparent label without a control copies the pixels already on the target canvas, which
// PaintLabel makes reachable through parentCanvas_ while it draws into the bitmap.
void TcxCustomLabelViewInfo::DrawBackground(TcxCanvas* canvas, const TRect& rect) {
    if (!Transparent) {
        canvas->FillWithColor(rect, BackgroundColor);
    } else if (Control) {
        foundation::PaintParentBackground(Control, canvas, rect, false);
    } else if (!Focused && parentCanvas_) {
        BitBlt(canvas->DCHandle(), rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top,
               parentCanvas_->DCHandle(), parentOrigin_.X, parentOrigin_.Y, SRCCOPY);
    }
}

// Chooses between two direct routes and the cached bitmap. The direct routes leave the bitmap and
// its dirty flag alone, so a label that later needs the bitmap still finds it marked for
// redrawing.
void TcxCustomLabelViewInfo::PaintLabel(TcxCanvas* canvas) {
    if (IsRectEmpty(&ClientRect)) return;
    canvas->PushState();
    if (Transparent && Control) {
        DrawLabel(canvas, ClientRect, {0, 0});
        canvas->PopState();
        return;
    }
    if (IsPlainLabelView(*this)) {
        // The picture would have cut off whatever reaches past the content.
        canvas->NarrowClipRect(ClientRect);
        DrawLabel(canvas, ClientRect, {0, 0});
        canvas->PopState();
        return;
    }
    const TRect content = ClientRect;
    const TPoint origin{content.Left, content.Top};
    const int w = content.Right - content.Left, h = content.Bottom - content.Top;
    // The picture is reused until the content's corner moves, something marks it dirty or the
    // label is transparent. Transparent labels that get here have no control, and their backdrop
    // may have changed since the last paint.
    if (!(InplaceOffset == origin) || IsDrawBitmapDirty || Transparent) {
        drawBitmap_->SetSize(w, h);
        parentCanvas_ = canvas;
        parentOrigin_ = origin;
        // The offset turns the label's coordinates into bitmap coordinates: with content at (10,
        // 20), text starting at x 14 is drawn at x 4 of the bitmap.
        DrawLabel(drawBitmap_->cxCanvas(), {0, 0, w, h}, {-content.Left, -content.Top});
        // The canvas belongs to the caller and is borrowed for this one drawing, so the pointer is
        // cleared before it can outlive the paint.
        parentCanvas_ = nullptr;
        InplaceOffset = origin;
        IsDrawBitmapDirty = false;
    }
    BitBlt(canvas->DCHandle(), content.Left, content.Top, w, h, drawBitmap_->Canvas()->Handle(), 0, 0, SRCCOPY);
    canvas->PopState();
}

// The rect is already in the target's coordinates, while LabelTextRect and LineRect still need the
// offset. The painting order matters, as each step covers the one before: background, depth
// layers, relief copies, then the text itself. Without a font only the background is painted.
void TcxCustomLabelViewInfo::DrawLabel(TcxCanvas* canvas, const TRect& rect, const TPoint& offset) {
    DrawBackground(canvas, rect);
    if (!Font) return;
    canvas->AssignFont(Font);
    // LabelRotation also gets the canvas font selected into the DC, so the metrics read next
    // describe the label's font.
    const int rotation = LabelRotation(canvas, Angle);
    TEXTMETRIC tm{};
    GetTextMetrics(canvas->DCHandle(), &tm);
    const bool trueType = tm.tmPitchAndFamily & TMPF_TRUETYPE;
    const HDC dc = canvas->DCHandle();
    TRect textRect = LabelTextRect;
    OffsetRect(&textRect, offset.X, offset.Y);
    CaptionWriter writer(dc, Font, rotation, Text, ShowAccelChar, textRect, LabelTextFlags, DepthOffset);

    TPoint point{textRect.Left, textRect.Top};
    if (rotation != 0) {
        const TSize extent = writer.Extent();
        // GDI turns text around its starting corner, so the corner is worked back from the centre
        // of the text rectangle, less the room kept for depth. For a 40 by 10 text at 90 degrees
        // the start lies 5 pixels left of the centre and 20 below it, and the text runs upwards
        // from there.
        const double a = rotation * kPi / 180.0, c = std::cos(a), s = std::sin(a);
        point.X = static_cast<int>(std::lround((textRect.Left + textRect.Right - DepthOffset.cx) / 2.0 -
                                               extent.cx / 2.0 * c - extent.cy / 2.0 * s));
        point.Y = static_cast<int>(std::lround(extent.cx / 2.0 * s + (textRect.Top + textRect.Bottom - DepthOffset.cy) / 2.0 -
                                               extent.cy / 2.0 * c));
    }

    TSize step{0, 0};
    if (LabelEffect != cxleNormal && Depth > 0) {
        step = DepthOffset;
        // With a right or bottom orientation the layers start at the far side and step back
        // towards the text. With depth 5, cxoRight and no relief, cxleExtrude paints at offsets 5,
        // 4, 3, 2 and 1, and the text ends at 0. With cxoLeft the layers run from 0 to 4 and the
        // text lands at 5.
        if (Orientation == cxoRight || Orientation == cxoRightTop || Orientation == cxoRightBottom) {
            step.cx = -step.cx;
            point.X += DepthOffset.cx + LabelStyleOffset;
        }
        if (Orientation == cxoBottom || Orientation == cxoLeftBottom || Orientation == cxoRightBottom) {
            step.cy = -step.cy;
            point.Y += DepthOffset.cy + LabelStyleOffset;
        }
        // These two effects paint a layer for every pixel of depth. cxleCool keeps the whole depth
        // as its step, so count comes to 1 and a single copy is painted at full distance.
        if (LabelEffect == cxleFun || LabelEffect == cxleExtrude) step = {Sign(step.cx), Sign(step.cy)};
        // Either axis may be zero, as cx is for cxoTop and cxoBottom, so the one that moves is
        // measured; on the diagonals both are equal.
        const int unit = std::abs(step.cx != 0 ? step.cx : step.cy);
        const int count = unit > 0 ? Depth / unit : 0;
        const COLORREF background = ColorToRGB(BackgroundColor), shadowed = ColorToRGB(ShadowedColor);
        for (int i = 1; i <= count; ++i) {
            const TColor color = LabelEffect == cxleFun
                                     ? static_cast<TColor>(FunLayerColor(background, shadowed, i, count))
                                     : ShadowedColor;
            writer.Write(point, color);
            point.X += step.cx;
            point.Y += step.cy;
        }
    }
    // Takes back the relief offset added to the starting point above, so that the text ends where
    // it would without layers.
    if (step.cx < 0) point.X -= LabelStyleOffset;
    if (step.cy < 0) point.Y -= LabelStyleOffset;

    TPoint main = point;
    const int fontSize = Font->Size();
    // Relief comes from copies on either side of the text, which sits one pixel in from the first.
    // Raised puts the highlight at the upper left and the shadow at the lower right; lowered swaps
    // them. Below size 12 the shadow copy is left out.
    if (LabelStyle == cxlsRaised) {
        writer.Write(point, clBtnHighlight);
        if (fontSize >= 12) writer.Write({point.X + 2, point.Y + 2}, clBtnShadow);
        main = {point.X + 1, point.Y + 1};
    } else if (LabelStyle == cxlsLowered) {
        if (fontSize > 11) writer.Write(point, clBtnShadow);
        writer.Write({point.X + 2, point.Y + 2}, clBtnHighlight);
        main = {point.X + 1, point.Y + 1};
    }

    if (Glyph && !Glyph->Empty()) {
        // Saving the DC lets RestoreDC drop the text-shaped clip, which would otherwise also cut
        // off the outline and the separator line.
        const int saved = SaveDC(dc);
        writer.Trace(main);
        SelectClipPath(dc, RGN_AND);
        canvas->FillRectOrTile(textRect, Glyph);
        // An outlined label without a glyph gets no fill. If its font is not TrueType, no outline
        // is stroked either, so the text is written normally.
        RestoreDC(dc, saved);
    } else if (LabelStyle != cxlsOutLine || !trueType) {
        writer.Write(main, TextColor);
    }
    if (LabelStyle == cxlsOutLine && trueType) {
        HPEN pen = CreatePen(PS_SOLID, PenWidth, ColorToRGB(TextColor));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        // The path is recorded again because clipping to it or stroking it uses it up.
        writer.Trace(main);
        StrokePath(dc);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }

    TRect line = LineRect;
    // The layout leaves this rectangle empty when no line is to be shown.
    if (IsRectEmpty(&line)) return;
    OffsetRect(&line, offset.X, offset.Y);
    canvas->PushClipRegion();
    // The text area is cut out of the clip with 3 pixels to spare along the line's direction: text
    // from x 20 to 60 leaves a gap from 17 to 63. This is what keeps a full-width line from
    // crossing centred text.
    TRect spared = textRect;
    if (IsLineVertical) InflateRect(&spared, 0, 3);
    else InflateRect(&spared, 3, 0);
    canvas->CutClipRect(spared);
    foundation::TcxLookAndFeelPainterClass painter = Painter ? Painter : foundation::TcxStandardLookAndFeelPainter::Class();
    painter->PaintLabelLine(canvas, line, LineInnerColor, LineOuterColor, IsLineVertical);
    canvas->PopClipRegion();
}

}  // namespace editors
