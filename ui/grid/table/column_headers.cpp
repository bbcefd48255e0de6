// Column containers, header cells and their areas, the header band with its
// column widths, and their painters.
#include "ui/grid/table/column_headers.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/forms/bitmap.h"
#include "ui/data/rows/sorting_lists.h"
#include "ui/foundation/core/auto_width.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/column_moving.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/filter_popups.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

// The result can be null. The code here that measures then falls back to fixed sizes, such as a
// frame of 1, a sorting mark of 8 by 7 and a filter button of 12 by 12, and the painters draw
// nothing.
const foundation::TcxCustomLookAndFeelPainter* PainterOf(TcxCustomGridViewInfo* viewInfo) {
    return viewInfo->LookAndFeelPainter();
}

// The canvas's clip region for the painting of one cell, restored however
// the painting ends.
class ClipScope {
public:
    explicit ClipScope(foundation::TcxCanvas* canvas) : canvas_(canvas) { canvas_->PushClipRegion(); }
    ~ClipScope() { canvas_->PopClipRegion(); }
    // A copy would pop the same region a second time when it is destroyed, so neither copying nor
    // assigning is possible.
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    foundation::TcxCanvas* canvas_;
};

}  // namespace

// --- Container ---------------------------------------------------------------------------

TcxGridColumnContainerViewInfo::TcxGridColumnContainerViewInfo(TcxGridTableViewInfo* viewInfo, bool registered)
    : Derive(viewInfo, registered), tableViewInfo_(viewInfo) {}

// The container owns its headers through plain pointers, so they go with it unless ReleaseItems
// has handed them over before.
TcxGridColumnContainerViewInfo::~TcxGridColumnContainerViewInfo() { DestroyItems(); }

TcxGridTableView* TcxGridColumnContainerViewInfo::GridTableView() const { return tableViewInfo_->GridTableView(); }

void TcxGridColumnContainerViewInfo::DestroyItems() {
    std::vector<TcxGridColumnHeaderViewInfo*> items;
    // The list is emptied before the first header is deleted, so whatever reads items_ meanwhile
    // meets no pointer to a deleted header.
    items.swap(items_);
    for (TcxGridColumnHeaderViewInfo* item : items) delete item;
}

// Hands the headers over with their indexes unchanged; a header that was never made comes out as a
// null entry. The container is left empty and makes new headers on demand through Items().
std::vector<std::unique_ptr<TcxGridColumnHeaderViewInfo>> TcxGridColumnContainerViewInfo::ReleaseItems() {
    std::vector<std::unique_ptr<TcxGridColumnHeaderViewInfo>> items;
    // With the room reserved, no append has to allocate. A failure halfway would leave the same
    // headers owned both by the new list and by items_.
    items.reserve(items_.size());
    for (TcxGridColumnHeaderViewInfo* item : items_) items.emplace_back(item);
    items_.clear();
    return items;
}

// Gives the popup only while it is really on screen. TakeItems passes it to every header it keeps,
// so that a filter button owning it can let go of it.
TcxCustomGridPopup* TcxGridColumnContainerViewInfo::ShownFilterPopup() {
    auto* controller = dynamic_cast<TcxCustomGridTableController*>(GridTableView()->Controller());
    if (!controller || !controller->ShowsPopup() || !controller->FilterPopup()->IsShown()) return nullptr;
    return controller->FilterPopup();
}

// The filter popup is looked for once.
void TcxGridColumnContainerViewInfo::TakeItems(std::vector<std::unique_ptr<TcxGridColumnHeaderViewInfo>> items) {
    DestroyItems();
    TcxCustomGridPopup* shownPopup = ShownFilterPopup();
    // A negative column count becomes 0 before the cast, which would otherwise turn it into a huge
    // number. With five old headers and three columns there are three slots, and the two headers
    // left over are deleted with the parameter.
    const std::size_t count = std::min(items.size(), static_cast<std::size_t>(std::max(GetColumnCount(), 0)));
    items_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A header is kept only where the same column still stands at the same index. If columns
        // A, B, C become A, C, B, only A's header survives; the other two slots stay null until
        // Items() fills them.
        if (!items[i] || items[i]->Column() != GetColumn(static_cast<int>(i))) continue;
        // The slot takes over ownership first, since preparing the header already runs with this
        // container as its owner.
        items_[i] = items[i].release();
        items_[i]->PrepareToBeLaidOutAgain(this, shownPopup);
    }
}

TcxGridColumnHeaderViewInfo* TcxGridColumnContainerViewInfo::Items(int index) {
    // Every cell of every row asks for its header: the count once.
    const int count = GetColumnCount();
    if (index < 0 || index >= count) return nullptr;
    // Growing only adds null slots; each is filled when its index is first asked for. Code that
    // must not create headers, such as GetItemsHitTest, reads items_ directly.
    if (static_cast<int>(items_.size()) < count) items_.resize(static_cast<std::size_t>(count));
    // Taken by reference, so that a header made below lands in the list, which owns it from then
    // on.
    TcxGridColumnHeaderViewInfo*& item = items_[static_cast<std::size_t>(index)];
    if (!item) item = CreateItem(index);
    return item;
}

TcxGridColumnHeaderViewInfo* TcxGridColumnContainerViewInfo::CreateItem(int index) {
    return new TcxGridColumnHeaderViewInfo(this, GetColumn(index));
}

// -1 stands for "not measured yet". The measured value is kept from falling below 0, so that no
// result can be mistaken for that mark and measured again at every call.
int TcxGridColumnContainerViewInfo::ItemHeight() {
    if (itemHeight_ == -1) itemHeight_ = std::max(CalculateItemHeight(), 0);
    return itemHeight_;
}

// One line of "Qq" in the container's font within a header frame.
int TcxGridColumnContainerViewInfo::CalculateItemHeight() {
    foundation::TcxStyleParams params;
    GetItemsViewParams(params);
    foundation::TcxCanvas* canvas = tableViewInfo_->Canvas();
    // Without a canvas the text counts as 0 high. With no painter either, the height comes to 0 +
    // 4 + 2 * 1 = 6.
    const int textHeight = canvas ? (params.Font ? canvas->FontHeight(params.Font) : canvas->HeightOfText("Qq")) : 0;
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(tableViewInfo_);
    return textHeight + 4 + 2 * (painter ? painter->HeaderFrameWidth() : 1);
}

// The first visible column also covers the group rows' indent.
int TcxGridColumnContainerViewInfo::GetColumnWidth(TcxGridColumn* column) {
    int width = column->Width();
    if (column->VisibleIndex() == 0) width += tableViewInfo_->GetLevelIndentWidth();
    return width;
}

// Adds the same indent as GetColumnWidth, so that the two stay comparable. With a width of 50, a
// minimum of 40 and an indent of 20, the first column has 70 against a minimum of 60.
int TcxGridColumnContainerViewInfo::GetColumnMinWidth(TcxGridColumn* column) {
    int width = column->MinWidth();
    if (column->VisibleIndex() == 0) width += tableViewInfo_->GetLevelIndentWidth();
    return width;
}

void TcxGridColumnContainerViewInfo::GetItemAreaBounds(TcxGridColumnHeaderViewInfo* item, TRect& r) {
    (void)item;
    r = tableViewInfo_->HorizontalScrollArea();
}

bool TcxGridColumnContainerViewInfo::DrawItemsFirst() { return true; }

TcxCustomGridHitTest* TcxGridColumnContainerViewInfo::GetItemsHitTest(const TPoint& p) {
    // Headers are asked from the left and the first answer wins. This matters at the borders: a
    // sizing edge reaches over the next header, and a point there must go to the edge of the left
    // header. Headers never made, not laid out or hidden are passed over.
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (TcxGridColumnHeaderViewInfo* item = items_[static_cast<std::size_t>(i)])
            if (item->IsCalculated && item->GetVisible())
                if (TcxCustomGridHitTest* hitTest = item->GetHitTest(p)) return hitTest;
    return nullptr;
}

std::unique_ptr<TcxGridItemContainerZone> TcxGridColumnContainerViewInfo::GetZone(const TPoint& p) {
    if (!GetVisible()) return nullptr;
    TRect area;
    GetZonesAreaBounds(area);
    if (!platform::PtInRect(&area, p)) return nullptr;
    // The index is the number of headers whose middle lies at or left of the point. With headers
    // from 0 to 100 and 100 to 200, X = 40 gives 0, 60 gives 1 and 150 gives 2, which means behind
    // the last column.
    int index = 0;
    while (index < Count() && p.X >= (Items(index)->CellBounds.Left + Items(index)->CellBounds.Right) / 2) ++index;
    return std::make_unique<TcxGridItemContainerZone>(index);
}

TcxCustomGridHitTest* TcxGridColumnContainerViewInfo::GetHitTest(const TPoint& p) {
    // The headers lie on the band, so they are asked before it; otherwise the band could answer
    // for a point on one of them.
    if (TcxCustomGridHitTest* hitTest = GetItemsHitTest(p)) return hitTest;
    return Derive::GetHitTest(p);
}

TcxGridCellPainterClass TcxGridColumnContainerViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridColumnContainerPainter>;
}

void TcxGridColumnContainerViewInfo::Calculate(int left, int top, int width, int height) {
    // The container's own bounds come first, because CalculateItems places the headers from them.
    Derive::Calculate(left, top, width, height);
    CalculateItems();
}

// --- Column header -----------------------------------------------------------------------

TcxGridColumnHeaderViewInfo::TcxGridColumnHeaderViewInfo(TcxGridColumnContainerViewInfo* container,
                                                         TcxGridColumn* column)
    : Derive(container->TableViewInfo()), container_(container), column_(column) {}

TcxGridColumnHeaderViewInfo::~TcxGridColumnHeaderViewInfo() { DestroyAreas(); }

// Brings a cell that outlives its layout back to the condition of one not yet laid out. It first
// cuts the ties that others hold to the cell (mouse capture, hit test, controller) and then resets
// its bounds, state and visibility. PrepareToBeLaidOutAgain runs it for a header after that
// header's areas have been prepared.
void ReleaseKeptHeaderCell(TcxCustomGridViewCellViewInfo* cell) {
    // Cleared first, because a header's StateChanged lays its areas out again only while this is
    // set; the change of state further down must not do so.
    cell->IsCalculated = false;
    if (cell->HasMouseCapture()) cell->SetMouseCapture(false);
    if (TcxCustomGridHitTest* hitTest = cell->LinkedHitTest()) hitTest->SetHitCell(nullptr);
    if (TcxCustomGridController* controller = cell->OwnerViewInfo()->Controller()) controller->CellRemoved(cell);
    // Empty bounds: leaving its state repaints nothing.
    cell->CellBounds = {};
    cell->SetState(gcsNormal);
    cell->Shown = true;
    // The qualified name runs that class's version directly, past any override in the cell's own
    // class.
    cell->TcxCustomGridCellViewInfo::BoundsCalculated();
    cell->BeforeRecalculation();
}

// Its areas stay while it takes the same kinds, else they are made again:
// that is asked at their first use, as a header out of sight has none.
void TcxGridColumnHeaderViewInfo::PrepareToBeLaidOutAgain(TcxGridColumnContainerViewInfo* container,
                                                          TcxCustomGridPopup* shownPopup) {
    // The header may come from another container, so the pointer is changed before anything below
    // can ask the container a question.
    container_ = container;
    for (TcxGridColumnHeaderAreaViewInfo* area : areas_) area->PrepareToBeLaidOutAgain(shownPopup);
    // Comparing the kinds now would cost a check for every kept header, so EnsureAreas is only
    // told that one is due.
    areaKindsChecked_ = false;
    ReleaseKeptHeaderCell(this);
    Neighbors = 0;
    AdditionalWidthAtLeft = AdditionalHeightAtTop = 0;
    textArea_ = {};
    // Forgets the width of the former layout; the next CalculateWidth asks the container again
    // unless a shared-out width is set before.
    width_ = -1;
}

// Made on first use: the cell kind decides which, and a constructor cannot
// ask it.
void TcxGridColumnHeaderViewInfo::EnsureAreas() {
    // The order of the tests matters. The exchange runs only when areas exist and marks the check
    // as done whatever it finds, so the kinds are compared once after each reuse. A column with an
    // edge and a filter button has 1 + 2 = 3; once sorted it gives 7, and the areas are made anew.
    if (areasCreated_ && !std::exchange(areaKindsChecked_, true) && areaKinds_ != AreaKinds()) {
        DestroyAreas();
        areasCreated_ = false;
    }
    if (areasCreated_) return;
    // Set before the areas are made, so that a call coming back here during their creation does
    // not make a second set.
    areasCreated_ = true;
    CreateAreas();
}

namespace {

// Each kind has its own bit, so a whole set compares as one number: a sizing edge with a sorting
// mark is 1 + 4 = 5.
constexpr unsigned kSizingEdge = 1, kFilterButton = 2, kSortingMark = 4, kGlyph = 8;

}  // namespace

unsigned TcxGridColumnHeaderViewInfo::AreaKinds() {
    return (CanHorzSize() ? kSizingEdge : 0u) | (CanFilter() ? kFilterButton : 0u) |
           (HasSortingMark() ? kSortingMark : 0u) | (HasHeaderGlyph() ? kGlyph : 0u);
}

void TcxGridColumnHeaderViewInfo::CreateAreas() {
    areaKinds_ = AreaKinds();
    // The order of these lines decides the layout and the hit testing. Each area takes its room
    // from what the earlier ones left, so of two at the same side the earlier one sits nearer the
    // edge. The sizing edge comes first, so it also gets the mouse before an area it overlaps.
    if (areaKinds_ & kSizingEdge) areas_.push_back(new TcxGridColumnHeaderHorzSizingEdgeViewInfo(this));
    if (areaKinds_ & kFilterButton) areas_.push_back(new TcxGridColumnHeaderFilterButtonViewInfo(this));
    if (areaKinds_ & kSortingMark) areas_.push_back(new TcxGridColumnHeaderSortingMarkViewInfo(this));
    if (areaKinds_ & kGlyph) areas_.push_back(new TcxGridColumnHeaderGlyphViewInfo(this));
}

void TcxGridColumnHeaderViewInfo::DestroyAreas() {
    std::vector<TcxGridColumnHeaderAreaViewInfo*> areas;
    areas.swap(areas_);
    for (TcxGridColumnHeaderAreaViewInfo* area : areas) delete area;
}

bool TcxGridColumnHeaderViewInfo::CanFilter() { return column_->IsFilterable(true); }

// The container kind, the column, its options and the view's options must all agree. Headers in a
// container of another kind get no sizing edge.
bool TcxGridColumnHeaderViewInfo::CanHorzSize() {
    return container_->GetKind() == ckHeader && column_->IsSizable() && column_->Options()->HorzSizing() &&
           container_->GridTableView()->OptionsCustomize()->ColumnHorzSizing();
}

// The enumeration's zero value counts as not sorted; any other order gets a mark.
bool TcxGridColumnHeaderViewInfo::HasSortingMark() { return column_->SortOrder() != data::TcxDataSortOrder{}; }

// An empty bitmap counts as no glyph. The glyph area reads the column's bitmap without a null test
// and relies on being created only after this one has passed.
bool TcxGridColumnHeaderViewInfo::HasHeaderGlyph() {
    platform::TBitmap* glyph = column_->HeaderGlyph();
    return glyph && !glyph->Empty();
}

// A header without neighbours is last too, such as the only column of a view. Of two columns, the
// first carries bRight and is not last, while the second carries only bLeft and is.
bool TcxGridColumnHeaderViewInfo::IsLast() { return Neighbors == 0 ? true : !(Neighbors & foundation::bRight); }

// A header the controller holds pressed stays drawn pressed while the
// mouse is away from it.
bool TcxGridColumnHeaderViewInfo::IsPressed() {
    if (CellState() == gcsPressed) return true;
    // The controller knows only the pressed column, not which header was pressed. Without this
    // test a header of the same column in another container would be drawn pressed as well.
    if (container_->GetKind() != ckHeader) return false;
    auto* controller = dynamic_cast<TcxGridTableController*>(container_->GridTableView()->Controller());
    return controller && controller->PressedColumn() == column_;
}

std::string TcxGridColumnHeaderViewInfo::GetCaption() { return column_->Caption(); }

int TcxGridColumnHeaderViewInfo::GetBorderWidthFor() {
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(container_->TableViewInfo());
    return painter ? painter->HeaderFrameWidth() : 1;
}

foundation::TcxBorders TcxGridColumnHeaderViewInfo::GetBorders() { return foundation::cxBordersAll; }

platform::TAlignment TcxGridColumnHeaderViewInfo::GetAlignmentHorz() { return column_->HeaderAlignmentHorz(); }

foundation::TcxAlignmentVert TcxGridColumnHeaderViewInfo::GetAlignmentVert() {
    return column_->HeaderAlignmentVert();
}

// A kept header and the height check ask at every layout.
void TcxGridColumnHeaderViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    TcxGridTableView* view = container_->GridTableView();
    const bool handled = column_->Styles()->OnGetHeaderStyle() || view->Styles()->OnGetHeaderStyle();
    const void* painter = PainterOf(container_->TableViewInfo());
    // Take and Keep get the same three values, worked out once above, so a result is looked up on
    // the same terms it was stored under. The painter serves only as an identity here. When Take
    // succeeds, params is already filled and the styles are not asked.
    if (keptParams_.Take(handled, view->StylesStamp(), painter, params)) return;
    column_->Styles()->GetHeaderParams(params);
    keptParams_.Keep(handled, view->StylesStamp(), painter, params);
}

bool TcxGridColumnHeaderViewInfo::GetMultiLine() { return container_->IsItemMultiLine(); }

// Painting may wrap where measuring does not: a header band with an assigned height draws its
// captions on several lines even if IsMultiLine is off.
bool TcxGridColumnHeaderViewInfo::GetMultiLinePainting() {
    return IsMultiLine || container_->IsItemMultiLinePainting(this);
}

bool TcxGridColumnHeaderViewInfo::GetShowEndEllipsis() {
    return container_->GridTableView()->OptionsView()->HeaderEndEllipsis();
}

// Asks the container once and then keeps the number. Layout, the sum of the band and the limits
// for sizing must all see the same width, and automatic widths replace it through
// SetCalculatedWidth.
int TcxGridColumnHeaderViewInfo::CalculateWidth() {
    if (width_ == -1) width_ = container_->GetColumnWidth(column_);
    return width_;
}

int TcxGridColumnHeaderViewInfo::CalculateHeight() { return container_->ItemHeight(); }

// Gives the width that belongs to the column itself, without the indent which GetColumnWidth adds
// to the first one. A first header 120 wide with an indent of 20 yields 100; a header narrower
// than the indent yields 0.
int TcxGridColumnHeaderViewInfo::RealWidth() {
    int width = CalculateWidth();
    if (column_->VisibleIndex() == 0 && container_->GetKind() == ckHeader)
        width -= container_->TableViewInfo()->GetLevelIndentWidth();
    return std::max(width, 0);
}

int TcxGridColumnHeaderViewInfo::GetMinWidth() {
    // A column being sized may not shrink below its present width, so sharing out the client width
    // cannot take back what the user is dragging.
    return column_->IsBeingSized() ? CalculateWidth() : container_->GetColumnMinWidth(column_);
}

int TcxGridColumnHeaderViewInfo::GetMaxWidth() {
    auto* header = dynamic_cast<TcxGridHeaderViewInfo*>(container_);
    // Practically no limit, yet half the largest integer, so that adding an ordinary width or
    // position to it does not overflow.
    if (!header || !header->IsAutoWidth()) return INT_MAX / 2;
    TcxGridTableViewInfo* viewInfo = container_->TableViewInfo();
    TRect client;
    viewInfo->GetRecordsAreaBounds(client);
    int width = client.Width();
    const int count = header->Count();
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (header->Items(i) == this) index = i;
    for (int i = 0; i < count; ++i) {
        if (i == index) continue;
        TcxGridColumnHeaderViewInfo* other = header->Items(i);
        // Columns to the left hold their width, while those to the right may give way down to
        // their minimum. For the middle one of three in a client of 500, with 200 at its left and
        // a minimum of 50 at its right, 250 remain.
        width -= i < index ? other->CalculateWidth() : other->GetMinWidth();
    }
    // Never below the minimum, even when the other columns leave no room. CheckWidth depends on
    // it, since std::clamp needs a lower bound that does not exceed the upper one.
    return std::max(width, GetMinWidth());
}

void TcxGridColumnHeaderViewInfo::CheckWidth(int& width) { width = std::clamp(width, GetMinWidth(), GetMaxWidth()); }

void TcxGridColumnHeaderViewInfo::CalculateVisible(int left, int width) {
    TRect client;
    container_->TableViewInfo()->GetRecordsAreaBounds(client);
    // Touching is not overlapping. In a client from 0 to 500, a header starting at 500 is hidden,
    // and so is one 100 wide starting at -100.
    Shown = left < client.Right && client.Left < left + width;
}

// A side without a border of its own takes the neighbour's: the cell
// widens over it, which its reported size leaves out.
void TcxGridColumnHeaderViewInfo::Calculate(int left, int top, int width, int height) {
    AdditionalWidthAtLeft = AdditionalHeightAtTop = 0;
    // -1 in either size asks for the header's own value. CalculateItemHeight has to pass a height,
    // because the default would lead back to it through ItemHeight().
    if (width == -1) width = CalculateWidth();
    if (height == -1) height = CalculateHeight();
    // Judged by the position before widening, so the border taken over from a neighbour does not
    // make a header count as visible.
    CalculateVisible(left, width);
    if (container_->GetKind() == ckHeader) {
        const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(container_->TableViewInfo());
        const foundation::TcxBorders sides = painter ? painter->HeaderSidesFor(Neighbors) : foundation::cxBordersAll;
        if (!(sides & foundation::bLeft)) AdditionalWidthAtLeft = GetBorderWidthFor();
        if (!(sides & foundation::bTop)) AdditionalHeightAtTop = GetBorderWidthFor();
    }
    // Only the left and top edges move. A header at 100, 80 wide, with no left side of its own and
    // a border of 1, gets 99 and 81; its right edge stays at 180.
    Derive::Calculate(left - AdditionalWidthAtLeft, top - AdditionalHeightAtTop, width + AdditionalWidthAtLeft,
                      height + AdditionalHeightAtTop);
    // Comes after the base class, because the areas are placed by the bounds it has just set.
    CalculateAreas();
}

void TcxGridColumnHeaderViewInfo::StateChanged(int prevState) {
    // Only entering or leaving the normal state matters, as that is when a filter button appears
    // or goes. A change from hot to pressed moves nothing.
    if (IsCalculated && (CellState() == gcsNormal) != (prevState == gcsNormal))
        for (TcxGridColumnHeaderAreaViewInfo* area : areas_)
            if (area->DependsOnHeaderState()) {
                CalculateAreas();
                // One pass lays out all the areas. The loop must also end here because
                // CalculateAreas may have rebuilt the list it walks over.
                break;
            }
    Derive::StateChanged(prevState);
}

bool TcxGridColumnHeaderViewInfo::HasAreaAtSide(platform::TAlignment side) {
    // The margin asked for here separates an area from the caption; without a caption there is
    // nothing to separate.
    if (DisplayText.empty()) return false;
    for (TcxGridColumnHeaderAreaViewInfo* area : areas_)
        if (area->OccupiesTextRoom() && area->GetAlignmentHorz() == side) return true;
    return false;
}

void TcxGridColumnHeaderViewInfo::CalculateAreas() {
    EnsureAreas();
    textArea_ = foundation::InflateRectBy(ClientBounds(), -2, -2);
    // The text area is passed by reference and shrinks from call to call, so what is left after
    // the last area belongs to the caption.
    for (TcxGridColumnHeaderAreaViewInfo* area : areas_) area->CalculateInHeader(CellBounds, textArea_);
    if (HasAreaAtSide(platform::taLeftJustify)) textArea_.Left += 2;
    // For client bounds from 0 to 100 the text area starts as 2 to 98. A sorting mark 12 wide at
    // the right cuts it to 86, and this margin to 84.
    if (HasAreaAtSide(platform::taRightJustify)) textArea_.Right -= 2;
    // Areas wider than the header would turn the rectangle inside out; it ends up with no width
    // instead.
    if (textArea_.Right < textArea_.Left) textArea_.Right = textArea_.Left;
}

void TcxGridColumnHeaderViewInfo::Offset(int dx, int dy) {
    // The text area and the header's areas are kept in the same coordinates as the cell, so they
    // have to move by the same distance.
    Derive::Offset(dx, dy);
    platform::OffsetRect(&textArea_, dx, dy);
    for (TcxGridColumnHeaderAreaViewInfo* area : areas_) area->Offset(dx, dy);
}

bool TcxGridColumnHeaderViewInfo::HasCustomDraw() { return column_ && column_->HasCustomDrawHeader(); }

bool TcxGridColumnHeaderViewInfo::DoCustomDraw(foundation::TcxCanvas* canvas) {
    return column_ && column_->DoCustomDrawHeader(canvas, this);
}

int TcxGridColumnHeaderViewInfo::GetBestFitWidth() {
    EnsureAreas();
    // A header that has not been laid out has no font or caption to measure yet.
    if (!IsCalculated) CalculateParams();
    // Mirrors CalculateAreas: the 4 is its inset of 2 on each side, followed by the margins and
    // the area widths. A border of 1, a text of 50 and a mark 8 wide at the right make 2 + 50 + 4
    // + 2 + 8 = 66. A left border lying over the neighbour takes no width of this column and comes
    // off.
    int width = 2 * GetBorderWidthFor() + TextWidth() + 4 - AdditionalWidthAtLeft;
    if (HasAreaAtSide(platform::taLeftJustify)) width += 2;
    if (HasAreaAtSide(platform::taRightJustify)) width += 2;
    for (TcxGridColumnHeaderAreaViewInfo* area : areas_)
        if (area->OccupiesTextRoom()) width += area->AreaWidth();
    return width;
}

void TcxGridColumnHeaderViewInfo::GetVisibleAreaBounds(TRect& r) { container_->GetItemAreaBounds(this, r); }

TcxCustomGridHitTestClass TcxGridColumnHeaderViewInfo::GetHitTestClass() {
    return &TcxGridColumnHeaderHitTest::StaticClass();
}

void TcxGridColumnHeaderViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    Derive::InitHitTest(hitTest);
    if (auto* column = dynamic_cast<TcxCustomGridColumnHitTest*>(hitTest)) {
        column->Column = column_;
        // The same column can have headers in containers of different kinds; this tells the
        // receiver which one was hit.
        column->ColumnContainerKind = container_->GetKind();
    }
}

TcxCustomGridHitTest* TcxGridColumnHeaderViewInfo::GetHitTest(const TPoint& p) {
    // The areas come before the header's own bounds, as they lie on top of it and the sizing edge
    // even reaches beyond it.
    for (TcxGridColumnHeaderAreaViewInfo* area : areas_)
        if (TcxCustomGridHitTest* hitTest = area->GetHitTest(p)) return hitTest;
    return Derive::GetHitTest(p);
}

TcxGridCellPainterClass TcxGridColumnHeaderViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridColumnHeaderPainter>;
}

// --- Header areas ------------------------------------------------------------------------

TcxGridColumnHeaderAreaViewInfo::TcxGridColumnHeaderAreaViewInfo(TcxGridColumnHeaderViewInfo* header)
    : Derive(header->OwnerViewInfo()), header_(header) {}

void TcxGridColumnHeaderAreaViewInfo::CalculateInHeader(const TRect& headerBounds, TRect& textArea) {
    CalculateParams();
    // A working copy that starts as the remaining text room or the whole header. Only the
    // assignments to textArea below affect the areas that follow.
    TRect r = UsesTextAreaBounds() ? textArea : headerBounds;
    const int width = AreaWidth(), height = AreaHeight();
    // An area without a width of its own keeps the full width of the rectangle it started with;
    // the height below works the same way.
    if (width > 0) {
        switch (GetAlignmentHorz()) {
            case platform::taLeftJustify:
                r.Right = r.Left + width;
                if (OccupiesTextRoom()) textArea.Left = r.Right;
                break;
            case platform::taRightJustify:
                r.Left = r.Right - width;
                if (OccupiesTextRoom()) textArea.Right = r.Left;
                break;
            case platform::taCenter: {
                const int room = r.Width();
                const bool textCentred = header_->HorzAlignment == platform::taCenter;
                const int textWidth = header_->TextWidth();
                if (OccupiesTextRoom() && textCentred) {
                    // Centres the area and the caption as one group. With a room of 100 from 0, an
                    // area 10 wide and a text of 50, the area runs from 20 to 30 and the caption
                    // from 30 to 80. If they do not fit together, the area starts at the left and
                    // the caption gets the rest.
                    if (width + textWidth <= room) r.Left += (room - width - textWidth) / 2;
                    r.Right = r.Left + width;
                    textArea.Left = r.Right;
                    // The margin kept beside the areas at the right comes off
                    // this room afterwards: the caption keeps its width.
                    const int margin = header_->HasAreaAtSide(platform::taRightJustify) ? 2 : 0;
                    textArea.Right = std::min(textArea.Right, textArea.Left + textWidth + margin);
                } else {
                    // The area is centred by itself and takes no room from the caption. One that
                    // is wider than the room hangs over on both sides: 14 in 10 starts 2 to the
                    // left.
                    r.Left += (room - width) / 2;
                    r.Right = r.Left + width;
                }
                break;
            }
        }
    }
    if (height > 0) {
        switch (GetAlignmentVert()) {
            case foundation::vaTop:
                r.Bottom = r.Top + height;
                break;
            case foundation::vaBottom:
                r.Top = r.Bottom - height;
                break;
            case foundation::vaCenter:
                // Integer division puts the odd pixel below: 7 in a height of 20 starts 6 down and
                // leaves 7 under it.
                r.Top += (r.Height() - height) / 2;
                r.Bottom = r.Top + height;
                break;
        }
    }
    CalculateRect(r);
}

TcxCustomGridHitTest* TcxGridColumnHeaderAreaViewInfo::GetHitTest(const TPoint& p) {
    // Null lets the header go on to its other areas and then to itself, so an area that is hidden
    // or has no hit test class is transparent to the mouse.
    if (!GetHitTestClass() || !GetVisible()) return nullptr;
    return Derive::GetHitTest(p);
}

void TcxGridColumnHeaderAreaViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    Derive::InitHitTest(hitTest);
    if (auto* column = dynamic_cast<TcxCustomGridColumnHitTest*>(hitTest)) {
        // Filled in as for the header itself, so a hit on an area still tells which column and
        // container it belongs to.
        column->Column = header_->Column();
        column->ColumnContainerKind = header_->Container()->GetKind();
    }
}

int TcxGridColumnHeaderSortingMarkViewInfo::AreaWidth() {
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(OwnerViewInfo());
    return painter ? painter->SortMarkExtent().X : 8;
}

int TcxGridColumnHeaderSortingMarkViewInfo::AreaHeight() {
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(OwnerViewInfo());
    return painter ? painter->SortMarkExtent().Y : 7;
}

TcxGridCellPainterClass TcxGridColumnHeaderSortingMarkViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridColumnHeaderSortingMarkPainter>;
}

// Straddles the header's right edge.
void TcxGridColumnHeaderHorzSizingEdgeViewInfo::CalculateInHeader(const TRect& headerBounds, TRect& textArea) {
    (void)textArea;
    CalculateParams();
    TRect r = headerBounds;
    // The right side is worked out from the left one, so an odd width is not lost in the halving:
    // 7 gives 3 inside the header and 4 beyond it.
    r.Left = r.Right - AreaWidth() / 2;
    r.Right = r.Left + AreaWidth();
    CalculateRect(r);
}

TcxCustomGridHitTestClass TcxGridColumnHeaderHorzSizingEdgeViewInfo::GetHitTestClass() {
    return &TcxGridColumnHeaderHorzSizingEdgeHitTest::StaticClass();
}

// The new width lays the view out anew, which may free this area: nothing
// of it is touched afterwards.
bool TcxGridColumnHeaderHorzSizingEdgeViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                                          platform::TShiftState shift) {
    // Only a double click with the left button fits the column to its contents; every other press
    // is left to the base class.
    if (button != platform::mbLeft || !(shift & platform::ssDouble)) return Derive::MouseDown(hitTest, button, shift);
    Header()->Column()->ApplyFitWidth(true, true);
    return true;
}

int TcxGridColumnHeaderFilterButtonViewInfo::AreaWidth() {
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(OwnerViewInfo());
    return painter ? painter->FilterDropDownBoxSize().X : 12;
}

int TcxGridColumnHeaderFilterButtonViewInfo::AreaHeight() {
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(OwnerViewInfo());
    return painter ? painter->FilterDropDownBoxSize().Y : 12;
}

bool TcxGridColumnHeaderFilterButtonViewInfo::DependsOnHeaderState() {
    // Buttons that are always shown take the same room in every state, so the header need not lay
    // its areas out again when the mouse comes or goes.
    return Header()->Container()->GridTableView()->OptionsView()->ShowColumnFilterButtons() != sfbAlways;
}

bool TcxGridColumnHeaderFilterButtonViewInfo::GetVisible() {
    if (Header()->Container()->GridTableView()->OptionsView()->ShowColumnFilterButtons() == sfbAlways) return true;
    // The button's own pressed state counts too, so it does not vanish under a press when the
    // header falls back to normal.
    return Header()->CellState() != gcsNormal || CellState() == gcsPressed;
}

void TcxGridColumnHeaderFilterButtonViewInfo::StateChanged(int prevState) {
    Derive::StateChanged(prevState);
    // Keeps the header at least hot while its button is pressed. The base class goes first, so
    // that it has dealt with the button's own change before the header's follows.
    if (CellState() == gcsPressed && Header()->CellState() == gcsNormal) Header()->SetState(gcsHot);
}

bool TcxGridColumnHeaderFilterButtonViewInfo::OccupiesTextRoom() {
    // Where the header reserves the room, it is taken even while the button is hidden, and the
    // caption does not jump when the button appears.
    return Header()->ReservesFilterButtonRoom() || GetVisible();
}

TcxCustomGridHitTestClass TcxGridColumnHeaderFilterButtonViewInfo::GetHitTestClass() {
    TcxCustomGrid* grid = OwnerViewInfo()->Control();
    // In design mode the button takes no clicks, and they reach the header beneath it.
    if (grid && grid->IsDesigning()) return nullptr;
    return &TcxGridColumnHeaderFilterButtonHitTest::StaticClass();
}

TcxCustomGridTableItem* TcxGridColumnHeaderFilterButtonViewInfo::FilterPopupItem() { return Header()->Column(); }

TcxCustomGridPopup* TcxGridColumnHeaderFilterButtonViewInfo::GetPopup() {
    auto* controller = dynamic_cast<TcxCustomGridTableController*>(Header()->Container()->GridTableView()->Controller());
    return controller ? controller->FilterPopup() : nullptr;
}

// The popup is placed against the whole header, not against the small button in it.
void TcxGridColumnHeaderFilterButtonViewInfo::GetPopupOwnerBounds(TRect& r) { r = Header()->CellBounds; }

void TcxGridColumnHeaderFilterButtonViewInfo::PrepareToBeLaidOutAgain(TcxCustomGridPopup* shownPopup) {
    // The popup knows its owner only as this interface, whose address may differ from that of the
    // cell. Both sides must therefore be compared as the same pointer type.
    auto* owner = static_cast<IcxCustomGridPopupOwner*>(static_cast<TcxCustomGridCellViewInfo*>(this));
    // Detached only if this very button owns it, and before the base class resets the cell.
    // CanAdoptPopup decides whether a button may take it over again.
    if (shownPopup && shownPopup->Owner() == owner) shownPopup->SetOwner(nullptr);
    Derive::PrepareToBeLaidOutAgain(shownPopup);
}

// Only while its header shows: a popup left to no button closes.
bool TcxGridColumnHeaderFilterButtonViewInfo::CanAdoptPopup() {
    if (!Header()->IsCalculated || !Header()->GetVisible()) return false;
    auto* popup = dynamic_cast<TcxGridFilterPopup*>(GetPopup());
    // The popup must still be filled for this column; otherwise the button of another column could
    // claim it.
    return popup && popup->Item() == FilterPopupItem();
}

TcxGridCellPainterClass TcxGridColumnHeaderFilterButtonViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridColumnHeaderFilterButtonPainter>;
}

// Needs a glyph to be set: the area is created only for a column whose HasHeaderGlyph was true.
int TcxGridColumnHeaderGlyphViewInfo::AreaWidth() { return Header()->Column()->HeaderGlyph()->Width(); }

int TcxGridColumnHeaderGlyphViewInfo::AreaHeight() { return Header()->Column()->HeaderGlyph()->Height(); }

platform::TAlignment TcxGridColumnHeaderGlyphViewInfo::GetAlignmentHorz() {
    return Header()->Column()->HeaderGlyphAlignmentHorz();
}

foundation::TcxAlignmentVert TcxGridColumnHeaderGlyphViewInfo::GetAlignmentVert() {
    return Header()->Column()->HeaderGlyphAlignmentVert();
}

TcxGridCellPainterClass TcxGridColumnHeaderGlyphViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridColumnHeaderGlyphPainter>;
}

// --- Header ------------------------------------------------------------------------------

TcxGridHeaderViewInfo::TcxGridHeaderViewInfo(TcxGridTableViewInfo* viewInfo, bool registered)
    : Derive(viewInfo, registered), specific_(std::make_unique<TcxGridHeaderViewInfoSpecific>(this)) {}

TcxGridHeaderViewInfo::~TcxGridHeaderViewInfo() = default;

TcxGridColumn* TcxGridHeaderViewInfo::GetColumn(int index) { return GridTableView()->VisibleColumnAt(index); }

int TcxGridHeaderViewInfo::GetColumnCount() { return GridTableView()->VisibleColumnTotal(); }

// Of three columns the first gets bRight, the middle one both sides and the last bLeft; a single
// column gets 0. The painter uses this to choose which sides a header draws.
foundation::TcxBorders TcxGridHeaderViewInfo::GetColumnNeighbors(TcxGridColumn* column) {
    foundation::TcxBorders neighbors = 0;
    if (column->VisibleIndex() > 0) neighbors |= foundation::bLeft;
    if (column->VisibleIndex() < GetColumnCount() - 1) neighbors |= foundation::bRight;
    return neighbors;
}

bool TcxGridHeaderViewInfo::IsAutoWidth() { return GridTableView()->OptionsView()->ColumnAutoWidth(); }

// A height of 0 or less means that the band measures its headers itself.
bool TcxGridHeaderViewInfo::IsHeightAssigned() { return GridTableView()->OptionsView()->HeaderHeight() > 0; }

bool TcxGridHeaderViewInfo::IsItemMultiLine() {
    // Captions wrap only in a layout with a single row of headers, whatever the option says.
    return GridTableView()->OptionsView()->HeaderAutoHeight() && TableViewInfo()->IsSingleRowLayout();
}

bool TcxGridHeaderViewInfo::IsItemMultiLinePainting(TcxGridColumnHeaderViewInfo* item) {
    (void)item;
    return IsHeightAssigned();
}

bool TcxGridHeaderViewInfo::DrawItemsFirst() {
    const foundation::TcxCustomLookAndFeelPainter* painter = TableViewInfo()->LookAndFeelPainter();
    return !painter || painter->HeaderCellsFirst();
}

void TcxGridHeaderViewInfo::CalculateColumnWidths() {
    if (widthsCalculated_) return;
    // Set before the work, so that a call coming back here while the widths are being worked out
    // returns at once instead of starting over.
    widthsCalculated_ = true;
    for (int i = 0; i < Count(); ++i) Items(i)->Neighbors = GetColumnNeighbors(GetColumn(i));
    if (IsAutoWidth()) CalculateColumnAutoWidths();
}

// The columns share the client width exactly unless their minimum widths
// exceed it.
void TcxGridHeaderViewInfo::CalculateColumnAutoWidths() {
    foundation::TcxAutoWidthObject autoWidth(Count());
    for (int i = 0; i < Count(); ++i) {
        TcxGridColumnHeaderViewInfo* item = Items(i);
        foundation::TcxAutoWidthItem* share = autoWidth.NewItem();
        share->MinimumWidth = item->GetMinWidth();
        // The wish comes from the column, not from the header's kept width, which this method is
        // about to replace.
        share->DesiredWidth = GetColumnWidth(item->Column());
        share->IsFixed = item->Column()->IsBeingSized();
    }
    TRect client;
    TableViewInfo()->GetRecordsAreaBounds(client);
    autoWidth.AvailableSpace = std::max(client.Width(), 0);
    autoWidth.Distribute();
    // The shares were added in column order, so the same index finds the header again.
    for (int i = 0; i < Count(); ++i) Items(i)->SetCalculatedWidth(std::max(autoWidth.ItemAt(i)->ResultWidth, 0));
}

int TcxGridHeaderViewInfo::HeaderWidth() {
    CalculateColumnWidths();
    int width = 0;
    for (int i = 0; i < Count(); ++i) width += Items(i)->CalculateWidth();
    return width;
}

void TcxGridHeaderViewInfo::AssignColumnWidths() {
    TcxGridTableView* view = GridTableView();
    // The view stays locked over the whole loop, so the headers being read are not laid out anew
    // between two columns. End unlocks it however the method is left.
    view->LockUpdates();
    struct End {
        TcxGridTableView* view;
        ~End() { view->UnlockUpdates(); }
    } end{view};
    // The width is stored without the indent, since GetColumnWidth adds it again. Storing 120 for
    // a first column of 100 with an indent of 20 would make it 140 at the next layout.
    for (int i = 0; i < Count(); ++i) Items(i)->Column()->SetWidth(Items(i)->RealWidth());
}

// Measured at each header's width when captions wrap.
int TcxGridHeaderViewInfo::CalculateItemHeight() {
    if (IsHeightAssigned()) return GridTableView()->OptionsView()->HeaderHeight();
    // The widths must be settled before the heights, as a wrapped caption needs more lines in a
    // narrower header.
    CalculateColumnWidths();
    int height = 0;
    for (int i = 0; i < Count(); ++i) {
        TcxGridColumnHeaderViewInfo* item = Items(i);
        item->CalculateParams();
        // A trial layout, high enough not to limit the text; CalculateItems sets the real position
        // later. The explicit height also keeps Calculate from asking ItemHeight(), which is still
        // waiting for this result.
        if (item->IsMultiLine) item->Calculate(0, 0, item->CalculateWidth(), 10000);
        height = std::max(height, item->GetTextBasedHeight());
    }
    // Without columns, or when no header yields a height, the band still gets the height of one
    // line of text.
    return height > 0 ? height : Derive::CalculateItemHeight();
}

bool TcxGridHeaderViewInfo::GetVisible() { return GridTableView()->OptionsView()->Header(); }

int TcxGridHeaderViewInfo::CalculateHeight() { return specific_->GetHeight(); }

void TcxGridHeaderViewInfo::CalculateVisible() {
    // The widths and neighbours have to be known before the base class lays out the band and its
    // headers.
    CalculateColumnWidths();
    Derive::CalculateVisible();
}

// The rows still take their cell positions from the hidden header.
void TcxGridHeaderViewInfo::CalculateInvisible() {
    CalculateColumnWidths();
    Derive::CalculateInvisible();
    CalculateItems();
}

void TcxGridHeaderViewInfo::CalculateItems() {
    TRect area;
    TableViewInfo()->GetRecordsAreaBounds(area);
    // Scrolling moves the start to the left: with the area at 10 and a left position of 30, the
    // first header begins at -20.
    int x = area.Left - TableViewInfo()->LeftPos();
    const int top = GetVisible() ? CellBounds.Top : area.Top;
    // In a hidden band the headers get no height but keep their left edges and widths, which is
    // what the rows need.
    const int height = GetVisible() ? ItemHeight() : 0;
    for (int i = 0; i < Count(); ++i) {
        TcxGridColumnHeaderViewInfo* item = Items(i);
        const int width = item->CalculateWidth();
        item->Calculate(x, top, width, height);
        // Advances by the plain width rather than by the cell's bounds, which may include a border
        // taken from the neighbour.
        x += width;
    }
}

void TcxGridHeaderViewInfo::OffsetHorizontally(int dx) {
    Offset(dx, 0);
    for (int i = 0; i < Count(); ++i) {
        TcxGridColumnHeaderViewInfo* item = Items(i);
        item->Offset(dx, 0);
        // Scrolling can bring a header into view or out of it, so its visibility is judged again.
        // The widening is taken off first, so that the position matches the one Calculate used: 99
        // with a border of 1 is 100.
        item->CalculateVisible(item->CellBounds.Left + item->AdditionalWidthAtLeft, item->CalculateWidth());
    }
}

TcxGridHeaderCells TcxGridHeaderViewInfo::ReleaseCells() { return {ReleaseItems(), {}}; }

void TcxGridHeaderViewInfo::TakeCells(TcxGridHeaderCells cells) { TakeItems(std::move(cells.columns)); }

void TcxGridHeaderViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    // No column is passed, so the band gets the general header style and not that of any one
    // column.
    GridTableView()->Styles()->GetHeaderParams(nullptr, params);
}

platform::TBitmap* TcxGridHeaderViewInfo::GetBackgroundBitmap() {
    return GridTableView()->BackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbHeader);
}

TcxCustomGridHitTestClass TcxGridHeaderViewInfo::GetHitTestClass() { return &TcxGridHeaderHitTest::StaticClass(); }

// A column dropped right of the last header, or a little off the band,
// still goes into the header.
void TcxGridHeaderViewInfo::GetZonesAreaBounds(TRect& r) {
    const TRect client = TableViewInfo()->ClientBounds();
    // A band from 40 to 60 accepts a drop from 25 to 75. Right of the last header, GetZone then
    // returns the index after the last column.
    r = {client.Left, CellBounds.Top - 15, client.Right, CellBounds.Bottom + 15};
}

// --- Painters ----------------------------------------------------------------------------

TcxGridColumnContainerViewInfo* TcxGridColumnContainerPainter::Container() const {
    // The cast holds because the container's own GetPainterClass names this painter; another cell
    // must not use it.
    return static_cast<TcxGridColumnContainerViewInfo*>(PaintedCell());
}

void TcxGridColumnContainerPainter::DrawItems() {
    TcxGridColumnContainerViewInfo* container = Container();
    for (int i = 0; i < container->Count(); ++i) {
        TcxGridColumnHeaderViewInfo* item = container->Items(i);
        if (item->IsCalculated && item->GetVisible()) item->Paint(PaintCanvas());
    }
}

void TcxGridColumnContainerPainter::DoPaint() {
    TcxGridColumnContainerViewInfo* container = Container();
    foundation::TcxCanvas* canvas = PaintCanvas();
    // Covers the headers as well: each of them takes its place out of the clip region after
    // painting, and that has to be undone once the band is finished.
    ClipScope clip(canvas);
    canvas->NarrowClipRect(container->CellBounds);
    // With the headers first, the background fills only what they have left uncovered. Otherwise
    // it is drawn beneath them.
    if (container->DrawItemsFirst()) {
        DrawItems();
        Derive::DoPaint();
    } else {
        Derive::DoPaint();
        DrawItems();
    }
}

TcxGridColumnHeaderViewInfo* TcxGridColumnHeaderPainter::Header() const {
    return static_cast<TcxGridColumnHeaderViewInfo*>(PaintedCell());
}

void TcxGridColumnHeaderPainter::DoPaint() {
    Derive::DoPaint();
    // Must follow the painting, since it keeps later drawing off this header.
    ExcludeFromClipping();
}

void TcxGridColumnHeaderPainter::DrawContent() {
    TcxGridColumnHeaderViewInfo* header = Header();
    const foundation::TcxCustomLookAndFeelPainter* painter = header->OwnerViewInfo()->LookAndFeelPainter();
    if (!painter) return;
    // On a canvas other than the header's own, the header is drawn in its normal state, so hot and
    // pressed looks do not get into that output.
    const bool onScreen = PaintCanvas() == header->GetCanvas();
    foundation::TcxButtonState state = foundation::cxbsNormal;
    // IsPressed also covers a header that the controller holds pressed while its cell state says
    // otherwise, so it is asked before the paint state.
    if (onScreen) state = header->IsPressed() ? foundation::cxbsPressed : CellButtonState(header->GetPaintState());
    foundation::TcxDrawBackgroundEvent drawBackground;
    // Without a bitmap the callback stays empty, and the painter is left with the colour passed to
    // it.
    if (platform::TBitmap* bitmap = header->Container()->GetBackgroundBitmap(); bitmap && !bitmap->Empty())
        drawBackground = [bitmap](foundation::TcxCanvas* target, const platform::TRect& bounds) {
            target->FillRectOrTile(bounds, bitmap);
            return true;
        };
    painter->PaintHeader(PaintCanvas(), header->CellBounds, header->TextAreaBounds(), header->Neighbors,
                         header->BorderSet, state, header->HorzAlignment, header->VertAlignment,
                         header->IsMultiLinePainting, header->GetShowEndEllipsis(), header->DisplayText,
                         header->ViewParams.Font, header->ViewParams.TextColor, header->ViewParams.Color, drawBackground,
                         header->IsLast(), header->Container()->GetKind() == ckGroupByBox);
    // The areas are drawn over the finished header, and the pressed look after them, so that it
    // covers them too.
    DrawAreas();
    if (onScreen && header->IsPressed()) DrawPressed();
}

// Most headers paint no area (a sizing edge draws nothing, a filter button
// shows only on a hot header): their clip is left alone.
void TcxGridColumnHeaderPainter::DrawAreas() {
    TcxGridColumnHeaderViewInfo* header = Header();
    bool paints = false;
    for (int i = 0; i < header->AreaCount() && !paints; ++i) {
        TcxGridColumnHeaderAreaViewInfo* area = header->Areas(i);
        // An area counts only if it is laid out, visible and has a painter; one is enough to need
        // the clip region.
        paints = area->IsCalculated && area->IsVisibleForPainting() && area->GetPainterClass();
    }
    if (!paints) return;
    foundation::TcxCanvas* canvas = PaintCanvas();
    ClipScope clip(canvas);
    // Keeps an area that is larger than the header from drawing over its neighbours.
    canvas->NarrowClipRect(header->CellBounds);
    for (int i = 0; i < header->AreaCount(); ++i) header->Areas(i)->Paint(canvas);
}

void TcxGridColumnHeaderPainter::DrawPressed() {
    if (const foundation::TcxCustomLookAndFeelPainter* painter = Header()->OwnerViewInfo()->LookAndFeelPainter())
        painter->PaintHeaderPressed(PaintCanvas(), Header()->CellBounds);
}

void TcxGridColumnHeaderSortingMarkPainter::DoPaint() {
    auto* area = static_cast<TcxGridColumnHeaderAreaViewInfo*>(PaintedCell());
    if (const foundation::TcxCustomLookAndFeelPainter* painter = area->OwnerViewInfo()->LookAndFeelPainter())
        painter->PaintSortMark(PaintCanvas(), area->CellBounds,
                               area->Header()->Column()->SortOrder() == data::TcxDataSortOrder::soAscending);
}

void TcxGridColumnHeaderFilterButtonPainter::DoPaint() {
    auto* area = static_cast<TcxGridColumnHeaderAreaViewInfo*>(PaintedCell());
    const foundation::TcxCustomLookAndFeelPainter* painter = area->OwnerViewInfo()->LookAndFeelPainter();
    if (!painter) return;
    // A column with another kind of data binding simply shows its button as not filtered.
    auto* binding = dynamic_cast<TcxGridItemDataBinding*>(area->Header()->Column()->DataBinding());
    painter->PaintFilterDropDownBox(PaintCanvas(), area->CellBounds, CellButtonState(area->GetPaintState()),
                                    binding && binding->Filtered());
}

void TcxGridColumnHeaderGlyphPainter::DoPaint() {
    auto* area = static_cast<TcxGridColumnHeaderAreaViewInfo*>(PaintedCell());
    platform::TBitmap* glyph = area->Header()->Column()->HeaderGlyph();
    if (!glyph) return;
    // A copy: a change to the column's own glyph would lay the view out
    // again in the middle of its painting.
    platform::TBitmap image;
    image.Assign(glyph);
    // Set on the copy only, so the column's own bitmap is not altered by being painted.
    image.SetTransparent(true);
    PaintCanvas()->DrawGraphic(area->CellBounds.Left, area->CellBounds.Top, &image);
}

}  // namespace grid
