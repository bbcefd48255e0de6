// The keyboard, mouse and call-window-procedure hooks of the thread, and the
// shared hint window, which exist while at least one bar manager lives: keys reach the menus and the
// shortcuts wherever the focus is, clicks outside an open menu close it, and
// activation and window messages reach the managers of their windows. Also
// the flags the hooks share with the bar windows and the navigation.
#pragma once

#include "platform/user/types.h"

namespace bars {

// Installs the three hooks unless they are in (the first manager).
void InstallBarHooks();
// Removes the call-window-procedure, mouse and keyboard hooks. Asked while a
// hook procedure runs (a handler freed the last manager), the removal waits
// until the outermost procedure returns, and is dropped when a manager has
// registered again meanwhile.
void RemoveBarHooks();
// The hooks in place: 3 or 0.
int BarHookCount();

class TdxBarHintWindow;

// The one hint window of the bars, made with the first manager that is not
// designed and freed with the hooks; none in between.
void CreateSharedHintWindow();
void FreeSharedHintWindow();
TdxBarHintWindow* SharedHintWindow();

platform::LRESULT BarKeyboardHookProc(int code, platform::WPARAM key, platform::LPARAM keyData);
platform::LRESULT BarMouseHookProc(int code, platform::WPARAM message, platform::LPARAM data);
platform::LRESULT BarCallWndProcHookProc(int code, platform::WPARAM flag, platform::LPARAM data);

struct TdxBarHookFlags {
    // A key whose key-up is discarded too.
    platform::WPARAM EatenKey = 0;
    bool EatKeyUp = false;
    // Alt went down alone: its release selects the main menu.
    bool LoneAlt = false;
    // Set by the bar windows: a caption button is held with the mouse (every
    // key is discarded), and an edit-like item control calls the keyboard
    // procedure itself to learn whether the bars take a key.
    bool CaptionButtonHeld = false;
    bool EditAsksHook = false;
    bool ApplicationActive = true;
    bool AnotherApplicationActivated = false;
};
TdxBarHookFlags& BarHookFlags();

}  // namespace bars
