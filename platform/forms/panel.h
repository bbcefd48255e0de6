// The panel: a container drawn by the class library with an outer and an
// inner bevel, a border between them, an optional window border and a
// caption; its children are laid out inside the bevels.
#pragma once

#include "platform/forms/custom_control.h"
#include "platform/forms/form.h"

namespace platform {

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
// Only bsNone and bsSingle apply to controls.
using TBorderStyle = TFormBorderStyle;

class TCustomPanel : public Derive<TCustomPanel, TCustomControl> {
public:
    explicit TCustomPanel(TComponent* owner);
    static void DeclareMessages(TMessageMap<TCustomPanel>& map);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel value);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    // The gap between the outer and the inner bevel, in the panel's colour.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    // bsSingle gives the window a sunken client edge.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    // Whether a change of size repaints the whole panel (the caption is centred).
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool value) { fullRepaint_ = value; }

protected:
    void CreateParams(TCreateParams& params) override;
    void AdjustClientRect(TRect& rect) override;
    void Paint() override;

private:
    void CMTextChanged(TMessage& m);
    void WMWindowPosChanged(TMessage& m);
    void BordersChanged();

    TAlignment alignment_ = taCenter;
    TPanelBevel bevelInner_ = bvNone;
    TPanelBevel bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
    bool fullRepaint_ = true;
};

class TPanel : public Derive<TPanel, TCustomPanel> {
public:
    using Derive::Derive;
};

}  // namespace platform
