// The design-time pages of the customization dialog: the list of all
// commands with its four columns, and the editor of item groups.
#include <algorithm>

#include "platform/forms/actions.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_listbox.h"
#include "platform/rtl/shortcut.h"
#include "platform/user/keys.h"
#include "platform/user/listbox.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/design_dialogs.h"
#include "ui/bars/customize/list_helpers.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_sub_items.h"

namespace bars {

using platform::TMessage;
using platform::TObject;
using platform::TRect;

namespace {

// The kinds that carry a shortcut of their own.
bool MayHaveShortCut(TdxBarItem* item) {
    // A null item gives false, since both casts fail. Classes derived from either kind pass as
    // well, because dynamic_cast accepts them.
    return dynamic_cast<TdxBarButton*>(item) || dynamic_cast<TdxBarSubItem*>(item);
}

// Used both for measuring and for drawing the third column, so the width reserved matches the text
// painted.
std::string LinksText(TdxBarItem* item) { return std::to_string(item->LinkCount()) + " link(s)"; }

}  // namespace

// ---- All commands -------------------------------------------------------------------

void TdxBarCustomizationForm::AllCommandsWndProc(TMessage& message) {
    // The page shows only while designing: at run time the list stays empty.
    if (message.Msg == dxWM_LB_SYNCHRONIZE() && IsDesigning()) {
        // Zero asks for a full refill. For a non-zero value the rows stay as they are: they hold
        // no text of their own, so new widths and a repaint are enough to show a renamed item.
        if (message.WParam == 0) {
            platform::TStrings* rows = LAllCommands->Items();
            rows->BeginUpdate();
            rows->Clear();
            for (int i = 0; i < Manager()->ItemCount(); ++i) {
                TdxBarItem* item = Manager()->Items(i);
                // Items with a negative category index are left out of the list.
                if (item->Category() < 0) continue;
                if (CBShowCommandsWithShortCut->Checked() && !MayHaveShortCut(item)) continue;
                // The row text stays empty because LAllCommandsDrawItem builds the four columns
                // from the attached item each time it paints.
                rows->AddObject(std::string(), item);
            }
            rows->EndUpdate();
        }
        // Runs after the rows are in place, since the widths come from the items now in the list.
        RecalcColumnWidths();
    } else if (message.Msg == dxWM_LB_SYNCHRONIZESELECTION()) {
        SelectListObjectsFromDesigner(LAllCommands);
    }
    // The saved window procedure gets each message after the page's own work, including those the
    // page does not handle.
    allCommandsProc_(message);
}

// Measures the four texts of each row and keeps the widest per column in columnWidths_, which
// LAllCommandsDrawItem then uses to place texts and separators. It has to run again whenever the
// rows or an item's texts change.
void TdxBarCustomizationForm::RecalcColumnWidths() {
    platform::TCanvas* canvas = LAllCommands->Canvas();
    // This runs outside painting, so the canvas is given the list's font first; otherwise the
    // widths could be measured in another font.
    canvas->SetFont(LAllCommands->Font());
    columnWidths_ = {};
    for (int row = 0; row < LAllCommands->Count(); ++row) {
        auto* item = dynamic_cast<TdxBarItem*>(ObjectAtIndex(LAllCommands, row));
        if (!item) continue;
        // The same four texts in the same order as in LAllCommandsDrawItem. Both index
        // columnWidths_ by position, so a column added or moved here must change there too.
        const std::string texts[4] = {item->Name(), item->Caption(), LinksText(item),
                                      platform::ShortCutToText(item->ShortCut())};
        for (int c = 0; c < 4; ++c) columnWidths_[c] = std::max(columnWidths_[c], canvas->TextWidth(texts[c]));
    }
    LAllCommands->Invalidate();
    // The drawing code adds 10 pixels to each of the four columns, which makes the 40. With widths
    // 60, 100, 50 and 30 the scrollable extent is 280.
    int total = 40;
    for (int width : columnWidths_) total += width;
    LAllCommands->Perform(platform::LB_SETHORIZONTALEXTENT, static_cast<platform::WPARAM>(total));
}

void TdxBarCustomizationForm::LAllCommandsDrawItem(platform::TWinControl*, int index, TRect rect,
                                                   platform::TOwnerDrawState) {
    platform::TCanvas* canvas = LAllCommands->Canvas();
    // The background is painted before the item is looked up, so a row without an item still comes
    // out blank and not with old pixels.
    canvas->FillRect(rect);
    auto* item = dynamic_cast<TdxBarItem*>(ObjectAtIndex(LAllCommands, index));
    if (!item) return;
    const std::string texts[4] = {item->Name(), item->Caption(), LinksText(item),
                                  platform::ShortCutToText(item->ShortCut())};
    const bool last = index == LAllCommands->Count() - 1;
    const int listBottom = LAllCommands->ClientRect().Bottom;
    int x = 0;
    for (int c = 0; c < 4; ++c) {
        // Each text starts 5 pixels into its column and the separator stands 10 past the text
        // width. With widths 60 and 100, the texts start at 5 and 75 and the lines stand at 70 and
        // 180.
        canvas->TextOut(x + 5, rect.Top, texts[c]);
        x += columnWidths_[c] + 10;
        // The fourth column has no separator on its right.
        if (c == 3) break;
        // Set again for each column, because the extension below the last row leaves the pen in
        // the window text colour.
        canvas->Pen()->SetColor(canvas->Font()->Color());
        canvas->MoveTo(x, rect.Top);
        canvas->LineTo(x, rect.Bottom);
        // The last row also carries the separators down to the bottom of the client area, so the
        // columns continue through the empty space under the rows.
        if (last) {
            canvas->Pen()->SetColor(platform::clWindowText);
            canvas->MoveTo(x, rect.Bottom);
            canvas->LineTo(x, listBottom);
        }
    }
}

void TdxBarCustomizationForm::LAllCommandsClick(TObject*) { ApplyListSelectionToDesigner(LAllCommands); }

void TdxBarCustomizationForm::LAllCommandsKeyDown(TObject*, std::uint16_t& key, platform::TShiftState) {
    if (key == platform::VK_DELETE) DeleteSelectedObjects(LAllCommands, true);
}

void TdxBarCustomizationForm::CBShowCommandsWithShortCutClick(TObject*) {
    // No single component has changed, so null is passed. The check box itself is read in
    // AllCommandsWndProc while the rows are refilled.
    SynchronizeList(LAllCommands, nullptr, TdxListChange::Modified);
}

// ---- Groups ---------------------------------------------------------------------------

TdxBarGroup* TdxBarCustomizationForm::SelectedGroup() {
    // Null when the selected object is missing or not a group; the callers test for that before
    // they touch members.
    return dynamic_cast<TdxBarGroup*>(SelectedObject(lbGroups));
}

void TdxBarCustomizationForm::GroupsChanged(TObject* sender, platform::TComponent* component,
                                            foundation::TcxComponentListChangeType action) {
    // The handler that was installed before this one runs first, so its owner still hears of each
    // change while the dialog listens.
    if (savedGroupsChange_) savedGroupsChange_(sender, component, action);
    SynchronizeList(lbGroups, component,
                    action == foundation::clctChanged ? TdxListChange::Modified : TdxListChange::Removed);
}

void TdxBarCustomizationForm::GroupsWndProc(TMessage& message) {
    if (message.Msg == dxWM_LB_SYNCHRONIZE() && IsDesigning()) {
        if (message.WParam != 0) {
            // WParam carries the changed group and LParam its row, so just that row's text is
            // replaced and the other rows stay untouched.
            auto* group = reinterpret_cast<TdxBarGroup*>(message.WParam);
            lbGroups->Items()->Put(static_cast<int>(message.LParam), group->Name());
        } else {
            lbGroups->Items()->Clear();
            for (int i = 0; i < Manager()->GroupCount(); ++i)
                lbGroups->Items()->AddObject(Manager()->Groups(i)->Name(), Manager()->Groups(i));
        }
    } else if (message.Msg == dxWM_LB_SYNCHRONIZESELECTION()) {
        SelectListObjectsFromDesigner(lbGroups);
    } else if (message.Msg == dxWM_LB_UPDATEEVENTS()) {
        // The members list depends on the selected group, so it is synchronized before the states
        // of the group actions are worked out.
        SynchronizeList(lbGroupItems, nullptr, TdxListChange::Modified);
        UpdateActionStates(lbGroups, aAddGroup, nullptr, nullptr, aMoveDownGroup, aMoveUpGroup, aDeleteGroup);
    }
    groupsProc_(message);
}

void TdxBarCustomizationForm::GroupItemsWndProc(TMessage& message) {
    if (message.Msg == dxWM_LB_SYNCHRONIZE()) {
        if (message.WParam != 0) {
            auto* component = reinterpret_cast<platform::TComponent*>(message.WParam);
            lbGroupItems->Items()->Put(static_cast<int>(message.LParam), component->Name());
        } else if (TdxBarGroup* group = SelectedGroup()) {
            lbGroupItems->Items()->Clear();
            for (int i = 0; i < group->Count(); ++i)
                lbGroupItems->Items()->AddObject(group->Members(i)->Name(), group->Members(i));
        }
    } else if (message.Msg == dxWM_LB_SYNCHRONIZESELECTION()) {
        // The members' selection comes from selectedGroupItems_ and not from the designer, unlike
        // the groups list. Code that wants certain members selected after a rebuild must fill that
        // vector first.
        SelectObjectsInList(lbGroupItems, selectedGroupItems_);
        UpdateGroupItemActions();
    } else if (message.Msg == dxWM_LB_UPDATEEVENTS()) {
        UpdateGroupItemActions();
    }
    groupItemsProc_(message);
}

void TdxBarCustomizationForm::UpdateGroupItemActions() {
    // Adding needs a selected group but no selected member. For that reason the add action is set
    // here and passed as null to UpdateActionStates.
    aAddGroupItem->SetEnabled(SelectedGroup() != nullptr);
    UpdateActionStates(lbGroupItems, nullptr, nullptr, nullptr, aMoveDownGroupItem, aMoveUpGroupItem,
                       aDeleteGroupItem);
}

void TdxBarCustomizationForm::RefillSelectedGroupItems() {
    // Cleared first so that members selected earlier do not stay in the vector beside the current
    // ones.
    selectedGroupItems_.clear();
    CollectSelectedObjects(lbGroupItems, selectedGroupItems_);
}

void TdxBarCustomizationForm::lbGroupsClick(TObject*) { ApplyListSelectionToDesigner(lbGroups); }

void TdxBarCustomizationForm::lbGroupItemsClick(TObject*) {
    RefillSelectedGroupItems();
    UpdateGroupItemActions();
}

void TdxBarCustomizationForm::lbGroupsMeasureItem(platform::TWinControl* control, int, int& height) {
    auto* list = dynamic_cast<platform::TCustomListBox*>(control);
    if (!list) return;
    // The sample has a capital and a descender, so it covers the full text height. DrawGroupRow
    // starts the text 1 pixel below the top, which leaves 1 below: a text height of 13 gives a row
    // of 15.
    height = TextHeightOf(list, "Qq") + 2;
}

namespace {

void DrawGroupRow(platform::TCustomListBox* list, int index, const TRect& rect, bool bold) {
    platform::TCanvas* canvas = list->Canvas();
    // The style is set for plain rows too, because the canvas font is shared by all rows and would
    // otherwise stay bold after a bold one.
    canvas->Font()->SetStyle(bold ? platform::TFontStyles{platform::fsBold} : platform::TFontStyles{});
    canvas->TextRect(rect, rect.Left + 2, rect.Top + 1, list->Items()->Get(index));
}

}  // namespace

void TdxBarCustomizationForm::lbGroupsDrawItem(platform::TWinControl*, int index, TRect rect, platform::TOwnerDrawState) {
    DrawGroupRow(lbGroups, index, rect, true);
}

void TdxBarCustomizationForm::lbGroupItemsDrawItem(platform::TWinControl*, int index, TRect rect,
                                                   platform::TOwnerDrawState) {
    // Members that are themselves groups appear in bold, which tells them apart from single items.
    DrawGroupRow(lbGroupItems, index, rect, dynamic_cast<TdxBarGroup*>(ObjectAtIndex(lbGroupItems, index)) != nullptr);
}

void TdxBarCustomizationForm::GroupListKeyDown(std::uint16_t& key, platform::TShiftState shift,
                                               platform::TCustomAction* up, platform::TCustomAction* down,
                                               platform::TCustomAction* add, platform::TCustomAction* del) {
    // The comparison is exact: Ctrl with Shift or Alt does not move anything. Insert and Delete
    // below are accepted with whatever modifiers are held.
    if (shift == platform::ssCtrl && (key == platform::VK_UP || key == platform::VK_DOWN)) {
        (key == platform::VK_UP ? up : down)->Execute();
        // Clearing the key keeps the list box from handling the arrow too and moving its own
        // selection after the action has run.
        key = 0;
    } else if (key == platform::VK_INSERT) {
        add->Execute();
    } else if (key == platform::VK_DELETE) {
        del->Execute();
    }
}

void TdxBarCustomizationForm::lbGroupsKeyDown(TObject*, std::uint16_t& key, platform::TShiftState shift) {
    GroupListKeyDown(key, shift, aMoveUpGroup, aMoveDownGroup, aAddGroup, aDeleteGroup);
}

void TdxBarCustomizationForm::lbGroupItemsKeyDown(TObject*, std::uint16_t& key, platform::TShiftState shift) {
    GroupListKeyDown(key, shift, aMoveUpGroupItem, aMoveDownGroupItem, aAddGroupItem, aDeleteGroupItem);
}

void TdxBarCustomizationForm::aAddGroupExecute(TObject*) {
    TdxBarComponentList* groups = Manager()->GroupList();
    TdxBarGroup* group = nullptr;
    // The changes are bracketed so that creating, attaching and naming the group count as one
    // change of the list. EndChanges must run on both paths, hence the catch block that rethrows.
    groups->BeginChanges();
    try {
        group = new TdxBarGroup(Manager()->Owner());
        group->SetParentComponent(Manager());
        if (IdxBarDesigner* designer = Designer()) {
            const std::string name = designer->UniqueComponentName("dxBarGroup");
            // An empty answer from the designer leaves the group unnamed.
            if (!name.empty()) group->SetName(name);
        }
    } catch (...) {
        groups->EndChanges();
        throw;
    }
    groups->EndChanges();
    DesignerSelect(group);
    Manager()->DesignerModified();
}

void TdxBarCustomizationForm::aDeleteGroupExecute(TObject*) { DeleteSelectedObjects(lbGroups, true); }

namespace {

// Adapts the manager's groups to MoveSelectedObjects, which can read the current order through
// Components and hand back a new one through Reorder.
class ManagerGroups : public TdxMovableComponents {
public:
    explicit ManagerGroups(TdxBarManager* manager) : manager_(manager) {}
    std::vector<platform::TComponent*> Components() override {
        std::vector<platform::TComponent*> list;
        for (int i = 0; i < manager_->GroupCount(); ++i) list.push_back(manager_->Groups(i));
        return list;
    }
    void Reorder(const std::vector<platform::TComponent*>& order) override {
        TdxBarComponentList* list = manager_->GroupList();
        list->BeginChanges();
        try {
            // Indexes are assigned in ascending order, so the groups placed earlier are already in
            // position when the next one is set. The casts rely on the vector holding the groups
            // that Components returned.
            for (int i = 0; i < static_cast<int>(order.size()); ++i)
                static_cast<TdxBarGroup*>(order[static_cast<std::size_t>(i)])->SetIndex(i);
        } catch (...) {
            list->EndChanges();
            throw;
        }
        list->EndChanges();
    }

private:
    TdxBarManager* manager_;
};

class GroupMembers : public TdxMovableComponents {
public:
    explicit GroupMembers(TdxBarGroup* group) : group_(group) {}
    std::vector<platform::TComponent*> Components() override {
        std::vector<platform::TComponent*> list;
        for (int i = 0; i < group_->Count(); ++i) list.push_back(group_->Members(i));
        return list;
    }
    void Reorder(const std::vector<platform::TComponent*>& order) override {
        // All members are taken out before the first is added back, so their order afterwards
        // follows the order of the AddMember calls. The vector therefore has to name every member,
        // not just the moved ones.
        for (platform::TComponent* member : order) group_->RemoveMember(static_cast<TdxBarComponent*>(member));
        for (platform::TComponent* member : order) group_->AddMember(static_cast<TdxBarComponent*>(member));
    }

private:
    TdxBarGroup* group_;
};

}  // namespace

void TdxBarCustomizationForm::aMoveGroupExecute(TObject* sender) {
    auto* action = dynamic_cast<platform::TCustomAction*>(sender);
    ManagerGroups groups(Manager());
    // The direction comes from the tag of the action that fired, which lets one handler serve both
    // moves. A sender that is not an action gives 0.
    MoveSelectedObjects(lbGroups, groups, action ? static_cast<int>(action->Tag()) : 0);
}

void TdxBarCustomizationForm::aAddGroupItemExecute(TObject*) {
    TdxBarGroup* group = SelectedGroup();
    if (!group) return;
    TdxComponentVector chosen;
    if (ChooseGroupItems(group, chosen)) {
        for (platform::TComponent* component : chosen) group->AddMember(static_cast<TdxBarComponent*>(component));
        // Stored before the list is synchronized, because the selection message reads this vector
        // and so selects the newly added members.
        selectedGroupItems_ = chosen;
        SynchronizeList(lbGroupItems, nullptr, TdxListChange::Modified);
    }
    Manager()->DesignerModified();
}

void TdxBarCustomizationForm::aDeleteGroupItemExecute(TObject*) {
    TdxBarGroup* group = SelectedGroup();
    if (!group) return;
    DeleteSelectedObjects(
        lbGroupItems, false,
        [](platform::TComponent* component, void* data) {
            // The callback takes the component out of the group; the group itself arrives through
            // the untyped data pointer, which is the last argument of the call.
            static_cast<TdxBarGroup*>(data)->RemoveMember(static_cast<TdxBarComponent*>(component));
        },
        group);
    // The remembered selection is read again before the rebuild, so that it does not keep what was
    // selected before the deletion.
    RefillSelectedGroupItems();
    SynchronizeList(lbGroupItems, nullptr, TdxListChange::Modified);
}

void TdxBarCustomizationForm::aMoveGroupItemExecute(TObject* sender) {
    TdxBarGroup* group = SelectedGroup();
    if (!group) return;
    auto* action = dynamic_cast<platform::TCustomAction*>(sender);
    GroupMembers members(group);
    MoveSelectedObjects(lbGroupItems, members, action ? static_cast<int>(action->Tag()) : 0);
    SynchronizeList(lbGroupItems, nullptr, TdxListChange::Modified);
}

}  // namespace bars
