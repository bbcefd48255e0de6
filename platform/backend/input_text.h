// Typing text as key presses on the active keyboard layout, whatever the
// backend: tests and self-testing programs type through it.
#pragma once

#include <string>

namespace platform {

// Queues the key presses that type the UTF-8 text on the active layout,
// with Shift (or Ctrl) held where a character needs it. False, with
// nothing typed, when a character has no key on the layout.
bool InputText(const std::string& utf8);

}  // namespace platform
