// The built-in skin: loaded from the program's resource "DefaultUserSkinData"
// of type "DXSKINS" at start-up and offered to the look-and-feel registry
// as the painter "UserSkin"; undone at shut-down.
#pragma once

namespace skins {

class TdxSkinUserLookAndFeelPainterInfo;

// Registers "UserSkin" with the built-in skin's table; nothing without the
// image library. When the name is taken the table is freed at once.
void RegisterUserSkinPainter();
// Unregisters "UserSkin" when this unit registered it (which frees the
// table and the skin).
void UnregisterUserSkinPainter();
// The built-in skin's table, its skin read on the first call; null before
// start-up, without the image library and after shut-down.
TdxSkinUserLookAndFeelPainterInfo* UserSkinInfo();

// Adds the skin engine's units to the program's start-up: the skin classes
// for streaming, the built-in skin's resource and its painter, and the
// skinned tab and bar painters.
void AddSkinUnits();

}  // namespace skins

// Generated from the built-in skin's description at build time.
void RegisterUserSkinResource();
