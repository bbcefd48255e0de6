// Hidden windows that hand their messages to a method.
#include "platform/forms/utility_window.h"

#include "platform/forms/application.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"

namespace platform {

namespace {

constexpr const char* kUtilityClass = "TPUtilWindow";
constexpr const char* kMethodProperty = "UtilityWindowMethod";

LRESULT UtilityWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* method = static_cast<TWndMethod*>(GetProp(hwnd, kMethodProperty));
    if (!method) return DefWindowProc(hwnd, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    try {
        // A copy: the method may deallocate the window it runs for.
        const TWndMethod call = *method;
        call(m);
    } catch (...) {
        TApplication::HandleCurrentException(nullptr);
    }
    // The last message the window gets, whether DeallocateHWnd or a plain
    // DestroyWindow (a parent's, a test's teardown) destroys it.
    if (msg == WM_NCDESTROY) delete static_cast<TWndMethod*>(RemoveProp(hwnd, kMethodProperty));
    return m.Result;
}

}  // namespace

HWND CreateHiddenWindow(const char* className, WNDPROC proc, const std::string& title) {
    WNDCLASS existing;
    if (!GetClassInfo(nullptr, className, &existing)) {
        WNDCLASS wc;
        wc.lpfnWndProc = proc;
        wc.lpszClassName = className;
        RegisterClass(wc);
    }
    return CreateWindowEx(WS_EX_TOOLWINDOW, className, title, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0,
                          nullptr);
}

HWND AllocateHWnd(TWndMethod method) {
    HWND hwnd = CreateHiddenWindow(kUtilityClass, &UtilityWndProc, "");
    if (hwnd && method) SetProp(hwnd, kMethodProperty, new TWndMethod(std::move(method)));
    return hwnd;
}

void DeallocateHWnd(HWND window) {
    if (!window) return;
    delete static_cast<TWndMethod*>(RemoveProp(window, kMethodProperty));
    DestroyWindow(window);
}

}  // namespace platform
