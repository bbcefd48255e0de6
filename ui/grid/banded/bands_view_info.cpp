// The layout of the bands.
#include "ui/grid/banded/bands_view_info.h"

#include <algorithm>
#include <climits>

#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/core/auto_width.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/band_support.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"

namespace grid {

namespace {

// How far the move area of a band reaches above a root header and below a
// header with rows, and the rows area below its last row while dragging.
constexpr int kMoveAreaReach = 20;
// The width of a bottom band that has neither a width of its own nor any rows to take one from.
constexpr int kBandWithoutRowsWidth = 50;

}  // namespace

// --- Row ---------------------------------------------------------------------------------

TcxGridBandRowViewInfo::TcxGridBandRowViewInfo(TcxGridBandRowsViewInfo* rowsViewInfo, int visibleRowIndex)
    : rowsViewInfo_(rowsViewInfo), visibleRowIndex_(visibleRowIndex) {
    // Renew reaches the row through the rows and band view infos, so those must already have their
    // back pointers set; their constructors set them in the initialiser lists before any row is
    // made.
    Renew();
}

// Starts again from the columns' own widths and empties the bounds until the next Calculate. The
// remembered shares are kept on purpose: AssignColumnWidths compares their inputs and can still
// use them after a renewal.
void TcxGridBandRowViewInfo::Renew() {
    TcxGridBandRow* row = Row();
    headers_.clear();
    headers_.reserve(static_cast<std::size_t>(std::max(row->VisibleCount(), 0)));
    for (int i = 0; i < row->VisibleCount(); ++i) headers_.push_back({row->VisibleItems(i), row->VisibleItems(i)->Width(), {}});
    bounds_ = {};
}

// Looked up at each call instead of being stored, so the view info follows whichever row is at its
// visible index now.
TcxGridBandRow* TcxGridBandRowViewInfo::Row() const {
    return rowsViewInfo_->BandViewInfo()->Band()->Rows()->VisibleItems(visibleRowIndex_);
}

int TcxGridBandRowViewInfo::MinWidth() const {
    int result = 0;
    for (const Header& header : headers_) result += header.column->MinWidth();
    return result;
}

// Before AssignColumnWidths this is the sum of the columns' own widths, afterwards the sum of the
// shares given to them.
int TcxGridBandRowViewInfo::Width() const {
    int result = 0;
    for (const Header& header : headers_) result += header.width;
    return result;
}

int TcxGridBandRowViewInfo::Height() const {
    return SaturatedHeight(Row()->LineCount(), rowsViewInfo_->BandViewInfo()->BandsViewInfo()->Params().ColumnHeaderLineHeight);
}

// Shares the width out among the row's columns, but only when the width or something read from the
// columns has changed since the last time. It reads the columns' own widths, not header.width, so
// repeated calls don't build on their own results.
void TcxGridBandRowViewInfo::AssignColumnWidths(int width) {
    sharesRead_.clear();
    // Three numbers are stored for each column, minimum width, width and sizing flag, and the loop
    // below steps by 3 to match. Adding an input means changing both places.
    for (const Header& header : headers_)
        sharesRead_.insert(sharesRead_.end(), {header.column->MinWidth(), header.column->Width(),
                                               header.column->IsBeingSized() ? 1 : 0});
    if (width != shares_.width || sharesRead_ != shares_.inputs) {
        foundation::TcxAutoWidthObject shares(ColumnHeaderCount());
        shares.AvailableSpace = width;
        for (std::size_t i = 0; i < sharesRead_.size(); i += 3) {
            foundation::TcxAutoWidthItem* item = shares.NewItem();
            item->MinimumWidth = sharesRead_[i];
            item->DesiredWidth = sharesRead_[i + 1];
            // A column being sized is marked fixed, so the distribution leaves its width to the
            // user's drag and works with the other columns.
            item->IsFixed = sharesRead_[i + 2] != 0;
        }
        shares.Distribute();
        shares_.width = width;
        // The swap keeps the storage of both vectors for the next comparison.
        std::swap(shares_.inputs, sharesRead_);
        shares_.results.resize(headers_.size());
        for (int i = 0; i < ColumnHeaderCount(); ++i) shares_.results[static_cast<std::size_t>(i)] = shares.ItemAt(i)->ResultWidth;
    }
    // Equal inputs also mean an equal number of columns, so the results have one entry for each
    // header on the remembered path too.
    for (std::size_t i = 0; i < headers_.size(); ++i) headers_[i].width = shares_.results[i];
}

// Places the headers from left to right by the widths already in them, so AssignColumnWidths has
// to come first. A header is as high as its own column's lines, which may be less than the row:
// with lines of 20, a column of one line ends at 20 in a row 40 high.
void TcxGridBandRowViewInfo::Calculate(const platform::TRect& r) {
    bounds_ = r;
    const int lineHeight = rowsViewInfo_->BandViewInfo()->BandsViewInfo()->Params().ColumnHeaderLineHeight;
    int left = r.Left;
    for (Header& header : headers_) {
        header.bounds = {left, r.Top, left + header.width,
                         r.Top + SaturatedHeight(header.column->Position()->LineCount(), lineHeight)};
        left += header.width;
    }
}

// Writes the laid out widths back into the columns as their own. The lock is held until the whole
// row is written.
void TcxGridBandRowViewInfo::FixColumnWidths() {
    TcxGridBandedTableView* view = rowsViewInfo_->BandViewInfo()->BandsViewInfo()->GridView();
    BandedViewLock lock(view);
    for (const Header& header : headers_) header.column->SetWidth(header.width);
}

void TcxGridBandRowViewInfo::Offset(int dx, int dy) {
    platform::OffsetRect(&bounds_, dx, dy);
    for (Header& header : headers_) platform::OffsetRect(&header.bounds, dx, dy);
}

// --- Rows --------------------------------------------------------------------------------

TcxGridBandRowsViewInfo::TcxGridBandRowsViewInfo(TcxGridBandViewInfo* bandViewInfo) : bandViewInfo_(bandViewInfo) {
    Renew();
}

// A row object keeps its visible index: only the rows past the count come
// and go.
void TcxGridBandRowsViewInfo::Renew() {
    const auto count = static_cast<std::size_t>(std::max(bandViewInfo_->Band()->Rows()->VisibleCount(), 0));
    // Rows past the count must go before the renewal below, because Renew looks its row up by
    // visible index and would ask for one that is no longer there.
    if (rows_.size() > count) rows_.resize(count);
    for (auto& row : rows_) row->Renew();
    rows_.reserve(count);
    while (rows_.size() < count) rows_.push_back(std::make_unique<TcxGridBandRowViewInfo>(this, static_cast<int>(rows_.size())));
    bounds_ = {};
}

// Rows lie one under another, so the widest one decides.
int TcxGridBandRowsViewInfo::ContentWidth() const {
    int result = 0;
    for (const auto& row : rows_) result = std::max(result, row->Width());
    return result;
}

void TcxGridBandRowsViewInfo::AssignColumnWidths(int width) {
    for (auto& row : rows_) row->AssignColumnWidths(width);
}

// Stacks the rows from the top by their own heights. Nothing is stretched or cut to the given
// bottom: rows of 20 and 40 from top 100 end at 160 whatever r.Bottom is.
void TcxGridBandRowsViewInfo::Calculate(const platform::TRect& r) {
    bounds_ = r;
    int top = r.Top;
    for (auto& row : rows_) {
        const int height = row->Height();
        row->Calculate({r.Left, top, r.Right, top + height});
        top += height;
    }
}

void TcxGridBandRowsViewInfo::Offset(int dx, int dy) {
    platform::OffsetRect(&bounds_, dx, dy);
    for (auto& row : rows_) row->Offset(dx, dy);
}

// --- Band --------------------------------------------------------------------------------

TcxGridBandViewInfo::TcxGridBandViewInfo(TcxGridBandsViewInfo* bandsViewInfo, int visibleIndex)
    : bandsViewInfo_(bandsViewInfo), visibleIndex_(visibleIndex) {
    TakeRows();
}

// Marks the cached width and reach as unknown and keeps the rows object when the band is still a
// bottom one. A band that became a bottom one or ceased to be one goes through TakeRows instead.
void TcxGridBandViewInfo::Renew() {
    reachKnown_ = false;
    width_ = -1;
    bounds_ = {};
    headerBounds_ = {};
    if (rows_ && IsBottom())
        rows_->Renew();
    else
        TakeRows();
}

// Keeps the rule the other methods rest on: rows_ is set exactly for a bottom band. They use it
// without a null check after asking IsBottom.
void TcxGridBandViewInfo::TakeRows() {
    if (IsBottom())
        rows_ = std::make_unique<TcxGridBandRowsViewInfo>(this);
    else
        rows_.reset();
}

TcxGridBandViewInfo::~TcxGridBandViewInfo() = default;

// Null for a root band, which is where walks up the tree end.
TcxGridBandViewInfo* TcxGridBandViewInfo::ParentViewInfo() const {
    TcxGridBand* parent = Band()->ParentBand();
    return parent ? bandsViewInfo_->ViewInfoOf(parent) : nullptr;
}

TcxGridBandViewInfo* TcxGridBandViewInfo::ChildViewInfos(int index) const {
    return bandsViewInfo_->ViewInfoOf(Band()->VisibleChildBands(index));
}

// Root bands count the visible roots as their siblings, and the band itself is included in the
// count.
int TcxGridBandViewInfo::SiblingCount() const {
    TcxGridBand* parent = Band()->ParentBand();
    return parent ? parent->VisibleChildBandCount() : bandsViewInfo_->Bands()->VisibleRootCount();
}

TcxGridBandViewInfo* TcxGridBandViewInfo::SiblingViewInfos(int index) const {
    TcxGridBand* parent = Band()->ParentBand();
    return parent ? bandsViewInfo_->ViewInfoOf(parent->VisibleChildBands(index))
                  : bandsViewInfo_->RootBandViewInfos(index);
}

// Only a right-fixed band has a separator at its left, and only the innermost one at its nesting
// level. Parent and child can both be innermost, each at its own level, and then each has a strip.
int TcxGridBandViewInfo::LeftBorder() const {
    if (FixedKind() != fkRight || bandsViewInfo_->InnerFixedBand(fkRight, Band()->NestingLevel()) != this) return 0;
    return bandsViewInfo_->GridView()->OptionsView()->FixedBandSeparatorWidth();
}

// The mirror of LeftBorder for the left-fixed bands, whose inner edge is the right one.
int TcxGridBandViewInfo::RightBorder() const {
    if (FixedKind() != fkLeft || bandsViewInfo_->InnerFixedBand(fkLeft, Band()->NestingLevel()) != this) return 0;
    return bandsViewInfo_->GridView()->OptionsView()->FixedBandSeparatorWidth();
}

// Computed once and kept until Renew. The band's own width, when not 0, is that of the content
// alone, so the separators are added on top: 100 with a right border of 2 gives 102. Without one,
// rows or children decide, and the result is never below the minimum.
int TcxGridBandViewInfo::Width() {
    if (width_ < 0) {
        int content = Band()->Width();
        if (content == 0) {
            if (IsBottom())
                content = rows_->Count() > 0 ? rows_->ContentWidth() : kBandWithoutRowsWidth;
            else
                for (int i = 0; i < ChildCount(); ++i) content += ChildViewInfos(i)->Width();
        }
        width_ = std::max(content + LeftBorder() + RightBorder(), MinWidth());
    }
    return width_;
}

int TcxGridBandViewInfo::ContentWidth() { return Width() - LeftBorder() - RightBorder(); }

// Rows share the same width, so the largest of their minimums counts, while children stand side by
// side and add up. The first visible leaf must also have room for the level indent. The band's own
// minimum applies in either case.
int TcxGridBandViewInfo::MinContentWidth() {
    int result = 0;
    if (IsBottom()) {
        for (int i = 0; i < rows_->Count(); ++i) result = std::max(result, rows_->Items(i)->MinWidth());
        if (Band()->IsFirstVisibleLeaf()) result = std::max(result, bandsViewInfo_->Params().LevelIndentWidth);
    } else
        for (int i = 0; i < ChildCount(); ++i) result += ChildViewInfos(i)->MinContentWidth();
    return std::max(result, Band()->MinWidth());
}

int TcxGridBandViewInfo::MinWidth() { return MinContentWidth() + LeftBorder() + RightBorder(); }

// The widest the band may become. Where widths are not shared out there is no limit, given as
// INT_MAX. Otherwise it is the room of the parent, or of the client area for a root, less what the
// siblings need.
int TcxGridBandViewInfo::MaxWidth() {
    TcxGridBand* band = Band();
    if (!bandsViewInfo_->GridView()->OptionsView()->ColumnAutoWidth() && !band->HasWidthOwner()) return INT_MAX;
    int available;
    // A parent with a width of its own offers what it has now; one without could itself grow, so
    // its maximum is asked for, which may go on up to the root.
    if (TcxGridBandViewInfo* parent = ParentViewInfo())
        available = parent->Band()->Width() != 0 ? parent->ContentWidth() : parent->MaxContentWidth();
    else
        available = bandsViewInfo_->Params().ClientWidth;
    const int own = band->Position()->VisibleColIndex();
    const bool last = band->IsLastVisibleChild();
    for (int i = 0; i < SiblingCount(); ++i) {
        if (i == own) continue;
        TcxGridBandViewInfo* sibling = SiblingViewInfos(i);
        // Siblings before the band keep their width and those after it may shrink to their
        // minimum. For the last child all the others may shrink. With 500 available, one sibling
        // of 100 before and one with a minimum of 50 after leave 350.
        available -= (i < own && !last) ? sibling->Width() : sibling->MinWidth();
    }
    return std::max(available, MinWidth());
}

int TcxGridBandViewInfo::MaxContentWidth() {
    const int result = MaxWidth();
    // INT_MAX is passed on untouched, as taking the borders off would turn "no limit" into an
    // ordinary number.
    return result == INT_MAX ? result : result - LeftBorder() - RightBorder();
}

// A band with children takes its own level only, while a bottom band reaches down over all the
// deeper ones. With three levels of 20, a bottom band at level 0 has a header of 60 and one at
// level 1 has 40.
int TcxGridBandViewInfo::HeaderHeight() const {
    if (!bandsViewInfo_->BandHeadersShown()) return 0;
    const int level = Band()->NestingLevel();
    if (!IsBottom()) return bandsViewInfo_->LevelHeight(level);
    int height = 0;
    for (int l = level; l < bandsViewInfo_->LevelCount(); ++l)
        height = SaturatedHeight(static_cast<std::int64_t>(height) + bandsViewInfo_->LevelHeight(l), 1);
    return height;
}

platform::TRect TcxGridBandViewInfo::ContentBounds() const {
    platform::TRect r = bounds_;
    r.Left += LeftBorder();
    r.Right -= RightBorder();
    return r;
}

// A scrolled band gets the whole area between the fixed ones, not the part of it that the band
// covers.
platform::TRect TcxGridBandViewInfo::VisibleArea() const {
    if (FixedKind() != fkNone) return bounds_;
    return bandsViewInfo_->BandArea();
}

// Gives the row's index, -1 outside, or the row count for the strip below the last row, which
// exists only while dragging. With the last row ending at 140, Y 150 then gives the count and Y
// 160 gives -1.
int TcxGridBandViewInfo::RowAt(const platform::TPoint& p) const {
    if (!rows_) return -1;
    platform::TRect area = rows_->Bounds();
    int bottom = area.Top;
    // Leaves the bottom of the last row, or the top of the area when there are no rows, so a band
    // without rows can still be a drop target.
    for (int i = 0; i < rows_->Count(); ++i) bottom = rows_->Items(i)->Bounds().Bottom;
    const int reach = bandsViewInfo_->Params().Dragging ? bottom + kMoveAreaReach : bottom;
    if (p.X < area.Left || p.X >= area.Right || p.Y < area.Top || p.Y >= reach) return -1;
    for (int i = 0; i < rows_->Count(); ++i)
        if (p.Y < rows_->Items(i)->Bounds().Bottom) return i;
    return rows_->Count();
}

// Puts the header at the top and hands the rest to the rows or the children, going down the tree.
// The width used is that of `r`, less the separators.
void TcxGridBandViewInfo::Calculate(const platform::TRect& r) {
    bounds_ = r;
    const platform::TRect content = ContentBounds();
    headerBounds_ = {content.Left, r.Top, content.Right, r.Top + HeaderHeight()};
    const platform::TRect below{content.Left, headerBounds_.Bottom, content.Right, r.Bottom};
    if (IsBottom()) {
        // The rows place their headers by the widths assigned here, so the order matters.
        rows_->AssignColumnWidths(content.Width());
        rows_->Calculate(below);
        return;
    }
    foundation::TcxAutoWidthObject shares(ChildCount());
    shares.AvailableSpace = content.Width();
    for (int i = 0; i < ChildCount(); ++i) {
        TcxGridBandViewInfo* child = ChildViewInfos(i);
        foundation::TcxAutoWidthItem* item = shares.NewItem();
        item->MinimumWidth = child->MinWidth();
        item->DesiredWidth = child->Width();
        item->IsFixed = child->Band()->IsWidthLocked();
    }
    // All items are entered before distributing, and the results are read by the same child index.
    shares.Distribute();
    int left = below.Left;
    for (int i = 0; i < ChildCount(); ++i) {
        TcxGridBandViewInfo* child = ChildViewInfos(i);
        // The new width must be set before the child is placed, since both its right edge and the
        // next child's left are taken from Width().
        child->SetWidth(shares.ItemAt(i)->ResultWidth);
        child->Calculate({left, below.Top, left + child->Width(), below.Bottom});
        left += child->Width();
    }
}

// Stores the content width, not the full one, because Width() adds the separators again to a
// band's own width. Storing the full width would make the band grow by them each time.
void TcxGridBandViewInfo::FixChildWidths() {
    BandedViewLock lock(bandsViewInfo_->GridView());
    for (int i = 0; i < ChildCount(); ++i) ChildViewInfos(i)->Band()->SetWidth(ChildViewInfos(i)->ContentWidth());
}

// The lock is taken again for each nested band and each row, so it has to allow nesting.
void TcxGridBandViewInfo::FixColumnWidths() {
    BandedViewLock lock(bandsViewInfo_->GridView());
    if (rows_)
        for (int i = 0; i < rows_->Count(); ++i) rows_->Items(i)->FixColumnWidths();
    for (int i = 0; i < ChildCount(); ++i) ChildViewInfos(i)->FixColumnWidths();
}

// Leaves the children alone: the Offset of all the bands visits each view info made so far, and
// going down from here would move them twice.
void TcxGridBandViewInfo::Offset(int dx, int dy) {
    platform::OffsetRect(&bounds_, dx, dy);
    platform::OffsetRect(&headerBounds_, dx, dy);
    if (rows_) rows_->Offset(dx, dy);
    // The reach is held in absolute coordinates, so it has to be found again after a move.
    reachKnown_ = false;
}

// A fixed band at the inner edge of the fixed bands it lies in ends on
// their separators as well as on its own: the item reaches over them all.
const TcxGridBandViewInfo::CellsAreaReach& TcxGridBandViewInfo::FindCellsAreaItemReach() {
    reachKnown_ = true;
    CellsAreaReach& reach = reach_;
    reach.Left = bounds_.Left;
    reach.Right = bounds_.Right;
    reach.Separators.clear();
    reach.Sides = 0;
    // Walks outwards from the band, widening the reach whenever the next separator touches it. A
    // child from 50 to 102 with a border of 2, in a parent ending at 104 with its own border of 2,
    // collects 100 to 102 and then 102 to 104, so the reach ends at 104. A child that ends at 50
    // meets neither.
    for (TcxGridBandViewInfo* b = this; b; b = b->ParentViewInfo()) {
        const platform::TRect& outer = b->Bounds();
        const int right = b->RightBorder(), left = b->LeftBorder();
        if (right > 0 && outer.Right - right <= reach.Right) {
            reach.Separators.emplace_back(outer.Right - right, outer.Right);
            reach.Right = std::max(reach.Right, outer.Right);
            reach.Sides |= foundation::bRight;
        }
        if (left > 0 && outer.Left + left >= reach.Left) {
            reach.Separators.emplace_back(outer.Left, outer.Left + left);
            reach.Left = std::min(reach.Left, outer.Left);
            reach.Sides |= foundation::bLeft;
        }
    }
    reach.LastVisibleLeaf = IsLastVisibleLeaf();
    return reach;
}

// --- Bands -------------------------------------------------------------------------------

TcxGridBandsViewInfo::TcxGridBandsViewInfo(TcxGridBandedTableView* view, const TcxGridBandsLayoutParams& params)
    : view_(view),
      bands_(view->Bands()),
      params_(params),
      scrollLeft_(params.Bounds.Left),
      scrollRight_(params.Bounds.Right) {
    // The slots start out null; BandViewInfos fills each one when it is first asked for.
    slots_.resize(static_cast<std::size_t>(Bands()->VisibleCount()));
}

TcxGridBandsViewInfo::~TcxGridBandsViewInfo() = default;

// A band view info stands for whichever band is at its visible index now:
// those past the count go, the rest are renewed.
void TcxGridBandsViewInfo::Renew(const TcxGridBandsLayoutParams& params) {
    params_ = params;
    scrollLeft_ = params.Bounds.Left;
    scrollRight_ = params.Bounds.Right;
    levelHeights_.clear();
    levelsValid_ = false;
    lineCount_ = -1;
    rowCount_ = -1;
    // The leaves and roots are plain pointers into the slots, so they must be dropped whenever
    // slots may go or stand for other bands.
    leaves_.clear();
    roots_.clear();
    cellLines_.clear();
    cellLinesKnown_ = false;
    slots_.resize(static_cast<std::size_t>(Bands()->VisibleCount()));
    for (auto& slot : slots_)
        if (slot) slot->Renew();
}

// Puts the scroll edges back at the full bounds and moves no band; Calculate has to follow to
// place them.
void TcxGridBandsViewInfo::SetBounds(const platform::TRect& bounds) {
    params_.Bounds = bounds;
    scrollLeft_ = bounds.Left;
    scrollRight_ = bounds.Right;
}

TcxGridBandViewInfo* TcxGridBandsViewInfo::BandViewInfos(int visibleIndex) {
    // An index outside the slots throws, through at(); ViewInfoOf checks the range first and gives
    // null instead.
    auto& slot = slots_.at(static_cast<std::size_t>(visibleIndex));
    if (!slot) slot = std::make_unique<TcxGridBandViewInfo>(this, visibleIndex);
    return slot.get();
}

TcxGridBandViewInfo* TcxGridBandsViewInfo::ViewInfoOf(const TcxGridBand* band) {
    const int index = Bands()->IndexOfVisible(band);
    return index < 0 || index >= static_cast<int>(slots_.size()) ? nullptr : BandViewInfos(index);
}

// The view info of the band a list of the bands has at the index, kept in
// `known` for the rest of the layout once found.
TcxGridBandViewInfo* TcxGridBandsViewInfo::Remembered(std::vector<TcxGridBandViewInfo*>& known, int count, int index,
                                                      TcxGridBand* (TcxGridBands::*at)(int) const) {
    // Sized on first use after Renew has cleared it. With a count of 0 it stays empty, and the
    // next line then passes the index straight to the bands.
    if (known.empty()) known.resize(static_cast<std::size_t>(count), nullptr);
    if (index < 0 || index >= static_cast<int>(known.size())) return ViewInfoOf((Bands()->*at)(index));
    TcxGridBandViewInfo*& info = known[static_cast<std::size_t>(index)];
    if (!info) info = ViewInfoOf((Bands()->*at)(index));
    return info;
}

TcxGridBandViewInfo* TcxGridBandsViewInfo::FindLeaf(int visibleLeafIndex) {
    return Remembered(leaves_, Bands()->VisibleLeafCount(), visibleLeafIndex, &TcxGridBands::VisibleLeaf);
}

TcxGridBandViewInfo* TcxGridBandsViewInfo::RootBandViewInfos(int visibleRootIndex) {
    return Remembered(roots_, Bands()->VisibleRootCount(), visibleRootIndex, &TcxGridBands::VisibleRoot);
}

bool TcxGridBandsViewInfo::BandHeadersShown() const { return view_->OptionsView()->BandHeaders(); }

bool TcxGridBandsViewInfo::ColumnHeadersShown() const { return view_->OptionsView()->Header(); }

int TcxGridBandsViewInfo::CountLines() {
    lineCount_ = Bands()->LineCount();
    return lineCount_;
}

int TcxGridBandsViewInfo::RowCount() {
    if (rowCount_ < 0) rowCount_ = Bands()->VisibleRowCount();
    return rowCount_;
}

// A height set in the options wins over the computed one. Otherwise each line takes the text
// height and a border on both sides: two lines of text 13 high with borders of 2 give 2 * 17 = 34.
// The sum is made in 64 bits so that it can't overflow on the way.
int TcxGridBandsViewInfo::BandHeaderHeight() const {
    TcxGridBandedTableOptionsView* options = view_->OptionsView();
    if (options->BandHeaderHeight() != 0) return options->BandHeaderHeight();
    return SaturatedHeight(options->BandHeaderLineCount(),
                           static_cast<std::int64_t>(params_.BandHeaderTextHeight) + 2LL * params_.HeaderBorderWidth);
}

int TcxGridBandsViewInfo::LevelCount() {
    // Called only to fill levelHeights_; the height it returns is not used.
    LevelHeight(0);
    return static_cast<int>(levelHeights_.size());
}

// Fills the heights of all the levels on the first call after Renew, with one entry for each level
// down to the deepest visible band. A level out of that range has height 0.
int TcxGridBandsViewInfo::LevelHeight(int level) {
    if (!levelsValid_) {
        levelsValid_ = true;
        for (int i = 0; i < Bands()->VisibleCount(); ++i) {
            const auto at = static_cast<std::size_t>(Bands()->VisibleItems(i)->NestingLevel());
            if (levelHeights_.size() <= at) levelHeights_.resize(at + 1, 0);
            levelHeights_[at] = std::max(levelHeights_[at], BandHeaderHeight());
        }
    }
    return level >= 0 && level < static_cast<int>(levelHeights_.size()) ? levelHeights_[static_cast<std::size_t>(level)]
                                                                        : 0;
}

int TcxGridBandsViewInfo::BandHeadersAreaHeight() {
    if (!BandHeadersShown()) return 0;
    int sum = 0;
    for (int level = 0; level < LevelCount(); ++level)
        sum = SaturatedHeight(static_cast<std::int64_t>(sum) + LevelHeight(level), 1);
    // With no visible bands the sum is 0, and one header's height is kept so that the area doesn't
    // vanish.
    return sum != 0 ? sum : BandHeaderHeight();
}

int TcxGridBandsViewInfo::ColumnHeadersAreaHeight() {
    if (!ColumnHeadersShown()) return 0;
    // At least one line is counted, so the header area keeps its height when there are no columns
    // to show.
    return SaturatedHeight(std::max(1, LineCount()), params_.ColumnHeaderLineHeight);
}

int TcxGridBandsViewInfo::TotalWidth() {
    if (view_->IsLoading()) return 0;
    int sum = 0;
    for (int i = 0; i < Bands()->VisibleRootCount(); ++i) sum += RootBandViewInfos(i)->Width();
    return sum;
}

int TcxGridBandsViewInfo::DataRowHeight(int oneLineHeight) {
    // A view with no lines still has records one line high.
    return LineCount() == 0 ? oneLineHeight : SaturatedHeight(LineCount(), oneLineHeight);
}

int TcxGridBandsViewInfo::CellHeight(TcxGridBandedColumn* column, int oneLineHeight) {
    return SaturatedHeight(column->Position()->LineCount(), oneLineHeight);
}

// The offset is that of the column's row, and 0 for a column that is in no row.
int TcxGridBandsViewInfo::CellTopOffset(TcxGridBandedColumn* column, int oneLineHeight) {
    TcxGridBandRow* row = column->Position()->Row();
    return row ? SaturatedHeight(row->LineOffset(), oneLineHeight) : 0;
}

// Reads the line offset and line count of each visible column once, indexed as the view's visible
// columns are; Renew drops them.
void TcxGridBandsViewInfo::TakeCellLines() {
    cellLinesKnown_ = true;
    const int count = view_->VisibleColumnTotal();
    cellLines_.resize(static_cast<std::size_t>(count));
    // A row's offset sums the rows above it: each row's is taken once, and
    // a row's columns mostly follow one another.
    std::vector<std::pair<const TcxGridBandRow*, int>> offsets;
    for (int i = 0; i < count; ++i) {
        TcxGridBandedColumnPosition* position = view_->VisibleBandedColumn(i)->Position();
        int offset = 0;
        if (TcxGridBandRow* row = position->Row()) {
            // Searched from the newest entry back, so a column in the same row as the one before
            // it is found at the first comparison.
            auto known = std::find_if(offsets.rbegin(), offsets.rend(), [row](const auto& o) { return o.first == row; });
            if (known != offsets.rend())
                offset = known->second;
            else
                offsets.emplace_back(row, offset = row->LineOffset());
        }
        cellLines_[static_cast<std::size_t>(i)] = {offset, position->LineCount()};
    }
}

// Finds the fixed band that borders on the scrolled area at a nesting level: from the innermost
// fixed root it follows the last child on the left side, or the first child on the right. Null
// when there are no fixed bands of the kind or that branch ends above the level.
TcxGridBandViewInfo* TcxGridBandsViewInfo::InnerFixedBand(TcxGridBandFixedKind kind, int level) {
    TcxGridBands* bands = Bands();
    TcxGridBand* band = nullptr;
    if (kind == fkLeft && bands->RootLeftFixedCount() > 0) band = bands->VisibleRoot(bands->RootLeftFixedCount() - 1);
    // Right-fixed roots come last in the visible order, so with five roots and two of them
    // right-fixed the innermost is at index 3.
    if (kind == fkRight && bands->RootRightFixedCount() > 0)
        band = bands->VisibleRoot(bands->VisibleRootCount() - bands->RootRightFixedCount());
    for (int l = 0; band && l < level; ++l) {
        if (!band->HasVisibleChildren()) return nullptr;
        band = kind == fkLeft ? band->VisibleChildBands(band->VisibleChildBandCount() - 1) : band->VisibleChildBands(0);
    }
    return band ? ViewInfoOf(band) : nullptr;
}

// Shares the client width out among all the roots, fixed and scrolled alike. Every width is read
// before the first is set, so the shares rest on the wished widths alone.
void TcxGridBandsViewInfo::AssignRootWidths() {
    TcxGridBands* bands = Bands();
    foundation::TcxAutoWidthObject shares(bands->VisibleRootCount());
    shares.AvailableSpace = params_.ClientWidth;
    for (int i = 0; i < bands->VisibleRootCount(); ++i) {
        TcxGridBandViewInfo* info = RootBandViewInfos(i);
        foundation::TcxAutoWidthItem* item = shares.NewItem();
        item->MinimumWidth = info->MinWidth();
        item->DesiredWidth = info->Width();
        item->IsFixed = info->Band()->IsWidthLocked();
    }
    shares.Distribute();
    for (int i = 0; i < bands->VisibleRootCount(); ++i) RootBandViewInfos(i)->SetWidth(shares.ItemAt(i)->ResultWidth);
}

// Lays the fixed bands out first, left ones from the left edge and right ones inwards from the
// right edge, because the scrolled bands start where the left-fixed ones end. Root widths must be
// shared out before any band is placed.
void TcxGridBandsViewInfo::Calculate() {
    TcxGridBands* bands = Bands();
    if (view_->OptionsView()->ColumnAutoWidth()) AssignRootWidths();
    const platform::TRect& r = params_.Bounds;
    const int height = TotalHeight();
    int left = r.Left;
    for (int i = 0; i < bands->RootLeftFixedCount(); ++i) {
        TcxGridBandViewInfo* info = RootBandViewInfos(i);
        info->Calculate({left, r.Top, left + info->Width(), r.Top + height});
        left += info->Width();
    }
    scrollLeft_ = left;
    int right = r.Right;
    for (int i = bands->VisibleRootCount() - 1; i >= bands->VisibleRootCount() - bands->RootRightFixedCount(); --i) {
        TcxGridBandViewInfo* info = RootBandViewInfos(i);
        info->Calculate({right - info->Width(), r.Top, right, r.Top + height});
        right -= info->Width();
    }
    scrollRight_ = right;
    // The scroll position is applied here only when there are left-fixed bands. With these ending
    // at 150 and a position of 30 the scrolled bands start at 120, and BandArea keeps the part
    // under the fixed ones from showing.
    left = scrollLeft_ - (bands->RootLeftFixedCount() > 0 ? params_.LeftPos : 0);
    for (int i = bands->FirstIndex(fkNone, true); i <= bands->LastIndex(fkNone, true); ++i) {
        TcxGridBandViewInfo* info = RootBandViewInfos(i);
        info->Calculate({left, r.Top, left + info->Width(), r.Top + height});
        left += info->Width();
    }
}

// Fixed bands wider than the view would put the right edge left of the
// left one; such an area is empty, so scrolled bands show nowhere.
platform::TRect TcxGridBandsViewInfo::BandArea() const {
    const platform::TRect& r = params_.Bounds;
    return {scrollLeft_, r.Top, std::max(scrollLeft_, scrollRight_), r.Bottom};
}

bool TcxGridBandsViewInfo::FindIn(TcxGridBandViewInfo* info, const platform::TPoint& p, TcxGridBand*& band,
                                  int& side) {
    const platform::TRect header = info->HeaderBounds();
    platform::TRect area = header;
    // The hit area is larger than the header: the band at the right end catches everything up to
    // the right bound, roots reach upwards and bottom bands downwards.
    if (info->Band()->IsAtRightEnd()) area.Right = std::max(area.Right, params_.Bounds.Right);
    if (info->IsRoot()) area.Top -= kMoveAreaReach;
    if (info->IsBottom()) area.Bottom += kMoveAreaReach;
    const bool nested = view_->OptionsCustomize()->NestedBands();
    if (p.X >= area.Left && p.X < area.Right && p.Y >= area.Top && p.Y < area.Bottom) {
        band = info->Band();
        if (nested)
            side = foundation::NearestSideOfRect(header, p, true, true);
        else
            side = p.X < (header.Left + header.Right) / 2 ? 1 : 2;
        return true;
    }
    // Without nested bands the children are not searched, so only root bands can be found.
    if (nested)
        for (int i = 0; i < info->ChildCount(); ++i)
            if (FindIn(info->ChildViewInfos(i), p, band, side)) return true;
    return false;
}

// The first root whose branch contains the point wins. When none does, the result is false with a
// null band and side 1.
bool TcxGridBandsViewInfo::FindBandAt(const platform::TPoint& p, TcxGridBand*& band, int& side) {
    band = nullptr;
    side = 1;
    for (int i = 0; i < Bands()->VisibleRootCount(); ++i)
        if (FindIn(RootBandViewInfos(i), p, band, side)) return true;
    return false;
}

// Makes the laid out widths the root bands' own, without the separators, for the same reason as in
// FixChildWidths.
void TcxGridBandsViewInfo::FixRootWidths() {
    BandedViewLock lock(view_);
    for (int i = 0; i < Bands()->VisibleRootCount(); ++i)
        RootBandViewInfos(i)->Band()->SetWidth(RootBandViewInfos(i)->ContentWidth());
}

void TcxGridBandsViewInfo::Offset(int dx, int dy) {
    scrollLeft_ += dx;
    scrollRight_ += dx;
    // The slots hold nested bands as well as roots, so one flat pass moves every view info made so
    // far exactly once.
    for (auto& slot : slots_)
        if (slot) slot->Offset(dx, dy);
}

}  // namespace grid
