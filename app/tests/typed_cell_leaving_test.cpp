// A value typed into a cell of a route window and not yet confirmed with
// Enter: clicking another field, the tool bar's "Сохранить" or pressing
// Ctrl+S saves it with the route; nothing typed is lost on the way.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/form_prigorod.h"
#include "app/main_form.h"
#include "app/march_forms.h"
#include "app/tests/app_fixture.h"
#include "platform/rtl/variant.h"
#include "platform/user/keys.h"
#include "routes/march_data.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_view.h"

namespace app_test {
namespace {

using namespace platform;

// Checks that a stop name still being typed in a grid cell reaches the route file whichever way
// the user leaves the cell. Each case opens a new route window, gives it three stops, types a name
// into the second row without Enter and runs its own way of saving. The name is then looked for in
// the same window and in a second one that loads the written file. The helpers turn controls and
// bar items into screen points, so that clicks take the same path as real mouse input.
class TypedCellLeavingTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartWithMain();
    }
    TPoint ScreenMiddle(TWinControl* control) {
        return control->ClientToScreen({control->Width() / 2, control->Height() / 2});
    }
    // Pumping afterwards lets the focus change and whatever the click triggers finish before the
    // next step.
    void ClickAt(const TPoint& p) {
        screen->Click(p.X, p.Y);
        Pump();
    }
    TPoint SaveButton() {
        bars::TdxBarItemLinks* links = main->ToolBar->ItemLinks();
        // The button is found by its caption, ampersand included. Its rectangle is relative to the
        // bar control, so the middle is converted to screen coordinates by that control.
        for (int i = 0; i < links->Count(); ++i)
            if (links->LinkAt(i)->Item()->Caption() == "&Сохранить") {
                const TRect& r = links->LinkAt(i)->ItemRect();
                auto* bar = dynamic_cast<bars::TdxBarControl*>(bars::RealBarControl(main->ToolBar->Control()));
                return bar->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
            }
        ADD_FAILURE() << "no save button";
        return {};
    }
    static std::string Name(app::TStopGridForm* form, int stop) {
        const Variant v = form->ViewNameOst->DataController()->GetValue(stop, form->ColNameOstName->Index());
        // A cell holding no string yields an empty name, so an unfilled stop compares as different
        // instead of failing in the conversion.
        return v.IsStr() ? v.ToString() : std::string();
    }
};

TEST_F(TypedCellLeavingTest, ANameTypedWithoutEnterIsSavedWithTheRoute) {
    struct Case {
        const char* name;
        std::function<void(app::TFormPrigorod*)> save;
    };
    const Case cases[] = {
        {"a click on another field, then the tool bar",
         [this](app::TFormPrigorod* form) {
             ClickAt(ScreenMiddle(form->EditNumMarch));
             // Confirms that the first click really took the focus out of the grid, so this case
             // differs from the one that goes to the tool bar at once.
             EXPECT_FALSE(form->ViewNameOst->GridControl()->ControlFocusState());
             ClickAt(SaveButton());
         }},
        {"the tool bar at once", [this](app::TFormPrigorod*) { ClickAt(SaveButton()); }},
        {"Ctrl+S at once",
         [this](app::TFormPrigorod*) {
             // Ctrl is held down around the S and released again, or it would still be down when
             // the next text is typed.
             screen->KeyDown(VK_CONTROL);
             screen->PressKey('S');
             screen->KeyUp(VK_CONTROL);
             Pump();
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* form = static_cast<app::TFormPrigorod*>(app::CreateMarchForm(routes::mkPrigorod));
        Pump();
        form->EditKolOst->SetFocus();
        Pump();
        Type("3");
        // Leaving the count field puts the typed 3 into effect; the three rows must exist before
        // one of them can be focused.
        form->EditNumMarch->SetFocus();
        Pump();
        ASSERT_EQ(form->GetOstRowCount(), 3);
        grid::TcxGridTableView* view = form->ViewNameOst;
        view->GridControl()->SetFocus();
        Pump();
        // Rows count from zero, so index 1 is the second stop, the one Name reads later.
        view->DataController()->ChangeFocusedRowIndex(1);
        view->SetFocusedItem(form->ColNameOstName);
        Pump();
        Type("Рынок");
        // The cell must still be in edit here; had the text already been posted, the saving below
        // would prove nothing.
        ASSERT_EQ(static_cast<grid::TcxCustomGridTableController*>(view->Controller())->ItemInEdit(), form->ColNameOstName);

        // A number in the name gives each case a file of its own, typed0.mrc, typed1.mrc and so
        // on, so no case can read back another's result.
        const std::string path = Path("typed" + std::to_string(n++) + ".mrc");
        std::string info;
        // The new route has no file yet, so every way of saving goes through the "Сохранить как"
        // dialog before the confirmation appears.
        Play({TypeInto("Сохранить как", path), Keys("Сохранить как", {VK_RETURN}), Answer("Информация", VK_RETURN, &info)},
             [&] { c.save(form); });
        EXPECT_EQ(info, "Маршрут сохранен");
        EXPECT_EQ(Name(form, 1), "Рынок");
        EXPECT_FALSE(form->IsModified());

        // A separate window reads the file, so the name found there comes from the disk and not
        // from the first window's grid.
        auto* again = static_cast<app::TFormPrigorod*>(app::CreateMarchForm(routes::mkPrigorod));
        ASSERT_TRUE(again->OpenFile(path));
        Pump();
        EXPECT_EQ(Name(again, 1), "Рынок");
        again->Close();
        form->Close();
        Pump();
    }
}

}  // namespace
}  // namespace app_test
