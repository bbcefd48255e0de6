// What the mouse does to the edges and bands around the rows of a stops
// table: a double click on a column's sizing edge fits the column, one on a
// row's sizing edge gives the row its default height, a header dropped
// anywhere across the header band lands in it, and the filter bar's text
// hot-tracks (underlined) and opens the recently used filters when pressed.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/colors.h"
#include "platform/user/input.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/filter_bar.h"
#include "ui/grid/table/filter_popups.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/table/view_filtering.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;
using platform::Variant;

TPoint Middle(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

class HeaderOperationsTest : public GridLayoutTest {
protected:
    // On a grid of its own that hides the one before.
    TcxGridTableView* Stops() {
        (shown ? shown : grid)->SetVisible(false);
        shown = NewGrid(10, 10, 360, 260, foundation::lfStandard);
        return StopsTable({"Рынок", "Школа", "Больница"}, shown);
    }
    TPoint OnScreen(TcxGridTableView* view, TPoint p) { return view->Site()->ClientToScreen(p); }
    // A fresh press, away from any earlier click.
    void MoveTo(TcxGridTableView* view, TPoint p) {
        Run(platform::GetDoubleClickTime() + 50);
        const TPoint s = OnScreen(view, p);
        screen->MoveMouse(s.X, s.Y);
        Pump();
    }
    void DoubleClickAt(TcxGridTableView* view, TPoint p) {
        MoveTo(view, p);
        const TPoint s = OnScreen(view, p);
        screen->DoubleClick(s.X, s.Y);
        Pump();
        Settle(view);
    }
    void FilterBy(TcxGridTableView* view, const char* name) {
        data::TcxDataFilterCriteria& filter = view->GridDataController()->Filter();
        filter.RemoveAll();
        filter.AddCondition(filter.TopGroup(), view->ColumnAt(1), name, Variant(std::string(name)), data::foEqual);
        filter.SetActive(true);
        Settle(view);
    }
    // Two filters used in turn: the first is offered again.
    void UseTwoFilters(TcxGridTableView* view) {
        for (const char* name : {"Школа", "Рынок"}) {
            FilterBy(view, name);
            view->Filtering()->AddCurrentFilterToMRU();
        }
        Settle(view);
    }
    // The site's pixels in a rectangle as the screen shows them now.
    std::vector<std::uint32_t> Pixels(TcxGridTableView* view, const TRect& r) {
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        const TPoint origin = OnScreen(view, {r.Left, r.Top});
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                pixels.push_back(shot.at(static_cast<std::size_t>((origin.Y + y) * screen->width() + origin.X + x)));
        return pixels;
    }
    TcxGrid* shown = nullptr;
};

// A header dropped right of the last one, or a little under the header
// band there, still goes into the header, at its end; dropped far below
// the band it stays where it was.
TEST_F(HeaderOperationsTest, AHeaderDroppedAnywhereAcrossTheHeaderBandLandsInIt) {
    struct Case {
        const char* name;
        bool atClientRight;  // else 30 px right of the last header
        int belowBand;       // 0: at the band's middle
        bool moved;
    };
    const Case cases[] = {
        {"right of the last header", false, 0, true},
        {"at the client's right edge", true, 0, true},
        {"14 px under the band", false, 14, true},
        {"far under the band", false, 60, false},
    };
    for (const Case& c : cases) {
        TcxGridTableView* view = Stops();
        view->OptionsCustomize()->SetColumnHiding(false);
        Settle(view);
        TcxGridHeaderViewInfo* header = Info(view)->HeaderViewInfo();
        const TRect band = header->CellBounds, client = view->ViewInfo()->ClientBounds();
        ASSERT_LT(band.Right + 30, client.Right) << "room right of the headers";
        const int x = c.atClientRight ? client.Right - 1 : band.Right + 30;
        const int y = c.belowBand == 0 ? Middle(band).Y : band.Bottom - 1 + c.belowBand;
        // Pressed left of the filter button that shows on a hot header.
        TcxGridColumn* names = view->ColumnAt(1);
        const TRect r = header->Items(1)->CellBounds;
        const TPoint press{r.Left + 10, Middle(r).Y};
        const TPoint from = OnScreen(view, press), to = OnScreen(view, {x, y});
        MoveTo(view, press);
        screen->Drag(from, to, 6);
        Pump();
        Settle(view);
        EXPECT_EQ(names->VisibleIndex(), c.moved ? 3 : 1) << c.name;
    }
}

// A double click on the right edge of a header fits the column to its
// texts and reports the new size; where the column or the view forbids
// sizing there is no edge and the width stays.
TEST_F(HeaderOperationsTest, ADoubleClickOnAHeadersSizingEdgeFitsTheColumn) {
    enum class Forbid { nothing, column, view };
    struct Case {
        const char* name;
        Forbid forbid;
    };
    const Case cases[] = {{"sizable", Forbid::nothing},
                          {"column not sizable", Forbid::column},
                          {"view sizes no column", Forbid::view}};
    for (const Case& c : cases) {
        TcxGridTableView* view = Stops();
        int sized = 0;
        view->OnColumnSizeChanged = [&](TcxCustomGridView*, TcxGridColumn*) { ++sized; };
        TcxGridColumn* names = view->ColumnAt(1);
        if (c.forbid == Forbid::column) names->Options()->SetHorzSizing(false);
        if (c.forbid == Forbid::view) view->OptionsCustomize()->SetColumnHorzSizing(false);
        Settle(view);
        const int fit = names->FitWidth();
        ASSERT_LT(fit, 130) << c.name;
        const TRect r = Info(view)->HeaderViewInfo()->Items(1)->CellBounds;
        DoubleClickAt(view, {r.Right - 2, Middle(r).Y});
        const bool fitted = c.forbid == Forbid::nothing;
        EXPECT_EQ(names->Width(), fitted ? fit : 130) << c.name;
        EXPECT_EQ(sized, fitted ? 1 : 0) << c.name;
        EXPECT_EQ(Info(view)->HeaderViewInfo()->Items(1)->CellBounds.Width(), names->Width()) << c.name;
    }
}

// A double click on the bottom edge of a row's indicator cell gives the
// rows their default height back; without row sizing there is no edge.
TEST_F(HeaderOperationsTest, ADoubleClickOnARowsSizingEdgeGivesTheRowsTheirDefaultHeight) {
    for (const bool sizing : {true, false}) {
        TcxGridTableView* view = Stops();
        view->OptionsView()->SetIndicator(true);
        view->OptionsCustomize()->SetDataRowSizing(sizing);
        Settle(view);
        const int natural = Rows(view)->DataRowHeight;
        view->OptionsView()->SetDataRowHeight(natural + 20);
        Settle(view);
        ASSERT_EQ(Rows(view)->DataRowHeight, natural + 20);
        const TRect cell = Row(view, 1)->IndicatorItem()->CellBounds;
        DoubleClickAt(view, {Middle(cell).X, cell.Bottom - 1});
        EXPECT_EQ(Rows(view)->DataRowHeight, sizing ? natural : natural + 20) << sizing;
        EXPECT_EQ(Row(view, 1)->CellBounds.Height(), Rows(view)->DataRowHeight) << sizing;
        // The default height is the automatic one, which follows the font.
        EXPECT_EQ(view->OptionsView()->DataRowHeight(), sizing ? 0 : natural + 20) << sizing;
    }
}

// With filters to offer again the bar's text is hot under the mouse (and
// underlined, the rest of the bar not), and a press on it presses the
// drop-down button, which opens them; when they close the bar is normal
// again. Without such filters the text does not react.
TEST_F(HeaderOperationsTest, TheFilterTextHotTracksAndAPressOnItOpensTheRecentFilters) {
    TcxGridTableView* view = Stops();
    FilterBy(view, "Рынок");
    const auto bar = [&] { return Info(view)->FilterViewInfo(); };
    ASSERT_FALSE(bar()->DropDownButton()->GetVisible());
    MoveTo(view, Middle(bar()->TextBounds()));
    EXPECT_EQ(bar()->CellState(), gcsNormal) << "nothing to offer";

    UseTwoFilters(view);
    ASSERT_TRUE(bar()->DropDownButton()->GetVisible());
    const TRect text = bar()->TextBounds();
    MoveTo(view, {text.Left - 2, Middle(text).Y});
    const std::vector<std::uint32_t> plain = Pixels(view, text);
    MoveTo(view, Middle(text));
    EXPECT_EQ(bar()->CellState(), gcsHot);
    // The underline: the rows that changed are changed across the text.
    const std::vector<std::uint32_t> hot = Pixels(view, text);
    int underlineRows = 0;
    for (int y = 0; y < text.Height(); ++y) {
        int changed = 0;
        for (int x = 0; x < text.Width(); ++x) {
            const std::size_t i = static_cast<std::size_t>(y * text.Width() + x);
            changed += plain[i] != hot[i];
        }
        if (changed > 0) {
            EXPECT_GE(changed, text.Width() * 9 / 10) << "row " << y;
            ++underlineRows;
        }
    }
    EXPECT_GE(underlineRows, 1);
    MoveTo(view, {text.Right + 2, Middle(text).Y});
    EXPECT_EQ(bar()->CellState(), gcsNormal) << "off the text";
    EXPECT_EQ(Pixels(view, text), plain);

    MoveTo(view, Middle(text));
    const TPoint p = OnScreen(view, Middle(text));
    screen->Click(p.X, p.Y);
    Pump();
    auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
    TcxGridFilterMRUItemsPopup* mru = controller->FilterMRUItemsPopup();
    ASSERT_TRUE(mru->IsShown());
    EXPECT_EQ(mru->ListBox()->Count(), 1);
    EXPECT_EQ(bar()->CellState(), gcsPressed);
    EXPECT_EQ(bar()->DropDownButton()->CellState(), gcsPressed);
    EXPECT_EQ(mru->Owner(), static_cast<IcxCustomGridPopupOwner*>(bar()->DropDownButton()));
    // Under the button, its frame just left of the filter text.
    const TRect button = bar()->DropDownButton()->CellBounds;
    EXPECT_EQ(mru->Left(), OnScreen(view, {text.Left, 0}).X - mru->GetBorderWidth(foundation::bLeft));
    EXPECT_EQ(mru->Top(), OnScreen(view, {0, button.Bottom}).Y);
    // A second press on the text closes them, as one on the button does.
    Run(platform::GetDoubleClickTime() + 50);
    screen->Click(p.X, p.Y);
    Pump();
    EXPECT_FALSE(mru->IsShown());
    EXPECT_NE(bar()->DropDownButton()->CellState(), gcsPressed);
    EXPECT_NE(bar()->CellState(), gcsPressed);
    // Closed from outside, it lets the bar go too.
    screen->Click(p.X, p.Y);
    Pump();
    ASSERT_TRUE(mru->IsShown());
    mru->ClosePopup();
    Pump();
    EXPECT_NE(bar()->DropDownButton()->CellState(), gcsPressed);
    EXPECT_EQ(bar()->CellState(), gcsNormal);
}

// The filter's text takes the filter box's text colour (light on the dark
// bar) even though the bar measures its buttons, the "Customize..." one
// in its own font, to find the text's room while painting it.
TEST_F(HeaderOperationsTest, TheFilterTextTakesTheFilterBoxTextColour) {
    TcxGridTableView* view = Stops();
    FilterBy(view, "Рынок");
    TcxGridFilterViewInfo* bar = Info(view)->FilterViewInfo();
    ASSERT_TRUE(bar->Buttons(2)->GetVisible()) << "the customize button";
    // Every pixel of the text blends the bar's colour with the ink.
    const auto channels = [](std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFFu); };
    const std::uint32_t ink = platform::ColorToRGB(bar->ViewParams.TextColor);
    const std::uint32_t paper = platform::ColorToRGB(bar->ViewParams.Color);
    int inked = 0;
    for (const std::uint32_t pixel : Pixels(view, bar->TextBounds())) {
        // The screen is 0xAARRGGBB, a colour 0x00BBGGRR.
        const int shown[] = {channels(pixel, 16), channels(pixel, 8), channels(pixel, 0)};
        bool blend = true;
        for (int c = 0; c < 3; ++c) {
            const int a = channels(paper, 8 * c), b = channels(ink, 8 * c);
            blend = blend && shown[c] >= std::min(a, b) - 2 && shown[c] <= std::max(a, b) + 2;
        }
        EXPECT_TRUE(blend) << std::hex << pixel;
        if (!blend) break;
        inked += (pixel & 0xFFFFFFu) != (((paper & 0xFFu) << 16) | (paper & 0xFF00u) | ((paper >> 16) & 0xFFu));
    }
    EXPECT_GE(inked, 20);
}

// The filter bar with recent filters to offer in every look: at the left
// its text hot (underlined), at the right as it rests, and in the last
// look pressed, with the drop-down button pressed and the popup open.
TEST_F(HeaderOperationsTest, SheetOfTheFilterBarHotAndPressedInEveryLook) {
    constexpr foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                        foundation::lfUltraFlat, foundation::lfOffice11};
    form->SetClientSize(650, 650);
    grid->SetVisible(false);
    for (int i = 0; i < 4; ++i)
        for (const int left : {5, 325}) {
            TcxGridTableView* view = StopsTable({"Рынок", "Школа", "Больница", "Рынок"},
                                                NewGrid(left, 5 + i * 160, 315, 150, looks[i]));
            view->FilterBox()->SetPosition(fpTop);
            UseTwoFilters(view);
            if (left == 5)
                Info(view)->FilterViewInfo()->SetState(gcsHot);
            else if (i == 3)
                Info(view)->FilterViewInfo()->SetState(gcsPressed);
            Pump();
        }
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("grid_filter_bar_states.png")));
}

// The bar's drop-down button shows only while a remembered filter other
// than the one in force is there to offer.
TEST_F(HeaderOperationsTest, TheFilterBarsDropDownButtonShowsOnlyWithAFilterToOffer) {
    TcxGridTableView* view = Stops();
    const auto bar = [&] { return Info(view)->FilterViewInfo(); };
    FilterBy(view, "Рынок");
    view->Filtering()->AddCurrentFilterToMRU();
    Settle(view);
    ASSERT_EQ(view->Filtering()->MRUItemTotal(), 1);
    EXPECT_FALSE(bar()->DropDownButton()->GetVisible()) << "only the filter in force is remembered";
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_filter_bar_no_mru.png")));
    FilterBy(view, "Школа");
    EXPECT_TRUE(bar()->DropDownButton()->GetVisible()) << "the former filter is offered";
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_filter_bar_mru.png")));
}

}  // namespace
}  // namespace grid::testing
