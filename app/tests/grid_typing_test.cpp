// Routes typed into their grids as a user types them: a cell is focused,
// the keys go to the grid, the in-place editor takes them and Enter posts
// the value and walks on to the next cell, leaving the grid after its last
// one; the route is then saved, reopened and saved again to the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/form_mejdugorod.h"
#include "app/form_prigorod.h"
#include "app/form_prigorod_m.h"
#include "app/march_forms.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/form.h"
#include "platform/rtl/variant.h"
#include "platform/user/clipboard.h"
#include "platform/user/keys.h"
#include "routes/default_tariffs.h"
#include "routes/fares.h"
#include "routes/march_data.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_controller.h"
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
        savedBagag = routes::DefBagagTarifs;
        for (int t = 0; t < routes::TarifCountTotal; ++t) routes::DefTarifs.Tarifs[t].Tarif = 1.5 + t;
        for (int b = 0; b < routes::BagagCountTotal; ++b) routes::DefBagagTarifs.Bagag[b] = 0.25 + b;
    }
    void TearDown() override {
        for (int i = frame->MDIChildCount() - 1; i >= 0; --i)
            if (auto* form = dynamic_cast<app::TFormMarch*>(frame->MDIChildren(i))) form->SetModified(false);
        AppTest::TearDown();
        routes::DefTarifs = savedTarifs;
        routes::DefBagagTarifs = savedBagag;
    }
    void Field(editors::TcxCustomEdit* edit, const std::string& text) {
        edit->SetFocus();
        Pump();
        Type(text);
    }
    // A new manual suburban route of three stops, its number field focused.
    app::TFormPrigorodM* ManualSuburbanOfThreeStops() {
        auto* form = static_cast<app::TFormPrigorodM*>(app::CreateMarchForm(routes::mkPrigorodM));
        Pump();
        Field(form->EditKolOst, "3");
        form->EditNumMarch->SetFocus();
        Pump();
        return form;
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

    // Every fare a matrix shows is the route data's own for its pair of
    // stops, taken through `shown` (rounding it where the editor rounds);
    // the pairs across a missing distance show none.
    static void ExpectRouteDataFares(grid::TcxGridTableView* view, const routes::TMarchData& march, int stops,
                                     std::size_t perCell, std::size_t slot, int missing,
                                     const std::function<Currency(long double)>& shown) {
        std::size_t cell = 0;
        for (int r = 0; r + 1 < stops; ++r)
            for (int c = r + 1; c < stops; ++c, ++cell) {
                const std::optional<Currency> fare = Fare(view, r, c);
                if (r <= missing && c > missing) {
                    EXPECT_EQ(fare, std::nullopt) << r << "," << c;
                    continue;
                }
                const long double own = march.Tarifs[cell * perCell + slot];
                EXPECT_GT(own, 0) << r << "," << c;
                EXPECT_EQ(fare, shown(own)) << r << "," << c;
            }
    }

    decltype(routes::DefTarifs) savedTarifs;
    decltype(routes::DefBagagTarifs) savedBagag;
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

// A name or a fare still being typed in its cell when the window is closed
// by Ctrl+F4 is a change: the question comes, and "Да" saves it.
TEST_F(GridTypingTest, ClosingWhileACellIsTypedInAsksAndSavesTheTypedValue) {
    struct Case {
        const char* name;
        bool fare;
        const char* typed;
    };
    const Case cases[] = {{"stop name", false, "Вокзал"}, {"fare", true, "15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* form = static_cast<app::TFormPrigorod*>(app::CreateMarchForm(routes::mkPrigorod));
        Pump();
        form->ComboBoxOkrug->SetItemIndex(1);  // "До 10р"
        Field(form->EditKolOst, "3");
        form->EditNumMarch->SetFocus();
        Pump();
        const std::string path = Path(std::string(c.fare ? "fare" : "name") + "_typed.mrc");
        ASSERT_EQ(Save(form, path), "Маршрут сохранен");
        ASSERT_FALSE(form->IsModified());

        grid::TcxGridTableView* view = c.fare ? form->ViewTarif : form->ViewNameOst;
        view->GridControl()->SetFocus();
        Pump();
        view->DataController()->ChangeFocusedRowIndex(0);
        view->SetFocusedItem(view->ColumnAt(c.fare ? 1 : form->ColNameOstName->Index()));
        Pump();
        Type(c.typed);

        std::string question;
        Play({Click("Подтверждение", "Yes", &question), Answer("Информация", VK_RETURN)}, [&] {
            screen->KeyDown(VK_CONTROL);
            screen->PressKey(VK_F4);
            screen->KeyUp(VK_CONTROL);
            for (int i = 0; i < 20 && !steps.empty(); ++i) {
                screen->Advance(60);
                Pump();
            }
        });
        EXPECT_EQ(question, "Маршрут был изменен. Сохранить маршрут?");
        ASSERT_EQ(frame->MDIChildCount(), 0);

        auto* again = static_cast<app::TFormPrigorod*>(app::CreateMarchForm(routes::mkPrigorod));
        ASSERT_TRUE(again->OpenFile(path));
        Pump();
        if (c.fare)
            EXPECT_EQ(Fare(again->ViewTarif, 0, 1), 20 * Rub);
        else
            EXPECT_EQ(Name(again, 0), c.typed);
        TObject::Free(again);
        Pump();
    }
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
    // The route data keeps every tab's fare of a pair together; the first
    // tab shows.
    routes::TMarchData march = *form->MarchData;
    march.CalcTarifs();
    const std::size_t tabs = static_cast<std::size_t>(form->TabControlStoim->Tabs()->Count());
    ExpectRouteDataFares(form->ViewTarifs, march, 5, tabs, 0, 1,
                         [](long double fare) { return static_cast<Currency>(std::llround(fare * Rub)); });

    const std::string path = Path("route512.mrc");
    EXPECT_EQ(Save(form, path), "Маршрут сохранен");
    auto* again = ReopenAndResave<app::TFormPrigorodM>(routes::mkPrigorodM, path);
    ASSERT_TRUE(again->FormToData());
    EXPECT_EQ(again->MarchData->Rasts, form->MarchData->Rasts);
    EXPECT_EQ(Name(again, 4), "Аэропорт");
    Screenshot("typed_extended_route.png");
}

TEST_F(GridTypingTest, AGridEnteredByTabTakesTheKeysTypedIntoItsFocusedCell) {
    auto* form = static_cast<app::TFormPrigorodM*>(app::CreateMarchForm(routes::mkPrigorodM));
    Pump();
    Field(form->EditNumMarch, "512");
    Field(form->EditNameMarch1, "Вокзал");
    Field(form->EditNameMarch2, "Парк");
    Field(form->EditGroup, "4");
    Field(form->EditKolOst, "3");
    Field(form->EditStrahSbor, "3");
    EXPECT_EQ(LeaveWithTab(), "");
    ASSERT_EQ(form->GetOstRowCount(), 3);
    // Into the stop grid at its first name, and on from its last name into
    // the distance grid at its first distance, by the keys alone.
    ASSERT_TRUE(form->ViewNameOst->HasInputFocus());
    const std::vector<std::string> names = {"Вокзал", "Рынок", "Парк"};
    for (const std::string& name : names) {
        Type(name);
        Press(VK_RETURN);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Name(form, i), names[i]);
    ASSERT_TRUE(form->ViewRast->HasInputFocus());
    for (const char* km : {"10", "5"}) {
        Type(km);
        Press(VK_RETURN);
    }
    ASSERT_TRUE(form->FormToData());
    EXPECT_EQ(form->MarchData->Rasts, (std::vector<double>{10, 5}));
}

// A stop name pasted by Ctrl+V into its cell keeps to the column's length,
// Ctrl+Z takes the paste back, and Enter stores what the cell shows.
TEST_F(GridTypingTest, AStopNamePastedIntoItsCellKeepsToTheColumnsLength) {
    app::TFormPrigorodM* form = ManualSuburbanOfThreeStops();
    grid::TcxGridTableView* view = form->ViewNameOst;
    view->GridControl()->SetFocus();
    Pump();
    view->DataController()->ChangeFocusedRowIndex(0);
    view->SetFocusedItem(form->ColNameOstName);
    Pump();
    ASSERT_TRUE(view->HasInputFocus());
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        SetClipboardText("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежз");
        CloseClipboard();
    }
    auto paste = [&] {
        Press(VK_HOME);
        screen->KeyDown(VK_SHIFT);
        screen->PressKey(VK_END);
        screen->KeyUp(VK_SHIFT);
        screen->KeyDown(VK_CONTROL);
        screen->PressKey('V');
        screen->KeyUp(VK_CONTROL);
        Pump();
    };
    auto* controller = static_cast<grid::TcxGridTableController*>(view->Controller());
    auto cell = [controller] { return dynamic_cast<editors::TcxCustomTextEdit*>(controller->EditingController()->Edit()); };
    Type("Xy");
    paste();
    ASSERT_NE(cell(), nullptr);
    EXPECT_EQ(cell()->DisplayText(), "АБВГДЕЖЗИЙКЛ");
    screen->KeyDown(VK_CONTROL);
    screen->PressKey('Z');
    screen->KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(cell()->DisplayText(), "Xy");
    paste();
    Press(VK_RETURN);
    EXPECT_EQ(Name(form, 0), "АБВГДЕЖЗИЙКЛ");
}

// Ctrl+C and Ctrl+Insert on a stop whose cell is not being edited put its
// row on the clipboard under the column captions, as the grid copies its
// selected records.
TEST_F(GridTypingTest, CtrlCOnAStopCopiesItsRow) {
    app::TFormPrigorodM* form = ManualSuburbanOfThreeStops();
    grid::TcxGridTableView* view = form->ViewNameOst;
    TypeFrom(view, 0, form->ColNameOstName->Index(), {"Depo"});
    for (UINT key : {UINT('C'), UINT(VK_INSERT)}) {
        Press(VK_UP);
        ASSERT_TRUE(CopyTextToClipboard(nullptr, "-"));
        screen->KeyDown(VK_CONTROL);
        screen->PressKey(key);
        screen->KeyUp(VK_CONTROL);
        Pump();
        std::string copied;
        GetClipboardText(&copied);
        EXPECT_EQ(copied, "№\tНазвание\r\n1\tDepo") << (key == VK_INSERT ? "Ctrl+Insert" : "Ctrl+C");
    }
}

TEST_F(GridTypingTest, AnIntercityRouteIsTypedCellByCellSavedAndReopenedTheSame) {
    auto* form = static_cast<app::TFormMejdugorod*>(app::CreateMarchForm(routes::mkMejdugorod));
    Pump();
    Field(form->EditNumMarch, "27");
    form->ComboBoxOkrug->SetItemIndex(0);  // "До 1р"
    form->ComboBoxTypJest->SetItemIndex(1);
    Field(form->EditTarifProezd, "1,75");
    Field(form->EditTarifBagag, "0,4");
    Field(form->EditKolOst, "4");
    form->EditNumMarch->SetFocus();
    Pump();
    ASSERT_EQ(form->GetOstRowCount(), 4);

    const std::vector<std::string> names = {"Москва", "Клин", "Тверь", "Торжок"};
    TypeFrom(form->ViewNameOst, 0, form->ColNameOstName->Index(), names);
    EXPECT_EQ(FocusIn(form->ViewNameOst), (std::pair{-1, -1}));
    // The last distance first, then the first two: the second stays empty.
    TypeFrom(form->ViewRast, 2, form->ColRastKm->Index(), {"60"});
    EXPECT_EQ(FocusIn(form->ViewRast), (std::pair{-1, -1}));
    TypeFrom(form->ViewRast, 0, form->ColRastKm->Index(), {"85,5", ""});
    EXPECT_EQ(FocusIn(form->ViewRast), (std::pair{2, form->ColRastKm->Index()}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Name(form, i), names[i]);
    ASSERT_TRUE(form->FormToData());
    ASSERT_EQ(form->MarchData->Rasts.size(), 3u);
    EXPECT_EQ(form->MarchData->Rasts[0], 85.5);
    EXPECT_EQ(form->MarchData->Rasts[2], 60);
    // Copied out: the header's fields are packed.
    const double proezd = form->MarchData->Header.TarifProezd;
    EXPECT_EQ(proezd, 1.75);

    // The route data prices each pair by the route's own tariffs, passenger
    // and baggage side by side; the window rounds them to the rouble.
    routes::TMarchData march = *form->MarchData;
    march.CalcTarifs();
    const auto rounded = [](long double fare) {
        return routes::RoundMoney(0, static_cast<Currency>(std::llround(fare * Rub)));
    };
    ExpectRouteDataFares(form->ViewTarif, march, 4, 2, 0, 1, rounded);
    ExpectRouteDataFares(form->ViewBagag, march, 4, 2, 1, 1, rounded);
    EXPECT_EQ(Fare(form->ViewTarif, 0, 1), 150 * Rub);  // 1,75 × 85,5 = 149,625
    EXPECT_EQ(Fare(form->ViewBagag, 2, 3), 24 * Rub);

    const std::string path = Path("route27.mrc");
    EXPECT_EQ(Save(form, path), "Маршрут сохранен");
    auto* again = ReopenAndResave<app::TFormMejdugorod>(routes::mkMejdugorod, path);
    ASSERT_TRUE(again->FormToData());
    EXPECT_EQ(again->MarchData->Rasts, form->MarchData->Rasts);
    EXPECT_EQ(again->EditTarifBagag->Value(), 0.4);
    EXPECT_EQ(again->ComboBoxTypJest->ItemIndex(), 1);
    EXPECT_EQ(Name(again, 3), "Торжок");
    EXPECT_EQ(Fare(again->ViewTarif, 0, 1), 150 * Rub);
    EXPECT_EQ(Fare(again->ViewTarif, 0, 2), std::nullopt);
}

TEST_F(GridTypingTest, AnExtendedIntercityRouteIsTypedCellByCellSavedAndReopenedTheSame) {
    auto* form = static_cast<app::TFormMejdugorodM*>(app::CreateMarchForm(routes::mkMejdugorodM));
    Pump();
    Field(form->EditNumMarch, "901");
    Field(form->EditNameMarch1, "Москва");
    Field(form->EditNameMarch2, "Тверь");
    Field(form->EditGroup, "2");
    Field(form->EditStrahSbor, "3");
    Field(form->EditKolOst, "4");
    form->EditNumMarch->SetFocus();
    Pump();
    ASSERT_EQ(form->GetOstRowCount(), 4);

    const std::vector<std::string> names = {"Москва", "Клин", "Завидово", "Тверь"};
    TypeFrom(form->ViewNameOst, 0, form->ColNameOstName->Index(), names);
    EXPECT_EQ(FocusIn(form->ViewNameOst), (std::pair{-1, -1}));
    TypeFrom(form->ViewRast, 0, form->ColRastKm->Index(), {"85", "", "72,5"});
    EXPECT_EQ(FocusIn(form->ViewRast), (std::pair{-1, -1}));
    ASSERT_TRUE(form->FormToData());
    ASSERT_EQ(form->MarchData->Rasts.size(), 3u);
    EXPECT_EQ(form->MarchData->Rasts[2], 72.5);

    // Ten tariff tabs and three baggage tabs; the first and a baggage tab
    // each show the route data's own fares of their slot.
    const int tabs = form->TabControlStoim->Tabs()->Count();
    ASSERT_EQ(tabs, 13);
    routes::TMarchData march = *form->MarchData;
    march.CalcTarifs();
    const auto same = [](long double fare) { return static_cast<Currency>(std::llround(fare * Rub)); };
    ExpectRouteDataFares(form->ViewTarifs, march, 4, 13, 0, 1, same);
    form->TabControlStoim->SetTabIndex(11);
    Pump();
    ExpectRouteDataFares(form->ViewTarifs, march, 4, 13, 11, 1, same);

    const std::string path = Path("route901.mrc");
    EXPECT_EQ(Save(form, path), "Маршрут сохранен");
    auto* again = ReopenAndResave<app::TFormMejdugorodM>(routes::mkMejdugorodM, path);
    ASSERT_TRUE(again->FormToData());
    EXPECT_EQ(again->MarchData->Rasts, form->MarchData->Rasts);
    EXPECT_EQ(again->EditStrahSbor->DisplayText(), "3,00р");
    EXPECT_EQ(Name(again, 2), "Завидово");
    again->TabControlStoim->SetTabIndex(11);
    Pump();
    EXPECT_EQ(Fare(again->ViewTarifs, 2, 3), Fare(form->ViewTarifs, 2, 3));
    Screenshot("typed_extended_intercity_route.png");
}

}  // namespace
}  // namespace app_test
