// What a user mistypes into a route window is refused with its message and
// loses nothing: the stop count, a distance and a typed fare keep what they
// held, with the grids, the total and the fares computed from them; every
// money field refuses an amount beyond its range however many digits it
// has, and none reaches the route wrapped round.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/city_editors.h"
#include "app/form_mejdugorod.h"
#include "app/form_prigorod.h"
#include "app/form_prigorod_m.h"
#include "app/march_forms.h"
#include "app/tests/app_fixture.h"
#include "platform/rtl/variant.h"
#include "platform/user/clipboard.h"
#include "platform/user/keys.h"
#include "routes/default_tariffs.h"
#include "routes/march_data.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_view.h"

namespace app_test {
namespace {

using namespace platform;
using routes::Currency;


class RejectedInputTest : public AppTest {
protected:
    static constexpr Currency Rub = platform::CurrencyScale;
    static constexpr const char* KolOstRange =
        "Ошибка ввода: Значение поля \"Количество остановок\" должно быть от 2 до 63";
    static constexpr const char* KmRange =
        "Ошибка ввода: Значение поля \"Км\" таблицы \"Расстояния\" вышло за диапазон";
    static constexpr const char* StoimRange =
        "Ошибка ввода: Значение поля таблицы \"Cтоимость...\" вышло за диапазон";
    static std::string Range(const std::string& field) {
        return "Ошибка ввода: Значение поля \"" + field + "\" вышло за диапазон";
    }

    void SetUp() override {
        AppTest::SetUp();
        StartWithFrame();
        savedTarifs = routes::DefTarifs;
        for (int t = 0; t < routes::TarifCountTotal; ++t) routes::DefTarifs.Tarifs[t].Tarif = 1.5 + t;
    }
    void TearDown() override {
        for (int i = frame->MDIChildCount() - 1; i >= 0; --i)
            if (auto* form = dynamic_cast<app::TFormMarch*>(frame->MDIChildren(i))) form->SetModified(false);
        AppTest::TearDown();
        routes::DefTarifs = savedTarifs;
    }
    template <class T>
    T* Open(std::uint8_t kind) {
        auto* form = static_cast<T*>(app::CreateMarchForm(kind));
        Pump();
        return form;
    }
    // Replaces what the edit shows by the text, as a user does: into the
    // edit, to the end, everything rubbed out, the new text typed.
    void Retype(editors::TcxCustomEdit* edit, const std::string& text) {
        edit->SetFocus();
        Pump();
        Press(VK_END);
        for (int i = 0; i < 24; ++i) Press(VK_BACK);
        Type(text);
    }
    std::string TypeAndLeave(editors::TcxCustomEdit* edit, const std::string& text) {
        Retype(edit, text);
        return LeaveWithTab();
    }
    // The same with the text put in whole by Ctrl+V from the clipboard.
    std::string PasteAndLeave(editors::TcxCustomEdit* edit, const std::string& text) {
        Retype(edit, "");
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            SetClipboardText(text);
            CloseClipboard();
        }
        screen->KeyDown(VK_CONTROL);
        screen->PressKey('V');
        screen->KeyUp(VK_CONTROL);
        Pump();
        return LeaveWithTab();
    }
    // Types the text into the cell and presses Enter, answering an error box;
    // its text, "" when none came up.
    std::string TypeIntoCell(grid::TcxGridTableView* view, int row, int column, const std::string& text) {
        view->GridControl()->SetFocus();
        Pump();
        view->DataController()->ChangeFocusedRowIndex(row);
        view->SetFocusedItem(view->ColumnAt(column));
        Pump();
        EXPECT_TRUE(view->HasInputFocus());
        Type(text);
        return EnterInCell();
    }
    std::string EnterInCell() { return PressAnsweringError(VK_RETURN); }
    // Every cell of every grid of the window, as the grids hold them.
    static std::vector<std::string> Cells(std::initializer_list<grid::TcxGridTableView*> views) {
        std::vector<std::string> cells;
        for (grid::TcxGridTableView* view : views) {
            data::TcxCustomDataController* data = view->DataController();
            cells.push_back(view->Name() + ": " + std::to_string(data->RecordCount()) + " x " +
                            std::to_string(view->ColumnTotal()));
            for (int r = 0; r < data->RecordCount(); ++r)
                for (int c = 0; c < view->ColumnTotal(); ++c) {
                    const Variant value = data->GetValue(r, c);
                    cells.push_back(value.IsNull() || value.IsEmpty() ? "-" : value.ToString());
                }
        }
        return cells;
    }
    // Copied out: the header's fields are packed.
    static Currency Stored(app::TFormMarch* form, bool fare) {
        const Currency stoim = form->MarchData->Header.Stoim, fee = form->MarchData->Header.StrahSbor;
        return fare ? stoim : fee;
    }
    static double Total(app::TDistanceGridForm* form) {
        return form->ViewRast->GridDataController()->Summary().FooterSummaryValue(1).ToDouble();
    }

    decltype(routes::DefTarifs) savedTarifs;
};

TEST_F(RejectedInputTest, ARefusedStopCountKeepsTheCountAndEveryGrid) {
    auto* form = Open<app::TFormMejdugorod>(routes::mkMejdugorod);
    form->ComboBoxOkrug->SetItemIndex(0);
    ASSERT_EQ(TypeAndLeave(form->EditTarifProezd, "2"), "");
    ASSERT_EQ(TypeAndLeave(form->EditTarifBagag, "0,5"), "");
    ASSERT_EQ(TypeAndLeave(form->EditKolOst, "3"), "");
    ASSERT_EQ(form->GetOstRowCount(), 3);
    const std::vector<std::string> names = {"Вокзал", "Рынок", "Парк"};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(TypeIntoCell(form->ViewNameOst, i, form->ColNameOstName->Index(), names[i]), "");
    ASSERT_EQ(TypeIntoCell(form->ViewRast, 0, form->ColRastKm->Index(), "10"), "");
    ASSERT_EQ(TypeIntoCell(form->ViewRast, 1, form->ColRastKm->Index(), "5"), "");
    const auto grids = {form->ViewNameOst, form->ViewRast, form->ViewTarif, form->ViewBagag};
    const std::vector<std::string> before = Cells(grids);
    ASSERT_EQ(app::TStopGridForm::FareCell(form->ViewTarif, 0, 2), 30 * Rub);

    // Out of range, no number, or rubbed out: refused, and the count typed
    // before comes back; leaving the field again changes nothing.
    for (const char* typed : {"64", "0", "1", "", "99"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(TypeAndLeave(form->EditKolOst, typed), KolOstRange);
        EXPECT_EQ(form->EditKolOst->DisplayText(), "3");
        EXPECT_EQ(LeaveWithTab(), "");
        EXPECT_EQ(Cells(grids), before);
    }
    ASSERT_TRUE(form->FormToData());
    EXPECT_EQ(form->MarchData->Header.KolOst, 3);
    EXPECT_EQ(form->MarchData->OstName(1), "Рынок");
    EXPECT_EQ(form->MarchData->Rasts, (std::vector<double>{10, 5}));

    // A new count in range reshapes them, keeping what both shapes have.
    EXPECT_EQ(TypeAndLeave(form->EditKolOst, "4"), "");
    EXPECT_EQ(form->GetOstRowCount(), 4);
    EXPECT_EQ(form->Rast(1), 5.0);
    EXPECT_EQ(app::TStopGridForm::FareCell(form->ViewTarif, 0, 2), 30 * Rub);
}

TEST_F(RejectedInputTest, ARefusedDistanceKeepsTheOneBeforeWithTheTotalAndTheFares) {
    auto* form = Open<app::TFormPrigorodM>(routes::mkPrigorodM);
    ASSERT_EQ(TypeAndLeave(form->EditKolOst, "3"), "");
    ASSERT_EQ(TypeIntoCell(form->ViewRast, 0, form->ColRastKm->Index(), "5"), "");
    ASSERT_EQ(TypeIntoCell(form->ViewRast, 1, form->ColRastKm->Index(), "7,5"), "");
    ASSERT_EQ(Total(form), 12.5);
    const auto grids = {form->ViewRast, form->ViewTarifs};
    const std::vector<std::string> before = Cells(grids);
    ASSERT_TRUE(app::TStopGridForm::FareCell(form->ViewTarifs, 0, 2).has_value());

    for (const std::string& typed : {std::string("-5"), std::string("655,36"), std::string("0"), std::string(400, '9')}) {
        SCOPED_TRACE(typed.substr(0, 20));
        EXPECT_EQ(TypeIntoCell(form->ViewRast, 1, form->ColRastKm->Index(), typed), KmRange);
        // Refused: the cell, the total and the fares stay.
        EXPECT_EQ(form->Rast(1), 7.5);
        EXPECT_EQ(Total(form), 12.5);
        EXPECT_EQ(Cells(grids), before);
        // Enter again changes nothing.
        EXPECT_EQ(EnterInCell(), "");
        EXPECT_EQ(Cells(grids), before);
    }

}

TEST_F(RejectedInputTest, ARefusedTypedFareKeepsTheFareBefore) {
    auto* form = Open<app::TFormPrigorod>(routes::mkPrigorod);
    form->ComboBoxOkrug->SetItemIndex(0);
    ASSERT_EQ(TypeAndLeave(form->EditKolOst, "3"), "");
    ASSERT_EQ(TypeIntoCell(form->ViewTarif, 0, 2, "12"), "");
    ASSERT_EQ(app::TStopGridForm::FareCell(form->ViewTarif, 0, 2), 12 * Rub);
    for (const std::string& typed : {std::string("-5"), std::string("65536"), std::string("999999999999999"),
                                    std::string(400, '9')}) {
        SCOPED_TRACE(typed.substr(0, 20));
        EXPECT_EQ(TypeIntoCell(form->ViewTarif, 0, 2, typed), StoimRange);
        EXPECT_EQ(app::TStopGridForm::FareCell(form->ViewTarif, 0, 2), 12 * Rub);
        EXPECT_EQ(EnterInCell(), "");
        EXPECT_EQ(app::TStopGridForm::FareCell(form->ViewTarif, 0, 2), 12 * Rub);
    }
    ASSERT_TRUE(form->FormToData());
    EXPECT_EQ(form->MarchData->Tarifs[2], 12.0L);
}

TEST_F(RejectedInputTest, EveryMoneyFieldRefusesAmountsBeyondItsRangeHoweverWritten) {
    struct Field {
        std::uint8_t kind;
        bool fare;  // "Стоимость проезда пассажира", else "Страховой сбор"
    };
    const std::string many(400, '9');
    const std::vector<std::string> typed = {"65536", "999999999999999", "99999999999999999999", many, "-" + many};
    // Whole amounts with an exponent, whose digits alone would be in range.
    const std::vector<std::string> pasted = {"1e30", "7e4"};
    for (const Field& f : {Field{routes::mkGorod, false}, Field{routes::mkGorod, true}, Field{routes::mkGorodM, false},
                           Field{routes::mkGorodM, true}, Field{routes::mkPrigorodM, false},
                           Field{routes::mkMejdugorodM, false}}) {
        SCOPED_TRACE(std::to_string(f.kind) + (f.fare ? " fare" : " fee"));
        auto* form = static_cast<app::TParamsMarchForm*>(app::CreateMarchForm(f.kind));
        Pump();
        editors::TcxCurrencyEdit* edit = nullptr;
        if (auto* city = dynamic_cast<app::TCityMarchForm*>(form))
            edit = f.fare ? city->EditStoim : city->EditStrahSbor;
        else
            edit = static_cast<app::TStopGridForm*>(form)->EditStrahSbor;
        const std::string field = f.fare ? "Стоимость проезда пассажира" : "Страховой сбор";
        ASSERT_EQ(TypeAndLeave(edit, "2,5"), "");
        for (const std::string& text : typed) {
            SCOPED_TRACE(text.substr(0, 20));
            EXPECT_EQ(TypeAndLeave(edit, text), Range(field));
            EXPECT_EQ(LeaveWithTab(), "");
            ASSERT_TRUE(form->FormToData());
            EXPECT_EQ(Stored(form, f.fare), 25000);
        }
        for (const std::string& text : pasted) {
            SCOPED_TRACE(text);
            EXPECT_EQ(PasteAndLeave(edit, text), Range(field));
            EXPECT_EQ(LeaveWithTab(), "");
            ASSERT_TRUE(form->FormToData());
            EXPECT_EQ(Stored(form, f.fare), 25000);
        }
        // An exponent within the range is taken as the amount the field shows.
        EXPECT_EQ(PasteAndLeave(edit, "1e3"), "");
        ASSERT_TRUE(form->FormToData());
        EXPECT_EQ(Stored(form, f.fare), 1000 * Rub);
        // An amount put into the edit beyond the money range reaches the
        // route as the limit, not wrapped round to a negative one.
        edit->SetEditValue(Variant(999999999999999.0));
        ASSERT_TRUE(form->FormToData());
        EXPECT_EQ(Stored(form, f.fare), std::numeric_limits<Currency>::max());
        form->SetModified(false);
        TObject::Free(form);
        Pump();
    }

}

// Letters on the clipboard never get into "Страховой сбор" by Ctrl+V or
// Shift+Insert: the field keeps its amount and the user may leave it.
TEST_F(RejectedInputTest, TheFeeRefusesPastedLettersFromTheKeys) {
    auto* form = Open<app::TCityMarchForm>(routes::mkGorod);
    editors::TcxCurrencyEdit* fee = form->EditStrahSbor;
    ASSERT_EQ(TypeAndLeave(fee, "2,5"), "");
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        SetClipboardText("abc");
        CloseClipboard();
    }
    for (bool insertKey : {false, true}) {
        SCOPED_TRACE(insertKey ? "Shift+Insert" : "Ctrl+V");
        fee->SetFocus();
        Pump();
        screen->KeyDown(insertKey ? VK_SHIFT : VK_CONTROL);
        screen->PressKey(insertKey ? static_cast<UINT>(VK_INSERT) : 'V');
        screen->KeyUp(insertKey ? VK_SHIFT : VK_CONTROL);
        Pump();
        EXPECT_EQ(fee->DisplayText().find("abc"), std::string::npos) << fee->DisplayText();
        EXPECT_EQ(LeaveWithTab(), "");
        EXPECT_FALSE(fee->Focused());
        ASSERT_TRUE(form->FormToData());
        EXPECT_EQ(Stored(form, false), 25000);
    }
    form->SetModified(false);
}

// A fare in a route file beyond the money range shows as the largest amount,
// drawn red, not as whatever an overflowing conversion gives.
TEST_F(RejectedInputTest, AFareBeyondTheMoneyRangeInAFileShowsAsTheLimit) {
    routes::TMarchData march(routes::mkPrigorod);
    march.Header.KolOst = 2;
    march.Header.Okrug = 0;
    march.Osts.resize(2);
    march.Tarifs = {1e30L, -1e30L};
    march.FileName = Path("huge.mrc");
    ASSERT_TRUE(march.SaveToFile());
    auto* form = Open<app::TFormPrigorod>(routes::mkPrigorod);
    ASSERT_TRUE(form->OpenFile(march.FileName));
    EXPECT_EQ(app::TStopGridForm::FareCell(form->ViewTarif, 0, 1), std::numeric_limits<Currency>::max());
    EXPECT_EQ(app::TStopGridForm::FareCell(form->ViewBagag, 0, 1), std::numeric_limits<Currency>::min());
}

}  // namespace
}  // namespace app_test
