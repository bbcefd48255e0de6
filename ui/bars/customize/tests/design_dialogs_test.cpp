// The small dialogs: the name editor's OK button and its check of toolbar
// captions, the item add editor's new names, and the group-items chooser's
// headers and refusal of recursive groups.
#include <gtest/gtest.h>

#include "platform/forms/actions.h"
#include "platform/forms/label.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_combo.h"
#include "platform/forms/std_edit.h"
#include "platform/forms/std_listbox.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/design_dialogs.h"
#include "ui/bars/customize/tests/customize_test_support.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "platform/forms/page_control.h"
#include "platform/user/window.h"
#include "ui/bars/windows/bar_control.h"

namespace bars::testing {
namespace {

// Exercises the small design dialogs against the fixture's manager. Some tests construct a form
// directly and submit it through PressOk; the rename test goes through the customization dialog's
// action instead, where a runner installed by Answer receives the form and plays the user.
// Messages a dialog shows are compared through the shared RecordedBoxes::texts. The runner is set
// through a free function and so outlives a test, which is why TearDown clears it before the
// fixture is taken down.
class DesignDialogsTest : public CustomizeTest {
protected:
    void TearDown() override {
        SetDesignDialogRunner(nullptr);
        CustomizeTest::TearDown();
    }

    // Plays the user: `play` fills the form, then OK is pressed and the
    // form answers whether it may close.
    template <class Form, class Play>
    static void Answer(Play play) {
        // The runner is called later, when the code under test opens a form, so `play` is captured
        // by copy. A form of another class is cancelled instead of being handed to `play`.
        SetDesignDialogRunner([play](platform::TCustomForm* form) {
            auto* dialog = dynamic_cast<Form*>(form);
            if (!dialog) return platform::mrCancel;
            return play(*dialog);
        });
    }

    template <class Form>
    static bool PressOk(Form& form) {
        // CloseQuery asks the form directly, without a modal loop, so the result a pressed OK
        // button would leave has to be set first. False means the form refused to close.
        form.SetModalResult(platform::mrOk);
        return form.CloseQuery();
    }
};

TEST_F(DesignDialogsTest, NameEditorRefusesAnotherToolbarsCaptionExactly) {
    struct Case {
        const char* text;
        // Null means a toolbar is being added. Otherwise this is the toolbar being renamed, which
        // must not count as a clash with itself.
        TdxBar* renamed;
        bool okEnabled;
        // Compared only where okEnabled is true; the empty-text row leaves the loop before OK is
        // pressed.
        bool closes;
    };
    const Case cases[] = {
        {"", nullptr, false, true},
        {"Форматирование", nullptr, true, false},
        {"форматирование", nullptr, true, true},  // another letter case is another name
        {"Форматирование", bars[1], true, true},  // a toolbar keeps its own caption
        {"Новая", bars[1], true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The recorded texts are static and would pile up from row to row, and the comparison
        // below expects exactly one message.
        RecordedBoxes::texts.clear();
        // The second argument follows the mode, 1 for renaming and 0 for adding, and the form's
        // caption is expected to follow it.
        TdxBarNameEd editor(0, c.renamed ? 1 : 0, c.renamed, manager, c.text);
        EXPECT_EQ(editor.Caption(), c.renamed ? "Rename Toolbar" : "Add Toolbar");
        EXPECT_EQ(editor.BOK->Enabled(), c.okEnabled);
        if (!c.okEnabled) continue;
        EXPECT_EQ(PressOk(editor), c.closes);
        if (!c.closes) {
            EXPECT_EQ(RecordedBoxes::texts,
                      std::vector<std::string>{"A toolbar named 'Форматирование' already exists. Type another name."});
        }
    }
}

TEST_F(DesignDialogsTest, NameEditorFollowsTheEditAndNamesCategoriesUnchecked) {
    // A first argument of 1 gives the category wording, where the toolbar cases above pass 0. No
    // toolbar is handed over, since a category is being renamed.
    TdxBarNameEd editor(1, 2, nullptr, manager, "Вид");
    EXPECT_EQ(editor.Caption(), "Rename Category");
    EXPECT_EQ(editor.LName->Caption(), "&Category name:");
    // The button has to follow each change of the text, not just the text given at construction:
    // empty turns it off, and the next text turns it on again.
    editor.EName->SetText("");
    EXPECT_FALSE(editor.BOK->Enabled());
    editor.EName->SetText("Файл");
    EXPECT_TRUE(editor.BOK->Enabled());
    EXPECT_TRUE(PressOk(editor));
    editor.Show();
    SaveWindow(&editor, "customize_name_editor.png");
}

TEST_F(DesignDialogsTest, RenamingAToolbarThroughTheDialogTakesTheNewCaption) {
    // Design mode comes before Open, so that the dialog is opened already designing.
    Design();
    TdxBarCustomizationForm* dialog = Open();
    dialog->lbBarsList->SetSelected(2, true);
    // Click stands in for the user's mouse, so that the dialog's own click handling takes up the
    // selected row before the rename action runs.
    dialog->lbBarsList->Click();
    // Has to be installed before Execute, which opens the editor and takes its answer from this
    // runner. A refused close is passed on as a cancel, so the caption would then stay as it was.
    Answer<TdxBarNameEd>([](TdxBarNameEd& editor) {
        editor.EName->SetText("Рисунки");
        return PressOk(editor) ? platform::mrOk : platform::mrCancel;
    });
    dialog->aRenameToolBar->Execute();
    EXPECT_EQ(bars[2]->Caption(), "Рисунки");
    EXPECT_EQ(Rows(dialog->lbBarsList)[2], "Рисунки");
}

TEST_F(DesignDialogsTest, ItemAddEditorProposesANewNameAfterABadOne) {
    // The 2 is a category index: it preselects the second combo box and ends up as the category of
    // the created item.
    TdxBarItemAddEditor editor(manager, 2);
    EXPECT_EQ(editor.Caption(), "Add New Kolbrin Item");
    EXPECT_EQ(editor.ComboBox2->ItemIndex(), 2);
    ASSERT_GT(editor.ComboBox1->Items()->Count(), 0);
    EXPECT_EQ(editor.ComboBox1->Items()->Get(0), "TdxBarButton");
    EXPECT_EQ(editor.Edit1->Text(), "dxBarButton1");
    EXPECT_EQ(editor.Edit2->Text(), "New Item");

    // Taken before the failed attempt, to show that a refused name leaves no half-made item in the
    // manager.
    const int itemCount = manager->ItemCount();
    editor.Edit1->SetText("Button3");  // taken
    // Set by hand because the click handler is called directly. The handler must take it back to
    // mrNone, which is what keeps a modal form open after a bad name.
    editor.SetModalResult(platform::mrOk);
    editor.BOkClick(nullptr);
    EXPECT_EQ(editor.CreatedItem(), nullptr);
    EXPECT_EQ(editor.ModalResult(), platform::mrNone);
    // The taken name is replaced by a free one without a message box, so the next OK can succeed
    // with no further typing in this field.
    EXPECT_EQ(editor.Edit1->Text(), "dxBarButton1");
    EXPECT_EQ(manager->ItemCount(), itemCount);
    EXPECT_TRUE(RecordedBoxes::texts.empty());

    editor.Edit2->SetText("Печать в файл");
    editor.BOkClick(nullptr);
    ASSERT_NE(editor.CreatedItem(), nullptr);
    EXPECT_EQ(editor.CreatedItem()->Name(), "dxBarButton1");
    EXPECT_EQ(editor.CreatedItem()->Caption(), "Печать в файл");
    EXPECT_EQ(editor.CreatedItem()->Category(), 2);
    editor.Show();
    SaveWindow(&editor, "customize_item_add_editor.png");
}

TEST_F(DesignDialogsTest, GroupChooserTakesHeadersByObjectAndRefusesRecursionWhole) {
    auto* edited = new TdxBarGroup(form);
    edited->SetName("dxBarGroup1");
    edited->SetParentComponent(manager);
    auto* holder = new TdxBarGroup(form);
    holder->SetName("dxBarGroup2");
    holder->SetParentComponent(manager);
    // This makes the cycle possible: dxBarGroup2 already holds dxBarGroup1, so adding dxBarGroup2
    // to dxBarGroup1 would make each contain the other.
    holder->AddMember(edited);
    // A caption beginning with a punctuation mark must still give an ordinary row, with its text
    // unchanged and its item attached.
    items[1]->SetCaption("~Temp");
    edited->AddMember(items[0]);

    TfrmAddGroupItems chooser(edited);
    TdxComponentVector result;
    // The chooser writes into the test's own vector, which therefore has to outlive it; the vector
    // stays empty until a choice is accepted.
    chooser.SetResultList(&result);
    platform::TListBox* list = chooser.lbGroupItems;
    // A header row has no object; the group never lists itself.
    EXPECT_EQ(list->Items()->Get(0), "< Groups >");
    EXPECT_EQ(list->Items()->GetObject(0), nullptr);
    EXPECT_EQ(list->Items()->GetObject(1), holder);
    EXPECT_EQ(list->Items()->IndexOfObject(edited), -1);
    const int temp = list->Items()->IndexOfObject(items[1]);
    ASSERT_GE(temp, 0);
    EXPECT_EQ(list->Items()->Get(temp), "~Temp");

    // A group holding the edited one is refused with the rest of the choice.
    list->SetSelected(temp, true);
    // Row 1 is the holder. Together with the harmless items[1] it shows that one recursive group
    // rejects the entire selection, not just itself.
    list->SetSelected(1, true);
    EXPECT_FALSE(PressOk(chooser));
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(RecordedBoxes::texts, std::vector<std::string>{"You cannot create recursive groups"});
    // The row of items[1] stays selected from the first attempt, so the accepted choice is that
    // item plus a header, and the result holds one component.
    list->SetSelected(1, false);
    list->SetSelected(0, true);  // a header adds nothing
    EXPECT_TRUE(PressOk(chooser));
    EXPECT_EQ(result, TdxComponentVector{items[1]});
    chooser.Show();
    SaveWindow(&chooser, "customize_group_chooser.png");
}

TEST_F(DesignDialogsTest, SubMenuEditorCarriesItsMenuBelowIt) {
    auto* sub = new TdxBarSubItem(form);
    sub->SetCaption("Файл");
    for (int i = 0; i < 3; ++i) sub->ItemLinks()->AddItem(items[static_cast<std::size_t>(i)]);
    ShowSubMenuEditor(sub->ItemLinks());
    // Lets pending window messages run before the editor is looked up.
    Pump();
    TdxBarSubMenuEditor* editor = SubMenuEditor();
    ASSERT_NE(editor, nullptr);
    // Opening the editor also switches the manager to customizing and brings up the main dialog on
    // its items page.
    EXPECT_TRUE(manager->IsCustomizing());
    auto* dialog = dynamic_cast<TdxBarCustomizationForm*>(CustomizationForm());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PageControl->ActivePage(), dialog->tsItems);
    EXPECT_EQ(editor->Caption(), "Kolbrin SubMenu Editor");
    // Activation is what puts the menu on screen, so the links' bar control is fetched after this
    // call.
    editor->FormActivate(nullptr);
    TCustomdxBarControl* menu = sub->ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr);
    // Reads the menu window's top left corner anew at each call, so the same lambda serves before
    // and after the editor is moved.
    auto below = [&] {
        platform::RECT window;
        platform::GetWindowRect(menu->Handle(), &window);
        return platform::TPoint{window.Left, window.Top};
    };
    EXPECT_EQ(below(), (platform::TPoint{editor->Left(), editor->Top() + editor->Height()}));
    // Moves the editor by 40 and 25 at an unchanged size; the menu must shift by the same amounts
    // to stay at its lower left corner.
    editor->SetBounds(editor->Left() + 40, editor->Top() + 25, editor->Width(), editor->Height());
    Pump();
    EXPECT_EQ(below(), (platform::TPoint{editor->Left(), editor->Top() + editor->Height()}));
    screen->SaveScreenshot(OutputPath("customize_submenu_editor.png"));
    // The links' owner goes: the editor closes.
    delete sub;
    // The closing is finished by the message loop. The `editor` pointer must not be used from here
    // on.
    Pump();
    EXPECT_EQ(SubMenuEditor(), nullptr);
}

}  // namespace
}  // namespace bars::testing
