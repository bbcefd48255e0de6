// The table item: which editor its cells use, names it refuses, captions,
// widths, best fit, focus and visibility; the hourglass over long changes.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "platform/forms/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/editors_ext/repository_items.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/tests/table_view_test_support.h"
#include "ui/grid/view/design_selector.h"

namespace grid::testing {
namespace {

using editors::TcxEditRepositoryItem;
using platform::ClassRef;
using platform::Variant;

class TableItemTest : public TableViewTest {
protected:
    // The item is made inside the shared repository, and the template argument reaches MakeItem as
    // a class reference, so one helper serves text and calc items alike. The test below frees what
    // it gets here by hand, because what it checks next depends on the item being gone.
    template <class T>
    TcxEditRepositoryItem* MakeRepositoryItem() {
        return editors::cxSharedEditRepository()->MakeItem(ClassRef<TcxEditRepositoryItem>::Of<T>());
    }
};

TEST_F(TableItemTest, CellsUseOwnPropertiesThenTheRepositoryItemThenTheValueTypesDefault) {
    TTestTableView* view = NewView();
    TcxCustomGridTableItem* item = AddColumn(view, "Currency");
    // Taken from the registry before anything is changed, so the later comparisons are against the
    // very object that served the type at the start.
    TcxEditRepositoryItem* startDefault = editors::DefaultEditorsRegistry()->ItemForValueType(
        data::TcxCurrencyValueType::Class());
    EXPECT_EQ(item->PropertiesValue(), startDefault->Properties());
    EXPECT_EQ(item->LastUsedDefaultRepositoryItem(), startDefault);

    // Properties of the item's own outrank the default of its value type, and the item then
    // reports no default as last used.
    item->SetPropertiesClassName("TcxCalcEditProperties");
    EXPECT_EQ(item->PropertiesValue(), item->Properties());
    EXPECT_EQ(item->LastUsedDefaultRepositoryItem(), nullptr);

    TcxEditRepositoryItem* shared = MakeRepositoryItem<editors::TcxEditRepositoryTextItem>();
    // The repository item comes first, ahead of the item's own calc properties, which stay in
    // place underneath while it is set.
    item->SetRepositoryItem(shared);
    EXPECT_EQ(item->PropertiesValue(), shared->Properties());
    // The item still points at the shared one when it is freed. That reference has to clear
    // itself, and the calc properties kept underneath come back without being set again.
    platform::TObject::Free(shared);
    EXPECT_EQ(item->RepositoryItem(), nullptr);
    EXPECT_EQ(item->PropertiesValue(), item->Properties());

    // An empty class name drops the item's own properties. With no repository item left either,
    // the lookup falls through to the value type's default.
    item->SetPropertiesClassName("");
    EXPECT_EQ(item->Properties(), nullptr);
    EXPECT_EQ(item->PropertiesValue(), startDefault->Properties());

    // A default of its own for the type, then removed: the start-up
    // default comes back and no repository item is set.
    TcxEditRepositoryItem* ownDefault = MakeRepositoryItem<editors::TcxEditRepositoryCalcItem>();
    editors::DefaultEditorsRegistry()->RegisterItem(data::TcxCurrencyValueType::Class(), 5, ownDefault);
    // The type is emptied and named again because "Currency" is already held; naming it a second
    // time would be no change after the new default was registered.
    item->DataBinding()->SetValueType("");
    item->DataBinding()->SetValueType("Currency");
    EXPECT_EQ(item->PropertiesValue(), ownDefault->Properties());
    // Nothing is unregistered by hand: freeing the item is what has to take it out of the
    // registry.
    platform::TObject::Free(ownDefault);
    EXPECT_EQ(item->RepositoryItem(), nullptr);
    EXPECT_EQ(item->PropertiesValue(), startDefault->Properties());
}

TEST_F(TableItemTest, UnknownEditorAndValueTypeNamesAreRefusedAndChangeNothing) {
    TTestTableView* view = NewView();
    TcxCustomGridTableItem* item = AddColumn(view, "Currency");
    // The name is needed further down, where the error message has to say which item refused the
    // editor.
    item->SetName("FareColumn");
    item->SetPropertiesClassName("TcxCalcEditProperties");
    editors::TcxCustomEditProperties* own = item->Properties();
    // A try block is used in place of EXPECT_THROW because the message itself is examined. If
    // nothing is thrown, FAIL ends the test at once.
    try {
        item->SetPropertiesClassName("TcxRubleEditProperties");
        FAIL() << "an unknown editor was taken";
    } catch (const EcxGridError& e) {
        EXPECT_NE(std::string(e.Message()).find("TcxRubleEditProperties"), std::string::npos);
        EXPECT_NE(std::string(e.Message()).find("FareColumn"), std::string::npos);
    }
    // Pointers are compared, so a fresh properties object of the same class would not pass: the
    // refused name must leave the old object untouched.
    EXPECT_EQ(item->Properties(), own);
    EXPECT_EQ(item->PropertiesClassName(), "TcxCalcEditProperties");
    EXPECT_THROW(item->DataBinding()->SetValueType("Roubles"), EcxGridError);
    EXPECT_EQ(item->DataBinding()->ValueType(), "Currency");
    // An empty name is accepted, unlike an unknown one, and leaves the binding without a type.
    item->DataBinding()->SetValueType("");
    EXPECT_EQ(item->DataBinding()->ValueType(), "");
    // "String" counts as the default type, so naming it explicitly leaves nothing to store with
    // the form.
    item->DataBinding()->SetValueType("String");
    EXPECT_FALSE(item->DataBinding()->IsValueTypeStored());
}

TEST_F(TableItemTest, ACaptionFollowsItsDefaultUntilAnotherIsSetAndAnEmptyOneIsKeptWithTheForm) {
    TTestTableView* view = NewView();
    TcxCustomGridTableItem* item = AddColumn(view);
    // The column was added without a caption, so an empty text equals what it already shows and
    // does not count as an assignment.
    item->SetCaption("");
    EXPECT_FALSE(item->IsCaptionAssigned());
    item->SetCaption("Км");
    EXPECT_TRUE(item->IsCaptionAssigned());
    EXPECT_TRUE(item->IsCaptionStored());
    EXPECT_EQ(item->AlternateCaptionOrCaption(), "Км");
    // The alternate caption wins while it is set; the ordinary one stays behind it, as the filer
    // check below relies on.
    item->SetAlternateCaption("Расстояние");
    EXPECT_EQ(item->AlternateCaptionOrCaption(), "Расстояние");

    // Catches what the item declares for storing. Both overrides drop the readers and writers they
    // are given, so nothing reaches the stream, which is there just because the constructor wants
    // one.
    struct Filer : platform::TFiler {
        using TFiler::TFiler;
        void DefineProperty(const std::string& name, const platform::TReaderProc&, const platform::TWriterProc&,
                            bool hasData) override {
            // hasData is the item's own answer to whether the flag needs storing, and it is the
            // one thing kept from the call.
            if (name == "IsCaptionAssigned") stored = hasData;
        }
        void DefineBinaryProperty(const std::string&, const platform::TStreamProc&, const platform::TStreamProc&,
                                  bool) override {}
        bool stored = false;
    };
    platform::TMemoryStream stream;
    Filer named(stream);
    item->DefineProperties(&named);
    // With "Км" set, the text is stored and shows by itself that a caption was assigned, so the
    // extra flag is not needed.
    EXPECT_FALSE(named.stored);
    // This time the empty text replaces "Км" and so counts as assigned. An empty text cannot say
    // that on its own when the form is read back, hence the flag.
    item->SetCaption("");
    Filer empty(stream);
    item->DefineProperties(&empty);
    EXPECT_TRUE(empty.stored);
    EXPECT_EQ(item->Caption(), "");
}

// An item whose width is fixed by its class; the width test uses it to show that the minimum is
// then not applied.
class TFixedWidthItem : public platform::Derive<TFixedWidthItem, TcxCustomGridTableItem> {
public:
    using Derive::Derive;
    bool IsWidthFixed() const override { return true; }
};

TEST_F(TableItemTest, WidthsKeepToTheMinimumUnlessFixed) {
    TTestTableView* view = NewView();
    TcxCustomGridTableItem* item = AddColumn(view);
    EXPECT_EQ(item->Width(), 64);
    // Setting the default width of 64 again does not mark the width as assigned.
    item->SetWidth(64);
    EXPECT_FALSE(item->IsWidthAssigned());
    struct Case {
        int minWidth, width, expected;
    };
    // The minimum goes in first, so the width is checked against the new one: 5 under a minimum of
    // 20 becomes 20, 90 stays 90, -4 under a minimum of 0 becomes 0, and 30 under 50 becomes 50.
    for (const Case& c : {Case{20, 5, 20}, Case{20, 90, 90}, Case{0, -4, 0}, Case{50, 30, 50}}) {
        item->SetMinWidth(c.minWidth);
        item->SetWidth(c.width);
        EXPECT_EQ(item->Width(), c.expected) << c.minWidth << " " << c.width;
    }
    item->SetWidth(100);
    // The limit works in the other order too: raising the minimum above the current 100 lifts the
    // width to 120.
    item->SetMinWidth(120);
    EXPECT_EQ(item->Width(), 120);

    auto* fixed = new TFixedWidthItem(form);
    view->AddItem(fixed);
    // A fixed item takes 3 exactly as given.
    fixed->SetWidth(3);
    EXPECT_EQ(fixed->Width(), 3);
    EXPECT_TRUE(fixed->IsBeingSized());
    EXPECT_FALSE(fixed->IsSizable());
}

// Makes the top record a plain field, so a test can place it anywhere, even at -3, without
// scrolling a real view.
class TScrolledView : public platform::Derive<TScrolledView, TTestTableView> {
public:
    using Derive::Derive;
    int TopRecordIndex() override { return top; }
    int top = 0;
};

TEST_F(TableItemTest, BestFitMeasuresTheRecordsFromTheTopRecordUpToItsCount) {
    auto* view = new TScrolledView(form);
    view->AfterConstruction();
    view->SetControl(grid);
    grid->AddLevel()->SetGridView(view);
    TcxCustomGridTableItem* item = AddColumn(view);
    struct Case {
        int count, top, recordCount, first, last;
    };
    // A count of 0 takes in the whole set, 0 to 19, whatever the top record. A count of 5 from
    // record 10 gives 10 to 14; with 12 records the end is cut to 11, the last index, and a top of
    // -3 is taken as 0, giving 0 to 4.
    const Case cases[] = {
        {0, 10, 20, 0, 19}, {5, 10, 20, 10, 14}, {5, 10, 15, 10, 14}, {5, 10, 12, 10, 11}, {5, -3, 20, 0, 4},
    };
    for (const Case& c : cases) {
        view->ItemSettings().BestFitMaxRecordCount = c.count;
        view->top = c.top;
        view->GridDataController()->SetRecordCount(c.recordCount);
        // Starting at -1, an index no case expects, shows up a range that was left unwritten.
        int first = -1, last = -1;
        item->GetBestFitRecordRange(first, last);
        EXPECT_EQ(first, c.first) << c.count << " " << c.top << " " << c.recordCount;
        EXPECT_EQ(last, c.last) << c.count << " " << c.top << " " << c.recordCount;
    }
}

TEST_F(TableItemTest, BestFitOfACurrencyColumnMeasuresItsShownTextsWithoutMakingRecords) {
    TTestTableView* view = NewView();
    TcxCustomGridTableItem* fare = AddColumn(view, "Currency");
    TcxCustomGridTableItem* text = AddColumn(view);
    TcxGridDataController* controller = view->GridDataController();
    controller->SetRecordCount(3);
    // Currency values are whole numbers of ten-thousandths: 1234500 stands for 123.45, which is
    // what the text check below expects to see.
    const std::int64_t fares[] = {26800, 1234500, 150000};
    for (int i = 0; i < 3; ++i) {
        controller->SetValue(i, 0, Variant::FromCurrency(fares[i]));
        // The second column holds, as plain strings, the texts the first one shows. Equal fit
        // widths therefore mean that the currency column measured its formatted texts and not its
        // raw numbers.
        controller->SetValue(i, 1, Variant(controller->GetDisplayText(i, 0)));
    }
    EXPECT_EQ(controller->GetDisplayText(1, 1), "123,45р.");
    const int width = fare->FitWidth();
    EXPECT_EQ(width, text->FitWidth());
    EXPECT_EQ(view->TableViewData()->MadeRecordCount(), 0);
    // The texts are replaced in all three records, since a single long one left behind would keep
    // the column as wide as before.
    controller->SetValue(1, 1, Variant(std::string("2.68")));
    controller->SetValue(2, 1, Variant(std::string("2.68")));
    controller->SetValue(0, 1, Variant(std::string("2.68")));
    EXPECT_LT(text->FitWidth(), width);
    // The cap is below the fitted width, so applying the fit stores 30.
    fare->SetBestFitMaxWidth(30);
    fare->ApplyFitWidth();
    EXPECT_EQ(fare->Width(), 30);
}

TEST_F(TableItemTest, TurningFocusingOffMovesTheFocusToTheNextFocusableItemOrNone) {
    TTestTableView* view = NewView();
    TcxCustomGridTableItem* number = AddColumn(view, {}, "№");
    TcxCustomGridTableItem* name = AddColumn(view, {}, "Название");
    TcxCustomGridTableItem* distance = AddColumn(view, {}, "Км");
    // The first item is ruled out beforehand, so when the second gives up the focus the third is
    // the one candidate left.
    number->Options()->SetFocusing(false);
    name->Focus();
    name->Options()->SetFocusing(false);
    EXPECT_EQ(view->FocusedItem(), distance);
    distance->Options()->SetFocusing(false);
    EXPECT_EQ(view->FocusedItem(), nullptr);
    EXPECT_TRUE(name->IsHideable());
    // Hiding two of the three leaves the first as the last visible item, and that one may no
    // longer be hidden.
    name->SetVisible(false);
    distance->SetVisible(false);
    EXPECT_EQ(view->VisibleItemCount(), 1);
    EXPECT_FALSE(number->IsHideable());
}

TEST_F(TableItemTest, GroupingAnItemRemembersItsVisibilityAndSortingGoesToTheDataController) {
    TTestTableView* view = NewView();
    TcxCustomGridTableItem* name = AddColumn(view, {}, "Название");
    TcxCustomGridTableItem* distance = AddColumn(view, "Integer", "Км");
    // Hidden before it is grouped, so that the remembered visibility is false and cannot be
    // mistaken for that of an ordinary visible column.
    name->SetVisible(false);
    name->ChangeGroupIndex(0);
    EXPECT_EQ(name->GroupIndex(), 0);
    EXPECT_FALSE(name->WasVisibleBeforeGrouping());
    distance->ChangeSortOrder(data::TcxDataSortOrder::soDescending);
    // The sort index is 0 although another item is already grouped, so the grouped item takes up
    // no place in this numbering.
    EXPECT_EQ(distance->SortIndex(), 0);
    EXPECT_EQ(view->GridDataController()->ItemSortOrder(1), data::TcxDataSortOrder::soDescending);
    // An index of -1 takes the item out of the grouping again.
    name->ChangeGroupIndex(-1);
    EXPECT_EQ(view->GridDataController()->Groups().GroupingItemTotal(), 0);
}

// Sorting, grouping and best fit go through every record under the
// hourglass; the cursor comes back afterwards, also when a handler fails.
TEST_F(TableItemTest, LongChangesShowTheHourglassUntilTheyEnd) {
    TTestTableView* view = NewView();
    TcxCustomGridTableItem* name = AddColumn(view, "String", "Название");
    TcxGridDataController* controller = view->GridDataController();
    controller->SetRecordCount(3);
    const char* names[] = {"Школа", "Рынок", "Вокзал"};
    for (int i = 0; i < 3; ++i) controller->SetValue(i, 0, Variant(std::string(names[i])));
    platform::Screen->SetCursor(platform::crDefault);
    int underHourglass = 0, elsewhere = 0;
    bool fail = false;
    // Called from inside the work, it picks a counter by the cursor shown at that moment. The
    // count goes up before the throw, so a failing call is counted as well.
    auto seen = [&] {
        ++(platform::Screen->Cursor() == platform::crHourGlass ? underHourglass : elsewhere);
        if (fail) throw platform::Exception("no text");
    };
    controller->OnSortingChanged = [&](data::TcxCustomDataController*) { seen(); };
    controller->OnGroupingChanged = [&](data::TcxCustomDataController*) { seen(); };
    name->OnGetDataText = [&](TcxCustomGridTableItem*, int, std::string&) { seen(); };
    const struct {
        const char* change;
        std::function<void()> run;
    } changes[] = {
        {"best fit", [&] { name->ApplyFitWidth(); }},
        {"sort order", [&] { name->ChangeSortOrder(data::TcxDataSortOrder::soDescending); }},
        {"grouping", [&] { name->ChangeGroupIndex(0); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        underHourglass = elsewhere = 0;
        c.run();
        // At least one call has to arrive under the hourglass; without that, a zero in the other
        // counter would prove nothing.
        EXPECT_GT(underHourglass, 0);
        EXPECT_EQ(elsewhere, 0);
        EXPECT_EQ(platform::Screen->Cursor(), platform::crDefault);
    }
    // Ungrouping comes before the failure is switched on, because a grouping change runs the same
    // handler and would throw here, outside the expectation.
    name->ChangeGroupIndex(-1);
    fail = true;
    EXPECT_THROW(name->ApplyFitWidth(), platform::Exception);
    EXPECT_EQ(platform::Screen->Cursor(), platform::crDefault);
    // The handlers hold references to this test's locals, while the view hangs on the fixture and
    // outlives them, so they are taken off before the test returns.
    controller->OnSortingChanged = nullptr;
    controller->OnGroupingChanged = nullptr;
    name->OnGetDataText = nullptr;
}

// A column deleted while the form is designed leaves the designer's
// selection; its siblings stay selected.
TEST_F(TableItemTest, ADeletedColumnLeavesTheDesignersSelection) {
    // A designer reduced to a list of pointers in selection order. Objects are compared by address
    // and not touched, so a deleted one is harmless to look for.
    struct TDesigner : IcxGridDesigner {
        bool IsObjectSelected(platform::TObject* object) override { return std::ranges::count(selection, object); }
        void SelectObject(platform::TObject* object, bool clearSelection) override {
            if (clearSelection) selection.clear();
            selection.push_back(object);
        }
        void SelectObjects(const std::vector<platform::TObject*>& objects) override { selection = objects; }
        void UnselectObject(platform::TObject* object) override { std::erase(selection, object); }
        std::vector<platform::TObject*> selection;
    } designer;
    TTestTableView* view = NewView();
    TcxCustomGridTableItem* name = AddColumn(view, "String", "Название");
    TcxCustomGridTableItem* fare = AddColumn(view, "Currency", "Тариф");
    grid->SetDesigning(true, false);
    view->SetDesigning(true, false);
    SetGridDesigner(grid, &designer);
    designer.selection = {name, fare};
    // The grid has to tell the designer by itself that the column is going; the test does not
    // unselect it.
    platform::TObject::Free(name);
    EXPECT_EQ(designer.selection, std::vector<platform::TObject*>{fare});
    // The designer is a local of this test, so the grid has to let go of it before it goes out of
    // scope.
    SetGridDesigner(grid, nullptr);
}

}  // namespace
}  // namespace grid::testing
