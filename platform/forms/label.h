// The label: a caption drawn by its parent, with an accelerator that focuses
// another control, alignment and vertical layout, word wrapping, automatic
// sizing to the text and the embossed look of a disabled caption.
#pragma once

#include <string>

#include "platform/forms/custom_control.h"

namespace platform {

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TCustomLabel : public Derive<TCustomLabel, TGraphicControl> {
public:
    explicit TCustomLabel(TComponent* owner);
    static void DeclareMessages(TMessageMap<TCustomLabel>& map);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // A transparent label leaves what is under it; an opaque one fills
    // itself with its colour.
    bool Transparent() const { return (controlStyle_ & csOpaque) == 0; }
    void SetTransparent(bool value);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value);
    // The control the label's accelerator focuses.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* control);

protected:
    void Paint() override;
    void AdjustSize() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual std::string GetLabelText() { return Caption(); }
    // Draws the caption into `rect` of the canvas (DT_CALCRECT measures).
    virtual void DoDrawText(TRect& rect, UINT flags);
    // Fits the bounds to the text when AutoSize is on, keeping the side the
    // alignment holds still.
    void AdjustBounds();

private:
    void CMTextChanged(TMessage& m);
    void CMFontChanged(TMessage& m);
    void CMDialogChar(TMessage& m);
    UINT TextFlags() const;

    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool wordWrap_ = false;
    bool showAccelChar_ = true;
    TWinControl* focusControl_ = nullptr;
};

class TLabel : public Derive<TLabel, TCustomLabel> {
public:
    using Derive::Derive;
};

}  // namespace platform
