// The sub-item control: opening its menu at once or after the submenu delay,
// where the menu goes, and closing it.
#include "ui/bars/menus/sub_item_control.h"

#include "platform/base/colors.h"
#include "platform/forms/color_names.h"
#include "ui/bars/access/item_control_helpers.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/weak_link.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"

namespace bars {

namespace {

// Opens a sub-item's links as a drop-down window and ties that window to the control that opened
// it. DropDown runs the item's handlers, PrepareChildBar creates and links the window, and
// ShowChild places and shows it; CloseUp and the destructor undo the tie. The window belongs to
// the item's links and not to the control, so the code checks which control the window names
// before closing it. The drawing methods read the same state through IsDroppedDown.
bool ButtonFaceIsWhite() { return platform::ColorToRGB(platform::clBtnFace) == platform::RGB(255, 255, 255); }

}  // namespace

TdxBarSubItemControl::~TdxBarSubItemControl() {
    // A window tied to another control of the same item is left alone. The tie is cut before
    // hiding, so the closing window no longer refers to a control that is being destroyed.
    if (TdxBarSubMenuControl* child = ChildMenu(); child && child->SubItemControl() == this) {
        child->SetSubItemControl(nullptr);
        child->HideWindow();
    }
}

TdxBarSubMenuControl* TdxBarSubItemControl::ChildMenu() {
    return dynamic_cast<TdxBarSubMenuControl*>(RealBarControl(GetChildBar()));
}

TCustomdxBarControl* TdxBarSubItemControl::GetChildBar() {
    auto* subItem = dynamic_cast<TCustomdxBarSubItem*>(Item());
    TdxBarItemLinks* links = subItem ? subItem->ItemLinks() : nullptr;
    return links ? links->BarControl() : nullptr;
}

bool TdxBarSubItemControl::IsDroppedDown() {
    TdxBarSubMenuControl* child = ChildMenu();
    // The item's window may have been opened from another control; then this one does not count as
    // dropped down.
    return child && Active() && child->OwnerControl() == this;
}

bool TdxBarSubItemControl::IsOnMainMenu() { return Host()->ShowsMainMenu(); }

bool TdxBarSubItemControl::CanDropDown() {
    auto* subItem = dynamic_cast<TCustomdxBarSubItem*>(Item());
    // An internal sub-item opens only while enabled; for others the base class alone decides.
    if (subItem && subItem->Internal() && !GetEnabled()) return false;
    return TdxBarButtonLikeControl::CanDropDown();
}

bool TdxBarSubItemControl::WantsKey(unsigned key) {
    constexpr unsigned Enter = 0x0D;
    return key == Enter || TdxBarButtonLikeControl::WantsKey(key);
}

bool TdxBarSubItemControl::WantsDblClick() {
    TdxBarManager* manager = BarManager();
    return !(manager && manager->IsDesigning()) && TdxBarButtonLikeControl::WantsDblClick();
}

TdxBarItemViewLevels TdxBarSubItemControl::GetPossibleViewLevels() {
    return TdxBarButtonLikeControl::GetPossibleViewLevels() | (1u << ivlLargeIconWithText);
}

TdxBarViewStructure TdxBarSubItemControl::GetDefaultViewStructure() {
    TdxBarItem* item = Item();
    // With a caption and an image both are shown; with a caption and no image, just the text.
    // Without a caption the icon is shown even if there is no image, so the control is not empty.
    // On a menu row the text is shown in either case.
    const bool text = (item && item->ShowCaption()) || GetPaintType() == ptMenu;
    TdxBarViewStructure structure = text ? vsText : 0;
    if (!(text && !HasImage(GetViewSize()))) structure |= vsIcon;
    return structure;
}

void TdxBarSubItemControl::CalcDrawParams(bool full) {
    // Asked before the base call, which may create the parameters: on the first pass the fields
    // below must be filled even when full is false.
    const bool first = DrawParams() == nullptr;
    TdxBarButtonLikeControl::CalcDrawParams(full);
    if (!full && !first) return;
    auto* params = static_cast<TdxBarButtonLikeControlDrawParams*>(DrawParams());
    const bool droppedDown = IsDroppedDown();
    params->Pressed = droppedDown && HotPartIndex() >= 0 && IsMouseDownInside();
    params->DroppedDown = droppedDown;
    // The entries of a main menu bar show no arrow.
    params->HideArrow = IsOnMainMenu() && GetPaintType() != ptMenu;
}

int TdxBarSubItemControl::CalcTextAreaWidth() {
    int width = TdxBarButtonLikeControl::CalcTextAreaWidth();
    TdxBarPainter* painter = GetPainter();
    // The painter adds the room for the drop-down arrow to width, which it takes by reference.
    if (painter && PaintWindow()) painter->AddDropDownWidth(ButtonParams(), width);
    return width;
}

int TdxBarSubItemControl::GetTextIndent() {
    TdxBarPainter* painter = GetPainter();
    return painter && PaintWindow() ? painter->HalfFontHeight(this) : 0;
}

bool TdxBarSubItemControl::UsesNormalTextColor() {
    TdxBarPainter* painter = GetPainter();
    if (!painter || !painter->IsFlatStyle()) return false;
    const bool base = TdxBarButtonLikeControl::UsesNormalTextColor();
    // False just when the button face is white and the base class says no; on any other face a
    // flat style gives true.
    return !(ButtonFaceIsWhite() && !base);
}

bool TdxBarSubItemControl::UsesSelectedLook() {
    if (IsSelected()) return false;
    TdxBarPainter* painter = GetPainter();
    if (!painter || !PaintWindow()) return false;
    // On a white face in flat style the painter is not asked about selected text; there an open
    // menu is enough for the selected look.
    const bool whiteFace = painter->IsFlatStyle() && ButtonFaceIsWhite();
    if (!whiteFace && painter->SubItemTextSelected(this)) return true;
    if (whiteFace && IsDroppedDown()) return true;
    return TdxBarButtonLikeControl::UsesSelectedLook();
}

void TdxBarSubItemControl::ControlActivate(bool immediately, bool byMouse) {
    // A derived control can switch off both activation and inactivation by overriding
    // ReactsToActivation, which gives true here.
    if (ReactsToActivation()) TdxBarButtonLikeControl::ControlActivate(immediately, byMouse);
}

void TdxBarSubItemControl::ControlInactivate(bool immediately) {
    if (ReactsToActivation()) TdxBarButtonLikeControl::ControlInactivate(immediately);
}

void TdxBarSubItemControl::Press(bool byMouse, bool flag) {
    (void)flag;
    TdxBarManager* manager = BarManager();
    if (IsDroppedDown()) {
        // A second press closes the open menu while customizing or in the standard style;
        // otherwise the menu stays open.
        if (Host()->IsCustomizing() || (manager && manager->RealStyle() == brsStandard)) ControlInactivate(true);
        return;
    }
    ControlActivate(true, byMouse);
}

void TdxBarSubItemControl::PressDropDown(bool byMouse) {
    Host()->SetDowned(true);
    ControlClick(byMouse, false);
}

// ---- Opening and closing ------------------------------------------------------------------

void TdxBarSubItemControl::CreateChildBar() {
    auto* subItem = dynamic_cast<TCustomdxBarSubItem*>(Item());
    if (subItem && subItem->ItemLinks()) subItem->ItemLinks()->CreateBarControl();
}

void TdxBarSubItemControl::PrepareChildBar() {
    CreateChildBar();
    TdxBarSubMenuControl* child = ChildMenu();
    if (!child) return;
    // This tie is what CloseUp and the destructor look for before they hide the window.
    child->SetSubItemControl(this);
    if (WantsOwnerBounds()) {
        const platform::RECT& bounds = ItemBounds();
        // Both corners are converted from the host's client area, since the menu needs the bounds
        // in screen coordinates.
        const platform::POINT topLeft = Host()->ClientToScreen({bounds.Left, bounds.Top});
        const platform::POINT bottomRight = Host()->ClientToScreen({bounds.Right, bounds.Bottom});
        child->SetOwnerBounds({topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y});
    }
    child->SetParentBarControl(Parent());
}

void TdxBarSubItemControl::GetChildPosition(platform::TPoint& point, int& ownerWidth, int& ownerHeight) {
    const platform::RECT& bounds = ItemBounds();
    ownerWidth = 0;
    ownerHeight = 0;
    // For bounds (10, 40, 110, 62) and a popup indent of 3, a menu row gives (110, 37) with owner
    // width 100, a vertical bar (110, 40) with the same width, and a horizontal bar (10, 62) with
    // owner height 22. The size that does not apply stays 0.
    if (InSubMenu()) {
        point = {bounds.Right, bounds.Top - Host()->PopupIndent()};
        ownerWidth = bounds.Right - bounds.Left;
    } else if (IsVertical()) {
        point = {bounds.Right, bounds.Top};
        ownerWidth = bounds.Right - bounds.Left;
    } else {
        point = {bounds.Left, bounds.Bottom};
        ownerHeight = bounds.Bottom - bounds.Top;
    }
    const platform::POINT screen = Host()->ClientToScreen({point.X, point.Y});
    point = {screen.X, screen.Y};
}

// The handlers of the sub-item may free this control (a handler that
// rebuilds the menu): each step stops once it is gone.
void TdxBarSubItemControl::DropDown(bool byMouse) {
    auto* subItem = dynamic_cast<TCustomdxBarSubItem*>(Item());
    if (!subItem) return;
    TdxWeakLink self(this);
    TdxWeakLink itemAlive(subItem);
    TCustomdxBarControl* parent = Parent();
    std::weak_ptr<void> parentAlive = parent ? parent->LifeToken() : std::weak_ptr<void>();
    // A control gone under its handlers leaves a window with nothing
    // selected: its menu mode ends.
    const auto gone = [&] {
        // The control may survive and yet hold a different item after a handler; opening the old
        // item's menu would then be wrong.
        if (self.Alive() && itemAlive.Alive() && Item() == subItem) return false;
        if (!parentAlive.expired() && !parent->SelectedControl()) parent->Close();
        return true;
    };
    // The handlers run before the window is created, so they can still fill or change the links it
    // will show.
    subItem->Popup();
    if (gone()) return;
    subItem->Click();
    if (gone()) return;
    PrepareChildBar();
    // Creating the window can free the control too, and ChildMenu() would then read a dead object.
    if (!self.Alive()) return;
    if (ChildMenu()) ShowChild(byMouse);
}

void TdxBarSubItemControl::ShowChild(bool byMouse) {
    TdxBarSubMenuControl* child = ChildMenu();
    platform::TPoint point{};
    int ownerWidth = 0;
    int ownerHeight = 0;
    GetChildPosition(point, ownerWidth, ownerHeight);
    child->SetOwnerSize(ownerWidth, ownerHeight);
    child->SetShowPosition(point.X, point.Y);
    // The parent must know its child before the window shows, so that the chain of open menus is
    // complete by then.
    if (TCustomdxBarControl* parent = Parent()) parent->SetChildBarControl(child);
    if (!InSubMenu()) Repaint();
    child->SetShowAnimation(ShowAnimation());
    child->SetMouseOpened(byMouse);
    // The animation is good for one opening: the value has just gone to the window and is cleared
    // for the next one.
    SetShowAnimation(false);
    TdxWeakLink self(this);
    std::weak_ptr<void> childAlive = child->LifeToken();
    child->ShowPopupWindow();
    // Showing the menu runs handlers, so both the control and the window are checked before either
    // is used.
    if (!self.Alive() || childAlive.expired()) return;
    // Opened by keyboard: the first row is selected.
    if (!byMouse && child->SelectsFirstItemOnKeyboardOpen() && child->ItemLinks())
        if (TdxBarItemLink* first = child->ItemLinks()->FirstSelectable(); first && first->Control())
            child->FocusControl(first->Control());
    if (!self.Alive()) return;
    TdxBarPainter* painter = GetPainter();
    if (painter && painter->RepaintAfterDropDown()) Repaint();
}

void TdxBarSubItemControl::CloseUp(bool hideChild) {
    TdxBarSubMenuControl* child = hideChild ? ChildMenu() : nullptr;
    // With hideChild false, child is null: the window is not touched and the item's CloseUp is not
    // called below.
    if (child && child->SubItemControl() == this) {
        child->SetSubItemControl(nullptr);
        child->HideWindow();
    }
    TdxWeakLink self(this);
    TdxBarButtonLikeControl::CloseUp(hideChild);
    // The base call may free the control, and Item() must not be read after that.
    if (!self.Alive() || !hideChild) return;
    if (auto* subItem = dynamic_cast<TCustomdxBarSubItem*>(Item())) subItem->CloseUp();
}

TdxBarAccessibilityHelper* TdxBarSubItemControl::CreateAccessibilityHelper() {
    return new TdxBarSubItemControlAccessibilityHelper(this);
}

}  // namespace bars
