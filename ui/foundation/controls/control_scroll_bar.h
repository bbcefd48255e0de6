// The bars and the size grip a control owns: a scroll bar that carries the
// parameters its control plans for it and focuses its parent when clicked,
// and the square between two bars.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/foundation/controls/scroll_bar.h"

namespace foundation {

// What a control plans for one of its bars before applying it.
struct TcxScrollBarData {
    std::int32_t min = 0, max = 100, position = 0, pageSize = 0;
    std::int16_t smallChange = 1, largeChange = 1;
    bool enabled = true, visible = false, allowShow = true, allowHide = true;
};

class TcxControlScrollBar : public platform::Derive<TcxControlScrollBar, TcxScrollBar> {
public:
    explicit TcxControlScrollBar(platform::TComponent* owner);
    static void DeclareMessages(platform::TMessageMap<TcxControlScrollBar>& map);
    TcxScrollBarData Data;
    // Sets the bar from Data: range, position and page in one step when it
    // is to be visible, then Enabled, then Visible when it differs.
    void ApplyData();

protected:
    // Focuses the parent before a left press is handled.
    virtual void FocusParentOnClick();

private:
    void WMLButtonDown(platform::TMessage& m);
    void CMDesignHitTest(platform::TMessage& m);
};

class TcxSizeGrip : public platform::Derive<TcxSizeGrip, platform::TCustomControl> {
public:
    explicit TcxSizeGrip(platform::TComponent* owner);
    ~TcxSizeGrip() override;
    static void DeclareMessages(platform::TMessageMap<TcxSizeGrip>& map);
    TcxLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }

protected:
    void Paint() override;

private:
    void WMEraseBkgnd(platform::TMessage& m);
    std::unique_ptr<TcxLookAndFeel> lookAndFeel_;
    std::unique_ptr<TcxCanvas> canvas_;
};

}  // namespace foundation
