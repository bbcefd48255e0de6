// The editors priced by distance (kinds 2, 4 and 5): the distance grid, its
// labels and total, the distance check by kind, the fares computed from the
// distances and what recomputes them, the tariff tabs, and the faults of an
// unset rounding and of fares beyond the money range; pictures of the four
// editors with stops; a window uncovered after it was resized behind another
// shows its grids as a fresh layout does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "app/distance_grid.h"
#include "app/form_mejdugorod.h"
#include "app/form_prigorod.h"
#include "app/form_prigorod_m.h"
#include "app/march_forms.h"
#include "app/tests/app_fixture.h"
#include "platform/rtl/variant.h"
#include "platform/user/keys.h"
#include "routes/default_tariffs.h"
#include "routes/fares.h"
#include "routes/march_data.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/editors/label_view.h"
#include "ui/grid/table/data_rows.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "ui/grid/core/grid_control.h"

namespace app_test {
namespace {

using namespace platform;
using grid::TcxGridTableView;
using routes::Currency;

// Checks how the distance editors turn kilometres into fares and when they do it again. A test
// opens a window, sets the number of stops and feeds distances and names straight to the columns'
// validation handlers; the fares that follow are read back from the matrices. Expected fares are
// either worked out by hand in roubles, with this constant, or computed with the program's own
// rounding. The last tests compare pictures of the grids before and after a forced layout. The
// default tariffs are global, so the fixture replaces them for each test and puts them back.
constexpr Currency Rub = platform::CurrencyScale;

// Keeps the windows a test opens and the default tables it replaces. The helpers work on the
// form's views directly, without key presses, so they need no script.
class DistanceEditorsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartWithFrame();
        savedTarifs = routes::DefTarifs;
        savedBagag = routes::DefBagagTarifs;
        // Gives 1.5, 2.5, 3.5 and so on, and for baggage 0.25, 1.25, 2.25: no two entries are
        // equal, so a fare can show which one priced it.
        for (int t = 0; t < routes::TarifCountTotal; ++t) routes::DefTarifs.Tarifs[t].Tarif = 1.5 + t;
        for (int b = 0; b < routes::BagagCountTotal; ++b) routes::DefBagagTarifs.Bagag[b] = 0.25 + b;
    }
    void TearDown() override {
        // The windows go first, while the program and its frame still stand; the tables return
        // next, and the base fixture ends the program last.
        for (app::TFormMarch* form : forms) {
            form->SetModified(false);
            TObject::Free(form);
        }
        Pump();
        routes::DefTarifs = savedTarifs;
        routes::DefBagagTarifs = savedBagag;
        AppTest::TearDown();
    }

    template <class T>
    T* Open(std::uint8_t kind) {
        auto* form = static_cast<T*>(app::CreateMarchForm(kind));
        // Recorded for TearDown to free; a test that frees a window itself has to take it off this
        // list.
        forms.push_back(form);
        Pump();
        return form;
    }
    static void SetStops(app::TStopGridForm* form, int count) {
        form->EditKolOst->SetEditValue(count ? Variant(std::to_string(count)) : Variant());
    }
    // A value typed into the grid's focused row as the in-place editor hands
    // it over; the error text.
    static std::string Validate(TcxGridTableView* view, grid::TcxGridColumn* column, int row, const Variant& typed) {
        // The handler is passed the column but no row, so the row has to be the focused one before
        // the call.
        view->DataController()->ChangeFocusedRowIndex(row);
        view->SetFocusedItem(column);
        Variant value = typed;
        std::string error;
        bool rejected = false;
        column->Properties()->OnValidate(column, value, error, rejected);
        // Only the error comes back. Nothing here writes the value to the grid: what the tests
        // then see there was put there by the handler.
        return rejected ? error : std::string();
    }
    static std::string TypeKm(app::TDistanceGridForm* form, int row, const std::string& km) {
        return Validate(form->ViewRast, form->ColRastKm, row, km.empty() ? Variant() : Variant(km));
    }
    static void Rename(app::TDistanceGridForm* form, int stop, const std::string& name) {
        Validate(form->ViewNameOst, form->ColNameOstName, stop, Variant(name));
    }
    static std::string RastLabel(app::TDistanceGridForm* form, int row) {
        const Variant v = form->ViewRast->DataController()->GetValue(row, form->ColRastName->Index());
        return v.IsStr() ? v.ToString() : std::string();
    }
    static std::optional<Currency> Fare(TcxGridTableView* view, int row, int column) {
        return app::TStopGridForm::FareCell(view, row, column);
    }
    // The filled cells of a matrix row from its first fare cell.
    static std::vector<std::optional<Currency>> Row(TcxGridTableView* view, int row) {
        std::vector<std::optional<Currency>> cells;
        // A fare sits at the row of the stop where the ride starts and the column where it ends,
        // so only cells right of the diagonal count: with 4 stops row 0 gives columns 1 to 3 and
        // row 2 column 3 alone.
        for (int c = row + 1; c < view->ColumnTotal(); ++c) cells.push_back(Fare(view, row, c));
        return cells;
    }
    // Stops 1 to 4 with distances 10, empty, 5.
    static void TenEmptyFive(app::TDistanceGridForm* form) {
        SetStops(form, 4);
        ASSERT_EQ(TypeKm(form, 0, "10"), "");
        ASSERT_EQ(TypeKm(form, 2, "5"), "");
    }
    static Currency Fare45(double tarif, double km) {
        // Uses the program's own conversion and rounding, so it checks which tariff and distance a
        // cell was priced with, not the rounding itself. TarifMoney must yield a value: a fare out
        // of range has none to read.
        return routes::RoundTarif(routes::Rounds2, routes::Rounds2Vec, routes::Rounds2_2Sep, routes::Rounds2_2,
                                  routes::Rounds2_2Vec, *app::TDistanceGridForm::TarifMoney(tarif, km));
    }

    // The text must start at least one pixel right of and below the cell's edge, to stay clear of
    // the frame and the lines. Needs a form with four stops or more that has been laid out, since
    // it reads the existing view items of the first three rows.
    static void ExpectLabelsInside(app::TDistanceGridForm* form) {
        auto* rows = static_cast<grid::TcxGridTableViewInfo*>(form->ViewRast->ViewInfo())->RowsViewInfo();
        for (int r = 0; r < 3; ++r) {
            auto* row = dynamic_cast<grid::TcxGridDataRowViewInfo*>(rows->ExistingItem(r));
            ASSERT_NE(row, nullptr) << r;
            grid::TcxGridDataCellViewInfo* cell = row->Cells(form->ColRastName->VisibleIndex());
            auto* label = dynamic_cast<editors::TcxCustomLabelViewInfo*>(cell->EditViewInfo());
            ASSERT_NE(label, nullptr) << r;
            EXPECT_GT(label->LabelTextRect.Left, cell->CellBounds.Left) << r;
            EXPECT_GT(label->LabelTextRect.Top, cell->CellBounds.Top) << r;
        }
    }

    std::vector<app::TFormMarch*> forms;
    TVemtar9TarifTable savedTarifs{};
    TVemtar9BagagTable savedBagag{};
};

TEST_F(DistanceEditorsTest, AMissingDistanceEndsEveryRowThatReachesIt) {
    auto* m = Open<app::TFormPrigorodM>(routes::mkPrigorodM);
    // Distances 10, none, 5: from stop 1 only stop 2 can be reached, from stop 2 nothing, and from
    // stop 3 stop 4.
    TenEmptyFive(m);
    using Cells = std::vector<std::optional<Currency>>;
    EXPECT_EQ(Row(m->ViewTarifs, 0), (Cells{Fare45(1.5, 10), std::nullopt, std::nullopt}));
    EXPECT_EQ(Row(m->ViewTarifs, 1), (Cells{std::nullopt, std::nullopt}));
    EXPECT_EQ(Row(m->ViewTarifs, 2), (Cells{Fare45(1.5, 5)}));
    // A distance taken away again empties the fares that went through it.
    ASSERT_EQ(TypeKm(m, 1, "2"), "");
    EXPECT_EQ(Row(m->ViewTarifs, 0), (Cells{Fare45(1.5, 10), Fare45(1.5, 12), Fare45(1.5, 17)}));
    ASSERT_EQ(TypeKm(m, 1, ""), "");
    EXPECT_EQ(Row(m->ViewTarifs, 0), (Cells{Fare45(1.5, 10), std::nullopt, std::nullopt}));
    EXPECT_EQ(Row(m->ViewTarifs, 1), (Cells{std::nullopt, std::nullopt}));

    auto* k2 = Open<app::TFormMejdugorod>(routes::mkMejdugorod);
    k2->ComboBoxOkrug->SetItemIndex(0);
    k2->EditTarifProezd->SetEditValue(Variant(2.5));
    k2->EditTarifBagag->SetEditValue(Variant(0.3));
    TenEmptyFive(k2);
    // 10 km at 2.5 is 25, and 5 km gives 12.5, rounded up to 13 whole roubles; the baggage tariff
    // 0.3 gives 3, and 1.5 becomes 2.
    EXPECT_EQ(Row(k2->ViewTarif, 0), (Cells{25 * Rub, std::nullopt, std::nullopt}));
    EXPECT_EQ(Row(k2->ViewTarif, 2), (Cells{13 * Rub}));
    EXPECT_EQ(Row(k2->ViewBagag, 0), (Cells{3 * Rub, std::nullopt, std::nullopt}));
    EXPECT_EQ(Row(k2->ViewBagag, 2), (Cells{2 * Rub}));
    // The footer sums the distances under its caption.
    data::TcxDataSummary& summary = k2->ViewRast->GridDataController()->Summary();
    EXPECT_EQ(summary.FooterSummaryText(0), "Общий километраж:");
    // 10 + 5, the empty row adding nothing.
    EXPECT_EQ(summary.FooterSummaryValue(1).ToDouble(), 15.0);
}

TEST_F(DistanceEditorsTest, DistancesAreBoundedByTheRouteKind) {
    struct Case {
        std::uint8_t kind;
        const char* km;
        bool accepted;
    };
    // mkPrigorodM and mkMejdugorodM stop at 655,35, while mkMejdugorod takes 100000. Zero and
    // negative distances are refused, and an empty one is accepted as no distance.
    const Case cases[] = {
        {routes::mkPrigorodM, "655,35", true},   {routes::mkPrigorodM, "655,36", false},
        {routes::mkMejdugorodM, "655,36", false}, {routes::mkMejdugorod, "655,36", true},
        {routes::mkMejdugorod, "100000", true},   {routes::mkMejdugorod, "0", false},
        {routes::mkPrigorodM, "-1", false},       {routes::mkPrigorodM, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.km);
        auto* form = Open<app::TDistanceGridForm>(c.kind);
        SetStops(form, 3);
        const std::string error = TypeKm(form, 1, c.km);
        EXPECT_EQ(error, c.accepted ? "" : "Ошибка ввода: Значение поля \"Км\" таблицы \"Расстояния\" вышло за диапазон");
        // The row holds a distance only if the text was accepted and not empty; a refused one
        // leaves it without.
        EXPECT_EQ(form->Rast(1).has_value(), c.accepted && *c.km);
    }
}

TEST_F(DistanceEditorsTest, TheRoutesOwnTariffsMustBeAboveZero) {
    auto* k2 = Open<app::TFormMejdugorod>(routes::mkMejdugorod);
    struct Case {
        bool bagag;
        const char* typed;
        bool accepted;
    };
    // Being above zero is what counts: 0,005 passes and 0 does not. 1e300 passes as well, its
    // fares being left to the range check in TarifMoney, and an empty tariff is accepted too.
    const Case cases[] = {{false, "0,01", true}, {false, "0", false}, {true, "-2", false},
                          {true, "0,005", true}, {true, "", true},    {false, "1e300", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        editors::TcxCalcEdit* edit = c.bagag ? k2->EditTarifBagag : k2->EditTarifProezd;
        Variant value{std::string(c.typed)};
        std::string error;
        bool rejected = false;
        edit->Properties()->OnValidate(edit, value, error, rejected);
        const std::string field = c.bagag ? "Тариф провоза багажа" : "Тариф проезда пассажира";
        EXPECT_EQ(error, c.accepted ? "" : "Ошибка ввода: Значение поля \"" + field + "\" вышло за диапазон");
    }
}

TEST_F(DistanceEditorsTest, RenamingAStopRelabelsOnlyTheDistancesBesideIt) {
    auto* form = Open<app::TFormMejdugorodM>(routes::mkMejdugorodM);
    SetStops(form, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(RastLabel(form, std::min(i, 2)), "");
    Rename(form, 0, "Вокзал");
    EXPECT_EQ(RastLabel(form, 0), "от Вокзал до ");
    // Stop 1 ends row 0 and starts row 1, so both labels change and row 2 stays empty.
    Rename(form, 1, "Рынок");
    EXPECT_EQ(RastLabel(form, 0), "от Вокзал до Рынок");
    EXPECT_EQ(RastLabel(form, 1), "от Рынок до ");
    EXPECT_EQ(RastLabel(form, 2), "");
    Rename(form, 3, "Поселок");
    EXPECT_EQ(RastLabel(form, 1), "от Рынок до ");
    // Stop 2 has no name yet, which leaves two spaces between the words.
    EXPECT_EQ(RastLabel(form, 2), "от  до Поселок");
    // New rows wait for a name or a reload.
    SetStops(form, 6);
    EXPECT_EQ(RastLabel(form, 2), "от  до Поселок");
    // Row 3 starts at the named stop 3, yet it stays empty: a change of the count writes no
    // labels.
    EXPECT_EQ(RastLabel(form, 3), "");
    EXPECT_EQ(RastLabel(form, 4), "");
}

TEST_F(DistanceEditorsTest, TabsNameTheDefaultTariffsAndPriceTheMatrix) {
    // The names go into the tabs when the window is created, so they are set before Open, and this
    // one can be blanked right after it.
    routes::DefTarifNames[7] = "Обычн. мягкий";
    routes::DefTarifNames[8] = "";
    auto* m5 = Open<app::TFormMejdugorodM>(routes::mkMejdugorodM);
    routes::DefTarifNames[7] = "";
    controls::TcxTabs* tabs = m5->TabControlStoim->Tabs();
    // Ten passenger tabs and three for baggage. Tab t up to 9 stands for default tariff t + 6, so
    // tab 1 shows name 7; the mkPrigorodM window below has six passenger tabs and starts at tariff
    // 0.
    ASSERT_EQ(tabs->Count(), 13);
    EXPECT_EQ(tabs->Get(1), "Обычн. мягкий");
    EXPECT_EQ(tabs->Get(2), routes::DefaultTarifNames[8]);
    EXPECT_EQ(tabs->Get(10), "Малом. багаж");
    EXPECT_EQ(tabs->Get(12), "Крупном. багаж");
    EXPECT_EQ(m5->TabControlStoim->TabIndex(), 0);
    auto* m4 = Open<app::TFormPrigorodM>(routes::mkPrigorodM);
    EXPECT_EQ(m4->TabControlStoim->Tabs()->Count(), 9);
    EXPECT_EQ(m4->TabControlStoim->Tabs()->Get(6), "Малом. багаж");

    SetStops(m5, 3);
    ASSERT_EQ(TypeKm(m5, 0, "20"), "");
    ASSERT_EQ(TypeKm(m5, 1, "30"), "");
    struct Case {
        int tab;
        double tarif;
    };
    // Tab 0 is tariff 6, 1.5 + 6 = 7.5, and tab 9 is tariff 15, 16.5. Tabs 10 and 12 are baggage
    // entries 3 and 5, 3.25 and 5.25. Cell 0,2 covers 20 + 30 km, cell 1,2 only the 30.
    for (const Case& c : {Case{0, 7.5}, Case{9, 16.5}, Case{10, 3.25}, Case{12, 5.25}}) {
        SCOPED_TRACE(c.tab);
        m5->TabControlStoim->SetTabIndex(c.tab);
        EXPECT_EQ(Fare(m5->ViewTarifs, 0, 2), Fare45(c.tarif, 50));
        EXPECT_EQ(Fare(m5->ViewTarifs, 1, 2), Fare45(c.tarif, 30));
    }
}

// The tabs come in as one batch: once they are all in, they and the matrix
// under them stand where a fresh layout of the control puts them.
TEST_F(DistanceEditorsTest, TheTariffTabsAreLaidOutOnceAllAreIn) {
    for (std::uint8_t kind : {routes::mkPrigorodM, routes::mkMejdugorodM}) {
        SCOPED_TRACE(int{kind});
        auto* form = Open<app::TFormPrigorodM>(kind);
        controls::TcxTabs* tabs = form->TabControlStoim->Tabs();
        // Zero means that the batch the tabs were added in has been closed.
        EXPECT_EQ(tabs->UpdateCount(), 0);
        std::vector<platform::TRect> laidOut;
        for (int t = 0; t < tabs->Count(); ++t) laidOut.push_back(tabs->GetTab(t)->NormalRect());
        const platform::TRect matrix = form->ViewTarifs->GridControl()->BoundsRect();
        // Guards against a match between rectangles that were never laid out.
        ASSERT_TRUE(tabs->GetTab(0)->HasVisibleRect());
        // Asks for the layout again with nothing changed; each rectangle recorded above has to
        // come out the same.
        form->TabControlStoim->RequestLayout();
        for (int t = 0; t < tabs->Count(); ++t) EXPECT_EQ(tabs->GetTab(t)->NormalRect(), laidOut[t]) << t;
        EXPECT_EQ(form->ViewTarifs->GridControl()->BoundsRect(), matrix);
    }
}

TEST_F(DistanceEditorsTest, SavedDefaultTariffsRecomputeAnOpenMatrixOnItsTab) {
    auto* m4 = Open<app::TFormPrigorodM>(routes::mkPrigorodM);
    SetStops(m4, 2);
    ASSERT_EQ(TypeKm(m4, 0, "12"), "");
    m4->TabControlStoim->SetTabIndex(2);
    EXPECT_EQ(Fare(m4->ViewTarifs, 0, 1), Fare45(3.5, 12));
    // Writing the table tells no window; RefreshMarchForms does, and must keep the chosen tab.
    routes::DefTarifs.Tarifs[2].Tarif = 10;
    app::RefreshMarchForms();
    EXPECT_EQ(m4->TabControlStoim->TabIndex(), 2);
    EXPECT_EQ(Fare(m4->ViewTarifs, 0, 1), Fare45(10, 12));
}

// An intercity window prices from its own tariffs: saved default tariffs
// leave its matrices as they are, a cell changed by hand included; its
// passenger box takes half the client height, as the other editors' do.
TEST_F(DistanceEditorsTest, AnIntercityWindowKeepsItsFaresOverSavedDefaultTariffsAndHalvesItsBoxes) {
    auto* k2 = Open<app::TFormMejdugorod>(routes::mkMejdugorod);
    SetStops(k2, 2);
    ASSERT_EQ(TypeKm(k2, 0, "12"), "");
    k2->ComboBoxOkrug->SetItemIndex(0);
    k2->EditTarifProezd->SetEditValue(Variant(2.0));
    ASSERT_EQ(Fare(k2->ViewTarif, 0, 1), 24 * Rub);
    // One ten-thousandth of a rouble, an amount no recomputing would give here, so the cell shows
    // whether the matrix was filled again.
    k2->ViewTarif->DataController()->SetValue(0, 1, Variant::FromCurrency(1));
    routes::DefTarifs.Tarifs[0].Tarif = 10;
    app::RefreshMarchForms();
    EXPECT_EQ(Fare(k2->ViewTarif, 0, 1), 1);
    ExpectFareBoxesHalveTheClient(k2);
}

// Changes one input at a time and looks at both matrices, the passenger one and the baggage one,
// to tell which event recomputes which.
TEST_F(DistanceEditorsTest, TheIntercityEventsRecomputeTheirMatrices) {
    auto* k2 = Open<app::TFormMejdugorod>(routes::mkMejdugorod);
    SetStops(k2, 2);
    ASSERT_EQ(TypeKm(k2, 0, "10"), "");
    // No rounding chosen: nothing can be rounded, the matrices stay empty.
    k2->EditTarifProezd->SetEditValue(Variant(2.0));
    k2->EditTarifBagag->SetEditValue(Variant(1.0));
    EXPECT_EQ(Fare(k2->ViewTarif, 0, 1), std::nullopt);
    EXPECT_EQ(Fare(k2->ViewBagag, 0, 1), std::nullopt);
    k2->ComboBoxOkrug->SetItemIndex(0);
    EXPECT_EQ(Fare(k2->ViewTarif, 0, 1), 20 * Rub);
    EXPECT_EQ(Fare(k2->ViewBagag, 0, 1), 10 * Rub);
    // A tariff recomputes its own matrix only.
    k2->ViewBagag->DataController()->SetValue(0, 1, Variant::FromCurrency(1));
    k2->EditTarifProezd->SetEditValue(Variant(3.0));
    EXPECT_EQ(Fare(k2->ViewTarif, 0, 1), 30 * Rub);
    EXPECT_EQ(Fare(k2->ViewBagag, 0, 1), 1);
    // A distance and the rounding recompute both.
    ASSERT_EQ(TypeKm(k2, 0, "7"), "");
    // 7 km at 3.0 and at 1.0.
    EXPECT_EQ(Fare(k2->ViewTarif, 0, 1), 21 * Rub);
    EXPECT_EQ(Fare(k2->ViewBagag, 0, 1), 7 * Rub);
    // The second rounding goes to tens: 21 becomes 20 and 7 becomes 10, where the first kept whole
    // roubles.
    k2->ComboBoxOkrug->SetItemIndex(1);
    EXPECT_EQ(Fare(k2->ViewTarif, 0, 1), 20 * Rub);
    EXPECT_EQ(Fare(k2->ViewBagag, 0, 1), 10 * Rub);
    // A cleared tariff empties its matrix.
    k2->EditTarifBagag->SetEditValue(Variant());
    EXPECT_EQ(Fare(k2->ViewBagag, 0, 1), std::nullopt);
}

// A 64-bit amount in ten-thousandths ends near 9.2e14 roubles. The distances 1, 1000000 and 1 give
// row 0 sums of 1, 1000001 and 1000002 km: the first costs 1e12 and fits, the others would cost
// over 1e18. Row 1 starts with the long one and is empty, row 2 has just the last kilometre.
TEST_F(DistanceEditorsTest, AFareBeyondTheMoneyRangeLeavesTheRestOfItsRowEmpty) {
    auto* k2 = Open<app::TFormMejdugorod>(routes::mkMejdugorod);
    k2->ComboBoxOkrug->SetItemIndex(3);
    SetStops(k2, 4);
    ASSERT_EQ(TypeKm(k2, 0, "1"), "");
    ASSERT_EQ(TypeKm(k2, 1, "1000000"), "");
    ASSERT_EQ(TypeKm(k2, 2, "1"), "");
    // 1e12 per km: one km is 1e12 roubles, a million km leave the range.
    k2->EditTarifProezd->SetEditValue(Variant(1e12));
    using Cells = std::vector<std::optional<Currency>>;
    EXPECT_EQ(Row(k2->ViewTarif, 0), (Cells{1000000000000 * Rub, std::nullopt, std::nullopt}));
    EXPECT_EQ(Row(k2->ViewTarif, 1), (Cells{std::nullopt, std::nullopt}));
    EXPECT_EQ(Row(k2->ViewTarif, 2), (Cells{1000000000000 * Rub}));
    // The product is beyond even a double; no value comes back, not a clipped one.
    EXPECT_EQ(app::TDistanceGridForm::TarifMoney(1e300, 1e300), std::nullopt);
}

// A fare of exactly half a ten-thousandth of a rouble goes to the even
// one, on either side of zero.
TEST(DistanceFareTest, HalvesOfTheLastPlaceRoundToEven) {
    // 0.0625 times 0.5 is 0.03125, or 312.5 ten-thousandths, and goes down to 312; 937.5 goes up
    // to 938 and 1562.5 down to 1562. These products are exact in binary, so they are true halves.
    // 2.68 has no exact binary form and still must give 26800.
    const struct {
        double tarif, km;
        Currency money;
    } cases[] = {{0.0625, 0.5, 312},  {0.0625, 1.5, 938},    {0.0625, 2.5, 1562},
                 {-0.0625, 0.5, -312}, {-0.0625, 1.5, -938}, {2.68, 1, 26800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.km);
        EXPECT_EQ(app::TDistanceGridForm::TarifMoney(c.tarif, c.km), c.money);
    }
}

// Writes a file the way the editor itself would save it, opens it, saves it with no change, and
// compares the bytes. Whatever the editor drops or fills in by itself would show as a difference.
TEST_F(DistanceEditorsTest, ARouteRoundTripsThroughEveryDistanceEditor) {
    for (std::uint8_t kind : {routes::mkMejdugorod, routes::mkPrigorodM, routes::mkMejdugorodM}) {
        SCOPED_TRACE(int(kind));
        const std::string file = RouteFile("r" + std::to_string(kind) + ".mrc", kind, "123", "Вокзал", "Рынок", 5);
        {
            routes::TMarchData edit(kind);
            edit.FileName = file;
            ASSERT_TRUE(edit.LoadFromFile());
            // Five stops have four distances; the second is unset, so the gap has to survive the
            // round too.
            edit.Rasts = {10, routes::NotSetFloat, 5, 2.25};
            // What the editors keep unset.
            edit.Header.Stoim = routes::NotSetMoney;
            if (kind != routes::mkMejdugorod) {
                edit.Header.Okrug = routes::NotSetByte;
                edit.Header.TypJest = routes::NotSetByte;
                edit.Header.TarifProezd = routes::NotSetFloat;
                edit.Header.TarifBagag = routes::NotSetFloat;
            } else {
                // This kind keeps its own tariffs and rounding and leaves the group, the names and
                // the fee unset, so the values RouteFile put there are cleared.
                edit.Header.Okrug = 1;
                edit.Header.TarifProezd = 3;
                edit.Header.TarifBagag = 0.5;
                edit.Header.TypJest = 1;
                edit.Header.Group = 0;
                edit.SetNameMarch1Text("");
                edit.SetNameMarch2Text("");
                edit.Header.StrahSbor = routes::NotSetMoney;
            }
            ASSERT_TRUE(edit.SaveToFile());
        }
        const std::string bytes = FileBytes(file);
        auto* form = Open<app::TDistanceGridForm>(kind);
        ASSERT_TRUE(form->OpenFile(file));
        EXPECT_EQ(form->GetOstRowCount(), 5);
        EXPECT_EQ(RastLabel(form, 3), "от Остановка 4 до Остановка 5");
        EXPECT_EQ(form->Rast(1), std::nullopt);
        // Filling the controls from a file must not count as an edit.
        EXPECT_FALSE(form->IsModified());
        ASSERT_TRUE(form->FormToData());
        ASSERT_TRUE(form->MarchData->SaveToFile());
        EXPECT_EQ(FileBytes(file), bytes);
        if (kind == routes::mkMejdugorod) {
            auto* k2 = static_cast<app::TFormMejdugorod*>(form);
            // Rounding 1 goes to tens. 10 km at 3 is 30; from stop 3 to stop 5 it is 5 + 2.25 km,
            // where 21.75 becomes 20 and the baggage's 3.625 becomes 0, a computed zero and not an
            // empty cell.
            EXPECT_EQ(Fare(k2->ViewTarif, 0, 1), 30 * Rub);
            EXPECT_EQ(Fare(k2->ViewBagag, 2, 4), 0);
            EXPECT_EQ(Fare(k2->ViewTarif, 2, 4), 20 * Rub);
        }
    }
}

TEST_F(DistanceEditorsTest, PicturesOfTheEditorsWithStops) {
    for (std::uint8_t kind : {routes::mkPrigorod, routes::mkMejdugorod, routes::mkPrigorodM, routes::mkMejdugorodM})
        for (int stops : {5, 63}) {
            SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(stops));
            const std::string name = "editor_kind" + std::to_string(kind) + "_" + std::to_string(stops);
            const std::string file = RouteFile(name + ".mrc", kind, "512", "Вокзал", "Аэропорт", stops);
            if (kind == routes::mkMejdugorod) {
                routes::TMarchData march(kind);
                march.FileName = file;
                ASSERT_TRUE(march.LoadFromFile());
                // RouteFile gives this kind no tariffs of its own; without them and a rounding its
                // matrices would be drawn empty.
                march.Header.Okrug = 0;
                march.Header.TarifProezd = 1.75;
                march.Header.TarifBagag = 0.4;
                ASSERT_TRUE(march.SaveToFile());
            }
            auto* form = Open<app::TStopGridForm>(kind);
            ASSERT_TRUE(form->OpenFile(file));
            if (auto* manual = dynamic_cast<app::TFormPrigorod*>(form)) {
                // A fare above the maximum of "До 1р" is drawn in red.
                manual->ViewTarif->DataController()->SetValue(0, 2, Variant::FromCurrency(70000 * Rub));
                manual->ViewTarif->DataController()->ChangeFocusedRowIndex(1);
            }
            if (auto* extended = dynamic_cast<app::TFormMejdugorodM*>(form)) extended->TabControlStoim->SetTabIndex(11);
            // The second distance row focused: the frame round it and the
            // row lines leave every label's text whole.
            if (auto* distances = dynamic_cast<app::TDistanceGridForm*>(form)) {
                distances->ViewRast->Site()->SetFocus();
                // Row 0 is focused first, and the key press then moves the focus to row 1 as a
                // user would.
                distances->ViewRast->DataController()->ChangeFocusedRowIndex(0);
                Pump();
                screen->PressKey(VK_DOWN);
                Pump();
                ExpectLabelsInside(distances);
            }
            Screenshot(name + ".png");
            if (stops == 63) {
                // The passenger matrix scrolled to its last fare column.
                grid::TcxGridTableView* matrix = nullptr;
                // The matrix is a member of the concrete class, so casts find which window this
                // is; the assertion catches a kind that none of them matches.
                if (auto* manual = dynamic_cast<app::TFormPrigorod*>(form)) matrix = manual->ViewTarif;
                if (auto* intercity = dynamic_cast<app::TFormMejdugorod*>(form)) matrix = intercity->ViewTarif;
                if (auto* extended = dynamic_cast<app::TFormPrigorodM*>(form)) matrix = extended->ViewTarifs;
                ASSERT_NE(matrix, nullptr);
                matrix->DataController()->ChangeFocusedRowIndex(0);
                // 63 stops give columns 0 to 62.
                matrix->SetFocusedItem(matrix->ColumnAt(62));
                matrix->TableController()->MakeFocusedItemVisible();
                Screenshot(name + "_last_column.png");
                EXPECT_GT(matrix->TableController()->LeftPos(), 0);
            }
            form->SetModified(false);
            TObject::Free(form);
            // Open put it last on the list; left there, TearDown would free it a second time.
            forms.pop_back();
            Pump();
        }
}

// What a grid shows: its active view's site and its picture.
struct GridLook {
    TRect site;
    std::vector<std::uint32_t> pixels;
    bool operator==(const GridLook&) const = default;
};

// Paints the whole grid into a bitmap with 32 bits a pixel, so one pixel is one integer, and
// copies it line by line from the top: pixels holds exactly width times height values, which lets
// a caller step through it by whole lines.
GridLook LookOf(grid::TcxGrid* g) {
    GridLook look{g->ActiveView()->Site()->BoundsRect(), {}};
    TBitmap picture;
    picture.SetPixelFormat(pf32bit);
    picture.SetSize(g->Width(), g->Height());
    g->PaintTo(picture.Canvas()->Handle(), 0, 0);
    for (int y = 0; y < g->Height(); ++y) {
        const auto* row = static_cast<const std::uint32_t*>(picture.ScanLine(y));
        look.pixels.insert(look.pixels.end(), row, row + g->Width());
    }
    return look;
}

// A route without stops shows its fare matrices empty: no header strip of
// the bands' empty room; with stops the header and the grey cells come back.
TEST_F(DistanceEditorsTest, AMatrixWithoutStopsDrawsNoHeaderStrip) {
    // The most dark grey pixels on one line of the matrix: a strip or a grey
    // cell fills a line with them, a border corner or a letter does not.
    const auto greyPixels = [](grid::TcxGridTableView* view) {
        auto* control = static_cast<grid::TcxGrid*>(view->GridControl());
        const GridLook look = LookOf(control);
        const auto width = static_cast<std::ptrdiff_t>(control->Width());
        std::ptrdiff_t most = 0;
        for (auto line = look.pixels.begin(); line != look.pixels.end(); line += width)
            most = std::max(most, std::count(line, line + width, 0x808080u));
        return most;
    };
    for (std::uint8_t kind : {routes::mkPrigorod, routes::mkMejdugorod, routes::mkPrigorodM, routes::mkMejdugorodM}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto* form = Open<app::TStopGridForm>(kind);
        std::vector<grid::TcxGridTableView*> matrices;
        if (auto* manual = dynamic_cast<app::TFormPrigorod*>(form)) matrices = {manual->ViewTarif, manual->ViewBagag};
        if (auto* intercity = dynamic_cast<app::TFormMejdugorod*>(form))
            matrices = {intercity->ViewTarif, intercity->ViewBagag};
        if (auto* extended = dynamic_cast<app::TFormPrigorodM*>(form)) matrices = {extended->ViewTarifs};
        ASSERT_FALSE(matrices.empty());
        Screenshot("editor_kind" + std::to_string(kind) + "_0.png");
        for (grid::TcxGridTableView* matrix : matrices) EXPECT_LT(greyPixels(matrix), 8) << matrix->Name();
        SetStops(form, 3);
        Pump();
        for (grid::TcxGridTableView* matrix : matrices) {
            EXPECT_GT(greyPixels(matrix), 40) << matrix->Name();
            EXPECT_TRUE(matrix->OptionsView()->Header()) << matrix->Name();
        }
    }
}

TEST_F(DistanceEditorsTest, AWindowUncoveredAfterItWasResizedBehindAnotherShowsItsGridsAsAFreshLayoutDoes) {
    const std::string file = RouteFile("covered.mrc", routes::mkMejdugorodM, "512", "Вокзал", "Аэропорт", 12);
    auto* below = Open<app::TFormMejdugorodM>(routes::mkMejdugorodM);
    ASSERT_TRUE(below->OpenFile(file));
    Pump();
    // The new window takes the maximised state: the one behind it is
    // restored to a smaller size that nothing of it shows at.
    auto* above = Open<app::TFormMejdugorodM>(routes::mkMejdugorodM);
    Pump();
    std::vector<grid::TcxGrid*> grids;
    int waiting = 0;
    for (int i = 0; i < below->ComponentCount(); ++i)
        if (auto* g = dynamic_cast<grid::TcxGrid*>(below->Components(i)); g && g->Visible()) {
            grids.push_back(g);
            // Counts the grids last laid out for bounds they no longer have, that is, whose new
            // layout is still waiting.
            waiting += g->GridLayout()->LaidOutBounds() != g->GetClientBounds();
        }
    ASSERT_GE(grids.size(), 3u);
    // With no grid waiting, the test would compare two fresh layouts and prove nothing.
    EXPECT_GT(waiting, 0);
    // Out of the way: the window behind shows.
    above->SetWindowState(wsMinimized);
    Screenshot("editor_uncovered.png");
    std::vector<GridLook> shown;
    for (grid::TcxGrid* g : grids) shown.push_back(LookOf(g));
    for (grid::TcxGrid* g : grids) g->LayoutChanged();
    Pump();
    for (std::size_t i = 0; i < grids.size(); ++i) EXPECT_TRUE(LookOf(grids[i]) == shown[i]) << grids[i]->Name();
}

TEST_F(DistanceEditorsTest, ANewWindowsGridsAreReleasedWhenItShowsAndFirstPaintAsAFreshLayoutDoes) {
    const std::string file = RouteFile("first.mrc", routes::mkMejdugorodM, "77", "Вокзал", "Аэропорт", 40);
    const std::uint8_t kinds[] = {routes::mkPrigorod, routes::mkMejdugorod, routes::mkMejdugorodM};
    for (std::uint8_t kind : kinds) {
        app::TFormMarch* form = Open<app::TFormMarch>(kind);
        // One kind is filled with 40 stops from the file; the other two are looked at as new,
        // without stops.
        if (kind == routes::mkMejdugorodM) {
            ASSERT_TRUE(form->OpenFile(file));
            Pump();
        }
        std::vector<grid::TcxGrid*> grids;
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* g = dynamic_cast<grid::TcxGrid*>(form->Components(i)); g && g->Visible()) grids.push_back(g);
        ASSERT_GE(grids.size(), 3u) << int(kind);
        std::vector<GridLook> shown;
        for (grid::TcxGrid* g : grids) {
            // Neither a lock left from building the window nor a layout for an earlier size may
            // remain once the window shows.
            EXPECT_FALSE(g->IsUpdateLocked()) << int(kind) << " " << g->Name();
            EXPECT_EQ(g->GridLayout()->LaidOutBounds(), g->GetClientBounds()) << int(kind) << " " << g->Name();
            shown.push_back(LookOf(g));
        }
        // All looks were taken first, so a layout forced on one grid cannot alter the recorded
        // picture of another.
        for (grid::TcxGrid* g : grids) g->LayoutChanged();
        Pump();
        for (std::size_t i = 0; i < grids.size(); ++i)
            EXPECT_TRUE(LookOf(grids[i]) == shown[i]) << int(kind) << " " << grids[i]->Name();
    }
    Screenshot("editor_first_paint.png");
}

}  // namespace
}  // namespace app_test
