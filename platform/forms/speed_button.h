// The speed button: a button without a window, drawn by its parent, that
// can stay down; buttons of one group (same GroupIndex, same parent) let
// only one of them be down, and may all be up when AllowAllUp says so. A
// flat one shows its edge only under the mouse or while down.
#pragma once

#include <string>

#include "platform/forms/button_glyph.h"
#include "platform/forms/custom_control.h"

namespace platform {

class TSpeedButton : public Derive<TSpeedButton, TGraphicControl> {
public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;
    static void DeclareMessages(TMessageMap<TSpeedButton>& map);

    // 0: a plain button that springs back up.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    bool Down() const { return down_; }
    // Setting Down on a button of group 0 is ignored; putting the down
    // button of a group up is refused unless AllowAllUp.
    void SetDown(bool value);
    bool AllowAllUp() const { return allowAllUp_; }
    // Given to every button of the group.
    void SetAllowAllUp(bool value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    TBitmap* Glyph() const { return glyph_.Glyph(); }
    void SetGlyph(TBitmap* glyph) { glyph_.SetGlyph(glyph); }
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int value) { glyph_.SetNumGlyphs(value); }
    TButtonLayout Layout() const { return glyph_.Layout(); }
    void SetLayout(TButtonLayout value) { glyph_.SetLayout(value); }
    int Margin() const { return glyph_.Margin(); }
    void SetMargin(int value) { glyph_.SetMargin(value); }
    int Spacing() const { return glyph_.Spacing(); }
    void SetSpacing(int value) { glyph_.SetSpacing(value); }
    TButtonState State() const { return state_; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void CMButtonPressed(TMessage& m);
    void CMDialogChar(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CMTextChanged(TMessage& m);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    // Tells the other buttons of the group that this one went down.
    void UpdateExclusive();
    bool Hot() const { return mouseInControl_ && Enabled(); }

    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
    bool dragging_ = false;
    bool mouseInControl_ = false;
    TButtonGlyph glyph_;
    TButtonState state_ = bsUp;
};

}  // namespace platform
