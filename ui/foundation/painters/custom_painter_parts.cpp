// The base painter's drawings of radio buttons, chevron buttons, scroll
// bars and size grips, calendars, step buttons, progress bars, the clock,
// group boxes, panels, track bars, splitters and print pages.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <unordered_map>

#include "platform/base/datetime.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/bitmap.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/painter_figures.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/painters/radio_images.h"

namespace foundation {

using namespace platform;

using Painter = TcxCustomLookAndFeelPainter;

namespace {

// RGB puts red in the lowest byte, so Rgb(0, 0, 128) is 0x800000 and not 0x000080.
constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(RGB(r, g, b)); }

// Rounds to the nearest pixel, halves away from zero, so 2.5 becomes 3. A plain cast would cut the
// fraction off and pull the points of the clock to one side.
TPoint RoundPoint(double x, double y) {
    return TPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

}  // namespace

// The picture comes from the shared radio button images and is drawn at its own size with x and y
// as its position. The painter's style picks the kind of picture, and the drawing goes straight to
// the DC.
void Painter::PaintRadioButton(TcxCanvas* canvas, int x, int y, TcxButtonState state, bool checked, bool emphasised,
                               TColor bkColor, bool emphasisedWhenEnabled) const {
    RadioButtonImages()->DrawOnDC(CanvasDC(canvas), x, y, state, checked, emphasised, bkColor,
                                  PainterStyleToKind(PainterStyle()), emphasisedWhenEnabled);
}

void Painter::PaintExpandChevronButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool expanded,
                                       TcxArrowPointing pointing) const {
    PaintButton(canvas, rect, "", state);
    // The mark is drawn pointing up (when expanded) and turned: a quarter
    // turn for left and right, a half turn for down.
    const bool turned = pointing == apLeft || pointing == apRight;
    const int width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
    // PaintButton has already run, but a bitmap cannot be made with an empty side, so the mark is
    // left out.
    if (width <= 0 || height <= 0) return;
    // A quarter turn exchanges the sides of the bitmap, so they are exchanged beforehand. For a
    // button 30 by 20 that points left the mark is made 20 by 30 and is 30 by 20 after the turn,
    // which fits the copy below.
    TcxBitmap mark(turned ? height : width, turned ? width : height);
    FillRectColor(mark.cxCanvas(), mark.WholeRect(), ButtonFaceColor(state));
    PaintGroupChevron(mark.cxCanvas(), mark.WholeRect(), expanded, ButtonGlyphColor(state, clcxDefault));
    // The argument of Rotate is a code and not a number of quarter turns: 1 and 2 are the quarter
    // turns, in opposite directions, and 3 is the half turn. Pointing up needs no turn.
    if (pointing == apLeft) mark.Rotate(1);
    else if (pointing == apRight) mark.Rotate(2);
    else if (pointing == apDown) mark.Rotate(3);
    BitBlt(CanvasDC(canvas), rect.Left, rect.Top, width, height, mark.Canvas()->Handle(), 0, 0, SRCCOPY);
}

// Scroll bars and size grip.
void Painter::PaintScrollBarBackground(TcxCanvas* canvas, const TRect& rect, bool horizontal) const {
    // The background is painted as the page-up part in its normal state, so a look that paints the
    // parts gets the background with them.
    PaintScrollBarPart(canvas, horizontal, rect, sppPageUp, cxbsNormal);
}

// Paints nothing here, which leaves PaintScrollBarBackground without effect too.
void Painter::PaintScrollBarPart(TcxCanvas*, bool, const TRect&, TcxScrollBarPaintPart, TcxButtonState) const {}

void Painter::PaintSizeGripGlyph(TcxCanvas* canvas, const TRect& rect) const {
    // DrawFrameControl takes a pointer to a rectangle it may write to, so it gets a copy.
    TRect r = rect;
    DrawFrameControl(CanvasDC(canvas), &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

// The system draws the grip for one corner, so it is painted into a bitmap, turned for the corner
// wanted and copied over. The copy is opaque, which is why bkColor has to match what surrounds the
// grip.
void Painter::PaintSizeGrip(TcxCanvas* canvas, const TRect& rect, TColor bkColor, int corner) const {
    const int width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
    if (width <= 0 || height <= 0) return;
    TcxBitmap grip(width, height);
    FillRectColor(grip.cxCanvas(), grip.WholeRect(), bkColor);
    PaintSizeGripGlyph(grip.cxCanvas(), grip.WholeRect());
    // Rotation codes by corner, in the same coding as in PaintExpandChevronButton. Corner 3 has
    // code 0 and keeps the grip as drawn, as does a number outside 0 to 3.
    static constexpr int Turns[] = {3, 1, 2, 0};
    if (corner >= 0 && corner <= 3 && Turns[corner] != 0) grip.Rotate(Turns[corner]);
    // The size is read from the bitmap because a quarter turn may have exchanged it: 16 by 20
    // becomes 20 by 16 for corner 1.
    BitBlt(CanvasDC(canvas), rect.Left, rect.Top, grip.Width(), grip.Height(), grip.Canvas()->Handle(), 0, 0,
           SRCCOPY);
}

// Calendars, step buttons and progress strips.
void Painter::PaintCloseBox(TcxCanvas* canvas, const TRect& rect, bool hot, bool pressed, bool disabled,
                            TColor frameColor, bool) const {
    TRect r = rect;
    UINT state = DFCS_CAPTIONCLOSE | DFCS_FLAT;
    // Disabled wins over pressed: a disabled box is neither pushed here nor given the hot ring
    // below.
    if (pressed && !disabled) state |= DFCS_PUSHED;
    DrawFrameControl(CanvasDC(canvas), &r, DFC_CAPTION, state);
    // The hot ring exchanges its two colours when pressed, so it looks sunken instead of raised.
    // Without it the outer edge is a plain frame in frameColor.
    if (hot && !disabled) {
        if (pressed) RingRect(canvas, rect, clBtnShadow, clBtnHighlight);
        else RingRect(canvas, rect, clBtnHighlight, clBtnShadow);
    } else {
        FrameRect(canvas, rect, frameColor);
    }
    // The second frame, one pixel in, is drawn in every state and covers the edge that
    // DrawFrameControl left there.
    FrameRect(canvas, ShrinkRect(rect), frameColor);
}

// Places the arrow and the text of a step button. The arrow is centred in a band three arrows
// high, at the top when there is text and in the middle when there is none. The results are meant
// for PaintStepButton.
void Painter::LayoutStepButton(bool isNext, bool hasText, int minHeight, int, const TRect& bounds, TRect& textRect,
                               TRect& arrowRect) const {
    TRect frame;
    bool showsText = false;
    TSize arrow;
    StepButtonMetrics(isNext, frame, showsText, arrow);
    // The members of frame are the widths of four margins and not a rectangle's coordinates, so
    // the right and bottom ones are subtracted.
    const TRect content{bounds.Left + frame.Left, bounds.Top + frame.Top, bounds.Right - frame.Right,
                        bounds.Bottom - frame.Bottom};
    // With a content from 0 to 100 and an arrow 7 high the band is 21 high. Without text it starts
    // at (100 - 21) / 2 = 39 and the arrow lies from 46 to 53.
    const int bandHeight = 3 * arrow.cy;
    TRect band{content.Left, content.Top, content.Right, content.Top + bandHeight};
    if (!hasText || !showsText) {
        band = RectWithTop(band, (content.Top + content.Bottom - bandHeight) / 2, bandHeight);
        // The empty rectangle is what tells PaintStepButton to draw no text.
        textRect = TRect{};
    } else {
        // The text starts 5 pixels below the band and ends two arrow heights above the bottom. In
        // the example above that is 26 to 86, a height of 60.
        textRect = TRect{content.Left, band.Bottom + 5, content.Right, content.Bottom - 2 * arrow.cy};
        const int shortfall = minHeight - (textRect.Bottom - textRect.Top);
        // Text that needs more room grows at both ends, and the band moves up by as much as the
        // text grows at the top, so the gap of 5 stays. With minHeight 70 the shortfall is 10: the
        // band goes to -5 and the text to 21 to 91. An odd shortfall gives its extra pixel to the
        // bottom.
        if (shortfall > 0) {
            band = OffsetRectBy(band, 0, -shortfall / 2);
            textRect = InflateRectBy4(textRect, 0, shortfall / 2, 0, shortfall - shortfall / 2);
        }
    }
    arrowRect = CenterRect(band, arrow.cx, arrow.cy);
}

// A month caption is a header with centred text that takes font and colours from the view
// parameters. The arrows are painted over it, so the header has to come first.
void Painter::PaintMonthCaption(TcxCanvas* canvas, const TRect& rect, const std::string& text, TcxBorders neighbours,
                                const TcxStyleParams& viewParams, int arrows, TcxBorders) const {
    PaintHeader(canvas, rect, rect, neighbours, HeaderSidesFor(neighbours), cxbsNormal, taCenter, vaCenter, false,
                false, text, viewParams.Font, viewParams.TextColor, viewParams.Color);
    PaintMonthArrows(canvas, rect, FrameWidth(), arrows);
}

void Painter::PaintCalendarFrame(TcxCanvas* canvas, const TRect& rect) const { PaintFrame(canvas, rect); }

void Painter::PaintProgressStrip(TcxCanvas* canvas, const TRect& rect, const TRect& chunkRect,
                                 const TcxStyleParams& viewParams, bool transparent) const {
    // A transparent strip keeps what is behind it, but still gets its frame and its chunk.
    if (!transparent) FillFromViewParams(canvas, rect, viewParams);
    FrameRect(canvas, rect, Rgb(128, 128, 128));
    // The chunk is painted after the frame and is not limited to rect, so the caller has to keep
    // it inside if the frame is to stay visible.
    FillRectColor(canvas, chunkRect, Rgb(0, 0, 128));
}

// Uses the rectangles LayoutStepButton worked out. Face and arrow are painted whatever the text
// is.
void Painter::PaintStepButton(TcxCanvas* canvas, const TRect& bounds, bool isNext, TcxButtonState state,
                              const std::string& text, const TRect& textBounds, const TRect& arrowRect) const {
    PaintStepButtonFace(canvas, bounds, arrowRect, isNext, state);
    const TColor color = StepButtonTextColor(isNext, state, clcxDefault);
    // An empty text rectangle, as laid out for a button without text, or the colour clNone leaves
    // the button with its arrow alone.
    if (RectHasNoArea(textBounds) || color == clNone) return;
    PaintText(canvas, text, textBounds, cxAlignHCenter | cxAlignVCenter | cxSingleLine, true, nullptr, color);
}

// Draws two slanting strokes that close in on the middle row and a vertical bar on the side they
// point to. Each stroke is a row of pieces two pixels wide and one high, so it has no holes.
void Painter::PaintStepButtonArrow(TcxCanvas* canvas, const TRect& rect, bool isNext, TColor color) const {
    const int height = rect.Bottom - rect.Top;
    // Half the height rounded up, so the strokes meet. With a height of 7 there are 4 steps: the
    // upper stroke covers rows 0 to 3 and the lower one rows 6 to 3, sharing row 3. With 8 they
    // end next to each other in rows 3 and 4.
    const int n = height / 2 + height % 2;
    const int step = isNext ? 1 : -1;
    TRect top = isNext ? TRect{rect.Left, rect.Top, rect.Left + 2, rect.Top + 1}
                       : TRect{rect.Right - 2, rect.Top, rect.Right, rect.Top + 1};
    TRect bottom = OffsetRectBy(top, 0, height - 1);
    for (int i = 0; i < n; ++i) {
        FillRectColor(canvas, top, color);
        FillRectColor(canvas, bottom, color);
        // Both strokes move sideways in the same direction, while one goes down and the other up.
        top = OffsetRectBy(top, step, 1);
        bottom = OffsetRectBy(bottom, step, -1);
    }
    // The bar is one pixel wide and takes the full height, on the right for a next arrow and on
    // the left otherwise.
    const TRect column = isNext ? TRect{rect.Right - 1, rect.Top, rect.Right, rect.Bottom}
                                : TRect{rect.Left, rect.Top, rect.Left + 1, rect.Bottom};
    FillRectColor(canvas, column, color);
}

void Painter::PaintStepNavigatorButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    PaintButton(canvas, rect, "", state);
}

void Painter::PaintSplitterFrame(TcxCanvas*, const TRect&, const TcxStyleParams&, bool) const {}

// Paints the twelve marks, the face around them and then the hands. Angles start at three o'clock
// and grow clockwise, because y grows downwards.
void Painter::PaintClock(TcxCanvas* canvas, const TRect& rect, TDateTime time, TColor bkColor) const {
    constexpr double Pi = std::numbers::pi;
    const int cx = (rect.Left + rect.Right) / 2, cy = (rect.Top + rect.Bottom) / 2;
    // The two radii are kept apart, so a rectangle that is not square gives an oval clock. The 2
    // keeps the marks, which reach one pixel around their centre, inside the rectangle.
    const double rx = (rect.Right - rect.Left) / 2.0 - 2, ry = (rect.Bottom - rect.Top) / 2.0 - 2;
    // The marks are clipped out while the face is filled; the caller's clip
    // comes back afterwards.
    SaveClip(canvas);
    for (int i = 0; i < 60; i += 5) {
        const double theta = i * 2 * Pi / 60;
        const TPoint p = RoundPoint(cx + rx * std::cos(theta), cy + ry * std::sin(theta));
        // A mark is three by three pixels with a light upper left edge, a dark lower right edge
        // and one pixel in the middle. The dark pieces come later and so take the two corners they
        // share with the light ones.
        FillRectColor(canvas, TRect{p.X - 1, p.Y - 1, p.X + 2, p.Y}, Rgb(0, 255, 255));
        FillRectColor(canvas, TRect{p.X - 1, p.Y - 1, p.X, p.Y + 2}, Rgb(0, 255, 255));
        FillRectColor(canvas, TRect{p.X - 1, p.Y + 1, p.X + 2, p.Y + 2}, clBtnText);
        FillRectColor(canvas, TRect{p.X + 1, p.Y - 1, p.X + 2, p.Y + 2}, clBtnText);
        PaintPixel(canvas, p.X, p.Y, Rgb(0, 128, 128));
        ExcludeFromClip(canvas, TRect{p.X - 1, p.Y - 1, p.X + 2, p.Y + 2});
    }
    FillRectColor(canvas, rect, bkColor);
    int hours = 0, minutes = 0, seconds = 0, msec = 0;
    DecodeTime(time, hours, minutes, seconds, msec);
    // A hand is a figure of four points: the tip, one side, the tail and the other side. The tip
    // and the tail are fractions of the radii and so grow with the clock, while side is in pixels
    // and stays the same.
    auto hand = [&](double angle, double tip, double tail, double side) {
        const double c = std::cos(angle), s = std::sin(angle);
        PaintPolygon(canvas,
                     {RoundPoint(cx + tip * rx * c, cy + tip * ry * s), RoundPoint(cx - side * s, cy + side * c),
                      RoundPoint(cx - tail * rx * c, cy - tail * ry * s), RoundPoint(cx + side * s, cy - side * c)},
                     Rgb(0, 128, 128));
    };
    // 43200 is the number of seconds in twelve hours, and 10800, three hours, moves the zero from
    // twelve to three o'clock. At 6:00 the angle is (21600 - 10800) * 2 * Pi / 43200, a quarter
    // turn, which points straight down.
    hand(((hours % 12) * 3600 + 60 * minutes + seconds - 10800) * 2 * Pi / 43200, 0.75, 0.15, 4.5);
    // The same for one hour of 3600 seconds, with 900 for the quarter. The seconds count too, so
    // the hand creeps and does not jump from minute to minute.
    hand((60 * minutes + seconds - 900) * 2 * Pi / 3600, 0.85, 0.2, 3.5);
    // The second hand is a thin line and is drawn last, over the other two.
    const double beta = (seconds - 15) * 2 * Pi / 60;
    PaintPolyline(canvas, {TPoint{cx, cy}, RoundPoint(cx + 0.9 * rx * std::cos(beta), cy + 0.9 * ry * std::sin(beta))},
                  Rgb(255, 0, 0));
    // The marks were still clipped out while the hands were drawn, so a hand cannot cover a mark.
    // The clip must not come back any earlier.
    RestoreClip(canvas);
}

// Editor buttons, container, navigator, progress bar.
void Painter::PaintEditButton(TcxCanvas*, const TRect&, int, TcxButtonState, int) const {}

// Returns the area inside the ring, which is where the caller can go on drawing without covering
// the edge.
TRect Painter::PaintNavigatorBackground(TcxCanvas* canvas, const TRect& rect) const {
    FillRectColor(canvas, rect, FaceColor());
    RingRect(canvas, rect, clBtnHighlight, clBtnShadow);
    return ShrinkRect(rect);
}

void Painter::PaintNavigatorGlyph(TcxCanvas* canvas, TCustomImageList* images, int imageIndex, const TRect& rect,
                                  bool enabled, bool) const {
    // The image goes to the top left corner of the rectangle and is not centred. Without a list
    // nothing is drawn.
    if (images) DrawListImage(canvas, images, imageIndex, rect.Left, rect.Top, enabled);
}

void Painter::PaintProgressFrame(TcxCanvas*, const TRect&, bool) const {}
void Painter::PaintProgressChunk(TcxCanvas*, const TRect&, bool) const {}

namespace {

// The masks of inverted progress texts, by text, font and size: a bar shows
// few texts (the percentages), drawn again at every position and in every
// cell. Cleared when it grows past a bound and when the painters stop.
using ProgressTextMasks = std::unordered_map<std::string, std::unique_ptr<TcxBitmap>>;
// Made at the first inverted text and null until then, and null again after FreeProgressTextMasks.
ProgressTextMasks* progressTextMasks = nullptr;
constexpr std::size_t MaxProgressTextMasks = 256;

// Returns the place for a mask and not a finished one: it is null for a new key, and the caller
// has to fill it. The reference holds until the masks are cleared, which the next call may do, so
// it must not be kept.
std::unique_ptr<TcxBitmap>& ProgressTextMask(const std::string& text, TFont* font, int width, int height, bool vertical) {
    // Zeroed so that the bytes are the same on each call when there is no font to read.
    LOGFONT record{};
    if (font) ReadFontRecord(font->Handle(), record);
    // The key is the raw bytes of the font record, then the size and direction, then the text. The
    // parts of fixed length come first, so the text cannot be mistaken for a piece of them.
    // Records that differ in bytes without meaning cost an extra mask but do not give a wrong one.
    std::string key(reinterpret_cast<const char*>(&record), sizeof record);
    const int size[3] = {width, height, vertical ? 1 : 0};
    key.append(reinterpret_cast<const char*>(size), sizeof size);
    key += text;
    if (!progressTextMasks) progressTextMasks = new ProgressTextMasks;
    // The masks are dropped all at once, and just when a new one would exceed the bound; a key
    // already present is served even when the table is full.
    if (progressTextMasks->size() >= MaxProgressTextMasks && !progressTextMasks->count(key))
        progressTextMasks->clear();
    return (*progressTextMasks)[key];
}

}  // namespace

// Deleting null does nothing, so this may be called twice or when no mask was made. A text drawn
// later starts a new table.
void FreeProgressTextMasks() {
    delete progressTextMasks;
    progressTextMasks = nullptr;
}

// Works in one of three ways: in a single colour, by inverting what is under the text, or in two
// colours split at the edge of the chunk. The colour for text over the chunk decides between the
// last two.
void Painter::PaintProgressText(TcxCanvas* canvas, bool vertical, bool singleColor, const std::string& text,
                                const TRect& textRect, const TRect&, const TRect& chunkRect, TColor textColor) const {
    if (text.empty()) return;
    if (textColor == clcxDefault || singleColor) textColor = ProgressTextColor();
    const unsigned flags = cxAlignLeft | cxAlignTop | cxSingleLine | cxDontClip;
    const int width = textRect.Right - textRect.Left, height = textRect.Bottom - textRect.Top;
    // Vertical text reads downwards, turned within its rectangle by the
    // canvas (a font turned by hand is lost when the colour is set).
    auto paint = [&](TcxCanvas* c, const TRect& r, TColor color) {
        if (!vertical) {
            PaintText(c, text, r, flags, true, nullptr, color);
            return;
        }
        // The brush is made clear so that the text does not fill the area behind it. Afterwards it
        // is set to solid whatever it was before; on the caller's canvas PushState and PopState
        // enclose this.
        c->SetFontColor(color);
        c->CurrentBrush()->SetStyle(bsClear);
        c->DrawTextInRect(text, r, flags, true, 270);
        c->CurrentBrush()->SetStyle(bsSolid);
    };
    // clcxDefault as the colour over the chunk means that the look has none of its own and wants
    // the text inverted.
    if (!singleColor && ProgressTextColorFor(true) == clcxDefault) {
        // The text is drawn on the mask's own canvas and combined by a raster
        // operation that uses none of this canvas's tools and changes neither
        // them nor its clip: there is no state of it to keep. The tools are
        // still taken from the DC first, as the other paths take them: the
        // mask is drawn in the font the DC has selected, and what is drawn
        // next goes on from there.
        canvas->TakeObjectsFromDC();
        if (width > 0 && height > 0) {
            // Black text on white, combined so that the text inverts what is
            // under it and the white leaves it alone: not (D xor mask), kept
            // as the inverted mask and applied as D xor (not mask).
            std::unique_ptr<TcxBitmap>& mask = ProgressTextMask(text, canvas->CurrentFont(), width, height, vertical);
            // The mask is drawn once per key. Anything that changes the picture has to be part of
            // the key, or an old mask would be shown.
            if (!mask) {
                mask = std::make_unique<TcxBitmap>(width, height, pf32bit);
                // The mask's canvas has tools of its own, so the font has to be handed over; it is
                // the same one the key was made from.
                mask->cxCanvas()->AssignFont(canvas->CurrentFont());
                FillRectColor(mask->cxCanvas(), mask->WholeRect(), clWhite);
                paint(mask->cxCanvas(), mask->WholeRect(), clBlack);
                // DSTINVERT works on the destination alone, so no source DC is given. The mask is
                // now white text on black.
                BitBlt(mask->Canvas()->Handle(), 0, 0, width, height, nullptr, 0, 0, DSTINVERT);
            }
            // SRCINVERT is an exclusive or: white flips a pixel and black keeps it. Under the text
            // 0x0000FF becomes 0xFFFF00, and beside it the pixel stays 0x0000FF.
            BitBlt(CanvasDC(canvas), textRect.Left, textRect.Top, width, height, mask->Canvas()->Handle(), 0, 0,
                   SRCINVERT);
        }
        return;
    }
    canvas->PushState();
    if (singleColor) {
        paint(canvas, textRect, textColor);
    } else {
        TRect overlap;
        // Text that touches the chunk is painted twice: completely in the outside colour, then
        // again in the inside colour within the overlap.
        if (IntersectRects(textRect, chunkRect, overlap)) {
            const int ow = overlap.Right - overlap.Left, oh = overlap.Bottom - overlap.Top;
            // The pixels under the overlap are kept and put back between the two passes. Otherwise
            // the smoothed edges of the first text would shine through around the second.
            TcxBitmap saved(ow, oh);
            BitBlt(saved.Canvas()->Handle(), 0, 0, ow, oh, CanvasDC(canvas), overlap.Left, overlap.Top, SRCCOPY);
            paint(canvas, textRect, ProgressTextColorFor(false));
            BitBlt(CanvasDC(canvas), overlap.Left, overlap.Top, ow, oh, saved.Canvas()->Handle(), 0, 0, SRCCOPY);
            SaveClip(canvas);
            // The second pass uses the full text rectangle, so the letters land on the same
            // pixels, and the clip cuts them at the edge of the chunk.
            canvas->NarrowClipRect(overlap);
            paint(canvas, textRect, ProgressTextColorFor(true));
            RestoreClip(canvas);
        } else {
            paint(canvas, textRect, ProgressTextColorFor(false));
        }
    }
    // Matches the PushState above; the inverting way returns before both.
    canvas->PopState();
}

// Group boxes and panels.
void Painter::PaintGroupBoxClient(TcxCanvas*, const TRect&) const {}
void Painter::PaintGroupBoxCaption(TcxCanvas*, const TRect&, int) const {}
// The client, caption and content of a group box are blank in the base look.
void Painter::PaintGroupBoxContent(TcxCanvas*, const TRect&, TcxBorders, int) const {}

void Painter::PaintGroupBoxExpandButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool expanded,
                                        TcxArrowPointing pointing) const {
    PaintExpandChevronButton(canvas, rect, state, expanded, pointing);
}

void Painter::PaintGroupBoxFrame(TcxCanvas*, const TRect&, TcxBorders, int, bool) const {}

// The control, the colours and the flag are ignored; the background is just the client area, which
// is empty in this look.
void Painter::PaintGroupBoxBackground(TcxCanvas* canvas, TControl*, const TRect& rect, TColor, TColor, bool) const {
    PaintGroupBoxClient(canvas, rect);
}

void Painter::PaintPanelBorders(TcxCanvas*, const TRect&) const {}

void Painter::PaintGroupBoxCaptionEx(TcxCanvas* canvas, const TRect& rect, int captionPosition) const {
    PaintGroupBoxCaption(canvas, rect, captionPosition);
}

// Fills the panel whatever the flag says.
void Painter::PaintPanelBackground(TcxCanvas* canvas, const TRect& rect, bool) const {
    FillRectColor(canvas, rect, clBtnFace);
}

// Track bars, splitters, layout control and printing.
// The selected range is the track bar's own to fill in these looks.
void Painter::PaintTrackBarTrack(TcxCanvas* canvas, const TRect& rect, int, int, int, int, TColor color,
                                 const TRect&) const {
    // The frame comes after the fill, which covers the whole rectangle.
    FillRectColor(canvas, rect, color);
    PaintTrackBarTrackFrame(canvas, rect);
}

void Painter::PaintTrackBarTrackFrame(TcxCanvas*, const TRect&) const {}

// Shape 1 is a thumb with its point at the bottom, shape 0 one with its point at the top, and any
// other number gives a plain rectangle. The button state does not change the figure.
void Painter::PaintTrackBarThumb(TcxCanvas* canvas, const TRect& rect, TcxButtonState, bool horizontal, int shape,
                                 TColor color) const {
    if (shape != 0 && shape != 1) {
        FillRectColor(canvas, rect, color);
        PaintTrackBarThumbFrame(canvas, rect);
        return;
    }
    // Worked out for a horizontal bar; a vertical one is the same figure with
    // x and y exchanged.
    const TRect r = horizontal ? rect : TransposeRect(rect);
    // Right and bottom are made the last pixels inside, since the points below name pixels and not
    // edges.
    const int left = r.Left, top = r.Top, right = r.Right - 1, bottom = r.Bottom - 1;
    const int half = (r.Right - r.Left) / 2;
    std::vector<TPoint> light, dark, darker, fill;
    // The slopes fall as fast as they run, so the point is as high as half the width. For {0, 0,
    // 11, 20} half is 5, the shoulders lie at y = 14 and the tip at (5, 19).
    if (shape == 1) {
        light = {{right, top}, {left, top}, {left, bottom - half}, {left + half, bottom}};
        // dark is the outer edge on the far side, darker the same edge one pixel further in, and
        // fill stays inside the outline.
        dark = {{left + half, bottom}, {right, bottom - half}, {right, top}};
        darker = {{left + half, bottom - 1}, {right - 1, bottom - half}, {right - 1, top}};
        fill = {{right - 1, top + 1}, {left + 1, top + 1}, {left + 1, bottom - half}, {left + half, bottom - 1},
                {right - 1, bottom - half}};
    } else {
        // The same figure turned over: with the same rectangle the tip is at (5, 0) and the
        // shoulders are at y = 5.
        light = {{left, bottom}, {left, top + half}, {left + half, top}};
        dark = {{left + half, top}, {right, top + half}, {right, bottom}, {left, bottom}};
        darker = {{left + half, top + 1}, {right - 1, top + half}, {right - 1, bottom - 1}, {left + 1, bottom - 1}};
        fill = {{left + 1, bottom - 1}, {left + 1, top + half}, {left + half, top + 1}, {right - 1, top + half},
                {right - 1, bottom - 1}};
    }
    // Exchanges the coordinates back. On a vertical bar shape 1 then points right and shape 0
    // points left.
    if (!horizontal)
        for (auto* points : {&light, &dark, &darker, &fill})
            for (TPoint& p : *points) p = TPoint{p.Y, p.X};
    // The fill comes first so that the edges, where a look draws them, stay on top.
    PaintPolygon(canvas, fill, color);
    PaintTrackBarThumbEdges(canvas, light, dark, darker);
}

void Painter::PaintTrackBarThumbEdges(TcxCanvas*, const std::vector<TPoint>&, const std::vector<TPoint>&,
                                      const std::vector<TPoint>&) const {}
void Painter::PaintTrackBarThumbFrame(TcxCanvas*, const TRect&) const {}

// Draws a thin line along the middle with three short dashes at its centre, and a second one
// beside it when the splitter is thick enough.
void Painter::PaintSplitter(TcxCanvas* canvas, const TRect& rect, bool highlighted, bool, bool horizontal) const {
    const TSize extent = SplitterExtent(horizontal);
    // Thickness is measured across the line: the height of a horizontal splitter, the width of a
    // vertical one.
    const bool thick = (horizontal ? extent.cy : extent.cx) > 1;
    const int start = horizontal ? rect.Left : rect.Top;
    const int end = (horizontal ? rect.Right : rect.Bottom) - (thick && horizontal ? 0 : 1);
    const int across = horizontal ? (rect.Top + rect.Bottom) / 2 : (rect.Left + rect.Right) / 2;
    const int c = (start + end) / 2;
    // Two long pieces with three dashes of two pixels between them, each one pixel apart. From 0
    // to 99 c is 49, and the pieces are 0 to 44, 45 to 47, 48 to 50, 51 to 53 and 54 to 99.
    const int pieces[5][2] = {{start, c - 5}, {c - 4, c - 2}, {c - 1, c + 1}, {c + 2, c + 4}, {c + 5, end}};
    auto draw = [&](int shift, TColor color) {
        for (const auto& piece : pieces) {
            // On a short splitter the long pieces come out empty or reversed and are left out; the
            // dashes have a fixed length.
            if (piece[1] <= piece[0]) continue;
            const TRect line = horizontal ? TRect{piece[0], across, piece[1], across + 1}
                                          : TRect{across, piece[0], across + 1, piece[1]};
            FillRectColor(canvas, OffsetRectBy(line, shift, shift), color);
        }
    };
    draw(0, SplitterOuterColor(highlighted));
    // The second line is moved one pixel both down and right, so it gives the first one a relief
    // edge.
    if (thick) draw(1, SplitterInnerColor(highlighted));
}

void Painter::PaintLayoutControlBackground(TcxCanvas* canvas, const TRect& rect) const {
    FillRectColor(canvas, rect, LayoutControlColor());
}

void Painter::PaintPrintPreviewBackground(TcxCanvas* canvas, const TRect& rect) const {
    FillRectColor(canvas, rect, clBtnShadow);
}

// Paints the frame and the shadow around a page by filling whole rectangles and clipping out what
// must stay, so the order of fills and exclusions matters.
void Painter::PaintPrintPage(TcxCanvas* canvas, const TRect& rect, const TRect& contentRect, int frameKind,
                             bool selected) const {
    SaveClip(canvas);
    // Two pixels are left free at the right and the bottom for the shadow.
    TRect page{rect.Left, rect.Top, rect.Right - 2, rect.Bottom - 2};
    if (selected) FillRectColor(canvas, contentRect, clWindow);
    // Kind 0 has a frame one pixel thinner on each side and in the text colour; the other kinds
    // use the highlight colour.
    if (frameKind == 0) page = ShrinkRect(page);
    // From here on the content is out of reach, so filling the page rectangle colours just the
    // frame around it.
    ExcludeFromClip(canvas, contentRect);
    FillRectColor(canvas, page, frameKind == 0 ? clWindowText : clHighlight);
    // With the page clipped out too, the moved copy shows only as a strip at the right and the
    // bottom. For a rect from 0 to 100 the page is 0 to 98 and the shadow 2 to 100.
    ExcludeFromClip(canvas, page);
    FillRectColor(canvas, OffsetRectBy(page, 2, 2), clWindowText);
    RestoreClip(canvas);
}

}  // namespace foundation
