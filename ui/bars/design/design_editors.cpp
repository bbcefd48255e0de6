// The "add item" editors and the making of the new item's link.
#include "ui/bars/design/design_editors.h"

#include <memory>

#include "platform/rtl/stringlist.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/foundation/core/resource_strings.h"

namespace bars {

namespace {

using foundation::ResolveResString;

// Owns the registered editors, while Editors() keeps the same objects as plain pointers so that
// RegisteredEditors can hand out a list without giving away ownership.
std::vector<std::unique_ptr<TdxBarControlEditor>>& OwnedEditors() {
    static std::vector<std::unique_ptr<TdxBarControlEditor>> editors;
    return editors;
}

std::vector<TdxBarControlEditor*>& Editors() {
    static std::vector<TdxBarControlEditor*> editors;
    return editors;
}

TdxBarButton* AddEditorEntry(TdxBarItemLinks* popup, TdxBarManager* manager, const std::string& caption) {
    auto* entry = new TdxBarButton(manager ? manager->Owner() : nullptr);
    if (TdxBarDesignController* controller = BarDesignController()) controller->AddInternalItem(entry, nullptr);
    entry->SetCaption(caption);
    popup->AddItem(entry);
    return entry;
}

// Runs at the click: finds the item class for the caption, creates the item with its link and lets
// the editor finish it. Without a class or a target nothing is created.
void RunEditor(TdxBarControlEditor* editor, TdxBarManager* manager, TdxBarItemLinks* target, TdxBarItemLink* after,
               const std::string& caption) {
    const platform::TClassInfo* itemClass = editor->ItemClassFor(caption);
    if (!itemClass || !target) return;
    TdxBarItemLink* link = CreateItemLink(manager, target, after, *itemClass);
    editor->AfterItemCreated(link, caption);
}

}  // namespace

// `popup` receives the menu entry, while `target` and `after` say where the new item's link will
// go once the entry is clicked. The handler keeps `this`, so the editor must outlive the entry.
void TdxBarControlEditor::AddCommand(TdxBarItemLinks* popup, TdxBarManager* manager, TdxBarItemLinks* target,
                                     TdxBarItemLink* after) {
    const std::string caption = GetCommandCaption();
    TdxBarButton* entry = AddEditorEntry(popup, manager, caption);
    entry->OnClick = [this, manager, target, after, caption](platform::TObject*) {
        RunEditor(this, manager, target, after, caption);
    };
}

// The editors for a single item type ignore the caption, since their class is fixed; only
// TdxItemsEditorEx chooses by it.
const platform::TClassInfo* TdxAddSubItemEditor::ItemClassFor(const std::string&) { return &TdxBarSubItem::StaticClass(); }
std::string TdxAddSubItemEditor::GetCommandCaption() { return ResolveResString(dxSBAR_CP_ADDSUBITEM); }

const platform::TClassInfo* TdxAddButtonEditor::ItemClassFor(const std::string&) { return &TdxBarButton::StaticClass(); }
std::string TdxAddButtonEditor::GetCommandCaption() { return ResolveResString(dxSBAR_CP_ADDBUTTON); }

const platform::TClassInfo* TdxAddLargeButtonEditor::ItemClassFor(const std::string&) {
    return &TdxBarLargeButton::StaticClass();
}
std::string TdxAddLargeButtonEditor::GetCommandCaption() { return ResolveResString(dxSBAR_CP_ADDLARGEBUTTON); }

const platform::TClassInfo* TdxAddSeparatorEditor::ItemClassFor(const std::string&) {
    return &TdxBarSeparator::StaticClass();
}
std::string TdxAddSeparatorEditor::GetCommandCaption() { return ResolveResString(dxSBAR_CP_ADDSEPARATOR); }

// The captions of this editor's entries are class names, so the clicked caption leads back to the
// class. The first match wins; with no item list or no match the result is null and RunEditor does
// nothing.
const platform::TClassInfo* TdxItemsEditorEx::ItemClassFor(const std::string& caption) {
    TdxBarItemList* list = BarItemList();
    for (int i = 0; list && i < list->VisibleCount(); ++i)
        if (const platform::TClassInfo* itemClass = list->VisibleItemClass(i); itemClass && itemClass->name == caption)
            return itemClass;
    return nullptr;
}

std::string TdxItemsEditorEx::GetCommandCaption() { return ResolveResString(dxSBAR_CP_ADDDXITEM); }

// Adds a submenu in place of the single entry of the base version, with one entry for each visible
// item class. If there is no item list, the submenu stays empty.
void TdxItemsEditorEx::AddCommand(TdxBarItemLinks* popup, TdxBarManager* manager, TdxBarItemLinks* target,
                                  TdxBarItemLink* after) {
    auto* menu = new TdxBarSubItem(manager ? manager->Owner() : nullptr);
    if (TdxBarDesignController* controller = BarDesignController()) controller->AddInternalItem(menu, nullptr);
    menu->SetCaption(GetCommandCaption());
    popup->AddItem(menu);
    TdxBarItemList* list = BarItemList();
    for (int i = 0; list && i < list->VisibleCount(); ++i) {
        const platform::TClassInfo* itemClass = list->VisibleItemClass(i);
        if (!itemClass) continue;
        // The name serves as the lookup key for ItemClassFor as well as the caption. The class is
        // searched again at the click, so one that has left the visible list by then creates
        // nothing.
        const std::string caption = itemClass->name;
        TdxBarButton* entry = AddEditorEntry(menu->ItemLinks(), manager, caption);
        entry->OnClick = [this, manager, target, after, caption](platform::TObject*) {
            RunEditor(this, manager, target, after, caption);
        };
    }
}

// Takes ownership of the editor, so it must come from `new` and be registered only once.
void RegisterEditor(TdxBarControlEditor* editor) {
    OwnedEditors().emplace_back(editor);
    Editors().push_back(editor);
}

void UnregisterEditors() {
    // The plain pointers go first, so the list does not hold editors that are already freed.
    Editors().clear();
    OwnedEditors().clear();
}

const std::vector<TdxBarControlEditor*>& RegisteredEditors() { return Editors(); }

// Each call adds a fresh set without looking for an existing one. The separator editor is not
// among them; SeparatorEditor hands it out.
void RegisterBarEditors() {
    RegisterEditor(new TdxAddSubItemEditor);
    RegisterEditor(new TdxAddButtonEditor);
    RegisterEditor(new TdxAddLargeButtonEditor);
    RegisterEditor(new TdxItemsEditorEx);
}

TdxBarControlEditor* SeparatorEditor() {
    // A static object outside the registry, so UnregisterEditors leaves it alone and callers must
    // not delete it.
    static TdxAddSeparatorEditor editor;
    return &editor;
}

// Creates an item of the class together with its link, then gives the item a category, a unique
// name and a caption before moving the link into place. The update bracket spans all these steps
// and is closed on an exception as well. Returns null without a manager or a collection.
TdxBarItemLink* CreateItemLink(TdxBarManager* manager, TdxBarItemLinks* links, TdxBarItemLink* after,
                               const platform::TClassInfo& itemClass) {
    if (!manager || !links) return nullptr;
    links->BeginUpdate();
    TdxBarItemLink* link = nullptr;
    try {
        link = links->AddNewItem(itemClass, manager);
        TdxBarItem* item = link->Item();
        const int category = manager->Categories()->IndexOf(dxSBAR_DEFAULTCATEGORYNAME.Text);
        // Falls back to the first category when the default one is not found.
        item->SetCategory(category >= 0 ? category : 0);
        item->SetName(manager->UniqueItemName(item));
        item->SetCaption(item->GetNewItemCaption());
        // With the new link at 4 and `after` at 1, the link moves to 2. If `after` is not in this
        // collection, the new link stays where AddNewItem put it.
        if (const int at = links->IndexOfLink(after); at >= 0) links->MoveLink(link->Index(), at + 1);
    } catch (...) {
        links->EndUpdate();
        throw;
    }
    links->EndUpdate();
    return link;
}

}  // namespace bars
