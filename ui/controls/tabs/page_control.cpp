// The page control and its sheets.
#include "ui/controls/tabs/page_control.h"

#include <algorithm>

#include "platform/forms/control_messages.h"
#include "platform/forms/dock_objects.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/numformat.h"
#include "platform/user/messages.h"
#include "ui/controls/tabs/pc_strings.h"

namespace controls {

namespace {

// Keeps the page list, the tabs at the same positions and the active page in step. A changed sheet
// property goes through SyncTab to the sheet's tab. A new tab index arrives in TabIndexChanged and
// a new page in SetActivePage; both lead to ChangeActivePage, which hides the old page and shows
// the new one. The flag settingActivePage_ stops these two paths from triggering each other.
// Docking gives a dropped client a sheet of its own and deletes that sheet when the client leaves.
struct FlagGuard {
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

// A caption up to its first line break.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

// ---- TcxTabSheet ----

TcxTabSheet::TcxTabSheet(platform::TComponent* owner) : Derive(owner) {
    controlStyle_ |= platform::csAcceptsControls;
    SetAlign(platform::alClient);
    SetParentColor(true);
    // A sheet starts hidden and is shown by ChangeActivePage once it becomes active.
    SetVisible(false);
    SetTabStop(false);
}

TcxTabSheet::~TcxTabSheet() {
    // Takes the tab and list entry away with the sheet. The page control's destructor clears this
    // pointer first, so no call goes back to it then.
    if (pageControl_) pageControl_->RemovePage(this);
}

void TcxTabSheet::DeclareMessages(platform::TMessageMap<TcxTabSheet>& map) {
    map.On<&TcxTabSheet::CMTextChanged>(platform::CM_TEXTCHANGED);
    map.On<&TcxTabSheet::CMEnabledChanged>(platform::CM_ENABLEDCHANGED);
    map.On<&TcxTabSheet::WMEraseBkgnd>(platform::WM_ERASEBKGND);
}

// A sheet's background is the page control's: the themed pane, or the page
// control's client area painted with the origin moved to the sheet.
void TcxTabSheet::WMEraseBkgnd(platform::TMessage& m) {
    TcxPCCustomPainter* painter = pageControl_ ? pageControl_->TabPainter() : nullptr;
    auto dc = reinterpret_cast<platform::HDC>(m.WParam);
    if (painter == nullptr || dc == nullptr) {
        InheritedMessage(m);
        return;
    }
    // A nonzero result tells Windows that the background has been erased.
    m.Result = 1;
    if (painter->UsesNativeTheme()) {
        painter->DrawNativePane(dc, {Left(), Top()});
        return;
    }
    const int saved = platform::SaveDC(dc);
    platform::TPoint origin{};
    platform::GetWindowOrgEx(dc, &origin);
    // Moves the logical origin so the control's picture lines up with the sheet: from origin (0,
    // 0) with Left 4 and Top 24, what the control paints at (4, 24) lands on the sheet's corner.
    // RestoreDC undoes the shift.
    platform::SetWindowOrgEx(dc, origin.X + Left(), origin.Y + Top(), nullptr);
    pageControl_->PaintBackgroundOnDC(dc);
    platform::RestoreDC(dc, saved);
}

void TcxTabSheet::CMTextChanged(platform::TMessage&) { PropertyChanged(); }
void TcxTabSheet::CMEnabledChanged(platform::TMessage&) { PropertyChanged(); }

void TcxTabSheet::PropertyChanged() {
    if (pageControl_) pageControl_->SyncTab(this);
}

// The sheet leaves its old control before it joins the new one, so it is never in two page lists.
void TcxTabSheet::SetPageControl(TcxPageControl* control) {
    if (control == pageControl_) return;
    if (pageControl_) pageControl_->RemovePage(this);
    if (control) control->InsertPage(this);
}

void TcxTabSheet::SetParent(platform::TWinControl* parent) {
    auto* control = dynamic_cast<TcxPageControl*>(parent);
    // A null parent passes this test and simply takes the sheet out of its page control.
    if (parent != nullptr && control == nullptr) platform::Abort();
    SetPageControl(control);
}

int TcxTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    // Once RemovePage has erased the sheet but not yet cleared pageControl_, the search fails and
    // this yields PageCount(), not -1.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TcxTabSheet::SetPageIndex(int index) {
    if (pageControl_) pageControl_->MovePage(this, index);
}

void TcxTabSheet::SetTabVisible(bool value) {
    if (tabVisible_ == value) return;
    tabVisible_ = value;
    PropertyChanged();
    // Only a sole page becomes active by itself; with several pages, showing a tab leaves the
    // active page alone.
    if (value && pageControl_ && pageControl_->PageCount() == 1 && pageControl_->ActivePage() == nullptr)
        pageControl_->SetActivePage(this);
}

void TcxTabSheet::SetHighlighted(bool value) {
    if (highlighted_ == value) return;
    highlighted_ = value;
    PropertyChanged();
}

void TcxTabSheet::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    PropertyChanged();
}

// ---- TcxPageControl ----

TcxPageControl::TcxPageControl(platform::TComponent* owner) : Derive(owner) { SetParentColor(true); }

void TcxPageControl::DeclareMessages(platform::TMessageMap<TcxPageControl>& map) {
    map.On<&TcxPageControl::CMDockNotification>(platform::CM_DOCKNOTIFICATION);
}

platform::TControl* TcxPageControl::DockedClientAt(int x, int y) const {
    if (!DockSite()) return nullptr;
    // The tab index serves directly as a page index because tabs and pages share one order.
    const int index = const_cast<TcxPageControl*>(this)->TabIndexAtPoint(x, y);
    if (index < 0 || index >= PageCount()) return nullptr;
    TcxTabSheet* page = pages_[index];
    for (int i = 0; i < page->ControlCount(); ++i) {
        platform::TControl* client = page->Controls(i);
        if (client->HostDockSite() == this) return client;
    }
    return nullptr;
}

void TcxPageControl::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    TcxCustomTabControl::MouseDown(button, shift, x, y);
    if (button != platform::mbLeft) return;
    if (platform::TControl* client = DockedClientAt(x, y)) client->BeginDrag(false);
}

void TcxPageControl::DblClick() {
    TcxCustomTabControl::DblClick();
    // A double click brings no coordinates, so the tab is found from the current cursor position.
    const platform::TPoint p = ScreenToClient(platform::Mouse->CursorPos());
    platform::TControl* client = DockedClientAt(p.X, p.Y);
    if (client == nullptr) return;
    // Read while the client is still docked, so the floating window opens where the client was, at
    // the same size.
    const platform::TPoint origin = client->ClientToScreen({0, 0});
    client->ManualFloat(platform::Bounds(origin.X, origin.Y, client->Width(), client->Height()));
}

TcxTabSheet* TcxPageControl::PageOf(platform::TControl* client) const {
    // Looks at the direct parent only; a control nested deeper, or on a sheet of another page
    // control, gives null.
    auto* sheet = dynamic_cast<TcxTabSheet*>(client->Parent());
    return sheet != nullptr && sheet->pageControl_ == this ? sheet : nullptr;
}

void TcxPageControl::DockDrop(platform::TDragDockObject* source, int x, int y) {
    platform::TControl* client = source->Control();
    if (client == nullptr) return;
    // The inherited drop is skipped for a client that is already here, so OnDockDrop has to be
    // raised by hand.
    if (TcxTabSheet* page = PageOf(client)) {
        page->SetPageIndex(PageCount() - 1);
        if (OnDockDrop) OnDockDrop(this, source, x, y);
        return;
    }
    auto* sheet = new TcxTabSheet(Owner());
    if (auto* form = dynamic_cast<platform::TCustomForm*>(client)) sheet->SetCaption(FirstLine(form->Caption()));
    sheet->SetPageControl(this);
    // Tells DoAddDockClient which sheet receives the client during the inherited drop. It is
    // cleared on success and on failure, so later calls take the inherited route.
    newDockSheet_ = sheet;
    try {
        TcxCustomTabControl::DockDrop(source, x, y);
    } catch (...) {
        newDockSheet_ = nullptr;
        // The sheet's destructor also removes its tab and list entry, so a failed drop leaves no
        // empty page.
        delete sheet;
        throw;
    }
    newDockSheet_ = nullptr;
    // A hidden client gets a hidden tab, which CMDockNotification shows once the client becomes
    // visible.
    sheet->SetTabVisible(client->Visible());
    if (client->Visible()) SetActivePage(sheet);
    client->SetAlign(platform::alClient);
}

void TcxPageControl::DoAddDockClient(platform::TControl* client, const platform::TRect& rect) {
    if (newDockSheet_ == nullptr) {
        TcxCustomTabControl::DoAddDockClient(client, rect);
        return;
    }
    client->SetParent(newDockSheet_);
}

bool TcxPageControl::DoUnDock(platform::TWinControl* newTarget, platform::TControl* client) {
    if (!TcxCustomTabControl::DoUnDock(newTarget, client)) return false;
    // Remembered now, because the client may have another parent by the time DoRemoveDockClient
    // runs.
    undockingPage_ = PageOf(client);
    client->SetAlign(platform::alNone);
    return true;
}

void TcxPageControl::DoRemoveDockClient(platform::TControl* client) {
    TcxCustomTabControl::DoRemoveDockClient(client);
    TcxTabSheet* page = undockingPage_;
    undockingPage_ = nullptr;
    if (page == nullptr || page->pageControl_ != this) return;
    // Chosen while the page is still in the list, since the search starts from its position. Null
    // means no other page is visible and enabled.
    TcxTabSheet* next = FindNextPage(page, true, true);
    if (next != page) SetActivePage(next);
    delete page;
}

void TcxPageControl::CMDockNotification(platform::TMessage& m) {
    auto* client = reinterpret_cast<platform::TControl*>(m.WParam);
    // LParam carries the client's own message, so its Msg and WParam are read from there.
    auto* notice = reinterpret_cast<platform::TMessage*>(m.LParam);
    TcxTabSheet* page = client != nullptr ? PageOf(client) : nullptr;
    if (page == nullptr || notice == nullptr) return;
    if (notice->Msg == platform::CM_TEXTCHANGED) {
        page->SetCaption(FirstLine(client->Caption()));
    } else if (notice->Msg == platform::CM_VISIBLECHANGED) {
        page->SetTabVisible(notice->WParam != 0);
    }
}

TcxPageControl::~TcxPageControl() {
    // Cuts the links from sheets to control first, so a sheet destroyed later does not call
    // RemovePage on a control that is going away.
    for (TcxTabSheet* page : pages_) {
        page->pageControl_ = nullptr;
        page->tab_ = nullptr;
    }
    pages_.clear();
    activePage_ = nullptr;
}

void TcxPageControl::InsertPage(TcxTabSheet* page) {
    HandleNeeded();
    {
        // Until the tab is stored in the page, list and tabs are out of step; the flag keeps
        // ImagesChanged from walking them.
        FlagGuard guard(inserting_);
        pages_.push_back(page);
        page->pageControl_ = this;
        // The qualified call bypasses TcxTabSheet::SetParent, which would lead back into
        // SetPageControl.
        page->TCustomControl::SetParent(this);
        Tabs()->Add(page->Caption());
        page->tab_ = Tabs()->GetTab(PageCount() - 1);
    }
    SyncTab(page);
    if (!HasState(platform::csLoading) && activePage_ == nullptr && page->TabVisible()) SetActivePage(page);
}

void TcxPageControl::RemovePage(TcxTabSheet* page) {
    if (undockingPage_ == page) undockingPage_ = nullptr;
    // Must run before the erase, as the neighbour is found from the page's position: removing C
    // from A, B, C gives A if A qualifies. In the designer, hidden and disabled pages qualify too.
    TcxTabSheet* next = FindNextPage(page, true, !HasState(platform::csDesigning));
    const int index = page->PageIndex();
    pages_.erase(pages_.begin() + index);
    page->tab_ = nullptr;
    Tabs()->Delete(index);
    ClearCurrentTab();
    // Cleared first, so ChangeActivePage neither hides the leaving page nor raises its OnHide.
    if (activePage_ == page) activePage_ = nullptr;
    SetActivePage(next == page ? nullptr : next);
    page->pageControl_ = nullptr;
    page->TCustomControl::SetParent(nullptr);
}

void TcxPageControl::MovePage(TcxTabSheet* page, int index) {
    if (index < 0 || index >= PageCount())
        throw platform::EListError(platform::Format(foundation::ResolveResString(scxPCPageIndexError),
                                                    {index, PageCount() - 1}));
    const int from = page->PageIndex();
    pages_.erase(pages_.begin() + from);
    // The index counts after the removal: moving A to 2 in A, B, C leaves B, C and then gives B,
    // C, A. The last allowed index is thus the end of the shortened list.
    pages_.insert(pages_.begin() + index, page);
    Tabs()->Move(from, index);
    page->tab_ = Tabs()->GetTab(index);
    SyncTab(page);
    // The same page stays active and only its index may differ, so OnPageChanging must not be
    // asked.
    LockChangeNotifications();
    SetTabIndex(ActivePageIndex());
    UnlockChangeNotifications();
}

void TcxPageControl::SyncTab(TcxTabSheet* page) {
    if (page->tab_ == nullptr || HasState(platform::csLoading) || HasState(platform::csDestroying)) return;
    TcxTab* tab = page->tab_;
    tab->SetCaption(page->Caption());
    tab->SetEnabled(page->Enabled());
    tab->SetImageIndex(page->ImageIndex());
    tab->SetHighlighted(page->Highlighted());
    // Hiding the active page's tab moves TabIndex off it; the page stays.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{settingActivePage_, settingActivePage_};
    // While set, TabIndexChanged leaves the active page alone. Restore puts back the earlier value
    // instead of false, because a page event handler can bring us here while SetActivePage still
    // holds the flag.
    settingActivePage_ = true;
    tab->SetVisible(page->TabVisible());
    if (page == activePage_) {
        LockChangeNotifications();
        SetTabIndex(page->TabVisible() ? tab->Index() : -1);
        UnlockChangeNotifications();
    }
}

TcxTabSheet* TcxPageControl::FindNextPage(TcxTabSheet* current, bool goForward, bool checkTabVisible) const {
    const int count = PageCount();
    if (count == 0) return nullptr;
    const auto it = std::find(pages_.begin(), pages_.end(), current);
    int index, looks;
    // An unknown or null start page is no member, so the search begins at one end and looks at
    // every page.
    if (it == pages_.end()) {
        index = goForward ? 0 : count - 1;
        looks = count;
    } else {
        index = static_cast<int>(it - pages_.begin());
        // Adding count keeps the remainder from going negative: going back from 0 of 4 gives (0 -
        // 1 + 4) % 4 = 3.
        index = (index + (goForward ? 1 : -1) + count) % count;
        // One look fewer leaves out the start page itself, so a lone page has no next page.
        looks = count - 1;
    }
    for (int i = 0; i < looks; ++i) {
        TcxTabSheet* page = pages_[index];
        if (!checkTabVisible || (page->TabVisible() && page->Enabled())) return page;
        index = (index + (goForward ? 1 : -1) + count) % count;
    }
    return nullptr;
}

void TcxPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
    TcxTabSheet* page = FindNextPage(activePage_, goForward, checkTabVisible);
    if (page != nullptr && page != activePage_) SetActivePage(page);
}

// Returns false when nothing changes or the handler refuses; the old page then stays shown. Null
// is valid and leaves no page active.
bool TcxPageControl::ChangeActivePage(TcxTabSheet* page) {
    if (page == activePage_) return false;
    if (!ChangeNotificationsLocked() && !HasState(platform::csLoading) && OnPageChanging) {
        bool allow = true;
        OnPageChanging(this, page, allow);
        if (!allow) return false;
    }
    TcxTabSheet* old = activePage_;
    if (old) {
        old->SetVisible(false);
        if (old->OnHide) old->OnHide(old);
    }
    // Set before OnShow, so the handler already sees the new page as active.
    activePage_ = page;
    if (page) {
        page->BringToFront();
        page->SetVisible(true);
        page->Invalidate();
        if (page->OnShow) page->OnShow(page);
    }
    FireChange();
    return true;
}

void TcxPageControl::SetActivePage(TcxTabSheet* page) {
    // Ignores calls made while a switch is running, for instance from OnShow or OnHide, and pages
    // of another control.
    if (settingActivePage_ || HasState(platform::csDestroying) || (page && page->pageControl_ != this)) return;
    FlagGuard guard(settingActivePage_);
    if (!ChangeActivePage(page)) return;
    // ChangeActivePage has already asked OnPageChanging; the lock keeps CanChange from asking
    // again when the tab index follows.
    LockChangeNotifications();
    // An active page with a hidden tab is allowed; no tab is selected then.
    SetTabIndex(page && page->TabVisible() && page->tab_ ? page->tab_->Index() : -1);
    UnlockChangeNotifications();
}

bool TcxPageControl::CanChange(int newIndex) {
    if (!TcxCustomTabControl::CanChange(newIndex)) return false;
    // Moving to no tab is not put to the handler, as there is no page to pass.
    if (newIndex == -1 || ChangeNotificationsLocked() || HasState(platform::csLoading) || !OnPageChanging) return true;
    bool allow = true;
    OnPageChanging(this, pages_.at(newIndex), allow);
    return allow;
}

void TcxPageControl::TabIndexChanged() {
    if (!settingActivePage_) {
        // The lock keeps ChangeActivePage from raising OnPageChanging, which CanChange raises for
        // a change of tab.
        LockChangeNotifications();
        {
            FlagGuard guard(settingActivePage_);
            ChangeActivePage(TabIndex() >= 0 ? pages_.at(TabIndex()) : nullptr);
        }
        UnlockChangeNotifications();
    }
    FireChange();
}

// Deleting the sheet is enough, since its destructor runs RemovePage, which drops the tab and
// picks the next page. Deleting null does nothing.
void TcxPageControl::CloseTab(int) { delete activePage_; }

void TcxPageControl::ImagesChanged() {
    if (!inserting_ && !HasState(platform::csDestroying))
        for (TcxTabSheet* page : pages_)
            if (page->tab_) page->tab_->SetImageIndex(page->ImageIndex());
    TcxCustomTabControl::ImagesChanged();
}

}  // namespace controls
