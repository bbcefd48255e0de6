// The window tree: classes, creation and destruction, relations, positions,
// visibility, window data and the message procedures.
#pragma once

#include <string>
#include <string_view>

#include "platform/user/messages.h"
#include "platform/user/styles.h"

namespace platform {

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  std::string lpszMenuName;
  std::string lpszClassName;
};

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0, cx = 0, y = 0, x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// Classes. Registering a class name twice fails; unregistering fails while a
// window of the class exists.
ATOM RegisterClass(const WNDCLASS& wc);
bool UnregisterClass(std::string_view name, HINSTANCE instance = nullptr);
bool GetClassInfo(HINSTANCE instance, std::string_view name, WNDCLASS* out);
std::string GetClassName(HWND hwnd);
std::uintptr_t GetClassLongPtr(HWND hwnd, int index);
std::uintptr_t SetClassLongPtr(HWND hwnd, int index, std::uintptr_t value);

// Creation and destruction. `menuOrId` is the child id for child windows.
HWND CreateWindowEx(DWORD exStyle, std::string_view className, std::string_view windowName,
                    DWORD style, int x, int y, int width, int height, HWND parent,
                    std::intptr_t menuOrId = 0, HINSTANCE instance = nullptr,
                    void* param = nullptr);
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);

// Procedures.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
UINT RegisterWindowMessage(std::string_view name);

// Window data.
LPARAM GetWindowLongPtr(HWND hwnd, int index);
LPARAM SetWindowLongPtr(HWND hwnd, int index, LPARAM value);
bool SetProp(HWND hwnd, std::string_view name, void* data);
void* GetProp(HWND hwnd, std::string_view name);
void* RemoveProp(HWND hwnd, std::string_view name);
bool SetWindowText(HWND hwnd, std::string_view text);
std::string GetWindowText(HWND hwnd);
int GetWindowTextLength(HWND hwnd);

// Relations.
HWND GetDesktopWindow();
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND parent);
bool IsChild(HWND parent, HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);

// Visibility and state.
bool ShowWindow(HWND hwnd, int cmd);
bool IsWindowVisible(HWND hwnd);
bool IsWindowEnabled(HWND hwnd);
bool EnableWindow(HWND hwnd, bool enable);
bool IsIconic(HWND hwnd);
bool IsZoomed(HWND hwnd);

// Positions. Window rectangles are in screen coordinates, client rectangles
// start at (0, 0).
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);
bool BringWindowToTop(HWND hwnd);
bool GetWindowRect(HWND hwnd, RECT* out);
// Grows a client rectangle to the window rectangle of the given styles (the
// default frame, caption and edges; scroll bars are not counted).
bool AdjustWindowRectEx(RECT* rect, DWORD style, bool menu, DWORD exStyle);
bool GetClientRect(HWND hwnd, RECT* out);
bool ClientToScreen(HWND hwnd, POINT* p);
bool ScreenToClient(HWND hwnd, POINT* p);
int MapWindowPoints(HWND from, HWND to, POINT* points, int count);
HWND WindowFromPoint(POINT screen);
HWND ChildWindowFromPoint(HWND parent, POINT client);
enum : UINT { CWP_ALL = 0, CWP_SKIPINVISIBLE = 1, CWP_SKIPDISABLED = 2, CWP_SKIPTRANSPARENT = 4 };
HWND ChildWindowFromPointEx(HWND parent, POINT client, UINT flags);
// The thread and process of a window: every window belongs to the main
// thread of this process; 0 for no window.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

// Layered top-level windows: constant alpha and colour key.
bool SetLayeredWindowAttributes(HWND hwnd, COLORREF key, unsigned char alpha, DWORD flags);
bool GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, unsigned char* alpha, DWORD* flags);

// Enumeration, top-most window first.
using WNDENUMPROC = bool (*)(HWND, LPARAM);
bool EnumWindows(WNDENUMPROC proc, LPARAM param);
bool EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);

}  // namespace platform
