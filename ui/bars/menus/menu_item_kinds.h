// The item kinds a window of menus and toolbars needs, each with the control
// that shows it: buttons, separators, sub-items opening drop-down menus and
// the buttons and recent-file list of an application menu.
#pragma once

namespace bars {

class TdxBarItemList;

void RegisterMenuItemKinds(TdxBarItemList& list);

}  // namespace bars
