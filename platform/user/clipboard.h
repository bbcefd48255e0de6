// The clipboard, for text.
#pragma once

#include <string>
#include <string_view>

#include "platform/user/types.h"

namespace platform {

enum : UINT { CF_TEXT = 1, CF_UNICODETEXT = 13 };

// Opening is exclusive: a second open before the close fails.
bool OpenClipboard(HWND owner);
bool CloseClipboard();
// Empties the clipboard and makes the opener its owner.
bool EmptyClipboard();
bool IsClipboardFormatAvailable(UINT format);
// UTF-8 text; setting needs the clipboard open, as on the platform.
bool SetClipboardText(std::string_view utf8);
bool GetClipboardText(std::string* utf8);

}  // namespace platform
