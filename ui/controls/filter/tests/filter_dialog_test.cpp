// The filter dialogs: the custom dialog's operators, labels, loading,
// checking at OK and writing back; which criteria it can show; the filter
// builder's OK, Escape, file name and remembered bounds; and pictures of
// both.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/forms/application.h"
#include "platform/forms/label.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_combo.h"
#include "platform/forms/std_edit.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/controls/buttons/button.h"
#include "ui/controls/buttons/radio_button.h"
#include "ui/controls/filter/filter_builder_dialog.h"
#include "ui/controls/filter/filter_dialog.h"
#include "ui/controls/filter/tests/filter_fixture.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/filter_operators.h"

namespace controls::testing {
namespace {

using platform::Variant;

// Exercises the custom filter dialog and the filter builder dialog against the fixture's view and
// its criteria. The custom dialog is built directly, without a modal loop, so a test sets its
// controls and modal result by hand, then calls CloseQuery to check and ApplyToCriteria to write.
// The builder gets a filter control linked to the view, and its actions are called as methods.
// Where a real modal loop runs, a timer or a posted message set up beforehand ends it. The message
// box hook, the helper registry and the remembered builder bounds are shared by the tests, so
// SetUp and TearDown put them in order each time.
class TKindProperties : public platform::Derive<TKindProperties, editors::TcxCustomEditProperties> {
public:
    using Derive::Derive;
};
// SetUp registers a filter helper for this class alone. Its parent stays without one, which gives
// a test properties of a related class that still have no helper.
class TSubKindProperties : public platform::Derive<TSubKindProperties, TKindProperties> {
public:
    using Derive::Derive;
};

// Texts passed to the message box hook, in order. SetUp empties the list, so its size counts the
// messages of the current test.
std::vector<std::string> shownMessages;

// Stands in for the message box: it keeps the text and returns 1 at once, so a dialog that reports
// an error does not wait for a user.
int RecordMessage(platform::HWND, const std::string& text, const std::string&, platform::UINT) {
    shownMessages.push_back(text);
    return 1;
}

class FilterDialogTest : public FilterTest {
protected:
    void SetUp() override {
        FilterTest::SetUp();
        // Must come before a dialog is made for `properties`. TearDown unregisters the same pair,
        // so the registration does not reach into other tests.
        editors::FilterEditHelperRegistry()->AddPair(TSubKindProperties::StaticClass(),
                                                     editors::TcxCustomFilterEditHelper::Class());
        properties = std::make_unique<TSubKindProperties>(nullptr);
        shownMessages.clear();
        platform::TApplication::SetMessageBoxProc(RecordMessage);
        // The bounds outlive a single dialog, so they are reset here; otherwise a size left by one
        // test would decide where the next one's builder opens.
        FilterBuilderBounds() = {};
    }
    void TearDown() override {
        platform::TApplication::SetMessageBoxProc(nullptr);
        properties.reset();
        editors::UnregisterFilterEditHelper(TSubKindProperties::StaticClass(),
                                            editors::TcxCustomFilterEditHelper::Class());
        FilterTest::TearDown();
    }
    // Builds the dialog over the view's live criteria with the registered properties. Nothing is
    // shown and no modal loop starts; the caller owns the result.
    std::unique_ptr<TcxFilterDialog> Dialog(data::test::TestField* field, data::TcxValueTypeClass type) {
        return std::make_unique<TcxFilterDialog>(&view->criteria, field, properties.get(), field->caption, type,
                                                 nullptr, nullptr);
    }
    // Gives "-" when nothing is selected, which keeps that state apart from a selected entry whose
    // text is empty.
    static std::string Chosen(platform::TComboBox* combo) {
        return combo->ItemIndex() < 0 ? "-" : combo->Items()->Get(combo->ItemIndex());
    }
    // Sets the index and then calls both handlers itself, so the dialog reacts whichever of the
    // two events it listens to. A text the list lacks gives index -1, which clears the selection
    // instead of failing.
    static void Choose(platform::TComboBox* combo, const std::string& text) {
        combo->SetItemIndex(combo->Items()->IndexOf(text));
        if (combo->OnClick) combo->OnClick(combo);
        if (combo->OnChange) combo->OnChange(combo);
    }
    // Shows the dialog without a modal loop, then repaints and delivers the pending messages, so
    // that the picture is taken after painting.
    void ShotOf(platform::TForm* dialog, const std::string& png) {
        dialog->Show();
        dialog->Repaint();
        Pump();
        EXPECT_TRUE(screen->SaveWindowScreenshot(dialog->Handle(), OutputPath(png)));
    }
    std::unique_ptr<TSubKindProperties> properties;
};

TEST_F(FilterDialogTest, AStringColumnOpensWithLikeAndTheWildcardLabels) {
    auto text = Dialog(name, data::TcxStringValueType::Class());
    EXPECT_EQ(text->Caption(), "Custom Filter");
    EXPECT_EQ(text->lblTitle->Caption(), "Show rows where:");
    EXPECT_EQ(text->lblColumnCaption->Caption(), "Name ");
    EXPECT_EQ(Chosen(text->cbOperator1), "like");
    // An empty text here, not "-", means an entry is selected: the second list holds a blank one
    // for "no second condition". That is why it counts 11 entries against 10 in the first.
    EXPECT_EQ(Chosen(text->cbOperator2), "");
    EXPECT_EQ(text->cbOperator1->Items()->Count(), 10);
    EXPECT_EQ(text->cbOperator2->Items()->Count(), 11);
    EXPECT_TRUE(text->WildcardLabelsVisible());
    EXPECT_EQ(text->lblSingle->Caption(), "Use _ to represent any single character");
    EXPECT_EQ(text->lblSeries->Caption(), "Use % to represent any series of characters");
    ShotOf(text.get(), "filter_custom_dialog.png");

    auto number = Dialog(count, data::TcxIntegerValueType::Class());
    EXPECT_EQ(Chosen(number->cbOperator1), "equals");
    EXPECT_EQ(number->cbOperator1->Items()->IndexOf("like"), -1);
    EXPECT_FALSE(number->WildcardLabelsVisible());
    // The labels depend on both operators. With "equals" and the blank entry they go away; "not
    // like" in the second box alone brings them back.
    Choose(text->cbOperator1, "equals");
    EXPECT_FALSE(text->WildcardLabelsVisible());
    Choose(text->cbOperator2, "not like");
    EXPECT_TRUE(text->WildcardLabelsVisible());
}

TEST_F(FilterDialogTest, ItLoadsTheColumnsConditionsAndWritesThemBack) {
    // The root gets a city condition at index 0 and an OR list on count at index 1. A dialog for
    // count has to pick out the list: 3 with "is greater than" first, 9 with "is less than"
    // second.
    view->criteria.AddCondition(nullptr, city, "Omsk", Variant(std::string("Omsk")), data::foEqual);
    auto* list = view->criteria.TopGroup()->AddGroup(data::TcxFilterGroupOperator::Or);
    view->criteria.AddCondition(list, count, "3", Variant(3), data::foGreater);
    view->criteria.AddCondition(list, count, "9", Variant(9), data::foLess);
    auto dialog = Dialog(count, data::TcxIntegerValueType::Class());
    EXPECT_EQ(Chosen(dialog->cbOperator1), "is greater than");
    EXPECT_EQ(dialog->edit1->Text(), "3");
    EXPECT_TRUE(dialog->rbOr->Checked());
    EXPECT_EQ(Chosen(dialog->cbOperator2), "is less than");
    EXPECT_EQ(dialog->edit2->Text(), "9");

    Choose(dialog->cbOperator1, "is blank");
    dialog->edit1->SetText("");
    dialog->edit2->SetText("12");
    dialog->rbAnd->SetChecked(true);
    // Takes the place of a click on OK. CloseQuery does the check and is asserted first, because
    // writing back is a separate call that should follow only an accepted close.
    dialog->SetModalResult(platform::mrOk);
    ASSERT_TRUE(dialog->CloseQuery());
    dialog->ApplyToCriteria();
    // The city condition stays; the count conditions are the dialog's.
    auto* root = view->criteria.TopGroup();
    // Still two items: the new count list takes the place of the old one. A third item would mean
    // that the old conditions had stayed beside the new ones.
    ASSERT_EQ(root->ItemTotal(), 2);
    auto* group = static_cast<data::TcxFilterCriteriaItemList*>(root->ItemAt(1));
    EXPECT_EQ(group->GroupOperator(), data::TcxFilterGroupOperator::And);
    auto* blank = static_cast<data::TcxFilterCriteriaItem*>(group->ItemAt(0));
    // "is blank" has no operator code of its own in the criteria. It is stored as equality with
    // Null and the caption "blank".
    EXPECT_EQ(blank->OperatorCode(), data::foEqual);
    EXPECT_TRUE(blank->ConditionValue().IsNull());
    EXPECT_EQ(blank->ValueCaption(), "blank");
    auto* less = static_cast<data::TcxFilterCriteriaItem*>(group->ItemAt(1));
    EXPECT_EQ(less->OperatorCode(), data::foLess);
    EXPECT_EQ(less->ConditionValue().ToInteger(), 12);
}

TEST_F(FilterDialogTest, OkWithAnInvalidValueStaysOpenAndChangesNothing) {
    view->criteria.AddCondition(nullptr, count, "3", Variant(3), data::foGreater);
    // The whole criteria as bytes, so that the comparison at the end notices a change in
    // operators, values or structure alike.
    const std::string before = CriteriaBytes(&view->criteria);
    auto dialog = Dialog(count, data::TcxIntegerValueType::Class());
    Choose(dialog->cbOperator2, "equals");
    // The first condition, loaded from the criteria, stays valid; only the second value cannot be
    // read as an integer. One bad value is enough to refuse the close.
    dialog->edit2->SetText("abc");
    dialog->SetModalResult(platform::mrOk);
    EXPECT_FALSE(dialog->CloseQuery());
    ASSERT_EQ(shownMessages.size(), 1u);
    // Searching backwards from position 0 can match only at the start of the text, so a result of
    // 0 means the message begins with these words.
    EXPECT_EQ(shownMessages[0].rfind("Invalid value", 0), 0u) << shownMessages[0];
    EXPECT_EQ(CriteriaBytes(&view->criteria), before);
}

TEST_F(FilterDialogTest, WithoutAHelperForThePropertiesNothingIsShown) {
    // The registration made in SetUp is for the derived class, so it does not serve this parent
    // class. Missing properties are treated the same way: the call returns false.
    TKindProperties unregistered(nullptr);
    EXPECT_FALSE(ShowCustomFilterDialog(&view->criteria, name, &unregistered, "Name", nullptr));
    EXPECT_FALSE(ShowCustomFilterDialog(&view->criteria, name, nullptr, "Name", nullptr));
}

TEST_F(FilterDialogTest, WhichCriteriaNeedTheFilterBuilder) {
    // `needs` is true when the criteria hold something the custom dialog cannot show, so that the
    // filter builder has to be used.
    struct Case {
        const char* what;
        std::function<void(data::test::TestCriteria&)> build;
        bool needs;
    };
    // Caption and value are the same for every condition, since the cases differ only in column,
    // operator and nesting.
    const auto add = [&](data::test::TestCriteria& c, data::TcxFilterCriteriaItemList* list,
                         data::test::TestField* field, data::TcxFilterOperatorCode code) {
        c.AddCondition(list, field, "x", Variant(1), code);
    };
    // The custom dialog is enough while the root is an AND and each column has either one
    // condition or one list of its own. Two conditions on a column therefore pass inside a list
    // but not side by side in the root. Mixed columns in a list, a negated list, a range operator
    // and an OR root each call for the builder.
    const Case cases[] = {
        {"empty", [](data::test::TestCriteria&) {}, false},
        {"one on A beside one on B", [&](auto& c) { add(c, nullptr, name, data::foEqual); add(c, nullptr, count, data::foLess); }, false},
        {"A twice in the root", [&](auto& c) { add(c, nullptr, name, data::foEqual); add(c, nullptr, name, data::foLess); }, true},
        {"A beside a list on A",
         [&](auto& c) {
             add(c, nullptr, name, data::foEqual);
             auto* g = c.TopGroup()->AddGroup(data::TcxFilterGroupOperator::Or);
             add(c, g, name, data::foEqual);
             add(c, g, name, data::foLess);
         },
         true},
        {"only a two-condition AND list on A",
         [&](auto& c) {
             auto* g = c.TopGroup()->AddGroup(data::TcxFilterGroupOperator::And);
             add(c, g, name, data::foEqual);
             add(c, g, name, data::foLess);
         },
         false},
        {"a list on two columns",
         [&](auto& c) {
             auto* g = c.TopGroup()->AddGroup(data::TcxFilterGroupOperator::Or);
             add(c, g, name, data::foEqual);
             add(c, g, count, data::foLess);
         },
         true},
        {"a NOT list",
         [&](auto& c) {
             auto* g = c.TopGroup()->AddGroup(data::TcxFilterGroupOperator::NotAnd);
             add(c, g, name, data::foEqual);
             add(c, g, name, data::foLess);
         },
         true},
        {"between", [&](auto& c) { add(c, nullptr, count, data::foBetween); }, true},
        {"an OR root", [&](auto& c) { c.TopGroup()->SetGroupOperator(data::TcxFilterGroupOperator::Or); }, true},
    };
    for (const Case& c : cases) {
        // New criteria for each case, so that conditions do not add up from one case to the next.
        data::test::TestCriteria criteria;
        c.build(criteria);
        EXPECT_EQ(CriteriaNeedFilterBuilder(&criteria), c.needs) << c.what;
    }
}

TEST_F(FilterDialogTest, TheBuildersOkClosesOnlyAfterASuccessfulApply) {
    TfmFilterControlDialog dialog(platform::Application);
    // The dialog is the control's owner, so there is no delete here.
    auto* control = new TcxFilterControl(&dialog);
    dialog.SetFilterControl(control);
    control->SetLinkComponent(view);
    EXPECT_EQ(dialog.Caption(), "");
    dialog.SetFileName("untitled.flt");
    EXPECT_EQ(dialog.Caption(), "Filter builder - [untitled.flt]");
    dialog.Show();
    Pump();
    // A fourth item, index 3, whose caption is then emptied. A condition on it makes the apply
    // fail, which is the failure this test needs.
    view->AddItem(4, "Blank", "", data::TcxStringValueType::Class())->caption.clear();
    control->AddCondition(nullptr);
    static_cast<TcxConditionViewInfo*>(control->Rows().back())->SetItem(3);
    EXPECT_THROW(dialog.acOkExecute(nullptr), editors::EcxFilterControlError);
    // The exception leaves the action before a modal result is set, so the dialog would stay open,
    // and the criteria have received nothing.
    EXPECT_EQ(dialog.ModalResult(), platform::mrNone);
    EXPECT_TRUE(view->criteria.Empty());
    // The same row is moved to the Name item, index 0; the second OK then differs from the first
    // only in this.
    static_cast<TcxConditionViewInfo*>(control->Rows().back())->SetItem(0);
    dialog.acOkExecute(nullptr);
    EXPECT_EQ(dialog.ModalResult(), platform::mrOk);
    EXPECT_FALSE(view->criteria.Empty());
    // OK has left mrOk in the dialog, so the result is taken back before it is shown again for the
    // picture.
    dialog.SetModalResult(platform::mrNone);
    ShotOf(&dialog, "filter_builder_dialog.png");
}

TEST_F(FilterDialogTest, EscapeInAnOpenDropDownClosesOnlyTheList) {
    TfmFilterControlDialog dialog(platform::Application);
    auto* control = new TcxFilterControl(&dialog);
    dialog.SetFilterControl(control);
    control->SetLinkComponent(view);
    dialog.Show();
    Pump();
    control->AddCondition(nullptr);
    control->ShowOperatorList();
    ASSERT_TRUE(control->ListBox()->DroppedDown());
    // One press of Escape reaches a form twice, as a key and as the character 0x1B. The dialog has
    // to let both pass while the list is down; reacting to either would close it.
    std::uint16_t key = platform::VK_ESCAPE;
    dialog.KeyDown(key, 0);
    char16_t escape = 0x1B;
    dialog.KeyPress(escape);
    EXPECT_TRUE(dialog.Visible());
    // The keys were handed to the dialog's own methods, not to the list, so the list is closed
    // here by hand. Both variables are then set again, so the second press does not depend on what
    // the first left in them.
    control->ListBox()->SetDroppedDown(false);
    control->SetFocus();
    key = platform::VK_ESCAPE;
    dialog.KeyDown(key, 0);
    escape = 0x1B;
    dialog.KeyPress(escape);
    EXPECT_FALSE(dialog.Visible());
}

// The file dialog waiting for a name gets `typed` and Enter from a timer.
platform::HeadlessBackend* typing = nullptr;
// Read when the timer fires, not when it is set, so it has to hold the full path before the file
// dialog opens.
std::string typed;

// Runs inside the file dialog's own message loop, while the action that opened it has not yet
// returned. The timer is ended first, so the name is typed only once.
void TypeIntoFileDialog(platform::HWND, platform::UINT, std::uintptr_t id, platform::DWORD) {
    platform::KillTimer(nullptr, id);
    EXPECT_TRUE(typing->TypeText(typed));
    typing->PressKey(platform::VK_RETURN);
}

TEST_F(FilterDialogTest, SaveAsAndOpenGoThroughTheFileDialogs) {
    TfmFilterControlDialog dialog(platform::Application);
    auto* control = new TcxFilterControl(&dialog);
    dialog.SetFilterControl(control);
    control->SetLinkComponent(view);
    dialog.Show();
    Pump();
    control->AddCondition(nullptr);
    const std::string saved = Dump(control);
    typing = screen.get();
    typed = TempPath("built.flt");
    // Removes a file left by an earlier run, so that saving meets a free name.
    std::filesystem::remove(typed);
    // The timer has to be set before the action, which returns only after the file dialog has
    // closed; set afterwards, it could not help.
    platform::SetTimer(nullptr, 0, 50, TypeIntoFileDialog);
    dialog.acSaveExecute(nullptr);
    EXPECT_EQ(dialog.Caption(), "Filter builder - [" + typed + "]");
    // With the rows cleared, a dump equal to `saved` can only come from the file.
    control->ClearAll();
    platform::SetTimer(nullptr, 0, 50, TypeIntoFileDialog);
    dialog.acOpenExecute(nullptr);
    EXPECT_EQ(Dump(control), saved);
    EXPECT_EQ(dialog.Caption(), "Filter builder - [" + typed + "]");
}

TEST_F(FilterDialogTest, TheBuilderOpensWhereAndAsLargeAsItWasClosed) {
    std::vector<platform::TRect> seen;
    // Called at each opening. It notes the bounds before changing them, and resizes only the first
    // time, so the second entry in `seen` shows what was remembered. WM_CLOSE is posted rather
    // than sent, so it is handled after this handler has returned.
    const auto onShow = [&](platform::TObject* sender) {
        auto* dialog = static_cast<TfmFilterControlDialog*>(sender);
        seen.push_back(dialog->BoundsRect());
        EXPECT_EQ(dialog->Caption(), "Filter builder - [untitled.flt]");
        EXPECT_NE(dialog->FilterControl(), nullptr);
        if (seen.size() == 1) dialog->SetBounds(30, 40, 620, 330);
        platform::PostMessage(dialog->Handle(), platform::WM_CLOSE, 0, 0);
    };
    // False because the dialog was closed without OK.
    EXPECT_FALSE(ShowFilterControlDialog(view, nullptr, platform::clDefault, nullptr, onShow, "", nullptr));
    const TcxFilterBuilderBounds closed = FilterBuilderBounds();
    EXPECT_EQ(closed.width, 620);
    EXPECT_EQ(closed.height, 330);
    EXPECT_NE(closed.left, -1);
    EXPECT_FALSE(ShowFilterControlDialog(view, nullptr, platform::clDefault, nullptr, onShow, "", nullptr));
    ASSERT_EQ(seen.size(), 2u);
    // The expected position comes from the remembered bounds, not from the 30 and 40 asked for;
    // the right and bottom edges are left + 620 and top + 330.
    EXPECT_EQ(seen[1], (platform::TRect{closed.left, closed.top, closed.left + 620, closed.top + 330}));
}

}  // namespace
}  // namespace controls::testing
