// Editor view data (layout of the border and the buttons from a rectangle
// and the mouse: places, states, stretching, native parts, popup border,
// sizes) and the view info's hit tests, hints and repainting.
#include "ui/editors/edit_view.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/hint_window.h"
#include "platform/forms/size_constraints.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_utils.h"
#include "ui/editors/paint_utils.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/graphics/region.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace editors {

using namespace platform;
using foundation::TcxContainerBorderStyle;

namespace {

// Turns an editor's properties, style, rectangle and mouse position into a view info, then answers
// hit tests, hints and repaint questions from it. CalculateLayout sets the frame and colours and
// calls CalculateButtons, which cuts the buttons off the border rectangle and leaves the rest as
// the client rectangle. GetEditSize runs the same layout on a huge rectangle to learn the button
// widths. The pressed button of the previous pass is read from the view info before it is cleared,
// so successive mouse events need the same view info. ChangedRegion and RepaintChanges compare it
// with an older copy to redraw just the differences.
constexpr TcxEditButtonStyle kButtonStyleOfBorder[] = {btsSimple, btsHotFlat,   bts3D,      btsFlat,
                                                       bts3D,     btsUltraFlat, btsOffice11};
// These tables are indexed by the enum's number, so their order must follow the enum and a new
// border, look or button style needs a new entry.
constexpr TcxEditButtonStyle kButtonStyleOfLook[] = {btsFlat, bts3D, btsUltraFlat, btsOffice11};
// Several styles share a look: btsDefault and bts3D give lfStandard, while btsFlat, btsSimple and
// btsHotFlat give lfFlat. The style cannot be recovered from the look.
constexpr foundation::TcxLookAndFeelKind kLookOfButtonStyle[] = {
    foundation::lfStandard, foundation::lfStandard, foundation::lfFlat,     foundation::lfFlat,
    foundation::lfFlat,     foundation::lfUltraFlat, foundation::lfOffice11};
constexpr TcxEditPopupBorderStyle kPopupBorderOfBorder[] = {epbsFlat,   epbsSingle, epbsSingle, epbsFlat,
                                                            epbsSingle, epbsSingle, epbsSingle};
constexpr TcxEditPopupBorderStyle kPopupBorderOfLook[] = {epbsFlat, epbsFrame3D, epbsSingle, epbsSingle};
// Theme state ids by button state (disabled, normal, pressed, hot).
constexpr int kThemeButtonState[] = {4, 1, 3, 2};
// The push-button part of the button theme.
constexpr int kThemeButtonPart = 1;

// PtInRect leaves out the right and bottom edges, so neighbours do not both claim a point: with
// buttons at 60..80 and 80..100, x = 80 belongs to the second.
bool Inside(const TRect& r, TPoint p) { return PtInRect(&r, p); }

}  // namespace

TcxEditButtonStyle ButtonStyleOfBorder(TcxContainerBorderStyle border) { return kButtonStyleOfBorder[border]; }
TcxEditButtonStyle ButtonStyleOfLookAndFeel(foundation::TcxLookAndFeelKind kind) { return kButtonStyleOfLook[kind]; }
foundation::TcxLookAndFeelKind LookAndFeelOfButtonStyle(TcxEditButtonStyle style) {
    return kLookOfButtonStyle[style];
}

// An explicit width comes first, then the glyph, then the caption, then the scroll bar size. A
// bkText button is measured with the font the canvas has at that moment, so the caller must have
// assigned the style's font.
int cxEditButtonDefaultWidth(foundation::TcxCanvas* canvas, TcxEditButton* button, bool themed) {
    // Kept when the button is not themed or the theme call fails.
    int extra = 4;
    if (themed) {
        // The rectangle's size is arbitrary; only the difference to the content matters. A content
        // of 3..97 inside 0..100 gives 3 + 3 = 6.
        const TRect bounds{0, 0, 100, 100};
        TRect content = bounds;
        if (foundation::CallGetThemeBackgroundContentRect(foundation::ThemeHandleOfPart(foundation::totButton),
                                                          canvas->DCHandle(), kThemeButtonPart, 1, bounds,
                                                          &content) == 0)
            extra = content.Left - bounds.Left + bounds.Right - content.Right;
    }
    // A set width is raised to the border space if smaller: width 2 with an extra of 4 gives 4.
    if (button->Width() >= 1) return std::max(button->Width(), extra);
    // A 16 pixel glyph with an extra of 4 gives 20. A glyph button without a picture falls through
    // to the scroll bar size.
    if (button->Kind() == bkGlyph && button->HasGlyph() && !button->Glyph()->Empty())
        return button->Glyph()->Width() + extra;
    const int scroll = GetSystemMetrics(SM_CYHSCROLL);
    // A caption 30 pixels wide with an extra of 4 gives 30 + 3 + 4 = 37, unless the scroll bar
    // size is larger.
    if (button->Kind() == bkText) return std::max(scroll, canvas->WidthOfText(button->VisibleCaption()) + 3 + extra);
    return scroll;
}

// --- view data ---------------------------------------------------------------------

bool cxEditHasShadow(TcxCustomEditViewData* viewData) {
    return viewData->Style->GetShadow() && !viewData->IsNativeBorder();
}

TcxCustomEditViewData::TcxCustomEditViewData(TcxCustomEditProperties* properties, TcxCustomEditStyle* style,
                                             bool isInplace)
    : Properties(properties), Style(style), IsInplace(isInplace) {
    // Derived versions cannot be reached from a base constructor, so a derived class that needs
    // more must set it up itself.
    TcxCustomEditViewData::InitializeFromProperties();
}

void TcxCustomEditViewData::InitializeFromProperties() {
    VisibleButtonCount = Properties->Buttons()->VisibleCount();
    TcxEditAlignment* alignment = Properties->Alignment();
    HorzAlignment = alignment->Horz();
    VertAlignment = alignment->Vert();
    NotFormattedWhileEditing = !Properties->IsDisplayFormatted(false);
    // Must come before the metrics, whose height correction reads NativeStyle.
    NativeStyle = IsNativeBorder();
    TcxCustomEditViewData::GetEditMetrics(EditMetrics);
}

void TcxCustomEditViewData::GetEditMetrics(TcxEditMetrics& metrics) {
    metrics = TcxEditMetrics{};
    metrics.ContentOffsets = GetContentOffsets();
    metrics.Flags = 2;
    // With the default side offsets of 1 and 1 the correction is 3 - 1 - 1 = 1; wider offsets can
    // make it negative.
    metrics.WidthCorrection = 3 - metrics.ContentOffsets.Left - metrics.ContentOffsets.Right;
    metrics.HeightCorrection = NativeStyle ? cxNativeInnerEditHeightCorrection(Properties, IsInplace) : 0;
}

// The stored flags are only added to in a local copy. GetEditMetrics above writes Flags as 2,
// which leaves the low bit clear, so 16 comes in only where the metrics were changed otherwise.
std::uint8_t TcxCustomEditViewData::GetPaintFlags() {
    std::uint8_t flags = PaintFlags;
    if (!IsRectEmpty(&EditMetrics.Correction)) flags |= 4;
    if (EditMetrics.Flags & 1) flags |= 16;
    return flags;
}

bool TcxCustomEditViewData::IsNativeBorder() const {
    return Style && foundation::ThemeUsableForPart(Style->GetLookAndFeel()->NativeStyle(), foundation::totEdit);
}

// The order of the tests is the priority: a focused editor under the mouse gives 2, not 5, and
// read-only shows only when the editor is neither disabled, hot nor focused.
int TcxCustomEditViewData::GetNativeState(foundation::TcxContainerState state) {
    if (state & foundation::csDisabledState) return 4;
    if (state & foundation::csHotState) return 2;
    if (state & foundation::csActiveState) return 5;
    if (Properties->ReadOnly()) return 6;
    return 1;
}

// Asks the style for its border again, because CalculateLayout has by now reduced the ultra-flat
// and Office 11 borders to cbsSingle. For these two the style's own border colour is not used.
TColor TcxCustomEditViewData::GetEffectiveBorderColor(foundation::TcxContainerState state) {
    const TcxContainerBorderStyle border = Style->GetBorderStyle();
    if (border == foundation::cbsUltraFlat || border == foundation::cbsOffice11) {
        const bool highlighted = Designer || (state & (foundation::csActiveState | foundation::csHotState));
        return highlighted ? cxEditBorderColor(border == foundation::cbsOffice11) : clBtnShadow;
    }
    return Style->GetBorderColor();
}

// With no content of its own here, the size from GetEditSize comes from the buttons and the frame
// until a derived class answers.
TSize TcxCustomEditViewData::GetContentSize(foundation::TcxCanvas*, const Variant&, const TcxEditSizeProperties&) {
    return {0, 0};
}

std::string TcxCustomEditViewData::GetValueDisplayText(const Variant&) { return {}; }

void TcxCustomEditViewData::EditValueToDrawValue(foundation::TcxCanvas*, const Variant&, TcxCustomEditViewInfo*) {}

std::string TcxCustomEditViewData::GetDisplayTextWithEvent(const Variant& value) {
    std::string text = GetValueDisplayText(value);
    // The handler gets the text by reference and can replace it.
    if (OnGetDisplayText) OnGetDisplayText(this, text);
    return text;
}

// Zero means that no handler gave a width; CalculateButtons then measures the button itself.
int TcxCustomEditViewData::QueryDefaultButtonWidth(int index) {
    int width = 0;
    if (OnGetDefaultButtonWidth) OnGetDefaultButtonWidth(this, index, width);
    return width;
}

// A style set explicitly wins. Otherwise an editor in place follows its look, a stand-alone one
// its border, and a borderless one with visible buttons the look its button style implies. Without
// an editor epbsDefault is returned unresolved.
TcxEditPopupBorderStyle TcxCustomEditViewData::EffectivePopupBorderStyle(TcxContainerBorderStyle border) {
    const TcxEditPopupBorderStyle own = Style->PopupBorderStyle();
    // Only an editor opens popups.
    if (own != epbsDefault || !Editor) return own;
    const foundation::TcxLookAndFeelKind look = Style->GetLookAndFeel()->Kind();
    if (IsInplace) return kPopupBorderOfLook[look];
    if (border != foundation::cbsNone || Properties->Buttons()->VisibleCount() == 0)
        return kPopupBorderOfBorder[border];
    return kPopupBorderOfLook[LookAndFeelOfButtonStyle(EffectiveButtonStyle(border))];
}

// Reads button.State, so it must run after the state is final.
void TcxCustomEditViewData::SetButtonNativeState(TcxEditButtonViewInfo& button) {
    const platform::HTHEME theme = button.NativeStyle ? foundation::ThemeHandleOfPart(foundation::totButton) : nullptr;
    if (!theme) {
        // Without a theme handle the flag is taken back, so the button no longer claims a native
        // look it has no part for.
        button.NativeStyle = false;
        button.ThemePart = 0;
        return;
    }
    button.ThemePart = kThemeButtonPart;
    // Pressed and hot are swapped between the two numberings: ebsPressed is 2 but theme state 3,
    // ebsSelected is 3 but theme state 2.
    button.ThemeState = kThemeButtonState[button.State];
    button.ThemePartPartiallyTransparent =
        foundation::CallIsThemeBackgroundPartiallyTransparent(theme, button.ThemePart, button.ThemeState);
}

// Disabled excludes the other states. In the designer an editor can be hot but does not become
// active, even when focused.
foundation::TcxContainerState TcxCustomEditViewData::GetContainerState(const TRect& bounds, TPoint p) {
    if (!Enabled) return foundation::csDisabledState;
    foundation::TcxContainerState state = Designer ? foundation::csNormalState
                                          : Focused ? foundation::csActiveState
                                                    : foundation::csNormalState;
    if (Inside(bounds, p)) state |= foundation::csHotState;
    return state;
}

TRect TcxCustomEditViewData::GetContentOffsets() const {
    if (ContentOffsets) return *ContentOffsets;
    return DefaultContentOffsets(IsInplace);
}

TRect TcxCustomEditViewData::DefaultContentOffsets(bool inplace) {
    return inplace ? TRect{1, 1, 1, 1} : TRect{1, 1, 1, 3};
}

TcxContainerBorderStyle TcxCustomEditViewData::GetEffectiveBorderStyle() {
    if (IsInplace) return foundation::cbsNone;
    return Style->GetBorderStyle();
}

TRect TcxCustomEditViewData::GetBorderExtent() {
    // An editor control draws its own frame (border, native frame, shadow):
    // its buttons go inside it.
    if (Editor) return Editor->FrameExtent();
    const int width = foundation::ContainerBorderWidth(GetEffectiveBorderStyle());
    const foundation::TcxBorders edges = Style->GetEdges();
    // An edge that is switched off takes no room: a width of 2 with just the left and top edges
    // gives {2, 2, 0, 0}.
    return {edges & foundation::bLeft ? width : 0, edges & foundation::bTop ? width : 0,
            edges & foundation::bRight ? width : 0, edges & foundation::bBottom ? width : 0};
}

// Takes the style's real border, before CalculateLayout simplifies it. A borderless style follows
// the look unless hot tracking is on, in which case the border table still decides.
TcxEditButtonStyle TcxCustomEditViewData::EffectiveButtonStyle(TcxContainerBorderStyle border) {
    const TcxEditButtonStyle own = Style->ButtonStyle();
    if (own != btsDefault) return own;
    if (IsInplace || (border == foundation::cbsNone && !Style->GetHotTrack()))
        return ButtonStyleOfLookAndFeel(Style->GetLookAndFeel()->Kind());
    return ButtonStyleOfBorder(border);
}

bool TcxCustomEditViewData::StretchesButtons(const TRect& bounds) const {
    // The limit shuts out the INT_MAX / 2 rectangle that GetEditSize measures with, so in place
    // the buttons keep their natural widths there.
    if (IsInplace) return bounds.Right < INT_MAX / 2 && Properties->ButtonsViewStyle() != bvsNormal;
    return Properties->ButtonsViewStyle() == bvsButtonsOnly;
}

void TcxCustomEditViewData::CalculateLayout(foundation::TcxCanvas* canvas, const TRect& bounds, TPoint p,
                                            bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo,
                                            bool isMouseEvent) {
    // Comes first because the colours, border and buttons below are read from Style, and the
    // editor's active style can change with its state.
    if (Editor)
        if (auto* active = dynamic_cast<TcxCustomEditStyle*>(Editor->ActiveStyle())) Style = active;
    viewInfo->ContainerState = GetContainerState(bounds, p);
    const bool hotTrackingActive = (viewInfo->ContainerState & (foundation::csActiveState | foundation::csHotState));
    // 0 stands for no hot tracking, 1 for tracking while neither focused nor under the mouse, 2
    // for focused or under the mouse.
    viewInfo->HotState = Designer || !Style->GetHotTrack() || !Enabled ? 0 : hotTrackingActive ? 2 : 1;
    const bool native = !Designer && IsNativeBorder();
    const TcxContainerBorderStyle styleBorder = GetEffectiveBorderStyle();
    // Two borders are kept: the simplified one for drawing, and styleBorder for choosing the
    // button and popup styles, where ultra-flat and Office 11 still have entries of their own.
    TcxContainerBorderStyle border = styleBorder;
    // Ultra-flat and Office 11 borders are drawn as single lines.
    if (border == foundation::cbsUltraFlat || border == foundation::cbsOffice11) border = foundation::cbsSingle;

    viewInfo->Bounds = bounds;
    viewInfo->IsInplace = IsInplace;
    viewInfo->Properties = Properties;
    viewInfo->NativeStyle = native;
    viewInfo->ThemedObjectType = foundation::totEdit;
    viewInfo->NativePart = 1;
    viewInfo->NativeState = GetNativeState(viewInfo->ContainerState);
    viewInfo->BorderStyle = border;
    viewInfo->BorderWidth = foundation::ContainerBorderWidth(border);
    viewInfo->Edges = Style->GetEdges();
    viewInfo->BorderExtent = GetBorderExtent();
    // Bounds {0, 0, 100, 20} with an extent of 2 on each side leave {2, 2, 98, 18} for the buttons
    // and the content.
    viewInfo->BorderRect = {bounds.Left + viewInfo->BorderExtent.Left, bounds.Top + viewInfo->BorderExtent.Top,
                            bounds.Right - viewInfo->BorderExtent.Right,
                            bounds.Bottom - viewInfo->BorderExtent.Bottom};
    viewInfo->BorderColor = GetEffectiveBorderColor(viewInfo->ContainerState);
    viewInfo->BackgroundColor = Style->GetColor();
    viewInfo->TextColor = Style->GetTextColor();
    viewInfo->Font = Style->GetFont();
    viewInfo->Shadow = !IsInplace && cxEditHasShadow(this);
    viewInfo->Enabled = Enabled;
    viewInfo->Focused = Focused;
    viewInfo->Transparent = Properties->Transparent();

    viewInfo->Editor = Editor;
    viewInfo->HasInnerControl = Editor && Editor->InnerControl();
    viewInfo->HScrollBarVisible = HScrollBar != nullptr;
    viewInfo->VScrollBarVisible = VScrollBar != nullptr;
    viewInfo->WindowHandle = WindowHandle;

    // Must follow the frame, whose BorderRect, NativeStyle and ContainerState it reads, and
    // precede TextArea, which starts from the ClientRect it sets.
    CalculateButtons(canvas, viewInfo, p, leftButtonHeld, isMouseEvent, hotTrackingActive, styleBorder);
    viewInfo->TextArea = viewInfo->ClientRect;
    TWinControl* inner = InnerEdit ? InnerEdit->InnerControlOf() : nullptr;
    // A text editor that draws its value itself keeps its window empty.
    viewInfo->InnerEditVisible = inner && inner->Visible() && inner->Width() > 0 && inner->Height() > 0;
    // A visible inner control narrows the text area to its own window.
    if (viewInfo->InnerEditVisible)
        viewInfo->TextArea = {inner->Left(), inner->Top(), inner->Left() + inner->Width(), inner->Top() + inner->Height()};
    viewInfo->PopupBorderStyle = EffectivePopupBorderStyle(styleBorder);
}

void TcxCustomEditViewData::CalculateButtons(foundation::TcxCanvas* canvas, TcxCustomEditViewInfo* viewInfo,
                                             TPoint p, bool leftButtonHeld, bool isMouseEvent,
                                             bool hotTrackingActive, TcxContainerBorderStyle border) {
    // Saved before the reset below, because the press test needs to know which button was down in
    // the last pass.
    const int oldPressed = viewInfo->PressedButton;
    viewInfo->Buttons.clear();
    viewInfo->PressedButton = viewInfo->SelectedButton = -1;
    LeftSideLeftmostButton = LeftSideRightmostButton = RightSideLeftmostButton = RightSideRightmostButton = -1;
    StretchedButtons = false;
    TRect rest = viewInfo->BorderRect;
    // Set already here so that the early returns leave the whole border rectangle to the content.
    viewInfo->ClientRect = rest;

    // An editor without buttons (most cells) need not look up the style's
    // transparency.
    TcxEditButtons* buttons = Properties->Buttons();
    if (buttons->VisibleCount() == 0) return;
    const TcxEditButtonTransparency transparency = Style->ButtonTransparency();
    const bool hot = viewInfo->ContainerState & foundation::csHotState;
    const bool active = viewInfo->ContainerState & foundation::csActiveState;
    // Buttons hidden by transparency are not laid out at all, so they take no space and cannot be
    // hit.
    if ((transparency == ebtHideInactive && !active && !hot) || (transparency == ebtHideUnselected && !hot)) return;

    const TcxEditButtonStyle style = EffectiveButtonStyle(border);
    const bool stretching = StretchesButtons(viewInfo->Bounds);
    const bool nativeButtons = viewInfo->NativeStyle && foundation::ThemeHandleOfPart(foundation::totButton);
    std::vector<int> visible;
    for (int i = 0; i < buttons->Count(); ++i)
        if (buttons->ButtonAt(i)->Visible()) visible.push_back(i);
    // The loop fills the slots from the back, so they must exist beforehand; slot v then matches
    // the v-th visible button.
    viewInfo->Buttons.resize(visible.size());

    bool fontSet = false;
    // Runs from last to first, so the last right-aligned button ends up outermost. With 0..100
    // free and widths 20 and 16, the second gets 84..100, the first 64..84, and 0..64 is left. On
    // the left side this puts the last button outermost as well.
    for (int v = static_cast<int>(visible.size()) - 1; v >= 0; --v) {
        TcxEditButton* button = buttons->ButtonAt(visible[v]);
        // The font is set before the first caption is measured and skipped when there is no text
        // button.
        if (button->Kind() == bkText && !fontSet) {
            canvas->AssignFont(Style->GetFont());
            fontSet = true;
        }
        auto info = std::make_unique<TcxEditButtonViewInfo>();
        // The position among all the buttons of the properties, hidden ones included; v counts
        // visible ones. With the first of three hidden, v = 0 has Index 1.
        info->Index = visible[v];
        info->Kind = button->Kind();
        info->Caption = button->Caption();
        info->VisibleCaption = button->VisibleCaption();
        info->TextColor = button->TextColor();
        info->ContentAlignment = button->ContentAlignment();
        info->Default = button->Default();
        info->Glyph = button->HasGlyph() ? button->Glyph() : nullptr;
        info->Hint = button->Hint();
        info->IsInplace = IsInplace;
        // Stretched buttons all sit on the right.
        info->LeftAlignment = button->LeftAlignment() && !stretching;
        info->Stretchable = button->Stretchable();
        info->ButtonStyle = style;
        info->NativeStyle = nativeButtons;
        info->Gradient = Style->Gradient();
        // With ebtInactive the buttons turn opaque as soon as the editor is focused or under the
        // mouse.
        info->Transparent = transparency == ebtAlways || (transparency == ebtInactive && !hotTrackingActive);
        // The handler is asked only for a width of 0, and a positive answer is used as it is.
        int width = button->Width() == 0 ? QueryDefaultButtonWidth(info->Index) : 0;
        if (width <= 0) width = cxEditButtonDefaultWidth(canvas, button, nativeButtons);
        // A button gets at most what is left: 16 wanted with 10 free gives 10, and the following
        // ones get 0. The free rectangle therefore does not turn negative.
        info->Width = std::min(width, std::max(0, rest.Right - rest.Left));
        if (info->LeftAlignment) {
            info->Bounds = {rest.Left, rest.Top, rest.Left + info->Width, rest.Bottom};
            rest.Left += info->Width;
        } else {
            info->Bounds = {rest.Right - info->Width, rest.Top, rest.Right, rest.Bottom};
            rest.Right -= info->Width;
        }
        info->VisibleBounds = info->Bounds;
        viewInfo->Buttons[v] = std::move(info);
    }
    // Before the states are worked out, because stretching moves the rectangles that the mouse is
    // tested against.
    if (stretching) StretchButtons(viewInfo, rest);

    for (int v = static_cast<int>(visible.size()) - 1; v >= 0; --v) {
        TcxEditButtonViewInfo& info = *viewInfo->Buttons[v];
        TcxEditButton* button = buttons->ButtonAt(info.Index);
        const bool under = Inside(info.Bounds, p);
        TcxEditButtonState state = ebsNormal;
        // During a mouse event a held mouse button presses the button under it only if that one
        // was pressed in the last pass or none was: with oldPressed 1, button 0 stays normal
        // unless IsButtonPressedAt says otherwise. Hot needs the mouse button up.
        if (!Enabled || !button->Enabled())
            state = ebsDisabled;
        else if (IsButtonPressedAt(viewInfo, info.Index) ||
                 (under && leftButtonHeld && MayShowPress(v) && CanPressButton(viewInfo, info.Index) &&
                  (!isMouseEvent || oldPressed == v || oldPressed < 0)))
            state = ebsPressed;
        else if (under && !leftButtonHeld)
            state = ebsSelected;
        // The handler may replace the state, so it runs before the state is stored and before the
        // theme state and the two indexes are derived from it.
        if (viewInfo->OnButtonState) viewInfo->OnButtonState(viewInfo, v, state);
        info.State = state;
        if (state == ebsPressed) viewInfo->PressedButton = v;
        if (state == ebsSelected) viewInfo->SelectedButton = v;
        SetButtonNativeState(info);
    }

    // The outermost button of each side draws no border on the outer edge.
    for (int v = 0; v < static_cast<int>(visible.size()); ++v) {
        TcxEditButtonViewInfo& info = *viewInfo->Buttons[v];
        if (info.LeftAlignment) {
            // Compared by position, since on the left side a higher index lies further out. When
            // positions are equal the first one found stays.
            if (LeftSideLeftmostButton < 0 || info.Bounds.Left < viewInfo->Buttons[LeftSideLeftmostButton]->Bounds.Left)
                LeftSideLeftmostButton = v;
            if (LeftSideRightmostButton < 0 ||
                info.Bounds.Left > viewInfo->Buttons[LeftSideRightmostButton]->Bounds.Left)
                LeftSideRightmostButton = v;
        } else {
            if (RightSideLeftmostButton < 0 ||
                info.Bounds.Left < viewInfo->Buttons[RightSideLeftmostButton]->Bounds.Left)
                RightSideLeftmostButton = v;
            if (RightSideRightmostButton < 0 ||
                info.Bounds.Left > viewInfo->Buttons[RightSideRightmostButton]->Bounds.Left)
                RightSideRightmostButton = v;
        }
    }
    // Neighbouring sides keep their edges; only the outer side of each group loses one.
    if (LeftSideLeftmostButton >= 0) viewInfo->Buttons[LeftSideLeftmostButton]->NoLeftEdge = true;
    if (RightSideRightmostButton >= 0) viewInfo->Buttons[RightSideRightmostButton]->NoRightEdge = true;
    viewInfo->ClientRect = rest;
}

void TcxCustomEditViewData::StretchButtons(TcxCustomEditViewInfo* viewInfo, TRect& rest) {
    const int extra = rest.Right - rest.Left;
    // With no free space the buttons stay where they were placed.
    if (extra <= 0) return;
    StretchedButtons = true;
    auto& buttons = viewInfo->Buttons;
    // Hidden buttons take no share.
    std::vector<bool> sharing(buttons.size());
    for (std::size_t v = 0; v < buttons.size(); ++v)
        sharing[v] = buttons[v]->Stretchable && !IsButtonHidden(buttons[v]->Index);
    // If no button qualifies, the space is shared among all of them.
    const bool anyStretchable = std::find(sharing.begin(), sharing.end(), true) != sharing.end();
    int sharedWidth = 0;
    int lastSharing = -1;
    for (int v = 0; v < static_cast<int>(buttons.size()); ++v)
        if (!anyStretchable || sharing[v]) {
            sharedWidth += buttons[v]->Width;
            lastSharing = v;
        }
    int given = 0;
    for (int v = 0; v < static_cast<int>(buttons.size()); ++v) {
        if (anyStretchable && !sharing[v]) continue;
        // In proportion to the widths, the last one taking what is left.
        int add = v == lastSharing ? extra - given
                  : sharedWidth > 0 ? static_cast<int>(static_cast<long long>(extra) * buttons[v]->Width / sharedWidth)
                                    : 0;
        if (sharedWidth == 0 && v == lastSharing) add = extra - given;
        buttons[v]->Width += add;
        given += add;
    }
    // Placed again from the right, the last visible button rightmost.
    int right = viewInfo->BorderRect.Right;
    // Continuing the example with a border rectangle of 0..80, the widths 53 and 27 put the last
    // button at 53..80 and the first at 0..53.
    for (int v = static_cast<int>(buttons.size()) - 1; v >= 0; --v) {
        TcxEditButtonViewInfo& b = *buttons[v];
        b.Bounds = {right - b.Width, b.Bounds.Top, right, b.Bounds.Bottom};
        b.VisibleBounds = b.Bounds;
        right -= b.Width;
    }
    // An empty rectangle at the left end of the buttons: the caller takes it as the client area,
    // so no room is left for content.
    rest.Right = rest.Left = right;
}

// The incoming cx is the wanted width, a negative one meaning none; both fields are then
// overwritten with the result.
void TcxCustomEditViewData::GetEditSize(foundation::TcxCanvas* canvas, TSize& size) {
    TcxEditSizeProperties sizeProperties;
    sizeProperties.Width = size.cx;
    size = GetEditSize(canvas, Variant::Null(), sizeProperties);
}

TSize TcxCustomEditViewData::GetEditSize(foundation::TcxCanvas* canvas, const Variant& value,
                                         const TcxEditSizeProperties& sizeProperties) {
    std::unique_ptr<TcxCustomEditViewInfo> probe(Properties->CreateViewInfo());
    // The rectangle is wide enough that button widths are not cut, and the mouse at -1, -1 lies
    // outside it, so nothing is hot. The call also overwrites this object's button index members,
    // which describe the measuring pass until the next layout.
    CalculateLayout(canvas, {0, 0, INT_MAX / 2, INT_MAX / 2}, {-1, -1}, false, probe.get(), false);
    const TRect extent = GetBorderExtent();
    int buttonsWidth = 0;
    for (const auto& b : probe->Buttons) buttonsWidth += b->Width;
    const int horizontal = extent.Left + extent.Right + buttonsWidth;
    TcxEditSizeProperties content = sizeProperties;
    bool tooSmall = false;
    // A width of 100 with 4 of border and 17 of buttons leaves 79 for the content. With a width of
    // 10 the rest is -11: the content is measured at 0 and 10 is returned as the width.
    if (content.Width >= 0) {
        content.Width -= horizontal;
        if (content.Width < 0) {
            content.Width = 0;
            tooSmall = true;
        }
    }
    const TSize contentSize = GetEditContentSize(canvas, value, content);
    TSize size;
    size.cx = tooSmall ? sizeProperties.Width : contentSize.cx + horizontal;
    size.cy = std::max(contentSize.cy, GetButtonsContentHeight(canvas, *probe)) + extent.Top + extent.Bottom;
    if (Editor && !IsInplace) {
        // Maximum first, then minimum: a minimum above the maximum wins.
        const TSizeConstraints* limits = Editor->Constraints();
        // A limit of 0 means no limit. With a maximum of 100 and a minimum of 120 the result is
        // 120.
        if (limits->MaxWidth() > 0) size.cx = std::min(size.cx, limits->MaxWidth());
        if (limits->MaxHeight() > 0) size.cy = std::min(size.cy, limits->MaxHeight());
        if (limits->MinWidth() > 0) size.cx = std::max(size.cx, limits->MinWidth());
        if (limits->MinHeight() > 0) size.cy = std::max(size.cy, limits->MinHeight());
    }
    return size;
}

TSize TcxCustomEditViewData::GetEditContentSize(foundation::TcxCanvas* canvas, const Variant& value,
                                                const TcxEditSizeProperties& sizeProperties) {
    // In the other button views the value is not measured: the height is that of one text line
    // plus offsets, with a capital and a descender in the sample, and the buttons alone give the
    // width.
    if (Properties->ButtonsViewStyle() == bvsNormal) return GetContentSize(canvas, value, sizeProperties);
    canvas->AssignFont(Style->GetFont());
    const TRect offsets = GetContentOffsets();
    return {0, canvas->HeightOfText("Zg") + offsets.Top + offsets.Bottom};
}

// Glyphs count everywhere, captions only in place. Without either the result is 0 and no button
// offset is added, so the content alone sets the height.
int TcxCustomEditViewData::GetButtonsContentHeight(foundation::TcxCanvas* canvas,
                                                   const TcxCustomEditViewInfo& viewInfo) {
    int tallest = 0;
    bool any = false;
    for (const auto& b : viewInfo.Buttons) {
        if (b->Kind == bkGlyph && cxIsGlyphAssigned(b->Glyph)) {
            tallest = std::max(tallest, b->Glyph->Height());
            any = true;
        } else if (b->Kind == bkText && IsInplace && !b->VisibleCaption.empty()) {
            canvas->AssignFont(Style->GetFont());
            tallest = std::max(tallest, canvas->HeightOfText(b->VisibleCaption));
            any = true;
        }
    }
    if (!any) return 0;
    // The first button can speak for the rest because CalculateButtons gives them one common
    // style.
    const TcxEditButtonStyle style = viewInfo.Buttons.front()->ButtonStyle;
    return tallest + cxEditButtonsContentOffset(canvas, style, viewInfo.Buttons.front()->NativeStyle);
}

// --- view info -----------------------------------------------------------------------

TcxCustomEditViewInfo::TcxCustomEditViewInfo() = default;
TcxCustomEditViewInfo::~TcxCustomEditViewInfo() = default;

// Returns a position in Buttons, -1 for the content and -2 for a point outside the border
// rectangle. The position is not the button's Index in the properties.
int TcxCustomEditViewInfo::GetPartIndexAt(TPoint p) const {
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        if (Inside(Buttons[i]->VisibleBounds, p)) return static_cast<int>(i);
    return Inside(BorderRect, p) ? -1 : -2;
}

// Takes the same part numbers as GetPartIndexAt returns. Part -1 is the border rectangle cut back
// by the buttons on both sides; unknown numbers give an empty rectangle.
TRect TcxCustomEditViewInfo::GetPartRect(int index) const {
    if (index >= 0) return index < static_cast<int>(Buttons.size()) ? Buttons[index]->Bounds : TRect{};
    if (index != -1) return {};
    TRect r = BorderRect;
    for (const auto& b : Buttons) {
        if (b->LeftAlignment)
            r.Left = std::max(r.Left, b->Bounds.Right);
        else
            r.Right = std::min(r.Right, b->Bounds.Left);
    }
    return r;
}

// Must be called before the next layout, which resets both indexes to -1.
void TcxCustomEditViewInfo::SaveButtonStates() {
    PreviousPressedButton = PressedButton;
    PreviousSelectedButton = SelectedButton;
}

bool TcxCustomEditViewInfo::GetHintAt(foundation::TcxCanvas* canvas, TPoint p, TPoint cursor, TRect& hintRect,
                                      bool& isMultiLine, std::string& text) const {
    const TRect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return GetHintAtEx(canvas, p, cursor, hintRect, isMultiLine, text, screen);
}

void TcxCustomEditViewInfo::GetColorSettings(TColor& background, TColor& text) const {
    if (!Editor) {
        background = text = static_cast<TColor>(0x20000000);
        return;
    }
    background = BackgroundColor;
    text = TextColor;
}

bool TcxCustomEditViewInfo::GetHintAtEx(foundation::TcxCanvas*, TPoint p, TPoint cursor, TRect& hintRect,
                                        bool& isMultiLine, std::string& text, const TRect& bounding) const {
    const int index = GetPartIndexAt(p);
    isMultiLine = false;
    text.clear();
    // Only buttons carry hints; the content and the outside have negative part numbers.
    if (index < 0) return false;
    text = foundation::RemoveAccelChars(Buttons[index]->Hint);
    if (text.empty()) return false;
    // The window exists just to measure the text, in the application's own hint class if one is
    // set.
    const THintWindowClass hintClass = HintWindowClass() ? HintWindowClass() : ClassOf<THintWindow>();
    std::unique_ptr<THintWindow> window(hintClass.Create(static_cast<TComponent*>(nullptr)));
    hintRect = window->CalcHintRect(std::max(1, bounding.Right - bounding.Left), text, nullptr);
    const int below = foundation::SystemCursorSize().cy;
    // Placed below the cursor by its full height so that the pointer does not cover the text.
    OffsetRect(&hintRect, cursor.X, cursor.Y + below);
    // Shifted back inside the bounding rectangle where it sticks out.
    const int dx = hintRect.Right > bounding.Right ? bounding.Right - hintRect.Right : 0;
    // With bounds 0..1000 a hint at 950..1050 moves by -50. One at 100..1300 would need -300 but
    // moves by -100, because the left edge takes precedence over the right.
    OffsetRect(&hintRect, std::max(dx, bounding.Left - hintRect.Left), 0);
    isMultiLine = text.find('\n') != std::string::npos;
    return true;
}

void TcxCustomEditViewInfo::Paint(foundation::TcxCanvas* canvas) {
    // Runs before Draw, so changes the handler makes to this view info still show.
    if (OnPaint) OnPaint(this, canvas);
    Draw(canvas);
}

bool TcxCustomEditViewInfo::HasHotButton() const {
    return std::any_of(Buttons.begin(), Buttons.end(), [](const auto& b) { return b->State == ebsSelected; });
}

// Copies what ChangedRegion and RepaintChanges compare, so a value newly compared there has to be
// carried over as well. A source of another class gives only the inherited part.
void TcxCustomEditViewInfo::AssignFrom(TObject* source) {
    TcxContainerViewInfo::AssignFrom(source);
    auto* other = dynamic_cast<TcxCustomEditViewInfo*>(source);
    if (!other) return;
    BackgroundColor = other->BackgroundColor;
    BorderColor = other->BorderColor;
    BorderStyle = other->BorderStyle;
    ContainerState = other->ContainerState;
    NativeState = other->NativeState;
    Buttons.clear();
    for (const auto& b : other->Buttons) {
        // Copied one by one, so the copy stays valid when the next layout clears the source's
        // buttons.
        auto copy = std::make_unique<TcxEditButtonViewInfo>();
        copy->Assign(b.get());
        Buttons.push_back(std::move(copy));
    }
    PressedButton = other->PressedButton;
    SelectedButton = other->SelectedButton;
}

void TcxCustomEditViewInfo::MoveBy(int dx, int dy) {
    // The inherited part moves its own rectangles; the text area and both rectangles of the
    // buttons have to be moved here or hit tests would go wrong.
    TcxContainerViewInfo::MoveBy(dx, dy);
    OffsetRect(&TextArea, dx, dy);
    for (auto& b : Buttons) {
        OffsetRect(&b->Bounds, dx, dy);
        OffsetRect(&b->VisibleBounds, dx, dy);
    }
}

namespace {

// The outer rectangle without the inner one, as four strips.
void AddFrame(foundation::TcxRegion& region, const TRect& outer, const TRect& inner) {
    // The side strips run only between the top and bottom ones, so nothing overlaps. For outer {0,
    // 0, 100, 20} and inner {2, 2, 98, 18} the left strip is {0, 2, 2, 18}.
    region.CombineWithRect({outer.Left, outer.Top, outer.Right, inner.Top}, foundation::roAdd);
    region.CombineWithRect({outer.Left, inner.Bottom, outer.Right, outer.Bottom}, foundation::roAdd);
    region.CombineWithRect({outer.Left, inner.Top, inner.Left, inner.Bottom}, foundation::roAdd);
    region.CombineWithRect({inner.Right, inner.Top, outer.Right, inner.Bottom}, foundation::roAdd);
}

}  // namespace

// The text area is left out of the frame parts. A change of state, background or button count
// takes in everything around the text; a mere border change takes the ring between Bounds and
// BorderRect.
std::unique_ptr<foundation::TcxRegion> TcxCustomEditViewInfo::ChangedRegion(foundation::TcxContainerViewInfo* other) {
    auto region = std::make_unique<foundation::TcxRegion>();
    auto* old = dynamic_cast<TcxCustomEditViewInfo*>(other);
    if (!old) {
        AddFrame(*region, Bounds, TextArea);
        return region;
    }
    if (NativeState != old->NativeState || BackgroundColor != old->BackgroundColor ||
        (IsRepaintOnStateChange() && ContainerState != old->ContainerState) ||
        Buttons.size() != old->Buttons.size())
        AddFrame(*region, Bounds, TextArea);
    else if (BorderColor != old->BorderColor || BorderStyle != old->BorderStyle)
        AddFrame(*region, Bounds, BorderRect);
    // Buttons are compared pairwise up to the shorter list, since a differing count has already
    // added the whole frame. With release this function gives up ownership of the button's region.
    for (std::size_t i = 0; i < Buttons.size() && i < old->Buttons.size(); ++i)
        region->CombineWith(Buttons[i]->GetChangedRegion(*old->Buttons[i]).release(), foundation::roAdd, true);
    return region;
}

// Makes the same decisions as ChangedRegion but invalidates the window directly, so the two
// conditions must be kept in step. False means there was no window to repaint; true does not say
// that something had changed.
bool TcxCustomEditViewInfo::RepaintChanges(TWinControl* control, const TcxCustomEditViewInfo* old) const {
    if (!control || !control->HandleAllocated()) return false;
    HWND window = control->Handle();
    auto invalidate = [&](const TRect& r) { InvalidateRect(window, &r, true); };
    auto frame = [&](const TRect& inner) {
        invalidate({Bounds.Left, Bounds.Top, Bounds.Right, inner.Top});
        invalidate({Bounds.Left, inner.Bottom, Bounds.Right, Bounds.Bottom});
        invalidate({Bounds.Left, inner.Top, inner.Left, inner.Bottom});
        invalidate({inner.Right, inner.Top, Bounds.Right, inner.Bottom});
    };
    // With nothing to compare against, everything around the text is repainted, buttons included.
    if (!old) {
        frame(TextArea);
        return true;
    }
    if (NativeState != old->NativeState || BackgroundColor != old->BackgroundColor ||
        (IsRepaintOnStateChange() && ContainerState != old->ContainerState) ||
        Buttons.size() != old->Buttons.size()) {
        frame(TextArea);
    } else if (BorderColor != old->BorderColor || BorderStyle != old->BorderStyle) {
        frame(BorderRect);
    }
    for (std::size_t i = 0; i < Buttons.size() && i < old->Buttons.size(); ++i)
        Buttons[i]->RepaintChanges(control, *old->Buttons[i], {0, 0});
    return true;
}

}  // namespace editors
