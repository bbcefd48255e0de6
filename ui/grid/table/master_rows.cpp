// Master rows: the expand button column, the details site under the cells,
// sizes kept in the cache item, hit tests and painting.
#include "ui/grid/table/master_rows.h"

#include <algorithm>
#include <cstdio>

#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/data/rows/data_relations.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/design_selector.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/view_info.h"
#include "ui/grid/view/view_painter.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

// An expanded row counts with its details at their full height; counted
// backwards, details cut and not capped by the level keep the row out unless
// it comes first.
int MasterRowCountHeight(int height, int detailsHeight, int normalHeight, bool fullyVisible, bool capped, bool first,
                         bool calculateDown) {
    // Counting upwards, such a row must not fit, so it reports a height far beyond a screen. The
    // value is about half the int range, so adding an ordinary height to it does not overflow.
    if (!fullyVisible && !calculateDown && !first && !capped) return 0x3FFFFFFF;
    // The height holds the details as measured, perhaps cut, so that part is swapped for the
    // normal one. A row of 120 with details cut to 100 of a normal 300 counts as 120 - 100 + 300 =
    // 320.
    return height - detailsHeight + normalHeight;
}

}  // namespace

// --- Cache item --------------------------------------------------------------------------

void TcxGridMasterTableViewInfoCacheItem::SetDetailsSiteFullyVisible(bool value) {
    DetailsSiteFullyVisible = value;
    IsDetailsSiteFullyVisibleAssigned = true;
}

// Value and flag are set together here and in the other setters. Zero is a valid height, so
// readers must test the flag, not the number.
void TcxGridMasterTableViewInfoCacheItem::SetDetailsSiteHeight(int value) {
    DetailsSiteHeight = value;
    IsDetailsSiteHeightAssigned = true;
}

void TcxGridMasterTableViewInfoCacheItem::SetDetailsSiteNormalHeight(int value) {
    DetailsSiteNormalHeight = value;
    IsDetailsSiteNormalHeightAssigned = true;
}

void TcxGridMasterTableViewInfoCacheItem::SetDetailsSiteWidth(int value) {
    DetailsSiteWidth = value;
    IsDetailsSiteWidthAssigned = true;
}

// A negative room means none was recorded, and the height is kept. Details measured whole at 80
// stay valid in a room of 90 but not of 60. Details cut to 100 of a normal 300 are measured again
// in any room other than their own, since more or less of them may now show. The room survives
// UnassignValues, so callers must check IsDetailsSiteHeightAssigned first.
bool TcxGridMasterTableViewInfoCacheItem::KeepsDetailsSiteHeightIn(int room) const {
    if (DetailsSiteRoom < 0 || room == DetailsSiteRoom) return true;
    return IsDetailsSiteNormalHeightAssigned && DetailsSiteHeight >= DetailsSiteNormalHeight &&
           DetailsSiteHeight <= room;
}

// Works from the stored sizes alone, so the row needs no view info of its own to be counted. Until
// both heights are known the plain Height has to do. The arithmetic is shared with the row's
// GetVisibleCountHeight, and the two must agree.
int TcxGridMasterTableViewInfoCacheItem::VisibleCountHeight(bool first, bool calculateDown) {
    if (!IsDetailsSiteHeightAssigned || !IsDetailsSiteNormalHeightAssigned) return Height;
    TcxGridLevel* level = Owner()->OwnerView()->Level();
    return MasterRowCountHeight(Height, DetailsSiteHeight, DetailsSiteNormalHeight, DetailsSiteFullyVisible,
                                level && level->MaxDetailHeight() > 0, first, calculateDown);
}

void TcxGridMasterTableViewInfoCacheItem::UnassignValues(bool keepMaster) {
    // Resetting the detail's cache below may lead back to this item; the nested call then returns
    // at once instead of recursing.
    if (unassigning_) return;
    unassigning_ = true;
    // Clears the guard on every way out, the early returns and exceptions included. A flag left
    // set would turn all later resets of this item into no-ops.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{unassigning_};
    Derive::UnassignValues(keepMaster);
    IsDetailsSiteFullyVisibleAssigned = false;
    IsDetailsSiteHeightAssigned = false;
    IsDetailsSiteNormalHeightAssigned = false;
    IsDetailsSiteWidthAssigned = false;
    // The item knows its row by index alone, and that index may no longer be valid when the cache
    // is reset, so it is checked before the record is fetched.
    auto* viewData = dynamic_cast<TcxCustomGridTableViewData*>(Owner()->OwnerView()->ViewData());
    auto* row = viewData && viewData->IsRowIndexValid(Index())
                    ? dynamic_cast<TcxGridMasterDataRow*>(viewData->RecordAtRow(Index()))
                    : nullptr;
    if (!row || !row->GetExpanded()) return;
    const int active = row->ActiveDetailIndex();
    // Asked before DetailGridViews, so that a reset goes on only to a detail view that already
    // exists.
    if (!row->DetailGridViewExists(active)) return;
    if (TcxCustomGridView* detail = row->DetailGridViews(active))
        if (TcxCustomGridViewInfoCache* cache = detail->ViewInfoCache()) cache->UnassignValues(keepMaster);
}

// --- Details site ------------------------------------------------------------------------

TcxGridDetailsSiteViewInfo::TcxGridDetailsSiteViewInfo(TcxGridMasterDataRowViewInfo* masterRow)
    : Derive(masterRow->GridView()->Level()), row_(masterRow) {}

TcxGridMasterDataRow* TcxGridDetailsSiteViewInfo::MasterDataRow() const { return row_->MasterDataRow(); }

// Null when the row's cache item is of another type; the size methods below then measure without
// storing.
TcxGridMasterTableViewInfoCacheItem* TcxGridDetailsSiteViewInfo::Cache() { return row_->MasterCacheItem(); }

platform::TWinControl* TcxGridDetailsSiteViewInfo::GetSiteControl() { return row_->GridView()->Site(); }

foundation::TcxCanvas* TcxGridDetailsSiteViewInfo::GetCanvas() { return row_->TableViewInfo()->Canvas(); }

// The controller may be missing, in which case there is no design controller either.
TcxCustomGridDesignController* TcxGridDetailsSiteViewInfo::GetDesignController() {
    TcxCustomGridController* controller = row_->GridView()->Controller();
    return controller ? controller->DesignController() : nullptr;
}

TcxCustomGridRecord* TcxGridDetailsSiteViewInfo::GetMasterRecord() { return row_->GridRecord(); }

// Reads the row's RestHeight, which DetailsSiteHeight of the row sets just before it asks for the
// site's height. The level may then adjust the value through the reference.
int TcxGridDetailsSiteViewInfo::GetMaxHeight() {
    int height = row_->RestHeight;
    Level()->CheckHeight(height);
    return height;
}

// Starts from the largest int, so the room in the view plays no part and just the level's own
// check can bring the height down.
int TcxGridDetailsSiteViewInfo::GetMaxNormalHeight() {
    int height = 0x7FFFFFFF;
    Level()->CheckHeight(height);
    return height;
}

// A narrow view leaves no room rather than a negative width.
int TcxGridDetailsSiteViewInfo::GetMaxWidth() {
    // With a client width of 500, a data indent of 20 and a level indent of 20, the details get
    // 460.
    TcxGridTableViewInfo* viewInfo = row_->TableViewInfo();
    return std::max(viewInfo->ClientBounds().Width() - row_->DataIndent() - viewInfo->LevelIndent, 0);
}

TcxCustomGridView* TcxGridDetailsSiteViewInfo::FindActiveGridView() {
    TcxGridMasterDataRow* row = MasterDataRow();
    return row ? row->ActiveDetailGridView() : nullptr;
}

TcxGridLevel* TcxGridDetailsSiteViewInfo::GetActiveLevel() {
    TcxGridMasterDataRow* row = MasterDataRow();
    return row ? row->ActiveDetailLevel() : nullptr;
}

TcxGridLevelTabsLook TcxGridDetailsSiteViewInfo::GetLevelTabsLook() {
    TcxGridLevelTabsLook look;
    TcxCustomGrid* grid = row_->GridView()->GridControl();
    // Without a grid control the default look is returned.
    if (!grid) return look;
    TcxGridLevelTabs* tabs = grid->LevelTabs();
    look.ImageBorder = tabs->ImageBorder();
    look.Images = tabs->Images();
    look.CaptionAlignment = tabs->CaptionAlignment();
    look.Style = tabs->Style();
    look.Slants = tabs->Slants();
    look.LookAndFeel = grid->LookAndFeel();
    return look;
}

void TcxGridDetailsSiteViewInfo::ChangeActiveLevel(TcxGridLevel* level, bool focusView) {
    TcxGridMasterDataRow* row = MasterDataRow();
    if (!row) return;
    // Both are read before ActivateLevel because the row pointer must not be used after it. The
    // data record index, unlike the pointer, still identifies the record once the rows are
    // rebuilt.
    TcxCustomGridTableViewData* viewData = row->ViewData();
    const int record = row->DataRecordIndex();
    row->ActivateLevel(level);
    if (!focusView) return;
    // The level's change may have remade the rows.
    if (auto* again = dynamic_cast<TcxGridMasterDataRow*>(viewData->RecordOfDataRecordIndex(record)))
        if (TcxCustomGridView* view = again->ActiveDetailGridView()) view->MakeFocused(true);
}

// Asks the data controller by the relation's position in its list. A level without a relation
// counts as having no data.
bool TcxGridDetailsSiteViewInfo::LevelHasData(TcxGridLevel* level) {
    TcxGridMasterDataRow* row = MasterDataRow();
    if (!row || !level || !level->DetailRelation()) return false;
    return row->DataController()->HasDetailChildren(row->DataRecordIndex(), level->DetailRelation()->PositionInList());
}

TcxCustomGridDetailsSiteTabsViewInfo* TcxGridDetailsSiteViewInfo::CreateTabsViewInfo() {
    // Left tabs need the variant that leaves space for the closing grid line;
    // TRowDetailsSitePainter recognises it by this type when it chooses the tabs painter.
    if (Level()->Options()->DetailTabsPosition() == dtpLeft) return new TcxGridMasterDataRowDetailsSiteLeftTabsViewInfo(this);
    return Derive::CreateTabsViewInfo();
}

// The first measurement is kept until UnassignValues clears its flag. Unlike the height, the width
// is not checked against the current room.
int TcxGridDetailsSiteViewInfo::CalculateWidth() {
    TcxGridMasterTableViewInfoCacheItem* cache = Cache();
    if (cache && cache->IsDetailsSiteWidthAssigned) return cache->DetailsSiteWidth;
    const int width = Derive::CalculateWidth();
    if (cache) cache->SetDetailsSiteWidth(width);
    return width;
}

int TcxGridDetailsSiteViewInfo::CalculateHeight() {
    TcxGridMasterTableViewInfoCacheItem* cache = Cache();
    // The room is taken before the cache is consulted, because a stored height holds good for
    // certain rooms only.
    const int room = GetMaxHeight();
    if (cache && cache->IsDetailsSiteHeightAssigned && cache->KeepsDetailsSiteHeightIn(room))
        return cache->DetailsSiteHeight;
    const int height = Derive::CalculateHeight();
    if (cache) {
        // Room, height, normal height and visibility are stored in one go, so that they describe
        // the same measurement. KeepsDetailsSiteHeightIn compares them with each other and would
        // judge wrongly on a mix of old and new values.
        cache->DetailsSiteRoom = room;
        cache->SetDetailsSiteHeight(height);
        cache->SetDetailsSiteNormalHeight(NormalHeight());
        cache->SetDetailsSiteFullyVisible(FullyVisible());
    }
    return height;
}

// Prefers the value stored with the last measured height, so the answer matches the cached size
// even when this site has not measured anything itself.
bool TcxGridDetailsSiteViewInfo::IsFullyVisible() {
    TcxGridMasterTableViewInfoCacheItem* cache = Cache();
    return cache && cache->IsDetailsSiteFullyVisibleAssigned ? cache->DetailsSiteFullyVisible : FullyVisible();
}

// Like IsFullyVisible, takes the stored value first and asks the site itself when none is
// assigned.
int TcxGridDetailsSiteViewInfo::GetNormalHeight() {
    TcxGridMasterTableViewInfoCacheItem* cache = Cache();
    return cache && cache->IsDetailsSiteNormalHeightAssigned ? cache->DetailsSiteNormalHeight : NormalHeight();
}

// --- Left tabs ---------------------------------------------------------------------------

int TcxGridMasterDataRowDetailsSiteLeftTabsViewInfo::BottomLineWidth() {
    // The cast relies on these tabs being created by
    // TcxGridDetailsSiteViewInfo::CreateTabsViewInfo, which passes itself as the site.
    TcxGridTableViewInfo* viewInfo = static_cast<TcxGridDetailsSiteViewInfo*>(SiteViewInfo())->MasterDataRowViewInfo()->TableViewInfo();
    return viewInfo->GetCellBorders(true) & foundation::bBottom ? viewInfo->GetGridLineWidth() : 0;
}

// The extra height here and the cut in GetTabControlBounds must use the same width. With a line of
// 1, tabs of 150 become 151 and the tab control gives up the last pixel for the line.
int TcxGridMasterDataRowDetailsSiteLeftTabsViewInfo::CalculateHeight() { return Derive::CalculateHeight() + BottomLineWidth(); }

void TcxGridMasterDataRowDetailsSiteLeftTabsViewInfo::GetTabControlBounds(TRect& r) {
    Derive::GetTabControlBounds(r);
    // The limit keeps the rectangle from turning inside out when the tabs are lower than the line
    // is wide.
    r.Bottom = std::max(r.Bottom - BottomLineWidth(), r.Top);
}

// --- Expand button cell and details area -------------------------------------------------

TcxGridExpandButtonCellViewInfo::TcxGridExpandButtonCellViewInfo(TcxGridMasterDataRowViewInfo* row) : Derive(row) {}

// The unchecked cast holds because the constructor accepts nothing but a master row.
TcxGridMasterDataRowViewInfo* TcxGridExpandButtonCellViewInfo::MasterRow() const {
    return static_cast<TcxGridMasterDataRowViewInfo*>(RecordViewInfo());
}

// The column reaches from the row's content left, which scrolls with the
// columns, to where the details begin, which does not.
int TcxGridExpandButtonCellViewInfo::CalculateWidth() {
    // With the client left at 0, no data indent and a level indent of 20, an unscrolled row gives
    // 20. Scrolled 50 to the left, its content starts at -50 and the width becomes 70, so the
    // right edge stays at 20, where CalculateDetails places the details.
    TcxGridMasterDataRowViewInfo* row = MasterRow();
    TcxGridTableViewInfo* viewInfo = GridTableViewInfo();
    return std::max(viewInfo->ClientBounds().Left + row->DataIndent() + viewInfo->LevelIndent - row->ContentLeft(), 0);
}

// The cell spans the data part and the details in one piece, which is why its right border needs
// bounds of its own.
int TcxGridExpandButtonCellViewInfo::CalculateHeight() {
    TcxGridMasterDataRowViewInfo* row = MasterRow();
    return row->GetDataHeight() + (row->HasDetails() ? row->DetailsSiteHeight() : 0);
}

// The line right of the column runs along the details only; the row's
// cells close the data part.
foundation::TcxBorders TcxGridExpandButtonCellViewInfo::GetBorders() {
    // The right line also depends on the bottom line: without horizontal lines under the cells,
    // none is drawn beside the details.
    foundation::TcxBorders borders = GridTableViewInfo()->GetCellBorders(false);
    if (MasterRow()->HasDetails() && (borders & foundation::bBottom))
        borders |= foundation::bRight;
    else
        borders &= ~foundation::bRight;
    return borders;
}

// Moves the start of the right border down to the bottom line of the data part. For a row at 100
// with 20 of data and a bottom line of 1, it starts at 119, so both lines meet in the corner. The
// minimum keeps the top from passing the bottom.
void TcxGridExpandButtonCellViewInfo::GetBorderBounds(unsigned border, TRect& r) {
    Derive::GetBorderBounds(border, r);
    if (border != foundation::bRight) return;
    const int bottomWidth = (GetBorders() & foundation::bBottom) ? GetBorderWidth(foundation::bBottom) : 0;
    r.Top = std::min(CellBounds.Top + MasterRow()->GetDataHeight() - bottomWidth, r.Bottom);
}

platform::TBitmap* TcxGridExpandButtonCellViewInfo::GetBackgroundBitmap() { return MasterRow()->GetBackgroundBitmap(); }

TcxGridCellPainterClass TcxGridExpandButtonCellViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridExpandButtonCellPainter>;
}

TcxGridDetailsAreaViewInfo::TcxGridDetailsAreaViewInfo(TcxGridMasterDataRowViewInfo* row) : Derive(row) {}

TcxGridMasterDataRowViewInfo* TcxGridDetailsAreaViewInfo::MasterRow() const {
    return static_cast<TcxGridMasterDataRowViewInfo*>(RecordViewInfo());
}

// Uses the widest the site may become, not its present width, so the area also covers the space
// beside narrower details.
int TcxGridDetailsAreaViewInfo::CalculateWidth() {
    TcxGridDetailsSiteViewInfo* site = MasterRow()->DetailsSiteViewInfo();
    return site ? site->GetMaxWidth() : 0;
}

int TcxGridDetailsAreaViewInfo::CalculateHeight() { return MasterRow()->DetailsSiteHeight(); }

// The area closes the row with a bottom line when horizontal grid lines are shown; it never has a
// right one.
foundation::TcxBorders TcxGridDetailsAreaViewInfo::GetBorders() {
    const TcxGridLines lines = MasterRow()->GridTableView()->OptionsView()->GridLines();
    return lines == glBoth || lines == glHorizontal ? foundation::TcxBorders(foundation::bBottom) : 0;
}

// --- Row ---------------------------------------------------------------------------------

TcxGridMasterDataRowViewInfo::TcxGridMasterDataRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                                           TcxCustomGridRecord* record)
    : Derive(recordsViewInfo, record) {
    // Whether the row has details is settled here for the life of the object. A record expanded or
    // collapsed later needs a new view info, since nothing else creates the site or its area.
    if (record && record->GetExpanded()) {
        detailsArea_ = std::make_unique<TcxGridDetailsAreaViewInfo>(this);
        detailsSite_ = std::make_unique<TcxGridDetailsSiteViewInfo>(this);
        detailsSite_->Initialize();
        if (TcxGridMasterTableViewInfoCacheItem* cache = MasterCacheItem())
            if (cache->DetailsSiteCachedInfo) {
                // The tab state is put back after Initialize and then removed from the cache item,
                // which leaves the slot free for the destructor to fill again.
                detailsSite_->RestoreCachedInfo(cache->DetailsSiteCachedInfo);
                cache->DetailsSiteCachedInfo.reset();
            }
    }
    // Created for collapsed rows too, so the layout and painting code uses it without a null test.
    expandButtonCell_ = std::make_unique<TcxGridExpandButtonCellViewInfo>(this);
}

// A cache item still holding an older tab state takes the newer one: a
// destructor must not raise.
TcxGridMasterDataRowViewInfo::~TcxGridMasterDataRowViewInfo() {
    // The state must be saved while the site still exists. The record is tested first, because the
    // cache item is not looked up for a row without one.
    if (detailsSite_)
        if (TcxGridMasterTableViewInfoCacheItem* cache = GridRecord() ? MasterCacheItem() : nullptr) {
            if (cache->DetailsSiteCachedInfo)
                std::fprintf(stderr, "master row %d: details tab state replaced in its cache item\n",
                             GridRecord()->Index());
            detailsSite_->SaveCachedInfo(cache->DetailsSiteCachedInfo);
        }
    // Each reset clears its pointer before deleting the object, so a call that comes back to the
    // row in the meantime finds no details.
    expandButtonCell_.reset();
    detailsSite_.reset();
    detailsArea_.reset();
}

// Null when the record is missing or is not a master row; the details site tests for this.
TcxGridMasterDataRow* TcxGridMasterDataRowViewInfo::MasterDataRow() const {
    return dynamic_cast<TcxGridMasterDataRow*>(GridRecord());
}

TcxGridMasterTableViewInfoCacheItem* TcxGridMasterDataRowViewInfo::MasterCacheItem() {
    return dynamic_cast<TcxGridMasterTableViewInfoCacheItem*>(CacheItem());
}

// The expand button column starts here, and the cells follow one level indent further right, at
// GetDataLeft.
int TcxGridMasterDataRowViewInfo::ContentLeft() { return CellBounds.Left + DataIndent(); }

int TcxGridMasterDataRowViewInfo::GetDataLeft() { return ContentLeft() + TableViewInfo()->LevelIndent; }

// Gives up the same level indent by which GetDataLeft moves the cells, so their right edge does
// not shift.
int TcxGridMasterDataRowViewInfo::GetDataWidth() {
    return std::max(Derive::GetDataWidth() - TableViewInfo()->LevelIndent, 0);
}

// If the rows leave 300 from this row's top and the data takes 40, the details get 260. A data
// part taller than the rest leaves 0.
int TcxGridMasterDataRowViewInfo::GetRestHeight(int dataHeight) {
    return std::max(RowsViewInfo()->GetRestHeightForRow(CellBounds.Top) - dataHeight, 0);
}

// The details are measured within the room the rows leave under the data
// part, once per record until its cache item is reset.
int TcxGridMasterDataRowViewInfo::DetailsSiteHeight() {
    if (!detailsSite_) return 0;
    if (detailsHeight_ < 0) {
        // Set to 0 before measuring, so that GetNonDataHeight, should it be called on the way,
        // adds nothing for the details and does not start a second measurement.
        detailsHeight_ = 0;
        // The base version is named on purpose: the override would reset detailsHeight_ to -1 and
        // undo the line above.
        const int data = Derive::CalculateRecordHeight();
        // Must be set before the site calculates its height, as GetMaxHeight reads it.
        RestHeight = GetRestHeight(data);
        detailsHeight_ = detailsSite_->CalculateHeight();
    }
    return detailsHeight_;
}

int TcxGridMasterDataRowViewInfo::GetNonDataHeight() { return Derive::GetNonDataHeight() + DetailsSiteHeight(); }

int TcxGridMasterDataRowViewInfo::CalculateRecordHeight() {
    // Each new height calculation drops the row's own copy. The site is asked again and may still
    // answer from the cache item if the room allows.
    detailsHeight_ = -1;
    return Derive::CalculateRecordHeight();
}

bool TcxGridMasterDataRowViewInfo::IsDetailsTabsFocused() {
    TcxCustomGridRecord* record = GridRecord();
    return record && record->Focused();
}

void TcxGridMasterDataRowViewInfo::CalculateExpandButtonBounds(TRect& r) {
    // Limits the button to the level indent wide and the data part high, so expanding the row does
    // not move it down into the details.
    r = {ContentLeft(), CellBounds.Top, ContentLeft() + TableViewInfo()->LevelIndent, CellBounds.Top + GetDataHeight()};
    Derive::CalculateExpandButtonBounds(r);
}

void TcxGridMasterDataRowViewInfo::BeforeRecalculation() {
    Derive::BeforeRecalculation();
    expandButtonCell_->BeforeRecalculation();
    if (detailsArea_) detailsArea_->BeforeRecalculation();
}

void TcxGridMasterDataRowViewInfo::Calculate(int left, int top, int width, int height) {
    // The base class comes first because the content left and the details' top are derived from
    // CellBounds. The button cell comes before the details, which begin at its right edge.
    Derive::Calculate(left, top, width, height);
    expandButtonCell_->Calculate(ContentLeft(), CellBounds.Top);
    if (detailsSite_) CalculateDetails();
}

void TcxGridMasterDataRowViewInfo::CalculateDetails() {
    const int left = expandButtonCell_->CellBounds.Right;
    const int top = CellBounds.Top + GetDataHeight();
    // The site is placed before the area, whose height is taken from the site's resulting bounds.
    detailsSite_->Calculate(left, top);
    detailsArea_->Calculate(left, top, detailsArea_->CalculateWidth(), detailsSite_->Bounds().Height());
}

void TcxGridMasterDataRowViewInfo::Offset(int dx, int dy) {
    Derive::Offset(dx, dy);
    if (expandButtonCell_->IsCalculated) expandButtonCell_->Offset(dx, dy);
    if (detailsArea_ && detailsArea_->IsCalculated) detailsArea_->Offset(dx, dy);
    // The site has no separate shift here; it is calculated again at its moved origin, which also
    // carries its contents along.
    if (detailsSite_) detailsSite_->Calculate(detailsSite_->Bounds().Left + dx, detailsSite_->Bounds().Top + dy);
}

bool TcxGridMasterDataRowViewInfo::IsDetailVisible(TcxCustomGridView* detail) {
    // Levels are compared, not views, so any view belonging to the active level passes.
    return detailsSite_ && detail && detailsSite_->GetActiveLevel() == detail->Level();
}

bool TcxGridMasterDataRowViewInfo::ProcessAccelerator(char16_t key) {
    // The row's own handling goes first; the tabs see the key only if it was not used there.
    if (Derive::ProcessAccelerator(key)) return true;
    return detailsSite_ && detailsSite_->TabsViewInfo() && detailsSite_->TabsViewInfo()->ProcessAccelerator(key);
}

void TcxGridMasterDataRowViewInfo::VisibilityChanged(bool visible) {
    if (detailsSite_) detailsSite_->VisibilityChanged(visible);
}

// Details cut at the bottom leave the row cut too, unless the level caps
// them anyway.
bool TcxGridMasterDataRowViewInfo::IsFullyVisible() {
    if (!Derive::IsFullyVisible()) return false;
    if (!detailsSite_ || detailsSite_->IsFullyVisible()) return true;
    return detailsSite_->Level()->MaxDetailHeight() > 0;
}

bool TcxGridMasterDataRowViewInfo::IsDetailsCut() {
    if (!detailsSite_ || !detailsSite_->GetVisible()) return false;
    // Only a detail shown by a table view info can count as cut; with no active view, or one of
    // another kind, the answer is false.
    auto* detail = dynamic_cast<TcxGridTableViewInfo*>(
        detailsSite_->HasActiveGridView() ? detailsSite_->GetActiveGridView()->ViewInfo() : nullptr);
    if (!detail || detail->IsAllDataVisible()) return false;
    const TRect& site = detailsSite_->Bounds();
    const int bottom = RowsViewInfo()->ContentBounds.Bottom;
    // A site that starts at or below the records' bottom is out of sight altogether, which is not
    // the same as being cut.
    if (site.Height() <= 0 || site.Top >= bottom) return false;
    // With the records' bottom at 400, a site from 350 to 450 is cut even at its full normal
    // height of 100. A site from 300 to 360 is cut if its normal height is 200.
    return site.Height() < detailsSite_->GetNormalHeight() || site.Bottom > bottom;
}

int TcxGridMasterDataRowViewInfo::GetVisibleCountHeight(bool first, bool calculateDown) {
    const int height = GetHeight();
    if (!detailsSite_) return height;
    // DetailsSiteHeight runs before the division into normal height matters: it is the part
    // already contained in the row's height, and it must be the same measurement for the
    // subtraction to be right.
    return MasterRowCountHeight(height, DetailsSiteHeight(), detailsSite_->GetNormalHeight(),
                                detailsSite_->IsFullyVisible(), detailsSite_->Level()->MaxDetailHeight() > 0, first,
                                calculateDown);
}

TcxCustomGridHitTest* TcxGridMasterDataRowViewInfo::GetHitTest(const TPoint& p) {
    // The site is asked first because it lies within the row. Where it has no hit test of its own,
    // the point falls through to the row.
    if (detailsSite_) {
        const TRect bounds = detailsSite_->Bounds();
        if (platform::PtInRect(&bounds, p))
            if (TcxCustomGridHitTest* hitTest = detailsSite_->GetHitTest(p)) return hitTest;
    }
    return Derive::GetHitTest(p);
}

TcxGridCellPainterClass TcxGridMasterDataRowViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridMasterDataRowPainter>;
}

// --- Painters ----------------------------------------------------------------------------

namespace {

// A row's details site paints its tabs with the grid's line under them.
class TRowDetailsSitePainter : public TcxGridDetailsSitePainter {
public:
    TRowDetailsSitePainter(foundation::TcxCanvas* canvas, TcxGridDetailsSiteViewInfo* site)
        : TcxGridDetailsSitePainter(canvas, site), canvas_(canvas), site_(site) {}
    void DrawTabs() override {
        // The tabs painter casts to the left tabs without a check, so it may be used only after
        // this test. Other tabs, or none, take the base painting.
        if (dynamic_cast<TcxGridMasterDataRowDetailsSiteLeftTabsViewInfo*>(site_->TabsViewInfo()))
            TcxGridMasterDataRowDetailsSiteTabsPainter(canvas_, site_).Paint();
        else
            TcxGridDetailsSitePainter::DrawTabs();
    }

private:
    foundation::TcxCanvas* canvas_;
    TcxGridDetailsSiteViewInfo* site_;
};

}  // namespace

TcxGridMasterDataRowViewInfo* TcxGridMasterDataRowPainter::MasterRow() const {
    return static_cast<TcxGridMasterDataRowViewInfo*>(PaintedCell());
}

void TcxGridMasterDataRowPainter::DrawDetails() {
    TcxGridMasterDataRowViewInfo* row = MasterRow();
    if (!row->HasDetails()) return;
    // The area is painted first because the site lies on top of it. It is drawn even when the site
    // is empty and the method returns below.
    if (row->DetailsAreaViewInfo()->IsCalculated) row->DetailsAreaViewInfo()->Paint(PaintCanvas());
    TcxGridDetailsSiteViewInfo* site = row->DetailsSiteViewInfo();
    if (site->Bounds().Height() <= 0 || site->Bounds().Width() <= 0) return;
    TRowDetailsSitePainter(PaintCanvas(), site).Paint();
    // Takes the site out of the view's background painting, which would otherwise cover the
    // details just drawn.
    row->GridView()->Painter()->ExcludeFromBackground(site->Bounds());
}

void TcxGridMasterDataRowPainter::DrawExpandButtonCell() {
    TcxGridMasterDataRowViewInfo* row = MasterRow();
    TcxGridExpandButtonCellViewInfo* cell = row->ExpandButtonCellViewInfo();
    if (!cell->IsCalculated) return;
    // The column starts at the scrolled content left and may reach outside the visible cells, so
    // it is clipped to their area. The check above returns before the push, which keeps push and
    // pop paired.
    PaintCanvas()->PushClipRegion();
    PaintCanvas()->CutClipRect(row->CellsAreaBounds);
    cell->Paint(PaintCanvas());
    PaintCanvas()->PopClipRegion();
}

void TcxGridMasterDataRowPainter::DrawContent() {
    // The details go first and the button cell last, so that the cell's own painting, including
    // its line beside the details, lies over the rest.
    DrawDetails();
    Derive::DrawContent();
    DrawExpandButtonCell();
}

// The border column beside the data part takes the cell's colour.
void TcxGridExpandButtonCellPainter::DrawBorder(unsigned border) {
    Derive::DrawBorder(border);
    auto* cell = static_cast<TcxGridExpandButtonCellViewInfo*>(PaintedCell());
    // With a background bitmap the strip is left alone, since a plain fill would paint over the
    // picture.
    if (border != foundation::bRight || cell->GetBackgroundBitmap()) return;
    TRect r;
    cell->GetBorderBounds(border, r);
    // The rectangle ends where the right border begins. For a row at 100 with 20 of data and a
    // bottom line of 1, the strip from 100 to 119 is filled and the line continues below it.
    PaintCanvas()->FillWithColor({r.Left, cell->CellBounds.Top, r.Right, r.Top}, cell->ViewParams.Color);
}

void TcxGridMasterDataRowDetailsSiteTabsPainter::Paint() {
    Derive::Paint();
    // Valid for left tabs only, which TRowDetailsSitePainter makes sure of before it creates this
    // painter.
    auto* tabs = static_cast<TcxGridMasterDataRowDetailsSiteLeftTabsViewInfo*>(site_->TabsViewInfo());
    const int width = tabs->BottomLineWidth();
    if (width == 0) return;
    const TRect& r = tabs->Bounds();
    // Fills the strip that CalculateHeight added to the tabs: with the bottom at 251 and a line of
    // 1, the row of pixels from 250 to 251. Drawn after the tabs, so they cannot cover it.
    canvas_->FillWithColor({r.Left, r.Bottom - width, r.Right, r.Bottom},
                           site_->MasterDataRowViewInfo()->TableViewInfo()->GetGridLineColor());
}

}  // namespace grid
