// The group box: a framed, captioned container for other controls. The
// caption sits on one of the four sides (in one of three places) or in
// the middle; the frame line is cut behind it. A panel style turns the box
// into a captioned panel without the cut. It paints through the native
// theme, the look-and-feel painters or a skin painter, which may also put
// the caption into the window's non-client area.
#pragma once

#include <functional>
#include <memory>

#include "platform/forms/graphics_objects.h"
#include "ui/controls/buttons/caption_layout.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/painters/custom_painter.h"

namespace controls {

class TcxCustomGroupBox;

enum TcxPanelOffice11BackgroundKind { pobkGradient, pobkOffice11Color, pobkStyleColor };

class TcxPanelStyle : public platform::Derive<TcxPanelStyle, platform::TPersistent> {
public:
    explicit TcxPanelStyle(TcxCustomGroupBox* owner) : owner_(owner) {}

    bool Active() const { return active_; }
    void SetActive(bool value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    int CaptionIndent() const { return captionIndent_; }
    // Never below 2.
    void SetCaptionIndent(int value);
    TcxPanelOffice11BackgroundKind OfficeBackgroundKind() const { return officeBackgroundKind_; }
    void SetOfficeBackgroundKind(TcxPanelOffice11BackgroundKind value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

    // Everything but the border width.
    void Assign(platform::TPersistent* source) override;

private:
    void Changed(bool always);

    TcxCustomGroupBox* owner_;
    bool active_ = false;
    int borderWidth_ = 0;
    int captionIndent_ = 2;
    TcxPanelOffice11BackgroundKind officeBackgroundKind_ = pobkOffice11Color;
    bool wordWrap_ = false;
};

class TcxCustomGroupBoxProperties
    : public platform::Derive<TcxCustomGroupBoxProperties, editors::TcxCustomEditProperties> {
public:
    using Derive::Derive;
    const platform::TClassInfo& GetContainerClass() override;
    editors::TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
};

// What a calculation of the box found: the caption's place, the frame and
// how the box paints.
struct TcxGroupBoxViewInfo {
    platform::TRect Bounds;
    // The area painted as caption, and where its text goes.
    platform::TRect CaptionRect;
    platform::TRect TextRect;
    // The frame line's rectangle, through the caption's middle.
    platform::TRect FrameRect;
    foundation::TcxContainerBorderStyle BorderStyle = foundation::cbsNone;
    platform::TColor BorderColor = 0;
    platform::TColor BackgroundColor = 0;
    bool NativeStyle = false;
    bool Shadow = false;
    bool Enabled = true;
    foundation::TcxLookAndFeelPainterClass Painter = nullptr;
    foundation::TcxLookAndFeelPainterClass SkinPainter = nullptr;
};

using TcxGroupBoxCustomDrawEvent = std::function<void(platform::TObject* sender, bool& done)>;
using TcxGroupBoxCustomDrawElementEvent =
    std::function<void(platform::TObject* sender, foundation::TcxCanvas* canvas, const platform::TRect& bounds,
                       foundation::TcxLookAndFeelPainterClass painter, bool& done)>;
using TcxGroupBoxMeasureCaptionHeightEvent = std::function<void(
    platform::TObject* sender, foundation::TcxLookAndFeelPainterClass painter, int& captionHeight)>;

class TcxCustomGroupBox : public platform::Derive<TcxCustomGroupBox, editors::TcxCustomEdit> {
public:
    explicit TcxCustomGroupBox(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomGroupBox() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomGroupBox>& map);

    TcxCaptionAlignment Alignment() const { return alignment_; }
    void SetAlignment(TcxCaptionAlignment value);
    // Kept and stored; painting ignores it.
    platform::TColor CaptionBkColor() const { return captionBkColor_; }
    void SetCaptionBkColor(platform::TColor value) { captionBkColor_ = value; }
    TcxPanelStyle* PanelStyle() const { return panelStyle_.get(); }
    void SetPanelStyle(TcxPanelStyle* value);
    // Without 3D look the frame is a window-frame line.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool value);
    bool RedrawOnResize() const { return redrawOnResize_; }
    void SetRedrawOnResize(bool value) { redrawOnResize_ = value; }
    platform::TFont* CaptionFont() const { return captionFont_.get(); }
    // True only while an accelerator moves the focus into the box.
    bool SelectingFirstChild() const { return selectingFirstChild_; }

    // Recomputes and returns the view info.
    const TcxGroupBoxViewInfo& CalculateGroupBoxViewInfo();
    const TcxGroupBoxViewInfo& GroupBoxViewInfo() const { return gbViewInfo_; }
    // How far the caption side's frame edge moves in: half the height of
    // "Wg" (one more on the top and bottom).
    platform::TRect FrameInsets();
    // The distances of the client area from the edges.
    virtual platform::TRect ContentExtents();
    bool Transparent();
    // The rectangle aligned children fill.
    platform::TRect ChildAreaRect();
    // The caption extent as measured with the caption's flags.
    platform::TSize CaptionExtent();
    // The skin's caption band on the caption's side (0 without a skin).
    int SkinCaptionBand();

    // Re-lays out after a change of alignment or panel style.
    void PanelStyleChanged();

    TcxGroupBoxCustomDrawEvent OnCustomDraw;
    TcxGroupBoxCustomDrawElementEvent OnCustomDrawCaption;
    TcxGroupBoxCustomDrawElementEvent OnCustomDrawContentBackground;
    TcxGroupBoxMeasureCaptionHeightEvent OnMeasureCaptionHeight;

    virtual bool HasNonClientCaption();
    virtual bool NonClientCaptionAllowed() { return true; }
    foundation::TcxContainerStyle* ActiveStyle() override;
    bool CanFocusOnClick() override { return false; }
    // A group box shows its parent's colour unless given one.
    bool DefaultParentColor() override { return true; }

protected:
    virtual std::unique_ptr<TcxPanelStyle> CreatePanelStyle();
    virtual bool FireCustomDrawCaption(foundation::TcxCanvas* canvas, const platform::TRect& bounds,
                                       foundation::TcxLookAndFeelPainterClass painter);
    virtual bool FireCustomDrawContentBackground(foundation::TcxCanvas* canvas, const platform::TRect& bounds,
                                                 foundation::TcxLookAndFeelPainterClass painter);
    virtual void PaintCaption(foundation::TcxCanvas* canvas);
    virtual void PaintBackground(foundation::TcxCanvas* canvas);
    virtual void PaintFrame(foundation::TcxCanvas* canvas);
    // The border style the box reports for its state.
    virtual foundation::TcxContainerBorderStyle GroupBoxBorderStyle();
    bool PaintsNatively();

    void Paint() override;
    void AdjustClientRect(platform::TRect& rect) override;
    void Resize() override;
    void CreateWnd() override;
    void StyleChanged(platform::TObject* style) override;
    void RefreshCaptionFont();
    void RefreshNonClientFrame();
    // After the box was enabled or disabled.
    virtual void EnabledChanged() {}

private:
    void CMDialogChar(platform::TMessage& m);
    void CMTextChanged(platform::TMessage& m);
    void CMEnabledChanged(platform::TMessage& m);
    void WMNCCalcSize(platform::TMessage& m);
    void WMNCPaint(platform::TMessage& m);
    void WMUpdateNonClientArea(platform::TMessage& m);
    void CalculateSkinCaption(TcxGroupBoxViewInfo& vi, platform::TSize extent);

    TcxCaptionAlignment alignment_ = alTopLeft;
    platform::TColor captionBkColor_ = platform::clBtnFace;
    bool selectingFirstChild_ = false;
    std::unique_ptr<TcxPanelStyle> panelStyle_;
    bool redrawOnResize_ = true;
    bool ctl3D_ = true;
    std::unique_ptr<platform::TFont> captionFont_;
    TcxGroupBoxViewInfo gbViewInfo_;
};

class TcxGroupBox : public platform::Derive<TcxGroupBox, TcxCustomGroupBox> {
public:
    using Derive::Derive;
};

// The registered message that refreshes the non-client caption.
platform::UINT WM_DXUPDATENONCLIENTAREA();

}  // namespace controls
