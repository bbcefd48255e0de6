// The label's view data: rotation, text measuring, placing the text and
// the separator line, the copy of the settings into the view info, and the
// content size for auto-sizing and grid cells.
#include "ui/editors/label_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/text.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/label.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/standard_painter.h"

namespace editors {

using namespace platform;
using foundation::TcxCanvas;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The canvas's DC with the canvas font selected.
HDC FontDC(TcxCanvas* canvas) {
    // The extent is thrown away; measuring makes the canvas select its font into the DC. Without
    // that, direct GDI calls could work with whatever font the DC held before.
    canvas->Canvas()->TextExtent(std::string());
    return canvas->DCHandle();
}

enum class Place { Start, End, Middle };

// Narrows [lo, hi) to a span of `size` at its start (never past hi), at its
// end (never before lo) or in its middle.
void PlaceSpan(int& lo, int& hi, int size, Place where) {
    // In [0, 100) a size of 30 gives 0 to 30 at the start, 70 to 100 at the end and 35 to 65 in
    // the middle. Only the first two are limited to the span: a size of 120 in the middle gives
    // -10 to 110, sticking out equally on both sides.
    switch (where) {
        case Place::Start: hi = std::min(hi, lo + size); break;
        case Place::End: lo = std::max(lo, hi - size); break;
        case Place::Middle:
            lo = (lo + hi - size) / 2;
            hi = lo + size;
            break;
    }
}

// A side of INT_MAX marks bounds that are open-ended and serve measuring only; no text can
// sensibly be placed in them.
bool MeasuringInPlace(const TRect& bounds) { return bounds.Right == INT_MAX || bounds.Bottom == INT_MAX; }

}  // namespace

// Judges the font currently assigned to the canvas, so callers assign the label's font first.
int LabelRotation(TcxCanvas* canvas, int angle) {
    TEXTMETRIC tm{};
    GetTextMetrics(FontDC(canvas), &tm);
    // GDI can turn TrueType text freely but not bitmap fonts, so labels in other fonts are treated
    // as unturned throughout.
    if (!(tm.tmPitchAndFamily & TMPF_TRUETYPE)) return 0;
    // The remainder is negative for negative angles, hence the second step: -90 becomes 270, and
    // 450 becomes 90.
    return ((angle % 360) + 360) % 360;
}

TcxCustomLabelViewData::TcxCustomLabelViewData(TcxCustomLabelProperties* properties, TcxCustomEditStyle* style,
                                               bool isInplace)
    : Derive(properties, style, isInplace) {}

// The room the relief copies take to the right of and below the text. Like LabelRotation it reads
// the canvas font, which must already be the label's.
int TcxCustomLabelViewData::GetLabelStyleOffset(TcxCanvas* canvas) {
    const TcxLabelStyle style = LabelProperties()->LabelStyle();
    if (style != cxlsRaised && style != cxlsLowered) return 0;
    return canvas->CurrentFont()->Size() >= 12 ? 2 : 1;
}

// Expects the text to be placed already. It both reads that rectangle and may move it, so anything
// derived from the text's position has to be computed afterwards.
void TcxCustomLabelViewData::CalculateLineRect(TRect& textRect, const TRect& clientRect, TRect& lineRect,
                                               bool vertical, int thickness, bool visible,
                                               TcxLabelLineAlignment alignment) {
    // An empty rectangle is how the painter learns that there is no line.
    lineRect = {};
    if (!visible) return;
    TcxEditAlignment* textAlignment = Properties->Alignment();
    lineRect = clientRect;
    const Place across = alignment == cxllaTop ? Place::Start : alignment == cxllaBottom ? Place::End : Place::Middle;
    if (!vertical) {
        // With a client area from 0 to 20 and a thickness of 2, a centred line covers 9 to 11.
        PlaceSpan(lineRect.Top, lineRect.Bottom, thickness, across);
        // Beside left- or right-aligned text the line fills just the free side, 3 pixels away:
        // text ending at 40 starts the line at 43. With centred text it keeps the full width, and
        // the painter's clipping leaves the gap.
        if (alignment == cxllaCenter && textAlignment->Horz() == taLeftJustify) lineRect.Left = textRect.Right + 3;
        if (alignment == cxllaCenter && textAlignment->Horz() == taRightJustify) lineRect.Right = textRect.Left - 3;
    } else {
        PlaceSpan(lineRect.Left, lineRect.Right, thickness, across);
        if (alignment == cxllaCenter && textAlignment->Vert() == taTopJustify) lineRect.Top = textRect.Bottom - 3;
        if (alignment == cxllaCenter && textAlignment->Vert() == taBottomJustify) lineRect.Bottom = textRect.Top + 3;
    }
    TRect meet;
    // A centred line never moves the text. A line at an edge pushes the text away by its thickness
    // only if they overlap: a line from 0 to 2 moves text at 0 to 13 down to 2 to 15.
    if (alignment == cxllaCenter || !IntersectRect(&meet, &lineRect, &textRect)) return;
    const int away = alignment == cxllaTop ? thickness : -thickness;
    if (vertical) OffsetRect(&textRect, away, 0);
    else OffsetRect(&textRect, 0, away);
}

// The size covers everything painted for the text: its turned extent plus the depth and the relief
// copies. The rect limits the width for wrapping.
void TcxCustomLabelViewData::CalculateTextSize(TcxCanvas* canvas, const TRect& rect, TSize& size, bool forDrawing,
                                               const std::string& text) {
    TcxCustomLabelProperties* props = LabelProperties();
    const int rotation = LabelRotation(canvas, props->Angle());
    unsigned flags = foundation::cxAlignLeft | foundation::cxAlignTop;
    std::string measured = text;
    if (rotation == 0) {
        if (props->ShowAccelChar()) flags |= foundation::cxShowPrefix;
        // An in-place label may be measured before it has a width; wrapping then would break after
        // every word and give a far too tall result.
        const bool zeroWidthInPlace = IsInplace && rect.Right - rect.Left <= 0;
        if (props->WordWrap() && !zeroWidthInPlace) flags |= foundation::cxWordBreak;
    } else {
        flags |= foundation::cxSingleLine;
        // Turned text is drawn without its accelerator marks; it is measured
        // the same way.
        if (props->ShowAccelChar()) measured = StripHotkey(text);
    }
    UINT format = foundation::CanvasTextFlagsToPlatform(flags) | DT_CALCRECT;
    if (forDrawing) format &= ~static_cast<UINT>(DT_EDITCONTROL);
    TRect r = rect;
    DrawText(FontDC(canvas), measured.c_str(), -1, &r, format);
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (rotation == 0) {
        size = {w, h};
    } else {
        // Takes the upright box around the turned text: 40 by 10 becomes 10 by 40 at 90 degrees
        // and 35 by 35 at 45. The absolute values are needed because sine and cosine turn negative
        // at larger angles.
        const double a = rotation * kPi / 180.0;
        size.cx = static_cast<int>(std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a)) + 0.5);
        size.cy = static_cast<int>(std::fabs(w * std::sin(a)) + std::fabs(h * std::cos(a)) + 0.5);
    }
    // Added after turning, because depth layers and relief copies are shifted along the screen's
    // axes whatever the text's angle.
    const TSize depth = props->GetDepthOffset();
    const int styleOffset = GetLabelStyleOffset(canvas);
    size.cx += depth.cx + styleOffset;
    size.cy += depth.cy + styleOffset;
}

void TcxCustomLabelViewData::CalculateLabelTextRect(TcxCanvas* canvas, const TRect& clientRect, TRect& textRect,
                                                    int, const std::string& text) {
    textRect = clientRect;
    TSize size{};
    // Measures twice on purpose. The first pass supplies the width, and the second finds the
    // height within the narrowed rectangle, since the number of wrapped lines depends on the
    // width.
    CalculateTextSize(canvas, textRect, size, true, text);
    TcxEditAlignment* alignment = Properties->Alignment();
    const Place horz = alignment->Horz() == taLeftJustify    ? Place::Start
                       : alignment->Horz() == taRightJustify ? Place::End
                                                             : Place::Middle;
    PlaceSpan(textRect.Left, textRect.Right, size.cx, horz);
    CalculateTextSize(canvas, textRect, size, true, text);
    const Place vert = alignment->Vert() == taTopJustify      ? Place::Start
                       : alignment->Vert() == taBottomJustify ? Place::End
                                                              : Place::Middle;
    PlaceSpan(textRect.Top, textRect.Bottom, size.cy, vert);
}

// Leaves out the accelerator flag, which CalculateLayout adds. Wrapping is dropped for turned
// text, which is drawn as a single line.
unsigned TcxCustomLabelViewData::GetDrawTextFlags(int rotation) {
    TcxEditAlignment* alignment = Properties->Alignment();
    unsigned flags = 0;
    switch (alignment->Horz()) {
        case taLeftJustify: flags |= foundation::cxAlignLeft; break;
        case taRightJustify: flags |= foundation::cxAlignRight; break;
        case taCenter: flags |= foundation::cxAlignHCenter; break;
    }
    switch (alignment->Vert()) {
        case taTopJustify: flags |= foundation::cxAlignTop; break;
        case taBottomJustify: flags |= foundation::cxAlignBottom; break;
        case taVCenter: flags |= foundation::cxAlignVCenter; break;
    }
    if (EndEllipsis) flags |= foundation::cxShowEndEllipsis;
    if (LabelProperties()->WordWrap() && rotation == 0) flags |= foundation::cxWordBreak;
    return flags;
}

int TcxCustomLabelViewData::GetLineThickness() {
    foundation::TcxLookAndFeelPainterClass painter = Style->GetLookAndFeel()->ActivePainter();
    // A look and feel may have no active painter; the standard one then supplies the thickness,
    // just as it stands in when the line is painted.
    if (!painter) painter = foundation::TcxStandardLookAndFeelPainter::Class();
    return painter->LabelLineHeight();
}

// The rotation is already reduced to 0 through 359, so an angle of 450 counts as 90 and shows the
// line, while -90 counts as 270 and does not.
bool TcxCustomLabelViewData::IsLineVisible(int rotation) {
    return LabelProperties()->LineOptions()->Visible() && (rotation == 0 || rotation == 90);
}

std::string TcxCustomLabelViewData::GetValueDisplayText(const Variant& value) { return VarToStr(value); }

void TcxCustomLabelViewData::EditValueToDrawValue(foundation::TcxCanvas*, const Variant& value,
                                                  TcxCustomEditViewInfo* viewInfo) {
    // A view info of any other kind is left untouched.
    if (auto* info = dynamic_cast<TcxCustomLabelViewInfo*>(viewInfo)) EditValueToDrawValue(value, info);
}

void TcxCustomLabelViewData::EditValueToDrawValue(const Variant& value, TcxCustomLabelViewInfo* viewInfo) {
    // Has to happen before CalculateLayout, which measures and places this text.
    viewInfo->Text = GetValueDisplayText(value);
}

void TcxCustomLabelViewData::CalculateLayout(TcxCanvas* canvas, const TRect& bounds, TPoint p, bool leftButtonHeld,
                                             TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) {
    // The base layout comes first because the client rectangle is read below.
    Derive::CalculateLayout(canvas, bounds, p, leftButtonHeld, viewInfo, isMouseEvent);
    auto* info = dynamic_cast<TcxCustomLabelViewInfo*>(viewInfo);
    if (!info || MeasuringInPlace(bounds)) return;
    TcxCustomLabelProperties* props = LabelProperties();
    info->Font = Style->EffectiveFont();
    // The rotation and the relief offset both depend on the canvas font, so it is assigned before
    // either is asked for.
    canvas->AssignFont(info->Font);
    const int rotation = LabelRotation(canvas, props->Angle());

    info->LabelTextFlags = GetDrawTextFlags(rotation);
    if (props->ShowAccelChar()) info->LabelTextFlags |= foundation::cxShowPrefix;
    // Without an edit control, as in a grid cell, Control is null and Transparent keeps the value
    // it had. A null Control also sends a transparent label through the off-screen bitmap.
    info->Control = Edit;
    if (Edit) info->Transparent = Edit->Transparent();
    info->LabelEffect = props->LabelEffect();
    info->LabelStyle = props->LabelStyle();
    info->Orientation = props->Orientation();
    info->Depth = props->Depth();
    info->PenWidth = props->PenWidth();
    info->ShowAccelChar = props->ShowAccelChar();
    info->Angle = props->Angle();
    info->ShadowedColor = props->ShadowedColor();
    info->WordWrap = props->WordWrap();
    // Asks HasGlyph first, since Glyph() would create an empty bitmap for every label laid out.
    // The view info only borrows the pointer.
    info->Glyph = props->HasGlyph() ? props->Glyph() : nullptr;
    info->LineInnerColor = props->LineOptions()->InnerColor();
    info->LineOuterColor = props->LineOptions()->OuterColor();
    info->DepthOffset = props->GetDepthOffset();
    info->LabelStyleOffset = GetLabelStyleOffset(canvas);
    info->Painter = Style->GetLookAndFeel()->ActivePainter();

    // In a cell the text keeps the cell's text offsets, as other cells' text
    // does: flush with the edge, the grid's focus frame would cover its
    // first column.
    TRect textArea = info->ClientRect;
    if (IsInplace) {
        const TRect insets = GetContentOffsets();
        textArea = {textArea.Left + insets.Left, textArea.Top + insets.Top, textArea.Right - insets.Right,
                    textArea.Bottom - insets.Bottom};
    }
    // The order is fixed: the text is placed, the line is fitted to it and may push it aside, and
    // only then can the focus rectangle follow the text. The line spans the whole client area, not
    // the inset text area.
    CalculateLabelTextRect(canvas, textArea, info->LabelTextRect, rotation, info->Text);
    info->IsLineVertical = rotation != 0;
    CalculateLineRect(info->LabelTextRect, info->ClientRect, info->LineRect, info->IsLineVertical,
                      GetLineThickness(), IsLineVisible(rotation), props->LineOptions()->Alignment());
    info->FocusRect = {};
    if (!IsInplace && Focused && !info->Text.empty()) {
        info->FocusRect = info->LabelTextRect;
        InflateRect(&info->FocusRect, 1, 1);
    }
    info->TextOffsets = GetContentOffsets();
    // Any of the values copied above may have changed, so the cached picture is given up with
    // every full layout.
    info->IsDrawBitmapDirty = true;
}

TSize TcxCustomLabelViewData::GetContentSize(TcxCanvas* canvas, const Variant& value,
                                             const TcxEditSizeProperties& sizeProperties) {
    const int width = sizeProperties.Width;
    TcxCustomLabelProperties* props = LabelProperties();
    // The canvas is the caller's, so its font is saved here and put back at the end.
    TFont saved;
    saved.Assign(canvas->CurrentFont());
    canvas->AssignFont(Style->EffectiveFont());
    std::string text = EditText ? *EditText : GetValueDisplayText(value);
    // A space stands in for missing text so that an empty label still gets the height of one line.
    if (text.empty()) text.push_back(' ');
    const bool bordered = Style->GetBorderStyle() != foundation::cbsNone;
    const int styleOffset = GetLabelStyleOffset(canvas);
    const TSize depth = props->GetDepthOffset();
    // A negative width means no limit; the rectangle is then so wide that the text does not wrap.
    TRect rect{0, 0, INT_MAX / 2, 0};
    if (width >= 0) {
        // Takes off what is added around the text, so that the text is measured in the room it
        // really has. A bordered, non-wrapping label 100 wide with a relief offset of 2 leaves 96.
        // Very small widths stop at 0.
        int available = width - styleOffset;
        if (props->WordWrap()) available -= depth.cx;
        else if (bordered) available -= 2;
        rect.Right = std::max(0, available);
    }
    TSize size{};
    CalculateTextSize(canvas, rect, size, false, text);
    if (props->WordWrap()) {
        size.cx += depth.cx;
    } else if (bordered) {
        // One pixel of border on each side.
        size.cx += 2;
        size.cy += 2;
    }
    const int rotation = LabelRotation(canvas, props->Angle());
    // A line at an edge needs room of its own, below or above the text when horizontal and beside
    // it when vertical. A centred line shares the text's row and adds nothing.
    if (IsLineVisible(rotation) && props->LineOptions()->Alignment() != cxllaCenter) {
        if (rotation == 0) size.cy += GetLineThickness();
        else size.cx += GetLineThickness();
    }
    canvas->AssignFont(&saved);
    return size;
}

}  // namespace editors
