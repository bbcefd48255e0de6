// The application menu window: its three areas, the width of the extra pane,
// the right-aligned buttons and the accelerators over all three areas.
#include "ui/bars/menus/application_menu.h"

#include <algorithm>
#include <cmath>

#include "platform/base/intmath.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_container_items.h"
#include "ui/bars/menus/application_menu_helpers.h"
#include "ui/bars/menus/extra_pane.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

using platform::TRect;
using platform::TSize;

// ---- Buttons --------------------------------------------------------------------------------

TdxBarApplicationMenuButton::TdxBarApplicationMenuButton(platform::TCollection* collection) : Derive(collection) {
    // The internal item is owned by the menu's own owner, or by the menu itself when that has
    // none. A collection of another type fails the cast, and the item is then made with a null
    // owner.
    auto* buttons = dynamic_cast<TdxBarApplicationMenuButtons*>(collection);
    platform::TComponent* menu = buttons ? buttons->Menu() : nullptr;
    platform::TComponent* owner = menu && menu->Owner() ? menu->Owner() : menu;
    internal_ = new TdxBarApplicationMenuButtonItem(owner);
}

// Each button deletes the internal item its constructor made, so links made from InternalItem()
// must not be used after the button is gone.
TdxBarApplicationMenuButton::~TdxBarApplicationMenuButton() { delete internal_; }

TdxBarButton* TdxBarApplicationMenuButton::Item() const { return internal_->ExternalItem(); }

void TdxBarApplicationMenuButton::SetItem(TdxBarButton* value) { internal_->SetExternalItem(value); }

int TdxBarApplicationMenuButton::Width() const { return internal_->Width(); }

void TdxBarApplicationMenuButton::SetWidth(int value) { internal_->SetWidth(value); }

void TdxBarApplicationMenuButton::Assign(platform::TPersistent* source) {
    // Width and mirrored item are copied into this button's own internal item; the internal item
    // itself is not shared, since each button deletes its own.
    if (auto* other = dynamic_cast<TdxBarApplicationMenuButton*>(source)) {
        SetWidth(other->Width());
        SetItem(other->Item());
        return;
    }
    Derive::Assign(source);
}

TdxBarApplicationMenuButtons::TdxBarApplicationMenuButtons(platform::TComponent* menu)
    : Derive(platform::ClassOf<TdxBarApplicationMenuButton>()), menu_(menu) {}

platform::TPersistent* TdxBarApplicationMenuButtons::GetOwner() { return menu_; }

TdxBarApplicationMenuButtonItemLinks::TdxBarApplicationMenuButtonItemLinks(TdxBarManager* manager,
                                                                           TCustomdxBarControl* window)
    : Derive(manager, nullptr) {
    SetBarControl(window);
}

void TdxBarApplicationMenuButtonItemLinks::Arrange(const TRect& rect) {
    // Old rectangles go first: a link that is hidden or finds no room below keeps an empty
    // rectangle, and the view info, the painting and the key navigation take that as "not in the
    // row".
    ClearItemRects();
    std::vector<TdxBarItemLink*> placed;
    int left = rect.Left;
    for (int i = 0; i < Count(); ++i) {
        TdxBarItemLink* link = LinkAt(i);
        if (!link->CanBeShown()) continue;
        // The width comes from the control, so a link without one gets it here, ahead of
        // measuring.
        if (!link->Control()) link->CreateControl();
        TdxBarItemControl* control = link->Control();
        if (!control) continue;
        const int width = control->WidthWithMinimum();
        // The first button that does not fit ends the row, even if a later, narrower one would. In
        // a rectangle from 0 to 200 with widths 80, 60 and 70, the first two take 0..80 and
        // 86..146; the third would end at 222 and is dropped.
        if (left + width > rect.Right) break;
        link->SetItemRect({left, rect.Top, left + width, rect.Bottom});
        placed.push_back(link);
        left += width + 6;
    }
    if (placed.empty()) return;
    // No placed button ends beyond rect.Right, so the shift is never negative. With the last
    // button ending at 146 in a rectangle that ends at 200, both move by 54, to 54..134 and
    // 140..200.
    const int shift = rect.Right - placed.back()->ItemRect().Right;
    for (TdxBarItemLink* link : placed) {
        TRect bounds = link->ItemRect();
        platform::OffsetRect(&bounds, shift, 0);
        link->SetItemRect(bounds);
    }
}

// ---- View info ------------------------------------------------------------------------------

namespace {

class TdxBarApplicationMenuControlViewInfo : public TdxBarSubMenuControlViewInfo {
public:
    using TdxBarSubMenuControlViewInfo::TdxBarSubMenuControlViewInfo;
    // The base lays out the commands first, then the placed buttons are added behind them. A menu
    // with no shown command adds no buttons.
    void CalculateLayout() override {
        TdxBarSubMenuControlViewInfo::CalculateLayout();
        auto* menu = static_cast<TdxBarApplicationMenuControl*>(Window());
        TdxBarItemLinks* buttons = menu->ButtonLinks();
        if (!buttons || !menu->ItemLinks() || menu->ItemLinks()->ShownCount() == 0) return;
        for (int i = 0; i < buttons->Count(); ++i) {
            TdxBarItemLink* link = buttons->LinkAt(i);
            const TRect& rect = link->ItemRect();
            if (link->Control() && !platform::IsRectEmpty(&rect)) AddItemControlViewInfo(link->Control());
        }
    }
};

}  // namespace

// ---- The window -----------------------------------------------------------------------------

TdxBarApplicationMenuControl::TdxBarApplicationMenuControl(platform::TComponent* owner, TdxBarManager* manager)
    : Derive(owner, manager) {
    MakeViewInfo();
    // The pane's site and its bar exist only in a menu made with a manager that is not
    // customizing. Otherwise both pointers stay null, which the methods that use them have to
    // test.
    if (manager && !manager->IsCustomizing()) {
        paneSite_ = new TdxBarExtraPaneDockControl(nullptr);
        paneSite_->SetDockAlign(dalNone);
        paneSite_->SetBarManager(manager);
        paneSite_->SetParent(this);
        // The bar is added and set up inside one update of the collection. EndUpdate has to match
        // on both ways out, or the collection would be left in its update state after an
        // exception.
        manager->Bars()->BeginUpdate();
        try {
            internalBar_ = manager->Bars()->Add();
            internalBar_->SetAllowQuickCustomizing(false);
            internalBar_->SetAllowCustomizing(false);
            // dsNone is added to the styles the bar already refuses; the other bits stay as they
            // were.
            internalBar_->SetNotDocking(static_cast<TdxBarDockingStyles>(internalBar_->NotDocking() | DockingStyleBit(dsNone)));
            internalBar_->SetHidden(true);
            internalBar_->Font()->Assign(Font());
            internalBar_->SetUseOwnFont(false);
        } catch (...) {
            manager->Bars()->EndUpdate();
            throw;
        }
        manager->Bars()->EndUpdate();
    }
    // Until this line buttonLinks_ is null, and SetItemLinks, ArrangeItems, CreateControls and
    // DestroyControls then pass over the row.
    buttonLinks_ = std::make_unique<TdxBarApplicationMenuButtonItemLinks>(manager, this);
}

TdxBarApplicationMenuControl::~TdxBarApplicationMenuControl() {
    // The handle goes while the row and the pane still exist. Virtual calls made from here still
    // reach this class's overrides, such as DestroyControls; once the base destructor runs they no
    // longer would.
    if (TWinControl::HandleAllocated()) DestroyHandle();
    // The row's list would free its window, which is this one.
    buttonLinks_->SetBarControl(nullptr);
    buttonLinks_.reset();
    totalLinks_.reset();
    delete paneSite_;
    paneSite_ = nullptr;
    delete internalBar_;
    internalBar_ = nullptr;
}

TCustomdxBarControlViewInfo* TdxBarApplicationMenuControl::CreateViewInfo() {
    return new TdxBarApplicationMenuControlViewInfo(this);
}

IdxBarApplicationMenu* TdxBarApplicationMenuControl::ApplicationMenu() const {
    // Null when there are no links yet or their owner does not implement the interface. Callers
    // treat that as a menu with no pane and no buttons.
    return ItemLinks() ? dynamic_cast<IdxBarApplicationMenu*>(ItemLinks()->LinksOwner()) : nullptr;
}

void TdxBarApplicationMenuControl::SetItemLinks(TdxBarItemLinks* links) {
    Derive::SetItemLinks(links);
    // The row follows the owner of the command links, so it has to be told at each change,
    // including the change to no links at all.
    if (buttonLinks_) buttonLinks_->ShareOwner(links ? links->LinksOwner() : nullptr);
}

bool TdxBarApplicationMenuControl::ExtraPaneScreenRect(TRect& rect) {
    // While customizing, CalcItemsArea leaves paneRect_ alone, so it says nothing about the
    // present layout.
    if (IsCustomizing()) return false;
    const platform::TPoint topLeft = ClientToScreen({paneRect_.Left, paneRect_.Top});
    rect = {topLeft.X, topLeft.Y, topLeft.X + paneRect_.Width(), topLeft.Y + paneRect_.Height()};
    return true;
}

// ---- Size and layout ------------------------------------------------------------------------

TRect TdxBarApplicationMenuControl::GetItemsOffsets() {
    TRect offsets = Derive::GetItemsOffsets();
    TdxBarPainter* painter = ActivePainter();
    if (!painter) return offsets;
    TRect margins{};
    painter->AppMenuContentOffsets(margins);
    // Margins are scaled and rounded one by one. In the default rounding mode halves go to the
    // even number: at a ratio of 1.5 a margin of 5 gives 7.5 and so 8, a margin of 3 gives 4.5 and
    // so 4.
    const auto scaled = [&](int value) { return static_cast<int>(std::nearbyint(value * Ratio())); };
    offsets.Left += scaled(margins.Left);
    offsets.Top += scaled(margins.Top);
    offsets.Right += scaled(margins.Right);
    offsets.Bottom += scaled(margins.Bottom);
    return offsets;
}

// A ratio outside 0..1, a base text size of 0 or a pane wider than the
// screen beside the commands would push the commands off the screen: the
// pane keeps to what the work area leaves beside them.
int TdxBarApplicationMenuControl::CalcExtraPaneWidth(int itemsWidth) {
    IdxBarApplicationMenu* menu = ApplicationMenu();
    TdxBarApplicationMenuExtraPane* pane = menu ? menu->ApplicationMenuExtraPane() : nullptr;
    if (!pane) return 0;
    int width = 0;
    if (pane->Width != 0) {
        TdxBarPainter* painter = ActivePainter();
        const int base = painter ? painter->BaseTextSize() : 0;
        // A fixed width grows with the text: 200 at a text size of 18 and a base of 12 becomes
        // 300. Without a painter or a base size it is taken unscaled, which also avoids a division
        // by 0.
        width = base > 0 ? platform::MulDiv(pane->Width, TextSizeValue(), base) : pane->Width;
    } else {
        // NaN and infinity count as 0, because clamp would let NaN through and its conversion to
        // int is undefined. A ratio of 0.5 beside commands 300 wide gives 150.
        const double ratio = std::isfinite(pane->WidthRatio) ? std::clamp(pane->WidthRatio, 0.0, 1.0) : 0.0;
        width = static_cast<int>(std::nearbyint(ratio * itemsWidth));
    }
    const TRect area = WorkAreaAtPoint({ShowLeft(), ShowTop()});
    const TRect borders = GetBorderWidths(true);
    const TRect offsets = GetItemsOffsets();
    // With a work area 1280 wide, commands of 1100, borders of 4 and offsets of 6 on each side,
    // 160 remain, so a pane that wants 200 gets 160.
    const int room = area.Width() - itemsWidth - borders.Left - borders.Right - offsets.Left - offsets.Right;
    // The room is negative when the commands alone overfill the work area. The inner max keeps the
    // upper bound from falling below 0, which clamp does not allow; the pane then gets no width.
    return std::clamp(width, 0, std::max(room, 0));
}

void TdxBarApplicationMenuControl::CalcItemsSize(TSize& size) {
    Derive::CalcItemsSize(size);
    // A menu without commands still gets a column, and the ratio has something to work on: at 0.5
    // the pane adds 50 and the total is 150.
    if (size.cx == 0) size.cx = 100;
    // The width is kept for CalcItemsArea, which takes off the right side exactly what is added
    // here. Changing one of the two without the other would shift the border between commands and
    // pane.
    paneWidth_ = IsCustomizing() ? 0 : CalcExtraPaneWidth(size.cx);
    size.cx += paneWidth_;
}

void TdxBarApplicationMenuControl::CalcItemsArea() {
    Derive::CalcItemsArea();
    TRect items = ItemsRect();
    const TRect inner = InnerClientRect();
    // Taken before the pane is split off, so the button row runs below both the commands and the
    // pane.
    buttonsRect_ = {items.Left, items.Bottom + 4, items.Right + 1, inner.Bottom - 1};
    if (IsCustomizing()) return;
    paneRect_ = items;
    // With items from 10 to 310 and a pane of 100, the commands keep 10..210 and the pane gets
    // 210..310, at the same height.
    items.Right -= paneWidth_;
    paneRect_.Left = items.Right;
    SetItemsRect(items);
}

void TdxBarApplicationMenuControl::ArrangeItems(int kind, int firstIndex) {
    Derive::ArrangeItems(kind, firstIndex);
    // Uses the rectangle of the last CalcItemsArea, so the areas must be worked out before the
    // items are arranged.
    if (buttonLinks_) buttonLinks_->Arrange(buttonsRect_);
}

void TdxBarApplicationMenuControl::CreateControls() {
    Derive::CreateControls();
    if (!buttonLinks_) return;
    for (int i = 0; i < buttonLinks_->Count(); ++i)
        if (buttonLinks_->LinkAt(i)->CanBeShown()) buttonLinks_->LinkAt(i)->CreateControl();
}

void TdxBarApplicationMenuControl::DestroyControls() {
    Derive::DestroyControls();
    if (!buttonLinks_) return;
    // Goes over every link, shown or not, as a link may have been hidden after its control was
    // made.
    for (int i = 0; i < buttonLinks_->Count(); ++i) buttonLinks_->LinkAt(i)->FreeControl();
}

bool TdxBarApplicationMenuControl::HasLinkWithControl(TdxBarItemControl* control) {
    return Derive::HasLinkWithControl(control) || (buttonLinks_ && control && buttonLinks_->HasControl(control));
}

// ---- Accelerators ---------------------------------------------------------------------------

TdxBarSubMenuControlItemLinks* TdxBarApplicationMenuControl::TotalLinks() {
    // This list only serves the key search, so it is given no window; its copies are never laid
    // out by this class.
    if (!totalLinks_) totalLinks_ = std::make_unique<TdxBarSubMenuControlItemLinks>(BarManager(), nullptr);
    return totalLinks_.get();
}

TdxBarItemLink* TdxBarApplicationMenuControl::FindAccelLink(std::uint16_t key, platform::TShiftState shift,
                                                            TdxBarItemLink* after) {
    // Searches the copies, not the links on screen. What it returns is a copy, which
    // FindUniqueAccelLink turns back into the original.
    return TotalLinks()->FindAccelLink(key, shift, after);
}

TdxBarItemLink* TdxBarApplicationMenuControl::FindUniqueAccelLink(std::uint16_t key, platform::TShiftState shift,
                                                                  bool& ambiguous, TdxBarItemLink* after) {
    TdxBarSubMenuControlItemLinks* total = TotalLinks();
    TdxBarItemLink* afterCopy = nullptr;
    total->BeginUpdate();
    try {
        // The copies are made anew on each search, in the order commands, pane, buttons, so they
        // follow the links as they stand now. This also makes the copies of the previous search
        // invalid.
        total->Clear();
        TdxBarExtraPaneControl* pane = paneSite_ ? paneSite_->PaneControl() : nullptr;
        for (TdxBarItemLinks* area : {ItemLinks(), pane ? pane->ItemLinks() : nullptr,
                                      static_cast<TdxBarItemLinks*>(buttonLinks_.get())}) {
            if (!area) continue;
            for (int i = 0; i < area->Count(); ++i) {
                TdxBarItemLink* original = area->LinkAt(i);
                if (!original->Item()) continue;
                TdxBarItemLink* copy = total->AddLink();
                copy->SetItem(original->Item());
                copy->SetOriginalLink(original);
                // The caller knows originals only, so the starting point is translated too. It
                // stays null if `after` is null, has no item or is in none of the three areas.
                if (original == after) afterCopy = copy;
            }
        }
    } catch (...) {
        total->EndUpdate();
        throw;
    }
    total->EndUpdate();
    TdxBarItemLink* found = Derive::FindUniqueAccelLink(key, shift, ambiguous, afterCopy);
    // The original is handed out because the copy lasts only until the next Clear and has no place
    // in a window.
    return found ? found->OriginalLink() : nullptr;
}

void TdxBarApplicationMenuControl::SelectByAccelerator(TdxBarItemControl* control, bool ambiguous) {
    TdxBarAccessibilityHelper* helper = control ? control->AccessibilityHelper() : nullptr;
    TCustomdxBarControl* owner = control ? control->Parent() : nullptr;
    if (!helper || !owner) return;
    // Moving the selection can run code that closes the window. The token is taken before the
    // move, so that afterwards it shows whether the owner still exists without touching it.
    std::weak_ptr<void> alive = owner->LifeToken();
    BarNavigationController().ChangeSelectedObject(false, helper, nullptr);
    // An ambiguous key only moves the selection; Enter is sent for a single match alone.
    if (ambiguous || alive.expired() || !owner->platform::TWinControl::HandleAllocated()) return;
    // SendMessage returns after the key is handled, by which time the owner may be gone, so
    // nothing may use it after this call.
    platform::SendMessage(owner->WindowHandle(), platform::WM_KEYDOWN, platform::VK_RETURN, 0);
}

// ---- Opening --------------------------------------------------------------------------------

void TdxBarApplicationMenuControl::FillButtonLinks() {
    IdxBarApplicationMenu* menu = ApplicationMenu();
    TdxBarApplicationMenuButtons* buttons = menu ? menu->ApplicationMenuButtons() : nullptr;
    buttonLinks_->BeginUpdate();
    try {
        // The row is rebuilt at each filling. Without an owner or a button collection it ends up
        // empty rather than keeping old links.
        buttonLinks_->Clear();
        for (int i = 0; buttons && i < buttons->Count(); ++i) buttonLinks_->AddItem(buttons->Button(i)->InternalItem());
    } catch (...) {
        buttonLinks_->EndUpdate();
        throw;
    }
    buttonLinks_->EndUpdate();
}

void TdxBarApplicationMenuControl::FillExtraPane() {
    IdxBarApplicationMenu* menu = ApplicationMenu();
    TdxBarApplicationMenuExtraPane* pane = menu ? menu->ApplicationMenuExtraPane() : nullptr;
    if (!pane || !pane->Item || !internalBar_) return;
    platform::TStrings* strings = pane->Item->Items();
    strings->BeginUpdate();
    try {
        strings->Clear();
        // Each entry's pointer is stored beside its text, so a row of the list leads back to its
        // entry.
        for (TdxBarExtraPaneEntry* entry : pane->Entries) strings->AddObject(entry->DisplayText, entry);
    } catch (...) {
        strings->EndUpdate();
        throw;
    }
    strings->EndUpdate();
    TdxBarItemLinks* links = internalBar_->ItemLinks();
    // The link is replaced only if the bar does not already hold this one item, so filling again
    // leaves a matching link in place.
    if (links->Count() != 1 || links->LinkAt(0)->Item() != pane->Item) {
        links->Clear();
        links->AddItem(pane->Item);
    }
}

void TdxBarApplicationMenuControl::PlaceExtraPane() {
    if (!paneSite_ || !internalBar_) return;
    internalBar_->SetBorderStyle(bbsNone);
    paneSite_->ShowBar(internalBar_, paneRect_);
}

void TdxBarApplicationMenuControl::CreateHandle() {
    // The lists are filled before the base makes the window, so whatever is built along with the
    // handle already finds the buttons and entries.
    if (!IsCustomizing()) {
        FillButtonLinks();
        FillExtraPane();
    }
    Derive::CreateHandle();
}

// A pane with more entries than the commands have rows makes the menu
// taller, so that no entry is cut off.
void TdxBarApplicationMenuControl::ShowMenuWindow() {
    if (!IsCustomizing() && TWinControl::HandleAllocated()) {
        // The layout sets paneRect_, which PlaceExtraPane hands to the site, so the two calls keep
        // this order.
        CalcLayout();
        PlaceExtraPane();
        TdxBarExtraPaneControl* pane = paneSite_ ? paneSite_->PaneControl() : nullptr;
        const int missing = pane ? pane->ContentHeight() - paneRect_.Height() : 0;
        if (missing > 0) {
            const TRect area = WorkAreaAtPoint({Left(), Top()});
            // With a content height of 400 in a pane of 250, 150 are missing and a window of 300
            // grows to 450, but never beyond the work area.
            const int height = std::min(Height() + missing, area.Height());
            // The window moves up if it would pass the bottom: at a top of 700 and a height of 450
            // in an area ending at 1040, the top becomes 590.
            SetBounds(Left(), std::min(Top(), area.Bottom - height), Width(), height);
            // The new bounds make the first layout out of date, so the areas are worked out and
            // the pane is placed a second time.
            CalcLayout();
            PlaceExtraPane();
        }
    }
    Derive::ShowMenuWindow();
}

// ---- Painting -------------------------------------------------------------------------------

void TdxBarApplicationMenuControl::DrawNonClientArea(platform::HDC dc, const TRect& rect) {
    if (TdxBarPainter* painter = ActivePainter()) painter->PaintAppMenuBorder(this, dc, rect);
}

void TdxBarApplicationMenuControl::DrawContents() {
    Derive::DrawContents();
    TdxBarPainter* painter = ActivePainter();
    if (!painter) return;
    platform::TCanvas* canvas = ActiveCanvas();
    platform::HDC dc = canvas->Handle();
    // The clipping below must not outlast this method; RestoreDC at the end brings back the region
    // saved here.
    const int saved = platform::SaveDC(dc);
    const TRect inner = InnerClientRect();
    platform::IntersectClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    // The buttons are drawn already: the background goes around them.
    for (int i = 0; buttonLinks_ && i < buttonLinks_->Count(); ++i) {
        const TRect& button = buttonLinks_->LinkAt(i)->ItemRect();
        if (!platform::IsRectEmpty(&button))
            platform::ExcludeClipRect(dc, button.Left, button.Top, button.Right, button.Bottom);
    }
    TRect area = ItemsRect();
    area.Left -= SideStripWidth();
    // The background covers the side strip, the commands and the pane in one piece. The max keeps
    // the full width of the commands when paneRect_ has not been set.
    area.Right = std::max(area.Right, paneRect_.Right);
    painter->PaintAppMenuBackground(this, canvas, platform::clNone, area);
    platform::RestoreDC(dc, saved);
}

TdxBarAccessibilityHelper* TdxBarApplicationMenuControl::CreateAccessibilityHelper() { return new TdxBarApplicationMenuControlAccessibilityHelper(this); }

}  // namespace bars
