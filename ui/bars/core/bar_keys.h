// Keys, shortcuts and accelerators of the bars: the accelerator of a
// caption by whole characters, shortcuts from key messages, the hint text of
// a shortcut, button and printable-key tests, and small value conversions.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/shortcut.h"
#include "platform/user/types.h"
#include "ui/bars/core/bar_types.h"

namespace bars {

// The 1-based character position of the caption's accelerator (the
// character after the last single "&"), 0 for none. With `removeMarks`
// single marks are deleted and "&&" becomes "&". Positions count whole
// UTF-8 characters.
int AcceleratorIndex(std::string& caption, bool removeMarks);
// The accelerator character itself (a whole UTF-8 character), empty for none.
std::string AcceleratorChar(const std::string& caption);
std::string CaptionWithoutAccelerators(const std::string& caption);
// " (Ctrl+S)" or empty for no shortcut.
std::string ShortCutHintText(platform::TShortCut shortCut);
// The key code plus 8192 with Shift down, 16384 with Ctrl down and 32768
// when bit 29 of the key data (Alt) is set; 0 for key code 0.
platform::TShortCut ShortCutFromKey(platform::WPARAM key, platform::LPARAM keyData);
bool IsPrintableKey(platform::WPARAM key);
bool IsButtonDownMessage(platform::UINT message);
// The asynchronous button state, honouring swapped mouse buttons.
bool IsLeftButtonDown();
bool IsRightButtonDown();
inline TdxBarItemVisible BoolToItemVisible(bool value) { return value ? ivAlways : ivNever; }
// The highest member of a set of four view levels (bit n for level n), 255
// for the empty set.
int HighestViewLevel(std::uint8_t levels);

}  // namespace bars
