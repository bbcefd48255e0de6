// Text typed as the key presses of the active layout.
#include "platform/backend/input_text.h"

#include <vector>

#include "platform/base/codepage.h"
#include "platform/user/backend.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"

namespace platform {

// Looks up the keys for the whole text before queuing any, so an unmapped character leaves no
// half-typed input.
bool InputText(const std::string& utf8) {
  std::vector<short> keys;
  for (char16_t ch : Utf8ToUtf16(utf8)) {
    const short k = VkKeyScan(ch);
    if (k == -1) return false;
    keys.push_back(k);
  }
  // The low byte is the key and the high bits its modifiers: 0x141 gives Shift down, 0x41 down and
  // up, Shift up.
  for (short k : keys) {
    const bool shift = (k & 0x100) != 0;
    const bool ctrl = (k & 0x200) != 0;
    if (shift) InputKey(VK_SHIFT, true);
    if (ctrl) InputKey(VK_CONTROL, true);
    InputKey(static_cast<UINT>(k & 0xFF), true);
    InputKey(static_cast<UINT>(k & 0xFF), false);
    if (ctrl) InputKey(VK_CONTROL, false);
    if (shift) InputKey(VK_SHIFT, false);
  }
  return true;
}

}  // namespace platform
