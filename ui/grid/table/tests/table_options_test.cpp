// The table view's options and styles: each setter's stored value and the
// change it signals, and where a part's colours come from.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/color_names.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/view_handler.h"
#include "ui/grid/data/tests/styles_steps_test_support.h"
#include "ui/grid/data/tests/table_view_test_support.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/table/view_filtering.h"

namespace grid::testing {
namespace {

// Records the kind of every change the view signals.
class TKindsView : public platform::Derive<TKindsView, TcxGridTableView> {
public:
    using Derive::Derive;
    // Kinds are kept in the order they arrive, one entry per signal, so a change signalled twice
    // shows as two entries. Tests clear the list right before the step they watch.
    std::vector<int> kinds;

protected:
    // The kind is noted before the inherited work runs, so a further change signalled from within
    // that work is listed after the one that caused it. The inherited call keeps the view behaving
    // as usual.
    void AfterChanged(int kind) override {
        kinds.push_back(kind);
        TcxGridTableView::AfterChanged(kind);
    }
};

// Layout passes of the views below, counted together: a pass is a
// calculation begun outside any other; one begun inside a pass (when the
// pass shows a scroll bar and lays out again in what is left) is counted
// apart.
struct TableOptionsLayoutCounts {
    int passes = 0;
    int nested = 0;
    // How many calculation steps are under way at this moment; zero means that the next
    // DoCalculate begins a pass of its own.
    int depth = 0;
};
// One shared object, because a view makes its own view info through a creator function and the
// test has no chance to hand it a counter. A test that counts has to reset it first, as layouts
// from setting up the view land here too.
TableOptionsLayoutCounts tableOptionsLayouts;

class TLayoutCountingViewInfo : public platform::Derive<TLayoutCountingViewInfo, TcxGridTableViewInfo> {
public:
    using Derive::Derive;

protected:
    void DoCalculate() override {
        // The depth is read before it is raised: at 0 the calculation is a new pass, at 1 or more
        // it was begun inside another. One pass that lays out again once gives passes 1 and nested
        // 1.
        ++(tableOptionsLayouts.depth == 0 ? tableOptionsLayouts.passes : tableOptionsLayouts.nested);
        ++tableOptionsLayouts.depth;
        Derive::DoCalculate();
        --tableOptionsLayouts.depth;
    }
    // The scroll bars are set here, at the end of the pass.
    void AfterCalculating() override {
        // DoCalculate has lowered the depth again by the time it returns, so this step raises it
        // for itself. Without that, a layout started by showing a scroll bar would be counted as a
        // second pass.
        ++tableOptionsLayouts.depth;
        Derive::AfterCalculating();
        --tableOptionsLayouts.depth;
    }
};

class TLayoutCountingView : public platform::Derive<TLayoutCountingView, TcxGridTableView> {
public:
    using Derive::Derive;

protected:
    // Hands the view a creator function for the counting view info, so the view builds the
    // counting class wherever it would build the ordinary one.
    TcxGridViewInfoClass GetViewInfoClass() override {
        return &CreateViewHandler<TcxCustomGridViewInfo, TLayoutCountingViewInfo>;
    }
};

// Sets a style event of `styles` to one handler made here, or clears it.
template <class Styles, class Holder, class Event>
std::function<void(bool)> StyleEventSwitch(Styles* styles, void (Holder::*setter)(const Event&)) {
    // The generic lambda takes whatever arguments an event passes, so one line fits the differing
    // event signatures. It leaves the style alone.
    const Event handler = [](auto&&...) {};
    // The captures are copies, so the switch outlives this call and passes the same handler
    // whenever it is turned on; an empty Event clears it. Holder is a separate parameter because a
    // pointer to an inherited setter has the type of the base class that declares it.
    return [=](bool on) { (styles->*setter)(on ? handler : Event()); };
}

class TableOptionsTest : public TableViewTest {
protected:
    // Builds a view on its own grid level with two columns, which the tests address as 0 and 1.
    // The setup itself signals changes, so the kinds list cannot be taken as empty on return.
    TKindsView* NewKindsView() {
        auto* view = new TKindsView(form);
        view->AfterConstruction();
        view->SetControl(grid);
        grid->AddLevel()->SetGridView(view);
        view->AddColumn()->SetCaption("Название");
        view->AddColumn()->SetCaption("Км");
        return view;
    }
};

TEST_F(TableOptionsTest, EachSetterStoresItsCheckedValueAndSignalsItsChangeKindOnce) {
    TKindsView* view = NewKindsView();
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<int()> read;
        // Kept as an int so that flags, colours, enumerations and sizes fit in one table; a text
        // is checked by comparing it in the reader and storing 1.
        int stored;
        int kind;  // 0 repaint, 1 layout, 2 size
    };
    TcxGridTableOptionsView* v = view->OptionsView();
    TcxGridTableOptionsBehavior* b = view->OptionsBehavior();
    TcxGridTableOptionsCustomize* c = view->OptionsCustomize();
    TcxGridTableFiltering* f = view->Filtering();
    // The cases share one view and run in order, each starting from what the earlier ones left.
    // Where a value is out of range, the expected one is the corrected one: an indicator width of
    // -3 becomes 0, a separator width of 1 becomes 2, and a row height of 1 becomes the minimal
    // height. A row height of -5 becomes 0 instead, which differs from the minimal height just
    // stored and so still signals.
    const Case cases[] = {
        {"IndicatorWidth -3", [&] { v->SetIndicatorWidth(-3); }, [&] { return v->IndicatorWidth(); }, 0, 2},
        {"DataRowHeight 1", [&] { v->SetDataRowHeight(1); }, [&] { return v->DataRowHeight(); },
         v->MinimalDataRowHeight(), 2},
        {"DataRowHeight -5", [&] { v->SetDataRowHeight(-5); }, [&] { return v->DataRowHeight(); }, 0, 2},
        {"HeaderAutoHeight", [&] { v->SetHeaderAutoHeight(true); }, [&] { return int(v->HeaderAutoHeight()); }, 1, 1},
        {"GridLineColor", [&] { v->SetGridLineColor(platform::clRed); }, [&] { return int(v->GridLineColor()); },
         int(platform::clRed), 1},
        {"Footer", [&] { v->SetFooter(true); }, [&] { return int(v->Footer()); }, 1, 2},
        {"NavigatorOffset -1", [&] { v->SetNavigatorOffset(-1); }, [&] { return v->NavigatorOffset(); }, 0, 2},
        {"CellEndEllipsis", [&] { v->SetCellEndEllipsis(true); }, [&] { return int(v->CellEndEllipsis()); }, 1, 1},
        {"SeparatorWidth 1", [&] { view->NewItemRow()->SetSeparatorWidth(1); },
         [&] { return view->NewItemRow()->SeparatorWidth(); }, 2, 2},
        {"Preview.LeftIndent hidden", [&] { view->Preview()->SetLeftIndent(-1); },
         [&] { return view->Preview()->LeftIndent(); }, 0, 0},
        {"BestFitMaxRecordCount 7", [&] { b->SetBestFitMaxRecordCount(7); },
         [&] { return view->ItemSettings().BestFitMaxRecordCount; }, 7, 0},
        {"ImmediateEditor", [&] { b->SetImmediateEditor(false); }, [&] { return int(b->ImmediateEditor()); }, 0, 0},
        {"ColumnFiltering", [&] { c->SetColumnFiltering(false); }, [&] { return int(c->ColumnFiltering()); }, 0, 2},
        {"ColumnHorzSizing", [&] { c->SetColumnHorzSizing(false); }, [&] { return int(c->ColumnHorzSizing()); }, 0,
         1},
        {"Editing", [&] { view->TableOptionsData()->SetEditing(false); },
         [&] { return int(view->ItemSettings().Editing); }, 0, 1},
        {"HideSelection", [&] { view->OptionsSelection()->SetHideSelection(true); },
         [&] { return int(view->OptionsSelection()->HideSelection()); }, 1, 1},
        {"MRUItemsList", [&] { f->SetMRUItemsList(false); }, [&] { return int(f->MRUItemsList()); }, 0, 2},
        {"ColumnMRUItemsListCount -4", [&] { f->SetColumnMRUItemsListCount(-4); },
         [&] { return f->ColumnMRUItemsListCount(); }, 0, 0},
        {"DateFormat", [&] { view->DateTimeHandling()->SetDateFormat("dd.mm.yy"); },
         [&] { return int(view->ItemSettings().DateRangeFormats.DateFormat == "dd.mm.yy"); }, 1, 2},
        {"FilterBox.Visible", [&] { view->FilterBox()->SetVisible(fvAlways); },
         [&] { return int(view->FilterBox()->Visible()); }, fvAlways, 2},
        {"FilterBox.Position", [&] { view->FilterBox()->SetPosition(fpTop); },
         [&] { return int(view->FilterBox()->Position()); }, fpTop, 1},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        view->kinds.clear();
        item.set();
        EXPECT_EQ(item.read(), item.stored);
        // The whole list is compared, so both a wrong kind and a second signal fail here.
        EXPECT_EQ(view->kinds, std::vector<int>{item.kind});
        // The value already held changes nothing.
        view->kinds.clear();
        // This also covers corrected values: -3 is turned into 0 before it is compared with the 0
        // already held, so passing -3 again is silent.
        item.set();
        EXPECT_TRUE(view->kinds.empty());
    }
    // Grouping by date: the default is taken as by date and time.
    view->DateTimeHandling()->SetGrouping(TcxGridDateTimeGrouping::dtgDefault);
    EXPECT_EQ(view->DateTimeHandling()->Grouping(), TcxGridDateTimeGrouping::dtgByDateAndTime);
}

TEST_F(TableOptionsTest, SelectionOptionsFollowCellMultiSelectAndWhatIsStored) {
    TKindsView* view = NewKindsView();
    TcxGridTableOptionsSelection* s = view->OptionsSelection();
    EXPECT_FALSE(s->IsInvertSelectStored());
    // The default, true, is not stored; false differs from it and is.
    s->SetInvertSelect(false);
    EXPECT_TRUE(s->IsInvertSelectStored());
    s->SetInvertSelect(true);
    // The second column is focused on purpose: turning cell selection off drops the focus, and
    // turning it on again goes to the first column, which shows that the old place is not
    // remembered.
    view->SetFocusedItem(view->ColumnAt(1));
    s->SetCellSelect(false);
    EXPECT_EQ(view->FocusedItem(), nullptr);
    s->SetCellSelect(true);
    EXPECT_EQ(view->FocusedItem(), view->ColumnAt(0));
    // Selecting several cells needs multiple selection and rules out the inverted row look, so the
    // first option is forced on and the second off.
    s->SetCellMultiSelect(true);
    EXPECT_TRUE(s->MultiSelect());
    EXPECT_FALSE(s->InvertSelect());
    // While several cells can be selected, these three settings do not show through: the getters
    // go on giving the values that mode dictates, and the data controller follows them as well.
    s->SetMultiSelect(false);
    s->SetCellSelect(false);
    s->SetInvertSelect(true);
    EXPECT_TRUE(s->MultiSelect());
    EXPECT_TRUE(s->CellSelect());
    EXPECT_FALSE(s->InvertSelect());
    EXPECT_TRUE(view->GridDataController()->IsMultiSelect());
    // Values dictated by another option are not stored, even though the setters above were called.
    EXPECT_FALSE(s->IsMultiSelectStored());
    EXPECT_FALSE(s->IsCellSelectStored());
    // Default info texts are not stored; the no-data text follows the resource.
    view->FilterRow()->SetInfoText("Click here to define a filter");
    EXPECT_FALSE(view->FilterRow()->IsInfoTextStored());
    view->OptionsView()->SetNoDataToDisplayInfoText("<No data to display>");
    EXPECT_FALSE(view->OptionsView()->IsNoDataToDisplayInfoTextStored());
    // An empty text is a choice of its own and is returned as empty, not replaced by the default
    // wording.
    view->OptionsView()->SetNoDataToDisplayInfoText("");
    EXPECT_EQ(view->OptionsView()->NoDataToDisplayInfoText(), "");
    // A preview column stops being a column; one of another view is none.
    TcxGridColumn* km = view->ColumnAt(1);
    view->Preview()->SetColumn(km);
    EXPECT_FALSE(km->Visible());
    EXPECT_EQ(view->VisibleColumnTotal(), 1);
    view->Preview()->SetVisible(true);
    // A visible preview is enough to rule out merged cells.
    EXPECT_FALSE(view->CanMergeCells());
    // Columns belong to their view, so one from a second view is refused. The preview ends up with
    // no column at all, and the column it held before becomes visible again.
    TKindsView* other = NewKindsView();
    view->Preview()->SetColumn(other->ColumnAt(0));
    EXPECT_EQ(view->Preview()->Column(), nullptr);
    EXPECT_TRUE(km->Visible());
    view->OptionsView()->SetRowSeparatorWidth(1);
    EXPECT_FALSE(view->CanMergeCells());
}

// Each style event of the view and of a column: setting it and clearing it
// is one size change, as assigning a style is, that renews the view's
// styles stamp; the handler already held changes nothing.
TEST_F(TableOptionsTest, SettingOrClearingAStyleEventIsOneSizeChange) {
    TKindsView* view = NewKindsView();
    TcxGridTableViewStyles* v = view->Styles();
    TcxGridColumnStyles* c = view->ColumnAt(1)->Styles();
    // Each entry hides its event's type behind a plain on and off switch, so view and column
    // events can go through one loop.
    const std::pair<const char*, std::function<void(bool)>> events[] = {
        {"view OnGetContentStyle", StyleEventSwitch(v, &TcxGridTableViewStyles::SetOnGetContentStyle)},
        {"view OnGetFooterStyle", StyleEventSwitch(v, &TcxGridTableViewStyles::SetOnGetFooterStyle)},
        {"view OnGetFooterStyleEx", StyleEventSwitch(v, &TcxGridTableViewStyles::SetOnGetFooterStyleEx)},
        {"view OnGetFooterSummaryStyle", StyleEventSwitch(v, &TcxGridTableViewStyles::SetOnGetFooterSummaryStyle)},
        {"view OnGetGroupStyle", StyleEventSwitch(v, &TcxGridTableViewStyles::SetOnGetGroupStyle)},
        {"view OnGetGroupSummaryStyle", StyleEventSwitch(v, &TcxGridTableViewStyles::SetOnGetGroupSummaryStyle)},
        {"view OnGetHeaderStyle", StyleEventSwitch(v, &TcxGridTableViewStyles::SetOnGetHeaderStyle)},
        {"view OnGetPreviewStyle", StyleEventSwitch(v, &TcxGridTableViewStyles::SetOnGetPreviewStyle)},
        {"column OnGetContentStyle", StyleEventSwitch(c, &TcxGridColumnStyles::SetOnGetContentStyle)},
        {"column OnGetFooterStyle", StyleEventSwitch(c, &TcxGridColumnStyles::SetOnGetFooterStyle)},
        {"column OnGetFooterStyleEx", StyleEventSwitch(c, &TcxGridColumnStyles::SetOnGetFooterStyleEx)},
        {"column OnGetFooterSummaryStyle", StyleEventSwitch(c, &TcxGridColumnStyles::SetOnGetFooterSummaryStyle)},
        {"column OnGetGroupSummaryStyle", StyleEventSwitch(c, &TcxGridColumnStyles::SetOnGetGroupSummaryStyle)},
        {"column OnGetHeaderStyle", StyleEventSwitch(c, &TcxGridColumnStyles::SetOnGetHeaderStyle)},
    };
    for (const auto& [name, set] : events) {
        SCOPED_TRACE(name);
        // On comes first, because the events start out empty and clearing an empty one would be no
        // change.
        for (bool on : {true, false}) {
            view->kinds.clear();
            // Read before the switch and compared for difference alone; how far the stamp moves
            // does not matter.
            const unsigned long long stamp = view->StylesStamp();
            set(on);
            EXPECT_EQ(view->kinds, std::vector<int>{vcSize});
            EXPECT_NE(view->StylesStamp(), stamp);
            // The second call passes the same state again, so what is checked next is the silence
            // on a handler already held or already cleared.
            view->kinds.clear();
            set(on);
            EXPECT_TRUE(view->kinds.empty());
        }
    }
}

TEST_F(TableOptionsTest, APartsLookComesFromTheEventThenTheStyleThenTheSheetThenThePainter) {
    TKindsView* view = NewKindsView();
    TcxGridColumn* column = view->ColumnAt(0);
    // The repository makes the styles and the form owns the repository, so the test frees none of
    // them.
    auto* repository = new foundation::TcxStyleRepository(form);
    auto styled = [&](platform::TColor colour) {
        foundation::TcxStyle* style = repository->CreateStyle();
        style->SetColor(colour);
        return style;
    };
    foundation::TcxStyle* fromEvent = styled(platform::clRed);
    foundation::TcxStyle* assigned = styled(platform::clGreen);
    auto* sheet = new TcxGridTableViewStyleSheet(form);
    sheet->Styles()->SetHeader(styled(platform::clBlue));
    // Resolves the header afresh at each call. The steps below add one stronger source at a time
    // and leave the weaker ones in place, so a changed colour shows the new source winning and not
    // the old one missing.
    auto headerColour = [&] {
        foundation::TcxStyleParams params;
        column->Styles()->GetHeaderParams(params);
        return params.Color;
    };
    EXPECT_EQ(headerColour(), grid->Painter()->HeaderColor());
    view->Styles()->SetStyleSheet(sheet);
    EXPECT_EQ(headerColour(), platform::clBlue);
    view->Styles()->SetHeader(assigned);
    EXPECT_EQ(headerColour(), platform::clGreen);
    // The handler receives the style by reference and puts its own in place of the green one
    // assigned to the view.
    view->Styles()->SetOnGetHeaderStyle([&](TcxCustomGridView*, TcxGridColumn*, foundation::TcxStyle*& style) {
        style = fromEvent;
    });
    EXPECT_EQ(headerColour(), platform::clRed);
    // The column's own header style comes before the view's.
    column->Styles()->SetHeader(styled(platform::clYellow));
    EXPECT_EQ(headerColour(), platform::clYellow);

    // Unset parts: the painter's colours, and the grid's own where no
    // painter slot exists.
    foundation::TcxStyleParams params;
    // No record and no item are given, so just the view's own sources can answer. The sheet and
    // the assigned style fill the header alone and leave these parts unset.
    view->Styles()->ResolveViewParams(TcxGridTableViewStyles::vsIncSearch, nullptr, nullptr, params);
    EXPECT_EQ(params.Color, foundation::clStyleNone);
    // The same params object is used again, so the lookup has to overwrite the colour left by the
    // one before.
    view->Styles()->ResolveViewParams(TcxGridTableViewStyles::vsFooter, nullptr, nullptr, params);
    EXPECT_EQ(params.Color, platform::clBtnFace);
    view->Styles()->ResolveViewParams(TcxGridTableViewStyles::vsSelection, nullptr, nullptr, params);
    EXPECT_EQ(params.Color, grid->Painter()->SelectionColor());
}

// A cell's content is kept from one lookup to the next; every change that
// can alter it is seen at the next lookup.
TEST_F(TableOptionsTest, ACellsContentFollowsEachChangeOfStylesHandlersAndLook) {
    TKindsView* view = NewKindsView();
    TcxGridColumn* column = view->ColumnAt(0);
    // Two records are enough for both parities: index 0 is even and index 1 is odd. The pointers
    // taken here are also what the handlers below compare against.
    view->DataController()->SetRecordCount(2);
    TcxCustomGridRecord* even = view->TableViewData()->Records(0);
    TcxCustomGridRecord* odd = view->TableViewData()->Records(1);
    auto* repository = new foundation::TcxStyleRepository(form);
    auto styled = [&](platform::TColor colour) {
        foundation::TcxStyle* style = repository->CreateStyle();
        style->SetColor(colour);
        return style;
    };
    using Colours = std::vector<platform::TColor>;
    // Returns three colours in a fixed order: the column asked without a record, then the even
    // record, then the odd one. The expected lists below read in that order.
    auto colours = [&] {
        Colours out;
        // The cast is needed because a bare nullptr has a type of its own, and the list of a range
        // loop must have a single type.
        for (TcxCustomGridRecord* record : {static_cast<TcxCustomGridRecord*>(nullptr), even, odd}) {
            const foundation::TcxStyleParams fromCell = ExpectCellAsksAsTheFullLookUp(view, column, record);
            EXPECT_EQ(fromCell.Font, grid->Font());
            out.push_back(fromCell.Color);
        }
        return out;
    };
    const platform::TColor window = grid->Painter()->ContentColor();
    EXPECT_EQ(colours(), (Colours{window, window, window}));
    // Asked a second time with nothing changed, so an answer that was kept is compared as well as
    // one just worked out.
    EXPECT_EQ(colours(), (Colours{window, window, window}));

    foundation::TcxStyle* evenStyle = styled(platform::clRed);
    view->Styles()->SetContentEven(evenStyle);
    // Without a record there is no parity, so the even style reaches the middle entry alone.
    EXPECT_EQ(colours(), (Colours{window, platform::clRed, window}));
    // The style object stays the same and just its colour changes, so noticing a newly assigned
    // style would not be enough; the kept content has to go when the style itself is edited.
    evenStyle->SetColor(platform::clBlue);
    EXPECT_EQ(colours(), (Colours{window, platform::clBlue, window}));

    auto* sheet = new TcxGridTableViewStyleSheet(form);
    foundation::TcxStyle* sheetContent = styled(platform::clGreen);
    sheet->Styles()->SetContent(sheetContent);
    view->Styles()->SetStyleSheet(sheet);
    // The sheet's content style ranks below the view's even style, so the result is green, blue,
    // green.
    EXPECT_EQ(colours(), (Colours{platform::clGreen, platform::clBlue, platform::clGreen}));
    // The same edit in place, this time on a style that is reached through the sheet.
    sheetContent->SetColor(platform::clYellow);
    EXPECT_EQ(colours(), (Colours{platform::clYellow, platform::clBlue, platform::clYellow}));

    column->Styles()->SetContent(styled(platform::clAqua));
    // The column's own content style outranks the even style too, so the three answers agree.
    EXPECT_EQ(colours(), (Colours{platform::clAqua, platform::clAqua, platform::clAqua}));
    // The sources are cleared one after another to get back to the painter's colour, so the
    // handlers that follow are tested against a known start.
    column->Styles()->SetContent(nullptr);
    view->Styles()->SetStyleSheet(nullptr);
    view->Styles()->SetContentEven(nullptr);
    EXPECT_EQ(colours(), (Colours{window, window, window}));

    foundation::TcxStyle* fromHandler = styled(platform::clPurple);
    column->Styles()->SetOnGetContentStyle(
        [&](TcxCustomGridView*, TcxCustomGridRecord* record, TcxCustomGridTableItem*, foundation::TcxStyle*& style) {
            // The handler answers for one record alone, so a content kept for the column as a
            // whole would give a wrong colour for one of the others.
            if (record == odd) style = fromHandler;
        });
    EXPECT_EQ(colours(), (Colours{window, window, platform::clPurple}));
    column->Styles()->SetOnGetContentStyle(nullptr);
    // The same check for the view's handler, now with the even record, so an answer left over from
    // the column's handler would show up in the last place.
    view->Styles()->SetOnGetContentStyle(
        [&](TcxCustomGridView*, TcxCustomGridRecord* record, TcxCustomGridTableItem*, foundation::TcxStyle*& style) {
            if (record == even) style = fromHandler;
        });
    EXPECT_EQ(colours(), (Colours{window, platform::clPurple, window}));
    view->Styles()->SetOnGetContentStyle(nullptr);

    view->Preview()->SetVisible(true);
    view->Preview()->SetColumn(column);
    // The result is dropped on purpose: this lookup lets a content be kept for the preview column
    // before the next ones are compared. Index 2 is the odd record.
    colours();
    EXPECT_EQ(colours()[2], window);
    view->Styles()->SetOnGetPreviewStyle([&](TcxCustomGridView*, TcxCustomGridRecord* record, TcxGridColumn*,
                                             foundation::TcxStyle*& style) {
        // The column is also asked without a record, and the handler leaves that case alone.
        if (record) style = fromHandler;
    });
    EXPECT_EQ(colours()[2], platform::clPurple);
    view->Styles()->SetOnGetPreviewStyle(nullptr);
    EXPECT_EQ(colours()[2], window);
    view->Preview()->SetColumn(nullptr);

    const unsigned long long stamp = view->StylesStamp();
    // Switches to whichever of the two kinds is not in use, so that it is a real change whatever
    // the grid started with.
    grid->LookAndFeel()->SetKind(grid->LookAndFeel()->Kind() == foundation::lfFlat ? foundation::lfStandard
                                                                                    : foundation::lfFlat);
    EXPECT_NE(view->StylesStamp(), stamp);
    // The painter is asked again, because the colour read at the start belongs to the former look.
    const platform::TColor looked = grid->Painter()->ContentColor();
    EXPECT_EQ(colours(), (Colours{looked, looked, looked}));
}

TEST_F(TableOptionsTest, FiftyColumnsAddedInOneLockAreLaidOutOnce) {
    auto* view = new TLayoutCountingView(form);
    view->AfterConstruction();
    view->SetControl(grid);
    grid->AddLevel()->SetGridView(view);
    view->OptionsView()->SetColumnAutoWidth(true);
    view->AddColumn()->SetCaption("№");
    // Lets the layout of the first column finish, so that none is left over to be counted later.
    Run(100);
    // Proves that the counting view info is really in use. If it were not, the zero expected
    // inside the lock would mean nothing, so the test stops here.
    ASSERT_GT(tableOptionsLayouts.passes, 0);
    // The counts so far belong to the setup; from here on they belong to the fifty columns.
    tableOptionsLayouts = {};
    view->LockUpdates();
    for (int i = 0; i < 50; ++i) view->AddColumn()->SetCaption("Столбец " + std::to_string(i + 1));
    // Adding a column and setting its caption are both changes, a hundred in all, and none of them
    // may lay out the view while the lock is held.
    EXPECT_EQ(tableOptionsLayouts.passes, 0);
    view->UnlockUpdates();
    Run(100);
    // Exactly one pass for the whole batch: zero would mean that the changes were lost, more than
    // one that they were handled apart.
    EXPECT_EQ(tableOptionsLayouts.passes, 1);
    // Even narrowed, the columns run past the width: the pass shows the
    // horizontal bar and lays out again inside itself.
    EXPECT_EQ(tableOptionsLayouts.nested, 1);
    // The column from the setup plus the fifty added under the lock.
    EXPECT_EQ(view->ColumnTotal(), 51);
}

// A cell's kept content stands for the two steps that lead to it only while
// the styles' class keeps both; styles that change either are asked every
// time, whatever was kept.
TEST_F(TableOptionsTest, StylesThatChangeACellsStepsAreAskedEvenWithAKeptContent) {
    // The two view types differ in their styles class, so each case gives a function that makes
    // its view and returns it as the common base.
    const std::pair<const char*, std::function<TcxGridTableView*()>> cases[] = {
        {"item step",
         [&] { return new TStyledView<TcxGridTableView, TRedItemContentStyles<TcxGridTableViewStyles>>(form); }},
        {"cell step",
         [&] { return new TStyledView<TcxGridTableView, TRedDataCellStyles<TcxGridTableViewStyles>>(form); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        TcxGridTableView* view = make();
        view->AfterConstruction();
        view->SetControl(grid);
        grid->AddLevel()->SetGridView(view);
        TcxGridColumn* column = view->AddColumn();
        // Two records are made so that the one at index 1 can be asked about; the loop below also
        // asks for the column without a record, as both lookups have to reach the changed step.
        view->DataController()->SetRecordCount(2);
        TcxCustomGridRecord* record = view->TableViewData()->Records(1);
        for (TcxCustomGridRecord* asked : {static_cast<TcxCustomGridRecord*>(nullptr), record})
            ExpectRedOverKeptContent(grid, view, column, asked);
    }
}

}  // namespace
}  // namespace grid::testing
