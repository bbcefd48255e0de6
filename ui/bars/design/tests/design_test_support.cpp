/*
 * Brackets a design test: edit items get their control class before the body runs, and the
 * controller's internal items and that registration are dropped while the base fixture still
 * stands.
 */
#include "ui/bars/design/tests/design_test_support.h"

#include "ui/bars/controls/edit_controls.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/items/bar_edit_items.h"

namespace bars::testing {

void DesignTest::SetUp() {
    WindowsTest::SetUp();
    BarItemList()->Register(TdxBarEdit::StaticClass(), TdxBarEditControl::StaticClass(), true);
}

void DesignTest::TearDown() {
    if (TdxBarDesignController* controller = BarDesignController()) controller->ClearInternalItems();
    // Counts down so that a removal does not shift the indexes still to be visited.
    if (TdxBarItemList* list = BarItemList())
        for (int i = list->Count() - 1; i >= 0; --i)
            if (list->ItemClass(i) == &TdxBarEdit::StaticClass()) list->Unregister(i);
    WindowsTest::TearDown();
}

}  // namespace bars::testing
