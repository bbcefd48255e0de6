// The clipboard: text, shared with other programs through the backend, and
// pictures and registered formats, kept in the process.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform {

enum : UINT { CF_TEXT = 1, CF_BITMAP = 2, CF_UNICODETEXT = 13 };

// Opening is exclusive: a second open before the close fails.
bool OpenClipboard(HWND owner);
bool CloseClipboard();
// Empties the clipboard and makes the opener its owner.
bool EmptyClipboard();
bool IsClipboardFormatAvailable(UINT format);
// UTF-8 text; setting needs the clipboard open, as on the platform.
bool SetClipboardText(std::string_view utf8);
bool GetClipboardText(std::string* utf8);
// Opens the clipboard for the owner, empties it and sets the text; false,
// with nothing changed, while another opener holds it.
bool CopyTextToClipboard(HWND owner, std::string_view utf8);

// Line breaks at the boundary to other programs: they use bare line feeds,
// the program's controls carriage return + line feed. Text read from the
// shared clipboard gets a carriage return before every bare line feed; text
// handed to it loses the carriage return of every CR LF pair.
std::string ClipboardTextToCrLf(std::string_view text);
std::string ClipboardTextToLf(std::string_view text);

// A format of the program's own: the same number for the same name, case
// ignored, from 0xC000 up; 0 for an empty name or when the numbers run out.
UINT RegisterClipboardFormat(std::string_view name);
// A bitmap as CF_BITMAP. The clipboard owns it from then on and deletes it
// when emptied or replaced; setting needs the clipboard open.
bool SetClipboardBitmap(HBITMAP bitmap);
// The clipboard's bitmap, still owned by the clipboard; null when none.
HBITMAP GetClipboardBitmap();
// The bytes of a registered format; setting needs the clipboard open.
bool SetClipboardBytes(UINT format, std::string_view bytes);
bool GetClipboardBytes(UINT format, std::string* bytes);

}  // namespace platform
