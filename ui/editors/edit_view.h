// Painting an editor without a control: the view data computes, from a
// rectangle, the mouse and the state flags, a view info that records the
// border, the content area and each visible button with its place, state
// and look; the view info paints itself on any canvas and tells what must
// be repainted against an older one.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "platform/rtl/persistent.h"
#include "ui/editors/edit_buttons.h"
#include "ui/foundation/containers/container_view_info.h"

namespace foundation {
class TcxCanvas;
}

namespace platform {
class TWinControl;
}

namespace editors {

class TcxCustomEditProperties;
class TcxCustomEditStyle;

class TcxCustomEditViewInfo : public platform::Derive<TcxCustomEditViewInfo, foundation::TcxContainerViewInfo> {
public:
    TcxCustomEditViewInfo();
    ~TcxCustomEditViewInfo() override;

    // The button under `p`; else -1 inside the border rectangle, -2 outside.
    int GetPartIndexAt(platform::TPoint p) const;
    bool HasHotButton() const;
    void Paint(foundation::TcxCanvas* canvas) { Draw(canvas); }
    // Invalidates in the control's window what differs from `old` (all of
    // the frame without one); false without a window.
    bool RepaintChanges(platform::TWinControl* control, const TcxCustomEditViewInfo* old) const;
    void AssignFrom(platform::TObject* source) override;
    void MoveBy(int dx, int dy) override;

    std::vector<std::unique_ptr<TcxEditButtonViewInfo>> Buttons;
    platform::TRect BorderExtent{};
    bool Enabled = true;
    bool Focused = false;
    bool IsInplace = false;
    int PressedButton = -1;
    int SelectedButton = -1;
    platform::TRect TextArea{};
    platform::TColor TextColor = platform::clWindowText;
    bool Transparent = false;

protected:
    void PaintBody(foundation::TcxCanvas* canvas) override;
    virtual void DrawEditButton(foundation::TcxCanvas* canvas, int index);
};

class TcxCustomEditViewData : public platform::Derive<TcxCustomEditViewData, platform::TPersistent> {
public:
    TcxCustomEditViewData(TcxCustomEditProperties* properties, TcxCustomEditStyle* style, bool isInplace);

    // `button` is the mouse button held (mbLeft...) when `buttonHeld`.
    virtual void CalculateLayout(foundation::TcxCanvas* canvas, const platform::TRect& bounds, platform::TPoint p,
                                 bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent);
    // The size an editor needs for its buttons and border. A non-negative
    // width too small for them is kept as it is.
    void GetEditSize(foundation::TcxCanvas* canvas, platform::TSize& size);

    virtual foundation::TcxContainerState GetContainerState(const platform::TRect& bounds, platform::TPoint p);
    virtual platform::TRect GetContentOffsets() const;
    virtual foundation::TcxContainerBorderStyle GetEffectiveBorderStyle();
    platform::TRect GetBorderExtent();
    TcxEditButtonStyle EffectiveButtonStyle(foundation::TcxContainerBorderStyle border);
    bool StretchesButtons(const platform::TRect& bounds) const;

    TcxCustomEditProperties* Properties;
    TcxCustomEditStyle* Style;
    bool IsInplace;
    bool Enabled = true;
    bool Focused = false;
    bool Designer = false;
    // A button pressed by code (a key), -1 none.
    int ButtonPressedByCode = -1;

private:
    void CalculateButtons(foundation::TcxCanvas* canvas, TcxCustomEditViewInfo* viewInfo, platform::TPoint p,
                          bool leftButtonHeld, bool isMouseEvent, bool hotTrackingActive,
                          foundation::TcxContainerBorderStyle border);
};

// The button style an editor's border style implies, and the look a button
// style implies.
TcxEditButtonStyle ButtonStyleOfBorder(foundation::TcxContainerBorderStyle border);
TcxEditButtonStyle ButtonStyleOfLookAndFeel(foundation::TcxLookAndFeelKind kind);
foundation::TcxLookAndFeelKind LookAndFeelOfButtonStyle(TcxEditButtonStyle style);
// The button's default width: its Width, else by kind.
int cxEditButtonDefaultWidth(foundation::TcxCanvas* canvas, TcxEditButton* button);

}  // namespace editors
