// The view info of a container or popup: its visual state, the rectangles
// of the control, border and client area, the border style, width and
// colour, the edges, the shadow, the background colour and the native-theme
// part and state; and how it paints the shadow, the border and the
// background around the inner control.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/geometry.h"
#include "platform/forms/color_names.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/foundation/theme/theme_manager.h"

namespace foundation {

class TcxCanvas;
class TcxRegion;

// Bits of the container state.
enum : std::uint8_t { csNormalState = 1, csActiveState = 2, csDisabledState = 4, csHotState = 8 };
using TcxContainerState = std::uint8_t;

class TcxContainerViewInfo : public platform::Derive<TcxContainerViewInfo, platform::TObject> {
public:
    TcxContainerViewInfo() = default;

    // Copies the client rectangle from another container view info.
    virtual void AssignFrom(platform::TObject* source);
    // The region that changed against another view info: empty here.
    virtual std::unique_ptr<TcxRegion> ChangedRegion(TcxContainerViewInfo* other);
    virtual void MoveBy(int dx, int dy);
    void Draw(TcxCanvas* canvas) { PaintBody(canvas); }
    // Whether the body paints nothing under its content but BorderRect
    // filled with BackgroundColor, and nothing outside BorderRect: bodies
    // side by side may then share one fill and paint with Transparent set.
    virtual bool PaintsPlainBackground() { return false; }
    void StoreBackgroundColorValue(platform::TColor color) { StoreBackgroundColor(color); }

    platform::TColor BackgroundColor = platform::clWindow;
    platform::TColor BorderColor = platform::clWindowFrame;
    platform::TRect BorderRect{};
    TcxContainerBorderStyle BorderStyle = cbsNone;
    int BorderWidth = 0;
    platform::TRect Bounds{};
    platform::TRect ClientRect{};
    TcxContainerState ContainerState = csNormalState;
    TcxBorders Edges = cxBordersAll;
    // 0 no hot tracking, 1 not highlighted, 2 highlighted.
    int HotState = 0;
    int NativePart = 0;
    int NativeState = 0;
    bool NativeStyle = false;
    TcxLookAndFeelPainterClass Painter = nullptr;
    bool Shadow = false;
    TdxThemedObjectType ThemedObjectType = totEdit;

protected:
    virtual void DrawBorder(TcxCanvas* canvas, const platform::TRect& rect);
    virtual TcxContainerBorderStyle BorderStyleOf() { return BorderStyle; }
    // Paints the shadow, border and background when the bounds meet the
    // clip.
    virtual void PaintBody(TcxCanvas* canvas);
    virtual void StoreBackgroundColor(platform::TColor color) { BackgroundColor = color; }

private:
    void PaintNative(TcxCanvas* canvas);
};

}  // namespace foundation
