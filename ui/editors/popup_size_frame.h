// The frame that shows the bounds of a popup being resized until the mouse
// is released.
#pragma once

#include <memory>

#include "platform/base/geometry.h"

namespace foundation {
class TcxSizeFrame;
}

namespace editors {

class TcxPopupSizeFrame {
public:
    explicit TcxPopupSizeFrame(int frameWidth);
    ~TcxPopupSizeFrame();
    TcxPopupSizeFrame(const TcxPopupSizeFrame&) = delete;
    TcxPopupSizeFrame& operator=(const TcxPopupSizeFrame&) = delete;

    // Shows the frame at the screen rectangle.
    void ShowAt(const platform::TRect& bounds);
    void Hide();
    bool Visible() const;

private:
    std::unique_ptr<foundation::TcxSizeFrame> frame_;
};

}  // namespace editors
