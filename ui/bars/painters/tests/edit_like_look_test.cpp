// The base look of edit-like items: the part rectangles of edits and combos
// with and without the extra button, the steps of an edit's painting, the
// combo's list lines, the ellipsis dots, spin buttons and the side of a
// drop-down window's system panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/stringlist.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/tests/painter_stubs.h"
#include "ui/foundation/containers/drop_down_helpers.h"

namespace bars::testing {
namespace {

using namespace platform;

// Drives painter methods directly with hand-built drawing parameters and checks either the
// rectangles they return or the pixels they leave on a small sheet. A drawing test makes a sheet
// first, then takes its parameters from EditParams, paints, and reads the result back with At,
// InkBounds or CountColor. One painter object serves a whole test, while the sheet and the
// parameters are replaced as the cases go on.
class EditLikeLookTest : public PainterTest {
protected:
    // The fixture owns the result, and each call destroys the parameters of the call before, so an
    // older pointer must not be used again. The canvas is that of the sheet current at the call: a
    // test that makes a new sheet afterwards has to set Canvas again.
    TdxBarEditLikeControlDrawParams* EditParams(int paintType) {
        edit = std::make_unique<TdxBarEditLikeControlDrawParams>(&item);
        edit->Canvas = sheet->Canvas();
        edit->PaintType = paintType;
        edit->GlyphAreaSize = TSize{23, 22};
        return edit.get();
    }

    TdxBarPainter painter;
    std::unique_ptr<TdxBarEditLikeControlDrawParams> edit;
};

TEST_F(EditLikeLookTest, EditAndComboPartsOnBarsAndInMenusWithAndWithoutTheExtraButton) {
    // This width fixes every drop-down rectangle below: 138 - 127, 120 - 109 and 73 - 62 are all
    // 11.
    window.comboArrowWidth = 11;
    struct Case {
        const char* name;
        int paintType;
        bool ownFrame;
        bool customButton;
        TRect editRect;
        TRect glyph, caption, edit, dropDown, custom;
    };
    // In {40, 2, 140, 24} the inside ends at 138, two in from the edge. The arrow takes 127 to 138
    // and the text stops one pixel before it, at 126. An extra button takes 123 to 139 and moves
    // the arrow's right end to 120, the text's to 108. Without one, its part is an empty rectangle
    // at the edit's right edge, not a missing entry.
    const std::vector<Case> cases = {
        {"bar, own frame", ptHorizontal, true, false, {40, 2, 140, 24},
         {2, 0, 22, 26}, {22, 0, 52, 26}, {42, 4, 126, 22}, {127, 4, 138, 22}, {140, 2, 140, 24}},
        {"menu, own frame", ptMenu, true, false, {40, 2, 140, 24},
         {0, 0, 20, 26}, {20, 0, 50, 26}, {42, 4, 126, 22}, {127, 4, 138, 22}, {140, 2, 140, 24}},
        {"bar, extra button", ptHorizontal, false, true, {40, 2, 140, 24},
         {0, 0, 20, 26}, {20, 0, 50, 26}, {42, 4, 108, 22}, {109, 4, 120, 22}, {123, 4, 139, 22}},
        {"menu, extra button", ptMenu, false, true, {40, 2, 140, 24},
         {0, 0, 20, 26}, {20, 0, 50, 26}, {42, 4, 108, 22}, {109, 4, 120, 22}, {123, 4, 139, 22}},
        {"extra button past half the width", ptHorizontal, false, true, {40, 2, 75, 24},
         {0, 0, 20, 26}, {20, 0, 50, 26}, {42, 4, 61, 22}, {62, 4, 73, 22}, {75, 2, 75, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* p = EditParams(c.paintType);
        p->OwnEditFrame = c.ownFrame;
        p->ShowsCustomButton = c.customButton;
        p->EditRect = c.editRect;
        p->GlyphWidth = 20;
        p->CaptionWidth = 30;
        std::vector<TRect> parts;
        // The order matters: the edit layout fills the vector, and the combo layout then works on
        // that same vector to arrive at the five parts.
        painter.CalcEditPartRects(p, parts, 2, TRect{0, 0, 140, 26});
        painter.CalcComboPartRects(p, parts, c.paintType);
        ASSERT_EQ(parts.size(), 5u);
        EXPECT_EQ(parts[epGlyph], c.glyph);
        EXPECT_EQ(parts[epCaption], c.caption);
        EXPECT_EQ(parts[epEdit], c.edit);
        EXPECT_EQ(parts[epDropDown], c.dropDown);
        EXPECT_EQ(parts[epCustomButton], c.custom);
        p->Parts = parts;
        // The flag alone is not enough. In the narrow last case ShowsCustomButton is set, but the
        // part came out with no width, so the answer must be false.
        EXPECT_EQ(painter.HasCustomButtonPart(p), c.customButton && c.custom.Width() > 0);
        // The same parts inside another rectangle.
        std::vector<TRect> inRect = parts;
        painter.CalcComboPartRectsInRect(p, inRect, c.editRect);
        EXPECT_EQ(inRect[epDropDown], c.dropDown);
        // Laying out in a given rectangle must leave the parameters' own EditRect as it was.
        EXPECT_EQ(p->EditRect, c.editRect);
    }
    // The edit window's text area: 2 in on every side.
    TRect area{0, 0, 100, 22};
    painter.EditTextAreaRect(&item, area);
    EXPECT_EQ(area, (TRect{2, 2, 98, 20}));
}

// Records the steps of an edit's painting in their order.
class StepPainter : public TdxBarPainter, public IdxBarPaintEdit {
public:
    // The overrides only add a name and do not call the base, so nothing is drawn and the list
    // shows purely which steps PaintEdit takes and in what order.
    std::vector<std::string> steps;
    // Any part other than the caption is recorded as the glyph part.
    void PaintEditParts(TdxBarEditLikeControlDrawParams*, int part) override {
        steps.push_back(part == epCaption ? "caption part" : "glyph part");
    }
    void PaintEditSelection(TdxBarEditLikeControlDrawParams*, const TRect&) override { steps.push_back("selection"); }
    void PaintEditGlyph(TdxBarEditLikeControlDrawParams*, const TRect&) override { steps.push_back("glyph"); }
    void PaintEditCaption(TdxBarEditLikeControlDrawParams*, const TRect&) override { steps.push_back("caption"); }
    void DrawEditFrame() override { steps.push_back("frame"); }
    void DrawEditArea() override { steps.push_back("area"); }
    // Neither expected list holds "value": PaintEdit asks the control for its area and does not
    // ask for the value itself.
    void DrawEditValue(TCanvas*, const TRect&) override { steps.push_back("value"); }
};

TEST_F(EditLikeLookTest, AnEditPaintsItsPartsAroundTheControlsOwnFrameAndArea) {
    StepPainter steps;
    auto* p = EditParams(ptMenu);
    // The same object is both the painter and the control being painted, so the painter's steps
    // and the control's frame and area land in one list and their relative order can be checked.
    p->Edit = &steps;
    p->DrawSelected = true;
    steps.PaintEdit(p, TRect{0, 0, 100, 22});
    // The selection comes after both part backgrounds and before the frame, so it covers the
    // former and is overdrawn by what follows.
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"caption part", "glyph part", "selection", "frame", "glyph",
                                                     "caption", "area"}));
    steps.steps.clear();
    // DrawSelected stays set here, yet on a bar with the text view the selection step is gone, and
    // so is the glyph. The glyph part is still painted.
    p->PaintType = ptHorizontal;
    p->ViewStructure = vsText;
    steps.PaintEdit(p, TRect{0, 0, 100, 22});
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"caption part", "glyph part", "frame", "caption", "area"}));
}

TEST_F(EditLikeLookTest, EditFramesCaptionsAndContent) {
    NewSheet(120, 30);
    auto* p = EditParams(ptHorizontal);
    // A selected edit: a sunken edge, then two rings inside.
    p->DrawSelected = true;
    TRect frame{2, 2, 60, 24};
    // The rectangle is passed by reference and comes back as what is left inside the frame, two
    // pixels smaller on each side: {2, 2, 60, 24} becomes {4, 4, 58, 22}.
    painter.PaintEditFrame(p, frame);
    EXPECT_EQ(frame, (TRect{4, 4, 58, 22}));
    EXPECT_EQ(At(2, 10), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(3, 10), GetSysColor(COLOR_BTNFACE));
    // Not selected: the window's background twice.
    p->DrawSelected = false;
    // Starts the window's record of fills afresh, so that the two counted below belong to this one
    // frame.
    window.fills.clear();
    frame = TRect{62, 2, 118, 24};
    painter.PaintEditFrame(p, frame);
    EXPECT_EQ(window.fills.size(), 2u);
    EXPECT_EQ(frame, (TRect{64, 4, 116, 22}));
    // The caption ends four pixels before the edit.
    NewSheet(120, 30);
    // The parameters still hold the canvas of the sheet before, so they are pointed at the new
    // one.
    p->Canvas = sheet->Canvas();
    p->Caption = "Маршрут";
    p->Parts = {TRect{60, 2, 118, 24}, TRect{0, 0, 0, 26}, TRect{0, 0, 60, 26}};
    painter.PaintEditCaption(p, p->PartRect(epCaption));
    // Removes any clip region still selected, so that the search for ink covers the whole sheet.
    SelectClipRgn(dc, nullptr);
    const TRect ink = InkBounds(TRect{0, 0, 120, 26}, GetSysColor(COLOR_WINDOW));
    // The edit begins at 60, so the caption should end near 60 - 4 = 56. The range of 52 to 57
    // leaves room for the shape of the last letter.
    EXPECT_LE(ink.Right, 57);
    EXPECT_GE(ink.Right, 52);
    // The indents of the caption and of the glyph on a bar and in a menu.
    TRect indents;
    // One rectangle is reused for all four calls without clearing, so each call has to set every
    // side: the right indent of 4 from the second call must be back at 0 in the third.
    painter.EditPartIndents(p, 1, indents);
    EXPECT_EQ(indents, (TRect{0, 0, 4, 0}));
    painter.EditPartIndents(p, 0, indents);
    EXPECT_EQ(indents, (TRect{3, 0, 4, 0}));
    p->PaintType = ptMenu;
    painter.EditPartIndents(p, 0, indents);
    EXPECT_EQ(indents, (TRect{4, 0, 0, 0}));
    p->ViewStructure = vsText;
    painter.EditPartIndents(p, 1, indents);
    EXPECT_EQ(indents, (TRect{2, 0, 4, 0}));
    // The content is drawn by the item with the edit colours, clipped.
    NewSheet(60, 30);
    // Made after the sheet, so that the sheet's own GDI objects are not part of the count.
    GdiProbe probe;
    painter.PaintEditContent(&item, sheet->Canvas(), TRect{5, 5, 40, 20});
    // The font and brush keep the edit colours after the call, compared here as the system's RGB
    // values.
    EXPECT_EQ(sheet->Canvas()->Font()->Color(), static_cast<TColor>(GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_EQ(sheet->Canvas()->Brush()->Color(), static_cast<TColor>(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(probe.Leaked(), 0);
}

TEST_F(EditLikeLookTest, ComboListLinesShowTheCurrentTextForMinusOneAndNothingPastTheEntries) {
    NewSheet(200, 20);
    auto combo = std::make_unique<TdxBarCustomCombo>(nullptr);
    combo->Items()->Add("Первый");
    combo->Items()->Add("Второй маршрут");
    combo->SetText("Текущий текст маршрута");
    sheet->Canvas()->Brush()->SetColor(clWindow);
    const COLORREF paper = GetSysColor(COLOR_WINDOW);
    struct Case {
        int index;
        const char* text;
    };
    // With two entries, 1 is the last valid index and 2 the first past the end. Of the negative
    // indexes only -1 stands for the current text; -5 gives an empty line.
    for (const Case& c : std::vector<Case>{{-1, "Текущий текст маршрута"}, {1, "Второй маршрут"}, {2, ""}, {7, ""},
                                           {-5, ""}}) {
        SCOPED_TRACE(c.index);
        const TRect line{0, 2, 200, 18};
        // Filling with the highlight colour first makes unpainted pixels show: an empty line still
        // has to be cleared over its full width and height.
        FillRect(dc, &line, GetSysColorBrush(COLOR_HIGHLIGHT));
        painter.PaintComboItem(combo.get(), sheet->Canvas(), c.index, line, false);
        const TRect ink = InkBounds(line, paper);
        if (*c.text == 0) {
            EXPECT_EQ(ink.Right, line.Left) << "an empty line";
            EXPECT_EQ(CountColor(line, paper), line.Width() * line.Height());
        } else {
            EXPECT_GE(ink.Left, 1);
            // The text starts two pixels in, and the tolerance of 2 allows for letters whose ink
            // does not fill their measured width.
            EXPECT_NEAR(ink.Right, 2 + sheet->Canvas()->TextWidth(c.text), 2);
        }
    }
    // The list border: a shadow ring around a ring of the colour.
    painter.PaintDropDownListBorder(dc, static_cast<TColor>(RGB(0, 0, 200)), TRect{0, 0, 30, 20});
    EXPECT_EQ(At(0, 10), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(1, 10), RGB(0, 0, 200));
    // The reported size has to match the two one-pixel rings just checked, since it says how much
    // room the border takes.
    EXPECT_EQ(painter.DropDownListBorderSize(), 2);
}

// The three-dimensional looks push a dropped combo button in, its arrow
// one pixel right and down; the base and flat looks leave it in place.
TEST_F(EditLikeLookTest, ADroppedComboButtonMovesItsArrowWhereTheLookPushesItIn) {
    TdxBarStandardPainter standard;
    TdxBarFlatPainter flat;
    TdxBarOffice11Painter office11;
    const struct {
        const char* name;
        TdxBarPainter* look;
        int shift;
    } looks[] = {{"base", &painter, 0}, {"standard", &standard, 1}, {"flat", &flat, 0}, {"Office 2003", &office11, 1}};
    const TRect button{10, 2, 27, 22};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        // Indexed by the dropped flag: 0 holds the arrow of the closed button, 1 that of the
        // dropped one.
        TRect arrow[2];
        for (bool dropped : {false, true}) {
            NewSheet(40, 26);
            auto* p = EditParams(ptHorizontal);
            // Selected in both passes, so the dropped state is the only difference between the two
            // pictures.
            p->DrawSelected = true;
            p->DroppedDown = dropped;
            look.look->PaintComboButton(p, button);
            // The arrow: what differs from the face beside it on its row.
            TRect& bounds = arrow[dropped];
            // Starts inside out, so the first arrow pixel sets all four sides. If none is found,
            // Left stays at 40 and Right at 0, and the assertion below fails.
            bounds = TRect{40, 26, 0, 0};
            // For the button {10, 2, 27, 22} this scans rows 5 to 18 and columns 14 to 23, clear
            // of the button's edges. Each pixel is compared with column 13 of its own row, so a
            // face whose colour changes from row to row is not taken for an arrow.
            for (int y = button.Top + 3; y < button.Bottom - 3; ++y)
                for (int x = button.Left + 4; x < button.Right - 3; ++x)
                    if (At(x, y) != At(button.Left + 3, y)) bounds = TRect{std::min(bounds.Left, x), std::min(bounds.Top, y),
                                                        std::max(bounds.Right, x + 1), std::max(bounds.Bottom, y + 1)};
            ASSERT_LT(bounds.Left, bounds.Right) << "an arrow is drawn";
        }
        TRect moved = arrow[0];
        OffsetRect(&moved, look.shift, look.shift);
        EXPECT_EQ(arrow[1], moved);
    }
}

TEST_F(EditLikeLookTest, EllipsisDotsStandOnTheBottomAndMoveWhenPressed) {
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    struct Case {
        const char* name;
        bool enabled;
        int pressedPart;
        // The shift of a pressed button, used for both directions.
        int dx;
        COLORREF color;
    };
    for (const Case& c : std::vector<Case>{{"normal", true, -1, 0, text},
                                           {"pressed", true, epCustomButton, 1, text},
                                           {"disabled", false, -1, 0, GetSysColor(COLOR_BTNSHADOW)}}) {
        SCOPED_TRACE(c.name);
        NewSheet(30, 20);
        auto* p = EditParams(ptHorizontal);
        p->Enabled = c.enabled;
        p->PressedPart = c.pressedPart;
        painter.PaintCustomButton(p, TRect{0, 0, 21, 16});
        // Dots of 3 at 3, 9 and 15, their bottom 3 above the button's.
        for (int x : {3, 9, 15}) {
            EXPECT_EQ(At(x + c.dx, 10 + c.dx), c.color) << x;
            EXPECT_EQ(At(x + 2 + c.dx, 12 + c.dx), c.color) << x;
            // The column just right of each dot must differ, which proves the dots are 3 wide and
            // do not run together.
            EXPECT_NE(At(x + 3 + c.dx, 12 + c.dx), c.color) << x;
        }
        // The bounds also show that nothing but the dots is drawn: {3, 10, 18, 13} at rest and {4,
        // 11, 19, 14} when pressed, with no edge or face around them.
        EXPECT_EQ(InkBounds(TRect{0, 0, 30, 20}, GetSysColor(COLOR_WINDOW)),
                  (TRect{3 + c.dx, 10 + c.dx, 18 + c.dx, 13 + c.dx}));
    }
}

TEST_F(EditLikeLookTest, SpinArrowsShrinkWithTheButtonAndVanishWhenTooSmall) {
    struct Case {
        int height;
        TSize arrow;
    };
    // Each arrow that is drawn is 2 x height - 1 wide (7 x 4, 3 x 2, 1 x 1), so that it narrows by
    // one pixel a side to a single apex. From a height of 6 down the size is 0 x 0, not negative.
    for (const Case& c : std::vector<Case>{{22, {7, 4}}, {12, {3, 2}}, {10, {1, 1}}, {6, {0, 0}}, {5, {0, 0}},
                                           {0, {0, 0}}}) {
        SCOPED_TRACE(c.height);
        TSize arrow;
        painter.SpinArrowSize(c.height, arrow);
        EXPECT_EQ(arrow, c.arrow);
    }
    auto* p = EditParams(ptHorizontal);
    p->EditRect = TRect{0, 0, 100, 22};
    TRect up;
    TRect down;
    painter.SpinButtonRect(p, TRect{0, 0, 100, 22}, sbUp, up);
    painter.SpinButtonRect(p, TRect{0, 0, 100, 22}, sbDown, down);
    // 7 + 2 x 4 - 1 - 1 + 4 wide inside the insets, split at the middle.
    EXPECT_EQ(up, (TRect{82, 0, 99, 11}));
    // The two halves meet at 22 / 2 = 11 without overlapping, as a rectangle's bottom row is
    // exclusive.
    EXPECT_EQ(down, (TRect{82, 11, 99, 22}));
    std::vector<TRect> layout{TRect{2, 2, 98, 20}};
    painter.CalcItemPartRects(p, layout, TRect{0, 0, 100, 22});
    // The text's right edge moves from 98 to 79, three pixels short of the spin column at 82.
    EXPECT_EQ(layout[0].Right, 82 - 1 - 2);
    // A column that would take half of the edit gets none.
    p->EditRect = TRect{0, 0, 30, 22};
    // The column would need 17 pixels, more than half of 30, so the rectangle comes back with no
    // width.
    painter.SpinButtonRect(p, TRect{0, 0, 30, 22}, sbUp, up);
    EXPECT_EQ(up.Width(), 0);
}

TEST_F(EditLikeLookTest, SpinButtonsPointUpAndDownMoveWhenPressedAndDrawTwiceWhenDisabled) {
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct Case {
        const char* name;
        int button;
        bool enabled;
        // Holds a spin button constant here, compared with the button being painted, or -1 for
        // none pressed.
        int pressedPart;
        TRect ink;
    };
    // A 20 x 11 button: the arrow of a 22-pixel column is 7 wide, 4 high.
    const std::vector<Case> cases = {
        {"up", sbUp, true, -1, {4, 3, 11, 7}},
        {"down", sbDown, true, -1, {4, 3, 11, 7}},
        {"up pressed", sbUp, true, sbUp, {5, 4, 12, 8}},
        {"up disabled", sbUp, false, -1, {4, 3, 12, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewSheet(20, 11);
        const TRect all{0, 0, 20, 11};
        // The painted button is measured against the button face, so the sheet gets that colour
        // first.
        FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
        auto* p = EditParams(ptHorizontal);
        p->Enabled = c.enabled;
        p->PressedPart = c.pressedPart;
        // PaintSpinButton takes the arrow's size from the parameters, so it has to be set before.
        // It is worked out from the whole column's 22 pixels, not from the 11 of one button.
        painter.SpinArrowSize(22, p->SpinArrow);
        painter.PaintSpinButton(p, all, c.button);
        EXPECT_EQ(InkBounds(all, face), c.ink);
        if (c.enabled) {
            // A 7 x 4 arrow has rows of 1, 3, 5 and 7 pixels, 16 in all.
            EXPECT_GT(CountColor(all, text), 10);
        } else {
            // The shadow over the highlight one pixel down and right.
            EXPECT_EQ(CountColor(all, text), 0);
            // The shadow arrow covers {4, 3, 11, 7} and the highlight one {5, 4, 12, 8}, together
            // the {4, 3, 12, 8} expected above. (11, 7) is the end of the highlight's base, which
            // the shadow does not reach, and (4, 6) the start of the shadow's base.
            EXPECT_EQ(At(11, 7), GetSysColor(COLOR_BTNHIGHLIGHT));
            EXPECT_EQ(At(4, 6), GetSysColor(COLOR_BTNSHADOW));
        }
    }
    // The apex of an upward arrow is on top, of a downward one below.
    NewSheet(20, 11);
    auto* p = EditParams(ptHorizontal);
    painter.SpinArrowSize(22, p->SpinArrow);
    // The point is the left end of the base, and the apex lies 3 right and 3 up from it: (4 + 3, 6
    // - 3) = (7, 3). The corner (4, 3) stays empty, where an arrow pointing down would have its
    // base.
    painter.PaintSpinArrow(p, TPoint{4, 6}, 3);
    EXPECT_EQ(At(7, 3), text);
    EXPECT_NE(At(4, 3), text);
    // An arrow of no size draws nothing.
    NewSheet(20, 11);
    p->Canvas = sheet->Canvas();
    painter.SpinArrowSize(5, p->SpinArrow);
    painter.PaintSpinButton(p, TRect{0, 0, 20, 5}, sbUp);
    // All 20 x 11 = 220 pixels keep the sheet's colour, so the button paints no background either.
    EXPECT_EQ(CountColor(TRect{0, 0, 20, 11}, GetSysColor(COLOR_WINDOW)), 220);
}

TEST_F(EditLikeLookTest, TheSystemPanelGoesBelowForTheBottomCornersAndAboveOtherwise) {
    // The touch corner of an edit and its drop-down: bit 0 when the edit's
    // left lies left of the drop-down's right, bit 1 when its bottom lies
    // above the drop-down's bottom.
    struct Corner {
        TRect edit;
        TRect dropDown;
        int expected;
    };
    // In the second case 100 < 250 sets bit 0, while 120 < 100 fails, giving 1. In the third 200 <
    // 150 fails and 120 < 220 sets bit 1, giving 2. The cast to int ties the corner constants to
    // these numbers.
    for (const Corner& c : std::vector<Corner>{{{200, 100, 300, 120}, {50, 0, 150, 100}, 0},
                                               {{100, 100, 200, 120}, {150, 0, 250, 100}, 1},
                                               {{200, 100, 300, 120}, {50, 120, 150, 220}, 2},
                                               {{100, 100, 200, 120}, {150, 120, 250, 220}, 3}}) {
        EXPECT_EQ(static_cast<int>(foundation::GripCornerForRects(c.edit, c.dropDown)), c.expected);
    }
    const int panel = painter.SysPanelHeight();
    EXPECT_EQ(panel, foundation::DropDownNonClientHeight());
    TRect rect{0, 0, 100, 100};
    // Starts at a value that is no corner, so the 0 below shows that the call sets it.
    int corner = -1;
    painter.CalcDropDownWindowRect(nullptr, rect, corner, nullptr, false);
    EXPECT_EQ(rect, (TRect{1, 1, 99, 99}));
    EXPECT_EQ(corner, 0);
    // The call changes the rectangle in place, so it is reset before the second run.
    rect = TRect{0, 0, 100, 100};
    painter.CalcDropDownWindowRect(nullptr, rect, corner, nullptr, true);
    // With the panel asked for, the top moves down by the panel's height on top of the one-pixel
    // border, and the other three sides stay as they were without it.
    EXPECT_EQ(rect, (TRect{1, 1 + panel, 99, 99}));
}

}  // namespace
}  // namespace bars::testing
