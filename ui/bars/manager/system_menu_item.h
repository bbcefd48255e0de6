// The system-menu item of a maximised MDI child: the first entry of the main
// form's menu bar, showing the child's icon; opened, it lists the child's
// window menu (its items built afresh from the system menu each time) and
// sends the chosen command to the child.
#pragma once

#include <memory>

#include "platform/user/types.h"
#include "ui/bars/items/bar_sub_items.h"

namespace platform {
class TComponentList;
struct HMENU__;
using HMENU = HMENU__*;
}  // namespace platform

namespace bars {

class TSystemMenuSubItem : public platform::Derive<TSystemMenuSubItem, TCustomdxBarSubItem> {
public:
    explicit TSystemMenuSubItem(platform::TComponent* owner);
    ~TSystemMenuSubItem() override;

    platform::HWND MDIChild() const { return child_; }
    void SetMDIChild(platform::HWND child) { child_ = child; }

    // Rebuilds the items from the child's system menu, then opens them.
    void Click() override;
    // Fills the links of `target` from the menu; the items made are owned
    // by `items`.
    static void FillFromMenu(TCustomdxBarSubItem* target, platform::HMENU menu, platform::HWND child,
                             platform::TComponentList& items);
    // The command of a button made from the menu (its Tag) goes to the child.
    static void ExecuteCommand(platform::HWND child, platform::TObject* sender);

private:
    platform::HWND child_ = nullptr;
    std::unique_ptr<platform::TComponentList> generated_;
};

// The small icon of the item's MDI child, else its big one, as a 16 by 16
// copy the caller destroys; null when the child has neither.
platform::HICON MDIChildSmallIcon(TSystemMenuSubItem* item);

// A command of the system menu ran (or a double click closed the child):
// the item and its generated items stay until the click returns.
class TSystemMenuCommandScope {
public:
    TSystemMenuCommandScope();
    ~TSystemMenuCommandScope();
    TSystemMenuCommandScope(const TSystemMenuCommandScope&) = delete;
    TSystemMenuCommandScope& operator=(const TSystemMenuCommandScope&) = delete;
    static bool Running();
};

}  // namespace bars
