// The concrete form: its options by the manager's resolved style, the
// animation combos, the localised widths, and the design-time pages (all
// commands with the link events it chains, groups) and the key-tips tree.
#include <gtest/gtest.h>

#include "platform/forms/actions.h"
#include "platform/forms/bevel.h"
#include "platform/forms/canvas.h"
#include "platform/forms/label.h"
#include "platform/forms/page_control.h"
#include "platform/forms/panel.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_combo.h"
#include "platform/forms/std_listbox.h"
#include "platform/forms/tree_view.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/key_tip_windows.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/design_dialogs.h"
#include "ui/bars/customize/tests/customize_test_support.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_edit_items.h"

namespace bars::testing {
namespace {

// Opens the real customization dialog and checks it in both directions: the manager's settings
// shape the pages, and the dialog's controls write back to the manager. Design-time tests call
// Design before Open, while the others open the dialog at run time. Expected widths are measured
// by TextWidth on the open dialog itself, so it needs one. The groups test answers the item
// chooser through the design dialog runner, and the key-tips test replaces the global access
// seams; both undo this before they end.
class FormPagesTest : public CustomizeTest {
protected:
    int TextWidth(const std::string& text) {
        platform::TCanvas* canvas = CustomizationFormAsConcrete()->lbBarsList->Canvas();
        // A canvas keeps the font last given to it, so the form's font is set before each
        // measurement; otherwise the widths could not be compared with those the form calculates.
        canvas->SetFont(CustomizationFormAsConcrete()->Font());
        return canvas->TextWidth(text);
    }
    static TdxBarCustomizationForm* CustomizationFormAsConcrete() {
        // Gives null when no dialog is open or when it is of another class.
        return dynamic_cast<TdxBarCustomizationForm*>(CustomizationForm());
    }
};

TEST_F(FormPagesTest, OptionsFollowTheResolvedStyle) {
    struct Case {
        TdxBarManagerStyle style;
        bool standard;
        // Null means no picture is saved for this style.
        const char* png;
    };
    const Case cases[] = {{bmsStandard, true, "customize_runtime_options_standard.png"},
                          {bmsEnhanced, false, nullptr},
                          {bmsFlat, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        // The settings are made before Open, so that the checks show what a newly opened dialog
        // reads from the manager.
        manager->SetStyle(c.style);
        manager->SetShowHint(true);
        manager->SetShowShortCutInHint(false);
        manager->SetMenuAnimations(maSlide);
        TdxBarCustomizationForm* dialog = Open();
        EXPECT_EQ(dialog->StandardOptionsPanel->Visible(), c.standard);
        EXPECT_EQ(dialog->EnhancedOptionsPanel->Visible(), !c.standard);
        // Each options panel has its own combo box for the same setting; the one on the visible
        // panel is checked.
        platform::TComboBox* combo = c.standard ? dialog->ComboBoxMenuAnimations : dialog->ComboBoxMenuAnimationsEx;
        // The list position is used as the enum value, so the order of the texts below matters:
        // "Slide" stands at index 3 and "Fade" at 4, and reordering them would select another
        // animation.
        EXPECT_EQ(combo->ItemIndex(), static_cast<int>(maSlide));
        std::vector<std::string> texts;
        int widest = 0;
        for (int i = 0; i < combo->Items()->Count(); ++i) {
            texts.push_back(combo->Items()->Get(i));
            widest = std::max(widest, TextWidth(texts.back()));
        }
        EXPECT_EQ(texts, (std::vector<std::string>{"(None)", "Random", "Unfold", "Slide", "Fade"}));
        // The width comes from the longest text plus a fixed allowance, so that longer
        // translations still fit: a widest text of 60 pixels gives a combo box of 114.
        EXPECT_EQ(combo->Width(), widest + 54);
        // Buttons are sized in the same way from their own captions, each with its own allowance.
        EXPECT_EQ(dialog->BClose->Width(), TextWidth("Close") + 49);
        if (!c.standard) {
            EXPECT_EQ(dialog->BResetUsageData->Width(), TextWidth("Reset my usage data") + 17);
            // The line begins where the label ends, so a longer translated label pushes it to the
            // right instead of running into it.
            EXPECT_EQ(dialog->Bevel3->Left(), dialog->Label3->Left() + dialog->Label3->Width());
            // The shortcut box follows the tool-tip box.
            EXPECT_TRUE(dialog->CBHint2Ex->Enabled());
            // Unchecking must do two things at once: disable the dependent shortcut box and switch
            // the hints off in the manager.
            dialog->CBHint1Ex->SetChecked(false);
            EXPECT_FALSE(dialog->CBHint2Ex->Enabled());
            EXPECT_FALSE(manager->ShowHint());
        }
        if (c.png) {
            dialog->PageControl->SetActivePage(dialog->tsOptions);
            SaveWindow(dialog, c.png);
        }
        // The dialog is closed in each round so that the next style is met by a newly opened one.
        CloseDialog();
    }
}

TEST_F(FormPagesTest, OptionBoxesWriteTheManagersSettings) {
    TdxBarCustomizationForm* dialog = Open();
    // A box with a dependant: the manager's setting goes off, and the box for showing full menus
    // after a delay is disabled with it.
    dialog->CBMenusShowRecentItemsFirst->SetChecked(false);
    EXPECT_FALSE(manager->MenusShowRecentItemsFirst());
    EXPECT_FALSE(dialog->CBShowFullMenusAfterDelay->Enabled());
    dialog->CBLargeIconsEx->SetChecked(true);
    EXPECT_TRUE(manager->LargeIcons());
    dialog->CBHint2Ex->SetChecked(true);
    EXPECT_TRUE(manager->ShowShortCutInHint());
    dialog->ComboBoxMenuAnimationsEx->SetItemIndex(4);
    // Choosing an index from code does not count as a user's click, so the handler is called by
    // hand, with the combo box as its sender.
    dialog->ComboBoxMenuAnimationsClick(dialog->ComboBoxMenuAnimationsEx);
    EXPECT_EQ(manager->MenuAnimations(), maFade);
    // No entry chosen is no animation kind: the manager keeps its own.
    dialog->ComboBoxMenuAnimationsEx->SetItemIndex(-1);
    // Converted blindly, -1 would be no valid enum value. The handler has to ignore it, so maFade
    // from the step before must survive.
    dialog->ComboBoxMenuAnimationsClick(dialog->ComboBoxMenuAnimationsEx);
    EXPECT_EQ(manager->MenuAnimations(), maFade);
    // The manager's own changes reach the boxes.
    manager->SetLargeIcons(false);
    EXPECT_FALSE(dialog->CBLargeIconsEx->Checked());
    EXPECT_TRUE(dialog->BResetUsageData->Enabled());
}

// At run time "Reset..." is offered only while the manager allows resets.
TEST_F(FormPagesTest, TheToolbarResetButtonFollowsTheManagersAllowReset) {
    for (bool allow : {true, false}) {
        // Set before Open, so each round shows what a newly opened dialog makes of the flag.
        manager->SetAllowReset(allow);
        TdxBarCustomizationForm* dialog = Open();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->BBarReset->Visible(), allow);
        CloseDialog();
    }
}

TEST_F(FormPagesTest, DesignTimeShowsItsOwnPagesAndButtons) {
    Design();
    TdxBarCustomizationForm* dialog = Open();
    EXPECT_TRUE(dialog->tsCommands->TabVisible());
    EXPECT_TRUE(dialog->tsGroups->TabVisible());
    EXPECT_FALSE(dialog->TabSheet1->TabVisible());
    // The same button is enabled at run time, as the option boxes test checks.
    EXPECT_FALSE(dialog->BResetUsageData->Enabled());
    EXPECT_FALSE(dialog->BBarReset->Visible());
    // Both lists take several rows at once here, which lets a designer act on more than one
    // toolbar or command.
    EXPECT_TRUE(dialog->lbBarsList->MultiSelect());
    EXPECT_TRUE(dialog->lbItems->MultiSelect());
    dialog->PageControl->SetActivePage(dialog->tsToolbars);
    SaveWindow(dialog, "customize_design_toolbars.png");
    dialog->PageControl->SetActivePage(dialog->tsItems);
    SaveWindow(dialog, "customize_design_commands.png");
}

TEST_F(FormPagesTest, AllCommandsListsItemsThatMayHaveAShortcut) {
    Design();
    // The edit is the item that the shortcut filter leaves out: it is absent while the box is
    // checked and listed once it is cleared.
    auto* edit = new TdxBarEdit(form);
    edit->SetCaption("Поиск");
    edit->SetCategory(1);
    auto* hidden = new TdxBarButton(form);
    hidden->SetCaption("Служебная");
    // Category -1 lies outside the manager's categories. This button differs from the listed ones
    // in that, and it is missing from the list with the filter on or off.
    hidden->SetCategory(-1);
    items[0]->SetShortCut(platform::scCtrl | 'N');
    TdxBarCustomizationForm* dialog = Open();
    platform::TListBox* list = dialog->LAllCommands;
    // The fixture's thirty commands. Clearing the filter below adds just the edit, giving 31, so
    // the button without a category is still left out.
    EXPECT_EQ(list->Count(), 30);
    EXPECT_EQ(list->Items()->IndexOfObject(edit), -1);
    EXPECT_EQ(list->Items()->IndexOfObject(hidden), -1);
    dialog->CBShowCommandsWithShortCut->SetChecked(false);
    EXPECT_EQ(list->Count(), 31);
    EXPECT_GE(list->Items()->IndexOfObject(edit), 0);
    // The third column shows how many links a command has and is measured from that text in the
    // form's font.
    EXPECT_EQ(dialog->ColumnWidths()[2], TextWidth("0 link(s)"));
    dialog->PageControl->SetActivePage(dialog->tsCommands);
    SaveWindow(dialog, "customize_design_all_commands.png");
}

TEST_F(FormPagesTest, LinkEventsAreChainedCollapsedAndGivenBack) {
    Design();
    int developerCalls = 0;
    // The handler refers to a local counter while the manager belongs to the fixture, so both
    // events are emptied again at the end of the test.
    const TdxBarItemLinkEvent developer = [&](TdxBarManager*, TdxBarItemLink*) { ++developerCalls; };
    // Assigned before Open, so that the dialog finds handlers to chain. OnItemLinkDelete is left
    // empty on purpose, to see that it is given back empty.
    manager->OnItemLinkAdd = developer;
    manager->OnItemLinkChange = developer;
    TdxBarCustomizationForm* dialog = Open();
    int rebuilds = 0;
    const platform::TWndMethod inner = dialog->LAllCommands->WindowProc;
    // Wraps the list's window procedure to count rebuild requests; every message is still passed
    // on, so the list goes on working.
    dialog->LAllCommands->WindowProc = [&](platform::TMessage& message) {
        if (message.Msg == dxWM_LB_SYNCHRONIZE() && message.WParam == 0) ++rebuilds;
        inner(message);
    };
    // Odd steps raise the add event and even steps the change event, fifty of each.
    for (int i = 0; i < 100; ++i) (i % 2 ? manager->OnItemLinkAdd : manager->OnItemLinkChange)(manager, nullptr);
    // Nothing is rebuilt while the events arrive. The request waits in the message queue, and the
    // pump then delivers one rebuild for all hundred events.
    EXPECT_EQ(rebuilds, 0);
    Pump();
    EXPECT_EQ(rebuilds, 1);
    // Only the rebuild is collapsed; the developer's handler still hears of each event.
    EXPECT_EQ(developerCalls, 100);
    // Put back before the dialog closes, since the wrapper refers to this test's locals.
    dialog->LAllCommands->WindowProc = inner;
    CloseDialog();
    // Compares the handlers themselves: closing must restore the developer's own, not leave the
    // dialog's chaining ones behind.
    EXPECT_TRUE(manager->OnItemLinkAdd == developer);
    EXPECT_TRUE(manager->OnItemLinkChange == developer);
    EXPECT_FALSE(manager->OnItemLinkDelete);
    manager->OnItemLinkAdd = nullptr;
    manager->OnItemLinkChange = nullptr;
}

TEST_F(FormPagesTest, GroupsPageAddsMovesAndRemovesMembers) {
    Design();
    TdxBarCustomizationForm* dialog = Open();
    dialog->aAddGroup->Execute();
    ASSERT_EQ(manager->GroupCount(), 1);
    TdxBarGroup* group = manager->Groups(0);
    // Matches what the fake designer makes of the base name "dxBarGroup", since it appends a 1.
    EXPECT_EQ(group->Name(), "dxBarGroup1");
    EXPECT_EQ(designer.selection, TdxComponentVector{group});
    dialog->lbGroups->SetSelected(0, true);
    // Adding members needs a chosen group, so the selection is made known to the dialog before the
    // action's state is checked.
    dialog->lbGroups->Click();
    EXPECT_TRUE(dialog->aAddGroupItem->Enabled());

    // Plays the user in the chooser. Rows are found by their item and not by position, because the
    // list also contains header rows.
    SetDesignDialogRunner([this](platform::TCustomForm* form) {
        auto* chooser = dynamic_cast<TfrmAddGroupItems*>(form);
        for (TdxBarItem* item : {static_cast<TdxBarItem*>(items[0]), static_cast<TdxBarItem*>(items[1]),
                                 static_cast<TdxBarItem*>(items[2])})
            chooser->lbGroupItems->SetSelected(chooser->lbGroupItems->Items()->IndexOfObject(item), true);
        chooser->SetModalResult(platform::mrOk);
        return chooser->CloseQuery() ? platform::mrOk : platform::mrCancel;
    });
    dialog->aAddGroupItem->Execute();
    // Removed at once, because the runner captures this test object and the class has no teardown
    // of its own to clear it.
    SetDesignDialogRunner(nullptr);
    EXPECT_EQ(Rows(dialog->lbGroupItems), (std::vector<std::string>{"Button1", "Button2", "Button3"}));

    // Drops whatever selection the previous action left, so that the next one works on a single
    // row.
    dialog->lbGroupItems->ClearSelection();
    dialog->lbGroupItems->SetSelected(2, true);
    dialog->lbGroupItems->Click();
    // The row at index 2 changes places with the one above it, so Button3 comes to stand before
    // Button2.
    dialog->aMoveUpGroupItem->Execute();
    EXPECT_EQ(Rows(dialog->lbGroupItems), (std::vector<std::string>{"Button1", "Button3", "Button2"}));

    dialog->lbGroupItems->ClearSelection();
    dialog->lbGroupItems->SetSelected(0, true);
    dialog->lbGroupItems->Click();
    dialog->aDeleteGroupItem->Execute();
    EXPECT_EQ(Rows(dialog->lbGroupItems), (std::vector<std::string>{"Button3", "Button2"}));
    // Taken out of the group, the item stays in the manager.
    EXPECT_EQ(items[0]->BarManager(), manager);
    EXPECT_GE(manager->ItemList()->IndexOf(items[0]), 0);
    dialog->PageControl->SetActivePage(dialog->tsGroups);
    SaveWindow(dialog, "customize_design_groups.png");
}

// The tree's nodes, depth first, each indented by its level.
void NodeLines(platform::TTreeNode* node, std::vector<std::string>& lines) {
    // Two spaces for each level, so a node at the top level has no indentation and its depth can
    // be read from the line.
    lines.push_back(std::string(static_cast<std::size_t>(node->Level()) * 2, ' ') + node->Text());
    for (int i = 0; i < node->Count(); ++i) NodeLines(node->Item(i), lines);
}

// The real root of the manager's helpers, its bar windows given key-tip
// windows (the program's show none).
struct KeyTipsSeams : TdxBarAccessSeams {
    // The same object serves whichever bar control asks, and it lives as long as the seams do.
    IdxBarKeyTipWindowsManager* KeyTipWindows(TCustomdxBarControl*) override { return &windows; }
    TdxBarKeyTipWindowsManager windows;
};

TEST_F(FormPagesTest, KeyTipsTreeHoldsTheMainMenusSelectableItemsOnly) {
    KeyTipsSeams seams;
    // Installed before the toolbars are shown, so that their windows find key-tip windows from the
    // start. The seams object is local, so the global pointer has to be cleared before the test
    // returns.
    SetBarAccessSeams(&seams);
    bars[0]->SetIsMainMenu(true);
    bars[0]->SetDockingStyle(dsTop);
    // Four items are linked to the main menu and this one is hidden, which leaves the three lines
    // expected below.
    items[2]->SetVisible(ivNever);
    for (std::size_t i = 0; i < 4; ++i) bars[0]->ItemLinks()->AddItem(items[i]);
    bars[0]->SetVisible(true);
    // Another toolbar's items are not under the main menu.
    bars[1]->SetDockingStyle(dsTop);
    // The same item is also on the main menu. If this toolbar were included, a fourth line would
    // appear.
    bars[1]->ItemLinks()->AddItem(items[3]);
    bars[1]->SetVisible(true);
    Pump();

    TdxBarCustomizationForm* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> lines;
    platform::TTreeNodes* nodes = dialog->tvKeyTips->Items();
    for (int i = 0; i < nodes->TopLevelCount(); ++i) NodeLines(nodes->TopLevelItem(i), lines);
    // The menu bar's window itself cannot be selected: its items stand at the top, the hidden one left out.
    EXPECT_EQ(lines, (std::vector<std::string>(3, "TdxBarButtonControl")));
    EXPECT_FALSE(dialog->TabSheet1->TabVisible());
    // The dialog goes first, while the seams it was opened with are still in place.
    CloseDialog();
    SetBarAccessSeams(nullptr);
}

}  // namespace
}  // namespace bars::testing
