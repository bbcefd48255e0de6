// The opening animation of drop-down menus: the window grows step by step
// from its owner's side and shows the matching part of an image of the
// finished menu. A worker thread only paces the frames; every window call
// (moving, sizing, copying the image) is made on the main thread, which
// drops the frames of a menu that has gone.
#pragma once

#include <atomic>
#include <memory>

#include "platform/base/geometry.h"
#include "platform/rtl/thread.h"
#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"
#include "ui/bars/core/bar_types.h"

namespace foundation {
class TcxBitmap32;
}

namespace bars {

class TdxBarSubMenuControl;

struct TdxBarAnimationParams {
    TdxBarMenuAnimations Kind = maNone;
    // The window grows leftward (its right edge stays), upward (its bottom
    // edge stays).
    bool Leftward = false;
    bool Upward = false;
    // The final place and client size, and the frame around the client.
    int RealLeft = 0;
    int RealTop = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    int BorderWidth = 0;
    int BorderHeight = 0;
    // Signed difference of the growing dimensions, the length to grow to
    // and the growth per frame.
    int FirstValue = 0;
    int Delta = 0;
    int Step = 1;
};

// The parameters of an opening of the kind (unfold, slide, others).
TdxBarAnimationParams MakeAnimationParams(TdxBarMenuAnimations kind, const platform::TRect& windowRect, int clientWidth,
                                          int clientHeight, bool leftward, bool upward);

struct TdxBarAnimationFrame {
    // The window's bounds on the screen.
    platform::TRect Bounds;
    // The part of the finished menu's client image the client shows.
    platform::TRect Source;
};

int AnimationFrameCount(const TdxBarAnimationParams& params);
// Frame i, 1 .. AnimationFrameCount.
TdxBarAnimationFrame AnimationFrame(const TdxBarAnimationParams& params, int i);
// Main thread: the menu's window takes the frame's bounds, draws its frame
// at that size and shows its part of the finished menu's image.
void ShowAnimationFrame(TdxBarSubMenuControl* menu, platform::HDC image, const TdxBarAnimationFrame& frame);

class TdxBarAnimationThread : public platform::Derive<TdxBarAnimationThread, platform::TThread> {
public:
    // Paints the finished menu into an image; the thread starts with Start.
    TdxBarAnimationThread(TdxBarSubMenuControl* menu, const TdxBarAnimationParams& params);
    ~TdxBarAnimationThread() override;

    const TdxBarAnimationParams& Params() const { return params_; }
    int FramesShown() const { return framesShown_; }
    // Stops the worker and waits for it; with `finish` the window goes to
    // its final place and size at once.
    void Stop(bool finish);
    // Main thread: whether the last frame and the final placement are done.
    bool Done() const { return done_; }

protected:
    void Execute() override;

private:
    void ShowFrame(int i);
    void Finish();

    TdxBarSubMenuControl* menu_;
    std::weak_ptr<void> menuAlive_;
    TdxBarAnimationParams params_;
    std::unique_ptr<foundation::TcxBitmap32> image_;
    int framesShown_ = 0;
    bool done_ = false;
    bool stopping_ = false;
};

}  // namespace bars
