// The item kinds of the bars, each with the control that shows it: buttons,
// edits, combos, separators, sub-items opening drop-down menus, the buttons
// and recent-file list of an application menu, the entries of the quick
// customization popup and a maximised child's system menu. The bars'
// start-up registers them (tests and benchmarks may register their own).
#pragma once

namespace bars {

class TdxBarItemList;

void RegisterMenuItemKinds(TdxBarItemList& list);

}  // namespace bars
