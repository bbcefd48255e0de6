// The run-time selection controller's rule, and freed components leaving
// both the run-time selection and the designer selection the dialog gives
// back when it closes.
#include <gtest/gtest.h>

#include "platform/forms/label.h"
#include "platform/forms/std_listbox.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/tests/customize_test_support.h"
#include "ui/bars/items/bar_buttons.h"

namespace bars::testing {
namespace {

class SelectionTest : public CustomizeTest {};

TEST_F(SelectionTest, RunTimeRuleKeepsOneToolbarAndOneItem) {
    auto* group = new TdxBarGroup(form);
    struct Step {
        const char* select;  // b0, b1, i0, i1, g, none
        int operation;
        std::vector<const char*> expected;
        int modifications;
    };
    const Step steps[] = {
        {"i0", 0, {"i0"}, 1},
        {"i1", 0, {"i1"}, 2},          // a second item replaces the first
        {"b0", 2, {"i1", "b0"}, 1},    // a toolbar keeps the item
        {"b0", 0, {"i1", "b0"}, 0},    // already selected: no change
        {"b1", 1, {"i1", "b0"}, 0},    // other operations are ignored
        {"g", 0, {"b0", "g"}, 2},      // anything else drops the items
        {"i0", 0, {"b0", "g", "i0"}, 1},  // groups stay
        {"none", 0, {"b0", "g"}, 1},   // none only drops the items
    };
    std::map<std::string, platform::TComponent*> named = {
        {"b0", bars[0]}, {"b1", bars[1]}, {"i0", items[0]}, {"i1", items[1]}, {"g", group}, {"none", nullptr}};
    TdxBarRunTimeSelectionController controller;
    int modifications = 0;
    controller.OnSelectionModified = [&](TdxBarRunTimeSelectionController*) { ++modifications; };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.select);
        modifications = 0;
        controller.ChangeSelection(named[step.select], step.operation);
        TdxComponentVector expected;
        for (const char* name : step.expected) expected.push_back(named[name]);
        EXPECT_EQ(controller.Selection(), expected);
        EXPECT_EQ(modifications, step.modifications);
    }
    // A freed item leaves the selection.
    modifications = 0;
    controller.ChangeSelection(items[2], 0);
    delete items[2];
    EXPECT_EQ(controller.Selection(), (TdxComponentVector{bars[0], group}));
    EXPECT_EQ(modifications, 2);
}

TEST_F(SelectionTest, ReplacingTheSelectionReportsOnce) {
    TdxBarRunTimeSelectionController controller;
    int modifications = 0;
    controller.OnSelectionModified = [&](TdxBarRunTimeSelectionController*) { ++modifications; };
    controller.ReplaceSelection({bars[0], items[0], items[1]});
    EXPECT_EQ(controller.Selection(), (TdxComponentVector{bars[0], items[1]}));
    EXPECT_EQ(modifications, 1);
}

TEST_F(SelectionTest, ListsFollowTheRunTimeSelection) {
    TdxBarCustomizationForm* dialog = Open();
    auto* controller = dynamic_cast<TdxBarRunTimeSelectionController*>(BarDesigner(manager));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Selection(), TdxComponentVector{bars[0]});
    dialog->lbItems->SetItemIndex(3);
    dialog->lbItems->Click();
    EXPECT_EQ(controller->Selection(), (TdxComponentVector{bars[0], items[12]}));
    dialog->lbBarsList->SetItemIndex(2);
    dialog->lbBarsList->Click();
    EXPECT_EQ(controller->Selection(), (TdxComponentVector{items[12], bars[2]}));
    // The description follows the selected command.
    items[12]->SetDescription("Сетка страницы");
    dialog->lbItems->Click();
    EXPECT_EQ(dialog->DescriptionLabel->Caption(), "Сетка страницы");
    CloseDialog();
    EXPECT_EQ(BarDesigner(manager), nullptr);
}

TEST_F(SelectionTest, FreedComponentsLeaveTheSelectionGivenBack) {
    Design();
    designer.selection = {items[0], bars[2], items[5]};
    TdxBarCustomizationForm* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->SavedSelection().size(), 3u);
    delete items[5];
    platform::TObject::Free(bars[2]);
    CloseDialog();
    EXPECT_EQ(designer.selection, (TdxComponentVector{items[0]}));
}

}  // namespace
}  // namespace bars::testing
