// The draw-parameter blocks of item controls.
#include "ui/bars/painters/item_draw_params.h"

namespace bars {

void TdxBarItemControlDrawParams::SetViewSize(int size) {
    if (size == viewSize_) return;
    viewSize_ = size;
    if (control_) control_->DropCachedImage();
}

}  // namespace bars
