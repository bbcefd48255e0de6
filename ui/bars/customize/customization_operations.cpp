// The customization dialog's toolbar, command and category operations: the
// actions, the rules that enable them, the confirmations they ask and the
// two design-time popup menus.
#include <algorithm>

#include "platform/forms/action_list.h"
#include "platform/forms/drag_image_list.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/std_listbox.h"
#include "platform/rtl/numformat.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_box.h"
#include "platform/user/messages.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_categories.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/customize/customization_form_base.h"
#include "ui/bars/customize/design_dialogs.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/bar_container_items.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/popup_menu.h"

namespace bars {

using platform::TCustomAction;
using platform::TObject;

namespace {

// One line of the table in CreateActions. It pairs the form's field that receives the action with
// the action's properties and its handler, so a single loop can create and wire all the actions.
struct ActionRow {
    TCustomAction* TdxBarCustomCustomizationForm::*field;
    const char* name;
    const char* category;
    const char* caption;
    // Position in imgGroups, following the drawing order of DrawActionGlyphs; -1 stands for no
    // image.
    int imageIndex;
    // For the two move actions this is the direction, -1 for up and 1 for down, which
    // aMoveItemExecute reads back. The others keep 0.
    int tag;
    void (TdxBarCustomCustomizationForm::*execute)(TObject*);
};

std::string Res(const foundation::TResString& text) { return foundation::ResolveResString(text); }

}  // namespace

namespace {

// The action glyphs: add, delete, move up, move down, add item, delete item.
void DrawActionGlyphs(platform::TCustomImageList* images) {
    // The loop order fixes the image indexes that the action table refers to, so a new glyph
    // belongs at the end.
    for (int index = 0; index < 6; ++index) {
        platform::TBitmap picture;
        picture.SetPixelFormat(platform::pf24bit);
        picture.SetSize(16, 16);
        platform::TCanvas* canvas = picture.Canvas();
        // Fuchsia fills the square first and is the mask colour given to AddMasked, so whatever
        // the shape does not cover becomes transparent. No shape may use this colour itself.
        canvas->Brush()->SetColor(platform::clFuchsia);
        canvas->FillRect({0, 0, 16, 16});
        // The two item glyphs reuse the first shapes: index 4 becomes 0, the plus, and 5 becomes
        // 1, the cross.
        const int shape = index < 4 ? index : index - 4;
        // The cross is red and the other shapes are green.
        canvas->Brush()->SetColor(shape == 1 ? platform::TColor(platform::RGB(192, 32, 32))
                                             : platform::TColor(platform::RGB(32, 112, 48)));
        // Polygon outlines with the pen and fills with the brush, so equal colours give the arrows
        // no visible border.
        canvas->Pen()->SetColor(canvas->Brush()->Color());
        switch (shape) {
        case 0:
            // Two bars 3 pixels thick cross at pixel 8: the upright one covers x 7 to 9 and the
            // level one y 7 to 9, since the right and bottom edges are excluded.
            canvas->FillRect({7, 3, 10, 14});
            canvas->FillRect({3, 7, 14, 10});
            break;
        case 1:
            // Each step draws one block of both diagonals. The left one starts at x 3 and moves
            // right, the other starts at 11 and moves left; at i = 4 both stand at 7 and the
            // strokes cross.
            for (int i = 0; i < 9; ++i) {
                canvas->FillRect({3 + i, 4 + i, 6 + i, 6 + i});
                canvas->FillRect({11 - i, 4 + i, 14 - i, 6 + i});
            }
            break;
        case 2: canvas->Polygon({{8, 3}, {14, 10}, {2, 10}}); break;
        default: canvas->Polygon({{2, 5}, {14, 5}, {8, 12}}); break;
        }
        images->AddMasked(&picture, platform::clFuchsia);
    }
}

}  // namespace

void TdxBarCustomCustomizationForm::CreateActions() {
    imgGroups = new platform::TImageList(this);
    DrawActionGlyphs(imgGroups);
    alCustomize = new platform::TActionList(this);
    alCustomize->SetImages(imgGroups);
    using F = TdxBarCustomCustomizationForm;
    // Both move actions share one handler and differ by their tags. An action added here also
    // needs its field in the form class, because the loop stores the result through the member
    // pointer.
    const ActionRow rows[] = {
        {&F::aAddItem, "aAddItem", "Items", "Add Item", 4, 0, &F::aAddItemExecute},
        {&F::aNewToolBar, "aNewToolBar", "ToolBars", "&New...", -1, 0, &F::aNewToolBarExecute},
        {&F::aRenameToolBar, "aRenameToolBar", "ToolBars", "R&ename...", -1, 0, &F::aRenameToolBarExecute},
        {&F::aDeleteToolBar, "aDeleteToolBar", "ToolBars", "&Delete", -1, 0, &F::aDeleteToolBarExecute},
        {&F::aResetToolBar, "aResetToolBar", "ToolBars", "&Reset...", -1, 0, &F::aResetToolBarExecute},
        {&F::aDeleteItem, "aDeleteItem", "Items", "Delete Item", 5, 0, &F::aDeleteItemExecute},
        {&F::aMoveUpItem, "aMoveUpItem", "Items", "Move Up", 2, -1, &F::aMoveItemExecute},
        {&F::aMoveDownItem, "aMoveDownItem", "Items", "Move Down", 3, 1, &F::aMoveItemExecute},
        {&F::aSubMenuEditor, "aSubMenuEditor", "Items", "SubMenu Editor...", -1, 0, &F::aSubMenuEditorExecute},
        {&F::aClearItemList, "aClearItemList", "Items", "Clear", -1, 0, &F::aClearItemListExecute},
    };
    for (const ActionRow& row : rows) {
        auto* action = new platform::TAction(this);
        action->SetName(row.name);
        action->SetCategory(row.category);
        action->SetCaption(row.caption);
        action->SetImageIndex(row.imageIndex);
        action->SetTag(row.tag);
        action->SetOnExecute(platform::TNotifyEvent(this, row.execute));
        action->SetActionList(alCustomize);
        // Stores the new action in the form's own field, through which the enabling rules and the
        // popup menus reach it.
        this->*row.field = action;
    }
}

void TdxBarCustomCustomizationForm::CreatePopupMenus() {
    // The popups exist only while designing: at run time they never open.
    if (!manager_->IsDesigning()) return;
    // The popups get a manager of their own, apart from manager_, which is the one being
    // customized.
    BarManager1 = new TdxBarManager(this);
    // Cleared first so that the two names added next get the indexes 0 and 1, which the category
    // column of the button table uses.
    BarManager1->Categories()->Clear();
    BarManager1->Categories()->Add("Categories");
    BarManager1->Categories()->Add("Commands");
    BarManager1->SetStretchGlyphs(false);
    BarManager1->SetUseSystemFont(false);
    using F = TdxBarCustomCustomizationForm;
    struct ButtonRow {
        TdxBarItem* F::*field;
        const char* name;
        int category;
        const char* caption;
        platform::TShortCut shortCut;
        void (F::*click)(TObject*);
    };
    const platform::TShortCut ins = platform::VK_INSERT, del = platform::VK_DELETE;
    // A shortcut is the key code combined with a modifier flag, so Ctrl+Up is scCtrl joined with
    // VK_UP.
    const platform::TShortCut ctrlUp = static_cast<platform::TShortCut>(platform::scCtrl | unsigned{platform::VK_UP});
    const platform::TShortCut ctrlDown =
        static_cast<platform::TShortCut>(platform::scCtrl | unsigned{platform::VK_DOWN});
    // Insert and Delete each occur twice, once for the categories menu and once for the commands
    // menu. A shortcut of 0 means none.
    const ButtonRow rows[] = {
        {&F::CategoriesAdd, "CategoriesAdd", 0, "Add...", 0, &F::CategoriesAddClick},
        {&F::CategoriesInsert, "CategoriesInsert", 0, "Insert...", ins, &F::CategoriesInsertClick},
        {&F::CategoriesRename, "CategoriesRename", 0, "Rename...", 0, &F::CategoriesRenameClick},
        {&F::CategoriesVisible, "CategoriesVisible", 0, "Visible", 0, &F::CategoriesVisibleClick},
        {&F::CategoriesDelete, "CategoriesDelete", 0, "Delete", del, &F::CategoriesDeleteClick},
        {&F::CommandsAdd, "CommandsAdd", 1, "Add...", ins, &F::CommandsAddClick},
        {&F::CommandsDelete, "CommandsDelete", 1, "Delete", del, &F::CommandsDeleteClick},
        {&F::CommandsClear, "CommandsClear", 1, "Clear", 0, &F::CommandsClearClick},
        {&F::CommandsMoveUp, "CommandsMoveUp", 1, "Move Up", ctrlUp, &F::CommandsMoveUpClick},
        {&F::CommandsMoveDown, "CommandsMoveDown", 1, "Move Down", ctrlDown, &F::CommandsMoveDownClick},
        {&F::CommandsSubMenuEditor, "CommandsSubMenuEditor", 1, "SubMenu Editor...", 0,
         &F::CommandsSubMenuEditorClick},
    };
    for (const ButtonRow& row : rows) {
        auto* button = new TdxBarButton(this);
        button->SetName(row.name);
        button->SetCategory(row.category);
        button->SetCaption(row.caption);
        std::string hint = row.caption;
        // The hint is the caption without its trailing dots: "Rename..." has 9 characters and is
        // cut to 6, "Rename". The size test keeps a caption made of just the dots from ending up
        // empty.
        if (hint.size() > 3 && hint.ends_with("...")) hint.resize(hint.size() - 3);
        button->SetHint(hint);
        button->SetShortCut(row.shortCut);
        button->OnClick = platform::TNotifyEvent(this, row.click);
        this->*row.field = button;
    }
    // A checked button keeps a pressed state, which CategoriesPopupMenuPopup sets and
    // CategoriesVisibleClick reads.
    static_cast<TdxBarButton*>(CategoriesVisible)->SetButtonStyle(bsChecked);
    auto* itemsVisible = new TdxBarCombo(this);
    itemsVisible->SetName("CategoriesItemsVisible");
    itemsVisible->SetCategory(0);
    itemsVisible->SetCaption("Items Visible:");
    itemsVisible->SetHint("Items Visible:");
    itemsVisible->SetWidth(100);
    // The position of each text is cast to and from TdxBarItemVisible elsewhere in the dialog, so
    // the order here has to follow that enumeration.
    for (const char* text : {"Never", "InCustomizing", "Always"}) itemsVisible->Items()->Add(text);
    itemsVisible->OnChange = platform::TNotifyEvent(this, &F::CategoriesItemsVisibleChange);
    CategoriesItemsVisible = itemsVisible;

    // Builds one menu from pairs of item and flag, where true starts a new group with a separator
    // before the item. The pairs copy the field values at the moment of the call, so the items
    // must have been created by then.
    auto makeMenu = [this](const char* name, std::initializer_list<std::pair<TdxBarItem*, bool>> links,
                           void (F::*onPopup)(TObject*)) {
        auto* menu = new TdxBarPopupMenu(this);
        menu->SetName(name);
        menu->SetBarManagerTo(BarManager1);
        for (const auto& [item, beginGroup] : links) menu->ItemLinks()->AddItem(item)->SetBeginGroup(beginGroup);
        menu->OnPopup = platform::TNotifyEvent(this, onPopup);
        return menu;
    };
    CategoriesPopupMenu = makeMenu("CategoriesPopupMenu",
                                   {{CategoriesAdd, false}, {CategoriesInsert, false}, {CategoriesRename, false},
                                    {CategoriesVisible, true}, {CategoriesItemsVisible, false},
                                    {CategoriesDelete, true}},
                                   &F::CategoriesPopupMenuPopup);
    CommandsPopupMenu = makeMenu("CommandsPopupMenu",
                                 {{CommandsAdd, false}, {CommandsDelete, false}, {CommandsClear, false},
                                  {CommandsMoveUp, true}, {CommandsMoveDown, false}, {CommandsSubMenuEditor, true}},
                                 &F::CommandsPopupMenuPopup);
}

bool TdxBarCustomCustomizationForm::Confirm(const std::string& text) {
    // Without an application object there is nothing to show the question, and the answer counts
    // as a refusal. Closing the box or choosing Cancel refuses as well.
    const std::string title = platform::Application ? platform::Application->Title() : std::string();
    return platform::Application &&
           platform::Application->MessageBox(text, title, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION) ==
               platform::IDOK;
}

// ---- Enabling ----------------------------------------------------------------------

namespace {

bool BarMayBeDeleted(platform::TComponent* component, void*) {
    // A component that does not implement the selectable interface raises no objection. The unused
    // pointer is there to fit the callback that UpdateActionStates takes.
    auto* selectable = dynamic_cast<IdxBarSelectableItem*>(component);
    return !selectable || selectable->CanDeleteSelection(false);
}

}  // namespace

void TdxBarCustomCustomizationForm::UpdateToolbarActions() {
    platform::TCustomListBox* list = BarListBox();
    // Renaming and resetting need exactly one bar. A multi-select list is asked for its count,
    // since its item index tells just the focused row; with two bars selected, bar stays null and
    // both actions go off.
    const bool single = list->MultiSelect() ? list->SelCount() == 1 : list->ItemIndex() >= 0;
    TdxBar* bar = single ? SelectedBar() : nullptr;
    // While designing any single bar can be renamed; at run time the predefined ones keep their
    // captions.
    aRenameToolBar->SetEnabled(bar && (IsDesigning() || !bar->Predefined()));
    aResetToolBar->SetEnabled(bar && bar->Predefined() && bar->AllowReset());
    UpdateActionStates(list, aNewToolBar, &BarMayBeDeleted, nullptr, nullptr, nullptr, aDeleteToolBar);
}

void TdxBarCustomCustomizationForm::UpdateItemActions() {
    platform::TCustomListBox* list = ItemListBox();
    TdxBarItem* item = SelectedItem();
    // The editor works on the links of an item, so it is offered for submenus and containers. With
    // no item selected both casts give null and the action is off.
    aSubMenuEditor->SetEnabled(dynamic_cast<TdxBarSubItem*>(item) || dynamic_cast<TdxBarContainerItem*>(item));
    // Clearing is all or nothing: one row that may not be deleted switches the action off and ends
    // the loop. An empty list has nothing to clear.
    bool clearable = list->Count() > 0;
    for (int row = 0; clearable && row < list->Count(); ++row)
        clearable = MayDelete(dynamic_cast<platform::TComponent*>(ObjectAtIndex(list, row)));
    aClearItemList->SetEnabled(clearable);
    UpdateActionStates(list, aAddItem, nullptr, nullptr, aMoveDownItem, aMoveUpItem, aDeleteItem);
    // With no item selected the text is emptied, so the description of the former one does not
    // stay on screen.
    SetDescriptionText(item ? item->Description() : std::string());
}

TdxBar* TdxBarCustomCustomizationForm::SelectedBar() { return dynamic_cast<TdxBar*>(SelectedObject(BarListBox())); }

TdxBarItem* TdxBarCustomCustomizationForm::SelectedItem() {
    return dynamic_cast<TdxBarItem*>(SelectedObject(ItemListBox()));
}

// ---- Toolbars -------------------------------------------------------------------------

void TdxBarCustomCustomizationForm::aNewToolBarExecute(TObject*) {
    std::string name = manager_->UniqueBarCaption(Res(dxSBAR_TOOLBARNEWNAME));
    // The bar is created after the name has been accepted, so cancelling the dialog leaves the
    // manager unchanged.
    if (!EditBarOrCategoryName(name, 0, 0, nullptr, manager_)) return;
    TdxBar* bar = manager_->Bars()->Add();
    bar->SetCaption(name);
    bar->SetVisible(true);
    DesignerSelect(bar);
    manager_->DesignerModified();
}

void TdxBarCustomCustomizationForm::aRenameToolBarExecute(TObject*) {
    TdxBar* bar = SelectedBar();
    if (!bar) return;
    std::string name = bar->Caption();
    // The bar is passed along with mode 1, whereas a new toolbar uses mode 0 and null.
    if (EditBarOrCategoryName(name, 0, 1, bar, manager_)) {
        bar->SetCaption(name);
        manager_->DesignerModified();
    }
}

void TdxBarCustomCustomizationForm::aDeleteToolBarExecute(TObject*) {
    platform::TCustomListBox* list = BarListBox();
    // A single-select list has no usable selection count, so a valid item index counts as one.
    const int selected = list->MultiSelect() ? list->SelCount() : (list->ItemIndex() >= 0 ? 1 : 0);
    std::string question;
    // The question names the bar when at most one is selected; for several a general wording is
    // used.
    if (selected < 2) {
        TdxBar* bar = SelectedBar();
        question = platform::Format(Res(dxSBAR_WANTTODELETETOOLBAR), {bar ? bar->Caption() : std::string()});
    } else {
        question = Res(dxSBAR_WANTTODELETETOOLBARS);
    }
    if (Confirm(question)) DeleteSelectedObjects(list, true);
    // Runs whether or not the deletion was confirmed, so the dialog is in front again after the
    // message box.
    BringToFront();
}

void TdxBarCustomCustomizationForm::aResetToolBarExecute(TObject*) {
    if (TdxBar* bar = SelectedBar()) bar->Reset();
    BringToFront();
}

void TdxBarCustomCustomizationForm::ToggleBarVisible(int row) {
    TdxBar* bar = BarAtIndex(row);
    if (!bar) return;
    // CanClose governs both directions: a bar that may not be closed is neither hidden nor shown
    // from here, and a beep tells the user so.
    if (bar->CanClose())
        bar->SetVisible(!bar->Visible());
    else
        platform::MessageBeep(0);
}

// ---- Commands --------------------------------------------------------------------------

int TdxBarCustomCustomizationForm::CategoryIndexOfRow(int row) {
    // Translates a list row into an index of the manager's categories; -1 passes through as no
    // category. With three categories of which the second is hidden, run-time row 1 gives index 2,
    // because hidden ones do not use up the row counter.
    if (row < 0) return -1;
    // While designing, every category has a row, so row and index are the same.
    if (IsDesigning()) return row;
    // At run time the list shows the visible categories only.
    for (int index = 0; index < manager_->CategoryList()->Count(); ++index)
        if (manager_->CategoryVisible(index) && row-- == 0) return index;
    // The row lies beyond the last visible category.
    return -1;
}

int TdxBarCustomCustomizationForm::SelectedCategoryIndex() { return CategoryIndexOfRow(CategoryListBox()->ItemIndex()); }

void TdxBarCustomCustomizationForm::aAddItemExecute(TObject*) {
    // Held open while the dialog for the new item runs, so the item list reports its changes
    // together. The exception path closes the bracket too, or the list would stay locked.
    manager_->ItemList()->BeginChanges();
    TdxBarItem* item = nullptr;
    try {
        item = AddBarItem(manager_, SelectedCategoryIndex());
    } catch (...) {
        manager_->ItemList()->EndChanges();
        throw;
    }
    manager_->ItemList()->EndChanges();
    // Null means that no item was added; the selection and the focus then stay where they were.
    if (item) {
        DesignerSelect(item);
        if (ItemListBox()->CanFocus()) ItemListBox()->SetFocus();
    }
}

void TdxBarCustomCustomizationForm::aDeleteItemExecute(TObject*) {
    DeleteSelectedObjects(ItemListBox(), true);
    if (ItemListBox()->CanFocus()) ItemListBox()->SetFocus();
}

namespace {

// The manager's item list as the command list's rows see it.
class ManagerItems : public TdxMovableComponents {
public:
    explicit ManagerItems(TdxBarManager* manager) : manager_(manager) {}
    std::vector<platform::TComponent*> Components() override {
        std::vector<platform::TComponent*> list;
        // The whole item list is given, in the manager's order and across all categories, not just
        // the rows that the command list shows.
        for (int i = 0; i < manager_->ItemList()->Count(); ++i) list.push_back(manager_->ItemList()->Component(i));
        return list;
    }
    void Reorder(const std::vector<platform::TComponent*>& order) override {
        TdxBarComponentList* list = manager_->ItemList();
        list->BeginChanges();
        try {
            for (int i = 0; i < static_cast<int>(order.size()); ++i) {
                // Positions are looked up anew for each step because every move shifts other
                // items. To turn A, B, C into C, A, B, step 0 moves C from 2 to 0, after which A
                // and B already stand right and are skipped. A component no longer in the list
                // gives -1 and is passed over.
                const int current = list->IndexOf(order[static_cast<std::size_t>(i)]);
                if (current >= 0 && current != i) list->Move(current, i);
            }
        } catch (...) {
            list->EndChanges();
            throw;
        }
        list->EndChanges();
    }

private:
    TdxBarManager* manager_;
};

}  // namespace

void TdxBarCustomCustomizationForm::aMoveItemExecute(TObject* sender) {
    // The up and down actions share this handler; the tag of the sender tells them apart, and a
    // sender that is no action gives 0.
    auto* action = dynamic_cast<TCustomAction*>(sender);
    ManagerItems items(manager_);
    MoveSelectedObjects(ItemListBox(), items, action ? static_cast<int>(action->Tag()) : 0);
    if (ItemListBox()->CanFocus()) ItemListBox()->SetFocus();
}

void TdxBarCustomCustomizationForm::aSubMenuEditorExecute(TObject*) {
    platform::TCustomListBox* list = ItemListBox();
    if (list->CanFocus()) list->SetFocus();
    // Takes the item at the list's item index, which in a multi-select list is the focused row. An
    // item without links opens no editor.
    auto* item = dynamic_cast<TdxBarItem*>(ObjectAtIndex(list, list->ItemIndex()));
    if (item && item->GetItemLinks()) ShowSubMenuEditor(item->GetItemLinks());
}

void TdxBarCustomCustomizationForm::aClearItemListExecute(TObject*) {
    platform::TCustomListBox* list = CategoryListBox();
    // Read for the wording of the question; with no category selected the name is blank.
    const std::string category = list->ItemIndex() >= 0 ? list->Items()->Get(list->ItemIndex()) : std::string();
    if (!Confirm(platform::Format(Res(dxSBAR_WANTTOCLEARCOMMANDS), {category}))) return;
    platform::TCustomListBox* items = ItemListBox();
    // Repainting is held back while the rows go one after another. EndUpdate has to run on both
    // paths, or the list would stop painting.
    items->Items()->BeginUpdate();
    try {
        if (items->MultiSelect())
            items->SelectAll();
        DeleteSelectedObjects(items, true);
    } catch (...) {
        items->Items()->EndUpdate();
        throw;
    }
    items->Items()->EndUpdate();
    if (items->CanFocus()) items->SetFocus();
}

// The menu commands run the actions and hold no logic of their own, so a change to an action's
// handler reaches the menu as well.
void TdxBarCustomCustomizationForm::CommandsAddClick(TObject*) { aAddItem->Execute(); }
void TdxBarCustomCustomizationForm::CommandsDeleteClick(TObject*) { aDeleteItem->Execute(); }
void TdxBarCustomCustomizationForm::CommandsClearClick(TObject*) { aClearItemList->Execute(); }
void TdxBarCustomCustomizationForm::CommandsMoveUpClick(TObject*) { aMoveUpItem->Execute(); }
void TdxBarCustomCustomizationForm::CommandsMoveDownClick(TObject*) { aMoveDownItem->Execute(); }
void TdxBarCustomCustomizationForm::CommandsSubMenuEditorClick(TObject*) { aSubMenuEditor->Execute(); }

void TdxBarCustomCustomizationForm::CommandsPopupMenuPopup(TObject*) {
    // The menu buttons take over the enabled state of their actions each time the menu opens. The
    // rules themselves live in UpdateItemActions, so a new menu command needs a pair here.
    const std::pair<TdxBarItem*, TCustomAction*> pairs[] = {
        {CommandsAdd, aAddItem},         {CommandsDelete, aDeleteItem},     {CommandsClear, aClearItemList},
        {CommandsMoveUp, aMoveUpItem},   {CommandsMoveDown, aMoveDownItem}, {CommandsSubMenuEditor, aSubMenuEditor}};
    for (const auto& [button, action] : pairs)
        if (button) button->SetEnabled(action->Enabled());
}

// ---- Categories -------------------------------------------------------------------------

bool TdxBarCustomCustomizationForm::AskCategoryName(std::string& name, int mode) {
    // The 1 marks a category name, where the toolbar calls pass 0. The mode is 0 for adding, 1 for
    // inserting and 2 for renaming.
    return EditBarOrCategoryName(name, 1, mode, nullptr, manager_);
}

namespace {

void SelectAndRebuild(TdxBarCustomCustomizationForm* form, int row) {
    platform::TCustomListBox* list = form->CategoryListBox();
    // The row is limited to the last one. After row 3 of four has been deleted, three remain and
    // row 2 is selected; an empty list gives -1.
    list->SetItemIndex(std::min(row, list->Count() - 1));
    // The commands shown belong to the selected category, so their list is synchronized after the
    // new row has been set.
    form->SynchronizeList(form->ItemListBox(), nullptr, TdxListChange::Modified);
    if (list->CanFocus()) list->SetFocus();
}

}  // namespace

void TdxBarCustomCustomizationForm::CategoriesAddClick(TObject*) {
    std::string name;
    if (!AskCategoryName(name, 0)) return;
    // The manager's categories and the rows of the list box are changed side by side here, as in
    // the insert, rename and delete handlers; each change has to be made to both or they drift
    // apart.
    manager_->Categories()->Add(name);
    CategoryListBox()->Items()->Add(name);
    SelectAndRebuild(this, CategoryListBox()->Count() - 1);
}

void TdxBarCustomCustomizationForm::CategoriesInsertClick(TObject*) {
    const int index = SelectedCategoryIndex();
    if (index < 0) return;
    std::string name;
    if (!AskCategoryName(name, 1)) return;
    // Row and index are kept apart because hidden categories have no row at run time: the manager
    // is addressed by index, the list box by row.
    const int row = CategoryListBox()->ItemIndex();
    manager_->Categories()->Insert(index, name);
    CategoryListBox()->Items()->Insert(row, name);
    SelectAndRebuild(this, row);
}

void TdxBarCustomCustomizationForm::CategoriesRenameClick(TObject*) {
    const int index = SelectedCategoryIndex();
    if (index < 0) return;
    std::string name = manager_->Categories()->Get(index);
    if (!AskCategoryName(name, 2)) return;
    const int row = CategoryListBox()->ItemIndex();
    manager_->Categories()->Put(index, name);
    CategoryListBox()->Items()->Put(row, name);
    // Selects the renamed row again, since replacing the text of a list box row can lose the
    // selection.
    CategoryListBox()->SetItemIndex(row);
    if (CategoryListBox()->CanFocus()) CategoryListBox()->SetFocus();
}

bool TdxBarCustomCustomizationForm::CanDeleteSelectedCategory() {
    const int index = SelectedCategoryIndex();
    // At least two categories are needed, so that one remains after the deletion.
    if (manager_->Categories()->Count() < 2 || index < 0) return false;
    std::vector<TdxBarItem*> items;
    manager_->ItemsOfCategory(index, items);
    // One item that may not be deleted protects the whole category. An empty category passes,
    // because all_of is true for no elements.
    return std::all_of(items.begin(), items.end(),
                       [this](TdxBarItem* item) { return MayDelete(item); });
}

void TdxBarCustomCustomizationForm::CategoriesDeleteClick(TObject*) {
    // The condition is tested here as well as when the menu opens, so the handler does not depend
    // on the button's enabled state.
    if (!CanDeleteSelectedCategory()) return;
    const int index = SelectedCategoryIndex();
    const int row = CategoryListBox()->ItemIndex();
    if (!Confirm(platform::Format(Res(dxSBAR_WANTTODELETECATEGORY), {manager_->Categories()->Get(index)}))) return;
    // The designer's selection moves to the manager before the category goes, and after the user
    // has agreed; a refusal leaves the selection as it was.
    DesignerSelectManager();
    manager_->Categories()->Delete(index);
    CategoryListBox()->Items()->Delete(row);
    SelectAndRebuild(this, row);
}

void TdxBarCustomCustomizationForm::CategoriesVisibleClick(TObject*) {
    const int index = SelectedCategoryIndex();
    auto* button = dynamic_cast<TdxBarButton*>(CategoriesVisible);
    // Down() is the state wanted for the category, and it is applied as it stands, without reading
    // the current visibility.
    if (index >= 0 && button) manager_->SetCategoryVisible(index, button->Down());
    if (CategoryListBox()->CanFocus()) CategoryListBox()->SetFocus();
}

void TdxBarCustomCustomizationForm::CategoriesItemsVisibleChange(TObject*) {
    const int index = SelectedCategoryIndex();
    auto* combo = dynamic_cast<TdxBarCombo*>(CategoriesItemsVisible);
    // An item index of -1 means that no text is chosen and has no counterpart in the enumeration,
    // so it is left out before the cast.
    if (index >= 0 && combo && combo->ItemIndex() >= 0)
        manager_->SetCategoryItemsVisible(index, static_cast<TdxBarItemVisible>(combo->ItemIndex()));
    if (CategoryListBox()->CanFocus()) CategoryListBox()->SetFocus();
}

void TdxBarCustomCustomizationForm::CategoriesPopupMenuPopup(TObject*) {
    // Brings the menu in line with the selected category each time it opens. Adding is not touched
    // here, since it needs no selection.
    const int index = SelectedCategoryIndex();
    const bool enabled = index >= 0;
    for (TdxBarItem* button : {CategoriesInsert, CategoriesRename, CategoriesVisible}) button->SetEnabled(enabled);
    // With no category selected the check mark is cleared; the test of enabled comes first, so
    // CategoryVisible is not asked about index -1.
    if (auto* visible = dynamic_cast<TdxBarButton*>(CategoriesVisible))
        visible->SetDown(enabled && manager_->CategoryVisible(index));
    CategoriesItemsVisible->SetEnabled(enabled);
    // The combo takes the category's current value; with no category selected it keeps its former
    // text but is disabled.
    if (auto* combo = dynamic_cast<TdxBarCombo*>(CategoriesItemsVisible); combo && enabled)
        combo->SetItemIndex(static_cast<int>(manager_->CategoryItemsVisible(index)));
    CategoriesDelete->SetEnabled(CanDeleteSelectedCategory());
}

}  // namespace bars
