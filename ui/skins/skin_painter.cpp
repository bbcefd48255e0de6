// The skinned look-and-feel painter classes, how they find their table, and
// their colours.
#include "ui/skins/skin_painter.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/color_names.h"
#include "ui/foundation/core/bitmap_pixels.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/skin_painters.h"
#include "ui/skins/skin_painter_support.h"
#include "ui/skins/user_skin.h"

namespace skins {

using foundation::TcxButtonState;
using platform::TRect;

// Answers a painter's colour queries from a skin's lookup table and supplies helpers that draw one
// skin element or render it to a bitmap. A typical query asks the virtual SkinInfo for the table,
// reads one colour entry or element from it, and calls the inherited painter when the table, the
// entry or, in some queries, a usable value is absent. Most queries are stamped out by macros;
// those that must choose between entries or check a value are written by hand. The painters are
// shared constant instances that store no colours, so a query reads the table afresh.
TdxSkinElementState SkinElementState(TcxButtonState state) {
    switch (state) {
        // cxbsDefault is a real button state and maps to the active image. It is distinct from the
        // switch's own default branch, which sends the remaining states to normal.
        case foundation::cxbsDefault: return esActive;
        case foundation::cxbsHot: return esHot;
        case foundation::cxbsPressed: return esPressed;
        case foundation::cxbsDisabled: return esDisabled;
        default: return esNormal;
    }
}

// Returns whether there was an element to draw, so a caller can fall back to other drawing on
// false. The canvas is not touched in that case. True says the element was asked to paint, not
// that it produced visible pixels.
bool PaintSkinElement(foundation::TcxCanvas* canvas, TdxSkinElement* element, const TRect& rect,
                      TdxSkinElementState state, int imageIndex) {
    if (!element) return false;
    element->PaintElement(foundation::CanvasDC(canvas), rect, imageIndex, state);
    return true;
}

// Recovers transparency by painting the element twice, over black and over white, and comparing
// the two results. An opaque pixel looks the same both times, a fully transparent one shows the
// whole difference between the backgrounds. The result holds colours already multiplied by alpha.
// The element is dereferenced without a check, so unlike PaintSkinElement this needs a non-null
// one.
std::unique_ptr<platform::TBitmap> RenderSkinElement(TdxSkinElement* element, int width, int height,
                                                     TdxSkinElementState state, int imageIndex) {
    // One pass: fills a fresh 32-bit bitmap with the background, paints the element over it and
    // reads the pixels back. The fill must come before the paint, since semi-transparent parts
    // blend with what is already there.
    auto render = [&](std::uint32_t background) {
        platform::TBitmap picture;
        picture.SetPixelFormat(platform::pf32bit);
        picture.SetSize(width, height);
        // The width is widened before the multiplication, so the pixel count is computed in size_t
        // rather than int. The same buffer later receives the painted pixels.
        foundation::TRGBColors pixels(static_cast<std::size_t>(width) * height, background);
        foundation::PutBitmapPixels(picture, pixels, true);
        element->PaintElement(picture.Canvas()->Handle(), TRect{0, 0, width, height}, imageIndex, state);
        foundation::GetBitmapPixels(picture, pixels, true);
        return pixels;
    };
    // Both passes must use the same size, state and image index, because the loop below compares
    // them pixel by pixel at equal positions. The top byte of these pixels is not used; only the
    // three colour bytes are compared.
    const foundation::TRGBColors black = render(0xFF000000u), white = render(0xFFFFFFFFu);
    foundation::TRGBColors result(black.size());
    for (std::size_t i = 0; i < result.size(); ++i) {
        // Takes the largest white-minus-black difference of the three channels. Starting from 0
        // means a channel that came out darker over white cannot push the spread below zero.
        int spread = 0;
        for (int shift = 0; shift < 24; shift += 8)
            spread = std::max(spread, static_cast<int>(white[i] >> shift & 0xFF) - static_cast<int>(black[i] >> shift & 0xFF));
        // The spread is the share of the background that shows through. A channel reading 128 over
        // black and 255 over white gives a spread of 127 and an alpha of 128; equal readings give
        // 0 and 255.
        const std::uint32_t alpha = static_cast<std::uint32_t>(255 - std::clamp(spread, 0, 255));
        std::uint32_t pixel = alpha << 24;
        // The reading over black is already the colour times its alpha, because black adds
        // nothing. Capping it at alpha keeps the rule that a premultiplied channel does not exceed
        // its alpha: a reading of 130 with alpha 128 is stored as 128, and alpha 0 forces all
        // channels to 0.
        for (int shift = 0; shift < 24; shift += 8)
            pixel |= std::min(black[i] >> shift & 0xFF, alpha) << shift;
        result[i] = pixel;
    }
    // The caller owns the returned bitmap.
    auto picture = std::make_unique<platform::TBitmap>();
    picture->SetPixelFormat(platform::pf32bit);
    picture->SetSize(width, height);
    foundation::PutBitmapPixels(*picture, result, true);
    return picture;
}

// The class reference is a pointer to one constant instance, built on the first call and kept
// until the program ends. Callers can compare and store the pointer but must not delete it.
foundation::TcxLookAndFeelPainterClass TdxSkinLookAndFeelPainter::Class() {
    static const TdxSkinLookAndFeelPainter instance;
    return &instance;
}

// Looks itself up in the painter registry on each call, so nothing here goes stale when the
// registration changes. Null comes back when there is no registry, when this painter is not found
// in it, or when the registered data is not a skin table, which the dynamic_cast detects.
TdxSkinLookAndFeelPainterInfo* TdxSkinLookAndFeelPainter::SkinInfo() const {
    foundation::TcxExtendedStylePainters* registry = foundation::SkinPainterRegistry();
    platform::TObject* data = nullptr;
    if (!registry || !registry->DataOfPainter(this, data)) return nullptr;
    return dynamic_cast<TdxSkinLookAndFeelPainterInfo*>(data);
}

// A separate instance from the one the base class hands out, so the two painters have different
// class pointers.
foundation::TcxLookAndFeelPainterClass TdxSkinsUserSkinPainter::Class() {
    static const TdxSkinsUserSkinPainter instance;
    return &instance;
}

// The colour queries inherited from the base reach their table through this virtual call, so
// overriding it is enough to point them all at the built-in skin.
TdxSkinLookAndFeelPainterInfo* TdxSkinsUserSkinPainter::SkinInfo() const { return UserSkinInfo(); }

// --- Colours ---------------------------------------------------------------------

namespace {

// The entry's colour when it holds one.
bool Assigned(const TdxSkinColor* color, TColor& result) {
    // The result is left untouched on false. Callers pass an uninitialised colour and may read it
    // only after a true return.
    if (!IsColorEntryAssigned(color)) return false;
    result = color->Value();
    return true;
}

// The entry's colour whenever the entry exists.
bool Present(const TdxSkinColor* color, TColor& result) {
    // Tests only that the entry exists, so a value that Assigned would refuse is still returned.
    // Choosing between the two helpers therefore decides whether an entry without a real colour
    // hides the inherited one.
    if (!color) return false;
    result = color->Value();
    return true;
}

}  // namespace

// Defines a whole query from its name and a member path: Entry is pasted after `info->`, so
// Colors.ContentColor becomes info->Colors.ContentColor. SKIN_TABLE_OR supplies `info` and takes
// the answer for a painter without a table. The qualified Derive:: call is not virtual, so it
// reaches the inherited version instead of recursing.
#define SKIN_ASSIGNED_COLOR(Operation, Entry)                          \
    TColor TdxSkinLookAndFeelPainter::Operation() const {              \
        SKIN_TABLE_OR(Derive::Operation());                            \
        TColor c;                                                      \
        return Assigned(info->Entry, c) ? c : Derive::Operation();     \
    }

// The same shape as the macro above but with the weaker Present test. Two queries on one entry can
// thus differ: ContentColor rejects an unassigned entry, while SchedulerContentColor returns its
// value as it is.
#define SKIN_PRESENT_COLOR(Operation, Entry)                           \
    TColor TdxSkinLookAndFeelPainter::Operation() const {              \
        SKIN_TABLE_OR(Derive::Operation());                            \
        TColor c;                                                      \
        return Present(info->Entry, c) ? c : Derive::Operation();      \
    }

// Each of these reads its own entry and falls back separately, so a skin may define the content
// text colour and leave the even and odd colours to the inherited painter.
SKIN_ASSIGNED_COLOR(ContentColor, Colors.ContentColor)
SKIN_ASSIGNED_COLOR(ContentEvenColor, Colors.ContentEvenColor)
SKIN_ASSIGNED_COLOR(ContentOddColor, Colors.ContentOddColor)
SKIN_ASSIGNED_COLOR(ContentTextColor, Colors.ContentTextColor)

// An inactive or read-only editor without colours of its own looks normal.
TColor TdxSkinLookAndFeelPainter::EditorBackgroundColorOfKind(int kind) const {
    // Fetches the table directly instead of using SKIN_TABLE_OR, because kinds 2 and up must be
    // redirected to kind 0 even when there is no table.
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    TColor c;
    // The range test has to precede the cast and the array access. A kind outside 0 to 3 skips the
    // table.
    if (info && kind >= 0 && kind < 4 && Assigned(info->Editors.BackgroundColors[static_cast<std::size_t>(kind)], c))
        return c;
    // The recursion is one step deep, since kind 0 fails the `>= 2` test. Kind 3 without a colour
    // retries as 0, and then ends at the inherited colour for 0; kind 1 goes straight to the
    // inherited colour for 1.
    return kind >= 2 ? EditorBackgroundColorOfKind(0) : Derive::EditorBackgroundColorOfKind(kind);
}

TColor TdxSkinLookAndFeelPainter::EditorTextColorOfKind(int kind) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    TColor c;
    if (info && kind >= 0 && kind < 4 && Assigned(info->Editors.TextColors[static_cast<std::size_t>(kind)], c))
        return c;
    return kind >= 2 ? EditorTextColorOfKind(0) : Derive::EditorTextColorOfKind(kind);
}

SKIN_ASSIGNED_COLOR(BackgroundColor, Colors.ContentColor)
SKIN_ASSIGNED_COLOR(HyperLinkTextColor, Editors.HyperLinkTextColor)

TColor TdxSkinLookAndFeelPainter::LinkTextColor() const { return HyperLinkTextColor(); }

TColor TdxSkinLookAndFeelPainter::FormContentColor() const {
    SKIN_TABLE_OR(Derive::FormContentColor());
    TdxSkinElement* content = info->Form.FormContent;
    return content && content->Color() != clDefault ? content->Color() : Derive::FormContentColor();
}

SKIN_PRESENT_COLOR(SelectionColor, Colors.SelectionColor)
SKIN_PRESENT_COLOR(SelectionTextColor, Colors.SelectionTextColor)

TColor TdxSkinLookAndFeelPainter::ContainerFrameColor(bool highlighted) const {
    SKIN_TABLE_OR(Derive::ContainerFrameColor(highlighted));
    TColor c;
    // The two entries do not stand in for each other: a missing highlight entry leads to the
    // inherited highlight colour, not to the skin's plain border.
    const TdxSkinColor* entry =
        highlighted ? info->Colors.ContainerHighlightBorderColor : info->Colors.ContainerBorderColor;
    return Present(entry, c) ? c : Derive::ContainerFrameColor(highlighted);
}

SKIN_PRESENT_COLOR(LayoutControlColor, Colors.LayoutControlColor)

TColor TdxSkinLookAndFeelPainter::CalculatorButtonTextColor(int buttonKind) const {
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo();
    TColor c;
    if (info && buttonKind >= 0 && buttonKind < 28 &&
        Assigned(info->Editors.CalcButtonTextColors[static_cast<std::size_t>(buttonKind)], c))
        return c;
    return Derive::CalculatorButtonTextColor(buttonKind);
}

SKIN_ASSIGNED_COLOR(ReservedColor17, Colors.ContentColor)

TColor TdxSkinLookAndFeelPainter::ButtonGlyphColor(TcxButtonState state, TColor defaultColor) const {
    SKIN_TABLE_OR(Derive::ButtonGlyphColor(state, defaultColor));
    TdxSkinElement* button = info->Common.Button;
    if (!button) return Derive::ButtonGlyphColor(state, defaultColor);
    TColor c;
    // The disabled colour is a separate table entry. Without it a disabled glyph takes the
    // button's ordinary text colour, as all other states do; `defaultColor` matters only in the
    // inherited fallbacks.
    if (state == foundation::cxbsDisabled && Present(info->Common.ButtonDisabledText, c)) return c;
    return button->TextColor();
}

TColor TdxSkinLookAndFeelPainter::EditButtonFontColor() const {
    SKIN_TABLE_OR(Derive::EditButtonFontColor());
    return info->Editors.EditorButton ? info->Editors.EditorButton->TextColor() : Derive::EditButtonFontColor();
}

TColor TdxSkinLookAndFeelPainter::ProgressTextColorFor(bool overChunk) const {
    SKIN_TABLE_OR(Derive::ProgressTextColorFor(overChunk));
    TColor c;
    const TdxSkinColor* entry =
        overChunk ? info->Editors.ProgressBarFilledTextColor : info->Editors.ProgressBarEmptyTextColor;
    return Assigned(entry, c) ? c : Derive::ProgressTextColorFor(overChunk);
}

// Headers and grid.

TColor TdxSkinLookAndFeelPainter::HeaderColor() const {
    SKIN_TABLE_OR(Derive::HeaderColor());
    return info->Common.Header ? info->Common.Header->Color() : Derive::HeaderColor();
}

TColor TdxSkinLookAndFeelPainter::HeaderTextColor() const {
    SKIN_TABLE_OR(Derive::HeaderTextColor());
    return info->Common.Header ? info->Common.Header->TextColor() : Derive::HeaderTextColor();
}

SKIN_PRESENT_COLOR(HeaderBackgroundColor, Colors.HeaderBackgroundColor)
SKIN_PRESENT_COLOR(HeaderBackgroundTextColor, Colors.HeaderBackgroundTextColor)

TColor TdxSkinLookAndFeelPainter::FooterSeparatorColor() const { return GridLineColor(); }

// For colours held by an element rather than by a colour entry; Value names the method to call,
// Color or TextColor. Only the element's presence is tested, so its colour is returned whatever it
// is.
#define SKIN_ELEMENT_COLOR(Operation, Entry, Value)                   \
    TColor TdxSkinLookAndFeelPainter::Operation() const {             \
        SKIN_TABLE_OR(Derive::Operation());                           \
        return info->Entry ? info->Entry->Value() : Derive::Operation(); \
    }

SKIN_ELEMENT_COLOR(GridLineColor, Grid.GridLine, Color)
SKIN_ELEMENT_COLOR(FixedLineColor, Grid.GridFixedLine, Color)
SKIN_ELEMENT_COLOR(GridFixedLineColor, Grid.GridFixedLine, Color)
SKIN_ELEMENT_COLOR(FilterPanelTextColor, Grid.GridFilterPanel, TextColor)
SKIN_ELEMENT_COLOR(GroupByBoxTextColor, Grid.GridGroupPanel, TextColor)
SKIN_ELEMENT_COLOR(GroupRowColor, Grid.GroupRow, Color)
SKIN_ELEMENT_COLOR(GroupRowTextColor, Grid.GroupRow, TextColor)
SKIN_ELEMENT_COLOR(CardSeparatorColor, Grid.CardSeparator, Color)
SKIN_ELEMENT_COLOR(CategoryColor, VerticalGrid.Category, Color)
SKIN_ELEMENT_COLOR(CategoryTextColor, VerticalGrid.Category, TextColor)
SKIN_ELEMENT_COLOR(RowHeaderColor, VerticalGrid.RowHeader, Color)
SKIN_ELEMENT_COLOR(RowHeaderTextColor, VerticalGrid.RowHeader, TextColor)
SKIN_ELEMENT_COLOR(VGridLineColor, VerticalGrid.GridLine, Color)
SKIN_ELEMENT_COLOR(BandBorderColor, VerticalGrid.BandBorder, Color)
SKIN_ELEMENT_COLOR(EventTextColor, Scheduler.Appointment, TextColor)

#undef SKIN_ELEMENT_COLOR

TColor TdxSkinLookAndFeelPainter::PartShadowColor() const {
    SKIN_TABLE_OR(Derive::PartShadowColor());
    TdxSkinElement* panel = info->Grid.GridGroupPanel;
    // Unlike GroupByBoxTextColor, which reads the same panel unchecked, the shadow colours require
    // an assigned value before they replace the inherited one.
    return panel && IsColorAssigned(panel->Color()) ? panel->Color() : Derive::PartShadowColor();
}

TColor TdxSkinLookAndFeelPainter::PartShadowTextColor() const {
    SKIN_TABLE_OR(Derive::PartShadowTextColor());
    TdxSkinElement* panel = info->Grid.GridGroupPanel;
    return panel && IsColorAssigned(panel->TextColor()) ? panel->TextColor() : Derive::PartShadowTextColor();
}

TColor TdxSkinLookAndFeelPainter::Office11GroupRowColor(bool hasData) const {
    SKIN_TABLE_OR(Derive::Office11GroupRowColor(hasData));
    TColor c;
    return Present(info->Grid.GroupRowContentColor, c) ? c : Derive::Office11GroupRowColor(hasData);
}

SKIN_PRESENT_COLOR(Office11GroupRowSeparatorColor, Grid.GroupRowSeparatorColor)
SKIN_PRESENT_COLOR(Office11GroupRowTextColor, Grid.GroupRowTextColor)

// Calendar: a day cell is never filled.

TColor TdxSkinLookAndFeelPainter::CalendarDayColor() const { return clNone; }

SKIN_ASSIGNED_COLOR(CalendarDayTextColor, Editors.CalendarDayTextColor)
SKIN_ASSIGNED_COLOR(CalendarHolidayTextColor, Editors.CalendarHolidayTextColor)
SKIN_ASSIGNED_COLOR(CalendarInactiveDayTextColor, Editors.CalendarInactiveDayTextColor)
SKIN_ASSIGNED_COLOR(CalendarSelectedDayColor, Editors.CalendarSelectedDayColor)
SKIN_ASSIGNED_COLOR(CalendarSelectedDayTextColor, Editors.CalendarSelectedDayTextColor)
SKIN_ASSIGNED_COLOR(CalendarSeparatorColor, Editors.CalendarSeparatorColor)
SKIN_ASSIGNED_COLOR(CalendarTodayFrameColor, Editors.CalendarTodayFrameColor)
SKIN_ASSIGNED_COLOR(CalendarTodayTextColor, Editors.CalendarTodayTextColor)

// Scheduler.

SKIN_PRESENT_COLOR(SchedulerContentColor, Colors.ContentColor)
SKIN_PRESENT_COLOR(SchedulerBackgroundColor, Colors.ContentColor)
SKIN_PRESENT_COLOR(ContainerBorderColor, Colors.ContainerBorderColor)
SKIN_PRESENT_COLOR(SchedulerNavigatorColor, Scheduler.NavigatorColor)

TColor TdxSkinLookAndFeelPainter::TimeRulerColor() const {
    SKIN_TABLE_OR(Derive::TimeRulerColor());
    TdxSkinElement* ruler = info->Scheduler.Ruler;
    // A ruler element can exist for its image alone, so its colour is checked as well as its
    // presence.
    return ruler && IsColorAssigned(ruler->Color()) ? ruler->Color() : Derive::TimeRulerColor();
}

TColor TdxSkinLookAndFeelPainter::TimeRulerTextColor() const {
    SKIN_TABLE_OR(Derive::TimeRulerTextColor());
    TdxSkinElement* ruler = info->Scheduler.Ruler;
    return ruler && IsColorAssigned(ruler->TextColor()) ? ruler->TextColor() : Derive::TimeRulerTextColor();
}

TColor TdxSkinLookAndFeelPainter::EventSelectionTextColor() const { return EventTextColor(); }

TColor TdxSkinLookAndFeelPainter::TimeGridHeaderTextColor() const {
    SKIN_TABLE_OR(Derive::TimeGridHeaderTextColor());
    TdxSkinElement* header = info->Scheduler.TimeGridHeader;
    return header && IsColorAssigned(header->TextColor()) ? header->TextColor() : Derive::TimeGridHeaderTextColor();
}

#undef SKIN_ASSIGNED_COLOR
#undef SKIN_PRESENT_COLOR

}  // namespace skins
