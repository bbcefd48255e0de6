// Capture, focus, activation, mouse tracking, keyboard state and the
// keyboard layout's virtual-key and character mapping.
#pragma once


#include "platform/user/messages.h"

namespace platform {

HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND hwnd);
// Whether one of the process's windows is active on the screen.
bool IsApplicationActive();

bool TrackMouseEvent(TRACKMOUSEEVENT* tme);
bool GetCursorPos(POINT* out);
bool SetCursorPos(int x, int y);
UINT GetDoubleClickTime();
bool SetDoubleClickTime(UINT ms);

// Key state as of the last message retrieved: bit 15 down, bit 0 toggled.
short GetKeyState(int vk);
short GetAsyncKeyState(int vk);
bool GetKeyboardState(unsigned char state[256]);
bool SetKeyboardState(const unsigned char state[256]);

// Keyboard layouts: the US English and Russian layouts are built in.
enum class KeyboardLayout { UsEnglish, Russian };
void SetKeyboardLayout(KeyboardLayout layout);
KeyboardLayout GetKeyboardLayout();
// The character of a key under the active layout and the given key state;
// 0 when the key gives none. Control and Alt combinations follow the platform.
char16_t VirtualKeyToChar(UINT vk, const unsigned char state[256]);
// Low byte: virtual key; high byte: 1 shift, 2 control, 4 alt; -1 when no
// key of the active layout gives the character.
short VkKeyScan(char16_t ch);
enum : UINT { MAPVK_VK_TO_VSC = 0, MAPVK_VSC_TO_VK = 1, MAPVK_VK_TO_CHAR = 2 };
UINT MapVirtualKey(UINT code, UINT mapType);
int ToUnicode(UINT vk, UINT scan, const unsigned char state[256], char16_t* out, int size);

void MessageBeep(UINT type);

}  // namespace platform
