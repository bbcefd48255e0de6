// The skinned bar painter against stub bar windows and items and the
// built-in skin: its state tables, the elements it chooses, what it draws
// (recorded and by pixel), its fallbacks without an element or a skin, and
// its installation as the bar managers' skin painter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_painter_classes.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/tests/painter_stubs.h"
#include "ui/foundation/fading/fader.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/skin_painters.h"
#include "ui/skins/skin_bar_painter.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/skin_painter.h"
#include "ui/skins/tests/skin_bar_painter_fixture.h"

namespace skins::testing {
namespace {

using namespace bars;
using namespace platform;

// ---- The state tables ----------------------------------------------------------------------------------

TEST_F(SkinBarPainterTest, ElementStatesFollowTheFixedTables) {
    // ItemState takes in a menu, enabled, selected, down and pressed, in that order. In a menu the
    // down and pressed flags do not show: all five true still gives esHot. GlyphFrameState takes
    // selected, down, pressed and dropped down. A dropped item that is pressed is shown hot, and
    // one that is down but not selected stays esChecked even when pressed.
    struct Case {
        const char* table;
        TdxSkinElementState got, expected;
    } cases[] = {
        {"mark 0", TdxBarSkinPainter::MarkState(0), esNormal},
        {"mark 1", TdxBarSkinPainter::MarkState(1), esHot},
        {"mark 2", TdxBarSkinPainter::MarkState(2), esHot},
        {"caption 0", TdxBarSkinPainter::CaptionButtonState(0), esActive},
        {"caption 1", TdxBarSkinPainter::CaptionButtonState(1), esHot},
        {"caption 2", TdxBarSkinPainter::CaptionButtonState(2), esPressed},
        {"mdi 0", TdxBarSkinPainter::MDIButtonState(0), esNormal},
        {"mdi 1", TdxBarSkinPainter::MDIButtonState(1), esDisabled},
        {"mdi 2", TdxBarSkinPainter::MDIButtonState(2), esHot},
        {"mdi 3", TdxBarSkinPainter::MDIButtonState(3), esNormal},
        {"mdi 4", TdxBarSkinPainter::MDIButtonState(4), esPressed},
        {"menu enabled", TdxBarSkinPainter::ItemState(true, true, true, true, true), esHot},
        {"menu disabled", TdxBarSkinPainter::ItemState(true, false, true, false, false), esDisabled},
        {"bar not selected", TdxBarSkinPainter::ItemState(false, true, false, true, true), esChecked},
        {"bar selected", TdxBarSkinPainter::ItemState(false, true, true, false, false), esHot},
        {"bar selected pressed", TdxBarSkinPainter::ItemState(false, true, true, false, true), esPressed},
        {"bar selected down", TdxBarSkinPainter::ItemState(false, true, true, true, false), esHotCheck},
        {"bar selected down pressed", TdxBarSkinPainter::ItemState(false, true, true, true, true), esCheckPressed},
        {"glyph not selected", TdxBarSkinPainter::GlyphFrameState(false, true, true, false), esChecked},
        {"glyph down", TdxBarSkinPainter::GlyphFrameState(true, true, false, false), esHotCheck},
        {"glyph down pressed", TdxBarSkinPainter::GlyphFrameState(true, true, true, false), esCheckPressed},
        {"glyph pressed", TdxBarSkinPainter::GlyphFrameState(true, false, true, false), esPressed},
        {"glyph pressed dropped", TdxBarSkinPainter::GlyphFrameState(true, false, true, true), esHot},
        {"glyph hot", TdxBarSkinPainter::GlyphFrameState(true, false, false, false), esHot},
        {"edit enabled", TdxBarSkinPainter::EditSelectionState(true), esHot},
        {"edit disabled", TdxBarSkinPainter::EditSelectionState(false), esDisabled},
    };
    // EXPECT lets the loop go on after a wrong row, and the row's label tells which call gave it.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.table;
}

// ---- Element choice ---------------------------------------------------------------------------------------

TEST_F(SkinBarPainterTest, EachWindowTakesTheElementsOfItsKindAndOrientation) {
    // The borderless bar and the status bar start out alike. Docking at the bottom and taking the
    // whole row are what make the second one a status bar to the painter.
    TdxBar* mainMenu = NewBar(bbsSingle, true);
    TdxBar* toolbar = NewBar(bbsSingle, false);
    TdxBar* borderless = NewBar(bbsNone, false);
    TdxBar* status = NewBar(bbsNone, false);
    status->SetDockingStyle(dsBottom);
    status->SetWholeRow(true);
    // A missing element reads as "-", so a null shows up as a failed comparison and is not
    // dereferenced.
    auto name = [](TdxSkinElement* element) { return element ? element->Name() : std::string("-"); };
    // Orientation comes from the window's docking style, not the bar's: the main menu and the
    // toolbar stay docked at the top themselves while their windows turn vertical. A vertical main
    // menu gives up its own elements for those of a plain bar. A horizontal bar without a border
    // is the odd row, as its window is "Bar" but its text comes from "Dock".
    struct Case {
        TdxBar* bar;
        int kind;
        TdxBarDockingStyle style;
        const char *window, *text, *customize, *grip;
    } cases[] = {
        {mainMenu, wkToolbar, dsTop, "MainMenu", "MainMenu", "MainMenuCustomize", "MainMenuDrag"},
        {mainMenu, wkToolbar, dsLeft, "BarVertical", "Bar", "BarCustomizeVertical", "BarDragGripVertical"},
        {toolbar, wkToolbar, dsTop, "Bar", "Bar", "BarCustomize", "BarDragGrip"},
        {toolbar, wkToolbar, dsRight, "BarVertical", "Bar", "BarCustomizeVertical", "BarDragGripVertical"},
        {borderless, wkToolbar, dsTop, "Bar", "Dock", "BarCustomize", "BarDragGrip"},
        {borderless, wkToolbar, dsLeft, "BarVertical", "Bar", "BarCustomizeVertical", "BarDragGripVertical"},
        {status, wkToolbar, dsBottom, "StatusBar", "StatusBar", "BarCustomize", "BarDragGrip"},
        {nullptr, wkSubMenu, dsNone, "PopupMenu", "PopupMenu", "BarCustomize", "BarDragGrip"},
    };
    // Bar, kind and docking style are all set on each pass, because the window is shared and would
    // otherwise carry values over from the row before.
    for (const Case& c : cases) {
        window.bar = c.bar;
        window.kind = c.kind;
        window.dockingStyle = c.style;
        const std::string what = std::string(c.window) + "/" + std::to_string(c.style);
        EXPECT_EQ(name(painter->WindowElement(&window)), c.window) << what;
        EXPECT_EQ(name(painter->TextElement(&window)), c.text) << what;
        EXPECT_EQ(name(painter->CustomizeElement(&window)), c.customize) << what;
        EXPECT_EQ(name(painter->GripElement(&window)), c.grip) << what;
    }
}

// Without "MainMenuCustomize" a horizontal main menu shows "BarCustomize";
// without "MainMenuDrag" it has no grip.
TEST_F(SkinBarPainterTest, AMainMenuWithoutItsOwnMarkAndGripElements) {
    // The painter already exists when these entries are cleared, so the test also relies on it
    // reading the skin's table at the time of each call.
    Table().Bars.MainMenuCustomize = nullptr;
    Table().Bars.MainMenuDrag = nullptr;
    window.bar = NewBar(bbsSingle, true);
    EXPECT_EQ(painter->CustomizeElement(&window), Table().Bars.BarCustomize);
    EXPECT_EQ(painter->GripElement(&window), nullptr);
    // A missing grip takes no width, so the bar's content needs no gap for it.
    EXPECT_EQ(painter->GripSize(&window), 0);
    // Turned vertical, the same main menu uses the plain bar's vertical elements, so the two
    // cleared entries no longer matter.
    window.dockingStyle = dsLeft;
    EXPECT_EQ(painter->CustomizeElement(&window), Table().Bars.BarCustomizeVertical);
    // Passing true asks for the horizontal mark even though the window is vertical.
    EXPECT_EQ(painter->CustomizeElement(&window, true), Table().Bars.BarCustomize);
    EXPECT_EQ(painter->GripElement(&window), Table().Bars.BarDragGripVertical);
}

// ---- Drawing an element ---------------------------------------------------------------------------------

// An index past the element's images is held at its last image, not one
// frame beyond it.
TEST_F(SkinBarPainterTest, AnImageIndexStaysWithinTheElementsImages) {
    // At least one image is needed, since with none the last index worked out below would be -1.
    TdxSkinElement* check = Table().Bars.PopupMenuCheck;
    ASSERT_GE(check->ImageCount(), 1);
    PaintRecorder recorder;
    // For an element with two images the indexes are -1, 0, 1, 2 and 7, and they must be drawn as
    // 0, 0, 1, 1 and 1.
    for (int index : {-1, 0, check->ImageCount() - 1, check->ImageCount(), check->ImageCount() + 5})
        TdxBarSkinPainter::DrawElement(dc, check, TRect{0, 0, 16, 16}, esNormal, index);
    ASSERT_EQ(recorder.records.size(), 5u);
    const int last = check->ImageCount() - 1;
    const int expected[] = {0, 0, last, last, last};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(recorder.records[i].imageIndex, expected[i]) << i;
    // A null element is answered with false, which lets a caller tell that nothing of the skin was
    // drawn.
    EXPECT_FALSE(TdxBarSkinPainter::DrawElement(dc, nullptr, TRect{0, 0, 16, 16}));
}

// A minimum size of 0 by 0 counts as not set and gives way to the frame size. One dimension above
// zero is enough to count as set, and then the size is taken whole: 5 by 0 stays 5 by 0, and the
// height is not filled in from the frame.
TEST_F(SkinBarPainterTest, ElementSizeIsTheMinimumSizeElseTheFrameSize) {
    TdxSkinElement* separator = Table().Bars.BarSeparator;
    EXPECT_EQ(TdxBarSkinPainter::ElementSize(nullptr), (TSize{0, 0}));
    separator->MinSize().SetSize(TSize{0, 0});
    EXPECT_EQ(TdxBarSkinPainter::ElementSize(separator), separator->FrameSize());
    separator->MinSize().SetSize(TSize{5, 0});
    EXPECT_EQ(TdxBarSkinPainter::ElementSize(separator), (TSize{5, 0}));
    // The separator's size on a bar is the width of that same element size, so it follows the
    // minimum just set.
    EXPECT_EQ(painter->BarSeparatorSize(), 5);
}

// ---- Bar windows ----------------------------------------------------------------------------------------

// The window's element is composed in its background bitmap with the grip,
// then copied: the result is the element drawn straight, and a repaint
// renders no picture again.
TEST_F(SkinBarPainterTest, TheBarBackgroundIsComposedInTheWindowsBitmapAndReused) {
    // The window must be movable here, because the comparison below depends on a grip wider than
    // zero.
    window.bar = NewBar(bbsSingle, false);
    window.canBeMoved = true;
    NewSheet(200, 30);
    const TRect rect{0, 0, 200, 30};
    painter->ComposeBarBackground(&window, dc, rect, true);
    ASSERT_EQ(painter->ElementCache().Count(), 1);
    // Rendered tells whether the latest drawing had to make the picture, so it is read straight
    // after each compose.
    EXPECT_TRUE(painter->ElementCache().Items(0).Rendered());
    Picture expected(200, 30);
    const int grip = painter->GripSize(&window);
    ASSERT_GT(grip, 0);
    // The expected picture starts at the grip's right edge, because the bar's element covers the
    // rectangle that is left beside the grip. Drawing it from 0 would stretch it differently and
    // the pixels would not match.
    Table().Bars.Bar->PaintElement(expected.bitmap.Canvas()->Handle(), TRect{grip, 0, 200, 30}, 0, esNormal);
    // The points lie just past the grip, in the middle and on the far edges, so a picture that is
    // shifted or a pixel short is noticed. The grip's own pixels are left out, as the expected
    // picture has none.
    for (int x : {grip + 1, 100, 199})
        for (int y : {0, 15, 29}) EXPECT_EQ(At(x, y), expected.At(x, y)) << x << "," << y;
    painter->ComposeBarBackground(&window, dc, rect, true);
    EXPECT_FALSE(painter->ElementCache().Items(0).Rendered());
    // A changed skin renders it again.
    Table().Bars.Bar->SetColor(Table().Bars.Bar->Color());
    // The colour was set to the value it already had, so the new rendering is caused by the
    // assignment itself and not by a different look.
    painter->ComposeBarBackground(&window, dc, rect, true);
    EXPECT_TRUE(painter->ElementCache().Items(0).Rendered());
}

// Drawing that fails leaves the DC's clip and the shared paint canvas as
// they were.
TEST_F(SkinBarPainterTest, APaintThatFailsRestoresTheClipAndTheSharedCanvas) {
    // This window throws from inside the painter's own work, at the point where the dock site is
    // asked to fill under the bar. Whatever the painter has changed by then must be undone while
    // the exception passes through.
    struct FailingDock : bars::testing::StubWindow {
        void FillDockSiteBackground(HDC, const TRect&, const TRect&, HBRUSH, TColor) override {
            throw std::runtime_error("dock");
        }
    } failing;
    // The failing window is separate from the fixture's, so it needs a manager, a canvas and a bar
    // of its own before the painter can use it.
    failing.manager = manager;
    failing.canvas = sheet->Canvas();
    failing.bar = NewBar(bbsSingle, false);
    failing.canBeMoved = false;
    // Without the window's element the dock site paints under it.
    Table().Bars.Bar = nullptr;
    // The clip is smaller than the 200 by 30 bar on all sides. A clip left at the bar's size, or
    // removed altogether, would therefore give a different box at the end.
    const TRect clip{10, 5, 150, 25};
    IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
    // The count is taken before the calls and compared after both, so the test does not depend on
    // how many entries the shared canvas holds at the start.
    const int pushed = foundation::SharedPaintCanvas()->PushCount();
    EXPECT_THROW(painter->PaintDockedBarBorder(&failing, dc, TRect{0, 0, 200, 30}, nullptr), std::runtime_error);
    EXPECT_THROW(painter->DrawDockBackgroundUnderBar(&failing, dc, TRect{0, 0, 200, 30}, TRect{0, 0, 200, 30},
                                                     nullptr, clNone),
                 std::runtime_error);
    EXPECT_EQ(foundation::SharedPaintCanvas()->PushCount(), pushed);
    TRect box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box, clip);
}

// Without "FloatBar" the base painter draws floating frames and captions,
// and the floating background is not filled.
TEST_F(SkinBarPainterTest, WithoutFloatBarFloatingWindowsAreDrawnByTheBasePainter) {
    window.floating = true;
    window.bar = NewBar(bbsSingle, false);
    const TRect frame{0, 0, 120, 40};
    // Both painters go through the same calls, and each run begins on a new sheet, so the
    // snapshots differ only by what the painter drew.
    auto draw = [&](TdxBarPainter& look) {
        NewSheet(120, 40);
        look.PaintFloatingBorder(&window, dc, frame, TRect{3, 3, 117, 37}, true);
        look.PaintCaptionBackground(&window, dc, TRect{3, 3, 117, 15}, GetSysColorBrush(COLOR_ACTIVECAPTION));
        return Snapshot();
    };
    TdxBarPainter base;
    const std::vector<COLORREF> inherited = draw(base);
    const std::vector<COLORREF> skinned = draw(*painter);
    // The skinned picture must differ first. Otherwise the match with the base painter after
    // "FloatBar" is removed would prove nothing.
    EXPECT_NE(skinned, inherited);
    Table().Bars.FloatBar = nullptr;
    EXPECT_EQ(draw(*painter), inherited);
    NewSheet(120, 40);
    // The blank sheet is kept as the reference: the fill below is handed a real brush and must
    // still leave the pixels alone.
    const std::vector<COLORREF> blank = Snapshot();
    painter->FillBarBackground(&window, dc, frame, frame, GetSysColorBrush(COLOR_BTNFACE), clNone);
    EXPECT_EQ(Snapshot(), blank);
    EXPECT_EQ(painter->CaptionTextColor(&window), base.CaptionTextColor(&window));
}

// A dock site draws "Dock" once into its cache and copies from it after.
TEST_F(SkinBarPainterTest, ADockSiteKeepsItsDockPictureInItsCache) {
    auto* site = new TdxDockControl(form);
    NewSheet(200, 60);
    const TRect bounds{0, 0, 200, 60};
    PaintRecorder recorder;
    // Two separate parts of one site are painted with the same bounds. The picture is made for the
    // whole 200 by 60 site and not for the part asked for, which is why one drawing of "Dock"
    // serves both.
    painter->DrawDockBackground(site, dc, TRect{10, 10, 50, 30}, TRect{10, 10, 50, 30}, bounds, nullptr, clNone);
    painter->DrawDockBackground(site, dc, TRect{60, 0, 200, 60}, TRect{60, 0, 200, 60}, bounds, nullptr, clNone);
    ASSERT_EQ(recorder.Of("Dock").size(), 1u);
    EXPECT_EQ(recorder.Of("Dock")[0].rect, bounds);
    EXPECT_EQ(site->BackgroundCache()->Width(), 200);
    Picture expected(200, 60);
    Table().Bars.Dock->PaintElement(expected.bitmap.Canvas()->Handle(), bounds, 0, esNormal);
    // The point 20,20 lies in the first part and 150,50 in the second. The point 5,5 lies in
    // neither, so it must keep the sheet's own colour although the cached picture covers it.
    EXPECT_EQ(At(20, 20), expected.At(20, 20));
    EXPECT_EQ(At(150, 50), expected.At(150, 50));
    EXPECT_EQ(At(5, 5), GetSysColor(COLOR_WINDOW));
    delete site;
}

// Caption buttons: the docking button in the caption-button state, then its
// glyph (2 the cross, 6 the customize arrow); the caption's text stops at
// the mark.
TEST_F(SkinBarPainterTest, CaptionButtonsDrawTheDockingButtonAndItsGlyph) {
    // The states follow the caption table: the close state 1 becomes esHot and the mark state 2
    // becomes esPressed. Using different values shows that each button reads its own state.
    window.floating = true;
    window.showsClose = true;
    window.windowRect = TRect{0, 0, 160, 40};
    window.closeState = 1;
    window.markState = 2;
    PaintRecorder recorder;
    painter->PaintCloseButton(&window, dc, TRect{140, 3, 154, 17});
    painter->PaintCaptionCustomizeButton(&window, dc, TRect{124, 3, 138, 17});
    const auto buttons = recorder.Of("DockWindowButton");
    const auto glyphs = recorder.Of("DockWindowButtonGlyphs");
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_EQ(glyphs.size(), 2u);
    // The records are in drawing order, so index 0 is the close button and index 1 the customize
    // button.
    EXPECT_EQ(buttons[0].state, esHot);
    EXPECT_EQ(buttons[1].state, esPressed);
    EXPECT_EQ(glyphs[0].imageIndex, 2);
    EXPECT_EQ(glyphs[1].imageIndex, 6);
    // Both arguments are changed in place. The text's left edge moves 2 pixels, from 10 to 12, and
    // the right edge of 157 is pulled in to where the mark begins.
    int x = 10;
    TRect caption{3, 3, 157, 17};
    painter->FloatingCaptionTextLeft(&window, x, caption);
    TRect mark;
    painter->MarkRect(&window, mark);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(caption.Right, mark.Left);
}

// A status bar's mark is not moved by bar borders but grows by the status
// bar's content offsets; a toolbar's moves by them.
TEST_F(SkinBarPainterTest, MarksGrowByTheStatusBarsOffsetsOrMoveByTheBarBorders) {
    window.client = TRect{0, 0, 200, 22};
    window.markSize = 12;
    TdxBarPainter base;
    // The base painter's rectangle, taken before the window has a status bar or toolbar set, is
    // the reference for both halves of the test.
    TRect inherited;
    base.MarkRect(&window, inherited);
    TRect offsets;
    painter->StatusBarContentOffsets(offsets);
    EXPECT_EQ(offsets, Table().Bars.StatusBar->ContentOffset().Rect());
    TdxBar* status = NewBar(bbsNone, false);
    status->SetDockingStyle(dsBottom);
    status->SetWholeRow(true);
    window.bar = status;
    // The window's docking style is set along with the bar's, since the painter looks at the
    // window as well when it decides what kind of bar it has.
    window.dockingStyle = dsBottom;
    TRect mark;
    painter->MarkRect(&window, mark);
    // The left edge stays while the other three move outwards. With an offset of 2 at the top, for
    // example, the top edge would lie 2 pixels higher than the base painter puts it.
    EXPECT_EQ(mark, (TRect{inherited.Left, inherited.Top - offsets.Top, inherited.Right + offsets.Right,
                           inherited.Bottom + offsets.Bottom}));
    // A bar without a window has no borders: its mark stays.
    window.bar = NewBar(bbsSingle, false);
    window.dockingStyle = dsTop;
    painter->MarkRect(&window, mark);
    EXPECT_EQ(mark, inherited);
    // The width comes from the skin's element and not from the window's mark size of 12.
    EXPECT_EQ(painter->MarkSize(&window), TdxBarSkinPainter::ElementSize(Table().Bars.BarCustomize).cx);
}

// Button 2 is the close button, and state 4 is esPressed in the MDI table. The same call is made
// with and without the element. Without it neither the sheet nor the window's list of fills may
// change, so no background is painted for a button that will not appear.
TEST_F(SkinBarPainterTest, AnMDIButtonWhoseElementIsMissingIsNotDrawn) {
    PaintRecorder recorder;
    NewSheet(60, 20);
    painter->PaintMDIButton(&window, 2, 4, dc, TRect{0, 0, 16, 16});
    ASSERT_EQ(recorder.Of("MDIButtonClose").size(), 1u);
    EXPECT_EQ(recorder.Of("MDIButtonClose")[0].state, esPressed);
    const std::vector<COLORREF> drawn = Snapshot();
    Table().Bars.MDIButtonClose = nullptr;
    NewSheet(60, 20);
    const std::vector<COLORREF> blank = Snapshot();
    // Fills noted during the first call are dropped, so the check below concerns the second call
    // alone.
    window.fills.clear();
    painter->PaintMDIButton(&window, 2, 4, dc, TRect{0, 0, 16, 16});
    EXPECT_EQ(Snapshot(), blank);
    EXPECT_TRUE(window.fills.empty());
    // This shows that the button does leave pixels when its element exists, which gives the
    // comparison with the blank sheet its meaning.
    EXPECT_NE(drawn, blank);
}

// QueryInterface returns 0 on success, and the assertion stops the test before a null pointer
// could be used. The cast from void* adjusts nothing, so the address handed out must be that of
// the IdxBarFadingPainter part of the painter.
TEST_F(SkinBarPainterTest, ThePainterFadesWithOpaqueImages) {
    EXPECT_TRUE(painter->SupportsFading());
    void* fading = nullptr;
    ASSERT_EQ(painter->QueryInterface(IID_IdxFadingPainter, &fading), 0);
    EXPECT_TRUE(static_cast<IdxBarFadingPainter*>(fading)->ImagesNeedOpaqueAlpha());
}

// ---- Items and menus --------------------------------------------------------------------------------------

TEST_F(SkinBarPainterTest, ASelectedSplitItemInAMenuShowsItsLabelAndArrowParts) {
    NewSheet(200, 30);
    PaintRecorder recorder;
    auto* p = Params(ptMenu);
    // Both flags are set, as the item has to be a drop-down and also a split one to be drawn in
    // two parts.
    p->IsDropDown = p->SplitDropDown = true;
    p->DrawSelected = true;
    // The arrow's 14 pixels are taken off the right of the 200 wide row, so the label part ends at
    // 186.
    p->DropDownArrowWidth = 14;
    painter->PaintMenuItemBackground(p, TRect{0, 0, 200, 22});
    painter->PaintArrowPartBackground(p, TRect{186, 0, 200, 22}, nullptr);
    const auto label = recorder.Of("PopupMenuDropDownButtonLabel");
    const auto arrow = recorder.Of("PopupMenuDropDownButtonArrow");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].rect, (TRect{0, 0, 186, 22}));
    EXPECT_EQ(label[0].state, esHot);
    ASSERT_EQ(arrow.size(), 1u);
    const TRect& margins = Table().Bars.PopupMenuDropDownButtonArrow->Image().MarginsRect();
    EXPECT_EQ(arrow[0].rect.Right, 200);
    // The arrow part keeps its right edge at 200 and is never narrower than its image's margins.
    // With margins adding up to 18 it would begin at 182 and not at 186.
    EXPECT_EQ(arrow[0].rect.Width(), std::max(14, margins.Left + margins.Right));
    // The two parts replace the ordinary selection, which would otherwise be drawn beneath them.
    EXPECT_TRUE(recorder.Of("PopupMenuLinkSelected").empty());
}

// A row not recently used shows the band beside the strip in its own
// element; the menu behind it stays within the row.
TEST_F(SkinBarPainterTest, RowsNotRecentlyUsedShowTheirOwnBand) {
    NewSheet(200, 60);
    window.kind = wkSubMenu;
    window.client = TRect{2, 2, 198, 58};
    struct Case {
        bool nonRecent;
        const char *band, *other;
    } cases[] = {{false, "PopupMenuSideStrip", "PopupMenuSideStripNonRecent"},
                 {true, "PopupMenuSideStripNonRecent", "PopupMenuSideStrip"}};
    // The recorder is made anew on each pass, so the strip drawn for the first row cannot be
    // counted for the second.
    for (const Case& c : cases) {
        item.nonRecent = c.nonRecent;
        PaintRecorder recorder;
        auto* p = Params(ptMenu);
        painter->PaintMenuItemBackground(p, TRect{2, 24, 198, 46});
        EXPECT_EQ(recorder.Of(c.band).size(), 1u) << c.band;
        EXPECT_TRUE(recorder.Of(c.other).empty()) << c.band;
    }
    // The point 100,50 is inside the menu's client area but below the row, which ends at 46. It
    // still has the sheet's colour, so the menu's background was not painted outside the row.
    EXPECT_EQ(At(100, 50), GetSysColor(COLOR_WINDOW));
}

// The two records are told apart by order: the glyph's frame comes first, then the mark without a
// glyph.
TEST_F(SkinBarPainterTest, CheckedMenuItemsShowTheCheckElement) {
    NewSheet(60, 30);
    PaintRecorder recorder;
    // With a glyph: image 1 inside the glyph rectangle less 2 pixels.
    painter->PaintGlyphFrame(&item, dc, nullptr, false, TRect{0, 0, 22, 22}, ptMenu, false, gsDown, false);
    // Without one: image 0 at the element's size, centred.
    painter->PaintCheckMark(&item, dc, TRect{0, 0, 22, 22}, ptMenu, true);
    const auto checks = recorder.Of("PopupMenuCheck");
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].rect, (TRect{2, 2, 20, 20}));
    // An element with a single image has no image 1, and the index is then held at 0.
    EXPECT_EQ(checks[0].imageIndex, std::min(1, Table().Bars.PopupMenuCheck->ImageCount() - 1));
    const TSize size = Table().Bars.PopupMenuCheck->FrameSize();
    // A check 16 pixels wide in the 22 pixel square starts at 3 and ends at 19.
    const int left = (22 - size.cx) / 2, top = (22 - size.cy) / 2;
    EXPECT_EQ(checks[1].rect, (TRect{left, top, left + size.cx, top + size.cy}));
    EXPECT_EQ(checks[1].imageIndex, 0);
    // An unchecked item or a glyph that is not down gets nothing.
    recorder.records.clear();
    // The first call has no state set. The second differs from the one that drew a check in just
    // the flag before gsDown, so that flag alone holds the check back.
    painter->PaintGlyphFrame(&item, dc, nullptr, false, TRect{0, 0, 22, 22}, ptMenu, false, 0, false);
    painter->PaintGlyphFrame(&item, dc, nullptr, false, TRect{0, 0, 22, 22}, ptMenu, true, gsDown, false);
    EXPECT_TRUE(recorder.Of("PopupMenuCheck").empty());
}

// Down without selected gives esChecked, and adding selected and pressed gives esCheckPressed. On
// the main menu the element changes but the state rules do not. With no state at all nothing is
// drawn, not even an element in esNormal.
TEST_F(SkinBarPainterTest, GlyphFramesOnABarTakeTheSelectionElementInTheirState) {
    NewSheet(60, 30);
    struct Case {
        TdxBarGlyphStates states;
        bool onMainMenu;
        const char* element;
        TdxSkinElementState state;
    } cases[] = {
        {gsDown, false, "LinkSelected", esChecked},
        {gsDown | gsSelected | gsPressed, false, "LinkSelected", esCheckPressed},
        {gsSelected, true, "MainMenuLinkSelected", esHot},
        {0, false, nullptr, esNormal},
    };
    for (const Case& c : cases) {
        PaintRecorder recorder;
        // The item has no fade, so the painter draws the skin's element itself. It is not the
        // fixture's item and must be given its window.
        FadingItem bar;
        bar.window = &window;
        bar.onMainMenu = c.onMainMenu;
        painter->PaintGlyphFrame(&bar, dc, nullptr, false, TRect{0, 0, 22, 22}, ptHorizontal, false, c.states, false);
        if (!c.element) {
            EXPECT_TRUE(recorder.records.empty());
            // The row without an element has no record to look at, so the checks on record 0 are
            // skipped.
            continue;
        }
        ASSERT_EQ(recorder.records.size(), 1u) << c.element;
        EXPECT_EQ(recorder.records[0].element, c.element);
        EXPECT_EQ(recorder.records[0].state, c.state) << c.element;
    }
}

// While an item's fade runs, its picture is drawn and no element.
TEST_F(SkinBarPainterTest, ARunningFadeShowsItsImageAndNoElement) {
    NewSheet(60, 30);
    FadingItem bar;
    bar.window = &window;
    // The bounds are wider than the 22 pixel glyph, so the two fade rectangles can be told apart.
    bar.bounds = TRect{0, 0, 36, 22};
    FakeFade fade;
    bar.fade = &fade;
    PaintRecorder recorder;
    // The two calls differ in the last argument, which marks the item as split. The fade answers
    // true each time, so the painter takes its picture as drawn and leaves the skin's element out.
    painter->PaintGlyphFrame(&bar, dc, nullptr, false, TRect{0, 0, 22, 22}, ptHorizontal, false, gsSelected, false);
    painter->PaintGlyphFrame(&bar, dc, nullptr, false, TRect{0, 0, 22, 22}, ptHorizontal, false, gsSelected, true);
    EXPECT_TRUE(recorder.records.empty());
    ASSERT_EQ(fade.drawn.size(), 2u);
    EXPECT_EQ(fade.drawn[0], (TRect{0, 0, 22, 22}));
    // A split item's picture reaches over its arrow part.
    EXPECT_EQ(fade.drawn[1], (TRect{0, 0, 36, 22}));
}

// Edit frames: 1, 2, 1, 2 in menus and 1 all round on bars; an item that
// draws its own frame gets one only while selected on a bar.
TEST_F(SkinBarPainterTest, EditFramesAndTheirWidths) {
    TRect widths;
    painter->EditBorderWidths(ptMenu, widths);
    EXPECT_EQ(widths, (TRect{1, 2, 1, 2}));
    painter->EditBorderWidths(ptHorizontal, widths);
    EXPECT_EQ(widths, (TRect{1, 1, 1, 1}));
    EXPECT_EQ(painter->ProgressBarHeight(), 24);
    struct Case {
        bool own, selected;
        int paintType;
        bool framed;
    } cases[] = {{false, false, ptHorizontal, true}, {true, false, ptHorizontal, false},
                 {true, true, ptHorizontal, true},   {true, true, ptMenu, false},
                 {false, true, ptMenu, true}};
    for (const Case& c : cases) {
        NewSheet(60, 30);
        // PaintEditFrame changes the rectangle it is given, so every case starts with new
        // parameters and a new rectangle.
        auto edit = std::make_unique<TdxBarEditLikeControlDrawParams>(&item);
        edit->Canvas = sheet->Canvas();
        edit->OwnEditFrame = c.own;
        edit->DrawSelected = c.selected;
        edit->PaintType = c.paintType;
        TRect rect{10, 5, 50, 25};
        painter->PaintEditFrame(edit.get(), rect);
        TRect expected;
        painter->EditBorderWidths(c.paintType, expected);
        // The rectangle shrinks by the widths whether or not a frame is drawn, which keeps the
        // edit's content in one place as the selection changes. From 10,5,50,25 a bar gives
        // 11,6,49,24 and a menu 11,7,49,23.
        EXPECT_EQ(rect, (TRect{10 + expected.Left, 5 + expected.Top, 50 - expected.Right, 25 - expected.Bottom}));
        // The left width is 1 in both kinds, so this pixel at 10,15 lies on the frame's left edge.
        // It differs from the sheet's colour exactly when a frame was drawn.
        const COLORREF frame = At(rect.Left - 1, 15);
        EXPECT_EQ(frame != GetSysColor(COLOR_WINDOW), c.framed) << c.own << c.selected << c.paintType;
    }
}

// The height is the separator element's frame height while there is one. Once the entry is
// cleared, the painter answers with the inherited value and not with 0.
TEST_F(SkinBarPainterTest, WithoutAScreenTipSeparatorTheBaseHeightStays) {
    TdxBarPainter base;
    EXPECT_EQ(painter->ScreenTipSeparatorHeight(), Table().Bars.ScreenTipSeparator->FrameSize().cy);
    Table().Bars.ScreenTipSeparator = nullptr;
    EXPECT_EQ(painter->ScreenTipSeparatorHeight(), base.ScreenTipSeparatorHeight());
}

// ---- Without a skin --------------------------------------------------------------------------------------

// A painter whose skin painter class has no table draws as the base
// painter does.
TEST_F(SkinBarPainterTest, WithoutASkinEveryOperationDrawsAsTheBasePainter) {
    TablePainter unregistered(nullptr);
    TdxBarSkinPainter bare(&unregistered);
    // Everything after this depends on the table being absent, so the test stops here if there is
    // one.
    ASSERT_EQ(bare.SkinInfo(), nullptr);
    TdxBarPainter base;
    window.bar = NewBar(bbsSingle, false);
    window.floating = false;
    // The operations are spread over one sheet, so the position of the first differing pixel
    // points to the one that strayed from the base painter.
    auto sheetOf = [&](TdxBarPainter& look) {
        NewSheet(200, 100);
        look.PaintDockedBarBorder(&window, dc, TRect{0, 0, 200, 30}, nullptr);
        look.PaintBarSeparator(&window, dc, TRect{40, 2, 46, 28}, nullptr, false);
        look.PaintMDIButton(&window, 0, 2, dc, TRect{150, 2, 166, 18});
        look.PaintSubMenuBorder(&window, dc, TRect{0, 40, 100, 100});
        look.PaintExpandChevrons(&window, dc, TRect{110, 40, 130, 52}, true);
        look.PaintStatusBarTopBorder(&window, dc, TRect{110, 60, 200, 80}, nullptr);
        auto* p = Params(ptMenu);
        p->DrawSelected = true;
        look.PaintMenuItemBackground(p, TRect{110, 80, 200, 100});
        look.PaintCheckMark(&item, dc, TRect{110, 80, 130, 100}, ptMenu, true);
        return Snapshot();
    };
    const std::vector<COLORREF> inherited = sheetOf(base);
    // The recorder is made after the base painter's sheet, so it sees just what the painter
    // without a skin draws.
    PaintRecorder recorder;
    const std::vector<COLORREF> drawn = sheetOf(bare);
    // Only the first range has an end here, so the second must be at least as long. Both sheets
    // are 200 by 100 and give 20000 pixels.
    const auto differs = std::mismatch(drawn.begin(), drawn.end(), inherited.begin());
    // The index is turned back into a position by the sheet's width of 200: index 8150, for
    // example, is at 150,40.
    const int at = static_cast<int>(differs.first - drawn.begin());
    EXPECT_EQ(differs.first, drawn.end()) << "first at " << at % 200 << "," << at / 200;
    EXPECT_TRUE(recorder.records.empty());
    EXPECT_EQ(bare.GripSize(&window), base.GripSize(&window));
    EXPECT_EQ(bare.MenuSeparatorHeight(), base.MenuSeparatorHeight());
    EXPECT_EQ(bare.ScreenTipTextColor(), base.ScreenTipTextColor());
}

// ---- Installation --------------------------------------------------------------------------------------

TEST_F(SkinBarPainterTest, ManagersUnderASkinGetTheSkinnedPainterUntilShutDown) {
    // The skinned painter is registered before the manager is told to follow its look and feel, so
    // it is there to be chosen.
    RegisterSkinBarPainter();
    manager->LookAndFeel()->SetSkinName("UserSkin");
    manager->SetStyle(bmsUseLookAndFeel);
    auto* skinned = dynamic_cast<TdxBarSkinPainter*>(manager->DefaultPainter());
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->SkinPainter(), TdxSkinsUserSkinPainter::Class());
    // The addresses are compared, so the painter must use the registered table itself and not a
    // copy.
    EXPECT_EQ(skinned->SkinInfo(), &Table());
    // After this the skin style maps to the standard painter's class, so a manager under a skin
    // still gets a painter that works.
    UnregisterSkinBarPainter();
    EXPECT_EQ(BarPainterClass(brsSkin).Class, &TdxBarStandardPainter::StaticClass());
    manager->LookAndFeel()->SetSkinName("");
    // The skin is named again after the unregistering so that the manager chooses its painter
    // afresh, and that choice must no longer be the skinned one.
    manager->LookAndFeel()->SetSkinName("UserSkin");
    EXPECT_EQ(dynamic_cast<TdxBarSkinPainter*>(manager->DefaultPainter()), nullptr);
}

}  // namespace
}  // namespace skins::testing
