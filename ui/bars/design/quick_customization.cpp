// The quick-customization popup and its entries.
#include "ui/bars/design/quick_customization.h"

#include "platform/user/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/controls/timers.h"

namespace bars {

namespace {

// Posted by the hiding timer: the popup closes outside the timer's own
// handler, which the closing frees.
constexpr platform::UINT kClosePopup = platform::WM_USER + 0x317;

// The open popup, as the design controller remembers it.
struct OpenPopup {
    TdxBarQuickControl* popup = nullptr;
    std::weak_ptr<void> alive;
};

OpenPopup& Open() {
    static OpenPopup open;
    return open;
}

}  // namespace

void TdxBarQuickCustItem::Click() {
    Derive::Click();
    if (!represented_) return;
    represented_->SetVisible(!represented_->Visible());
    SetDown(represented_->Visible());
}

TdxBarQuickControl::TdxBarQuickControl(TdxBarControl* toolbar, TdxBarManager* manager)
    : Derive(nullptr, manager),
      toolbar_(toolbar),
      toolbarAlive_(toolbar ? toolbar->LifeToken() : std::weak_ptr<void>{}),
      hidingTimer_(std::make_unique<foundation::TcxTimer>()) {
    SetShowAnimation(false);
    hidingTimer_->SetEnabled(false);
    hidingTimer_->SetInterval(200);
    hidingTimer_->SetOnTimer(platform::TNotifyEvent(this, &TdxBarQuickControl::HidingTimer));
}

// The toolbar's mark leaves its dropped state with the popup.
TdxBarQuickControl::~TdxBarQuickControl() {
    hidingTimer_.reset();
    if (Open().popup == this) Open() = {};
    if (TdxBarControl* toolbar = Toolbar(); toolbar && toolbar->MarkStateValue() == 2) toolbar->SetMarkState(0);
}

void TdxBarQuickControl::DeclareMessages(platform::TMessageMap<TdxBarQuickControl>& map) {
    map.On<&TdxBarQuickControl::WMNCHitTest>(platform::WM_NCHITTEST);
    map.On<&TdxBarQuickControl::WMRightButton>(platform::WM_RBUTTONDOWN);
    map.On<&TdxBarQuickControl::WMRightButton>(platform::WM_RBUTTONUP);
    map.On<&TdxBarQuickControl::WMClosePopup>(kClosePopup);
}

TdxBarControl* TdxBarQuickControl::Toolbar() const { return toolbarAlive_.expired() ? nullptr : toolbar_; }

// Neither moved nor sized by its frame.
void TdxBarQuickControl::WMNCHitTest(platform::TMessage& message) {
    InheritedMessage(message);
    if (message.Result != platform::HTCLIENT) message.Result = platform::HTBORDER;
}

// No bar context menu, and the right button clicks no entry.
void TdxBarQuickControl::WMRightButton(platform::TMessage& message) {
    message.Result = platform::DefWindowProc(WindowHandle(), message.Msg, message.WParam, message.LParam);
}

void TdxBarQuickControl::StartHiding() { hidingTimer_->SetEnabled(true); }

bool TdxBarQuickControl::HidingStarted() const { return hidingTimer_->Enabled(); }

// The selected control lies in this popup or in a menu opened from it.
bool TdxBarQuickControl::SelectionIsOurs() {
    TdxBarManager* manager = BarManager();
    TdxBarItemControl* selected = manager ? manager->SelectedItem() : nullptr;
    TdxBarItemLink* link = selected ? selected->ItemLink() : nullptr;
    for (TCustomdxBarControl* window = link ? link->BarControl() : nullptr; window; window = window->ParentBarControl())
        if (window == this) return true;
    return !selected;
}

void TdxBarQuickControl::HidingTimer(platform::TObject*) {
    hidingTimer_->SetEnabled(false);
    if (!SelectionIsOurs() && TWinControl::HandleAllocated())
        platform::PostMessage(WindowHandle(), kClosePopup, 0, 0);
}

void TdxBarQuickControl::WMClosePopup(platform::TMessage&) { CloseByEscape(); }

TdxBarQuickControl* QuickCustomizationPopup() { return Open().alive.expired() ? nullptr : Open().popup; }

void FreeQuickCustomizationPopup() {
    TdxBarQuickControl* popup = QuickCustomizationPopup();
    Open() = {};
    delete popup;
}

TdxBarQuickControl* ShowQuickCustomizationPopup(TdxBarControl* toolbar, const platform::TRect& markRect) {
    FreeQuickCustomizationPopup();
    TdxBarManager* manager = toolbar ? toolbar->BarManager() : nullptr;
    TdxBarItemLinks* links = toolbar ? toolbar->ItemLinks() : nullptr;
    if (!manager || !links) return nullptr;
    TdxBarDesignController* controller = BarDesignController();
    if (controller) controller->ClearInternalItems();
    auto* popup = new TdxBarQuickControl(toolbar, manager);
    if (toolbar->TWinControl::HandleAllocated()) {
        popup->SetOwnerWindow(toolbar->WindowHandle());
        popup->SetOwnPainter(toolbar->ActivePainter());
    }
    // The links the toolbar has no room for, then, where the bar allows it,
    // every link with its check.
    toolbar->FillMarkPopup(popup->OwnLinks());
    const bool cut = popup->OwnLinks()->Count() > 0;
    for (int i = 0; toolbar->AllowsQuickCustomizing() && i < links->Count(); ++i) {
        TdxBarItemLink* link = links->LinkAt(i);
        if (!link->Item()) continue;
        auto* entry = new TdxBarQuickCustItem(nullptr);
        entry->SetCaption(link->EffectiveCaption());
        entry->SetImageIndex(link->Item()->ImageIndex());
        entry->SetButtonStyle(bsChecked);
        entry->SetCloseSubMenuOnClick(false);
        entry->SetDown(link->Visible());
        entry->SetRepresentedLink(link);
        popup->OwnLinks()->AddItem(entry)->SetBeginGroup(cut && i == 0);
        if (controller) controller->AddInternalItem(entry, nullptr);
    }
    if (popup->OwnLinks()->Count() == 0) {
        delete popup;
        return nullptr;
    }
    std::weak_ptr<void> alive = popup->LifeToken();
    Open() = {popup, alive};
    popup->SetShowPosition(markRect.Left, markRect.Bottom);
    popup->ShowPopupWindow();
    return alive.expired() ? nullptr : popup;
}

}  // namespace bars
