// Hidden windows for objects that are not controls: messages sent or posted
// to the window (timers, notifications) go to a method, typically one that
// calls the object's Dispatch. The method answers unhandled messages itself,
// usually with DefWindowProc.
#pragma once

#include <string>

#include "platform/forms/control_types.h"
#include "platform/user/types.h"

namespace platform {

// Makes the hidden window; exceptions from the method go to the application.
HWND AllocateHWnd(TWndMethod method);
// Destroys a window made by AllocateHWnd.
void DeallocateHWnd(HWND window);
// A hidden tool window of the class `className`, registered with `proc`
// on first use.
HWND CreateHiddenWindow(const char* className, WNDPROC proc, const std::string& title);

}  // namespace platform
