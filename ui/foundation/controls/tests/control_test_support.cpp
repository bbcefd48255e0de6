// The content control of the control-base tests.
#include "ui/foundation/controls/tests/control_test_support.h"

#include <algorithm>

namespace foundation::testing {

using namespace platform;

// Plans the test control's scroll bars from its content size and moves the content when they are
// used. Both methods share the offsets left and top: planning reports them as positions, and
// scrolling changes them, keeps them in range and then updates the bars. Flags replace the normal
// plan with ones that depend on the bars' present state or on the number of calls.
void TTestContentControl::InitScrollBarsParameters() {
    ++initCalls;
    TRect client = GetClientBounds();
    if (plansFromShownBars) {
        client = GetBounds();
        if (HScrollBar()->Visible()) client.Bottom -= HScrollBar()->Height();
        if (VScrollBar()->Visible()) client.Right -= VScrollBar()->Width();
    }
    if (flipsWithShownBar) {
        const bool shown = VScrollBar()->Visible();
        // The range 0 to 99 holds 100 units: a page of 200 covers it, so the bar can hide, while a
        // page of 10 needs it.
        ApplyScrollBarParams(sbVertical, 0, 99, 1, shown ? 200 : 10, 0, true, true);
        return;
    }
    if (alternating) {
        ApplyScrollBarParams(sbVertical, 0, 99, 1, initCalls % 2 ? 10 : 200, 0, true, true);
        return;
    }
    ApplyScrollBarParams(sbHorizontal, 0, contentWidth - 1, 10, client.Width(), left, true, allowHide);
    ApplyScrollBarParams(sbVertical, 0, contentHeight - 1, 10, client.Height(), top, true, allowHide);
}

void TTestContentControl::Scroll(TScrollBarKind kind, TScrollCode code, int& position) {
    scrolls.push_back({kind, code});
    const TRect client = GetClientBounds();
    int& offset = kind == sbHorizontal ? left : top;
    const int page = kind == sbHorizontal ? client.Width() : client.Height();
    // Content of 2000 with a page of 150 gives 1850; content that fits gives 0.
    const int limit = std::max(0, (kind == sbHorizontal ? contentWidth : contentHeight) - page);
    switch (code) {
        case scLineUp: offset -= 10; break;
        case scLineDown: offset += 10; break;
        case scPageUp: offset -= page; break;
        case scPageDown: offset += page; break;
        case scTrack:
        case scPosition: offset = position; break;
        default: return;
    }
    offset = std::clamp(offset, 0, limit);
    // Reports the clamped offset back to the caller.
    position = offset;
    UpdateScrollBars();
}

}  // namespace foundation::testing
