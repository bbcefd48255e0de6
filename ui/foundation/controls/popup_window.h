// The base of the library's drop-down and floating windows: a borderless,
// top-most form that opens beside an owner rectangle, flips to the other
// side when the work area has no room, sizes itself to its children, draws
// one of four frames, and closes when it is deactivated while the form that
// opened it keeps its active caption.
#pragma once

#include <memory>

#include "platform/forms/form.h"

namespace foundation {

class TcxCanvas;

enum TcxPopupAlignHorz { pahLeft, pahCenter, pahRight };
enum TcxPopupAlignVert { pavTop, pavCenter, pavBottom };
enum TcxPopupDirection { pdHorizontal, pdVertical };
enum TcxPopupFrameStyle { pfsNone, pfsSingle, pfsRaised, pfsRaisedWindowEdge };

class TcxPopupWindow : public platform::Derive<TcxPopupWindow, platform::TForm> {
public:
    explicit TcxPopupWindow(platform::TComponent* owner = nullptr);
    ~TcxPopupWindow() override;
    static void DeclareMessages(platform::TMessageMap<TcxPopupWindow>& map);

    bool Adjustable() const { return adjustable_; }
    void SetAdjustable(bool value) { adjustable_ = value; }
    TcxPopupAlignHorz AlignHorz() const { return alignHorz_; }
    void SetAlignHorz(TcxPopupAlignHorz value) { alignHorz_ = value; }
    TcxPopupAlignVert AlignVert() const { return alignVert_; }
    void SetAlignVert(TcxPopupAlignVert value) { alignVert_ = value; }
    TcxPopupDirection Direction() const { return direction_; }
    void SetDirection(TcxPopupDirection value) { direction_ = value; }
    TcxPopupFrameStyle FrameStyle() const { return frameStyle_; }
    // Moves the children back by the current border first; the next
    // CalculateSize places them again.
    void SetFrameStyle(TcxPopupFrameStyle value);
    int BorderSpace() const { return borderSpace_; }
    void SetBorderSpace(int value) { borderSpace_ = value; }
    platform::TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(platform::TColor value) { frameColor_ = value; }
    platform::TControl* OwnerParent() const { return ownerParent_; }
    void SetOwnerParent(platform::TControl* value) { ownerParent_ = value; }
    const platform::TRect& OwnerBounds() const { return ownerBounds_; }
    void SetOwnerBounds(const platform::TRect& value) { ownerBounds_ = value; }
    TcxCanvas* CxCanvas() const { return cxCanvas_.get(); }

    int HorzBorderWidth();
    int VertBorderWidth();

    virtual platform::TPoint CalculatePosition();
    // Moves the children into the frame and sizes the window around them.
    virtual void CalculateSize();
    // Moves every child by the left and top border widths (sign 1) or back
    // (sign -1).
    void ShiftChildrenByBorder(int sign);
    // Sizes the window to its children, already placed inside the frame,
    // and the right and bottom borders.
    void FitToChildren();
    // `side` is one of the canvas's side bits (bLeft, bTop, bRight, bBottom).
    virtual int GetBorderWidth(unsigned side);
    virtual int GetFrameWidth(unsigned side);
    virtual platform::TRect GetOwnerScreenBounds();
    virtual void InitFont();
    virtual void DrawFrame();
    virtual void CloseUp();
    virtual void Popup();

protected:
    void AdjustClientRect(platform::TRect& rect) override;
    void Paint() override;
    void Deactivate() override;
    virtual void VisibleChanged() {}

private:
    void WMActivate(platform::TMessage& m);
    void WMActivateApp(platform::TMessage& m);
    void CMVisibleChanged(platform::TMessage& m);

    bool adjustable_ = true;
    TcxPopupAlignHorz alignHorz_ = pahLeft;
    TcxPopupAlignVert alignVert_ = pavBottom;
    TcxPopupDirection direction_ = pdVertical;
    TcxPopupFrameStyle frameStyle_ = pfsNone;
    int borderSpace_ = 0;
    platform::TColor frameColor_;
    platform::TControl* ownerParent_ = nullptr;
    platform::TRect ownerBounds_;
    platform::HWND prevActiveWindow_ = nullptr;
    std::unique_ptr<TcxCanvas> cxCanvas_;
};

}  // namespace foundation
