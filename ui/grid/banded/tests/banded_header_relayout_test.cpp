// Column and band headers that a band sized or a sideways scroll lays out
// again: they show, answer the mouse and hold their state as a new view's
// headers do, and a filter drop-down whose header goes out of sight closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/color_names.h"
#include "platform/forms/graphics_objects.h"
#include "platform/user/keys.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/grid/banded/band_header_view_info.h"
#include "ui/grid/banded/banded_hit_tests.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/banded/tests/banded_test_support.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/filter_popups.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

using Change = std::function<void(TcxGridBandedTableView*)>;

class BandedHeaderRelayoutTest : public BandedViewTest {
protected:
    void Settle(TcxGridBandedTableView* view) {
        view->ViewInfo()->Recalculate();
        Pump();
    }
    // Five bands of two lines, two columns a line, the first fixed: wider
    // than the grid. Filter buttons always show, the second column is
    // sorted. `before` runs before the first layout.
    TcxGridBandedTableView* Build(const Change& before = nullptr) {
        TcxGridBandedTableView* view = NewBandedView();
        view->LockUpdates();
        view->OptionsView()->SetGroupByBox(false);
        view->OptionsView()->SetShowColumnFilterButtons(sfbAlways);
        AddBands(view, {"Рейс", "Откуда", "Куда", "Тариф", "Багаж"});
        view->Bands()->Items(0)->SetFixedKind(fkLeft);
        for (int c = 0; c < 20; ++c) {
            TcxGridBandedColumn* column = view->AddBandedColumn();
            column->SetCaption("Поле " + std::to_string(c));
            column->DataBinding()->SetValueType("String");
            column->SetWidth(c % 4 == 0 ? 70 : 50);
            column->Position()->SetBandIndex(c / 4);
            column->Position()->SetRowIndex(c % 4 / 2);
        }
        view->BandedColumnAt(1)->SetSortOrder(data::TcxDataSortOrder::soAscending);
        view->DataController()->SetRecordCount(8);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 20; ++c)
                view->DataController()->SetValue(r, c, platform::Variant(std::to_string(r * 11 + c) + " р."));
        if (before) before(view);
        view->UnlockUpdates();
        return view;
    }
    static TcxGridBandedHeaderViewInfo* Header(TcxGridBandedTableView* view) {
        return static_cast<TcxGridBandedTableViewInfo*>(view->ViewInfo())->BandedHeaderViewInfo();
    }
    static TcxGridTableController* Controller(TcxGridBandedTableView* view) {
        return static_cast<TcxGridTableController*>(view->Controller());
    }
    // What the view answers over its header, every third pixel: the kind,
    // the column and band, and the bounds of the cell hit.
    static std::vector<std::string> HeaderHits(TcxGridBandedTableView* view) {
        std::vector<std::string> hits;
        const TRect header = Header(view)->CellBounds;
        const TRect client = view->ViewInfo()->ClientBounds();
        for (int y = header.Top; y < header.Bottom; y += 3)
            for (int x = client.Left; x < client.Right; x += 3) {
                TcxCustomGridHitTest* hit = view->ViewInfo()->GetHitTest({x, y});
                std::string text = std::to_string(x) + "," + std::to_string(y) + ": " +
                                   std::to_string(hit->HitTestCode());
                if (auto* column = dynamic_cast<TcxCustomGridColumnHitTest*>(hit); column && column->Column)
                    text += " column " + std::to_string(column->Column->Index());
                if (auto* band = dynamic_cast<TcxCustomGridBandHitTest*>(hit); band && band->Band)
                    text += " band " + std::to_string(band->Band->Index());
                if (TcxCustomGridCellViewInfo* cell = hit->HitCell()) {
                    const TRect& r = cell->CellBounds;
                    text += " cell " + std::to_string(r.Left) + " " + std::to_string(r.Top) + " " +
                            std::to_string(r.Right) + " " + std::to_string(r.Bottom) + " state " +
                            std::to_string(cell->CellState());
                }
                hits.push_back(text);
            }
        return hits;
    }
    // The states of the column headers and band headers laid out.
    static std::vector<int> HeaderStates(TcxGridBandedTableView* view) {
        std::vector<int> states;
        TcxGridBandedHeaderViewInfo* header = Header(view);
        for (int i = 0; i < header->Count(); ++i) {
            TcxGridColumnHeaderViewInfo* item = header->Items(i);
            states.push_back(item->IsCalculated ? item->CellState() : -1);
            for (int a = 0; item->IsCalculated && a < item->AreaCount(); ++a)
                states.push_back(item->Areas(a)->CellState());
        }
        for (int b = 0; b < view->Bands()->VisibleCount(); ++b)
            if (TcxGridBandHeaderViewInfo* band = header->BandHeaderOf(view->Bands()->VisibleItems(b)))
                states.push_back(band->CellState());
        return states;
    }
    // Where a bands layout of the view put each visible band, its header and
    // rows, each column header its rows hold, and the area the scrolled
    // bands show in; the view's own by default.
    static std::vector<std::string> BandsLayout(TcxGridBandedTableView* view, TcxGridBandsViewInfo* bands = nullptr) {
        auto text = [](const TRect& r) {
            return std::to_string(r.Left) + " " + std::to_string(r.Top) + " " + std::to_string(r.Right) + " " +
                   std::to_string(r.Bottom);
        };
        std::vector<std::string> layout;
        if (!bands) bands = Header(view)->ExistingBandsViewInfo();
        if (!bands) return layout;
        layout.push_back("area " + text(bands->BandArea()));
        for (int b = 0; b < view->Bands()->VisibleCount(); ++b) {
            TcxGridBandViewInfo* band = bands->ViewInfoOf(view->Bands()->VisibleItems(b));
            layout.push_back("band " + std::to_string(band->Band()->Index()) + ": " + text(band->Bounds()) + " header " +
                             text(band->HeaderBounds()));
            TcxGridBandRowsViewInfo* rows = band->RowsViewInfo();
            for (int r = 0; rows && r < rows->Count(); ++r) {
                TcxGridBandRowViewInfo* row = rows->Items(r);
                layout.push_back(" row " + text(row->Bounds()));
                for (int c = 0; c < row->ColumnHeaderCount(); ++c)
                    layout.push_back("  column " + std::to_string(row->ColumnHeaders(c)->Index()) + ": " +
                                     text(row->ColumnHeaderBounds(c)));
            }
        }
        return layout;
    }
    // Frees a view after a step and expects a new view, built with `before`
    // and given the step, to lay out its bands, show and answer over its
    // header as it did.
    void ExpectAsANewView(TcxGridBandedTableView* view, const Change& before, const Change& step) {
        const std::vector<std::string> layout = BandsLayout(view);
        const std::vector<int> states = HeaderStates(view);
        const std::vector<std::uint32_t> kept = GridPixels();
        const std::vector<std::string> hits = HeaderHits(view);
        platform::TObject::Free(view);
        view = Build(before);
        step(view);
        Settle(view);
        EXPECT_EQ(layout, BandsLayout(view));
        EXPECT_EQ(states, HeaderStates(view));
        EXPECT_TRUE(kept == GridPixels());
        EXPECT_EQ(hits, HeaderHits(view));
        platform::TObject::Free(view);
    }
    TPoint OnScreen(TcxGridBandedTableView* view, const TRect& r) {
        return view->Site()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    // A band sized and a sideways scroll: each lays the whole view out.
    struct Step {
        const char* name;
        Change step;
    };
    std::vector<Step> Steps() {
        return {
            {"a band sized", [](TcxGridBandedTableView* view) { view->Bands()->Items(1)->ForceWidth(163); }},
            {"scrolled sideways", [](TcxGridBandedTableView* view) { Controller(view)->SetLeftPos(37); }},
        };
    }
    // Two steps of each kind, so that what changes between them meets a
    // layout that follows another.
    struct TwoStep {
        const char* name;
        Change first;
        Change second;
    };
    static std::vector<TwoStep> TwoSteps() {
        return {
            {"a band sized", [](TcxGridBandedTableView* view) { view->Bands()->Items(1)->ForceWidth(163); },
             [](TcxGridBandedTableView* view) { view->Bands()->Items(1)->ForceWidth(171); }},
            {"scrolled sideways", [](TcxGridBandedTableView* view) { Controller(view)->SetLeftPos(20); },
             [](TcxGridBandedTableView* view) { Controller(view)->SetLeftPos(37); }},
        };
    }
};

// After a step the headers kept show, and answer the mouse at every point,
// as those of a new view given the same step.
TEST_F(BandedHeaderRelayoutTest, HeadersKeptThroughADragOrScrollStepEqualANewViewsHeaders) {
    for (const auto& [name, step] : Steps()) {
        SCOPED_TRACE(name);
        TcxGridBandedTableView* view = Build();
        Settle(view);
        TcxGridColumnHeaderViewInfo* column = Header(view)->Items(0);
        TcxGridBandHeaderViewInfo* band = Header(view)->BandHeaderOf(view->Bands()->Items(0));
        ASSERT_NE(band, nullptr);
        const std::vector<std::uint32_t> before = GridPixels();
        step(view);
        Pump();
        EXPECT_EQ(Header(view)->Items(0), column) << "the column header is kept";
        EXPECT_EQ(Header(view)->BandHeaderOf(view->Bands()->Items(0)), band) << "the band header is kept";
        const std::vector<std::uint32_t> stepped = GridPixels();
        EXPECT_FALSE(stepped == before) << "the step moved headers";
        const std::vector<std::string> hits = HeaderHits(view);
        platform::TObject::Free(view);
        view = Build();
        step(view);
        Settle(view);
        EXPECT_TRUE(stepped == GridPixels());
        EXPECT_EQ(hits, HeaderHits(view));
        platform::TObject::Free(view);
    }
}

// A header hot under the mouse or pressed before a step holds the state a
// new view's header has after the same step, the mouse where it was: over
// the header still, or over what moved under it.
TEST_F(BandedHeaderRelayoutTest, HotOrPressedHeadersAfterAStepAreAsANewViewHasThem) {
    const struct {
        const char* name;
        bool press;
        // The step leaves the header under the mouse.
        bool stays;
    } cases[] = {
        {"hot, moved away", false, false},
        {"hot, staying", false, true},
        {"pressed, moved away", true, false},
        {"pressed, staying", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Band 2's first column moves with band 1's width; the fixed
        // band's first column stays.
        const int index = c.stays ? 0 : 8;
        const Change step = [](TcxGridBandedTableView* view) { view->Bands()->Items(1)->ForceWidth(163); };
        TcxGridBandedTableView* view = Build();
        Settle(view);
        TcxGridColumnHeaderViewInfo* item = Header(view)->Items(index);
        ASSERT_TRUE(item->IsCalculated && item->GetVisible());
        const TPoint p = OnScreen(view, item->TextAreaBounds());
        screen->MoveMouse(p.X, p.Y);
        Pump();
        if (c.press) {
            screen->MouseDown(p.X, p.Y);
            Pump();
        }
        ASSERT_EQ(item->CellState(), c.press ? gcsPressed : gcsHot);
        step(view);
        Pump();
        ASSERT_EQ(Header(view)->Items(index), item) << "the header is kept";
        const std::vector<int> states = HeaderStates(view);
        const std::vector<std::uint32_t> kept = GridPixels();
        const std::vector<std::string> hits = HeaderHits(view);
        if (c.press) {
            screen->PressKey(platform::VK_ESCAPE);
            screen->MouseUp(p.X, p.Y);
            Pump();
        }
        platform::TObject::Free(view);
        view = Build();
        step(view);
        Settle(view);
        EXPECT_EQ(states, HeaderStates(view));
        EXPECT_EQ(hits, HeaderHits(view));
        // The controller still holds the pressed column, which a new
        // view's controller does not.
        if (!c.press) {
            EXPECT_TRUE(kept == GridPixels());
        }
        platform::TObject::Free(view);
    }
}

// A step that brings a header under a mouse resting where no cell was
// makes it hot, as a new view laid out with the mouse there has it: the
// layout takes the mouse where it is now, not where the view last saw it.
TEST_F(BandedHeaderRelayoutTest, AHeaderAStepBringsUnderTheMouseIsHotAsInANewView) {
    const Change twoBands = [](TcxGridBandedTableView* view) {
        for (int b = 2; b < 5; ++b) view->Bands()->Items(b)->SetVisible(false);
    };
    TcxGridBandedTableView* view = Build(twoBands);
    Settle(view);
    const TRect band = Header(view)->BandHeaderOf(view->Bands()->Items(1))->CellBounds;
    const TRect column = Header(view)->Items(4)->CellBounds;
    const int y = (column.Top + column.Bottom) / 2;
    ASSERT_LT(band.Right + 80, view->ViewInfo()->ClientBounds().Right);
    const TPoint far = view->Site()->ClientToScreen({band.Right + 80, y});
    const TPoint near = view->Site()->ClientToScreen({band.Right + 34, y});
    screen->MoveMouse(far.X, far.Y);
    Pump();
    screen->MoveMouse(near.X, near.Y);
    Pump();
    const Change step = [&](TcxGridBandedTableView* v) { v->Bands()->Items(1)->ForceWidth(band.Width() + 40); };
    step(view);
    Pump();
    const std::vector<int> states = HeaderStates(view);
    EXPECT_NE(std::find(states.begin(), states.end(), gcsHot), states.end()) << "a header lies under the mouse";
    platform::TObject::Free(view);
    view = Build(twoBands);
    step(view);
    Settle(view);
    EXPECT_EQ(states, HeaderStates(view));
    platform::TObject::Free(view);
}

// The filter drop-down of a column goes with its header: it closes when a
// scroll takes the header out of sight, and stays open, on the header's
// button, while the header shows.
TEST_F(BandedHeaderRelayoutTest, AFilterPopupClosesWhenItsHeaderScrollsOutOfSight) {
    for (const int leftPos : {20, 400}) {
        SCOPED_TRACE(leftPos);
        TcxGridBandedTableView* view = Build();
        Settle(view);
        // Band 1's first column, next to the fixed band.
        TcxGridColumnHeaderViewInfo* header = Header(view)->Items(4);
        TcxGridColumnHeaderFilterButtonViewInfo* button = nullptr;
        for (int i = 0; i < header->AreaCount(); ++i)
            if (auto* area = dynamic_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(header->Areas(i))) button = area;
        ASSERT_NE(button, nullptr);
        const TPoint p = OnScreen(view, button->CellBounds);
        screen->MoveMouse(p.X - 20, p.Y);
        Pump();
        screen->MoveMouse(p.X, p.Y);
        Pump();
        screen->Click(p.X, p.Y);
        Pump();
        TcxGridFilterPopup* popup = Controller(view)->FilterPopup();
        ASSERT_TRUE(popup && popup->IsShown());
        Controller(view)->SetLeftPos(leftPos);
        Pump();
        header = Header(view)->Items(4);
        const bool shown = header->IsCalculated && header->GetVisible();
        EXPECT_EQ(shown, leftPos == 20);
        EXPECT_EQ(popup->IsShown(), shown);
        if (shown) {
            EXPECT_NE(popup->Owner(), nullptr) << "the header's button holds the popup";
            for (int i = 0; i < header->AreaCount(); ++i)
                if (auto* area = dynamic_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(header->Areas(i))) {
                    EXPECT_EQ(area->CellState(), gcsPressed);
                }
        }
        if (popup->IsShown()) {
            screen->PressKey(platform::VK_ESCAPE);
            Pump();
        }
        platform::TObject::Free(view);
    }
}

// A column header shows exactly where the area its band shows in, as the
// view info answers it, takes in some of the header: scrolled away from
// the grid or behind a fixed band it does not show.
TEST_F(BandedHeaderRelayoutTest, ColumnHeadersShowWhereTheirBandsAreaTakesThemIn) {
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "a fixed band" : "no fixed band");
        TcxGridBandedTableView* view = Build([fixed](TcxGridBandedTableView* v) {
            if (!fixed) v->Bands()->Items(0)->SetFixedKind(fkNone);
        });
        Settle(view);
        auto* viewInfo = static_cast<TcxGridBandedTableViewInfo*>(view->ViewInfo());
        int shown = 0, hidden = 0;
        for (const int leftPos : {0, 45, 130, 260}) {
            SCOPED_TRACE(leftPos);
            Controller(view)->SetLeftPos(leftPos);
            Pump();
            TcxGridBandedHeaderViewInfo* header = Header(view);
            for (int i = 0; i < header->Count(); ++i) {
                TcxGridColumnHeaderViewInfo* item = header->Items(i);
                if (!item->IsCalculated) continue;
                TRect area;
                viewInfo->GetColumnVisibleArea(static_cast<TcxGridBandedColumn*>(item->Column()), area);
                const int left = item->CellBounds.Left + item->AdditionalWidthAtLeft;
                EXPECT_EQ(item->Shown, left < area.Right && area.Left < item->CellBounds.Right) << "column " << i;
                ++(item->Shown ? shown : hidden);
            }
        }
        EXPECT_GT(shown, 0);
        if (!fixed) {
            EXPECT_GT(hidden, 0) << "some header is scrolled out of sight";
        }
        platform::TObject::Free(view);
    }
}

// A header shown, then kept while out of sight behind the fixed band,
// takes the sort mark, filter button or sizing edge its column has when a
// scroll brings it back into sight, as a new view's header does.
TEST_F(BandedHeaderRelayoutTest, AHeaderKeptOutOfSightTakesTheAreasItsColumnHasOnComingIntoSight) {
    const int index = 16;
    const struct {
        const char* name;
        Change change;
    } changes[] = {
        {"a sort mark", [](TcxGridBandedTableView* view) { view->BandedColumnAt(16)->SetSortOrder(data::TcxDataSortOrder::soDescending); }},
        {"filtering off", [](TcxGridBandedTableView* view) { view->BandedColumnAt(16)->Options()->SetFiltering(false); }},
        {"sizing off", [](TcxGridBandedTableView* view) { view->BandedColumnAt(16)->Options()->SetHorzSizing(false); }},
    };
    const Change scroll = [](TcxGridBandedTableView* view) { Controller(view)->SetLeftPos(1000); };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        TcxGridBandedTableView* view = Build();
        Settle(view);
        scroll(view);
        Pump();
        TcxGridColumnHeaderViewInfo* item = Header(view)->Items(index);
        ASSERT_TRUE(item->IsCalculated && item->GetVisible()) << "in sight";
        Controller(view)->SetLeftPos(20);
        Pump();
        ASSERT_EQ(Header(view)->Items(index), item) << "the header is kept";
        ASSERT_FALSE(item->IsCalculated) << "out of sight";
        view->LockUpdates();
        change(view);
        scroll(view);
        view->UnlockUpdates();
        Pump();
        ASSERT_EQ(Header(view)->Items(index), item) << "the header is kept";
        ASSERT_TRUE(item->IsCalculated && item->GetVisible()) << "in sight";
        ExpectAsANewView(view, change, scroll);
    }
}

// What a kept header shows follows every change made between two steps,
// a band sized or a sideways scroll, as a new view given the same change
// shows it: its style parameters are kept from one layout to the next
// only while nothing they come from changed. `setup` runs before the
// first layout of every view compared.
TEST_F(BandedHeaderRelayoutTest, ChangesBetweenLayoutsShowInKeptHeaders) {
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* red = repository->CreateStyle();
    red->SetColor(platform::clRed);
    red->SetTextColor(platform::clWhite);
    foundation::TcxStyle* own = repository->CreateStyle();
    platform::TFont plain;
    plain.Assign(grid->Font());
    own->SetFont(&plain);
    const foundation::TcxLookAndFeelKind kind = grid->LookAndFeel()->Kind();
    // Handlers that tell nobody when their answer changes.
    bool answersRed = false;
    auto columnHandler = [&](TcxCustomGridView*, TcxGridColumn* column, foundation::TcxStyle*& style) {
        if (answersRed && column && column->Index() == 0) style = red;
    };
    auto bandHandler = [&](TcxCustomGridView*, TcxGridBand* band, foundation::TcxStyle*& style) {
        if (answersRed && band && band->Index() == 0) style = red;
    };
    const Change none;
    const struct {
        const char* name;
        Change setup;
        Change change;
    } changes[] = {
        {"a column caption", none, [](TcxGridBandedTableView* view) { view->BandedColumnAt(0)->SetCaption("Другое"); }},
        {"a band caption", none, [](TcxGridBandedTableView* view) { view->Bands()->Items(0)->SetCaption("Маршрут"); }},
        {"a column's header style", none,
         [&](TcxGridBandedTableView* view) { view->BandedColumnAt(0)->Styles()->SetHeader(red); }},
        {"the band headers' style", none, [&](TcxGridBandedTableView* view) { view->Styles()->SetBandHeader(red); }},
        {"a column header style's font, in place",
         [&](TcxGridBandedTableView* view) { view->BandedColumnAt(0)->Styles()->SetHeader(own); },
         [&](TcxGridBandedTableView*) { own->Font()->SetStyle(platform::fsBold | platform::fsItalic); }},
        {"the column headers' style colour, in place",
         [&](TcxGridBandedTableView* view) { view->Styles()->SetHeader(own); },
         [&](TcxGridBandedTableView*) { own->SetColor(platform::clLime); }},
        {"a band header style's font, in place",
         [&](TcxGridBandedTableView* view) { view->Bands()->Items(0)->Styles()->SetHeader(own); },
         [&](TcxGridBandedTableView*) { own->Font()->SetStyle(platform::fsBold | platform::fsItalic); }},
        {"the grid's font, in place", none,
         [&](TcxGridBandedTableView*) { grid->Font()->SetStyle(platform::fsItalic); }},
        {"a column style handler's new answer",
         [&](TcxGridBandedTableView* view) { view->BandedColumnAt(0)->Styles()->SetOnGetHeaderStyle(columnHandler); },
         [&](TcxGridBandedTableView*) { answersRed = true; }},
        {"the view's header style handler's new answer",
         [&](TcxGridBandedTableView* view) { view->Styles()->SetOnGetHeaderStyle(columnHandler); },
         [&](TcxGridBandedTableView*) { answersRed = true; }},
        {"a band style handler's new answer",
         [&](TcxGridBandedTableView* view) { view->Bands()->Items(0)->Styles()->SetOnGetHeaderStyle(bandHandler); },
         [&](TcxGridBandedTableView*) { answersRed = true; }},
        {"the view's band header style handler's new answer",
         [&](TcxGridBandedTableView* view) { view->Styles()->SetOnGetBandHeaderStyle(bandHandler); },
         [&](TcxGridBandedTableView*) { answersRed = true; }},
        {"the look and feel", none,
         [&](TcxGridBandedTableView*) {
             grid->LookAndFeel()->SetKind(kind == foundation::lfFlat ? foundation::lfStandard : foundation::lfFlat);
         }},
        {"a sort mark", none,
         [](TcxGridBandedTableView* view) { view->BandedColumnAt(0)->SetSortOrder(data::TcxDataSortOrder::soDescending); }},
        {"a sort mark taken off", none,
         [](TcxGridBandedTableView* view) { view->BandedColumnAt(1)->SetSortOrder(data::TcxDataSortOrder{}); }},
        {"a filter", none,
         [](TcxGridBandedTableView* view) {
             view->BandedColumnAt(0)->DataBinding()->AddFilterCondition(nullptr, data::foEqual,
                                                                        platform::Variant(std::string("0 р.")), "0 р.", true);
         }},
        {"filtering off", none, [](TcxGridBandedTableView* view) { view->BandedColumnAt(0)->Options()->SetFiltering(false); }},
        {"a header alignment", none,
         [](TcxGridBandedTableView* view) { view->BandedColumnAt(0)->SetHeaderAlignmentHorz(platform::taRightJustify); }},
        {"a band header alignment", none,
         [](TcxGridBandedTableView* view) { view->Bands()->Items(0)->SetHeaderAlignmentHorz(platform::taRightJustify); }},
    };
    auto reset = [&] {
        answersRed = false;
        own->SetColor(foundation::clStyleNone);
        own->SetFont(&plain);
        grid->Font()->Assign(&plain);
        grid->LookAndFeel()->SetKind(kind);
    };
    for (const auto& [stepName, first, second] : TwoSteps()) {
        SCOPED_TRACE(stepName);
        for (const auto& [name, setup, change] : changes) {
            SCOPED_TRACE(name);
            const Change setupAndChange = [&](TcxGridBandedTableView* view) {
                if (setup) setup(view);
                change(view);
            };
            reset();
            TcxGridBandedTableView* view = Build(setup);
            Settle(view);
            first(view);
            Pump();
            TcxGridColumnHeaderViewInfo* column = Header(view)->Items(0);
            TcxGridBandHeaderViewInfo* band = Header(view)->BandHeaderOf(view->Bands()->Items(0));
            view->LockUpdates();
            change(view);
            second(view);
            view->UnlockUpdates();
            Pump();
            EXPECT_EQ(Header(view)->Items(0), column) << "the column header is kept";
            EXPECT_EQ(Header(view)->BandHeaderOf(view->Bands()->Items(0)), band) << "the band header is kept";
            const std::vector<std::uint32_t> kept = GridPixels();
            ExpectAsANewView(view, setupAndChange, second);
            reset();
            view = Build(setup);
            second(view);
            Settle(view);
            EXPECT_FALSE(kept == GridPixels()) << "the change shows";
            platform::TObject::Free(view);
        }
    }
    reset();
}

// The bands layout of one step is renewed for the next: whatever changed
// between two steps, a band sized or a sideways scroll, the bands, rows and
// column headers lie, show and answer the mouse as in a new view given the
// same change. `setup` runs before the first layout of every view compared.
TEST_F(BandedHeaderRelayoutTest, ChangesBetweenLayoutsShowInTheRenewedBandsLayout) {
    const int gridWidth = grid->Width();
    platform::TFont plain;
    plain.Assign(grid->Font());
    const Change none;
    // Band 2 narrower than its columns: its first row's widths are shared
    // out below what the columns ask.
    const Change narrow = [](TcxGridBandedTableView* view) { view->Bands()->Items(2)->SetWidth(80); };
    const struct {
        const char* name;
        Change setup;
        Change change;
    } changes[] = {
        {"a band's width", none, [](TcxGridBandedTableView* view) { view->Bands()->Items(2)->SetWidth(130); }},
        {"a column's width", none, [](TcxGridBandedTableView* view) { view->BandedColumnAt(9)->SetWidth(90); }},
        {"a column's width in the sized band", none,
         [](TcxGridBandedTableView* view) { view->BandedColumnAt(5)->SetWidth(30); }},
        {"a column's minimal width, shared out below it", narrow,
         [](TcxGridBandedTableView* view) { view->BandedColumnAt(9)->SetMinWidth(45); }},
        {"a column's sizing off, shared out below it", narrow,
         [](TcxGridBandedTableView* view) { view->BandedColumnAt(9)->Options()->SetHorzSizing(false); }},
        {"a band hidden", none, [](TcxGridBandedTableView* view) { view->Bands()->Items(3)->SetVisible(false); }},
        {"a band shown", [](TcxGridBandedTableView* view) { view->Bands()->Items(3)->SetVisible(false); },
         [](TcxGridBandedTableView* view) { view->Bands()->Items(3)->SetVisible(true); }},
        {"a band moved", none, [](TcxGridBandedTableView* view) { view->Bands()->Items(4)->Position()->SetColIndex(3); }},
        {"a band put inside another", none,
         [](TcxGridBandedTableView* view) { view->Bands()->Items(4)->Position()->SetBandIndex(3); }},
        {"a band put inside the sized one, the roots after it moving up", none,
         [](TcxGridBandedTableView* view) { view->Bands()->Items(2)->Position()->SetBandIndex(1); }},
        {"a column hidden", none, [](TcxGridBandedTableView* view) { view->BandedColumnAt(9)->SetVisible(false); }},
        {"a column moved to another band", none,
         [](TcxGridBandedTableView* view) { view->BandedColumnAt(6)->Position()->SetBandIndex(3); }},
        {"a column moved to another row", none,
         [](TcxGridBandedTableView* view) { view->BandedColumnAt(12)->Position()->SetRowIndex(1); }},
        {"a column two lines high", none,
         [](TcxGridBandedTableView* view) { view->BandedColumnAt(9)->Position()->SetLineCount(2); }},
        {"a band fixed at the right", none,
         [](TcxGridBandedTableView* view) { view->Bands()->Items(4)->SetFixedKind(fkRight); }},
        {"the fixed band let go", none,
         [](TcxGridBandedTableView* view) { view->Bands()->Items(0)->SetFixedKind(fkNone); }},
        {"the view's width, with column auto width",
         [](TcxGridBandedTableView* view) { view->OptionsView()->SetColumnAutoWidth(true); },
         [&](TcxGridBandedTableView*) { grid->SetWidth(gridWidth - 90); }},
        {"band headers off", none, [](TcxGridBandedTableView* view) { view->OptionsView()->SetBandHeaders(false); }},
        {"column headers off", none, [](TcxGridBandedTableView* view) { view->OptionsView()->SetHeader(false); }},
        {"the fixed band separator's width", none,
         [](TcxGridBandedTableView* view) { view->OptionsView()->SetFixedBandSeparatorWidth(7); }},
        {"two-line band headers", none,
         [](TcxGridBandedTableView* view) { view->OptionsView()->SetBandHeaderLineCount(2); }},
        {"the band header height", none,
         [](TcxGridBandedTableView* view) { view->OptionsView()->SetBandHeaderHeight(40); }},
        {"the band headers' font", none,
         [&](TcxGridBandedTableView* view) { view->Styles()->SetBandHeader(FontSizeStyle(16)); }},
        {"the grid's font, in place", none, [&](TcxGridBandedTableView*) { grid->Font()->SetSize(15); }},
        {"the view's width", none, [&](TcxGridBandedTableView*) { grid->SetWidth(gridWidth - 90); }},
    };
    auto reset = [&] {
        grid->Font()->Assign(&plain);
        grid->SetWidth(gridWidth);
    };
    for (const auto& [stepName, first, second] : TwoSteps()) {
        SCOPED_TRACE(stepName);
        for (const auto& [name, setup, change] : changes) {
            SCOPED_TRACE(name);
            reset();
            TcxGridBandedTableView* view = Build(setup);
            Settle(view);
            first(view);
            Pump();
            view->LockUpdates();
            change(view);
            second(view);
            view->UnlockUpdates();
            Pump();
            const std::vector<std::string> layout = BandsLayout(view);
            // A bands layout made anew with the same header and view.
            TcxGridBandsViewInfo anew(view, Header(view)->ExistingBandsViewInfo()->Params());
            anew.Calculate();
            EXPECT_EQ(layout, BandsLayout(view, &anew)) << "as a bands layout made anew";
            ExpectAsANewView(
                view,
                [&](TcxGridBandedTableView* view) {
                    if (setup) setup(view);
                    change(view);
                },
                second);
            reset();
            view = Build(setup);
            second(view);
            Settle(view);
            EXPECT_NE(layout, BandsLayout(view)) << "the change shows";
            platform::TObject::Free(view);
        }
    }
    reset();
}

}  // namespace
}  // namespace grid::testing
