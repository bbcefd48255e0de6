// Painting an editor without a control: the view data computes, from a
// rectangle, the mouse and the state flags, a view info that records the
// border, the content area and each visible button with its place, state
// and look; the view info paints itself on any canvas and tells what must
// be repainted against an older one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
class TcxControlScrollBar;
class TcxRegion;
}  // namespace foundation

namespace platform {
class TFont;
class TWinControl;
}  // namespace platform

namespace editors {

class IcxCustomInnerEdit;
class TcxCustomEdit;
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
    // As GetHintAt, the hint wrapping within the width of `bounding` (screen
    // coordinates) and kept inside it.
    bool GetHintAtEx(foundation::TcxCanvas* canvas, platform::TPoint p, platform::TPoint cursor,
                     platform::TRect& hintRect, bool& isMultiLine, std::string& text,
                     const platform::TRect& bounding) const;
    // The colours a host paints the content in: for a cell both 0x20000000
    // (keep the current colour), for an editor its state's colours.
    virtual void GetColorSettings(platform::TColor& background, platform::TColor& text) const;
    // Fires OnPaint, then paints.
    void Paint(foundation::TcxCanvas* canvas);
    // Only the buttons, over a frame and background an editor control has
    // painted itself.
    void PaintButtons(foundation::TcxCanvas* canvas);
    // Invalidates in the control's window what differs from `old` (all of
    // the frame without one); false without a window.
    bool RepaintChanges(platform::TWinControl* control, const TcxCustomEditViewInfo* old) const;
    // Whether a change of the container state alone repaints the frame.
    virtual bool IsRepaintOnStateChange() const { return true; }
    // Whether laying the editor out again from a style whose colour and
    // text colour alone changed would change nothing but BackgroundColor and
    // TextColor: a host may then set those two instead.
    virtual bool FollowsStyleColorsAlone() const { return false; }
    void AssignFrom(platform::TObject* source) override;
    // What differs from another edit view info, found as RepaintChanges
    // finds it: the frame, the border and each changed button.
    std::unique_ptr<foundation::TcxRegion> ChangedRegion(foundation::TcxContainerViewInfo* other) override;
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
    // The style's font, which text buttons are drawn in.
    platform::TFont* Font = nullptr;
    TcxCustomEditProperties* Properties = nullptr;
    // The inner edit's bounds while its window shows, else the client
    // rectangle.
    platform::TRect TextArea{};
    platform::TColor TextColor = platform::clWindowText;
    bool Transparent = false;
    // Of the editor laid out (all clear for cells): the editor, its inner
    // edit window shows, it hosts an inner control, its scroll bars show,
    // its window.
    TcxCustomEdit* Editor = nullptr;
    bool InnerEditVisible = false;
    bool HasInnerControl = false;
    bool HScrollBarVisible = false;
    bool VScrollBarVisible = false;
    platform::HWND WindowHandle = nullptr;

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

// What an editor needs to place its inner edit: a correction rectangle, the
// content offsets, flags (bit 0: the paint flags take bit 4), and the width
// and height corrections.
struct TcxEditMetrics {
    platform::TRect Correction{};
    platform::TRect ContentOffsets{};
    std::uint8_t Flags = 2;
    int WidthCorrection = 0;
    int HeightCorrection = 0;
};

class TcxCustomEditViewData : public platform::Derive<TcxCustomEditViewData, platform::TPersistent> {
public:
    // Takes the properties' visible buttons, alignment, formatting and
    // native look (InitializeFromProperties of this class).
    TcxCustomEditViewData(TcxCustomEditProperties* properties, TcxCustomEditStyle* style, bool isInplace);

    virtual void InitializeFromProperties();
    virtual void GetEditMetrics(TcxEditMetrics& metrics);
    // The paint flags, with 4 when the metrics' correction is not empty and
    // 16 when bit 0 of their flags is set.
    std::uint8_t GetPaintFlags();

    // `button` is the mouse button held (mbLeft...) when `buttonHeld`.
    virtual void CalculateLayout(foundation::TcxCanvas* canvas, const platform::TRect& bounds, platform::TPoint p,
                                 bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent);
    // The size an editor needs for its buttons and border. A non-negative
    // width too small for them is kept as it is.
    void GetEditSize(foundation::TcxCanvas* canvas, platform::TSize& size);
    // The size an editor needs to show a value: its border and buttons
    // around the content (at least as tall as the tallest button content);
    // a width given that is too small for the border and buttons is kept.
    platform::TSize GetEditSize(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                const TcxEditSizeProperties& sizeProperties);
    // Without normal buttons: no width and one line of the font with the
    // vertical content offsets; else the content size.
    platform::TSize GetEditContentSize(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                       const TcxEditSizeProperties& sizeProperties);
    // The tallest glyph of the visible glyph buttons (and, in place, the
    // tallest text caption) with the button style's content offset; 0
    // without either.
    int GetButtonsContentHeight(foundation::TcxCanvas* canvas, const TcxCustomEditViewInfo& viewInfo);
    // The size of the content showing a value (none here).
    virtual platform::TSize GetContentSize(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                           const TcxEditSizeProperties& sizeProperties);
    // Whether a visible button is left out of stretching (none here).
    virtual bool IsButtonHidden(int index) {
        (void)index;
        return false;
    }
    // The value's display text (none here), then the display-text event.
    virtual std::string GetValueDisplayText(const platform::Variant& value);
    // Hands the value to the view info in the form the kind draws it
    // (nothing here): after a layout, before painting or measuring a cell.
    virtual void EditValueToDrawValue(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                      TcxCustomEditViewInfo* viewInfo);
    std::string GetDisplayTextWithEvent(const platform::Variant& value);
    // The default-button-width event's answer, 0 without one.
    int QueryDefaultButtonWidth(int index);
    // Whether a press may take the button at properties index `index`.
    virtual bool CanPressButton(TcxCustomEditViewInfo* viewInfo, int index) {
        (void)viewInfo;
        (void)index;
        return true;
    }
    // Whether the button at properties index `index` shows pressed without a
    // press of the mouse: the button pressed by code.
    virtual bool IsButtonPressedAt(TcxCustomEditViewInfo* viewInfo, int index) {
        (void)viewInfo;
        return index == ButtonPressedByCode;
    }
    // 4 disabled, 2 hot, 5 focused, 6 read-only, else 1.
    virtual int GetNativeState(foundation::TcxContainerState state);
    // The look is native and the edit theme part opens.
    bool IsNativeBorder() const;
    platform::TColor GetEffectiveBorderColor(foundation::TcxContainerState state);

    virtual foundation::TcxContainerState GetContainerState(const platform::TRect& bounds, platform::TPoint p);
    virtual platform::TRect GetContentOffsets() const;
    // The offsets of a kind that gives none of its own, in place or standing alone.
    static platform::TRect DefaultContentOffsets(bool inplace);
    virtual foundation::TcxContainerBorderStyle GetEffectiveBorderStyle();
    platform::TRect GetBorderExtent();
    TcxEditButtonStyle EffectiveButtonStyle(foundation::TcxContainerBorderStyle border);
    bool StretchesButtons(const platform::TRect& bounds) const;

    TcxCustomEditProperties* Properties;
    TcxCustomEditStyle* Style;
    // The editor control laid out, nil for cells: its active style, its
    // frame and its size constraints then apply, and the editor's popup
    // border style is worked out.
    TcxCustomEdit* Editor = nullptr;
    // The editor's inner edit, its scroll bars while shown, its window.
    IcxCustomInnerEdit* InnerEdit = nullptr;
    foundation::TcxControlScrollBar* HScrollBar = nullptr;
    foundation::TcxControlScrollBar* VScrollBar = nullptr;
    platform::HWND WindowHandle = nullptr;
    bool IsInplace;
    bool Enabled = true;
    bool Focused = false;
    bool Designer = false;
    // A button pressed by code (a key), -1 none.
    int ButtonPressedByCode = -1;
    // The place of the button a held press took, -1 none; and whether the
    // press is just starting. A held press shows on the button it took
    // only, and a new one on the button under it; a press that took no
    // button shows on none.
    int CapturedButton = -1;
    bool PressStarting = true;
    bool MayShowPress(int place) const { return CapturedButton < 0 ? PressStarting : CapturedButton == place; }
    bool PreviewMode = false;
    int VisibleButtonCount = 0;
    platform::TAlignment HorzAlignment = platform::taLeftJustify;
    int VertAlignment = 0;
    // The value is not formatted while it is edited.
    bool NotFormattedWhileEditing = true;
    bool NativeStyle = false;
    std::uint8_t PaintFlags = 0;
    TcxEditMetrics EditMetrics;
    // Offsets a host gives in place of the kind's own (GetContentOffsets).
    std::optional<platform::TRect> ContentOffsets;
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
