// The filter drop-downs on a stops table: a column's values picked alone or
// checked (applied at once or by the button), "(Custom...)" and "(All)",
// the values in effect shown checked, and the recently used filters offered
// again from the filter bar.
#include <gtest/gtest.h>

#include "platform/forms/list_items.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/controls/buttons/button.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/data/grid_filter_value_list.h"
#include "ui/grid/table/customization_popup.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/filter_bar.h"
#include "ui/grid/table/filter_popups.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/table/view_filtering.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class FilterPopupTest : public GridLayoutTest {
protected:
    // On a grid of its own when given one.
    TcxGridTableView* Stops(TcxGrid* target = nullptr) {
        TcxGridTableView* view = StopsTable({"Рынок", "Школа", "Рынок", "Больница", "Школа"}, target);
        view->OptionsView()->SetShowColumnFilterButtons(sfbAlways);
        Settle(view);
        return view;
    }
    TcxGridFilterPopup* Popup(TcxGridTableView* view) {
        return static_cast<TcxCustomGridTableController*>(view->Controller())->FilterPopup();
    }
    TPoint Middle(platform::TControl* control, const TRect& r) {
        return control->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    // Clicks the filter button in the header of the visible column.
    void OpenFilter(TcxGridTableView* view, int visibleIndex) {
        TcxGridColumnHeaderViewInfo* header = Info(view)->HeaderViewInfo()->Items(visibleIndex);
        for (int i = 0; i < header->AreaCount(); ++i)
            if (auto* button = dynamic_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(header->Areas(i))) {
                const TPoint p = Middle(view->Site(), button->CellBounds);
                Run(platform::GetDoubleClickTime() + 50);
                // The mouse comes from the header's text onto the button.
                screen->MoveMouse(p.X - 20, p.Y);
                Pump();
                screen->MoveMouse(p.X, p.Y);
                Pump();
                screen->Click(p.X, p.Y);
                Pump();
                return;
            }
        FAIL() << "no filter button";
    }
    void ClickEntry(TcxGridTableView* view, const std::string& text) {
        TcxGridFilterPopupListBox* list = Popup(view)->ListBox();
        const int index = list->Items()->IndexOf(text);
        ASSERT_GE(index, 0) << text;
        const TRect r = list->ItemRect(index);
        const TPoint p = list->ClientToScreen({r.Left + 8, (r.Top + r.Bottom) / 2});
        screen->MoveMouse(p.X, p.Y);
        Pump();
        screen->Click(p.X, p.Y);
        Pump();
    }
    std::vector<std::string> Names(TcxGridTableView* view) {
        std::vector<std::string> names;
        for (int row = 0; row < view->GridDataController()->RowTotal(); ++row)
            names.push_back(view->GridDataController()->ResolveRowValue(row, 1).ToString());
        return names;
    }
    std::string EntryText(TcxGridTableView* view, data::TcxFilterValueEntryKind kind) {
        const int index = Popup(view)->ValueList()->FindKind(kind);
        return index < 0 ? std::string() : Popup(view)->ListBox()->Items()->Get(index);
    }
    int MRUCount(TcxGridTableView* view) { return view->Filtering()->MRUItemTotal(); }
};

// Checked values filter after each check when applied at once, and the
// filter is remembered once the popup closes; with the apply button nothing
// filters until it is clicked, and checks left unapplied are dropped.
TEST_F(FilterPopupTest, CheckedValuesApplyAtOnceOrByTheButton) {
    for (const TcxGridItemFilterPopupApplyChangesMode mode : {fpacImmediately, fpacOnButtonClick}) {
        SCOPED_TRACE(mode);
        TcxGrid* target = mode == fpacImmediately ? grid : NewGrid(10, 10, 360, 260, grid->LookAndFeel()->Kind());
        TcxGridTableView* view = Stops(target);
        view->Filtering()->ItemPopup()->SetApplyMultiSelectChanges(mode);
        OpenFilter(view, 1);
        TcxGridFilterPopup* popup = Popup(view);
        ASSERT_TRUE(popup->IsShown());
        EXPECT_EQ(popup->ApplyButton()->Visible(), mode == fpacOnButtonClick);
        ClickEntry(view, "Рынок");
        EXPECT_EQ(Names(view).size(), mode == fpacImmediately ? 2u : 5u);
        ClickEntry(view, "Школа");
        EXPECT_TRUE(popup->IsShown());
        if (mode == fpacImmediately) {
            EXPECT_EQ(Names(view), (std::vector<std::string>{"Рынок", "Школа", "Рынок", "Школа"}));
            EXPECT_EQ(MRUCount(view), 0);
            screen->PressKey(platform::VK_ESCAPE);
            Pump();
        } else {
            EXPECT_EQ(Names(view).size(), 5u);
            ASSERT_TRUE(popup->ApplyButton()->Enabled());
            const TPoint p = Middle(popup->ApplyButton(), popup->ApplyButton()->ClientRect());
            screen->Click(p.X, p.Y);
            Pump();
            EXPECT_EQ(Names(view).size(), 4u);
        }
        EXPECT_FALSE(popup->IsShown());
        EXPECT_EQ(MRUCount(view), 1);

        // Opened again: the values in effect are checked, none picked.
        OpenFilter(view, 1);
        TcxGridFilterPopupListBox* list = popup->ListBox();
        EXPECT_TRUE(list->IsChecked(list->Items()->IndexOf("Рынок")));
        EXPECT_TRUE(list->IsChecked(list->Items()->IndexOf("Школа")));
        EXPECT_EQ(list->ItemIndex(), -1);
        if (mode == fpacOnButtonClick) {
            ClickEntry(view, "Больница");
            screen->PressKey(platform::VK_ESCAPE);
            Pump();
            EXPECT_EQ(Names(view).size(), 4u);
        } else {
            screen->PressKey(platform::VK_ESCAPE);
            Pump();
        }
        target->SetVisible(false);
        Pump();
    }
}

// Without check boxes a value is picked alone and remembered; "(Custom...)"
// opens the view's filter dialog for the column and remembers nothing;
// "(All)" lifts the filter.
TEST_F(FilterPopupTest, PickedEntriesFilterAloneCustomAddsNoRecentFilter) {
    TcxGridTableView* view = Stops();
    view->Filtering()->ItemPopup()->SetMultiSelect(false);
    int customized = 0;
    view->OnFilterDialogShow = [&](TcxCustomGridView*, TcxCustomGridTableItem* item, bool& done) {
        if (item == view->ColumnAt(1)) ++customized;
        done = true;
    };
    OpenFilter(view, 1);
    EXPECT_FALSE(Popup(view)->ListBox()->ShowChecks());
    EXPECT_FALSE(Popup(view)->ApplyButton()->Visible());
    ClickEntry(view, "Больница");
    EXPECT_FALSE(Popup(view)->IsShown());
    EXPECT_EQ(Names(view), std::vector<std::string>{"Больница"});
    EXPECT_EQ(MRUCount(view), 1);

    OpenFilter(view, 1);
    ClickEntry(view, EntryText(view, data::TcxFilterValueEntryKind::fviCustom));
    EXPECT_EQ(customized, 1);
    EXPECT_EQ(MRUCount(view), 1);

    OpenFilter(view, 1);
    ClickEntry(view, EntryText(view, data::TcxFilterValueEntryKind::fviAll));
    EXPECT_EQ(Names(view).size(), 5u);
}

// The filter bar's drop-down offers the recently used filters; picking one
// filters by it again.
TEST_F(FilterPopupTest, ARecentFilterIsOfferedAgainFromTheFilterBar) {
    TcxGridTableView* view = Stops();
    view->Filtering()->ItemPopup()->SetMultiSelect(false);
    for (const char* name : {"Больница", "Рынок"}) {
        OpenFilter(view, 1);
        ClickEntry(view, name);
    }
    Settle(view);
    ASSERT_EQ(Names(view), (std::vector<std::string>{"Рынок", "Рынок"}));
    ASSERT_EQ(view->Filtering()->VisibleMRUItemTotal(), 1);
    TcxGridFilterViewInfo* bar = Info(view)->FilterViewInfo();
    ASSERT_NE(bar, nullptr);
    TcxCustomGridFilterButtonViewInfo* dropDown = nullptr;
    for (int i = 0; i < bar->ButtonCount(); ++i)
        if (auto* button = dynamic_cast<TcxGridFilterDropDownButtonViewInfo*>(bar->Buttons(i))) dropDown = button;
    ASSERT_NE(dropDown, nullptr);
    ASSERT_TRUE(dropDown->GetVisible());
    const TPoint p = Middle(view->Site(), dropDown->CellBounds);
    screen->MoveMouse(p.X, p.Y);
    Pump();
    screen->Click(p.X, p.Y);
    Pump();
    TcxGridFilterMRUItemsPopup* mru = static_cast<TcxCustomGridTableController*>(view->Controller())->FilterMRUItemsPopup();
    ASSERT_TRUE(mru->IsShown());
    ASSERT_EQ(mru->ListBox()->Count(), 1);
    const TRect r = mru->ListBox()->ItemRect(0);
    const TPoint q = mru->ListBox()->ClientToScreen({r.Left + 8, (r.Top + r.Bottom) / 2});
    screen->MoveMouse(q.X, q.Y);
    Pump();
    screen->Click(q.X, q.Y);
    Pump();
    EXPECT_EQ(Names(view), std::vector<std::string>{"Больница"});
}

// The filter button toggles its popup click by click with the mouse
// resting on it, also after Escape closed the popup.
TEST_F(FilterPopupTest, TheButtonTogglesItsPopupWithTheMouseResting) {
    TcxGridTableView* view = Stops();
    OpenFilter(view, 1);
    ASSERT_TRUE(Popup(view)->IsShown());
    platform::POINT p;
    ASSERT_TRUE(platform::GetCursorPos(&p));
    struct Step {
        bool escape;
        bool shown;
    };
    const Step steps[] = {{false, false}, {false, true}, {true, false}, {false, true}, {false, false}};
    for (const Step& step : steps) {
        Run(platform::GetDoubleClickTime() + 50);
        if (step.escape)
            screen->PressKey(platform::VK_ESCAPE);
        else
            screen->Click(p.X, p.Y);
        Pump();
        EXPECT_EQ(Popup(view)->IsShown(), step.shown) << (step.escape ? "escape" : "click");
    }
}

// The popups belong to no component: the grid's going frees them, an open
// one too.
TEST_F(FilterPopupTest, TheGridsGoingFreesItsPopupsEvenOpen) {
    TcxGridTableView* view = Stops();
    OpenFilter(view, 1);
    ASSERT_TRUE(Popup(view)->IsShown());
    const std::weak_ptr<void> popup = Popup(view)->LifeToken();
    const std::weak_ptr<void> mru =
        static_cast<TcxCustomGridTableController*>(view->Controller())->FilterMRUItemsPopup()->LifeToken();
    platform::TObject::Free(form);
    form = nullptr;
    Pump();
    EXPECT_TRUE(popup.expired());
    EXPECT_TRUE(mru.expired());
}

// Freeing the view that holds the focus, also with its editor, a filter
// popup or the columns popup open, hands the focus back to the grid: the form's active control
// never stays on the freed site, and the next focus change reads nothing
// freed.
TEST_F(FilterPopupTest, FreeingTheFocusedViewHandsTheFocusBack) {
    TcxGrid* other = NewGrid(0, 240, 300, 60, grid->LookAndFeel()->Kind());
    TcxGridTableView* stay = StopsTable({"Школа"}, other);
    Settle(stay);
    for (const std::string what : {"browsing", "editing", "filter popup", "columns popup"}) {
        SCOPED_TRACE(what);
        TcxGridTableView* view = Stops();
        view->Site()->SetFocus();
        Pump();
        if (what == "editing") {
            auto* controller = static_cast<TcxGridTableController*>(view->Controller());
            controller->FocusRecordIndex(0);
            view->ColumnAt(1)->Focus();
            screen->PressKey(platform::VK_F2);
            Pump();
            ASSERT_NE(controller->EditingController()->Edit(), nullptr);
        } else if (what == "filter popup") {
            OpenFilter(view, 1);
            ASSERT_TRUE(Popup(view)->IsShown());
        } else if (what == "columns popup") {
            TcxCustomGridItemsCustomizationPopup* popup =
                static_cast<TcxGridTableController*>(view->Controller())->ItemsCustomizationPopup();
            popup->Popup();
            Pump();
            ASSERT_TRUE(popup->IsShown());
        }
        platform::TObject::Free(view);
        Pump();
        platform::TWinControl* active = form->ActiveControl();
        EXPECT_TRUE(active == nullptr || active == grid);
        EXPECT_EQ(grid->FocusedView(), nullptr);
        stay->Site()->SetFocus();
        Pump();
        EXPECT_TRUE(other->CountsAsFocused());
        EXPECT_FALSE(grid->CountsAsFocused());
        grid->SetFocus();
        Pump();
    }
}

// A sideways scroll lays the view out again: when it takes a column's
// header out of sight the header's filter popup closes; while part of the
// header shows the popup stays open.
TEST_F(FilterPopupTest, APopupClosesWhenItsHeaderScrollsOutOfSight) {
    for (const int leftPos : {10, 120}) {
        SCOPED_TRACE(leftPos);
        TcxGridTableView* view = Stops(NewGrid(10, 10, 200, 200, grid->LookAndFeel()->Kind()));
        OpenFilter(view, 0);
        TcxGridFilterPopup* popup = Popup(view);
        ASSERT_TRUE(popup->IsShown());
        static_cast<TcxGridTableController*>(view->Controller())->SetLeftPos(leftPos);
        Pump();
        TcxGridColumnHeaderViewInfo* header = Info(view)->HeaderViewInfo()->Items(0);
        ASSERT_EQ(header->GetVisible(), leftPos == 10);
        EXPECT_EQ(popup->IsShown(), header->GetVisible());
        if (popup->IsShown()) {
            screen->PressKey(platform::VK_ESCAPE);
            Pump();
        }
    }
}

// The open popup of the names as a user sees it, in each look.
TEST_F(FilterPopupTest, SheetOfAnOpenFilterPopup) {
    TcxGridTableView* view = Stops();
    view->Filtering()->ItemPopup()->SetApplyMultiSelectChanges(fpacOnButtonClick);
    OpenFilter(view, 1);
    ClickEntry(view, "Школа");
    ASSERT_TRUE(Popup(view)->IsShown());
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("grid_filter_popup.png")));
}

}  // namespace
}  // namespace grid::testing
