// The skinned look-and-feel painter's views: column headers, the grid's
// footer, group-by box, filter panel and indicator, the layout view, group
// boxes, the month caption and the clock, the scheduler's step buttons and
// the print preview.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/base/datetime.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "ui/controls/buttons/caption_layout.h"
#include "ui/foundation/core/bitmap_pixels.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/alpha_drawing.h"
#include "ui/foundation/graphics/bitmap_rotation.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/painter_figures.h"
#include "ui/skins/skin_painter.h"
#include "ui/skins/skin_painter_support.h"

namespace skins {

using foundation::bBottom;
using foundation::bLeft;
using foundation::bRight;
using foundation::bTop;
using foundation::TcxBorders;
using foundation::TcxButtonState;
using foundation::TcxCanvas;
using platform::TPoint;
using platform::TRect;
using platform::TSize;

// --- Headers ------------------------------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintHeader(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                            TcxBorders neighbours, TcxBorders sides, TcxButtonState state,
                                            TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert, bool multiLine,
                                            bool endEllipsis, const std::string& text, TFont* font, TColor textColor,
                                            TColor bkColor, const TcxDrawBackgroundEvent& onDrawBackground,
                                            bool isLast, bool isGroupByBox) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    // Headers in the group-by box have an element of their own. A skin that has Header but lacks
    // HeaderSpecial therefore falls back for the group-by box alone. The neighbours, bkColor,
    // onDrawBackground and isLast arguments are used only by the inherited painter.
    TdxSkinElement* header = info ? (isGroupByBox ? info->Common.HeaderSpecial : info->Common.Header) : nullptr;
    if (!header)
        return Derive::PaintHeader(canvas, bounds, textBounds, neighbours, sides, state, alignHorz, alignVert,
                                   multiLine, endEllipsis, text, font, textColor, bkColor, onDrawBackground, isLast,
                                   isGroupByBox);
    // A row of headers paints the same picture at a few widths.
    header->EnableCache(true);
    // The clip must be narrowed before the picture is enlarged below, since it is what cuts off
    // the edges pushed outside the bounds. RestoreClip at the end undoes it for the next caller.
    SaveClip(canvas);
    canvas->NarrowClipRect(bounds);
    // Neighbouring headers share the edges that are not in their sides.
    TRect r = bounds;
    // Each side missing from the set moves the picture out by one pixel, so its outermost line
    // falls outside the clip. With bounds from 0 to 100 and no bLeft, the picture runs from -1 to
    // 100 and column 0 shows its second column. An edge thicker than one pixel would still be
    // visible in part.
    if (!(sides & bLeft)) --r.Left;
    if (!(sides & bTop)) --r.Top;
    if (!(sides & bRight)) ++r.Right;
    if (!(sides & bBottom)) ++r.Bottom;
    PaintSkinElement(canvas, header, r, SkinElementState(state));
    // The text uses textBounds and not the enlarged rectangle, so the caption does not move when
    // the set of sides changes.
    foundation::PaintText(canvas, text, textBounds,
                          foundation::TextFlagsFor(alignHorz, alignVert, multiLine, endEllipsis), true, font,
                          textColor);
    RestoreClip(canvas);
}

void TdxSkinLookAndFeelPainter::PaintHeaderBasic(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                                 TcxBorders neighbours, TcxBorders sides, TcxButtonState state,
                                                 TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert,
                                                 bool multiLine, bool endEllipsis, const std::string& text,
                                                 TFont* font, TColor textColor, TColor bkColor,
                                                 const TcxDrawBackgroundEvent& onDrawBackground) const {
    // The last argument is false, so a basic header takes the Header element and never the one for
    // the group-by box.
    PaintHeader(canvas, bounds, textBounds, neighbours, sides, state, alignHorz, alignVert, multiLine, endEllipsis,
                text, font, textColor, bkColor, onDrawBackground, false, false);
}

TcxBorders TdxSkinLookAndFeelPainter::HeaderSidesFor(TcxBorders neighbours) const {
    // An edge between two headers belongs to the one before it, which is why right and bottom
    // neighbours remove nothing. Of two headers side by side, the first keeps its right edge and
    // the second drops its left, so the line between them is drawn once.
    TcxBorders sides = foundation::cxBordersAll;
    if (neighbours & bLeft) sides &= ~bLeft;
    if (neighbours & bTop) sides &= ~bTop;
    return sides;
}

void TdxSkinLookAndFeelPainter::PaintHeaderAreaBackground(TcxCanvas* canvas, const TRect& rect) const {
    SKIN_TABLE_OR(Derive::PaintHeaderAreaBackground(canvas, rect));
    if (!info->Common.Header) return Derive::PaintHeaderAreaBackground(canvas, rect);
    // The area is an empty header one column wider at either end, which places the element's left
    // and right edges outside rect. The area itself then looks like a header that runs on past
    // both ends.
    const TRect r{rect.Left - 1, rect.Top, rect.Right + 1, rect.Bottom};
    PaintHeader(canvas, r, r, 0, HeaderSidesFor(0), foundation::cxbsNormal, platform::taLeftJustify,
                foundation::vaTop, false, false, "", nullptr, clDefault, clDefault);
}

bool TdxSkinLookAndFeelPainter::IsHeaderOpaque() const {
    SKIN_TABLE_OR(Derive::IsHeaderOpaque());
    // A header whose picture uses alpha lets the canvas show through, so it cannot count as
    // opaque, and whatever lies beneath it has to be painted first.
    return info->Common.Header ? !info->Common.Header->IsAlphaUsed() : Derive::IsHeaderOpaque();
}

void TdxSkinLookAndFeelPainter::PaintHeaderSeparator(TcxCanvas* canvas, const TRect& bounds, int indent,
                                                     TColor color, const TcxStyleParams& viewParams) const {
    SKIN_TABLE_OR(Derive::PaintHeaderSeparator(canvas, bounds, indent, color, viewParams));
    if (!info->Colors.HeaderBackgroundColor)
        return Derive::PaintHeaderSeparator(canvas, bounds, indent, color, viewParams);
    // The indent is taken off both ends: bounds from 0 to 100 with an indent of 5 fill 5 to 95.
    // The color argument is used only by the inherited painter, as the skin brings its own.
    canvas->FillWithColor(TRect{bounds.Left + indent, bounds.Top, bounds.Right - indent, bounds.Bottom},
                          info->Colors.HeaderBackgroundColor->Value());
}

// --- Footer --------------------------------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintFooterFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides) const {
    SKIN_TABLE_OR(Derive::PaintFooterFrame(canvas, rect, sides));
    TdxSkinElement* panel = info->Grid.FooterPanel;
    if (!panel) return Derive::PaintFooterFrame(canvas, rect, sides);
    const TRect offset = ContentOffsetOf(panel);
    const int top = FooterFrameWidth();
    SaveClip(canvas);
    // Taking the inside out of the clip leaves a ring as thick as the panel's borders, so the
    // frame can be painted without touching the cells or background within it. The top thickness
    // comes from FooterFrameWidth() and the other three from the content offset.
    ExcludeFromClip(canvas, TRect{rect.Left + offset.Left, rect.Top + top, rect.Right - offset.Right,
                                  rect.Bottom - offset.Bottom});
    TRect r = rect;
    // A side that is not wanted is pushed out of rect by its own thickness, so the ring shows the
    // panel's plain inside there instead of an edge. The amounts must be the same as those in the
    // exclusion above, or part of the edge would remain.
    if (!(sides & bTop)) r.Top -= top;
    if (!(sides & bBottom)) r.Bottom += offset.Bottom;
    if (!(sides & bLeft)) r.Left -= offset.Left;
    if (!(sides & bRight)) r.Right += offset.Right;
    PaintSkinElement(canvas, panel, r);
    RestoreClip(canvas);
}

void TdxSkinLookAndFeelPainter::FooterOutline(TcxCanvas* canvas, const TRect& rect) const {
    SKIN_TABLE_OR(Derive::FooterOutline(canvas, rect));
    TdxSkinElement* panel = info->Grid.FooterPanel;
    if (!panel) return Derive::FooterOutline(canvas, rect);
    const TRect offset = ContentOffsetOf(panel);
    SaveClip(canvas);
    // The two exclusions decide what is seen of the panel. This one removes everything except the
    // right and bottom borders, and the next removes the row just above rect. The panel is painted
    // from that row on, so its first row is hidden across the width of rect, while its left border
    // lies in the columns before rect.Left.
    ExcludeFromClip(canvas, TRect{rect.Left, rect.Top, rect.Right - offset.Right, rect.Bottom - offset.Bottom});
    ExcludeFromClip(canvas, TRect{rect.Left, rect.Top - 1, rect.Right, rect.Top});
    PaintSkinElement(canvas, panel, TRect{rect.Left - offset.Left, rect.Top - 1, rect.Right, rect.Bottom});
    RestoreClip(canvas);
}

void TdxSkinLookAndFeelPainter::PaintFooterBackground(TcxCanvas* canvas, const TRect& rect,
                                                      const TcxStyleParams& viewParams) const {
    SKIN_TABLE_OR(Derive::PaintFooterBackground(canvas, rect, viewParams));
    TdxSkinElement* panel = info->Grid.FooterPanel;
    // A view with a background bitmap of its own takes precedence over the skin. A null bitmap and
    // an empty one both count as having none.
    if (!panel || (viewParams.Bitmap && !viewParams.Bitmap->Empty()))
        return Derive::PaintFooterBackground(canvas, rect, viewParams);
    const TRect offset = ContentOffsetOf(panel);
    // The panel is enlarged by its border thickness on all four sides, so its borders lie outside
    // rect and its inside covers the whole of it. The borders themselves are the work of
    // PaintFooterFrame.
    PaintSkinElement(canvas, panel,
                     TRect{rect.Left - offset.Left, rect.Top - FooterFrameWidth(), rect.Right + offset.Right,
                           rect.Bottom + offset.Bottom});
}

void TdxSkinLookAndFeelPainter::PaintFooterCell(TcxCanvas* canvas, const TRect& bounds, TcxAlignmentHorz alignHorz,
                                                TcxAlignmentVert alignVert, bool multiLine, const std::string& text,
                                                TFont* font, TColor textColor, TColor bkColor,
                                                const TcxDrawBackgroundEvent& onDrawBackground) const {
    // The inherited method runs with or without a skin, because the skin contributes just the
    // cell's picture beneath it. PaintSkinElement accepts a missing FooterCell, so testing the
    // table is enough.
    if (TdxSkinLookAndFeelPainterInfo* info = SkinInfo()) PaintSkinElement(canvas, info->Grid.FooterCell, bounds);
    Derive::PaintFooterCell(canvas, bounds, alignHorz, alignVert, multiLine, text, font, textColor, bkColor,
                            onDrawBackground);
}

void TdxSkinLookAndFeelPainter::PaintFooterCellFrame(TcxCanvas* canvas, const TRect& rect) const {
    SKIN_TABLE_OR(Derive::PaintFooterCellFrame(canvas, rect));
    // With a FooterCell element nothing is painted, because the cell's picture from
    // PaintFooterCell already includes its edge.
    if (!info->Grid.FooterCell) Derive::PaintFooterCellFrame(canvas, rect);
}

int TdxSkinLookAndFeelPainter::FooterCellFrameWidth() const {
    SKIN_TABLE_OR(Derive::FooterCellFrameWidth());
    if (!info->Grid.FooterCell) return Derive::FooterCellFrameWidth();
    const TRect o = ContentOffsetOf(info->Grid.FooterCell);
    // The caller gets one width for all four sides, so the largest is reported: offsets of 1, 2, 1
    // and 3 give 3. A smaller value would let content run over the thickest edge.
    return std::max({o.Left, o.Top, o.Right, o.Bottom});
}

bool TdxSkinLookAndFeelPainter::FooterCellsFirst() const { return false; }

// --- Group-by box, filter panel, indicator ----------------------------------------------

void TdxSkinLookAndFeelPainter::PaintGroupByBox(TcxCanvas* canvas, const TRect& rect, bool transparent,
                                                TColor color, TBitmap* bitmap) const {
    SKIN_TABLE_OR(Derive::PaintGroupByBox(canvas, rect, transparent, color, bitmap));
    // The transparent flag, the colour and the bitmap count only in the inherited painter. A skin
    // panel covers the box in the same way whatever their values.
    if (!PaintSkinElement(canvas, info->Grid.GridGroupPanel, rect))
        Derive::PaintGroupByBox(canvas, rect, transparent, color, bitmap);
}

void TdxSkinLookAndFeelPainter::PaintFilterPanel(TcxCanvas* canvas, const TRect& rect, bool transparent,
                                                 TColor color, TBitmap* bitmap) const {
    SKIN_TABLE_OR(Derive::PaintFilterPanel(canvas, rect, transparent, color, bitmap));
    if (!PaintSkinElement(canvas, info->Grid.GridFilterPanel, rect))
        Derive::PaintFilterPanel(canvas, rect, transparent, color, bitmap);
}

void TdxSkinLookAndFeelPainter::PaintFilterDropDownBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                                       bool filterActive) const {
    SKIN_TABLE_OR(Derive::PaintFilterDropDownBox(canvas, rect, state, filterActive));
    // The second picture marks a column whose filter is active, and the state picks the look
    // within either picture.
    if (!PaintSkinElement(canvas, info->Grid.FilterButtons[filterActive ? 1 : 0], rect, SkinElementState(state)))
        Derive::PaintFilterDropDownBox(canvas, rect, state, filterActive);
}

void TdxSkinLookAndFeelPainter::PaintFilterCloseBox(TcxCanvas* canvas, const TRect& rect,
                                                    TcxButtonState state) const {
    SKIN_TABLE_OR(Derive::PaintFilterCloseBox(canvas, rect, state));
    // This is the same element that PaintEditButton uses for kind 0, so a change to it in a skin
    // shows in both places. FilterCloseBoxSize measures it as well, which keeps the reserved space
    // and the painted box in step.
    if (!PaintSkinElement(canvas, info->Editors.CloseButton, rect, SkinElementState(state)))
        Derive::PaintFilterCloseBox(canvas, rect, state);
}

TPoint TdxSkinLookAndFeelPainter::FilterCloseBoxSize() const {
    SKIN_TABLE_OR(Derive::FilterCloseBoxSize());
    if (!info->Editors.CloseButton) return Derive::FilterCloseBoxSize();
    const TSize size = info->Editors.CloseButton->FrameSize();
    return TPoint{size.cx, size.cy};
}

namespace {

// The element at its frame size, centred in the rectangle.
void PaintCentred(TcxCanvas* canvas, TdxSkinElement* element, const TRect& rect, int imageIndex) {
    // The element must not be null here, as its size is read before PaintSkinElement could check
    // it. The division drops a half pixel: an image 9 wide in a rectangle 20 wide starts 5 from
    // the left. An image larger than the rectangle sticks out at the sides, since nothing clips
    // it.
    const TSize size = element->FrameSize();
    const int x = rect.Left + (rect.Width() - size.cx) / 2, y = rect.Top + (rect.Height() - size.cy) / 2;
    PaintSkinElement(canvas, element, TRect{x, y, x + size.cx, y + size.cy}, esNormal, imageIndex);
}

}  // namespace

void TdxSkinLookAndFeelPainter::PaintIndicatorGlyph(TcxCanvas* canvas, const TRect& rect, int kind) const {
    SKIN_TABLE_OR(Derive::PaintIndicatorGlyph(canvas, rect, kind));
    if (!info->Grid.IndicatorImages) return Derive::PaintIndicatorGlyph(canvas, rect, kind);
    if (kind <= 0) return;
    // Kind 1 is the first image, so the index is one less. Kinds of 3 and above share image 2,
    // which PaintIndicatorCustomizeMark also shows, while 0 and negative kinds have already left
    // without a glyph.
    PaintCentred(canvas, info->Grid.IndicatorImages, rect, std::min(kind, 3) - 1);
}

void TdxSkinLookAndFeelPainter::PaintIndicatorCustomizeMark(TcxCanvas* canvas, const TRect& rect,
                                                            TColor color) const {
    SKIN_TABLE_OR(Derive::PaintIndicatorCustomizeMark(canvas, rect, color));
    if (!info->Grid.IndicatorImages) return Derive::PaintIndicatorCustomizeMark(canvas, rect, color);
    PaintCentred(canvas, info->Grid.IndicatorImages, rect, 2);
}

void TdxSkinLookAndFeelPainter::PaintIndicatorCell(TcxCanvas* canvas, const TRect& rect, int kind, TColor bkColor,
                                                   const TcxDrawBackgroundEvent& onDrawBackground) const {
    // The background is a header that starts one frame width above the cell, so it overlaps the
    // bottom edge of whatever lies above. HeaderSidesFor drops just the top side for these
    // neighbours, which leaves the left, right and bottom edges in place.
    const TRect r{rect.Left, rect.Top - HeaderFrameWidth(), rect.Right, rect.Bottom};
    PaintHeader(canvas, r, r, 0, HeaderSidesFor(bTop | bBottom), foundation::cxbsNormal, platform::taLeftJustify,
                foundation::vaTop, false, false, "", nullptr, clNone, bkColor, onDrawBackground);
    // The glyph comes last because the header would cover it. It is centred in the cell itself and
    // not in the taller rectangle used for the background.
    PaintIndicatorGlyph(canvas, rect, kind);
}

void TdxSkinLookAndFeelPainter::PaintIndicatorCellEx(TcxCanvas* canvas, const TRect& rect, int kind, TColor bkColor,
                                                     const TcxDrawBackgroundEvent& onDrawBackground) const {
    PaintIndicatorCell(canvas, rect, kind, bkColor, onDrawBackground);
}

// --- Layout view ----------------------------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintLayoutViewItem(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                                    TcxBorders sides) const {
    SKIN_TABLE_OR(Derive::PaintLayoutViewItem(canvas, rect, state, sides));
    TdxSkinElement* item = info->Grid.LayoutViewItem;
    if (!item) return Derive::PaintLayoutViewItem(canvas, rect, state, sides);
    // Every state other than normal paints the whole element and ignores the sides, so a hot item
    // gets all four edges even if it shows none at rest.
    if (state != foundation::cxbsNormal) {
        PaintSkinElement(canvas, item, rect, SkinElementState(state));
        return;
    }
    // A resting item without sides gets no paint at all, not even the element's inside.
    if (sides == 0) return;
    // Only the sides in the set show their edge.
    const TRect m = item->Image().MarginsRect();
    TRect r = rect;
    // The image's own margins say how far to push an unwanted edge. A left margin of 3 moves the
    // picture 3 columns to the left, and the clip to rect set below cuts those columns off.
    if (!(sides & bLeft)) r.Left -= m.Left;
    if (!(sides & bTop)) r.Top -= m.Top;
    if (!(sides & bRight)) r.Right += m.Right;
    if (!(sides & bBottom)) r.Bottom += m.Bottom;
    SaveClip(canvas);
    canvas->NarrowClipRect(rect);
    PaintSkinElement(canvas, item, r, SkinElementState(state));
    RestoreClip(canvas);
}

void TdxSkinLookAndFeelPainter::PaintLayoutViewExpandButton(TcxCanvas* canvas, const TRect& rect,
                                                            TcxButtonState state, bool expanded) const {
    SKIN_TABLE_OR(Derive::PaintLayoutViewExpandButton(canvas, rect, state, expanded));
    // Image 0 is the expanded button and image 1 the collapsed one, the reverse of the order
    // PaintExpandBox uses.
    if (!PaintSkinElement(canvas, info->Grid.LayoutViewRecordExpandButton, rect, SkinElementState(state),
                          expanded ? 0 : 1))
        Derive::PaintLayoutViewExpandButton(canvas, rect, state, expanded);
}

void TdxSkinLookAndFeelPainter::PaintLayoutViewRecordCaption(TcxCanvas* canvas, const TRect& rect, int state,
                                                             int position) const {
    SKIN_TABLE_OR(Derive::PaintLayoutViewRecordCaption(canvas, rect, state, position));
    TdxSkinElement* caption = position >= 0 && position < 4
                                  ? info->Grid.LayoutViewRecordCaptions[static_cast<std::size_t>(position)]
                                  : nullptr;
    // A position outside 0 to 3 leaves the caption null, which makes PaintSkinElement return false
    // and leads to the inherited painter. States of 2 and above are painted as active, and lower
    // ones as normal.
    if (!PaintSkinElement(canvas, caption, rect, state >= 2 ? esActive : esNormal))
        Derive::PaintLayoutViewRecordCaption(canvas, rect, state, position);
}

void TdxSkinLookAndFeelPainter::PaintLayoutViewRecord(TcxCanvas* canvas, const TRect& rect, int position) const {
    SKIN_TABLE_OR(Derive::PaintLayoutViewRecord(canvas, rect, position));
    // Entry 4 serves every position outside 0 to 3. A record with an unknown position is therefore
    // still skinned, unlike its caption, which falls back.
    TdxSkinElement* record =
        info->Grid.LayoutViewRecords[static_cast<std::size_t>(position >= 0 && position < 4 ? position : 4)];
    if (!PaintSkinElement(canvas, record, rect)) Derive::PaintLayoutViewRecord(canvas, rect, position);
}

namespace {

const TdxSkinRectProperty* LayoutViewMeasure(const TdxSkinLookAndFeelPainterInfo& info, bool padding, int kind) {
    const TdxSkinGridEntries& g = info.Grid;
    // Both arrays must list the kinds in the same order, because one index serves either of them.
    // Kind 2, for example, is the tabbed group in both. An entry that the skin lacks stays null in
    // its place, so the kinds after it do not shift.
    const std::array<const TdxSkinRectProperty*, 6> paddings{
        g.LayoutViewGroupPadding,     g.LayoutViewGroupWithoutBordersPadding,     g.LayoutViewTabbedGroupPadding,
        g.LayoutViewRootGroupPadding, g.LayoutViewRootGroupWithoutBordersPadding, g.LayoutViewItemPadding};
    const std::array<const TdxSkinRectProperty*, 6> spacings{
        g.LayoutViewGroupSpacing,     g.LayoutViewGroupWithoutBordersSpacing,     g.LayoutViewTabbedGroupSpacing,
        g.LayoutViewRootGroupSpacing, g.LayoutViewRootGroupWithoutBordersSpacing, g.LayoutViewItemSpacing};
    // An unknown kind gives null, just as a missing entry does, so LayoutViewPadding and
    // LayoutViewSpacing need a single test before they use the inherited value.
    if (kind < 0 || kind >= 6) return nullptr;
    return (padding ? paddings : spacings)[static_cast<std::size_t>(kind)];
}

}  // namespace

TRect TdxSkinLookAndFeelPainter::LayoutViewPadding(int kind) const {
    SKIN_TABLE_OR(Derive::LayoutViewPadding(kind));
    const TdxSkinRectProperty* padding = LayoutViewMeasure(*info, true, kind);
    return padding ? padding->Rect() : Derive::LayoutViewPadding(kind);
}

TRect TdxSkinLookAndFeelPainter::LayoutViewSpacing(int kind) const {
    SKIN_TABLE_OR(Derive::LayoutViewSpacing(kind));
    const TdxSkinRectProperty* spacing = LayoutViewMeasure(*info, false, kind);
    return spacing ? spacing->Rect() : Derive::LayoutViewSpacing(kind);
}

// --- Group boxes and panels -------------------------------------------------------------

namespace {

// A position outside 0 to 3 gets the general panel frame. The result can still be null when the
// skin lacks the element, so callers have to test it.
TdxSkinElement* FrameOf(const TdxSkinLookAndFeelPainterInfo& info, int captionPosition) {
    return captionPosition >= 0 && captionPosition < 4
               ? info.Common.GroupPanelFrames[static_cast<std::size_t>(captionPosition)]
               : info.Common.GroupPanel;
}

// There is no general caption to match the general frame, so a position outside 0 to 3 gives null
// and callers end up with the inherited behaviour.
TdxSkinElement* CaptionOf(const TdxSkinLookAndFeelPainterInfo& info, int captionPosition) {
    return captionPosition >= 0 && captionPosition < 4
               ? info.Common.GroupPanelCaptions[static_cast<std::size_t>(captionPosition)]
               : nullptr;
}

}  // namespace

void TdxSkinLookAndFeelPainter::PaintGroupBoxContent(TcxCanvas* canvas, const TRect& rect, TcxBorders sides,
                                                     int captionPosition) const {
    PaintGroupBoxFrame(canvas, rect, sides, captionPosition, true);
}

void TdxSkinLookAndFeelPainter::PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides,
                                                   int captionPosition, bool enabled) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    TdxSkinElement* frame = info ? FrameOf(*info, captionPosition) : nullptr;
    TdxSkinElement* client = info ? info->Common.GroupPanelNoBorder : nullptr;
    // Frame and inside are painted as a pair, so a skin that lacks one of them uses neither. The
    // enabled flag has an effect only in the inherited painter.
    if (!frame || !client) return Derive::PaintGroupBoxFrame(canvas, rect, sides, captionPosition, enabled);
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    SaveClip(canvas);
    canvas->NarrowClipRect(rect);
    const TRect offset = ContentOffsetOf(frame);
    TdxSkinBorders& borders = frame->Borders();
    TRect inner = rect;
    // Each side in the set moves the inside in by the frame's content offset plus its thin border.
    // A side that is not in the set stays on the rectangle's edge, so the inside later covers the
    // place where the frame would have shown.
    if (sides & bLeft) inner.Left += offset.Left + borders.Left().Thin();
    if (sides & bTop) inner.Top += offset.Top + borders.Top().Thin();
    if (sides & bRight) inner.Right -= offset.Right + borders.Right().Thin();
    if (sides & bBottom) inner.Bottom -= offset.Bottom + borders.Bottom().Thin();
    // The order of these steps matters. The inside is painted first and then taken out of the
    // clip, so the frame can be painted at full size and still reach only the ring around it.
    // Without the exclusion the frame's middle would cover the inside.
    PaintSkinElement(canvas, client, inner);
    ExcludeFromClip(canvas, inner);
    PaintSkinElement(canvas, frame, rect);
    RestoreClip(canvas);
}

void TdxSkinLookAndFeelPainter::PaintGroupBoxCaption(TcxCanvas* canvas, const TRect& rect,
                                                     int captionPosition) const {
    SKIN_TABLE_OR(Derive::PaintGroupBoxCaption(canvas, rect, captionPosition));
    if (!PaintSkinElement(canvas, CaptionOf(*info, captionPosition), rect))
        Derive::PaintGroupBoxCaption(canvas, rect, captionPosition);
}

// A skin without a colour of its own for the box's inside gives the top
// caption's colour before the inherited one.
TColor TdxSkinLookAndFeelPainter::GroupBoxTextColor(bool enabled) const {
    SKIN_TABLE_OR(Derive::GroupBoxTextColor(enabled));
    TdxSkinElement* client = info->Common.GroupPanelNoBorder;
    if (client) return client->TextColor();
    TdxSkinElement* caption = CaptionOf(*info, controls::cxCaptionTop);
    return caption ? caption->TextColor() : Derive::GroupBoxTextColor(enabled);
}

TColor TdxSkinLookAndFeelPainter::GroupBoxCaptionTextColor(bool enabled, int captionPosition) const {
    SKIN_TABLE_OR(Derive::GroupBoxCaptionTextColor(enabled, captionPosition));
    // A box without a caption takes the colour of its inside. The test stands before the lookup,
    // so this case does not end in the inherited caption colour.
    if (captionPosition == controls::cxCaptionNone) return GroupBoxTextColor(enabled);
    TdxSkinElement* caption = CaptionOf(*info, captionPosition);
    return caption ? caption->TextColor() : Derive::GroupBoxCaptionTextColor(enabled, captionPosition);
}

void TdxSkinLookAndFeelPainter::PaintGroupBoxClient(TcxCanvas* canvas, const TRect& rect) const {
    SKIN_TABLE_OR(Derive::PaintGroupBoxClient(canvas, rect));
    if (!PaintSkinElement(canvas, info->Common.GroupPanelNoBorder, rect)) Derive::PaintGroupBoxClient(canvas, rect);
}

void TdxSkinLookAndFeelPainter::PaintPanelBorders(TcxCanvas* canvas, const TRect& rect) const {
    SKIN_TABLE_OR(Derive::PaintPanelBorders(canvas, rect));
    TdxSkinElement* panel = info->Common.GroupPanel;
    if (!panel) return Derive::PaintPanelBorders(canvas, rect);
    SaveClip(canvas);
    // With the content area out of the clip, the panel's middle is not drawn. This is what allows
    // PaintPanelBackground to call the method after filling the inside.
    ExcludeFromClip(canvas, foundation::DeflateRectByMargins(rect, ContentOffsetOf(panel)));
    PaintSkinElement(canvas, panel, rect);
    RestoreClip(canvas);
}

void TdxSkinLookAndFeelPainter::PaintPanelBackground(TcxCanvas* canvas, const TRect& rect, bool withBorders) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    // Without a skin this fills with the system's button face colour instead of calling the
    // inherited painter, and it returns before any borders are considered.
    if (!info || !info->Common.GroupPanelNoBorder) {
        canvas->FillWithColor(rect, platform::clBtnFace);
        return;
    }
    PaintSkinElement(canvas, info->Common.GroupPanelNoBorder, rect);
    if (withBorders) PaintPanelBorders(canvas, rect);
}

void TdxSkinLookAndFeelPainter::PaintGroupBoxBackground(TcxCanvas* canvas, platform::TControl* control,
                                                        const TRect& rect, TColor color1, TColor color2,
                                                        bool withBorder) const {
    SKIN_TABLE_OR(Derive::PaintGroupBoxBackground(canvas, control, rect, color1, color2, withBorder));
    // The control and the two colours are not used once there is a skin table. A table without an
    // inside element leads to the plain fill in PaintPanelBackground, not to the inherited
    // painter.
    PaintPanelBackground(canvas, rect, withBorder);
}

void TdxSkinLookAndFeelPainter::PaintGroupBoxExpandButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                                          bool expanded,
                                                          foundation::TcxArrowPointing pointing) const {
    SKIN_TABLE_OR(Derive::PaintGroupBoxExpandButton(canvas, rect, state, expanded, pointing));
    TdxSkinElement* button = info->Common.GroupExpandButton;
    if (!button) return Derive::PaintGroupBoxExpandButton(canvas, rect, state, expanded, pointing);
    // Left and right give the turn passed to RotateBitmap. Any other pointing counts as 0 and is
    // painted straight onto the canvas, without a picture in between.
    const int rotation = pointing == foundation::apLeft ? 1 : pointing == foundation::apRight ? 2 : 0;
    if (rotation == 0) {
        PaintSkinElement(canvas, button, rect, SkinElementState(state), expanded ? 0 : 1);
        return;
    }
    // Drawn upright into a picture as wide as the rectangle is high, then
    // turned into place.
    const int w = rect.Height(), h = rect.Width();
    if (w <= 0 || h <= 0) return;
    std::unique_ptr<platform::TBitmap> picture =
        RenderSkinElement(button, w, h, SkinElementState(state), expanded ? 0 : 1);
    // The turn swaps the sides. For a rectangle 12 wide and 30 high the picture starts as 30 by 12
    // and ends as 12 by 30, which is why the source rectangle below is given in the rectangle's
    // own width and height.
    foundation::RotateBitmap(picture.get(), rotation, false);
    foundation::DrawAlphaBitmap(foundation::CanvasDC(canvas), picture.get(), rect, 255, false,
                                TRect{0, 0, rect.Width(), rect.Height()});
}

bool TdxSkinLookAndFeelPainter::IsGroupBoxTransparent(bool caption, int captionPosition) const {
    SKIN_TABLE_OR(Derive::IsGroupBoxTransparent(caption, captionPosition));
    TdxSkinElement* element = caption ? CaptionOf(*info, captionPosition) : FrameOf(*info, captionPosition);
    // The answer concerns the very element that would be painted, since caption and frame can
    // differ in their use of alpha. An element with alpha needs its background painted beforehand.
    return element ? element->IsAlphaUsed() : Derive::IsGroupBoxTransparent(caption, captionPosition);
}

TRect TdxSkinLookAndFeelPainter::GroupBoxFrameWidths(bool hasCaption, int captionPosition) const {
    SKIN_TABLE_OR(Derive::GroupBoxFrameWidths(hasCaption, captionPosition));
    TdxSkinElement* element = hasCaption ? CaptionOf(*info, captionPosition) : FrameOf(*info, captionPosition);
    // With a caption the widths come from the caption's element and otherwise from the frame's. A
    // caption position outside 0 to 3 has no caption element and so gives the inherited widths.
    return element ? ContentOffsetOf(element) : Derive::GroupBoxFrameWidths(hasCaption, captionPosition);
}

// --- Calendar and clock -------------------------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintMonthCaption(TcxCanvas* canvas, const TRect& rect, const std::string& text,
                                                  TcxBorders neighbours, const TcxStyleParams& viewParams,
                                                  int arrows, TcxBorders sides) const {
    SKIN_TABLE_OR(Derive::PaintMonthCaption(canvas, rect, text, neighbours, viewParams, arrows, sides));
    if (!info->Common.Header)
        return Derive::PaintMonthCaption(canvas, rect, text, neighbours, viewParams, arrows, sides);
    // The caption is a centred header, so PaintHeader brings the skin, the clipping and the shared
    // edges. The arrows follow because the header would paint over them, and they take the same
    // text colour.
    PaintHeader(canvas, rect, rect, neighbours, HeaderSidesFor(neighbours), foundation::cxbsNormal,
                platform::taCenter, foundation::vaCenter, false, false, text, viewParams.Font, HeaderTextColor(),
                viewParams.Color);
    foundation::PaintMonthArrows(canvas, rect, HeaderFrameWidth(), arrows, HeaderTextColor());
}

void TdxSkinLookAndFeelPainter::PaintClock(TcxCanvas* canvas, const TRect& rect, platform::TDateTime time,
                                           TColor bkColor) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    TdxSkinElement* face = info ? info->Editors.ClockFace : nullptr;
    TdxSkinElement* glass = info ? info->Editors.ClockGlass : nullptr;
    if (!face || !glass) return Derive::PaintClock(canvas, rect, time, bkColor);
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0) return;
    // The clock is put together in a picture of its own and copied in one step, so the canvas
    // never shows it half drawn.
    platform::TBitmap picture;
    picture.SetPixelFormat(platform::pf32bit);
    picture.SetSize(w, h);
    TcxCanvas pc(picture.Canvas());
    const TRect all{0, 0, w, h};
    // The final copy replaces pixels and does not blend, so any part the face leaves transparent
    // needs its background colour now.
    pc.FillWithColor(all, bkColor);
    face->PaintElement(pc.DCHandle(), all);

    constexpr double Pi = std::numbers::pi;
    constexpr TColor Outline = 0x00808000;
    const TColor color = face->TextColor();
    // The halves are whole-number divisions made before the conversion to double: a width of 101
    // gives a centre of 50 and a radius of 48. The 2 taken off keeps the drawing clear of the rim.
    // Separate radii let the hands follow an oval clock.
    const double cx = w / 2, cy = h / 2, rx = w / 2 - 2, ry = h / 2 - 2;
    auto at = [&](double x, double y) { return TPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))}; };
    // A hand is a four-cornered figure with a tip, a corner on either side of the centre and a
    // short tail opposite the tip. Length and tail are shares of the radius, but the width is in
    // pixels, so a larger clock has longer hands of the same thickness.
    auto hand = [&](double a, double length, double tail, double width) {
        const TPoint tip = at(cx + length * rx * std::cos(a), cy + length * ry * std::sin(a));
        const double half = width / 2;
        pc.CurrentPen()->SetColor(Outline);
        pc.CurrentBrush()->SetStyle(platform::bsSolid);
        pc.CurrentBrush()->SetColor(color);
        pc.DrawPolygon({tip, at(cx + half * std::cos(a + Pi / 2), cy + half * std::sin(a + Pi / 2)),
                        at(cx + tail * rx * std::cos(a + Pi), cy + tail * ry * std::sin(a + Pi)),
                        at(cx + half * std::cos(a + 3 * Pi / 2), cy + half * std::sin(a + 3 * Pi / 2))});
        pc.PutPixel(tip.X, tip.Y, Outline);
    };
    int hour = 0, minute = 0, second = 0, msec = 0;
    platform::DecodeTime(time, hour, minute, second, msec);
    // Angle 0 points right and y grows downwards, so angles run clockwise and a quarter turn must
    // come off for 12 to be at the top. For the hour hand that is 10800 of 43200 seconds: 3:00
    // gives 0 and points right, while 12:00 gives minus a quarter turn and points up. The
    // remainder by 12 makes 15:00 the same as 3:00.
    hand(((hour % 12) * 3600 + minute * 60 + second - 10800) * 2 * Pi / 43200, 0.75, 0.15, 9);
    // The quarter turn is 900 of 3600 seconds here, so half past gives 900 and points straight
    // down. Counting the seconds lets the hand creep between the minutes. It is drawn after the
    // hour hand and therefore lies above it.
    hand((minute * 60 + second - 900) * 2 * Pi / 3600, 0.85, 0.2, 7);
    // With 60 steps to a turn the quarter is 15. This hand is a plain line from the centre,
    // without tail or outline.
    const double s = (second - 15) * 2 * Pi / 60;
    pc.CurrentPen()->SetColor(color);
    pc.MoveToPoint(static_cast<int>(cx), static_cast<int>(cy));
    const TPoint end = at(cx + 0.9 * rx * std::cos(s), cy + 0.9 * ry * std::sin(s));
    pc.LineToPoint(end.X, end.Y);

    // The glass has to come after all the hands, as it lies over them, and before the copy that
    // brings the picture to the canvas.
    glass->PaintElement(pc.DCHandle(), all);
    platform::BitBlt(foundation::CanvasDC(canvas), rect.Left, rect.Top, w, h, pc.DCHandle(), 0, 0, platform::SRCCOPY);
}

// --- Scheduler step buttons ------------------------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintStepNavigatorButton(TcxCanvas* canvas, const TRect& rect,
                                                         TcxButtonState state) const {
    SKIN_TABLE_OR(Derive::PaintStepNavigatorButton(canvas, rect, state));
    if (!PaintSkinElement(canvas, info->Editors.EditorButton, rect, SkinElementState(state)))
        Derive::PaintStepNavigatorButton(canvas, rect, state);
}

void TdxSkinLookAndFeelPainter::PaintStepButtonFace(TcxCanvas* canvas, const TRect& rect, const TRect& arrowRect,
                                                    bool isNext, TcxButtonState state) const {
    SKIN_TABLE_OR(Derive::PaintStepButtonFace(canvas, rect, arrowRect, isNext, state));
    TdxSkinElement* button = info->Scheduler.NavButtons[isNext ? 1 : 0];
    if (!button) return Derive::PaintStepButtonFace(canvas, rect, arrowRect, isNext, state);
    TRect wide = rect;
    // The picture goes one column past the rectangle, on the right for the next button and on the
    // left for the previous one. The clip set below cuts that column off, so the button has no
    // outer line on that side.
    if (isNext) ++wide.Right; else --wide.Left;
    SaveClip(canvas);
    canvas->NarrowClipRect(rect);
    PaintSkinElement(canvas, button, wide, SkinElementState(state));
    // The arrow takes the same state as the button and is held inside the same clip. A skin
    // without an arrow still shows the button, because PaintSkinElement does nothing for a null
    // element.
    PaintSkinElement(canvas, info->Scheduler.NavButtonArrows[isNext ? 1 : 0], arrowRect, SkinElementState(state));
    RestoreClip(canvas);
}

void TdxSkinLookAndFeelPainter::StepButtonMetrics(bool isNext, TRect& frameWidths, bool& hasText,
                                                  TSize& arrowSize) const {
    SKIN_TABLE_OR(Derive::StepButtonMetrics(isNext, frameWidths, hasText, arrowSize));
    TdxSkinElement* button = info->Scheduler.NavButtons[isNext ? 1 : 0];
    TdxSkinElement* arrow = info->Scheduler.NavButtonArrows[isNext ? 1 : 0];
    // Both elements are needed before any output is set, so the three results come either all from
    // the skin or all from the inherited method.
    if (!button || !arrow) return Derive::StepButtonMetrics(isNext, frameWidths, hasText, arrowSize);
    frameWidths = ContentOffsetOf(button);
    arrowSize = arrow->FrameSize();
    // Room for text depends on the button having an image of its own.
    hasText = !button->Image().IsEmpty();
}

TColor TdxSkinLookAndFeelPainter::StepButtonTextColor(bool isNext, TcxButtonState state, TColor defaultColor) const {
    SKIN_TABLE_OR(Derive::StepButtonTextColor(isNext, state, defaultColor));
    TdxSkinElement* button = info->Scheduler.NavButtons[isNext ? 1 : 0];
    if (!button) return Derive::StepButtonTextColor(isNext, state, defaultColor);
    const TColor color = button->TextColorForState(state);
    // An element that answers clDefault has no colour for this state, so the caller's default is
    // used.
    return color == clDefault ? defaultColor : color;
}

void TdxSkinLookAndFeelPainter::LayoutStepButton(bool isNext, bool hasText, int minHeight, int maxHeight,
                                                 const TRect& bounds, TRect& textRect, TRect& arrowRect) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    TdxSkinElement* button = info ? info->Scheduler.NavButtons[isNext ? 1 : 0] : nullptr;
    // A least width of 0 stands for no skin or no button and leaves the bounds as they came. The
    // inherited method does the layout in every case; the skin can only hand it wider bounds.
    const int least = button ? button->MinSize().Width() : 0;
    TRect r = bounds;
    if (least > 0 && r.Width() < least) {
        // The button grows away from the side it is attached to. With bounds from 0 to 20 and a
        // least width of 30, the next button runs from -10 to 20 and the previous one from 0 to
        // 30. The text and arrow rectangles can therefore lie outside the caller's bounds.
        if (isNext) r.Left = r.Right - least; else r.Right = r.Left + least;
    }
    Derive::LayoutStepButton(isNext, hasText, minHeight, maxHeight, r, textRect, arrowRect);
}

TRect TdxSkinLookAndFeelPainter::ProgressStripInsets() const {
    SKIN_TABLE_OR(Derive::ProgressStripInsets());
    // The insets belong to the horizontal border, the same element that PaintProgressStrip paints,
    // so a chunk laid out with them fits inside it.
    return info->Editors.ProgressBorder ? ContentOffsetOf(info->Editors.ProgressBorder) : Derive::ProgressStripInsets();
}

// --- Print preview -----------------------------------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintPrintPreviewBackground(TcxCanvas* canvas, const TRect& rect) const {
    SKIN_TABLE_OR(Derive::PaintPrintPreviewBackground(canvas, rect));
    TdxSkinElement* background = info->PrintingSystem.PreviewBackground;
    if (!background) return Derive::PaintPrintPreviewBackground(canvas, rect);
    background->EnableCache(true);
    PaintSkinElement(canvas, background, rect);
}

void TdxSkinLookAndFeelPainter::PaintPrintPage(TcxCanvas* canvas, const TRect& rect, const TRect& contentRect,
                                               int frameKind, bool selected) const {
    SKIN_TABLE_OR(Derive::PaintPrintPage(canvas, rect, contentRect, frameKind, selected));
    TdxSkinElement* border = info->PrintingSystem.PageBorder;
    if (!border) return Derive::PaintPrintPage(canvas, rect, contentRect, frameKind, selected);
    SaveClip(canvas);
    // The white fill must come before the content is taken out of the clip, or nothing of it would
    // appear. On a page that is not selected the content area is left untouched.
    if (selected) canvas->FillWithColor(contentRect, 0x00FFFFFF);
    ExcludeFromClip(canvas, contentRect);
    // Only the part outside contentRect can still be painted, so the border does not cover the
    // page's content. Every frameKind other than 0 gives the active look.
    PaintSkinElement(canvas, border, rect, frameKind == 0 ? esNormal : esActive);
    RestoreClip(canvas);
}

TRect TdxSkinLookAndFeelPainter::PrintPageIndents() const {
    SKIN_TABLE_OR(Derive::PrintPageIndents());
    // These are the offsets of the border that PaintPrintPage paints, so a content rectangle set
    // in by them leaves just the border's own strip around the page.
    return info->PrintingSystem.PageBorder ? ContentOffsetOf(info->PrintingSystem.PageBorder)
                                           : Derive::PrintPageIndents();
}

}  // namespace skins
