// The quick-customization popup and its entries.
#include "ui/bars/design/quick_customization.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/rtl/lists.h"
#include "platform/user/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/weak_link.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/core/object_links.h"
#include "ui/foundation/core/resource_strings.h"

namespace bars {

namespace {

// Posted by the hiding timer: the popup closes outside the timer's own
// handler, which the closing frees.
constexpr platform::UINT kClosePopup = platform::WM_USER + 0x317;

// The open popup, as the design controller remembers it.
struct OpenPopup {
    // Valid only while alive has not expired, so the pointer is read through
    // QuickCustomizationPopup(), which checks the token first.
    TdxBarQuickControl* popup = nullptr;
    std::weak_ptr<void> alive;
};

// One record for the whole process, made at first use. The popup's destructor clears it when it
// still names that popup, so a popup deleted by other code is not found here afterwards.
OpenPopup& Open() {
    static OpenPopup open;
    return open;
}

}  // namespace

TdxBarQuickCustItem::~TdxBarQuickCustItem() { foundation::ReleaseObjectLink(representedAlive_); }

// The raw pointer is handed out only while the object link still has its Ref. Callers must be
// ready for null at each call.
TdxBarItemLink* TdxBarQuickCustItem::RepresentedLink() const {
    return representedAlive_ && representedAlive_->Ref ? represented_ : nullptr;
}

void TdxBarQuickCustItem::SetRepresentedLink(TdxBarItemLink* link) {
    foundation::ReleaseObjectLink(representedAlive_);
    represented_ = link;
    representedAlive_ = foundation::AcquireObjectLink(link);
}

// The entry's own controls repaint: their check follows the link.
void TdxBarQuickCustItem::Click() {
    // The inherited click comes first and the link is looked up after it, so a link freed by a
    // click handler is not touched.
    Derive::Click();
    TdxBarItemLink* link = RepresentedLink();
    if (!link) return;
    link->SetVisible(!link->Visible());
    // A link of the entry may have no control at the moment, as when its menu is closed, and is
    // then passed over.
    for (int i = 0; i < LinkCount(); ++i)
        if (TdxBarItemControl* control = Links(i) ? Links(i)->Control() : nullptr) control->Repaint();
}

const platform::TClassInfo* TdxBarQuickCustItem::ControlClassFor(bool) {
    return &TdxBarQuickCustItemControl::StaticClass();
}

const platform::TClassInfo* TdxBarQuickCustExtButton::ControlClassFor(bool) {
    return &TdxBarQuickCustExtButtonControl::StaticClass();
}

// The check column is a square, so the height is added to the button's width: a button 120 wide
// and 22 high asks for 142.
int TdxCustomQuickCustItemControl::GetWidth() { return Derive::GetWidth() + GetHeight(); }

// The column's background first: not every painter fills it.
void TdxCustomQuickCustItemControl::DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) {
    TdxBarPainter* painter = GetPainter();
    TdxBarItemControlDrawParams* params = DrawParams();
    // With no painter or canvas there is no check column, and the inherited drawing gets the whole
    // rectangle.
    if (!painter || !params || !params->Canvas) return Derive::DrawContent(rect, kind);
    const platform::HDC dc = params->Canvas->Handle();
    // Read once, so that the square, the mark and the frame show the same state.
    const bool checked = IsChecked();
    platform::TRect check = rect;
    // As wide as the entry is high: for a rectangle 150 by 22 starting at 0, the column ends at
    // 22. The minimum keeps it inside an entry narrower than its height.
    check.Right = std::min(rect.Right, rect.Left + rect.Height());
    platform::FillRect(dc, &check, painter->ItemBrush(params));
    int right = check.Right;
    painter->SquareRect(this, dc, check, right, checked);
    Derive::DrawContent(platform::TRect{right, rect.Top, rect.Right, rect.Bottom}, kind);
    // The mark and the frame come after the button's content, so that the content cannot paint
    // over them.
    painter->PaintCheckMark(this, dc, check, ptMenu, checked);
    painter->PaintQuickCustomizeCheckFrame(this, dc, platform::TRect{rect.Left, rect.Top, right, rect.Bottom}, check,
                                           checked);
}

// An entry whose link is gone, or an item of another class, counts as unchecked.
bool TdxBarQuickCustItemControl::IsChecked() {
    auto* entry = dynamic_cast<TdxBarQuickCustItem*>(Item());
    TdxBarItemLink* link = entry ? entry->RepresentedLink() : nullptr;
    return link && link->Visible();
}

// The list is created as the owner of its components, so clearing or destroying it frees the
// entries.
TdxBarQuickAccessItem::TdxBarQuickAccessItem(platform::TComponent* owner)
    : Derive(owner), entries_(std::make_unique<platform::TComponentList>(true)) {
    SetInternal(true);
}

// Defined here because the header only declares TComponentList, and the unique_ptr needs the
// complete type to delete it.
TdxBarQuickAccessItem::~TdxBarQuickAccessItem() = default;

TdxBarControl* TdxBarQuickAccessItem::Toolbar() const { return toolbarAlive_.expired() ? nullptr : toolbar_; }

// Without a toolbar the token is empty, which counts as expired, so Toolbar() then gives null.
void TdxBarQuickAccessItem::SetToolbar(TdxBarControl* toolbar) {
    toolbar_ = toolbar;
    toolbarAlive_ = toolbar ? toolbar->LifeToken() : std::weak_ptr<void>{};
}

// The list is filled before the inherited call, so the menu opens with the current links.
void TdxBarQuickAccessItem::Popup() {
    FillQuickCustomizeList();
    Derive::Popup();
}

TCustomdxBarControl* TdxBarQuickAccessItem::MakeBarControl() {
    TdxBarManager* manager = ItemLinks()->BarManager();
    if (!manager) return nullptr;
    auto* menu = new TdxBarQuickAccessSubControl(nullptr, manager);
    menu->SetItemLinks(ItemLinks());
    return menu;
}

// Made anew at each opening: the toolbar's links may have changed since.
void TdxBarQuickAccessItem::FillQuickCustomizeList() {
    // The links go before the entries they show; the other way round they would point at freed
    // items for a moment.
    ItemLinks()->Clear();
    entries_->Clear();
    TdxBarControl* toolbar = Toolbar();
    TdxBarItemLinks* links = toolbar ? toolbar->ItemLinks() : nullptr;
    if (!links) return;
    TdxBarDesignController* controller = BarDesignController();
    // The entries stay out of the manager's items and go with the list.
    const auto keep = [&](TdxBarItem* entry) {
        if (controller) controller->AddInternalItem(entry, entries_.get());
        else entries_->Add(entry);
    };
    // For five links, one of them without an item, the menu gets four entries, plus the reset
    // entry where it is allowed.
    for (int i = 0; i < links->Count(); ++i) {
        TdxBarItemLink* link = links->LinkAt(i);
        if (!link->Item()) continue;
        auto* entry = new TdxBarQuickCustItem(nullptr);
        keep(entry);
        // The caption is the link's effective one, while the image comes from the item. That is
        // why a link without an item is skipped above.
        entry->SetCaption(link->EffectiveCaption());
        entry->SetImageIndex(link->Item()->ImageIndex());
        // The menu stays open after a click, so several links can be switched in one go.
        entry->SetCloseSubMenuOnClick(false);
        entry->SetRepresentedLink(link);
        ItemLinks()->AddItem(entry);
    }
    TdxBarManager* manager = toolbar->BarManager();
    TdxBar* bar = toolbar->Bar();
    // Both the manager and the bar must agree to a reset; a toolbar without a bar gets no reset
    // entry.
    if (manager && manager->AllowReset() && bar && bar->CanReset()) {
        auto* reset = new TdxBarQuickCustExtButton(nullptr);
        keep(reset);
        reset->SetCaption(foundation::ResolveResString(dxSBAR_RESETTOOLBAR));
        reset->OnClick = platform::TNotifyEvent(this, &TdxBarQuickAccessItem::ResetToolbarClick);
        ItemLinks()->AddItem(reset)->SetBeginGroup(true);
    }
}

// The reset frees the toolbar's links and the menus showing them: the
// popup closes first.
void TdxBarQuickAccessItem::ResetToolbarClick(platform::TObject*) {
    TdxBarControl* toolbar = Toolbar();
    TdxBar* bar = toolbar ? toolbar->Bar() : nullptr;
    if (!bar) return;
    // Closing the popup runs other code that may take the bar with it, so the bar is checked again
    // before the reset. From here on only locals are used and nothing of this item is read.
    TdxWeakLink alive(bar);
    if (TdxBarQuickControl* popup = QuickCustomizationPopup()) popup->ClosePopup();
    if (alive.Alive()) bar->ResetWithConfirmation();
}

TdxBarQuickControl::TdxBarQuickControl(TdxBarControl* toolbar, TdxBarManager* manager)
    : Derive(nullptr, manager),
      toolbar_(toolbar),
      toolbarAlive_(toolbar ? toolbar->LifeToken() : std::weak_ptr<void>{}),
      hidingTimer_(std::make_unique<foundation::TcxTimer>()) {
    SetShowAnimation(false);
    // The timer stays off until StartHiding; HidingTimer switches it off again, so each start
    // gives one tick after 200 ms.
    hidingTimer_->SetEnabled(false);
    hidingTimer_->SetInterval(200);
    hidingTimer_->SetOnTimer(platform::TNotifyEvent(this, &TdxBarQuickControl::HidingTimer));
}

// The toolbar's mark leaves its dropped state with the popup.
TdxBarQuickControl::~TdxBarQuickControl() {
    // The timer goes first, so that it cannot fire into a popup being destroyed.
    hidingTimer_.reset();
    // Cleared before the mark changes state: SetMarkState(0) may ask for the open popup to be
    // freed, and must not find this one and delete it twice.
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
    // Any answer other than the client area, such as a caption or a sizing edge, becomes a plain
    // border, which Windows neither drags nor sizes.
    if (message.Result != platform::HTCLIENT) message.Result = platform::HTBORDER;
}

// No bar context menu, and the right button clicks no entry.
void TdxBarQuickControl::WMRightButton(platform::TMessage& message) {
    // The message goes straight to the system's default handling and skips the inherited handlers.
    message.Result = platform::DefWindowProc(WindowHandle(), message.Msg, message.WParam, message.LParam);
}

// Nothing is decided here: when the tick comes, HidingTimer looks at what is selected by then, so
// a selection that has returned to the popup keeps it open.
void TdxBarQuickControl::StartHiding() { hidingTimer_->SetEnabled(true); }

bool TdxBarQuickControl::HidingStarted() const { return hidingTimer_->Enabled(); }

// The selected control lies in this popup or in a menu opened from it.
bool TdxBarQuickControl::SelectionIsOurs() {
    TdxBarManager* manager = BarManager();
    TdxBarItemControl* selected = manager ? manager->SelectedItem() : nullptr;
    TdxBarItemLink* link = selected ? selected->ItemLink() : nullptr;
    // Climbs from the selected control's window through its parents. For an entry of "Add or
    // Remove Buttons" the first window is that menu, and a later step reaches the popup.
    for (TCustomdxBarControl* window = link ? link->BarControl() : nullptr; window; window = window->ParentBarControl())
        if (window == this) return true;
    // No selection at all keeps the popup open; a selected control without a link belongs
    // elsewhere and lets it close.
    return !selected;
}

void TdxBarQuickControl::HidingTimer(platform::TObject*) {
    hidingTimer_->SetEnabled(false);
    if (!SelectionIsOurs() && TWinControl::HandleAllocated())
        platform::PostMessage(WindowHandle(), kClosePopup, 0, 0);
}

void TdxBarQuickControl::WMClosePopup(platform::TMessage&) { ClosePopup(); }

// A dropped mark is set back, and that frees the popup; otherwise the popup is freed directly, but
// only if it is still the registered one. Either way this object may be gone on return, so callers
// must not use it afterwards.
void TdxBarQuickControl::ClosePopup() {
    TdxBarControl* toolbar = Toolbar();
    if (toolbar && toolbar->MarkStateValue() == 2) toolbar->SetMarkState(0);
    else if (QuickCustomizationPopup() == this) FreeQuickCustomizationPopup();
}

bool TdxBarQuickControl::ClosesFor(platform::UINT message, platform::HWND window, platform::POINT screen) {
    // While one of its links is being customized the popup stays.
    if (Active() || !TWinControl::HandleAllocated() || CustomizingBarControl() == this) return false;
    const platform::HWND own = WindowHandle();
    if (window == own || platform::IsChild(own, window)) return false;
    TdxBarControl* toolbar = Toolbar();
    // A right press outside the popup closes it even on the mark. Without a toolbar window there
    // is no mark to spare.
    if (message == platform::WM_RBUTTONDOWN || !toolbar || !toolbar->TWinControl::HandleAllocated()) return true;
    const platform::TRect mark = toolbar->MarkRect();
    const platform::TPoint topLeft = toolbar->ClientToScreen(platform::TPoint{mark.Left, mark.Top});
    // The screen point is brought into the toolbar's client coordinates. With the mark's corner at
    // client 180,0 and screen 680,300, a press at 690,310 becomes 190,10. A left press on the mark
    // does not close the popup here.
    const platform::TPoint point{screen.X - topLeft.X + mark.Left, screen.Y - topLeft.Y + mark.Top};
    return !platform::PtInRect(&mark, point);
}

void StartQuickControlHiding(TCustomdxBarControl* window) {
    TdxBarQuickControl* popup = QuickCustomizationPopup();
    if (popup && popup != window && !popup->Active()) popup->StartHiding();
}

void AddQuickAccessEntry(TdxBarControl* toolbar, TdxBarItemLinks* links) {
    if (!toolbar || !links) return;
    auto* item = new TdxBarQuickAccessItem(nullptr);
    if (TdxBarDesignController* controller = BarDesignController()) controller->AddInternalItem(item, nullptr);
    // Only the toolbar is remembered now; the entries are made when the menu opens.
    item->SetToolbar(toolbar);
    item->SetCaption(foundation::ResolveResString(dxSBAR_ADDREMOVEBUTTONS));
    links->AddItem(item)->SetBeginGroup(true);
}

TdxBarQuickControl* QuickCustomizationPopup() { return Open().alive.expired() ? nullptr : Open().popup; }

void FreeQuickCustomizationPopup() {
    TdxBarQuickControl* popup = QuickCustomizationPopup();
    // The record is emptied before the delete, so that the destructor, or a mark it resets, finds
    // no popup to free again. Deleting null does nothing.
    Open() = {};
    delete popup;
}

TdxBarQuickControl* ShowQuickCustomizationPopup(TdxBarControl* toolbar, const platform::TRect& markRect) {
    FreeQuickCustomizationPopup();
    TdxBarManager* manager = toolbar ? toolbar->BarManager() : nullptr;
    if (!manager || !toolbar->ItemLinks()) return nullptr;
    // Done after the old popup is freed and before the new one is filled, so it clears neither
    // items still on show nor those about to be added.
    if (TdxBarDesignController* controller = BarDesignController()) controller->ClearInternalItems();
    auto* popup = new TdxBarQuickControl(toolbar, manager);
    if (toolbar->TWinControl::HandleAllocated()) {
        popup->SetOwnerWindow(toolbar->WindowHandle());
        popup->SetOwnPainter(toolbar->ActivePainter());
    }
    // The links the toolbar has no room for, then, where the bar allows it,
    // "Add or Remove Buttons".
    toolbar->FillMarkPopup(popup->OwnLinks());
    // Not registered yet, so a plain delete is enough; the destructor still sets a dropped mark
    // back.
    if (popup->OwnLinks()->Count() == 0) {
        delete popup;
        return nullptr;
    }
    // Showing the window may run code that frees the popup. This copy of the token outlives it and
    // decides whether the pointer may still be returned.
    std::weak_ptr<void> alive = popup->LifeToken();
    // Registered before it is shown, so that code running during the showing already finds it.
    Open() = {popup, alive};
    // The popup's corner goes to the mark's lower left: a mark from 680,300 to 692,322 puts it at
    // 680,322.
    popup->SetShowPosition(markRect.Left, markRect.Bottom);
    popup->ShowPopupWindow();
    return alive.expired() ? nullptr : popup;
}

}  // namespace bars
