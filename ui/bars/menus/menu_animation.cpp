// The opening animation of drop-down menus: frame geometry, the pacing
// worker and the frames drawn on the main thread.
#include "ui/bars/menus/menu_animation.h"

#include <algorithm>
#include <chrono>

#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/foundation/graphics/bitmap32.h"

namespace bars {

using platform::TRect;

TdxBarAnimationParams MakeAnimationParams(TdxBarMenuAnimations kind, const TRect& windowRect, int clientWidth,
                                          int clientHeight, bool leftward, bool upward) {
    TdxBarAnimationParams p;
    p.Kind = kind;
    p.Leftward = leftward;
    p.Upward = upward;
    p.RealLeft = windowRect.Left;
    p.RealTop = windowRect.Top;
    p.ClientWidth = clientWidth;
    p.ClientHeight = clientHeight;
    // The frame is what the window has beyond its client: a window 206 wide with a client of 200
    // gives 6. AnimationFrame adds it back to each step's size.
    p.BorderWidth = windowRect.Width() - clientWidth;
    p.BorderHeight = windowRect.Height() - clientHeight;
    if (kind == maUnfold) {
        // The longer side starts ahead by the difference, so both sides reach full size together.
        // A client of 120 by 300 gives FirstValue 180 and Delta 120, which makes 15 frames: the
        // first is 8 by 188, the last 120 by 300.
        p.FirstValue = clientHeight - clientWidth;
        p.Delta = std::min(clientWidth, clientHeight);
        p.Step = 8;
    } else if (kind == maSlide) {
        p.Delta = clientHeight;
        p.Step = 17;
    } else {
        p.Delta = 128;
        p.Step = 1;
    }
    return p;
}

// The division drops any remainder: a slide over 300 pixels in steps of 17 has 17 frames and ends
// at 289. The rest is left to the final placement that Finish asks for.
int AnimationFrameCount(const TdxBarAnimationParams& params) {
    return params.Step > 0 ? params.Delta / params.Step : 0;
}

TdxBarAnimationFrame AnimationFrame(const TdxBarAnimationParams& p, int i) {
    const int a = i * p.Step;
    int width = a;
    int height = a;
    // A negative FirstValue means the client is wider than high, so the head start goes to the
    // width.
    if (p.FirstValue < 0) width = a - p.FirstValue;
    else height = a + p.FirstValue;
    if (p.Kind == maSlide) width = p.ClientWidth;
    width = std::min(width, p.ClientWidth);
    height = std::min(height, p.ClientHeight);
    // Growing leftward keeps the right edge fixed. With RealLeft 100, a client width of 120, a
    // border of 6 and a current width of 8, left is 212 and the right edge 212 + 6 + 8 = 226, the
    // same as 100 + 120 + 6.
    const int left = p.Leftward ? p.RealLeft + p.ClientWidth - width : p.RealLeft;
    const int top = p.Upward ? p.RealTop + p.ClientHeight - height : p.RealTop;
    TdxBarAnimationFrame frame;
    frame.Bounds = {left, top, left + p.BorderWidth + width, top + p.BorderHeight + height};
    // The part toward the moving edges: the menu slides out of its owner.
    if (p.Upward) frame.Source = {0, 0, width, height};
    else if (p.Leftward) frame.Source = {p.ClientWidth - width, p.ClientHeight - height, p.ClientWidth, p.ClientHeight};
    else frame.Source = {0, p.ClientHeight - height, width, p.ClientHeight};
    return frame;
}

TdxBarAnimationThread::TdxBarAnimationThread(TdxBarSubMenuControl* menu, const TdxBarAnimationParams& params)
    : menu_(menu), menuAlive_(menu->LifeToken()), params_(params),
      image_(std::make_unique<foundation::TcxBitmap32>(std::max(params.ClientWidth, 1),
                                                       std::max(params.ClientHeight, 1), true)) {
    // The image is painted once at the final client size, and the frames only copy parts of it.
    // The size is kept at 1 or more so that an empty client still gets a bitmap.
    menu->PaintClientInto(image_->Canvas()->Handle());
}

// The queued calls hold this object's pointer, so they must be removed before it goes, and only
// after the worker has ended, since until then it could queue another.
TdxBarAnimationThread::~TdxBarAnimationThread() {
    stopping_ = true;
    Terminate();
    WaitFor();
    RemoveQueuedEvents(this);
}

// The worker only paces: one frame per tick of the clock at most, each
// handed to the main thread.
void TdxBarAnimationThread::Execute() {
    const int count = AnimationFrameCount(params_);
    for (int i = 1; i <= count && !Terminated(); ++i) {
        Queue([this, i] { ShowFrame(i); });
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A stopped worker queues no Finish; Stop decides itself whether the menu is brought to its
    // final state.
    if (!Terminated()) Queue([this] { Finish(); });
}

// The frame and the copy are the frame's whole content: the window is not
// invalidated, so no paint of the whole menu follows each frame.
void ShowAnimationFrame(TdxBarSubMenuControl* menu, platform::HDC image, const TdxBarAnimationFrame& frame) {
    const platform::HWND window = menu->WindowHandle();
    const TRect& b = frame.Bounds;
    platform::SetWindowPos(window, nullptr, b.Left, b.Top, b.Width(), b.Height(),
                           platform::SWP_SHOWWINDOW | platform::SWP_NOACTIVATE | platform::SWP_NOZORDER |
                               platform::SWP_NOREDRAW);
    // The context covers the whole window, because the frame is drawn as well. The image therefore
    // has to be copied to the client's offset within the window, not to 0, 0.
    platform::HDC dc = platform::GetWindowDC(window);
    try {
        menu->PaintNonClient(dc);
        const TRect client = menu->ClientRectInWindow();
        const TRect& s = frame.Source;
        platform::BitBlt(dc, client.Left, client.Top, s.Width(), s.Height(), image, s.Left, s.Top, platform::SRCCOPY);
    } catch (...) {
        // Painting the frame may throw, and the context has to be given back on that path too.
        platform::ReleaseDC(window, dc);
        throw;
    }
    platform::ReleaseDC(window, dc);
}

void TdxBarAnimationThread::ShowFrame(int i) {
    // The token is tested before menu_ is touched, because the pointer dangles once the menu has
    // been deleted.
    if (stopping_ || menuAlive_.expired() || done_ || !menu_->HandleAllocated()) return;
    ShowAnimationFrame(menu_, image_->Canvas()->Handle(), AnimationFrame(params_, i));
    framesShown_ = i;
}

void TdxBarAnimationThread::Finish() {
    if (done_) return;
    // Set before the menu is told, so that a Stop or Finish made from within AnimationFinished
    // does not announce the end twice.
    done_ = true;
    if (menuAlive_.expired()) return;
    menu_->AnimationFinished();
}

// Frames still waiting are dropped: waiting for the worker runs them here.
void TdxBarAnimationThread::Stop(bool finish) {
    stopping_ = true;
    Terminate();
    WaitFor();
    RemoveQueuedEvents(this);
    // Finish does not look at stopping_, so it still works here, and done_ keeps it from repeating
    // an end that WaitFor has already run. Without finish, done_ is set and the window stays at
    // the size of its last frame.
    if (finish) Finish();
    else done_ = true;
}

}  // namespace bars
