// The check box editor: properties that map any edit value to checked,
// unchecked or grayed, the view data and view info that lay out and paint
// the mark and the caption (also for grid cells), and the control with
// Toggle, the Space key and the mouse on the mark.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/control_action_link.h"
#include "platform/rtl/variant.h"
#include "ui/editors/check_drawing.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_view.h"

namespace platform {
class TBitmap;
}

namespace editors {

using foundation::TcxCheckBoxState;

class TcxCustomCheckBoxProperties
    : public platform::Derive<TcxCustomCheckBoxProperties, TcxCustomEditProperties> {
public:
    explicit TcxCustomCheckBoxProperties(platform::TPersistent* owner);
    ~TcxCustomCheckBoxProperties() override;

    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value);
    // Read from old streams only; setting it marks it assigned.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool CaptionAssigned() const { return captionAssigned_; }
    const std::string& DisplayChecked() const { return displayChecked_; }
    void SetDisplayChecked(const std::string& value);
    const std::string& DisplayGrayed() const { return displayGrayed_; }
    void SetDisplayGrayed(const std::string& value);
    const std::string& DisplayUnchecked() const { return displayUnchecked_; }
    void SetDisplayUnchecked(const std::string& value);
    bool FullFocusRect() const { return fullFocusRect_; }
    void SetFullFocusRect(bool value);
    // Created on first use.
    virtual platform::TBitmap* GetGlyph();
    platform::TBitmap* GlyphIfAny() const { return glyph_.get(); }
    // Copies the bitmap; null frees the glyph.
    void SetGlyph(platform::TBitmap* value);
    int GlyphCount() const { return glyphCount_; }
    void SetGlyphCount(int value);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool value);
    TcxCheckBoxNullValueShowingStyle NullStyle() const { return nullStyle_; }
    void SetNullStyle(TcxCheckBoxNullValueShowingStyle value);
    bool UseAlignmentWhenInplace() const { return useAlignmentWhenInplace_; }
    void SetUseAlignmentWhenInplace(bool value);
    const platform::Variant& ValueChecked() const { return valueChecked_; }
    // Refused unless loading, or the value is none of the three values and
    // not Null.
    void SetValueChecked(const platform::Variant& value);
    const platform::Variant& ValueGrayed() const { return valueGrayed_; }
    // As ValueChecked, but Null is accepted.
    void SetValueGrayed(const platform::Variant& value);
    const platform::Variant& ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const platform::Variant& value);

    // The state a value shows: checked, unchecked, any other value grayed.
    TcxCheckBoxState StateOfValue(const platform::Variant& value) const;
    platform::Variant ValueOfState(TcxCheckBoxState state) const;
    // In place, only the mark is drawn.
    virtual bool DrawsCaptionInplace() { return false; }

    bool CanValidate() override { return true; }
    bool CanCompareEditValue() override { return true; }
    bool HasDisplayValue() override { return true; }
    const platform::TClassInfo& GetContainerClass() override;
    std::uint16_t GetFeatureFlags() override { return 0x5AD; }
    std::uint8_t GetEditModeFlags() override;
    bool CompareDisplayValues(const platform::Variant& a, const platform::Variant& b) override;
    void GetDisplayTextOfValue(const platform::Variant& value, std::u16string& text, bool editFocused) override;
    bool IsEditValueValid(platform::Variant& value, bool editFocused) override;
    bool CanResetEditValue() override { return true; }
    bool IsActivationChar(char c) override { return c == ' '; }
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    foundation::TcxContainerStyleClass GetEditStyleClass() override;
    TcxCustomEditViewData* CreateViewData(TcxCustomEditStyle* style, bool isInplace, bool previewMode = false) override;
    TcxCustomEditViewInfo* CreateViewInfo() override;
    void EditToDisplayValue(const platform::Variant& displayValue, platform::Variant& editValue,
                            bool editFocused) override;
    void Assign(platform::TPersistent* source) override;

private:
    bool IsLoading();
    bool AcceptsValue(const platform::Variant& value, bool nullAllowed);
    void Changed();

    bool allowGrayed_ = false;
    std::string caption_;
    std::string displayChecked_;
    std::string displayGrayed_;
    std::string displayUnchecked_;
    bool fullFocusRect_ = false;
    std::unique_ptr<platform::TBitmap> glyph_;
    int glyphCount_ = 6;
    bool captionAssigned_ = false;
    bool multiLine_ = false;
    TcxCheckBoxNullValueShowingStyle nullStyle_ = nssGrayedChecked;
    bool useAlignmentWhenInplace_ = false;
    platform::Variant valueChecked_;
    platform::Variant valueGrayed_;
    platform::Variant valueUnchecked_;
};

class TcxCheckBoxProperties : public platform::Derive<TcxCheckBoxProperties, TcxCustomCheckBoxProperties> {
public:
    using Derive::Derive;
};

enum TcxCheckAlignment { caLeft, caRight, caCenter };

class TcxCustomCheckBoxViewInfo : public platform::Derive<TcxCustomCheckBoxViewInfo, TcxCustomEditViewInfo> {
public:
    TcxCheckAlignment CheckAlignment = caLeft;
    TcxCheckBoxButtonState PrevButtonState = cbbsNormal;
    TcxCheckBoxButtonState ButtonState = cbbsNormal;
    platform::TRect CheckRect{};
    platform::TRect FocusRect{};
    platform::TRect TextRect{};
    std::string Text;
    unsigned TextFlags = 0;
    bool IsTextColorAssigned = false;
    bool HasGlyph = false;
    int CheckBorderOffset = 0;
    foundation::TcxContainerBorderStyle CheckBorderStyle = foundation::cbs3D;
    platform::TBitmap* CheckGlyph = nullptr;
    int CheckGlyphCount = 0;
    TcxCheckBoxNullValueShowingStyle NullValueShowingStyle = nssGrayedChecked;
    TcxCheckBoxState State = foundation::cbsUnchecked;
    bool NativeStyle = false;
    bool HotTracking = false;
    platform::TFont* Font = nullptr;

    void AssignFrom(platform::TObject* source) override;
    void MoveBy(int dx, int dy) override;
    // The mark needs repainting against `old`.
    bool CheckChangedFrom(const TcxCustomCheckBoxViewInfo& old) const;

protected:
    void PaintBody(foundation::TcxCanvas* canvas) override;
};

// Lays out a check box: the mark, the caption and the focus frame. Made
// with a style it takes the look, colours and font from it; the control
// sets them itself.
class TcxCustomCheckBoxViewData : public platform::Derive<TcxCustomCheckBoxViewData, TcxCustomEditViewData> {
public:
    TcxCustomCheckBoxViewData(TcxCustomCheckBoxProperties* properties, TcxCustomEditStyle* style, bool isInplace);

    TcxCustomCheckBoxProperties* CheckBoxProperties() const {
        return static_cast<TcxCustomCheckBoxProperties*>(Properties);
    }
    // `viewInfo` is a check box view info.
    void CalculateLayout(foundation::TcxCanvas* canvas, const platform::TRect& bounds, platform::TPoint mouse,
                         bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) override;
    // The mark and the caption.
    platform::TSize GetContentSize(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                   const TcxEditSizeProperties& sizeProperties) override;

    bool PressedBySpace = false;
    // The mouse is held by another window.
    bool Captured = false;
    foundation::TcxLookAndFeelKind Kind = foundation::lfStandard;
    foundation::TcxContainerBorderStyle BorderStyle = foundation::cbs3D;
    platform::TColor BackgroundColor = platform::clBtnFace;
    platform::TColor TextColor = platform::clWindowText;
    bool TextColorAssigned = false;
    platform::TFont* Font = nullptr;
    std::string Caption;
    TcxCheckBoxState State = foundation::cbsUnchecked;

private:
    TcxCheckAlignment CheckAlignmentFor() const;
    TcxCheckBoxButtonState ButtonStateAt(const platform::TRect& rect, platform::TPoint mouse, bool leftButtonHeld) const;
};

// The style of check boxes, which never have a border.
class TcxCheckBoxStyle : public platform::Derive<TcxCheckBoxStyle, TcxEditStyle> {
public:
    using Derive::Derive;
    bool ShowsBorder() override { return false; }
};

class TcxCustomCheckBox : public platform::Derive<TcxCustomCheckBox, TcxCustomEdit> {
public:
    explicit TcxCustomCheckBox(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomCheckBox() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomCheckBox>& map);

    TcxCustomCheckBoxProperties* CheckBoxProperties() const {
        return static_cast<TcxCustomCheckBoxProperties*>(ActiveProperties());
    }
    TcxCheckBoxState State() const;
    // While loading the state waits for Loaded.
    void SetState(TcxCheckBoxState value);
    bool Checked() const { return State() == foundation::cbsChecked; }
    void SetChecked(bool value) { SetState(value ? foundation::cbsChecked : foundation::cbsUnchecked); }
    bool PressedBySpace() const { return pressedBySpace_; }
    TcxCustomCheckBoxViewInfo* CheckViewInfo() const { return viewInfo_.get(); }
    // The next state by the user: unchecked to grayed (when allowed) or
    // checked, checked to unchecked, grayed to checked.
    virtual void Toggle();
    void ClearEditValue() override { SetChecked(false); }
    // Sets Checked without the click and change events (the action's way).
    void SetCheckedQuietly(bool value);
    platform::ClassRef<platform::TControlActionLink> GetActionLinkClass() const override;
    platform::Variant PrepareValueForEditing(TcxCheckBoxState state) const;
    // Recomputes the layout at the mouse and repaints what changed.
    void UpdateLayout();

protected:
    void AssignEditValue(const platform::Variant& value) override;
    void PropertiesChanged(platform::TObject* sender) override;
    void Loaded() override;
    void Paint() override;
    void Resize() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyUp(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void DoExit() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseTrackingLeave() override;
    void ActionChange(platform::TObject* sender, bool checkDefaults) override;
    foundation::TcxContainerStyleClass StyleClass() override;
    // Edges do not apply to a check box, besides the framework's values.
    foundation::TcxContainerStyleValues ExcludedStyleValues() override;

private:
    void WMLButtonUp(platform::TMessage& m);
    void CMDialogChar(platform::TMessage& m);
    void CMTextChanged(platform::TMessage& m);
    void CMEnabledChanged(platform::TMessage& m);
    void PrepareViewData(TcxCustomCheckBoxViewData& data);
    void CalculateAt(platform::TPoint mouse, bool leftButtonHeld);

    bool pressedBySpace_ = false;
    bool inLoaded_ = false;
    bool statePending_ = false;
    TcxCheckBoxState pendingState_ = foundation::cbsUnchecked;
    bool mouseCaptured_ = false;
    int quietLock_ = 0;
    std::unique_ptr<TcxCustomCheckBoxViewInfo> viewInfo_;
};

// A check box follows its action's checked state while it is not grayed
// and still shows what the action had.
class TcxCheckBoxActionLink : public platform::Derive<TcxCheckBoxActionLink, platform::TWinControlActionLink> {
public:
    using Derive::Derive;
    void AssignClient(platform::TObject* client) override;
    bool IsCheckedLinked() override;
    void SetChecked(bool value) override;

private:
    TcxCustomCheckBox* checkBox_ = nullptr;
};

class TcxCheckBox : public platform::Derive<TcxCheckBox, TcxCustomCheckBox> {
public:
    using Derive::Derive;
};

// Start-up: the check box kind in the editor-kind registry, its filter
// helper, and the mark.
void AddCheckBoxUnits();

}  // namespace editors
