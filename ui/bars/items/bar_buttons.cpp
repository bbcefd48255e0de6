// Button items: styles, radio groups, drop-down menus, large buttons and the
// application menu's item.
#include "ui/bars/items/bar_buttons.h"

#include "platform/forms/bitmap.h"
#include "platform/rtl/filer.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/design/design_helpers.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/core/object_links.h"
#include "ui/foundation/graphics/graphics_helpers.h"

namespace bars {

using platform::TComponent;

// Implements button items as state flags plus the refresh each change needs: a repaint, a
// notification to the controls or a window rebuild. The checked and drop-down traits are separate
// flags, and SetDown keeps the radio group rule by walking the manager's items. DropDown opens the
// attached popup menu and has to cope with handlers that free the button meanwhile. The large
// button lets its small image index follow the large one until the two are set apart, with extra
// flags to settle this while loading. The application menu's item answers from an external button
// when one is set.
TdxBarButton::TdxBarButton(TComponent* owner) : Derive(owner) {}

TdxBarButton::~TdxBarButton() {
    // Withdraws the registration made in SetDropDownMenu, so the menu does not later notify a
    // destroyed button.
    if (dropDownMenu_) dropDownMenu_->RemoveFreeNotification(this);
}

void TdxBarButton::Notification(TComponent* component, platform::TOperation operation) {
    Derive::Notification(component, operation);
    // The menu can be destroyed before the button; clearing the pointer turns the button into one
    // without a menu.
    if (operation == platform::TOperation::opRemove && component == dropDownMenu_) dropDownMenu_ = nullptr;
}

TdxBarButtonStyle TdxBarButton::ButtonStyle() const {
    if (checked_) return dropDown_ ? bsCheckedDropDown : bsChecked;
    return dropDown_ ? bsDropDown : bsDefault;
}

void TdxBarButton::SetButtonStyle(TdxBarButtonStyle value) {
    if (value == ButtonStyle()) return;
    checked_ = value == bsChecked || value == bsCheckedDropDown;
    dropDown_ = value == bsDropDown || value == bsCheckedDropDown;
    // Runs after the flags change, and that matters: a button that is no longer checked style
    // skips the group rule and comes up. One that goes from bsChecked to bsCheckedDropDown is
    // still bound by it and may stay down.
    SetDown(false);
    if (!IsLoading()) RebuildWindows(AllWindowKinds);
    Changed();
}

void TdxBarButton::SetGroupIndex(int value) {
    // The checked style has to be set first; a group index given before it is turned into 0.
    if (!checked_) value = 0;
    if (value == groupIndex_) return;
    groupIndex_ = value;
    // The new group's rule applies already. If another button there is down, this one is released;
    // if none is and all-up is not allowed, it stays down as the group's pressed button.
    SetDown(false);
}

namespace {

// The checked-style buttons of the manager in one group, in item order.
template <class Visit>
void ForEachGroupButton(TdxBarManager* manager, int groupIndex, Visit visit) {
    // Without a manager nothing is visited. The visitor returns false to stop the walk, and it
    // also meets the calling button, so callers that look for others must skip themselves.
    if (!manager) return;
    for (int i = 0; i < manager->ItemCount(); ++i)
        if (auto* button = dynamic_cast<TdxBarButton*>(manager->Items(i));
            button && button->IsCheckedStyle() && button->GroupIndex() == groupIndex)
            if (!visit(button)) return;
}

}  // namespace

void TdxBarButton::SetDown(bool value) {
    // Only pressing needs the checked style; releasing is let through so that a style change can
    // clear the state.
    if (value == down_ || (value && !checked_)) return;
    TdxBarButton* release = nullptr;
    // While loading, states are taken as they are read, without comparing buttons that may not
    // have their values yet. Group 0 means no group.
    if (!IsLoading() && checked_ && groupIndex_ != 0) {
        if (value) {
            ForEachGroupButton(BarManager(), groupIndex_, [&](TdxBarButton* button) {
                if (button == this || !button->down_) return true;
                release = button;
                return false;
            });
        } else {
            bool anotherDown = false;
            ForEachGroupButton(BarManager(), groupIndex_, [&](TdxBarButton* button) {
                anotherDown = anotherDown || (button != this && button->down_);
                return !anotherDown;
            });
            // The last button down in a group without all-up refuses the release silently; callers
            // see it only by reading Down again.
            if (!allowAllUp_ && !anotherDown) return;
        }
    }
    down_ = value;
    if (IsLoading()) return;
    InvalidateControls();
    // Must come after down_ is set. With A down in group 1, pressing B finds A, marks B down and
    // then releases A, whose own check now sees B down and passes. Released earlier, A would be
    // the only one down and would refuse.
    if (release) release->SetDown(false);
}

void TdxBarButton::SetAllowAllUp(bool value) {
    if (value == allowAllUp_) return;
    allowAllUp_ = value;
    if (groupIndex_ == 0) return;
    ForEachGroupButton(BarManager(), groupIndex_, [value](TdxBarButton* button) {
        // Writes the field and not the setter, so that one walk is enough and the buttons do not
        // each start another.
        button->allowAllUp_ = value;
        return true;
    });
}

void TdxBarButton::SetDropDownEnabled(bool value) {
    dropDownEnabled_ = value;
    if (!IsLoading()) InvalidateControls();
}

void TdxBarButton::SetLowered(bool value) {
    lowered_ = value;
    if (!IsLoading()) RebuildWindows(AllWindowKinds);
}

void TdxBarButton::ClickByKey() {
    // Toggles before the base class handles the key, so code run from there sees the new state. In
    // a group the toggle can be refused by SetDown.
    if (Enabled() && checked_) SetDown(!down_);
    Derive::ClickByKey();
}

unsigned TdxBarButton::GetSupportedOperations() {
    const bool designing = BarManager() && BarManager()->IsDesigning();
    return Derive::GetSupportedOperations() | CommandBit(ccPaintStyle) | (designing ? CommandBit(ccButtonGroup) : 0u);
}

void TdxBarButton::PaintStyleChanged() { NotifyControls(&TdxBarItemControl::PaintStyleChanged, udPaintStyle); }

std::string TdxBarButton::GetNewItemCaption() { return foundation::ResolveResString(dxSBAR_NEWBUTTONCAPTION); }

bool TdxBarButton::AcceleratorActive(TdxBarItemLink* link) {
    if (!TdxBarItem::AcceleratorActive(link)) return false;
    // The caption matters only for links on a bar. Elsewhere, as in a menu, the base answer
    // stands; on a bar the accelerator works only if the link has a control and its paint style
    // shows the caption.
    if (!link || !link->Owner() || !link->Owner()->IsBarLinks()) return true;
    const TdxBarPaintStyle style = link->EffectivePaintStyle();
    return link->Control() && (style == psCaption || style == psCaptionGlyph);
}

// ---- Drop-down menu ----------------------------------------------------------------

TdxBarItemLinks* TdxBarButton::DropDownLinks() const {
    return dropDownMenu_ ? BarSeams().PopupMenuItemLinks(dropDownMenu_) : nullptr;
}

TCustomdxBarControl* TdxBarButton::DropDownControl() const {
    TdxBarItemLinks* links = DropDownLinks();
    return links ? links->BarControl() : nullptr;
}

bool TdxBarButton::CanDropDownContain(TdxBarItem* item, std::string& refusal) {
    TdxBarItemLinks* links = DropDownLinks();
    // The test against this is needed because AllowsItem of this button calls back here; without
    // it the two would call each other endlessly. In these cases refusal is left as it was.
    if (!links || !links->LinksOwner() || links->LinksOwner() == this) return false;
    return links->LinksOwner()->AllowsItem(item, refusal);
}

void TdxBarButton::SetDropDownMenu(TComponent* menu) {
    if (menu == dropDownMenu_) return;
    // Checked before anything changes, so the exception leaves the old menu and its registration
    // in place. A null menu skips the check and simply detaches the old one.
    if (TdxBarItemLinks* links = menu ? BarSeams().PopupMenuItemLinks(menu) : nullptr;
        links && links->ReachesOwner(this))
        throw foundation::EdxException(foundation::ResolveResString(dxSBAR_RECURSIVEMENUS));
    if (dropDownMenu_) dropDownMenu_->RemoveFreeNotification(this);
    dropDownMenu_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TdxBarButton::DropDown(TdxBarItemControl* control, platform::POINT point, bool byMouse) {
    if (!dropDownMenu_) return;
    // The menu's handlers may free this button or the control.
    foundation::TcxObjectLink* self = foundation::AcquireObjectLink(this);
    dropDownOwner_ = control;
    try {
        if (control) {
            TCustomdxBarControl* window = control->Parent();
            const platform::RECT item = control->ItemBounds();
            // Stays empty when the control's bar window is missing or not visible.
            platform::RECT clear{};
            if (window && BarSeams().IsControlVisible(window)) {
                const platform::POINT topLeft = control->Host()->ClientToScreen({item.Left, item.Top});
                // The item's rectangle moved to the screen with its size kept: an item {10, 2, 90,
                // 24} whose corner lands at (110, 302) gives {110, 302, 190, 324}.
                clear = {topLeft.X, topLeft.Y, topLeft.X + item.Right - item.Left, topLeft.Y + item.Bottom - item.Top};
            }
            // Decides which of the last two sizes is passed. For an item 80 wide and 22 high, a
            // submenu or vertical bar passes 0 and 80, while a horizontal bar passes 22 and 0.
            const bool beside = control->InSubMenu() || (window && BarSeams().HasVerticalOrientation(window));
            auto* buttonLike = dynamic_cast<TdxBarButtonLikeControl*>(control);
            BarSeams().PopupMenuFrom(dropDownMenu_, control, point.X, point.Y, &clear,
                                         buttonLike && buttonLike->ShowAnimation(),
                                         beside ? 0 : item.Bottom - item.Top, beside ? item.Right - item.Left : 0);
        } else {
            BarSeams().PopupMenuAt(dropDownMenu_, point.X, point.Y);
        }
    } catch (...) {
        // The exception may come from a handler that freed the button, so the member is reset only
        // if the button still exists.
        if (self->Ref) dropDownOwner_ = nullptr;
        foundation::ReleaseObjectLink(self);
        throw;
    }
    const bool alive = self->Ref != nullptr;
    if (alive) dropDownOwner_ = nullptr;
    // The test of alive comes first, because dropDownMenu_ itself belongs to the button. The menu
    // may also have been freed meanwhile, in which case Notification has cleared the pointer. The
    // control is not used from here on, since it may be gone as well.
    TdxBarItemLinks* links = alive && dropDownMenu_ ? BarSeams().PopupMenuItemLinks(dropDownMenu_) : nullptr;
    if (TCustomdxBarControl* window = links ? links->BarControl() : nullptr)
        BarControlHost(window)->SetMouseOpened(byMouse);
    // Opened from the keyboard, the menu's first command takes the focus.
    if (links && !byMouse) {
        TdxBarItemLink* first = links->FirstSelectable();
        if (TdxBarItemControl* focus = first ? first->Control() : nullptr) focus->Host()->SetFocusedControl(focus);
    }
    foundation::ReleaseObjectLink(self);
}

// ---- Large buttons ---------------------------------------------------------------------

TdxBarLargeButton::TdxBarLargeButton(TComponent* owner)
    : Derive(owner), hotGlyph_(std::make_unique<platform::TBitmap>()) {
    // Changes made directly on the bitmap are reported too, so SetHotGlyph only assigns and needs
    // no notification of its own.
    hotGlyph_->OnChange = [this](platform::TObject*) { HotGlyphChanged(); };
}

void TdxBarLargeButton::Loaded() {
    Derive::Loaded();
    // These flags only tell which values the stream held. If syncImageIndexLoaded_ stayed set, a
    // later SetImageIndex would no longer stop the small image from following the large one.
    imageIndexLoaded_ = largeImageIndexLoaded_ = syncImageIndexLoaded_ = false;
}

void TdxBarLargeButton::DefineProperties(platform::TFiler* filer) {
    Derive::DefineProperties(filer);
    // Written only when the small index is independent; otherwise it can be restored from the
    // large one.
    filer->DefineProperty(
        "ImageIndex", [this](platform::TReader& reader) { SetImageIndex(reader.ReadInteger()); },
        [this](platform::TWriter& writer) { writer.WriteInteger(ImageIndex()); }, !syncImageIndex_);
}

void TdxBarLargeButton::SetAutoGrayScale(bool value) {
    autoGrayScale_ = value;
    InvalidateControls();
}

void TdxBarLargeButton::SetGlyphLayout(TdxBarGlyphLayout value) {
    if (glyphLayout_ == value) return;
    glyphLayout_ = value;
    RebuildWindows(AllWindowKinds);
}

void TdxBarLargeButton::SetHeight(int value) {
    // Negative heights are ignored and 0 is accepted. Setting the same height again still rebuilds
    // the windows.
    if (value < 0) return;
    height_ = value;
    RebuildWindows(AllWindowKinds);
}

void TdxBarLargeButton::SetHotGlyph(platform::TBitmap* value) { hotGlyph_->Assign(value); }

void TdxBarLargeButton::SetHotImageIndex(int value) {
    hotImageIndex_ = value;
    HotGlyphChanged();
}

bool TdxBarLargeButton::HasHotImageInList() {
    // Stricter than HasHotImage, which only asks for an index of 0 or more: here the manager's
    // list must hold that image.
    return BarManager() && foundation::HasImage(BarManager()->HotImages(), hotImageIndex_);
}

bool TdxBarLargeButton::HasLargeImageInList() {
    return BarManager() && foundation::HasImage(BarManager()->LargeImages(), LargeImageIndex());
}

bool TdxBarLargeButton::AcceleratorActive(TdxBarItemLink* link) {
    if (!TdxBarButton::AcceleratorActive(link)) return false;
    // On a bar the caption must also be switched on for this button, in addition to what
    // TdxBarButton asks for.
    return !link || !link->Owner() || !link->Owner()->IsBarLinks() || ShowCaption();
}

void TdxBarLargeButton::SetImageIndexValue(int value) {
    if (IsLoading() && !synchronizing_) imageIndexLoaded_ = true;
    TdxBarItem::SetImageIndexValue(value);
    // An index copied over by synchronizing must not count as a choice of its own, which would end
    // the syncing.
    if (synchronizing_) return;
    // A stream with only a small index, say 5, gives the large image the same 5. The guard keeps
    // that copy from being marked as loaded or copied back. In other cases a small index set
    // directly ends the syncing, unless the stream stated the sync setting itself.
    if (IsLoading() && LargeImageIndex() == -1 && (syncImageIndex_ || !syncImageIndexLoaded_)) {
        synchronizing_ = true;
        SetLargeImageIndex(value);
        synchronizing_ = false;
    } else if (!syncImageIndexLoaded_) {
        syncImageIndex_ = false;
    }
}

void TdxBarLargeButton::SetLargeImageIndexValue(int value) {
    if (IsLoading() && !synchronizing_) largeImageIndexLoaded_ = true;
    TdxBarItem::SetLargeImageIndexValue(value);
}

void TdxBarLargeButton::LargeGlyphChanged() {
    if (!synchronizing_ && syncImageIndex_) {
        // With both indexes in the stream, syncing survives only if they agree: after small 3, a
        // large 7 turns it off and leaves the small index at 3. Otherwise the small index takes
        // over the large one.
        if (IsLoading() && imageIndexLoaded_) {
            syncImageIndex_ = ImageIndex() == LargeImageIndex();
        } else {
            synchronizing_ = true;
            SetImageIndex(LargeImageIndex());
            synchronizing_ = false;
        }
    }
    TdxBarItem::LargeGlyphChanged();
}

void TdxBarLargeButton::SetSyncImageIndex(bool value) {
    // Noted even if the value does not change, since an explicit setting in the stream must not be
    // overruled by the indexes read after it.
    if (IsLoading() && !synchronizing_) syncImageIndexLoaded_ = true;
    if (value == syncImageIndex_) return;
    syncImageIndex_ = value;
    // Switching on brings the small index in line at once; switching off leaves it as it is.
    if (value) LargeGlyphChanged();
}

void TdxBarLargeButton::HotGlyphChanged() { NotifyControls(&TdxBarItemControl::HotGlyphChanged); }

unsigned TdxBarLargeButton::GetSupportedOperations() {
    return Derive::GetSupportedOperations() & ~CommandBit(ccPaintStyle);
}

void TdxBarLargeButton::WidthChanged() { RebuildWindows(AllWindowKinds); }

// ---- The application menu's item ---------------------------------------------------------

TdxBarApplicationMenuButtonItem::TdxBarApplicationMenuButtonItem(TComponent* owner) : Derive(owner) {
    // Hidden on its own account; once an external button is set, GetVisible answers with that
    // button's visibility.
    visible_ = ivNever;
}

void TdxBarApplicationMenuButtonItem::Notification(TComponent* component, platform::TOperation operation) {
    Derive::Notification(component, operation);
    // When the external button is destroyed, the getters and Click fall back to the item's own
    // values and behaviour.
    if (operation == platform::TOperation::opRemove && component == external_) external_ = nullptr;
}

void TdxBarApplicationMenuButtonItem::SetExternalItem(TdxBarButton* button) {
    if (button == external_) return;
    if (external_) external_->RemoveFreeNotification(this);
    external_ = button;
    if (button) button->FreeNotification(this);
}

const std::string& TdxBarApplicationMenuButtonItem::GetCaption() {
    // Read through on each call, as in the getters below, so nothing is copied when the external
    // button is set and its later changes show at the next read.
    return external_ ? external_->Caption() : Derive::GetCaption();
}

const std::string& TdxBarApplicationMenuButtonItem::GetHint() { return external_ ? external_->Hint() : Derive::GetHint(); }

bool TdxBarApplicationMenuButtonItem::GetEnabled() { return external_ ? external_->Enabled() : Derive::GetEnabled(); }

platform::TBitmap* TdxBarApplicationMenuButtonItem::GetGlyph() {
    return external_ ? external_->Glyph() : Derive::GetGlyph();
}

int TdxBarApplicationMenuButtonItem::GetImageIndex() {
    return external_ ? external_->ImageIndex() : Derive::GetImageIndex();
}

TdxBarScreenTip* TdxBarApplicationMenuButtonItem::GetScreenTip() {
    return external_ ? external_->ScreenTip() : Derive::GetScreenTip();
}

TdxBarItemVisible TdxBarApplicationMenuButtonItem::GetVisible() {
    return external_ ? external_->Visible() : Derive::GetVisible();
}

void TdxBarApplicationMenuButtonItem::Click() {
    // The click goes to one of the two, so this item's own click handling does not run while an
    // external button is set.
    if (external_)
        external_->Click();
    else
        Derive::Click();
}

}  // namespace bars
