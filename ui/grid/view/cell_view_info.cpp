// Cells: parameters, text measurement and placement, state, mouse, hints,
// popups and painting.
#include "ui/grid/view/cell_view_info.h"

#include "platform/forms/graphics_objects.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/grid_popup.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/view_info.h"
#include "ui/grid/view/view_painter.h"

namespace grid {

using foundation::bBottom;
using foundation::bLeft;
using foundation::bRight;
using foundation::bTop;
using foundation::IntersectRects;
using foundation::RectHasNoArea;
using platform::TPoint;
using platform::TRect;

namespace {

// Right and bottom edge of the rectangle TextWidth measures in, so wide that no text wraps or is
// cut. At 2^30 - 1, two of them still add up within a 32-bit int.
constexpr int kUnlimited = 0x3FFFFFFF;

bool Contains(const TRect& r, const TPoint& p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

}  // namespace

foundation::TcxButtonState CellButtonState(int cellState) {
    switch (cellState) {
        case gcsHot:
            return foundation::cxbsHot;
        case gcsPressed:
            return foundation::cxbsPressed;
        default:
            return foundation::cxbsNormal;
    }
}

TcxCustomGridCellViewInfo::TcxCustomGridCellViewInfo() = default;

// The flag goes up first, so a MouseLeave or DoCancelMode arriving during the teardown below
// returns without changing state. Nothing here may rely on an override in a derived cell, because
// the derived part is already gone.
TcxCustomGridCellViewInfo::~TcxCustomGridCellViewInfo() {
    destroying_ = true;
    // The member is emptied before the popup is told, so a call back into this cell no longer
    // finds the popup there.
    if (TcxCustomGridPopup* popup = std::exchange(ownedPopup_, nullptr)) popup->OwnerDestroyed(this, closesPopup_);
    // Uses the control remembered by SetMouseCapture, since GetControl() would no longer reach the
    // derived cell's answer. The comparison leaves a capture alone that another object has taken
    // since.
    if (captureControl_ && captureControl_->MouseCaptureObject() == this) captureControl_->SetMouseCaptureObject(nullptr);
    foundation::StopMouseTracking(this);
    // The hit test holds a bare pointer to this cell, which would dangle after the destructor.
    if (hitTest_) hitTest_->hitCell_ = nullptr;
}

bool TcxCustomGridCellViewInfo::GetInterface(foundation::TInterfaceID iid, void** object) {
    if (iid == foundation::IID_IcxMouseTrackingCaller) {
        *object = static_cast<foundation::IcxMouseTrackingCaller*>(this);
        return true;
    }
    if (iid == foundation::IID_IcxMouseTrackingCaller2) {
        *object = static_cast<foundation::IcxMouseTrackingCaller2*>(this);
        return true;
    }
    return TcxIUnknownObject::GetInterface(iid, object);
}

// --- Bounds and parameters ---------------------------------------------------------------

TRect TcxCustomGridCellViewInfo::ClientBounds() {
    // Worked out on the first request after BoundsCalculated() has dropped the cached value, then
    // reused until the next drop.
    if (!clientBoundsValid_) {
        GetClientBounds(clientBounds_);
        clientBoundsValid_ = true;
    }
    return clientBounds_;
}

TRect TcxCustomGridCellViewInfo::ContentBounds() {
    if (!contentBoundsValid_) {
        GetContentBounds(contentBounds_);
        contentBoundsValid_ = true;
    }
    return contentBounds_;
}

TRect TcxCustomGridCellViewInfo::TextAreaBounds() {
    TRect r;
    GetTextAreaBounds(r);
    return r;
}

// Must run after CellBounds is assigned, or the client and content bounds go on describing the old
// place. Offset() is the exception, as it moves the cached rectangles itself.
void TcxCustomGridCellViewInfo::BoundsCalculated() {
    clientBoundsValid_ = false;
    contentBoundsValid_ = false;
}

// Takes over whatever font and colours the canvas now holds, but the cell's own Bitmap survives
// the assignment.
void TcxCustomGridCellViewInfo::GetParamsFromCanvas(foundation::TcxCanvas* canvas) {
    platform::TBitmap* bitmap = ViewParams.Bitmap;
    ViewParams = canvas->GetViewParams();
    ViewParams.Bitmap = bitmap;
}

void TcxCustomGridCellViewInfo::ApplyParamsToCanvas(foundation::TcxCanvas* canvas) {
    canvas->ApplyViewParams(ViewParams);
}

// Only sides named in BorderSet shrink the rectangle. A cell {0, 0, 100, 20} with left and bottom
// borders 1 wide gives {1, 0, 100, 19}.
void TcxCustomGridCellViewInfo::GetClientBounds(TRect& r) {
    r = CellBounds;
    if (BorderSet & bLeft) r.Left += GetBorderWidth(bLeft);
    if (BorderSet & bTop) r.Top += GetBorderWidth(bTop);
    if (BorderSet & bRight) r.Right -= GetBorderWidth(bRight);
    if (BorderSet & bBottom) r.Bottom -= GetBorderWidth(bBottom);
}

// Left and right strips take the full height, top and bottom only the span between them, so no
// corner belongs to two strips. With borders 1 wide in a cell {0, 0, 100, 20}, left is {0, 0, 1,
// 20} and top is {1, 0, 99, 1}. A value other than left, right or top is treated as bottom.
void TcxCustomGridCellViewInfo::GetBorderBounds(unsigned border, TRect& r) {
    const TRect client = ClientBounds();
    switch (border) {
        case bLeft:
            r = {CellBounds.Left, CellBounds.Top, client.Left, CellBounds.Bottom};
            break;
        case bRight:
            r = {client.Right, CellBounds.Top, CellBounds.Right, CellBounds.Bottom};
            break;
        case bTop:
            r = {client.Left, CellBounds.Top, client.Right, client.Top};
            break;
        default:
            r = {client.Left, client.Bottom, client.Right, CellBounds.Bottom};
            break;
    }
}

void TcxCustomGridCellViewInfo::GetFocusRect(TRect& r) { r = foundation::InflateRectBy(CellBounds, -1, -1); }

// The inset of 2 on each side is what GetAutoWidth() adds back as 4; change them together.
void TcxCustomGridCellViewInfo::GetTextAreaBounds(TRect& r) { r = foundation::InflateRectBy(ContentBounds(), -2, -2); }

int TcxCustomGridCellViewInfo::ContentHeight() { return ContentBounds().Height(); }
int TcxCustomGridCellViewInfo::ContentWidth() { return ContentBounds().Width(); }

void TcxCustomGridCellViewInfo::CalculateParams() {
    // SetWidth() at the end can come back here: in a view cell BoundsCalculated() may change the
    // hot state, which leads through StateChanged() to Refresh() and CalculateParams(). The nested
    // call returns at once instead of recursing.
    if (calculatingParams_) return;
    calculatingParams_ = true;
    // Lowers the flag on every way out, exceptions included; left up, it would block each later
    // calculation.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{calculatingParams_};
    HorzAlignment = GetAlignmentHorz();
    VertAlignment = GetAlignmentVert();
    GetViewParams(ViewParams);
    BorderSet = GetBorders();
    // With the width and text given from outside, neither is overwritten here.
    if (!widthAndTextGiven_) DisplayText = GetText();
    IsMultiLine = GetMultiLine();
    IsMultiLinePainting = GetMultiLinePainting();
    paramsCalculated_ = true;
    // Comes last because measuring text reads the alignment, font and line mode set above, and
    // GetAutoWidth() reads the borders.
    if (!widthAndTextGiven_) SetWidth(CalculateWidth());
}

void TcxCustomGridCellViewInfo::BeforeRecalculation() { paramsCalculated_ = false; }

// A width or height of -1 asks the cell to work out its own. The parameters come first because
// those calculations depend on them. Calculate(10, 5, 80, 20) leaves CellBounds at {10, 5, 90,
// 25}.
void TcxCustomGridCellViewInfo::Calculate(int left, int top, int width, int height) {
    if (!paramsCalculated_) CalculateParams();
    if (width == -1) width = CalculateWidth();
    if (height == -1) height = CalculateHeight();
    CellBounds = {left, top, left + width, top + height};
    BoundsCalculated();
    IsCalculated = true;
}

void TcxCustomGridCellViewInfo::CalculateRect(const TRect& r) {
    // Negative sizes become 0. Otherwise a rectangle whose right edge lies one pixel left of its
    // left edge would pass -1, which Calculate() takes as a request for the cell's own width.
    Calculate(r.Left, r.Top, std::max(r.Width(), 0), std::max(r.Height(), 0));
}

// A pure move keeps the sizes, so valid cached rectangles are shifted along instead of being
// dropped. BoundsCalculated() is not called, so a view cell does not test its hot state again
// here.
void TcxCustomGridCellViewInfo::Offset(int dx, int dy) {
    platform::OffsetRect(&CellBounds, dx, dy);
    if (clientBoundsValid_) platform::OffsetRect(&clientBounds_, dx, dy);
    if (contentBoundsValid_) platform::OffsetRect(&contentBounds_, dx, dy);
}

void TcxCustomGridCellViewInfo::SetHeight(int height) {
    CellBounds.Bottom = CellBounds.Top + height;
    BoundsCalculated();
}

void TcxCustomGridCellViewInfo::SetWidth(int width) {
    CellBounds.Right = CellBounds.Left + width;
    BoundsCalculated();
}

int TcxCustomGridCellViewInfo::GetAutoWidth() {
    // The 4 is the 2 pixel inset on both sides of the text area. Text 50 wide with a single left
    // border of 1 gives 50 + 4 + 1 = 55.
    int width = TextWidth() + 4;
    if (BorderSet & bLeft) width += GetBorderWidth(bLeft);
    if (BorderSet & bRight) width += GetBorderWidth(bRight);
    return width;
}

// --- Text --------------------------------------------------------------------------------

unsigned TcxCustomGridCellViewInfo::GetTextAttributes(bool forPainting) {
    unsigned flags = 0;
    switch (HorzAlignment) {
        case platform::taRightJustify:
            flags |= foundation::cxAlignRight;
            break;
        case platform::taCenter:
            flags |= foundation::cxAlignHCenter;
            break;
        default:
            flags |= foundation::cxAlignLeft;
            break;
    }
    switch (VertAlignment) {
        case foundation::vaBottom:
            flags |= foundation::cxAlignBottom;
            break;
        case foundation::vaCenter:
            flags |= foundation::cxAlignVCenter;
            break;
        default:
            flags |= foundation::cxAlignTop;
            break;
    }
    // Measuring and painting may differ in line mode: TextWidth() asks with false and gets
    // IsMultiLine, TextHeight() asks with true and gets IsMultiLinePainting.
    const bool multiLine = forPainting ? IsMultiLinePainting : IsMultiLine;
    flags |= multiLine ? foundation::cxWordBreak : foundation::cxSingleLine;
    if (GetShowEndEllipsis()) flags |= foundation::cxShowEndEllipsis;
    return flags;
}

int TcxCustomGridCellViewInfo::TextWidth() {
    foundation::TcxCanvas* canvas = GetCanvas();
    const std::string text = GetTextForPainting();
    // Without a canvas or text the width is 0, and the canvas font stays as it was. Otherwise the
    // cell's font remains selected after the call.
    if (!canvas || text.empty()) return 0;
    if (ViewParams.Font) canvas->AssignFont(ViewParams.Font);
    unsigned flags = GetTextAttributes(false);
    // Right and centre alignment would place the text relative to the huge rectangle below, so the
    // text is measured from the left edge.
    flags &= ~(foundation::cxAlignRight | foundation::cxAlignHCenter | foundation::cxAlignVCenter);
    flags |= foundation::cxAlignLeft;
    TRect r{0, 0, kUnlimited, kUnlimited};
    canvas->MeasureTextRect(text, r, flags);
    return r.Width();
}

int TcxCustomGridCellViewInfo::TextHeight() {
    foundation::TcxCanvas* canvas = GetCanvas();
    const std::string text = GetTextForPainting();
    if (!canvas || text.empty()) return 0;
    if (ViewParams.Font) canvas->AssignFont(ViewParams.Font);
    unsigned flags = GetTextAttributes(true);
    flags &= ~(foundation::cxAlignBottom | foundation::cxAlignVCenter);
    flags |= foundation::cxAlignTop;
    // Starts from the real text area, so wrapped text is counted in lines of the width it will
    // have. MeasureTextRect then changes the rectangle to the measured one.
    TRect r = TextAreaBounds();
    canvas->MeasureTextRect(text, r, flags);
    return r.Height();
}

int TcxCustomGridCellViewInfo::GetTextBasedHeight() {
    // Only a multi-line cell measures its actual text. A single-line cell goes by the font, so its
    // height is the same whether the text is empty or long; "Qq" stands in when no font is set,
    // having both a capital and a descender.
    if (IsMultiLine) return GetHeightForTextHeight(TextHeight());
    foundation::TcxCanvas* canvas = GetCanvas();
    if (!canvas) return GetHeightForTextHeight(0);
    return GetHeightForTextHeight(ViewParams.Font ? canvas->FontHeight(ViewParams.Font)
                                                  : canvas->HeightOfText("Qq"));
}

// Gives the rectangle the text really covers, which may be larger than the text area. Text of 40 x
// 10 in an area {0, 0, 100, 20} yields {60, 10, 100, 20} when aligned right and bottom, and {30,
// 5, 70, 15} when centred both ways.
TRect TcxCustomGridCellViewInfo::AlignedTextRect() {
    const TRect area = TextAreaBounds();
    TRect r = area;
    const int width = TextWidth();
    const int height = TextHeight();
    if (width < area.Width()) {
        if (HorzAlignment == platform::taRightJustify)
            r.Left = r.Right - width;
        else if (HorzAlignment == platform::taCenter)
            r.Left += (area.Width() - width) / 2;
        r.Right = r.Left + width;
    } else if (!IsMultiLinePainting) {
        // A single line that is too wide starts at the left edge and runs past the right one,
        // whatever its alignment. Wrapped text skips this and keeps the width of the area.
        r.Right = r.Left + width;
    }
    if (height < area.Height()) {
        if (VertAlignment == foundation::vaBottom)
            r.Top = r.Bottom - height;
        else if (VertAlignment == foundation::vaCenter)
            r.Top += (area.Height() - height) / 2;
        r.Bottom = r.Top + height;
    } else {
        // Text as tall as the area or taller starts at the top and may run past the bottom.
        r.Bottom = r.Top + height;
    }
    return r;
}

// --- Custom draw -------------------------------------------------------------------------

bool TcxCustomGridCellViewInfo::CustomDraw(foundation::TcxCanvas* canvas) {
    if (!HasCustomDraw()) return false;
    // The handler starts from the cell's own parameters. If it reports that it did not draw,
    // whatever it changed on the canvas is read back into ViewParams, so that later painting of
    // the cell uses it.
    ApplyParamsToCanvas(canvas);
    const bool drawn = DoCustomDraw(canvas);
    if (!drawn) GetParamsFromCanvas(canvas);
    return drawn;
}

bool TcxCustomGridCellViewInfo::CustomDrawBackground(foundation::TcxCanvas* canvas) {
    if (!HasCustomDrawBackground()) return false;
    ApplyParamsToCanvas(canvas);
    const bool drawn = DoCustomDrawBackground(canvas);
    if (!drawn) GetParamsFromCanvas(canvas);
    return drawn;
}

void TcxCustomGridCellViewInfo::Invalidate() {
    if (foundation::TcxControl* control = GetControl()) control->InvalidateArea(CellBounds, false);
}

TcxGridCellPainterClass TcxCustomGridCellViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxCustomGridCellPainter>;
}

void TcxCustomGridCellViewInfo::Paint(foundation::TcxCanvas* canvas) { PaintWith(canvas, false); }

void TcxCustomGridCellViewInfo::PaintInSight(foundation::TcxCanvas* canvas) { PaintWith(canvas, true); }

// Builds the painter on the stack, which spares a heap allocation for each painted cell. A null
// canvas falls back to the cell's own, and a cell without a painter class paints nothing.
void TcxCustomGridCellViewInfo::PaintWith(foundation::TcxCanvas* canvas, bool inSight) {
    if (!IsVisibleForPainting()) return;
    TcxGridCellPainterClass painterClass = GetPainterClass();
    if (!painterClass) return;
    // A painter class has to fit this buffer; the alignment suits any ordinary type.
    alignas(std::max_align_t) unsigned char place[kCellPainterStorage];
    // An object made by placement needs its destructor called by hand, and this does so even when
    // PaintAll() throws.
    struct Destroy {
        TcxCustomGridCellPainter* painter;
        ~Destroy() { painter->~TcxCustomGridCellPainter(); }
    } made{painterClass(place, canvas ? canvas : GetCanvas(), this)};
    made.painter->PaintAll(inSight);
}

// --- Hit testing -------------------------------------------------------------------------

// In the hit bounds and, when the visible area is limited, in that too.
// Asked for every cell on every mouse move: the cheap test goes first.
bool TcxCustomGridCellViewInfo::HasPoint(const TPoint& p) {
    // The bounds most cells hit test by, which spares clearing r first.
    TRect r = CellBounds;
    GetHitBounds(r);
    if (!Contains(r, p)) return false;
    TRect visible;
    GetVisibleAreaBounds(visible);
    // A visible area without extent means that no limit applies, not that nothing is visible.
    return RectHasNoArea(visible) || Contains(visible, p);
}

bool TcxCustomGridCellViewInfo::HasPointInBounds(const TPoint& p) { return HasPoint(p); }

// The hit test must be of the cell's own hit test class or one derived from it. A null hit test,
// or a cell without such a class, is refused.
bool TcxCustomGridCellViewInfo::AcceptsHitTest(TcxCustomGridHitTest* hitTest) {
    TcxCustomGridHitTestClass cls = GetHitTestClass();
    return hitTest && cls && hitTest->ClassType().InheritsFrom(*cls);
}

void TcxCustomGridCellViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) { hitTest->SetHitCell(this); }

// A move asks every cell and nearly all are not under the point: their
// answer leaves before the found cell's work, and before the registers that
// work needs are saved.
TcxCustomGridHitTest* TcxCustomGridCellViewInfo::GetHitTest(const TPoint& p) {
    return HasPoint(p) ? HitTestOfPointInside(p) : nullptr;
}

// The caller has already checked the point. The result is still null when the cell is hidden from
// hit tests or has no hit test class.
[[gnu::noinline]] TcxCustomGridHitTest* TcxCustomGridCellViewInfo::HitTestOfPointInside(const TPoint& p) {
    if (!IsHitTestVisible()) return nullptr;
    TcxCustomGridHitTestClass cls = GetHitTestClass();
    if (!cls) return nullptr;
    // Needs the qualifier, since the member GetHitTest hides the function of the same name in the
    // namespace.
    TcxCustomGridHitTest* hitTest = grid::GetHitTest(cls, p);
    InitHitTest(hitTest);
    return hitTest;
}

// --- State and mouse ---------------------------------------------------------------------

void TcxCustomGridCellViewInfo::SetState(int value) {
    // Setting the same state again does nothing, so tracking, capture and popup are not started
    // twice and nested calls come to an end.
    if (value == state_) return;
    // Any state but normal can hand this cell's pointer to the mouse tracker, the capture or a
    // popup, so this precedes the change.
    if (value != gcsNormal) KeptByOthers();
    BeforeStateChange();
    const int prev = state_;
    state_ = value;
    StateChanged(prev);
}

void TcxCustomGridCellViewInfo::StateChanged(int prevState) {
    (void)prevState;
    // Refreshing a view cell can itself move the state between hot and normal. The tests below
    // therefore read state_ afresh instead of relying on the value first set.
    if (InvalidateOnStateChange()) Refresh();
    if (state_ == gcsNormal) {
        foundation::StopMouseTracking(this);
    } else if (state_ == gcsHot) {
        if (foundation::TcxControl* control = GetControl()) {
            TRect r;
            // Tracks the same hit bounds that HasPoint() asks for.
            GetHitBounds(r);
            foundation::StartMouseTracking(control, r, this);
        }
    }
    // With the capture held, MouseMove() can tell a press dragged off the cell from plain
    // hovering.
    if (CaptureMouseOnPress() && state_ == gcsPressed) SetMouseCapture(true);
    if (state_ == gcsPressed && HasPopup()) ShowPopup();
}

bool TcxCustomGridCellViewInfo::HasMouseCapture() {
    foundation::TcxControl* control = GetControl();
    return control && control->MouseCaptureObject() == this;
}

void TcxCustomGridCellViewInfo::SetMouseCapture(bool value) {
    foundation::TcxControl* control = GetControl();
    // A release goes through only if this cell holds the capture, so it cannot take it from
    // another object.
    if (!control || value == HasMouseCapture()) return;
    if (value) {
        KeptByOthers();
        // Kept for the destructor, and not cleared on release; the destructor checks who holds the
        // capture before it acts.
        captureControl_ = control;
        control->SetMouseCaptureObject(this);
    } else {
        control->SetMouseCaptureObject(nullptr);
    }
}

void TcxCustomGridCellViewInfo::CaptureLost() { SetState(gcsNormal); }

void TcxCustomGridCellViewInfo::DoCancelMode() {
    if (!destroying_) CaptureLost();
}

void TcxCustomGridCellViewInfo::MouseLeave() {
    // During capture MouseMove() decides the state. A pressed cell with a popup stays pressed when
    // the mouse leaves, because the mouse is then on its way to the popup; PopupClosed() ends that
    // state.
    if (destroying_ || HasMouseCapture()) return;
    if (state_ == gcsHot || (state_ == gcsPressed && !HasPopup())) SetState(gcsNormal);
}

bool TcxCustomGridCellViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                          platform::TShiftState shift) {
    (void)shift;
    if (button != platform::mbLeft || !CanPress() || !AcceptsHitTest(hitTest)) return false;
    if (HasPopup()) {
        // The press that closed the popup leaves the cell as the closing did.
        if (TcxCustomGridPopup* popup = GetPopup(); popup && popup->TakeOwnerPressClose()) return true;
        // With a popup the press toggles: hot to pressed opens it through StateChanged(), pressed
        // goes back to hot. In the normal state nothing changes, yet the press still counts as
        // handled.
        if (state_ == gcsHot)
            SetState(gcsPressed);
        else if (state_ == gcsPressed)
            SetState(gcsHot);
    } else {
        SetState(gcsPressed);
    }
    return true;
}

bool TcxCustomGridCellViewInfo::MouseMove(TcxCustomGridHitTest* hitTest, platform::TShiftState shift) {
    (void)shift;
    if (!CanPress()) return false;
    const bool over = hitTest && hitTest->HitCell() == this;
    if (HasPopup()) {
        // An open popup holds the cell pressed, wherever the mouse goes.
        if (state_ == gcsPressed) return false;
        SetState(over ? gcsHot : gcsNormal);
        return true;
    }
    // While captured, the cell is pressed under the mouse and hot away from it; otherwise it is
    // hot under the mouse and normal away from it. Releasing a dragged press outside thus finds
    // the state hot, and MouseUp() makes no click of it.
    const bool captured = HasMouseCapture();
    if (over)
        SetState(captured ? gcsPressed : gcsHot);
    else
        SetState(captured ? gcsHot : gcsNormal);
    return true;
}

bool TcxCustomGridCellViewInfo::MouseUp(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                        platform::TShiftState shift) {
    (void)hitTest, (void)shift;
    if (button != platform::mbLeft || HasPopup()) return false;
    // Read before SetState() wipes it out. The result comes from this local, so no member is
    // touched after Click().
    const bool pressed = state_ == gcsPressed;
    SetState(gcsNormal);
    if (pressed) Click();
    return pressed;
}

// --- Popups ------------------------------------------------------------------------------

void TcxCustomGridCellViewInfo::ShowPopup() {
    TcxCustomGridPopup* popup = GetPopup();
    if (!popup || popup->IsShown()) return;
    // The owner is set before the popup opens, so it already has one while it is being shown. A
    // popup that is already shown keeps the owner it has.
    popup->SetOwner(this);
    popup->Popup();
}

// Hot while the mouse rests on the cell, so that the next press opens the
// popup again without a move first.
void TcxCustomGridCellViewInfo::PopupClosed() {
    foundation::TcxControl* control = GetControl();
    TRect r;
    GetHitBounds(r);
    // Converting the cursor position needs a window, so a control without a handle counts as not
    // under the mouse.
    const bool under = control && control->HandleAllocated() &&
                       platform::PtInRect(&r, control->ScreenToClient(foundation::CursorScreenPos()));
    SetState(under ? gcsHot : gcsNormal);
}

bool TcxCustomGridCellViewInfo::PopupHasNoOwner() {
    TcxCustomGridPopup* popup = GetPopup();
    // False also when the cell has no popup at all.
    return popup && !popup->Owner();
}

// Takes over a popup that is still shown but has lost its owner, for cells whose popup does not
// close along with them.
void TcxCustomGridCellViewInfo::AdoptPopup() {
    if (PopupClosesWithOwner() || !CanAdoptPopup()) return;
    TcxCustomGridPopup* popup = GetPopup();
    if (!popup || !popup->IsShown() || !PopupHasNoOwner()) return;
    popup->SetOwner(this);
    // The pressed state leads to ShowPopup(), which returns at once because the popup is already
    // shown.
    SetState(gcsPressed);
}

// --- View cells --------------------------------------------------------------------------

TcxCustomGridViewCellViewInfo::TcxCustomGridViewCellViewInfo(TcxCustomGridViewInfo* viewInfo) : viewInfo_(viewInfo) {
    // The view info must not be null and must outlive the cell, as the destructor calls it again.
    viewInfo_->RegisterCell(this);
}

TcxCustomGridViewCellViewInfo::~TcxCustomGridViewCellViewInfo() {
    // Raised here already, before the base destructor does it, so that calls coming back from the
    // controller find the cell marked as going away.
    SetDestroying();
    if (TcxCustomGridController* controller = viewInfo_->Controller()) controller->CellRemoved(this);
    viewInfo_->UnregisterCell(this);
}

TcxCustomGridView* TcxCustomGridViewCellViewInfo::GridView() const { return viewInfo_->OwnerView(); }

foundation::TcxCanvas* TcxCustomGridViewCellViewInfo::GetCanvas() { return viewInfo_->Canvas(); }

foundation::TcxControl* TcxCustomGridViewCellViewInfo::GetControl() { return viewInfo_->Site(); }

void TcxCustomGridViewCellViewInfo::Invalidate() { GridView()->ViewChanged(CellBounds); }

bool TcxCustomGridViewCellViewInfo::AcceptsHitTest(TcxCustomGridHitTest* hitTest) {
    if (!TcxCustomGridCellViewInfo::AcceptsHitTest(hitTest)) return false;
    auto* viewHitTest = dynamic_cast<TcxCustomGridViewHitTest*>(hitTest);
    // The class alone is not enough: a hit test of the same class may belong to another view.
    return viewHitTest && viewHitTest->HitView() == GridView();
}

void TcxCustomGridViewCellViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    TcxCustomGridCellViewInfo::InitHitTest(hitTest);
    if (auto* viewHitTest = dynamic_cast<TcxCustomGridViewHitTest*>(hitTest)) viewHitTest->SetHitView(GridView());
}

void TcxCustomGridViewCellViewInfo::BeforeRecalculation() {
    // The mouse position is brought up to date first, because BoundsCalculated() settles the hot
    // state by it during the recalculation.
    viewInfo_->UpdateMousePos();
    TcxCustomGridCellViewInfo::BeforeRecalculation();
}

// The parameters (and the hot state they settle) follow the mouse as it is
// now, not as it was at the last layout.
void TcxCustomGridViewCellViewInfo::Refresh() {
    if (!IsDestroying()) {
        viewInfo_->UpdateMousePos();
        // Names the base version to clear the calculated flag alone; the override would update the
        // mouse position a second time.
        TcxCustomGridCellViewInfo::BeforeRecalculation();
        CalculateParams();
    }
    Invalidate();
}

void TcxCustomGridViewCellViewInfo::BoundsCalculated() {
    // The cached bounds are dropped before HasPoint() below, so a hit test based on them sees the
    // new place. A cell laid out under a resting mouse becomes hot without a move, while a pressed
    // cell is left alone.
    TcxCustomGridCellViewInfo::BoundsCalculated();
    if (IsHotTrack() && CellState() != gcsPressed)
        SetState(HasPoint(viewInfo_->MousePos()) ? gcsHot : gcsNormal);
}

bool TcxCustomGridViewCellViewInfo::MouseMove(TcxCustomGridHitTest* hitTest, platform::TShiftState shift) {
    const bool handled = TcxCustomGridCellViewInfo::MouseMove(hitTest, shift);
    // Without a hit test the position kept by the view info is used.
    if (GetVisible() && HasHint()) UpdateHint(hitTest ? hitTest->HitPoint : viewInfo_->MousePos());
    return handled;
}

void TcxCustomGridViewCellViewInfo::GetHintTextRect(const TPoint& mousePos, TRect& r) {
    (void)mousePos;
    r = AlignedTextRect();
}

bool TcxCustomGridViewCellViewInfo::IsHintPoint(const TPoint& p) {
    TRect r;
    GetHintTextBounds(r);
    TRect area;
    GetHintAreaBounds(area);
    // An area without extent means no limit. Otherwise only the part of the text bounds inside it
    // brings up the hint.
    if (!RectHasNoArea(area)) IntersectRects(r, area, r);
    return platform::PtInRect(&r, p);
}

void TcxCustomGridViewCellViewInfo::GetHintInfo(const TPoint& mousePos, std::string& text, TRect& textRect,
                                                bool& isMultiLine) {
    text = GetHintText();
    GetHintTextRect(mousePos, textRect);
    isMultiLine = IsHintMultiLine();
}

// The output arguments are filled only when the result is true.
bool TcxCustomGridViewCellViewInfo::NeedsHint(const TPoint& mousePos, std::string& text, TRect& textRect,
                                              bool& isMultiLine) {
    if (GetHintText().empty() || !IsHintPoint(mousePos)) return false;
    if (HintOnlyWhenTextCut()) {
        const TRect area = TextAreaBounds();
        // Width counts only for a single line, as wrapped text grows in height instead.
        bool cut = TextHeight() > area.Height() || (!IsMultiLinePainting && TextWidth() > area.Width());
        if (!cut) {
            TRect visible;
            GetHintAreaBounds(visible);
            TRect aligned = AlignedTextRect();
            TRect inside;
            // Text that fits its cell can still be cut by the edge of the visible area. A text at
            // 10..90 with 0..60 visible leaves 10..60, which differs from the whole, so a hint is
            // due.
            cut = !RectHasNoArea(visible) && (!IntersectRects(aligned, visible, inside) || inside != aligned);
        }
        if (!cut) return false;
    }
    GetHintInfo(mousePos, text, textRect, isMultiLine);
    return true;
}

void TcxCustomGridViewCellViewInfo::UpdateHint(const TPoint& mousePos) {
    TcxCustomGridController* controller = viewInfo_->Controller();
    if (!controller) return;
    std::string text;
    TRect textRect;
    bool multiLine = false;
    if (!NeedsHint(mousePos, text, textRect, multiLine)) {
        // Moving on to a point that needs no hint takes down the one being shown.
        controller->HideHint();
        return;
    }
    TRect area;
    GetHintAreaBounds(area);
    TRect cut;
    // Text running past the area is trimmed to it. If the two do not overlap, the full text
    // rectangle is kept rather than an empty one.
    if (!RectHasNoArea(area) && IntersectRects(textRect, area, cut)) textRect = cut;
    // Built by the same steps as in IsHintPoint(), so the area handed to the controller matches
    // the points for which a hint is given.
    TRect pointArea;
    GetHintTextBounds(pointArea);
    if (!RectHasNoArea(area)) IntersectRects(pointArea, area, pointArea);
    controller->ShowHint(pointArea, textRect, this, ViewParams.Font, multiLine, text);
}

}  // namespace grid
