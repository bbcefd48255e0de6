// The window system's built-in classes (edit, list box, button, static,
// combo box, MDI client, ...): registered on first use of their names.
#pragma once

#include <string_view>

#include "platform/user/window.h"

namespace platform {

// One built-in class: its name and how to fill its class record.
struct SystemClass {
  std::string_view name;
  WNDCLASS (*describe)();
};

namespace user_internal {

// Registers the built-in class of that name; false when no built-in class
// has that name. Called when a class name is not found.
bool RegisterSystemClass(std::string_view name);

}  // namespace user_internal
}  // namespace platform
