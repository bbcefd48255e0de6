// Window and object helpers of the bars.
#include "ui/bars/core/bar_windows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_set>

#include "platform/forms/application.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/sound.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/graphics/graphics_helpers.h"

namespace bars {

// Wraps small window, timer, GDI and sound calls, drains chosen kinds of pending messages, tracks
// the live bar windows and picks the nearest rectangle in a direction. The message functions look
// for a waiting WM_QUIT first and post it back, then hand their range to Pump. Live controls, the
// active control and its manager sit in function-local statics, so they come into being on first
// use. A bar window registers itself, may become the active one, and unregistering also drops it
// as active. NearestInDirection runs Search once, and a second time from a displaced source when
// it has to wrap.
void SetWindowZOrder(platform::HWND window, platform::HWND insertAfter, bool activate, platform::UINT extraFlags) {
    platform::UINT flags = platform::SWP_NOMOVE | platform::SWP_NOSIZE | extraFlags;
    if (!activate) flags |= platform::SWP_NOACTIVATE;
    platform::SetWindowPos(window, insertAfter, 0, 0, 0, 0, flags);
}

bool KillTimerAndClear(platform::HWND window, std::uintptr_t& timerId) {
    // When KillTimer fails the id is kept, so the caller still knows which timer it asked about
    // and can try again.
    if (timerId == 0 || !platform::KillTimer(window, timerId)) return false;
    timerId = 0;
    return true;
}

void DestroyAndClearWindow(platform::HWND& window, bool destroy) {
    // With destroy false only the handle variable is cleared; the window itself stays as it is.
    if (destroy && window) platform::DestroyWindow(window);
    window = nullptr;
}

void DeleteAndClearGDIObject(platform::HGDIOBJ& object) {
    if (object) platform::DeleteObject(object);
    object = nullptr;
}

void SelectBackAndDelete(platform::HDC dc, platform::HGDIOBJ previous) {
    // SelectObject returns the object it displaces, and that is the one deleted. Putting the
    // previous object back first matters, since GDI does not delete a pen, brush or bitmap
    // properly while it is selected in a device context.
    platform::DeleteObject(platform::SelectObject(dc, previous));
}

void SetLayeredAlpha(platform::HWND window, int alpha) {
    if (!window || !platform::IsOptionalFunctionPresent("SetLayeredWindowAttributes")) return;
    const auto exStyle = static_cast<platform::DWORD>(platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE));
    if (alpha < 255) {
        // The layered style has to be on before the alpha is set, because
        // SetLayeredWindowAttributes fails on a window without it.
        if ((exStyle & platform::WS_EX_LAYERED) == 0)
            platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, exStyle | platform::WS_EX_LAYERED);
        // Negative values are raised to 0 before the cast; -5 would otherwise wrap to 251 and look
        // almost opaque.
        platform::SetLayeredWindowAttributes(window, 0, static_cast<unsigned char>(std::max(alpha, 0)),
                                             platform::LWA_ALPHA);
    } else if ((exStyle & platform::WS_EX_LAYERED) != 0) {
        platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, exStyle & ~platform::WS_EX_LAYERED);
        platform::RedrawWindow(window, nullptr,
                               platform::RDW_ERASE | platform::RDW_INVALIDATE | platform::RDW_FRAME |
                                   platform::RDW_ALLCHILDREN);
    }
}

namespace {

// Takes the messages in the range one by one; a WM_QUIT met on the way is
// posted again and ends the pump, so the loop that waits for it still sees it.
template <class Handle>
void Pump(platform::HWND window, platform::UINT first, platform::UINT last, Handle handle) {
    platform::MSG message;
    // PeekMessage returns WM_QUIT whatever the range says, so the test in the loop is needed even
    // for a range of one message.
    while (platform::PeekMessage(&message, window, first, last, platform::PM_REMOVE)) {
        if (message.message == platform::WM_QUIT) {
            platform::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        handle(message);
    }
}

}  // namespace

void RemoveCharMessages(platform::HWND window) {
    platform::MSG message;
    // WM_QUIT belongs to the thread and not to a window, hence the null window here although the
    // characters are taken for the given one.
    if (platform::PeekMessage(&message, nullptr, platform::WM_QUIT, platform::WM_QUIT, platform::PM_REMOVE)) {
        platform::PostQuitMessage(static_cast<int>(message.wParam));
        return;
    }
    // The empty handler drops the characters: they are removed from the queue and not dispatched.
    Pump(window, platform::WM_CHAR, platform::WM_CHAR, [](const platform::MSG&) {});
}

void DispatchPendingMouseMessages() {
    platform::MSG message;
    if (platform::PeekMessage(&message, nullptr, platform::WM_QUIT, platform::WM_QUIT, platform::PM_REMOVE)) {
        platform::PostQuitMessage(static_cast<int>(message.wParam));
        return;
    }
    Pump(nullptr, platform::WM_MOUSEFIRST, platform::WM_MOUSELAST,
         [](const platform::MSG& m) { platform::DispatchMessage(&m); });
}

void DispatchPendingPaints() {
    platform::MSG message;
    if (platform::PeekMessage(&message, nullptr, platform::WM_QUIT, platform::WM_QUIT, platform::PM_REMOVE)) {
        platform::PostQuitMessage(static_cast<int>(message.wParam));
        return;
    }
    // Removing does not take a WM_PAINT off the queue while its window still has an update region.
    // The loop therefore ends once the dispatched windows have validated theirs.
    Pump(nullptr, platform::WM_PAINT, platform::WM_PAINT, [](const platform::MSG& m) { platform::DispatchMessage(&m); });
}

int ShowAppMessageBox(const std::string& text, platform::UINT flags) {
    // Answers 0, which is no button's id, when there is no application object.
    if (!platform::Application) return 0;
    return platform::Application->MessageBox(text, platform::Application->Title(), flags);
}

platform::TRect WorkAreaAtPoint(platform::TPoint point) { return foundation::MonitorAreaAtPoint(point); }

void EnsureMinWidth(int& width, int minimum) { width = std::max(width, minimum); }

int ScaleToScreen(int value, int base) {
    if (base == 0) return value;
    const int ppi = foundation::ScreenPixelsPerInch().X;
    // The product is formed in double so that it cannot overflow an int, and halves round away
    // from zero. With base 96 on a 144 ppi screen, 16 gives 24 and 5 gives 7.5, so 8.
    return static_cast<int>(std::lround(static_cast<double>(value) * ppi / base));
}

void PlayMenuSound(int kind) {
    const platform::DWORD flags = platform::SND_ALIAS | platform::SND_ASYNC | platform::SND_NODEFAULT |
                                  platform::SND_NOWAIT;
    switch (kind) {
    case 0: platform::PlaySound("MenuPopup", nullptr, flags); break;
    case 1: platform::PlaySound("MenuCommand", nullptr, flags); break;
    // A null name stops the sound that is playing; any kind other than 0 and 1 ends here.
    default: platform::PlaySound(nullptr, nullptr, flags); break;
    }
}

// ---- Live bar windows ------------------------------------------------------------

namespace {

std::unordered_set<const TCustomdxBarControl*>& LiveControls() {
    static std::unordered_set<const TCustomdxBarControl*> controls;
    return controls;
}

TCustomdxBarControl*& ActiveControl() {
    static TCustomdxBarControl* control = nullptr;
    return control;
}

TdxBarManager*& ActiveManager() {
    static TdxBarManager* manager = nullptr;
    return manager;
}

}  // namespace

void RegisterLiveBarControl(TCustomdxBarControl* control) {
    if (control) LiveControls().insert(control);
}

void UnregisterLiveBarControl(TCustomdxBarControl* control) {
    LiveControls().erase(control);
    // Without this the active window and its manager would keep pointing at a control that is
    // going away.
    if (ActiveControl() == control) SetActiveBarWindow(nullptr, nullptr);
}

bool IsLiveBarControl(const TCustomdxBarControl* control) {
    // Compares the pointer only and does not read through it, so it can be asked about a control
    // that may already be gone.
    return control && LiveControls().contains(control);
}

std::vector<TCustomdxBarControl*> LiveBarControls() {
    // Returns a copy, so the caller can loop over it while windows register or unregister. An
    // entry may die during such a loop; IsLiveBarControl tells.
    std::vector<TCustomdxBarControl*> controls;
    controls.reserve(LiveControls().size());
    for (const TCustomdxBarControl* control : LiveControls()) controls.push_back(const_cast<TCustomdxBarControl*>(control));
    return controls;
}

TCustomdxBarControl* ActiveBarWindow() { return ActiveControl(); }

void SetActiveBarWindow(TCustomdxBarControl* control, TdxBarManager* manager) {
    ActiveControl() = control;
    // No manager is kept without a control, so the two are cleared together.
    ActiveManager() = control ? manager : nullptr;
}

TdxBarManager* ActiveBarWindowManager() { return ActiveManager(); }

// ---- Nearest element in a direction -------------------------------------------------

namespace {

struct Match {
    int index = -1;
    // 64 bits wide, because the gap between two int coordinates may not fit an int.
    long long distance = 0;
    double deviation = 0;
};

Match Search(const platform::TRect& source, const std::vector<platform::TRect>& candidates, int direction) {
    const double sx = (static_cast<double>(source.Left) + source.Right) / 2;
    const double sy = (static_cast<double>(source.Top) + source.Bottom) / 2;
    // Indexed by direction, in degrees. With y growing downwards the angles are right 0, down 90,
    // left 180 and up 270; adding the entry brings the wanted direction to 0.
    static constexpr double turn[4] = {-180, -270, 0, -90};
    Match best;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const platform::TRect& c = candidates[i];
        long long distance = 0;
        switch (direction) {
        case bdLeft: distance = static_cast<long long>(source.Left) - c.Right; break;
        case bdUp: distance = static_cast<long long>(source.Top) - c.Bottom; break;
        case bdRight: distance = static_cast<long long>(c.Left) - source.Right; break;
        default: distance = static_cast<long long>(c.Top) - source.Bottom; break;
        }
        // Drops candidates that lie behind the source or overlap it along the axis. Touching edges
        // give 0 and still count.
        if (distance < 0) continue;
        const double cx = (static_cast<double>(c.Left) + c.Right) / 2;
        const double cy = (static_cast<double>(c.Top) + c.Bottom) / 2;
        double angle = std::atan2(cy - sy, cx - sx) * 180 / std::numbers::pi;
        if (angle < 0) angle += 360;
        const double turned = angle + turn[direction];
        // Takes the shorter way round the circle. Searching right, a centre at 350 degrees gives
        // min(350, 10) = 10.
        const double deviation = std::min(std::abs(turned), std::abs(turned + (turned < 0 ? 360 : -360)));
        // The gap along the axis decides first, so a candidate 5 away but well off to the side
        // beats one 6 away straight ahead.
        if (best.index < 0 || distance < best.distance ||
            (distance == best.distance && deviation < best.deviation)) {
            best.index = static_cast<int>(i);
            best.distance = distance;
            best.deviation = deviation;
        }
    }
    return best;
}

}  // namespace

int NearestInDirection(const platform::TRect& source, const std::vector<platform::TRect>& candidates,
                       int direction, bool wrap) {
    // Also keeps the direction within the four entries of the angle table in Search.
    if (direction < bdLeft || direction > bdDown) return -1;
    const int found = Search(source, candidates, direction).index;
    if (found >= 0 || !wrap || (direction != bdLeft && direction != bdRight)) return found;
    constexpr int far = 1073741823;
    platform::TRect moved = source;
    // Nothing lies to the left, so the source is moved, with its width and height kept, beyond the
    // right end and searched from there. Of candidates ending at 100 and 300, the one at 300 is
    // then the nearer, which makes it the wrap target.
    if (direction == bdLeft) {
        moved.Left = far - source.Width();
        moved.Right = far;
    } else {
        moved.Left = -far;
        moved.Right = -far + source.Width();
    }
    return Search(moved, candidates, direction).index;
}

}  // namespace bars
