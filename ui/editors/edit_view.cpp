// Editor view data (layout of the border and the buttons from a rectangle
// and the mouse) and the view info's hit tests and repainting.
#include "ui/editors/edit_view.h"

#include <algorithm>
#include <climits>

#include "platform/forms/bitmap.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_style.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors {

using namespace platform;
using foundation::TcxContainerBorderStyle;

namespace {

constexpr TcxEditButtonStyle kButtonStyleOfBorder[] = {btsSimple, btsHotFlat,   bts3D,      btsFlat,
                                                       bts3D,     btsUltraFlat, btsOffice11};
constexpr TcxEditButtonStyle kButtonStyleOfLook[] = {btsFlat, bts3D, btsUltraFlat, btsOffice11};
constexpr foundation::TcxLookAndFeelKind kLookOfButtonStyle[] = {
    foundation::lfStandard, foundation::lfStandard, foundation::lfFlat,     foundation::lfFlat,
    foundation::lfFlat,     foundation::lfUltraFlat, foundation::lfOffice11};
constexpr int kBorderWidth[] = {0, 1, 2, 2, 2, 1, 1};

bool Inside(const TRect& r, TPoint p) { return PtInRect(&r, p); }

}  // namespace

TcxEditButtonStyle ButtonStyleOfBorder(TcxContainerBorderStyle border) { return kButtonStyleOfBorder[border]; }
TcxEditButtonStyle ButtonStyleOfLookAndFeel(foundation::TcxLookAndFeelKind kind) { return kButtonStyleOfLook[kind]; }
foundation::TcxLookAndFeelKind LookAndFeelOfButtonStyle(TcxEditButtonStyle style) {
    return kLookOfButtonStyle[style];
}

int cxEditButtonDefaultWidth(foundation::TcxCanvas* canvas, TcxEditButton* button) {
    const int extra = 4;
    if (button->Width() >= 1) return std::max(button->Width(), extra);
    if (button->Kind() == bkGlyph && button->HasGlyph() && !button->Glyph()->Empty())
        return button->Glyph()->Width() + extra;
    const int scroll = GetSystemMetrics(SM_CYHSCROLL);
    if (button->Kind() == bkText) return std::max(scroll, canvas->WidthOfText(button->VisibleCaption()) + 3 + extra);
    return scroll;
}

// --- view data ---------------------------------------------------------------------

TcxCustomEditViewData::TcxCustomEditViewData(TcxCustomEditProperties* properties, TcxCustomEditStyle* style,
                                             bool isInplace)
    : Properties(properties), Style(style), IsInplace(isInplace) {}

foundation::TcxContainerState TcxCustomEditViewData::GetContainerState(const TRect& bounds, TPoint p) {
    if (!Enabled) return foundation::csDisabledState;
    foundation::TcxContainerState state = Designer ? foundation::csNormalState
                                          : Focused ? foundation::csActiveState
                                                    : foundation::csNormalState;
    if (Inside(bounds, p)) state |= foundation::csHotState;
    return state;
}

TRect TcxCustomEditViewData::GetContentOffsets() const { return IsInplace ? TRect{1, 1, 1, 1} : TRect{1, 1, 1, 3}; }

TcxContainerBorderStyle TcxCustomEditViewData::GetEffectiveBorderStyle() {
    if (IsInplace) return foundation::cbsNone;
    return Style->GetBorderStyle();
}

TRect TcxCustomEditViewData::GetBorderExtent() {
    const int width = kBorderWidth[GetEffectiveBorderStyle()];
    const foundation::TcxBorders edges = Style->GetEdges();
    return {edges & foundation::bLeft ? width : 0, edges & foundation::bTop ? width : 0,
            edges & foundation::bRight ? width : 0, edges & foundation::bBottom ? width : 0};
}

TcxEditButtonStyle TcxCustomEditViewData::EffectiveButtonStyle(TcxContainerBorderStyle border) {
    const TcxEditButtonStyle own = Style->ButtonStyle();
    if (own != btsDefault) return own;
    if (IsInplace || (border == foundation::cbsNone && !Style->GetHotTrack()))
        return ButtonStyleOfLookAndFeel(Style->GetLookAndFeel()->Kind());
    return ButtonStyleOfBorder(border);
}

bool TcxCustomEditViewData::StretchesButtons(const TRect& bounds) const {
    if (IsInplace) return bounds.Right < INT_MAX / 2 && Properties->ButtonsViewStyle() != bvsNormal;
    return Properties->ButtonsViewStyle() == bvsButtonsOnly;
}

void TcxCustomEditViewData::CalculateLayout(foundation::TcxCanvas* canvas, const TRect& bounds, TPoint p,
                                            bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo,
                                            bool isMouseEvent) {
    viewInfo->ContainerState = GetContainerState(bounds, p);
    const bool hotTrackingActive = (viewInfo->ContainerState & (foundation::csActiveState | foundation::csHotState));
    viewInfo->HotState = Designer || !Style->GetHotTrack() || !Enabled ? 0 : hotTrackingActive ? 2 : 1;
    TcxContainerBorderStyle border = GetEffectiveBorderStyle();
    // Ultra-flat and Office 11 borders are drawn as single lines.
    if (border == foundation::cbsUltraFlat || border == foundation::cbsOffice11) border = foundation::cbsSingle;

    viewInfo->Bounds = bounds;
    viewInfo->IsInplace = IsInplace;
    viewInfo->BorderStyle = border;
    viewInfo->BorderWidth = kBorderWidth[border];
    viewInfo->Edges = Style->GetEdges();
    viewInfo->BorderExtent = GetBorderExtent();
    viewInfo->BorderRect = {bounds.Left + viewInfo->BorderExtent.Left, bounds.Top + viewInfo->BorderExtent.Top,
                            bounds.Right - viewInfo->BorderExtent.Right,
                            bounds.Bottom - viewInfo->BorderExtent.Bottom};
    viewInfo->BorderColor = Style->GetBorderColor();
    viewInfo->BackgroundColor = Style->GetColor();
    viewInfo->TextColor = Style->GetTextColor();
    viewInfo->Shadow = !IsInplace && Style->GetShadow();
    viewInfo->Enabled = Enabled;
    viewInfo->Focused = Focused;
    viewInfo->Transparent = Properties->Transparent();

    CalculateButtons(canvas, viewInfo, p, leftButtonHeld, isMouseEvent, hotTrackingActive,
                     GetEffectiveBorderStyle());
    viewInfo->TextArea = viewInfo->ClientRect;
}

void TcxCustomEditViewData::CalculateButtons(foundation::TcxCanvas* canvas, TcxCustomEditViewInfo* viewInfo,
                                             TPoint p, bool leftButtonHeld, bool isMouseEvent,
                                             bool hotTrackingActive, TcxContainerBorderStyle border) {
    const int oldPressed = viewInfo->PressedButton;
    viewInfo->Buttons.clear();
    viewInfo->PressedButton = viewInfo->SelectedButton = -1;
    TRect rest = viewInfo->BorderRect;
    viewInfo->ClientRect = rest;

    const TcxEditButtonTransparency transparency = Style->ButtonTransparency();
    const bool hot = viewInfo->ContainerState & foundation::csHotState;
    const bool active = viewInfo->ContainerState & foundation::csActiveState;
    TcxEditButtons* buttons = Properties->Buttons();
    if (buttons->VisibleCount() == 0 || (transparency == ebtHideInactive && !active && !hot) ||
        (transparency == ebtHideUnselected && !hot))
        return;

    const TcxEditButtonStyle style = EffectiveButtonStyle(border);
    std::vector<int> visible;
    for (int i = 0; i < buttons->Count(); ++i)
        if (buttons->ButtonAt(i)->Visible()) visible.push_back(i);
    viewInfo->Buttons.resize(visible.size());

    for (int v = static_cast<int>(visible.size()) - 1; v >= 0; --v) {
        TcxEditButton* button = buttons->ButtonAt(visible[v]);
        auto info = std::make_unique<TcxEditButtonViewInfo>();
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
        info->LeftAlignment = button->LeftAlignment();
        info->Stretchable = button->Stretchable();
        info->ButtonStyle = style;
        info->Gradient = Style->Gradient();
        info->Transparent = transparency == ebtAlways || (transparency == ebtInactive && !hotTrackingActive);
        info->Width = std::min(cxEditButtonDefaultWidth(canvas, button), std::max(0, rest.Right - rest.Left));
        if (info->LeftAlignment) {
            info->Bounds = {rest.Left, rest.Top, rest.Left + info->Width, rest.Bottom};
            rest.Left += info->Width;
        } else {
            info->Bounds = {rest.Right - info->Width, rest.Top, rest.Right, rest.Bottom};
            rest.Right -= info->Width;
        }
        info->VisibleBounds = info->Bounds;

        const bool under = Inside(info->Bounds, p);
        if (!Enabled || !button->Enabled()) {
            info->State = ebsDisabled;
        } else if (info->Index == ButtonPressedByCode ||
                   (under && leftButtonHeld && (!isMouseEvent || oldPressed == info->Index || oldPressed < 0))) {
            info->State = ebsPressed;
            viewInfo->PressedButton = v;
        } else if (under && !leftButtonHeld) {
            info->State = ebsSelected;
            viewInfo->SelectedButton = v;
        } else {
            info->State = ebsNormal;
        }
        viewInfo->Buttons[v] = std::move(info);
    }
    viewInfo->ClientRect = rest;
}

void TcxCustomEditViewData::GetEditSize(foundation::TcxCanvas* canvas, TSize& size) {
    TcxCustomEditViewInfo probe;
    CalculateLayout(canvas, {0, 0, INT_MAX / 2, INT_MAX / 2}, {-1, -1}, false, &probe, false);
    const TRect extent = GetBorderExtent();
    int buttonsWidth = 0;
    int buttonsHeight = 0;
    for (const auto& b : probe.Buttons) {
        buttonsWidth += b->Width;
        if (b->Kind == bkGlyph && b->Glyph && !b->Glyph->Empty())
            buttonsHeight = std::max(buttonsHeight, b->Glyph->Height());
    }
    const int horizontal = extent.Left + extent.Right + buttonsWidth;
    const bool tooSmall = size.cx >= 0 && size.cx < horizontal;
    if (!tooSmall) size.cx = horizontal;
    size.cy = extent.Top + extent.Bottom + buttonsHeight;
}

// --- view info -----------------------------------------------------------------------

TcxCustomEditViewInfo::TcxCustomEditViewInfo() = default;
TcxCustomEditViewInfo::~TcxCustomEditViewInfo() = default;

int TcxCustomEditViewInfo::GetPartIndexAt(TPoint p) const {
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        if (Inside(Buttons[i]->VisibleBounds, p)) return static_cast<int>(i);
    return Inside(BorderRect, p) ? -1 : -2;
}

bool TcxCustomEditViewInfo::HasHotButton() const {
    return std::any_of(Buttons.begin(), Buttons.end(), [](const auto& b) { return b->State == ebsSelected; });
}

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
        auto copy = std::make_unique<TcxEditButtonViewInfo>();
        copy->Assign(b.get());
        Buttons.push_back(std::move(copy));
    }
    PressedButton = other->PressedButton;
    SelectedButton = other->SelectedButton;
}

void TcxCustomEditViewInfo::MoveBy(int dx, int dy) {
    TcxContainerViewInfo::MoveBy(dx, dy);
    OffsetRect(&TextArea, dx, dy);
    for (auto& b : Buttons) {
        OffsetRect(&b->Bounds, dx, dy);
        OffsetRect(&b->VisibleBounds, dx, dy);
    }
}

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
    if (!old) {
        frame(TextArea);
        return true;
    }
    if (NativeState != old->NativeState || BackgroundColor != old->BackgroundColor ||
        ContainerState != old->ContainerState || Buttons.size() != old->Buttons.size()) {
        frame(TextArea);
    } else if (BorderColor != old->BorderColor || BorderStyle != old->BorderStyle) {
        frame(BorderRect);
    }
    for (std::size_t i = 0; i < Buttons.size() && i < old->Buttons.size(); ++i)
        Buttons[i]->RepaintChanges(control, *old->Buttons[i], {0, 0});
    return true;
}

}  // namespace editors
