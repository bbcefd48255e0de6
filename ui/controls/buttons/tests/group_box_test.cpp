// The group box: caption rectangles of all thirteen alignments, the panel
// style's indent and border width, the client area, frames per border
// style, the skin's non-client caption and pictures of the looks.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/user/messages.h"
#include "platform/forms/control_messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/editors/edit_style.h"
#include "ui/controls/buttons/tests/buttons_fixture.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/standard_painter.h"

namespace controls::testing {
namespace {

using namespace platform;

// A skin painter that answers fixed margins and records what it paints.
class FakeSkinPainter : public Derive<FakeSkinPainter, foundation::TcxStandardLookAndFeelPainter> {
public:
    // A captioned frame has a top margin of 4 and a bottom margin of 5.
    // SkinCaptionGoesIntoTheNonClientArea adds both to the text height, so its expected band
    // height has to change together with these numbers.
    TRect GroupBoxFrameWidths(bool hasCaption, int) const override {
        return hasCaption ? TRect{3, 4, 3, 5} : TRect{2, 2, 2, 2};
    }
    TRect PanelFrameWidths() const override { return TRect{1, 1, 1, 1}; }
    // Paints nothing and only records the side, so content painting leaves no pixels that could
    // hide the lime background.
    void PaintGroupBoxContent(foundation::TcxCanvas*, const TRect&, foundation::TcxBorders, int side) const override {
        contentSides.push_back(side);
    }
    void PaintGroupBoxCaptionEx(foundation::TcxCanvas*, const TRect& rect, int) const override {
        captionAreas.push_back(rect);
    }
    void PaintGroupBoxBackground(foundation::TcxCanvas* canvas, TControl*, const TRect& rect, TColor, TColor,
                                 bool withBorder) const override {
        // Lime marks pixels that came from the skin, so a test can tell them from the box's own
        // colour by reading one pixel.
        canvas->FillWithColor(rect, clLime);
        backgroundBorders.push_back(withBorder);
    }
    // Records each request with its enabled state and side, then gives one fixed answer. Tests
    // read the last entry to see what the most recent paint asked for.
    TColor GroupBoxCaptionTextColor(bool enabled, int side) const override {
        captionColourAsks.emplace_back(enabled, side);
        return kCaptionColour;
    }
    // The low byte is red, so this is red 200 with no green or blue, distinct from the lime of the
    // background.
    static constexpr TColor kCaptionColour = 0x000000C8;
    // The recorders are mutable because the painter's overrides are const and still have to append
    // to them.
    mutable std::vector<int> contentSides;
    mutable std::vector<TRect> captionAreas;
    mutable std::vector<bool> backgroundBorders;
    mutable std::vector<std::pair<bool, int>> captionColourAsks;
};

class GroupBoxTest : public ButtonsTest {
protected:
    // The form is both owner and parent. Tests never delete a box; it goes when TearDown deletes
    // the form, which is after the test body has ended and its locals are gone.
    TcxGroupBox* MakeBox(int left, int top, int width, int height, const std::string& caption) {
        auto* box = new TcxGroupBox(form);
        box->SetParent(form);
        box->SetBounds(left, top, width, height);
        box->SetCaption(caption);
        return box;
    }
    TSize Extent(TcxGroupBox* box) { return box->CaptionExtent(); }
};

TEST_F(GroupBoxTest, CaptionRectanglesOfAllThirteenAlignments) {
    TcxGroupBox* box = MakeBox(0, 0, 185, 105, "Маршрут");
    const TSize e = Extent(box);
    // Both sizes are odd, so the centred cases also pin down how halves are rounded. With cx = 50,
    // alTopCenter starts at (185 - 50) / 2 = 67 and ends at 117. alLeftCenter is counted from the
    // bottom: it ends at 105 - 27 = 78 and starts at 27, while alRightCenter runs from 27 to 77.
    const int cx = e.cx, cy = e.cy, w = 185, h = 105;
    struct Case {
        TcxCaptionAlignment alignment;
        TRect expected;
    };
    const Case cases[] = {
        {alTopLeft, {8, 0, 8 + cx, cy}},
        {alTopCenter, {(w - cx) / 2, 0, (w - cx) / 2 + cx, cy}},
        {alTopRight, {w - cx - 8, 0, w - 8, cy}},
        {alBottomLeft, {8, h - cy, 8 + cx, h}},
        {alBottomCenter, {(w - cx) / 2, h - cy, (w - cx) / 2 + cx, h}},
        {alBottomRight, {w - cx - 8, h - cy, w - 8, h}},
        {alLeftTop, {0, 8, cy, 8 + cx + 1}},
        {alLeftCenter, {0, h - (h - cx) / 2 - cx - 1, cy, h - (h - cx) / 2}},
        {alLeftBottom, {0, h - 8 - cx - 1, cy, h - 8}},
        {alRightTop, {w - cy, 8, w, 8 + cx}},
        {alRightCenter, {w - cy, (h - cx) / 2, w, (h - cx) / 2 + cx}},
        {alRightBottom, {w - cy, h - 8 - cx, w, h - 8}},
        {alCenterCenter, {(w - cx) / 2, (h - cy) / 2, (w - cx) / 2 + cx, (h - cy) / 2 + cy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        box->SetAlignment(c.alignment);
        // The layout is calculated again after each change of alignment. Outside panel style the
        // text fills the caption rectangle exactly, hence the same expectation for both.
        const TcxGroupBoxViewInfo& vi = box->CalculateGroupBoxViewInfo();
        EXPECT_EQ(vi.CaptionRect, c.expected);
        EXPECT_EQ(vi.TextRect, c.expected);
    }
    // A left caption is one pixel taller than a right one.
    box->SetAlignment(alLeftTop);
    const int left = box->CalculateGroupBoxViewInfo().CaptionRect.Height();
    box->SetAlignment(alRightTop);
    EXPECT_EQ(left, box->CalculateGroupBoxViewInfo().CaptionRect.Height() + 1);
    // A shadow takes three pixels from the centred and right placements.
    box->GetStyle()->SetShadow(true);
    // The right edge moves from 185 - 8 = 177 to 174. Shadow and alignment stay set for the empty
    // caption below, which still has to give an all-zero rectangle.
    box->SetAlignment(alTopRight);
    EXPECT_EQ(box->CalculateGroupBoxViewInfo().CaptionRect.Right, w - 8 - 3);
    // An empty caption has no rectangle.
    box->SetCaption("");
    EXPECT_EQ(box->CalculateGroupBoxViewInfo().CaptionRect, TRect{});
}

TEST_F(GroupBoxTest, PanelStyleIndentBorderWidthAndClientArea) {
    TcxGroupBox* box = MakeBox(0, 0, 200, 120, "Тарифы");
    TcxPanelStyle* panel = box->PanelStyle();
    // An indent of 0 reads back as 2, while 6 is kept as given. The 6 stays in force for the panel
    // caption positions further down.
    panel->SetCaptionIndent(0);
    EXPECT_EQ(panel->CaptionIndent(), 2);
    panel->SetCaptionIndent(6);
    EXPECT_EQ(panel->CaptionIndent(), 6);

    TRect framed;
    box->GetStyle()->SetBorderStyle(foundation::cbsSingle);
    box->CalculateGroupBoxViewInfo();
    const TRect extents = box->ContentExtents();
    framed = box->ChildAreaRect();
    // A single border takes one pixel from the left, right and bottom: 200 - 1 = 199 and 120 - 1 =
    // 119. Only the top differs, because the caption is there.
    EXPECT_EQ(framed, (TRect{1, extents.Top, 199, 119}));
    // The caption side's extent is the height of "Wg" plus the top border and 3.
    TBitmap scratch;
    // The bitmap only provides a canvas to measure on. Text height depends on the font, so one
    // pixel is enough.
    scratch.SetSize(1, 1);
    scratch.Canvas()->SetFont(box->CaptionFont());
    EXPECT_EQ(extents.Top, scratch.Canvas()->TextHeight("Wg") + 1 + 3);

    // The border width only counts in panel style.
    panel->SetBorderWidth(5);
    TRect unchanged;
    unchanged = box->ChildAreaRect();
    EXPECT_EQ(unchanged, framed);
    panel->SetActive(true);
    TRect inPanel;
    inPanel = box->ChildAreaRect();
    // Each side loses the border of 1 plus the border width of 5, giving 6, 200 - 6 = 194 and 120
    // - 6 = 114. The top is 6 as well: in panel style the caption reserves no space of its own.
    EXPECT_EQ(inPanel, (TRect{6, 6, 194, 114}));
    // The panel caption sits indented in the bounds, top left by default.
    const TcxGroupBoxViewInfo& vi = box->CalculateGroupBoxViewInfo();
    // Border 1 plus indent 6 puts the caption at 7. The border width of 5 moves the child area but
    // not the caption.
    EXPECT_EQ(vi.CaptionRect.Left, 1 + 6);
    EXPECT_EQ(vi.CaptionRect.Top, 1 + 6);
    box->SetAlignment(alBottomRight);
    // Copied by value, so calculating the layout again for the next alignment cannot change the
    // rectangle being checked.
    const TRect br = box->CalculateGroupBoxViewInfo().CaptionRect;
    EXPECT_EQ(br.Right, 200 - 1 - 6);
    EXPECT_EQ(br.Bottom, 120 - 1 - 6);
    box->SetAlignment(alCenterCenter);
    const TRect cc = box->CalculateGroupBoxViewInfo().CaptionRect;
    // One pixel of tolerance covers the integer halving when the caption's width or height is odd.
    EXPECT_NEAR(cc.Left + cc.Width() / 2, 100, 1);
    EXPECT_NEAR(cc.Top + cc.Height() / 2, 60, 1);
    // Assign copies everything but the border width.
    TcxPanelStyle copy(box);
    copy.Assign(panel);
    EXPECT_TRUE(copy.Active());
    EXPECT_EQ(copy.CaptionIndent(), 6);
    EXPECT_EQ(copy.BorderWidth(), 0);
    // An aligned child fills the client area.
    panel->SetActive(false);
    box->SetAlignment(alTopLeft);
    auto* child = new TcxGroupBox(form);
    child->SetParent(box);
    child->SetAlign(alClient);
    box->Realign();
    EXPECT_EQ(child->Left(), framed.Left);
    EXPECT_EQ(child->Top(), framed.Top);
    EXPECT_EQ(child->Width(), framed.Width());
}

TEST_F(GroupBoxTest, FramePixelsPerBorderStyleAndTheCaptionGap) {
    TcxGroupBox* box = MakeBox(10, 10, 160, 80, "Caption");
    // With a known fill colour the borderless case can be checked too: both sampled pixels must
    // simply show the fill.
    box->GetStyle()->SetColor(clBtnFace);
    // Taken once, before the styles change. The same row y serves all styles, so the checks also
    // rely on the frame's top staying put. Column 140 lies right of the top left caption, where
    // the line is not interrupted.
    const TRect frame = box->CalculateGroupBoxViewInfo().FrameRect;
    const int midRight = 140, y = frame.Top;
    struct Case {
        foundation::TcxContainerBorderStyle style;
        TColor top, inner;
    };
    const Case cases[] = {
        {foundation::cbs3D, clBtnShadow, clBtnHighlight},
        {foundation::cbsFlat, clBtnShadow, clBtnHighlight},
        {foundation::cbsNone, clBtnFace, clBtnFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        box->GetStyle()->SetBorderStyle(c.style);
        // System colours such as clBtnShadow are indexes, not RGB values, so they are resolved
        // before being compared with a pixel. The row below is checked as well, because these
        // styles draw a shadow line with a highlight line under it.
        EXPECT_EQ(PixelOf(box, midRight, y), ColorToRGB(c.top));
        EXPECT_EQ(PixelOf(box, midRight, y + 1), ColorToRGB(c.inner));
    }
    box->GetStyle()->SetBorderStyle(foundation::cbsSingle);
    box->GetStyle()->SetBorderColor(clRed);
    EXPECT_EQ(PixelOf(box, midRight, y), ColorToRGB(clRed));
    box->GetStyle()->SetBorderStyle(foundation::cbsThick);
    // The second row is red too, which tells the thick line from a single one.
    EXPECT_EQ(PixelOf(box, midRight, y + 1), ColorToRGB(clRed));
    // The caption cuts the line; an empty caption leaves it whole.
    const TRect caption = box->CalculateGroupBoxViewInfo().CaptionRect;
    // One pixel that is not red is enough to prove the cut, since glyphs and background vary along
    // the caption.
    bool gap = false;
    for (int x = caption.Left; x < caption.Right; ++x)
        if (static_cast<COLORREF>(PixelOf(box, x, y)) != ColorToRGB(clRed)) gap = true;
    EXPECT_TRUE(gap);
    box->SetCaption("");
    // Uses the caption rectangle saved before the text was cleared. An empty caption has an empty
    // rectangle, and looping over that would check nothing.
    for (int x = caption.Left; x < caption.Right; ++x) EXPECT_EQ(PixelOf(box, x, y), ColorToRGB(clRed)) << x;
}

TEST_F(GroupBoxTest, AcceleratorFocusesTheFirstChildAndCustomDrawCanTakeOver) {
    TcxGroupBox* box = MakeBox(10, 10, 160, 90, "&Маршрут");
    auto* first = new TcxGroupBox(form);
    first->SetParent(box);
    first->SetBounds(10, 30, 60, 40);
    first->SetTabStop(true);
    auto* second = new TcxGroupBox(form);
    second->SetParent(box);
    second->SetBounds(80, 30, 60, 40);
    second->SetTabStop(true);
    form->Repaint();
    Pump();
    bool selecting = false;
    // The flag is only true while the focus is moving, so it has to be sampled inside the enter
    // event. After Perform returns it must be false again.
    first->OnEnter = [&](TObject*) { selecting = box->SelectingFirstChild(); };
    // The caption's accelerator is a capital letter and the message carries the small one, so case
    // must not matter. A result of 1 means handled; the unrelated q gives 0.
    EXPECT_EQ(box->Perform(CM_DIALOGCHAR, u'м', 0), 1);
    EXPECT_TRUE(first->Focused());
    EXPECT_TRUE(selecting);
    EXPECT_FALSE(box->SelectingFirstChild());
    EXPECT_EQ(box->Perform(CM_DIALOGCHAR, u'q', 0), 0);

    // A custom draw that says it is done leaves the box unpainted; one for
    // the caption replaces the caption only.
    box->SetParentColor(false);
    box->GetStyle()->SetColor(clYellow);
    box->OnCustomDraw = [](TObject*, bool& done) { done = true; };
    // The point (100, 80) is inside the box but below both children, which end at y = 70, so the
    // pixel belongs to the box itself.
    EXPECT_NE(PixelOf(box, 100, 80), ColorToRGB(clYellow));
    box->OnCustomDraw = nullptr;
    EXPECT_EQ(PixelOf(box, 100, 80), ColorToRGB(clYellow));
    int captions = 0;
    box->OnCustomDrawCaption = [&](TObject*, foundation::TcxCanvas*, const TRect& bounds,
                                   foundation::TcxLookAndFeelPainterClass, bool& done) {
        ++captions;
        EXPECT_EQ(bounds, box->GroupBoxViewInfo().CaptionRect);
        done = true;
    };
    // Called only for the repaint it forces; the colour is not used. The caption may be drawn more
    // than once, so the count just has to be above zero.
    PixelOf(box, 0, 0);
    EXPECT_GT(captions, 0);
}

TEST_F(GroupBoxTest, SkinCaptionGoesIntoTheNonClientArea) {
    FakeSkinPainter skin;
    TcxGroupBox* box = MakeBox(10, 10, 160, 90, "Skin");
    EXPECT_FALSE(box->HasNonClientCaption());
    box->GetStyle()->GetLookAndFeel()->SetSkinPainter(&skin);
    EXPECT_TRUE(box->HasNonClientCaption());
    int measured = 0;
    // The handler receives the calculated height and may replace it. Keeping the incoming value
    // lets the test check both the default and the override of 30.
    box->OnMeasureCaptionHeight = [&](TObject*, foundation::TcxLookAndFeelPainterClass, int& height) {
        measured = height;
        height = 30;
    };
    EXPECT_EQ(box->SkinCaptionBand(), 30);
    TBitmap scratch;
    scratch.SetSize(1, 1);
    scratch.Canvas()->SetFont(box->CaptionFont());
    // Valid only after SkinCaptionBand has run the handler. The taller of the caption and "Qq"
    // gets the fake skin's margins of 4 and 5, so a text height of 13 gives 22.
    EXPECT_EQ(measured, std::max(box->CaptionExtent().cy, scratch.Canvas()->TextHeight("Qq")) + 4 + 5);
    // Creating the window anew makes it work out its non-client area with the skin in place. The
    // client height then drops from 90 to 60.
    box->RecreateWnd();
    Pump();
    RECT client;
    GetClientRect(box->Handle(), &client);
    EXPECT_EQ(client.Bottom - client.Top, 90 - 30);
    form->Repaint();
    // A wParam of 1 asks for the whole frame to be painted, not just an update region.
    SendMessage(box->Handle(), WM_NCPAINT, 1, 0);
    Pump();
    EXPECT_FALSE(skin.captionAreas.empty());
    ASSERT_FALSE(skin.contentSides.empty());
    EXPECT_EQ(skin.contentSides.back(), cxCaptionTop);
    // Without a caption, in panel style or centred, nothing is non-client.
    box->SetCaption("");
    EXPECT_FALSE(box->HasNonClientCaption());
    // Each condition is undone before the next one is tried, so every false answer has a single
    // cause.
    box->SetCaption("Skin");
    box->SetAlignment(alCenterCenter);
    EXPECT_FALSE(box->HasNonClientCaption());
    box->SetAlignment(alTopLeft);
    box->PanelStyle()->SetActive(true);
    EXPECT_FALSE(box->HasNonClientCaption());
    // The painter is a local, while the box lives until TearDown deletes the form, so the look and
    // feel must let go of it first.
    box->GetStyle()->GetLookAndFeel()->SetSkinPainter(nullptr);
}

// A borderless box under a skin has the skin paint its background without
// the border band, and its caption takes the skin's colour for its side.
TEST_F(GroupBoxTest, UnderASkinTheCaptionTakesTheColourOfItsSide) {
    FakeSkinPainter skin;
    TcxGroupBox* box = MakeBox(10, 10, 160, 90, "Маршрут");
    box->GetStyle()->SetBorderStyle(foundation::cbsNone);
    box->SetAlignment(alBottomLeft);
    box->GetStyle()->GetLookAndFeel()->SetSkinPainter(&skin);
    // The skin was set after the window existed; recreating it gives the bottom caption its band
    // in the frame.
    box->RecreateWnd();
    Pump();
    EXPECT_EQ(PixelOf(box, 80, 20), ColorToRGB(clLime));
    ASSERT_FALSE(skin.backgroundBorders.empty());
    for (bool withBorder : skin.backgroundBorders) EXPECT_FALSE(withBorder);
    // The caption is in the frame: its band is painted with the frame.
    SendMessage(box->Handle(), WM_NCPAINT, 1, 0);
    Pump();
    ASSERT_FALSE(skin.captionColourAsks.empty());
    // The int{} makes the pair's type match the recorded pairs of bool and int.
    EXPECT_EQ(skin.captionColourAsks.back(), std::make_pair(true, int{cxCaptionBottom}));
    // A window DC covers the frame and starts at the window's top left corner. PixelOf reads
    // through a client DC and could not reach the caption band.
    HDC dc = GetWindowDC(box->Handle());
    bool inCaptionColour = false;
    // Searches the bottom band, the last SkinCaptionBand() rows of the 90, and stops at the first
    // pixel that has the exact caption colour.
    for (int y = 90 - box->SkinCaptionBand(); y < 90 && !inCaptionColour; ++y)
        for (int x = 0; x < 160 && !inCaptionColour; ++x)
            inCaptionColour = static_cast<COLORREF>(GetPixel(dc, x, y)) == ColorToRGB(FakeSkinPainter::kCaptionColour);
    ReleaseDC(box->Handle(), dc);
    EXPECT_TRUE(inCaptionColour);
    box->SetAlignment(alRightTop);
    // Both parts of the recorded pair change at once: disabled gives false, and a right alignment
    // gives the right side.
    box->SetEnabled(false);
    PixelOf(box, 80, 20);
    SendMessage(box->Handle(), WM_NCPAINT, 1, 0);
    Pump();
    EXPECT_EQ(skin.captionColourAsks.back(), std::make_pair(false, int{cxCaptionRight}));
    box->GetStyle()->GetLookAndFeel()->SetSkinPainter(nullptr);
}

TEST_F(GroupBoxTest, PictureOfAlignmentsPanelsShadowAndDisabled) {
    form->SetClientSize(640, 420);
    const TcxCaptionAlignment alignments[] = {alTopLeft,   alTopCenter,   alTopRight,    alBottomLeft, alBottomCenter,
                                              alBottomRight, alLeftTop,   alLeftCenter,  alLeftBottom, alRightTop,
                                              alRightCenter, alRightBottom, alCenterCenter};
    for (int i = 0; i < 13; ++i) {
        // Five columns, 126 by 84 pixels apart, leave gaps of 6 between boxes of 120 by 78. The
        // last alignment, i = 12, lands at (256, 172); the boxes below continue the grid from
        // (382, 172).
        TcxGroupBox* box = MakeBox(4 + i % 5 * 126, 4 + i / 5 * 84, 120, 78, "Caption");
        box->GetStyle()->SetBorderStyle(foundation::cbs3D);
        box->SetAlignment(alignments[i]);
    }
    TcxGroupBox* panel = MakeBox(382, 172, 120, 78, "Panel caption");
    panel->PanelStyle()->SetActive(true);
    panel->GetStyle()->SetBorderStyle(foundation::cbsSingle);
    TcxGroupBox* shadow = MakeBox(508, 172, 120, 78, "Shadow");
    shadow->GetStyle()->SetShadow(true);
    TcxGroupBox* disabled = MakeBox(4, 256, 120, 78, "Disabled");
    disabled->SetEnabled(false);
    TcxGroupBox* flat = MakeBox(130, 256, 120, 78, "Flat");
    flat->GetStyle()->SetBorderStyle(foundation::cbsFlat);
    TcxGroupBox* office = MakeBox(256, 256, 120, 78, "Office 11 panel");
    office->GetStyle()->GetLookAndFeel()->SetKind(foundation::lfOffice11);
    office->PanelStyle()->SetActive(true);
    office->PanelStyle()->SetOfficeBackgroundKind(pobkGradient);
    TcxGroupBox* wrapped = MakeBox(382, 256, 120, 78, "A caption that wraps in the panel");
    wrapped->PanelStyle()->SetActive(true);
    wrapped->PanelStyle()->SetWordWrap(true);
    wrapped->SetAlignment(alCenterCenter);
    form->Repaint();
    Pump();
    // Only the saving is checked; the looks in the picture are not compared with anything here.
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("group_boxes.png")));
}

}  // namespace
}  // namespace controls::testing
