// The control of the system-menu item: the maximised child's small icon at
// the start of the main form's menu bar, opening the child's window menu; a
// double click sends the child its default command (closing it).
#pragma once

#include "ui/bars/menus/sub_item_control.h"

namespace bars {

class TSystemMenuSubItemControl
    : public platform::Derive<TSystemMenuSubItemControl, TdxBarSubItemControl> {
public:
    using Derive::Derive;

    // Not one of the manager's own items: it stays out of customizing.
    bool IsOwnManagerItem() override { return false; }
    bool CanSelect() override;
    int CalcWidth() override;
    int CalcHeight() override;
    bool WantsDblClick() override { return true; }
    void DblClick() override;
    // The window background with the child's small icon stretched over it
    // (a drawn window for a child without icons).
    void DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) override;
};

// Registers the item with its control (the program's start-up and tests).
void RegisterSystemMenuItem();

}  // namespace bars
