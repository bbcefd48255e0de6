// Painting an editor without a control: the view data computes, from a
// rectangle, the mouse and the state flags, a view info that records the
// border, the content area and each visible button with its place, state
// and look; the view info paints itself on any canvas and tells what must
// be repainted against an older one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "platform/rtl/event.h"
#include "platform/rtl/persistent.h"
#include "platform/rtl/variant.h"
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
struct TcxEditSizeProperties;

// Hooks a host sets to draw parts itself (setting `handled` suppresses the
// default drawing of that part) or to override a button's state.
using TcxEditDrawBackgroundEvent =
    platform::TEvent<void(platform::TObject* sender, foundation::TcxCanvas* canvas, bool& handled)>;
using TcxEditDrawButtonEvent =
    platform::TEvent<void(platform::TObject* sender, foundation::TcxCanvas* canvas, int index, bool& handled)>;
using TcxEditDrawButtonBackgroundEvent = platform::TEvent<void(
    platform::TObject* sender, foundation::TcxCanvas* canvas, const platform::TRect& rect, int index, bool& handled)>;
// Draws the frame of button `index`, answering the content rectangle and
// the background colour inside it.
using TcxEditDrawButtonBorderEvent =
    platform::TEvent<void(platform::TObject* sender, foundation::TcxCanvas* canvas, int index,
                          platform::TRect& contentRect, platform::TColor& backgroundColor, bool& handled)>;
using TcxEditButtonStateEvent =
    platform::TEvent<void(platform::TObject* sender, int index, TcxEditButtonState& state)>;
using TcxEditPaintEvent = platform::TEvent<void(platform::TObject* sender, foundation::TcxCanvas* canvas)>;
using TcxEditGetDefaultButtonWidthEvent = platform::TEvent<void(platform::TObject* sender, int index, int& width)>;
using TcxEditGetDisplayTextEvent = platform::TEvent<void(platform::TObject* sender, std::string& text)>;

class TcxCustomEditViewInfo : public platform::Derive<TcxCustomEditViewInfo, foundation::TcxContainerViewInfo> {
public:
    TcxCustomEditViewInfo();
    ~TcxCustomEditViewInfo() override;

    // The button under `p`; else -1 inside the border rectangle, -2 outside.
    int GetPartIndexAt(platform::TPoint p) const;
    // A button's bounds; for -1 the border rectangle without the buttons at
    // its outer edges; empty for other negative indexes.
    platform::TRect GetPartRect(int index) const;
    bool IsPointOnButton(platform::TPoint p) const { return GetPartIndexAt(p) >= 0; }
    bool HasHotButton() const;
    void SaveButtonStates();
    // The hint of the button under `p` without accelerator marks, and where
    // the hint window would show it (below the cursor at `cursor`, in
    // screen coordinates); false over no button or a button without hint.
    bool GetHintAt(foundation::TcxCanvas* canvas, platform::TPoint p, platform::TPoint cursor,
                   platform::TRect& hintRect, bool& isMultiLine, std::string& text) const;
    // Fires OnPaint, then paints.
    void Paint(foundation::TcxCanvas* canvas);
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
    int PreviousPressedButton = -1;
    int PreviousSelectedButton = -1;
    TcxEditPopupBorderStyle PopupBorderStyle = epbsDefault;
    TcxCustomEditProperties* Properties = nullptr;
    platform::TRect TextArea{};
    platform::TColor TextColor = platform::clWindowText;
    bool Transparent = false;

    TcxEditDrawBackgroundEvent OnDrawBackground;
    TcxEditDrawButtonEvent OnDrawButton;
    TcxEditDrawButtonBackgroundEvent OnDrawButtonBackground;
    TcxEditDrawButtonBorderEvent OnDrawButtonBorder;
    TcxEditButtonStateEvent OnButtonState;
    TcxEditPaintEvent OnPaint;

protected:
    void PaintBody(foundation::TcxCanvas* canvas) override;
    virtual void DrawEditButton(foundation::TcxCanvas* canvas, int index);

private:
    void DrawButtonFace(foundation::TcxCanvas* canvas, int index);
    void DrawNativeButton(foundation::TcxCanvas* canvas, TcxEditButtonViewInfo& button);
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
    // The size of the content showing a value (none here).
    virtual platform::TSize GetContentSize(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                           const TcxEditSizeProperties& sizeProperties);
    // The value's display text (none here), then the display-text event.
    virtual std::string GetValueDisplayText(const platform::Variant& value);
    std::string GetDisplayTextWithEvent(const platform::Variant& value);
    // The default-button-width event's answer, 0 without one.
    int QueryDefaultButtonWidth(int index);
    // 4 disabled, 2 hot, 5 focused, 6 read-only, else 1.
    virtual int GetNativeState(foundation::TcxContainerState state);
    // The look is native and the edit theme part opens.
    bool IsNativeBorder() const;
    platform::TColor GetEffectiveBorderColor(foundation::TcxContainerState state);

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
    bool PreviewMode = false;
    // Whether the last layout stretched the buttons over the free width.
    bool StretchedButtons = false;
    // The leftmost and rightmost visible buttons of the left side, then of
    // the right side, of the last layout; -1 none.
    int LeftSideLeftmostButton = -1;
    int LeftSideRightmostButton = -1;
    int RightSideLeftmostButton = -1;
    int RightSideRightmostButton = -1;

    TcxEditGetDefaultButtonWidthEvent OnGetDefaultButtonWidth;
    TcxEditGetDisplayTextEvent OnGetDisplayText;

private:
    void CalculateButtons(foundation::TcxCanvas* canvas, TcxCustomEditViewInfo* viewInfo, platform::TPoint p,
                          bool leftButtonHeld, bool isMouseEvent, bool hotTrackingActive,
                          foundation::TcxContainerBorderStyle border);
    void StretchButtons(TcxCustomEditViewInfo* viewInfo, platform::TRect& rest);
    void SetButtonNativeState(TcxEditButtonViewInfo& button);
    TcxEditPopupBorderStyle EffectivePopupBorderStyle(foundation::TcxContainerBorderStyle border);
};

// The style's Shadow, unless the look is native.
bool cxEditHasShadow(TcxCustomEditViewData* viewData);

// The button style an editor's border style implies, and the look a button
// style implies.
TcxEditButtonStyle ButtonStyleOfBorder(foundation::TcxContainerBorderStyle border);
TcxEditButtonStyle ButtonStyleOfLookAndFeel(foundation::TcxLookAndFeelKind kind);
foundation::TcxLookAndFeelKind LookAndFeelOfButtonStyle(TcxEditButtonStyle style);
// The button's default width: its Width, else by kind.
// With `themed` the extra room is the content margins of the button theme.
int cxEditButtonDefaultWidth(foundation::TcxCanvas* canvas, TcxEditButton* button, bool themed = false);

}  // namespace editors
