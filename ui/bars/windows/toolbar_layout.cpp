// The toolbar window's layout: links placed in one row or broken into
// several, the sizes dock sites and floating frames ask for, and the group
// separators of the view info.
#include <algorithm>
#include <unordered_map>

#include "platform/forms/wincontrol.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

using platform::TRect;
using platform::TSize;

namespace {

bool IsVerticalStyle(TdxBarDockingStyle style) { return style == dsLeft || style == dsRight; }

// A size search lays the same links out again and again, and measuring a
// control draws up its parameters and measures its text: while a search
// runs, each control is measured once along each axis.
struct MeasuredSize {
    // Negative means not measured yet along that axis; zero is a valid size.
    int width = -1;
    int height = -1;
};
// The map of the search now running, or null outside a search. It is keyed by control address and
// dropped with the search, so a size is not carried over to a later one.
std::unordered_map<const TdxBarItemControl*, MeasuredSize>* measured = nullptr;

// Scope guard for a size search. SizeForWidth and SizeForHeight each create one and may call each
// other; the first sets up the map, and inner ones find it set and share it.
class MeasureOnce {
public:
    MeasureOnce() {
        if (!measured) measured = &sizes_;
    }
    ~MeasureOnce() {
        // Only the guard whose map is in use clears the pointer, so an inner guard that ends
        // leaves the outer search its sizes.
        if (measured == &sizes_) measured = nullptr;
    }
    // The search that began the measuring: the view info is rebuilt once,
    // when it ends, for the lines it settled on.
    bool Outermost() const { return measured == &sizes_; }
    // The global holds the address of sizes_ in this very object, so a copy would not be the owner
    // of the shared map.
    MeasureOnce(const MeasureOnce&) = delete;
    MeasureOnce& operator=(const MeasureOnce&) = delete;

private:
    std::unordered_map<const TdxBarItemControl*, MeasuredSize> sizes_;
};

int WidthOf(TdxBarItemControl* control) {
    if (!measured) return control->WidthWithMinimum();
    // The reference stays valid even if measuring adds other controls to the map, since an
    // unordered_map does not move its elements.
    int& width = (*measured)[control].width;
    if (width < 0) width = control->WidthWithMinimum();
    return width;
}

int HeightOf(TdxBarItemControl* control) {
    if (!measured) return control->HeightWithMinimum();
    int& height = (*measured)[control].height;
    if (height < 0) height = control->HeightWithMinimum();
    return height;
}

// Length along the row and thickness across it.
TSize ExtentOf(TdxBarItemControl* control, bool vertical) {
    // In the result cx runs along the row and cy across it, whatever the orientation: a control 23
    // wide and 80 high gives {80, 23} in a vertical bar.
    TSize size;
    if (!measured) {
        size = control->SizeWithMinimum();
    } else {
        MeasuredSize& kept = (*measured)[control];
        // WidthOf and HeightOf fill one axis each, so a half-filled entry is measured again as a
        // whole.
        if (kept.width < 0 || kept.height < 0) {
            const TSize both = control->SizeWithMinimum();
            kept = {both.cx, both.cy};
        }
        size = {kept.width, kept.height};
    }
    return vertical ? TSize{size.cy, size.cx} : size;
}

int LengthOf(TdxBarItemControl* control, bool vertical) { return vertical ? HeightOf(control) : WidthOf(control); }

int ThicknessOf(TdxBarItemControl* control, bool vertical) { return vertical ? WidthOf(control) : HeightOf(control); }

// The shown links that have (or get) a control.
std::vector<TdxBarItemLink*> PlacedLinks(TdxBarItemLinks* links) {
    // Creates controls as a side effect. Links that still have none are left out, so an index into
    // this list need not match the link's shown index.
    std::vector<TdxBarItemLink*> result;
    if (!links) return result;
    for (int i = 0; i < links->ShownCount(); ++i) {
        TdxBarItemLink* link = links->ShownLink(i);
        if (!link->Control()) link->CreateControl();
        if (link->Control()) result.push_back(link);
    }
    return result;
}

}  // namespace

// Gives the thickness of the row the link was placed in by the last ArrangeItemsInRows. Zero means
// a null link or one that did not get a place.
int TdxBarControl::RowHeightOf(const TdxBarItemLink* link) const {
    if (!link) return 0;
    const int index = link->ShownIndex();
    // The entry at the link's shown index is trusted only if it still names the same link;
    // otherwise the whole list is searched.
    if (index >= 0 && static_cast<std::size_t>(index) < rowHeights_.size() &&
        rowHeights_[static_cast<std::size_t>(index)].first == link)
        return rowHeights_[static_cast<std::size_t>(index)].second;
    // The shown links changed since the layout.
    for (const auto& [placed, thickness] : rowHeights_)
        if (placed == link) return thickness;
    return 0;
}

// ---- Row layout ---------------------------------------------------------------------------

void TdxBarControl::PlaceRow(std::vector<TRect>& rects, int first, int last, int thickness) {
    TdxBarItemLinks* links = ItemLinks();
    const bool vertical = HasVerticalOrientation();
    for (int i = first; i <= last && i < links->ShownCount(); ++i) {
        TRect& rect = rects[static_cast<std::size_t>(i)];
        // Links that got no place still have an empty rectangle and are passed over.
        if (platform::IsRectEmpty(&rect)) continue;
        if (vertical) {
            const int width = rect.Width();
            // Columns are measured from their right edge. With Right 100, a column of 30 and a
            // width of 22, Left becomes 100 - 30 + 4 = 74 and Right 96.
            rect.Left = rect.Right - thickness + (thickness - width) / 2;
            rect.Right = rect.Left + width;
        } else {
            const int height = rect.Height();
            rect.Top += (thickness - height) / 2;
            rect.Bottom = rect.Top + height;
        }
        rowHeights_[static_cast<std::size_t>(i)].second = thickness;
    }
}

// Places the links for the client area as it is now. A single-line bar sets each rectangle at once
// and stops at the first link that does not fit; a multi-line bar collects the rectangles and
// follows the row starts left by BreakLines.
void TdxBarControl::ArrangeItemsInRows() {
    TdxBarItemLinks* links = ItemLinks();
    if (!links) return;
    const bool vertical = HasVerticalOrientation();
    const bool multi = IsMultiLine();
    const bool docked = DockingStyle() != dsNone;
    const TRect client = ClientRect();
    int available = vertical ? client.Height() : client.Width();
    if (docked) available -= MarkExtent();
    const int rightEdge = client.Width();
    int rowThickness = 0;
    if (!multi) {
        // A single row is as thick as the client area, so links can be centred at once, and the
        // room for the buttons is taken off before any link is placed.
        rowThickness = vertical ? client.Width() : client.Height();
        if (HasMDIOrCloseButtons()) available -= vertical ? MDIButtonsHeight() : MDIButtonsWidth();
    }
    int position = 0;
    int rowOffset = 0;
    int rowFirst = 0;
    int lastPlaced = -1;
    const int count = links->ShownCount();
    // Each shown link gets an entry at its own index, with thickness zero until it is placed.
    rowHeights_.assign(static_cast<std::size_t>(count), {});
    for (int i = 0; i < count; ++i) rowHeights_[static_cast<std::size_t>(i)].first = links->ShownLink(i);
    // Rows are centred once they are complete; each link then takes its
    // rectangle once, since a new rectangle works out the control's parts.
    std::vector<TRect> rects(multi ? static_cast<std::size_t>(count) : 0);
    std::vector<int> placed;
    for (int i = 0; i < count; ++i) {
        TdxBarItemLink* link = links->ShownLink(i);
        if (!link->Control()) link->CreateControl();
        TdxBarItemControl* control = link->Control();
        if (!control) continue;
        control->SetLastInRow(false);
        const TSize extent = ExtentOf(control, vertical);
        const int length = extent.cx;
        const int thickness = extent.cy;
        int separator = link->BeginGroup() && position > 0 ? SeparatorSize() : 0;
        // The first link of a row stays even if it is too long, except in a single-line bar that
        // forces truncation. With 200 available, a position of 150, a separator of 6 and a length
        // of 50 need 206, so the link breaks.
        bool breaks = (position > 0 || (!multi && ForcesTruncation())) && available < position + separator + length;
        // BreakLines also moves whole groups to a new row, which the length test alone would not
        // find. Its list is sorted by address, as the binary search needs.
        if (multi && position > 0 && std::binary_search(rowStarts_.begin(), rowStarts_.end(), link, std::less<>())) breaks = true;
        if (breaks) {
            if (!multi) break;
            if (lastPlaced >= 0) links->ShownLink(lastPlaced)->Control()->SetLastInRow(true);
            PlaceRow(rects, rowFirst, i - 1, rowThickness);
            // The separator worked out for the old row becomes the gap between the two rows;
            // CalculateLayout draws the group line there.
            rowOffset += rowThickness + separator;
            position = 0;
            separator = 0;
            rowThickness = 0;
            rowFirst = i;
        }
        TRect rect;
        if (multi && !vertical) rect = platform::Bounds(position + separator, rowOffset, length, thickness);
        else if (multi) rect = platform::Bounds(rightEdge - rowOffset - thickness, position + separator, thickness, length);
        else if (!vertical) rect = platform::Bounds(position + separator, (rowThickness - thickness) / 2, length, thickness);
        else rect = platform::Bounds((rowThickness - thickness) / 2, position + separator, thickness, length);
        const TdxBarItemAlign align = control->RealAlign();
        if (align != iaLeft) {
            // A multi-line bar gives up room for the buttons only when it meets an aligned link,
            // and only if they fit beside it.
            if (multi && HasMDIOrCloseButtons()) {
                const int extent = vertical ? MDIButtonsHeight() : MDIButtonsWidth();
                const int end = vertical ? rect.Bottom : rect.Right;
                if (end + extent <= available) available -= extent;
            }
            const int start = vertical ? rect.Top : rect.Left;
            const int end = vertical ? rect.Bottom : rect.Right;
            int shift = 0;
            int stretch = 0;
            // With 200 available and a link ending at 120, centring moves it by 40 and right
            // alignment by 80.
            if (align == iaCenter) shift = (available - end) / 2;
            else if (align == iaRight) shift = available - end;
            else stretch = std::max(available - start, vertical ? control->GetMinHeight() : control->GetMinWidth()) - length;
            if (vertical) {
                platform::OffsetRect(&rect, 0, shift);
                rect.Bottom += stretch;
            } else {
                platform::OffsetRect(&rect, shift, 0);
                rect.Right += stretch;
            }
            // An aligned link uses up its row, so a following link of some length breaks to the
            // next row or, in a single-line bar, is not placed.
            position = available;
            if (i + 1 < count) truncated_ = true;
        } else {
            position += separator + length;
        }
        if (multi) {
            rects[static_cast<std::size_t>(i)] = rect;
            placed.push_back(i);
        } else {
            link->SetItemRect(rect);
        }
        // In a multi-line bar this value is provisional; PlaceRow writes the final thickness when
        // the row is complete.
        rowHeights_[static_cast<std::size_t>(i)].second = rowThickness;
        rowThickness = std::max(rowThickness, thickness);
        lastPlaced = i;
    }
    if (lastPlaced >= 0) links->ShownLink(lastPlaced)->Control()->SetLastInRow(true);
    // The loop completes a row only when the next one begins, so the last row is finished here.
    if (multi && lastPlaced >= 0) PlaceRow(rects, rowFirst, lastPlaced, rowThickness);
    for (const int i : placed) links->ShownLink(i)->SetItemRect(rects[static_cast<std::size_t>(i)]);
}

// ---- Line breaking ------------------------------------------------------------------------

TSize TdxBarControl::BreakLines(TdxBarDockingStyle style, int length, TSize start) {
    const bool vertical = IsVerticalStyle(style);
    int available = std::max(length, vertical ? start.cy : start.cx);
    if (style != dsNone) available -= MarkExtent();
    const std::vector<TdxBarItemLink*> links = PlacedLinks(ItemLinks());
    const int count = static_cast<int>(links.size());
    int rowLength = 0, rowThickness = 0, rowCount = 0, total = 0, widest = 0;
    // State of the row just before its latest group began, so that the group can be taken out of
    // the row again.
    int groupStart = -1, savedLength = 0, savedThickness = 0, savedCount = 0;
    bool restart = false;
    bool demand = false;
    std::vector<char> startsRow(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count;) {
        TdxBarItemLink* link = links[static_cast<std::size_t>(i)];
        TdxBarItemControl* control = link->Control();
        const TSize extent = ExtentOf(control, vertical);
        const int linkLength = extent.cx;
        const int linkThickness = extent.cy;
        int separator = 0;
        if (link->BeginGroup() && rowCount > 0) {
            separator = SeparatorSize();
            // After walking back, the saved state already belongs to this link and must not be
            // saved again.
            if (!restart) {
                groupStart = i;
                savedLength = rowLength;
                savedThickness = rowThickness;
                savedCount = rowCount;
            }
        }
        // A row breaks when the link does not fit, when a group was walked back to its start, or
        // when a new group follows one that was itself split.
        const bool breaks = (rowCount > 0 && rowLength + separator + linkLength > available) || restart ||
                            (separator > 0 && demand);
        // With 100 available, a separator of 6 and links of 40, 40 and 30, the second starting a
        // group, the first two take 86 and the third would make 116. The walk returns to the
        // second link, which opens a new row: the rows are 40 and 70 long.
        if (breaks && groupStart >= 0 && !restart && groupStart != i) {
            // The whole group moves to the next row: walk back to its start.
            i = groupStart;
            rowLength = savedLength;
            rowThickness = savedThickness;
            rowCount = savedCount;
            restart = true;
            continue;
        }
        if (breaks) {
            total += rowThickness + separator;
            widest = std::max(widest, rowLength);
            // No group start in the row means the break fell inside a group. The next group must
            // then begin a row of its own and not share one with the remainder.
            demand = groupStart < 0;
            rowLength = linkLength;
            rowThickness = linkThickness;
            rowCount = 1;
            restart = false;
            groupStart = -1;
        } else {
            rowLength += separator + linkLength;
            rowThickness = std::max(rowThickness, linkThickness);
            ++rowCount;
        }
        // Links passed a second time after a walk back overwrite their earlier mark.
        startsRow[static_cast<std::size_t>(i)] = breaks;
        ++i;
    }
    rowStarts_.clear();
    for (int i = 0; i < count; ++i)
        if (startsRow[static_cast<std::size_t>(i)]) rowStarts_.push_back(links[static_cast<std::size_t>(i)]);
    // std::less orders unrelated pointers reliably, and the search in ArrangeItemsInRows uses the
    // same order.
    std::sort(rowStarts_.begin(), rowStarts_.end(), std::less<>());
    // Without links the minimum size across the rows is used.
    int across = count > 0 ? total + rowThickness : (vertical ? start.cx : start.cy);
    if (HasMDIOrCloseButtons()) {
        const int extent = vertical ? MDIButtonsHeight() : MDIButtonsWidth();
        // The buttons join the last row if there is room after it; otherwise they add to the size
        // across the rows.
        if (rowLength + extent <= available) rowLength += extent;
        else across += vertical ? mdiButtonWidth_ : mdiButtonHeight_;
    }
    widest = std::max(widest, rowLength);
    const int along = std::max(widest, vertical ? start.cy : start.cx);
    // During a size search BreakLines may run many times, so the rebuild is left to the outermost
    // search.
    if (!measured) RebuildViewInfo();
    return vertical ? TSize{across, along} : TSize{along, across};
}

// ---- Sizes -------------------------------------------------------------------------------

int TdxBarControl::AllLinksLength(bool vertical) {
    int length = 0;
    bool first = true;
    for (TdxBarItemLink* link : PlacedLinks(ItemLinks())) {
        if (link->BeginGroup() && !first) length += SeparatorSize();
        length += LengthOf(link->Control(), vertical);
        first = false;
    }
    return length;
}

int TdxBarControl::WidestControl(bool vertical) {
    int widest = 0;
    for (TdxBarItemLink* link : PlacedLinks(ItemLinks())) widest = std::max(widest, ThicknessOf(link->Control(), vertical));
    return widest;
}

// Measures the link that a single-line bar keeps however short it gets; zero for an empty bar.
int TdxBarControl::FirstLinkLength(bool vertical) {
    const std::vector<TdxBarItemLink*> links = PlacedLinks(ItemLinks());
    return links.empty() ? 0 : LengthOf(links.front()->Control(), vertical);
}

int TdxBarControl::MinWidthFor(TdxBarDockingStyle style) {
    const bool multi = style == dsNone || bar_->MultiLine();
    const bool hasLinks = !PlacedLinks(ItemLinks()).empty();
    TdxBarPainter* painter = ActivePainter();
    const int glyph = BarManager() ? BarManager()->GlyphSize() : 16;
    int width = 0;
    if (IsVerticalStyle(style) || multi) {
        width = WidestControl(false);
        // An empty docked bar takes the width of one image button, so that it does not shrink to
        // nothing.
        if (!hasLinks && style != dsNone && painter) width = painter->ButtonWidthForImage(glyph, 0);
        if (HasMDIOrCloseButtons()) width = std::max(width, MDIButtonsWidth());
        if (style == dsNone) {
            platform::TSize close{};
            if (HasCloseButton() && painter) painter->CloseButtonSize(close);
            // A floating bar must have room in its width for the mark and the close button, and is
            // at least 51 wide before any further addition.
            width = std::max(width, std::max(MarkExtent() + close.cx, 51));
        }
    } else {
        // A single horizontal row only has to hold its first link; the others may be cut off.
        width = hasLinks ? FirstLinkLength(false) : (painter ? painter->ButtonWidthForImage(glyph, 0) : 23);
        if (HasMDIOrCloseButtons()) width += MDIButtonsWidth();
    }
    if (DockingStyle() == dsTop || DockingStyle() == dsBottom) width += MarkExtent();
    return width;
}

// The counterpart of MinWidthFor. Where rows lie side by side the tallest control decides; in a
// single vertical row the first link alone does.
int TdxBarControl::MinHeightFor(TdxBarDockingStyle style) {
    const bool multi = style == dsNone || bar_->MultiLine();
    const bool hasLinks = !PlacedLinks(ItemLinks()).empty();
    TdxBarPainter* painter = ActivePainter();
    const int glyph = BarManager() ? BarManager()->GlyphSize() : 16;
    int height = 0;
    if (!IsVerticalStyle(style) || multi) {
        height = 0;
        for (TdxBarItemLink* link : PlacedLinks(ItemLinks()))
            height = std::max(height, HeightOf(link->Control()));
        if (!hasLinks && painter) height = painter->ButtonHeightForImage(glyph, 0);
        if (HasMDIOrCloseButtons()) height = std::max(height, mdiButtonHeight_);
    } else {
        height = hasLinks ? FirstLinkLength(true) : (painter ? painter->ButtonHeightForImage(glyph, 0) : 22);
        // Along the row the full extent of the buttons is added, while across it the height is
        // only raised to mdiButtonHeight_.
        if (HasMDIOrCloseButtons()) height += MDIButtonsHeight();
    }
    if (IsDockedVertically()) height += MarkExtent();
    return height;
}

// Where links may run horizontally, this is the width at which they all fit in one row.
// SizeForHeight starts its search from it.
int TdxBarControl::MaxWidthFor(TdxBarDockingStyle style) {
    int width = 0;
    if (!IsVerticalStyle(style) || style == dsNone || bar_->MultiLine()) {
        width = AllLinksLength(false);
        if (HasMDIOrCloseButtons()) width += MDIButtonsWidth();
        if (DockingStyle() == dsTop || DockingStyle() == dsBottom) width += MarkExtent();
    } else {
        width = WidestControl(false);
        if (HasMDIOrCloseButtons()) width = std::max(width, mdiButtonWidth_);
    }
    // The result is raised to the minimum, so the range between the two is never reversed.
    return std::max(width, MinWidthFor(style));
}

// MaxWidthFor with the axes exchanged; SizeForWidth starts its search for a multi-line vertical
// bar here.
int TdxBarControl::MaxHeightFor(TdxBarDockingStyle style) {
    int height = 0;
    if (IsVerticalStyle(style) || style == dsNone || bar_->MultiLine()) {
        height = AllLinksLength(true);
        if (HasMDIOrCloseButtons()) height += MDIButtonsHeight();
        if (IsDockedVertically()) height += MarkExtent();
    } else {
        height = WidestControl(true);
        if (HasMDIOrCloseButtons()) height = std::max(height, mdiButtonHeight_);
    }
    return std::max(height, MinHeightFor(style));
}

// Gives the client size the bar takes when offered this width. The result may be narrower, since
// rows end at link borders, or wider when the minimum demands it.
TSize TdxBarControl::SizeForWidth(TdxBarDockingStyle style, int width) {
    MeasureOnce once;
    const bool multi = style == dsNone || bar_->MultiLine();
    const bool vertical = IsVerticalStyle(style);
    TSize result{};
    if (multi && vertical) {
        // The height shrinks while the bar stays narrower than asked.
        int height = MaxHeightFor(style);
        result = SizeForHeight(style, height);
        while (height > 1 && result.cx < width) {
            const TSize next = SizeForHeight(style, height - 1);
            if (next == result) break;
            --height;
            result = next;
        }
    } else if (multi) {
        // Here the width is the length of the rows, so one breaking pass gives the answer.
        result = BreakLines(style, width, {MinWidthFor(style), MinHeightFor(style)});
    } else if (vertical) {
        // A single vertical row cannot trade height for width, so the asked width has no
        // influence.
        result = {MinWidthFor(style), MaxHeightFor(style)};
    } else {
        const int minWidth = MinWidthFor(style);
        const int minHeight = MinHeightFor(style);
        const std::vector<TdxBarItemLink*> links = PlacedLinks(ItemLinks());
        if (links.empty()) return {minWidth, minHeight};
        const int mdi = HasMDIOrCloseButtons() ? MDIButtonsWidth() : 0;
        // What is left for links: for a width of 200 with 40 for the buttons and 10 for the mark,
        // 150. Of three links 60 long two fit, and the result is 120 + 10 + 40 = 170 if the
        // minimum is smaller.
        const int available = std::max(width, minWidth) - mdi - MarkExtent();
        int rowLength = 0;
        int tallest = 0;
        bool first = true;
        for (TdxBarItemLink* link : links) {
            const int separator = link->BeginGroup() && !first ? SeparatorSize() : 0;
            const int length = WidthOf(link->Control());
            // The first link is taken even if it is longer than the space.
            if (!first && rowLength + separator + length > available) break;
            rowLength += separator + length;
            tallest = std::max(tallest, HeightOf(link->Control()));
            first = false;
        }
        result = {std::max(rowLength + MarkExtent(), minWidth), tallest};
        if (mdi) {
            result.cx += mdi;
            result.cy = std::max(result.cy, mdiButtonHeight_);
        }
    }
    // The guard is still alive here, so controls measured during the rebuild use the kept sizes as
    // well.
    if (once.Outermost()) RebuildViewInfo();
    return result;
}

// SizeForWidth with the axes exchanged: a horizontal multi-line bar needs the search, a vertical
// one a single pass.
TSize TdxBarControl::SizeForHeight(TdxBarDockingStyle style, int height) {
    MeasureOnce once;
    const bool multi = style == dsNone || bar_->MultiLine();
    const bool vertical = IsVerticalStyle(style);
    TSize result{};
    if (multi && !vertical) {
        // Starts with the links in one row and narrows the bar a pixel at a time while it stays
        // lower than asked. The kept measurements are what makes so many passes affordable.
        int width = MaxWidthFor(style);
        result = BreakLines(style, width, {MinWidthFor(style), MinHeightFor(style)});
        while (width > 1 && result.cy < height) {
            const TSize next = BreakLines(style, width - 1, {MinWidthFor(style), MinHeightFor(style)});
            if (next == result) break;
            --width;
            result = next;
        }
    } else if (multi) {
        result = BreakLines(style, height, {MinWidthFor(style), MinHeightFor(style)});
    } else if (!vertical) {
        // A single horizontal row ignores the asked height.
        result = {MaxWidthFor(style), MinHeightFor(style)};
    } else {
        const int minWidth = MinWidthFor(style);
        const int minHeight = MinHeightFor(style);
        const std::vector<TdxBarItemLink*> links = PlacedLinks(ItemLinks());
        if (links.empty()) return {minWidth, minHeight};
        const int mdi = HasMDIOrCloseButtons() ? MDIButtonsHeight() : 0;
        // The same count as in SizeForWidth, down the column: buttons and mark are taken off first
        // and added back to the result.
        const int available = std::max(height, minHeight) - mdi - MarkExtent();
        int rowLength = 0;
        int widest = 0;
        bool first = true;
        for (TdxBarItemLink* link : links) {
            const int separator = link->BeginGroup() && !first ? SeparatorSize() : 0;
            const int length = HeightOf(link->Control());
            if (!first && rowLength + separator + length > available) break;
            rowLength += separator + length;
            widest = std::max(widest, WidthOf(link->Control()));
            first = false;
        }
        result = {widest, std::max(rowLength + MarkExtent(), minHeight)};
        if (mdi) {
            result.cy += mdi;
            result.cx = std::max(result.cx, mdiButtonWidth_);
        }
    }
    if (once.Outermost()) RebuildViewInfo();
    return result;
}

// Size of the whole window, frame included, for a docking style the bar need not have at present;
// GrabOffsetFor asks for it this way.
TSize TdxBarControl::BarSizeFor(TdxBarDockingStyle style) {
    if (BehaviorOptions() & boSizesAsFloating) style = dsNone;
    const TRect borders = BorderWidths();
    const int horizontal = borders.Left + borders.Right;
    const int vertical = borders.Top + borders.Bottom;
    if (style == dsNone) {
        TdxBarPainter* painter = ActivePainter();
        // The present borders belong to the present docking, so the painter is asked for those of
        // a floating bar. Without a painter they stay zero.
        TRect floating{};
        if (painter) painter->BarBorderSizes(bar_, dsNone, bar_->SizeGrip(), floating);
        const TSize client = SizeForWidth(dsNone, bar_->FloatClientWidth());
        return {client.cx + floating.Left + floating.Right, client.cy + floating.Top + floating.Bottom};
    }
    platform::TWinControl* site = DockSiteWindow();
    if (IsVerticalStyle(style)) {
        const int siteHeight = site ? site->ClientHeight() : 0;
        const int height = bar_->WholeRow() ? siteHeight - vertical : MaxHeightFor(style);
        const TSize size = SizeForHeight(style, height);
        return {size.cx + horizontal, bar_->WholeRow() ? siteHeight : size.cy + vertical};
    }
    const int siteWidth = site ? site->ClientWidth() : 0;
    // A whole-row bar fills its site. With a site 800 wide and borders of 2 on each side, the
    // links are laid out for 796 and the bar is 800 wide.
    const int width = bar_->WholeRow() ? siteWidth - horizontal : MaxWidthFor(style);
    const TSize size = SizeForWidth(style, width);
    return {bar_->WholeRow() ? siteWidth : size.cx + horizontal, size.cy + vertical};
}

// ---- View info ------------------------------------------------------------------------

void TdxBarControlViewInfo::CalculateLayout() {
    ClearLayout();
    auto* window = static_cast<TdxBarControl*>(Window());
    // The layout runs before the rectangles and row thicknesses are read below; old values would
    // put the separators in the wrong place.
    window->CalcLayout();
    TdxBarItemLinks* links = window->ItemLinks();
    if (!links) return;
    const int thickness = window->SeparatorSize();
    const bool vertical = window->HasVerticalOrientation();
    const TRect client = window->ClientRect();
    const int mark = window->DockingStyle() != dsNone ? window->MarkExtent() : 0;
    bool first = true;
    for (int i = 0; i < links->ShownCount(); ++i) {
        TdxBarItemLink* link = links->ShownLink(i);
        TdxBarItemControl* control = link->Control();
        if (!control) continue;
        const TRect& r = link->ItemRect();
        if (platform::IsRectEmpty(&r)) continue;
        AddItemControlViewInfo(control);
        // The first placed link gets no separator even if it begins a group, as there is nothing
        // before it to divide.
        if (!link->BeginGroup() || first) {
            first = false;
            continue;
        }
        const int row = window->RowHeightOf(link);
        if (!vertical && r.Left == 0 && r.Top > 0) {
            // The group opens a new row, so the line goes into the gap above that row. For a link
            // at 34, 22 high in a row of 30, the row starts at 30, and a separator of 6 covers 24
            // to 30.
            const int top = r.Top - (row - r.Height()) / 2 - thickness;
            AddSeparator({0, top, client.Width() - mark, top + thickness}, true, control);
        } else if (vertical && r.Top == 0 && r.Right < client.Width()) {
            // Columns run from right to left, so the gap before this one is on its right. With
            // Right 70, width 22 and a column of 30, the line starts at 74.
            const int left = r.Right + (row - r.Width()) / 2;
            AddSeparator({left, 0, left + thickness, client.Height() - mark}, false, control);
        } else if (vertical) {
            const int centre = (r.Left + r.Right) / 2;
            // Within a row the line fills the gap before the link and spans the row's full
            // thickness around the link's centre. Adding row to the start, not half of it to the
            // centre, keeps odd thicknesses exact: centre 50 and row 25 give 38 to 63.
            AddSeparator({centre - row / 2, r.Top - thickness, centre - row / 2 + row, r.Top}, true, control);
        } else {
            const int centre = (r.Top + r.Bottom) / 2;
            AddSeparator({r.Left - thickness, centre - row / 2, r.Left, centre - row / 2 + row}, false, control);
        }
    }
}

}  // namespace bars
