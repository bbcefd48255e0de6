// The bevel.
#include "platform/forms/bevel.h"

#include "platform/gdi/drawing.h"

namespace platform {

TBevel::TBevel(TComponent* owner) : Derive(owner) {
    controlStyle_ |= csReplicatable;
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value) {
    if (value == shape_) return;
    shape_ = value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
    if (value == style_) return;
    style_ = value;
    Invalidate();
}

void TBevel::Paint() {
    TRect rect = ClientRect();
    // A box is one ring; frames and lines are a groove (lowered: shadow
    // outside, highlight inside) or a ridge (raised: the other way round).
    const UINT outer = style_ == bsLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER;
    const UINT inner = style_ == bsLowered ? BDR_RAISEDINNER : BDR_SUNKENOUTER;
    HDC dc = Canvas()->Handle();
    auto groove = [&](UINT sides) {
        DrawEdge(dc, &rect, outer, sides | BF_ADJUST);
        DrawEdge(dc, &rect, inner, sides | BF_ADJUST);
    };
    switch (shape_) {
        case bsBox: DrawEdge(dc, &rect, outer, BF_RECT); break;
        case bsFrame: groove(BF_RECT); break;
        case bsTopLine: groove(BF_TOP); break;
        case bsBottomLine:
            rect.Top = rect.Bottom - 2;
            groove(BF_TOP);
            break;
        case bsLeftLine: groove(BF_LEFT); break;
        case bsRightLine:
            rect.Left = rect.Right - 2;
            groove(BF_LEFT);
            break;
        case bsSpacer: break;
    }
}

}  // namespace platform
