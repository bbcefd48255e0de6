// The popup of the manager's toolbars that a right click on a dock site
// shows: one check-style entry per toolbar the user may show or hide, then
// the command that starts customizing.
#pragma once

#include "ui/bars/menus/internal_sub_menu.h"

namespace bars {

class TdxBarPainter;

class TdxBarToolbarsPopup : public platform::Derive<TdxBarToolbarsPopup, TdxBarInternalSubMenuControl> {
public:
    using Derive::Derive;
};

// Adds "&Customize..." when the manager may be customized, enabled while no
// customization dialog is open; it starts customizing.
void AddCustomizeCommand(TdxBarItemLinks* links, TdxBarManager* manager, bool beginGroup);
// Frees the links' items, then lists every bar that may be closed, is not
// the main menu, a hidden or a merged bar, checked while visible, and adds
// the customize command.
void FillToolbarsPopup(TdxBarItemLinks* links, TdxBarManager* manager);
// Builds, fills and shows the popup at the cursor, drawn by the painter;
// the manager's event may add links; an empty popup is freed (null).
TdxBarToolbarsPopup* ShowToolbarsPopup(TdxBarManager* manager, TdxBarPainter* painter);

}  // namespace bars
