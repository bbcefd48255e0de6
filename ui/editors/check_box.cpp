// The check box editor: properties, layout and painting, and the control.
#include "ui/editors/check_box.h"

#include <algorithm>

#include "platform/forms/actions.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/control_drawing.h"
#include "platform/forms/control_messages.h"
#include "platform/rtl/units.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/editors/check_box_filter.h"
#include "ui/editors/check_drawing.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/paint_utils.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/theme/theme_manager.h"

namespace editors {

using namespace platform;
using namespace foundation;

namespace {

// Canvas text flags.
constexpr unsigned kLeft = 1, kCenter = 4, kTop = 8, kVCenter = 32, kSingleLine = 0x40, kNoClip = 0x80,
                   kShowPrefix = 0x200, kWordBreak = 0x400;

// Equality that also demands the same variant type, so an integer 1 and a Boolean true stay
// different whatever the plain comparison makes of them.
bool EqualsExact(const Variant& a, const Variant& b) { return a.VarType() == b.VarType() && a == b; }

}  // namespace

// Properties.

TcxCustomCheckBoxProperties::TcxCustomCheckBoxProperties(TPersistent* owner)
    : Derive(owner), displayChecked_(ResolveResString(cxSEditCheckBoxChecked)),
      displayGrayed_(ResolveResString(cxSEditCheckBoxGrayed)),
      displayUnchecked_(ResolveResString(cxSEditCheckBoxUnchecked)), valueChecked_(true),
      valueGrayed_(Variant::Null()), valueUnchecked_(false) {}

TcxCustomCheckBoxProperties::~TcxCustomCheckBoxProperties() = default;

void TcxCustomCheckBoxProperties::Changed() { cxPersistentChanged(this); }

// An owner that is no component, or no owner at all, counts as not loading.
bool TcxCustomCheckBoxProperties::IsLoading() {
    auto* component = dynamic_cast<TComponent*>(GetOwner());
    return component && component->HasState(csLoading);
}

void TcxCustomCheckBoxProperties::SetAllowGrayed(bool value) {
    if (value == allowGrayed_) return;
    allowGrayed_ = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetCaption(const std::string& value) {
    // Set before the comparison, so giving the caption it already has still counts as assigning
    // one.
    captionAssigned_ = true;
    if (value == caption_) return;
    caption_ = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetDisplayChecked(const std::string& value) {
    if (value == displayChecked_) return;
    displayChecked_ = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetDisplayGrayed(const std::string& value) {
    if (value == displayGrayed_) return;
    displayGrayed_ = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetDisplayUnchecked(const std::string& value) {
    if (value == displayUnchecked_) return;
    displayUnchecked_ = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetFullFocusRect(bool value) {
    if (value == fullFocusRect_) return;
    fullFocusRect_ = value;
    Changed();
}

// Makes the bitmap on first request and ties its OnChange to Changed, so a caller that draws into
// the returned bitmap also has the change reported.
TBitmap* TcxCustomCheckBoxProperties::GetGlyph() {
    if (!glyph_) {
        glyph_ = std::make_unique<TBitmap>();
        glyph_->OnChange = [this](TObject*) { Changed(); };
    }
    return glyph_.get();
}

// Null drops the bitmap. Any other value is assigned to the properties' own bitmap, so the caller
// keeps the one it passed; the change is then reported through OnChange rather than by a call
// here.
void TcxCustomCheckBoxProperties::SetGlyph(TBitmap* value) {
    if (!value) {
        glyph_.reset();
        Changed();
        return;
    }
    GetGlyph()->Assign(value);
}

void TcxCustomCheckBoxProperties::SetGlyphCount(int value) {
    if (value == glyphCount_) return;
    glyphCount_ = value;
    // Without a glyph the count has no visible effect, so no change is reported.
    if (glyph_) Changed();
}

void TcxCustomCheckBoxProperties::SetMultiLine(bool value) {
    if (value == multiLine_) return;
    multiLine_ = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetNullStyle(TcxCheckBoxNullValueShowingStyle value) {
    if (value == nullStyle_) return;
    nullStyle_ = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetUseAlignmentWhenInplace(bool value) {
    if (value == useAlignmentWhenInplace_) return;
    useAlignmentWhenInplace_ = value;
    Changed();
}

// Decides whether a setter may store a value for one of the three states. Outside loading the
// value must differ from all three present ones, its own included, which keeps the states
// distinguishable. With true and false as checked and unchecked, offering false as the checked
// value is ignored, while an integer 1 is taken because its type differs. Null is possible for the
// grayed state alone.
bool TcxCustomCheckBoxProperties::AcceptsValue(const Variant& value, bool nullAllowed) {
    // During loading the values arrive one at a time and may coincide for a moment, so the test is
    // put off altogether.
    if (IsLoading()) return true;
    if (value.IsNull() && !nullAllowed) return false;
    return !EqualsExact(value, valueChecked_) && !EqualsExact(value, valueGrayed_) &&
           !EqualsExact(value, valueUnchecked_);
}

void TcxCustomCheckBoxProperties::SetValueChecked(const Variant& value) {
    if (!AcceptsValue(value, false)) return;
    valueChecked_ = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetValueGrayed(const Variant& value) {
    if (!AcceptsValue(value, true)) return;
    valueGrayed_ = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetValueUnchecked(const Variant& value) {
    if (!AcceptsValue(value, false)) return;
    valueUnchecked_ = value;
    Changed();
}

// Maps an edit value to a state by plain equality, not EqualsExact, so the stored type need not
// match. The checked value is tried first and wins if both match. Whatever equals neither is
// grayed, even if it is not the grayed value itself.
TcxCheckBoxState TcxCustomCheckBoxProperties::StateOfValue(const Variant& value) const {
    if (value == valueChecked_) return cbsChecked;
    if (value == valueUnchecked_) return cbsUnchecked;
    return cbsGrayed;
}

Variant TcxCustomCheckBoxProperties::ValueOfState(TcxCheckBoxState state) const {
    switch (state) {
        case cbsUnchecked: return valueUnchecked_;
        case cbsChecked: return valueChecked_;
        case cbsGrayed: break;
    }
    // Grayed is also the answer for a number outside the enumeration.
    return valueGrayed_;
}

const TClassInfo& TcxCustomCheckBoxProperties::GetContainerClass() { return TcxCheckBox::StaticClass(); }

TcxCustomEdit* TcxCustomCheckBoxProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxCheckBox(owner, isInplace);
}

TcxContainerStyleClass TcxCustomCheckBoxProperties::GetEditStyleClass() {
    return &NewContainerStyle<TcxCheckBoxStyle>;
}

TcxCustomEditViewData* TcxCustomCheckBoxProperties::CreateViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                   bool previewMode) {
    auto* viewData = new TcxCustomCheckBoxViewData(this, style, isInplace);
    viewData->PreviewMode = previewMode;
    return viewData;
}

TcxCustomEditViewInfo* TcxCustomCheckBoxProperties::CreateViewInfo() { return new TcxCustomCheckBoxViewInfo(); }

std::uint8_t TcxCustomCheckBoxProperties::GetEditModeFlags() { return TcxCustomEditProperties::GetEditModeFlags() | 4; }

// Values that lead to the same state count as equal, since they look the same: two different
// values that are neither the checked nor the unchecked one both show as grayed.
bool TcxCustomCheckBoxProperties::CompareDisplayValues(const Variant& a, const Variant& b) {
    return StateOfValue(a) == StateOfValue(b);
}

void TcxCustomCheckBoxProperties::GetDisplayTextOfValue(const Variant& value, std::u16string& text, bool) {
    const std::string* display = &displayGrayed_;
    switch (StateOfValue(value)) {
        case cbsUnchecked: display = &displayUnchecked_; break;
        case cbsChecked: display = &displayChecked_; break;
        case cbsGrayed: break;
    }
    text = Variant(*display).ToWideString();
}

bool TcxCustomCheckBoxProperties::IsEditValueValid(Variant& value, bool editFocused) {
    return TcxCustomEditProperties::IsEditValueValid(value, editFocused) && !EqualsExact(value, valueChecked_) &&
           !EqualsExact(value, valueGrayed_) && !EqualsExact(value, valueUnchecked_);
}

// Reads the first argument and writes the number of its state into the second, so what is
// displayed depends on the state and not on the configured value.
void TcxCustomCheckBoxProperties::EditToDisplayValue(const Variant& displayValue, Variant& editValue, bool) {
    editValue = Variant(static_cast<int>(StateOfValue(displayValue)));
}

void TcxCustomCheckBoxProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomCheckBoxProperties*>(source);
    if (!other) {
        TcxCustomEditProperties::Assign(source);
        return;
    }
    // The setters below report changes one by one, so they run inside a single update bracket. The
    // catch block closes it too, because an exception would otherwise leave the update open.
    cxPersistentBeginUpdate(this);
    try {
        TcxCustomEditProperties::Assign(source);
        SetAllowGrayed(other->allowGrayed_);
        SetDisplayChecked(other->displayChecked_);
        SetDisplayGrayed(other->displayGrayed_);
        SetDisplayUnchecked(other->displayUnchecked_);
        SetFullFocusRect(other->fullFocusRect_);
        // Reads the source's field directly, as GetGlyph would create a bitmap in a source that
        // has none.
        SetGlyph(other->glyph_.get());
        SetGlyphCount(other->glyphCount_);
        SetMultiLine(other->multiLine_);
        SetNullStyle(other->nullStyle_);
        SetUseAlignmentWhenInplace(other->useAlignmentWhenInplace_);
        // The three values are copied as a set, past their setters. Copying checked = false and
        // unchecked = true over the defaults one by one would fail at the first step, since false
        // is still the unchecked value here. A source set with duplicates, or with Null for
        // checked or unchecked, is not taken and the present values stay.
        const bool distinct = !EqualsExact(other->valueChecked_, other->valueGrayed_) &&
                              !EqualsExact(other->valueChecked_, other->valueUnchecked_) &&
                              !EqualsExact(other->valueGrayed_, other->valueUnchecked_);
        if (distinct && !other->valueChecked_.IsNull() && !other->valueUnchecked_.IsNull()) {
            valueChecked_ = other->valueChecked_;
            valueGrayed_ = other->valueGrayed_;
            valueUnchecked_ = other->valueUnchecked_;
            Changed();
        }
    } catch (...) {
        cxPersistentEndUpdate(this);
        throw;
    }
    cxPersistentEndUpdate(this);
}

// View info.

void TcxCustomCheckBoxViewInfo::AssignFrom(TObject* source) {
    TcxCustomEditViewInfo::AssignFrom(source);
    if (auto* other = dynamic_cast<TcxCustomCheckBoxViewInfo*>(source)) {
        ButtonState = other->ButtonState;
        State = other->State;
    }
}

void TcxCustomCheckBoxViewInfo::MoveBy(int dx, int dy) {
    TcxCustomEditViewInfo::MoveBy(dx, dy);
    OffsetRect(&CheckRect, dx, dy);
    OffsetRect(&FocusRect, dx, dy);
    OffsetRect(&TextRect, dx, dy);
}

// Compares just what changes the look of the mark. CalculateAt checks the caption, the focus frame
// and the enabled state itself, because they need a larger repaint.
bool TcxCustomCheckBoxViewInfo::CheckChangedFrom(const TcxCustomCheckBoxViewInfo& old) const {
    return old.ButtonState != ButtonState || old.State != State;
}

void TcxCustomCheckBoxViewInfo::PaintBody(TcxCanvas* canvas) {
    if (!Transparent) {
        canvas->PushClipRegion();
        // The mark's rectangle is left out of the fill because cxDrawCheckBoxCheck is told to fill
        // it, by FillBackground under the same condition.
        canvas->CutClipRect(CheckRect);
        canvas->FillWithColor(Bounds, BackgroundColor);
        canvas->PopClipRegion();
    }
    TcxCheckBoxCheckParams params;
    params.State = State;
    params.NullStyle = NullValueShowingStyle;
    params.Painter = Painter;
    params.FillBackground = !Transparent;
    params.Focused = Focused;
    params.HotTracking = HotTracking;
    params.BackgroundColor = BackgroundColor;
    params.BorderColor = BorderColor;
    params.Native = NativeStyle;
    params.BorderStyle = CheckBorderStyle;
    params.GlyphCount = CheckGlyphCount;
    params.Glyph = HasGlyph ? CheckGlyph : nullptr;
    params.ButtonState = ButtonState;
    cxDrawCheckBoxCheck(canvas, CheckRect, params);
    // A centred mark leaves no room for a caption; the layout gives it an empty TextRect as well.
    if (CheckAlignment != caCenter && !Text.empty() && !RectHasNoArea(TextRect)) {
        canvas->PushState();
        if (Font) canvas->AssignFont(Font);
        // A clear brush keeps the text from painting a background over what is already there.
        canvas->CurrentBrush()->SetStyle(bsClear);
        // The embossed look is for a disabled box with neither a text colour of its own nor native
        // drawing. CalculateLayout shifts the text by a pixel under the same three conditions, so
        // the two tests must change together. Other disabled boxes get plain gray text.
        const bool embossed = !Enabled && !IsTextColorAssigned && !NativeStyle;
        if (!embossed) canvas->SetFontColor(Enabled ? TextColor : clGrayText);
        canvas->DrawTextInRect(Text, TextRect, TextFlags, !embossed);
        canvas->PopState();
    }
    // The layout leaves this rectangle empty when there is no focus, so no separate test is
    // needed.
    if (!RectHasNoArea(FocusRect)) canvas->DrawFocusFrame(FocusRect);
}

// View data.

TcxCheckAlignment TcxCustomCheckBoxViewData::CheckAlignmentFor() const {
    TcxCustomCheckBoxProperties* properties = CheckBoxProperties();
    // A standalone box follows its alignment. In a cell the mark is centred unless the caption is
    // drawn there, the properties ask for the alignment, or there is a caption.
    if (!IsInplace || properties->DrawsCaptionInplace() || properties->UseAlignmentWhenInplace() || !Caption.empty()) {
        switch (properties->Alignment()->Horz()) {
            case taLeftJustify: return caLeft;
            case taRightJustify: return caRight;
            case taCenter: return caCenter;
        }
    }
    return caCenter;
}

TcxCustomCheckBoxViewData::TcxCustomCheckBoxViewData(TcxCustomCheckBoxProperties* properties,
                                                     TcxCustomEditStyle* style, bool isInplace)
    : Derive(properties, style, isInplace) {
    // Without a style the look fields keep their defaults. The control passes null and fills them
    // from itself in PrepareViewData.
    if (!style) return;
    Kind = style->GetLookAndFeel()->Kind();
    NativeStyle = style->GetLookAndFeel()->NativeStyle();
    BorderStyle = cxCheckBorderStyleOfKind(Kind);
    BackgroundColor = style->GetColor();
    TextColor = style->GetTextColor();
    TextColorAssigned = style->ValueAssigned(csvTextColor);
    Font = style->GetFont();
}

// The tests run in order of precedence: disabled beats everything, a held space bar beats the
// mouse, and the mouse counts only while no other window has captured it.
TcxCheckBoxButtonState TcxCustomCheckBoxViewData::ButtonStateAt(const TRect& rect, TPoint mouse,
                                                               bool leftButtonHeld) const {
    if (!Enabled) return cbbsDisabled;
    if (PressedBySpace) return cbbsPressed;
    if (PtInRect(&rect, mouse) && !Captured) return leftButtonHeld ? cbbsPressed : cbbsHot;
    return cbbsNormal;
}

void TcxCustomCheckBoxViewData::CalculateLayout(TcxCanvas* canvas, const TRect& bounds, TPoint mouse,
                                                bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool) {
    // The cast is unchecked: the view info must be one made by CreateViewInfo or the control's
    // own.
    TcxCustomCheckBoxViewInfo& vi = *static_cast<TcxCustomCheckBoxViewInfo*>(viewInfo);
    TcxCustomCheckBoxProperties* properties = CheckBoxProperties();
    // The check box has no outer border to subtract, so all three rectangles are the full bounds.
    vi.Bounds = bounds;
    vi.ClientRect = bounds;
    vi.BorderRect = bounds;
    vi.IsInplace = IsInplace;
    vi.Enabled = Enabled;
    vi.Focused = Focused;
    vi.Transparent = properties->Transparent();
    vi.BackgroundColor = BackgroundColor;
    vi.TextColor = TextColor;
    // Native drawing needs both the look's wish and visual styles that are available; the steps
    // below use this combined result.
    vi.NativeStyle = NativeStyle && AreVisualStylesAvailable();
    vi.Font = Font;
    vi.Text = IsInplace && !properties->DrawsCaptionInplace() ? std::string() : Caption;
    vi.State = State;
    vi.CheckAlignment = CheckAlignmentFor();
    vi.CheckBorderStyle = BorderStyle;
    vi.CheckGlyph = properties->GlyphIfAny();
    vi.CheckGlyphCount = properties->GlyphCount();
    // A bitmap with a glyph count of 0 or less is treated as no glyph.
    vi.HasGlyph = cxIsGlyphAssigned(vi.CheckGlyph) && vi.CheckGlyphCount > 0;
    vi.NullValueShowingStyle = properties->NullStyle();
    // Depends on the border style, the native flag and HasGlyph, so it must follow their
    // assignments.
    vi.CheckBorderOffset = cxCheckBorderOffset(vi.CheckBorderStyle, vi.NativeStyle, vi.HasGlyph, vi.Painter);
    vi.IsTextColorAssigned = TextColorAssigned;

    // The mark.
    TRect area = IsInplace ? bounds : InflateRectBy(bounds, -2, -2);
    // A standalone box is already inset by 2 on each side. A cell is not, so a mark without a
    // caption gets its 2 pixels here, on the side it is aligned to.
    if (IsInplace && vi.Text.empty()) {
        if (vi.CheckAlignment == caLeft) area.Left += 2;
        if (vi.CheckAlignment == caRight) area.Right -= 2;
    }
    TSize size = cxGetCheckSize(canvas, vi.NativeStyle, vi.CheckGlyph, vi.CheckGlyphCount, vi.Painter);
    // A mark wider than the area is narrowed to it, and an area of negative width counts as 0, so
    // CheckRect never has a negative width.
    size.cx = std::min<int>(size.cx, std::max(area.Width(), 0));
    // For the default 121 by 21 control the area is 2 to 119 across and 2 to 19 down. A 13-pixel
    // mark then gets top 2 + (17 - 13) / 2 = 4. Centred it starts at 2 + (117 - 13) / 2 = 54,
    // left-aligned at 2.
    const int top = area.Top + (area.Height() - size.cy) / 2;
    int left = area.Left + (area.Width() - size.cx) / 2;
    if (size.cx < area.Width()) {
        if (vi.CheckAlignment == caLeft) left = area.Left;
        if (vi.CheckAlignment == caRight) left = area.Right - size.cx;
    }
    vi.CheckRect = TRect{left, top, left + size.cx, top + size.cy};

    // The caption.
    TRect text = IsInplace ? bounds : InflateRectBy(bounds, -2, -2);
    if (!IsInplace && !vi.NativeStyle) text.Top -= 1;
    // When the mark takes the full width or is centred, the caption gets an empty rectangle, which
    // PaintBody and the focus frame take as nothing to draw.
    if (vi.CheckRect.Width() >= area.Width() || vi.CheckAlignment == caCenter) {
        text = TRect{};
    } else if (vi.CheckAlignment == caLeft) {
        // The gap of 3 pixels is the one GetContentSize adds: a mark from 2 to 15 puts the caption
        // at 18.
        text.Left = vi.CheckRect.Right + 3;
    } else {
        text.Right = vi.CheckRect.Left - 3;
    }
    // Makes room for the embossed drawing in PaintBody. An empty rectangle is left alone.
    if (!Enabled && !TextColorAssigned && !vi.NativeStyle && !RectHasNoArea(text)) OffsetRect(&text, 1, 1);
    vi.TextRect = text;
    vi.TextFlags = (vi.CheckAlignment == caCenter ? kCenter : kLeft) | kShowPrefix |
                   (properties->MultiLine() ? kWordBreak | kNoClip : kSingleLine);
    // The condition covers the whole disjunction: only a standalone multi-line caption starts at
    // the top, while cells and single lines are centred vertically.
    vi.TextFlags |= IsInplace || !properties->MultiLine() ? kVCenter : kTop;

    // The whole control answers the mouse, its caption as much as its mark.
    vi.PrevButtonState = vi.ButtonState;
    // ButtonState is both the previous result and the new one, so the old value has to be saved
    // before this assignment.
    vi.ButtonState = ButtonStateAt(vi.BorderRect, mouse, leftButtonHeld);

    // The focus frame.
    vi.FocusRect = TRect{};
    if (Focused) {
        // With a centred mark and no caption, a standalone box is framed along its own edge and a
        // cell gets no frame.
        if (vi.CheckAlignment == caCenter && vi.Text.empty()) {
            if (!IsInplace) vi.FocusRect = InflateRectBy(bounds, -1, -1);
        } else if (!vi.Text.empty() && !RectHasNoArea(text)) {
            TRect r = text;
            // The frame shrinks to the measured text unless the full rectangle is asked for.
            // Without a canvas, as before the window exists, nothing can be measured and the full
            // rectangle stands.
            if (!properties->FullFocusRect() && canvas) {
                if (Font) canvas->AssignFont(Font);
                const TSize extent = canvas->MeasureText(vi.Text);
                r.Right = std::min<int>(r.Right, r.Left + extent.cx);
                // Follows the vertical centring of the text. In a rectangle 17 high, text 13 high
                // starts 2 below the top and ends 15 below it, so the frame loses 2 rows at each
                // end. The maximum and minimum keep text taller than the rectangle from enlarging
                // it.
                const int textTop = r.Top + (r.Height() - extent.cy) / 2;
                r.Top = std::max<int>(r.Top, textTop);
                r.Bottom = std::min<int>(r.Bottom, textTop + extent.cy);
            }
            r = InflateRectBy(r, 1, 1);
            // The extra row survives the clipping below only where the measured text ends above
            // the bottom of the caption rectangle; a full-size frame is cut back to one pixel
            // around it.
            r.Bottom += 1;
            const TRect limit = InflateRectBy(text, 1, 1);
            IntersectRect(&r, &r, &limit);
            vi.FocusRect = r;
        }
    }
}

TSize TcxCustomCheckBoxViewData::GetContentSize(TcxCanvas* canvas, const Variant&, const TcxEditSizeProperties&) {
    TcxCustomCheckBoxProperties* properties = CheckBoxProperties();
    const TSize check = cxGetCheckSize(canvas, NativeStyle, properties->GlyphIfAny(), properties->GlyphCount(), nullptr);
    const bool centred = CheckAlignmentFor() == caCenter;
    // The accelerator mark is not drawn as a character, so it must not add to the width.
    const std::string caption = RemoveAccelChars(Caption);
    if (Font) canvas->AssignFont(Font);
    // Where the caption does not count towards the width, a sample with an ascender and a
    // descender still supplies the line height.
    const TSize text = canvas->MeasureText(centred || IsInplace ? std::string("Gg") : caption);
    // The 4 pixels are the 2 on each side that the layout keeps free. A 13 by 13 mark with a
    // caption 40 by 13 comes to 13 + 4 + 3 + 40 = 60 wide and 13 + 4 = 17 high when standalone.
    TSize size{check.cx + 4, check.cy};
    if (!IsInplace) {
        if (!centred && !caption.empty()) size.cx += 3 + text.cx;
        size.cy += 4;
    }
    size.cy = std::max<int>(size.cy, text.cy + (IsInplace ? 0 : 4));
    return size;
}

// The control.

TcxCustomCheckBox::TcxCustomCheckBox(TComponent* owner, bool isInplace)
    : Derive(owner, isInplace), viewInfo_(std::make_unique<TcxCustomCheckBoxViewInfo>()) {
    // Has to come before SetEditValue at the end, which asks the properties for the value of the
    // unchecked state.
    ReplaceProperties(std::make_unique<TcxCheckBoxProperties>(this));
    // Without this style flag the second press of a quick pair arrives as an ordinary press, so
    // fast clicking toggles each time.
    SetControlStyle(ControlStyle() & ~csDoubleClicks);
    SetTabStop(true);
    SetParentColor(true);
    SetBounds(Left(), Top(), 121, 21);
    // Starts from the unchecked value, because an edit value that matches neither checked nor
    // unchecked would show as grayed.
    SetEditValue(PrepareValueForEditing(cbsUnchecked));
}

TcxCustomCheckBox::~TcxCustomCheckBox() = default;

void TcxCustomCheckBox::DeclareMessages(TMessageMap<TcxCustomCheckBox>& map) {
    map.On<&TcxCustomCheckBox::CMTextChanged>(CM_TEXTCHANGED);
    map.On<&TcxCustomCheckBox::CMEnabledChanged>(CM_ENABLEDCHANGED);
    map.On<&TcxCustomCheckBox::WMLButtonUp>(WM_LBUTTONUP);
    map.On<&TcxCustomCheckBox::CMDialogChar>(CM_DIALOGCHAR);
}

// The caption's accelerator focuses the box and toggles it once it has the
// focus.
void TcxCustomCheckBox::CMDialogChar(TMessage& m) {
    if (IsAccel(static_cast<char16_t>(m.WParam), Caption()) && CanFocus()) {
        // Moving the focus runs handlers that may destroy this control, so the token is tested
        // before any member is touched again.
        std::weak_ptr<void> alive = LifeToken();
        SetFocus();
        // The focus may have been refused or moved on, in which case the state stays as it is; the
        // key still counts as handled.
        if (!alive.expired() && Focused()) Toggle();
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

// Only Toggle changes the state, so the release makes no click.
void TcxCustomCheckBox::WMLButtonUp(TMessage& m) {
    // Must precede the inherited handling, which reads this flag to decide on a click.
    SetControlState(ControlState() & ~csClicked);
    InheritedMessage(m);
}

Variant TcxCustomCheckBox::PrepareValueForEditing(TcxCheckBoxState state) const {
    return CheckBoxProperties()->ValueOfState(state);
}

// The state is not stored but derived from the edit value on each call, so it can change when the
// properties' values do.
TcxCheckBoxState TcxCustomCheckBox::State() const { return CheckBoxProperties()->StateOfValue(EditValue()); }

void TcxCustomCheckBox::SetState(TcxCheckBoxState value) {
    // While the form loads, the values that stand for the states may not have been read yet, so
    // the state is kept and applied by Loaded. inLoaded_ lets that later call through even if the
    // loading flag is still set.
    if (HasState(csLoading) && !inLoaded_) {
        statePending_ = true;
        pendingState_ = value;
        return;
    }
    // An edit value that already shows the wanted state is not replaced, so a grayed box keeps the
    // value it has.
    if (value != State()) SetEditValue(PrepareValueForEditing(value));
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Without it, it is unchecked
// and checked, and a box that is grayed because of its value goes to checked.
void TcxCustomCheckBox::Toggle() {
    TcxCheckBoxState next = cbsChecked;
    switch (State()) {
        case cbsUnchecked: next = CheckBoxProperties()->AllowGrayed() ? cbsGrayed : cbsChecked; break;
        case cbsChecked: next = cbsUnchecked; break;
        case cbsGrayed: next = cbsChecked; break;
    }
    // Goes through the path for user edits instead of SetState, so the immediate post below can
    // see the value as modified.
    UserEditValue(PrepareValueForEditing(next));
    if (CheckBoxProperties()->ImmediatePost() && EditModified() && ValidateAndPost(false)) UpdateLayout();
}

// Changes the state without a click or a change notice: AssignEditValue sees quietLock_ above 0
// and just refreshes. The lock is a counter so that calls can nest, and both exits release the
// three locks in reverse order.
void TcxCustomCheckBox::SetCheckedQuietly(bool value) {
    ++quietLock_;
    LockInnerChange(true);
    LockEditValueChanging(true);
    try {
        SetChecked(value);
    } catch (...) {
        LockEditValueChanging(false);
        LockInnerChange(false, false);
        --quietLock_;
        throw;
    }
    LockEditValueChanging(false);
    LockInnerChange(false, false);
    --quietLock_;
}

ClassRef<TControlActionLink> TcxCustomCheckBox::GetActionLinkClass() const {
    return ClassRef<TControlActionLink>::Of<TcxCheckBoxActionLink>();
}

TcxContainerStyleClass TcxCustomCheckBox::StyleClass() { return &NewContainerStyle<TcxCheckBoxStyle>; }

foundation::TcxContainerStyleValues TcxCustomCheckBox::ExcludedStyleValues() {
    return Derive::ExcludedStyleValues() | foundation::StyleValueBit(foundation::csvEdges);
}

void TcxCustomCheckBox::ActionChange(TObject* sender, bool checkDefaults) {
    TcxCustomEdit::ActionChange(sender, checkDefaults);
    // A state read from the form outranks the action's. It is still pending while the inherited
    // Loaded runs, so an action arriving then is ignored.
    if ((HasState(csLoading) || inLoaded_) && statePending_) return;
    // When only defaults are to be filled in, a box that is already checked keeps its state.
    if (auto* action = dynamic_cast<TCustomAction*>(sender); action && !(checkDefaults && Checked()))
        SetCheckedQuietly(action->Checked());
}

void TcxCheckBoxActionLink::AssignClient(TObject* client) {
    TWinControlActionLink::AssignClient(client);
    // Null for a client that is no check box; IsCheckedLinked tests for it.
    checkBox_ = dynamic_cast<TcxCustomCheckBox*>(client);
}

// The box follows the action only while the two agree. A grayed box has no counterpart in the
// action's Boolean, so it counts as not linked, and SetChecked then leaves it alone.
bool TcxCheckBoxActionLink::IsCheckedLinked() {
    return TWinControlActionLink::IsCheckedLinked() && checkBox_ && checkBox_->State() != cbsGrayed &&
           CustomAction() && checkBox_->Checked() == CustomAction()->Checked();
}

void TcxCheckBoxActionLink::SetChecked(bool value) {
    if (IsCheckedLinked()) checkBox_->SetCheckedQuietly(value);
}

// The one place where a new edit value becomes a click and a change notice. It compares the state
// before and after, so a different value with the same state only refreshes the layout. Each call
// that may run handlers is followed by a test of the life token, as a handler may destroy the
// control.
void TcxCustomCheckBox::AssignEditValue(const Variant& value) {
    const TcxCheckBoxState old = State();
    std::weak_ptr<void> alive = LifeToken();
    TcxCustomEdit::AssignEditValue(value);
    if (alive.expired()) return;
    if (State() != old && quietLock_ > 0) {
        viewInfo_->State = State();
    } else if (State() != old) {
        // Stored before Click, because PropertiesChanged takes this field as the state last shown.
        // If a handler changes the properties, this same change of state is not reported twice.
        viewInfo_->State = State();
        Click();
        if (alive.expired()) return;
        HandleChange();
        if (alive.expired()) return;
    }
    UpdateLayout();
}

// New values may show the same edit value in another state, which counts
// as a click.
void TcxCustomCheckBox::PropertiesChanged(TObject* sender) {
    TcxCustomCheckBoxProperties* props = CheckBoxProperties();
    // The properties' caption only fills an empty one; a caption the control already has is kept.
    if (props->CaptionAssigned() && !props->Caption().empty() && Caption().empty()) SetCaption(props->Caption());
    // Taken before UpdateLayout below overwrites it with the state under the new values.
    const TcxCheckBoxState shown = viewInfo_->State;
    std::weak_ptr<void> alive = LifeToken();
    TcxCustomEdit::PropertiesChanged(sender);
    UpdateLayout();
    // Without a window there is no click, so properties set while the control is being built raise
    // none.
    if (alive.expired() || State() == shown || !HandleAllocated()) return;
    Click();
    if (!alive.expired()) HandleChange();
}

void TcxCustomCheckBox::Loaded() {
    inLoaded_ = true;
    try {
        TcxCustomEdit::Loaded();
        if (statePending_) {
            // Cleared before the call, so that ActionChange no longer treats the state as pending
            // while it is applied.
            statePending_ = false;
            SetState(pendingState_);
        } else if (EditValue().IsNull() || EditValue().IsEmpty()) {
            // A box loaded without a value becomes unchecked instead of showing the missing value
            // as grayed.
            SetState(cbsUnchecked);
        }
    } catch (...) {
        // The flag must not outlive a failed load, or SetState would stop deferring during a later
        // one.
        inLoaded_ = false;
        throw;
    }
    inLoaded_ = false;
}

void TcxCustomCheckBox::PrepareViewData(TcxCustomCheckBoxViewData& data) {
    TcxLookAndFeel* look = GetStyle()->GetLookAndFeel();
    HWND capture = GetCapture();
    // True when some other window holds the mouse, which keeps ButtonStateAt from showing hot or
    // pressed. Before this control has a window, any capture counts as another's.
    data.Captured = capture && (!HandleAllocated() || capture != Handle());
    data.Enabled = Enabled();
    data.Focused = Focused();
    data.PressedBySpace = pressedBySpace_;
    data.Kind = look->Kind();
    data.NativeStyle = look->NativeStyle();
    data.BorderStyle = cxCheckBorderStyleOfKind(data.Kind);
    data.BackgroundColor = Color();
    data.Font = Font();
    data.TextColor = Font()->Color();
    data.Caption = Caption();
    data.State = State();
}

// Lays the control out for a given mouse position and repaints only what differs. It builds
// temporary view data, keeps the old values of the fields it compares, and lets CalculateLayout
// overwrite viewInfo_ in place.
void TcxCustomCheckBox::CalculateAt(TPoint mouse, bool leftButtonHeld) {
    TcxCustomCheckBoxViewData data(CheckBoxProperties(), nullptr, IsEditInplace());
    PrepareViewData(data);
    TcxCustomCheckBoxViewInfo old;
    old.ButtonState = viewInfo_->ButtonState;
    old.State = viewInfo_->State;
    old.FocusRect = viewInfo_->FocusRect;
    old.Text = viewInfo_->Text;
    old.Enabled = viewInfo_->Enabled;
    // Asking for the canvas needs a window, so without one the layout runs with null and skips
    // measuring the caption.
    data.CalculateLayout(HandleAllocated() ? Canvas() : nullptr, ClientRect(), mouse, leftButtonHeld, viewInfo_.get(),
                         false);
    if (!HandleAllocated()) return;
    // A change of the mark alone repaints its rectangle. A different focus frame, caption or
    // enabled state reaches beyond it and repaints the whole control.
    if (viewInfo_->CheckChangedFrom(old)) InvalidateArea(viewInfo_->CheckRect, false);
    if (viewInfo_->FocusRect != old.FocusRect || viewInfo_->Text != old.Text || viewInfo_->Enabled != old.Enabled)
        Invalidate();
}

void TcxCustomCheckBox::UpdateLayout() {
    // This point lies outside the client rectangle, so it stands for no mouse over the control.
    TPoint mouse{-1, -1};
    if (HandleAllocated()) {
        TPoint screen;
        GetCursorPos(&screen);
        // The position counts only if this window is the topmost at that point; one covered by
        // another window does not turn hot.
        if (WindowFromPoint(screen) == Handle()) mouse = ScreenToClient(screen);
    }
    // The high bit of the key state means that the button is down.
    CalculateAt(mouse, (GetKeyState(VK_LBUTTON) & 0x8000) != 0);
}

void TcxCustomCheckBox::Paint() {
    // Changes that did not trigger a layout themselves, such as a new font, are picked up here
    // before drawing.
    UpdateLayout();
    viewInfo_->Paint(Canvas());
}

void TcxCustomCheckBox::Resize() {
    TcxCustomEdit::Resize();
    UpdateLayout();
}

void TcxCustomCheckBox::KeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomEdit::KeyDown(key, shift);
    // Once pressed, the state is cbbsPressed, so the repeats of a held key do not pass this test.
    // A disabled box does not react either.
    if (key == VK_SPACE && (viewInfo_->ButtonState == cbbsNormal || viewInfo_->ButtonState == cbbsHot)) {
        pressedBySpace_ = true;
        UpdateLayout();
        key = 0;
    }
}

// The space bar toggles on release, and only if KeyDown recorded the press and the focus has not
// left since. The press is cleared and shown as released before Toggle runs handlers.
void TcxCustomCheckBox::KeyUp(std::uint16_t& key, TShiftState shift) {
    if (key == VK_SPACE && pressedBySpace_) {
        pressedBySpace_ = false;
        UpdateLayout();
        key = 0;
        Toggle();
        return;
    }
    TcxCustomEdit::KeyUp(key, shift);
}

void TcxCustomCheckBox::KeyPress(char16_t& key) {
    if (key == u' ') {
        // In a cell a space character can arrive without a press seen by KeyDown, and toggles at
        // once. If KeyDown did see it, the state is pressed and KeyUp will toggle, so one key does
        // not toggle twice. The character is swallowed in both cases.
        if (IsEditInplace() && viewInfo_->ButtonState != cbbsPressed) Toggle();
        key = 0;
        return;
    }
    TcxCustomEdit::KeyPress(key);
}

void TcxCustomCheckBox::DoExit() {
    // Leaving with the space bar held cancels the press, so its release elsewhere toggles nothing.
    pressedBySpace_ = false;
    TcxCustomEdit::DoExit();
    UpdateLayout();
}

void TcxCustomCheckBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TcxCustomEdit::MouseDown(button, shift, x, y);
    CalculateAt(TPoint{x, y}, button == mbLeft);
}

void TcxCustomCheckBox::MouseMove(TShiftState shift, int x, int y) {
    TcxCustomEdit::MouseMove(shift, x, y);
    CalculateAt(TPoint{x, y}, (shift & ssLeft) != 0);
}

void TcxCustomCheckBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // The state is saved before the inherited handling and CalculateAt, which can change it. A
    // toggle needs a pressed box before and a hot one after: a release outside the bounds gives
    // cbbsNormal and leaves the state alone.
    const TcxCheckBoxButtonState before = viewInfo_->ButtonState;
    std::weak_ptr<void> alive = LifeToken();
    TcxCustomEdit::MouseUp(button, shift, x, y);
    if (alive.expired()) return;
    CalculateAt(TPoint{x, y}, false);
    if (button == mbLeft && before == cbbsPressed && viewInfo_->ButtonState == cbbsHot) Toggle();
}

void TcxCustomCheckBox::MouseTrackingLeave() {
    TcxCustomEdit::MouseTrackingLeave();
    // Uses a point outside the control rather than asking for the cursor, so the hot look goes at
    // once.
    CalculateAt(TPoint{-1, -1}, false);
}

void TcxCustomCheckBox::CMTextChanged(TMessage& m) {
    InheritedMessage(m);
    UpdateLayout();
    Invalidate();
}

void TcxCustomCheckBox::CMEnabledChanged(TMessage& m) {
    InheritedMessage(m);
    UpdateLayout();
    Invalidate();
}

// Registers the start-up and shut-down steps of the check box. Shut-down undoes them in reverse
// order and tests the properties registry for null, since it may no longer exist by then.
void AddCheckBoxUnits() {
    AddUnit(
        "cxCheckBox",
        [] {
            EditPropertiesRegistry()->RegisterItem(TcxCheckBoxProperties::StaticClass(),
                                                   ResolveResString(scxSEditRepositoryCheckBoxItem));
            FilterEditHelperRegistry()->AddPair(TcxCheckBoxProperties::StaticClass(), TcxFilterCheckBoxHelper::Class());
            BuildCheckMarkMask();
        },
        [] {
            FreeCheckMarkMask();
            UnregisterFilterEditHelper(TcxCheckBoxProperties::StaticClass(), TcxFilterCheckBoxHelper::Class());
            if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
                registry->UnregisterItem(TcxCheckBoxProperties::StaticClass());
        });
}

}  // namespace editors
