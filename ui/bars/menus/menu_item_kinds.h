// The item kinds a window of menus and toolbars needs, each with the control
// that shows it: buttons, separators and sub-items opening drop-down menus.
#pragma once

namespace bars {

class TdxBarItemList;

void RegisterMenuItemKinds(TdxBarItemList& list);

}  // namespace bars
