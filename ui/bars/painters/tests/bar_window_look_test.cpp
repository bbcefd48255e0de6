// The base look of bar windows: border widths per docking state, where the
// toolbar background comes from, separators, the mark and its glyphs, the
// floating caption and the status-bar style.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/tests/recording_bar_seams.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using namespace platform;

// A painter with a grip, so that the leading border shows which side it
// goes to; it records the background routes it takes.
class GripPainter : public TdxBarPainter {
public:
    std::vector<std::string> calls;
    // The leading border is 2 plus this with a grip, so 2 + 8 = 10. It has to differ from
    // GriplessIndent, or the border test could not tell a grip from a missing one.
    int GripAreaSize(IdxBarPaintWindow*) override { return 8; }
    int GriplessIndent() override { return 3; }
    // Records the right and bottom edges of the frame, which equal its width and height when the
    // frame starts at 0,0. Like the other overrides it paints nothing, so the sheet keeps its
    // paper colour on this route.
    void PaintStatusBarBackground(IdxBarPaintWindow*, HDC, const TRect&, const TRect&, const TRect& frame, HBRUSH,
                                  TColor) override {
        calls.push_back("status " + std::to_string(frame.Right) + "x" + std::to_string(frame.Bottom));
    }
    void DrawDockBackgroundUnderBar(IdxBarPaintWindow*, HDC, const TRect&, const TRect&, HBRUSH, TColor) override {
        calls.push_back("dock");
    }
    void FillBarBackground(IdxBarPaintWindow*, HDC, const TRect&, const TRect&, HBRUSH, TColor) override {
        calls.push_back("fill");
    }
    void PaintMarkBackground(IdxBarPaintWindow*, HDC, const TRect&, HBRUSH) override { calls.push_back("mark"); }
};

// Ties a bar's control to a paint window the test picks. The pointer is borrowed; the fixture
// points it at its own stub window in SetUp.
class StubHost : public TdxBarControlHost {
public:
    IdxBarPaintWindow* window = nullptr;
    IdxBarPaintWindow* PaintWindow() override { return window; }
};

class BarWindowLookTest : public PainterTest {
protected:
    void SetUp() override {
        // The seams go in before the base SetUp and come out after the base TearDown, so whatever
        // the base builds or destroys still runs against the recording ones.
        SetBarSeams(&seams);
        PainterTest::SetUp();
        host.window = &window;
    }
    void TearDown() override {
        // The host is a member of this fixture, so the controls must let go of it before it is
        // destroyed. This runs ahead of the base TearDown because it still goes through the bar
        // pointers.
        for (TdxBar* each : bars) SetBarControlHost(each->Control(), nullptr);
        PainterTest::TearDown();
        SetBarSeams(nullptr);
    }
    // A shown bar whose window is the stub window.
    TdxBar* NewBar(TdxBarDockingStyle style) {
        TdxBar* bar = manager->Bars()->Add();
        bar->SetCaption("Стандартная");
        bar->SetDockingStyle(style);
        bar->SetVisible(true);
        SetBarControlHost(bar->Control(), &host);
        bars.push_back(bar);
        // There is one stub window for all the bars of a test, so it stands for the bar made last.
        // A loop that calls NewBar again moves the window on to the new bar.
        window.bar = bar;
        return bar;
    }
    void MakeStatusBar(TdxBar* bar) {
        // The three settings belong together: a borderless bar docked at the top gets no borders
        // at all in the border test, while this combination gets a top border of 2.
        bar->SetBorderStyle(bbsNone);
        bar->SetDockingStyle(dsBottom);
        bar->SetWholeRow(true);
    }

    RecordingBarSeams seams;
    StubHost host;
    // Borrowed pointers, kept so that TearDown can detach the host. A bar added directly through
    // the manager gets no host and is not listed here.
    std::vector<TdxBar*> bars;
    GripPainter painter;
};

TEST_F(BarWindowLookTest, BorderSizesFollowTheDockingStateTheCaptionTheGripAndTheStatusBarStyle) {
    const int fx = painter.FrameWidthX();
    const int fy = painter.FrameWidthY();
    // The extra pixel is the line under the caption, which the floating caption test finds at y
    // equal to SmallCaptionHeight().
    const int caption = painter.SmallCaptionHeight() + 1;
    const int grip = GetSystemMetrics(SM_CXHSCROLL);
    // The expected rectangle holds four border widths, not a position: left, top, right, bottom.
    // One flag feeds both the caption and the grip of the window, since the docking style decides
    // which of them counts.
    struct Case {
        const char* name;
        TdxBarDockingStyle style;
        bool showsCaptionOrGrip;
        bool none;
        bool status;
        bool sizeGrip;
        TRect expected;
    };
    // The grip or its indent goes to the leading side: left on horizontal bars (2 + 8 = 10, or 2 +
    // 3 = 5 without a grip), top on vertical ones. Without a border style even a shown grip takes
    // no room, and a size grip then adds its width on the right alone.
    const std::vector<Case> cases = {
        {"floating with a caption", dsNone, true, false, false, false, {fx, fy + caption, fx, fy}},
        {"floating without a caption", dsNone, false, false, false, false, {fx, fy, fx, fy}},
        {"top with a grip", dsTop, true, false, false, false, {2 + 8, 2, 2, 2}},
        {"bottom without a grip", dsBottom, false, false, false, false, {2 + 3, 2, 2, 2}},
        {"left with a grip", dsLeft, true, false, false, false, {2, 2 + 8, 2, 2}},
        {"right without a grip", dsRight, false, false, false, false, {2, 2 + 3, 2, 2}},
        {"no border", dsTop, true, true, false, false, {0, 0, 0, 0}},
        {"no border, asked with a size grip", dsTop, true, true, false, true, {0, 0, grip, 0}},
        {"status bar", dsBottom, true, true, true, false, {0, 2, 0, 0}},
        {"status bar with a size grip", dsBottom, true, true, true, true, {0, 2, grip, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The floating cases still create a bar docked at the top and pass dsNone just to
        // BarBorderSizes, so they show that the argument, not the bar's own docking style, selects
        // the borders.
        TdxBar* bar = NewBar(c.style == dsNone ? dsTop : c.style);
        if (c.none) bar->SetBorderStyle(bbsNone);
        if (c.status) MakeStatusBar(bar);
        window.showsCaption = c.showsCaptionOrGrip;
        window.showsGrip = c.showsCaptionOrGrip;
        TRect sizes;
        painter.BarBorderSizes(bar, c.style, c.sizeGrip, sizes);
        EXPECT_EQ(sizes, c.expected);
    }
    // A bar without a window takes the caption band and the grip.
    TdxBar* hidden = manager->Bars()->Add();
    TRect sizes;
    painter.BarBorderSizes(hidden, dsNone, false, sizes);
    EXPECT_EQ(sizes, (TRect{fx, fy + caption, fx, fy}));
    painter.BarBorderSizes(hidden, dsTop, false, sizes);
    EXPECT_EQ(sizes, (TRect{10, 2, 2, 2}));
}

TEST_F(BarWindowLookTest, BackgroundComesFromTheBarsBitmapTheStatusBarTheColourTheDockOrTheManager) {
    NewSheet(60, 30);
    const TRect rect{0, 0, 60, 30};
    TBitmap tile;
    tile.SetPixelFormat(pf32bit);
    tile.SetSize(4, 4);
    const TRect all{0, 0, 4, 4};
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    FillRect(tile.Canvas()->Handle(), &all, red);
    // A brush from CreateSolidBrush belongs to the caller and has to be deleted; the brushes from
    // GetSysColorBrush used further down belong to the system and are not.
    DeleteObject(red);
    window.windowRect = TRect{0, 0, 60, 30};
    // An empty call means that the painter fills the background itself, without any of the
    // recorded routes. The pixel then proves the colour; on a recorded route it must still be the
    // paper, COLOR_WINDOW.
    struct Case {
        const char* name;
        std::function<void(TdxBar*)> setup;
        bool floating;
        const char* call;
        COLORREF pixel;
    };
    // The first four bars are all docked, yet just the plain one reaches "dock": a bitmap, the
    // status-bar style and an own colour each go before the dock site. The bitmap is 4x4 and the
    // pixel is read at 30,15, so red there means that it covers the area beyond its own size.
    const std::vector<Case> cases = {
        {"own bitmap", [&](TdxBar* b) { b->SetBackgroundBitmap(&tile); }, false, "", RGB(200, 0, 0)},
        {"status bar", [&](TdxBar* b) { MakeStatusBar(b); }, false, "status 60x30", GetSysColor(COLOR_WINDOW)},
        {"own colour", [&](TdxBar* b) { b->SetColor(static_cast<TColor>(RGB(0, 0, 200))); }, false, "",
         RGB(0, 0, 200)},
        {"docked", [](TdxBar*) {}, false, "dock", GetSysColor(COLOR_WINDOW)},
        {"floating", [](TdxBar*) {}, true, "fill", GetSysColor(COLOR_WINDOW)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sheet per case, so that a colour painted by the case before cannot pass for this
        // one's.
        NewSheet(60, 30);
        TdxBar* bar = NewBar(dsTop);
        c.setup(bar);
        window.floating = c.floating;
        painter.calls.clear();
        painter.PaintBarBackground(&window, dc, rect, rect, nullptr, dxNoColor);
        // The first character decides the length: "" starts with the terminator and gives an empty
        // list, "dock" gives a list of one.
        EXPECT_EQ(painter.calls, std::vector<std::string>(*c.call ? 1 : 0, c.call));
        EXPECT_EQ(At(30, 15), c.pixel);
    }
}

TEST_F(BarWindowLookTest, ADockedBarAsksItsSiteWithTheOriginMovedToItsPlaceAndAFloatingOneDrawsNothing) {
    // The plain painter is needed here, because GripPainter replaces the dock route with a record
    // and the window would never be asked.
    TdxBarPainter base;
    NewSheet(100, 30);
    window.dockPosition = TPoint{30, 4};
    const TRect rect{0, 0, 100, 26};
    base.PaintBarBackground(&window, dc, rect, rect, nullptr, dxNoColor);
    // An assertion that stops the test, since the next lines index the first entry.
    ASSERT_EQ(window.dockFills.size(), 1u);
    EXPECT_EQ(window.dockFills[0].first, rect);
    // The bar's rectangle shifted by its dock position: 0 + 30, 0 + 4, 100 + 30, 26 + 4.
    EXPECT_EQ(window.dockFills[0].second, (TRect{30, 4, 130, 30}));
    window.floating = true;
    base.PaintDockBehindBar(&window, dc, rect, rect, nullptr, dxNoColor);
    EXPECT_EQ(window.dockFills.size(), 1u);
}

TEST_F(BarWindowLookTest, SeparatorsLeaveTheirMarginsToTheWindowAndDrawAnEtchedLine) {
    NewSheet(40, 40);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // Six pixels across: a margin of 2 at 10 and 11, the shadow line at 12, the light line at 13,
    // and a margin of 2 at 14 and 15. The margins are handed to the window to fill, which the stub
    // records as text.
    painter.PaintBarSeparator(&window, dc, TRect{10, 2, 16, 24}, nullptr, false);
    EXPECT_EQ(window.fills, (std::vector<std::string>{"10,2,12,24", "14,2,16,24"}));
    EXPECT_EQ(At(12, 10), shadow);
    EXPECT_EQ(At(13, 10), light);
    window.fills.clear();
    // With the last argument true the line runs horizontally and the same split applies to the
    // height: margin 30 to 32, lines at 32 and 33, margin 34 to 36.
    painter.PaintBarSeparator(&window, dc, TRect{2, 30, 30, 36}, nullptr, true);
    EXPECT_EQ(window.fills, (std::vector<std::string>{"2,30,30,32", "2,34,30,36"}));
    EXPECT_EQ(At(10, 32), shadow);
    EXPECT_EQ(At(10, 33), light);
    // Narrower than its margins: the strips only.
    window.fills.clear();
    painter.PaintBarSeparator(&window, dc, TRect{30, 2, 33, 24}, nullptr, false);
    EXPECT_EQ(window.fills.size(), 2u);
}

TEST_F(BarWindowLookTest, TheMarkLiesAtTheEndOfADockedBarAndLeftOfTheCloseButtonOfAFloatingOne) {
    const int fx = painter.FrameWidthX();
    const int fy = painter.FrameWidthY();
    const int caption = painter.SmallCaptionHeight();
    // Docked cases fill in the client rectangle and floating ones the window rectangle; the other
    // stays empty, so taking the wrong one would give a wrong mark.
    struct Case {
        const char* name;
        TdxBarDockingStyle style;
        bool floating;
        TRect client;
        TRect windowRect;
        bool close;
        TRect expected;
    };
    // A docked mark is 11 pixels long, hence 100 - 11 = 89. A floating one is a square of the
    // caption height inside the frame; a close button pushes it left by its own width plus a gap
    // of 1. With fx = 3 and a caption of 15 it moves from 102..117 to 86..101. In the narrow case
    // its right edge would come to fx - 1, so both edges stop at fx and the mark is empty, not
    // inverted.
    const std::vector<Case> cases = {
        {"top", dsTop, false, {0, 0, 100, 26}, {}, false, {89, 0, 100, 26}},
        {"bottom", dsBottom, false, {0, 0, 100, 26}, {}, false, {89, 0, 100, 26}},
        {"left", dsLeft, false, {0, 0, 26, 100}, {}, false, {0, 89, 26, 100}},
        {"right", dsRight, false, {0, 0, 26, 100}, {}, false, {0, 89, 26, 100}},
        {"floating", dsNone, true, {}, {0, 0, 120, 60}, false,
         {120 - fx - caption, fy, 120 - fx, fy + caption}},
        {"floating with a close button", dsNone, true, {}, {0, 0, 120, 60}, true,
         {120 - fx - 2 * caption - 1, fy, 120 - fx - caption - 1, fy + caption}},
        {"floating, too narrow", dsNone, true, {}, {0, 0, 2 * fx + caption, 60}, true,
         {fx, fy, fx, fy + caption}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.dockingStyle = c.style;
        window.floating = c.floating;
        window.client = c.client;
        window.windowRect = c.windowRect;
        window.showsClose = c.close;
        TRect mark;
        painter.MarkRect(&window, mark);
        EXPECT_EQ(mark, c.expected);
        EXPECT_GE(mark.Right, mark.Left);
        painter.MarkBounds(&window, mark);
        EXPECT_EQ(mark, c.expected);
    }
    // A docked mark repaints through its rectangle.
    window.floating = false;
    window.dockingStyle = dsTop;
    window.client = TRect{0, 0, 100, 26};
    painter.InvalidateMark(&window);
    EXPECT_EQ(window.invalidated, (std::vector<TRect>{{89, 0, 100, 26}}));
}

TEST_F(BarWindowLookTest, MarkGlyphsSitHigherOrLowerOnASmallMarkAndTheFaderReplacesTheBackground) {
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    struct Case {
        int height;
        int chevronTop;
        int triangleTop;
    };
    // The gap above the chevrons equals the gap below the triangle: 3 on a mark 16 high, where the
    // triangle takes rows 10 to 12, and 4 on one 22 high, where it takes rows 15 to 17.
    for (const Case& c : std::vector<Case>{{16, 3, 10}, {22, 4, 15}}) {
        SCOPED_TRACE(c.height);
        NewSheet(11, c.height);
        window.truncated = true;
        window.dockingStyle = dsTop;
        const TRect mark{0, 0, 11, c.height};
        painter.calls.clear();
        painter.PaintMark(&window, sheet->Canvas(), mark, nullptr);
        EXPECT_EQ(painter.calls, std::vector<std::string>{"mark"});
        // The chevrons start at 2 and 6 from the left.
        EXPECT_EQ(At(2, c.chevronTop), text);
        EXPECT_EQ(At(3, c.chevronTop), text);
        EXPECT_NE(At(2, c.chevronTop - 1), text);
        EXPECT_EQ(At(6, c.chevronTop), text);
        // Two rows down the stroke has moved two pixels right, which makes the chevron point to
        // the right.
        EXPECT_EQ(At(4, c.chevronTop + 2), text);
        // The customize triangle: a row of five, then three, then one.
        EXPECT_EQ(At(3, c.triangleTop), text);
        EXPECT_EQ(At(7, c.triangleTop), text);
        EXPECT_NE(At(3, c.triangleTop - 1), text);
        EXPECT_EQ(At(5, c.triangleTop + 2), text);
        EXPECT_NE(At(5, c.triangleTop + 3), text);
    }
    // While the fader draws, the background is its frame.
    window.fading = true;
    // The calls of the last loop pass must go first, or the "mark" it recorded would hide that no
    // background is asked for now.
    painter.calls.clear();
    painter.PaintMark(&window, sheet->Canvas(), TRect{0, 0, 11, 22}, nullptr);
    EXPECT_TRUE(painter.calls.empty());
    // A bar that fits shows no chevrons.
    NewSheet(11, 22);
    window.truncated = false;
    painter.PaintMarkGlyphs(&window, dc, TRect{0, 0, 11, 22});
    // The count stops at row 12, above the triangle, which starts at row 15 on this height and is
    // drawn whether or not the bar is truncated.
    EXPECT_EQ(CountColor(TRect{0, 0, 11, 12}, text), 0);
    // On a vertical bar the triangle points left and the chevrons point
    // down at the window's right.
    NewSheet(26, 11);
    window.dockingStyle = dsLeft;
    window.client = TRect{0, 0, 26, 11};
    window.truncated = true;
    painter.PaintMarkGlyphs(&window, dc, TRect{0, 0, 26, 11});
    // The triangle's base is column 5 from row 3 to row 7, and its tip lies at 3,5. The chevron
    // runs from 18,2 to 20,4, the downward counterpart of the stroke checked on the horizontal
    // bar.
    EXPECT_EQ(At(5, 3), text);
    EXPECT_EQ(At(5, 7), text);
    EXPECT_EQ(At(3, 5), text);
    EXPECT_EQ(At(18, 2), text);
    EXPECT_EQ(At(20, 4), text);
}

TEST_F(BarWindowLookTest, TheFloatingCaptionIsCutByTheCloseButtonAndDrawsNoTextWhenNothingIsLeft) {
    // Supplies the caption text: the window's bar is the one made here, and NewBar gives it a
    // caption.
    NewBar(dsTop);
    window.floating = true;
    window.showsClose = true;
    const int close = painter.SmallCaptionHeight();
    const TRect caption{0, 0, 80, close};
    const COLORREF back = GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF paper = GetSysColor(COLOR_WINDOW);
    // Each caption on a fresh sheet; its font is made and deleted in the call.
    auto paint = [&](const TRect& rect) {
        NewSheet(80, 20);
        window.buttonsPainted.clear();
        // Created after the sheet, so that the sheet's own GDI objects do not count as leaked by
        // the painter.
        GdiProbe probe;
        painter.PaintFloatingCaption(&window, dc, rect, TRect{0, 0, 80, 20}, GetSysColorBrush(COLOR_BTNFACE));
        EXPECT_EQ(probe.Leaked(), 0);
    };
    paint(caption);
    EXPECT_EQ(window.buttonsPainted, std::vector<std::string>{"close"});
    EXPECT_EQ(At(1, 1), back);
    EXPECT_EQ(At(80 - close - 1, 1), back);
    const TRect cut{80 - close, 0, 80, close};
    // The stub window records the button without drawing it, so untouched paper over the whole
    // square shows that the caption's background stops short of the button.
    EXPECT_EQ(CountColor(cut, paper), cut.Width() * cut.Height());
    const TRect text = InkBounds(TRect{0, 0, 80 - close, close}, back);
    // Ink is whatever differs from the caption colour; a left edge below the right one means that
    // some text was drawn.
    EXPECT_LT(text.Left, text.Right);
    EXPECT_GE(text.Left, 2);
    // The line under the caption.
    EXPECT_EQ(At(40, close), GetSysColor(COLOR_BTNFACE));
    // The customize button moves the text right of it.
    window.showsClose = false;
    window.showsCustomize = true;
    window.customizeRect = TRect{0, 0, 20, close};
    paint(caption);
    EXPECT_EQ(window.buttonsPainted, std::vector<std::string>{"customize"});
    // The search starts at 0, under the button, so the result also requires the caption colour to
    // run beneath a button on the left. The range leaves room for the blank edge of the first
    // glyph.
    const int textLeft = InkBounds(TRect{0, 0, 80, close}, back).Left;
    EXPECT_GE(textLeft, 23);
    EXPECT_LE(textLeft, 25);
    // One at the caption's right end, where a floating mark sits, ends the
    // text instead: the text starts at the left and stays off the button.
    window.customizeRect = TRect{50, 0, 80, close};
    paint(caption);
    const TRect beside = InkBounds(TRect{0, 0, 50, close}, back);
    EXPECT_GE(beside.Left, 2);
    EXPECT_LE(beside.Left, 4);
    // Unlike a button on the left, one at the right end cuts the background too, so its 30 columns
    // stay paper.
    EXPECT_EQ(CountColor(TRect{50, 0, 80, close}, paper), 30 * close) << "left to the button";
    // A caption no wider than its close button draws no text at all.
    window.showsCustomize = false;
    window.showsClose = true;
    // The close button takes the full width, which leaves nothing: neither text nor background may
    // touch the sheet.
    paint(TRect{0, 0, close, close});
    EXPECT_EQ(CountColor(TRect{0, 0, 80, close}, paper), 80 * close);
}

TEST_F(BarWindowLookTest, CaptionButtonFacesByState) {
    NewSheet(40, 14);
    window.floating = true;
    // The three faces lie 14 apart and are 12 wide, so none paints over another. State 0 has the
    // caption colour right up to its corner, with no edge.
    painter.PaintCaptionButtonFace(&window, dc, TRect{0, 0, 12, 12}, 0);
    EXPECT_EQ(At(0, 0), GetSysColor(COLOR_ACTIVECAPTION));
    painter.PaintCaptionButtonFace(&window, dc, TRect{14, 0, 26, 12}, 1);
    EXPECT_EQ(At(20, 6), GetSysColor(COLOR_HIGHLIGHT));
    // The corner differs from the middle: state 1 has an edge in the window colour around the
    // highlighted face.
    EXPECT_EQ(At(14, 0), GetSysColor(COLOR_WINDOW));
    painter.PaintCaptionButtonFace(&window, dc, TRect{28, 0, 40, 12}, 2);
    EXPECT_EQ(At(34, 6), GetSysColor(COLOR_BTNFACE));
}

TEST_F(BarWindowLookTest, StatusBarTopStripAndSizeGripAtTheBottomRight) {
    NewSheet(120, 24);
    TSize grip;
    painter.SizeGripSize(&window, grip);
    EXPECT_EQ(grip, (TSize{GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL)}));
    painter.PaintStatusBarTopBorder(&window, dc, TRect{0, 0, 120, 24}, nullptr);
    // The strip is 2 high, the same 2 that the border test expects as the top border of a status
    // bar.
    EXPECT_EQ(window.fills, std::vector<std::string>{"0,0,120,2"});
    window.fills.clear();
    GdiProbe probe;
    painter.PaintStatusBarSizeGrip(&window, dc, TRect{0, 0, 120, 24}, nullptr);
    // The window fills a column as wide as the grip over the full height of the bar, while the
    // grip itself is drawn in the lowest cy rows. With a grip of 17x17 the fill is "103,0,120,24"
    // and the ink starts at row 7 or below.
    EXPECT_EQ(window.fills, std::vector<std::string>{std::to_string(120 - grip.cx) + ",0,120,24"});
    const TRect ink = InkBounds(TRect{120 - grip.cx, 0, 120, 24}, GetSysColor(COLOR_BTNFACE));
    EXPECT_GE(ink.Top, 24 - grip.cy);
    EXPECT_LT(ink.Left, ink.Right);
    EXPECT_EQ(probe.Leaked(), 0);
    // The plain status-bar background is the brush.
    TdxBarPainter base;
    // Called on the plain painter, as GripPainter would just record it. The part to paint is 10x10
    // inside a frame of 120x24, and the pixel is read within that part.
    base.PaintStatusBarBackground(&window, dc, TRect{0, 0, 10, 10}, TRect{0, 0, 10, 10}, TRect{0, 0, 120, 24},
                                  GetSysColorBrush(COLOR_HIGHLIGHT), dxNoColor);
    EXPECT_EQ(At(5, 5), GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace
}  // namespace bars::testing
