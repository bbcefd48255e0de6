// Steps between the bars' objects.
#include "ui/bars/core/bar_chains.h"

#include "platform/rtl/component.h"
#include "platform/rtl/lists.h"
#include "platform/user/input.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/popup_menu.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

namespace {

// The kind BarSeams().ControlWindowKind reports for a submenu window. RootToolbarControl compares
// the top of a chain with it.
constexpr int kSubMenuWindow = 2;

}  // namespace

TdxBarItemControl* ControlOfLink(const TdxBarItemLink* link) { return link ? link->Control() : nullptr; }

TdxBarItemLink* LinkOfControl(const TdxBarItemControl* control) { return control ? control->ItemLink() : nullptr; }

TdxBarItem* ItemOfControl(const TdxBarItemControl* control) { return control ? control->Item() : nullptr; }

TdxBarItem* ItemOfLink(const TdxBarItemLink* link) { return link ? link->Item() : nullptr; }

platform::TObject* ObjectOfObjectLink(const foundation::TcxObjectLink* link) { return link ? link->Ref : nullptr; }

void FreeObjectLinkAndClear(foundation::TcxObjectLink*& link) {
    // The caller's pointer is nulled before the release, so code that runs during the release
    // finds no link there instead of one that is going away.
    foundation::TcxObjectLink* released = link;
    link = nullptr;
    foundation::ReleaseObjectLink(released);
}

// Menus nest a few levels deep: a chain longer than any real one closes on
// itself and has no root.
TCustomdxBarControl* RootBarControl(TCustomdxBarControl* control) {
    constexpr int kLongestChain = 64;
    TCustomdxBarControl* root = control;
    // The start control counts as the first step. In a chain of three, the third is returned at
    // steps 2 because it has no parent. A cycle uses up all 64 steps and falls out to null, and a
    // null control never enters the loop.
    for (int steps = 0; root && steps < kLongestChain; ++steps) {
        TCustomdxBarControl* parent = BarSeams().ParentBarControl(root);
        if (!parent) return root;
        root = parent;
    }
    return nullptr;
}

TCustomdxBarControl* RootToolbarControl(TCustomdxBarControl* control) {
    TCustomdxBarControl* root = RootBarControl(control);
    // A submenu that has no parent window is its own root: RootBarControl returns it, but here the
    // answer is null.
    return root && BarSeams().ControlWindowKind(root) != kSubMenuWindow ? root : nullptr;
}

TCustomdxBarControl* RootBarControlOfItemControl(const TdxBarItemControl* control) {
    return control ? RootBarControl(control->Parent()) : nullptr;
}

TCustomdxBarControl* ToolbarOfItemControl(const TdxBarItemControl* control) {
    return control ? RootToolbarControl(control->Parent()) : nullptr;
}

void RepaintItemControl(TdxBarItemControl* control) {
    if (control) control->Repaint();
}

bool IsActiveBarWindowUsable() {
    TCustomdxBarControl* window = ActiveBarWindow();
    // The qualified calls pick TWinControl's own members, whatever a bar control declares under
    // the same names. The handle is tested before the enabled state.
    return window && window->TWinControl::HandleAllocated() && window->TWinControl::Enabled();
}

bool IsAnyPopupMenuShowing() {
    for (int i = 0; i < TdxBarManagerList::Count(); ++i) {
        TdxBarManager* manager = TdxBarManagerList::Items(i);
        if (!manager || manager->IsDestroying()) continue;
        for (int m = 0; m < manager->PopupMenuCount(); ++m)
            if (auto* menu = dynamic_cast<TdxBarCustomPopupMenu*>(manager->PopupMenus(m)); menu && menu->MenuVisible())
                return true;
    }
    return false;
}

bool IsApplicationForeground() {
    const TdxBarHookFlags& flags = BarHookFlags();
    // The flags alone are not enough: GetActiveWindow reports only a window of the calling
    // thread's queue, so the answer is false while none of those is active.
    return flags.ApplicationActive && !flags.AnotherApplicationActivated && platform::GetActiveWindow() != nullptr;
}

bool SupportsSelectableItem(platform::TObject* object) { return SelectableItemOf(object) != nullptr; }

IdxBarSelectableItem* SelectableItemOf(platform::TObject* object) {
    // The interface is not derived from TObject, so this is a cross-cast resolved at run time.
    // Null gives null.
    return dynamic_cast<IdxBarSelectableItem*>(object);
}

void RemoveUnselectableEntries(platform::TList& list) {
    // Runs from the end because Delete moves later entries down: going forward, removing x from
    // [a, x, y] would put y at index 1 and skip it. The list is untyped, so its entries must be
    // TObject pointers or null, and null entries are removed too.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (!SupportsSelectableItem(static_cast<platform::TObject*>(list.Get(i)))) list.Delete(i);
}

bool IsInheritedLoading(const platform::TComponent* component) {
    if (!component) return false;
    const platform::TComponentState state = component->ComponentState();
    return (state & platform::csLoading) && (state & platform::csAncestor) && !(state & platform::csReading);
}

TdxBarItemLinks* ItemLinksOfOwner(platform::TObject* object) {
    auto* owner = dynamic_cast<IdxBarLinksOwner*>(object);
    return owner ? owner->OwnedLinks() : nullptr;
}

// No control counts as disabled. The 4 is the same state number that ThemedEditBackground and
// ThemedEditText test for.
int ItemThemeState(TdxBarItemControl* control) { return control && control->GetEnabled() ? 1 : 4; }

void RegisterItemControlClass(const platform::TClassInfo& itemClass, const platform::TClassInfo& controlClass,
                              bool listed) {
    // While there is no registry the call does nothing, and the pair is not kept for later.
    if (TdxBarItemList* registry = BarItemList()) registry->Register(itemClass, controlClass, listed);
}

}  // namespace bars
