// The layout and painting of an editor popup's frame: the border by border
// style or look, the client edge, the drop shadow, and the system panel
// with its size grip and close button.
#pragma once

#include "platform/base/geometry.h"
#include "platform/rtl/event.h"
#include "ui/editors/edit_types.h"
#include "ui/foundation/containers/drop_down_helpers.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/foundation/painters/painter_types.h"

namespace foundation {
class TcxCanvas;
}

namespace editors {

// Draws the border itself when it sets `handled`, giving its width.
using TcxEditPopupPaintBorderEvent =
    platform::TEvent<void(platform::TObject* sender, foundation::TcxCanvas* canvas, int& borderWidth, bool& handled)>;

class TcxCustomEditPopupWindowViewInfo
    : public platform::Derive<TcxCustomEditPopupWindowViewInfo, platform::TObject> {
public:
    TcxCustomEditPopupWindowViewInfo() = default;

    // Lays out the frame, panel, grip and close button in Bounds.
    void Calculate();
    void Paint(foundation::TcxCanvas* canvas);
    // Border and client edge together, on each side.
    int FrameWidth();
    int BorderWidth();
    int ClientEdgeWidth();
    // The frame around the content: the frame on each side, the shadow on
    // the right and bottom, the system panel on its side.
    platform::TRect FrameInsets();
    bool GripAtTop() const { return GripCorner == foundation::gcTopLeft || GripCorner == foundation::gcTopRight; }
    bool GripAtLeft() const {
        return GripCorner == foundation::gcTopLeft || GripCorner == foundation::gcBottomLeft;
    }

    TcxEditPopupBorderStyle BorderStyle = epbsDefault;
    bool ClientEdge = false;
    bool CloseButton = false;
    platform::TRect CloseButtonRect{};
    foundation::TcxButtonState CloseButtonState = foundation::cxbsNormal;
    bool NativeStyle = false;
    foundation::TcxLookAndFeelPainterClass Painter = nullptr;
    bool Shadow = false;
    bool Sizeable = false;
    foundation::TcxDropDownGripCorner GripCorner = foundation::gcBottomRight;
    platform::TRect GripRect{};
    platform::TRect GripHitRect{};
    platform::TRect SysPanelRect{};
    bool SysPanel = false;
    int SysPanelHeight = 0;
    int MinSysPanelHeight = 0;
    int SizingBandWidth = 0;
    platform::TRect Bounds{};
    // The content's place.
    platform::TRect ClientRect{};

    TcxEditPopupPaintBorderEvent OnPaintBorder;

protected:
    // Draws the border in the rectangle and narrows it by the border.
    virtual void DrawBorder(foundation::TcxCanvas* canvas, platform::TRect& rect);

private:
    void DrawGrip(foundation::TcxCanvas* canvas);
    void DrawCloseButton(foundation::TcxCanvas* canvas);
};

}  // namespace editors
