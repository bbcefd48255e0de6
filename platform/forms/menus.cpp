// Menu items, menus and popup menus; the hidden window that hears the
// commands, selections and owner-drawing requests of shown popup menus.
#include "platform/forms/menus.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/image_list.h"
#include "platform/forms/menu_drawing.h"
#include "platform/forms/utility_window.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace platform {

namespace {

// Command numbers are 16 bits in WM_COMMAND; 0 means no command.
std::vector<TMenuItem*>& Commands() {
    // The table starts with one null entry that AllocateCommand skips, so the first item created
    // gets command 1.
    static std::vector<TMenuItem*> commands(1, nullptr);
    return commands;
}

// Reuses the lowest free slot before growing the table, so the number of a freed item can go to a
// later one. Growth stops once the table holds 0x10000 entries: the highest command handed out is
// 0xFFFF, the largest that fits the low word of WM_COMMAND. The scan is linear in the number of
// slots.
UINT AllocateCommand(TMenuItem* item) {
    auto& commands = Commands();
    for (std::size_t i = 1; i < commands.size(); ++i) {
        if (!commands[i]) {
            commands[i] = item;
            return static_cast<UINT>(i);
        }
    }
    if (commands.size() > 0xFFFF) throw EMenuError("Too many menu items");
    commands.push_back(item);
    return static_cast<UINT>(commands.size() - 1);
}

// Empties the slot but keeps the table's length, as the other items' commands are their indexes in
// it.
void ReleaseCommand(UINT command) {
    auto& commands = Commands();
    if (command < commands.size()) commands[command] = nullptr;
}

// Gives null for command 0, a released slot or a number past the table's end, so callers can pass
// numbers straight from a window message.
TMenuItem* ItemOfCommand(UINT command) {
    auto& commands = Commands();
    return command < commands.size() ? commands[command] : nullptr;
}

// The popup menus now alive: the constructor adds to the list and the destructor removes from it.
// The shared window's procedure searches it to find which menu a message concerns.
std::vector<TPopupMenu*>& PopupMenus() {
    static std::vector<TPopupMenu*> menus;
    return menus;
}

// Searches depth first for the item whose sub-items make up `submenu`. Handle() builds a menu that
// does not exist yet, so the search can create menus for branches not shown so far; items without
// sub-items are passed over to avoid making empty ones.
TMenuItem* ItemOfSubmenu(TMenuItem* root, HMENU submenu) {
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* item = root->Items(i);
        if (item->Count() > 0) {
            if (item->Handle() == submenu) return item;
            if (TMenuItem* found = ItemOfSubmenu(item, submenu)) return found;
        }
    }
    return nullptr;
}

// The item a WM_MENUSELECT names: by command, or by position in a submenu.
TMenuItem* SelectedItem(WPARAM wParam, LPARAM lParam) {
    const UINT flags = HIWORD(wParam);
    // For an item that opens a submenu the low word is a position, not a command, and lParam is
    // the menu that contains the item.
    if (!(flags & MF_POPUP)) return ItemOfCommand(LOWORD(wParam));
    const auto menu = reinterpret_cast<HMENU>(lParam);
    for (TPopupMenu* popup : PopupMenus()) {
        // The root item is compared by itself, because ItemOfSubmenu looks only at what lies
        // beneath the root it is given.
        TMenuItem* holder = popup->Items()->Handle() == menu ? popup->Items() : ItemOfSubmenu(popup->Items(), menu);
        if (holder) {
            // Positions count the items shown, which are the visible ones.
            int position = LOWORD(wParam);
            for (int i = 0; i < holder->Count(); ++i) {
                // BuildHandle leaves hidden items out, so they must not use up a position here.
                // With A hidden and B and C shown, position 1 passes A, drops to 0 at B and
                // returns C.
                if (!holder->Items(i)->Visible()) continue;
                if (position-- == 0) return holder->Items(i);
            }
        }
    }
    return nullptr;
}

// The window lives while some popup menu does.
HWND popupListWindow = nullptr;
// Number of Popup calls now inside TrackPopupMenu; a count rather than a flag, so that a nested
// call ending does not report the outer menu as closed.
int tracking = 0;

// Window procedure shared by the popup menus. Cases that return have dealt with the message; those
// that break go on to DefWindowProc, as do owner-drawing requests for anything but a menu.
void PopupListProc(TMessage& m) {
    switch (m.Msg) {
        case WM_COMMAND:
            // Walks a copy of the list, since the OnClick run by DispatchCommand may create or
            // free popup menus and change the original. The return right after a successful
            // dispatch matters too: the copy may hold freed menus by then.
            for (TPopupMenu* popup : std::vector<TPopupMenu*>(PopupMenus())) {
                if (popup->DispatchCommand(LOWORD(m.WParam))) return;
            }
            break;
        case WM_MENUSELECT:
            if (Application) {
                // Flags of 0xFFFF with a null menu announce that the menu has closed. This must be
                // tested first, because 0xFFFF also contains the MF_POPUP bit and SelectedItem
                // would take it for a submenu. Closing sets an empty hint.
                const bool closed = HIWORD(m.WParam) == 0xFFFF && m.LParam == 0;
                TMenuItem* item = closed ? nullptr : SelectedItem(m.WParam, m.LParam);
                Application->SetHint(item ? GetLongHint(item->Hint()) : std::string());
            }
            return;
        case WM_MEASUREITEM: {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
            if (mis->CtlType != ODT_MENU) break;
            if (TMenuItem* item = ItemOfCommand(mis->itemID)) {
                int width = static_cast<int>(mis->itemWidth), height = static_cast<int>(mis->itemHeight);
                TCanvas canvas;
                // Measuring needs a device context but the message brings none, so a memory one is
                // made for the call. The canvas lets go of it before DeleteDC, so that it never
                // holds a deleted handle.
                HDC dc = CreateCompatibleDC(nullptr);
                canvas.SetHandle(dc);
                item->MeasureItem(&canvas, width, height);
                canvas.SetHandle(nullptr);
                DeleteDC(dc);
                // OnMeasureItem can set any int; without the clamp a width of -1 would become a
                // huge unsigned value.
                mis->itemWidth = static_cast<UINT>(std::max(width, 0));
                mis->itemHeight = static_cast<UINT>(std::max(height, 0));
                m.Result = 1;
            }
            return;
        }
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
            if (dis->CtlType != ODT_MENU) break;
            // itemID is the command BuildHandle stored in wID, which leads back to the item. A
            // command with no living item is left undrawn and Result is not set.
            if (TMenuItem* item = ItemOfCommand(dis->itemID)) {
                DrawMenuItem(item, dis->hDC, dis->rcItem, dis->itemState);
                m.Result = 1;
            }
            return;
        }
        default:
            break;
    }
    m.Result = DefWindowProc(popupListWindow, m.Msg, m.WParam, m.LParam);
}

}  // namespace

// --- TMenuItem ----------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner) : Derive(owner) { command_ = AllocateCommand(this); }

// Leaving the parent first drops the menus of the whole tree while the links are still in place.
// Each sub-item's destructor then removes itself from items_ in the same way, which is what ends
// the loop below.
TMenuItem::~TMenuItem() {
    if (parent_) parent_->Remove(this);
    while (!items_.empty()) delete items_.front();
    if (handle_) DestroyMenu(handle_);
    ReleaseCommand(command_);
}

// Setters that affect the shown menu end here. The window system's menus are thrown away from the
// root down, not just for this item, because a parent's menu embeds the handles of its submenus.
// Nothing is rebuilt until Handle() is next called, so a run of changes costs one rebuild.
void TMenuItem::Changed() {
    TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    root->DropHandle();
}

void TMenuItem::DropHandle() {
    // Sub-items go first: DestroyMenu also destroys the submenus attached to a menu, so starting
    // at the parent would leave the sub-items holding dead handles that would then be destroyed
    // again.
    for (TMenuItem* item : items_) item->DropHandle();
    if (handle_) DestroyMenu(handle_);
    handle_ = nullptr;
}

void TMenuItem::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
}

void TMenuItem::SetChecked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    // Only checking touches the siblings; unchecking a radio item may leave its group with none
    // checked.
    if (value && radioItem_) TurnSiblingsOff();
    Changed();
}

// Keeps at most one checked radio item per group index among the items of one parent. It writes
// checked_ directly and leaves the call of Changed to its callers, so the tree is dropped once
// rather than once per sibling. An item without a parent has no siblings; Insert settles its group
// later.
void TMenuItem::TurnSiblingsOff() {
    if (!parent_) return;
    for (TMenuItem* item : parent_->items_) {
        if (item != this && item->radioItem_ && item->groupIndex_ == groupIndex_) item->checked_ = false;
    }
}

void TMenuItem::SetRadioItem(bool value) {
    if (value == radioItem_) return;
    radioItem_ = value;
    // An item already checked joins the radio items here, so the others of its group must give
    // way; SetGroupIndex does the same for a move to another group.
    if (checked_ && radioItem_) TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetGroupIndex(int value) {
    if (value == groupIndex_) return;
    groupIndex_ = value;
    if (checked_ && radioItem_) TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetDefault(bool value) {
    if (value == default_) return;
    // One default item per menu.
    if (value && parent_) {
        for (TMenuItem* item : parent_->items_) item->default_ = false;
    }
    default_ = value;
    Changed();
}

void TMenuItem::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Changed();
}

void TMenuItem::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    Changed();
}

void TMenuItem::SetImageIndex(int value) {
    if (value == imageIndex_) return;
    imageIndex_ = value;
    Changed();
}

TBitmap* TMenuItem::Bitmap() {
    if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
    return bitmap_.get();
}

void TMenuItem::SetBitmap(TBitmap* bitmap) {
    Bitmap()->Assign(bitmap);
    // Whether a menu is owner-drawn depends on its items having pictures, and BuildHandle fixes
    // that in the item flags, so a new picture calls for a rebuild.
    Changed();
}

// Tests bitmap_ directly, as calling Bitmap() would create an empty bitmap for each item asked.
bool TMenuItem::HasBitmap() const { return bitmap_ && !bitmap_->Empty(); }

TCustomImageList* TMenuItem::GetImageList() const {
    const TMenu* menu = GetParentMenu();
    return menu ? menu->Images() : nullptr;
}

// The default index of -1 means no picture, and an index past the list's end counts as none as
// well.
bool TMenuItem::HasListImage() const {
    const TCustomImageList* images = GetImageList();
    return images && imageIndex_ >= 0 && imageIndex_ < images->Count();
}

void TMenuItem::SetShortCut(TShortCut value) {
    if (value == shortCut_) return;
    shortCut_ = value;
    Changed();
}

void TMenuItem::SetBreak(TMenuBreak value) {
    if (value == break_) return;
    break_ = value;
    Changed();
}

bool TMenuItem::IsDrawn() const { return parent_ && MenuItemsOwnerDrawn(parent_); }

void TMenuItem::MeasureItem(TCanvas* canvas, int& width, int& height) {
    MeasureMenuItem(this, canvas, width, height);
    // The event runs after the library's own measure, so a handler receives those sizes by
    // reference and may adjust or replace them.
    FireEvent(OnMeasureItem, this, canvas, width, height);
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range");
    return items_[static_cast<std::size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item) return;
    if (item->parent_) throw EMenuError("Menu inserted twice");
    // Walks from this item up to the root to refuse an item that is this one or one of its
    // ancestors. Such a cycle would make the loops that climb to the root, and the recursion of
    // DropHandle, run without end.
    for (const TMenuItem* p = this; p; p = p->parent_) {
        if (p == item) throw EMenuError("Menu inserted twice");
    }
    // An index equal to Count() is valid and appends, which is how Add uses it. All checks come
    // before the first change, so a refused item leaves the tree as it was.
    if (index < 0 || index > Count()) throw EMenuError("Menu index out of range");
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    // Needs parent_ already set, since TurnSiblingsOff finds the siblings through it. The newcomer
    // wins over a radio item of its group that was checked before.
    if (item->checked_ && item->radioItem_) item->TurnSiblingsOff();
    Changed();
}

void TMenuItem::Delete(int index) {
    // Items() raises EMenuError for a bad index before anything has changed.
    TMenuItem* item = Items(index);
    // The removed item takes its own menus with it; ours are built again.
    Changed();
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
}

void TMenuItem::Remove(TMenuItem* item) {
    const int index = IndexOf(item);
    if (index < 0) throw EMenuError("Menu item not found");
    Delete(index);
}

void TMenuItem::Clear() {
    Changed();
    while (!items_.empty()) delete items_.back();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Only a root item made by a TMenu has menu_ set, so the climb must reach the top; a tree not yet
// inserted in a menu gives null.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    return root->menu_;
}

HMENU TMenuItem::Handle() {
    if (!handle_) BuildHandle();
    return handle_;
}

// Turns the visible sub-items into a new popup menu. Sub-items with children of their own get
// theirs through Handle(), so the whole branch is built recursively, and each handle stays with
// its item until DropHandle.
void TMenuItem::BuildHandle() {
    handle_ = CreatePopupMenu();
    // Decided once for the whole menu: one item with a picture makes all its items but the
    // separators owner-drawn.
    const bool ownerDraw = MenuItemsOwnerDrawn(this);
    UINT position = 0;
    for (TMenuItem* item : items_) {
        if (!item->visible_) continue;
        MENUITEMINFO info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.wID = item->command_;
        std::string text = item->caption_;
        if (item->IsLine()) {
            info.fType = MFT_SEPARATOR;
            text.clear();
        } else {
            if (item->radioItem_) info.fType |= MFT_RADIOCHECK;
            if (ownerDraw) info.fType |= MFT_OWNERDRAW;
            // The tab makes the window system set the shortcut in a column of its own at the
            // right.
            if (item->shortCut_) text += "\t" + ShortCutToText(item->shortCut_);
        }
        if (item->break_ == mbBreak) info.fType |= MFT_MENUBREAK;
        if (item->break_ == mbBarBreak) info.fType |= MFT_MENUBARBREAK;
        if (item->checked_) info.fState |= MFS_CHECKED;
        if (!item->enabled_) info.fState |= MFS_GRAYED;
        if (item->default_) info.fState |= MFS_DEFAULT;
        if (!item->items_.empty()) {
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = item->Handle();
        }
        // Points into the local string, which must live until InsertMenuItem returns.
        info.dwTypeData = text.data();
        info.cch = static_cast<UINT>(text.size());
        // The position advances for inserted items only, the same count SelectedItem undoes.
        InsertMenuItem(handle_, position++, true, &info);
    }
}

// The check here covers all ways in: commands and shortcuts both reach a disabled item, and
// neither runs its OnClick.
void TMenuItem::Click() {
    if (!enabled_) return;
    FireEvent(OnClick, this);
}

// --- TMenu ----------------------------------------------------------------------------

TMenu::TMenu(TComponent* owner) : Derive(owner), items_(new TMenuItem(this)) { items_->menu_ = this; }

TMenu::~TMenu() {
    // The root item is owned by this menu and goes with it; freeing it now
    // keeps it from outliving the menu it points to.
    delete items_;
}

void TMenu::SetImages(TCustomImageList* images) {
    if (images == images_) return;
    // Free notifications let Notification clear images_ when the list is destroyed before the
    // menu. The old list is released from this first, so that its end no longer concerns the menu.
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
    items_->Changed();
}

void TMenu::SetOwnerDraw(bool value) {
    if (value == ownerDraw_) return;
    ownerDraw_ = value;
    items_->Changed();
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_) {
        images_ = nullptr;
        items_->Changed();
    }
}

TMenuItem* TMenu::FindItem(UINT command) const {
    TMenuItem* item = ItemOfCommand(command);
    // Commands are shared by all menus, so the item found may belong to another one. The root item
    // has a command too, but it stands for the menu itself and is never a result.
    return item && item->GetParentMenu() == this && item != items_ ? item : nullptr;
}

namespace {

// An item is tested before its sub-items, and its branch before the next sibling. Hidden and
// disabled items match as well; the callers decide what a match means.
TMenuItem* FindShortCutIn(TMenuItem* parent, TShortCut shortCut) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (item->ShortCut() == shortCut && !item->IsLine()) return item;
        if (TMenuItem* found = FindShortCutIn(item, shortCut)) return found;
    }
    return nullptr;
}

}  // namespace

TMenuItem* TMenu::FindShortCut(TShortCut shortCut) const {
    // 0 is the value of items without a shortcut, so searching for it would match the first of
    // those.
    if (shortCut == 0) return nullptr;
    return FindShortCutIn(items_, shortCut);
}

bool TMenu::IsShortCut(const TMessage& message) {
    const TShiftState shift = KeyDataToShiftState(message.LParam);
    TShortCut modifiers = 0;
    if (shift & ssShift) modifiers |= scShift;
    if (shift & ssCtrl) modifiers |= scCtrl;
    if (shift & ssAlt) modifiers |= scAlt;
    // Combines the virtual key in the low byte with the modifiers held. Ctrl+S arrives as key 0x53
    // with ssCtrl set and is looked up as ShortCut(0x53, scCtrl).
    TMenuItem* item = FindShortCut(::platform::ShortCut(static_cast<std::uint16_t>(message.WParam & 0xFF), modifiers));
    if (!item) return false;
    for (TMenuItem* p = item->Parent(); p; p = p->Parent()) {
        // A disabled ancestor blocks the click but the key still counts as used, so true is
        // returned. The item's own state is left to Click.
        if (!p->Enabled()) return true;
    }
    item->Click();
    return true;
}

// True means the command belongs to this menu, even if the item was disabled and nothing ran;
// PopupListProc then stops looking.
bool TMenu::DispatchCommand(UINT command) {
    TMenuItem* item = FindItem(command);
    if (!item) return false;
    item->Click();
    return true;
}

// --- TPopupMenu -----------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* owner) : Derive(owner) {
    // The first popup menu creates the shared window, and this is tested before the menu joins the
    // list. Later ones reuse it as their window handle.
    if (PopupMenus().empty()) popupListWindow = AllocateHWnd(TWndMethod(&PopupListProc));
    SetWindowHandle(popupListWindow);
    PopupMenus().push_back(this);
}

TPopupMenu::~TPopupMenu() {
    auto& menus = PopupMenus();
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
    // The last popup menu takes the window with it; clearing the handle leaves the next first menu
    // to create a new one.
    if (menus.empty()) {
        DeallocateHWnd(popupListWindow);
        popupListWindow = nullptr;
    }
}

void TPopupMenu::SetPopupComponent(TComponent* component) {
    if (component == popupComponent_) return;
    if (popupComponent_) popupComponent_->RemoveFreeNotification(this);
    popupComponent_ = component;
    if (component) component->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TMenu::Notification(component, operation);
    // Drops the pointer to a component being destroyed; TMenu's version, called first, does the
    // same for the image list.
    if (operation == TOperation::opRemove && component == popupComponent_) popupComponent_ = nullptr;
}

void TPopupMenu::DoPopup(TObject* sender) { FireEvent(OnPopup, sender); }

void TPopupMenu::Popup(int x, int y) {
    popupPoint_ = {x, y};
    // OnPopup may free this menu. life_ dies with the object, so an expired weak pointer says that
    // no member may be touched any more. popupPoint_ is set earlier so the handler can read it.
    const std::weak_ptr<void> alive = life_;
    DoPopup(this);
    if (alive.expired()) return;
    // Built afresh: OnPopup may have changed the items.
    Items()->DropHandle();
    ++tracking;
    const UINT align = alignment_ == paRight ? TPM_RIGHTALIGN : alignment_ == paCenter ? TPM_CENTERALIGN : TPM_LEFTALIGN;
    // Returns when the menu closes. The choice is not returned here but sent as WM_COMMAND to
    // WindowHandle(), by default the shared window. After this call no member is used, just the
    // file's counter, so a handler may free the menu meanwhile.
    TrackPopupMenu(Items()->Handle(), align | TPM_RIGHTBUTTON, x, y, 0, WindowHandle());
    --tracking;
}

bool PopupMenuOpen() { return tracking > 0; }

}  // namespace platform
