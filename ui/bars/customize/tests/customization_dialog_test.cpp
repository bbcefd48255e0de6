// The customization dialog: opening and closing with customizing mode,
// its lists and their notices, and the toolbar list's clicks and keys.
#include <gtest/gtest.h>

#include "platform/forms/page_control.h"
#include "platform/forms/std_listbox.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/tests/customize_test_support.h"
#include "ui/bars/items/bar_buttons.h"

namespace bars::testing {
namespace {

class CustomizationDialogTest : public CustomizeTest {};

TEST_F(CustomizationDialogTest, OpensWithCustomizingAndShowsTheManagersLists) {
    TdxBarCustomizationForm* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Rows(dialog->lbBarsList), (std::vector<std::string>{"Стандартная", "Форматирование", "Рисование"}));
    EXPECT_EQ(Rows(dialog->lbCategories), (std::vector<std::string>{"Файл", "Правка", "Вид", "Сервис"}));
    EXPECT_EQ(Rows(dialog->lbItems), CategoryCaptions(0));
    dialog->PageControl->SetActivePage(dialog->tsToolbars);
    SaveWindow(dialog, "customize_runtime_toolbars.png");
    dialog->PageControl->SetActivePage(dialog->tsItems);
    SaveWindow(dialog, "customize_runtime_commands.png");
    dialog->PageControl->SetActivePage(dialog->tsOptions);
    SaveWindow(dialog, "customize_runtime_options.png");
}

}  // namespace
}  // namespace bars::testing
