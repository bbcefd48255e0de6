// Customizing the bands at run time: which bands the form's bands page and
// the bands popup list, bands dragged between the page and the header,
// checks and reordering in the popup, the view keeping the focus while the
// popup shows, and a sheet of both.
#include <gtest/gtest.h>

#include "platform/forms/bitmap.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/system.h"
#include "ui/controls/lists/check_list_box.h"
#include "ui/controls/lists/inner_check_list_box.h"
#include "ui/controls/tabs/page_control.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_indicator.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands_customization.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/banded/tests/banded_test_support.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class BandsCustomizationTest : public BandedViewTest {
protected:
    void Settle(TcxGridBandedTableView* view) {
        view->ViewInfo()->Recalculate();
        Pump();
    }
    static TcxGridBandedTableViewInfo* Info(TcxGridBandedTableView* view) {
        return static_cast<TcxGridBandedTableViewInfo*>(view->ViewInfo());
    }
    static TcxGridBandedTableController* Ctl(TcxGridBandedTableView* view) { return view->BandedController(); }
    TcxGridBand* Band(TcxGridBandedTableView* view, const std::string& caption) {
        for (int i = 0; i < view->Bands()->Count(); ++i)
            if (view->Bands()->Items(i)->Caption() == caption) return view->Bands()->Items(i);
        return nullptr;
    }
    // "Маршрут" holding "Остановки" and "Тарифы", then "Итого" and
    // "Примечания" at the root; a column in each leaf band.
    TcxGridBandedTableView* Route(bool nested = true) {
        TcxGridBandedTableView* view = NewBandedView();
        view->LockUpdates();
        view->OptionsView()->SetGroupByBox(false);
        auto bands = AddBands(view, {"Маршрут", "Остановки", "Тарифы", "Итого", "Примечания"});
        if (nested) {
            bands[1]->Position()->SetBandIndex(0);
            bands[2]->Position()->SetBandIndex(0);
        }
        for (int band : {1, 2, 3, 4}) {
            TcxGridBandedColumn* column = view->AddBandedColumn();
            column->SetCaption(bands[band]->Caption());
            column->DataBinding()->SetValueType("String");
            column->SetWidth(60);
            column->Position()->SetBandIndex(band);
        }
        view->DataController()->SetRecordCount(3);
        view->UnlockUpdates();
        view->OnBandPosChanged = [this](TcxCustomGridView*, TcxGridBand* band) { moved.push_back(band->Caption()); };
        Settle(view);
        return view;
    }
    // Opens the form beside the grid, where nothing of the view lies under it.
    TcxGridBandedTableCustomizationForm* OpenForm(TcxGridBandedTableView* view) {
        Ctl(view)->SetCustomizationFormBounds({420, 20, 600, 320});
        Ctl(view)->SetCustomization(true);
        Pump();
        return dynamic_cast<TcxGridBandedTableCustomizationForm*>(Ctl(view)->CustomizationForm());
    }
    static std::vector<std::string> Listed(TcxGridBandedTableBandsListBox* list) {
        std::vector<std::string> names;
        for (int i = 0; i < list->Count(); ++i) names.push_back(list->Items()->Get(i));
        return names;
    }
    TPoint EntryPoint(TcxGridBandedTableBandsListBox* list, int index) {
        const TRect r = list->ItemRect(index);
        return list->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    TPoint BandHeaderPoint(TcxGridBandedTableView* view, const std::string& caption, int dx = 0) {
        const TRect r = Info(view)->BandsViewInfo()->ViewInfoOf(Band(view, caption))->HeaderBounds();
        const int x = dx < 0 ? r.Left - dx : dx > 0 ? r.Right - dx : (r.Left + r.Right) / 2;
        return view->Site()->ClientToScreen({x, (r.Top + r.Bottom) / 2});
    }
    // Presses at `from` (screen), moves to `to` in steps and releases.
    void Drag(TPoint from, TPoint to) {
        Run(platform::GetDoubleClickTime() + 50);
        screen->Drag(from, to, 6);
        Pump();
    }
    // Clicks the indicator's cell beside the band headers.
    TcxGridBandsCustomizationPopup* OpenPopup(TcxGridBandedTableView* view) {
        view->OptionsCustomize()->SetBandsQuickCustomization(true);
        Settle(view);
        const TRect indicator = Info(view)->IndicatorViewInfo()->CellBounds;
        const int top = Info(view)->HeaderViewInfo()->CellBounds.Top;
        ClickFromAfar(view->Site()->ClientToScreen({(indicator.Left + indicator.Right) / 2, top + 3}));
        return Ctl(view)->HasBandsPopup() ? Ctl(view)->BandsPopup() : nullptr;
    }
    // Comes to the point from elsewhere, so that it turns hot first, and
    // clicks there.
    void ClickFromAfar(TPoint p) {
        Run(platform::GetDoubleClickTime() + 50);
        screen->MoveMouse(p.X + 200, p.Y + 200);
        Pump();
        screen->MoveMouse(p.X, p.Y);
        Pump();
        screen->Click(p.X, p.Y);
        Pump();
    }
    static std::vector<std::string> Entries(TcxCustomGridCustomizationPopup* popup) {
        std::vector<std::string> names;
        controls::TcxCheckListBoxItems* items = popup->CheckListBox()->Items();
        for (int i = 0; i < items->Count(); ++i)
            names.push_back(items->Items(i)->Text() + (items->Items(i)->Checked() ? "+" : "-"));
        return names;
    }
    void ClickCheck(TcxCustomGridCustomizationPopup* popup, int index) {
        controls::TcxCustomInnerCheckListBox* inner = popup->CheckListBox()->InnerCheckListBox();
        const TRect check = inner->CheckRect(index);
        const TPoint p = inner->ClientToScreen({(check.Left + check.Right) / 2, (check.Top + check.Bottom) / 2});
        screen->MoveMouse(p.X, p.Y);
        Pump();
        screen->Click(p.X, p.Y);
        Pump();
    }
    TPoint EntryScreenPoint(TcxCustomGridCustomizationPopup* popup, int index, int dy = 0) {
        controls::TcxCustomInnerCheckListBox* inner = popup->CheckListBox()->InnerCheckListBox();
        const TRect r = inner->ItemRect(index);
        return inner->ClientToScreen({r.Right - 10, (r.Top + r.Bottom) / 2 + dy});
    }
    std::vector<std::string> moved;
};

// The bands page is there, first and active, only while bands may move; it
// lists the hidden bands that may move and are shown for customization,
// and follows them as they are shown or hidden.
TEST_F(BandsCustomizationTest, TheBandsPageListsHiddenBandsThatMayMove) {
    struct Case {
        const char* name;
        bool bandMoving;
        bool pageShown;
    };
    for (const Case c : {Case{"bands move", true, true}, Case{"bands stay", false, false}}) {
        SCOPED_TRACE(c.name);
        TcxGridBandedTableView* view = Route();
        view->OptionsCustomize()->SetBandMoving(c.bandMoving);
        view->LockUpdates();
        for (const char* caption : {"Тарифы", "Итого", "Примечания"}) Band(view, caption)->SetVisible(false);
        Band(view, "Итого")->SetVisibleForCustomization(false);
        Band(view, "Примечания")->Options()->SetMoving(false);
        view->UnlockUpdates();
        Settle(view);
        TcxGridBandedTableCustomizationForm* form = OpenForm(view);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->BandsPage()->Caption(), "Bands");
        EXPECT_EQ(form->BandsPage()->TabVisible(), c.pageShown);
        if (c.pageShown) {
            EXPECT_EQ(form->BandsPage()->PageIndex(), 0);
            EXPECT_EQ(form->PageControl()->ActivePage(), form->BandsPage());
            EXPECT_EQ(Listed(form->BandsListBox()), (std::vector<std::string>{"Тарифы"}));
            Band(view, "Тарифы")->SetVisible(true);
            Band(view, "Остановки")->SetVisible(false);
            Pump();
            EXPECT_EQ(Listed(form->BandsListBox()), (std::vector<std::string>{"Остановки"}));
        } else {
            EXPECT_EQ(form->PageControl()->ActivePage(), form->ItemsPage());
            EXPECT_TRUE(Listed(form->BandsListBox()).empty());
        }
        Ctl(view)->SetCustomization(false);
        Pump();
        platform::TObject::Free(view);
        Pump();
    }
}

// A band dragged out of the page shows where it is dropped in the header;
// a band header dragged onto the form hides the band, which the page then
// lists.
TEST_F(BandsCustomizationTest, BandsGoBetweenThePageAndTheHeader) {
    TcxGridBandedTableView* view = Route(false);
    Band(view, "Итого")->SetVisible(false);
    Settle(view);
    TcxGridBandedTableCustomizationForm* form = OpenForm(view);
    TcxGridBandedTableBandsListBox* list = form->BandsListBox();
    ASSERT_EQ(Listed(list), (std::vector<std::string>{"Итого"}));

    moved.clear();
    Drag(EntryPoint(list, 0), BandHeaderPoint(view, "Остановки", -3));
    Settle(view);
    EXPECT_TRUE(Band(view, "Итого")->Visible());
    EXPECT_EQ(Captions({view->Bands()->VisibleRoot(0), view->Bands()->VisibleRoot(1)}), "Маршрут,Итого");
    EXPECT_EQ(moved, (std::vector<std::string>{"Итого"}));
    EXPECT_TRUE(Listed(list).empty());

    moved.clear();
    Drag(BandHeaderPoint(view, "Тарифы"), {EntryPoint(list, 0).X, EntryPoint(list, 0).Y + 60});
    Settle(view);
    EXPECT_FALSE(Band(view, "Тарифы")->Visible());
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"Тарифы"}));
    EXPECT_EQ(moved, (std::vector<std::string>{"Тарифы"}));
}

// The indicator's band cell opens the popup: the root bands and, under
// each shown band, its children, checked while shown; a band not shown for
// customization is left out. Unchecking a parent drops its children from
// the list and the window fits the shorter list; checking it brings them
// back. Each check tells the view once.
TEST_F(BandsCustomizationTest, ThePopupShowsAndHidesBands) {
    TcxGridBandedTableView* view = Route();
    Band(view, "Примечания")->SetVisible(false);
    Band(view, "Итого")->SetVisibleForCustomization(false);
    Settle(view);
    TcxGridBandsCustomizationPopup* popup = OpenPopup(view);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(Entries(popup), (std::vector<std::string>{"Маршрут+", "Остановки+", "Тарифы+", "Примечания-"}));
    controls::TcxCheckListBox* list = popup->CheckListBox();
    const int rowHeight = list->InnerCheckListBox()->CalcItemHeight();
    const int frame = popup->Height() - list->Height();
    struct Step {
        int entry;
        std::vector<std::string> entries;
        std::string band;
    };
    const Step steps[] = {
        {0, {"Маршрут-", "Примечания-"}, "Маршрут"},
        {0, {"Маршрут+", "Остановки+", "Тарифы+", "Примечания-"}, "Маршрут"},
        {3, {"Маршрут+", "Остановки+", "Тарифы+", "Примечания+"}, "Примечания"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.band);
        moved.clear();
        ClickCheck(popup, s.entry);
        EXPECT_EQ(Entries(popup), s.entries);
        EXPECT_EQ(moved, (std::vector<std::string>{s.band}));
        EXPECT_TRUE(popup->IsShown());
        EXPECT_EQ(list->Height(), rowHeight * static_cast<int>(s.entries.size()));
        EXPECT_EQ(popup->Height(), list->Height() + frame);
        EXPECT_EQ(list->Left(), popup->GetBorderWidth(foundation::bLeft));
    }
    Settle(view);
    EXPECT_EQ(VisibleCaptions(view), "Остановки,Тарифы,Итого,Примечания");
    screen->PressKey(platform::VK_ESCAPE);
    Pump();
    EXPECT_FALSE(popup->IsShown());
}

// While the popup shows, the view counts as having the input focus though
// the popup holds the keyboard; after it closes the grid has it again.
TEST_F(BandsCustomizationTest, TheViewKeepsTheFocusWhileThePopupShows) {
    TcxGridBandedTableView* view = Route();
    grid->SetFocus();
    Pump();
    ASSERT_TRUE(view->HasInputFocus());
    TcxGridBandsCustomizationPopup* popup = OpenPopup(view);
    ASSERT_TRUE(popup && popup->IsShown());
    EXPECT_FALSE(grid->CountsAsFocused());
    EXPECT_TRUE(view->HasInputFocus());
    popup->ClosePopup();
    Pump();
    EXPECT_EQ(grid->FocusedView(), view);
}

// Entries reorder bands only while no band nests or is fixed and the
// options allow it; dragging the band at index 0 before the entry at 2
// gives it index 1 and tells the view.
TEST_F(BandsCustomizationTest, DraggedEntriesReorderTheBands) {
    struct Case {
        const char* name;
        bool nested, fixed;
        TcxGridQuickCustomizationReordering reordering;
        bool bandMoving;
        bool allowed;
    };
    const Case cases[] = {
        {"enabled", false, false, qcrEnabled, false, true},
        {"default with band moving", false, false, qcrDefault, true, true},
        {"default without band moving", false, false, qcrDefault, false, false},
        {"disabled", false, false, qcrDisabled, true, false},
        {"nested bands", true, false, qcrEnabled, true, false},
        {"a fixed band", false, true, qcrEnabled, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxGridBandedTableView* view = Route(c.nested);
        view->OptionsCustomize()->SetBandsQuickCustomizationReordering(c.reordering);
        view->OptionsCustomize()->SetBandMoving(c.bandMoving);
        if (c.fixed) Band(view, "Примечания")->SetFixedKind(fkRight);
        TcxGridBandsCustomizationPopup* popup = OpenPopup(view);
        ASSERT_TRUE(popup && popup->IsShown());
        EXPECT_EQ(popup->IsReorderingAllowed(), c.allowed);
        TcxGridBand* first = view->Bands()->Items(0);
        moved.clear();
        Drag(EntryScreenPoint(popup, 0), EntryScreenPoint(popup, 2, -3));
        EXPECT_EQ(first->Index(), c.allowed ? 1 : 0);
        EXPECT_EQ(moved, c.allowed ? std::vector<std::string>{"Маршрут"} : std::vector<std::string>{});
        popup->ClosePopup();
        Pump();
        platform::TObject::Free(view);
        Pump();
    }
}

// The bands page with a hidden band drawn like a band header over the
// band header bitmap, and the bands popup open over the view.
TEST_F(BandsCustomizationTest, SheetOfTheBandsPageAndThePopup) {
    TcxGridBandedTableView* view = Route();
    platform::TBitmap* bitmap = view->BackgroundBitmaps()->Bitmaps(TcxGridBandedTableBackgroundBitmaps::bbBandHeader);
    bitmap->SetSize(8, 8);
    bitmap->Canvas()->Brush()->SetColor(platform::TColor(0xC0E0FF));
    bitmap->Canvas()->FillRect({0, 0, 8, 8});
    bitmap->Canvas()->Brush()->SetColor(platform::TColor(0x80C0FF));
    bitmap->Canvas()->FillRect({0, 0, 4, 4});
    Band(view, "Примечания")->SetVisible(false);
    Band(view, "Тарифы")->SetVisible(false);
    Settle(view);
    TcxGridBandedTableCustomizationForm* form = OpenForm(view);
    ASSERT_EQ(Listed(form->BandsListBox()).size(), 2u);
    form->BandsListBox()->SetItemIndex(0);
    Pump();
    TcxGridBandsCustomizationPopup* popup = OpenPopup(view);
    ASSERT_TRUE(popup && popup->IsShown());
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("banded_bands_customization.png")));
    popup->ClosePopup();
    Pump();
}

// A quick-customization popup stays on the indicator cell it opened from
// while the view is laid out again under it: the new layout's cell holds it,
// pressed, as the one it replaced did.
TEST_F(BandsCustomizationTest, AQuickCustomizationPopupKeepsItsIndicatorCellThroughALayout) {
    const struct {
        const char* name;
        bool bands;
    } cases[] = {{"bands", true}, {"columns", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcxGridBandedTableView* view = Route();
        view->OptionsCustomize()->SetBandsQuickCustomization(true);
        view->OptionsCustomize()->SetColumnsQuickCustomization(true);
        Settle(view);
        const auto cell = [&]() -> TcxCustomGridIndicatorItemViewInfo* {
            TcxGridIndicatorViewInfo* indicator = Info(view)->IndicatorViewInfo();
            for (int i = 0; i < indicator->Count(); ++i) {
                TcxCustomGridIndicatorItemViewInfo* item = indicator->Items(i);
                if (c.bands ? dynamic_cast<TcxGridIndicatorBandHeaderItemViewInfo*>(item) != nullptr
                            : dynamic_cast<TcxGridIndicatorColumnHeaderItemViewInfo*>(item) != nullptr)
                    return item;
            }
            return nullptr;
        };
        ASSERT_NE(cell(), nullptr);
        const TRect r = cell()->CellBounds;
        ClickFromAfar(view->Site()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
        TcxCustomGridPopup* popup = c.bands ? static_cast<TcxCustomGridPopup*>(Ctl(view)->BandsPopup())
                                            : Ctl(view)->ItemsCustomizationPopup();
        ASSERT_TRUE(popup->IsShown());
        Band(view, "Итого")->ForceWidth(140);
        Pump();
        ASSERT_TRUE(popup->IsShown());
        ASSERT_NE(cell(), nullptr);
        EXPECT_EQ(popup->Owner(), static_cast<IcxCustomGridPopupOwner*>(cell()));
        EXPECT_EQ(cell()->CellState(), gcsPressed);
        screen->PressKey(platform::VK_ESCAPE);
        Pump();
        EXPECT_FALSE(popup->IsShown());
        platform::TObject::Free(view);
    }
}

}  // namespace
}  // namespace grid::testing
