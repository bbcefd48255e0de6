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
// The open popup and the link it was shown for; none once either went.
TdxBarCustomizingPopup* OpenCustomizingPopup();
TdxBarItemLink* CustomizingLink();
// The bar window whose link the open popup was shown for; none once either
// went.
TCustomdxBarControl* CustomizingBarControl();
// Topmost: the popup goes on top of every window, with the bar windows of
// the link's chain (its window, that window's parent menu, ...) stacked
// right below it; otherwise the chain from its root, then the popup,
// stop being topmost.
void BringCustomizingPopupToFront(bool topmost);

}  // namespace bars
