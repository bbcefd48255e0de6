// Routes typed into their grids as a user types them: a cell is focused,
// the keys go to the grid, the in-place editor takes them and Enter posts
// the value and walks on to the next cell, leaving the grid after its last
// one; the route is then saved, reopened and saved again to the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/form_prigorod.h"
#include "app/form_prigorod_m.h"
#include "app/march_forms.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/form.h"
#include "platform/rtl/variant.h"
#include "platform/user/keys.h"
#include "routes/default_tariffs.h"
#include "routes/march_data.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_view.h"

namespace app_test {
namespace {

using namespace platform;
using routes::Currency;

constexpr Currency Rub = platform::CurrencyScale;

class GridTypingTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartWithFrame();
        // Tariffs per km that price every pair of stops differently.
        savedTarifs = routes::DefTarifs;
        for (int t = 0; t < routes::TarifCountTotal; ++t) routes::DefTarifs.Tarifs[t].Tarif = 1.5 + t;
    }
    void TearDown() override {
        for (int i = frame->MDIChildCount() - 1; i >= 0; --i)
            if (auto* form = dynamic_cast<app::TFormMarch*>(frame->MDIChildren(i))) form->SetModified(false);
        AppTest::TearDown();
        routes::DefTarifs = savedTarifs;
    }
    void Field(editors::TcxCustomEdit* edit, const std::string& text) {
        edit->SetFocus();
        Pump();
        Type(text);
    }
    // Focuses the cell, then types each text followed by Enter. The grid
    // decides where each Enter goes.
    void TypeFrom(grid::TcxGridTableView* view, int row, int column, const std::vector<std::string>& texts) {
        view->GridControl()->SetFocus();
        Pump();
        view->DataController()->ChangeFocusedRowIndex(row);
        view->SetFocusedItem(view->ColumnAt(column));
        Pump();
        ASSERT_TRUE(view->HasInputFocus());
        for (const std::string& text : texts) {
            Type(text);
            Press(VK_RETURN);
        }
    }
    // Where the focus is in a grid: the focused row and column, or (-1, -1)
    // when the grid lost it.
    static std::pair<int, int> FocusIn(grid::TcxGridTableView* view) {
        if (!view->HasInputFocus()) return {-1, -1};
        return {view->DataController()->FocusedRowIndex(), view->FocusedItem() ? view->FocusedItem()->Index() : -1};
    }
    std::string Save(app::TFormMarch* form, const std::string& path) {
        std::string info;
        Play({TypeInto("Сохранить как", path), Keys("Сохранить как", {VK_RETURN}), Answer("Информация", VK_RETURN, &info)},
             [&] { form->SaveMarch(true); });
        return info;
    }
    // Opens the file in a new window and saves it under another name: the
    // same bytes come out; the new window.
    template <class Form>
    Form* ReopenAndResave(std::uint8_t kind, const std::string& path) {
        auto* again = static_cast<Form*>(app::CreateMarchForm(kind));
        EXPECT_TRUE(again->OpenFile(path));
        Pump();
        EXPECT_FALSE(again->IsModified());
        const std::string copy = Path("again.mrc");
        EXPECT_EQ(Save(again, copy), "Маршрут сохранен");
        EXPECT_EQ(FileBytes(copy), FileBytes(path));
        return again;
    }
    static std::optional<Currency> Fare(grid::TcxGridTableView* view, int row, int column) {
        return app::TStopGridForm::FareCell(view, row, column);
    }
    static std::string Name(app::TStopGridForm* form, int stop) {
        const Variant v = form->ViewNameOst->DataController()->GetValue(stop, form->ColNameOstName->Index());
        return v.IsStr() ? v.ToString() : std::string();
    }

    decltype(routes::DefTarifs) savedTarifs;
};

TEST_F(GridTypingTest, ASuburbanRouteIsTypedCellByCellSavedAndReopenedTheSame) {
    auto* form = static_cast<app::TFormPrigorod*>(app::CreateMarchForm(routes::mkPrigorod));
    Pump();
    Field(form->EditNumMarch, "12А");
    form->ComboBoxOkrug->SetItemIndex(1);  // "До 10р"
    Field(form->EditKolOst, "3");
    form->EditNumMarch->SetFocus();
    Pump();
    ASSERT_EQ(form->GetOstRowCount(), 3);

    // The names walk down the one editable column; Enter after the last
    // leaves the grid and starts it again at its first cell.
    TypeFrom(form->ViewNameOst, 0, form->ColNameOstName->Index(), {"Вокзал", "Рынок"});
    EXPECT_EQ(FocusIn(form->ViewNameOst), (std::pair{2, form->ColNameOstName->Index()}));
    TypeFrom(form->ViewNameOst, 2, form->ColNameOstName->Index(), {"Парк"});
    EXPECT_EQ(FocusIn(form->ViewNameOst), (std::pair{-1, -1}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Name(form, i), (std::vector<std::string>{"Вокзал", "Рынок", "Парк"})[i]);

    // The fares walk along each row and on to the next row's first fare,
    // past the grey cells; typed fares are rounded to 10 roubles.
    TypeFrom(form->ViewTarif, 0, 1, {"12,34", "15"});
    EXPECT_EQ(FocusIn(form->ViewTarif), (std::pair{1, 2}));
    TypeFrom(form->ViewTarif, 1, 2, {"7"});
    EXPECT_EQ(FocusIn(form->ViewTarif), (std::pair{-1, -1}));
    TypeFrom(form->ViewBagag, 0, 1, {"4", "5", "21"});
    EXPECT_EQ(FocusIn(form->ViewBagag), (std::pair{-1, -1}));
    EXPECT_EQ(Fare(form->ViewTarif, 0, 1), 10 * Rub);
    EXPECT_EQ(Fare(form->ViewTarif, 0, 2), 20 * Rub);
    EXPECT_EQ(Fare(form->ViewTarif, 1, 2), 10 * Rub);
    EXPECT_EQ(Fare(form->ViewBagag, 1, 2), 20 * Rub);
    ASSERT_TRUE(form->FormToData());
    // Passenger and baggage side by side, row by row.
    EXPECT_EQ(form->MarchData->Tarifs, (std::vector<long double>{10, 0, 20, 10, 10, 20}));
    EXPECT_TRUE(form->IsModified());

    const std::string path = Path("route12.mrc");
    EXPECT_EQ(Save(form, path), "Маршрут сохранен");
    EXPECT_FALSE(form->IsModified());
    auto* again = ReopenAndResave<app::TFormPrigorod>(routes::mkPrigorod, path);
    EXPECT_EQ(again->EditNumMarch->DisplayText(), "12А");
    EXPECT_EQ(again->ComboBoxOkrug->ItemIndex(), 1);
    EXPECT_EQ(Name(again, 1), "Рынок");
    EXPECT_EQ(Fare(again->ViewTarif, 0, 2), 20 * Rub);
    EXPECT_EQ(Fare(again->ViewBagag, 1, 2), 20 * Rub);
    Screenshot("typed_suburban_route.png");
}

TEST_F(GridTypingTest, AnExtendedSuburbanRouteIsTypedCellByCellSavedAndReopenedTheSame) {
    auto* form = static_cast<app::TFormPrigorodM*>(app::CreateMarchForm(routes::mkPrigorodM));
    Pump();
    Field(form->EditNumMarch, "512");
    Field(form->EditNameMarch1, "Вокзал");
    Field(form->EditNameMarch2, "Аэропорт");
    Field(form->EditGroup, "4");
    Field(form->EditKolOst, "5");
    form->EditNumMarch->SetFocus();
    Pump();
    ASSERT_EQ(form->GetOstRowCount(), 5);

    const std::vector<std::string> names = {"Вокзал", "Рынок", "Завод", "Поселок", "Аэропорт"};
    TypeFrom(form->ViewNameOst, 0, form->ColNameOstName->Index(), names);
    EXPECT_EQ(FocusIn(form->ViewNameOst), (std::pair{-1, -1}));
    // Distances between neighbours: the second one left empty on the way.
    TypeFrom(form->ViewRast, 0, form->ColRastKm->Index(), {"10", "", "5", "2,5"});
    EXPECT_EQ(FocusIn(form->ViewRast), (std::pair{-1, -1}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Name(form, i), names[i]);
    ASSERT_TRUE(form->FormToData());
    ASSERT_EQ(form->MarchData->Rasts.size(), 4u);
    EXPECT_EQ(form->MarchData->Rasts[0], 10);
    EXPECT_EQ(form->MarchData->Rasts[2], 5);
    EXPECT_EQ(form->MarchData->Rasts[3], 2.5);
    // Every fare shown is the route data's own for its pair of stops; the
    // pairs across the missing distance show none.
    routes::TMarchData march = *form->MarchData;
    march.CalcTarifs();
    // The route data keeps every tab's fare of a pair together; the first
    // tab shows.
    const std::size_t tabs = static_cast<std::size_t>(form->TabControlStoim->Tabs()->Count());
    std::size_t cell = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 5; ++c, ++cell) {
            const long double fare = march.Tarifs[cell * tabs];
            const std::optional<Currency> shown = Fare(form->ViewTarifs, r, c);
            if (r <= 1 && c >= 2) {
                EXPECT_EQ(shown, std::nullopt) << r << "," << c;
                continue;
            }
            EXPECT_GT(fare, 0) << r << "," << c;
            EXPECT_EQ(shown, static_cast<Currency>(std::llround(fare * Rub))) << r << "," << c;
        }

    const std::string path = Path("route512.mrc");
    EXPECT_EQ(Save(form, path), "Маршрут сохранен");
    auto* again = ReopenAndResave<app::TFormPrigorodM>(routes::mkPrigorodM, path);
    ASSERT_TRUE(again->FormToData());
    EXPECT_EQ(again->MarchData->Rasts, form->MarchData->Rasts);
    EXPECT_EQ(Name(again, 4), "Аэропорт");
    Screenshot("typed_extended_route.png");
}

}  // namespace
}  // namespace app_test
