// Editor view data and view info without a control: button placement and
// states from the mouse, hidden buttons, the size of an editor, and the
// pixels of each button style and state (with a picture of every kind in
// the four looks).
#include "ui/editors/edit_view.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/paint_utils.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/region.h"

namespace editors::testing {
namespace {

using namespace platform;

// The fixture lays out editors from properties and a style alone, with no control behind them,
// much as a grid cell would. Tests add buttons, call Layout with a mouse position, and then check
// the resulting view info or paint it on a surface and read pixels. The single border takes one
// pixel on each side, which is why most expected rectangles start at 1 and end one short of the
// bounds.
class EditViewTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        styles = std::make_unique<foundation::TcxContainerStyles>(nullptr,
                                                                  &foundation::NewContainerStyle<TcxEditStyle>);
        style()->SetBorderStyle(foundation::cbsSingle);
        style()->SetColor(clWindow);
        props = std::make_unique<TcxCustomEditProperties>(nullptr);
    }
    void TearDown() override {
        props.reset();
        styles.reset();
        EditorsTest::TearDown();
    }
    TcxEditStyle* style() { return static_cast<TcxEditStyle*>(styles->NormalStyle()); }
    // A width of 0 leaves the button to be measured from its content, as the glyph and caption
    // tests use it. The returned button stays in the collection of `props`, so a test can go on
    // setting it up but must not free it.
    TcxEditButton* AddButton(TcxEditButtonKind kind, int width = 0) {
        TcxEditButton* b = props->Buttons()->NewButton();
        b->SetKind(kind);
        b->SetWidth(width);
        return b;
    }
    // Lays out an editor of `bounds` with the mouse at `p`.
    std::unique_ptr<TcxCustomEditViewInfo> Layout(const TRect& bounds, TPoint p, bool held = false,
                                                  bool enabled = true) {
        // Properties and style are read afresh on each call, so a test can change them and simply
        // lay out again. The view data ends with the call, while the view info is handed to the
        // caller.
        TcxCustomEditViewData data(props.get(), style(), false);
        data.Enabled = enabled;
        auto info = std::make_unique<TcxCustomEditViewInfo>();
        // The small surface supplies a canvas for measuring text. Layout does not paint, so its
        // size does not limit `bounds`.
        CanvasSurface surface(4, 4);
        data.CalculateLayout(surface.canvas(), bounds, p, held, info.get(), true);
        return info;
    }

    std::unique_ptr<foundation::TcxContainerStyles> styles;
    std::unique_ptr<TcxCustomEditProperties> props;
};

// The inside of the border runs from 1 to 119. Button 1, 17 wide, takes 102 to 119 and button 0,
// 15 wide, takes 87 to 102 beside it. The left-aligned button 2 takes 1 to 21, which leaves 21 to
// 87 for the text.
TEST_F(EditViewTest, RightAlignedButtonsArePlacedRightToLeftInReverseOrder) {
    AddButton(bkEllipsis, 15);
    AddButton(bkDown, 17);
    AddButton(bkText, 20)->SetLeftAlignment(true);
    auto info = Layout({0, 0, 120, 21}, {-1, -1});
    ASSERT_EQ(info->Buttons.size(), 3u);
    EXPECT_EQ(info->Buttons[1]->Bounds, (TRect{102, 1, 119, 20})) << "the last button is rightmost";
    EXPECT_EQ(info->Buttons[0]->Bounds, (TRect{87, 1, 102, 20}));
    EXPECT_EQ(info->Buttons[2]->Bounds, (TRect{1, 1, 21, 20}));
    EXPECT_EQ(info->ClientRect, (TRect{21, 1, 87, 20}));
    // The part index is the button's collection index over a button, -1 over the text area and -2
    // on the border.
    EXPECT_EQ(info->GetPartIndexAt({110, 10}), 1);
    EXPECT_EQ(info->GetPartIndexAt({50, 10}), -1);
    EXPECT_EQ(info->GetPartIndexAt({0, 0}), -2);
}

// The second button covers 104 to 119, so the mouse at x 110 is over it. Disabled outranks hover
// and press: a disabled editor disables both buttons, and a single disabled button stays disabled
// under the mouse.
TEST_F(EditViewTest, ButtonStateFollowsTheMouseUnlessTheEditorIsDisabled) {
    AddButton(bkEllipsis, 15);
    AddButton(bkDown, 15);
    const TPoint overSecond{110, 10};
    struct Case {
        const char* name;
        TPoint p;
        bool held, enabled;
        TcxEditButtonState first, second;
    };
    const Case cases[] = {
        {"away", {-1, -1}, false, true, ebsNormal, ebsNormal},
        {"hover", overSecond, false, true, ebsNormal, ebsSelected},
        {"held", overSecond, true, true, ebsNormal, ebsPressed},
        {"disabled editor", overSecond, true, false, ebsDisabled, ebsDisabled},
    };
    for (const Case& c : cases) {
        auto info = Layout({0, 0, 120, 21}, c.p, c.held, c.enabled);
        ASSERT_EQ(info->Buttons.size(), 2u) << c.name;
        EXPECT_EQ(info->Buttons[0]->State, c.first) << c.name;
        EXPECT_EQ(info->Buttons[1]->State, c.second) << c.name;
    }
    props->Buttons()->ButtonAt(1)->SetEnabled(false);
    EXPECT_EQ(Layout({0, 0, 120, 21}, overSecond)->Buttons[1]->State, ebsDisabled);
}

// The buttons appear when the mouse is anywhere over the editor, not just over a button, so the
// point near the left end is enough. A hidden button is missing from the list altogether, whereas
// ebtAlways keeps it there and marks it transparent.
TEST_F(EditViewTest, HideUnselectedShowsNoButtonUntilTheMouseIsOver) {
    AddButton(bkEllipsis);
    style()->SetButtonTransparency(ebtHideUnselected);
    EXPECT_TRUE(Layout({0, 0, 100, 21}, {-1, -1})->Buttons.empty());
    EXPECT_EQ(Layout({0, 0, 100, 21}, {20, 10})->Buttons.size(), 1u);
    style()->SetButtonTransparency(ebtAlways);
    EXPECT_TRUE(Layout({0, 0, 100, 21}, {-1, -1})->Buttons[0]->Transparent);
}

// The buttons and border need 30 + 30 + 2 = 62 pixels. A requested width of 20 is below that and
// is kept, while a width of 100 is cut down to 62. Ellipsis and arrow buttons ask for no height,
// so just the two border rows remain.
TEST_F(EditViewTest, EditSizeKeepsAWidthTooNarrowForTheButtons) {
    AddButton(bkEllipsis, 30);
    AddButton(bkDown, 30);
    TcxCustomEditViewData data(props.get(), style(), false);
    CanvasSurface surface(4, 4);
    TSize size{20, 0};
    data.GetEditSize(surface.canvas(), size);
    EXPECT_EQ(size.cx, 20);
    size = {100, 0};
    data.GetEditSize(surface.canvas(), size);
    EXPECT_EQ(size.cx, 62) << "two buttons and the single border";
    EXPECT_EQ(size.cy, 2);
}

// The glyph is 12 by 16. Its button becomes 12 + 4 = 16 wide, and the height is 16 + 4 + 2 = 22
// with the 3D style but 16 + 2 + 2 = 20 with the flat one. The caption begins to count towards the
// height when the view shows buttons only.
TEST_F(EditViewTest, EditSizeTakesTheTallestButtonContentWithItsStylesOffset) {
    TBitmap glyph;
    glyph.SetSize(12, 16);
    AddButton(bkGlyph, 0)->SetGlyph(&glyph);
    AddButton(bkText, 30)->SetCaption("Go");
    style()->SetButtonStyle(bts3D);
    TcxCustomEditViewData data(props.get(), style(), false);
    CanvasSurface surface(4, 4);
    TcxEditSizeProperties sizes;
    const TSize size = data.GetEditSize(surface.canvas(), Variant::Null(), sizes);
    EXPECT_EQ(size.cx, 16 + 30 + 2) << "the glyph width with 4 extra, the text button, the border";
    EXPECT_EQ(size.cy, 16 + 4 + 2) << "a 3D button adds 4 to its content; stand-alone captions do not count";

    style()->SetButtonStyle(btsFlat);
    EXPECT_EQ(data.GetEditSize(surface.canvas(), Variant::Null(), sizes).cy, 16 + 2 + 2);

    props->SetButtonsViewStyle(bvsButtonsOnly);
    // The expected line height has to be measured in the style's font, because the canvas may hold
    // a different one. The 1 and 3 added to it are the top and bottom content offsets of a
    // stand-alone editor.
    surface.canvas()->AssignFont(style()->GetFont());
    const int line = surface.canvas()->HeightOfText("Zg");
    EXPECT_EQ(data.GetEditSize(surface.canvas(), Variant::Null(), sizes).cy,
              std::max(line + 1 + 3, 16 + 2) + 2) << "one line with the content offsets, or the buttons";
}

// The hidden down button is left out of the visible count, so one of two remains. Stand-alone and
// in-place editors differ here just in the bottom content offset, 3 against 1.
TEST_F(EditViewTest, ViewDataTakeThePropertiesAndTheEditMetrics) {
    AddButton(bkDown)->SetVisible(false);
    AddButton(bkEllipsis);
    props->Alignment()->SetHorz(taRightJustify);
    for (bool inplace : {false, true}) {
        SCOPED_TRACE(inplace ? "in place" : "stand-alone");
        TcxCustomEditViewData data(props.get(), style(), inplace);
        EXPECT_EQ(data.VisibleButtonCount, 1);
        EXPECT_EQ(data.HorzAlignment, taRightJustify);
        EXPECT_TRUE(data.NotFormattedWhileEditing);
        EXPECT_FALSE(data.NativeStyle);
        EXPECT_EQ(data.EditMetrics.ContentOffsets, inplace ? (TRect{1, 1, 1, 1}) : (TRect{1, 1, 1, 3}));
        EXPECT_EQ(data.EditMetrics.WidthCorrection, 1);
        EXPECT_EQ(data.EditMetrics.HeightCorrection, 0);
        EXPECT_EQ(data.EditMetrics.Flags, 2);
        EXPECT_EQ(data.GetPaintFlags(), 0);
        // Paint flags are worked out from the current metrics at the time of the call. Writing the
        // correction and the flags directly turns the earlier 0 into 4 | 16, which is 20, without
        // another layout.
        data.EditMetrics.Correction = {0, 0, 1, 1};
        data.EditMetrics.Flags = 3;
        EXPECT_EQ(data.GetPaintFlags(), 4 | 16);
    }
}

// ChangedRegion compares two layouts of the same editor so that a repaint can be limited to what
// differs. Moving from the text to the button changes the button's state but leaves the frame
// alone. Moving in from outside changes the editor's state and so the frame. Comparing a layout
// with itself gives an empty region.
TEST_F(EditViewTest, TheChangedRegionHoldsOnlyWhatDiffers) {
    AddButton(bkEllipsis, 15);
    auto overText = Layout({0, 0, 100, 21}, {30, 10});
    auto overButton = Layout({0, 0, 100, 21}, {90, 10});
    const TRect button = overButton->Buttons[0]->Bounds;
    auto region = overButton->ChangedRegion(overText.get());
    EXPECT_TRUE(region->PtInRegion({button.Left + 3, 10}));
    EXPECT_FALSE(region->PtInRegion({30, 10}));
    EXPECT_FALSE(region->PtInRegion({0, 0})) << "the frame did not change";

    auto away = Layout({0, 0, 100, 21}, {-1, -1});
    region = overText->ChangedRegion(away.get());
    EXPECT_TRUE(region->PtInRegion({0, 0})) << "the state changed: the frame";
    EXPECT_FALSE(region->PtInRegion({30, 10})) << "the text area is the inner edit's";
    EXPECT_TRUE(overText->ChangedRegion(overText.get())->IsEmpty());
}

TEST_F(EditViewTest, TextButtonsAreMeasuredInTheStylesFont) {
    AddButton(bkText, 0)->SetCaption("Caption text");
    TFont font;
    // A negative font height asks for a character height in pixels, so -30 is the larger font.
    font.SetHeight(-8);
    style()->SetFont(&font);
    const int small = Layout({0, 0, 400, 40}, {-1, -1})->Buttons[0]->Width;
    font.SetHeight(-30);
    // The font is given to the style again after the change, so the second layout does not depend
    // on the style noticing an edit made to `font` itself.
    style()->SetFont(&font);
    auto info = Layout({0, 0, 400, 40}, {-1, -1});
    EXPECT_GT(info->Buttons[0]->Width, small + 20);
    EXPECT_EQ(info->Font->Height(), -30);
}

// A dot is square, so its size can be read in both directions: the longest horizontal run of ink
// gives its width and the number of rows with ink gives its height. Widths 10 and 11 must give 1,
// and 12 and 16 must give 2.
TEST_F(EditViewTest, EllipsisDotsAreOnePixelUpToElevenPixelsAndTwoAbove) {
    for (int width : {10, 11, 12, 16}) {
        props->Buttons()->Clear();
        AddButton(bkEllipsis, width);
        style()->SetButtonStyle(btsFlat);
        auto info = Layout({0, 0, 60, 21}, {-1, -1});
        CanvasSurface surface(60, 21);
        info->Paint(surface.canvas());
        const TRect b = info->Buttons[0]->Bounds;
        // Ink is recognised by the button text colour alone. This works as long as nothing but the
        // dots uses that colour, since a border drawn in it would lengthen the run and add rows.
        const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
        int longestRun = 0, run = 0, rows = 0;
        for (int y = b.Top; y < b.Bottom; ++y) {
            bool inked = false;
            for (int x = b.Left; x < b.Right; ++x) {
                if (surface.At(x, y) == ink) {
                    inked = true;
                    longestRun = std::max(longestRun, ++run);
                } else {
                    run = 0;
                }
            }
            // The run is closed at the end of a row, otherwise ink at the right edge would join
            // with ink at the left edge of the next row.
            run = 0;
            if (inked) ++rows;
        }
        const int dot = width <= 11 ? 1 : 2;
        EXPECT_EQ(longestRun, dot) << width;
        EXPECT_EQ(rows, dot) << width;
    }
}

TEST_F(EditViewTest, ButtonBorderPixelsByStyleAndState) {
    AddButton(bkEllipsis, 16);
    // The 16-pixel button covers x 83 to 99 and y 1 to 20, so this point is inside it. By the same
    // numbers the offset {15, 18} in the table is the button's bottom right pixel.
    const TPoint over{90, 10};
    auto sys = [](int index) { return GetSysColor(index); };
    const COLORREF window = sys(COLOR_WINDOW);
    struct Case {
        const char* name;
        TcxEditButtonStyle style;
        bool hover, held;
        TPoint at;  // relative to the button's top left
        COLORREF expected;
    };
    const Case cases[] = {
        {"3D normal: light outer frame", bts3D, false, false, {0, 0}, sys(COLOR_3DLIGHT)},
        {"3D normal: dark outer frame", bts3D, false, false, {15, 18}, sys(COLOR_3DDKSHADOW)},
        {"3D pressed: shadow frame", bts3D, true, true, {0, 0}, sys(COLOR_BTNSHADOW)},
        {"flat normal: separator in the editor colour", btsFlat, false, false, {0, 5}, window},
        {"flat normal: highlight", btsFlat, false, false, {1, 0}, sys(COLOR_BTNHIGHLIGHT)},
        {"flat pressed: shadow", btsFlat, true, true, {1, 0}, sys(COLOR_BTNSHADOW)},
        {"hot flat hot: shadow face", btsHotFlat, true, false, {5, 2}, sys(COLOR_BTNSHADOW)},
        {"hot flat normal: shadow separator", btsHotFlat, false, false, {0, 5}, sys(COLOR_BTNSHADOW)},
        {"ultra-flat normal: face", btsUltraFlat, false, false, {3, 2}, sys(COLOR_BTNFACE)},
        {"ultra-flat hot: highlight frame", btsUltraFlat, true, false, {0, 0}, sys(COLOR_HIGHLIGHT)},
        {"simple normal: face frame", btsSimple, false, false, {0, 0}, sys(COLOR_BTNFACE)},
    };
    for (const Case& c : cases) {
        style()->SetButtonStyle(c.style);
        // A press needs the mouse over the button, so the rows with `held` set have `hover` set as
        // well.
        auto info = Layout({0, 0, 100, 21}, c.hover ? over : TPoint{-1, -1}, c.held);
        CanvasSurface surface(100, 21);
        info->Paint(surface.canvas());
        const TRect b = info->Buttons[0]->Bounds;
        EXPECT_EQ(surface.At(b.Left + c.at.X, b.Top + c.at.Y), c.expected) << c.name;
    }
}

// The state event is raised during layout, so it must be connected before CalculateLayout. The
// drawing events are raised by Paint and can be connected afterwards.
TEST_F(EditViewTest, TheButtonStateEventMayChangeAStateAndDrawingEventsTakeOverParts) {
    AddButton(bkEllipsis, 15);
    AddButton(bkDown, 15);
    TcxCustomEditViewData data(props.get(), style(), false);
    TcxCustomEditViewInfo info;
    std::vector<int> told;
    info.OnButtonState = [&](TObject*, int index, TcxEditButtonState& state) {
        told.push_back(index);
        if (index == 0) state = ebsPressed;
    };
    CanvasSurface surface(100, 21);
    data.CalculateLayout(surface.canvas(), {0, 0, 100, 21}, {-1, -1}, false, &info, false);
    // Right-aligned buttons are laid out from the last to the first, so the handler hears of
    // button 1 before button 0.
    EXPECT_EQ(told, (std::vector<int>{1, 0}));
    EXPECT_EQ(info.Buttons[0]->State, ebsPressed);
    // The pressed button is taken from the state the handler returned, not from the mouse, which
    // is neither over the editor nor held here.
    EXPECT_EQ(info.PressedButton, 0);

    int backgrounds = 0, buttons = 0;
    info.OnDrawBackground = [&](TObject*, foundation::TcxCanvas*, bool& handled) {
        ++backgrounds;
        handled = true;
    };
    info.OnDrawButton = [&](TObject*, foundation::TcxCanvas*, int index, bool& handled) {
        ++buttons;
        // The event is raised for both buttons, but setting `handled` only for index 1 leaves
        // button 0 to the default drawing.
        handled = index == 1;
    };
    info.Paint(surface.canvas());
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(buttons, 2);
    // A new surface is white, so a pixel that is still white shows that the view info painted
    // nothing there.
    EXPECT_EQ(surface.At(50, 10), RGB(255, 255, 255)) << "the background was left to the host";
    EXPECT_EQ(surface.At(info.Buttons[1]->Bounds.Left + 7, 10), RGB(255, 255, 255)) << "the host drew button 1";
    EXPECT_NE(surface.At(info.Buttons[0]->Bounds.Left + 1, 1), RGB(255, 255, 255)) << "button 0 was drawn";
}

TEST_F(EditViewTest, TheBackgroundLeavesOutOpaqueButtons) {
    AddButton(bkEllipsis, 15);
    style()->SetColor(clRed);
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent buttons" : "opaque buttons");
        style()->SetButtonTransparency(transparent ? ebtAlways : ebtNone);
        auto info = Layout({0, 0, 100, 21}, {-1, -1});
        // Claiming every button as handled keeps the default drawing away, so the pixel under the
        // button shows what the background pass did. It stays white beneath an opaque button and
        // turns red beneath a transparent one.
        info->OnDrawButton = [](TObject*, foundation::TcxCanvas*, int, bool& handled) { handled = true; };
        CanvasSurface surface(100, 21);
        info->Paint(surface.canvas());
        EXPECT_EQ(surface.At(40, 10), RGB(255, 0, 0));
        const TRect b = info->Buttons[0]->Bounds;
        EXPECT_EQ(surface.At(b.Left + 5, 10), transparent ? RGB(255, 0, 0) : RGB(255, 255, 255));
    }
}

TEST_F(EditViewTest, ButtonsOnlyStretchesTheButtonsOverTheWholeWidth) {
    AddButton(bkEllipsis, 10)->SetLeftAlignment(true);
    AddButton(bkDown, 30);
    AddButton(bkText, 20)->SetStretchable(false);
    props->SetButtonsViewStyle(bvsButtonsOnly);
    auto info = Layout({0, 0, 102, 21}, {-1, -1});
    TcxCustomEditViewData data(props.get(), style(), false);
    ASSERT_EQ(info->Buttons.size(), 3u);
    // 100 inside the border: 40 extra over the stretchable 10 and 30.
    EXPECT_EQ(info->Buttons[0]->Width, 20);
    EXPECT_EQ(info->Buttons[1]->Width, 60);
    EXPECT_EQ(info->Buttons[2]->Width, 20);
    EXPECT_FALSE(info->Buttons[0]->LeftAlignment) << "no button is left-aligned while stretching";
    EXPECT_EQ(info->Buttons[2]->Bounds, (TRect{81, 1, 101, 20})) << "the last one rightmost";
    EXPECT_EQ(info->Buttons[0]->Bounds, (TRect{1, 1, 21, 20}));
    EXPECT_EQ(info->ClientRect.Right - info->ClientRect.Left, 0);

    // Stretching changes the view info and leaves the button collection as it was, so returning to
    // the normal view brings back the set widths and the left alignment.
    props->SetButtonsViewStyle(bvsNormal);
    info = Layout({0, 0, 102, 21}, {-1, -1});
    EXPECT_EQ(info->Buttons[1]->Width, 30) << "normal buttons keep their widths";
    EXPECT_TRUE(info->Buttons[0]->LeftAlignment);
}

// A view data that leaves the button at collection index 1 out of
// stretching.
class HidingViewData : public TcxCustomEditViewData {
public:
    using TcxCustomEditViewData::TcxCustomEditViewData;
    // The index is the one in the button collection. The override affects the sharing of width but
    // does not remove the button from the layout.
    bool IsButtonHidden(int index) override { return index == 1; }
};

TEST_F(EditViewTest, AHiddenButtonTakesNoShareOfTheStretching) {
    AddButton(bkEllipsis, 10);
    AddButton(bkDown, 30);
    AddButton(bkText, 20);
    props->SetButtonsViewStyle(bvsButtonsOnly);
    HidingViewData data(props.get(), style(), false);
    TcxCustomEditViewInfo info;
    CanvasSurface surface(4, 4);
    data.CalculateLayout(surface.canvas(), {0, 0, 102, 21}, {-1, -1}, false, &info, false);
    ASSERT_EQ(info.Buttons.size(), 3u);
    // 100 inside the border: 40 extra over the 10 and 20 that share.
    EXPECT_EQ(info.Buttons[1]->Width, 30);
    EXPECT_EQ(info.Buttons[0]->Width + info.Buttons[2]->Width, 70);
    // Button 0 gets 10 + 40 * 10 / 30 = 23.33, cut to 23. Button 2 takes the remaining 47 rather
    // than its own rounded share, so no pixel is lost.
    EXPECT_EQ(info.Buttons[0]->Width, 23);
}

// Without a control behind the layout, both colours come back as the same marker value whatever
// the style says. With a real editor the style's own colours are returned.
TEST_F(EditViewTest, ColourSettingsKeepTheCurrentColoursInCellsAndGiveAnEditorsOwn) {
    AddButton(bkDown);
    style()->SetColor(clYellow);
    style()->SetTextColor(clNavy);
    auto cell = Layout({0, 0, 100, 21}, {-1, -1});
    // Both start as clNone, so the checks pass only if GetColorSettings writes them.
    TColor background = clNone, text = clNone;
    cell->GetColorSettings(background, text);
    EXPECT_EQ(background, static_cast<TColor>(0x20000000));
    EXPECT_EQ(text, static_cast<TColor>(0x20000000));

    StartControlUnits();
    TcxCustomEdit edit(nullptr);
    edit.Properties()->Buttons()->NewButton();
    edit.GetStyle()->SetColor(clYellow);
    edit.GetStyle()->SetTextColor(clNavy);
    TcxCustomEditViewInfo info;
    CanvasSurface surface(4, 4);
    // The view data returned here is a temporary that ends with this statement, so the later
    // GetColorSettings call works from what the layout stored in `info`.
    edit.CreateViewData()->CalculateLayout(surface.canvas(), {0, 0, 100, 21}, {-1, -1}, false, &info, false);
    info.GetColorSettings(background, text);
    EXPECT_EQ(background, clYellow);
    EXPECT_EQ(text, clNavy);
}

// The same hint is measured twice, first freely and then limited to a rectangle 380 - 200 = 180
// wide. The limited one must fit that width, become taller through wrapping, and stay between the
// rectangle's left and right edges.
TEST_F(EditViewTest, AHintWithinABoundingRectangleWrapsAndStaysInside) {
    AddButton(bkEllipsis, 15)->SetHint("Open the list of every route of the register");
    auto info = Layout({0, 0, 100, 21}, {-1, -1});
    CanvasSurface surface(4, 4);
    TRect wide{}, narrow{};
    bool multiLine = false;
    std::string text;
    ASSERT_TRUE(info->GetHintAt(surface.canvas(), {90, 10}, {300, 200}, wide, multiLine, text));
    const TRect bounding{200, 0, 380, 600};
    ASSERT_TRUE(info->GetHintAtEx(surface.canvas(), {90, 10}, {300, 200}, narrow, multiLine, text, bounding));
    EXPECT_LE(narrow.Right - narrow.Left, 180);
    EXPECT_GT(narrow.Bottom - narrow.Top, wide.Bottom - wide.Top) << "wrapped onto more lines";
    EXPECT_GE(narrow.Left, bounding.Left);
    EXPECT_LE(narrow.Right, bounding.Right);
}

// Button 1 takes 1 to 11 and button 0 takes 11 to 21. On the right, button 2 takes 89 to 104 and
// button 3 takes 104 to 119. The text keeps 21 to 89. The outermost buttons drop the edge that
// meets the border, while button 0 keeps its left edge because it borders on another button.
TEST_F(EditViewTest, SideButtonIndexesAndTheOuterEdges) {
    AddButton(bkText, 10)->SetLeftAlignment(true);
    AddButton(bkText, 10)->SetLeftAlignment(true);
    AddButton(bkDown, 15);
    AddButton(bkEllipsis, 15);
    TcxCustomEditViewData data(props.get(), style(), false);
    TcxCustomEditViewInfo info;
    CanvasSurface surface(4, 4);
    data.CalculateLayout(surface.canvas(), {0, 0, 120, 21}, {-1, -1}, false, &info, false);
    // Left buttons go left to right from the last: button 1 is outermost.
    EXPECT_EQ(data.LeftSideLeftmostButton, 1);
    EXPECT_EQ(data.LeftSideRightmostButton, 0);
    EXPECT_EQ(data.RightSideLeftmostButton, 2);
    EXPECT_EQ(data.RightSideRightmostButton, 3);
    EXPECT_TRUE(info.Buttons[1]->NoLeftEdge);
    EXPECT_TRUE(info.Buttons[3]->NoRightEdge);
    EXPECT_FALSE(info.Buttons[0]->NoLeftEdge);
    EXPECT_EQ(info.GetPartRect(-1), (TRect{21, 1, 89, 20}));
    EXPECT_EQ(info.GetPartRect(3), info.Buttons[3]->Bounds);
    // GetPartRect uses the same part numbers as GetPartIndexAt. The border, -2, is not one
    // rectangle, and the result for it is empty.
    EXPECT_EQ(info.GetPartRect(-2), (TRect{}));
}

// The popup border is an editor's: a cell keeps the style's own or none.
TEST_F(EditViewTest, PopupBorderStyleFromTheStyleTheBorderOrTheLook) {
    StartControlUnits();
    struct Case {
        const char* name;
        foundation::TcxContainerBorderStyle border;
        TcxEditPopupBorderStyle own;
        bool inplace, button;
        TcxEditPopupBorderStyle expected;
    };
    const Case cases[] = {
        {"own", foundation::cbsSingle, epbsFrame3D, false, true, epbsFrame3D},
        {"single border", foundation::cbsSingle, epbsDefault, false, true, epbsSingle},
        {"flat border", foundation::cbsFlat, epbsDefault, false, true, epbsFlat},
        {"no border, no button", foundation::cbsNone, epbsDefault, false, false, epbsFlat},
        // Without border and hot tracking the button style comes from the
        // look (ultra-flat by default here), whose popup border is single.
        {"no border, a button", foundation::cbsNone, epbsDefault, false, true, epbsSingle},
        {"in place: the look", foundation::cbsSingle, epbsDefault, true, true, epbsSingle},
    };
    for (const Case& c : cases) {
        TcxCustomEdit edit(nullptr, c.inplace);
        if (c.button) edit.Properties()->Buttons()->NewButton()->SetKind(bkDown);
        auto* own = static_cast<TcxEditStyle*>(edit.GetStyle());
        own->SetBorderStyle(c.border);
        own->SetPopupBorderStyle(c.own);
        // Hot tracking is switched off because the row without a border expects the button style,
        // and from it the popup border, to come from the look.
        own->SetHotTrack(false);
        std::unique_ptr<TcxCustomEditViewData> data = edit.CreateViewData();
        TcxCustomEditViewInfo info;
        CanvasSurface surface(4, 4);
        data->CalculateLayout(surface.canvas(), {0, 0, 100, 21}, {-1, -1}, false, &info, false);
        EXPECT_EQ(info.PopupBorderStyle, c.expected) << c.name;

        // The second half repeats the row for a cell, using the fixture's own style with the same
        // border and popup border. The expected value is now `own` itself, even when that is
        // epbsDefault.
        style()->SetBorderStyle(c.border);
        style()->SetPopupBorderStyle(c.own);
        TcxCustomEditViewData cell(edit.Properties(), style(), c.inplace);
        // The view info of the editor is used again here, so the layout has to overwrite the popup
        // border left from the first half.
        cell.CalculateLayout(surface.canvas(), {0, 0, 100, 21}, {-1, -1}, false, &info, false);
        EXPECT_EQ(info.PopupBorderStyle, c.own) << c.name << ", a cell";
    }
}

TEST_F(EditViewTest, AStandAloneEditorsSizeKeepsWithinItsConstraints) {
    StartControlUnits();
    struct Case {
        bool inplace;
        int maxWidth, minHeight;
        bool clamped;
    };
    // Constraints apply to the stand-alone editor alone. An in-place editor ignores the same 30
    // and 40, and a constraint of 0 means no limit.
    const Case cases[] = {{false, 30, 40, true}, {true, 30, 40, false}, {false, 0, 0, false}};
    for (const Case& c : cases) {
        TcxCustomEdit edit(nullptr, c.inplace);
        for (int i = 0; i < 3; ++i) edit.Properties()->Buttons()->NewButton()->SetKind(bkEllipsis);
        CanvasSurface surface(4, 4);
        // A width of -1 asks for the editor's natural width. It is measured before any constraint
        // is set and serves as the expected size in the rows that are not clamped.
        TSize unbounded{-1, 0};
        edit.CreateViewData()->GetEditSize(surface.canvas(), unbounded);
        edit.Constraints()->SetMaxWidth(c.maxWidth);
        edit.Constraints()->SetMinHeight(c.minHeight);
        TSize size{-1, 0};
        edit.CreateViewData()->GetEditSize(surface.canvas(), size);
        // These two make sure the limits would really bite: three buttons need more than 30 pixels
        // and the natural height is below 40. Without that, a clamped and an unclamped size could
        // look the same.
        ASSERT_GT(unbounded.cx, 30);
        ASSERT_LT(unbounded.cy, 40);
        EXPECT_EQ(size.cx, c.clamped ? 30 : unbounded.cx) << c.inplace << " " << c.maxWidth;
        EXPECT_EQ(size.cy, c.clamped ? 40 : unbounded.cy) << c.inplace << " " << c.maxWidth;
    }
}

// Button 0 covers 69 to 84 and button 1 covers 84 to 99. The mouse at x 75 therefore finds the
// hint, and at x 90 it finds a button without one. The ampersand that marks an accelerator is
// dropped from the text.
TEST_F(EditViewTest, HintOfTheButtonUnderTheMouseWithoutAccelerators) {
    AddButton(bkEllipsis, 15)->SetHint("&Open the list");
    AddButton(bkDown, 15);
    auto info = Layout({0, 0, 100, 21}, {-1, -1});
    CanvasSurface surface(4, 4);
    TRect hintRect{};
    // It starts as true, so the later check for false shows that the call wrote it.
    bool multiLine = true;
    std::string text;
    ASSERT_TRUE(info->GetHintAt(surface.canvas(), {75, 10}, {300, 200}, hintRect, multiLine, text));
    EXPECT_EQ(text, "Open the list");
    EXPECT_FALSE(multiLine);
    EXPECT_EQ(hintRect.Left, 300);
    EXPECT_GT(hintRect.Top, 200) << "below the cursor";
    EXPECT_GT(hintRect.Right - hintRect.Left, 0);
    EXPECT_FALSE(info->GetHintAt(surface.canvas(), {90, 10}, {300, 200}, hintRect, multiLine, text))
        << "a button without hint";
    EXPECT_FALSE(info->GetHintAt(surface.canvas(), {20, 10}, {300, 200}, hintRect, multiLine, text));
}

// The ultra-flat border picks its colour from the editor's state, shadow when the mouse is away
// and highlight when it is over. A single border uses the style's border colour, even under the
// mouse.
TEST_F(EditViewTest, UltraFlatBordersAreHighlightedWhenActiveOrHot) {
    style()->SetBorderStyle(foundation::cbsUltraFlat);
    EXPECT_EQ(Layout({0, 0, 100, 21}, {-1, -1})->BorderColor, clBtnShadow);
    EXPECT_EQ(Layout({0, 0, 100, 21}, {50, 10})->BorderColor, clHighlight);
    style()->SetBorderStyle(foundation::cbsSingle);
    style()->SetBorderColor(clRed);
    EXPECT_EQ(Layout({0, 0, 100, 21}, {50, 10})->BorderColor, clRed);
}

TEST_F(EditViewTest, Office11ButtonsFillWithAVerticalGradientOfTheirState) {
    AddButton(bkText, 20);
    style()->SetButtonStyle(btsOffice11);
    for (bool hot : {false, true}) {
        SCOPED_TRACE(hot ? "hot" : "normal");
        auto info = Layout({0, 0, 60, 40}, hot ? TPoint{50, 20} : TPoint{-1, -1});
        CanvasSurface surface(60, 40);
        info->Paint(surface.canvas());
        const TRect b = info->Buttons[0]->Bounds;
        TColor top, bottom;
        cxOffice11ButtonGradient(info->Buttons[0]->State, top, bottom);
        // A hot button's frame takes the first and last rows.
        const int first = b.Top + (hot ? 1 : 0), last = b.Bottom - (hot ? 2 : 1);
        EXPECT_EQ(surface.At(b.Left + 3, first), ColorToRGB(top));
        EXPECT_EQ(surface.At(b.Left + 3, last), ColorToRGB(bottom));
        // A system palette may give both ends the same colour, so the check for a visible gradient
        // is made only when they differ.
        if (ColorToRGB(top) != ColorToRGB(bottom)) {
            EXPECT_NE(surface.At(b.Left + 3, first), surface.At(b.Left + 3, last));
        }
    }
}

// A glyph on a fuchsia ground (its transparent colour) with a dark cross.
void MakeCrossGlyph(TBitmap& glyph) {
    glyph.SetPixelFormat(pf32bit);
    glyph.SetSize(9, 9);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    const TRect all{0, 0, 9, 9};
    glyph.Canvas()->FillRect(all);
    glyph.Canvas()->Brush()->SetColor(RGB(0, 100, 0));
    // The two bars cross in the middle, so pixel {4, 4} is dark green while the corner {0, 0}
    // keeps the fuchsia ground. The disabled glyph test samples exactly these two points.
    const TRect across{0, 3, 9, 6}, down{3, 0, 6, 9};
    glyph.Canvas()->FillRect(across);
    glyph.Canvas()->FillRect(down);
}

TEST_F(EditViewTest, ADisabledGlyphIsGreyedAndItsTransparentColourStaysOut) {
    TBitmap glyph;
    MakeCrossGlyph(glyph);
    AddButton(bkGlyph, 17)->SetGlyph(&glyph);
    style()->SetButtonStyle(btsFlat);
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        auto info = Layout({0, 0, 60, 21}, {-1, -1}, false, enabled);
        CanvasSurface surface(60, 21);
        info->Paint(surface.canvas());
        const TRect b = info->Buttons[0]->Bounds;
        // The glyph is centred in the button. The button covers {42, 1} to {59, 20}, so the glyph
        // starts at 42 + 8 / 2 = 46 and 1 + 10 / 2 = 6, and its centre is at {50, 10}.
        const int x = b.Left + (b.Right - b.Left - 9) / 2, y = b.Top + (b.Bottom - b.Top - 9) / 2;
        const COLORREF centre = surface.At(x + 4, y + 4);
        const COLORREF corner = surface.At(x, y);
        EXPECT_NE(corner, RGB(255, 0, 255)) << "the transparent colour is not drawn";
        if (enabled) {
            EXPECT_EQ(centre, RGB(0, 100, 0));
        } else {
            // This check is needed beside the grey one below, because the original dark green also
            // has equal red and blue parts.
            EXPECT_NE(centre, RGB(0, 100, 0));
            EXPECT_EQ(GetRValue(centre), GetBValue(centre)) << "grey";
        }
    }
}

TEST_F(EditViewTest, PictureOfEveryButtonKindInTheFourLooks) {
    const TcxEditButtonStyle looks[] = {bts3D, btsFlat, btsUltraFlat, btsOffice11};
    const TcxEditButtonKind kinds[] = {bkEllipsis, bkDown, bkGlyph, bkText};
    TBitmap glyph;
    MakeCrossGlyph(glyph);
    const int cellW = 70, cellH = 25;
    CanvasSurface sheet(4 * 4 * cellW, 4 * cellH);
    for (int l = 0; l < 4; ++l) {
        style()->SetButtonStyle(looks[l]);
        for (int k = 0; k < 4; ++k) {
            // Clearing first keeps one button in the collection, so each cell of the picture shows
            // a single kind.
            props->Buttons()->Clear();
            TcxEditButton* b = AddButton(kinds[k], kinds[k] == bkText ? 24 : 17);
            b->SetCaption("Go");
            if (kinds[k] == bkGlyph) b->SetGlyph(&glyph);
            for (int s = 0; s < 4; ++s) {
                // Looks and kinds run across and states run down: normal, hot, pressed, disabled.
                // For look 1, kind 2 and state 3, x is 6 * 70 + 2 = 422 and y is 3 * 25 + 2 = 77.
                const int x = (l * 4 + k) * cellW + 2, y = s * cellH + 2;
                const TRect bounds{x, y, x + cellW - 4, y + 21};
                const TPoint over{bounds.Right - 5, y + 10};
                auto info = Layout(bounds, s == 0 || s == 3 ? TPoint{-1, -1} : over, s == 2, s != 3);
                info->Paint(sheet.canvas());
            }
        }
    }
    EXPECT_TRUE(sheet.Save("edit_buttons.png"));
}

}  // namespace
}  // namespace editors::testing
