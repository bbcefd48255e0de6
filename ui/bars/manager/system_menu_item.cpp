// The system-menu item of a maximised MDI child, and the manager's internal
// items it lives among. Closing the child from its own system menu makes the
// manager drop the item while the item's click still runs: the items are
// then taken out of the manager at once and freed once no command of them
// runs and no menu is open.
#include "ui/bars/manager/system_menu_item.h"

#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/shortcut.h"
#include "platform/user/menu.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "platform/user/window_icon.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

namespace {

using platform::HWND;

// Mirrors the window menu of an MDI child as bar items. AddSystemMenuItem puts a
// TSystemMenuSubItem at the front of the main menu bar; its Click rebuilds the entries through
// FillFromMenu, and their buttons send WM_SYSCOMMAND to the child through ExecuteCommand. A
// counter shared by all managers, raised by TSystemMenuCommandScope, and a look at the open bar
// windows tell whether items are in use. Items dropped during that time go to DeferFree, and a
// timer calls FreePendingItems until they can be deleted.
int& RunningCommands() {
    static int running = 0;
    return running;
}

// Items whose freeing waits for the commands and menus to end.
struct PendingItems {
    // Links rather than plain pointers: if something else frees a waiting item first, its link's
    // Ref becomes null and the later delete does nothing.
    std::vector<foundation::TcxObjectLink*> items;
    std::unique_ptr<foundation::TcxTimer> timer;
};

// Created on first use and never destroyed, so no timer or link is torn down among the static
// objects at program exit.
PendingItems& Pending() {
    static auto* pending = new PendingItems;
    return *pending;
}

// An open menu shows the links of a system-menu item (its own or those of a
// submenu opened from it).
bool SystemMenuOpen() {
    for (TCustomdxBarControl* window = RealBarControl(ActiveBarWindow()); window; window = window->ParentBarControl()) {
        TdxBarItemLinks* links = window->ItemLinks();
        if (links && dynamic_cast<TSystemMenuSubItem*>(links->ParentItem())) return true;
    }
    return false;
}

// Both tests are needed: a command can still run after its menu has closed, and a menu can be open
// with no command running.
bool ItemsInUse() { return TSystemMenuCommandScope::Running() || SystemMenuOpen(); }

void FreePendingItems() {
    PendingItems& pending = Pending();
    // Leaves the timer enabled, so the next tick tries again.
    if (ItemsInUse()) return;
    if (pending.timer) pending.timer->SetEnabled(false);
    // The list is moved out before anything is deleted: a destructor that leads to DeferFree then
    // adds to a fresh list, not to the one being walked, and enables the timer again.
    const std::vector<foundation::TcxObjectLink*> items = std::move(pending.items);
    pending.items.clear();
    for (foundation::TcxObjectLink* link : items) {
        // Ref is read just before each delete, so an item already freed along with an earlier one
        // is not deleted twice.
        delete link->Ref;
        foundation::ReleaseObjectLink(link);
    }
}

// Take the item out of its owning list with Extract before the call, as both callers do, so that
// this queue is what deletes it.
void DeferFree(platform::TComponent* item) {
    PendingItems& pending = Pending();
    pending.items.push_back(foundation::AcquireObjectLink(item));
    // One timer serves all waiting items. It is made with the first of them and stays disabled
    // until it is fully set up.
    if (!pending.timer) {
        pending.timer = std::make_unique<foundation::TcxTimer>();
        pending.timer->SetEnabled(false);
        pending.timer->SetInterval(10);
        pending.timer->SetOnTimer([](platform::TObject*) { FreePendingItems(); });
    }
    pending.timer->SetEnabled(true);
}

// Our own pictures of the window commands, drawn in the text colour on the
// transparent magenta.
std::unique_ptr<platform::TBitmap> CommandPicture(platform::HBITMAP kind) {
    constexpr int size = 10;
    auto picture = std::make_unique<platform::TBitmap>();
    picture->SetPixelFormat(platform::pf24bit);
    picture->SetSize(size, size);
    platform::TCanvas* canvas = picture->Canvas();
    canvas->Brush()->SetColor(platform::clFuchsia);
    canvas->FillRect({0, 0, size, size});
    canvas->Pen()->SetColor(platform::clBlack);
    if (kind == platform::HBMMENU_POPUP_CLOSE) {
        // Two passes, one pixel apart, make the strokes thicker. LineTo leaves out its end point:
        // in the first pass the line from (1,1) to (9,9) paints up to (8,8), and the one from
        // (8,1) to (0,9) down to (1,8), so both cover rows 1 to 8.
        for (int i = 0; i < 2; ++i) {
            canvas->MoveTo(1 + i, 1);
            canvas->LineTo(size - 1 + i, size - 1);
            canvas->MoveTo(size - 2 + i, 1);
            canvas->LineTo(i, size - 1);
        }
    } else if (kind == platform::HBMMENU_POPUP_MAXIMIZE) {
        canvas->Rectangle(0, 0, size, size);
        // A second line below the frame's top edge makes the title bar two pixels thick.
        canvas->MoveTo(0, 1);
        canvas->LineTo(size, 1);
    } else if (kind == platform::HBMMENU_POPUP_RESTORE) {
        // The back window is drawn first; the front one is filled with the magenta brush and so
        // hides the lines behind it.
        canvas->Rectangle(2, 0, size, size - 3);
        canvas->Rectangle(0, 3, size - 3, size);
    } else {
        // Any other kind ends up as the minimise bar, so callers check with IsCommandPicture
        // first. Right and bottom edges are exclusive: columns 1 to 7, rows 8 and 9.
        canvas->Rectangle(1, size - 2, size - 2, size);
    }
    picture->SetTransparent(true);
    return picture;
}

// These handles are reserved constants of Windows, not bitmap objects: they can't be copied and
// have to be drawn.
bool IsCommandPicture(platform::HBITMAP bitmap) {
    return bitmap == platform::HBMMENU_POPUP_CLOSE || bitmap == platform::HBMMENU_POPUP_RESTORE ||
           bitmap == platform::HBMMENU_POPUP_MAXIMIZE || bitmap == platform::HBMMENU_POPUP_MINIMIZE;
}

void CopyBitmapInto(platform::HBITMAP source, TdxBarItem* item) {
    if (!source || IsCommandPicture(source)) return;
    // The source belongs to the menu, so the picture is given a copy; zero width and height keep
    // the size. When there is no source or the copy fails, the item's glyph stays as it was, which
    // FillFromMenu uses to try another bitmap.
    auto copy = static_cast<platform::HBITMAP>(platform::CopyImage(source, platform::IMAGE_BITMAP, 0, 0, 0));
    if (!copy) return;
    platform::TBitmap picture;
    picture.SetHandle(copy);
    item->SetGlyph(&picture);
}

}  // namespace

// A count, not a flag, because commands can nest: with one inside another it goes 1, 2, 1, 0, and
// Running() stays true until the outer one ends.
TSystemMenuCommandScope::TSystemMenuCommandScope() { ++RunningCommands(); }

TSystemMenuCommandScope::~TSystemMenuCommandScope() { --RunningCommands(); }

bool TSystemMenuCommandScope::Running() { return RunningCommands() > 0; }

// `true` makes the list own its components: Clear deletes them, while Extract hands one out
// undeleted.
TSystemMenuSubItem::TSystemMenuSubItem(platform::TComponent* owner)
    : Derive(owner), generated_(std::make_unique<platform::TComponentList>(true)) {}

TSystemMenuSubItem::~TSystemMenuSubItem() = default;

platform::HICON MDIChildSmallIcon(TSystemMenuSubItem* item) {
    const platform::HWND child = item ? item->MDIChild() : nullptr;
    if (!child || !platform::IsWindow(child)) return nullptr;
    auto icon = reinterpret_cast<platform::HICON>(platform::SendMessage(child, platform::WM_GETICON, platform::ICON_SMALL));
    if (!icon) icon = reinterpret_cast<platform::HICON>(platform::SendMessage(child, platform::WM_GETICON, platform::ICON_BIG));
    // The icon the child answers with remains the child's, hence the copy.
    return icon ? platform::CopyIconImage(icon, 16, 16) : nullptr;
}

void TSystemMenuSubItem::Click() {
    if (child_ && platform::IsWindow(child_)) {
        // The items of the last opening go before new ones are made; a
        // command of them may still run (a double click): those wait.
        if (TSystemMenuCommandScope::Running()) {
            // Extract shortens the list by one each round, so taking the last item until none is
            // left empties it without deleting anything.
            while (generated_->Count() > 0) {
                platform::TComponent* item = generated_->Items(generated_->Count() - 1);
                generated_->Extract(item);
                DeferFree(item);
            }
        } else {
            generated_->Clear();
        }
        FillFromMenu(this, platform::GetSystemMenu(child_, false), child_, *generated_);
    }
    // Also runs when the child's window is gone; the links are then left as the last opening made
    // them.
    Derive::Click();
}

// Calls itself for submenus. Items of every depth go into the same `items` list, so clearing that
// one list frees the whole tree.
void TSystemMenuSubItem::FillFromMenu(TCustomdxBarSubItem* target, platform::HMENU menu, HWND child,
                                      platform::TComponentList& items) {
    const int count = menu ? platform::GetMenuItemCount(menu) : 0;
    // A separator makes no item but marks the next one: in "Restore, separator, Close", Close
    // begins a group. Two separators in a row count as one, and one at the end has no effect.
    bool beginGroup = false;
    for (int position = 0; position < count; ++position) {
        char text[1024] = {};
        platform::MENUITEMINFO info;
        info.fMask = platform::MIIM_STATE | platform::MIIM_ID | platform::MIIM_SUBMENU | platform::MIIM_CHECKMARKS |
                     platform::MIIM_TYPE;
        info.dwTypeData = text;
        // One less than the zeroed buffer, so the text is terminated even at full length.
        info.cch = sizeof(text) - 1;
        if (!platform::GetMenuItemInfo(menu, static_cast<platform::UINT>(position), true, &info)) continue;
        if (info.fType & platform::MFT_SEPARATOR) {
            beginGroup = true;
            continue;
        }
        std::string caption;
        // For a bitmap entry the type data is not text, so the caption is fetched separately.
        if (info.fType & platform::MFT_BITMAP) {
            char string[1024] = {};
            platform::GetMenuString(menu, static_cast<platform::UINT>(position), string, sizeof(string),
                                    platform::MF_BYPOSITION);
            caption = string;
        } else {
            caption = text;
        }
        std::string shortCut;
        // Menu text carries its shortcut after a tab: "Close\tAlt+F4" becomes the caption "Close"
        // and the shortcut text "Alt+F4".
        if (const std::size_t tab = caption.find('\t'); tab != std::string::npos) {
            shortCut = caption.substr(tab + 1);
            caption.erase(tab);
        }
        TdxBarItem* item = nullptr;
        if (info.hSubMenu) {
            auto* sub = new TdxBarSubItem(target->Owner());
            items.Add(sub);
            FillFromMenu(sub, info.hSubMenu, child, items);
            item = sub;
        } else {
            auto* button = new TdxBarButton(target->Owner());
            items.Add(button);
            // The tag carries the menu's command id to ExecuteCommand, which sends it as the
            // WM_SYSCOMMAND parameter.
            button->SetTag(static_cast<std::intptr_t>(info.wID));
            // The handler holds the window handle by value and needs no pointer to the system-menu
            // item, which may be dropped while the click runs.
            button->OnClick = [child](platform::TObject* sender) { ExecuteCommand(child, sender); };
            if (info.fState & platform::MFS_CHECKED) {
                button->SetButtonStyle(bsChecked);
                button->SetDown(true);
            }
            item = button;
        }
        item->SetCaption(caption);
        item->SetEnabled((info.fState & (platform::MFS_GRAYED | platform::MFS_DISABLED)) == 0);
        const auto bitmap = (info.fType & platform::MFT_BITMAP) ? info.hbmpItem : nullptr;
        if (bitmap && IsCommandPicture(bitmap)) {
            item->SetGlyph(CommandPicture(bitmap).get());
        } else {
            // The check-mark bitmap for the current state comes first; the entry's own bitmap is
            // used only if that left the glyph empty.
            CopyBitmapInto((info.fState & platform::MFS_CHECKED) ? info.hbmpChecked : info.hbmpUnchecked, item);
            if (item->Glyph()->Empty()) CopyBitmapInto(bitmap, item);
        }
        item->SetShortCut(platform::TextToShortCut(shortCut));
        TdxBarItemLink* link = target->ItemLinks()->AddItem(item);
        link->SetBeginGroup(beginGroup);
        beginGroup = false;
    }
}

void TSystemMenuSubItem::ExecuteCommand(HWND child, platform::TObject* sender) {
    auto* component = dynamic_cast<platform::TComponent*>(sender);
    // The child may have closed since the menu was built, so its handle is tested again before
    // sending.
    if (!component || !platform::IsWindow(child)) return;
    // Must live across SendMessage, which returns only after the child has handled the command. If
    // the child closes meanwhile, FreeInternalItems sees a running command and defers the delete
    // instead of freeing the button whose click is still on the stack.
    TSystemMenuCommandScope running;
    platform::SendMessage(child, platform::WM_SYSCOMMAND, static_cast<platform::WPARAM>(component->Tag()), 0);
}

// ---- The manager's internal items ------------------------------------------------------------

void TdxBarManager::AddSystemMenuItem(HWND child) {
    if (!child || !platform::GetSystemMenu(child, false) || !MainMenuBar() || !MainMenuBar()->ItemLinks()) return;
    // The item for this child is kept if there already is one, so repeated calls neither add a
    // second nor drop one that may be open.
    for (int i = 0; i < InternalItems()->Count(); ++i)
        if (auto* existing = dynamic_cast<TSystemMenuSubItem*>(InternalItems()->Items(i)); existing && existing->MDIChild() == child)
            return;
    // The item of another child goes first, leaving the new one as the sole internal item.
    FreeInternalItems();
    auto* item = new TSystemMenuSubItem(Owner());
    InternalItems()->Add(item);
    item->SetMDIChild(child);
    TdxBarItemLink* link = MainMenuBar()->ItemLinks()->AddItem(item);
    // AddItem comes first, then the link is moved to the front of the menu bar.
    link->SetIndex(0);
}

void TdxBarManager::FreeInternalItems() {
    platform::TComponentList* items = InternalItems();
    if (!items || items->Count() == 0) return;
    if (!ItemsInUse()) {
        items->Clear();
        return;
    }
    // The list is emptied at once even though the items live on, so the manager can take a new
    // system-menu item straight away.
    while (items->Count() > 0) {
        platform::TComponent* item = items->Items(items->Count() - 1);
        items->Extract(item);
        DeferFree(item);
    }
}

}  // namespace bars
