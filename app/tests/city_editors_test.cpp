// The city route editors: the input checks of the fee and the fare, the
// group's mask, the mapping between the controls and the route header both
// ways, the money format, the modified flags, Tab and Shift+Tab through the
// fields, and pictures of both editors.
#include <gtest/gtest.h>

#include "app/city_editors.h"
#include "app/march_forms.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/application.h"
#include "platform/rtl/variant.h"
#include "platform/user/keys.h"
#include "routes/march_data.h"
#include "routes/tests/route_fixtures.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/label.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/currency_edit.h"

namespace app_test {
namespace {

using namespace platform;
using routes_test::Value;

// Opens real city route windows and works them by keyboard, then compares what the controls show
// with the route header behind them. Typing and a change of focus fill the controls, FormToData
// carries them into the header, and DataToForm carries the header back. The tests that type move
// the focus on before they read the header. Money is compared in ten-thousandths of a rouble, 2,68
// being 26800, and each test clears a form's modified flag before that form goes away.
class CityEditorsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartWithFrame();
    }
    // Types into the edit and leaves it with Tab, answering an error box
    // with Enter; the box's text, "" when none came up.
    std::string TypeAndLeave(editors::TcxCustomEdit* edit, const std::string& text) {
        edit->SetFocus();
        // The focus change is delivered before the typing, so the characters go to this edit.
        Pump();
        Type(text);
        return LeaveWithTab();
    }
};

// The fee may be zero and the fare may not; both take 65535 and refuse 65535,01. A refused value
// raises the error box and is stored as unset, while an empty fare is unset without an error.
TEST_F(CityEditorsTest, FeeAndFareAcceptOnlyTheirRange) {
    struct Case {
        bool fare;
        const char* typed;
        bool accepted;
        routes::Currency stored;
    };
    const Case cases[] = {
        {false, "0", true, 0},
        {true, "0", false, routes::NotSetMoney},
        {false, "65535", true, 65535 * 10000LL},
        {true, "65535", true, 65535 * 10000LL},
        {false, "65535,01", false, routes::NotSetMoney},
        {true, "65535,01", false, routes::NotSetMoney},
        {true, "2,68", true, 26800},
        {true, "", true, routes::NotSetMoney},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fare ? "fare " : "fee ") + c.typed);
        auto* form = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
        Pump();
        editors::TcxCurrencyEdit* edit = c.fare ? form->EditStoim : form->EditStrahSbor;
        const std::string message = TypeAndLeave(edit, c.typed);
        const char* field = c.fare ? "Стоимость проезда пассажира" : "Страховой сбор";
        EXPECT_EQ(message, c.accepted ? ""
                                      : std::string("Ошибка ввода: Значение поля \"") + field + "\" вышло за диапазон");
        // Succeeds after a refused entry too, which is why the header can be checked in every
        // case.
        ASSERT_TRUE(form->FormToData());
        const routes::TMarchHeader& header = form->MarchData->Header;
        EXPECT_EQ(c.fare ? Value(header.Stoim) : Value(header.StrahSbor), c.stored);
        form->SetModified(false);
        // A new window for each case, so that no text or refusal carries over to the next.
        TObject::Free(form);
        Pump();
    }
}

TEST_F(CityEditorsTest, TheGroupTakesOnlyOneToEight) {
    auto* form = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
    Pump();
    form->EditGroup->SetFocus();
    Pump();
    // The 9 is refused while it is typed, not on leaving the edit, so the edit is still empty when
    // the 8 comes.
    Type("9");
    EXPECT_EQ(form->EditGroup->DisplayText(), "");
    Type("8");
    EXPECT_EQ(form->EditGroup->DisplayText(), "8");
    EXPECT_TRUE(form->IsModified());
    form->EditNumMarch->SetFocus();
    Pump();
    ASSERT_TRUE(form->FormToData());
    EXPECT_EQ(form->MarchData->Header.Group, 8);
    form->SetModified(false);
}

// Goes from controls to header first, by typing; then from header to controls, by changing some
// fields and calling DataToForm; and then back again, to see that unset survives the round. The
// second form repeats this for the kind that has a rigidity list.
TEST_F(CityEditorsTest, ControlsAndHeaderMapBothWays) {
    auto* m = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
    auto* g = static_cast<app::TFormGorod*>(app::CreateMarchForm(routes::mkGorod));
    Pump();
    EXPECT_EQ(m->Caption(), "Новый городской расширенный маршрут");
    EXPECT_EQ(g->Caption(), "Новый городской маршрут");
    EXPECT_FALSE(m->IsModified());

    m->EditNumMarch->SetFocus();
    Pump();
    Type("12А");
    m->EditNameMarch1->SetFocus();
    Pump();
    Type("Вокзал");
    m->EditNameMarch2->SetFocus();
    Pump();
    Type("Рынок");
    m->EditGroup->SetFocus();
    Pump();
    Type("3");
    m->EditStrahSbor->SetFocus();
    Pump();
    Type("0,5");
    m->EditStoim->SetFocus();
    Pump();
    Type("2,68");
    m->EditNumMarch->SetFocus();
    Pump();
    EXPECT_TRUE(m->IsModified());
    ASSERT_TRUE(m->FormToData());
    // A reference into MarchData, so the checks on it further down read the header as it is by
    // then.
    const routes::TMarchHeader& h = m->MarchData->Header;
    EXPECT_EQ(h.TypMarch, routes::mkGorodM);
    // This kind sets no Okrug, stop count or rigidity: they must come out unset, not zero.
    EXPECT_EQ(h.Okrug, routes::NotSetByte);
    EXPECT_EQ(m->MarchData->NumMarchText(), "12А");
    EXPECT_EQ(m->MarchData->NameMarch1Text(), "Вокзал");
    EXPECT_EQ(m->MarchData->NameMarch2Text(), "Рынок");
    EXPECT_EQ(h.Group, 3);
    EXPECT_EQ(h.KolOst, routes::NotSetCount);
    EXPECT_EQ(h.TypJest, routes::NotSetByte);
    EXPECT_EQ(Value(h.StrahSbor), 5000);
    EXPECT_EQ(Value(h.Stoim), 26800);
    EXPECT_EQ(Value(h.TarifProezd), routes::NotSetFloat);
    EXPECT_EQ(Value(h.TarifBagag), routes::NotSetFloat);
    // Shown in the program's money format once the edit is left.
    EXPECT_EQ(m->EditStoim->DisplayText(), "2,68р");
    m->SetModified(false);
    EXPECT_FALSE(m->IsModified());

    // Unset values clear the edits; an empty edit stores the unset value.
    m->MarchData->SetNumMarchText("");
    m->MarchData->SetNameMarch1Text("");
    // Zero is the group's unset value, while the fare has NotSetMoney for it.
    m->MarchData->Header.Group = 0;
    m->MarchData->Header.Stoim = routes::NotSetMoney;
    m->DataToForm();
    EXPECT_EQ(m->EditNumMarch->DisplayText(), "");
    EXPECT_EQ(m->EditNameMarch1->DisplayText(), "");
    // The second name and the fee were not touched in the header and keep their values.
    EXPECT_EQ(m->EditNameMarch2->DisplayText(), "Рынок");
    EXPECT_EQ(m->EditGroup->DisplayText(), "");
    EXPECT_EQ(m->EditStoim->DisplayText(), "");
    EXPECT_EQ(m->EditStrahSbor->DisplayText(), "0,50р");
    ASSERT_TRUE(m->FormToData());
    EXPECT_EQ(m->MarchData->NumMarchText(), "");
    EXPECT_EQ(h.Group, 0);
    EXPECT_EQ(Value(h.Stoim), routes::NotSetMoney);

    // Kind 0: rigidity from the list, no names and no group.
    g->ComboBoxTypJest->SetItemIndex(1);
    g->EditNumMarch->SetEditValue(Variant(std::string("7")));
    ASSERT_TRUE(g->FormToData());
    EXPECT_EQ(g->MarchData->Header.TypJest, 1);
    EXPECT_EQ(g->MarchData->Header.Group, 0);
    EXPECT_EQ(g->MarchData->NameMarch1Text(), "");
    g->MarchData->Header.TypJest = routes::NotSetByte;
    g->DataToForm();
    EXPECT_EQ(g->ComboBoxTypJest->ItemIndex(), -1);
    ASSERT_TRUE(g->FormToData());
    EXPECT_EQ(g->MarchData->Header.TypJest, routes::NotSetByte);
    g->MarchData->Header.TypJest = 0;
    g->DataToForm();
    EXPECT_EQ(g->ComboBoxTypJest->DisplayText(), "Жесткий");
    m->SetModified(false);
    g->SetModified(false);
}

TEST_F(CityEditorsTest, PicturesOfBothEditors) {
    for (std::uint8_t kind : {routes::mkGorod, routes::mkGorodM}) {
        app::TFormMarch* form = app::CreateMarchForm(kind);
        form->MarchData->SetNumMarchText("12А");
        form->MarchData->SetNameMarch1Text("Вокзал");
        form->MarchData->SetNameMarch2Text("Рынок");
        form->MarchData->Header.Group = 3;
        form->MarchData->Header.TypJest = 1;
        form->MarchData->Header.StrahSbor = 5000;
        // 12345000 ten-thousandths, which is 1234,50 roubles.
        form->MarchData->Header.Stoim = 1234 * 10000LL + 5000;
        form->DataToForm();
        Pump();
        Screenshot(kind == routes::mkGorod ? "city_editor_kind0.png" : "city_editor_kind3.png");
        // The labels' margins show the group box behind them: no frames.
        int labels = 0;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            auto* label = dynamic_cast<editors::TcxLabel*>(form->Components(i));
            if (!label) continue;
            ++labels;
            const TPoint origin = label->ClientToScreen({0, 0});
            // The reference colour is taken three pixels left of the label at half its height; a
            // frame round the label would give its corners another colour.
            const std::uint32_t behind = screen->ScreenPixel(origin.X - 3, origin.Y + label->Height() / 2);
            for (TPoint corner : {TPoint{0, 0}, TPoint{label->Width() - 1, label->Height() - 1}})
                EXPECT_EQ(screen->ScreenPixel(origin.X + corner.X, origin.Y + corner.Y), behind) << label->Caption();
        }
        // Without it the test would pass on a window where no label was found.
        EXPECT_GT(labels, 0);
        form->SetModified(false);
        TObject::Free(form);
        Pump();
    }
}

// Tab walks the fields down and Shift+Tab back up, each field in turn.
TEST_F(CityEditorsTest, TabAndShiftTabWalkTheFieldsBothWays) {
    auto* form = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
    Pump();
    const std::vector<editors::TcxCustomEdit*> fields = {form->EditNumMarch, form->EditNameMarch1, form->EditNameMarch2,
                                                         form->EditGroup, form->EditStrahSbor, form->EditStoim};
    fields.front()->SetFocus();
    Pump();
    for (std::size_t i = 1; i < fields.size(); ++i) {
        Press(VK_TAB);
        EXPECT_TRUE(fields[i]->Focused()) << "Tab to " << fields[i]->Name();
    }
    // The comparison uses the value before the decrement: with six fields i starts at 5 and the
    // body sees 4, 3, 2, 1, 0, so the unsigned index never wraps inside the body.
    for (std::size_t i = fields.size() - 1; i-- > 0;) {
        // Shift is held down across the Tab press and let go before the check, so the next round
        // starts with it up.
        screen->KeyDown(VK_SHIFT);
        screen->PressKey(VK_TAB);
        screen->KeyUp(VK_SHIFT);
        Pump();
        EXPECT_TRUE(fields[i]->Focused()) << "Shift+Tab to " << fields[i]->Name();
    }
    form->SetModified(false);
}

}  // namespace
}  // namespace app_test
