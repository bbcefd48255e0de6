// A band's header cell and its painter.
#include "ui/grid/banded/band_header_view_info.h"

#include "platform/forms/bitmap.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/banded/band.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_hit_tests.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/view/design_selector.h"
#include "ui/grid/view/view_info.h"

namespace grid {

// The cell owns neither header_ nor band_ and uses both without a null check. The band must
// outlive the cell, and a header that goes away has to be replaced through PrepareToBeLaidOutAgain
// before the cell is used again.
TcxGridBandHeaderViewInfo::TcxGridBandHeaderViewInfo(TcxGridBandedHeaderViewInfo* header, TcxGridBand* band)
    : Derive(header->BandedTableViewInfo()), header_(header), band_(band) {}

void TcxGridBandHeaderViewInfo::PrepareToBeLaidOutAgain(TcxGridBandedHeaderViewInfo* header) {
    // BandedView and BandViewInfo both go through header_, so a kept cell has to get the new
    // header before anything else is asked of it. The band stays, so a kept cell can only serve
    // the band it was made for.
    header_ = header;
    ReleaseKeptHeaderCell(this);
}

TcxGridBandedTableView* TcxGridBandHeaderViewInfo::BandedView() const { return header_->BandedTableViewInfo()->BandedView(); }

TcxGridBandViewInfo* TcxGridBandHeaderViewInfo::BandViewInfo() const {
    TcxGridBandsViewInfo* bands = header_->ExistingBandsViewInfo();
    // View infos from a calculation that is no longer current are not handed out. Callers must
    // expect null, as GetVisibleAreaBounds does.
    return bands && bands->IsCurrent() ? bands->ViewInfoOf(band_) : nullptr;
}

bool TcxGridBandHeaderViewInfo::IsDesignSelected() {
    if (!BandedView()->InDesignMode()) return false;
    TcxCustomGridController* controller = OwnerViewInfo()->Controller();
    // A missing controller or design controller counts as not selected, so the check also works
    // for a view that has neither.
    TcxGridViewDesignController* design = controller ? controller->DesignController() : nullptr;
    return design && design->IsObjectSelected(band_);
}

bool TcxGridBandHeaderViewInfo::IsPressed() {
    // Three sources are tried in turn: the cell's own state, the designer's selection and the band
    // held by the controller. A header can therefore be pressed while CellState says otherwise,
    // which is why the painter asks here before it looks at GetPaintState.
    if (CellState() == gcsPressed || IsDesignSelected()) return true;
    TcxGridBandedTableController* controller = BandedView()->BandedController();
    return controller && controller->PressedBand() == band_;
}

bool TcxGridBandHeaderViewInfo::IsHotTrack() {
    const foundation::TcxCustomLookAndFeelPainter* painter = OwnerViewInfo()->LookAndFeelPainter();
    return painter && painter->HeaderHotTracks();
}

int TcxGridBandHeaderViewInfo::GetPaintState() {
    const int state = CellState();
    // Only gcsHot is ever replaced. Without hot tracking it becomes gcsNormal, while a pressed
    // state passes through in every look.
    return state == gcsHot && !IsHotTrack() ? gcsNormal : state;
}

bool TcxGridBandHeaderViewInfo::HasHint() { return BandedView()->OptionsBehavior()->BandHeaderHints(); }

bool TcxGridBandHeaderViewInfo::HasCustomDraw() { return BandedView()->HasCustomDrawBandHeader(); }

bool TcxGridBandHeaderViewInfo::DoCustomDraw(foundation::TcxCanvas* canvas) {
    // Stays false when the view has no custom drawing for band headers, which tells the caller
    // that nothing was drawn here.
    bool done = false;
    if (HasCustomDraw()) BandedView()->DoCustomDrawBandHeader(canvas, this, done);
    return done;
}

std::string TcxGridBandHeaderViewInfo::GetText() { return band_->Caption(); }

platform::TAlignment TcxGridBandHeaderViewInfo::GetAlignmentHorz() { return band_->HeaderAlignmentHorz(); }

foundation::TcxAlignmentVert TcxGridBandHeaderViewInfo::GetAlignmentVert() { return band_->HeaderAlignmentVert(); }

foundation::TcxBorders TcxGridBandHeaderViewInfo::GetBorders() { return foundation::cxBordersAll; }

int TcxGridBandHeaderViewInfo::GetBorderWidth(unsigned border) {
    (void)border;
    const foundation::TcxCustomLookAndFeelPainter* painter = OwnerViewInfo()->LookAndFeelPainter();
    // Without a look-and-feel painter the frame still counts as 1 wide. The width is the same for
    // each side, so the argument is ignored.
    return painter ? painter->HeaderFrameWidth() : 1;
}

// A band header height option of 0 keeps the caption on a single line; any other value turns
// multi-line painting on.
bool TcxGridBandHeaderViewInfo::GetMultiLinePainting() { return BandedView()->OptionsView()->BandHeaderHeight() != 0; }

bool TcxGridBandHeaderViewInfo::GetShowEndEllipsis() { return BandedView()->OptionsView()->BandHeaderEndEllipsis(); }

// The band's own header style and event come first; with neither set they
// answer the view's band-header parameters for this band. Kept headers ask
// at every layout.
void TcxGridBandHeaderViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    TcxGridBandedTableView* view = BandedView();
    const bool handled = band_->Styles()->OnGetHeaderStyle() || view->Styles()->OnGetBandHeaderStyle();
    const void* painter = OwnerViewInfo()->LookAndFeelPainter();
    // Take and Keep get the same three values: whether a handler is set, the view's styles stamp
    // and the painter. A new input to the header's style must be added to both calls, or kept
    // parameters would be reused after it changed.
    if (keptParams_.Take(handled, view->StylesStamp(), painter, params)) return;
    band_->Styles()->GetHeaderParams(params);
    keptParams_.Keep(handled, view->StylesStamp(), painter, params);
}

platform::TBitmap* TcxGridBandHeaderViewInfo::GetBackgroundBitmap() {
    return BandedView()->BackgroundBitmaps()->GetBitmap(TcxGridBandedTableBackgroundBitmaps::bbBandHeader);
}

void TcxGridBandHeaderViewInfo::GetVisibleAreaBounds(platform::TRect& r) {
    TcxGridBandViewInfo* band = BandViewInfo();
    r = band ? band->VisibleArea() : platform::TRect{};
}

TcxCustomGridHitTestClass TcxGridBandHeaderViewInfo::GetHitTestClass() {
    return &TcxGridBandHeaderHitTest::StaticClass();
}

void TcxGridBandHeaderViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    Derive::InitHitTest(hitTest);
    // Only hit tests of the band family have a place for the band and its container kind; for
    // others the base's work is all that happens.
    if (auto* bandHit = dynamic_cast<TcxCustomGridBandHitTest*>(hitTest)) {
        bandHit->Band = band_;
        bandHit->BandContainerKind = bckHeader;
    }
}

TcxGridCellPainterClass TcxGridBandHeaderViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridBandHeaderPainter>;
}

// --- Painter -----------------------------------------------------------------------------

void TcxGridBandHeaderPainter::DrawContent() {
    TcxGridBandHeaderViewInfo* header = Header();
    const foundation::TcxCustomLookAndFeelPainter* painter = header->OwnerViewInfo()->LookAndFeelPainter();
    if (!painter) return;
    foundation::TcxButtonState state = foundation::cxbsNormal;
    // Pressed outranks the paint state because a designer selection or a band held by the
    // controller does not show in GetPaintState. Off the screen the state stays normal.
    if (OnScreen()) state = header->IsPressed() ? foundation::cxbsPressed : CellButtonState(header->GetPaintState());
    platform::TBitmap* bitmap = header->GetBackgroundBitmap();
    foundation::TcxDrawBackgroundEvent background;
    // With no bitmap, or an empty one, background stays an empty function. Otherwise it captures
    // the bitmap by pointer, so the bitmap has to live until PaintHeader is done.
    if (bitmap && !bitmap->Empty())
        background = [bitmap](foundation::TcxCanvas* canvas, const platform::TRect& r) {
            canvas->FillRectOrTile(r, bitmap);
            return true;
        };
    foundation::TcxCanvas* canvas = PaintCanvas();
    // Bounds, borders, alignment and text are taken as the cell holds them, while the end ellipsis
    // and the right-end flag are asked for at paint time. Parameters without a font fall back to
    // the font the canvas has now.
    painter->PaintHeader(canvas, header->CellBounds, header->TextAreaBounds(), 0, header->BorderSet, state,
                         header->HorzAlignment, header->VertAlignment, header->IsMultiLinePainting,
                         header->GetShowEndEllipsis(), header->DisplayText,
                         header->ViewParams.Font ? header->ViewParams.Font : canvas->CurrentFont(),
                         header->ViewParams.TextColor, header->ViewParams.Color, background,
                         header->Band()->IsAtRightEnd());
}

void TcxGridBandHeaderPainter::DrawPressed() {
    if (const foundation::TcxCustomLookAndFeelPainter* painter = Header()->OwnerViewInfo()->LookAndFeelPainter())
        painter->PaintHeaderPressed(PaintCanvas(), Header()->CellBounds);
}

void TcxGridBandHeaderPainter::DoPaint() {
    Derive::DoPaint();
    // The pressed look goes over what the base has painted, so it must follow it. The clipping
    // exclusion stays last, since DrawPressed still has to reach the cell's area.
    if (OnScreen() && Header()->IsPressed()) DrawPressed();
    ExcludeFromClipping();
}

}  // namespace grid
