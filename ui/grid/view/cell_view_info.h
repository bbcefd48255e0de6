// The base of everything a view shows: a cell with its bounds, parameters
// (alignment, borders, text, colours), hot and pressed state, hints of cut
// text, the popup it may own, and its link to the hit test that found it.
#pragma once

#include <cstddef>
#include <new>
#include <string>

#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "ui/foundation/controls/control.h"
#include "ui/foundation/controls/mouse_tracking.h"
#include "ui/foundation/core/interfaces.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/style_params.h"
#include "ui/foundation/painters/painter_types.h"
#include "ui/grid/view/hit_tests.h"

namespace grid {

class TcxCustomGridCellPainter;
class TcxCustomGridPopup;
class TcxCustomGridViewInfo;

// Cell paint states.
enum TcxGridCellState : int { gcsNormal = 0, gcsHot = 1, gcsPressed = 2 };

// The look-and-feel button state of a cell state.
foundation::TcxButtonState CellButtonState(int cellState);

// The cell a popup belongs to.
class IcxCustomGridPopupOwner {
public:
    virtual bool PopupClosesWithOwner() = 0;
    virtual void GetPopupOwnerBounds(platform::TRect& r) = 0;
    virtual void PopupClosed() = 0;

protected:
    ~IcxCustomGridPopupOwner() = default;
};

// A cell painter lives for one paint of one cell: it is made in place, in
// storage of this size on the painting cell's stack, not on the heap.
inline constexpr std::size_t kCellPainterStorage = 64;

using TcxGridCellPainterClass = TcxCustomGridCellPainter* (*)(void* place, foundation::TcxCanvas* canvas,
                                                              TcxCustomGridCellViewInfo* cell);

template <class T>
TcxCustomGridCellPainter* CreateCellPainter(void* place, foundation::TcxCanvas* canvas, TcxCustomGridCellViewInfo* cell) {
    static_assert(sizeof(T) <= kCellPainterStorage && alignof(T) <= alignof(std::max_align_t),
                  "a cell painter fits the storage a paint gives it");
    return new (place) T(canvas, cell);
}

class TcxCustomGridCellViewInfo : public platform::Derive<TcxCustomGridCellViewInfo, foundation::TcxIUnknownObject>,
                                  public IcxCustomGridPopupOwner,
                                  public foundation::IcxMouseTrackingCaller,
                                  public foundation::IcxMouseTrackingCaller2,
                                  public foundation::IcxMouseCaptureObject {
public:
    TcxCustomGridCellViewInfo();
    // Gives up the capture, the mouse tracking, the popup and the hit-test
    // link: nothing keeps a pointer to a freed cell.
    ~TcxCustomGridCellViewInfo() override;

    // What a layout or a move of a kept cell reads comes first, packed
    // without holes, and what only a paint, a hint or a popup reads after:
    // a page keeps hundreds of cells, each step walks them all, and each
    // cache line of a cell it touches costs a miss per cell.
    platform::TRect CellBounds{};
    bool IsCalculated = false;
    bool Shown = true;
    bool IsMultiLine = false;
    bool IsMultiLinePainting = false;

private:
    bool clientBoundsValid_ = false;
    bool contentBoundsValid_ = false;
    bool paramsCalculated_ = false;
    bool calculatingParams_ = false;
    // See LayoutGivesWidthAndText.
    bool widthAndTextGiven_ = false;
    // A scroll by records offsets these of every kept cell that was painted,
    // with the bounds.
    platform::TRect clientBounds_{};
    platform::TRect contentBounds_{};
    // What tells whether a kept cell may be laid out again, beside the flags.
    int state_ = gcsNormal;
    bool destroying_ = false;
    bool closesPopup_ = true;
    TcxCustomGridHitTest* hitTest_ = nullptr;

public:
    platform::TAlignment HorzAlignment = platform::taLeftJustify;
    foundation::TcxAlignmentVert VertAlignment = foundation::vaTop;
    foundation::TcxBorders BorderSet = 0;

private:
    // The cell's place in its view info's list of cells (-1: none).
    int registrationSlot_ = -1;

public:
    foundation::TcxStyleParams ViewParams;

private:
    // The popup this cell owns, and the control it gave its capture and its
    // tracking to: released when the cell goes.
    TcxCustomGridPopup* ownedPopup_ = nullptr;
    foundation::TcxControl* captureControl_ = nullptr;

public:
    std::string DisplayText;

    int CellState() const { return state_; }
    void SetState(int value);
    bool IsDestroying() const { return destroying_; }
    TcxCustomGridHitTest* LinkedHitTest() const { return hitTest_; }
    platform::TRect ClientBounds();
    platform::TRect ContentBounds();
    platform::TRect TextAreaBounds();
    int Height() { return GetHeight(); }
    int Width() { return GetWidth(); }

    // Interface answers.
    virtual void CaptureLost();
    void MouseLeave() override;
    bool PtInCaller(const platform::TPoint& p) override { return HasPoint(p); }
    void DoCancelMode() override;

    // Bounds.
    virtual void BoundsCalculated();
    virtual void GetParamsFromCanvas(foundation::TcxCanvas* canvas);
    virtual void ApplyParamsToCanvas(foundation::TcxCanvas* canvas);
    virtual void BeforeStateChange() {}
    // A hit test, the mouse, a popup or a hint keeps the cell from now on
    // and reads its bounds without asking its owner first.
    virtual void KeptByOthers() {}
    virtual void GetClientBounds(platform::TRect& r);
    virtual void GetContentBounds(platform::TRect& r) { r = ClientBounds(); }
    virtual int CalculateHeight() { return CellBounds.Height(); }
    virtual int CalculateWidth() { return CellBounds.Width(); }

    // Mouse and drawing hooks.
    virtual bool CaptureMouseOnPress() { return false; }
    virtual void Click() {}
    virtual bool DoCustomDraw(foundation::TcxCanvas* canvas) { (void)canvas; return false; }
    virtual bool DoCustomDrawBackground(foundation::TcxCanvas* canvas) { (void)canvas; return false; }
    virtual void CalculateParams();
    virtual void Invalidate();
    // Whether the handler drew the cell; when it did not, the parameters
    // it left on the canvas become the cell's.
    virtual bool CustomDraw(foundation::TcxCanvas* canvas);
    virtual bool CustomDrawBackground(foundation::TcxCanvas* canvas);

    // Values.
    virtual int GetPaintState() { return state_; }
    virtual platform::TAlignment GetAlignmentHorz() { return platform::taLeftJustify; }
    virtual foundation::TcxAlignmentVert GetAlignmentVert() { return foundation::vaTop; }
    // Empty: unlimited.
    virtual void GetVisibleAreaBounds(platform::TRect& r) { r = {}; }
    virtual platform::TBitmap* GetBackgroundBitmap() { return ViewParams.Bitmap; }
    virtual void GetBorderBounds(unsigned border, platform::TRect& r);
    virtual platform::TColor GetBorderColor(unsigned border) { (void)border; return foundation::clcxDefault; }
    virtual foundation::TcxBorders GetBorders() { return 0; }
    virtual int GetBorderWidth(unsigned border) { (void)border; return 0; }
    virtual foundation::TcxCanvas* GetCanvas() = 0;
    virtual int GetHeightForTextHeight(int height) { return height + 4; }
    int ContentHeight();
    int ContentWidth();
    virtual foundation::TcxControl* GetControl() { return nullptr; }
    virtual void GetFocusRect(platform::TRect& r);
    virtual int GetFocusRectWidth() { return 2; }
    virtual int GetHeight() { return CellBounds.Height(); }
    virtual TcxCustomGridHitTestClass GetHitTestClass() = 0;
    virtual bool CanPress() { return HasPopup(); }
    virtual bool HasPopup() { return GetPopup() != nullptr; }
    virtual bool HasFocusRect() { return false; }
    virtual bool IsVisibleForPainting() { return Shown; }
    virtual bool HasMouseCapture();
    virtual bool GetMultiLine() { return false; }
    virtual bool GetMultiLinePainting() { return IsMultiLine; }
    virtual TcxGridCellPainterClass GetPainterClass();
    virtual void GetHitBounds(platform::TRect& r) { r = CellBounds; }
    virtual bool GetShowEndEllipsis() { return false; }
    virtual std::string GetText() { return {}; }
    virtual void GetTextAreaBounds(platform::TRect& r);
    virtual unsigned GetTextAttributes(bool forPainting);
    virtual int GetTextBasedHeight();
    virtual std::string GetTextForPainting() { return DisplayText; }
    virtual bool HasBackgroundBitmap() { return GetBackgroundBitmap() != nullptr; }
    virtual void GetViewParams(foundation::TcxStyleParams& params) { (void)params; }
    virtual bool GetVisible() { return Shown; }
    virtual bool IsHitTestVisible() { return GetVisible(); }
    virtual int GetWidth() { return CellBounds.Width(); }

    // Custom draw switches.
    virtual bool NeedsBackground() { return true; }
    virtual bool HasCustomDraw() { return false; }
    virtual bool HasCustomDrawBackground() { return false; }

    // Hit testing.
    virtual bool HasPoint(const platform::TPoint& p);
    virtual bool AcceptsHitTest(TcxCustomGridHitTest* hitTest);
    virtual void InitHitTest(TcxCustomGridHitTest* hitTest);

    // State.
    virtual bool InvalidateOnStateChange() { return true; }
    virtual void Offset(int dx, int dy);
    void SetParams(const foundation::TcxStyleParams& params) { ViewParams = params; }
    foundation::TcxStyleParams GetParams() const { return ViewParams; }
    virtual void SetHeight(int height);
    virtual void SetMouseCapture(bool value);
    virtual void SetWidth(int width);
    virtual void StateChanged(int prevState);
    virtual void ShowPopup();
    void PopupClosed() override;
    bool PopupClosesWithOwner() override { return true; }
    void GetPopupOwnerBounds(platform::TRect& r) override { r = CellBounds; }
    virtual bool CanAdoptPopup() { return false; }
    virtual TcxCustomGridPopup* GetPopup() { return nullptr; }
    bool PopupHasNoOwner();
    // A cell made anew during a recalculation takes over the open popup its
    // predecessor owned; called once the cell is whole.
    void AdoptPopup();

    // Calculation.
    virtual void BeforeRecalculation();
    virtual void Calculate(int left, int top, int width = -1, int height = -1);
    void CalculateRect(const platform::TRect& r);
    virtual void GetPaintBounds(platform::TRect& r) { r = CellBounds; }
    virtual int GetAutoWidth();
    // The text's extent under the measuring attributes.
    int TextWidth();
    int TextHeight();
    // The rectangle the painted text takes in the text area, placed by the
    // alignments.
    platform::TRect AlignedTextRect();

    // Input.
    virtual TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p);
    virtual bool HasPointInBounds(const platform::TPoint& p);
    virtual void Refresh() { Invalidate(); }
    virtual bool MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift);
    virtual bool MouseMove(TcxCustomGridHitTest* hitTest, platform::TShiftState shift);
    virtual bool MouseUp(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift);

    // Painting.
    virtual void Paint(foundation::TcxCanvas* canvas = nullptr);
    // For a caller that found the paint bounds in the clip already: the
    // painter does not ask the canvas again.
    void PaintInSight(foundation::TcxCanvas* canvas);

protected:
    void SetDestroying() { destroying_ = true; }
    // While set, the parameters are calculated for a layout that gives the
    // cell its width and its text itself right after: neither is asked for.
    void LayoutGivesWidthAndText(bool given) { widthAndTextGiven_ = given; }
    bool GetInterface(foundation::TInterfaceID iid, void** object) override;

private:
    void PaintWith(foundation::TcxCanvas* canvas, bool inSight);
    // The hit test of a point HasPoint has found inside.
    TcxCustomGridHitTest* HitTestOfPointInside(const platform::TPoint& p);

    friend class TcxCustomGridHitTest;
    friend class TcxCustomGridPopup;
    friend class TcxCustomGridViewInfo;
};

// A cell of a view's view info: drawn on the view's site, invalidated
// through the view's change queue, with hints of its cut text.
class TcxCustomGridViewCellViewInfo
    : public platform::Derive<TcxCustomGridViewCellViewInfo, TcxCustomGridCellViewInfo> {
public:
    explicit TcxCustomGridViewCellViewInfo(TcxCustomGridViewInfo* viewInfo);
    ~TcxCustomGridViewCellViewInfo() override;
    TcxCustomGridViewInfo* OwnerViewInfo() const { return viewInfo_; }
    TcxCustomGridView* GridView() const;

    foundation::TcxCanvas* GetCanvas() override;
    foundation::TcxControl* GetControl() override;
    void Invalidate() override;
    bool AcceptsHitTest(TcxCustomGridHitTest* hitTest) override;
    void InitHitTest(TcxCustomGridHitTest* hitTest) override;
    void BeforeRecalculation() override;
    void Refresh() override;
    void BoundsCalculated() override;
    bool MouseMove(TcxCustomGridHitTest* hitTest, platform::TShiftState shift) override;

    virtual bool IsHotTrack() { return false; }
    virtual bool HasHint() { return false; }
    virtual void GetHintAreaBounds(platform::TRect& r) { GetVisibleAreaBounds(r); }
    virtual void GetHintTextBounds(platform::TRect& r) { GetTextAreaBounds(r); }
    virtual std::string GetHintText() { return DisplayText; }
    virtual void GetHintTextRect(const platform::TPoint& mousePos, platform::TRect& r);
    virtual bool IsHintPoint(const platform::TPoint& p);
    virtual void GetHintInfo(const platform::TPoint& mousePos, std::string& text, platform::TRect& textRect,
                             bool& isMultiLine);
    virtual bool HintOnlyWhenTextCut() { return true; }
    virtual bool IsHintMultiLine() { return IsMultiLinePainting; }
    virtual bool NeedsHint(const platform::TPoint& mousePos, std::string& text, platform::TRect& textRect,
                           bool& isMultiLine);
    // Shows the hint the cell needs at the point, or hides any.
    void UpdateHint(const platform::TPoint& mousePos);

private:
    TcxCustomGridViewInfo* viewInfo_;
};

}  // namespace grid
