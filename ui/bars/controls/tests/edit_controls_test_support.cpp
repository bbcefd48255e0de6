// The in-place edit test fixture.
#include "ui/bars/controls/tests/edit_controls_test_support.h"

#include "platform/rtl/stringlist.h"
#include "platform/user/window.h"
#include "ui/bars/controls/combo_controls.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {

// Builds a toolbar holding one edit and one combo, and gives tests ways to reach their controls
// and click them with injected mouse input. The base set-up runs first, because the form and bars
// used here come from it. Tests name an item; its link leads to the control, and the control's
// part rectangles lead to a point on the screen. Handlers on the edit append to a shared event
// list, in which a test can read the order of changes, entries and exits.
void EditControlsTest::SetUp() {
    ManagerRoadTest::SetUp();
    TdxBarItemList* list = BarItemList();
    list->Register(TdxBarEdit::StaticClass(), TdxBarEditControl::StaticClass(), true);
    list->Register(TdxBarCombo::StaticClass(), TdxBarComboControl::StaticClass(), true);
    editBar = AddBar("Поиск", dsTop, 2);
    edit = new TdxBarEdit(form);
    edit->SetCaption("Маршрут");
    edit->SetShowCaption(true);
    edit->SetWidth(140);
    edit->SetText("Старый");
    edit->OnCurChange = [this](platform::TObject*) { events.push_back("CurChange"); };
    edit->OnEnter = [this](platform::TObject*) { events.push_back("Enter"); };
    edit->OnExit = [this](platform::TObject*) { events.push_back("Exit"); };
    editLink = editBar->ItemLinks()->AddItem(edit);
    combo = new TdxBarCombo(form);
    combo->SetWidth(150);
    for (const char* kind : {"Городской", "Пригородный", "Междугородный", "Городской расширенный", "Служебный"})
        combo->Items()->Add(kind);
    combo->SetItemIndex(0);
    comboLink = editBar->ItemLinks()->AddItem(combo);
    editBar->SetVisible(true);
    Pump();
}

// Only the edit is compared, so every other item gets the combo's link; pass one of the fixture's
// two items.
TdxBarItemLink* EditControlsTest::LinkOf(TdxBarItem* item) { return item == edit ? editLink : comboLink; }

TdxBarEditControl* EditControlsTest::EditControl() { return dynamic_cast<TdxBarEditControl*>(editLink->Control()); }

TdxBarComboControl* EditControlsTest::ComboControl() { return dynamic_cast<TdxBarComboControl*>(comboLink->Control()); }

void EditControlsTest::ClickPart(TdxBarItem* item, int part) {
    TdxBarItemControl* control = LinkOf(item)->Control();
    // A failed ASSERT leaves only this helper, so the calling test goes on after it.
    ASSERT_NE(control, nullptr);
    ASSERT_GT(control->Parts().size(), static_cast<std::size_t>(part));
    const platform::TRect& rect = control->Parts()[static_cast<std::size_t>(part)];
    // Part rectangles are in the bar window's client coordinates. Halving is integer division:
    // edges 10 and 31 give 20.
    const platform::TPoint point =
        WindowOf(editBar)->ClientToScreen({(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
    // The move is pumped before the click, so hover handling is finished when the press arrives.
    screen->MoveMouse(point.X, point.Y);
    Pump();
    screen->Click(point.X, point.Y);
    Pump();
}

void EditControlsTest::BeginEditing(TdxBarItem* item) { ClickPart(item, epEdit); }

platform::HWND EditControlsTest::EditWindowOf(TdxBarItem* item) {
    auto* control = dynamic_cast<TdxBarWinControl*>(LinkOf(item)->Control());
    return control ? control->GetWindowHandle() : nullptr;
}

std::string EditControlsTest::WindowText(TdxBarItem* item) { return platform::GetWindowText(EditWindowOf(item)); }

}  // namespace bars::testing
