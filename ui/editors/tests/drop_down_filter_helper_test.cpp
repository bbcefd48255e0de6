// The filter helpers of the drop-down kinds: found through the registry,
// the combo box helper's value editor settings, and the check box helper's
// list-only combo box of two items reading and writing the three states.
#include "ui/editors/drop_down_filter_helper.h"

#include <memory>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "ui/editors/check_box.h"
#include "ui/editors/check_box_filter.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors/popup_edit.h"
#include "ui/editors/tests/drop_down_test_support.h"
#include "ui/foundation/core/registered_classes.h"

namespace editors::testing {
namespace {

using namespace platform;

using DropDownFilterHelperTest = DropDownTest;

// Ties filter helper classes to the editor kinds they serve and then uses the helpers to build the
// value editors of a filter. The combo box and check box tests each pass a column's properties to
// the helper and inspect the combo box that comes back, and the check box test also pushes values
// in and reads them out again through the same helper. The later tests leave the helpers aside and
// look at what combo box properties take over in Assign and at how the kinds are described in the
// properties registry.
TEST_F(DropDownFilterHelperTest, KindsFindTheirHelpers) {
    EXPECT_EQ(FilterEditHelperRegistry()->HelperClassFor(TcxComboBoxProperties::StaticClass()),
              TcxFilterComboBoxHelper::Class());
    EXPECT_EQ(FilterEditHelperRegistry()->HelperClassFor(TcxCheckBoxProperties::StaticClass()),
              TcxFilterCheckBoxHelper::Class());
    EXPECT_TRUE(TcxFilterDropDownEditHelper::Class()->HasButtons());
    EXPECT_TRUE(TcxFilterCheckBoxHelper::Class()->HasButtons());
}

// The column gets a fixed list, 3 rows, a revertable value and right alignment, the opposite of
// what is expected afterwards, so a helper that merely copied the column's settings would fail
// here. The items are the exception: the one string added to the column has to survive.
TEST_F(DropDownFilterHelperTest, TheComboBoxHelperMakesAPlainFreeTextComboBox) {
    TcxComboBoxProperties column(nullptr);
    column.SetDropDownListStyle(lsFixedList);
    column.SetDropDownRows(3);
    column.SetRevertable(true);
    column.SetPopupAlignment(taRightJustify);
    column.Items()->Add("До 1р");
    // The caller owns the returned editor. It is declared after the column, so it is destroyed
    // before the properties it was made from.
    std::unique_ptr<TcxCustomEdit> editor(
        ObtainFilterValueEditor(TcxFilterComboBoxHelper::Class(), &column, nullptr));
    // The helper returns the general editor type, so the cast is itself a check of the kind, and
    // the assertion after it stops the test before a null pointer is used.
    auto* combo = dynamic_cast<TcxComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    TcxCustomComboBoxProperties* props = combo->ActiveProperties();
    EXPECT_EQ(props->DropDownListStyle(), lsEditList);
    EXPECT_EQ(props->DropDownRows(), 8);
    EXPECT_FALSE(props->Revertable());
    EXPECT_FALSE(props->ImmediateDropDown());
    EXPECT_EQ(props->PopupAlignment(), taLeftJustify);
    EXPECT_EQ(props->Items()->Count(), 1) << "the column's items stay to pick from";
}

// The column's own values for checked and unchecked are "Y" and "N", not booleans, so the round
// trip shows that the helper translates between item positions and the column's values.
TEST_F(DropDownFilterHelperTest, TheCheckBoxHelperEditsTheStatesInAListOnlyComboBox) {
    TcxCheckBoxProperties column(nullptr);
    column.SetValueChecked(Variant("Y"));
    column.SetValueUnchecked(Variant("N"));
    const TcxCustomFilterEditHelperClass helper = TcxFilterCheckBoxHelper::Class();
    std::unique_ptr<TcxCustomEdit> editor(ObtainFilterValueEditor(helper, &column, nullptr));
    auto* combo = dynamic_cast<TcxComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->ActiveProperties()->DropDownListStyle(), lsFixedList);
    ASSERT_EQ(combo->ActiveProperties()->Buttons()->Count(), 1) << "the list keeps its drop-down button";
    EXPECT_EQ(combo->ActiveProperties()->Buttons()->ButtonAt(0)->Kind(), bkDown);
    ASSERT_EQ(combo->ActiveProperties()->Items()->Count(), 2);
    struct Case {
        Variant value;
        int index;
        Variant back;
    };
    // "Y" equals the checked value, so it selects item 0 and reads back as "Y"; "N" does the same
    // with item 1. "?" matches neither value, so nothing is selected and Null comes back. It is
    // last on purpose of the check: item 1 is still selected from the round before, and index -1
    // shows that the old selection is cleared.
    const Case cases[] = {{Variant("Y"), 0, Variant("Y")}, {Variant("N"), 1, Variant("N")},
                          {Variant("?"), -1, Variant::Null()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        helper->PutFilterValue(combo, &column, c.value);
        EXPECT_EQ(combo->ItemIndex(), c.index);
        // Fresh output variables in each round keep a result of the previous case from passing for
        // the current one.
        std::string text;
        Variant value;
        helper->GetFilterValue(combo, &column, text, value);
        EXPECT_TRUE(value == c.back);
        // A selected state comes with a text to show in the filter; with index -1 the text has to
        // be empty as well as the value Null.
        EXPECT_EQ(text.empty(), c.index == -1);
    }
}

// Settings of another kind leave a drop-down kind its own buttons; those
// of a drop-down kind bring theirs.
TEST_F(DropDownFilterHelperTest, AssignTakesButtonsOnlyFromADropDownKind) {
    TcxCheckBoxProperties checkBox(nullptr);
    TcxTextEditProperties text(nullptr);
    // Neither button is of kind bkDown, so copying them would show at once as a list other than
    // the expected single bkDown.
    text.Buttons()->NewButton()->SetKind(bkEllipsis);
    text.Buttons()->NewButton()->SetKind(bkText);
    TcxComboBoxProperties combo(nullptr);
    // Combo box properties start with a bkDown button of their own, so this one becomes the second
    // and the expected kinds are bkDown, bkEllipsis.
    combo.Buttons()->NewButton()->SetKind(bkEllipsis);
    TcxPopupEditProperties popup(nullptr);
    struct Case {
        const char* name;
        TcxCustomEditProperties* source;
        std::vector<TcxEditButtonKind> kinds;
    };
    const Case cases[] = {
        {"a check box, with no buttons", &checkBox, {bkDown}},
        {"a text editor with two buttons", &text, {bkDown}},
        {"a combo box with an extra button", &combo, {bkDown, bkEllipsis}},
        {"a popup editor", &popup, {bkDown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxComboBoxProperties target(nullptr);
        // The kind alone cannot tell the target's own bkDown button from a copied one. Width 30
        // marks the target's button: if it is still 30 after Assign the button was kept, and if it
        // is 0 the button came from the source, where no width was set.
        target.Buttons()->ButtonAt(0)->SetWidth(30);
        target.Assign(c.source);
        std::vector<TcxEditButtonKind> kinds;
        for (int i = 0; i < target.Buttons()->Count(); ++i) kinds.push_back(target.Buttons()->ButtonAt(i)->Kind());
        EXPECT_EQ(kinds, c.kinds);
        // EXPECT_EQ does not end the test, so this guard keeps an empty collection from being
        // indexed below.
        if (kinds.empty()) continue;
        // The rule goes by class: a source derived from the drop-down properties replaces the
        // buttons, while the check box and text settings leave them alone.
        const bool ownKept = !dynamic_cast<TcxCustomDropDownEditProperties*>(c.source);
        EXPECT_EQ(target.Buttons()->ButtonAt(0)->Width(), ownKept ? 30 : 0);
    }
    TcxComboBoxProperties target(nullptr);
    // The check box settings have no read-only value assigned, so Assign must carry over that
    // unassigned state and clear the flag set here. This shows that skipping the buttons does not
    // skip the other settings.
    target.SetReadOnly(true);
    target.Assign(&checkBox);
    EXPECT_FALSE(target.AssignedValues()->ReadOnly()) << "the rest of the settings still come over";
}

// Nothing is registered in this test, so both kinds must already be in the registry by the time
// the fixture is set up.
TEST_F(DropDownFilterHelperTest, TheKindsAreRegistered) {
    foundation::TcxRegisteredClasses* registry = EditPropertiesRegistry();
    const int combo = registry->IndexOf(TcxComboBoxProperties::StaticClass());
    const int popup = registry->IndexOf(TcxPopupEditProperties::StaticClass());
    // The indexes are used to read descriptions below, so a kind that is not found has to stop the
    // test here.
    ASSERT_GE(combo, 0);
    ASSERT_GE(popup, 0);
    EXPECT_EQ(registry->DescriptionAt(combo), "ComboBox");
    EXPECT_EQ(registry->DescriptionAt(popup), "PopupEdit");
}

}  // namespace
}  // namespace editors::testing
