// The banded view's layout on its grid.
#include "ui/grid/banded/banded_view_info.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/forms/graphics_objects.h"
#include "ui/data/controller/data_summary.h"
#include "ui/editors/edit_properties.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/banded/band_header_view_info.h"
#include "ui/grid/banded/banded_cells_area.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_hit_tests.h"
#include "ui/grid/banded/banded_indicator.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_painters.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using platform::TRect;

// --- View info ---------------------------------------------------------------------------

TcxGridBandedTableViewInfo::~TcxGridBandedTableViewInfo() = default;

// The cast is unchecked, so this view info must belong to a banded view; the header's and rows'
// code reach their bands and options through it.
TcxGridBandedTableView* TcxGridBandedTableViewInfo::BandedView() const {
    return static_cast<TcxGridBandedTableView*>(OwnerView());
}

// Null while the view has no header view info, which CalculateDataWidth allows for.
TcxGridBandedHeaderViewInfo* TcxGridBandedTableViewInfo::BandedHeaderViewInfo() const {
    return static_cast<TcxGridBandedHeaderViewInfo*>(HeaderViewInfo());
}

// Null when there is no column, when the column is in no band, when the bands are not laid out
// yet, or when their layout is out of date. Callers must be ready for null at each of these
// moments and fall back to the plain scroll area or to no limit.
TcxGridBandViewInfo* TcxGridBandedTableViewInfo::BandViewInfoOf(const TcxGridBandedColumn* column) const {
    TcxGridBandsViewInfo* bands = BandsViewInfo();
    TcxGridBand* band = column ? column->Position()->Band() : nullptr;
    return bands && band && bands->IsCurrent() ? bands->ViewInfoOf(band) : nullptr;
}

// A record's lines are asked for by every cell: the bands of the
// calculation keep the count.
int TcxGridBandedTableViewInfo::LineCount() const {
    // The live count of the view stands in until a current layout exists, so the method can be
    // asked before the header is calculated.
    TcxGridBandsViewInfo* bands = BandsViewInfo();
    return bands && bands->IsCurrent() ? bands->LineCount() : BandedView()->LineCount();
}

// More than looks depends on this: the extent of the header, whether headers out of sight are laid
// out, whether an empty view can be shifted, and whether group summaries can be laid out by
// column.
bool TcxGridBandedTableViewInfo::HasVisibleFixedBands() const {
    TcxGridBands* bands = BandedView()->Bands();
    return bands->RootLeftFixedCount() > 0 || bands->RootRightFixedCount() > 0;
}

bool TcxGridBandedTableViewInfo::HasVisibleLeftFixedBands() const {
    return BandedView()->Bands()->RootLeftFixedCount() > 0;
}

// The scroll area narrowed sideways to the column's band; top and bottom stay those of the scroll
// area. Without a band layout the whole scroll area is given.
void TcxGridBandedTableViewInfo::GetColumnVisibleArea(const TcxGridBandedColumn* column, TRect& r) const {
    r = const_cast<TcxGridBandedTableViewInfo*>(this)->HorizontalScrollArea();
    TcxGridBandViewInfo* band = BandViewInfoOf(column);
    if (!band) return;
    const TRect area = band->VisibleArea();
    r.Left = std::max(r.Left, area.Left);
    // The right side is held at or beyond the left, so a band scrolled out of sight gives an empty
    // area and not a negative width. With a scroll area of 0 to 500 and a band at 520 to 600, left
    // becomes 520 and right max(min(500, 600), 520) = 520.
    r.Right = std::max(std::min(r.Right, area.Right), r.Left);
}

// Finds the column through its visible row and its place in that row. On false, r is left
// untouched. The column must not be null, although BandViewInfoOf would accept that.
bool TcxGridBandedTableViewInfo::GetColumnHeaderBounds(const TcxGridBandedColumn* column, TRect& r) const {
    TcxGridBandViewInfo* band = BandViewInfoOf(column);
    TcxGridBandRowsViewInfo* rows = band ? band->RowsViewInfo() : nullptr;
    const int row = column->Position()->VisibleRowIndex();
    if (!rows || row < 0 || row >= rows->Count()) return false;
    TcxGridBandRowViewInfo* bandRow = rows->Items(row);
    const int col = column->Position()->VisibleColIndex();
    // The last test compares the column itself: its present position may point at a place in the
    // layout that holds another column.
    if (col < 0 || col >= bandRow->ColumnHeaderCount() || bandRow->ColumnHeaders(col) != column) return false;
    r = bandRow->ColumnHeaderBounds(col);
    return true;
}

TcxGridHeaderViewInfo* TcxGridBandedTableViewInfo::CreateHeaderViewInfo() {
    return new TcxGridBandedHeaderViewInfo(this);
}

TcxGridFooterViewInfo* TcxGridBandedTableViewInfo::CreateFooterViewInfo() {
    return new TcxGridBandedFooterViewInfo(this);
}

TcxGridIndicatorViewInfo* TcxGridBandedTableViewInfo::CreateIndicatorViewInfo() {
    return new TcxGridBandedIndicatorViewInfo(this);
}

TcxGridRecordsViewInfoClass TcxGridBandedTableViewInfo::GetRecordsViewInfoClass() {
    return &CreateRecordsViewInfo<TcxGridBandedRowsViewInfo>;
}

// The width comes from the bands, not from a sum over the column headers. Asking may itself create
// the band layout, because the header makes it on first use. No header gives 0.
int TcxGridBandedTableViewInfo::CalculateDataWidth() {
    TcxGridBandedHeaderViewInfo* header = BandedHeaderViewInfo();
    return header ? std::max(header->BandsViewInfo()->TotalWidth(), 0) : 0;
}

// Features that size or sum one line of cells work only when a record is
// one line high (and, for group summaries, one row without fixed bands).
bool TcxGridBandedTableViewInfo::IsSingleRowLayout() {
    return Derive::IsSingleRowLayout() && LineCount() <= 1;
}

bool TcxGridBandedTableViewInfo::SupportsGroupSummaryLayout() {
    return Derive::SupportsGroupSummaryLayout() && BandedView()->Bands()->VisibleRowCount() <= 1 &&
           !HasVisibleFixedBands();
}

// Unlike the group summary layout above, this does not depend on fixed bands, just on the bands
// standing in one row.
bool TcxGridBandedTableViewInfo::SupportsMultiSummaries() {
    return Derive::SupportsMultiSummaries() && BandedView()->Bands()->VisibleRowCount() <= 1;
}

// An index outside the visible columns gives null, so callers need no range check of their own.
TcxGridBandedColumn* TcxGridBandedTableViewInfo::VisibleBandedColumn(int index) const {
    TcxGridBandedTableView* view = BandedView();
    return index >= 0 && index < view->VisibleColumnTotal() ? view->VisibleBandedColumn(index) : nullptr;
}

// Every cell of every record asks: the bands of the calculation keep the
// line count and the lines of each column.
bool TcxGridBandedTableViewInfo::GetCellLines(int columnIndex, int& lineCount, TcxGridBandedCellLines& lines) const {
    TcxGridBandsViewInfo* bands = BandsViewInfo();
    // lineCount is set on each path, lines just when the answer is true. True implies a line count
    // above 1, and the callers that divide by lineCount rely on that. False means the cell takes
    // the full height of the row.
    if (bands && bands->IsCurrent()) {
        lineCount = bands->LineCount();
        const TcxGridBandedCellLines* known = lineCount > 1 ? bands->CellLinesOf(columnIndex) : nullptr;
        if (known) lines = *known;
        return known != nullptr;
    }
    lineCount = BandedView()->LineCount();
    TcxGridBandedColumn* column = lineCount > 1 ? VisibleBandedColumn(columnIndex) : nullptr;
    if (!column) return false;
    TcxGridBandRow* row = column->Position()->Row();
    lines = {row ? row->LineOffset() : 0, column->Position()->LineCount()};
    return true;
}

// The row height is shared out evenly in whole pixels, and the column takes as many shares as it
// has lines. A row of 50 with 3 lines gives 50 / 3 = 16 a line, so a column of two lines is sized
// from 2 and 16, and the 2 pixels left over go to no cell.
int TcxGridBandedTableViewInfo::GetCellHeight(int columnIndex, int rowHeight) {
    int lineCount = 1;
    TcxGridBandedCellLines lines;
    if (!GetCellLines(columnIndex, lineCount, lines)) return rowHeight;
    return SaturatedHeight(lines.Count, rowHeight / lineCount);
}

int TcxGridBandedTableViewInfo::GetCellTopOffset(int columnIndex, int rowHeight) {
    int lineCount = 1;
    TcxGridBandedCellLines lines;
    if (!GetCellLines(columnIndex, lineCount, lines)) return 0;
    return SaturatedHeight(lines.Offset, rowHeight / lineCount);
}

// With fixed bands and no records the answer is no before the base is asked, so the layout is not
// simply shifted.
bool TcxGridBandedTableViewInfo::CanOffset(int recordCount, int dx, int dy) {
    if (recordCount == 0 && HasVisibleFixedBands()) return false;
    return Derive::CanOffset(recordCount, dx, dy);
}

// The bands popup counts as well as those the base knows. The controller can be null while the
// view is being built or taken down, and HasBandsPopup is asked before the popup is used.
bool TcxGridBandedTableViewInfo::MayHavePopupToAdopt() {
    if (Derive::MayHavePopupToAdopt()) return true;
    TcxGridBandedTableController* controller = BandedView()->BandedController();
    return controller && controller->HasBandsPopup() && controller->BandsPopup()->IsShown();
}

// --- Column headers ----------------------------------------------------------------------

TcxGridBandedColumn* TcxGridBandedColumnHeaderViewInfo::BandedColumn() const {
    return static_cast<TcxGridBandedColumn*>(Column());
}

// Every header placed asks: its band's area is known then.
void TcxGridBandedColumnHeaderViewInfo::GetVisibleAreaBounds(TRect& r) {
    // While CalculateItems places the headers of this column's band, the area is already at hand.
    // At other times it is worked out from the band layout, with the same result.
    if (static_cast<TcxGridBandedHeaderViewInfo*>(Container())->PlacingAreaOf(BandedColumn(), r)) return;
    static_cast<TcxGridBandedTableViewInfo*>(Container()->TableViewInfo())->GetColumnVisibleArea(BandedColumn(), r);
}

// Both comparisons are strict, so a header that merely touches the area is not shown: one from 100
// to 150 beside an area that begins at 150 fails on 150 < 150.
void TcxGridBandedColumnHeaderViewInfo::CalculateVisible(int left, int width) {
    TRect area;
    GetVisibleAreaBounds(area);
    Shown = left < area.Right && area.Left < left + width;
}

// TcxGridBandedHeaderViewInfo::IsItemMultiLinePainting applies the same line count rule from the
// header's side; change the two together.
bool TcxGridBandedColumnHeaderViewInfo::GetMultiLinePainting() {
    return Derive::GetMultiLinePainting() || BandedColumn()->Position()->LineCount() > 1;
}

// How wide the header may become within its band. INT_MAX / 2 stands for no limit and leaves
// callers room to add to it without overflow. It is given when the column has no band, when the
// band has neither a width of its own nor a width owner, or when the column's row is not in the
// current layout.
int TcxGridBandedColumnHeaderViewInfo::GetMaxWidth() {
    TcxGridBandedColumn* column = BandedColumn();
    TcxGridBand* band = column->Position()->Band();
    auto* viewInfo = static_cast<TcxGridBandedTableViewInfo*>(Container()->TableViewInfo());
    TcxGridBandViewInfo* bandInfo = viewInfo->BandViewInfoOf(column);
    const int visibleRow = column->Position()->VisibleRowIndex();
    TcxGridBandRowsViewInfo* rows = bandInfo ? bandInfo->RowsViewInfo() : nullptr;
    if (!band || (band->Width() == 0 && !band->HasWidthOwner()) || !rows || visibleRow < 0 ||
        visibleRow >= rows->Count())
        return INT_MAX / 2;
    TcxGridBandRowViewInfo* row = rows->Items(visibleRow);
    const int own = column->Position()->VisibleColIndex();
    const bool last = own == row->ColumnHeaderCount() - 1;
    // A band with a width of its own limits the column to the width of the row as laid out;
    // otherwise the limit is the widest content the band may have.
    int available = band->Width() != 0 ? row->Width() : bandInfo->MaxContentWidth();
    // INT_MAX means unlimited and must be caught before the subtraction below, which would turn it
    // into an ordinary large number.
    if (available == INT_MAX) return INT_MAX / 2;
    for (int i = 0; i < row->ColumnHeaderCount(); ++i) {
        if (i == own) continue;
        // Columns to the left keep their present width and those to the right can shrink to their
        // minimum. The last column has nothing to its right, so the others are then all counted at
        // their minimum. In a row of 400 with columns of 150, 150 and 100 and minimums of 20, the
        // second may grow to 400 - 150 - 20 = 230, the last to 400 - 20 - 20 = 360.
        available -= (i < own && !last) ? row->ColumnHeaderWidth(i) : row->ColumnHeaders(i)->MinWidth();
    }
    // When the neighbours leave less than the header's own minimum, the minimum wins, so the range
    // stays valid.
    return std::max(available, GetMinWidth());
}

// --- Kept measures -----------------------------------------------------------------------

void TcxGridBandedKeptMeasure::Source::Start(const void* canvasOf, unsigned long long stamp) {
    // Begins a new reading and drops the old one, so it must come before anything is added.
    // Clearing the lists keeps their storage, which matters because a reading is taken at each
    // layout.
    canvas = canvasOf;
    stylesStamp = stamp;
    objects.clear();
    numbers.clear();
    fontNames.clear();
}

// Describes the font by its values, not its address, so a font object changed in place reads
// differently. Five numbers and a name go in for a font; a missing font leaves a single -1 and no
// name.
void TcxGridBandedKeptMeasure::Source::AddFont(platform::TFont* font) {
    if (!font) {
        numbers.push_back(-1);
        return;
    }
    numbers.insert(numbers.end(), {static_cast<long long>(font->Height()), static_cast<long long>(font->Style()),
                                   static_cast<long long>(font->Charset()), static_cast<long long>(font->Pitch()),
                                   static_cast<long long>(font->PixelsPerInch())});
    fontNames.push_back(font->Name());
}

// --- Header ------------------------------------------------------------------------------

TcxGridBandedHeaderViewInfo::TcxGridBandedHeaderViewInfo(TcxGridBandedTableViewInfo* viewInfo)
    : Derive(viewInfo), viewInfo_(viewInfo) {}

TcxGridBandedHeaderViewInfo::~TcxGridBandedHeaderViewInfo() = default;

// Makes the band layout on first use. Its parameters, such as the scroll position and client
// width, are read at that moment and then stand until ReleaseCells gives the layout away; later
// calls return the same object without reading them again.
TcxGridBandsViewInfo* TcxGridBandedHeaderViewInfo::BandsViewInfo() {
    if (bands_) return bands_.get();
    TcxGridBandedTableView* view = viewInfo_->BandedView();
    TRect area;
    viewInfo_->GetRecordsAreaBounds(area);
    TcxGridBandsLayoutParams params;
    // Top and bottom are equal on purpose: the height is not known yet and follows from this
    // layout's TotalHeight. CalculateItems sets the real bounds.
    params.Bounds = {area.Left, area.Top, area.Right, area.Top};
    params.ClientWidth = std::max(area.Width(), 0);
    params.LeftPos = viewInfo_->LeftPos();
    params.ColumnHeaderLineHeight = ItemHeight();
    foundation::TcxStyleParams style;
    // The style is asked for without a band, so one text height serves the headers of all bands.
    view->Styles()->GetBandHeaderParams(nullptr, style);
    foundation::TcxCanvas* canvas = viewInfo_->Canvas();
    // As any cell's text: two pixels of room above and below.
    if (canvas)
        params.BandHeaderTextHeight = (style.Font ? canvas->FontHeight(style.Font) : canvas->HeightOfText("Qq")) + 4;
    const foundation::TcxCustomLookAndFeelPainter* painter = viewInfo_->LookAndFeelPainter();
    // Without a painter the border counts as one pixel.
    params.HeaderBorderWidth = painter ? painter->HeaderFrameWidth() : 1;
    params.LevelIndentWidth = viewInfo_->GetLevelIndentWidth();
    // KeptBandsViewInfo is a slot in the view info, where the previous header left its layout.
    // Moving from it empties the slot, so two headers never share one layout.
    bands_ = std::move(viewInfo_->KeptBandsViewInfo());
    if (bands_)
        bands_->Renew(params);
    else
        bands_ = std::make_unique<TcxGridBandsViewInfo>(view, params);
    return bands_.get();
}

int TcxGridBandedHeaderViewInfo::LineCount() { return BandsViewInfo()->LineCount(); }

int TcxGridBandedHeaderViewInfo::RowCount() { return BandsViewInfo()->RowCount(); }

// bandHeaders_ is indexed by the band's visible index, which holds just as long as the layout is
// current; after a change the index could name another band's cell. Also null while band headers
// are hidden, since the list is then empty.
TcxGridBandHeaderViewInfo* TcxGridBandedHeaderViewInfo::BandHeaderOf(const TcxGridBand* band) const {
    if (!bands_ || !bands_->IsCurrent()) return nullptr;
    const int index = bands_->Bands()->IndexOfVisible(band);
    return index >= 0 && index < static_cast<int>(bandHeaders_.size()) ? bandHeaders_[static_cast<std::size_t>(index)].get()
                                                                        : nullptr;
}

// True just while CalculateItems is placing the headers of this very band; otherwise r is left as
// it was. It saves finding the band's view info again for each header.
bool TcxGridBandedHeaderViewInfo::PlacingAreaOf(const TcxGridBandedColumn* column, TRect& r) const {
    if (!placingBand_ || column->Position()->Band() != placingBand_) return false;
    r = placingArea_;
    return true;
}

TcxGridColumnHeaderViewInfo* TcxGridBandedHeaderViewInfo::CreateItem(int index) {
    return new TcxGridBandedColumnHeaderViewInfo(this, GetColumn(index));
}

// Hands on what the next header can reuse. The band header cells go into cells.bands in visible
// order, which CalculateItems needs to match them by index, and the band layout goes back to the
// slot BandsViewInfo takes it from. Afterwards this header holds neither.
TcxGridHeaderCells TcxGridBandedHeaderViewInfo::ReleaseCells() {
    TcxGridHeaderCells cells = Derive::ReleaseCells();
    for (std::unique_ptr<TcxGridBandHeaderViewInfo>& cell : bandHeaders_) cells.bands.emplace_back(cell.release());
    bandHeaders_.clear();
    if (bands_) viewInfo_->KeptBandsViewInfo() = std::move(bands_);
    return cells;
}

// The other half of ReleaseCells, which puts nothing but band header cells into cells.bands, so
// the cast holds. The cells wait in keptBandHeaders_ for the next CalculateItems. The base gets
// the rest, with the pointers in cells.bands already null.
void TcxGridBandedHeaderViewInfo::TakeCells(TcxGridHeaderCells cells) {
    keptBandHeaders_.clear();
    for (std::unique_ptr<TcxCustomGridViewCellViewInfo>& cell : cells.bands)
        keptBandHeaders_.emplace_back(static_cast<TcxGridBandHeaderViewInfo*>(cell.release()));
    Derive::TakeCells(std::move(cells));
}

// The base knows neighbours for a single line of headers; band rows add those above and below. In
// a band of three visible rows, the headers of the first get a bottom neighbour, those of the
// second both, those of the third a top one.
foundation::TcxBorders TcxGridBandedHeaderViewInfo::GetColumnNeighbors(TcxGridColumn* column) {
    foundation::TcxBorders neighbors = Derive::GetColumnNeighbors(column);
    if (TcxGridBandRow* row = static_cast<TcxGridBandedColumn*>(column)->Position()->Row()) {
        if (row->VisibleIndex() > 0) neighbors |= foundation::bTop;
        if (!row->IsLast()) neighbors |= foundation::bBottom;
    }
    return neighbors;
}

void TcxGridBandedHeaderViewInfo::GetItemAreaBounds(TcxGridColumnHeaderViewInfo* item, TRect& r) {
    viewInfo_->GetColumnVisibleArea(static_cast<TcxGridBandedColumn*>(item->Column()), r);
}

bool TcxGridBandedHeaderViewInfo::IsItemMultiLinePainting(TcxGridColumnHeaderViewInfo* item) {
    return Derive::IsItemMultiLinePainting(item) ||
           static_cast<TcxGridBandedColumn*>(item->Column())->Position()->LineCount() > 1;
}

// A height set by the user of the view holds for a header of one line. From two lines on it is
// ignored and the height is measured.
bool TcxGridBandedHeaderViewInfo::IsHeightAssigned() {
    return Derive::IsHeightAssigned() && viewInfo_->LineCount() < 2;
}

int TcxGridBandedHeaderViewInfo::CalculateItemHeight() {
    if (IsHeightAssigned()) return Derive::CalculateItemHeight();
    // The widths must be known before measuring, because a multi-line header wraps its text within
    // its width.
    CalculateColumnWidths();
    TcxGridBandedKeptMeasure& kept = viewInfo_->KeptHeaderItemHeight();
    // The height of wrapped text depends on column widths, which the reading does not contain, so
    // it is measured each time. The -1 drops the kept height, so that a later layout cannot take
    // up an old one.
    if (IsItemMultiLine() || !ReadItemHeightSource(kept.read)) {
        kept.height = -1;
        return MeasureItemHeight();
    }
    // The measuring is passed as a function, so that Take can leave it out while the reading is
    // the same as the one the kept height came from.
    return kept.Take([this] { return MeasureItemHeight(); });
}

// False when the height is not kept: a header without a font measures
// with whatever the canvas holds; and headers whose style a handler
// decides are measured as before, the handler asked once per header.
// Each header adds its canvas and font; each font is described once, at
// its first header: the headers of a view mostly share one.
bool TcxGridBandedHeaderViewInfo::ReadItemHeightSource(TcxGridBandedKeptMeasure::Source& source) {
    TcxGridBandedTableView* view = viewInfo_->BandedView();
    if (view->Styles()->OnGetHeaderStyle()) return false;
    source.Start(viewInfo_->Canvas(), view->StylesStamp());
    source.objects.push_back(viewInfo_->LookAndFeelPainter());
    platform::TFont* lastFont = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TcxGridColumnHeaderViewInfo* item = Items(i);
        if (item->Column()->Styles()->OnGetHeaderStyle()) return false;
        foundation::TcxStyleParams params;
        item->GetViewParams(params);
        if (!params.Font) return false;
        // Must be worked out before the insert below, or each font would find itself and none
        // would be described. The last font is tried first because it usually repeats.
        const bool described = params.Font == lastFont ||
                               std::find(source.objects.begin(), source.objects.end(), params.Font) != source.objects.end();
        // The canvas and font go in for each header, described or not, so a changed number or
        // order of headers alters the reading too.
        source.objects.insert(source.objects.end(), {item->GetCanvas(), params.Font});
        if (!described) source.AddFont(params.Font);
        lastFont = params.Font;
    }
    return true;
}

// The tallest header decides the height. One-line headers are grouped by font and canvas, so
// thirty headers that share a font measure it once; wrapped headers have to be laid out one by
// one.
int TcxGridBandedHeaderViewInfo::MeasureItemHeight() {
    struct Measured {
        platform::TFont* font;
        foundation::TcxCanvas* canvas;
        int height;
    };
    std::vector<Measured> measured;
    int height = 0;
    for (int i = 0; i < Count(); ++i) {
        TcxGridColumnHeaderViewInfo* item = Items(i);
        // Fills ViewParams, from which the font is read next.
        item->CalculateParams();
        platform::TFont* font = item->ViewParams.Font;
        foundation::TcxCanvas* canvas = item->GetCanvas();
        // Without a font of its own a header measures with the canvas's
        // current one, which the order of measuring decides.
        if (!font || !canvas) return Derive::CalculateItemHeight();
        if (item->IsMultiLine) {
            // A box 10000 high leaves the wrapped text as much room as it needs; the height then
            // comes from the text. This marks the header as calculated at a place that is not its
            // own, and CalculateItems puts that right.
            item->Calculate(0, 0, item->CalculateWidth(), 10000);
            height = std::max(height, item->GetTextBasedHeight());
            continue;
        }
        auto known = std::find_if(measured.begin(), measured.end(),
                                  [&](const Measured& m) { return m.font == font && m.canvas == canvas; });
        if (known == measured.end()) known = measured.insert(measured.end(), {font, canvas, canvas->FontHeight(font)});
        height = std::max(height, item->GetHeightForTextHeight(known->height));
    }
    // With no headers to measure, the general height of a column container is used, so that the
    // lines do not collapse to zero.
    return height > 0 ? height : TcxGridColumnContainerViewInfo::CalculateItemHeight();
}

// The header area stays as long as either band headers or column headers are wanted;
// CalculateItems settles which of the two are shown.
bool TcxGridBandedHeaderViewInfo::GetVisible() {
    TcxGridBandedTableOptionsView* options = viewInfo_->BandedView()->OptionsView();
    return options->BandHeaders() || options->Header();
}

int TcxGridBandedHeaderViewInfo::CalculateHeight() { return BandsViewInfo()->TotalHeight(); }

int TcxGridBandedHeaderViewInfo::CalculateWidth() { return BandsViewInfo()->TotalWidth(); }

// The strip the bands take up. Without left fixed bands the whole strip moves with the scroll
// position; with them it stays at the left edge. Fixed bands on either side also limit it to the
// client width. For a client area of 0 to 500, a total of 800 and a scroll position of 100, it
// runs from -100 to 700 with no fixed bands, from 0 to 500 with left ones, and from -100 to 500
// with right ones alone.
TRect TcxGridBandedHeaderViewInfo::BandsBounds(int top, int height) {
    TRect area;
    viewInfo_->GetRecordsAreaBounds(area);
    const int total = BandsViewInfo()->TotalWidth();
    const int left = area.Left - (viewInfo_->HasVisibleLeftFixedBands() ? 0 : viewInfo_->LeftPos());
    const int right = viewInfo_->HasVisibleFixedBands() ? area.Left + std::min(total, std::max(area.Width(), 0))
                                                        : left + total;
    return {left, top, std::max(right, left), top + height};
}

// Just the sides are replaced by those of the bands; top and bottom stay as the base has them.
void TcxGridBandedHeaderViewInfo::GetBoundsInView(TRect& r) {
    Derive::GetBoundsInView(r);
    const TRect bands = BandsBounds(r.Top, r.Height());
    r.Left = bands.Left;
    r.Right = bands.Right;
}

// Every column header goes where its band row puts it; the data cells
// take their places from them.
void TcxGridBandedHeaderViewInfo::CalculateItems() {
    TRect area;
    viewInfo_->GetRecordsAreaBounds(area);
    const bool visible = GetVisible();
    TcxGridBandsViewInfo* bands = BandsViewInfo();
    // The bands are laid out even when the header is hidden, then with no height at the top of the
    // records, because the data cells still need the left and width of their columns.
    bands->SetBounds(BandsBounds(visible ? CellBounds.Top : area.Top, visible ? CellBounds.Height() : 0));
    bands->Calculate();
    // The last layout's band header of the band at the same place goes on.
    std::vector<std::unique_ptr<TcxGridBandHeaderViewInfo>> kept = std::move(keptBandHeaders_);
    keptBandHeaders_.clear();
    // Cells handed over by an earlier header come first. When there are none, this header is being
    // calculated again and reuses its own.
    if (kept.empty()) kept.swap(bandHeaders_);
    bandHeaders_.clear();
    if (visible && bands->BandHeadersShown()) {
        TcxGridBands* all = bands->Bands();
        // One slot for each visible band, so that BandHeaderOf can look a cell up by the band's
        // visible index.
        bandHeaders_.resize(static_cast<std::size_t>(all->VisibleCount()));
        for (int i = 0; i < all->VisibleCount(); ++i) {
            TcxGridBand* band = all->VisibleItems(i);
            const auto index = static_cast<std::size_t>(i);
            std::unique_ptr<TcxGridBandHeaderViewInfo>& cell = bandHeaders_[index];
            // The band is compared as well as the index: after a band is inserted, moved or
            // hidden, the old cell at this index may belong to another one. Cells that do not
            // match are dropped when kept goes out of scope.
            if (index < kept.size() && kept[index] && kept[index]->Band() == band) {
                cell = std::move(kept[index]);
                cell->PrepareToBeLaidOutAgain(this);
            } else {
                cell = std::make_unique<TcxGridBandHeaderViewInfo>(this, band);
            }
            cell->CalculateRect(bands->BandViewInfos(i)->HeaderBounds());
        }
    }
    const bool columnHeaders = visible && bands->ColumnHeadersShown();
    // With fixed bands every sideways scroll lays the view out anew, so a
    // header out of sight now is never moved into sight: it stays
    // uncalculated, and so do its column's cells and footer.
    const bool onlyShown = viewInfo_->HasVisibleFixedBands();
    const TRect scrollArea = viewInfo_->HorizontalScrollArea();
    TcxGridBands* list = bands->Bands();
    // Clears the placing band on each way out, exceptions included. Left set, PlacingAreaOf would
    // go on answering with the area of an old layout.
    Finally placed{[this] { placingBand_ = nullptr; }};
    for (int i = 0; i < list->VisibleLeafCount(); ++i) {
        TcxGridBandViewInfo* band = bands->LeafBandViewInfos(i);
        TcxGridBandRowsViewInfo* rows = band->RowsViewInfo();
        if (!rows) continue;
        const TRect bandArea = band->VisibleArea();
        const int areaLeft = std::max(scrollArea.Left, bandArea.Left);
        const int areaRight = std::max(std::min(scrollArea.Right, bandArea.Right), areaLeft);
        // As GetColumnVisibleArea has it for the band's columns.
        placingBand_ = band->Band();
        placingArea_ = {areaLeft, scrollArea.Top, areaRight, scrollArea.Bottom};
        for (int r = 0; r < rows->Count(); ++r) {
            TcxGridBandRowViewInfo* row = rows->Items(r);
            for (int c = 0; c < row->ColumnHeaderCount(); ++c) {
                // The rows hold columns in band order, while the header's items are numbered by
                // visible index over the whole view, so the index must be translated here.
                TcxGridColumnHeaderViewInfo* item = Items(row->ColumnHeaders(c)->VisibleIndex());
                if (!item) continue;
                const TRect& bounds = row->ColumnHeaderBounds(c);
                // Headers that just touch the visible area count as out of sight, as in
                // CalculateVisible.
                if (onlyShown && (bounds.Left >= areaRight || bounds.Right <= areaLeft)) {
                    // Measuring the header height may have laid it out.
                    item->IsCalculated = false;
                    item->Shown = false;
                    continue;
                }
                item->SetCalculatedWidth(bounds.Width());
                // With column headers hidden the height is 0, but left and width are set all the
                // same, since the rows read them in FindCellPlaces.
                item->Calculate(bounds.Left, bounds.Top, bounds.Width(), columnHeaders ? bounds.Height() : 0);
            }
        }
    }
}

namespace {

// Reach in pixels to each side of a band header's right border: with the border at 200, the edge
// takes in 196 to 203.
constexpr int kBandSizingEdgeReach = 4;
// The full height of the edge, half of it above and half below the bottom of a column header: with
// the bottom at 40, the edge takes in 36 to 43.
constexpr int kVertSizingEdgeHeight = 8;

// Left and top belong to the rectangle, right and bottom do not, so a point on the border of two
// adjoining rectangles falls into one of them.
bool Holds(const TRect& r, const platform::TPoint& p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

}  // namespace

// Reads bands_ directly and not through BandsViewInfo, so that moving the mouse does not create a
// layout. When there is none, or it is out of date, the base answers.
TcxCustomGridHitTest* TcxGridBandedHeaderViewInfo::GetHitTest(const platform::TPoint& p) {
    TcxGridBandsViewInfo* bands = bands_.get();
    if (!bands || !bands->IsCurrent() || !IsCalculated || !Holds(CellBounds, p)) return Derive::GetHitTest(p);
    TcxGridBands* list = bands->Bands();
    // Fixed bands are tried first because the scrolling ones can lie beneath them at the same
    // point. The visible area of a root band then keeps out the part of it that is scrolled out of
    // view.
    for (TcxGridBandFixedKind kind : {fkLeft, fkRight, fkNone})
        for (int i = list->FirstIndex(kind, true); i <= list->LastIndex(kind, true); ++i) {
            TcxGridBandViewInfo* root = bands->RootBandViewInfos(i);
            const TRect area = root->VisibleArea();
            if (p.X < area.Left || p.X >= area.Right) continue;
            if (TcxCustomGridHitTest* hit = BandHitTest(root, p)) return hit;
        }
    return Derive::GetHitTest(p);
}

// Goes from the narrowest target to the widest: sizing edge, band header, then columns or inner
// bands, and last the band itself. Null means the point is outside the band and the caller tries
// the next one.
TcxCustomGridHitTest* TcxGridBandedHeaderViewInfo::BandHitTest(TcxGridBandViewInfo* band, const platform::TPoint& p) {
    const TRect header = band->HeaderBounds();
    auto bandHit = [&](auto* hit) {
        InitHitTest(hit);
        hit->Band = band->Band();
        hit->BandContainerKind = bckHeader;
        return hit;
    };
    if (header.Height() > 0) {
        const TRect edge{header.Right - kBandSizingEdgeReach, header.Top, header.Right + kBandSizingEdgeReach,
                         header.Bottom};
        // Tested before the band's bounds because the edge reaches 4 pixels past them. Bands
        // inside a band are tried in order, so just right of a border at 200, say at 202, the band
        // on the left answers and can be sized.
        if (band->Band()->CanSize() && Holds(edge, p))
            return bandHit(grid::GetHitTest<TcxGridBandHeaderSizingEdgeHitTest>(p));
        if (Holds(header, p)) {
            // The cell fills in the hit itself when it exists; otherwise the common fields are set
            // by hand, so the band is known either way.
            TcxGridBandHeaderViewInfo* cell = BandHeaderOf(band->Band());
            if (!cell) return bandHit(grid::GetHitTest<TcxGridBandHeaderHitTest>(p));
            auto* hit = grid::GetHitTest<TcxGridBandHeaderHitTest>(p);
            cell->InitHitTest(hit);
            return hit;
        }
    }
    if (!Holds(band->Bounds(), p)) return nullptr;
    // A bottom band holds columns and the others hold bands, so just one of the two searches
    // applies.
    if (band->IsBottom()) {
        if (TcxCustomGridHitTest* hit = ColumnHitTest(band, p)) return hit;
    } else {
        for (int i = 0; i < band->ChildCount(); ++i)
            if (TcxCustomGridHitTest* hit = BandHitTest(band->ChildViewInfos(i), p)) return hit;
    }
    auto* hit = bandHit(grid::GetHitTest<TcxGridBandHitTest>(p));
    // The point lies on the band but on no column or inner band; the row tells the receiver at
    // what height in the band it is.
    hit->VisibleRowIndex = band->RowAt(p);
    return hit;
}

// Null when column headers are hidden or the point is on none of them; BandHitTest then reports
// the band.
TcxCustomGridHitTest* TcxGridBandedHeaderViewInfo::ColumnHitTest(TcxGridBandViewInfo* band, const platform::TPoint& p) {
    TcxGridBandRowsViewInfo* rows = band->RowsViewInfo();
    if (!rows || !band->BandsViewInfo()->ColumnHeadersShown()) return nullptr;
    for (int r = 0; r < rows->Count(); ++r) {
        TcxGridBandRowViewInfo* row = rows->Items(r);
        for (int c = 0; c < row->ColumnHeaderCount(); ++c) {
            TcxGridBandedColumn* column = row->ColumnHeaders(c);
            TcxGridColumnHeaderViewInfo* item = Items(column->VisibleIndex());
            // Headers out of sight were left uncalculated by CalculateItems, so their bounds mean
            // nothing and must not be tested.
            if (!item || !item->IsCalculated || !item->GetVisible()) continue;
            const TRect& bounds = item->CellBounds;
            const TRect edge{bounds.Left, bounds.Bottom - kVertSizingEdgeHeight / 2, bounds.Right,
                             bounds.Bottom + kVertSizingEdgeHeight / 2};
            // The edge overlaps the top 4 pixels of the row below. Rows are tried from the top
            // down, so the upper column wins there. At a bottom corner, sizing the height comes
            // before sizing the width.
            if (column->CanVertSize() && Holds(edge, p)) {
                auto* hit = grid::GetHitTest<TcxGridBandedColumnHeaderVertSizingEdgeHitTest>(p);
                item->InitHitTest(hit);
                hit->Column = column;
                hit->ColumnContainerKind = ckHeader;
                return hit;
            }
            TcxCustomGridHitTest* hit = item->GetHitTest(p);
            // The header recognises the edge for sizing its width by itself; its hit is exchanged
            // for the banded kind, with the contents copied over.
            if (hit && hit->HitTestCode() == htColumnHeaderHorzSizingEdge) {
                auto* sizing = grid::GetHitTest<TcxGridBandedColumnHeaderHorzSizingEdgeHitTest>(p);
                sizing->Assign(hit);
                return sizing;
            }
            if (hit) return hit;
        }
    }
    return nullptr;
}

TcxGridCellPainterClass TcxGridBandedHeaderViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridBandedHeaderPainter>;
}

// The band layout and the band header cells must move by the same distance as the column headers.
// If they stayed behind, GetHitTest would look for bands at their old places.
void TcxGridBandedHeaderViewInfo::OffsetHorizontally(int dx) {
    Derive::OffsetHorizontally(dx);
    if (bands_) bands_->Offset(dx, 0);
    for (auto& cell : bandHeaders_)
        if (cell) cell->Offset(dx, 0);
}

// --- Footer ------------------------------------------------------------------------------

TcxGridBandedTableViewInfo* TcxGridBandedFooterViewInfo::BandedTableViewInfo() const {
    return static_cast<TcxGridBandedTableViewInfo*>(TableViewInfo());
}

// Without a current band layout no item counts as fixed, and GetItemsHitTest then finds the items
// in its second pass.
bool TcxGridBandedFooterViewInfo::IsItemFixed(int index) {
    auto* column = static_cast<TcxGridBandedColumn*>(GetColumn(index));
    TcxGridBandViewInfo* band = BandedTableViewInfo()->BandViewInfoOf(column);
    return band && band->FixedKind() != fkNone;
}

// Two passes, fixed columns before scrolling ones, for the same reason as in the header. The
// visible area of the column's band is checked as well, since a scrolled cell may extend beneath a
// fixed band.
TcxCustomGridHitTest* TcxGridBandedFooterViewInfo::GetItemsHitTest(const platform::TPoint& p) {
    for (bool fixed : {true, false})
        for (int i = 0; i < Count(); ++i) {
            TcxGridColumnHeaderViewInfo* item = Items(i);
            if (!item->IsCalculated || !item->GetVisible() || IsItemFixed(i) != fixed) continue;
            TRect area;
            BandedTableViewInfo()->GetColumnVisibleArea(static_cast<TcxGridBandedColumn*>(item->Column()), area);
            if (p.X < area.Left || p.X >= area.Right) continue;
            if (TcxCustomGridHitTest* hit = item->GetHitTest(p)) return hit;
        }
    return nullptr;
}

// Removes nothing; it just puts the items in the order of their columns. The sort is stable, so
// several summaries of one column keep their order: column indexes 2, 0, 0 become 0, 0, 2 with the
// two zeros as they were. Each item must be linked to a column.
void TcxGridBandedFooterViewInfo::FilterSummaryItems(std::vector<data::TcxDataSummaryItem*>& items) {
    std::stable_sort(items.begin(), items.end(), [](data::TcxDataSummaryItem* a, data::TcxDataSummaryItem* b) {
        return static_cast<TcxGridColumn*>(a->LinkedItem())->VisibleIndex() <
               static_cast<TcxGridColumn*>(b->LinkedItem())->VisibleIndex();
    });
}

TcxGridCellPainterClass TcxGridBandedFooterViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridBandedFooterPainter>;
}

// --- Rows --------------------------------------------------------------------------------

TcxGridBandedTableViewInfo* TcxGridBandedRowsViewInfo::BandedTableViewInfo() const {
    return static_cast<TcxGridBandedTableViewInfo*>(TableViewInfo());
}

// RowHeight is the height of one line here; a record of 3 lines with a RowHeight of 24 is sized
// from 3 and 24.
int TcxGridBandedRowsViewInfo::GetDataRowHeight() {
    const int lines = BandedTableViewInfo()->LineCount();
    return lines > 1 ? SaturatedHeight(lines, RowHeight) : RowHeight;
}

TcxGridRecordViewInfoClass TcxGridBandedRowsViewInfo::GetRecordViewInfoClass(TcxCustomGridRecord* record) {
    TcxGridRecordViewInfoClass cls = Derive::GetRecordViewInfoClass(record);
    // Just the plain data row is exchanged for the banded one. Whatever else the base chooses for
    // a record passes through unchanged.
    if (cls == &grid::CreateRecordViewInfo<TcxGridDataRowViewInfo>)
        return &grid::CreateRecordViewInfo<TcxGridBandedDataRowViewInfo>;
    return cls;
}

// Cells of columns are clipped to their band as well, so that scrolled cells do not draw over
// fixed bands. Cells that belong to no banded column keep the clipping of the base.
void TcxGridBandedRowsViewInfo::GetCellClipBounds(TcxCustomGridCellViewInfo* cell, TRect& r) {
    Derive::GetCellClipBounds(cell, r);
    auto* dataCell = dynamic_cast<TcxGridTableDataCellViewInfo*>(cell);
    auto* column = dataCell ? dynamic_cast<TcxGridBandedColumn*>(dataCell->Item()) : nullptr;
    if (!column) return;
    TRect area;
    BandedTableViewInfo()->GetColumnVisibleArea(column, area);
    r.Left = std::max(r.Left, area.Left);
    r.Right = std::max(std::min(r.Right, area.Right), r.Left);
}

// The rows outlive a layout: what the bands need is asked anew in each.
// A layout begun inside this one (a scroll bar it shows) makes a header of
// its own: the places are found again after it.
void TcxGridBandedRowsViewInfo::Calculate() {
    // -1 means not asked yet. These two answers stay in place after the layout, until the next one
    // begins, while the cell places and band lines are dropped at its end.
    keepsCellsArea_ = -1;
    linesInCellsArea_ = -1;
    cellPlacesFound_ = false;
    bandLinesFound_ = 0;
    // A count and not a flag, because layouts can nest: the end of an inner one must not end the
    // outer. The clean-up also runs when the base throws.
    ++rowsBeingLaidOut_;
    Finally done{[this] {
        --rowsBeingLaidOut_;
        cellPlacesFound_ = false;
        bandLinesFound_ = 0;
    }};
    Derive::Calculate();
}

// Null outside a layout of the rows or for an unknown index; the rows then ask the base. The
// pointer goes into a list that is filled again when places are next looked for, so it should not
// be kept.
const TcxGridBandedRowsViewInfo::CellPlace* TcxGridBandedRowsViewInfo::FindCellPlace(int index) {
    if (rowsBeingLaidOut_ == 0) return nullptr;
    if (!cellPlacesFound_) FindCellPlaces();
    return index >= 0 && index < static_cast<int>(cellPlaces_.size()) ? &cellPlaces_[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

void TcxGridBandedRowsViewInfo::FindCellPlaces() {
    // Set before the search, so that a question raised during the search does not start it again.
    cellPlacesFound_ = true;
    cellPlaces_.clear();
    TcxGridBandedTableViewInfo* viewInfo = BandedTableViewInfo();
    TcxGridHeaderViewInfo* header = viewInfo->HeaderViewInfo();
    const int count = header ? header->Count() : 0;
    cellPlaces_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CellPlace& place = cellPlaces_[static_cast<std::size_t>(i)];
        TcxGridColumnHeaderViewInfo* item = header->Items(i);
        // Columns out of sight keep an entry with no left and width, so the list still matches the
        // visible index. Their lines are found below all the same.
        place.visible = item->IsCalculated && item->GetVisible();
        if (place.visible) {
            place.left = item->GetRealLeft();
            place.width = item->RealWidth();
        }
        TcxGridBandedCellLines lines;
        place.hasLines = viewInfo->GetCellLines(i, place.lineCount, lines);
        place.lineOffset = lines.Offset;
        place.lines = lines.Count;
    }
}

// The top and height within the row are kept for the last cell height asked, as neighbouring rows
// often share it; the row's own top is added afterwards. With a cell height of 60, 3 lines, offset
// 1 and 2 lines for the column, a line is 20, so in a row at 100 the cell is placed from offset 1
// and height 2 of such lines. Lines are present just when the line count is above 1, so the
// division holds.
TcxGridDataRowViewInfo::CellBox TcxGridBandedRowsViewInfo::CellPlace::BoxIn(int top, int cellHeight) const {
    if (!hasLines) return {left, top, width, cellHeight};
    if (cellHeight != boxFor) {
        const int lineHeight = cellHeight / lineCount;
        boxTop = SaturatedHeight(lineOffset, lineHeight);
        boxHeight = SaturatedHeight(lines, lineHeight);
        boxFor = cellHeight;
    }
    return {left, top + boxTop, width, boxHeight};
}

// Where the cells of the visible columns lie.
const std::vector<TRect>* TcxGridBandedRowsViewInfo::CellsAreaLinesOf(TcxGridBandViewInfo* band, int cellHeight) {
    if (rowsBeingLaidOut_ == 0 || !band) return nullptr;
    // The search starts behind the last entry found. Rows ask for their bands in the same order,
    // so the first try mostly fits. bandLinesNext_ is at most bandLinesFound_, so one subtraction
    // is enough to wrap round: with 3 entries and a start at 3, entries 0, 1 and 2 are tried.
    for (std::size_t n = 0; n < bandLinesFound_; ++n) {
        std::size_t i = bandLinesNext_ + n;
        if (i >= bandLinesFound_) i -= bandLinesFound_;
        if (bandLines_[i].band == band && bandLines_[i].cellHeight == cellHeight) {
            bandLinesNext_ = i + 1;
            return &bandLines_[i].lines;
        }
    }
    // Entries left from earlier layouts are used again with their storage; bandLinesFound_ tells
    // how many belong to this one.
    if (bandLinesFound_ == bandLines_.size()) bandLines_.emplace_back();
    bandLinesNext_ = bandLinesFound_ + 1;
    BandLines& found = bandLines_[bandLinesFound_++];
    found.band = band;
    found.cellHeight = cellHeight;
    found.lines.clear();
    TcxGridBandRowsViewInfo* rows = band->RowsViewInfo();
    bool vertical = false, horizontal = false;
    GetLinesInCellsArea(vertical, horizontal);
    // An empty list is kept as an answer too, so a band without lines is not worked out again for
    // the next row.
    if (!rows || (!vertical && !horizontal)) return &found.lines;
    const int width = TableViewInfo()->GetGridLineWidth();
    for (int r = 0; r < rows->Count(); ++r) {
        TcxGridBandRowViewInfo* bandRow = rows->Items(r);
        for (int c = 0; c < bandRow->ColumnHeaderCount(); ++c) {
            const CellPlace* place = CellPlaceOf(bandRow->ColumnHeaders(c)->VisibleIndex());
            if (!place || !place->visible) continue;
            // Boxes are taken from a top of 0, so one set of lines serves all rows with this cell
            // height; whoever draws them adds the row's own top.
            const TcxGridDataRowViewInfo::CellBox box = place->BoxIn(0, cellHeight);
            TcxGridBandedDataRowCellsAreaItemViewInfo::AddCellLines(
                found.lines, {box.left, box.top, box.left + box.width, box.top + box.height}, r, c, width, vertical,
                horizontal);
        }
    }
    return &found.lines;
}

// Yes for records of several lines, for a view without visible bands, and as soon as one visible
// band is fixed, has no column headers of its own, or has just columns that are being sized. A
// band with visible bands inside counts as having no headers, so it alone decides for yes. The
// answer is kept until the next layout.
bool TcxGridBandedRowsViewInfo::KeepsCellsArea() {
    if (keepsCellsArea_ >= 0) return keepsCellsArea_ != 0;
    TcxGridBands* bands = BandedTableViewInfo()->BandedView()->Bands();
    bool keeps = BandedTableViewInfo()->LineCount() > 1 || bands->VisibleCount() == 0;
    for (int i = 0; !keeps && i < bands->VisibleCount(); ++i) {
        TcxGridBand* band = bands->VisibleItems(i);
        int headers = 0;
        bool allSized = true;
        // A band with bands inside has no column header of its own.
        const int rows = band->HasVisibleChildren() ? 0 : band->Rows()->VisibleCount();
        for (int r = 0; r < rows; ++r) {
            TcxGridBandRow* row = band->Rows()->VisibleItems(r);
            for (int c = 0; c < row->VisibleCount(); ++c, ++headers)
                allSized = allSized && row->VisibleItems(c)->IsBeingSized();
        }
        keeps = band->FixedKind() != fkNone || headers == 0 || allSized;
    }
    keepsCellsArea_ = keeps ? 1 : 0;
    return keeps;
}

// With records of one line these lines are not asked for here, whatever the grid lines option
// says.
bool TcxGridBandedRowsViewInfo::VertLinesInCellsArea() {
    const TcxGridLines lines = BandedTableViewInfo()->BandedView()->OptionsView()->GridLines();
    return BandedTableViewInfo()->LineCount() > 1 && (lines == glBoth || lines == glVertical);
}

// Counts band rows, not lines: a single row with a column two lines high has nothing to separate,
// so it gets vertical lines here but no horizontal ones.
bool TcxGridBandedRowsViewInfo::HorzLinesInCellsArea() {
    TcxGridBandsViewInfo* bands = BandedTableViewInfo()->BandsViewInfo();
    const int rows = bands && bands->IsCurrent() ? bands->RowCount()
                                                 : BandedTableViewInfo()->BandedView()->Bands()->VisibleRowCount();
    return rows > 1 && BandedTableViewInfo()->BandedView()->OptionsView()->GridLines() == glBoth;
}

// Each font goes in as an object, and is described at its first column
// only: the columns of a view mostly share one. Two reads with the same
// objects describe the same fonts at the same places.
void TcxGridBandedRowsViewInfo::ReadRowHeightSource(TcxGridBandedKeptMeasure::Source& source) {
    TcxGridTableView* view = GridTableView();
    source.Start(TableViewInfo()->Canvas(), view->StylesStamp());
    TcxGridTableViewStyles* styles = view->Styles();
    TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
    std::vector<platform::TFont*>& described = describedFonts_;
    described.clear();
    auto addFont = [&](platform::TFont* font) {
        source.objects.push_back(font);
        // Searched from the back, where the font of the previous column stands.
        if (std::find(described.rbegin(), described.rend(), font) != described.rend()) return;
        described.push_back(font);
        source.AddFont(font);
    };
    const int count = header ? header->Count() : 0;
    for (int i = 0; i < count; ++i) {
        TcxGridColumn* column = header->Items(i)->Column();
        editors::TcxCustomEditProperties* properties = column->ResolvedProperties();
        // Missing properties are entered as null, so that a column gaining or losing them alters
        // the reading.
        source.objects.push_back(properties);
        if (!properties) continue;
        source.objects.push_back(properties->DefaultValuesProvider());
        // The object can stay the same while its settings change; the change count brings that
        // into the reading.
        source.numbers.push_back(properties->ChangeCount());
        foundation::TcxStyleParams params;
        column->Styles()->GetContentParams(nullptr, params);
        addFont(params.Font);
    }
    // The content font without a column comes last and goes in even when the view has no columns.
    foundation::TcxStyleParams params;
    styles->GetContentParams(nullptr, nullptr, params);
    addFont(params.Font);
}

// A sideways scroll or a band's width lays the view out again without
// changing what the rows' height is measured from.
int TcxGridBandedRowsViewInfo::CalculateRowHeight() {
    ReadRowHeightSource(keptRowHeight_.read);
    return keptRowHeight_.Take([this] { return Derive::CalculateRowHeight(); });
}

// Both answers are kept in one number: bit 1 for vertical and bit 2 for horizontal, so 3 means
// both. They are asked once per layout, since each band and cell height would otherwise ask again.
void TcxGridBandedRowsViewInfo::GetLinesInCellsArea(bool& vertical, bool& horizontal) {
    if (linesInCellsArea_ < 0)
        linesInCellsArea_ = (VertLinesInCellsArea() ? 1 : 0) | (HorzLinesInCellsArea() ? 2 : 0);
    vertical = (linesInCellsArea_ & 1) != 0;
    horizontal = (linesInCellsArea_ & 2) != 0;
}

TcxGridBandedDataRowViewInfo::TcxGridBandedDataRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                                           TcxCustomGridRecord* record)
    : Derive(recordsViewInfo, record) {
    SetCellsAreaViewInfo(new TcxGridBandedDataRowCellsAreaViewInfo(this));
}

TcxGridCellPainterClass TcxGridBandedDataRowViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridBandedDataRowPainter>;
}

// During a layout of the rows the answer comes from the places found once for all rows; at other
// times the base works it out. The methods below follow the same pattern.
bool TcxGridBandedDataRowViewInfo::IsColumnVisible(int index) {
    const TcxGridBandedRowsViewInfo::CellPlace* place = CellPlaceOf(index);
    return place ? place->visible : Derive::IsColumnVisible(index);
}

int TcxGridBandedDataRowViewInfo::GetCellLeft(int index) {
    const TcxGridBandedRowsViewInfo::CellPlace* place = CellPlaceOf(index);
    // A column out of sight has no left or width in its place, so the base has to answer for it.
    return place && place->visible ? place->left : Derive::GetCellLeft(index);
}

int TcxGridBandedDataRowViewInfo::GetCellWidth(int index) {
    const TcxGridBandedRowsViewInfo::CellPlace* place = CellPlaceOf(index);
    return place && place->visible ? place->width : Derive::GetCellWidth(index);
}

int TcxGridBandedDataRowViewInfo::GetCellTop(int index) {
    const TcxGridBandedRowsViewInfo::CellPlace* place = CellPlaceOf(index);
    // Visibility is not asked here or in GetCellHeight: the lines of a column are known even when
    // it is out of sight, and top and height need nothing else.
    return place ? place->BoxIn(CellsAreaBounds.Top, CellHeight).top : Derive::GetCellTop(index);
}

int TcxGridBandedDataRowViewInfo::GetCellHeight(int index) {
    const TcxGridBandedRowsViewInfo::CellPlace* place = CellPlaceOf(index);
    return place ? place->BoxIn(CellsAreaBounds.Top, CellHeight).height : Derive::GetCellHeight(index);
}

// The same as the four asked one by one, from one look at the place.
TcxGridDataRowViewInfo::CellBox TcxGridBandedDataRowViewInfo::GetCellBox(int index) {
    const TcxGridBandedRowsViewInfo::CellPlace* place = CellPlaceOf(index);
    // A box needs left and width too, so a column out of sight goes to the base as a whole.
    if (!place || !place->visible) return Derive::GetCellBox(index);
    return place->BoxIn(CellsAreaBounds.Top, CellHeight);
}

}  // namespace grid
