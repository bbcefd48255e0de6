// The label control: an editor whose value is its caption, painted by the
// label view pair, sized to its text, and whose accelerator focuses another
// control.
#pragma once

#include <memory>

#include "ui/editors/edit_control.h"
#include "ui/editors/label_properties.h"

namespace editors {

class TcxCustomLabelViewInfo;

class TcxCustomLabel : public platform::Derive<TcxCustomLabel, TcxCustomEdit> {
public:
    explicit TcxCustomLabel(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomLabel() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomLabel>& map);

    TcxCustomLabelProperties* LabelProperties() const;
    platform::TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(platform::TWinControl* value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TcxCustomLabelViewInfo* LabelViewInfo() const { return labelViewInfo_.get(); }

    void SetAutoSize(bool value) override;
    bool CanFocus() override;
    bool CanFocusOnClick() override;
    bool DefaultParentColor() override { return true; }
    // Remembers the edges auto-sizing keeps in place.
    void SetBounds(int left, int top, int width, int height) override;
    // Auto-sizing keeps the right edge or the centre of a label whose text is
    // right-aligned or centred, and its bottom or middle when the text is
    // aligned to the bottom or centred vertically.
    bool UsesAnchorX();
    bool UsesAnchorY();

protected:
    void AssignEditValue(const platform::Variant& value) override;
    void ShowDisplayValue(const platform::Variant& value) override;
    void UpdateDisplay() override;
    void PropertiesChanged(platform::TObject* sender) override;
    // The label is as wide as its text; a wrapping label keeps its width
    // and takes the height its lines need.
    bool IsAutoWidth() override { return true; }
    bool CanAutoHeight() override;
    // Width and height of the text with the border; the width given stays
    // for a wrapping label.
    void MeasureContent(int& width, int& height) override;
    // Unturned and turned labels alike take the height of their text.
    bool CanAutoSize(int& newWidth, int& newHeight) override;
    void AdjustSize() override;
    void Paint() override;
    void Loaded() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    foundation::TcxContainerStyleClass StyleClass() override;

private:
    void CMDialogChar(platform::TMessage& message);
    void CMTextChanged(platform::TMessage& message);

    platform::TWinControl* focusControl_ = nullptr;
    bool transparent_ = false;
    bool captionChanging_ = false;
    bool autoSizing_ = false;
    // The bounds last set from outside, which auto-sizing anchors to.
    platform::TRect anchorRect_{};
    std::unique_ptr<TcxCustomLabelViewInfo> labelViewInfo_;
};

class TcxLabel : public platform::Derive<TcxLabel, TcxCustomLabel> {
public:
    using Derive::Derive;
    TcxLabelProperties* Properties() const;
};

}  // namespace editors
