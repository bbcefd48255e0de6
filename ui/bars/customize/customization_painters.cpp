// The customization dialog's painters: the base entries and their standard,
// flat, Office 2003 and themed variants.
#include "ui/bars/customize/customization_painters.h"

#include <algorithm>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/bar_container_items.h"
#include "ui/bars/items/bar_edit_items.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars {

using platform::TCanvas;
using platform::TColor;
using platform::TRect;

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE. DT_NOPREFIX makes an ampersand print
// as a plain character, and DT_NOCLIP lets a long caption run past its rectangle.
constexpr platform::UINT CaptionFlags = platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX |
                                        platform::DT_NOCLIP;

// clBtnFace is a system colour, so it must be resolved to real RGB before the comparison. Callers
// use the answer to switch text and arrows to a light colour on a selected background.
bool ButtonFaceIsWhite() { return platform::ColorToRGB(platform::clBtnFace) == platform::RGB(255, 255, 255); }

// The brush keeps this colour afterwards. Code that calls FrameRect directly, such as the base
// DrawEditFrame, draws with whatever the last Fill or Frame left behind.
void Fill(TCanvas* canvas, const TRect& rect, TColor color) {
    canvas->Brush()->SetColor(color);
    canvas->FillRect(rect);
}

// FrameRect paints its one pixel border with the brush, not the pen, so this changes the brush
// just as Fill does.
void Frame(TCanvas* canvas, const TRect& rect, TColor color) {
    canvas->Brush()->SetColor(color);
    canvas->FrameRect(rect);
}

// The rectangle is taken by value because DrawEdge wants a pointer it may write to; the caller's
// copy stays as it was.
void Edge(TCanvas* canvas, TRect rect, platform::UINT edge, platform::UINT flags) {
    platform::DrawEdge(canvas->Handle(), &rect, edge, flags);
}

// The text goes out through the raw device context, so colour, font and background mode are set on
// the handle itself. Transparent mode keeps the fill underneath visible. The canvas font also
// keeps the colour, which DrawArrowMark later reads.
void WriteText(TCanvas* canvas, TRect rect, const std::string& text, TColor color) {
    canvas->Font()->SetColor(color);
    platform::SetBkMode(canvas->Handle(), platform::TRANSPARENT);
    platform::SetTextColor(canvas->Handle(), platform::ColorToRGB(color));
    platform::SelectObject(canvas->Handle(), canvas->Font()->Handle());
    std::string copy = text;
    platform::DrawText(canvas->Handle(), copy, &rect, CaptionFlags);
}

// Gives null for a null item, for an item without a manager and for a manager without images, so
// callers need a single test.
platform::TCustomImageList* ImagesOf(TdxBarItem* item) {
    TdxBarManager* manager = item ? item->BarManager() : nullptr;
    return manager ? manager->Images() : nullptr;
}

// Without a theme handle nothing is painted and the pixels already there stay. A caller that needs
// a background in that case has to fill it first.
void DrawThemePart(TCanvas* canvas, foundation::TdxThemedObjectType type, int part, int state, const TRect& rect) {
    if (platform::HTHEME theme = foundation::ThemeHandleOfPart(type))
        foundation::CallDrawThemeBackground(theme, canvas->Handle(), part, state, rect);
}

}  // namespace

// ---- Helpers --------------------------------------------------------------------

platform::TSize TdxBarCustomizationFormPainter::GlyphSize(TdxBarItem* item) {
    // The item's own bitmap wins over the manager's image list. The list's size is returned
    // without looking at the image index, so a size above zero doesn't prove that there is an
    // image to draw; HasGlyphToDraw answers that.
    platform::TBitmap* glyph = item->Glyph();
    if (glyph && !glyph->Empty()) return {glyph->Width(), glyph->Height()};
    if (platform::TCustomImageList* images = ImagesOf(item)) return {images->Width(), images->Height()};
    return {0, 0};
}

bool TdxBarCustomizationFormPainter::HasGlyphToDraw(TdxBarItem* item) {
    // Uses the same order as GlyphSize and DrawGlyphCentred, but also checks the image index.
    // DrawButtonEntry asks this before it draws a glyph, and the background code asks it to choose
    // the strip colour.
    platform::TBitmap* glyph = item->Glyph();
    return (glyph && !glyph->Empty()) || TdxBarItem::ImageAssigned(ImagesOf(item), item->ImageIndex());
}

bool TdxBarCustomizationFormPainter::HasArrow(TdxBarItem* item) {
    // For a button the style alone decides, and the cast to a sub item is never reached.
    if (auto* button = dynamic_cast<TdxBarButton*>(item)) return button->ButtonStyle() == bsDropDown;
    // Every container item of this system expands in place.
    return dynamic_cast<TCustomdxBarSubItem*>(item) && !dynamic_cast<TCustomdxBarContainerItem*>(item);
}

void TdxBarCustomizationFormPainter::DrawItemEntry(TCanvas* canvas, const TRect& rect, bool selected,
                                                   TdxBarItem* item) const {
    // The combo test comes before the edit test, so an item that passes both casts still gets its
    // drop button.
    if (dynamic_cast<TCustomdxBarCombo*>(item))
        DrawEditEntry(canvas, rect, true, selected, item);
    else if (dynamic_cast<TdxBarEdit*>(item))
        DrawEditEntry(canvas, rect, false, selected, item);
    else
        DrawButtonEntry(canvas, rect, selected, item->Caption(), item);
}

void TdxBarCustomizationFormPainter::DrawEntryCaption(TCanvas* canvas, const TRect& textRect, bool selected,
                                                      const std::string& caption, TdxBarItem* item) const {
    std::string text = caption;
    // Container items are told apart by brackets: a caption of Tools is shown as (Tools).
    if (dynamic_cast<TCustomdxBarContainerItem*>(item)) text = "(" + text + ")";
    WriteText(canvas, textRect, text, TextColor(selected));
}

void TdxBarCustomizationFormPainter::DrawGlyphCentred(TCanvas* canvas, const TRect& strip, bool selected,
                                                      TdxBarItem* item) const {
    (void)selected;
    // Half of the spare room goes on each side: a 16 pixel glyph in a strip 22 pixels wide starts
    // 3 pixels in. A glyph larger than the strip gives a negative offset and sticks out on both
    // sides.
    const platform::TSize size = GlyphSize(item);
    const int x = strip.Left + (strip.Width() - size.cx) / 2;
    const int y = strip.Top + (strip.Height() - size.cy) / 2;
    platform::TBitmap* glyph = item->Glyph();
    // The bitmap is drawn as it is, while the image list is also told whether the item is enabled.
    // With neither source, nothing is drawn.
    if (glyph && !glyph->Empty())
        canvas->Draw(x, y, glyph);
    else if (platform::TCustomImageList* images = ImagesOf(item))
        images->Draw(canvas, x, y, item->ImageIndex(), item->Enabled());
}

// ---- Base operations ----------------------------------------------------------

void TdxBarCustomizationFormPainter::DrawEditCaption(TCanvas* canvas, TRect& rect, bool selected,
                                                     TdxBarItem* item) const {
    // The accelerator marks are removed here because CaptionFlags would print them, and because
    // the width measured below must match the text that is drawn.
    const std::string text = foundation::RemoveAccelChars(item->Caption());
    TRect box = rect;
    // The box starts exactly as wide as the text, and DrawCaptionBox widens it through the
    // reference by its own padding. The edit frame then begins where the box ends: with 40 pixels
    // of text starting at 0, the base version ends the box at 47 and the flat one at 51. An
    // override that adds padding must therefore update the rectangle it was given.
    box.Right = box.Left + canvas->TextWidth(text);
    DrawCaptionBox(canvas, box, selected, item, text);
    rect.Left = box.Right;
}

void TdxBarCustomizationFormPainter::DrawEditFrame(TCanvas* canvas, TRect& rect, bool selected,
                                                   TdxBarItem* item) const {
    (void)item;
    // The FrameRect calls in this method set no colour of their own. They use the current brush,
    // which DrawCaptionBox has left in the caption's background colour, so the caption has to be
    // drawn first.
    if (selected)
        Edge(canvas, rect, platform::BDR_SUNKENOUTER, platform::BF_RECT);
    else
        canvas->FrameRect(rect);
    platform::InflateRect(&rect, -1, -1);
    canvas->FrameRect(rect);
    // With the two steps the caller's rectangle has shrunk by 2 pixels on each side, and
    // DrawEditContent paints inside what is left, clear of both border lines.
    platform::InflateRect(&rect, -1, -1);
}

void TdxBarCustomizationFormPainter::DrawEditContent(TCanvas* canvas, TRect rect, bool hasButton, bool selected,
                                                     TdxBarItem* item) const {
    // The button is cut from the right end and the interior gets the rest, so the two areas don't
    // overlap. A plain edit passes false and its interior fills the whole rectangle.
    if (hasButton) {
        TRect button = rect;
        button.Left = button.Right - DropButtonWidth();
        DrawComboButton(canvas, item, selected, button);
        rect.Right = button.Left;
    }
    DrawEditInterior(canvas, rect, selected, item);
}

void TdxBarCustomizationFormPainter::DrawCaptionBox(TCanvas* canvas, TRect& rect, bool selected, TdxBarItem* item,
                                                    const std::string& text) const {
    // Of the 7 extra pixels, 2 go before the text and 5 remain after it. The widened right edge
    // travels back to DrawEditCaption.
    rect.Right += 7;
    Fill(canvas, rect, BackgroundColor(selected, item));
    TRect textRect = rect;
    textRect.Left += 2;
    WriteText(canvas, textRect, text, TextColor(selected));
}

void TdxBarCustomizationFormPainter::DrawEditInterior(TCanvas* canvas, TRect rect, bool selected,
                                                      TdxBarItem* item) const {
    (void)selected, (void)item;
    // The field keeps its normal look even in a selected row. The font colour is put back because
    // WriteText may have left the selected text colour on the canvas.
    canvas->Font()->SetColor(TextColor(false));
    Fill(canvas, rect, platform::clWindow);
}

void TdxBarCustomizationFormPainter::CalcEntryRects(TdxBarItem* item, const TRect& entry, TRect& arrow, TRect& text,
                                                    TRect& strip) const {
    // The strip is a square with the entry's height as its side, and the text starts 5 pixels
    // after it. For a drop-down button in an entry from 0 to 200, 22 high, the strip is 0 to 22,
    // the text 27 to 187 and the arrow 187 to 200.
    strip = {entry.Left, entry.Top, entry.Left + entry.Height(), entry.Bottom};
    text = {strip.Right + 5, entry.Top, entry.Right, entry.Bottom};
    auto* button = dynamic_cast<TdxBarButton*>(item);
    if (button && button->ButtonStyle() == bsDropDown) text.Right -= 13;
    // For other items the arrow rectangle has no width, but its right edge is still the entry's
    // right edge. DrawButtonEntry relies on that to place the mark of a sub item.
    arrow = {text.Right, entry.Top, entry.Right, entry.Bottom};
}

void TdxBarCustomizationFormPainter::DrawDropArrowPart(TCanvas* canvas, TRect rect, bool selected,
                                                       TdxBarItem* item) const {
    // When selected, the part gets a raised edge and the fill is pulled in by one pixel so that it
    // doesn't cover the edge.
    if (selected) {
        Edge(canvas, rect, platform::BDR_RAISEDINNER, platform::BF_RECT);
        platform::InflateRect(&rect, -1, -1);
    } else {
        // An etched line is two pixels wide. Moving it one pixel left puts half of it outside the
        // part, and the fill then starts one pixel in to spare the other half.
        TRect line = rect;
        line.Left -= 1;
        Edge(canvas, line, platform::EDGE_ETCHED, platform::BF_LEFT);
        rect.Left += 1;
    }
    // The unselected background is used even in a selected row, so the arrow part stands out from
    // the highlight.
    Fill(canvas, rect, BackgroundColor(false, item));
}

void TdxBarCustomizationFormPainter::DrawEntryBackground(TCanvas* canvas, TdxBarItem* item, bool selected,
                                                         const TRect& arrow, const TRect& strip,
                                                         const TRect& entry) const {
    // The layers go from back to front: the whole entry, then the strip, then the arrow part.
    // Another order would let the entry's fill wipe out the other two.
    Fill(canvas, entry, BackgroundColor(selected, item));
    // The strip joins the highlight only when it is empty. With a glyph it keeps its unselected
    // colour, and the selection is shown by what DrawEntryGlyph adds.
    Fill(canvas, strip, StripColor(selected && !HasGlyphToDraw(item), item));
    auto* button = dynamic_cast<TdxBarButton*>(item);
    if (button && button->ButtonStyle() == bsDropDown) DrawDropArrowPart(canvas, arrow, selected, item);
}

void TdxBarCustomizationFormPainter::DrawEntryGlyph(TCanvas* canvas, const TRect& strip, bool selected,
                                                    TdxBarItem* item) const {
    if (selected) Edge(canvas, strip, platform::BDR_RAISEDINNER, platform::BF_RECT);
    DrawGlyphCentred(canvas, strip, selected, item);
}

void TdxBarCustomizationFormPainter::DrawArrowMark(TCanvas* canvas, int x, int y, bool highlighted) const {
    // Unless the mark is highlighted on a white button face, it takes the font colour left by the
    // last WriteText, which in DrawButtonEntry is the caption's colour.
    const TColor color = highlighted && ButtonFaceIsWhite() ? platform::clWhite : canvas->Font()->Color();
    canvas->Pen()->SetColor(color);
    canvas->Brush()->SetColor(color);
    // A solid triangle pointing right, 7 rows high and 4 columns wide, with its tip at x + 3.
    canvas->Polygon({{x, y}, {x, y + 6}, {x + 3, y + 3}});
}

void TdxBarCustomizationFormPainter::DrawButtonEntry(TCanvas* canvas, const TRect& rect, bool selected,
                                                     const std::string& caption, TdxBarItem* item) const {
    TRect arrow, text, strip;
    CalcEntryRects(item, rect, arrow, text, strip);
    DrawEntryBackground(canvas, item, selected, arrow, strip, rect);
    if (HasGlyphToDraw(item)) DrawEntryGlyph(canvas, strip, selected, item);
    // The caption must be drawn before the arrow mark, because the mark reads its colour from the
    // canvas font.
    DrawEntryCaption(canvas, text, selected, caption, item);
    // The 7 pixel mark is centred in the entry height: a height of 22 puts it 7 pixels below the
    // top. It starts 9 pixels from the right edge, whether or not an arrow part was reserved.
    if (HasArrow(item)) DrawArrowMark(canvas, arrow.Right - 9, rect.Top + (EntryHeight() - 7) / 2, false);
}

void TdxBarCustomizationFormPainter::DrawBarCheckBox(TCanvas* canvas, const TRect& rect, bool checked,
                                                     bool enabled) const {
    platform::UINT state = platform::DFCS_BUTTONCHECK;
    if (checked) state |= platform::DFCS_CHECKED;
    if (!enabled) state |= platform::DFCS_INACTIVE;
    // The box is drawn one pixel inside the given rectangle, on a copy because the caller's
    // rectangle is const.
    TRect box = rect;
    platform::InflateRect(&box, -1, -1);
    platform::DrawFrameControl(canvas->Handle(), &box, platform::DFC_BUTTON, state);
}

void TdxBarCustomizationFormPainter::DrawComboButton(TCanvas* canvas, TdxBarItem* item, bool selected,
                                                     TRect rect) const {
    // Gives up the leftmost column of the button. The unselected branch draws its extra light line
    // there, which makes the left border two pixels wide.
    rect.Left += 1;
    if (selected) {
        Edge(canvas, rect, platform::BDR_RAISEDINNER, platform::BF_RECT);
    } else {
        Frame(canvas, rect, platform::clBtnHighlight);
        canvas->Pen()->SetColor(platform::clBtnHighlight);
        canvas->MoveTo(rect.Left - 1, rect.Top);
        // LineTo leaves out its end point, so the line stops on the last row inside the rectangle,
        // level with the frame.
        canvas->LineTo(rect.Left - 1, rect.Bottom);
    }
    platform::InflateRect(&rect, -1, -1);
    Fill(canvas, rect, BackgroundColor(false, item));
    canvas->Pen()->SetColor(platform::clBtnText);
    // The arrow gets a rectangle 2 pixels wider on each side than the filled face, while the
    // height stays the same.
    TRect arrow = rect;
    platform::InflateRect(&arrow, 2, 0);
    DrawDropArrowSized(canvas->Handle(), arrow, 1, false, true, true, platform::clBtnText);
}

void TdxBarCustomizationFormPainter::DrawEditEntry(TCanvas* canvas, const TRect& rect, bool hasButton,
                                                   bool selected, TdxBarItem* item) const {
    // A working copy is passed through the steps by reference: the caption moves its left edge,
    // the frame shrinks it, and the content fills the remainder. The steps can't be reordered.
    TRect r = rect;
    DrawEditCaption(canvas, r, selected, item);
    DrawEditFrame(canvas, r, selected, item);
    DrawEditContent(canvas, r, hasButton, selected, item);
}

void TdxBarCustomizationFormPainter::DrawFocus(TCanvas* canvas, const TRect& rect, TdxBarItem* item) const {
    // DrawFocusRect combines its pattern with the pixels already there by XOR, so it belongs after
    // the entry is painted, and a second call with the same rectangle removes it again.
    platform::SetTextColor(canvas->Handle(), platform::ColorToRGB(TextColor(true)));
    platform::SetBkColor(canvas->Handle(), platform::ColorToRGB(BackgroundColor(true, item)));
    platform::DrawFocusRect(canvas->Handle(), &rect);
}

// The item plays no part here; it is in the signature because overrides such as the flat painter's
// take their colour from the item's manager.
TColor TdxBarCustomizationFormPainter::BackgroundColor(bool selected, TdxBarItem*) const {
    return selected ? platform::clHighlight : platform::clBtnFace;
}

TColor TdxBarCustomizationFormPainter::TextColor(bool selected) const {
    return selected ? platform::clHighlightText : platform::clBtnText;
}

TColor TdxBarCustomizationFormPainter::ListBackgroundColor() const { return platform::clBtnFace; }

// By default the strip blends into the row. A painter that wants a visible glyph column overrides
// this.
TColor TdxBarCustomizationFormPainter::StripColor(bool selected, TdxBarItem* item) const {
    return BackgroundColor(selected, item);
}

// ---- Standard ---------------------------------------------------------------------

void TdxBarCustomizationFormStandardPainter::DrawFocus(TCanvas* canvas, const TRect& rect, TdxBarItem* item) const {
    // Pulls the focus rectangle in by 2 pixels on each side, which keeps it off the entry's
    // border.
    TRect r = rect;
    platform::InflateRect(&r, -2, -2);
    TdxBarCustomizationFormPainter::DrawFocus(canvas, r, item);
}

// ---- Flat ----------------------------------------------------------------------------

TColor TdxBarCustomizationFormFlatPainter::FlatSelectionColor(TdxBarItem* item) {
    // The selection colour belongs to the manager; an item that is null or has no manager falls
    // back to the system highlight.
    TdxBarManager* manager = item ? item->BarManager() : nullptr;
    return manager ? manager->FlatToolbarMixColor3() : platform::clHighlight;
}

void TdxBarCustomizationFormFlatPainter::FrameSelection(TCanvas* canvas, const TRect& rect, TdxBarItem* item) {
    TdxBarManager* manager = item ? item->BarManager() : nullptr;
    Frame(canvas, rect, manager ? manager->FlatToolbarBorderColor() : platform::clHighlight);
}

TColor TdxBarCustomizationFormFlatPainter::BackgroundColor(bool selected, TdxBarItem* item) const {
    return selected ? FlatSelectionColor(item) : platform::clWindow;
}

TColor TdxBarCustomizationFormFlatPainter::TextColor(bool selected) const {
    // On a white button face the selected text takes that face colour, and so turns white;
    // otherwise the text colour is the same for selected and unselected rows.
    return selected && ButtonFaceIsWhite() ? platform::clBtnFace : platform::clBtnText;
}

// Unselected rows are window coloured, so the button face colour here makes the strip show up as a
// separate column.
TColor TdxBarCustomizationFormFlatPainter::StripColor(bool selected, TdxBarItem* item) const {
    return selected ? BackgroundColor(true, item) : platform::clBtnFace;
}

void TdxBarCustomizationFormFlatPainter::DrawButtonEntry(TCanvas* canvas, const TRect& rect, bool selected,
                                                         const std::string& caption, TdxBarItem* item) const {
    TdxBarCustomizationFormPainter::DrawButtonEntry(canvas, rect, selected, caption, item);
    // The frame goes on last, since the fills in the base method cover the whole entry and would
    // hide it.
    if (selected) FrameSelection(canvas, rect, item);
}

void TdxBarCustomizationFormFlatPainter::DrawDropArrowPart(TCanvas* canvas, TRect rect, bool selected,
                                                           TdxBarItem* item) const {
    // Fills the whole part first and then draws the border over it, so no inset is needed.
    Fill(canvas, rect, BackgroundColor(selected, item));
    if (selected)
        FrameSelection(canvas, rect, item);
    else
        Frame(canvas, rect, platform::clBtnShadow);
}

void TdxBarCustomizationFormFlatPainter::DrawEntryGlyph(TCanvas* canvas, const TRect& strip, bool selected,
                                                        TdxBarItem* item) const {
    // There is no raised edge as in the base version. DrawButtonEntry marks the selection with a
    // frame around the whole entry instead.
    canvas->Brush()->SetColor(StripColor(selected, item));
    DrawGlyphCentred(canvas, strip, selected, item);
}

void TdxBarCustomizationFormFlatPainter::DrawComboButton(TCanvas* canvas, TdxBarItem* item, bool selected,
                                                         TRect rect) const {
    if (selected) {
        // The button sits inside an edit frame one pixel thick. Growing by one pixel puts the top,
        // right and bottom of the selection frame onto that border: rows 1 to 21 become 0 to 22.
        // The rectangle then shrinks back for the fill.
        platform::InflateRect(&rect, 1, 1);
        FrameSelection(canvas, rect, item);
        platform::InflateRect(&rect, -1, -1);
        Fill(canvas, rect, FlatSelectionColor(item));
        platform::InflateRect(&rect, -1, -1);
    } else {
        Frame(canvas, rect, platform::clBtnHighlight);
        canvas->Pen()->SetColor(platform::clBtnHighlight);
        canvas->MoveTo(rect.Left - 1, rect.Top);
        canvas->LineTo(rect.Left - 1, rect.Bottom);
        platform::InflateRect(&rect, -1, -1);
        Fill(canvas, rect, BackgroundColor(false, item));
    }
    TRect arrow = rect;
    platform::InflateRect(&arrow, 2, 0);
    const TColor color = selected && ButtonFaceIsWhite() ? platform::clWhite : platform::clBtnText;
    DrawDropArrowSized(canvas->Handle(), arrow, 1, selected, true, true, color);
}

// Draws no focus rectangle; a selected row already carries the frame from FrameSelection.
void TdxBarCustomizationFormFlatPainter::DrawFocus(TCanvas*, const TRect&, TdxBarItem*) const {}

void TdxBarCustomizationFormFlatPainter::DrawEditFrame(TCanvas* canvas, TRect& rect, bool selected,
                                                       TdxBarItem* item) const {
    if (selected)
        FrameSelection(canvas, rect, item);
    else
        Frame(canvas, rect, platform::clBtnShadow);
    canvas->Brush()->SetColor(BackgroundColor(false, item));
    // This border is a single pixel, so the interior shrinks by 1 here and not by 2 as in the base
    // version.
    platform::InflateRect(&rect, -1, -1);
}

void TdxBarCustomizationFormFlatPainter::DrawCaptionBox(TCanvas* canvas, TRect& rect, bool selected,
                                                        TdxBarItem* item, const std::string& text) const {
    rect.Right += 11;
    Fill(canvas, rect, BackgroundColor(selected, item));
    // The frame reaches one column past the box. The edit frame starts in that same column, so the
    // two borders share one line: for a box from 0 to 51, both use column 51.
    if (selected) FrameSelection(canvas, {rect.Left, rect.Top, rect.Right + 1, rect.Bottom}, item);
    TRect textRect = rect;
    textRect.Left += 5;
    WriteText(canvas, textRect, text, TextColor(selected));
}

// ---- Office 2003 ------------------------------------------------------------------

namespace {

// The scheme is asked on each call and nothing is stored, so a painter that lives as long as the
// program still follows a change of colours.
TColor SchemeColor(int entry) { return static_cast<TColor>(foundation::Office11Colors(entry)); }

// The scheme's roles the painter draws with.
TColor Office11Selection() { return SchemeColor(foundation::Office11HotColor); }
TColor Office11MenuBackground() { return SchemeColor(foundation::Office11PaleFaceColor); }
TColor Office11BarBackground() { return SchemeColor(foundation::Office11LightFaceColor); }
// This is the same scheme entry as the menu background, so one end of the strip's gradient matches
// the unselected row around it.
TColor Office11StripLight() { return SchemeColor(foundation::Office11PaleFaceColor); }
TColor Office11StripDark() { return SchemeColor(foundation::Office11DarkFaceColor); }
TColor Office11Frame() { return SchemeColor(foundation::Office11MidColor); }

void FrameOffice11Selection(TCanvas* canvas, const TRect& rect) {
    foundation::FrameSelectedRectOffice11(canvas->Handle(), rect);
}

}  // namespace

void TdxBarCustomizationFormOffice11Painter::FillStripGradient(TCanvas* canvas, const TRect& rect) {
    foundation::FillOffice11Gradient(canvas->Handle(), rect, Office11StripLight(), true, Office11StripDark());
}

TColor TdxBarCustomizationFormOffice11Painter::BackgroundColor(bool selected, TdxBarItem*) const {
    return selected ? Office11Selection() : Office11MenuBackground();
}

TColor TdxBarCustomizationFormOffice11Painter::TextColor(bool selected) const {
    return selected && ButtonFaceIsWhite() ? platform::clBtnFace : platform::clMenuText;
}

TColor TdxBarCustomizationFormOffice11Painter::ListBackgroundColor() const { return Office11BarBackground(); }

void TdxBarCustomizationFormOffice11Painter::DrawButtonEntry(TCanvas* canvas, const TRect& rect, bool selected,
                                                             const std::string& caption, TdxBarItem* item) const {
    TdxBarCustomizationFormFlatPainter::DrawButtonEntry(canvas, rect, selected, caption, item);
    // The inherited method has already framed the row in the manager's border colour; this frame
    // is drawn over it on the same rectangle, so it has to come last.
    if (selected) FrameOffice11Selection(canvas, rect);
}

void TdxBarCustomizationFormOffice11Painter::DrawDropArrowPart(TCanvas* canvas, TRect rect, bool selected,
                                                               TdxBarItem* item) const {
    if (selected)
        FrameOffice11Selection(canvas, rect);
    else
        Frame(canvas, rect, Office11Frame());
    // Here the border is drawn first, so the fill is pulled in by one pixel to leave it visible.
    platform::InflateRect(&rect, -1, -1);
    Fill(canvas, rect, BackgroundColor(selected, item));
}

void TdxBarCustomizationFormOffice11Painter::DrawEntryGlyph(TCanvas* canvas, const TRect& strip, bool selected,
                                                            TdxBarItem* item) const {
    // Paints no background of its own. DrawEntryBackground has already put either the gradient or
    // the selection colour behind the glyph.
    DrawGlyphCentred(canvas, strip, selected, item);
}

void TdxBarCustomizationFormOffice11Painter::DrawEntryBackground(TCanvas* canvas, TdxBarItem* item, bool selected,
                                                                 const TRect& arrow, const TRect& strip,
                                                                 const TRect& entry) const {
    Fill(canvas, entry, BackgroundColor(selected, item));
    // A selected row gets no separate strip, even when it has a glyph: the selection colour runs
    // through from the entry fill. The base version keeps the strip unselected in that case.
    if (!selected) FillStripGradient(canvas, strip);
    auto* button = dynamic_cast<TdxBarButton*>(item);
    if (button && button->ButtonStyle() == bsDropDown) DrawDropArrowPart(canvas, arrow, selected, item);
}

void TdxBarCustomizationFormOffice11Painter::DrawComboButton(TCanvas* canvas, TdxBarItem* item, bool selected,
                                                             TRect rect) const {
    if (selected) {
        // As in the flat painter, the selection frame is moved out by one pixel onto the edit
        // frame's border, and the fill then goes back to the button's own area.
        platform::InflateRect(&rect, 1, 1);
        FrameOffice11Selection(canvas, rect);
        platform::InflateRect(&rect, -1, -1);
        Fill(canvas, rect, Office11Selection());
    } else {
        Frame(canvas, rect, platform::clWindow);
        canvas->Pen()->SetColor(platform::clWindow);
        canvas->MoveTo(rect.Left - 1, rect.Top);
        canvas->LineTo(rect.Left - 1, rect.Bottom);
        platform::InflateRect(&rect, -1, -1);
        Fill(canvas, rect, Office11BarBackground());
    }
    (void)item;
    TRect arrow = rect;
    platform::InflateRect(&arrow, 2, 0);
    const TColor color = selected && ButtonFaceIsWhite() ? platform::clWhite : platform::clBtnText;
    DrawDropArrowSized(canvas->Handle(), arrow, 1, selected, true, true, color);
}

void TdxBarCustomizationFormOffice11Painter::DrawEditFrame(TCanvas* canvas, TRect& rect, bool selected,
                                                           TdxBarItem* item) const {
    if (selected)
        FrameOffice11Selection(canvas, rect);
    else
        Frame(canvas, rect, Office11BarBackground());
    canvas->Brush()->SetColor(BackgroundColor(false, item));
    platform::InflateRect(&rect, -1, -1);
}

void TdxBarCustomizationFormOffice11Painter::DrawCaptionBox(TCanvas* canvas, TRect& rect, bool selected,
                                                            TdxBarItem* item, const std::string& text) const {
    // The height is also the width of the strip, so that edit entries line up with button entries:
    // in both, the text starts at the row height plus 5. With a height of 22 and 40 pixels of
    // text, the box is 73 wide and the text starts at 27.
    const int rowHeight = rect.Height();
    rect.Right += rowHeight + 11;
    Fill(canvas, rect, BackgroundColor(selected, item));
    // A selected caption is framed one column past the box, where the edit frame begins; an
    // unselected one gets the gradient over its first square only.
    if (selected)
        FrameOffice11Selection(canvas, {rect.Left, rect.Top, rect.Right + 1, rect.Bottom});
    else
        FillStripGradient(canvas, {rect.Left, rect.Top, rect.Left + rowHeight, rect.Bottom});
    TRect textRect = rect;
    textRect.Left += rowHeight + 5;
    WriteText(canvas, textRect, text, TextColor(selected));
}

// ---- Visual themes -------------------------------------------------------------

void TdxBarCustomizationFormXPPainter::DrawDropArrowPart(TCanvas* canvas, TRect rect, bool selected,
                                                         TdxBarItem* item) const {
    (void)selected;
    // The fill comes first so that the part has a background wherever the theme leaves pixels
    // unpainted, or when there is no theme handle. Selection makes no difference to the result.
    Fill(canvas, rect, BackgroundColor(false, item));
    DrawThemePart(canvas, foundation::totToolBar, 1, 2, rect);
}

void TdxBarCustomizationFormXPPainter::DrawEntryGlyph(TCanvas* canvas, const TRect& strip, bool selected,
                                                      TdxBarItem* item) const {
    // Only selected buttons get the themed face behind the glyph, and it must be drawn before the
    // glyph to stay underneath. Other items show the glyph on the plain strip.
    if (selected && dynamic_cast<TdxBarButton*>(item)) DrawThemePart(canvas, foundation::totToolBar, 1, 2, strip);
    DrawGlyphCentred(canvas, strip, selected, item);
}

void TdxBarCustomizationFormXPPainter::DrawComboButton(TCanvas* canvas, TdxBarItem*, bool, TRect rect) const {
    // One fixed part and state is used, so the button looks the same in selected and unselected
    // rows.
    DrawThemePart(canvas, foundation::totComboBox, 1, 1, rect);
}

void TdxBarCustomizationFormXPPainter::DrawFocus(TCanvas* canvas, const TRect& rect, TdxBarItem* item) const {
    TRect r = rect;
    // In a row with a glyph the strip isn't highlighted, so the focus rectangle starts just after
    // it: a row 22 high moves the left edge by 23 pixels. Plain edits keep the full width.
    if (!dynamic_cast<TdxBarEdit*>(item) && HasGlyphToDraw(item)) r.Left += rect.Height() + 1;
    TdxBarCustomizationFormPainter::DrawFocus(canvas, r, item);
}

void TdxBarCustomizationFormXPPainter::DrawEditFrame(TCanvas* canvas, TRect& rect, bool, TdxBarItem*) const {
    // No colour is set here, so the border takes the current brush, as in the base version. Only
    // one pixel is taken off, because DrawEditInterior takes off another.
    canvas->FrameRect(rect);
    platform::InflateRect(&rect, -1, -1);
}

void TdxBarCustomizationFormXPPainter::DrawEditInterior(TCanvas* canvas, TRect rect, bool selected,
                                                        TdxBarItem* item) const {
    platform::InflateRect(&rect, -1, -1);
    TdxBarCustomizationFormPainter::DrawEditInterior(canvas, rect, selected, item);
    // The themed edit would paint over the white field, so the inner area is cut out of the clip
    // region and only the one pixel ring around it is drawn. The old region must be restored
    // afterwards, or later drawing on this canvas would also skip that area.
    TdxSavedClip saved = SaveClipRegion(canvas->Handle());
    platform::ExcludeClipRect(canvas->Handle(), rect.Left, rect.Top, rect.Right, rect.Bottom);
    // Growing by one pixel undoes the shrink at the top, so the theme part covers the rectangle
    // that was passed in.
    TRect outer = rect;
    platform::InflateRect(&outer, 1, 1);
    DrawThemePart(canvas, foundation::totEdit, 1, 1, outer);
    RestoreClipRegion(canvas->Handle(), saved);
}

// ---- Choosing ------------------------------------------------------------------------

TdxBarCustomizationFormPainterClass StandardCustomizationPainter() {
    // The painter is created on the first call and shared from then on. The pointer stays valid
    // until the program shuts down, and callers must not delete it. The other three functions work
    // the same way.
    static const TdxBarCustomizationFormStandardPainter painter;
    return &painter;
}

TdxBarCustomizationFormPainterClass FlatCustomizationPainter() {
    static const TdxBarCustomizationFormFlatPainter painter;
    return &painter;
}

TdxBarCustomizationFormPainterClass Office11CustomizationPainter() {
    static const TdxBarCustomizationFormOffice11Painter painter;
    return &painter;
}

TdxBarCustomizationFormPainterClass XPCustomizationPainter() {
    static const TdxBarCustomizationFormXPPainter painter;
    return &painter;
}

// The match is exact and case-sensitive. Any other name, including an empty one, gets the standard
// painter, so the result is never null.
TdxBarCustomizationFormPainterClass CustomizationPainterForBarPainter(const std::string& name) {
    if (name == "TdxBarFlatPainter") return FlatCustomizationPainter();
    if (name == "TdxBarOffice11Painter") return Office11CustomizationPainter();
    if (name == "TdxBarXPPainter") return XPCustomizationPainter();
    return StandardCustomizationPainter();
}

TdxBarCustomizationFormPainterClass CustomizationPainterOf(const TdxBarManager* manager) {
    // A missing manager or painter class becomes an empty name, which leads to the standard
    // painter.
    const platform::TClassInfo* cls = manager ? manager->DefaultPainterClass() : nullptr;
    return CustomizationPainterForBarPainter(cls ? cls->name : std::string());
}

}  // namespace bars
