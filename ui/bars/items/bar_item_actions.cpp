// The bar item's action and click: binding an action (everything at run
// time, only what the item left at its defaults while loading), copying
// the item into an action and another item, and the click path.
#include "platform/forms/actions.h"
#include "platform/forms/bitmap.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_action_link.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

using platform::TBasicAction;
using platform::TCustomAction;

namespace {

// Holds a weak link to an object for one scope.
class WeakRef {
public:
    // The link is released when the scope ends, on every way out of it, so an early return or an
    // exception leaves nothing held.
    explicit WeakRef(platform::TObject* object) : link_(foundation::AcquireObjectLink(object)) {}
    ~WeakRef() { foundation::ReleaseObjectLink(link_); }
    WeakRef(const WeakRef&) = delete;
    WeakRef& operator=(const WeakRef&) = delete;
    bool Alive() const { return link_ && link_->Ref; }

private:
    foundation::TcxObjectLink* link_;
};

}  // namespace

TBasicAction* TdxBarItem::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

void TdxBarItem::SetAction(TBasicAction* action) {
    if (action == Action()) return;
    if (!action) {
        // The notification is withdrawn first because Action() reads the action through the link
        // that the next line destroys. The properties copied from the action stay on the item.
        if (TBasicAction* old = Action()) old->RemoveFreeNotification(this);
        actionLink_.reset();
        return;
    }
    TdxBarManager* manager = BarManager();
    // An action still being loaded fills only what the item left at its defaults, and the
    // manager's designer-modified lock is held meanwhile. Both exits below must release that lock.
    const bool loading = action->HasState(platform::csLoading);
    const bool lock = loading && manager;
    if (lock) manager->LockDesignerModified(true);
    try {
        // An existing link is reused when one action replaces another. A class returned by
        // GetActionLinkClass must descend from TdxBarItemActionLink, as the cast is unchecked.
        if (!actionLink_)
            actionLink_.reset(static_cast<TdxBarItemActionLink*>(
                platform::NewActionLink(platform::ClassRef<platform::TBasicActionLink>::FromInfo(&GetActionLinkClass()), this)));
        // The link gets the action before the properties are copied, so Action() already returns
        // the new one to any setter that ActionChange calls.
        actionLink_->SetAction(action);
        ActionChange(action, loading);
        action->FreeNotification(this);
    } catch (...) {
        if (lock) manager->LockDesignerModified(false);
        throw;
    }
    if (lock) manager->LockDesignerModified(false);
}

const platform::TClassInfo& TdxBarItem::GetActionLinkClass() { return TdxBarItemActionLink::StaticClass(); }

// With checkDefaults set, a property is taken over only while it still has its default value;
// otherwise the action overwrites it. An action that is not a TCustomAction has nothing to copy
// and leaves the item as it is.
void TdxBarItem::ActionChange(TBasicAction* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || Caption().empty()) {
        // The earlier value is put back rather than false, so a nested call does not end the outer
        // one's check early.
        const bool was = checkingDefaults_;
        checkingDefaults_ = checkDefaults;
        try {
            SetCaption(action->Caption());
        } catch (...) {
            checkingDefaults_ = was;
            throw;
        }
        checkingDefaults_ = was;
    }
    if (auto* button = dynamic_cast<TdxBarButton*>(this); button && (!checkDefaults || !button->Down()))
        button->SetDown(action->Checked());
    // True is the default here, so under checkDefaults an item already disabled stays disabled
    // even if the action is enabled.
    if (!checkDefaults || GetEnabled()) SetEnabled(action->Enabled());
    if (!checkDefaults || HelpContext() == 0) SetHelpContext(action->HelpContext());
    if (!checkDefaults || Hint().empty()) SetHint(action->Hint());
    if (!checkDefaults || GetActionImageIndex() == -1) SetActionImageIndex(action->ImageIndex());
    if (!checkDefaults || ShortCut() == 0) SetShortCut(action->ShortCut());
    // The action knows only shown or not. Under checkDefaults an item set to ivInCustomizing keeps
    // that; a full copy replaces it with ivAlways or ivNever.
    if (!checkDefaults || Visible() == ivAlways) SetVisible(action->Visible() ? ivAlways : ivNever);
    if (!checkDefaults || !OnClick) OnClick = action->OnExecute();
}

void TdxBarItem::Loaded() {
    Derive::Loaded();
    // Runs again after loading, filling only the properties still at their defaults. OnCreate
    // comes last, so its handler sees the result.
    if (TBasicAction* action = Action()) ActionChange(action, true);
    if (OnCreate) OnCreate(this);
}

void TdxBarItem::AssignTo(platform::TPersistent* target) {
    auto* action = dynamic_cast<TCustomAction*>(target);
    if (!action) {
        Derive::AssignTo(target);
        return;
    }
    action->SetCaption(Caption());
    if (auto* button = dynamic_cast<TdxBarButton*>(this)) action->SetChecked(button->Down());
    action->SetEnabled(Enabled());
    action->SetHelpContext(HelpContext());
    action->SetHint(Hint());
    action->SetImageIndex(ImageIndex());
    action->SetShortCut(ShortCut());
    // ivInCustomizing has no counterpart in the action, whose own visibility is then left alone.
    if (Visible() != ivInCustomizing) action->SetVisible(Visible() == ivAlways);
    action->SetOnExecute(OnClick);
}

void TdxBarItem::Assign(platform::TPersistent* source) {
    auto* item = dynamic_cast<TdxBarItem*>(source);
    if (!item) {
        Derive::Assign(source);
        return;
    }
    // Must come first: binding may overwrite the properties set below. If the source is captioned
    // "Save all" and its loaded action "Save", a new binding sets "Save" and SetCaption then
    // restores "Save all".
    SetAction(item->Action());
    SetAlign(item->Align());
    SetCaption(item->Caption());
    SetCategory(item->Category());
    SetDescription(item->Description());
    SetEnabled(item->Enabled());
    SetHelpContext(item->HelpContext());
    SetHint(item->Hint());
    SetKeyTip(item->KeyTip());
    SetMergeKind(item->MergeKind());
    SetMergeOrder(item->MergeOrder());
    SetStyle(item->Style());
    SetScreenTip(item->ScreenTip());
    SetVisible(item->Visible());
    SetUserData(item->UserData());
    SetGlyph(item->Glyph());
    SetImageIndex(item->ImageIndex());
    SetLargeGlyph(item->LargeGlyph());
    SetLargeImageIndex(item->LargeImageIndex());
    SetShortCut(item->ShortCut());
    OnClick = item->OnClick;
}

// ---- The click path --------------------------------------------------------------------

void TdxBarItem::Click() {
    if (!GetEnabled()) return;
    WeakRef self(this);
    if (TdxBarManager* manager = BarManager()) manager->DoClickItem(this);
    if (self.Alive()) ExecuteClick();
}

void TdxBarItem::ExecuteClick() {
    TBasicAction* action = Action();
    // Binding copies the action's handler into OnClick, so an equal handler means the click
    // belongs to the action and goes on to Execute below. Only a different handler runs in place
    // of the action.
    if (OnClick && (!action || !(OnClick == action->OnExecute()))) {
        // The handler is called from a local copy, since it may free the item and the OnClick
        // member with it.
        const platform::TNotifyEvent handler = OnClick;
        handler(this);
        return;
    }
    if (BarManager() && BarManager()->IsDesigning()) return;
    if (!actionLink_ || !action) return;
    // Run here rather than through the link: the action's handler may free
    // the item and with it the link, or the action itself (which unbinds).
    WeakRef self(this);
    action->SetActionComponent(this);
    action->Execute();
    // The order of the tests matters: Action() may be read only while the item lives, and the
    // action pointer used only if it is still bound. A freed action has been unbound, so the
    // comparison fails.
    if (self.Alive() && Action() == action) action->SetActionComponent(nullptr);
}

void TdxBarItem::ClickByKey() {
    if (ExecutesOnKey()) Click();
}

}  // namespace bars
