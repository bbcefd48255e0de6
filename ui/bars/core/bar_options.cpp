// The manager's image options, backgrounds and popup-menu links.
#include "ui/bars/core/bar_options.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/change_link.h"
#include "platform/forms/image_list.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/messages.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/foundation/core/components.h"
#include "ui/foundation/graphics/graphics_helpers.h"

namespace bars {

// Holds the manager's image lists and icon settings, its background bitmaps, and the links that
// give controls a popup menu. Changes to image settings are reported through two callbacks, and a
// changed bar background restyles the manager directly. The popup links work by replacing a
// control's window procedure: all links on one control share a chain, and a message passes from
// the newest link down to the control's own procedure. For a context menu message the link also
// takes over OnContextPopup while the message is handled, and shows its menu from there. Shortcuts
// come in separately, through ExecuteShortCutFor.
platform::TPersistent* TdxBarPersistent::GetOwner() { return manager_; }

// ---- Image options ----------------------------------------------------------

TdxBarImageOptions::TdxBarImageOptions(TdxBarManager* manager)
    : Derive(manager),
      imagesLink_(std::make_unique<platform::TChangeLink>()),
      largeImagesLink_(std::make_unique<platform::TChangeLink>()),
      hotImagesLink_(std::make_unique<platform::TChangeLink>()),
      disabledImagesLink_(std::make_unique<platform::TChangeLink>()),
      disabledLargeImagesLink_(std::make_unique<platform::TChangeLink>()),
      freeNotificator_(std::make_unique<foundation::TcxFreeNotificator>()) {
    // One notificator serves all five lists, so ListFreed has to find out which field the freed
    // component was in.
    freeNotificator_->OnFreeNotification = [this](platform::TComponent* component) { ListFreed(component); };
    UpdateGlyphSize();
}

TdxBarImageOptions::~TdxBarImageOptions() {
    // The callbacks go first, because SetLargeImages below could still report a change while the
    // options are being destroyed.
    OnChange = nullptr;
    OnLargeIconsChanged = nullptr;
    // The lists are let go in the body, while the change links and the notificator still exist;
    // these members are destroyed only after it.
    SetDisabledLargeImages(nullptr);
    SetDisabledImages(nullptr);
    SetHotImages(nullptr);
    SetImages(nullptr);
    SetLargeImages(nullptr);
}

void TdxBarImageOptions::Changed() {
    if (OnChange) OnChange(this);
}

void TdxBarImageOptions::LargeIconsChanged() {
    if (OnLargeIconsChanged) OnLargeIconsChanged(this);
}

void TdxBarImageOptions::SetDisabledImages(platform::TCustomImageList* value) {
    foundation::AssignImageListField(value, disabledImages_, disabledImagesLink_.get(), freeNotificator_.get());
}

void TdxBarImageOptions::SetDisabledLargeImages(platform::TCustomImageList* value) {
    foundation::AssignImageListField(value, disabledLargeImages_, disabledLargeImagesLink_.get(),
                                     freeNotificator_.get());
}

void TdxBarImageOptions::SetHotImages(platform::TCustomImageList* value) {
    foundation::AssignImageListField(value, hotImages_, hotImagesLink_.get(), freeNotificator_.get());
}

void TdxBarImageOptions::SetImages(platform::TCustomImageList* value) {
    foundation::AssignImageListField(value, images_, imagesLink_.get(), freeNotificator_.get());
}

void TdxBarImageOptions::SetLargeImages(platform::TCustomImageList* value) {
    // Tested here because the notice below would otherwise go out for an unchanged list.
    if (value == largeImages_) return;
    foundation::AssignImageListField(value, largeImages_, largeImagesLink_.get(), freeNotificator_.get());
    // The large list matters to the icon size only while large icons are on and are drawn from it.
    if (largeIcons_ && useLargeImagesForLargeIcons_) LargeIconsChanged();
}

void TdxBarImageOptions::SetImageListBkColor(platform::TColor value) {
    if (imageListBkColor_ == value) return;
    imageListBkColor_ = value;
    Changed();
}

void TdxBarImageOptions::SetLargeIcons(bool value) {
    if (largeIcons_ == value) return;
    largeIcons_ = value;
    LargeIconsChanged();
}

void TdxBarImageOptions::SetMakeDisabledImagesFaded(bool value) {
    if (makeDisabledImagesFaded_ == value) return;
    makeDisabledImagesFaded_ = value;
    Changed();
}

void TdxBarImageOptions::SetUseLargeImagesForLargeIcons(bool value) {
    if (useLargeImagesForLargeIcons_ == value) return;
    useLargeImagesForLargeIcons_ = value;
    Changed();
}

void TdxBarImageOptions::SetUseLeftBottomPixelAsTransparent(bool value) {
    if (useLeftBottomPixelAsTransparent_ == value) return;
    useLeftBottomPixelAsTransparent_ = value;
    Changed();
}

bool TdxBarImageOptions::AnyImageListLoading() const {
    // A list still being read from its form may not have its images or size yet.
    for (platform::TCustomImageList* list : {images_, largeImages_, hotImages_, disabledImages_, disabledLargeImages_})
        if (list && list->HasState(platform::csLoading)) return true;
    return false;
}

void TdxBarImageOptions::UpdateGlyphSize() {
    // Small icons are 16. Large ones take the width of the large list, say 48, when it is in use,
    // and 32 otherwise. The setters only send their notices and do not recompute this.
    if (!largeIcons_) glyphSize_ = 16;
    else glyphSize_ = UsesLargeImageList() ? largeImages_->Width() : 32;
}

void TdxBarImageOptions::ListFreed(platform::TComponent* component) {
    // The notice comes from the list's component base while it is destroyed: its image-list part
    // is gone and has already let go of our change links, so the field is only forgotten.
    const std::pair<platform::TCustomImageList**, platform::TChangeLink*> fields[] = {
        {&disabledLargeImages_, disabledLargeImagesLink_.get()}, {&disabledImages_, disabledImagesLink_.get()},
        {&hotImages_, hotImagesLink_.get()},                     {&images_, imagesLink_.get()},
        {&largeImages_, largeImagesLink_.get()}};
    // The field is emptied before the notices go out, so a handler that looks at the options no
    // longer finds the dying list. The link is fired by hand, as the list can no longer do it.
    for (const auto& [field, link] : fields) {
        if (*field != component) continue;
        *field = nullptr;
        link->Change();
        if (field == &largeImages_ && largeIcons_ && useLargeImagesForLargeIcons_) LargeIconsChanged();
        return;
    }
}

// Goes through the setters, so each real change sends its notice, and several may follow one
// another. The two glyph flags, smoothGlyphs_ and stretchGlyphs_, are copied without one. A source
// of another class is left to the base.
void TdxBarImageOptions::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TdxBarImageOptions*>(source);
    if (!other) {
        TdxBarPersistent::Assign(source);
        return;
    }
    SetDisabledImages(other->disabledImages_);
    SetDisabledLargeImages(other->disabledLargeImages_);
    SetHotImages(other->hotImages_);
    SetImageListBkColor(other->imageListBkColor_);
    SetImages(other->images_);
    SetLargeImages(other->largeImages_);
    // Comes after SetLargeImages, so a handler of the large icon notice already sees the new list.
    SetLargeIcons(other->largeIcons_);
    SetMakeDisabledImagesFaded(other->makeDisabledImagesFaded_);
    smoothGlyphs_ = other->smoothGlyphs_;
    stretchGlyphs_ = other->stretchGlyphs_;
    SetUseLargeImagesForLargeIcons(other->useLargeImagesForLargeIcons_);
    SetUseLeftBottomPixelAsTransparent(other->useLeftBottomPixelAsTransparent_);
}

// ---- Backgrounds ----------------------------------------------------------------

TdxBarBackgrounds::TdxBarBackgrounds(TdxBarManager* manager)
    : Derive(manager), bar_(std::make_unique<platform::TBitmap>()), subMenu_(std::make_unique<platform::TBitmap>()) {
    // Only the bar bitmap is watched; a change to the submenu bitmap does not restyle the manager.
    bar_->OnChange = platform::TNotifyEvent(this, &TdxBarBackgrounds::BarChanged);
}

// Keeps the bitmap from calling back into an object that is being destroyed.
TdxBarBackgrounds::~TdxBarBackgrounds() { bar_->OnChange = nullptr; }

void TdxBarBackgrounds::BarChanged(platform::TObject*) {
    if (BarManager()) BarManager()->StyleChanged();
}

void TdxBarBackgrounds::SetBar(platform::TBitmap* value) {
    // Read before the assignment, which may empty the bitmap.
    const bool wasEmpty = bar_->Empty();
    const platform::TNotifyEvent handler = bar_->OnChange;
    // With the handler off, the assignment sends no notices of its own, and one BarChanged at the
    // end stands for them all. The handler is put back on failure too, or later changes to the
    // bitmap would go unseen.
    bar_->OnChange = nullptr;
    try {
        bar_->Assign(value);
    } catch (...) {
        bar_->OnChange = handler;
        throw;
    }
    bar_->OnChange = handler;
    // Assigning nothing to an empty bitmap changes nothing, so the costly restyling is spared.
    if (value || !wasEmpty) BarChanged(this);
}

void TdxBarBackgrounds::SetSubMenu(platform::TBitmap* value) { subMenu_->Assign(value); }

void TdxBarBackgrounds::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TdxBarBackgrounds*>(source);
    if (!other) {
        TdxBarPersistent::Assign(source);
        return;
    }
    SetBar(other->bar_.get());
    SetSubMenu(other->subMenu_.get());
}

// ---- Popup-menu links ---------------------------------------------------------

namespace {

// The links that watch one control's messages, the last added on top. A
// link that leaves takes itself out wherever it sits; the control gets its
// own window procedure back when the last one leaves.
struct LinkChain {
    // The window procedure the control had when its first link joined.
    platform::TWndMethod original;
    // Kept so that LeaveChain can tell whether the control still uses it.
    platform::TWndMethod dispatcher;
    std::vector<TdxBarPopupMenuLink*> links;
};

// Keyed by control and shared by all managers, so links of different managers on one control sit
// in the same chain.
std::map<platform::TControl*, LinkChain>& Chains() {
    static std::map<platform::TControl*, LinkChain> chains;
    return chains;
}

// Passes the message to the link below `above` (the top link for none), or
// to the control's own procedure below the last link.
void DispatchBelow(platform::TControl* control, TdxBarPopupMenuLink* above, platform::TMessage& message) {
    // Looked up again at every step, because a handler run in between may have removed links or
    // the whole chain.
    auto it = Chains().find(control);
    // Reached when the dispatcher is still called after its chain has gone, for instance by a
    // procedure installed over it.
    if (it == Chains().end()) {
        control->WndProc(message);
        return;
    }
    LinkChain& chain = it->second;
    std::ptrdiff_t index = static_cast<std::ptrdiff_t>(chain.links.size());
    if (above) {
        const auto found = std::find(chain.links.begin(), chain.links.end(), above);
        // A link that left while it handled the message has no place any more, so the message
        // skips the rest and goes to the control's own procedure.
        index = found == chain.links.end() ? 0 : found - chain.links.begin();
    }
    if (index <= 0) {
        // A copy, since handling the message may erase the chain that holds the original.
        const platform::TWndMethod original = chain.original;
        original(message);
        return;
    }
    // With links A and B, added in that order, index starts at 2: B gets the message, then A, and
    // then the original procedure.
    TdxBarPopupMenuLink* link = chain.links[static_cast<std::size_t>(index - 1)];
    // The captured link serves only as a key to search for and is not dereferenced in the next
    // step, so it may have been destroyed by then.
    link->HandleMessage(message, [control, link](platform::TMessage& m) { DispatchBelow(control, link, m); });
}

void JoinChain(platform::TControl* control, TdxBarPopupMenuLink* link) {
    auto [it, added] = Chains().try_emplace(control);
    LinkChain& chain = it->second;
    // Only the first link replaces the window procedure; later ones just join the list on top.
    if (added) {
        chain.original = control->WindowProc;
        chain.dispatcher = platform::TWndMethod(
            [control](platform::TMessage& message) { DispatchBelow(control, nullptr, message); });
        control->WindowProc = chain.dispatcher;
    }
    chain.links.push_back(link);
}

void LeaveChain(platform::TControl* control, TdxBarPopupMenuLink* link) {
    auto it = Chains().find(control);
    if (it == Chains().end()) return;
    LinkChain& chain = it->second;
    std::erase(chain.links, link);
    if (!chain.links.empty()) return;
    // A procedure that someone else installed on top later is left in place, as overwriting it
    // would cut them off.
    if (control->WindowProc == chain.dispatcher) control->WindowProc = chain.original;
    Chains().erase(it);
}

// The control is gone: its chain goes without restoring anything on it.
void ForgetChain(platform::TControl* control, TdxBarPopupMenuLink* link) {
    auto it = Chains().find(control);
    if (it == Chains().end()) return;
    std::erase(it->second.links, link);
    if (it->second.links.empty()) Chains().erase(it);
}

}  // namespace

TdxBarPopupMenuLink::TdxBarPopupMenuLink(platform::TCollection* collection) : Derive(collection) {}

// The chain holds a plain pointer to this link, so it has to be taken out before it goes.
TdxBarPopupMenuLink::~TdxBarPopupMenuLink() { SetControl(nullptr); }

TdxBarManager* TdxBarPopupMenuLink::BarManager() const {
    auto* links = dynamic_cast<TdxBarPopupMenuLinks*>(Collection());
    return links ? links->BarManager() : nullptr;
}

void TdxBarPopupMenuLink::SetControl(platform::TControl* value) {
    TdxBarManager* manager = BarManager();
    if (value) {
        auto* owner = manager ? dynamic_cast<platform::TControl*>(manager->Owner()) : nullptr;
        // A control outside the manager's owner counts as none, and the link then also lets go of
        // the control it had. The same happens when the manager has no owner that is a control.
        if (!owner || !IsControlWithin(owner, value)) value = nullptr;
    }
    if (value == control_) return;
    // Leaves the old chain before control_ changes, since that is the key the chain is found by.
    if (control_) LeaveChain(control_, this);
    control_ = value;
    if (control_) {
        if (manager) control_->FreeNotification(manager);
        JoinChain(control_, this);
    }
}

// For a control that is going away: its window procedure is not touched, unlike in
// SetControl(nullptr), which may write to the control.
void TdxBarPopupMenuLink::ControlFreed() {
    if (!control_) return;
    ForgetChain(control_, this);
    control_ = nullptr;
}

void TdxBarPopupMenuLink::SetPopupMenu(platform::TComponent* value) {
    if (popupMenu_ == value) return;
    popupMenu_ = value;
    if (popupMenu_ && BarManager()) popupMenu_->FreeNotification(BarManager());
}

void TdxBarPopupMenuLink::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TdxBarPopupMenuLink*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    TdxBarManager* manager = BarManager();
    platform::TComponent* root = manager ? manager->Owner() : nullptr;
    // Controls and menus are matched by name under this manager's own owner, so a link copied from
    // another form points to the counterparts here. Without a name or a match the result is none.
    const auto find = [root](platform::TComponent* named) -> platform::TComponent* {
        if (!named || !root || named->Name().empty()) return nullptr;
        return root->FindComponent(named->Name());
    };
    platform::TComponent* control = find(other->control_);
    platform::TWinControl* winControl = control ? control->As<platform::TWinControl>() : nullptr;
    platform::TComponent* menu = find(other->popupMenu_);
    // Thrown before any field is set, so a refused source leaves this link as it was.
    if (menu && !BarSeams().IsBarPopupMenu(menu)) throw platform::EInvalidCast("Invalid class typecast");
    SetControl(winControl);
    SetPopupMenu(menu);
    processChildren_ = other->processChildren_;
}

void TdxBarPopupMenuLink::HandleMessage(platform::TMessage& message,
                                        const std::function<void(platform::TMessage&)>& next) {
    // While its control is being designed, the link stays out of the way and the message passes on
    // untouched.
    if (message.Msg != platform::WM_CONTEXTMENU || !control_ || control_->HasState(platform::csDesigning)) {
        next(message);
        return;
    }
    // A second context menu message that arrives during the first is dropped here. Handling it
    // would save the link's own handler as the control's and lose the real one.
    if (handlingContextMenu_) return;
    // Held in a local so that the handler goes back to the control it was taken from, even if
    // control_ changes during the message.
    platform::TControl* control = control_;
    savedContextPopup_ = control->OnContextPopup;
    control->OnContextPopup = platform::TContextPopupEvent(this, &TdxBarPopupMenuLink::ContextPopup);
    handlingContextMenu_ = true;
    const auto restore = [&] {
        handlingContextMenu_ = false;
        control->OnContextPopup = savedContextPopup_;
        savedContextPopup_ = nullptr;
    };
    try {
        // The control's own handling of the message raises OnContextPopup, which now leads to
        // ContextPopup.
        next(message);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TdxBarPopupMenuLink::ContextPopup(platform::TObject* sender, platform::TPoint mousePos, bool& handled) {
    // The control's own handler is asked first, and if it reports the event as handled, the link
    // shows no menu.
    if (savedContextPopup_) savedContextPopup_(sender, mousePos, handled);
    platform::TControl* child = nullptr;
    if (auto* container = dynamic_cast<platform::TWinControl*>(control_))
        child = container->ControlAtPos(mousePos, true, true);
    // Over a child control the menu appears only if processChildren_ is set. A control that is no
    // window container has no children to look for.
    if (!handled && (processChildren_ || !child)) handled = PopupAt(mousePos);
}

bool TdxBarPopupMenuLink::PopupAt(platform::TPoint point) {
    // The point (-1, -1) stands for a menu called up from the keyboard.
    const bool clickedByMouse = !(point.X == -1 && point.Y == -1);
    bool allow = popupMenu_ != nullptr;
    if (OnAction) OnAction(this, point.X, point.Y, clickedByMouse, allow);
    // Checked again after OnAction, whose handler may have removed the menu or the control.
    if (allow && popupMenu_ && control_) {
        const platform::TPoint screen = control_->ClientToScreen(point);
        BarSeams().PopupMenuAt(popupMenu_, screen.X, screen.Y);
    }
    // The answer can be true without a menu having been shown: when the handler allows the action,
    // the event counts as handled.
    return allow;
}

bool TdxBarPopupMenuLink::ExecuteShortCut(platform::TShortCut shortCut) {
    // The same question as in PopupAt, with the keyboard's -1 for both coordinates, but here a
    // menu is needed for a true result.
    bool allow = popupMenu_ != nullptr;
    if (OnAction) {
        int x = -1, y = -1;
        OnAction(this, x, y, false, allow);
    }
    return allow && popupMenu_ && BarSeams().PopupMenuExecuteShortCut(popupMenu_, shortCut);
}

TdxBarPopupMenuLinks::TdxBarPopupMenuLinks(TdxBarManager* manager)
    : Derive(platform::ClassRef<platform::TCollectionItem>::Of<TdxBarPopupMenuLink>()), manager_(manager) {}

TdxBarPopupMenuLink* TdxBarPopupMenuLinks::Items(int index) const {
    // The constructor names TdxBarPopupMenuLink as the item class, which is what makes the cast
    // right.
    return static_cast<TdxBarPopupMenuLink*>(TCollection::Items(index));
}

TdxBarPopupMenuLink* TdxBarPopupMenuLinks::Add() { return static_cast<TdxBarPopupMenuLink*>(TCollection::Add()); }

platform::TPersistent* TdxBarPopupMenuLinks::GetOwner() { return manager_; }

bool TdxBarPopupMenuLinks::ExecuteShortCutFor(platform::TControl* control, platform::TShortCut shortCut) {
    // Links set on the control itself come before those of its containers, and the first that
    // carries out the shortcut ends the search.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Control() == control && Items(i)->ExecuteShortCut(shortCut)) return true;
    for (int i = 0; i < Count(); ++i) {
        TdxBarPopupMenuLink* link = Items(i);
        // Links on the control itself had their turn in the first loop.
        if (!link->ProcessChildren() || link->Control() == control) continue;
        // The cast also rejects a link without a control, so IsControlWithin is not given a null
        // container.
        if (dynamic_cast<platform::TWinControl*>(link->Control()) && IsControlWithin(link->Control(), control) &&
            link->ExecuteShortCut(shortCut))
            return true;
    }
    // Failing here, the search repeats in the parent manager with the same control, and so on up
    // to a manager without a parent.
    if (TdxBarManager* parent = manager_ ? manager_->ParentBarManager() : nullptr)
        return parent->PopupMenuLinks()->ExecuteShortCutFor(control, shortCut);
    return false;
}

}  // namespace bars
