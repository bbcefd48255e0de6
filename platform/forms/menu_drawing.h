// Menu items drawn by the class library (the window system asks the menu's
// window to measure and draw them): the item's picture or check mark in a
// column of its own, the caption with its mnemonic underlined, the shortcut
// at the right, a sub-menu arrow.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform {

class TCanvas;
class TMenuItem;

// Whether the items of `parent` are drawn by the class library: its menu is
// owner-drawn, or some visible item has a picture.
bool MenuItemsOwnerDrawn(const TMenuItem* parent);
// Selects the menu font into the canvas.
void MeasureMenuItem(TMenuItem* item, TCanvas* canvas, int& width, int& height);
// `state` holds the ODS_ bits of the request.
void DrawMenuItem(TMenuItem* item, HDC dc, const RECT& rect, UINT state);

}  // namespace platform
