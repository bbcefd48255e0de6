// Shortcuts and accelerators across the managers: a shortcut runs the item
// of the first manager that answers it, looking from the focused window's
// manager outward, each manager once; Alt and a letter opens or selects the
// link whose caption has that accelerator.
#include <algorithm>
#include <set>
#include <vector>

#include "platform/forms/wincontrol.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/manager/manager_walks.h"
#include "ui/bars/windows/bar_control.h"

namespace bars {

namespace {

// Brings key presses to bar items. HandleShortCut and FindShortCutLink both walk the managers in
// the order ManagersForKeys gives, through a snapshot that drops freed ones; the first runs an
// item, the second only finds a link. KeyLinks picks the link lists a key reaches in one manager,
// and MayHandleShortCut spares the search through them when a cached, sorted list lacks the
// shortcut. The TdxBarHookSeams functions pass the keyboard hook's requests on to a manager, or
// test, select and click the control behind a link that was found.
TCustomdxBarControl* ShownWindowOf(TdxBar* bar) {
    TCustomdxBarControl* window = RealBarControl(bar->Control());
    return window && window->HandleAllocated() && platform::IsWindowVisible(window->WindowHandle()) ? window
                                                                                                   : nullptr;
}

// The links a key reaches in one manager: the main menu bar's first (when it
// has a window), then those of every other visible bar with a shown window;
// with `waiting`, also of bars that wait in the restore list.
std::vector<TdxBarItemLinks*> KeyLinks(TdxBarManager* manager, bool waiting) {
    std::vector<TdxBarItemLinks*> links;
    TdxBar* mainMenu = manager->MainMenuBar();
    // The main menu bar needs only a control here, not a visible window, so its keys work in cases
    // where another bar would be left out by the test in the loop.
    if (mainMenu && RealBarControl(mainMenu->Control()) && mainMenu->ItemLinks())
        links.push_back(mainMenu->ItemLinks());
    TdxBars* bars = manager->Bars();
    for (int i = 0; bars && i < bars->Count(); ++i) {
        TdxBar* bar = bars->Items(i);
        // The main menu is settled above: without this test it would be listed twice, or come in
        // through the loop although it has no window.
        if (bar == mainMenu || !bar->ItemLinks()) continue;
        const bool shown = bar->Visible() && ShownWindowOf(bar);
        // Shortcuts pass `waiting` as true and so also run items of bars in the restore list;
        // accelerators pass false, so such a bar gets no accelerator search.
        if (shown || (waiting && manager->RestoreListIndex(bar) >= 0)) links.push_back(bar->ItemLinks());
    }
    return links;
}

// Null for a missing link, a link without a control, or a control whose parent yields no bar
// window. A window returned here therefore also proves that link and link->Control() exist, which
// the callers below count on.
TCustomdxBarControl* WindowOfLink(TdxBarItemLink* link) {
    TdxBarItemControl* control = link ? link->Control() : nullptr;
    return control ? RealBarControl(control->Parent()) : nullptr;
}

}  // namespace

// True as soon as one list or popup menu has run the shortcut; nothing after it is asked. The
// popup links of the focused control's manager come first, then for each manager its bars and
// after them its popup menus.
bool TdxBarManager::HandleShortCut(platform::TShortCut shortCut) {
    // Zero stands for "no shortcut", as in CollectShortCuts, which leaves items with a zero out.
    if (shortCut == 0) return false;
    platform::TControl* focused = platform::FindControl(platform::GetFocus());
    // This manager is found from the focused control and may be another one than `this`; its popup
    // links are asked with that control as context.
    if (TdxBarManager* focusedManager = LocateBarManager(focused); focusedManager && focusedManager->PopupMenuLinks())
        if (focusedManager->PopupMenuLinks()->ExecuteShortCutFor(focused, shortCut)) return true;
    // A shortcut runs handlers, and these may free managers. The snapshot's Get gives null for
    // such a manager, where a plain pointer would dangle.
    const TdxBarManagerSnapshot managers(ManagersForKeys(this));
    for (int i = 0; i < managers.Count(); ++i) {
        TdxBarManager* manager = managers.Get(i);
        if (!manager) continue;
        // Nothing ran while the answer is no: the lists stay valid.
        if (manager->MayHandleShortCut(shortCut))
            for (TdxBarItemLinks* links : KeyLinks(manager, true))
                if (links->ProcessShortCut(shortCut)) return true;
        // Popup menus are asked even when MayHandleShortCut said no: its list is gathered from the
        // bars alone and knows nothing of them.
        for (int k = 0; k < manager->PopupMenuCount(); ++k)
            if (BarSeams().PopupMenuExecuteShortCut(manager->PopupMenus(k), shortCut)) return true;
    }
    return false;
}

namespace {

// The shortcuts of the items a list reaches, through sub-items' lists, each
// list once.
void CollectShortCuts(TdxBarItemLinks* links, std::set<TdxBarItemLinks*>& seen,
                      std::vector<platform::TShortCut>& shortCuts) {
    // The insert fails for a list met before. This ends the recursion when a submenu leads back to
    // itself, and saves work when two links open the same submenu.
    if (!links || !seen.insert(links).second) return;
    for (int i = 0; i < links->Count(); ++i) {
        TdxBarItem* item = links->LinkAt(i)->Item();
        if (!item) continue;
        // Whether the item is enabled or visible is not looked at, so the result may hold more
        // shortcuts than can run now. Duplicates are kept, as the binary search does not mind
        // them.
        if (item->ShortCut() != 0) shortCuts.push_back(item->ShortCut());
        CollectShortCuts(item->GetItemLinks(), seen, shortCuts);
    }
}

}  // namespace

// A quick filter: false means no item reached from the bars has this shortcut, true only that a
// search is worthwhile. The list is rebuilt when ShortCutGeneration() differs from the number
// stored at the last build, so whatever changes shortcuts or links must change that number too, or
// a new shortcut stays unknown here.
bool TdxBarManager::MayHandleShortCut(platform::TShortCut shortCut) {
    if (shortCutMapGeneration_ != ShortCutGeneration()) {
        shortCutMap_.clear();
        // One set serves all the bars, so a submenu reachable from two of them is read once.
        std::set<TdxBarItemLinks*> seen;
        for (int i = 0; Bars() && i < Bars()->Count(); ++i)
            CollectShortCuts(Bars()->Items(i)->ItemLinks(), seen, shortCutMap_);
        // binary_search needs sorted input: items giving 30, 10, 20 are stored as 10, 20, 30; then
        // 20 is found and 25 is not.
        std::sort(shortCutMap_.begin(), shortCutMap_.end());
        shortCutMapGeneration_ = ShortCutGeneration();
    }
    return std::binary_search(shortCutMap_.begin(), shortCutMap_.end(), shortCut);
}

// Returns the first match in manager order and, within a manager, in KeyLinks order, with the main
// menu ahead of the other bars. The null last argument names no link to continue from, unlike the
// call in NextLinkWithAccelerator.
TdxBarItemLink* TdxBarManager::FindShortCutLink(std::uint16_t key, unsigned shift) {
    const TdxBarManagerSnapshot managers(ManagersForKeys(this));
    for (int i = 0; i < managers.Count(); ++i)
        if (TdxBarManager* manager = managers.Get(i))
            for (TdxBarItemLinks* links : KeyLinks(manager, false))
                if (TdxBarItemLink* link = links->FindAccelLink(key, shift, nullptr)) return link;
    return nullptr;
}

// ---- What the keyboard hook asks of the managers --------------------------------------------------

bool TdxBarHookSeams::ExecuteItemShortCut(TdxBarManager* manager, int shortCut) {
    return manager && manager->HandleShortCut(static_cast<platform::TShortCut>(shortCut));
}

TdxBarItemLink* TdxBarHookSeams::FindShortCutLink(TdxBarManager* manager, platform::WPARAM key, unsigned shift) {
    return manager ? manager->FindShortCutLink(static_cast<std::uint16_t>(key), shift) : nullptr;
}

// Looks only in the list that owns the link. When the search comes round to the link it started
// from, no other link has the accelerator, and the answer is null.
TdxBarItemLink* TdxBarHookSeams::NextLinkWithAccelerator(TdxBarItemLink* link, platform::WPARAM key, unsigned shift) {
    TdxBarItemLinks* links = link ? link->Owner() : nullptr;
    TdxBarItemLink* next = links ? links->FindAccelLink(static_cast<std::uint16_t>(key), shift, link) : nullptr;
    return next != link ? next : nullptr;
}

// An enabled item still counts as not enabled when its link has no control, since there is nothing
// to select or click.
bool TdxBarHookSeams::IsLinkItemEnabled(TdxBarItemLink* link) {
    return link && link->Item() && link->Item()->Enabled() && link->Control();
}

bool TdxBarHookSeams::ActsOnAccelerator(TdxBarItemLink* link) {
    TdxBarItemControl* control = link ? link->Control() : nullptr;
    return control && !control->IsWindowed() && !control->HasOwnEditFrame();
}

void TdxBarHookSeams::SelectLinkControl(TdxBarItemLink* link) {
    if (TCustomdxBarControl* window = WindowOfLink(link)) window->ActivateWithControl(link->Control());
}

void TdxBarHookSeams::ClickLinkControl(TdxBarItemLink* link) {
    TCustomdxBarControl* window = WindowOfLink(link);
    if (!window) return;
    // Activation may run code that destroys the window. The token is taken before it, because
    // afterwards the window itself can't be asked whether it still lives.
    std::weak_ptr<void> alive = window->LifeToken();
    TdxBarItemControl* control = link->Control();
    window->ActivateWithControl(control);
    // The token must be tested first, as SelectedControl() reads the window. `control` is only
    // compared until the window confirms it as its selection, so a control replaced during
    // activation is not touched.
    if (!alive.expired() && window->SelectedControl() == control) window->SelectByAccelerator(control, false);
}

void TdxBarHookSeams::HandleOwnerMessage(TdxBarManager* manager, platform::HWND window, platform::UINT message,
                                         platform::WPARAM wParam, platform::LPARAM lParam) {
    if (manager) manager->HandleOwnerMessage(window, message, wParam, lParam);
}

// The manager travels as an ordinary argument here, so a null is passed on rather than stopped as
// in the neighbouring functions.
void TdxBarHookSeams::OwnerWindowHook(TdxBarManager* manager, platform::HWND window, platform::UINT message,
                                      platform::WPARAM wParam, platform::LPARAM lParam) {
    TdxBarManager::OwnerWindowHook(manager, window, message, wParam, lParam);
}

void TdxBarHookSeams::CheckMDIState(TdxBarManager* manager, platform::LPARAM) {
    if (manager) manager->CheckMDIState();
}

}  // namespace bars
