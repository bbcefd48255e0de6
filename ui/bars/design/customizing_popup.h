// The customizing popup of a link that a right click shows while
// customizing or designing: the commands of customizing_commands.h for the
// link, drawn by the window's painter at the cursor.
#pragma once

namespace bars {

class TCustomdxBarControl;
class TdxBarCustomizingPopup;
class TdxBarItemLink;

// Null when the popup has no entries or went while it opened.
TdxBarCustomizingPopup* ShowCustomizingPopupFor(TCustomdxBarControl* window, TdxBarItemLink* link);

}  // namespace bars
