// The view painter and the cell painter base.
#include "ui/grid/view/view_painter.h"

#include "platform/forms/graphics_objects.h"
#include "ui/editors/paint_utils.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/region.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/design_selector.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/view_info.h"

namespace grid {

using platform::TRect;

// --- View painter ------------------------------------------------------------------------

TcxCustomGridPainter::TcxCustomGridPainter(TcxCustomGridView* view) : Derive(view) {}

TcxCustomGridPainter::~TcxCustomGridPainter() = default;

foundation::TcxCanvas* TcxCustomGridPainter::Canvas() const {
    // During Paint this is the canvas passed in; at other times, or when null was passed, it is
    // the one of the view info's site.
    if (canvas_) return canvas_;
    TcxCustomGridViewInfo* viewInfo = PaintedViewInfo();
    return viewInfo ? viewInfo->Canvas() : nullptr;
}

TcxCustomGridViewInfo* TcxCustomGridPainter::PaintedViewInfo() const { return viewInfo_ ? viewInfo_ : ViewInfo(); }

void TcxCustomGridPainter::Paint(foundation::TcxCanvas* canvas, TcxCustomGridViewInfo* viewInfo) {
    canvas_ = canvas;
    viewInfo_ = viewInfo;
    // The canvas and view info given to Paint hold for this one call. The guard stands before the
    // check below, so that they are reset on the early return and on an exception too.
    struct Clear {
        TcxCustomGridPainter* painter;
        ~Clear() {
            painter->canvas_ = nullptr;
            painter->viewInfo_ = nullptr;
        }
    } clear{this};
    if (!Canvas() || !PaintedViewInfo()) return;
    TcxCustomGridController* controller = Controller();
    // The controller's calls enclose the whole pass: its BeforePaint runs before the clip region
    // is saved, its AfterPaint after the region is put back.
    if (controller) controller->BeforePaint();
    BeforePaint();
    PaintContent();
    AfterPaint();
    if (controller) controller->AfterPaint();
}

void TcxCustomGridPainter::BeforePaint() {
    // Cells may cut themselves out of the clipping as they are painted; AfterPaint undoes that
    // with this copy.
    savedClipRegion_ = Canvas()->CopyClipRegion();
    // Starts as the whole view. The content subtracts what it covers, and what is left over is
    // filled at the end.
    backgroundRegion_ = std::make_unique<foundation::TcxRegion>(PaintedViewInfo()->Bounds());
    // Drops a run that an earlier pass may have left behind, which would otherwise be cut out of
    // the new region.
    exclusionPending_ = false;
    if (TcxGridDesignSelectorViewInfo* selector = PaintedViewInfo()->DesignSelector()) selector->Paint(Canvas());
}

void TcxCustomGridPainter::AfterPaint() {
    // The background comes last and fills only what the content left free. It needs both the
    // region freed on the next line and the clipping as the cells left it.
    DrawBackground();
    backgroundRegion_.reset();
    // The saved region is handed over to the canvas with release(), unlike the background region,
    // which DrawBackground only lends with get().
    if (savedClipRegion_) Canvas()->ApplyClipRegion(savedClipRegion_.release(), foundation::roSet);
}

void TcxCustomGridPainter::DrawBackground() {
    if (!backgroundRegion_) return;
    // Without this the last run of rows would still be in the region and be painted over.
    TakeOutPendingExclusion();
    foundation::TcxCanvas* canvas = Canvas();
    TcxCustomGridViewInfo* viewInfo = PaintedViewInfo();
    if (platform::TBitmap* bitmap = viewInfo->GetBackgroundBitmap()) {
        // The push and pop keep the narrowed clipping to this one fill.
        canvas->PushClipRegion();
        canvas->ApplyClipRegion(backgroundRegion_.get(), foundation::roIntersect, true, false);
        canvas->FillRectOrTile(viewInfo->Bounds(), bitmap);
        canvas->PopClipRegion();
    } else {
        canvas->FillRegion(backgroundRegion_.get(), viewInfo->GetBackgroundColor());
    }
}

foundation::TcxRegion* TcxCustomGridPainter::BackgroundRegion() {
    // The waiting run is cut first, so the caller sees everything excluded so far. The region
    // stays the painter's and is gone after AfterPaint.
    TakeOutPendingExclusion();
    return backgroundRegion_.get();
}

// The rows of a page come one below the other, each as wide as the last:
// a run of them costs the region one cut instead of one a row.
void TcxCustomGridPainter::ExcludeFromBackground(const TRect& r) {
    if (!backgroundRegion_) return;
    TRect& run = pendingExclusion_;
    const bool area = r.Bottom > r.Top && r.Right > r.Left;
    // Rows at 0 to 24 and 24 to 48 with the same left and right become one run of 0 to 48. A gap,
    // an overlap or another width ends the run.
    if (area && exclusionPending_ && r.Left == run.Left && r.Right == run.Right && r.Top == run.Bottom) {
        run.Bottom = r.Bottom;
        return;
    }
    // The old run must be cut before its place is taken by the new one below.
    TakeOutPendingExclusion();
    // An empty or inverted rectangle cannot carry on a run, so it goes straight to the region and
    // leaves no run waiting.
    if (!area) {
        backgroundRegion_->CombineWithRect(r, foundation::roSubtract);
        return;
    }
    run = r;
    exclusionPending_ = true;
}

void TcxCustomGridPainter::TakeOutPendingExclusion() {
    if (!exclusionPending_ || !backgroundRegion_) return;
    exclusionPending_ = false;
    backgroundRegion_->CombineWithRect(pendingExclusion_, foundation::roSubtract);
}

void TcxCustomGridPainter::DrawFocusRect(const TRect& r, bool hideFocusRect) {
    foundation::TcxCanvas* canvas = Canvas();
    // With input focus the view shows a focus frame; without it, a solid inverted line one pixel
    // wide, unless the caller wants that hidden.
    if (OwnerView()->HasInputFocus()) {
        canvas->DrawFocusFrame(r);
    } else if (!hideFocusRect) {
        canvas->InvertRect({r.Left, r.Top, r.Right, r.Top + 1});
        canvas->InvertRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
        // The sides leave out the top and bottom rows, since a corner inverted twice would look
        // untouched. For (0, 0, 10, 5) the top line takes row 0, the bottom line row 4 and the
        // sides rows 1 to 3.
        canvas->InvertRect({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
        canvas->InvertRect({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
    }
}

void TcxCustomGridPainter::Invalidate() {
    if (TcxGridSite* site = Site()) site->Invalidate();
}

void TcxCustomGridPainter::InvalidateRect(const TRect& rect) {
    if (TcxGridSite* site = Site()) site->InvalidateArea(rect, false);
}

void TcxCustomGridPainter::InvalidateRegion(foundation::TcxRegion* region) {
    if (TcxGridSite* site = Site()) site->InvalidateRegion(region, false);
}

// --- Cell painter ------------------------------------------------------------------------

TcxCustomGridCellPainter::TcxCustomGridCellPainter(foundation::TcxCanvas* canvas, TcxCustomGridCellViewInfo* cell)
    : canvas_(canvas), cell_(cell) {}

void TcxCustomGridCellPainter::DrawFocusRect() {
    if (CanDrawFocusRect()) DrawFocusRectIfNeeded(canvas_, cell_);
}

void TcxCustomGridCellPainter::DrawFocusRectOf(foundation::TcxCanvas* canvas, TcxCustomGridCellViewInfo* cell) {
    TRect r;
    cell->GetFocusRect(r);
    canvas->DrawWideFocusFrame(r, cell->GetFocusRectWidth());
}

void TcxCustomGridCellPainter::DrawFocusRectIfNeeded(foundation::TcxCanvas* canvas, TcxCustomGridCellViewInfo* cell) {
    // A cell painted onto some other canvas than its own gets no focus rectangle.
    if (cell->HasFocusRect() && canvas == cell->GetCanvas()) DrawFocusRectOf(canvas, cell);
}

// What is drawn later with this clipping leaves the cell alone, the view's background included;
// the view painter restores the clipping in AfterPaint.
void TcxCustomGridCellPainter::ExcludeFromClipping() { canvas_->CutClipRect(cell_->CellBounds); }

void TcxCustomGridCellPainter::DrawBackground() { DrawBackgroundRect(cell_->ClientBounds()); }

void TcxCustomGridCellPainter::DrawBackgroundRect(const TRect& r) {
    if (cell_->HasBackgroundBitmap())
        DrawBackgroundBitmap(canvas_, r);
    else
        canvas_->FillWithColor(r, cell_->ViewParams.Color);
}

bool TcxCustomGridCellPainter::DrawBackgroundBitmap(foundation::TcxCanvas* canvas, const TRect& r) {
    platform::TBitmap* bitmap = cell_->GetBackgroundBitmap();
    if (!bitmap) return false;
    canvas->FillRectOrTile(r, bitmap);
    return true;
}

void TcxCustomGridCellPainter::DrawBorder(unsigned border) {
    TRect r;
    cell_->GetBorderBounds(border, r);
    // The cells' fills and their lines come by turns: the lines leave the
    // canvas's brush to the cells.
    editors::cxFillRectKeepingBrush(canvas_, r, cell_->GetBorderColor(border));
}

void TcxCustomGridCellPainter::DrawBorders() {
    // BorderSet is a set of bits, one for each side. The order matters where lines overlap: right
    // and bottom are drawn over left and top.
    for (unsigned border : {foundation::bLeft, foundation::bTop, foundation::bRight, foundation::bBottom})
        if (cell_->BorderSet & border) DrawBorder(border);
}

void TcxCustomGridCellPainter::DrawContent() {
    // A custom background that reports success replaces the standard fill; the text is drawn in
    // either case.
    if (cell_->NeedsBackground() && !cell_->CustomDrawBackground(canvas_)) DrawBackground();
    DrawText();
}

void TcxCustomGridCellPainter::DrawText() {
    const std::string text = cell_->GetTextForPainting();
    // A cell without text leaves before the font, the colour and the brush are touched.
    if (text.empty()) return;
    if (cell_->ViewParams.Font) canvas_->AssignFont(cell_->ViewParams.Font);
    canvas_->SetFontColor(cell_->ViewParams.TextColor);
    // The text is drawn on a transparent background whatever the brush: the
    // brush needs no clear style around it, only a solid one without a
    // bitmap after it, as the fills that follow expect.
    BeforeDrawText();
    canvas_->DrawTextInRect(text, cell_->TextAreaBounds(), cell_->GetTextAttributes(true));
    AfterDrawText();
    platform::TBrush* brush = canvas_->CurrentBrush();
    // The style is set only when the text drawing left the brush other than solid or with a
    // bitmap; for the usual cell nothing changes.
    if (brush->Style() != platform::bsSolid || brush->Bitmap()) brush->SetStyle(platform::bsSolid);
}

bool TcxCustomGridCellPainter::IsVisible() {
    TRect r;
    cell_->GetPaintBounds(r);
    // A cell not laid out yet counts as invisible, whatever its bounds say.
    return cell_->IsCalculated && canvas_->IsRectVisible(r);
}

void TcxCustomGridCellPainter::DoPaint() {
    // Custom drawing may change the cell's ViewParams for this one painting. The inner block puts
    // them back, also on an exception, before the borders are drawn.
    const foundation::TcxStyleParams saved = cell_->ViewParams;
    struct Restore {
        TcxCustomGridCellViewInfo* cell;
        foundation::TcxStyleParams params;
        ~Restore() { cell->ViewParams = params; }
    };
    {
        Restore restore{cell_, saved};
        // Custom drawing that returns true replaces background and text together, but the borders
        // are still drawn.
        if (!cell_->CustomDraw(canvas_)) DrawContent();
    }
    DrawBorders();
}

void TcxCustomGridCellPainter::PaintAll(bool inSight) {
    // With inSight the caller vouches that the cell is in view and the test against the clipping
    // is saved; the cell must still have been calculated.
    if (inSight ? !cell_->IsCalculated : !IsVisible()) return;
    BeforePainting();
    DoPaint();
    DrawFocusRect();
    // Has to be last: once the cell is cut out of the clipping, neither its borders nor its focus
    // rectangle could be drawn.
    if (ExcludeFromClipRect()) ExcludeFromClipping();
}

}  // namespace grid
