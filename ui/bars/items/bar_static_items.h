// Items that show something other than a command: a label, and a captioned
// separator line that only menus take.
#pragma once

#include "ui/bars/items/bar_item.h"

namespace bars {

class TdxBarLabel : public platform::Derive<TdxBarLabel, TdxBarItem> {
public:
    explicit TdxBarLabel(platform::TComponent* owner) : Derive(owner) {}
};

class TdxBarSeparator : public platform::Derive<TdxBarSeparator, TdxBarLabel> {
public:
    explicit TdxBarSeparator(platform::TComponent* owner) : Derive(owner) {}
    // Only submenus; a bar refuses with "A separator item cannot be placed
    // on the specified toolbar".
    bool CanPlaceOn(TdxBarItemPlace place, TdxBar* bar, std::string& refusal) override;
    std::string GetNewItemCaption() override;
    // Never counted as used: no most-recently-used switch.
    unsigned GetSupportedOperations() override;
};

}  // namespace bars
