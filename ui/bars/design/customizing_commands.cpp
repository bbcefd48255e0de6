// The customizing popup's command builder and the commands' actions.
#include "ui/bars/design/customizing_commands.h"

#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/rtl/shortcut.h"
#include "platform/user/keys.h"
#include "platform/user/message_box.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/customize/bar_designer.h"
#include "ui/bars/design/design_editors.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_edit_items.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/foundation/core/resource_strings.h"

namespace bars {

namespace {

using foundation::ResolveResString;

// The deletions act on the selection themselves and the button groups on
// the customizing collection's selected links: every other command, once it
// has changed the customizing link, changes each selected object alike.
void PassCommandToSelectedObjects(TdxBarManager* manager, int command) {
    // These four commands return before `manager` is read, so nothing here touches the manager
    // after a deletion or a button-group change.
    if (command == ccDelete || command == ccDeleteItem || command == ccDeleteLink || command == ccButtonGroup) return;
    // At run time no designer is taken, so the popup then changes only its own link.
    IdxBarDesigner* designer = manager && manager->IsDesigning() ? BarDesigner(manager) : nullptr;
    if (!designer) return;
    // The loop runs over a local copy, so an action that changes the designer's selection does not
    // disturb the iteration. Components that do not implement IdxBarSelectableItem are passed
    // over.
    TdxComponentVector selection;
    designer->FillSelection(selection);
    for (platform::TComponent* component : selection)
        if (auto* selectable = dynamic_cast<IdxBarSelectableItem*>(component))
            selectable->ExecuteCustomizationAction(command);
}

// Makes an item of the given type, hands it to the design controller as an internal item and links
// it into `target`. ShowCustomizingPopupFor clears the internal items before it builds a popup,
// which is how the entries of the previous one go. No click handler is set: the submenus stay
// without one, while AddEntry and the name edit add their own.
template <class Item>
Item* NewEntry(TdxBarItemLinks* target, const TdxBarCustomizingContext& context, const std::string& caption,
               int command, int subValue, bool beginGroup) {
    auto* item = new Item(context.Manager ? context.Manager->Owner() : nullptr);
    if (TdxBarDesignController* controller = BarDesignController()) controller->AddInternalItem(item, nullptr);
    item->SetCaption(caption);
    // Command 2 with sub-value 5 gives the tag 0x20005, from which CommandOfTag reads 2 and
    // SubValueOfTag reads 5. A sub-value must fit in 16 bits or it would spill into the command.
    item->SetTag(CommandTag(command, subValue));
    target->AddItem(item)->SetBeginGroup(beginGroup);
    return item;
}

// Wraps `action` so that a click first changes the customizing link and then passes the same
// command on to the designer's selected objects. The actions given here therefore need to deal
// with the one link only, except for those commands that PassCommandToSelectedObjects leaves out.
TdxBarButton* AddEntry(TdxBarItemLinks* target, const TdxBarCustomizingContext& context, const std::string& caption,
                       int command, int subValue, bool beginGroup, bool enabled, std::function<void()> action) {
    auto* button = NewEntry<TdxBarButton>(target, context, caption, command, subValue, beginGroup);
    button->SetEnabled(enabled);
    button->OnClick = [action = std::move(action), manager = context.Manager, command](platform::TObject*) {
        // A deletion may free this entry with its handler.
        TdxBarManager* const owner = manager;
        const int done = command;
        action();
        // Reads only the two locals: the captured manager and command live in the closure, which
        // action() may have destroyed by now.
        PassCommandToSelectedObjects(owner, done);
    };
    return button;
}

// `checked` is the state at the time the popup is built. The click's effect comes from `action`
// alone, which either sets a fixed value or flips the link's current one.
TdxBarButton* AddCheckEntry(TdxBarItemLinks* target, const TdxBarCustomizingContext& context,
                            const std::string& caption, int command, int subValue, bool beginGroup, bool enabled,
                            bool checked, std::function<void()> action) {
    TdxBarButton* button = AddEntry(target, context, caption, command, subValue, beginGroup, enabled, std::move(action));
    button->SetButtonStyle(bsChecked);
    button->SetDown(checked);
    return button;
}

// The index into PositionNames and ButtonGroupNames is cast straight to the enum value, and the
// index into ViewLevelNames is the bit number of the level. The order of the names must therefore
// follow the enums.
const char* const PositionNames[] = {"ipBeginsNewRow", "ipBeginsNewColumn", "ipContinuesRow"};
const char* const ButtonGroupNames[] = {"bgpNone", "bgpStart", "bgpMember"};
const char* const ViewLevelNames[] = {"ivlLargeIconWithText", "ivlSmallIconWithText", "ivlSmallIcon",
                                      "ivlControlOnly"};

// Puts the four styles directly into the popup, not into a submenu, with the first one opening a
// new group. The order of `names` must match TdxBarPaintStyle, because the loop index is compared
// with the link's style and cast back when clicked: entry 2 is checked when UserPaintStyle() is 2
// and sets 2.
void AddPaintStyles(TdxBarItemLinks* target, const TdxBarCustomizingContext& context) {
    TdxBarItemLink* link = context.Link;
    const foundation::TResString* names[] = {&dxSBAR_CP_DEFAULTSTYLE, &dxSBAR_CP_TEXTONLYALWAYS,
                                             &dxSBAR_CP_TEXTONLYINMENUS, &dxSBAR_CP_IMAGEANDTEXT};
    for (int style = 0; style < 4; ++style) {
        TdxBarButton* entry = AddCheckEntry(target, context, ResolveResString(*names[style]), ccPaintStyle, style,
                                            style == 0, true, link->UserPaintStyle() == style, [link, style] {
                                                link->SetUserPaintStyle(static_cast<TdxBarPaintStyle>(style));
                                            });
        // All four styles carry the same group index, which ties them together as alternatives.
        entry->SetGroupIndex(-1000);
    }
}

// The submenu item has no action of its own; its three entries each set one position. It shares
// its tag, sub-value 0, with the first of them, so the tag alone does not tell the two apart.
void AddPositions(TdxBarItemLinks* target, const TdxBarCustomizingContext& context) {
    TdxBarItemLink* link = context.Link;
    auto* menu = NewEntry<TdxBarSubItem>(target, context, ResolveResString(dxSBAR_CP_POSITIONMENU), ccPosition, 0, true);
    for (int position = 0; position < 3; ++position)
        AddCheckEntry(menu->ItemLinks(), context, PositionNames[position], ccPosition, position, false, true,
                      link->Position() == position,
                      [link, position] { link->SetPosition(static_cast<TdxBarItemPosition>(position)); });
}

void AddViewLevels(TdxBarItemLinks* target, const TdxBarCustomizingContext& context) {
    TdxBarItemLink* link = context.Link;
    auto* menu = NewEntry<TdxBarSubItem>(target, context, ResolveResString(dxSBAR_CP_VIEWLEVELSMENU), ccViewLevels,
                                         0, true);
    const std::string suffix = ResolveResString(dxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX);
    for (int level = 0; level < 4; ++level) {
        // Each entry stands for exactly one level: level 2 gives the value 4 and the tag sub-value
        // 7. Since the check compares the whole value, a link that allows several levels, such as
        // 3 for the first two, shows no entry checked, and a click replaces the combination with
        // the single level.
        const auto only = static_cast<TdxBarItemViewLevels>(1u << level);
        AddCheckEntry(menu->ItemLinks(), context, ViewLevelNames[level] + suffix, ccViewLevels, level + 5, false,
                      true, link->ViewLevels() == only, [link, only] { link->SetViewLevels(only); });
    }
}

// The selected links of the customizing link's collection, in its order:
// the customizing link, and while designing each link whose item the
// designer selects.
std::vector<TdxBarItemLink*> SelectedLinksOf(const TdxBarCustomizingContext& context) {
    std::vector<TdxBarItemLink*> selected;
    TdxBarItemLinks* links = context.Link ? context.Link->Owner() : nullptr;
    if (!links) return selected;
    // Without a designer only the customizing link itself can match below, so the result holds at
    // most one link.
    IdxBarDesigner* designer = context.Designing && context.Manager ? BarDesigner(context.Manager) : nullptr;
    for (int i = 0; i < links->Count(); ++i) {
        TdxBarItemLink* link = links->LinkAt(i);
        // The customizing link is matched by identity and so belongs to the result even if its
        // item is not selected. Other links match through their item: two links to one selected
        // item in this collection are both taken.
        if (link == context.Link || (designer && link->Item() && designer->HasInSelection(link->Item())))
            selected.push_back(link);
    }
    return selected;
}

// The three check entries set the group position of the customizing link only. The two entries
// after them, with sub-values 3 and 4, work on all links from SelectedLinksOf, which they must do
// themselves because ccButtonGroup is not passed on to the selected objects.
void AddButtonGroups(TdxBarItemLinks* target, const TdxBarCustomizingContext& context) {
    TdxBarItemLink* link = context.Link;
    auto* menu = NewEntry<TdxBarSubItem>(target, context, ResolveResString(dxSBAR_CP_BUTTONGROUPMENU), ccButtonGroup,
                                         0, false);
    for (int group = 0; group < 3; ++group)
        AddCheckEntry(menu->ItemLinks(), context, ButtonGroupNames[group], ccButtonGroup, group, false, true,
                      link->ButtonGroup() == group,
                      [link, group] { link->SetButtonGroup(static_cast<TdxBarButtonGroupPosition>(group)); });
    // The context is captured by value because the caller's may be a local that ends before the
    // click. The links are looked up at the click, so the selection of that moment counts. With
    // links 1, 3 and 4 selected, link 1 becomes bgpStart and links 3 and 4 bgpMember; a single
    // link becomes bgpStart.
    AddEntry(menu->ItemLinks(), context, ResolveResString(dxSBAR_CP_BUTTONGROUP), ccButtonGroup, 3, true, true,
             [context] {
                 const std::vector<TdxBarItemLink*> selected = SelectedLinksOf(context);
                 for (std::size_t i = 0; i < selected.size(); ++i)
                     selected[i]->SetButtonGroup(i == 0 ? bgpStart : bgpMember);
             });
    AddEntry(menu->ItemLinks(), context, ResolveResString(dxSBAR_CP_BUTTONUNGROUP), ccButtonGroup, 4, false, true,
             [context] {
                 for (TdxBarItemLink* selected : SelectedLinksOf(context)) selected->SetButtonGroup(bgpNone);
             });
}

}  // namespace

// Only text of length zero is refused; nothing is trimmed. A missing link also gives false, but
// without a message.
bool AcceptCommandName(const TdxBarCustomizingContext& context, const std::string& text) {
    if (text.empty()) {
        if (context.ClosePopup) context.ClosePopup();
        if (platform::Application)
            platform::Application->MessageBox(ResolveResString(dxSBAR_COMMANDNAMECANNOTBEBLANK), "",
                                              platform::MB_OK | platform::MB_ICONSTOP);
        return false;
    }
    if (!context.Link) return false;
    if (context.Designing) {
        if (TdxBarItem* item = context.Link->Item()) item->SetCaption(text);
        // The name edit is not made by AddEntry, so the command has to be passed on to the
        // selected objects here.
        PassCommandToSelectedObjects(context.Manager, ccName);
        if (context.Manager) context.Manager->DesignerModified();
    } else {
        context.Link->SetUserCaption(text);
    }
    return true;
}

// Adds the entries in the order of the checks below, which is the order the popup shows. The
// handlers keep the raw link pointer, so the link must still exist when one of them runs.
void AddCustomizingCommands(TdxBarItemLinks* target, const TdxBarCustomizingContext& context) {
    TdxBarItemLink* link = context.Link;
    if (!target || !link) return;
    TCustomdxBarControlDesignHelper* helper = context.Helper;
    // The window's helper may take commands away; without a helper the context's set is used as it
    // is.
    const unsigned commands = helper ? helper->FilterOperations(context.Operations) : context.Operations;
    const auto has = [commands](int command) { return (commands & CommandBit(command)) != 0; };
    target->BeginUpdate();
    try {
        if (context.Designing && context.SingleSelection && helper) {
            std::vector<TdxBarControlEditor*> editors;
            helper->GetEditors(editors);
            // The new item goes into the collection of the clicked link, right after that link,
            // and not into the popup's own collection.
            for (TdxBarControlEditor* editor : editors) editor->AddCommand(target, context.Manager, link->Owner(), link);
        }
        if (has(ccReset)) AddEntry(target, context, ResolveResString(dxSBAR_CP_RESET), ccReset, 0, true, true, [link] {
            link->SetUserDefine(0);
        });
        // When nothing selected may be deleted the entry is still shown, but disabled. Its
        // argument false asks for the links to go, while the true of the next entry asks for the
        // items with their links.
        if (has(ccDelete)) {
            TdxBarButton* entry = AddEntry(target, context, ResolveResString(dxSBAR_CP_DELETE), ccDelete, 0, true,
                                           context.SelectionDeletable, [context] {
                                               if (context.DeleteSelection) context.DeleteSelection(false);
                                           });
            entry->SetShortCut(platform::ShortCut(platform::VK_DELETE, platform::scNone));
        }
        if (has(ccDeleteItem)) {
            TdxBarButton* entry = AddEntry(target, context, ResolveResString(dxSBAR_CP_DELETEITEM), ccDeleteItem, 0,
                                           false, context.ItemDeletable, [context] {
                                               if (context.DeleteSelection) context.DeleteSelection(true);
                                           });
            entry->SetShortCut(platform::ShortCut(platform::VK_DELETE, platform::scCtrl));
        }
        // In design mode this entry needs a caption of its own to differ from the delete entry
        // above; at run time it uses the plain delete caption.
        if (has(ccDeleteLink))
            AddEntry(target, context,
                     ResolveResString(context.Designing ? dxSBAR_CP_DELETELINK : dxSBAR_CP_DELETE), ccDeleteLink, 0,
                     false, true, [link] { delete link; });
        if (has(ccName)) {
            auto* edit = NewEntry<TdxBarEdit>(target, context,
                                              ResolveResString(context.Designing ? dxSBAR_CP_CAPTION : dxSBAR_CP_NAME),
                                              ccName, 0, true);
            edit->SetText(link->EffectiveCaption());
            // Assigned after SetText, so that filling in the current caption does not count as a
            // change and run AcceptCommandName.
            edit->OnChange = [context, edit](platform::TObject*) { AcceptCommandName(context, edit->Text()); };
        }
        if (has(ccPaintStyle)) AddPaintStyles(target, context);
        if (has(ccPosition)) AddPositions(target, context);
        if (has(ccViewLevels)) AddViewLevels(target, context);
        if (has(ccButtonGroup)) AddButtonGroups(target, context);
        // This switch and the ones below flip the value the link has at the click, not the one it
        // had when the popup was built.
        if (has(ccDistributed))
            AddCheckEntry(target, context, ResolveResString(dxSBAR_CP_DISTRIBUTED), ccDistributed, 0, false, true,
                          link->Distributed(), [link] { link->SetDistributed(!link->Distributed()); });
        TdxBarItemLinks* owner = link->Owner();
        // The first link of a collection has nothing before it to be separated from, so its
        // begin-group entry is disabled.
        const bool first = owner && owner->IndexOfLink(link) == 0;
        if (has(ccBeginGroup))
            AddCheckEntry(target, context, ResolveResString(dxSBAR_CP_BEGINAGROUP), ccBeginGroup, 0, true, !first,
                          link->BeginGroup(), [link] { link->SetBeginGroup(!link->BeginGroup()); });
        // Opens the group itself when the begin-group entry, which otherwise does so, is filtered
        // out.
        if (has(ccVisible))
            AddCheckEntry(target, context, ResolveResString(dxSBAR_CP_VISIBLE), ccVisible, 0, !has(ccBeginGroup), true,
                          link->Visible(), [link] { link->SetVisible(!link->Visible()); });
        if (has(ccMostRecentlyUsed))
            AddCheckEntry(target, context, ResolveResString(dxSBAR_CP_MOSTRECENTLYUSED), ccMostRecentlyUsed, 0, false,
                          true, link->MostRecentlyUsed(),
                          [link] { link->SetMostRecentlyUsed(!link->MostRecentlyUsed()); });
    } catch (...) {
        // Balances BeginUpdate on the failure path too; otherwise the collection would stay locked
        // in its update. Entries added before the exception remain.
        target->EndUpdate();
        throw;
    }
    target->EndUpdate();
}

}  // namespace bars
