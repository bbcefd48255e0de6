// Parts, records area, navigator strip, no-data text and offsetting of a
// table-like view's layout; the per-record height cache.
#include "ui/grid/table/table_view_info.h"

#include <algorithm>

#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/data_cell_view_info.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/view_painter.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// --- Parts -------------------------------------------------------------------------------

TcxCustomGridPartViewInfo::TcxCustomGridPartViewInfo(TcxCustomGridTableViewInfo* viewInfo, bool registered)
    : Derive(viewInfo), gridViewInfo_(viewInfo) {
    // The list order is the layout order: top parts stack downwards and bottom parts upwards as
    // GetPartBounds walks it, so the order of construction decides where a band stands until
    // SetPartIndex moves it. The list holds plain pointers and owns no part.
    if (registered) gridViewInfo_->parts_.push_back(this);
}

// The destructor reaches into the view info, so a part must be freed while its view info is still
// alive. For an unregistered part the erase finds nothing and changes nothing.
TcxCustomGridPartViewInfo::~TcxCustomGridPartViewInfo() { std::erase(gridViewInfo_->parts_, this); }

// A part that is not in the list gets the list's size, not -1, so the result must be checked
// against PartCount() before it is used as an index.
int TcxCustomGridPartViewInfo::PartIndex() const {
    const auto& parts = gridViewInfo_->parts_;
    return static_cast<int>(std::find(parts.begin(), parts.end(), this) - parts.begin());
}

// The index counts positions after the part has been taken out. With parts A, B, C, moving A to 2
// leaves B, C and then gives B, C, A. Values out of range are clamped: 9 becomes 2 here and -1
// becomes 0. No layout is done, so bounds change at the next calculation. A part that was not in
// the list is put into it.
void TcxCustomGridPartViewInfo::SetPartIndex(int index) {
    auto& parts = gridViewInfo_->parts_;
    std::erase(parts, this);
    index = std::clamp(index, 0, static_cast<int>(parts.size()));
    parts.insert(parts.begin() + index, this);
}

void TcxCustomGridPartViewInfo::GetBoundsInView(TRect& r) { gridViewInfo_->GetPartBounds(this, r); }

// The zero height matters as much as the empty rectangle: PartsHeight and GetPartBounds add up
// heights without asking for visibility, so a hidden band takes no room only because of it.
void TcxCustomGridPartViewInfo::CalculateInvisible() {
    partHeight_ = 0;
    CalculateRect({});
}

void TcxCustomGridPartViewInfo::CalculateVisible() {
    // The height must be stored before the bounds are asked for, since GetPartBounds reads it back
    // through PartHeight(). A negative natural height counts as 0.
    partHeight_ = std::max(CalculateHeight(), 0);
    TRect r;
    GetBoundsInView(r);
    CalculateRect(r);
}

void TcxCustomGridPartViewInfo::CalculatePart() {
    if (GetVisible())
        CalculateVisible();
    else
        CalculateInvisible();
}

TcxGridCellPainterClass TcxCustomGridPartViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxCustomGridCellPainter>;
}

bool TcxCustomGridPartViewInfo::HasCustomDrawBackground() {
    return static_cast<bool>(gridViewInfo_->Events().OnCustomDrawPartBackground);
}

bool TcxCustomGridPartViewInfo::DoCustomDrawBackground(foundation::TcxCanvas* canvas) {
    // Stays false without a handler, or when the handler leaves it alone; only a handler that sets
    // it reports the background as drawn.
    bool done = false;
    if (auto& handler = gridViewInfo_->Events().OnCustomDrawPartBackground)
        handler(gridViewInfo_->TableView(), canvas, this, done);
    return done;
}

// --- View info ---------------------------------------------------------------------------

TcxCustomGridTableViewInfo::TcxCustomGridTableViewInfo(TcxCustomGridView* view) : Derive(view) {}

TcxCustomGridTableViewInfo::~TcxCustomGridTableViewInfo() { DestroyViewInfos(); }

TcxCustomGridTableView* TcxCustomGridTableViewInfo::TableView() const {
    // The cast is unchecked: this view info may be made only for a view derived from
    // TcxCustomGridTableView.
    return static_cast<TcxCustomGridTableView*>(OwnerView());
}

TcxCustomGridTableOptionsBehavior* TcxCustomGridTableViewInfo::OptionsBehavior() const {
    return TableView()->TableOptionsBehavior();
}

TcxCustomGridTableOptionsSelection* TcxCustomGridTableViewInfo::OptionsSelection() const {
    return TableView()->TableOptionsSelection();
}

TcxCustomGridTableOptionsView* TcxCustomGridTableViewInfo::OptionsView() const { return TableView()->TableOptionsView(); }

IcxGridRecordsController* TcxCustomGridTableViewInfo::RecordsController() {
    TcxCustomGridController* controller = Controller();
    // The dynamic_cast runs only when the controller's pointer differs from the one remembered. A
    // controller without the interface is remembered too, with a null answer, so callers must test
    // the result.
    if (controller != recordsControllerOf_) {
        recordsController_ = dynamic_cast<IcxGridRecordsController*>(controller);
        recordsControllerOf_ = controller;
    }
    return recordsController_;
}

int TcxCustomGridTableViewInfo::FirstRecordIndex() {
    // A forced index wins over the controller, so a measuring copy can start at a record of its
    // own without scrolling the view. Without a records controller the layout starts at record 0.
    if (ForcedFirstRecordIndex != -1) return ForcedFirstRecordIndex;
    IcxGridRecordsController* controller = RecordsController();
    return controller ? controller->TopRecordIndex() : 0;
}

int TcxCustomGridTableViewInfo::PartsHeight(TcxGridPartAlignment alignment) const {
    int height = 0;
    for (TcxCustomGridPartViewInfo* part : parts_)
        if (part->GetAlignment() == alignment) height += part->PartHeight();
    return height;
}

void TcxCustomGridTableViewInfo::CreateViewInfos() {
    Derive::CreateViewInfos();
    // Made here and not in the constructor, because the class comes from a pure virtual method
    // that a derived view info supplies. A repeated call keeps the existing object and what it has
    // laid out.
    if (!recordsViewInfo_) recordsViewInfo_.reset(GetRecordsViewInfoClass()(this));
}

void TcxCustomGridTableViewInfo::DestroyViewInfos() {
    recordsViewInfo_.reset();
    Derive::DestroyViewInfos();
}

// A forced first record is the mark of a layout made for measuring; AfterCalculating relies on it
// to leave the controller alone.
bool TcxCustomGridTableViewInfo::IsInternalUse() { return ForcedFirstRecordIndex != -1; }

TRect TcxCustomGridTableViewInfo::RecordsClientBounds() {
    TRect r = ClientBounds();
    r.Top += PartsHeight(gpaTop);
    r.Bottom -= PartsHeight(gpaBottom);
    return r;
}

void TcxCustomGridTableViewInfo::GetRecordsAreaBounds(TRect& r) { r = RecordsClientBounds(); }

// Starts from the records area and walks outwards to the part. With a client of 0 to 400, top
// parts A (20) and B (30) and bottom part F (25), the records take 50 to 375. For A the walk
// passes F, B and A, bringing Top from 50 to 20 to 0, and A gets 0 to 20. B stops at 20 and gets
// 20 to 50.
void TcxCustomGridTableViewInfo::GetPartBounds(TcxCustomGridPartViewInfo* part, TRect& r) {
    r = RecordsClientBounds();
    if (part->IsFullWidth()) {
        r.Left = ClientBounds().Left;
        r.Right = ClientBounds().Right;
    } else {
        // A part that is not full width keeps the left edge of the records area and takes its own
        // calculated width.
        r.Right = r.Left + part->CalculateWidth();
    }
    // Runs from the last part back to this one, so later parts lie nearer the records, at the
    // bottom as well as at the top. The heights of later parts are in the starting rectangle and
    // are undone here, so they cancel out: a part's place depends only on the parts before it with
    // the same alignment. That lets CalculateParts go through the list once while later heights
    // are still those of the previous calculation.
    for (int i = PartCount() - 1; i >= 0; --i) {
        TcxCustomGridPartViewInfo* other = parts_[static_cast<std::size_t>(i)];
        if (other->GetAlignment() == gpaTop)
            r.Top -= other->PartHeight();
        else
            r.Bottom += other->PartHeight();
        if (other == part) break;
    }
    // The walk has settled only the outer edge; the inner edge follows from the part's own height.
    if (part->GetAlignment() == gpaTop)
        r.Bottom = r.Top + part->PartHeight();
    else
        r.Top = r.Bottom - part->PartHeight();
}

bool TcxCustomGridTableViewInfo::HorzScrollBarShown() { return Site()->HScrollBarVisible(); }

void TcxCustomGridTableViewInfo::AdjustClientBounds(TRect& r) {
    // The strip costs client height only when there is no horizontal scroll bar to stand beside.
    // While measuring backwards (CalculateDown off) the bounds are left whole.
    if (NavigatorSiteVisible() && CalculateDown && !HorzScrollBarShown()) r.Bottom -= NavigatorSiteHeight();
}

void TcxCustomGridTableViewInfo::AdjustHScrollBarBounds(TRect& r) {
    // Makes room at the left of the scroll bar; GetNavigatorSiteBounds places the strip in exactly
    // this gap.
    if (NavigatorSiteVisible()) r.Left += NavigatorSiteWidth();
}

int TcxCustomGridTableViewInfo::ContentHeight(int clientWidth, bool& fullyVisible) {
    int height = Derive::ContentHeight(clientWidth, fullyVisible);
    // The counterpart of AdjustClientBounds: height taken from the client for the strip has to be
    // asked for again in the content height, under the same scroll bar condition.
    if (NavigatorSiteVisible() && !HorzScrollBarShown()) height += NavigatorSiteHeight();
    return height;
}

void TcxCustomGridTableViewInfo::GetNavigatorSiteBounds(TRect& r) {
    TcxGridSite* site = Site();
    if (HorzScrollBarShown()) {
        // The strip keeps the bar's top and bottom and ends where the bar begins. A bar starting
        // at 80 with a strip 80 wide puts the strip at 0 to 80.
        r = site->HScrollBar()->BoundsRect();
        r.Right = r.Left;
        r.Left = r.Right - NavigatorSiteWidth();
    } else {
        r = site->GetClientBounds();
        // Below the records the strip also runs under the vertical scroll bar, which is not part
        // of the client width.
        if (site->VScrollBarVisible()) r.Right += site->VScrollBar()->Width();
        r.Top = r.Bottom;
        r.Bottom = r.Top + NavigatorSiteHeight();
    }
}

void TcxCustomGridTableViewInfo::GetNavigatorBounds(TRect& r) {
    GetNavigatorSiteBounds(r);
    // NavigatorSize is set at the end of DoCalculate, so before a calculation, or with the strip
    // hidden, the block has no width.
    r.Right = r.Left + NavigatorSize.X;
}

std::string TcxCustomGridTableViewInfo::GetNoDataText() { return OptionsView()->NoDataToDisplayInfoText(); }

int TcxCustomGridTableViewInfo::GetNavigatorOffset() { return OptionsView()->NavigatorOffset(); }

void TcxCustomGridTableViewInfo::GetNoDataTextBounds(TRect& r) {
    r = RecordsClientBounds();
    TRect content;
    recordsViewInfo_->GetContentBounds(content);
    // Empty content bounds would leave an empty intersection and no place for the text, so the
    // whole records area is used then.
    if (!platform::IsRectEmpty(&content)) platform::IntersectRect(&r, &r, &content);
}

void TcxCustomGridTableViewInfo::GetNoDataTextParams(foundation::TcxStyleParams& params) {
    OwnerView()->Styles()->ResolveViewParams(TcxCustomGridViewStyles::vsBackground, nullptr, nullptr, params);
}

bool TcxCustomGridTableViewInfo::ShowsNoDataText() {
    return recordsViewInfo_ && recordsViewInfo_->HasNoRecords() && !GetNoDataText().empty();
}

int TcxCustomGridTableViewInfo::GetNonRecordsHeight(bool withScrollBarAndNavigator) {
    int height = PartsHeight(gpaTop) + PartsHeight(gpaBottom);
    if (!withScrollBarAndNavigator) return height;
    // The bar and the strip are alternatives, not a sum: with a bar shown the strip stands beside
    // it and adds no height. Parts of 20 and 25 with a bar of 17 give 62.
    if (HorzScrollBarShown())
        height += Site()->HScrollBar()->Height();
    else if (NavigatorSiteVisible())
        height += NavigatorSiteHeight();
    return height;
}

// A view that is going frees its laid-out records once, as its first item
// leaves, instead of forgetting each item's cells in every row.
void TcxCustomGridTableViewInfo::ItemRemoving(TcxCustomGridTableItem* item) {
    if (OwnerView()->IsDestroying())
        recordsViewInfo_.reset();
    else if (recordsViewInfo_)
        recordsViewInfo_->ItemRemoving(item);
}

// This and the three methods below use the records area without testing it. OffsetLayout tests it
// before calling them, and any other caller must do the same, since ItemRemoving and
// DestroyViewInfos can leave it null.
void TcxCustomGridTableViewInfo::AfterRecordsOffset() { recordsViewInfo_->AfterOffset(); }

void TcxCustomGridTableViewInfo::BeforeRecordsOffset() { recordsViewInfo_->BeforeOffset(); }

void TcxCustomGridTableViewInfo::OffsetRecords(int recordCount) { recordsViewInfo_->OffsetRecords(recordCount); }

void TcxCustomGridTableViewInfo::OffsetRecordsByPixels(int dx, int dy) { recordsViewInfo_->OffsetByPixels(dx, dy); }

bool TcxCustomGridTableViewInfo::CanOffset(int recordCount, int dx, int dy) {
    (void)dx, (void)dy;
    // A shift by pixels alone is accepted here; only a shift by records depends on what is laid
    // out.
    return recordCount == 0 || CanOffsetRecords(recordCount);
}

bool TcxCustomGridTableViewInfo::CanOffsetRecords(int recordCount) {
    return recordsViewInfo_ && recordsViewInfo_->CanOffsetRecords(recordCount);
}

// Offsetting by as many records as are shown, or more, would free and move
// entries that do not exist: the layout is made anew instead.
void TcxCustomGridTableViewInfo::OffsetLayout(int recordCount, int dx, int dy) {
    // This test comes before any of the before-offset calls, so a fallback to a full layout never
    // leaves the controller or the records with a before call that has no after call.
    if (!recordsViewInfo_ || !CanOffset(recordCount, dx, dy)) {
        Recalculate();
        return;
    }
    IcxGridRecordsController* controller = RecordsController();
    if (controller) controller->BeforeOffset();
    BeforeRecordsOffset();
    {
        // The records laid out again in one pass take one mouse position:
        // where it is as the pass starts, for the records it brings in too.
        HoldMousePos();
        // Releases the held position even when laying out throws; otherwise the view info would go
        // on using an old mouse position.
        Finally release{[this] { ReleaseMousePos(); }};
        UpdateMousePos();
        // The two kinds of offset exclude each other: with a record count given, dx and dy are not
        // used.
        if (recordCount != 0)
            OffsetRecords(recordCount);
        else
            OffsetRecordsByPixels(dx, dy);
    }
    // The after calls come in the reverse order of the before calls, so the controller is told
    // once the records are finished.
    AfterRecordsOffset();
    if (controller) controller->AfterOffset();
    // Has to be last: it hit-tests the mouse position against the new places of the cells.
    HotTrackUnderStillMouse();
}

// The records moved under a mouse that stayed where it was: the cell that
// came under it is hot as a move onto it would make it. The cell that moved
// away is told by its mouse tracking, which asks where the cell is now.
void TcxCustomGridTableViewInfo::HotTrackUnderStillMouse() {
    TcxGridSite* site = Site();
    // Nothing is made hot without a window handle, or while an object holds the mouse capture.
    if (!site->HandleAllocated() || site->MouseCaptureObject()) return;
    const TPoint p = MousePos();
    if (!platform::PtInRect(&ClientBounds(), p)) return;
    TcxCustomGridHitTest* hitTest = GetHitTest(p);
    if (auto* cell = hitTest ? dynamic_cast<TcxGridTableDataCellViewInfo*>(hitTest->HitCell()) : nullptr)
        cell->HotTrack(hitTest);
}

void TcxCustomGridTableViewInfo::CalculateParts() {
    // Goes through a copy of the list, so a part that changes the registration or order of parts
    // during its calculation does not invalidate the loop.
    for (TcxCustomGridPartViewInfo* part : std::vector<TcxCustomGridPartViewInfo*>(parts_)) part->CalculatePart();
}

void TcxCustomGridTableViewInfo::DoCalculate() {
    // The parts come first because the records area is what their heights leave over.
    CalculateParts();
    recordsViewInfo_->Calculate();
    NavigatorSize = {NavigatorSiteVisible() ? NavigatorSiteWidth() : 0, NavigatorSiteHeight()};
}

void TcxCustomGridTableViewInfo::AfterCalculating() {
    Derive::AfterCalculating();
    // A measuring copy must not report to the controller, whose state belongs to the layout on
    // screen.
    if (IsInternalUse()) return;
    if (IcxGridRecordsController* controller = RecordsController()) controller->AfterViewInfoCalculate();
}

void TcxCustomGridTableViewInfo::VisibilityChanged(bool visible) {
    Derive::VisibilityChanged(visible);
    if (recordsViewInfo_) recordsViewInfo_->VisibilityChanged(visible);
}

void TcxCustomGridTableViewInfo::PlaceCells() {
    if (recordsViewInfo_) recordsViewInfo_->PlaceCells();
}

void TcxCustomGridTableViewInfo::ControlFocusChanged() {
    // A record without a layout of its own ignores the call: only the
    // records shown are laid out again.
    TcxCustomGridRecord* focused = nullptr;
    if (auto* controller = ClassCast<TcxCustomGridTableController>(TableView()->Controller())) {
        focused = controller->FocusedRecord();
        // The focused record is invalidated whether or not it is selected, and the loop below
        // skips it so that it is not done twice.
        if (focused) focused->Invalidate();
    }
    if (!recordsViewInfo_) return;
    // ExistingItem may return null for a row that has no view info; such rows are passed over.
    for (int i = 0; i < recordsViewInfo_->Count(); ++i)
        if (TcxCustomGridRecordViewInfo* item = recordsViewInfo_->ExistingItem(i))
            if (TcxCustomGridRecord* record = item->GridRecord(); record != focused && record->GetSelected())
                record->Invalidate();
}

TcxCustomGridHitTest* TcxCustomGridTableViewInfo::GetDefaultHitTest(const TPoint& p) {
    TcxCustomGridHitTest* hitTest = nullptr;
    const TRect client = ClientBounds();
    if (platform::PtInRect(&client, p)) {
        // Parts are asked before the records, in list order, and the first hit ends the search.
        // Hidden parts are skipped.
        for (TcxCustomGridPartViewInfo* part : parts_)
            if (part->GetVisible() && (hitTest = part->GetHitTest(p))) return hitTest;
        if (recordsViewInfo_ && (hitTest = recordsViewInfo_->GetHitTest(p))) return hitTest;
    }
    // Outside the client bounds, or where nothing answers, the result is still an object and not
    // null; its cell is cleared so that no cell is reported as hit.
    hitTest = grid::GetHitTest<TcxGridViewNoneHitTest>(p);
    hitTest->SetHitCell(nullptr);
    return hitTest;
}

platform::TBitmap* TcxCustomGridTableViewInfo::GetBackgroundBitmap() {
    return OwnerView()->BackgroundBitmaps()->GetBitmap(0);
}

// --- Cache -------------------------------------------------------------------------------

void TcxCustomGridTableViewInfoCacheItem::UnassignValues(bool keepMaster) {
    (void)keepMaster;
    // Only the flag is dropped and Height keeps its old number, so readers must test
    // IsHeightAssigned before trusting Height.
    IsHeightAssigned = false;
}

TcxCustomGridViewInfoCacheItemClass TcxCustomGridTableViewInfoCache::GetItemClass(int index) {
    auto* viewData = ClassCast<TcxCustomGridTableViewData>(OwnerView()->ViewData());
    // With view data of another class, or no record at the index, the plain item class below is
    // used; otherwise the record chooses, so different kinds of record can keep different values.
    TcxCustomGridRecord* record = viewData ? viewData->Records(index) : nullptr;
    if (record) return record->GetViewInfoCacheItemClass();
    return [](TcxCustomGridViewInfoCache* owner, int i) -> TcxCustomGridViewInfoCacheItem* {
        return new TcxCustomGridTableViewInfoCacheItem(owner, i);
    };
}

}  // namespace grid
