// Every kind of item is shown through the control its kind registers, in
// the order the customizing dialogs offer the kinds; a window item in a
// window with turned text is a plain button.
#include <gtest/gtest.h>

#include <functional>

#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/combo_controls.h"
#include "ui/bars/controls/static_controls.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/bar_container_items.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/menus/container_item_control.h"
#include "ui/bars/menus/menu_item_kinds.h"
#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars {
namespace {

using platform::TClassInfo;
using platform::TComponent;

// Checks which control class each kind of item resolves to and in what order the visible kinds are
// listed. The registry is shared by the whole process, so every test adds the menu kinds on top of
// what is already there and takes exactly those away again. The tests then ask items for their
// control class, or ask the registry by position.
class ItemKindsTest : public testing::PainterTest {
protected:
    void SetUp() override {
        PainterTest::SetUp();
        // The count before registering is the index of the first kind added here; taken later, it
        // would leave the new kinds behind in TearDown.
        first = BarItemList()->Count();
        RegisterMenuItemKinds(*BarItemList());
    }
    void TearDown() override {
        // Removal runs from the end, so the indexes still to be removed do not shift. With 3 kinds
        // before and 5 added, it goes from 7 down to 3.
        if (TdxBarItemList* list = BarItemList())
            for (int i = list->Count() - 1; i >= first; --i) list->Unregister(i);
        PainterTest::TearDown();
    }
    int first = 0;
};

TEST_F(ItemKindsTest, EachKindIsShownThroughItsOwnControl) {
    struct Case {
        // A function makes each item, because a constructor cannot be stored in a table; each
        // result is widened to the common item type.
        std::function<TdxBarItem*(TComponent*)> make;
        const TClassInfo& control;
    };
    const Case cases[] = {
        {[](TComponent* o) { return new TdxBarButton(o); }, TdxBarButtonControl::StaticClass()},
        {[](TComponent* o) { return new TdxBarLargeButton(o); }, TdxBarLargeButtonControl::StaticClass()},
        {[](TComponent* o) { return new TdxBarEdit(o); }, TdxBarEditControl::StaticClass()},
        {[](TComponent* o) { return new TdxBarCustomCombo(o); }, TCustomdxBarComboControl::StaticClass()},
        {[](TComponent* o) { return new TdxBarCombo(o); }, TdxBarComboControl::StaticClass()},
        {[](TComponent* o) { return new TdxBarSubItem(o); }, TdxBarSubItemControl::StaticClass()},
        {[](TComponent* o) { return new TdxBarListItem(o); }, TdxBarContainerItemControl::StaticClass()},
        {[](TComponent* o) { return new TdxBarContainerItem(o); }, TdxBarContainerItemControl::StaticClass()},
        {[](TComponent* o) { return new TdxBarExtraPaneListItem(o); }, TdxBarContainerItemControl::StaticClass()},
        {[](TComponent* o) { return new TdxBarLabel(o); }, TdxBarCustomStaticControl::StaticClass()},
        {[](TComponent* o) { return new TdxBarSeparator(o); }, TdxBarSeparatorControl::StaticClass()},
        {[](TComponent* o) { return new TdxBarApplicationMenuButtonItem(o); },
         TdxBarApplicationMenuButtonControl::StaticClass()},
    };
    // Every item gets the form as its owner, so the test deletes none of them.
    for (const Case& c : cases) {
        TdxBarItem* item = c.make(form);
        const TClassInfo* control = item->ControlClassFor(false);
        // This is an ASSERT because the next line reads the class's name through the pointer.
        ASSERT_NE(nullptr, control) << item->ClassName();
        EXPECT_EQ(c.control.name, control->name) << item->ClassName();
    }
    auto* edit = new TdxBarEdit(form);
    // The argument true asks for the control in a window with turned text; the cases above passed
    // false.
    EXPECT_EQ(&TdxBarButtonControl::StaticClass(), edit->ControlClassFor(true))
        << "an edit box cannot stand in turned text";
}

TEST_F(ItemKindsTest, NineKindsAreOfferedButtonFirstAndSeparatorLast) {
    TdxBarItemList* list = BarItemList();
    // Valid positions are 0 to 8. Position 9, one past the end, yields null.
    ASSERT_EQ(9, list->VisibleCount());
    EXPECT_EQ(&TdxBarButton::StaticClass(), list->VisibleItemClass(0));
    EXPECT_EQ(&TdxBarLargeButton::StaticClass(), list->VisibleItemClass(1));
    EXPECT_EQ(&TdxBarContainerItem::StaticClass(), list->VisibleItemClass(7));
    EXPECT_EQ(&TdxBarSeparator::StaticClass(), list->VisibleItemClass(8));
    EXPECT_EQ(nullptr, list->VisibleItemClass(9));
}

}  // namespace
}  // namespace bars
