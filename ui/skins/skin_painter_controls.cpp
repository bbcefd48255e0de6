// The skinned look-and-feel painter's common controls: control borders and
// window content, buttons and navigator, editor buttons, check boxes and
// radio buttons, expand boxes, scroll bars, size grip, splitters, label
// lines, progress and track bars.
#include <algorithm>
#include <vector>

#include "platform/forms/bitmap.h"
#include "ui/foundation/core/bitmap_pixels.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/alpha_drawing.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/skins/skin_painter.h"
#include "ui/skins/skin_painter_support.h"

namespace skins {

using foundation::TcxButtonState;
using foundation::TcxCanvas;
using platform::TRect;
using platform::TSize;

namespace {

// The element with its alpha, turned grey (alpha kept) and blended onto
// the canvas.
void PaintGreyed(TcxCanvas* canvas, TdxSkinElement* element, const TRect& rect, int imageIndex) {
    const int w = rect.Width(), h = rect.Height();
    // An empty rectangle leaves here, so no picture of zero or negative size is ever requested
    // below.
    if (w <= 0 || h <= 0) return;
    // The element is rendered in its normal state, and the grey look comes entirely from the loop
    // below. The picture has exactly the target's size, so the blend at the end does not stretch
    // it.
    std::unique_ptr<platform::TBitmap> picture = RenderSkinElement(element, w, h, esNormal, imageIndex);
    foundation::TRGBColors pixels;
    foundation::GetBitmapPixels(*picture, pixels, true);
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24, r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        // Alpha counts twice among five parts. With premultiplied colours alpha is the value white
        // would have in this pixel, so the grey is lifted towards white: opaque pure red gives
        // (510 + 255 + 0 + 0) / 5 = 153 instead of 85. The cap matters when a channel is above its
        // alpha; a grey larger than alpha would no longer be a valid premultiplied colour.
        const std::uint32_t grey = std::min<std::uint32_t>((2 * a + r + g + b) / 5, a);
        p = a << 24 | grey << 16 | grey << 8 | grey;
    }
    // The loop changed only the array, so the pixels have to go back into the picture before it is
    // blended.
    foundation::PutBitmapPixels(*picture, pixels, true);
    foundation::DrawAlphaBitmap(foundation::CanvasDC(canvas), picture.get(), rect, 255, false, TRect{0, 0, w, h});
}

}  // namespace

// --- Borders and window content ---------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintFrame(TcxCanvas* canvas, const TRect& rect) const {
    // The macro declares `info` and may return from the method, so it has to stand before any
    // drawing, and `info` is not null after it. Methods that test the table together with an
    // element call SkinInfo() themselves instead.
    SKIN_TABLE_OR(Derive::PaintFrame(canvas, rect));
    if (!info->Colors.ContainerBorderColor) return Derive::PaintFrame(canvas, rect);
    canvas->FrameBorders(rect, info->Colors.ContainerBorderColor->Value());
}

void TdxSkinLookAndFeelPainter::PaintWindowBackground(TcxCanvas* canvas, const TRect& rect) const {
    SKIN_TABLE_OR(Derive::PaintWindowBackground(canvas, rect));
    // A table can exist without this entry, so the entry needs a test of its own. Just the
    // element's flat colour is used here; none of its images is painted.
    if (!info->Form.FormContent) return Derive::PaintWindowBackground(canvas, rect);
    canvas->FillWithColor(rect, info->Form.FormContent->Color());
}

void TdxSkinLookAndFeelPainter::PaintLayoutControlBackground(TcxCanvas* canvas, const TRect& rect) const {
    canvas->FillWithColor(rect, LayoutControlColor());
}

// --- Buttons ----------------------------------------------------------------------

int TdxSkinLookAndFeelPainter::ButtonFrameWidth(TcxButtonState state) const {
    SKIN_TABLE_OR(Derive::ButtonFrameWidth(state));
    // A skinned button carries its border inside its picture, so there is no separate frame to
    // measure. PaintButton keeps the caption off that border by using the element's content
    // offset.
    return info->Common.Button ? 0 : Derive::ButtonFrameWidth(state);
}

// With a skin button the element supplies face and border together, so withFrame, color and
// buttonKind have an effect only in the inherited painter. The caption is laid over the face
// afterwards.
void TdxSkinLookAndFeelPainter::PaintButton(TcxCanvas* canvas, const TRect& rect, const std::string& caption,
                                            TcxButtonState state, bool withFrame, TColor color, TColor textColor,
                                            bool wordWrap, int buttonKind) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    TdxSkinElement* button = info ? info->Common.Button : nullptr;
    if (!button)
        return Derive::PaintButton(canvas, rect, caption, state, withFrame, color, textColor, wordWrap, buttonKind);
    PaintSkinElement(canvas, button, rect, SkinElementState(state));
    TRect r = foundation::DeflateRectByMargins(rect, ContentOffsetOf(button));
    // The default colour is resolved after the fallback test, so the inherited painter still
    // receives the caller's value unchanged.
    if (textColor == clDefault) textColor = ButtonGlyphColor(state, clDefault);
    // An odd height gives up its bottom row, which lets the vertical centring halve a whole
    // number. A result below 18 then gains a row at the top: 17 becomes 16 and then 17 again, but
    // one row higher than before. The order of the two steps matters for that outcome.
    if (r.Height() % 2 != 0) --r.Bottom;
    if (r.Height() < 18) --r.Top;
    // The face is already painted and stays where it is, so a pressed button shows just its
    // caption moved, by the same distance on both axes.
    if (state == foundation::cxbsPressed) platform::OffsetRect(&r, ButtonPressedShift(), ButtonPressedShift());
    if (!caption.empty())
        foundation::PaintText(canvas, caption, r,
                              foundation::cxShowPrefix | foundation::cxAlignHCenter | foundation::cxAlignVCenter |
                                  (wordWrap ? foundation::cxWordBreak : foundation::cxSingleLine),
                              state != foundation::cxbsDisabled, nullptr, textColor);
}

TRect TdxSkinLookAndFeelPainter::ButtonGroupFrameWidths(int buttonCount, int buttonIndex) const {
    SKIN_TABLE_OR(Derive::ButtonGroupFrameWidths(buttonCount, buttonIndex));
    if (!info->Editors.EditorButton) return Derive::ButtonGroupFrameWidths(buttonCount, buttonIndex);
    // The frame is the room left over when a navigator glyph is centred in an editor button. A
    // button of 20 by 18 with a glyph of 10 by 10 gives 5 across and 4 down. An odd difference
    // loses its last pixel in the division. The count and index of the buttons matter only to the
    // inherited method.
    const TSize button = info->Editors.EditorButton->FrameSize(), glyph = NavigatorGlyphExtent();
    const int across = (button.cx - glyph.cx) / 2, down = (button.cy - glyph.cy) / 2;
    return TRect{across, down, across, down};
}

void TdxSkinLookAndFeelPainter::PaintGroupedButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, int,
                                                   int, TColor) const {
    // A grouped button is an editor button of kind 2 at position 1, so when the skin merges
    // borders it grows on its right side. PaintEditButton also handles the fallback, which is why
    // there is no test here.
    PaintEditButton(canvas, rect, 2, state, 1);
}

void TdxSkinLookAndFeelPainter::PaintButtonGroupFrame(TcxCanvas*, const TRect&, bool, bool) const {}

void TdxSkinLookAndFeelPainter::PaintNavigatorGlyph(TcxCanvas* canvas, platform::TCustomImageList* images,
                                                    int imageIndex, const TRect& rect, bool enabled,
                                                    bool userGlyphs) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    TdxSkinElement* glyphs = info ? info->Editors.Navigator : nullptr;
    TdxSkinElement* more = info ? info->Editors.NavigatorVert : nullptr;
    // Both glyph elements must exist before either is used, because the index may run on from the
    // first into the second. The image list is read only by the inherited painter, so the user's
    // own glyphs go there.
    if (userGlyphs || !glyphs || !more)
        return Derive::PaintNavigatorGlyph(canvas, images, imageIndex, rect, enabled, userGlyphs);
    // The two elements count as one run of images. If the first holds 10, index 9 stays in it and
    // index 12 becomes image 2 of the second. The subtraction must come before `glyphs` changes,
    // or it would use the second element's count.
    if (imageIndex >= glyphs->ImageCount()) {
        imageIndex -= glyphs->ImageCount();
        glyphs = more;
    }
    if (enabled)
        PaintSkinElement(canvas, glyphs, rect, esNormal, imageIndex);
    else
        PaintGreyed(canvas, glyphs, rect, imageIndex);
}

TSize TdxSkinLookAndFeelPainter::NavigatorGlyphExtent() const {
    SKIN_TABLE_OR(Derive::NavigatorGlyphExtent());
    return info->Editors.Navigator ? info->Editors.Navigator->FrameSize() : Derive::NavigatorGlyphExtent();
}

// --- Editor buttons ---------------------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintEditButton(TcxCanvas* canvas, const TRect& rect, int buttonKind,
                                                TcxButtonState state, int position) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    // Both faces are required whichever one this kind uses, so skinned and inherited editor
    // buttons do not appear side by side because one face is absent.
    if (!info || !info->Editors.CloseButton || !info->Editors.EditorButton)
        return Derive::PaintEditButton(canvas, rect, buttonKind, state, position);
    const TdxSkinEditorsEntries& e = info->Editors;
    // The clip allows the face to be painted larger than the rectangle below, with the surplus cut
    // off. The saved clip is restored at the very end, so a return added in between would leave
    // the canvas clipped.
    SaveClip(canvas);
    canvas->NarrowClipRect(rect);
    TdxSkinElement* face = buttonKind == 0 ? e.CloseButton : e.EditorButton;
    TRect r = rect;
    const bool merged = e.EditButtonMergeBorders;
    // A merged button covers the editor's border on its side.
    if (merged) {
        // The added pixels lie outside the clip, so the face loses its outermost line there. At
        // position 0 a rectangle from 10, 0 to 27, 20 becomes 9, -1 to 27, 21; at another position
        // the right side grows instead of the left.
        --r.Top, ++r.Bottom;
        if (position == 0) --r.Left; else ++r.Right;
    }
    PaintSkinElement(canvas, face, r, SkinElementState(state));
    const TRect offset = ContentOffsetOf(face);
    TRect area = foundation::DeflateRectByMargins(r, offset);
    if (merged) {
        // The merged side gets its content offset back except for one pixel. As r.Left is
        // rect.Left - 1 here, adding the offset and taking off offset - 1 lands exactly on
        // rect.Left, and the right side works out the same way. The glyph area therefore reaches
        // the visible edge on that side.
        if (position == 0) area.Left -= offset.Left - 1; else area.Right += offset.Right - 1;
    }
    if (buttonKind == 3) {
        // Kind 3 is drawn as three squares with gaps of 2, so the run is 3 * s + 4 wide. In an
        // area 16 wide s is 2 and the run is 10, which puts the squares at 3, 7 and 11 and leaves
        // 3 free on either side.
        const int s = area.Width() >= 12 ? 2 : 1;
        const int x = area.Left + (area.Width() - (3 * s + 4)) / 2, y = area.Top + (area.Height() - s) / 2;
        for (int i = 0; i < 3; ++i) {
            const int left = x + i * (s + 2);
            canvas->FillWithColor(TRect{left, y, left + s, y + s}, e.EditorButton->TextColor());
        }
    } else if (buttonKind >= 0 && buttonKind < 8) {
        // A kind without a glyph, or one outside 0 to 7, leaves the bare face. The glyph is
        // painted in its normal state whatever the button's state is, so hot and pressed show in
        // the face alone.
        if (TdxSkinElement* glyph = e.EditButtonGlyphs[static_cast<std::size_t>(buttonKind)])
            glyph->Glyph().PaintImage(foundation::CanvasDC(canvas), area, 0, esNormal);
    }
    RestoreClip(canvas);
}

TSize TdxSkinLookAndFeelPainter::EditButtonExtent() const {
    SKIN_TABLE_OR(Derive::EditButtonExtent());
    return info->Editors.EditorButton ? info->Editors.EditorButton->FrameSize() : Derive::EditButtonExtent();
}

int TdxSkinLookAndFeelPainter::EditButtonContentOffset() const { return 1; }

// --- Check boxes, radio buttons, expand boxes --------------------------------------

void TdxSkinLookAndFeelPainter::PaintCheckBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                              foundation::TcxCheckBoxState checkState) const {
    SKIN_TABLE_OR(Derive::PaintCheckBox(canvas, rect, state, checkState));
    // PaintSkinElement returns false and draws nothing without an element, so its result doubles
    // as the test for the fallback. The check state's number is used as the image index, so the
    // order of that enumeration must match the order of the images.
    if (!PaintSkinElement(canvas, info->Editors.Checkbox, rect, SkinElementState(state), static_cast<int>(checkState)))
        Derive::PaintCheckBox(canvas, rect, state, checkState);
}

TSize TdxSkinLookAndFeelPainter::CheckSize() const {
    SKIN_TABLE_OR(Derive::CheckSize());
    return info->Editors.Checkbox ? info->Editors.Checkbox->FrameSize() : Derive::CheckSize();
}

void TdxSkinLookAndFeelPainter::PaintRadioButton(TcxCanvas* canvas, int x, int y, TcxButtonState state, bool checked,
                                                 bool emphasised, TColor bkColor, bool emphasisedWhenEnabled) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    TdxSkinElement* radio = info ? info->Editors.RadioButton : nullptr;
    if (!radio)
        return Derive::PaintRadioButton(canvas, x, y, state, checked, emphasised, bkColor, emphasisedWhenEnabled);
    const TSize size = radio->FrameSize();
    // The caller gives just a corner. The size is the one RadioButtonExtent reports, so space
    // reserved with that method fits what is painted here.
    const TRect r{x, y, x + size.cx, y + size.cy};
    // The fill goes under the element and shows wherever the element is transparent. With
    // clDefault the canvas keeps what it already has there.
    if (bkColor != clDefault) canvas->FillWithColor(r, bkColor);
    PaintSkinElement(canvas, radio, r, SkinElementState(state), checked ? 1 : 0);
}

TSize TdxSkinLookAndFeelPainter::RadioButtonExtent() const {
    SKIN_TABLE_OR(Derive::RadioButtonExtent());
    return info->Editors.RadioButton ? info->Editors.RadioButton->FrameSize() : Derive::RadioButtonExtent();
}

void TdxSkinLookAndFeelPainter::PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                               TColor color) const {
    SKIN_TABLE_OR(Derive::PaintExpandBox(canvas, rect, expanded, color));
    // Image 1 is the expanded box and image 0 the collapsed one. The layout view's expand button
    // numbers its two images the other way round.
    if (!PaintSkinElement(canvas, info->Grid.PlusMinus, rect, esNormal, expanded ? 1 : 0))
        Derive::PaintExpandBox(canvas, rect, expanded, color);
}

void TdxSkinLookAndFeelPainter::PaintSmallExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                                    TColor frameColor, TColor color) const {
    SKIN_TABLE_OR(Derive::PaintSmallExpandBox(canvas, rect, expanded, frameColor, color));
    if (!PaintSkinElement(canvas, info->Grid.PlusMinus, rect, esNormal, expanded ? 1 : 0))
        Derive::PaintSmallExpandBox(canvas, rect, expanded, frameColor, color);
}

int TdxSkinLookAndFeelPainter::ExpandBoxExtent() const {
    SKIN_TABLE_OR(Derive::ExpandBoxExtent());
    return info->Grid.PlusMinus ? info->Grid.PlusMinus->FrameSize().cy : Derive::ExpandBoxExtent();
}

// --- Scroll bars and size grip ---------------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect,
                                                   foundation::TcxScrollBarPaintPart part,
                                                   TcxButtonState state) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    TdxSkinScrollInfo* entry = info ? info->ScrollBarParts(horizontal ? 1 : 0, part) : nullptr;
    // An entry pairs an element with an image number, so parts can share one element. The fallback
    // is tested before the page parts at rest are skipped, so without a skin those parts still
    // reach the inherited painter.
    if (!entry || !entry->Element()) return Derive::PaintScrollBarPart(canvas, horizontal, rect, part, state);
    // The background shows through a page part at rest.
    if ((part == foundation::sppPageUp || part == foundation::sppPageDown) && state == foundation::cxbsNormal) return;
    PaintSkinElement(canvas, entry->Element(), rect, SkinElementState(state), entry->ImageIndex());
}

void TdxSkinLookAndFeelPainter::PaintScrollBarBackground(TcxCanvas* canvas, const TRect& rect,
                                                         bool horizontal) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    // The page-up part stands for the whole background, painted in the normal state with image 0.
    // Nothing here switches its cache off again, so the setting stays on the element after this
    // call.
    TdxSkinScrollInfo* entry = info ? info->ScrollBarParts(horizontal ? 1 : 0, foundation::sppPageUp) : nullptr;
    if (!entry || !entry->Element()) return Derive::PaintScrollBarBackground(canvas, rect, horizontal);
    entry->Element()->EnableCache(true);
    PaintSkinElement(canvas, entry->Element(), rect);
}

int TdxSkinLookAndFeelPainter::ThumbMinimum(bool vertical) const {
    SKIN_TABLE_OR(Derive::ThumbMinimum(vertical));
    TdxSkinElement* thumb = vertical ? info->Common.ScrollThumbVert : info->Common.ScrollThumbHorz;
    if (!thumb) return Derive::ThumbMinimum(vertical);
    // The minimum is the thumb's natural length along the bar, which is its height on a vertical
    // bar and its width on a horizontal one.
    return vertical ? thumb->FrameSize().cy : thumb->FrameSize().cx;
}

TSize TdxSkinLookAndFeelPainter::SizeGripExtent() const {
    SKIN_TABLE_OR(Derive::SizeGripExtent());
    return info->Common.SizeGrip ? info->Common.SizeGrip->FrameSize() : Derive::SizeGripExtent();
}

void TdxSkinLookAndFeelPainter::PaintSizeGrip(TcxCanvas* canvas, const TRect& rect, TColor bkColor,
                                              int corner) const {
    SKIN_TABLE_OR(Derive::PaintSizeGrip(canvas, rect, bkColor, corner));
    if (!info->Common.SizeGrip) return Derive::PaintSizeGrip(canvas, rect, bkColor, corner);
    // The background goes first so that it shows through any transparent part of the grip.
    canvas->FillWithColor(rect, bkColor);
    PaintSkinElement(canvas, info->Common.SizeGrip, rect);
}

// --- Splitters and lines -------------------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintSplitter(TcxCanvas* canvas, const TRect& rect, bool highlighted, bool hot,
                                              bool horizontal) const {
    SKIN_TABLE_OR(Derive::PaintSplitter(canvas, rect, highlighted, hot, horizontal));
    if (!PaintSkinElement(canvas, info->Common.Splitters[horizontal ? 1 : 0], rect, hot ? esHot : esNormal))
        Derive::PaintSplitter(canvas, rect, highlighted, hot, horizontal);
}

TSize TdxSkinLookAndFeelPainter::SplitterExtent(bool horizontal) const {
    SKIN_TABLE_OR(Derive::SplitterExtent(horizontal));
    TdxSkinElement* splitter = info->Common.Splitters[horizontal ? 1 : 0];
    if (!splitter) return Derive::SplitterExtent(horizontal);
    const TSize least = splitter->MinSize().AsSize(), frame = splitter->FrameSize();
    // Width and height are compared separately, so the result can mix the two sizes: a minimum of
    // 0 by 6 and a frame of 10 by 4 give 10 by 6.
    return TSize{std::max(least.cx, frame.cx), std::max(least.cy, frame.cy)};
}

void TdxSkinLookAndFeelPainter::PaintLabelLine(TcxCanvas* canvas, const TRect& rect, TColor shadowColor,
                                               TColor highlightColor, bool vertical) const {
    SKIN_TABLE_OR(Derive::PaintLabelLine(canvas, rect, shadowColor, highlightColor, vertical));
    if (!PaintSkinElement(canvas, vertical ? info->Editors.LabelLineVert : info->Editors.LabelLine, rect))
        Derive::PaintLabelLine(canvas, rect, shadowColor, highlightColor, vertical);
}

int TdxSkinLookAndFeelPainter::LabelLineHeight() const {
    SKIN_TABLE_OR(Derive::LabelLineHeight());
    return info->Editors.LabelLine ? info->Editors.LabelLine->MinSize().Height() : Derive::LabelLineHeight();
}

void TdxSkinLookAndFeelPainter::PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const {
    // A separator is a label line in a stripe 2 pixels thick. The colours count only when
    // PaintLabelLine finds no element and passes them on to the inherited painter.
    PaintLabelLine(canvas, CenteredStripe(rect, 2, verticalLine), clDefault, clDefault, verticalLine);
}

// --- Progress and track bars -------------------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintProgressFrame(TcxCanvas* canvas, const TRect& rect, bool vertical) const {
    SKIN_TABLE_OR(Derive::PaintProgressFrame(canvas, rect, vertical));
    if (!PaintSkinElement(canvas, vertical ? info->Editors.ProgressBorderVert : info->Editors.ProgressBorder, rect))
        Derive::PaintProgressFrame(canvas, rect, vertical);
}

void TdxSkinLookAndFeelPainter::PaintProgressChunk(TcxCanvas* canvas, const TRect& rect, bool vertical) const {
    SKIN_TABLE_OR(Derive::PaintProgressChunk(canvas, rect, vertical));
    if (!PaintSkinElement(canvas, vertical ? info->Editors.ProgressChunkVert : info->Editors.ProgressChunk, rect))
        Derive::PaintProgressChunk(canvas, rect, vertical);
}

TRect TdxSkinLookAndFeelPainter::ProgressFrameWidths(bool vertical) const {
    SKIN_TABLE_OR(Derive::ProgressFrameWidths(vertical));
    TdxSkinElement* border = vertical ? info->Editors.ProgressBorderVert : info->Editors.ProgressBorder;
    // This measures the same element that PaintProgressFrame paints for the direction, so the two
    // choices must stay alike for the chunk to start where the border ends.
    return border ? ContentOffsetOf(border) : Derive::ProgressFrameWidths(vertical);
}

void TdxSkinLookAndFeelPainter::PaintProgressStrip(TcxCanvas* canvas, const TRect& rect, const TRect& chunkRect,
                                                   const TcxStyleParams& viewParams, bool transparent) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    if (!info || !info->Editors.ProgressBorder || !info->Editors.ProgressChunk)
        return Derive::PaintProgressStrip(canvas, rect, chunkRect, viewParams, transparent);
    // The border is painted first because the chunk lies on top of it. Nothing clips chunkRect to
    // rect, so the caller must keep it inside.
    PaintSkinElement(canvas, info->Editors.ProgressBorder, rect);
    PaintSkinElement(canvas, info->Editors.ProgressChunk, chunkRect);
}

void TdxSkinLookAndFeelPainter::PaintTrackBarTrack(TcxCanvas* canvas, const TRect& rect, int value1, int value2,
                                                   int value3, int value4, TColor color,
                                                   const TRect& selection) const {
    SKIN_TABLE_OR(Derive::PaintTrackBarTrack(canvas, rect, value1, value2, value3, value4, color, selection));
    TdxSkinElement* track = info->Editors.TrackBarTracks[value1 != 0 ? 1 : 0];
    // The images come in pairs, a track and its selection. A value2 other than 0 takes images 0
    // and 1, and a value2 of 0 takes images 2 and 3.
    const int image = 2 * (1 - (value2 != 0 ? 1 : 0));
    if (!PaintSkinElement(canvas, track, rect, esNormal, image))
        return Derive::PaintTrackBarTrack(canvas, rect, value1, value2, value3, value4, color, selection);
    // The selected stretch goes over the finished track. A missing element has already left
    // through the fallback, so the track is known to exist here.
    if (value3 != 0) PaintSkinElement(canvas, track, selection, esNormal, image + 1);
}

void TdxSkinLookAndFeelPainter::PaintTrackBarThumb(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                                   bool horizontal, int shape, TColor color) const {
    SKIN_TABLE_OR(Derive::PaintTrackBarThumb(canvas, rect, state, horizontal, shape, color));
    // The clamp keeps the index inside the three shapes: -1 counts as 0 and 5 counts as 2.
    TdxSkinElement* thumb = info->Editors.TrackBarThumbs[horizontal ? 1 : 0][static_cast<std::size_t>(std::clamp(shape, 0, 2))];
    if (!PaintSkinElement(canvas, thumb, rect, SkinElementState(state)))
        Derive::PaintTrackBarThumb(canvas, rect, state, horizontal, shape, color);
}

TSize TdxSkinLookAndFeelPainter::TrackBarThumbExtent(bool horizontal) const {
    SKIN_TABLE_OR(Derive::TrackBarThumbExtent(horizontal));
    // The method is given no shape, so thumb 1 supplies the size for all three shapes that
    // PaintTrackBarThumb can paint.
    TdxSkinElement* thumb = info->Editors.TrackBarThumbs[horizontal ? 1 : 0][1];
    return thumb ? thumb->FrameSize() : Derive::TrackBarThumbExtent(horizontal);
}

int TdxSkinLookAndFeelPainter::TrackBarTrackWidth() const {
    SKIN_TABLE_OR(Derive::TrackBarTrackWidth());
    TdxSkinElement* track = info->Editors.TrackBarTracks[1];
    return track ? track->FrameSize().cy : Derive::TrackBarTrackWidth();
}

}  // namespace skins
