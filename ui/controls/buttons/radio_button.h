// The look-and-feel radio button: a BUTTON window drawn by the library,
// its round glyph by the look-and-feel painter and its caption beside it,
// with hot and pressed states from the mouse. Used alone and as the child
// button of a radio group.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/forms/canvas.h"
#include "platform/forms/std_buttons.h"
#include "ui/foundation/painters/custom_painter.h"

namespace foundation {
class TcxCanvas;
class TcxLookAndFeel;
}  // namespace foundation

namespace controls {

// The radio button's own state values.
enum : std::uint8_t { rbsDisabled = 0, rbsHot = 1, rbsNormal = 2, rbsPressed = 3 };

class TcxRadioButton : public platform::Derive<TcxRadioButton, platform::TRadioButton> {
public:
    explicit TcxRadioButton(platform::TComponent* owner);
    ~TcxRadioButton() override;
    static void DeclareMessages(platform::TMessageMap<TcxRadioButton>& map);

    foundation::TcxLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }
    // A TPopupMenu or a component offering the library's popup-menu
    // interface; anything else is kept as null.
    platform::TComponent* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(platform::TComponent* value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

    std::uint8_t State() const { return state_; }
    const platform::TRect& GlyphRect() const { return glyphRect_; }
    // Where the caption goes in the client area beside the glyph.
    platform::TRect TextRect();
    foundation::TcxLookAndFeelPainterClass Painter() const;

    // Subtracts the text margins of the case from `rect`.
    virtual void AdjustTextRect(platform::TRect& rect, bool native);
    virtual bool IsInplace() { return false; }
    virtual bool IsNativeStyle();
    virtual bool IsTransparentNow() { return transparent_; }
    virtual void UpdateState(platform::TShiftState shift, platform::TPoint p);
    void SetEnabled(bool value) override;

protected:
    virtual void ShowPopupMenu(platform::TComponent* menu, int x, int y);
    virtual void FillBackground(foundation::TcxCanvas* canvas, const platform::TRect& rect);
    virtual void DrawCaption(foundation::TcxCanvas* canvas, bool native);
    virtual void LookAndFeelChanged();
    virtual void PaintButton(bool focusOnly, platform::HDC dc, bool focused);
    // The caption's font and colour (the group's when inside one).
    virtual void CaptionFontAndColor(platform::TFont* font, platform::TColor& color);
    virtual platform::TColor GlyphBackgroundColor();

    void CreateParams(platform::TCreateParams& params) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void CalculateGlyphRect();
    void InvalidateGlyph();

private:
    void CNDrawItem(platform::TMessage& m);
    void CNMeasureItem(platform::TMessage& m);
    void WMEraseBkgnd(platform::TMessage& m);
    void CMMouseEnter(platform::TMessage& m);
    void CMMouseLeave(platform::TMessage& m);
    void CMSysColorChange(platform::TMessage& m);
    void BMSetCheck(platform::TMessage& m);
    void WMContextMenu(platform::TMessage& m);
    void WMWindowPosChanged(platform::TMessage& m);
    void CNKeyDown(platform::TMessage& m);

    platform::TCanvas drawCanvas_;
    std::unique_ptr<foundation::TcxCanvas> canvas_;
    std::unique_ptr<foundation::TcxLookAndFeel> lookAndFeel_;
    platform::TComponent* popupMenu_ = nullptr;
    bool transparent_ = false;
    bool wordWrap_ = false;
    platform::TRect glyphRect_{};
    std::uint8_t state_ = rbsNormal;
};

// The painter state of a radio button state.
foundation::TcxButtonState RadioPainterState(std::uint8_t state);

}  // namespace controls
