// The filter control's value editors of the items' own kinds (text, number,
// date, fixed list): opened in place over the value on the row's value,
// their value taken back on Enter and by the arrow keys, a refused value
// kept in the editor, and pictures of each editor open and of the values
// painted by their kinds.
#include <gtest/gtest.h>

#include <memory>

#include "platform/rtl/datetext.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/units.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/controls/buttons/radio_group.h"
#include "ui/controls/filter/filter_view_info.h"
#include "ui/controls/filter/tests/filter_fixture.h"
#include "ui/data/locale/format_controller.h"
#include "ui/editors/check_box.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/combo_box_properties.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/mask_edit_properties.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors_ext/date_edit.h"
#include "ui/editors_ext/date_edit_properties.h"
#include "ui/editors_ext/numeric_filter_helpers.h"
#include "ui/editors_ext/spin_edit.h"
#include "ui/editors_ext/spin_edit_properties.h"

namespace controls::testing {
namespace {

using platform::Variant;

class FilterValueEditorTest : public FilterTest {
protected:
    void SetUp() override {
        FilterTest::SetUp();
        editors::AddNumberEditorUnits();
        editors::AddDateEditUnit();
        AddButtonsUnits();
        platform::InitializeUnits();
        platform::SetKeyboardLayout(platform::KeyboardLayout::UsEnglish);
        settings = std::make_unique<data::TcxFormatSettingsScope>(platform::DefaultFormatSettings());
        born = view->AddItem(4, "Born", "Born", data::TcxDateTimeValueType::Class());
        route = view->AddItem(5, "Route", "Route", data::TcxIntegerValueType::Class());
        view->AddItem(6, "Paid", "Paid", data::TcxBooleanValueType::Class());
        spin = std::make_unique<editors::TcxSpinEditProperties>(nullptr);
        date = std::make_unique<editors::TcxDateEditProperties>(nullptr);
        combo = std::make_unique<editors::TcxComboBoxProperties>(nullptr);
        for (const char* town : {"Omsk", "Orel", "Tver"}) combo->Items()->Add(town);
        routes = std::make_unique<TcxRadioGroupProperties>(nullptr);
        routes->AddItem("Городской", Variant(0));
        routes->AddItem("Пригородный", Variant(1));
        paid = std::make_unique<editors::TcxCheckBoxProperties>(nullptr);
        // Name: no properties (text); Count: spin; City: combo; Born: date;
        // Route: radio group; Paid: check box.
        view->properties = {nullptr, spin.get(), combo.get(), date.get(), routes.get(), paid.get()};
        c = MakeControl(400, 200);
        c->SetFocus();
        Pump();
    }
    void TearDown() override {
        delete form;
        form = nullptr;
        paid.reset();
        routes.reset();
        combo.reset();
        date.reset();
        spin.reset();
        settings.reset();
        FilterTest::TearDown();
    }
    // A condition on the item with `value`, its value focused.
    TcxConditionViewInfo* Condition(int item, int code, const Variant& value, const std::string& text) {
        c->AddCondition(nullptr);
        auto* condition = static_cast<TcxConditionViewInfo*>(c->Rows().back());
        condition->SetItem(item);
        condition->SetOperator(code);
        condition->AdjustValues(false);
        condition->values->values[0].value = value;
        condition->values->values[0].valueText = text;
        c->SetFocusedPart(fcpOperator);
        c->SetFocusedPart(fcpValue, 0);
        c->RequestLayout();
        return condition;
    }
    void Shot(const std::string& png) {
        form->Repaint();
        Pump();
        EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath(png)));
    }

    std::unique_ptr<data::TcxFormatSettingsScope> settings;
    data::test::TestField* born = nullptr;
    std::unique_ptr<editors::TcxSpinEditProperties> spin;
    std::unique_ptr<editors::TcxDateEditProperties> date;
    std::unique_ptr<editors::TcxComboBoxProperties> combo;
    data::test::TestField* route = nullptr;
    std::unique_ptr<TcxRadioGroupProperties> routes;
    std::unique_ptr<editors::TcxCheckBoxProperties> paid;
    TcxFilterControl* c = nullptr;
};

// The editor of each kind opens over the value with the row's value and
// gives the typed one back, of the item's type, on Enter.
TEST_F(FilterValueEditorTest, EachKindEditsInPlaceAndGivesItsValueBackOnEnter) {
    struct Case {
        const char* kind;
        int item;
        Variant start;
        std::string startText;
        std::string shown;
        std::string typed;
        Variant expected;
        // The editor class, when the kind fixes one.
        const char* editorClass;
    };
    const Case cases[] = {
        {"text", 0, Variant(std::string("Ann")), "Ann", "Ann", "Bob", Variant(std::string("Bob")),
         "TcxTextEdit"},
        {"number", 1, Variant(7), "7", "7", "42", Variant(42), nullptr},
        {"combo", 2, Variant(std::string("Omsk")), "Omsk", "Omsk", "Tver", Variant(std::string("Tver")),
         "TcxComboBox"},
        {"date", 3, Variant::FromDate(platform::EncodeDate(2026, 3, 1)), "01.03.2026", "01.03.2026", "15.04.2026",
         Variant::FromDate(platform::EncodeDate(2026, 4, 15)), "TcxDateEdit"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        TcxConditionViewInfo* condition = Condition(test.item, editors::fcoEqual, test.start, test.startText);
        const platform::TRect cell = condition->values->values[0].valueRect;
        c->ShowValueEditor(0, 0);
        Pump();
        editors::TcxCustomEdit* editor = c->ValueEditor();
        ASSERT_NE(editor, nullptr);
        if (test.editorClass) {
            EXPECT_EQ(editor->ClassType().name, test.editorClass);
        }
        EXPECT_EQ(editor->Parent(), c);
        EXPECT_TRUE(editor->Focused());
        // The editor in place has no frame of its own: it covers the value's
        // rectangle, so its text has the rows the value had.
        const platform::TRect frame = editor->FrameExtent();
        EXPECT_EQ(frame, platform::TRect{});
        EXPECT_EQ(editor->Left() + frame.Left, cell.Left);
        EXPECT_EQ(editor->Top() + frame.Top, cell.Top);
        EXPECT_EQ(editor->Top() + editor->Height() - frame.Bottom, cell.Bottom);
        EXPECT_EQ(EditorText(c), test.shown);
        Shot(std::string("filter_editor_") + test.kind + ".png");
        Type(test.typed);
        Press(platform::VK_RETURN);
        EXPECT_EQ(c->ValueEditor(), nullptr);
        EXPECT_TRUE(c->Focused());
        const Variant& value = condition->values->values[0].value;
        EXPECT_EQ(value.VarType(), test.expected.VarType()) << value.ToString();
        EXPECT_EQ(value.ToString(), test.expected.ToString());
    }
}

// A radio group column is edited with a fixed list of the items' captions
// and keeps the chosen item's value.
TEST_F(FilterValueEditorTest, ARadioGroupColumnIsEditedAsAListOfItsCaptions) {
    TcxConditionViewInfo* condition = Condition(4, editors::fcoEqual, Variant(1), "Пригородный");
    c->ShowValueEditor(0, 0);
    Pump();
    auto* list = dynamic_cast<editors::TcxCustomComboBox*>(c->ValueEditor());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(EditorText(c), "Пригородный");
    EXPECT_EQ(list->ActiveProperties()->Buttons()->Count(), 1) << "the drop-down button";
    const platform::TRect frame = list->FrameExtent();
    EXPECT_EQ(list->Height() - frame.Top - frame.Bottom, condition->values->values[0].valueRect.Height())
        << "the list's text has the rows of the value it shows";
    Shot("filter_editor_radio.png");
    list->SetItemIndex(0);
    Press(platform::VK_RETURN);
    EXPECT_EQ(c->ValueEditor(), nullptr);
    EXPECT_EQ(condition->values->values[0].value.ToInteger(), 0);
    EXPECT_EQ(condition->values->values[0].valueText, "Городской");
    auto* info = dynamic_cast<editors::TcxCustomTextEditViewInfo*>(condition->values->values[0].viewInfo.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Text, "Городской") << "painted by its caption";
}

// A check box column is edited as a list of its two display texts that
// opens from its own drop-down button.
TEST_F(FilterValueEditorTest, ACheckBoxColumnIsEditedAsAListWithItsDropDownButton) {
    Condition(5, editors::fcoEqual, Variant(true), "True");
    c->ShowValueEditor(0, 0);
    Pump();
    auto* list = dynamic_cast<editors::TcxCustomComboBox*>(c->ValueEditor());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemIndex(), 0);
    ASSERT_EQ(list->ActiveProperties()->Buttons()->Count(), 1);
    EXPECT_EQ(list->ActiveProperties()->Buttons()->ButtonAt(0)->Kind(), editors::bkDown);
    Shot("filter_editor_check.png");
    Press(platform::VK_F4);
    EXPECT_TRUE(list->DroppedDown());
    Press(platform::VK_ESCAPE);
    EXPECT_FALSE(list->DroppedDown());
}

// A click on a value opens its editor there; the control may go with the
// editor still open.
TEST_F(FilterValueEditorTest, AClickOnAValueOpensItsEditorInPlace) {
    TcxConditionViewInfo* condition = Condition(0, editors::fcoEqual, Variant(std::string("Ann")), "Ann");
    c->SetFocusedPart(fcpItem);
    const platform::TRect cell = condition->values->values[0].valueRect;
    const platform::TPoint at = c->ClientToScreen(platform::TPoint{cell.Left + 4, (cell.Top + cell.Bottom) / 2});
    screen->Click(at.X, at.Y);
    Pump();
    ASSERT_NE(c->ValueEditor(), nullptr);
    EXPECT_EQ(c->OpenList(), folValueEditor);
    EXPECT_EQ(c->FocusPosition().part, fcpValue);
    EXPECT_TRUE(c->ValueEditor()->Focused());
    EXPECT_EQ(EditorText(c), "Ann");
    Type("e");
    EXPECT_NE(EditorText(c), "Ann") << "typing goes into the editor";
}

// The painted values are the kinds' own texts: the date in the date
// format, Null as the control's null text.
TEST_F(FilterValueEditorTest, ValuesArePaintedByTheirKinds) {
    Condition(3, editors::fcoBetween, Variant::FromDate(platform::EncodeDate(2026, 3, 1)), "01.03.2026");
    auto* range = static_cast<TcxConditionViewInfo*>(c->Rows().back());
    range->values->values[1].value = Variant::FromDate(platform::EncodeDate(2026, 3, 31));
    Condition(1, editors::fcoEqual, Variant(12), "12");
    Condition(2, editors::fcoNotEqual, Variant::Null(), "");
    Condition(0, editors::fcoLike, Variant(std::string("An%")), "An%");
    c->SetFocusedPart(fcpItem);
    c->RequestLayout();
    auto textOf = [&](int row, int index) {
        auto* condition = static_cast<TcxConditionViewInfo*>(c->Rows()[static_cast<std::size_t>(row)]);
        auto* info = dynamic_cast<editors::TcxCustomTextEditViewInfo*>(
            condition->values->values[static_cast<std::size_t>(index)].viewInfo.get());
        return info ? info->Text : std::string("<no text view>");
    };
    EXPECT_EQ(textOf(1, 0), "01.03.2026");
    EXPECT_EQ(textOf(1, 1), "31.03.2026");
    EXPECT_EQ(textOf(2, 0), "12");
    EXPECT_EQ(textOf(3, 0), "<empty>");
    EXPECT_EQ(textOf(4, 0), "An%");
    Shot("filter_painted_values.png");
}

// The arrow keys the editor does not use close it, keeping the value, and
// move the focus in the control; a masked editor and the date editor too.
TEST_F(FilterValueEditorTest, DownClosesTheEditorKeepingTheValueAndMovesToTheNextRow) {
    editors::TcxMaskEditProperties masked(nullptr);
    masked.SetMaskKind(editors::emkRegExpr);
    masked.SetEditMask("\\d{1,2}");
    struct Case {
        const char* kind;
        int item;
        editors::TcxCustomEditProperties* properties;
        Variant start;
        std::string startText;
        std::string typed;
        std::string taken;
    };
    const Case cases[] = {
        {"text", 0, nullptr, Variant(std::string("Ann")), "Ann", "Eve", "Eve"},
        {"regex mask", 0, &masked, Variant::Null(), "", "72", "72"},
        {"date", 3, date.get(), Variant::FromDate(platform::EncodeDate(2026, 3, 1)), "01.03.2026", "15.04.2026",
         Variant::FromDate(platform::EncodeDate(2026, 4, 15)).ToString()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        view->properties[0] = test.properties;
        c->ClearAll();
        Condition(test.item, editors::fcoEqual, test.start, test.startText);
        TcxConditionViewInfo* first = Condition(test.item, editors::fcoEqual, test.start, test.startText);
        Condition(1, editors::fcoEqual, Variant(3), "3");
        c->SetFocusedRow(first);
        c->SetFocusedPart(fcpValue, 0);
        c->ShowValueEditor(0, 0);
        Pump();
        ASSERT_NE(c->ValueEditor(), nullptr);
        Type(test.typed);
        Press(platform::VK_DOWN);
        EXPECT_EQ(c->ValueEditor(), nullptr);
        EXPECT_EQ(first->values->values[0].value.ToString(), test.taken);
        EXPECT_EQ(c->FocusPosition().row, c->Rows()[3]);
        EXPECT_TRUE(c->Focused());
    }
    view->properties[0] = nullptr;
}

// With WantTabs, Tab closes the editor and walks on; Ctrl+Delete discards
// what was typed and removes the row.
TEST_F(FilterValueEditorTest, TabWalksOnAndCtrlDeleteRemovesTheRow) {
    c->SetWantTabs(true);
    TcxConditionViewInfo* condition = Condition(1, editors::fcoBetween, Variant(1), "1");
    condition->values->values[1].value = Variant(5);
    c->SetFocusedPart(fcpValue, 0);
    c->ShowValueEditor(0, 0);
    Pump();
    Type("2");
    Press(platform::VK_TAB);
    EXPECT_EQ(condition->values->values[0].value.ToInteger(), 2);
    EXPECT_EQ(c->FocusPosition().part, fcpValue);
    EXPECT_EQ(c->FocusPosition().valueIndex, 1);
    c->ShowValueEditor(0, 0);
    Pump();
    Type("9");
    screen->KeyDown(platform::VK_CONTROL);
    Press(platform::VK_DELETE);
    screen->KeyUp(platform::VK_CONTROL);
    Pump();
    EXPECT_EQ(c->ValueEditor(), nullptr);
    EXPECT_EQ(Dump(c), "0 G 0\n");
}

// A text the spin kind cannot read as a number is not taken: the spin
// editor falls back to the value it had, so the row keeps its number.
TEST_F(FilterValueEditorTest, AValueTheKindRefusesLeavesTheRowAsItWas) {
    TcxConditionViewInfo* condition =
        Condition(0, editors::fcoLess, Variant(std::string("")), "");
    condition->SetItem(1);
    condition->SetOperator(editors::fcoLess);
    condition->values->values[0].value = Variant(3);
    c->SetFocusedPart(fcpValue, 0);
    c->ShowValueEditor(0, 0);
    Pump();
    ASSERT_NE(c->ValueEditor(), nullptr);
    EXPECT_TRUE(c->ValueEditor()->InheritsFrom(editors::TcxSpinEdit::StaticClass()));
    Type("-");
    c->HideValueEditor(true);
    EXPECT_FALSE(c->ValueError());
    EXPECT_EQ(c->ValueEditor(), nullptr);
    EXPECT_EQ(condition->values->values[0].value.ToInteger(), 3);
}

}  // namespace
}  // namespace controls::testing
