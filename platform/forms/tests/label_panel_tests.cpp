// Labels, panels and bevels: their edges, captions, accelerators, wrapping,
// disabled look and the room panels leave their children.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/forms/bevel.h"
#include "platform/forms/label.h"
#include "platform/forms/panel.h"
#include "platform/forms/tests/drawn_test_support.h"

namespace platform::testing {
namespace {

// Checks how labels, panels and bevels paint and measure themselves, mostly by sampling single
// pixels or counting colours in a region. The panel tests add up bevels and borders to find the
// room left for children, and the label tests compare whole pictures or look for text line by
// line. Bevel shapes and styles are covered by a table of points and colours. A change made after
// the form is shown needs another Pump() before its pixels are read.
class LabelPanelTest : public DrawnControlTest {};

TEST_F(LabelPanelTest, APanelsBevelsAndBorderFrameItsChildren) {
    TForm* form = MakeForm();
    auto* panel = new TPanel(form);
    panel->SetBounds(10, 10, 100, 60);
    panel->SetColor(clCream);
    panel->SetBevelWidth(2);
    panel->SetBorderWidth(3);
    panel->SetBevelInner(bvLowered);
    panel->SetParent(form);
    auto* child = new TPanel(form);
    // Without a bevel of its own the child is plain yellow, so its edge is exactly where the
    // parent's frame ends.
    child->SetBevelOuter(bvNone);
    child->SetColor(clYellow);
    child->SetAlign(alClient);
    child->SetParent(panel);
    form->Show();
    Pump();
    const COLORREF hi = Sys(clBtnHighlight), sh = Sys(clBtnShadow), cream = Sys(clCream);
    // Outer raised: highlight above and left, shadow right and below, two rings.
    for (int ring : {0, 1}) {
        EXPECT_EQ(At(panel, 30, ring), hi) << ring;
        EXPECT_EQ(At(panel, ring, 30), hi) << ring;
        EXPECT_EQ(At(panel, 99 - ring, 30), sh) << ring;
        EXPECT_EQ(At(panel, 30, 59 - ring), sh) << ring;
    }
    // The border in the panel's colour, then the inner lowered bevel.
    EXPECT_EQ(At(panel, 3, 30), cream);
    EXPECT_EQ(At(panel, 95, 30), cream);
    // Counting from the left, the outer bevel takes columns 0 and 1, the border 2 to 4 and the
    // inner bevel 5 and 6. A lowered bevel swaps the colours, so shadow comes first here.
    EXPECT_EQ(At(panel, 5, 30), sh);
    EXPECT_EQ(At(panel, 6, 30), sh);
    EXPECT_EQ(At(panel, 94, 30), hi);
    EXPECT_EQ(At(panel, 30, 53), hi);
    // Each side loses 2 + 3 + 2 = 7 pixels, which leaves 7 to 93 across and 7 to 53 down.
    EXPECT_EQ(child->BoundsRect(), Rect(7, 7, 93, 53));
    EXPECT_EQ(At(panel, 50, 30), Sys(clYellow));

    panel->SetBevelInner(bvNone);
    Pump();
    // Without the inner bevel the inset is 2 + 3 = 5.
    EXPECT_EQ(child->BoundsRect(), Rect(5, 5, 95, 55));
    panel->SetBorderStyle(bsSingle);
    Pump();
    // The single border takes two pixels from each side outside the client area: 100 - 4 = 96. The
    // child keeps its inset of 5 within 96 by 56, which gives (5, 5, 91, 51).
    EXPECT_EQ(panel->ClientWidth(), 96);
    EXPECT_EQ(child->BoundsRect(), Rect(5, 5, 91, 51));
    Shoot(form, "panel_bevels.png");
}

TEST_F(LabelPanelTest, APanelWithParentBackgroundShowsItsParentInsideItsBevel) {
    TForm* form = MakeForm(200, 100, clSkyBlue);
    auto* panel = new TPanel(form);
    panel->SetBounds(10, 10, 100, 50);
    panel->SetColor(clYellow);
    panel->SetParentBackground(true);
    panel->SetParent(form);
    form->Show();
    Pump();
    // The default bevel is one pixel wide, so the inside is 98 by 48. Finding the form's colour in
    // all of it shows that the panel's yellow is not painted at all.
    EXPECT_EQ(Count(panel, Rect(1, 1, 99, 49), Sys(clSkyBlue)), 98 * 48);
    // The bevel is still drawn over the parent's background.
    EXPECT_EQ(At(panel, 50, 0), Sys(clBtnHighlight));
    EXPECT_EQ(At(panel, 50, 49), Sys(clBtnShadow));
    panel->SetParentBackground(false);
    Pump();
    EXPECT_EQ(Count(panel, Rect(1, 1, 99, 49), Sys(clYellow)), 98 * 48);
}

TEST_F(LabelPanelTest, AlignedPanelsAndTheirCaptions) {
    TForm* form = MakeForm(300, 200);
    auto* bottom = new TPanel(form);
    bottom->SetHeight(36);
    bottom->SetAlign(alBottom);
    bottom->SetCaption("");
    bottom->SetParent(form);
    auto* right = new TPanel(form);
    right->SetWidth(120);
    right->SetAlign(alRight);
    right->SetCaption("Справа");
    right->SetParent(bottom);
    auto* top = new TPanel(form);
    top->SetHeight(8);
    top->SetAlign(alTop);
    top->SetBevelOuter(bvNone);
    top->SetParent(form);
    form->Show();
    Pump();
    // The form's client area is 300 by 200, so a height of 36 starts at 164.
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 164, 300, 200));
    // Inside the bottom panel's one-pixel bevel.
    EXPECT_EQ(right->BoundsRect(), Rect(179, 1, 299, 35));
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 300, 8));
    // The caption sits in the middle of the panel.
    const COLORREF face = Sys(clBtnFace);
    EXPECT_GT(Ink(right, Rect(30, 8, 90, 28), face), 10);
    // An empty strip on the left tells a centred caption from a left-aligned one; after the change
    // of alignment ink is expected on that side.
    EXPECT_EQ(Ink(right, Rect(2, 2, 25, 33), face), 0);
    right->SetAlignment(taLeftJustify);
    Pump();
    EXPECT_GT(Ink(right, Rect(2, 8, 30, 28), face), 10);
}

// The pixels that differ between two pictures of the same label.
std::vector<TPoint> Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int width) {
    std::vector<TPoint> out;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) out.push_back({static_cast<int>(i) % width, static_cast<int>(i) / width});
    return out;
}

TEST_F(LabelPanelTest, TheAcceleratorIsUnderlinedAndFocusesTheFocusControl) {
    TForm* form = MakeForm();
    auto* label = new TLabel(form);
    label->SetCaption("&Маршрут");
    // An opaque white background keeps both pictures free of anything behind the label.
    label->SetTransparent(false);
    label->SetColor(clWhite);
    label->SetLeft(10);
    label->SetTop(10);
    label->SetParent(form);
    auto* target = new TTestPanel(form);
    target->SetTabStop(true);
    target->SetBounds(10, 60, 60, 20);
    target->SetParent(form);
    auto* other = new TTestPanel(form);
    other->SetTabStop(true);
    other->SetBounds(10, 90, 60, 20);
    other->SetParent(form);
    form->Show();
    Pump();
    auto picture = [&] { return Pixels(label, label->ClientRect()); };
    const std::vector<COLORREF> marked = picture();
    // The caption loses its ampersand together with the setting, so the same letters are drawn and
    // only the underline can differ.
    label->SetShowAccelChar(false);
    label->SetCaption("Маршрут");
    Pump();
    // Differences() needs pictures of equal size, hence an assertion that stops the test.
    ASSERT_EQ(label->Width() * label->Height(), static_cast<int>(marked.size()));
    const std::vector<TPoint> diff = Differences(marked, picture(), label->Width());
    // Only the underline under the first letter differs.
    const int letter = form->Canvas()->TextWidth("М");
    ASSERT_GE(static_cast<int>(diff.size()), 4);
    for (const TPoint& p : diff) {
        EXPECT_LE(p.X, letter) << p.X << "," << p.Y;
        EXPECT_GE(p.Y, label->Height() / 2) << p.X << "," << p.Y;
    }

    label->SetShowAccelChar(true);
    label->SetCaption("&Маршрут");
    other->SetFocus();
    // A result of zero means that no control took the character.
    EXPECT_EQ(form->Perform(CM_DIALOGCHAR, u'м', 0), 0);  // no focus control yet
    label->SetFocusControl(target);
    EXPECT_EQ(form->Perform(CM_DIALOGCHAR, u'а', 0), 0);
    EXPECT_TRUE(other->Focused());
    // The lower-case letter matches the capital in the caption, so the accelerator ignores case.
    EXPECT_NE(form->Perform(CM_DIALOGCHAR, u'м', 0), 0);
    EXPECT_TRUE(target->Focused());
    delete target;
    // Deleting the target must clear the label's reference to it; otherwise the next accelerator
    // would go to a destroyed control.
    EXPECT_EQ(label->FocusControl(), nullptr);
    EXPECT_EQ(form->Perform(CM_DIALOGCHAR, u'М', 0), 0);
}

TEST_F(LabelPanelTest, AWrappedLabelGrowsByWholeLinesAndKeepsItsAlignedSide) {
    TForm* form = MakeForm();
    form->SetColor(clWhite);
    auto* single = new TLabel(form);
    single->SetCaption("Остановка");
    single->SetParent(form);
    const int line = single->Height();
    ASSERT_GT(line, 8);
    auto* wrapped = new TLabel(form);
    // Auto-sizing stays off while the width of 70 and the caption are set, so that the label does
    // not resize itself before it has both; turning it on then lets the height grow.
    wrapped->SetAutoSize(false);
    wrapped->SetWordWrap(true);
    wrapped->SetBounds(10, 30, 70, 10);
    wrapped->SetCaption("Один два три четыре");
    wrapped->SetAutoSize(true);
    wrapped->SetParent(form);
    form->Show();
    Pump();
    EXPECT_LE(wrapped->Width(), 70);
    EXPECT_GE(wrapped->Height(), 2 * line);
    // The single-line label gives the unit of height, and a remainder would mean a line that is
    // cut or padded.
    EXPECT_EQ(wrapped->Height() % line, 0);
    // Every band one line high must hold some text, so an empty extra line fails too.
    for (int top = 0; top < wrapped->Height(); top += line)
        EXPECT_GT(Ink(wrapped, Rect(0, top, wrapped->Width(), top + line), Sys(clWhite)), 5) << top;

    auto* right = new TLabel(form);
    right->SetAlignment(taRightJustify);
    right->SetCaption("Итого");
    right->SetLeft(200 - right->Width());
    right->SetParent(form);
    right->SetCaption("Итого по маршруту");
    // The longer caption has to move the left edge, as the right edge stays at 200.
    EXPECT_EQ(right->Left() + right->Width(), 200);
    EXPECT_EQ(right->Height(), line);
    Pump();
    Shoot(form, "label_wrapped.png");
}

TEST_F(LabelPanelTest, ADisabledLabelIsEmbossed) {
    TForm* form = MakeForm();
    auto* label = new TLabel(form);
    label->SetCaption("Тариф");
    label->Font()->SetSize(14);
    label->SetLeft(10);
    label->SetTop(10);
    label->SetParent(form);
    form->Show();
    Pump();
    const TRect all = label->ClientRect();
    const COLORREF text = Sys(clWindowText), hi = Sys(clBtnHighlight), sh = Sys(clBtnShadow);
    EXPECT_GT(Count(label, all, text), 10);
    EXPECT_EQ(Count(label, all, hi), 0);
    label->SetEnabled(false);
    Pump();
    EXPECT_EQ(Count(label, all, text), 0);
    const int shadow = Count(label, all, sh);
    EXPECT_GT(shadow, 20);
    EXPECT_GT(Count(label, all, hi), 2);
    // The highlight lies one pixel down and right of the shadow.
    const std::vector<COLORREF> p = Pixels(label, all);
    // The client rectangle starts at zero, so its right edge serves as the row width.
    auto px = [&](int x, int y) { return p[static_cast<std::size_t>(y * all.Right + x)]; };
    int below = 0;
    // Both loops stop one short of the edge because each pixel is compared with its neighbour at x
    // + 1, y + 1.
    for (int y = 0; y + 1 < all.Bottom; ++y)
        for (int x = 0; x + 1 < all.Right; ++x)
            if (px(x, y) == sh && px(x + 1, y + 1) == hi) ++below;
    EXPECT_GT(below, 3);
    Shoot(form, "label_disabled.png");
}

// One shape and style with sample points to check. The colours are symbolic and go through Sys()
// only when they are compared.
struct BevelCase {
    TBevelShape shape;
    TBevelStyle style;
    std::vector<std::pair<TPoint, TColor>> pixels;  // in a 40 by 30 bevel
};

void PrintTo(const BevelCase& c, std::ostream* os) { *os << "shape " << int(c.shape) << " style " << int(c.style); }

class BevelTable : public LabelPanelTest, public ::testing::WithParamInterface<BevelCase> {};

TEST_P(BevelTable, ShapesAndStylesDrawTheirEdges) {
    const BevelCase& c = GetParam();
    // The form has the face colour, so points where the bevel draws nothing compare equal to
    // `face`.
    TForm* form = MakeForm(100, 100, clBtnFace);
    auto* bevel = new TBevel(form);
    bevel->SetBounds(10, 10, 40, 30);
    bevel->SetShape(c.shape);
    bevel->SetStyle(c.style);
    bevel->SetParent(form);
    form->Show();
    Pump();
    for (const auto& [p, color] : c.pixels)
        EXPECT_EQ(At(bevel, p.X, p.Y), Sys(color)) << p.X << "," << p.Y;
}

const TColor hi = clBtnHighlight, sh = clBtnShadow, face = clBtnFace;
// A box is a single line, lit from one corner. A frame is two lines side by side, so a lowered one
// reads shadow, highlight at columns 0 and 1 and again at 38 and 39. The line shapes use the same
// pair on one side only: the bottom line takes rows 28 and 29 of 30. A spacer draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Bevel, BevelTable,
    ::testing::Values(
        BevelCase{bsBox, bsLowered, {{{0, 0}, sh}, {{20, 0}, sh}, {{39, 29}, hi}, {{39, 10}, hi}, {{20, 15}, face}}},
        BevelCase{bsBox, bsRaised, {{{0, 10}, hi}, {{20, 29}, sh}, {{1, 1}, face}}},
        BevelCase{bsFrame, bsLowered, {{{0, 10}, sh}, {{1, 10}, hi}, {{38, 10}, sh}, {{39, 10}, hi}, {{20, 1}, hi}}},
        BevelCase{bsFrame, bsRaised, {{{0, 10}, hi}, {{1, 10}, sh}, {{38, 10}, hi}, {{39, 10}, sh}}},
        BevelCase{bsTopLine, bsLowered, {{{20, 0}, sh}, {{20, 1}, hi}, {{20, 2}, face}, {{20, 29}, face}}},
        BevelCase{bsBottomLine, bsRaised, {{{20, 28}, hi}, {{20, 29}, sh}, {{20, 0}, face}}},
        BevelCase{bsLeftLine, bsLowered, {{{0, 15}, sh}, {{1, 15}, hi}, {{39, 15}, face}}},
        BevelCase{bsRightLine, bsLowered, {{{38, 15}, sh}, {{39, 15}, hi}, {{0, 15}, face}}},
        BevelCase{bsSpacer, bsLowered, {{{0, 0}, face}, {{39, 29}, face}}}));

}  // namespace
}  // namespace platform::testing
