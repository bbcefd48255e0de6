// The manual suburban editor and the grid mechanics it shares with the
// other editors with stops: the stop count and the shapes it gives the
// grids, typed fares checked and rounded, re-rounding, the blank cells'
// focus and editing rules, the stored fare order, the money text of the
// cells, the changed flags and the Enter rule of the grids.
#include <gtest/gtest.h>

#include <optional>

#include "app/form_prigorod.h"
#include "app/march_forms.h"
#include "app/tests/app_fixture.h"
#include "platform/rtl/variant.h"
#include "platform/user/keys.h"
#include "routes/march_data.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/mask_edit.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/data_cell_view_info.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/table/table_view_info.h"
#include "ui/grid/view/grid_site.h"

namespace app_test {
namespace {

using namespace platform;
using routes::Currency;
using grid::TcxGridTableView;

// One ruble in Currency units. Currency is a scaled whole number, so kopecks are written as a
// fraction of this: 45 * Rub / 100 is 45 kopecks.
constexpr Currency Rub = platform::CurrencyScale;

// Each test gets its own empty suburban editor, and the helpers drive it through the same edit
// boxes, data controllers and validate handlers that the window uses. Stops, rows and columns are
// counted from 0 in the helpers, while the grid labels count stops from 1.
class FormPrigorodTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartWithFrame();
        form = static_cast<app::TFormPrigorod*>(app::CreateMarchForm(routes::mkPrigorod));
        Pump();
    }
    void TearDown() override {
        // The fixture owns the form and frees whatever `form` points to. A test that frees it
        // early has to put another form, or null, in its place, or it would be freed twice.
        if (form) {
            form->SetModified(false);
            TObject::Free(form);
            Pump();
        }
        AppTest::TearDown();
    }

    // An empty count is passed as an empty Variant, not as an empty string, so it stands for a
    // cleared box. The value is set directly; the range check of typed counts has its own test,
    // which calls OnValidate.
    void SetStops(const std::string& count) { form->EditKolOst->SetEditValue(count.empty() ? Variant() : Variant(count)); }
    void SetOkrug(int index) { form->ComboBoxOkrug->SetItemIndex(index); }
    void SetName(int stop, const std::string& name) {
        form->ViewNameOst->DataController()->SetValue(stop, form->ColNameOstName->Index(), Variant(name));
    }
    std::string Name(int stop) {
        const Variant v = form->ViewNameOst->DataController()->GetValue(stop, form->ColNameOstName->Index());
        // A stop without a name may hold a value that is not a string; it is reported as "" so
        // that tests can compare it like any name.
        return v.IsStr() ? v.ToString() : std::string();
    }
    // A fare typed into cell (r, c) as the in-place editor hands it over:
    // the cell is focused, editing asked for and the input validated. The
    // error text, "refused" when editing is not allowed.
    std::string TypeFare(TcxGridTableView* view, int row, int column, const std::string& text) {
        // The row is focused before the column because the columns that accept focus depend on the
        // row: in row 1 the first fare cell is column 2, in row 2 it is column 3.
        view->DataController()->ChangeFocusedRowIndex(row);
        grid::TcxGridColumn* item = view->ColumnAt(column);
        view->SetFocusedItem(item);
        if (!view->DoEditing(item)) return "refused";
        Variant value(text);
        std::string error;
        bool rejected = false;
        // Nothing in this helper writes `value` into the cell. A fare that Fare() finds afterwards
        // was put there by the validate handler, so checking the cell also checks that the handler
        // stores what it accepts, already rounded.
        item->Properties()->OnValidate(item, value, error, rejected);
        return rejected ? error : std::string();
    }
    // A blank cell gives nullopt, which differs from a stored fare of 0.
    static std::optional<Currency> Fare(TcxGridTableView* view, int row, int column) {
        return app::TStopGridForm::FareCell(view, row, column);
    }

    app::TFormPrigorod* form = nullptr;
};

// With n stops a matrix has n - 1 rows, "от 1" to "от n-1", and n columns: the label column and
// "до 2" to "до n". Five stops give 4 rows and 5 columns. Row r and column c stand for the trip
// from stop r + 1 to stop c + 1, so only cells with c > r hold fares.
TEST_F(FormPrigorodTest, TheStopCountShapesTheStopGridAndBothMatrices) {
    struct Case {
        const char* count;
        int stops;
    };
    // All counts are set on the same form, so the grids grow and shrink between cases. The empty
    // count comes last and has to take away the 63 stops left by the case before it.
    for (const Case& c : {Case{"5", 5}, Case{"2", 2}, Case{"63", 63}, Case{"", 0}}) {
        SCOPED_TRACE(c.count);
        SetStops(c.count);
        EXPECT_EQ(form->GetOstRowCount(), c.stops);
        for (TcxGridTableView* view : {form->ViewTarif, form->ViewBagag}) {
            EXPECT_EQ(view->DataController()->RecordCount(), c.stops ? c.stops - 1 : 0);
            EXPECT_EQ(view->ColumnTotal(), c.stops);
            EXPECT_EQ(view->GridControl()->Enabled(), c.stops > 0);
        }
        // Without stops there are no rows or columns to look at, and the indexes below, such as
        // stops - 2, would be negative.
        if (c.stops == 0) continue;
        // Column 0 of the stop grid holds the stop's number counted from 1, so the last row shows
        // the count itself.
        EXPECT_EQ(form->ViewNameOst->DataController()->GetValue(c.stops - 1, 0).ToInt64(), c.stops);
        TcxGridTableView* view = form->ViewTarif;
        EXPECT_EQ(view->DataController()->GetValue(0, 0).ToString(), "от 1");
        EXPECT_EQ(view->DataController()->GetValue(c.stops - 2, 0).ToString(), "от " + std::to_string(c.stops - 1));
        EXPECT_EQ(view->ColumnAt(1)->Caption(), "до 2");
        EXPECT_EQ(view->ColumnAt(c.stops - 1)->Caption(), "до " + std::to_string(c.stops));
        EXPECT_EQ(view->ColumnAt(c.stops - 1)->Width(), app::FareColumnWidth);
        EXPECT_EQ(view->ColumnAt(0)->Width(), app::FareColumnWidth);
    }
}

// A matrix is shaped in one update: every column ends with its value type
// and band, the visible columns in their bands' order, and a fare stored in
// any column reads back as money.
TEST_F(FormPrigorodTest, EachShapeLeavesEveryMatrixColumnTypedPlacedAndInOrder) {
    struct Case {
        const char* from;
        const char* to;
        int stops;
    };
    for (const Case& c : {Case{"", "63", 63}, Case{"5", "63", 63}, Case{"63", "5", 5}, Case{"2", "3", 3}}) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // The starting shape is set explicitly, so each case tests one known step, whatever shape
        // the case before it left.
        SetStops(c.from);
        SetStops(c.to);
        for (TcxGridTableView* view : {form->ViewTarif, form->ViewBagag}) {
            ASSERT_EQ(view->ColumnTotal(), c.stops);
            ASSERT_EQ(view->VisibleItemCount(), c.stops);
            for (int i = 0; i < c.stops; ++i) {
                SCOPED_TRACE(i);
                auto* column = static_cast<grid::TcxGridBandedColumn*>(view->ColumnAt(i));
                // Column 0 carries the "от" labels, so it is text in a band of its own; the others
                // hold money and share band 1.
                EXPECT_EQ(column->DataBinding()->ValueType(), i == 0 ? "String" : "Currency");
                EXPECT_EQ(column->Position()->BandIndex(), i == 0 ? 0 : 1);
                EXPECT_EQ(column->VisibleIndex(), i);
            }
            // 123 rubles 45 kopecks. No rounding has been chosen and SetFareCell bypasses the
            // typed-input check, so the exact amount has to come back. Row 0 is used because its
            // last column is a fare cell at any size from two stops up.
            const Currency fare = 123 * Rub + 45 * Rub / 100;
            app::TStopGridForm::SetFareCell(view, 0, c.stops - 1, fare);
            EXPECT_EQ(Fare(view, 0, c.stops - 1), std::optional<Currency>(fare));
            // Blanked again because the form is shared by the cases, and a fare left here could be
            // carried into the next shape.
            app::TStopGridForm::SetFareCell(view, 0, c.stops - 1, std::nullopt);
        }
    }
}

TEST_F(FormPrigorodTest, TheStopCountTakesTwoToSixtyThree) {
    const std::string range = "Ошибка ввода: Значение поля \"Количество остановок\" должно быть от 2 до 63";
    struct Case {
        const char* typed;
        bool accepted;
    };
    // Both ends of the range are tested together with their neighbours 1 and 64. An empty box is
    // accepted, as it means that no count is given yet.
    for (const Case& c : {Case{"2", true}, Case{"63", true}, Case{"1", false}, Case{"64", false}, Case{"0", false},
                          Case{"", true}}) {
        SCOPED_TRACE(c.typed);
        Variant value{std::string(c.typed)};
        std::string error;
        bool rejected = false;
        // The handler is called directly, so a refused count never reaches the grids.
        form->EditKolOst->Properties()->OnValidate(form->EditKolOst, value, error, rejected);
        EXPECT_EQ(rejected, !c.accepted);
        EXPECT_EQ(error, c.accepted ? "" : range);
    }
}

TEST_F(FormPrigorodTest, TypedFaresAreRoundedAndBoundedByTheRouteRounding) {
    SetStops("5");
    SetOkrug(1);  // "До 10р"
    struct Case {
        const char* typed;
        std::optional<Currency> stored;
    };
    // The cases run in order on one cell, each starting from the fare the one before it left. With
    // rounding to 10 rubles a half goes up: 15 becomes 20, while 14,99 becomes 10. The largest
    // fare is 65535 * 10 = 655350; 655355 is above it and is refused. Empty text then clears the
    // cell.
    const Case cases[] = {
        {"12,34", 10 * Rub}, {"15", 20 * Rub}, {"14,99", 10 * Rub}, {"0", 0},
        // Refused, the cell keeps the fare it had.
        {"655350", 655350 * Rub}, {"655355", 655350 * Rub}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string error = TypeFare(form->ViewBagag, 1, 3, c.typed);
        const bool tooLarge = std::string(c.typed) == "655355";
        EXPECT_EQ(error, tooLarge ? "Ошибка ввода: Значение поля таблицы \"Cтоимость...\" вышло за диапазон" : "");
        EXPECT_EQ(Fare(form->ViewBagag, 1, 3), c.stored);
        // The same cell of the passenger matrix stays blank, which shows that the two matrices do
        // not share their fares.
        EXPECT_EQ(Fare(form->ViewTarif, 1, 3), std::nullopt);
    }
    EXPECT_TRUE(form->GridChanged(form->ViewBagag) || !form->GridChanged(form->ViewTarif));
}

TEST_F(FormPrigorodTest, ChangingTheRoundingReroundsEveryFareAndRaisesTheMaximum) {
    SetStops("4");
    SetOkrug(0);  // "До 1р"
    // The largest fare is 65535 times the rounding unit: 65535 rubles when rounding to 1, and
    // 6553500 when rounding to 100.
    EXPECT_EQ(form->MarchData->MaxTarif, 65535 * Rub);
    EXPECT_EQ(TypeFare(form->ViewTarif, 0, 1, "149"), "");
    EXPECT_EQ(TypeFare(form->ViewTarif, 0, 3, "65535"), "");
    EXPECT_EQ(TypeFare(form->ViewBagag, 2, 3, "12,6"), "");
    EXPECT_EQ(Fare(form->ViewBagag, 2, 3), 13 * Rub);
    SetOkrug(3);  // "До 100р"
    EXPECT_EQ(form->MarchData->MaxTarif, 6553500 * Rub);
    // Stored fares are rounded again from their current values: 149 goes to 100, 65535 to 65500,
    // and the baggage fare of 13, itself rounded from 12,6, goes to 0.
    EXPECT_EQ(Fare(form->ViewTarif, 0, 1), 100 * Rub);
    EXPECT_EQ(Fare(form->ViewTarif, 0, 3), 65500 * Rub);
    // A fare rounded down to nothing stays in the cell as 0; it does not turn into a blank.
    EXPECT_EQ(Fare(form->ViewBagag, 2, 3), 0);
    // A cell that was blank before the change stays blank and gets no 0.
    EXPECT_EQ(Fare(form->ViewTarif, 1, 2), std::nullopt);
}

TEST_F(FormPrigorodTest, WithoutARoundingTypedFaresAreKeptUntilOneIsChosen) {
    SetStops("3");
    ASSERT_EQ(form->ComboBoxOkrug->ItemIndex(), -1);
    EXPECT_EQ(TypeFare(form->ViewTarif, 0, 1, "12,345"), "");
    // With no rounding chosen the fare is still brought to whole kopecks, half up: 12,345 is
    // stored as 12,35.
    EXPECT_EQ(Fare(form->ViewTarif, 0, 1), 1235 * Rub / 100);
    EXPECT_EQ(TypeFare(form->ViewTarif, 0, 2, "6553500"), "");
    EXPECT_EQ(Fare(form->ViewTarif, 0, 2), 6553500 * Rub);
    // Until a rounding is chosen the limit is 6553500, the same as for "До 100р". One kopeck more
    // is refused and the cell stays blank.
    EXPECT_NE(TypeFare(form->ViewTarif, 1, 2, "6553500,01"), "");
    EXPECT_EQ(Fare(form->ViewTarif, 1, 2), std::nullopt);
    SetOkrug(1);
    EXPECT_EQ(Fare(form->ViewTarif, 0, 1), 10 * Rub);
    // Choosing a rounding only rounds. 6553500 is above the 655350 that can be typed with "До
    // 10р", yet it is neither cut down nor cleared, and as a multiple of 10 it does not change.
    EXPECT_EQ(Fare(form->ViewTarif, 0, 2), 6553500 * Rub);
}

TEST_F(FormPrigorodTest, ReshapingKeepsNamesAndFaresAmongTheStopsLeft) {
    SetStops("5");
    SetOkrug(0);
    for (int i = 0; i < 5; ++i) SetName(i, "Остановка " + std::to_string(i + 1));
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 5; ++c) {
            // Each fare spells its own cell, so a value that moved would be noticed: row 2, column
            // 4 holds 24 for passengers and 124 for baggage.
            ASSERT_EQ(TypeFare(form->ViewTarif, r, c, std::to_string(10 * r + c)), "");
            ASSERT_EQ(TypeFare(form->ViewBagag, r, c, std::to_string(100 + 10 * r + c)), "");
        }
    // Shrinking to 3 stops drops what belongs to stops 4 and 5; growing back to 5 must give blanks
    // there, not the old values.
    SetStops("3");
    SetStops("5");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Name(i), i < 3 ? "Остановка " + std::to_string(i + 1) : "") << i;
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 5; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            // Fare cells have c > r, so c < 3 also puts the row within the smaller matrix. The
            // trips 1-2, 1-3 and 2-3 are the ones that survive.
            const bool kept = c < 3;
            EXPECT_EQ(Fare(form->ViewTarif, r, c), kept ? std::optional<Currency>((10 * r + c) * Rub) : std::nullopt);
            EXPECT_EQ(Fare(form->ViewBagag, r, c),
                      kept ? std::optional<Currency>((100 + 10 * r + c) * Rub) : std::nullopt);
        }
    // The row labels are filled in anew when the matrix grows back.
    EXPECT_EQ(form->ViewTarif->DataController()->GetValue(3, 0).ToString(), "от 4");
}

TEST_F(FormPrigorodTest, BlankCellsTakeNeitherFocusNorEditing) {
    SetStops("4");
    SetOkrug(0);
    TcxGridTableView* view = form->ViewTarif;
    // Row 1 has its fares in columns 2 and 3. Column 1 lies on the diagonal, so asking for it ends
    // on column 2, the row's first fare cell.
    view->DataController()->ChangeFocusedRowIndex(1);
    struct Case {
        int focused;
        int expected;  // -1: none
    };
    for (const Case& c : {Case{3, 3}, Case{2, 2}, Case{1, 2}}) {
        SCOPED_TRACE(c.focused);
        // Focus is cleared first, so the result depends on the column asked for and not on where
        // the case before it ended.
        view->SetFocusedItem(nullptr);
        view->SetFocusedItem(view->ColumnAt(c.focused));
        ASSERT_NE(view->FocusedItem(), nullptr);
        EXPECT_EQ(view->FocusedItem()->Index(), c.expected);
    }
    // The label column is never focused.
    view->SetFocusedItem(view->ColumnAt(0));
    // The last case left the focus in column 2, and asking for the label column does not take it
    // away.
    EXPECT_EQ(view->FocusedItem(), view->ColumnAt(2));
    // The last row's only fare cell is its last column: a blank one before
    // it moves the focus there, the label column keeps none.
    view->DataController()->ChangeFocusedRowIndex(2);
    view->SetFocusedItem(nullptr);
    view->SetFocusedItem(view->ColumnAt(2));
    ASSERT_NE(view->FocusedItem(), nullptr);
    EXPECT_EQ(view->FocusedItem()->Index(), 3);
    // Moving the focus to a fare cell does not make the blank one editable: TypeFare asks to edit
    // the column it was given, and that is refused.
    for (int c : {1, 2}) EXPECT_EQ(TypeFare(view, 2, c, "5"), "refused") << c;
    EXPECT_EQ(TypeFare(view, 2, 3, "5"), "");
}

TEST_F(FormPrigorodTest, FaresAreStoredPassengerAndBaggageSideBySideRowByRow) {
    SetStops("4");
    SetOkrug(0);
    form->EditNumMarch->SetEditValue(Variant(std::string("12А")));
    form->ComboBoxTypJest->SetItemIndex(1);
    for (int r = 0; r < 3; ++r)
        for (int c = r + 1; c < 4; ++c) {
            // The passenger fare spells its two stops counted from 1: row 1, column 3 is the trip
            // 2-4 and gets 24. The baggage fare is r + c, here 4.
            ASSERT_EQ(TypeFare(form->ViewTarif, r, c, std::to_string(10 * (r + 1) + c + 1)), "");
            // The baggage fare of the trip 2-3 is left blank on purpose, to show how an empty cell
            // is stored.
            if (!(r == 1 && c == 2)) {
                ASSERT_EQ(TypeFare(form->ViewBagag, r, c, std::to_string(r + c)), "");
            }
        }
    for (int i = 0; i < 4; ++i) SetName(i, "Ост " + std::to_string(i + 1));
    ASSERT_TRUE(form->FormToData());
    // (r, c) pairs row by row: passenger, then baggage; an empty cell is -1.
    const std::vector<long double> expected = {12, 1, 13, 2, 14, 3, 23, -1, 24, 4, 34, 5};
    EXPECT_EQ(form->MarchData->Tarifs, expected);
    // This refers into the form's own route data and is valid only until the form is freed below;
    // the header is copied into `march` before that.
    const routes::TMarchHeader& h = form->MarchData->Header;
    EXPECT_EQ(h.KolOst, 4);
    EXPECT_EQ(h.Okrug, 0);
    EXPECT_EQ(h.TypJest, 1);
    EXPECT_EQ(form->MarchData->OstName(3), "Ост 4");

    // A file built by hand reads back into the same cells.
    routes::TMarchData march(routes::mkPrigorod);
    march.Header = h;
    march.Osts = form->MarchData->Osts;
    march.Tarifs = expected;
    march.FileName = Path("hand.mrc");
    ASSERT_TRUE(march.SaveToFile());
    form->SetModified(false);
    // `form` is given a new editor right away, so TearDown frees that one, and the values checked
    // next can only have come from the file.
    TObject::Free(form);
    form = static_cast<app::TFormPrigorod*>(app::CreateMarchForm(routes::mkPrigorod));
    ASSERT_TRUE(form->OpenFile(Path("hand.mrc")));
    EXPECT_EQ(form->GetOstRowCount(), 4);
    EXPECT_EQ(Fare(form->ViewTarif, 1, 3), 24 * Rub);
    EXPECT_EQ(Fare(form->ViewBagag, 1, 3), 4 * Rub);
    // The stored -1 comes back as a blank cell, not as a fare.
    EXPECT_EQ(Fare(form->ViewBagag, 1, 2), std::nullopt);
    EXPECT_EQ(Name(2), "Ост 3");
    EXPECT_EQ(form->ComboBoxOkrug->ItemIndex(), 0);
    // Filling the grids from a file must not count as a change by the user.
    EXPECT_FALSE(form->IsModified());
    // Collecting the data again without touching anything gives the same list, so reading and
    // storing use one order.
    ASSERT_TRUE(form->FormToData());
    EXPECT_EQ(form->MarchData->Tarifs, expected);
}

TEST_F(FormPrigorodTest, FareCellsShowTheProgramsMoneyText) {
    SetStops("3");
    SetOkrug(0);
    ASSERT_EQ(TypeFare(form->ViewTarif, 0, 1, "1234"), "");
    // 26800 is 2,68 rubles in Currency units. It is written straight to the data controller
    // because a typed 2,68 would be rounded to 3 rubles here.
    form->ViewTarif->DataController()->SetValue(0, 2, Variant::FromCurrency(26800));
    grid::TcxGridDataController* data = form->ViewTarif->GridDataController();
    EXPECT_EQ(data->GetDisplayText(0, 2), "2,68р");
    // The thousands are parted by a no-break space (U+00A0), so an ordinary space in the expected
    // text would not match.
    EXPECT_EQ(data->GetDisplayText(0, 1), "1\u00A0234,00р");
    // A blank cell shows nothing, not "0,00р".
    EXPECT_EQ(data->GetDisplayText(1, 1), "");
}

// The pixels a matrix cell shows on the screen: its area in screen
// coordinates, empty when the cell is not laid out.
TRect CellOnScreen(TcxGridTableView* view, int row, int column) {
    auto* info = static_cast<grid::TcxCustomGridTableViewInfo*>(view->ViewInfo());
    grid::TcxCustomGridRecordViewInfo* record =
        info->RecordsViewInfo()->GetRecordViewInfo(view->TableViewData()->Records(row));
    grid::TcxGridTableDataCellViewInfo* cell =
        record ? record->GetCellViewInfoOfColumn(view->ColumnAt(column)) : nullptr;
    // The record or the cell may be missing when it is not laid out. Callers have to check the
    // size of the area first, because counting pixels in an empty one gives 0 and would satisfy a
    // test that expects no colour.
    if (!cell) return {};
    const TRect r = cell->TextAreaBounds();
    const TPoint topLeft = view->Site()->ClientToScreen({r.Left, r.Top});
    return {topLeft.X, topLeft.Y, topLeft.X + r.Width(), topLeft.Y + r.Height()};
}

// The screen's pixels (0xRRGGBB) counted in an area by a test of colour.
struct TPixels {
    // The screen is composed once, here. Later changes do not show in `pixels`, so a test that
    // scrolls or repaints needs a new object.
    explicit TPixels(const HeadlessBackend& screen) : width(screen.width()), pixels(screen.ComposeScreen()) {}
    template <class Test>
    int Count(const TRect& area, Test test) const {
        int count = 0;
        // Right and Bottom are not part of the area. Nothing is clipped, so the area must lie
        // wholly on the screen.
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                count += test(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x] & 0xFFFFFF);
        return count;
    }
    int Of(const TRect& area, std::uint32_t colour) const {
        return Count(area, [colour](std::uint32_t p) { return p == colour; });
    }
    int Red(const TRect& area) const {
        return Count(area, [](std::uint32_t p) {
            // Red here needs a red part above 180 and Dark one below 100, so no pixel counts as
            // both. The limits leave room for the shades of smoothed letter edges.
            return (p >> 16) > 180 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90;
        });
    }
    // The dark pixels of black text, smoothed or not.
    int Dark(const TRect& area) const {
        return Count(area, [](std::uint32_t p) {
            return (p >> 16) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
        });
    }
    int width;
    std::vector<std::uint32_t> pixels;
};

TEST_F(FormPrigorodTest, FaresOutOfRangeShowRedAndTheCellsUnderTheDiagonalGrey) {
    form->SetWindowState(wsMaximized);
    SetStops("63");
    SetOkrug(0);
    TcxGridTableView* view = form->ViewTarif;
    // The fares are written past the input check; typing could not put the 70000 of the next cell
    // there, as the limit for "До 1р" is 65535.
    view->DataController()->SetValue(0, 1, Variant::FromCurrency(25 * Rub));
    // Above the largest fare of "До 1р".
    view->DataController()->SetValue(0, 2, Variant::FromCurrency(70000 * Rub));
    view->DataController()->SetValue(1, 2, Variant::FromCurrency(30 * Rub));
    // The focus goes to row 2, away from the fares in rows 0 and 1 whose text colour is checked.
    view->DataController()->ChangeFocusedRowIndex(2);
    Screenshot("editor_kind1_red_grey.png");
    struct Case {
        int row, column;
        bool grey, red, text;
    };
    // Cells with column <= row are grey, such as (1,1) and (2,1). (2,3) is blank too, but it is a
    // real fare cell, so it is neither grey nor has text.
    const Case cases[] = {
        {0, 1, false, false, true}, {0, 2, false, true, true}, {1, 2, false, false, true},
        {1, 1, true, false, false}, {2, 1, true, false, false}, {2, 3, false, false, false},
    };
    const TPixels shown(*screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        const TRect cell = CellOnScreen(view, c.row, c.column);
        ASSERT_GT(cell.Width() * cell.Height(), 20);
        // A grey cell must be filled to its last pixel, so text or a focus mark in it would fail
        // the test as well; other cells may not have a single pixel of that colour.
        EXPECT_EQ(shown.Of(cell, app::BlankFareColor), c.grey ? cell.Width() * cell.Height() : 0);
        EXPECT_EQ(shown.Red(cell) > 0, c.red);
        EXPECT_EQ(shown.Dark(cell) > 0, c.text && !c.red);
    }

    // Scrolled to the last fare column: its cells are in view.
    view->DataController()->SetValue(0, 62, Variant::FromCurrency(12 * Rub));
    // Row 0 has to be focused before the column; in a row further down, column 62 would still be a
    // fare cell, but the fare written above is in row 0.
    view->DataController()->ChangeFocusedRowIndex(0);
    view->SetFocusedItem(view->ColumnAt(62));
    view->TableController()->MakeFocusedItemVisible();
    Screenshot("editor_kind1_63_scrolled.png");
    const TPixels scrolled(*screen);
    const TRect last = CellOnScreen(view, 0, 62);
    ASSERT_GT(last.Width(), 20);
    // The cell's right edge must lie within the grid's client area, so the last column is fully in
    // view and not cut off.
    EXPECT_LE(last.Right, view->Site()->ClientToScreen({view->Site()->ClientWidth(), 0}).X);
    EXPECT_GT(scrolled.Dark(last), 0);
}

// A fare kept as typed while no rounding is chosen is within its range: it
// shows in the plain text colour, not as out of range.
TEST_F(FormPrigorodTest, FaresTypedWithoutARoundingShowInRange) {
    form->SetWindowState(wsMaximized);
    SetStops("3");
    ASSERT_EQ(form->ComboBoxOkrug->ItemIndex(), -1);
    TcxGridTableView* view = form->ViewTarif;
    ASSERT_EQ(TypeFare(view, 0, 1, "12,34"), "");
    // 6553500 is exactly the limit without a rounding, so this also checks that the limit itself
    // counts as in range.
    ASSERT_EQ(TypeFare(view, 0, 2, "6553500"), "");
    view->DataController()->ChangeFocusedRowIndex(1);
    Screenshot("editor_kind1_unrounded.png");
    const TPixels shown(*screen);
    for (int column : {1, 2}) {
        SCOPED_TRACE(column);
        const TRect cell = CellOnScreen(view, 0, column);
        ASSERT_GT(cell.Width() * cell.Height(), 20);
        EXPECT_EQ(shown.Red(cell), 0);
        // Dark pixels show that the fare was really drawn; without this, a cell with no text would
        // pass the check for red.
        EXPECT_GT(shown.Dark(cell), 0);
    }
}

TEST_F(FormPrigorodTest, GridChangesCountAsUnsavedUntilSaved) {
    SetStops("3");
    // Shaping the grids may itself have marked something as changed, so the test starts from a
    // cleared state.
    form->SetModified(false);
    EXPECT_FALSE(form->IsModified());
    // Raises the grid's own change event without an open editor. It marks this one grid, and the
    // form counts as modified as soon as one of its grids is.
    form->ViewNameOst->DoEditValueChanged(form->ColNameOstName);
    EXPECT_TRUE(form->GridChanged(form->ViewNameOst));
    EXPECT_FALSE(form->GridChanged(form->ViewTarif));
    EXPECT_TRUE(form->IsModified());
    form->SetModified(false);
    EXPECT_FALSE(form->IsModified());
}

TEST_F(FormPrigorodTest, ThePassengerBoxTakesHalfTheClientHeight) {
    ExpectFareBoxesHalveTheClient(form);
}

TEST_F(FormPrigorodTest, EnterInTheLastCellLeavesTheGridAndStartsItAgainAtItsFirstCell) {
    SetStops("3");
    data::TcxCustomDataController* data = form->ViewNameOst->DataController();
    form->ViewNameOst->GridControl()->SetFocus();
    Pump();
    ASSERT_EQ(form->ActiveView(), form->ViewNameOst);
    // Elsewhere in the grid the key is the grid's.
    data->ChangeFocusedRowIndex(1);
    form->ViewNameOst->SetFocusedItem(form->ColNameOstName);
    Press(VK_RETURN);
    EXPECT_EQ(form->ActiveView(), form->ViewNameOst);
    data->ChangeFocusedRowIndex(2);
    form->ViewNameOst->SetFocusedItem(form->ColNameOstName);
    Press(VK_RETURN);
    EXPECT_NE(form->ActiveView(), form->ViewNameOst);
    // The focus has to land on another control of the form, not merely leave the grid.
    EXPECT_NE(form->ActiveControl(), nullptr);
    EXPECT_NE(form->ActiveControl(), form->ViewNameOst->GridControl());
    // The grid is put back to its first row as it is left, so the user who returns to it starts
    // from the first stop.
    EXPECT_EQ(data->FocusedRowIndex(), 0);
    EXPECT_EQ(form->ViewNameOst->FocusedItem(), form->ColNameOstName);
}

}  // namespace
}  // namespace app_test
