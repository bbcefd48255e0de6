// The page control and its pages.
#include "platform/forms/page_control.h"

#include <algorithm>

#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/keys.h"

namespace platform {

namespace {

// The pane's raised edge and the gap inside it.
constexpr int PaneInset = 4;
// Room beside a tab's caption, and how far the active tab stands out.
constexpr int TabPadding = 6;
// The row of tabs also starts this far from the left and top edges, so the active tab, grown by
// the same amount, begins exactly at 0.
constexpr int ActiveLift = 2;

}  // namespace

// --- Pages -------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : Derive(owner) {
    controlStyle_ |= csAcceptsControls;
    SetParentColor(true);
    // A page starts hidden; InsertPage and SetActivePage decide when it is shown.
    SetVisible(false);
}

// Leaves the page control first, so that its list and active page don't keep a pointer to a freed
// page. If the control died first, its destructor has already cleared pageControl_.
TTabSheet::~TTabSheet() {
    if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::DeclareMessages(TMessageMap<TTabSheet>& map) {
    map.On<&TTabSheet::CMTextChanged>(CM_TEXTCHANGED);
    map.On<&TTabSheet::CMShowingChanged>(CM_SHOWINGCHANGED);
}

void TTabSheet::SetPageControl(TPageControl* control) { SetParent(control); }

// Keeps the window parent and the control's page list in step. The old control drops the page
// before the parent changes, and the new one lists it only once it is the parent. A null parent
// passes the type check and just detaches the page.
void TTabSheet::SetParent(TWinControl* parent) {
    auto* control = dynamic_cast<TPageControl*>(parent);
    if (parent && !control) throw EInvalidOperation("A tab sheet's parent must be a page control");
    if (control == pageControl_) return;
    if (pageControl_) pageControl_->RemovePage(this);
    TCustomControl::SetParent(parent);
    if (control) control->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// Ignored without a page control; an index out of range raises EListError in MovePage.
void TTabSheet::SetPageIndex(int index) {
    if (pageControl_) pageControl_->MovePage(this, index);
}

// Hidden tabs before this one are not counted: with pages A, B and C and B's tab hidden, C has
// page index 2 but tab index 1.
int TTabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_) return -1;
    const std::vector<TTabSheet*> tabs = pageControl_->VisibleTabs();
    return static_cast<int>(std::find(tabs.begin(), tabs.end(), this) - tabs.begin());
}

// Affects the tab only. Hiding the active page's tab leaves that page active and shown.
void TTabSheet::SetTabVisible(bool value) {
    if (value == tabVisible_) return;
    tabVisible_ = value;
    if (pageControl_) pageControl_->TabsChanged();
}

// A new caption changes the tab's width and so moves the tabs after it.
void TTabSheet::CMTextChanged(TMessage&) {
    if (pageControl_) pageControl_->TabsChanged();
}

void TTabSheet::CMShowingChanged(TMessage& m) {
    // The inherited handling can run code that frees this page, so the token is checked before any
    // member is touched again.
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired()) return;
    if (Showing())
        FireEvent(OnShow, this);
    else
        FireEvent(OnHide, this);
}

// --- The control ----------------------------------------------------------------

TPageControl::TPageControl(TComponent* owner) : Derive(owner) {
    controlStyle_ |= csAcceptsControls;
    SetColor(clBtnFace);
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

// Clears the back pointers so that a page freed later doesn't call RemovePage on a control that is
// gone.
TPageControl::~TPageControl() {
    for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
    pages_.clear();
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return pages_[static_cast<std::size_t>(index)];
}

// Positions in this list are the tab indexes that TabRect, IndexOfTabAt, MouseDown and Paint
// share.
std::vector<TTabSheet*> TPageControl::VisibleTabs() const {
    std::vector<TTabSheet*> tabs;
    for (TTabSheet* page : pages_)
        if (page->TabVisible()) tabs.push_back(page);
    return tabs;
}

// The page is listed and linked before SetActivePage is called, because that ignores a page
// belonging to another control. The first page with a visible tab becomes active; otherwise the
// new page stays hidden.
void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    page->pageControl_ = this;
    if (!activePage_ && page->TabVisible())
        SetActivePage(page);
    else
        page->SetVisible(page == activePage_);
    TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* page) {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    // The successor is looked up while the page still has its place in the list. With A, B and C,
    // removing an active B picks C, and removing an active C wraps to A. If no other tab is
    // visible the search returns the page itself, which is turned into null below.
    TTabSheet* next = page == activePage_ ? FindNextPage(page, true, true) : activePage_;
    pages_.erase(it);
    page->pageControl_ = nullptr;
    if (page == activePage_) {
        // Cleared first so that SetActivePage sees no old page and doesn't touch the one being
        // removed. OnChange is not fired for this switch.
        activePage_ = nullptr;
        SetActivePage(next == page ? nullptr : next);
    }
    TabsChanged();
}

// The index is the page's final place, counted after it has been taken out: moving A to 2 in A, B,
// C, D gives B, C, A, D.
void TPageControl::MovePage(TTabSheet* page, int index) {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    if (index < 0 || index >= PageCount())
        throw EListError(std::to_string(index) + " is an invalid PageIndex value.  PageIndex must be between 0 and " +
                         std::to_string(PageCount() - 1));
    pages_.erase(it);
    pages_.insert(pages_.begin() + index, page);
    TabsChanged();
}

// The pane's top depends on whether there are visible tabs, so the pages are laid out again as
// well as the tabs redrawn.
void TPageControl::TabsChanged() {
    Realign();
    Invalidate();
}

// Switches pages without asking OnChanging or firing OnChange; ChangeActivePage adds those for
// user actions. The new page is sized, raised and shown before the old one is hidden, so the pane
// is not left bare in between.
void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->PageControl() != this) return;
    if (page == activePage_) return;
    TTabSheet* old = activePage_;
    activePage_ = page;
    if (page) {
        Realign();
        page->BringToFront();
        page->SetVisible(true);
    }
    if (old && old->PageControl() == this) old->SetVisible(false);
    Invalidate();
}

void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? Pages(index) : nullptr);
}

// Tries each page once, with the current one last, so it returns the current page when no other
// qualifies. Null means there are no pages or no visible tab.
TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) {
    if (pages_.empty()) return nullptr;
    const int count = PageCount();
    int start = current ? current->PageIndex() : -1;
    // Chosen so that the first step lands on an end of the list: with three pages and no current
    // one, going forward starts at 2 and steps to 0, going back starts at 0 and steps to 2.
    if (start < 0 || start >= count) start = goForward ? count - 1 : 0;
    int i = start;
    for (int n = 0; n < count; ++n) {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* page = pages_[static_cast<std::size_t>(i)];
        if (!checkTabVisible || page->TabVisible()) return page;
    }
    return nullptr;
}

// Without a handler the change is allowed; a handler refuses by setting its reference argument to
// false.
bool TPageControl::CanChange() {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TPageControl::Change() { FireEvent(OnChange, this); }

void TPageControl::ChangeActivePage(TTabSheet* page) {
    if (!page || page == activePage_) return;
    std::weak_ptr<void> alive = LifeToken();
    // The token is tested after CanChange because the OnChanging handler may free this control.
    if (!CanChange() || alive.expired()) return;
    SetActivePage(page);
    Change();
}

void TPageControl::SelectNextPage(bool goForward) {
    // With a single visible tab the search comes back to the active page, and ChangeActivePage
    // then does nothing, so no event fires.
    ChangeActivePage(FindNextPage(activePage_, goForward, true));
}

// The sample has a tall letter and a descender, so the height suits any caption in the font.
int TPageControl::TabHeight() { return TextSizeInFont(Font(), "Ag").cy + 6; }

// Adds up the caption widths from the left. With captions 30 and 50 pixels wide, the first tab
// spans 2 to 44 and the second 44 to 106. The loop needs no end test because the index was checked
// above.
TRect TPageControl::TabRect(int index) {
    const std::vector<TTabSheet*> tabs = VisibleTabs();
    if (index < 0 || index >= static_cast<int>(tabs.size())) return Rect(0, 0, 0, 0);
    const int height = TabHeight();
    int x = ActiveLift;
    for (int i = 0;; ++i) {
        const int width = TextSizeInFont(Font(), tabs[static_cast<std::size_t>(i)]->Caption()).cx + 2 * TabPadding;
        if (i == index) return Rect(x, ActiveLift, x + width, height);
        x += width;
    }
}

// Tests the plain tab places, not the enlarged active tab. PtInRect leaves out the right edge, so
// a point where two tabs meet belongs to the right one only.
int TPageControl::IndexOfTabAt(int x, int y) {
    const int count = static_cast<int>(VisibleTabs().size());
    const TPoint p{x, y};
    for (int i = 0; i < count; ++i) {
        TRect r = TabRect(i);
        if (PtInRect(&r, p)) return i;
    }
    return -1;
}

// Replaces the rectangle passed in rather than shrinking it. A client area of 289 by 193 with a
// tab height of 19 gives 4, 23, 285, 189; without visible tabs the top would be 4.
void TPageControl::AdjustClientRect(TRect& rect) {
    rect = ClientRect();
    if (!VisibleTabs().empty()) rect.Top += TabHeight();
    InflateRect(&rect, -PaneInset, -PaneInset);
}

void TPageControl::AlignControls(TControl* control, TRect& rect) {
    TRect pane;
    AdjustClientRect(pane);
    // Hidden pages are sized too, so each already fits the pane when it is shown.
    for (TTabSheet* page : pages_) page->SetBounds(pane.Left, pane.Top, pane.Width(), pane.Height());
    TCustomControl::AlignControls(control, rect);
}

void TPageControl::Paint() {
    HDC dc = Canvas()->Handle();
    const TRect client = ClientRect();
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(client);
    const std::vector<TTabSheet*> tabs = VisibleTabs();
    const int height = tabs.empty() ? 0 : TabHeight();
    TRect pane = Rect(0, height, client.Right, client.Bottom);
    DrawEdge(dc, &pane, EDGE_RAISED, BF_RECT | BF_SOFT);
    // The active tab is drawn last: it is wider than its place and overlaps
    // its neighbours, whose edges must not cut into it.
    int activeIndex = -1;
    auto drawTab = [&](int i) {
        TTabSheet* page = tabs[static_cast<std::size_t>(i)];
        TRect tab = TabRect(i);
        tab.Bottom = height;
        const bool active = i == activeIndex;
        if (active) {
            // The active tab stands out and joins the pane: no edge between them.
            InflateRect(&tab, ActiveLift, 0);
            tab.Top -= ActiveLift;
            tab.Bottom += 1;
            Canvas()->FillRect(tab);
            // Paints over the top edge of the pane beneath the tab. The strip stops short of both
            // sides to keep the tab's own side edges joined to the pane.
            Canvas()->FillRect(Rect(tab.Left + 1, height, tab.Right - 2, height + 2));
        }
        TRect edge = tab;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
        TRect text = tab;
        if (!active) text.Top += 1;
        DrawCaptionText(dc, Font(), page->Caption(), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER,
                        Enabled());
    };
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        if (tabs[static_cast<std::size_t>(i)] == activePage_) activeIndex = i;
        else drawTab(i);
    }
    // The index is still -1 when there is no active page or its tab is hidden.
    if (activeIndex >= 0) drawTab(activeIndex);
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    TCustomControl::MouseDown(button, shift, x, y);
    // The inherited call may run a handler that frees the control; the same check follows SetFocus
    // for the same reason.
    if (alive.expired() || button != mbLeft) return;
    const int index = IndexOfTabAt(x, y);
    if (index < 0) return;
    if (CanFocus()) SetFocus();
    if (alive.expired()) return;
    ChangeActivePage(VisibleTabs()[static_cast<std::size_t>(index)]);
}

// The inherited handler goes first and can clear the key to 0, which then matches neither branch.
// Ctrl+Tab goes forward and Ctrl+Shift+Tab back; the arrows do the same without Ctrl. Setting the
// key to 0 marks it as used.
void TPageControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    if (key == VK_TAB && (shift & ssCtrl)) {
        SelectNextPage(!(shift & ssShift));
        key = 0;
    } else if (key == VK_RIGHT || key == VK_LEFT) {
        SelectNextPage(key == VK_RIGHT);
        key = 0;
    }
}

}  // namespace platform
