// The table view's customization form and columns popup: which columns
// they list, columns dragged between the form and the header, checks in the
// popup, its size, entries reordered by dragging, and sheets of both.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/list_items.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/rtl/units.h"
#include "platform/user/system.h"
#include "ui/controls/lists/check_list_box.h"
#include "ui/controls/lists/inner_check_list_box.h"
#include "ui/controls/tabs/page_control.h"
#include "ui/controls/tabs/tab_painters_unit.h"
#include "ui/foundation/controls/drag_images.h"
#include "ui/foundation/controls/timers.h"
#include "ui/grid/table/customization_popup.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/table_customization.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/design_selector.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// Tests here act as a user would: the helpers turn cells and entries into screen points, send
// mouse input through `screen`, and pump after each step so that the controls react before the
// next one. Column changes are then read back from the view and from `moved`.
class TableCustomizationTest : public GridLayoutTest {
protected:
    void SetUp() override {
        GridLayoutTest::SetUp();
        controls::AddTabPainterUnits();
        platform::InitializeUnits();
    }
    // The columns stand in the order №, Название, Км, Тариф, so index 2 in the tests is Км. The
    // handler records the caption of a column that is moved, shown or hidden.
    TcxGridTableView* Stops() {
        TcxGridTableView* view = StopsTable({"Рынок", "Школа", "Больница"});
        view->OnColumnPosChanged = [this](TcxCustomGridView*, TcxGridColumn* column) {
            moved.push_back(column->Caption());
        };
        Settle(view);
        return view;
    }
    // The cast is unchecked, so it holds only for views whose controller really is a
    // TcxGridTableController.
    TcxGridTableController* Ctl(TcxGridTableView* view) {
        return static_cast<TcxGridTableController*>(view->Controller());
    }
    // Opens the form beside the grid, where nothing of the view lies under it.
    TcxGridTableCustomizationForm* OpenForm(TcxGridTableView* view) {
        // The bounds are set before customization is switched on, so the form already has its
        // place when it appears.
        Ctl(view)->SetCustomizationFormBounds({420, 20, 600, 320});
        Ctl(view)->SetCustomization(true);
        Pump();
        // The result is null when no form of this type is open, so a test should check it before
        // use.
        return dynamic_cast<TcxGridTableCustomizationForm*>(Ctl(view)->CustomizationForm());
    }
    std::vector<std::string> Listed(TcxCustomGridTableItemsListBox* list) {
        std::vector<std::string> names;
        for (int i = 0; i < list->Count(); ++i) names.push_back(list->Items()->Get(i));
        return names;
    }
    std::vector<std::string> Order(TcxGridTableView* view) {
        std::vector<std::string> captions;
        for (int i = 0; i < view->VisibleColumnTotal(); ++i) captions.push_back(view->VisibleColumnAt(i)->Caption());
        return captions;
    }
    std::vector<std::string> AllColumns(TcxGridTableView* view) {
        std::vector<std::string> captions;
        for (int i = 0; i < view->ColumnTotal(); ++i) captions.push_back(view->ColumnAt(i)->Caption());
        return captions;
    }
    // The index counts visible columns only. The left quarter is a drop target that puts a column
    // before this header; the middle serves for grabbing it. For a header from 100 to 180 the
    // points are x = 120 and x = 140.
    TPoint HeaderPoint(TcxGridTableView* view, int visibleIndex, bool leftQuarter) {
        const TRect r = Info(view)->HeaderViewInfo()->Items(visibleIndex)->CellBounds;
        const int x = leftQuarter ? r.Left + r.Width() / 4 : (r.Left + r.Right) / 2;
        return view->Site()->ClientToScreen({x, (r.Top + r.Bottom) / 2});
    }
    TPoint EntryPoint(TcxCustomGridTableItemsListBox* list, int index) {
        const TRect r = list->ItemRect(index);
        return list->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    static TPoint Below(TPoint p, int dy) { return {p.X, p.Y + dy}; }
    // Presses at `from` (screen), moves to `to` in steps and releases.
    void Drag(TPoint from, TPoint to) {
        // Waiting past the double-click time keeps this press from being paired with an earlier
        // click as a double click.
        Run(platform::GetDoubleClickTime() + 50);
        screen->MoveMouse(from.X, from.Y);
        Pump();
        screen->MouseDown(from.X, from.Y);
        Pump();
        for (int step = 1; step <= 6; ++step) {
            // Multiplying before dividing makes the last step land exactly on `to`. For a distance
            // of 100 the offsets are 16, 33, 50, 66, 83 and 100.
            screen->MoveMouse(from.X + (to.X - from.X) * step / 6, from.Y + (to.Y - from.Y) * step / 6);
            Pump();
        }
        screen->MouseUp(to.X, to.Y);
        Pump();
    }
    TcxGridColumnsCustomizationPopup* OpenPopup(TcxGridTableView* view) {
        view->OptionsCustomize()->SetColumnsQuickCustomization(true);
        Settle(view);
        // The header is fetched after Settle, so its bounds belong to the layout with quick
        // customization switched on.
        TcxCustomGridIndicatorItemViewInfo* header = Info(view)->IndicatorViewInfo()->Items(0);
        const TRect r = header->CellBounds;
        const TPoint p = view->Site()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        Run(platform::GetDoubleClickTime() + 50);
        // The pointer first goes elsewhere, so that coming to the header is a real move even if an
        // earlier call left it there.
        screen->MoveMouse(p.X + 200, p.Y + 200);
        Pump();
        screen->MoveMouse(p.X, p.Y);
        Pump();
        screen->Click(p.X, p.Y);
        Pump();
        return dynamic_cast<TcxGridColumnsCustomizationPopup*>(Ctl(view)->ItemsCustomizationPopup());
    }
    // Each entry becomes its text plus a sign for its check, so a hidden Км reads "Км-" and a
    // visible one "Км+".
    std::vector<std::string> Entries(TcxCustomGridCustomizationPopup* popup) {
        std::vector<std::string> names;
        controls::TcxCheckListBoxItems* items = popup->CheckListBox()->Items();
        for (int i = 0; i < items->Count(); ++i)
            names.push_back(items->Items(i)->Text() + (items->Items(i)->Checked() ? "+" : "-"));
        return names;
    }
    // The point lies 10 pixels inside the right edge, away from the check, so pressing there does
    // not toggle the entry. `dy` shifts it from the middle: a negative value gives the upper half,
    // a positive one the lower half, which decides the side of a drop.
    TPoint EntryScreenPoint(TcxCustomGridCustomizationPopup* popup, int index, int dy = 0) {
        controls::TcxCustomInnerCheckListBox* inner = popup->CheckListBox()->InnerCheckListBox();
        const TRect r = inner->ItemRect(index);
        return inner->ClientToScreen({r.Right - 10, (r.Top + r.Bottom) / 2 + dy});
    }
    // Captions pile up in the order of the events, and no helper clears them. A test must clear
    // the list right before the action whose events it counts.
    std::vector<std::string> moved;
};

// Only hidden columns that may move and are shown for customization are
// listed; the list follows the columns as they are shown or hidden.
TEST_F(TableCustomizationTest, TheFormListsHiddenColumnsThatMayMove) {
    TcxGridTableView* view = Stops();
    view->LockUpdates();
    // Each column stands for one case: 0 is visible, 1 is hidden and may be listed, 2 is hidden
    // but not shown for customization, and 3 is hidden but may not move. Only column 1 should be
    // left in the list.
    view->ColumnAt(1)->SetVisible(false);
    view->ColumnAt(2)->SetVisible(false);
    view->ColumnAt(2)->SetVisibleForCustomization(false);
    view->ColumnAt(3)->SetVisible(false);
    view->ColumnAt(3)->Options()->SetMoving(false);
    view->UnlockUpdates();
    Settle(view);
    TcxGridTableCustomizationForm* form = OpenForm(view);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ItemsPage()->Caption(), "Columns");
    EXPECT_TRUE(form->ItemsPage()->TabVisible());
    TcxCustomGridTableItemsListBox* list = form->ItemsListBox();
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"Название"}));
    // The form stays open while columns 0 and 1 swap states, so the same list box has to refresh
    // itself.
    view->ColumnAt(0)->SetVisible(false);
    view->ColumnAt(1)->SetVisible(true);
    Pump();
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"№"}));
    // Column 0 is still hidden and its own options are unchanged; the view's setting alone has to
    // empty the list.
    view->OptionsCustomize()->SetColumnMoving(false);
    Pump();
    EXPECT_TRUE(Listed(list).empty());
}

// A column dragged out of the form goes into the header where it is
// dropped; a header dragged onto the form hides only a column that may be
// hidden; an entry dropped back onto the form changes nothing.
TEST_F(TableCustomizationTest, ColumnsGoBetweenTheFormAndTheHeader) {
    TcxGridTableView* view = Stops();
    view->ColumnAt(2)->SetVisible(false);
    Settle(view);
    TcxGridTableCustomizationForm* form = OpenForm(view);
    TcxCustomGridTableItemsListBox* list = form->ItemsListBox();
    ASSERT_EQ(Listed(list), (std::vector<std::string>{"Км"}));

    moved.clear();
    // The target lies 40 pixels below the entry and still over the form, so the column stays
    // hidden and no event is fired.
    Drag(EntryPoint(list, 0), Below(EntryPoint(list, 0), 40));
    Settle(view);
    EXPECT_EQ(Order(view), (std::vector<std::string>{"№", "Название", "Тариф"}));
    EXPECT_TRUE(moved.empty());

    // Visible header 1 is Название, and its left quarter means "before it", so Км lands between №
    // and Название.
    Drag(EntryPoint(list, 0), HeaderPoint(view, 1, true));
    Settle(view);
    EXPECT_EQ(Order(view), (std::vector<std::string>{"№", "Км", "Название", "Тариф"}));
    EXPECT_EQ(moved, (std::vector<std::string>{"Км"}));
    EXPECT_TRUE(Listed(list).empty());

    moved.clear();
    // With Км back in the header, visible index 2 is Название. The list is empty at this moment,
    // so the target rests on the rectangle ItemRect gives for an index without an entry; it has to
    // fall on the form for the column to be hidden.
    Drag(HeaderPoint(view, 2, false), Below(EntryPoint(list, 0), 60));
    Settle(view);
    EXPECT_EQ(Order(view), (std::vector<std::string>{"№", "Км", "Тариф"}));
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"Название"}));
    EXPECT_EQ(moved, (std::vector<std::string>{"Название"}));

    // The last visible column may not go.
    for (int i = 0; i < view->ColumnTotal(); ++i) view->ColumnAt(i)->SetVisible(view->ColumnAt(i)->Caption() == "Тариф");
    Settle(view);
    moved.clear();
    // Тариф is now the only visible column, so it has visible index 0 although its column index is
    // 3.
    Drag(HeaderPoint(view, 0, false), Below(EntryPoint(list, 0), 60));
    Settle(view);
    EXPECT_EQ(Order(view), (std::vector<std::string>{"Тариф"}));
    EXPECT_TRUE(moved.empty());
}

// The indicator's header opens the columns popup: every column shown for
// customization, checked while visible; a check shows or hides its column
// and tells the view once; the view counts as focused while it shows;
// Escape closes it and the view keeps the focus.
TEST_F(TableCustomizationTest, ThePopupShowsAndHidesColumns) {
    TcxGridTableView* view = Stops();
    view->ColumnAt(0)->SetVisibleForCustomization(false);
    view->ColumnAt(2)->SetVisible(false);
    // The grid takes the focus before the popup opens, so the last check can tell that the view
    // still has it after Escape.
    grid->SetFocus();
    Pump();
    TcxGridColumnsCustomizationPopup* popup = OpenPopup(view);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShown());
    // While the popup is shown the grid itself does not count as focused, yet the view reports
    // input focus.
    EXPECT_FALSE(grid->CountsAsFocused());
    EXPECT_TRUE(view->HasInputFocus());
    // Column 0 is not shown for customization, so the entries are shifted by one against the
    // columns: entry 0 is column 1 and entry 1 is column 2.
    EXPECT_EQ(Entries(popup), (std::vector<std::string>{"Название+", "Км-", "Тариф+"}));
    controls::TcxCustomInnerCheckListBox* inner = popup->CheckListBox()->InnerCheckListBox();
    // Entry 1 shows Км, then entry 0 hides Название. № stays visible throughout because it has no
    // entry to uncheck.
    for (int index : {1, 0}) {
        moved.clear();
        const TRect check = inner->CheckRect(index);
        const TPoint p = inner->ClientToScreen({(check.Left + check.Right) / 2, (check.Top + check.Bottom) / 2});
        screen->MoveMouse(p.X, p.Y);
        Pump();
        screen->Click(p.X, p.Y);
        Pump();
        EXPECT_EQ(moved.size(), 1u);
    }
    Settle(view);
    EXPECT_EQ(Order(view), (std::vector<std::string>{"№", "Км", "Тариф"}));
    EXPECT_TRUE(popup->IsShown());
    screen->PressKey(platform::VK_ESCAPE);
    Pump();
    EXPECT_FALSE(popup->IsShown());
    // Closing empties the list but leaves the popup object in place, so it can still be asked
    // here.
    EXPECT_EQ(popup->CheckListBox()->ItemCount(), 0);
    EXPECT_EQ(grid->FocusedView(), view);
}

// At design time a click on the list selects the checked entries' columns
// in the designer; at run time it selects nothing.
TEST_F(TableCustomizationTest, ADesignTimeClickSelectsTheCheckedColumns) {
    // Stands in for a designer by keeping the selection in a plain vector, in the order the
    // objects were selected, which the comparison below relies on.
    struct TDesigner : IcxGridDesigner {
        bool IsObjectSelected(platform::TObject* object) override {
            return std::find(selection.begin(), selection.end(), object) != selection.end();
        }
        void SelectObject(platform::TObject* object, bool clearSelection) override {
            if (clearSelection) selection.clear();
            selection.push_back(object);
        }
        void SelectObjects(const std::vector<platform::TObject*>& objects) override { selection = objects; }
        void UnselectObject(platform::TObject* object) override { std::erase(selection, object); }
        std::vector<platform::TObject*> selection;
    } designer;
    TcxGridTableView* view = Stops();
    view->ColumnAt(2)->SetVisible(false);
    SetGridDesigner(grid, &designer);
    TcxGridColumnsCustomizationPopup* popup = OpenPopup(view);
    ASSERT_TRUE(popup->IsShown());
    for (const bool designing : {false, true}) {
        grid->SetDesigning(designing, false);
        view->SetDesigning(designing, false);
        // At design time the click goes to entry 2, the unchecked Км. The expected selection
        // leaves it out, which shows that the checks decide and not the entry clicked.
        const TPoint p = EntryScreenPoint(popup, designing ? 2 : 0);
        screen->MoveMouse(p.X, p.Y);
        Pump();
        screen->Click(p.X, p.Y);
        Pump();
        const std::vector<platform::TObject*> expected =
            designing ? std::vector<platform::TObject*>{view->ColumnAt(0), view->ColumnAt(1), view->ColumnAt(3)}
                      : std::vector<platform::TObject*>{};
        EXPECT_EQ(designer.selection, expected) << (designing ? "design time" : "run time");
    }
    grid->SetDesigning(false, false);
    view->SetDesigning(false, false);
    // The designer is a local of this test while the grid belongs to the fixture, so it must be
    // detached before it goes out of scope.
    SetGridDesigner(grid, nullptr);
}

// With a drop-down count the list shows that many rows and a scroll bar;
// without one all rows, in columns when the screen is too short, where
// every entry keeps a place (rows rounded up).
TEST_F(TableCustomizationTest, ThePopupSizesToItsEntries) {
    TcxGridTableView* view = Stops();
    view->LockUpdates();
    // The caption takes the total before the column is added, so the names run from "Колонка 4" to
    // "Колонка 99". The new columns are hidden and serve only as popup entries.
    while (view->ColumnTotal() < 100)
        AddTextColumn(view, "String", "Колонка " + std::to_string(view->ColumnTotal()), 40)->SetVisible(false);
    view->UnlockUpdates();
    struct Case {
        int columns;
        int maxCount;
    };
    for (const Case c : {Case{30, 10}, Case{30, 0}, Case{100, 0}}) {
        SCOPED_TRACE(std::to_string(c.columns) + " columns, at most " + std::to_string(c.maxCount));
        // Exactly the first `c.columns` columns are offered, so this is also the number of entries
        // in the popup.
        for (int i = 0; i < view->ColumnTotal(); ++i) view->ColumnAt(i)->SetVisibleForCustomization(i < c.columns);
        view->OptionsCustomize()->SetItemsQuickCustomizationMaxDropDownCount(c.maxCount);
        TcxGridColumnsCustomizationPopup* popup = OpenPopup(view);
        ASSERT_TRUE(popup->IsShown());
        controls::TcxCheckListBox* list = popup->CheckListBox();
        const int rowHeight = list->InnerCheckListBox()->CalcItemHeight();
        const int rows = list->Height() / rowHeight;
        // A list that is not split may report zero columns; it is counted as one so that the
        // products and divisions below hold.
        const int listColumns = std::max(list->Columns(), 1);
        // No partial row may show. This also makes the division above exact, so `rows` is a true
        // count.
        EXPECT_EQ(list->Height() % rowHeight, 0);
        EXPECT_GE(rows * listColumns, c.maxCount ? c.maxCount : c.columns);
        EXPECT_LE(popup->Height(), 768);
        if (c.maxCount) {
            EXPECT_EQ(rows, c.maxCount);
            // The scroll bar's width is added to what the entries need, so it does not cover them.
            EXPECT_EQ(list->Width(), list->WidthToFitItems() + platform::GetSystemMetrics(platform::SM_CXVSCROLL));
        } else if (c.columns == 30) {
            EXPECT_EQ(rows, 30);
            EXPECT_EQ(listColumns, 1);
        } else {
            EXPECT_GT(listColumns, 1);
            // With 3 list columns, 100 entries need (100 + 2) / 3 = 34 rows, which gives 102
            // places. Rounding down to 33 would give 99 and leave one entry without a place.
            EXPECT_EQ(rows, (c.columns + listColumns - 1) / listColumns);
        }
        popup->ClosePopup();
        Pump();
    }
}

// Dragging an entry moves its column before the entry it is dropped on
// (lower half: after it) and tells the view; one dropped on its own place
// changes nothing.
TEST_F(TableCustomizationTest, DraggedEntriesReorderTheColumns) {
    TcxGridTableView* view = Stops();
    view->OptionsCustomize()->SetItemsQuickCustomizationReordering(qcrEnabled);
    struct Case {
        const char* name;
        int from, onto, dy;
        std::vector<std::string> order;
        std::size_t events;
    };
    // A negative `dy` drops on the upper half of entry `onto`, a positive one on the lower half.
    // In the last case № is dropped on the lower half of entry 3, which makes it the last column.
    const Case cases[] = {
        {"own place", 2, 2, -3, {"№", "Название", "Км", "Тариф"}, 0},
        {"before the first", 2, 0, -3, {"Км", "№", "Название", "Тариф"}, 1},
        {"after the last", 0, 3, 4, {"Название", "Км", "Тариф", "№"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxGridColumnsCustomizationPopup* popup = OpenPopup(view);
        ASSERT_TRUE(popup->IsShown());
        moved.clear();
        const TPoint from = EntryScreenPoint(popup, c.from);
        const TPoint to = EntryScreenPoint(popup, c.onto, c.dy);
        screen->MoveMouse(from.X, from.Y);
        Pump();
        screen->MouseDown(from.X, from.Y);
        Pump();
        for (int step = 1; step <= 4; ++step) {
            // The path starts 8 pixels below the press and ends exactly on `to`. This matters for
            // "own place", where the target is only 3 pixels above the press: the offsets are 6,
            // 3, 0 and -3, so the pointer moves far enough to start a drag and then comes back.
            screen->MoveMouse(from.X + (to.X - from.X) * step / 4, from.Y + 8 + (to.Y - from.Y - 8) * step / 4);
            Pump();
        }
        EXPECT_TRUE(popup->IsDragging());
        // The drop index is a position between entries, so it can equal their number: the lower
        // half of entry 3 gives 4.
        EXPECT_EQ(popup->DropIndex(), c.onto + (c.dy > 0 ? 1 : 0));
        screen->MouseUp(to.X, to.Y);
        Pump();
        EXPECT_FALSE(popup->IsDragging());
        EXPECT_EQ(AllColumns(view), c.order);
        EXPECT_EQ(moved.size(), c.events);
        popup->ClosePopup();
        Pump();
        // Back to the starting order for the next case.
        view->LockUpdates();
        // Sending each caption to the end in turn leaves all four in the listed order, whatever
        // the order before. The inner loop meets the moved column again at the end, where it
        // simply stays. Events fired here are discarded when the next case clears `moved`.
        for (const char* caption : {"№", "Название", "Км", "Тариф"})
            for (int i = 0; i < view->ColumnTotal(); ++i)
                if (view->ColumnAt(i)->Caption() == caption) view->ChangeItemIndex(view->ColumnAt(i), view->ColumnTotal() - 1);
        view->UnlockUpdates();
    }
}

// A list in columns scrolls while an entry is dragged within 15 pixels of
// its right side, a column every 400 ms, and stops when the entry drops.
TEST_F(TableCustomizationTest, ADraggedEntryNearTheSideScrollsTheColumns) {
    TcxGridTableView* view = Stops();
    view->OptionsCustomize()->SetItemsQuickCustomizationReordering(qcrEnabled);
    view->LockUpdates();
    while (view->ColumnTotal() < 100) AddTextColumn(view, "String", "Колонка " + std::to_string(view->ColumnTotal()), 40);
    view->UnlockUpdates();
    TcxGridColumnsCustomizationPopup* popup = OpenPopup(view);
    ASSERT_TRUE(popup->IsShown());
    controls::TcxCustomInnerCheckListBox* inner = popup->CheckListBox()->InnerCheckListBox();
    // Sideways scrolling needs a list split into columns, so the test means nothing without this.
    ASSERT_GT(popup->CheckListBox()->Columns(), 1);
    const TPoint from = EntryScreenPoint(popup, 0);
    const TRect first = inner->ItemRect(0);
    // The point is 5 pixels from the right side, inside the 15-pixel zone, and level with the
    // first entry.
    const TPoint side = inner->ClientToScreen({inner->ClientWidth() - 5, (first.Top + first.Bottom) / 2});
    screen->MoveMouse(from.X, from.Y);
    Pump();
    screen->MouseDown(from.X, from.Y);
    Pump();
    // A short move starts the drag over the list before the pointer jumps to the side.
    screen->MoveMouse(from.X, from.Y + 10);
    Pump();
    screen->MoveMouse(side.X, side.Y);
    Pump();
    EXPECT_EQ(popup->ScrollingDirection(), psdForward);
    const int top = inner->TopIndex();
    // The first run stops at 390 ms, short of the 400 ms interval, so nothing may have scrolled.
    // The next 20 ms pass it, and the top index must have grown.
    Run(390, 10);
    EXPECT_EQ(inner->TopIndex(), top);
    Run(20, 10);
    EXPECT_GT(inner->TopIndex(), top);
    screen->MouseUp(side.X, side.Y);
    Pump();
    EXPECT_EQ(popup->ScrollingDirection(), psdNone);
    EXPECT_FALSE(popup->IsDragging());
}

// The form's columns page drawn as headers, and the columns popup open
// over the view with the drop marks of an entry being dragged.
TEST_F(TableCustomizationTest, SheetsOfTheFormAndThePopup) {
    TcxGridTableView* view = Stops();
    view->ColumnAt(2)->SetVisible(false);
    view->ColumnAt(3)->SetVisible(false);
    // The list's entries lie on the header's background bitmap.
    constexpr platform::TColor kPale = 0xC0FFFF;
    platform::TBitmap* bitmap = view->BackgroundBitmaps()->Bitmaps(TcxGridTableBackgroundBitmaps::bbHeader);
    // The bitmap is filled with one colour, so a sampled pixel is the same whichever part of it is
    // drawn there.
    bitmap->SetSize(4, 4);
    bitmap->Canvas()->Brush()->SetColor(kPale);
    bitmap->Canvas()->FillRect({0, 0, 4, 4});
    Settle(view);
    // So do the column headers themselves.
    const TRect header = Info(view)->HeaderViewInfo()->Items(1)->CellBounds;
    // Six pixels in from the right edge the header should show bare background and no caption
    // text.
    const TPoint blankHeader = view->Site()->ClientToScreen({header.Right - 6, (header.Top + header.Bottom) / 2});
    // TColor holds blue, green, red from the high byte down, while the screen pixel holds alpha,
    // red, green, blue. So 0xC0FFFF, with blue C0, reads back as 0xFFFFFFC0.
    EXPECT_EQ(screen->ScreenPixel(blankHeader.X, blankHeader.Y), 0xFFFFFFC0u);
    TcxGridTableCustomizationForm* form = OpenForm(view);
    form->ItemsListBox()->SetItemIndex(0);
    Pump();
    // Entry 0 was just selected, so the background is sampled on entry 1, where no selection is
    // drawn over it.
    const TRect entry = form->ItemsListBox()->ItemRect(1);
    const TPoint blank = form->ItemsListBox()->ClientToScreen({entry.Right - 6, (entry.Top + entry.Bottom) / 2});
    EXPECT_EQ(screen->ScreenPixel(blank.X, blank.Y), 0xFFFFFFC0u);
    view->OptionsCustomize()->SetItemsQuickCustomizationReordering(qcrEnabled);
    TcxGridColumnsCustomizationPopup* popup = OpenPopup(view);
    ASSERT_TRUE(popup->IsShown());
    const TPoint from = EntryScreenPoint(popup, 0);
    // Three pixels above the middle is the upper half of entry 2, so the drop mark belongs before
    // it, at index 2.
    const TPoint to = EntryScreenPoint(popup, 2, -3);
    screen->MoveMouse(from.X, from.Y);
    Pump();
    screen->MouseDown(from.X, from.Y);
    Pump();
    screen->MoveMouse(to.X, to.Y);
    Pump();
    ASSERT_EQ(popup->DropIndex(), 2);
    // The picture is taken with the button still down, since the drop marks exist only during the
    // drag.
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("grid_customization_form_and_popup.png")));
    screen->KeyDown(platform::VK_ESCAPE);
    Pump();
    screen->MouseUp(to.X, to.Y);
    Pump();
}

}  // namespace
}  // namespace grid::testing
