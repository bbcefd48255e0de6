// Moving band headers and sizing bands and column header lines by drags.
#include "ui/grid/banded/banded_drag_objects.h"

#include <algorithm>
#include <climits>

#include "platform/base/geometry.h"
#include "ui/grid/banded/band_header_view_info.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_hit_tests.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/banded/bands_customization.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/view/grid_controller.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

TcxGridBandedTableViewInfo* BandedViewInfoOf(TcxCustomGridViewInfo* viewInfo) {
    return dynamic_cast<TcxGridBandedTableViewInfo*>(viewInfo);
}

TcxGridBandViewInfo* LaidOutBand(TcxCustomGridViewInfo* viewInfo, const TcxGridBand* band) {
    TcxGridBandedTableViewInfo* info = BandedViewInfoOf(viewInfo);
    TcxGridBandsViewInfo* bands = info ? info->BandsViewInfo() : nullptr;
    // Asks for the band's view info only while the bands' layout is current. Callers must take
    // null as "no geometry now", which can happen in the middle of a drag.
    return bands && band && bands->IsCurrent() ? bands->ViewInfoOf(band) : nullptr;
}

// The band while it is still one of the view's.
TcxGridBand* LiveBand(TcxGridBandedTableView* view, TcxGridBand* band) {
    if (!view || !band) return nullptr;
    TcxGridBands* bands = view->Bands();
    // Compares addresses only and never follows the given pointer, so a band deleted during the
    // drag may be passed in.
    for (int i = 0; i < bands->Count(); ++i)
        if (bands->Items(i) == band) return band;
    return nullptr;
}

}  // namespace

// --- Band width --------------------------------------------------------------------------

TcxGridBandedTableView* TcxGridBandSizingObject::BandedView() const {
    return dynamic_cast<TcxGridBandedTableView*>(GridView());
}

// Goes through the live list on every call instead of returning band_, since the drag holds a
// plain pointer that nobody clears when the band goes.
TcxGridBand* TcxGridBandSizingObject::Band() const { return LiveBand(BandedView(), band_); }

TcxGridBandViewInfo* TcxGridBandSizingObject::BandViewInfo() const { return LaidOutBand(ViewInfo(), Band()); }

void TcxGridBandSizingObject::Init(const TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridSizingObject::Init(sourcePoint, hitTest);
    auto* hit = dynamic_cast<TcxCustomGridBandHitTest*>(hitTest);
    // Any hit test that carries a band will do. With another kind band_ is null, and the methods
    // below then fall back to doing nothing or to the inherited size.
    band_ = hit ? hit->Band : nullptr;
}

bool TcxGridBandSizingObject::GetSizingItemBounds(TRect& r) {
    TcxGridBandViewInfo* info = BandViewInfo();
    if (!info) return false;
    r = info->ContentBounds();
    return true;
}

int TcxGridBandSizingObject::GetCurrentSize() {
    const int size = TcxCustomGridSizingObject::GetCurrentSize();
    TcxGridBandViewInfo* info = BandViewInfo();
    if (!info) return size;
    const int minimum = info->MinContentWidth();
    // std::clamp needs its upper bound not below the lower one, so the maximum is raised to the
    // minimum first. With limits 40 and 200, a drag to 250 gives 200 and one to 10 gives 40; with
    // a maximum of 30 the result is 40.
    return std::clamp(size, minimum, std::max(info->MaxContentWidth(), minimum));
}

void TcxGridBandSizingObject::BeginDragAndDrop() {
    // The start is the content width, the same measure that GetCurrentSize limits and
    // EndDragAndDrop hands to ForceWidth. A different measure here would make an unmoved drag look
    // like a change.
    if (TcxGridBandViewInfo* info = BandViewInfo()) SetStartSize(info->ContentWidth());
    TcxCustomGridSizingObject::BeginDragAndDrop();
}

void TcxGridBandSizingObject::EndDragAndDrop(bool accepted) {
    // The size is read before the inherited method ends the drag, because it depends on the drag's
    // own state and on the current layout.
    const int size = GetCurrentSize();
    TcxCustomGridSizingObject::EndDragAndDrop(accepted);
    TcxGridBand* band = Band();
    // An unchanged size is dropped, so that a mere click on the edge does not turn the band's
    // width into a forced one.
    if (!accepted || !band || size == StartSize()) return;
    band->ForceWidth(size);
    // Forcing the width may have led to the band's removal, so it is looked up again before the
    // event. LiveBand also copes with a null view.
    if (TcxGridBandedTableView* view = BandedView(); LiveBand(view, band)) view->DoBandSizeChanged(band);
}

// --- Column header lines -----------------------------------------------------------------

TcxGridBandedTableView* TcxGridColumnVertSizingObject::BandedView() const {
    return dynamic_cast<TcxGridBandedTableView*>(GridView());
}

TcxGridBandedColumn* TcxGridColumnVertSizingObject::Column() const {
    TcxGridBandedTableView* view = BandedView();
    // The pointer is only searched for among the view's items, so a column that left the view
    // during the drag yields null.
    return view && column_ && view->IndexOfItem(column_) >= 0 ? column_ : nullptr;
}

TcxGridColumnHeaderViewInfo* TcxGridColumnVertSizingObject::ColumnHeader() const {
    TcxGridBandedColumn* column = Column();
    TcxGridBandedTableViewInfo* info = BandedViewInfoOf(ViewInfo());
    // The headers are indexed by visible index, so a hidden column, whose index is negative, must
    // be stopped before Items is called.
    if (!column || !info || !info->HeaderViewInfo() || column->VisibleIndex() < 0) return nullptr;
    return info->HeaderViewInfo()->Items(column->VisibleIndex());
}

int TcxGridColumnVertSizingObject::LineHeight() const {
    TcxGridBandedTableViewInfo* info = BandedViewInfoOf(ViewInfo());
    // Never below 1, also without a header, because EndDragAndDrop divides by it.
    return info && info->HeaderViewInfo() ? std::max(info->HeaderViewInfo()->ItemHeight(), 1) : 1;
}

void TcxGridColumnVertSizingObject::Init(const TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridSizingObject::Init(sourcePoint, hitTest);
    auto* hit = dynamic_cast<TcxCustomGridColumnHitTest*>(hitTest);
    column_ = hit ? dynamic_cast<TcxGridBandedColumn*>(hit->Column) : nullptr;
}

bool TcxGridColumnVertSizingObject::GetSizingItemBounds(TRect& r) {
    TcxGridColumnHeaderViewInfo* header = ColumnHeader();
    if (!header) return false;
    r = header->CellBounds;
    // The extra height at the top is not part of the column's own lines, so the sizing starts
    // below it. BeginDragAndDrop takes it off the start size in the same way: a cell 60 high with
    // 20 extra starts at 40, two lines of 20.
    r.Top += header->AdditionalHeightAtTop;
    return true;
}

int TcxGridColumnVertSizingObject::GetCurrentSize() {
    const int line = LineHeight();
    // The line count is turned back into pixels, so the size moves in steps of a whole line while
    // the mouse moves freely.
    return VertSizingLineCount(StartSize(), GetDelta(), line) * line;
}

void TcxGridColumnVertSizingObject::BeginDragAndDrop() {
    if (TcxGridColumnHeaderViewInfo* header = ColumnHeader())
        SetStartSize(header->CellBounds.Height() - header->AdditionalHeightAtTop);
    TcxCustomGridSizingObject::BeginDragAndDrop();
}

void TcxGridColumnVertSizingObject::EndDragAndDrop(bool accepted) {
    // Undoes the multiplication in GetCurrentSize: 60 pixels with lines of 20 give 3. Both values
    // are taken before the inherited method ends the drag.
    const int lines = GetCurrentSize() / LineHeight();
    TcxCustomGridSizingObject::EndDragAndDrop(accepted);
    TcxGridBandedColumn* column = Column();
    if (!accepted || !column) return;
    column->Position()->SetLineCount(lines);
    // Setting the line count may cost the view the column, so Column() is asked once more before
    // the event is raised.
    if (Column()) BandedView()->DoColumnSizeChanged(column);
}

// --- Band header moving ------------------------------------------------------------------

TcxGridBandedTableView* TcxGridBandHeaderMovingObject::BandedView() const {
    return dynamic_cast<TcxGridBandedTableView*>(GridView());
}

TcxGridBandedTableViewInfo* TcxGridBandHeaderMovingObject::BandedViewInfo() const {
    return BandedViewInfoOf(ViewInfo());
}

bool TcxGridBandHeaderMovingObject::CustomizationFormOpen() const {
    TcxCustomGridController* controller = Controller();
    return controller && controller->CustomizationForm();
}

void TcxGridBandHeaderMovingObject::Init(const TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridMovingObject::Init(sourcePoint, hitTest);
    auto* hit = dynamic_cast<TcxCustomGridBandHitTest*>(hitTest);
    // The whole drop is reset first, so that no destination of an earlier drag is left in it.
    drop_ = {};
    drop_.Source = hit ? hit->Band : nullptr;
    drop_.FromCustomizationForm = hit && hit->BandContainerKind == bckCustomizationForm;
    // The base class gets the same band as the moved item, which may be null if the drag did not
    // start on a band.
    SetMovedItem(drop_.Source);
}

void TcxGridBandHeaderMovingObject::InitFromCustomizationForm(const TPoint& sourcePoint, platform::TObject* params) {
    TcxCustomGridMovingObject::InitFromCustomizationForm(sourcePoint, params);
    // The form passes the hit test as a plain object. Going through Init fills drop_ just as a
    // drag from the header does; an object of another kind leaves drop_ as it was.
    if (auto* hit = dynamic_cast<TcxGridBandHeaderHitTest*>(params)) Init(sourcePoint, hit);
}

platform::TWinControl* TcxGridBandHeaderMovingObject::GetCustomizationListBox() {
    TcxCustomGridController* controller = Controller();
    auto* form = controller ? dynamic_cast<TcxGridBandedTableCustomizationForm*>(controller->CustomizationForm()) : nullptr;
    return form ? form->BandsListBox() : nullptr;
}

TRect TcxGridBandHeaderMovingObject::ListBoxItemBounds() {
    // The static cast holds because GetCustomizationListBox returns either null or the form's
    // bands list. An override returning another control would break it.
    auto* list = static_cast<TcxGridBandedTableBandsListBox*>(GetCustomizationListBox());
    const int index = list && drop_.Source ? list->IndexOfBand(drop_.Source) : -1;
    return index < 0 ? TRect{} : list->ItemRect(index);
}

void TcxGridBandHeaderMovingObject::PaintListBoxItem(foundation::TcxCanvas* canvas, const TRect& r,
                                                     platform::TObject* item) {
    auto* list = static_cast<TcxGridBandedTableBandsListBox*>(GetCustomizationListBox());
    if (auto* band = dynamic_cast<TcxGridBand*>(item); list && band)
        list->PaintHeaderItem(canvas, r, band->Caption(), false);
}

bool TcxGridBandHeaderMovingObject::CanRemove() {
    // The band must still belong to the view before the removal rule is applied, as that rule is
    // given drop_ with its raw source pointer.
    return drop_.Source && LiveBand(BandedView(), drop_.Source) && BandRemovableByDrop(drop_, CustomizationFormOpen());
}

TcxCustomGridCellViewInfo* TcxGridBandHeaderMovingObject::GetMovedItemCell() {
    TcxGridBandedTableViewInfo* info = BandedViewInfo();
    // A band dragged from the form has no header cell to draw from; the form's list paints it
    // through PaintListBoxItem.
    if (!info || drop_.FromCustomizationForm || !LiveBand(BandedView(), drop_.Source)) return nullptr;
    return info->BandedHeaderViewInfo()->BandHeaderOf(drop_.Source);
}

void TcxGridBandHeaderMovingObject::BeginDragAndDrop() {
    if (TcxGridBandedTableView* view = BandedView())
        if (TcxGridBandedTableController* controller = view->BandedController())
            controller->SetPressedBand(drop_.Source);
    TcxCustomGridMovingObject::BeginDragAndDrop();
}

void TcxGridBandHeaderMovingObject::DragAndDrop(const TPoint& p, bool& accepted) {
    // The old drop is kept to tell whether the mark must move. The destination is then cleared and
    // found anew on each mouse move, while the source and its origin stay.
    const TcxGridBandDrop before = drop_;
    drop_.Destination = nullptr;
    drop_.Position = bipNone;
    drop_.EmptyViewInsert = false;
    TcxGridBandedTableViewInfo* info = BandedViewInfo();
    TcxCustomGridHitTest* hit = ViewInfo()->GetHitTest(p);
    const bool overForm = hit && hit->HitTestCode() == htCustomizationForm;
    // Over the customization form no band is looked for, even if the form covers the header, so a
    // drop there has no destination in the bands.
    if (info && !overForm && LiveBand(BandedView(), drop_.Source)) {
        TcxGridBandsViewInfo* bands = info->BandsViewInfo();
        TcxGridBand* band = nullptr;
        int side = bipLeft;
        if (bands && bands->FindBandAt(p, band, side)) {
            drop_.Destination = band;
            drop_.Position = static_cast<TcxGridBandInsertPosition>(side);
        }
        // With no visible root band there is nothing to drop beside, so the whole band area counts
        // as the target. Its right and bottom edges are outside.
        if (bands && bands->Bands()->VisibleRootCount() == 0) {
            const TRect area = bands->BandArea();
            drop_.EmptyViewInsert = p.X >= area.Left && p.X < area.Right && p.Y >= area.Top && p.Y < area.Bottom;
        }
        // Runs before acceptance and change are worked out, so that a destination it withdraws is
        // neither accepted nor marked.
        CheckBandNesting(drop_);
    }
    accepted = overForm || drop_.Destination || drop_.EmptyViewInsert;
    // Only a changed destination, side or empty-view state marks the drag dirty; moving about
    // within the same half of a header does not.
    if (drop_.Destination != before.Destination || drop_.Position != before.Position ||
        drop_.EmptyViewInsert != before.EmptyViewInsert)
        SetDirty(true);
    TcxCustomGridMovingObject::DragAndDrop(p, accepted);
}

bool TcxGridBandHeaderMovingObject::UsesVerticalArrows() {
    // An insert beside a band, or into an empty view, is marked by an upright line; above and
    // below use a level one.
    return drop_.EmptyViewInsert || drop_.Position == bipLeft || drop_.Position == bipRight;
}

void TcxGridBandHeaderMovingObject::GetArrowPlace(foundation::TcxArrowPlace, TRect& r) {
    TcxGridBandedTableViewInfo* info = BandedViewInfo();
    if (drop_.EmptyViewInsert && info && info->HeaderViewInfo()) {
        // An empty view has no band header to point at, so the mark takes the bounds of the whole
        // header instead.
        r = info->HeaderViewInfo()->CellBounds;
        return;
    }
    TcxGridBandViewInfo* band = LaidOutBand(ViewInfo(), drop_.Destination);
    // Without a laid out destination the empty rectangle leaves the mark no place.
    if (!band) {
        r = {};
        return;
    }
    const TRect h = band->HeaderBounds();
    // Each side is a rectangle of no width or no height lying on that edge of the header. For a
    // header from 10 to 110 across and 0 to 20 down, bipRight gives 110, 0, 110, 20 and bipBelow
    // gives 10, 20, 110, 20.
    switch (drop_.Position) {
        case bipRight: r = {h.Right, h.Top, h.Right, h.Bottom}; break;
        case bipAbove: r = {h.Left, h.Top, h.Right, h.Top}; break;
        case bipBelow: r = {h.Left, h.Bottom, h.Right, h.Bottom}; break;
        default: r = {h.Left, h.Top, h.Left, h.Bottom}; break;
    }
}

// Arrows of a scrolled band keep out of the fixed bands.
void TcxGridBandHeaderMovingObject::GetArrowAreaBounds(TRect& r) {
    TcxCustomGridMovingObject::GetArrowAreaBounds(r);
    TcxGridBandedTableViewInfo* info = BandedViewInfo();
    TcxGridBandsViewInfo* bands = info ? info->BandsViewInfo() : nullptr;
    // A band that is fixed itself may be marked anywhere, so the inherited area is kept for it.
    if (!bands || !drop_.Source || drop_.Source->FixedKind() != fkNone || !drop_.Destination) return;
    const TRect area = bands->BandArea();
    r.Left = std::max(r.Left, area.Left);
    // Right is never let below Left. With an area from 100 to 400, arrow bounds from 50 to 500
    // become 100 to 400, while 20 to 60 shrink to an empty span at 100.
    r.Right = std::max(std::min(r.Right, area.Right), r.Left);
}

void TcxGridBandHeaderMovingObject::EndDragAndDrop(bool accepted) {
    TcxGridBandedTableView* view = BandedView();
    if (view)
        if (TcxGridBandedTableController* controller = view->BandedController()) controller->SetPressedBand(nullptr);
    // Whether the form is open is noted before the inherited method ends the drag, so DropBand
    // judges by the state at the moment of the drop.
    const bool formOpen = CustomizationFormOpen();
    TcxCustomGridMovingObject::EndDragAndDrop(accepted);
    // A drop (not a cancel) moves the band where it was let go, or hides it
    // when let go outside the header, where it may be.
    if (accepted && LiveBand(view, drop_.Source)) DropBand(drop_, formOpen);
}

// --- Classes -----------------------------------------------------------------------------

foundation::TcxDragAndDropObjectClass BandSizingObjectClass() {
    // The class is a function without captures that builds one drag object for the control;
    // whoever starts the drag owns the result.
    return [](foundation::TcxControl* control) -> std::unique_ptr<foundation::TcxDragAndDropObject> {
        return std::make_unique<TcxGridBandSizingObject>(control);
    };
}

foundation::TcxDragAndDropObjectClass ColumnVertSizingObjectClass() {
    return [](foundation::TcxControl* control) -> std::unique_ptr<foundation::TcxDragAndDropObject> {
        return std::make_unique<TcxGridColumnVertSizingObject>(control);
    };
}

foundation::TcxDragAndDropObjectClass BandedColumnHorzSizingObjectClass() {
    return [](foundation::TcxControl* control) -> std::unique_ptr<foundation::TcxDragAndDropObject> {
        // Builds the table's own width sizing object, as no banded subclass is needed for it.
        return std::make_unique<TcxGridColumnHorzSizingObject>(control);
    };
}

foundation::TcxDragAndDropObjectClass BandHeaderMovingObjectClass() {
    return [](foundation::TcxControl* control) -> std::unique_ptr<foundation::TcxDragAndDropObject> {
        return std::make_unique<TcxGridBandHeaderMovingObject>(control);
    };
}

}  // namespace grid
