// The popup size frame over the library's size frame window.
#include "ui/editors/popup_size_frame.h"

#include "ui/foundation/controls/drag_images.h"

namespace editors {

TcxPopupSizeFrame::TcxPopupSizeFrame(int frameWidth)
    : frame_(std::make_unique<foundation::TcxSizeFrame>(frameWidth)) {}

TcxPopupSizeFrame::~TcxPopupSizeFrame() = default;

void TcxPopupSizeFrame::ShowAt(const platform::TRect& bounds) {
    frame_->DrawSizeFrame(bounds);
    if (!frame_->Visible()) frame_->Show();
}

void TcxPopupSizeFrame::Hide() {
    if (frame_->Visible()) frame_->Hide();
}

bool TcxPopupSizeFrame::Visible() const { return frame_->Visible(); }

}  // namespace editors
