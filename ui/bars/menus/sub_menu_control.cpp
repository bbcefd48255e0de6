// The drop-down menu window: construction, size and place, opening,
// recently used rows and expanding, scrolling and painting. Input is in
// sub_menu_input.cpp.
#include "ui/bars/menus/sub_menu_control.h"

#include <algorithm>
#include <random>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/user/animate_window.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/access/sub_menu_helper.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/docking/bar_shadow.h"
#include "ui/bars/items/bar_container_items.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/menu_animation.h"
#include "ui/bars/menus/popup_menu.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/foundation/core/resource_strings.h"

namespace bars {

using platform::TPoint;
using platform::TRect;
using platform::TSize;

namespace {

// The static inside the function is built on the first call, so the source is usable however early
// SetRandomSource is called. It starts empty, and RandomBelow takes an empty source as a sign to
// use its own engine.
std::function<int(int)>& RandomSource() {
    static std::function<int(int)> source;
    return source;
}

// Gives a number from 0 to bound - 1, and bound must be above zero because it is a divisor. A
// source that was set receives the bound and must keep to the range itself, since its result is
// passed on unchecked. The built-in engine has a fixed seed, so without a source the picks follow
// the same sequence in each run.
int RandomBelow(int bound) {
    if (RandomSource()) return RandomSource()(bound);
    static std::minstd_rand engine(12345);
    return static_cast<int>(engine() % static_cast<unsigned>(bound));
}

int TextSizeOf(platform::TCanvas* canvas) { return canvas->TextHeight("Qq"); }

}  // namespace

void TdxBarSubMenuControl::SetRandomSource(std::function<int(int)> source) { RandomSource() = std::move(source); }

// ---- View info --------------------------------------------------------------------------

void TdxBarSubMenuControlViewInfo::CalculateLayout() {
    TCustomdxBarControlViewInfo::CalculateLayout();
    auto* menu = static_cast<TdxBarSubMenuControl*>(Window());
    TdxBarItemLinks* links = menu->ItemLinks();
    if (!links || links->ShownCount() == 0) return;
    TdxBarPainter* painter = menu->ActivePainter();
    const TRect& visible = menu->VisibleItemsRect();
    const int last = std::min(menu->LastVisibleIndex(), links->ShownCount() - 1);
    for (int i = menu->FirstVisibleIndex(); i <= last; ++i) {
        TdxBarItemLink* link = links->ShownLink(i);
        TdxBarItemControl* control = link->Control();
        if (!control) continue;
        TRect bounds = link->ItemRect();
        // A row that runs past the visible area is cut at its lower edge: with a row from 100 to
        // 120 and a visible bottom of 110, the row ends at 110. With a visible bottom of 90 the
        // max gives 100, an empty rectangle rather than an inverted one, and the test for the
        // separator below then skips it.
        if (bounds.Bottom > visible.Bottom) {
            bounds.Bottom = std::max<int>(visible.Bottom, bounds.Top);
            link->SetItemRect(bounds);
        }
        AddItemControlViewInfo(control);
        // The top row gets no separator, as there is no row above it to part from. When a scroll
        // button that is not inline covers the top row, the row after it is the first one in view
        // and gets none either. SeparatorBefore and ControlHitBounds use the same condition, and
        // the three must agree, or lines are drawn where no gap was reserved.
        const bool afterTop = i > menu->TopIndex() && !(menu->CanScrollUp() && !menu->HasInlineScrollButtons() &&
                                                        i == menu->TopIndex() + 1);
        if (painter && !platform::IsRectEmpty(&bounds) && link->BeginGroup() && afterTop) {
            TRect separator;
            painter->MenuSeparatorRect(menu, control, bounds, separator);
            AddSeparator(separator, true, control);
        }
    }
}

// A control without a separator yields an empty rectangle, which DrawControl tests for before it
// paints the line.
TRect TdxBarSubMenuControlViewInfo::SeparatorOf(const TdxBarItemControl* control) const {
    int index = -1;
    TRect separator{};
    bool across = false;
    if (FindSeparatorOfItemControl(control, index)) GetSeparator(index, separator, across);
    return separator;
}

// ---- Construction -----------------------------------------------------------------------

TdxBarSubMenuControl::TdxBarSubMenuControl(platform::TComponent* owner, TdxBarManager* manager)
    : Derive(owner, manager), shadow_(std::make_unique<TdxBarShadow>(this)) {
    MakeViewInfo();
}

TdxBarSubMenuControl::~TdxBarSubMenuControl() {
    // HideWindow returns at once when this flag is set, so a call that arrives during the teardown
    // cannot delete the object a second time.
    hiding_ = true;
    animation_.reset();
    shadow_.reset();
    KillExpandTimer();
    if (scrollTimer_ && TWinControl::HandleAllocated()) KillTimerAndClear(WindowHandle(), scrollTimer_);
    // The window goes while expansion_ is still there, because DestroyWnd collapses the expansion.
    // The animation and the shadow are already gone by now, and DestroyWnd tests both for null.
    if (TWinControl::HandleAllocated()) DestroyHandle();
    expansion_.reset();
    FreeLightBrush();
}

TdxBarSubMenuControlViewInfo* TdxBarSubMenuControl::SubMenuViewInfo() const {
    return static_cast<TdxBarSubMenuControlViewInfo*>(ViewInfo());
}

// The point asked for is kept apart from the window's bounds. CalcBoundsAndPosition starts from it
// on every run, so a menu that was flipped or moved to fit the work area is placed afresh from the
// same anchor when its size changes.
void TdxBarSubMenuControl::SetShowPosition(int left, int top) {
    showLeft_ = left;
    showTop_ = top;
    SetBounds(left, top, Width(), Height());
}

// The size takes part in the placement, and a size of 0 by 0 also has a meaning of its own:
// RightButtonActsAsLeft answers true for such a menu.
void TdxBarSubMenuControl::SetOwnerSize(int width, int height) {
    ownerWidth_ = width;
    ownerHeight_ = height;
}

void TdxBarSubMenuControl::SetDirections(bool rightwards, bool downwards) {
    rightwards_ = rightwards;
    downwards_ = downwards;
}

void TdxBarSubMenuControl::CreateParams(platform::TCreateParams& params) {
    Derive::CreateParams(params);
    // The style is assigned and not combined, so whatever the base class put there is dropped,
    // while the extended style and the class style keep the base's bits and add to them.
    params.Style = platform::WS_POPUP | platform::WS_CLIPSIBLINGS | platform::WS_CLIPCHILDREN;
    params.ExStyle |= platform::WS_EX_TOPMOST;
    params.WindowClass.style |= platform::CS_VREDRAW | platform::CS_HREDRAW | platform::CS_DBLCLKS;
    // The parent is the owner window if one was set, else a form of the manager whose handle
    // already exists. Asking HandleAllocated first keeps this code from creating a form's window
    // as a side effect, and with neither the popup has no parent.
    if (ownerWindow_) {
        params.WndParent = ownerWindow_;
    } else {
        platform::TCustomForm* form = BarManager() ? BarManager()->AnyForm() : nullptr;
        params.WndParent = form && form->HandleAllocated() ? form->WindowHandle() : nullptr;
    }
}

void TdxBarSubMenuControl::CreateHandle() {
    if (!lightBrush_) {
        const platform::COLORREF face = platform::GetSysColor(platform::COLOR_BTNFACE);
        // The cap at 255 matters because RGB keeps one byte for a channel: 240 + 20 is 260, which
        // would wrap round to 4 and turn a light colour dark.
        const auto lighter = [](int channel) { return std::min(channel + 20, 255); };
        lightBrush_ = platform::CreateSolidBrush(platform::RGB(lighter(platform::GetRValue(face)),
                                                               lighter(platform::GetGValue(face)),
                                                               lighter(platform::GetBValue(face))));
    }
    // Both coordinates are held in locals and written back after the window exists, so that the
    // placement below starts from the point asked for, whatever the creation does to the fields.
    const int left = showLeft_;
    const int top = showTop_;
    // Container items are replaced by their contents before the window and its rows are made. This
    // is left out while customizing, so the links then stay as they are. DestroyWnd undoes it with
    // Collapse.
    if (!IsCustomizing() && ItemLinks()) {
        if (!expansion_) expansion_ = std::make_unique<TdxBarContainerExpansion>();
        expansion_->Expand(ItemLinks());
    }
    Derive::CreateHandle();
    if (!TWinControl::HandleAllocated()) return;
    ApplyFont();
    ApplyCanvasFont();
    CalcMetrics();
    showLeft_ = left;
    showTop_ = top;
    SetActive(true);
    // The limit on shown rows is set before the measuring, since CalcItemsSize and the layout go
    // by ShownCount.
    ApplyRecentVisibility();
    // SetTopIndex returns early when the index does not change. Starting from -1 makes the call
    // with 0 count as a change, so the first layout is done even if the menu was already at the
    // top.
    topIndex_ = -1;
    SetTopIndex(0);
    bool flippedX = false;
    bool flippedY = false;
    CalcBoundsAndPosition(flippedX, flippedY);
    // The rows are placed before the first paint: a click may come first.
    CalcLayout();
    // The animation is prepared after the placement because it needs the flips and the final
    // window rectangle. It does not run yet: ShowMenuWindow starts it.
    if (showAnimation_) StartAnimation(flippedX, flippedY);
    PlayMenuSound(0);
}

void TdxBarSubMenuControl::DestroyWnd() {
    // Closing the child menu or giving up the active state can lead back here, and the flag turns
    // such a nested call away. It also stops Paint, AnimationFinished and the shadow from working
    // on a window that is going.
    if (destroyingWindow_) return;
    destroyingWindow_ = true;
    if (animation_) {
        animation_->Stop(false);
        animation_.reset();
    }
    StopScrolling();
    KillExpandTimer();
    if (shadow_) shadow_->SetVisible(false);
    // The child is unhooked before it is hidden, so that while it closes this menu no longer
    // refers to it. The liveness test covers a child that is already being destroyed.
    if (TCustomdxBarControl* child = ChildBarControl()) {
        SetChildBarControl(nullptr);
        if (IsLiveBarControl(child)) child->HideWindow();
    }
    // Losing the active state and ClosingUp may both free this menu. The token is tested after
    // each of them, and no member may be touched once it has expired.
    std::weak_ptr<void> alive = LifeToken();
    // While ExpandMenu rebuilds the rows the menu counts as still open: it stays active, and
    // OnCloseUp at the end is held back for the same reason.
    if (!expanding_) SetActive(false);
    if (alive.expired()) return;
    Derive::DestroyWnd();
    destroyingWindow_ = false;
    if (expansion_) expansion_->Collapse();
    ClosingUp();
    if (alive.expired()) return;
    if (!expanding_ && OnCloseUp) OnCloseUp(this);
}

void TdxBarSubMenuControl::FreeLightBrush() {
    if (lightBrush_) platform::DeleteObject(lightBrush_);
    lightBrush_ = nullptr;
}

// Hiding a menu means deleting it, so a caller must not use the object afterwards unless it holds
// a life token and tests it. The flag makes a second call harmless while the deletion is under
// way.
void TdxBarSubMenuControl::HideWindow() {
    if (hiding_) return;
    hiding_ = true;
    delete this;
}

// A menu opened from another bar window leaves the closing to the base class. A menu at the root
// of its chain first drops its selection, which may already destroy it, and then deletes itself.
void TdxBarSubMenuControl::DoClose() {
    if (ParentBarControl()) {
        TCustomdxBarControl::DoClose();
        return;
    }
    std::weak_ptr<void> alive = LifeToken();
    ChangeSelectedControl(nullptr);
    if (alive.expired()) return;
    HideWindow();
}

void TdxBarSubMenuControl::RestoreFocus() {
    // The owner window may have been destroyed while the menu was open, so the stored handle is
    // checked before it gets the focus.
    if (ownerWindow_ && platform::IsWindow(ownerWindow_)) platform::SetFocus(ownerWindow_);
    else TCustomdxBarControl::RestoreFocus();
}

// ---- Questions -----------------------------------------------------------------------------

bool TdxBarSubMenuControl::RightButtonActsAsLeft() {
    // The answer is inherited down a chain of menus: a sub menu has an owner size of its own, so
    // it asks its parent, and so on up to a menu opened with size 0 by 0. A parent that is not a
    // menu, such as a bar, makes the cast null and ends the walk with false.
    if (ownerWidth_ == 0 && ownerHeight_ == 0) return true;
    auto* parent = dynamic_cast<TdxBarSubMenuControl*>(ParentBarControl());
    return parent && parent->RightButtonActsAsLeft();
}

// Three grants, tried in turn: the base class allows it, the sub item that opened the menu allows
// it, or the links belong to a popup menu. A menu with no sub item control passes a null through
// the cast, which simply fails the second test.
bool TdxBarSubMenuControl::AllowsCustomizing() {
    if (TCustomdxBarControl::AllowsCustomizing()) return true;
    auto* subItem = dynamic_cast<TdxBarSubItem*>(subItemControl_ ? subItemControl_->Item() : nullptr);
    return (subItem && subItem->AllowCustomizing()) || PopupMenu();
}

// A menu on a popup bar and the menu of an internal sub item are never in customizing mode, even
// when the base class would say so. CreateHandle and SetMarkState depend on this answer.
bool TdxBarSubMenuControl::IsCustomizing() {
    if (IsOnPopupBar()) return false;
    auto* subItem = dynamic_cast<TCustomdxBarSubItem*>(subItemControl_ ? subItemControl_->Item() : nullptr);
    if (subItem && subItem->Internal()) return false;
    return TCustomdxBarControl::IsCustomizing();
}

// A menu changed under the manager's lock is rebuilt at the last unlock:
// the highest changed menu of one chain, whose rebuild covers the menus it
// opened.
bool TdxBarSubMenuControl::IsUpdateLocked() {
    // This question has a side effect: asking it under a lock may record this menu for the later
    // rebuild.
    const bool locked = TCustomdxBarControl::IsUpdateLocked();
    TdxBarManager* manager = BarManager();
    if (!locked || !manager) return locked;
    TCustomdxBarControl* recorded = manager->ChangedSubMenu();
    // The walk climbs from the recorded menu through its parents. If A opened B and B opened C,
    // with C recorded, a call on B meets B on the way up and replaces C. With A recorded, a call
    // on B climbs from A, does not meet B, and A stays. A recorded menu that is no longer live is
    // replaced without a walk.
    bool above = !recorded || !IsLiveBarControl(recorded);
    for (TCustomdxBarControl* window = recorded; !above && window; window = window->ParentBarControl())
        above = window == this;
    if (above) manager->SetChangedSubMenu(this);
    return locked;
}

bool TdxBarSubMenuControl::IsOnPopupBar() {
    TCustomdxBarControl* parent = ParentBarControl();
    return parent && IsLiveBarControl(parent) && parent->IsOnPopupBar();
}

// Compares with the window of the bar or menu holding the item that opened this one. The handle is
// read only if it exists, so the question does not create a window.
bool TdxBarSubMenuControl::IsOwnerWindow(platform::HWND handle) {
    TdxBarItemControl* owner = OwnerControl();
    TCustomdxBarControl* parent = owner ? owner->Parent() : nullptr;
    return parent && parent->TWinControl::HandleAllocated() && parent->WindowHandle() == handle;
}

TdxBar* TdxBarSubMenuControl::OwnerBar() {
    TCustomdxBarControl* parent = ParentBarControl();
    return parent && IsLiveBarControl(parent) ? parent->OwnerBar() : nullptr;
}

unsigned TdxBarSubMenuControl::BehaviorOptions() {
    // The mask clears 0x200, 0x40, 0x10 and 0x02, and then 0x10 and 0x02 are set again. The net
    // effect is that 0x200 and 0x40 are off, 0x10 and 0x02 are on, and the other bits come from
    // the base: 0x241 becomes 0x13. Bit 1, which IsDetachable tests, passes through unchanged.
    return (TCustomdxBarControl::BehaviorOptions() & ~0x252u) | 0x12u;
}

bool TdxBarSubMenuControl::IsDetachable() {
    auto* subItem = dynamic_cast<TCustomdxBarSubItem*>(subItemControl_ ? subItemControl_->Item() : nullptr);
    return (BehaviorOptions() & 1u) && subItem && subItem->Detachable();
}

// Zero when the owner of the links does not offer a side strip; the offsets, the mark and the
// strip's own painting then all work as if there were none.
int TdxBarSubMenuControl::SideStripWidth() {
    auto* owner = ItemLinks() ? dynamic_cast<IdxBarSubMenuOwner*>(ItemLinks()->LinksOwner()) : nullptr;
    return owner ? owner->SubMenuSideStripWidth() : 0;
}

// Half the text height, raised to an odd number: a text height of 14 gives 7, and 16 gives 8 and
// so 9.
int TdxBarSubMenuControl::DetachCaptionHeight() {
    const int half = TextSizeOf(ActiveCanvas()) / 2;
    return half % 2 == 0 ? half + 1 : half;
}

TRect TdxBarSubMenuControl::DetachCaptionRect() {
    TRect rect = NonClientRect();
    if (TdxBarPainter* painter = ActivePainter()) painter->SubMenuDetachCaptionRect(this, rect);
    rect.Bottom = rect.Top + DetachCaptionHeight();
    return rect;
}

// The caption lies outside the client area, so the cursor is converted to window coordinates,
// counted from the window's corner, and not to client coordinates.
bool TdxBarSubMenuControl::IsOverDetachCaption() {
    if (!TWinControl::HandleAllocated()) return false;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    const TRect window = WindowRect();
    const TPoint point{cursor.X - window.Left, cursor.Y - window.Top};
    const TRect caption = DetachCaptionRect();
    return platform::PtInRect(&caption, point);
}

TRect TdxBarSubMenuControl::InnerClientRect() {
    TRect rect = ClientRect();
    TRect widths{};
    if (TdxBarPainter* painter = ActivePainter()) painter->SubMenuBorderWidths(this, widths);
    return {rect.Left + widths.Left, rect.Top + widths.Top, rect.Right - widths.Right, rect.Bottom - widths.Bottom};
}

TRect TdxBarSubMenuControl::SideStripRect() {
    const TRect& items = ItemsRect();
    return {items.Left - SideStripWidth(), items.Top, items.Left, items.Bottom};
}

// ---- Size and place --------------------------------------------------------------------------

TRect TdxBarSubMenuControl::GetBorderWidths(bool withCaption) {
    // These are the widths outside the client area: the same on all four sides, 1 without a
    // painter, with the detach caption added on top when asked for. GetItemsOffsets gives the
    // insets inside the client area, and the size of the window needs both.
    TdxBarPainter* painter = ActivePainter();
    const int w = painter ? painter->SubMenuInnerBorder() : 1;
    TRect widths{w, w, w, w};
    if (withCaption && IsDetachable() && painter) widths.Top += painter->DetachCaptionHeight(this);
    return widths;
}

TRect TdxBarSubMenuControl::GetItemsOffsets() {
    // The insets of the rows within the client area. The side strip is counted on the left here,
    // so CalcItemsArea moves the rows clear of it and SideStripRect can place it just left of
    // them.
    TRect offsets{};
    if (TdxBarPainter* painter = ActivePainter()) painter->SubMenuBorderWidths(this, offsets);
    offsets.Left += SideStripWidth();
    return offsets;
}

// Only the rows that can come into view at once are measured: a taller
// menu scrolls anyway, and rows met later widen it (WidenForRowsInView).
void TdxBarSubMenuControl::CalcItemsSize(TSize& size) {
    size = {0, 0};
    TdxBarItemLinks* links = ItemLinks();
    if (!links) return;
    const int screenHeight = WorkAreaAtPoint({showLeft_, showTop_}).Height();
    // The height is tested before a row is added, so the total may pass the screen height by the
    // last row measured. With a height of 1000 and rows of 20, the 51st row is still added and the
    // loop ends at 1020. That excess is what tells the placement that the menu does not fit.
    for (int i = std::max(topIndex_, 0); i < links->ShownCount() && size.cy <= screenHeight; ++i) {
        TdxBarItemLink* link = links->ShownLink(i);
        // Controls are made here on demand, so rows beyond the measured part may still have none;
        // the other loops over the rows test for that.
        if (!link->Control()) link->CreateControl();
        TdxBarItemControl* control = link->Control();
        if (!control) continue;
        size.cx = std::max<int>(size.cx, control->WidthWithMinimum());
        size.cy += SeparatorBefore(link) + control->HeightWithMinimum();
    }
    TdxBarPainter* painter = ActivePainter();
    if (painter && HasInlineScrollButtons() && topIndex_ > 0) size.cy += painter->SubMenuScrollButtonHeight(this);
}

bool TdxBarSubMenuControl::CorrectSize(TSize& size) {
    // Returning false tells CalcBoundsAndPosition to keep the placement it made from the measured
    // size.
    size = {0, 0};
    return false;
}

TSize TdxBarSubMenuControl::CalcSize() {
    // The recent groups are marked before measuring, because a row that starts such a group can
    // take one more pixel in SeparatorBefore.
    MarkRecentRows();
    TSize size{};
    CalcItemsSize(size);
    // A menu without rows still gets a usable window: 100 wide and about one text row high, before
    // the borders are added.
    if (size.cx == 0) size.cx = 100;
    if (size.cy <= 2) size.cy += TextSizeValue();
    if (MarkVisible()) size.cy += MarkSizeValue();
    const TRect borders = GetBorderWidths(true);
    const TRect offsets = GetItemsOffsets();
    size.cx += borders.Left + borders.Right + offsets.Left + offsets.Right;
    size.cy += borders.Top + borders.Bottom + offsets.Top + offsets.Bottom;
    return size;
}

void TdxBarSubMenuControl::CalcBoundsAndPosition(bool& flippedX, bool& flippedY) {
    flippedX = false;
    flippedY = false;
    const TSize size = CalcSize();
    TdxMenuPlacementRequest request;
    request.Left = showLeft_;
    request.Top = showTop_;
    request.Width = size.cx;
    request.Height = size.cy;
    request.OwnerWidth = ownerWidth_;
    request.OwnerHeight = ownerHeight_;
    request.Rightwards = rightwards_;
    request.Downwards = downwards_;
    request.ClipsWidth = ClipsWidthToWorkArea();
    const TRect borders = GetBorderWidths(true);
    const TRect offsets = GetItemsOffsets();
    // The height the whole window would have with a single text row, borders and insets included,
    // so it can be compared directly with the window height in the same request.
    request.RowHeight = TextSizeValue() + borders.Top + borders.Bottom + offsets.Top + offsets.Bottom;
    request.WorkArea = WorkAreaAtPoint({showLeft_, showTop_});
    TdxMenuPlacement placement = CalcMenuPlacement(request);
    TSize corrected{};
    if (!sizeLocked_ && CorrectSize(corrected)) {
        sizeLocked_ = true;
        request.Width = corrected.cx;
        request.Height = corrected.cy;
        const TdxMenuPlacement second = CalcMenuPlacement(request);
        sizeLocked_ = false;
        placement.Bounds = second.Bounds;
        placement.FlippedX = placement.FlippedX != second.FlippedX;
        placement.FlippedY = placement.FlippedY != second.FlippedY;
    }
    const TRect& b = placement.Bounds;
    SetBounds(b.Left, b.Top, b.Width(), b.Height());
    flippedX = placement.FlippedX;
    flippedY = placement.FlippedY;
}

// ---- Metrics and layout -------------------------------------------------------------------

int TdxBarSubMenuControl::TextHeight() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->SubMenuTextSize(ActiveCanvas()) : TextSizeOf(ActiveCanvas()) + 6;
}

void TdxBarSubMenuControl::CalcMetrics() {
    TCustomdxBarControl::CalcMetrics();
    TdxBarPainter* painter = ActivePainter();
    if (!painter) return;
    int arrow = 0;
    int mark = 0;
    painter->CalcSubMenuMetrics(ActiveCanvas(), TextSizeValue(), arrow, mark);
    SetMarkSize(mark);
    SetMenuArrowWidth(arrow);
}

void TdxBarSubMenuControl::CalcItemsArea() {
    const TRect client = ClientRect();
    const TRect offsets = GetItemsOffsets();
    // The expand mark's extent is taken off the bottom, so the rows are arranged above it and do
    // not run beneath it.
    SetItemsRect({client.Left + offsets.Left, client.Top + offsets.Top, client.Right - offsets.Right,
                  client.Bottom - offsets.Bottom - MarkExtent()});
}

// The order matters. The group marks affect the gaps between rows, so they are set before the rows
// are arranged, and the view info reads the arranged rectangles, so it is rebuilt last.
void TdxBarSubMenuControl::CalcLayout() {
    TCustomdxBarControl::CalcLayout();
    MarkRecentRows();
    ArrangeItems(1, topIndex_);
    RebuildViewInfo();
}

bool TdxBarSubMenuControl::HasInlineScrollButtons() {
    TdxBarPainter* painter = ActivePainter();
    return painter && painter->SubMenuInlineScrollButtons();
}

// Inline scroll buttons take room from the rows, while the other kind lies over them and leaves
// the visible area as it is. The upper button can be allowed for beforehand, because topIndex_
// already tells whether it is needed.
void TdxBarSubMenuControl::BeforeArrange() {
    if (!HasInlineScrollButtons()) return;
    TdxBarPainter* painter = ActivePainter();
    TRect visible = VisibleItemsRect();
    if (CanScrollUp()) visible.Top += painter->SubMenuScrollButtonHeight(this);
    SetVisibleItemsRect(visible);
}

void TdxBarSubMenuControl::AfterArrange() {
    // Whether the lower button is needed is known only once the rows have been arranged. Its room
    // is then taken from the bottom of the items area: with a bottom of 300 and a button of 16,
    // the rows end at 284. The old rectangles must be cleared before the second pass, since
    // VisibleRowCount stops at a bottom of 0 and would go on counting rows that no longer fit.
    if (!HasInlineScrollButtons() || !CanScrollDown()) return;
    TdxBarPainter* painter = ActivePainter();
    TRect visible = VisibleItemsRect();
    visible.Bottom = ItemsRect().Bottom - painter->SubMenuScrollButtonHeight(this);
    SetVisibleItemsRect(visible);
    // The rows under the lower button are laid out again without it.
    if (ItemLinks()) ItemLinks()->ClearItemRects();
    int bottom = 0;
    if (ItemLinks()) ArrangeItemsInColumn(topIndex_, bottom);
}

bool TdxBarSubMenuControl::ShowsPartialLastItem(const TRect& rect) {
    TdxBarPainter* painter = ActivePainter();
    if (!painter) return false;
    TRect lower;
    painter->SubMenuScrollButtonRect(this, true, lower);
    // A row that does not fit whole is still shown if it begins above the lower scroll button; one
    // that begins at or below the button's top would be hidden by it anyway.
    return rect.Top < lower.Top;
}

int TdxBarSubMenuControl::SeparatorSize() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->SubMenuGroupGap(this) : 0;
}

int TdxBarSubMenuControl::PainterIndent() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->SubMenuFrameTotal(this, false) : 0;
}

int TdxBarSubMenuControl::ControlTextHeight(TdxBarItemControl* control) {
    const int height = TCustomdxBarControl::ControlTextHeight(control);
    TdxBarItemLinks* links = ItemLinks();
    if (!control || !links || control->GetMenuItemSize() != misLarge) return height;
    // Large rows hold several lines: a height of 20 becomes 50 with descriptions and 40 without.
    // Multiplying before dividing keeps the half line, so 21 gives 52 and not 42.
    return links->OptionShowDescriptions() ? height * 5 / 2 : height * 2;
}

// A parent menu or bar decides first, so a whole chain of menus edits in one font. A popup menu's
// own font counts only if it is set to use one.
platform::TFont* TdxBarSubMenuControl::EditFont() {
    TCustomdxBarControl* parent = ParentBarControl();
    if (parent && IsLiveBarControl(parent)) return parent->EditFont();
    TdxBarCustomPopupMenu* menu = PopupMenu();
    if (menu && menu->UseOwnFont()) return menu->Font();
    return TCustomdxBarControl::EditFont();
}

TdxBarCustomPopupMenu* TdxBarSubMenuControl::PopupMenu() const {
    return ItemLinks() ? dynamic_cast<TdxBarCustomPopupMenu*>(ItemLinks()->LinksOwner()) : nullptr;
}

// The font comes from the live parent, else from the popup menu, else from the manager.
// CreateHandle calls this before the metrics are computed, as the row heights depend on it.
void TdxBarSubMenuControl::ApplyFont() {
    TCustomdxBarControl* parent = ParentBarControl();
    if (parent && IsLiveBarControl(parent)) Font()->Assign(parent->Font());
    else if (TdxBarCustomPopupMenu* menu = PopupMenu()) Font()->Assign(menu->Font());
    else if (BarManager()) Font()->Assign(BarManager()->Font());
}

TRect TdxBarSubMenuControl::TrackingBounds() {
    TRect rect = TCustomdxBarControl::TrackingBounds();
    // The frame is added without the detach caption, so a cursor on the border still counts as
    // within the menu while the caption above it does not.
    const TRect borders = GetBorderWidths(false);
    return {rect.Left - borders.Left, rect.Top - borders.Top, rect.Right + borders.Right, rect.Bottom + borders.Bottom};
}

// The space reserved above a row: one pixel where a recent group begins, if the painter asks for
// it, plus the group gap for a link that begins a group. The top row and a row just under a
// covering scroll button get no group gap, to match the separators of the view info.
int TdxBarSubMenuControl::SeparatorBefore(TdxBarItemLink* link) {
    if (!link || !ItemLinks()) return 0;
    int size = 0;
    TdxBarItemControl* control = link->Control();
    TdxBarPainter* painter = ActivePainter();
    if (control && control->StartsRecentGroup() && painter && painter->SubMenuOffsetsRecentGroup()) size = 1;
    const int index = link->ShownIndex();
    if (link->BeginGroup() && index != topIndex_ && !(CanScrollUp() && !HasInlineScrollButtons() && index == topIndex_ + 1))
        size += SeparatorSize();
    return size;
}

TRect TdxBarSubMenuControl::ControlHitBounds(TdxBarItemControl* control, bool withSeparator) {
    TRect rect = TCustomdxBarControl::ControlHitBounds(control, withSeparator);
    if (!control) return rect;
    TdxBarPainter* painter = ActivePainter();
    // The row's area is stretched upward over the same space that SeparatorBefore reserved.
    // InvalidateControl uses this, so the separator is repainted together with its row.
    if (control->StartsRecentGroup() && painter && painter->SubMenuOffsetsRecentGroup()) --rect.Top;
    TdxBarItemLink* link = control->ItemLink();
    const int index = link ? link->ShownIndex() : -1;
    if (withSeparator && link && link->BeginGroup() && index != topIndex_ &&
        !(CanScrollUp() && !HasInlineScrollButtons() && index == topIndex_ + 1))
        rect.Top -= SeparatorSize();
    return rect;
}

void TdxBarSubMenuControl::UpdateLayout(bool recreate) {
    TCustomdxBarControl::UpdateLayout(recreate);
    if (!TWinControl::HandleAllocated()) return;
    const bool wasVisible = platform::IsWindowVisible(WindowHandle());
    ApplyRecentVisibility();
    bool flippedX = false;
    bool flippedY = false;
    CalcBoundsAndPosition(flippedX, flippedY);
    CalcLayout();
    // When rows were removed or the window grew, a scrolled menu may be left with empty space at
    // its end. The loop scrolls back until the rows overflow, and one step forward undoes the last
    // move. With 10 rows, room for 6 and top index 7, it goes back to 3, where the last row no
    // longer fits, and settles on 4, which shows rows 4 to 9.
    if (CanScrollUp() && !CanScrollDown()) {
        while (!CanScrollDown() && topIndex_ > 0) {
            SetTopIndex(topIndex_ - 1);
            CalcLayout();
        }
        if (CanScrollDown()) {
            SetTopIndex(topIndex_ + 1);
            CalcLayout();
        }
    }
    // Showing the window again runs the OnPopup handler, which may free this menu, so the token is
    // tested before the repaint.
    std::weak_ptr<void> alive = LifeToken();
    if (wasVisible) ShowPopupWindow();
    if (alive.expired()) return;
    Invalidate();
}

// ---- Opening ------------------------------------------------------------------------------

void TdxBarSubMenuControl::ShowPopupWindow() {
    std::weak_ptr<void> alive = LifeToken();
    // The handler runs before the animation is chosen and before the window is made, so rows it
    // adds or removes are counted in both. It may also close the menu, hence the test after it.
    if (OnPopup) OnPopup(this);
    if (alive.expired()) return;
    TCustomdxBarControl* root = this;
    while (root->ParentBarControl() && IsLiveBarControl(root->ParentBarControl())) root = root->ParentBarControl();
    // The root of the chain decides the kind of animation, so all menus of one chain open alike
    // even if a sub menu belongs to another manager.
    TdxBarManager* rootManager = root->BarManager() ? root->BarManager() : BarManager();
    TdxBarMenuAnimations kind = rootManager ? rootManager->MenuAnimations() : maNone;
    if (kind == maRandom) {
        // The pick runs from 0 to 99: 0 to 32 unfolds, 33 to 65 slides and 66 to 99 fades.
        const int pick = RandomBelow(100);
        kind = pick < 33 ? maUnfold : pick < 66 ? maSlide : maFade;
    }
    animationKind_ = kind;
    TdxBarManager* manager = BarManager();
    const bool animates = showAnimation_ && ItemLinks() && ItemLinks()->Count() > 0 &&
                          !(manager && manager->IsCustomizingOrDesigning());
    // These two flags must be set before HandleNeeded, because CreateHandle reads showAnimation_
    // to prepare the frames. Unfolding and sliding use those frames, while fading is left to the
    // system call in ShowMenuWindow, so at most one of the flags is true.
    showAnimation_ = animates && kind != maNone && kind != maFade;
    fades_ = animates && kind == maFade;
    HandleNeeded();
    if (alive.expired()) return;
    // After ExpandMenu the window usually exists already, so CreateHandle does not run and
    // prepares no animation. It is prepared here instead, with the flips that the expansion
    // stored.
    if (expandPending_) {
        expandPending_ = false;
        if (showAnimation_) StartAnimation(expandFlips_.first, expandFlips_.second);
    }
    ShowMenuWindow();
}

void TdxBarSubMenuControl::ShowMenuWindow() {
    if (!TWinControl::HandleAllocated()) return;
    // The animation shows the window with its first frame.
    if (animation_ && !animation_->Started()) {
        animation_->Start();
        return;
    }
    // The blend lasts 150 milliseconds. If the system lacks the function, or the call fails,
    // control falls through to the plain showing below.
    if (fades_ && platform::IsOptionalFunctionPresent("AnimateWindow")) {
        DispatchPendingPaints();
        if (platform::AnimateWindow(WindowHandle(), 150, platform::AW_BLEND)) return;
    }
    // The window is shown where it is, with its size and order kept, and without activation, so
    // the owner keeps its active state.
    platform::SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                           platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_NOZORDER |
                               platform::SWP_NOACTIVATE | platform::SWP_SHOWWINDOW);
    DispatchPendingPaints();
}

// ---- Recently used rows ------------------------------------------------------------------------

bool TdxBarSubMenuControl::RecentItemsMode() {
    TdxBarItemLinks* links = ItemLinks();
    return links && links->RecentFilterActive() && BarManager() && BarManager()->MenusShowRecentItemsFirst();
}

// A limit of -1 shows all rows. Otherwise the rows end at the recent cutoff, and MarkVisible then
// finds fewer shown rows than showable ones and turns the expand mark on.
void TdxBarSubMenuControl::ApplyRecentVisibility() {
    TdxBarItemLinks* links = ItemLinks();
    if (!links) return;
    if (!RecentItemsMode() || MenusExpanded()) links->SetShownLimit(-1);
    else links->SetShownLimit(links->RecentCutoff());
}

bool TdxBarSubMenuControl::MarkVisible() {
    TdxBarItemLinks* links = ItemLinks();
    return links && RecentItemsMode() && links->ShownCount() < links->ShowableCount();
}

void TdxBarSubMenuControl::MarkRecentRows() {
    TdxBarItemLinks* links = ItemLinks();
    if (!links) return;
    // A negative cutoff means there is no division, and all links count as recent. With a cutoff
    // of 3, recent indexes 0 to 2 are recent and 3 upward are not, but rows are marked so only in
    // an expanded menu.
    const int cutoff = links->RecentCutoff();
    const int recent = cutoff < 0 ? links->Count() : cutoff;
    const bool expanded = MenusExpanded() && RecentItemsMode();
    bool previousNonRecent = false;
    for (int i = std::max(topIndex_, 0); i < links->ShownCount(); ++i) {
        TdxBarItemLink* link = links->ShownLink(i);
        TdxBarItemControl* control = link->Control();
        if (!control) continue;
        const bool nonRecent = expanded && link->RecentIndex() >= recent;
        const bool first = i == std::max(topIndex_, 0);
        control->SetNonRecent(nonRecent);
        // A group begins where the state differs from that of the row above: for recent,
        // non-recent, non-recent, recent, the second and fourth rows begin one. The top row has no
        // row above it and begins a group only when it is non-recent and the menu can be detached.
        control->SetStartsRecentGroup(expanded && (first ? IsDetachable() && nonRecent : nonRecent != previousNonRecent));
        previousNonRecent = nonRecent;
    }
}

TRect TdxBarSubMenuControl::MarkRect() {
    TdxBarPainter* painter = ActivePainter();
    const int border = painter ? painter->SubMenuBorderWidth() : 1;
    const TRect client = ClientRect();
    // The mark lies along the bottom inside the border and starts to the right of the side strip.
    // The top is filled in afterwards, counted up from the bottom by the mark's size.
    TRect rect{client.Left + border + SideStripWidth(), 0, client.Right - border, client.Bottom - border};
    rect.Top = rect.Bottom - MarkSizeValue();
    return rect;
}

void TdxBarSubMenuControl::KillExpandTimer() {
    if (expandTimer_ && TWinControl::HandleAllocated()) platform::KillTimer(WindowHandle(), expandTimer_);
    expandTimer_ = 0;
}

void TdxBarSubMenuControl::StartExpandTimer(std::uintptr_t id, unsigned ms) {
    // The running timer is killed first, so the menu has at most one expand timer, whichever of
    // the two ids it was started with.
    KillExpandTimer();
    if (!TWinControl::HandleAllocated()) return;
    expandTimer_ = platform::SetTimer(WindowHandle(), id, ms);
    if (expandTimer_) expandTimer_ = id;
}

void TdxBarSubMenuControl::SetMarkState(int state) {
    if (IsCustomizing() || !RecentItemsMode()) return;
    TdxBarItemControl* selected = SelectedControl();
    // While the selected row has an active window of its own, such as an editor, the mark does not
    // become hot under the cursor.
    if (state == msHot && selected && selected->IsWindowed() && selected->Active()) state = msNormal;
    if (state == MarkStateValue()) return;
    SetMarkStateField(state);
    std::weak_ptr<void> alive = LifeToken();
    if (state == msExpanded) {
        ExpandMenu();
        if (alive.expired()) return;
    } else {
        InvalidatePaintRect(MarkRect());
    }
    TdxBarManager* manager = BarManager();
    if (!manager) return;
    // Two ways to react to a hot mark. With the delay option a timer is started, slightly shorter
    // if a hint is already on screen; without it the mark shows a hint instead. After an expansion
    // the state is back to normal by now, so the timer is stopped or the hint hidden.
    if (manager->ShowFullMenusAfterDelay()) {
        KillExpandTimer();
        if (MarkStateValue() == msHot && CursorOverMark()) {
            StartExpandTimer(smtExpand, BarSeams().IsHintWindowShowing() ? 900 : 1000);
        }
    } else if (MarkStateValue() == msHot) {
        manager->ActivateHint(true, foundation::ResolveResString(dxSBAR_EXPAND), this);
    } else {
        manager->HideHint();
    }
}

void TdxBarSubMenuControl::ExpandMenu() {
    // With no hidden rows, or no window, the state goes back to normal. If it stayed expanded,
    // SetMarkState would take the next request for a repeat and ignore it.
    if (!MarkVisible() || !TWinControl::HandleAllocated()) {
        SetMarkStateField(msNormal);
        return;
    }
    // This must precede ApplyRecentVisibility, which lifts the limit on shown rows because of it.
    SetMenusExpanded(true);
    showAnimation_ = true;
    // Tells DestroyWnd that a window lost during the rebuild does not mean the menu is closing.
    expanding_ = true;
    std::weak_ptr<void> alive = LifeToken();
    // The rows are made again in full at the window's show position.
    TdxBarItemLink* selected = SelectedLink();
    KillExpandTimer();
    // The controls go before the limit changes and are made anew after it, so any control pointer
    // held from before is dead. The selected link was noted for this reason: it lasts longer than
    // its control.
    DestroyControls();
    ApplyRecentVisibility();
    CreateControls();
    SetMarkStateField(msNormal);
    topIndex_ = -1;
    SetTopIndex(0);
    bool flippedX = false;
    bool flippedY = false;
    CalcBoundsAndPosition(flippedX, flippedY);
    CalcLayout();
    expanding_ = false;
    // The grown window opens again as the menu's animation kind allows.
    if (animation_ && animation_->Done()) animation_.reset();
    expandFlips_ = {flippedX, flippedY};
    expandPending_ = true;
    ShowPopupWindow();
    if (alive.expired()) return;
    expandPending_ = false;
    Invalidate();
    // The OnPopup handler may have removed the link, so its pointer is looked up among the links
    // before it is used. The focus then goes to the new control of the same row.
    if (selected && ItemLinks() && ItemLinks()->IndexOfLink(selected) >= 0 && selected->Control())
        FocusControl(selected->Control());
}

void TdxBarSubMenuControl::ApplyActiveState(bool active) {
    std::weak_ptr<void> alive = LifeToken();
    TCustomdxBarControl::ApplyActiveState(active);
    if (alive.expired() || !active) return;
    TdxBarManager* manager = BarManager();
    // An active menu that still hides rows opens in full by itself after four seconds, unless a
    // later selection or a hot mark replaces the timer.
    if (RecentItemsMode() && !MenusExpanded() && manager && manager->ShowFullMenusAfterDelay())
        StartExpandTimer(smtExpand, 4000);
}

void TdxBarSubMenuControl::ChangeSelectedControl(TdxBarItemControl* control) {
    std::weak_ptr<void> alive = LifeToken();
    // How the control was selected is read before the base class makes the change. A row reached
    // by the keyboard is scrolled into view, while one under the mouse is not, so the rows do not
    // move beneath the cursor.
    const bool byMouse = control && control->SelectedByMouse();
    TCustomdxBarControl::ChangeSelectedControl(control);
    if (alive.expired()) return;
    if (control && !byMouse) PrepareItemLinks(control);
    TdxBarManager* manager = BarManager();
    // A change of selection starts the four second wait again, so the mark does not act while the
    // user moves through the rows. A hot mark has a timer of its own, which is left running.
    if (MarkStateValue() != msHot) {
        KillExpandTimer();
        if (RecentItemsMode() && !MenusExpanded() && manager && manager->ShowFullMenusAfterDelay() && Active())
            StartExpandTimer(smtShowMark, 4000);
    }
}

void TdxBarSubMenuControl::SelectByAccelerator(TdxBarItemControl* control, bool ambiguous) {
    TdxBarItemLink* link = control ? control->ItemLink() : nullptr;
    TdxBarManager* manager = BarManager();
    // A shown index below zero means the row is hidden beyond the recent limit. The menu is
    // expanded so that the row can be selected, except when several rows share the accelerator and
    // this one would close the menus on a click.
    if (link && ItemLinks() && link->ShownIndex() < 0 && manager && manager->RealStyle() != brsStandard &&
        (!ambiguous || !control->ClosesMenusOnClick())) {
        SetMarkState(msExpanded);
        // The expansion makes new controls, so the row's control is taken again from its link.
        control = link->Control();
    }
    TCustomdxBarControl::SelectByAccelerator(control, ambiguous);
}

// ---- Scrolling -------------------------------------------------------------------------------

void TdxBarSubMenuControl::SetTopIndex(int index) {
    // Only the lower end is limited here; callers keep the index from passing the last row.
    index = std::max(index, 0);
    if (index == topIndex_) return;
    topIndex_ = index;
    // The rows move now, so that their pictures follow them before the
    // next paint.
    if (TWinControl::HandleAllocated() && !painting_) {
        CalcLayout();
        WidenForRowsInView();
    }
    InvalidateItems();
}

void TdxBarSubMenuControl::WidenForRowsInView() {
    TdxBarItemLinks* links = ItemLinks();
    if (!links) return;
    // The window grows when a wider row scrolls into view but does not shrink again. With rows 150
    // wide and 190 needed, a window of 170 becomes 210. If its left edge is at 1800 and the work
    // area ends at 1920, it moves left to 1710 so that it stays on the screen.
    int needed = 0;
    const int last = std::min(LastVisibleIndex(), links->ShownCount() - 1);
    for (int i = std::max(FirstVisibleIndex(), 0); i <= last; ++i)
        if (TdxBarItemControl* control = links->ShownLink(i)->Control())
            needed = std::max(needed, control->WidthWithMinimum());
    const int extra = needed - VisibleItemsRect().Width();
    if (extra <= 0) return;
    const TRect bounds = WindowRect();
    const TRect area = WorkAreaAtPoint({bounds.Left, bounds.Top});
    const int width = std::min(bounds.Width() + extra, area.Width());
    const int left = std::max(std::min<int>(bounds.Left, area.Right - width), area.Left);
    SetBounds(left, bounds.Top, width, bounds.Height());
    CalcLayout();
}

void TdxBarSubMenuControl::InvalidateItems() {
    if (painting_ || !TWinControl::HandleAllocated()) return;
    const TRect& items = ItemsRect();
    platform::InvalidateRect(WindowHandle(), &items, false);
}

bool TdxBarSubMenuControl::CanScrollDown() {
    TdxBarItemLinks* links = ItemLinks();
    if (!links || links->ShownCount() == 0) return false;
    // Two cases: some rows after the top were not laid out at all, or the last one was but is cut
    // by the lower edge. With 12 rows, top index 4 and 5 laid out, 5 is less than 8, so there is
    // more below.
    if (VisibleRowCount() < links->ShownCount() - topIndex_) return true;
    const TRect& last = links->ShownLink(links->ShownCount() - 1)->ItemRect();
    return last.Bottom > ItemsRect().Bottom;
}

int TdxBarSubMenuControl::VisibleRowCount() {
    TdxBarItemLinks* links = ItemLinks();
    if (!links) return 0;
    // A link of a kind that has no control takes no row but keeps its
    // index: the rows after it still count.
    int count = 0;
    for (int i = std::max(topIndex_, 0); i < links->ShownCount(); ++i) {
        TdxBarItemLink* link = links->ShownLink(i);
        // A bottom of 0 marks a row the layout did not reach, so the count stops there.
        if (link->Control() && link->ItemRect().Bottom == 0) break;
        ++count;
    }
    return count;
}

int TdxBarSubMenuControl::FirstVisibleIndex() {
    // A scroll button that is not inline lies over the top row, so the first row in clear view is
    // the one after it.
    return topIndex_ + (!HasInlineScrollButtons() && CanScrollUp() ? 1 : 0);
}

int TdxBarSubMenuControl::LastVisibleIndex() {
    const int n = std::max(VisibleRowCount(), 1);
    if (HasInlineScrollButtons()) return topIndex_ + n - 1;
    // With top index 2 and 6 rows laid out, the rows are 2 to 7. A lower button covering the last
    // one gives 6, and without a button the answer is 7. Inline buttons cover no row, so that case
    // gives 7 directly.
    return topIndex_ + n - 2 + (CanScrollDown() ? 0 : 1);
}

TdxBarItemControl* TdxBarSubMenuControl::LastVisibleControl() {
    TdxBarItemLinks* links = ItemLinks();
    // Counts the last row laid out even if a scroll button covers it, unlike LastVisibleIndex. The
    // painting needs it to find where the rows end.
    const int index = topIndex_ + std::max(VisibleRowCount(), 1) - 1;
    return links && index >= 0 && index < links->ShownCount() ? links->ShownLink(index)->Control() : nullptr;
}

int TdxBarSubMenuControl::RowIndexOf(TdxBarItemControl* control) {
    return control && control->ItemLink() ? control->ItemLink()->ShownIndex() : -1;
}

// A row taller than the visible rows never fits: the walk stops with it on
// top, and each direction makes one pass at most.
void TdxBarSubMenuControl::PrepareItemLinks(TdxBarItemControl* control) {
    TdxBarItemLinks* links = ItemLinks();
    const int index = RowIndexOf(control);
    if (!links || index < 0 || !TWinControl::HandleAllocated()) return;
    // The two tests are functions because every scroll step moves the rows, so the answer must be
    // worked out again. A row outside the layout has an empty rectangle, and then its index alone
    // decides.
    const auto above = [&] {
        const TRect& rect = control->ItemBounds();
        return index < FirstVisibleIndex() || (!platform::IsRectEmpty(&rect) && rect.Top < VisibleItemsRect().Top);
    };
    const auto below = [&] {
        const TRect& rect = control->ItemBounds();
        return index > LastVisibleIndex() ||
               (topIndex_ < links->ShownCount() - 1 && !platform::IsRectEmpty(&rect) &&
                rect.Bottom > VisibleItemsRect().Bottom);
    };
    // The tests read row rectangles, so these are brought up to date before the direction is
    // chosen.
    CalcLayout();
    if (CanScrollUp() && above()) {
        while (topIndex_ > 0 && above()) {
            SetTopIndex(topIndex_ - 1);
            CalcLayout();
        }
    } else if (CanScrollDown() && below()) {
        while (CanScrollDown() && below() && topIndex_ < index) {
            SetTopIndex(topIndex_ + 1);
            CalcLayout();
        }
    }
    InvalidateItems();
}

void TdxBarSubMenuControl::StopScrolling() {
    if (!scrollTimer_) return;
    if (TWinControl::HandleAllocated()) KillTimerAndClear(WindowHandle(), scrollTimer_);
    scrollTimer_ = 0;
    ForgetLastMousePos();
}

unsigned TdxBarSubMenuControl::ScrollInterval() { return HasInlineScrollButtons() ? 200 : 80; }

TRect TdxBarSubMenuControl::ScrollButtonRect(bool bottom) {
    TRect rect{};
    if (TdxBarPainter* painter = ActivePainter()) painter->SubMenuScrollButtonRect(this, bottom, rect);
    return rect;
}

bool TdxBarSubMenuControl::OverScrollButton(TPoint client, bool& bottom) {
    // A button counts only while the menu can scroll its way, since it is not painted otherwise.
    // The output is written only when a button is hit, so callers must check the result first.
    for (bool lower : {false, true}) {
        if (lower ? !CanScrollDown() : !CanScrollUp()) continue;
        const TRect rect = ScrollButtonRect(lower);
        if (platform::PtInRect(&rect, client)) {
            bottom = lower;
            return true;
        }
    }
    return false;
}

// ---- Painting ---------------------------------------------------------------------------------

platform::HBRUSH TdxBarSubMenuControl::BackgroundBrushOfWindow() {
    TdxBarPainter* painter = ActivePainter();
    platform::HBRUSH brush = nullptr;
    if (painter && painter->SubMenuBackBrushOf(this, brush)) return brush;
    return TCustomdxBarControl::BackgroundBrushOfWindow();
}

void TdxBarSubMenuControl::FillBackground(platform::HDC dc, const TRect& rect, platform::HBRUSH brush,
                                          platform::TColor color) {
    // A given brush or a real colour is filled by the base class. With neither, the menu's own
    // background is drawn, so an item without a colour blends in with the menu.
    if (brush || (color != dxNoColor && color != platform::clNone)) {
        TCustomdxBarControl::FillBackground(dc, rect, brush, color);
        return;
    }
    DrawBackground(dc, rect, false, platform::clNone);
}

platform::HBRUSH TdxBarSubMenuControl::LightBrush() { return lightBrush_ ? lightBrush_ : BackgroundBrush(); }

platform::TBitmap* TdxBarSubMenuControl::BackgroundBitmap() {
    TdxBarCustomPopupMenu* menu = PopupMenu();
    // A popup menu's own picture comes before the manager's. An empty bitmap counts as none, so
    // the result is either null or something that can be drawn.
    if (menu && !menu->BackgroundBitmap()->Empty()) return menu->BackgroundBitmap();
    TdxBarManager* manager = BarManager();
    platform::TBitmap* bitmap = manager && manager->Backgrounds() ? manager->Backgrounds()->SubMenu() : nullptr;
    return bitmap && !bitmap->Empty() ? bitmap : nullptr;
}

bool TdxBarSubMenuControl::HasCustomBackground() {
    if (BackgroundBitmap()) return true;
    TdxBarPainter* painter = ActivePainter();
    return painter && painter->OwnsBarNonClient();
}

// The row a scroll button lies over when the buttons are not inline, else
// the first or last row in view.
IdxBarPaintItem* TdxBarSubMenuControl::EdgeVisibleItem(bool last, TRect& rect) {
    TdxBarItemLinks* links = ItemLinks();
    int index = last ? LastVisibleIndex() : FirstVisibleIndex();
    // Without inline buttons the index is worked out from topIndex_ and includes the covered rows,
    // which FirstVisibleIndex and LastVisibleIndex leave out: for top index 2 and 6 rows, 2 and 7.
    if (!HasInlineScrollButtons()) index = last ? topIndex_ + std::max(VisibleRowCount(), 1) - 1 : topIndex_;
    if (!links || index < 0 || index >= links->ShownCount()) return nullptr;
    TdxBarItemControl* control = links->ShownLink(index)->Control();
    if (!control) return nullptr;
    rect = control->ItemBounds();
    return control;
}

void TdxBarSubMenuControl::InvalidatePaintRect(const TRect& rect) {
    if (!painting_ && TWinControl::HandleAllocated()) platform::InvalidateRect(WindowHandle(), &rect, false);
}

void TdxBarSubMenuControl::InvalidateControl(TdxBarItemControl* control) {
    if (painting_ || !control || !TWinControl::HandleAllocated() || !CanPaintItem(control)) return;
    TRect rect = ControlHitBounds(control, true);
    platform::InvalidateRect(WindowHandle(), &rect, false);
}

void TdxBarSubMenuControl::DrawBackground(platform::HDC dc, const TRect& rect, bool windowCoordinates,
                                          platform::TColor color) {
    (void)windowCoordinates;
    TdxBarPainter* painter = ActivePainter();
    if (!painter) return;
    platform::TCanvas* canvas = ActiveCanvas();
    // Saving and restoring the device context confines the clipping to this one fill.
    const int saved = platform::SaveDC(dc);
    platform::IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (dc == canvas->Handle()) {
        painter->FillSubMenuBackground(this, canvas, rect, BackgroundBrushOfWindow(), color);
    } else {
        // A foreign device context is wrapped in a temporary canvas. The handle is taken out again
        // before the canvas is destroyed, as it belongs to the caller.
        platform::TCanvas other;
        other.SetHandle(dc);
        painter->FillSubMenuBackground(this, &other, rect, BackgroundBrushOfWindow(), color);
        other.SetHandle(nullptr);
    }
    platform::RestoreDC(dc, saved);
}

TRect TdxBarSubMenuControl::GroupSeparatorRect(IdxBarPaintItem* item) {
    auto* control = dynamic_cast<TdxBarItemControl*>(item);
    return control && SubMenuViewInfo() ? SubMenuViewInfo()->SeparatorOf(control) : TRect{};
}

void TdxBarSubMenuControl::DrawControl(TdxBarItemControl* control, platform::TCanvas* canvas, const TRect& rect) {
    if (platform::IsRectEmpty(&rect)) return;
    TdxBarPainter* painter = ActivePainter();
    const TRect separator = SubMenuViewInfo() ? SubMenuViewInfo()->SeparatorOf(control) : TRect{};
    if (painter && !platform::IsRectEmpty(&separator)) painter->PaintMenuSeparator(this, control, canvas, separator);
    if (painter) painter->PaintMenuItemFrame(this, control, rect);
    TCustomdxBarControl::DrawControl(control, canvas, rect);
}

void TdxBarSubMenuControl::PaintItems() {
    TdxBarItemLinks* links = ItemLinks();
    if (links) {
        const int first = FirstVisibleIndex();
        const int last = LastVisibleIndex();
        // The loop covers all shown rows and not just those in view, so that rows scrolled out of
        // sight lose the mark they had from an earlier paint.
        for (int i = 0; i < links->ShownCount(); ++i)
            if (TdxBarItemControl* control = links->ShownLink(i)->Control()) {
                control->SetInView(i >= first && i <= last);
                control->SetLastInRow(false);
            }
    }
    TCustomdxBarControl::PaintItems();
    if (ViewInfo() && !ViewInfo()->Items().empty()) ViewInfo()->Items().back()->SetLastInRow(true);
}

bool TdxBarSubMenuControl::IsAnimating() const { return animation_ && !animation_->Done(); }

// The opening grows from the owner's side: leftward when opening leftward
// unflipped or rightward flipped, upward likewise.
void TdxBarSubMenuControl::StartAnimation(bool flippedX, bool flippedY) {
    if (animation_ || (animationKind_ != maUnfold && animationKind_ != maSlide)) return;
    // The comparison yields the direction actually taken: a menu meant to open rightwards and not
    // flipped gives false, rightwards but flipped gives true for leftward, and the vertical axis
    // works the same way.
    const TdxBarAnimationParams params = MakeAnimationParams(animationKind_, WindowRect(), ClientWidth(),
                                                             ClientHeight(), rightwards_ == flippedX,
                                                             downwards_ == flippedY);
    animation_ = std::make_unique<TdxBarAnimationThread>(this, params);
    // A shown menu that animates again (its rows expand) loses its shadow
    // until the last frame.
    if (shadow_) shadow_->SetVisible(false);
}

void TdxBarSubMenuControl::FinishAnimation() {
    if (IsAnimating()) animation_->Stop(true);
}

void TdxBarSubMenuControl::AnimationFinished() {
    // The flag is used up with one opening, so a window made again later does not animate unless
    // ShowPopupWindow or ExpandMenu asks for it.
    showAnimation_ = false;
    if (!TWinControl::HandleAllocated() || destroyingWindow_ || !animation_) return;
    const TdxBarAnimationParams& p = animation_->Params();
    // The frames changed the window's place and size, so the real ones are put back from the
    // stored parameters. Paint draws nothing while the animation runs, which is why a full
    // repaint, frame included, follows.
    platform::SetWindowPos(WindowHandle(), nullptr, p.RealLeft, p.RealTop, p.BorderWidth + p.ClientWidth,
                           p.BorderHeight + p.ClientHeight,
                           platform::SWP_SHOWWINDOW | platform::SWP_FRAMECHANGED | platform::SWP_NOACTIVATE |
                               platform::SWP_NOZORDER);
    platform::RedrawWindow(WindowHandle(), nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_FRAME | platform::RDW_UPDATENOW);
    // The frames are over: the shadow joins the window at its place.
    UpdateShadow();
    shadow_->SetVisible(PainterWantsShadow() && platform::IsWindowVisible(WindowHandle()));
}

// ---- Shadow ----------------------------------------------------------------------------------

bool TdxBarSubMenuControl::ShadowVisible() {
    // The shadow is held back during the opening and the teardown, when the window is not at its
    // final place or is about to go.
    return PainterWantsShadow() && !IsAnimating() && !destroyingWindow_ && TWinControl::HandleAllocated() &&
           platform::IsWindowVisible(WindowHandle());
}

void TdxBarSubMenuControl::UpdateShadow() {
    if (shadow_) shadow_->SetRects(TouchesOwnerBounds() ? OwnerBounds() : TRect{}, WindowRect());
}

// A hidden shadow is not rebuilt (each frame of an opening moves and sizes
// the window); it takes the window's place when it shows.
void TdxBarSubMenuControl::WindowPosChanged(platform::TMessage& message) {
    TCustomdxBarControl::WindowPosChanged(message);
    if (!shadow_) return;
    const auto* pos = reinterpret_cast<const platform::WINDOWPOS*>(message.LParam);
    const unsigned fixed = platform::SWP_NOMOVE | platform::SWP_NOSIZE;
    const bool visible = ShadowVisible();
    // Both flags set together mean the window neither moved nor changed size, and a visible shadow
    // then needs no new rectangles. If the position data is absent, a change is assumed.
    if (visible && (!shadow_->Visible() || !pos || (pos->flags & fixed) != fixed)) UpdateShadow();
    shadow_->SetVisible(visible);
}

void TdxBarSubMenuControl::PaintClientInto(platform::HDC dc) {
    ApplyCanvasFont();
    PaintWindow(dc);
}

void TdxBarSubMenuControl::Paint() {
    // While frames are running the animation draws the window, and a window being torn down has
    // nothing more to show.
    if (destroyingWindow_ || IsAnimating() || HasState(bcsInDestruction | bcsDestroyed)) return;
    // The layout made while painting moves rows without asking for more
    // paints.
    painting_ = true;
    // The flag must be cleared even if painting throws. If it stayed set, SetTopIndex would no
    // longer lay out the rows and the Invalidate methods of this class would do nothing.
    try {
        TCustomdxBarControl::Paint();
    } catch (...) {
        painting_ = false;
        throw;
    }
    painting_ = false;
}

void TdxBarSubMenuControl::DrawContents() {
    platform::TCanvas* canvas = ActiveCanvas();
    platform::HDC dc = canvas->Handle();
    const int saved = platform::SaveDC(dc);
    // The clipping region is dropped so that the border and the strip are painted in full.
    // RestoreDC brings it back on both ways out, also when painting throws.
    platform::SelectClipRgn(dc, nullptr);
    try {
        if (TdxBarPainter* painter = ActivePainter())
            painter->PaintSubMenuClientBorder(this, dc, ClientRect(), BackgroundBrushOfWindow());
        PaintContents();
        PaintSideStrip();
    } catch (...) {
        platform::RestoreDC(dc, saved);
        throw;
    }
    platform::RestoreDC(dc, saved);
}

void TdxBarSubMenuControl::PaintContents() {
    // The layout is brought up to date before painting; as painting_ is set during Paint, the
    // changes it makes do not ask for another paint.
    CalcLayout();
    TdxBarItemLinks* links = ItemLinks();
    if ((links && links->ShownCount() > 0) || (ViewInfo() && !ViewInfo()->Items().empty())) {
        PaintScrollButtonsAndMark();
        PaintItems();
    } else {
        DrawBackground(ActiveCanvas()->Handle(), ItemsRect(), false, platform::clNone);
    }
}

void TdxBarSubMenuControl::PaintScrollButtonsAndMark() {
    TdxBarPainter* painter = ActivePainter();
    if (!painter) return;
    platform::TCanvas* canvas = ActiveCanvas();
    platform::HDC dc = canvas->Handle();
    const int saved = platform::SaveDC(dc);
    if (CanScrollUp()) painter->PaintSubMenuScrollButton(this, canvas, false);
    if (CanScrollDown()) painter->PaintSubMenuScrollButton(this, canvas, true);
    if (MarkVisible()) painter->PaintExpandButton(this, MarkRect(), MarkStateValue() == msHot);
    platform::RestoreDC(dc, saved);
    TdxBarItemLinks* links = ItemLinks();
    TdxBarItemControl* last = LastVisibleControl();
    if (!links || links->ShownCount() == 0 || !last) return;
    // The space between the last row and the lower button, or the end of the items area if there
    // is no button, belongs to no row and is filled here. If the rows end at 270 and the button
    // begins at 284, the strip from 270 to 284 is filled.
    const TRect lastRect = ControlHitBounds(last, true);
    TRect rest = ItemsRect();
    rest.Top = lastRect.Bottom;
    if (CanScrollDown()) rest.Bottom = ScrollButtonRect(true).Top;
    if (rest.Bottom > rest.Top) painter->FillSubMenuBackground(this, canvas, rest, painter->SubMenuBackBrush(this), dxNoColor);
}

void TdxBarSubMenuControl::PaintSideStrip() {
    const int width = SideStripWidth();
    if (width <= 0) return;
    const TRect rect = SideStripRect();
    auto* owner = ItemLinks() ? dynamic_cast<IdxBarSubMenuOwner*>(ItemLinks()->LinksOwner()) : nullptr;
    if (owner) owner->PaintSubMenuSideStrip(ActiveCanvas(), rect);
}

void TdxBarSubMenuControl::DrawNonClientArea(platform::HDC dc, const TRect& rect) {
    if (TdxBarPainter* painter = ActivePainter()) painter->PaintSubMenuBorder(this, dc, rect);
}

void TdxBarSubMenuControl::PaintNonClient(platform::HDC dc) { DrawNonClientArea(dc, NonClientRect()); }

void TdxBarSubMenuControl::SetDetachCaptionSelected(bool value) {
    if (value == detachCaptionSelected_) return;
    detachCaptionSelected_ = value;
    if (TWinControl::HandleAllocated()) {
        // The caption lies outside the client area, so it is painted at once through the window's
        // device context, which must be released afterwards.
        platform::HDC dc = platform::GetWindowDC(WindowHandle());
        if (TdxBarPainter* painter = ActivePainter()) painter->PaintDetachCaption(this, dc, DetachCaptionRect());
        platform::ReleaseDC(WindowHandle(), dc);
    }
    TdxBarManager* manager = BarManager();
    if (!manager) return;
    // On leaving the caption the hint is hidden only if no row is selected, because otherwise the
    // hint may already be that of the row.
    if (value) manager->ActivateHint(true, foundation::ResolveResString(dxSBAR_DRAGTOMAKEMENUFLOAT), this);
    else if (!SelectedControl()) manager->HideHint();
}

TdxBarAccessibilityHelper* TdxBarSubMenuControl::CreateAccessibilityHelper() {
    return new TdxBarSubMenuControlAccessibilityHelper(this);
}

}  // namespace bars
