// Menus the bars build themselves: own links, and the customizing popup.
#include "ui/bars/menus/internal_sub_menu.h"

#include "platform/user/input.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"

namespace bars {

// The list is given this window as its bar control from the start, so the destructor has to break
// that tie again before the list is freed.
TdxBarInternalSubMenuControl::TdxBarInternalSubMenuControl(platform::TComponent* owner, TdxBarManager* manager)
    : Derive(owner, manager), links_(std::make_unique<TdxBarSubMenuControlItemLinks>(manager, this)) {
    links_->SetInternal(true);
    SetItemLinks(links_.get());
}

TdxBarInternalSubMenuControl::~TdxBarInternalSubMenuControl() {
    // The links must not free this window as theirs while they go.
    SetItemLinks(nullptr);
    links_->SetBarControl(nullptr);
    links_.reset();
}

bool TdxBarInternalSubMenuControl::AllowsItem(TdxBarItem*, std::string&) { return true; }

TdxBarCustomizingPopup::TdxBarCustomizingPopup(platform::TComponent* owner, TdxBarManager* manager)
    : Derive(owner, manager) {
    SetShowAnimation(false);
}

void TdxBarCustomizingPopup::ShowCustomizingEvent() {
    if (BarManager()) BarManager()->DoShowCustomizingPopup(OwnLinks());
}

TdxBarCustomizingPopup* ShowBarCustomizingPopup(TdxBarManager* manager, TCustomdxBarControl* window,
                                                const std::function<void(TdxBarItemLinks*)>& fill) {
    auto* popup = new TdxBarCustomizingPopup(nullptr, manager);
    // Without a window that has a handle, the popup keeps its own defaults for the owner window
    // and the painter.
    if (window && window->TWinControl::HandleAllocated()) {
        popup->SetOwnerWindow(window->WindowHandle());
        popup->SetOwnPainter(window->ActivePainter());
    }
    if (fill) fill(popup->OwnLinks());
    if (popup->OwnLinks()->Count() == 0) {
        delete popup;
        return nullptr;
    }
    // The event handler is outside code and may destroy the popup, so the token is taken first and
    // checked before the popup is used again.
    std::weak_ptr<void> alive = popup->LifeToken();
    popup->ShowCustomizingEvent();
    if (alive.expired()) return nullptr;
    // The cursor is read after the event, so the popup opens where the mouse is now, not where it
    // was before the handler ran.
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    popup->SetShowPosition(cursor.X, cursor.Y);
    popup->SetShowAnimation(false);
    popup->ShowPopupWindow();
    // The popup may already be gone when the call returns, so the token is checked once more and
    // the caller gets null instead of a dangling pointer.
    return alive.expired() ? nullptr : popup;
}

}  // namespace bars
