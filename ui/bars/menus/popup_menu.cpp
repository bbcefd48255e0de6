// The popup menu component: construction, opening with its own message
// loop, and the rules for the items it takes.
#include "ui/bars/menus/popup_menu.h"

#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/screen.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/weak_link.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/core/resource_strings.h"

namespace bars {

namespace {

// Keeps a list of item links and shows it as a menu window at a screen point. Popup and PopupEx
// both end in PopupAt, which clears away what is open, has the links create the window, hooks its
// events and shows it. The window's events set and clear menuVisible_, and RunLoop pumps messages
// for as long as that flag holds. Handlers may free the component at several of these steps, so a
// weak link is checked before its fields are touched again.
TdxBarManager* ManagerFor(platform::TComponent* owner) {
    if (TdxBarManagerList::Count() == 0)
        throw foundation::EdxException(foundation::ResolveResString(dxSBAR_NOBARMANAGERS));
    TdxBarManager* manager = TdxBarManagerList::ManagerOfOwner(owner);
    return manager ? manager : TdxBarManagerList::Items(0);
}

}  // namespace

TdxBarCustomPopupMenu::TdxBarCustomPopupMenu(platform::TComponent* owner)
    : Derive(owner), font_(std::make_unique<platform::TFont>()), background_(std::make_unique<platform::TBitmap>()) {
    TdxBarManager* manager = ManagerFor(owner);
    SetBarManager(manager);
    manager->AddPopupMenu(this);
    // The menu starts with a copy of the manager's font; SetFont replaces it and marks it as the
    // menu's own.
    font_->Assign(manager->Font());
    links_ = std::make_unique<TdxBarSubMenuControlItemLinks>(manager, this);
    links_->SetUseRecentItems(false);
}

TdxBarCustomPopupMenu::~TdxBarCustomPopupMenu() {
    // Its own loop, waiting for input, wakes up and ends.
    if (loopRunning_) platform::PostMessage(nullptr, platform::WM_NULL, 0, 0);
    // Both window events hold a pointer to this component. They are cleared before the links go,
    // so a window closing late does not call into a component that is being destroyed.
    if (TdxBarSubMenuControl* window = Control()) {
        window->OnPopup = nullptr;
        window->OnCloseUp = nullptr;
    }
    links_.reset();
    if (BarManager()) BarManager()->RemovePopupMenu(this);
}

void TdxBarCustomPopupMenu::SetBarManagerTo(TdxBarManager* manager) {
    if (!manager || manager == BarManager()) return;
    // The menu leaves the old manager's list before the links and the component move to the new
    // one, so it is not listed with both.
    if (BarManager()) BarManager()->RemovePopupMenu(this);
    links_->SetBarManager(manager);
    SetBarManager(manager);
    manager->AddPopupMenu(this);
}

void TdxBarCustomPopupMenu::SetFont(platform::TFont* value) {
    font_->Assign(value);
    useOwnFont_ = true;
}

void TdxBarCustomPopupMenu::SetUseOwnFont(bool value) {
    if (value == useOwnFont_) return;
    useOwnFont_ = value;
    // Going back to the shared font copies the manager's font again; switching the own font on
    // keeps the present one as a starting point.
    if (!value && BarManager()) font_->Assign(BarManager()->Font());
}

TdxBarSubMenuControl* TdxBarCustomPopupMenu::Control() const {
    // The window is found through the links, so the result is null once the destructor has dropped
    // them.
    return dynamic_cast<TdxBarSubMenuControl*>(RealBarControl(links_ ? links_->BarControl() : nullptr));
}

TdxBarSubMenuControl* TdxBarCustomPopupMenu::CreateControl() {
    auto* window = new TdxBarSubMenuControl(nullptr, BarManager());
    window->SetItemLinks(links_.get());
    return window;
}

TCustomdxBarControl* TdxBarCustomPopupMenu::MakeBarControl() { return CreateControl(); }

void TdxBarCustomPopupMenu::PaintBar(platform::TCanvas* canvas, const platform::TRect& rect) {
    if (OnPaintBar) OnPaintBar(this, canvas, rect);
}

bool TdxBarCustomPopupMenu::CanAddItem(TdxBarItem* item, std::string& error) {
    if (!item) return false;
    if (!item->CanPlaceOn(bipSubMenu, nullptr, error)) return false;
    TdxBarItemLinks* own = item->GetItemLinks();
    // An item whose own links lead back to this menu would open it from inside itself. For
    // example, a sub-item that already contains this menu is refused with the text for recursive
    // menus.
    if (own && own->ReachesOwner(this)) {
        error = foundation::ResolveResString(dxSBAR_RECURSIVEMENUS);
        return false;
    }
    return true;
}

bool TdxBarCustomPopupMenu::IsShortCut(unsigned shortCut) {
    // Zero stands for no shortcut and must not match links that have none.
    return shortCut != 0 && links_->ProcessShortCut(static_cast<platform::TShortCut>(shortCut));
}

void TdxBarCustomPopupMenu::Popup() {
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    PopupAt(cursor.X, cursor.Y);
}

void TdxBarCustomPopupMenu::PopupEx(int x, int y, TdxBarItemControl* ownerControl, bool ownLoop,
                                    const platform::TRect* ownerBounds, bool showAnimation, int ownerHeight,
                                    int ownerWidth) {
    // PopupAt takes just a point, so the details for this opening travel in fields. The bounds are
    // copied, which lets the caller pass a temporary rectangle.
    ownerControl_ = ownerControl;
    ownLoop_ = ownLoop;
    hasOwnerBounds_ = ownerBounds != nullptr;
    ownerBounds_ = ownerBounds ? *ownerBounds : platform::TRect{};
    showAnimation_ = showAnimation;
    ownerHeight_ = ownerHeight;
    ownerWidth_ = ownerWidth;
    TdxWeakLink alive(this);
    // Puts back the defaults a plain PopupAt relies on, among them ownLoop_ = true. With an own
    // loop this runs after the menu has closed.
    const auto reset = [this] {
        ownLoop_ = true;
        ownerControl_ = nullptr;
        hasOwnerBounds_ = false;
        ownerBounds_ = {};
        ownerWidth_ = 0;
        ownerHeight_ = 0;
        showAnimation_ = true;
    };
    try {
        PopupAt(x, y);
    } catch (...) {
        // A handler may have freed the component while the menu was open; its fields are then left
        // alone.
        if (!!alive.Alive()) reset();
        throw;
    }
    if (!!alive.Alive()) reset();
}

void TdxBarCustomPopupMenu::PopupAt(int x, int y) {
    // A second call while the menu is open does nothing, so the open window keeps its place.
    if (Control()) return;
    TdxWeakLink alive(this);
    // Ends a mode such as a drag or a scroll in the active form before the menu comes up. The
    // form's handlers run here, hence the check that follows.
    if (platform::Screen && platform::Screen->ActiveCustomForm())
        platform::Screen->ActiveCustomForm()->Perform(platform::WM_CANCELMODE);
    if (!alive.Alive()) return;
    TdxBarManager* manager = BarManager();
    if (manager && !manager->IsCustomizingOrDesigning()) {
        if (platform::HWND capture = platform::GetCapture()) {
            // The control holding the mouse is told to cancel before the capture is taken from it,
            // so that it can drop its own state first.
            platform::SendMessage(capture, platform::CM_CANCELMODE, 0, 0);
            platform::ReleaseCapture();
        }
    }
    if (!alive.Alive()) return;
    // Without an opening control the menu does not belong to the active bar window. That window
    // closes unless it or one of its parent bars owns the focused window.
    if (!ownerControl_) {
        TCustomdxBarControl* active = RealBarControl(ActiveBarWindow());
        platform::HWND focus = platform::GetFocus();
        bool inChain = false;
        for (TCustomdxBarControl* w = active; w && !inChain; w = RealBarControl(w->ParentBarControl()))
            inChain = w->OwnsWindow(focus);
        if (active && !inChain) active->Close();
    }
    if (!alive.Alive()) return;
    links_->CreateBarControl();
    TdxBarSubMenuControl* window = Control();
    if (!window) return;
    window->SetShowPosition(x, y);
    // Linking the window to its opener's bar makes it a child there, as ShowChild does for a
    // sub-item's menu.
    if (ownerControl_ && ownerControl_->Parent()) ownerControl_->Parent()->SetChildBarControl(window);
    if (hasOwnerBounds_) window->SetOwnerBounds(ownerBounds_);
    window->SetDropDownButton(ownerControl_);
    window->SetOwnerSize(ownerWidth_, ownerHeight_);
    if (auto* owner = dynamic_cast<platform::TWinControl*>(Owner()); owner && owner->HandleAllocated())
        window->SetOwnerWindow(owner->WindowHandle());
    window->OnCloseUp = [this](platform::TObject*) {
        menuVisible_ = false;
        // A loop waiting for input wakes up and ends.
        if (loopRunning_) platform::PostMessage(nullptr, platform::WM_NULL, 0, 0);
        // The user's handler comes last because it may free this component; nothing here touches a
        // field after it.
        if (OnCloseUp) OnCloseUp(this);
    };
    window->OnPopup = [this](platform::TObject*) {
        // The flag is set before the handler runs, so a handler that closes the menu at once
        // leaves it false and RunLoop ends without waiting.
        menuVisible_ = true;
        if (OnPopup) OnPopup(this);
    };
    window->SetShowAnimation(showAnimation_);
    std::weak_ptr<void> windowAlive = window->LifeToken();
    try {
        window->ShowPopupWindow();
    } catch (...) {
        // A failed opening may already have freed the window, so its life token is asked before it
        // is hidden.
        if (!windowAlive.expired()) window->HideWindow();
        throw;
    }
    // With ownLoop_ false the call returns while the menu is still open, and the caller's message
    // loop drives it.
    if (!alive.Alive() || !ownLoop_) return;
    RunLoop();
}

// The loop ends when the menu closes or this component goes (a handler may
// free it); a message for after the menu is posted back for the caller.
void TdxBarCustomPopupMenu::RunLoop() {
    TdxWeakLink alive(this);
    loopRunning_ = true;
    // The weak link is tested first, since menuVisible_ is a field of the component that may be
    // gone.
    while (alive.Alive() && menuVisible_) {
        platform::MSG msg{};
        const int got = platform::GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // Zero means the quit message was taken from the queue; it is posted again so that the
            // outer loop ends too. An error, below zero, just ends this loop.
            if (got == 0) platform::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Messages sent directly to a window are handled inside GetMessage, so the menu can close
        // while it waits. The WM_NULL without a window that woke the loop is dropped; a key press
        // fetched at that moment goes back to the queue.
        if (!alive.Alive() || !menuVisible_) {
            if (msg.message != platform::WM_NULL || msg.hwnd)
                platform::PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            break;
        }
        // Posted commands are swallowed while the menu is open.
        if (msg.message == platform::WM_COMMAND) continue;
        platform::TranslateMessage(&msg);
        platform::DispatchMessage(&msg);
    }
    if (alive.Alive()) loopRunning_ = false;
}

}  // namespace bars
