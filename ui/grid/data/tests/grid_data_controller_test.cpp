// The grid's data controller: stored data, focus and record changes, and
// the display texts it takes from the items' editors.
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/grid/data/grid_data_changes.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/tests/table_view_test_support.h"

namespace grid::testing {
namespace {

using platform::Variant;

// Records whether "Data" would be written and keeps its procedures.
class TRecordingFiler : public platform::TFiler {
public:
    explicit TRecordingFiler(platform::TStream& stream) : TFiler(stream) {}
    // Ordinary properties are ignored, so the names list holds binary properties only.
    void DefineProperty(const std::string&, const platform::TReaderProc&, const platform::TWriterProc&,
                        bool) override {}
    // The procedures are copied, which lets a test run the writer by hand after DefineProperties
    // has returned.
    void DefineBinaryProperty(const std::string& name, const platform::TStreamProc& read,
                              const platform::TStreamProc& write, bool hasData) override {
        names.push_back(name);
        stored = hasData;
        reader = read;
        writer = write;
    }
    std::vector<std::string> names;
    bool stored = false;
    platform::TStreamProc reader, writer;
};

class GridDataControllerTest : public TableViewTest {};

TEST_F(GridDataControllerTest, DataIsStoredFromOneRecordAndReadBackAtTheEndOfLoading) {
    TTestTableView* view = NewView();
    AddColumn(view, {}, "Название");
    TcxGridDataController* controller = view->GridDataController();
    platform::TMemoryStream stream;
    TRecordingFiler empty(stream);
    controller->DefineProperties(&empty);
    ASSERT_EQ(empty.names, std::vector<std::string>{"Data"});
    // The property is defined even with no records, but with hasData false; one record is enough
    // to turn it true.
    EXPECT_FALSE(empty.stored);

    controller->SetRecordCount(1);
    controller->SetValue(0, 0, Variant(std::string("Автовокзал")));
    TRecordingFiler one(stream);
    controller->DefineProperties(&one);
    EXPECT_TRUE(one.stored);
    one.writer(stream);

    TTestTableView* copy = NewView();
    AddColumn(copy);
    // The writer left the position behind its last byte, and reading starts at the current
    // position.
    stream.SetPosition(0);
    // Reading only keeps the bytes: the count stays 0 until LoadedFromForm turns them into records
    // and lets the kept bytes go.
    copy->GridDataController()->ReadData(stream);
    EXPECT_EQ(copy->GridDataController()->RecordCount(), 0);
    copy->GridDataController()->LoadedFromForm();
    EXPECT_FALSE(copy->GridDataController()->HasLoadedData());
    ASSERT_EQ(copy->GridDataController()->RecordCount(), 1);
    EXPECT_EQ(copy->GridDataController()->GetValue(0, 0).ToString(), "Автовокзал");
}

TEST_F(GridDataControllerTest, AViewKeepsItsRecordsWithTheFormAndLoadsThemWhenLoaded) {
    TTestTableView* view = NewView();
    AddColumn(view, {}, "Название");
    AddColumn(view, "Currency", "Тариф");
    TcxGridDataController* controller = view->GridDataController();
    controller->SetRecordCount(2);
    // Record 0 is left without values, so the checks on record 1 also show that records come back
    // at their own index.
    controller->SetValue(1, 0, Variant(std::string("Рынок")));
    // A currency is an integer scaled by 10,000: 26800 is 2.68, shown as "2,68р.".
    controller->SetValue(1, 1, Variant::FromCurrency(26800));
    platform::TMemoryStream stream;
    {
        platform::TWriter writer(stream);
        writer.WriteProperties(view);
    }
    TTestTableView* copy = NewView();
    AddColumn(copy);
    AddColumn(copy, "Currency");
    stream.SetPosition(0);
    {
        platform::TReader reader(stream);
        reader.ReadProperties(copy);
    }
    // No form loads this view, so the test calls Loaded itself; the rows are looked at only after
    // it.
    copy->Loaded();
    ASSERT_EQ(copy->GridDataController()->RecordCount(), 2);
    EXPECT_EQ(copy->GridDataController()->GetDisplayText(1, 0), "Рынок");
    EXPECT_EQ(copy->GridDataController()->GetDisplayText(1, 1), "2,68р.");
}

TEST_F(GridDataControllerTest, AStoredSizeOutsideTheBytesLeftIsRefusedKeepingWhatWasRead) {
    TTestTableView* view = NewView();
    AddColumn(view);
    TcxGridDataController* controller = view->GridDataController();
    platform::TMemoryStream good;
    // A size of zero with nothing after it is valid data: it counts as loaded and later gives no
    // records.
    good.WriteValue<std::int32_t>(0);
    good.SetPosition(0);
    controller->ReadData(good);
    ASSERT_TRUE(controller->HasLoadedData());

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // The size is a 32-bit integer, low byte first. "no size" has two of its four bytes,
    // "negative" is -1, "beyond the end" asks for 5 bytes where 4 follow, and "far beyond" is
    // 2147483647, which would overflow a 32-bit sum of position and size.
    const Case cases[] = {
        {"no size", {1, 0}},
        {"negative", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2}},
        {"beyond the end", {5, 0, 0, 0, 1, 2, 3, 4}},
        {"far beyond", {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TMemoryStream bad;
        bad.WriteBuffer(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()));
        bad.SetPosition(0);
        EXPECT_THROW(controller->ReadData(bad), platform::EReadError);
        // A refused read throws before it touches what the good stream left, so the load below
        // still works from that empty data.
        EXPECT_TRUE(controller->HasLoadedData());
    }
    controller->LoadedFromForm();
    EXPECT_EQ(controller->RecordCount(), 0);
}

TEST_F(GridDataControllerTest, ADataChangeDropsTheRecordChangesQueuedForTheRecordsItFrees) {
    TTestTableView* view = NewView();
    AddColumn(view, {}, "Название");
    TcxGridDataController* controller = view->GridDataController();
    controller->SetRecordCount(5);
    // Invalidate queues a repaint only for a record that is laid out, so without this step nothing
    // would be pending below.
    LayOut(view, 0, 4);
    TcxCustomGridRecord* before = view->TableViewData()->Records(2);
    grid->BeginUpdate();
    before->Invalidate();
    before->Invalidate(view->Items(0));
    // The whole record and one cell of it are two separate changes, although both name the same
    // record.
    EXPECT_EQ(grid->PendingChangeCount(), 2);
    // The new count frees every record object, and the two queued changes still name one of them.
    controller->SetRecordCount(3);
    // This makes a new object for row 2. It may even get the address of the freed one, so a
    // pointer alone cannot tell whether a queued change is still valid; the generation can.
    EXPECT_NE(view->TableViewData()->Records(2), nullptr);
    EXPECT_EQ(view->TableViewData()->MadeRecordCount(), 1);
    grid->EndUpdate();
    EXPECT_TRUE(view->repaints.empty());

    LayOut(view, 0, 2);
    grid->BeginUpdate();
    view->TableViewData()->Records(1)->Invalidate();
    view->TableViewData()->Records(1)->Invalidate();
    grid->EndUpdate();
    // Two equal changes within one lock end as a single repaint.
    EXPECT_EQ(view->repaints, std::vector<std::string>{"1"});
}

TEST_F(GridDataControllerTest, TwoFocusMovesInOneLockReportOneMoveToTheLastRecordAndRepaintIt) {
    TTestTableView* view = NewView();
    AddColumn(view);
    TcxGridDataController* controller = view->GridDataController();
    controller->SetRecordCount(6);
    controller->ChangeFocusedRowIndex(0);
    LayOut(view, 0, 5);
    std::vector<std::pair<int, int>> events;
    // The handler is set after row 0 got the focus, so that first move is not among the events.
    view->OnFocusedRecordChanged = [&](TcxCustomGridView*, TcxCustomGridRecord* previous, TcxCustomGridRecord* focused,
                                       bool) {
        events.emplace_back(previous ? previous->Index() : -1, focused ? focused->Index() : -1);
    };
    view->repaints.clear();
    grid->BeginUpdate();
    controller->ChangeFocusedRowIndex(2);
    controller->ChangeFocusedRowIndex(4);
    grid->EndUpdate();
    // Row 2 had the focus only inside the lock, so it is neither reported nor repainted: the one
    // event goes from 0 to 4, and just those two rows are drawn again.
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{0, 4}}));
    EXPECT_EQ(view->repaints, (std::vector<std::string>{"0", "4"}));
}

TEST_F(GridDataControllerTest, ACurrencyColumnShowsSearchesAndGroupsByItsEditorsText) {
    TTestTableView* view = NewView();
    TcxCustomGridTableItem* fare = AddColumn(view, "Currency", "Тариф");
    TcxGridDataController* controller = view->GridDataController();
    controller->SetRecordCount(3);
    controller->SetValue(0, 0, Variant::FromCurrency(26800));
    controller->SetValue(1, 0, Variant::FromCurrency(150000));
    controller->SetValue(2, 0, Variant::FromCurrency(26800));
    const std::string shown = controller->GetDisplayText(0, 0);
    EXPECT_EQ(shown, "2,68р.");
    EXPECT_EQ(fare->ValueDisplayText(controller->GetValue(0, 0)), shown);
    EXPECT_TRUE(controller->DisplayTextOverridden(0));
    EXPECT_EQ(view->TableViewData()->Records(1)->GetDisplayText(0), "15,00р.");
    // The search runs over the editor's text: "15,0" is the start of "15,00р." in row 1, which
    // then takes the focus.
    EXPECT_TRUE(controller->Locate(0, "15,0"));
    EXPECT_EQ(controller->FocusedRowIndex(), 1);
    fare->ChangeGroupIndex(0);
    std::string groupText;
    // A currency column has no date ranges, so the group text falls back to the editor's text for
    // the value.
    view->TableViewData()->GetGroupingDisplayText(0, 0, druGrouping, groupText);
    EXPECT_EQ(groupText, "2,68р.");
}

}  // namespace
}  // namespace grid::testing
