// The button group: items with recorded single changes, the columns, the
// layout and best size of the buttons, and their synchronisation.
#include "ui/controls/buttons/button_group.h"
#include "ui/controls/buttons/text_metrics.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/control_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/updatebracket.h"
#include "platform/user/keys.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/foundation/containers/container_style.h"

namespace controls {

using namespace platform;

// --- Items ------------------------------------------------------------------------

TcxButtonGroupItem::TcxButtonGroupItem(TCollection* collection) : Derive(collection) {}

void TcxButtonGroupItem::SetCaption(const std::string& value) {
    if (value == caption_) return;
    caption_ = value;
    ItemChanged();
}

void TcxButtonGroupItem::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    ItemChanged();
}

// Goes through the setters, so an enabled state or caption that is already equal raises no item
// change.
void TcxButtonGroupItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxButtonGroupItem*>(source);
    if (!other) return TCollectionItem::Assign(source);
    SetEnabled(other->enabled_);
    SetCaption(other->caption_);
    SetTag(other->tag_);
}

TcxButtonGroupItems::TcxButtonGroupItems(TcxCustomButtonGroupProperties* owner, ClassRef<TCollectionItem> itemClass)
    : Derive(owner, itemClass), properties_(owner) {}

// While this holds, changes are neither recorded nor reported.
bool TcxButtonGroupItems::Quiet() const { return !properties_ || properties_->Loading(); }

// Add() appends and SetIndex() then moves the item, so the index recorded by Notify() is the end
// position. Inserting at 1 into three items records 3, and insertAt_ keeps the real place, 1, for
// Update(). The update bracket makes the add and the move arrive as one change.
TcxButtonGroupItem* TcxButtonGroupItems::Insert(int index) {
    TcxButtonGroupItem* item = nullptr;
    WithinUpdate(*this, [&] {
        item = Add();
        item->SetIndex(index);
        insertAt_ = item->Index();
    });
    return item;
}

void TcxButtonGroupItems::Notify(TCollectionItem* item, TCollectionNotification action) {
    TOwnedCollection::Notify(item, action);
    // cnDeleting is left out so that it does not add to the count of recorded changes. An action
    // other than this and cnAdded is recorded as a delete.
    if (Quiet() || action == TCollectionNotification::cnDeleting) return;
    ++recorded_;
    changedIndex_ = item->Index();
    changeOperation_ = action == TCollectionNotification::cnAdded ? bgcAdd : bgcDelete;
}

// The single-change mark holds only during the notification. SetButtonCount() has to read it, and
// the changed index, from within that call.
void TcxButtonGroupItems::Report(bool single) {
    singleChange_ = single;
    cxPersistentChanged(properties_);
    singleChange_ = false;
}

// An item means that this one item changed; null means that the collection itself did. The adds
// and deletes counted by Notify() are judged here and then reset.
void TcxButtonGroupItems::Update(TCollectionItem* item) {
    TOwnedCollection::Update(item);
    if (Quiet()) {
        // Counts are dropped so that nothing left over is added to the first change reported
        // later.
        recorded_ = 0;
        insertAt_ = -1;
        return;
    }
    if (item) {
        changedIndex_ = item->Index();
        changeOperation_ = bgcChanged;
        recorded_ = 0;
        Report(true);
        return;
    }
    // One add or delete (an insert moves its add to its place) is a single
    // change; anything more is a change of the whole collection.
    const bool single = recorded_ == 1;
    // With two adds in one update recorded_ is 2, single is false, and the changed index is of no
    // use to the listener.
    if (single && insertAt_ >= 0) changedIndex_ = insertAt_;
    recorded_ = 0;
    insertAt_ = -1;
    Report(single);
}

// --- Properties -------------------------------------------------------------------

TcxCustomButtonGroupProperties::TcxCustomButtonGroupProperties(TPersistent* owner)
    : Derive(owner),
      items_(std::make_unique<TcxButtonGroupItems>(this, ClassOf<TcxButtonGroupItem>())) {}

TcxCustomButtonGroupProperties::~TcxCustomButtonGroupProperties() {
    // Set before the items go, so that their removal is treated like loading and is not reported
    // to an owner being destroyed.
    loading_ = true;
    items_.reset();
}

void TcxCustomButtonGroupProperties::SetColumns(int value) {
    // Values below 1 become 1.
    value = std::max(1, value);
    if (value == columns_) return;
    columns_ = value;
    cxPersistentChanged(this);
}

void TcxCustomButtonGroupProperties::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    cxPersistentChanged(this);
}

// The number of columns really filled, which can be lower than the number set. Buttons fill column
// by column, so 5 items in 4 columns need (5 + 3) / 4 = 2 rows, and 2 rows fill only (5 + 1) / 2 =
// 3 columns. The early return for no items avoids a division by zero.
int TcxCustomButtonGroupProperties::EffectiveColumnCount() {
    const int count = items_->Count();
    const int columns = std::min(columns_, count);
    if (count == 0) return columns;
    const int rows = (count + columns - 1) / columns;
    return (count + rows - 1) / rows;
}

// Rounds up: 5 items in 3 effective columns give (5 + 2) / 3 = 2 rows. It is 0 without items,
// which callers must check before dividing by it.
int TcxCustomButtonGroupProperties::RowCount() {
    const int columns = EffectiveColumnCount();
    return columns > 0 ? (items_->Count() + columns - 1) / columns : 0;
}

// The two values differ only in bit 0x20, which is set once there is at least one item.
std::uint16_t TcxCustomButtonGroupProperties::GetFeatureFlags() { return items_->Count() == 0 ? 0x58F : 0x5AF; }

std::unique_ptr<TcxCustomButtonGroupProperties> TcxCustomButtonGroupProperties::CreateBlankCopy() {
    std::unique_ptr<TcxCustomButtonGroupProperties> copy = NewOfSameKind();
    // Assign() brings over the items and column count too, so both are replaced after it, not
    // before.
    copy->Assign(this);
    copy->Items()->Clear();
    for (const char* caption : {"A", "B", "C"}) copy->Items()->Add()->SetCaption(caption);
    copy->SetColumns(3);
    return copy;
}

std::unique_ptr<TcxCustomButtonGroupProperties> TcxCustomButtonGroupProperties::NewOfSameKind() {
    return std::make_unique<TcxCustomButtonGroupProperties>(nullptr);
}

void TcxCustomButtonGroupProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomButtonGroupProperties*>(source);
    if (!other) return TcxCustomGroupBoxProperties::Assign(source);
    // The bracket lets the listener see the copied settings as one change. The return for a
    // foreign source comes before it, so begin and end stay paired.
    cxPersistentBeginUpdate(this);
    TcxCustomGroupBoxProperties::Assign(source);
    SetColumns(other->columns_);
    items_->Assign(other->items_.get());
    SetWordWrap(other->wordWrap_);
    cxPersistentEndUpdate(this);
}

const TClassInfo& TcxCustomButtonGroupProperties::GetContainerClass() { return TcxCustomButtonGroup::StaticClass(); }

// --- Layout -----------------------------------------------------------------------

std::vector<TRect> CalculateButtonBounds(const TRect& bounds, const TRect& extents, int columns, int rows, int count,
                                         const TcxButtonGroupMetrics& m) {
    // Splits the inner area into equal cells and fills them down each column first. Counts of 0 or
    // less give an empty result and keep the divisions below valid.
    std::vector<TRect> result;
    if (count <= 0 || columns <= 0 || rows <= 0) return result;
    // With 200 pixels of room, 2 columns and a spacing of 4, each button is (200 - 4) / 2 = 98
    // wide. An indivisible remainder stays unused.
    const int width = (bounds.Right + m.widthCorrection - bounds.Left - extents.Left - extents.Right -
                       (columns - 1) * m.columnSpacing) /
                      columns;
    const int height = bounds.Bottom - bounds.Top - extents.Top - extents.Bottom;
    const int rowHeight = height / rows;
    // Pixels that do not divide among the rows are split above and below: a height of 101 with 3
    // rows gives rows of 33, and the first starts 1 pixel down.
    const int firstTop = bounds.Top + extents.Top + (height % rows) / 2;
    for (int i = 0; i < count; ++i) {
        // With 3 rows, index 4 lands in column 1, row 1. HandleArrowKey() relies on the same
        // order. leftPadding moves a button without narrowing it.
        const int column = i / rows, row = i % rows;
        const int left = bounds.Left + extents.Left + (width + m.columnSpacing) * column + m.leftPadding;
        const int top = firstTop + rowHeight * row;
        result.push_back(TRect{left, top, left + width, top + rowHeight});
    }
    return result;
}

// --- Group ------------------------------------------------------------------------

TcxCustomButtonGroup::TcxCustomButtonGroup(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // GroupProperties() casts without a check, so the active properties must be of this class or
    // derived from it.
    ReplaceProperties(std::make_unique<TcxCustomButtonGroupProperties>(this));
    SetAutoSize(false);
    SetTabStop(true);
}

TcxCustomButtonGroup::~TcxCustomButtonGroup() {
    // The loop below ends only because a button takes itself out of buttons_ when deleted.
    adjusting_ = true;
    while (!buttons_.empty()) delete buttons_.back();
}

TcxCustomButtonGroupProperties* TcxCustomButtonGroup::GroupProperties() const {
    return static_cast<TcxCustomButtonGroupProperties*>(ActiveProperties());
}

int TcxCustomButtonGroup::IndexOfButton(TWinControl* button) const {
    const auto it = std::find(buttons_.begin(), buttons_.end(), button);
    return it == buttons_.end() ? -1 : static_cast<int>(it - buttons_.begin());
}

// Returns -1 when no button has the focus, and HandleArrowKey() then leaves the key alone.
int TcxCustomButtonGroup::FocusedButtonIndex() const {
    for (int i = 0; i < ButtonCount(); ++i)
        if (buttons_[static_cast<std::size_t>(i)]->Focused()) return i;
    return -1;
}

void TcxCustomButtonGroup::InitializeButton(TWinControl* button) {
    button->SetParent(this);
}

// Brings the number of buttons in line with the items. For a single add or delete it touches just
// the button at the changed index, so the others stay matched to their items; otherwise buttons
// are added or removed at the end.
void TcxCustomButtonGroup::SetButtonCount(int count) {
    TcxButtonGroupItems* items = GroupProperties()->Items();
    const int index = items->ChangedItemIndex();
    adjusting_ = true;
    // The count and index are checked as well as the mark, so a group that was already out of step
    // falls through to the general loops.
    if (items->SingleChangePending() && items->ChangedItemOperation() == bgcAdd && count == ButtonCount() + 1 &&
        index >= 0 && index <= ButtonCount()) {
        TWinControl* button = CreateButton();
        // CreateButton() has already put the new button in buttons_. It is taken out and put back
        // at the item's index, so that buttons_[i] keeps standing for item i.
        std::erase(buttons_, button);
        buttons_.insert(buttons_.begin() + index, button);
        InitializeButton(button);
    } else if (items->SingleChangePending() && items->ChangedItemOperation() == bgcDelete &&
               count == ButtonCount() - 1 && index >= 0 && index < ButtonCount()) {
        // As in the destructor, the deleted button leaves buttons_ by itself, so there is no erase
        // here.
        delete buttons_[static_cast<std::size_t>(index)];
    } else {
        while (ButtonCount() > count) delete buttons_.back();
        while (ButtonCount() < count) InitializeButton(CreateButton());
    }
    adjusting_ = false;
}

// A negative width asks for the natural size with captions on one line. Otherwise the width is
// kept and the height needed for it is calculated.
TSize TcxCustomButtonGroup::CalculateContentSize(int width) {
    const TcxButtonGroupMetrics m = GetButtonMetrics();
    TFont* font = ActiveStyle()->GetFont();
    // The sample has a capital and a descender, so the line height does not depend on the
    // captions.
    int cell = TextHeightIn(font, "Zg") + m.topCorrection;
    TcxCustomButtonGroupProperties* props = GroupProperties();
    const int count = props->Items()->Count();
    const int columns = props->EffectiveColumnCount();
    // No items, or no columns to share them: the size of an empty group.
    if (count == 0 || columns <= 0) return {0, cell};
    const int rows = props->RowCount();
    if (width < 0) {
        int widest = 0;
        for (int i = 0; i < count; ++i) widest = std::max(widest, TextWidthIn(font, props->Items()->Items(i)->Caption()));
        // The columns are equally wide, so the widest caption sets the width of each. With a
        // caption of 50, gap 4, glyph 13, 2 columns, spacing 6 and right padding 3, this is 67 * 2
        // + 6 + 3 = 143.
        const int w = (widest + m.gapAfterGlyph + m.glyphWidth) * columns + (columns - 1) * m.columnSpacing +
                      m.rightPadding;
        return {w, std::max(m.glyphHeight, cell) * rows};
    }
    const TRect extents = ContentExtents();
    // Starts from the same column width as CalculateButtonBounds(), so captions are wrapped at the
    // width their buttons will get; change both together. The lower limit of 1 keeps a very narrow
    // group from measuring with a zero or negative width.
    const int textWidth = std::max(1, (width + m.widthCorrection - extents.Left - extents.Right -
                                       (columns - 1) * m.columnSpacing) /
                                              columns -
                                          m.glyphWidth - m.captionGapBeforeGlyph);
    if (props->WordWrap()) {
        int tallest = 0;
        for (int i = 0; i < count; ++i)
            tallest = std::max(tallest, MeasureCaptionHeight(props->Items()->Items(i)->Caption(), textWidth));
        // Rows share one height, so the tallest wrapped caption sets it for the whole group.
        cell = std::max(cell, tallest + m.topCorrection);
    }
    int height = std::max(cell, m.glyphHeight) * rows;
    // Only a standalone group adds the extents around its content; in-place the height is just the
    // rows.
    if (!IsEditInplace()) height += extents.Top + extents.Bottom;
    return {width, height};
}

int TcxCustomButtonGroup::MeasureCaptionHeight(const std::string& caption, int width) {
    return MeasureCaption(ActiveStyle()->GetFont(), caption, DT_WORDBREAK | DT_LEFT, width).cy;
}

std::vector<TRect> TcxCustomButtonGroup::ButtonBounds() {
    TcxCustomButtonGroupProperties* props = GroupProperties();
    const int count = props->Items()->Count();
    if (count == 0) return {};
    // Runs before ContentExtents() is read below, so keep this order.
    CalculateGroupBoxViewInfo();
    return CalculateButtonBounds(TRect{0, 0, Width(), Height()}, ContentExtents(), props->EffectiveColumnCount(),
                                 props->RowCount(), count, GetButtonMetrics());
}

void TcxCustomButtonGroup::SetButtonBounds() {
    const std::vector<TRect> bounds = ButtonBounds();
    // One alignment and one repaint of the group for all the moves, not
    // one per button.
    DisableAlign();
    bool moved = false;
    // Stops at the shorter of the two lists, since a resize can come while buttons and items
    // differ in number.
    for (std::size_t i = 0; i < bounds.size() && i < buttons_.size(); ++i) {
        TWinControl* button = buttons_[i];
        const TRect& r = bounds[i];
        // Buttons already in place are skipped, and if none moves there is no repaint at all.
        if (button->Left() == r.Left && button->Top() == r.Top && button->Width() == r.Width() &&
            button->Height() == r.Height())
            continue;
        moved = true;
        // An existing window is moved without drawing, which leaves old and new areas stale until
        // the redraw at the end. Without a handle the bounds are set on the control instead.
        if (button->HandleAllocated())
            SetWindowPos(button->Handle(), nullptr, r.Left, r.Top, r.Width(), r.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        else
            button->SetBoundsRect(r);
    }
    // Must match the DisableAlign() above, so do not return from between them.
    EnableAlign();
    // Makes up for SWP_NOREDRAW: the group's surface and its child buttons are invalidated
    // together.
    if (moved && HandleAllocated()) RedrawWindow(WindowHandle(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TcxCustomButtonGroup::UpdateButtonColors() {
    for (TWinControl* button : buttons_) button->SetColor(ActiveStyle()->GetColor());
}

// The count comes first, because the later steps pair buttons_[i] with item i. Item changes,
// enabling and the end of loading all lead here, so repeating it with nothing changed must do no
// harm.
void TcxCustomButtonGroup::SynchronizeButtons() {
    TcxCustomButtonGroupProperties* props = GroupProperties();
    SetButtonCount(props->Items()->Count());
    SetButtonBounds();
    for (int i = 0; i < ButtonCount(); ++i)
        buttons_[static_cast<std::size_t>(i)]->SetEnabled(Enabled() && props->Items()->Items(i)->Enabled());
    UpdateButtonColors();
    for (TWinControl* button : buttons_) button->SetCursor(Cursor());
}

void TcxCustomButtonGroup::PropertiesChanged(TObject* sender) {
    Derive::PropertiesChanged(sender);
    // Skipped while loading because Loaded() synchronises once at the end, and while destroying
    // because the buttons are on their way out.
    if (!HasState(csLoading) && !HasState(csDestroying)) SynchronizeButtons();
}

void TcxCustomButtonGroup::EnabledChanged() {
    // The group's own enabled state counts towards each button's, so the buttons have to be gone
    // through again.
    if (!HasState(csLoading) && !HasState(csDestroying)) SynchronizeButtons();
}

void TcxCustomButtonGroup::Resize() {
    Derive::Resize();
    SetButtonBounds();
    // SetButtonBounds() repaints only if a button moved. In these two cases the group is repainted
    // regardless.
    if (HasState(csDesigning) || ParentBackground()) Invalidate();
}

void TcxCustomButtonGroup::Loaded() {
    // The base class finishes loading first; then the changes skipped by PropertiesChanged() are
    // caught up on.
    Derive::Loaded();
    SynchronizeButtons();
}

// Moves the focus by one cell and returns true only if it moved. There is no wrapping around at
// the edges.
bool TcxCustomButtonGroup::HandleArrowKey(std::uint16_t key) {
    const int focused = FocusedButtonIndex();
    if (focused < 0) return false;
    const int rows = GroupProperties()->RowCount();
    if (rows <= 0) return false;
    // The inverse of the placement in CalculateButtonBounds(): with 3 rows, index 5 is column 1,
    // row 2.
    const int column = focused / rows, row = focused % rows;
    const int count = ButtonCount();
    // The last column may be shorter.
    const int rowsHere = std::min(rows, count - (focused - row));
    int target = -1;
    switch (key) {
        case VK_LEFT:
            if (column > 0) target = focused - rows;
            break;
        case VK_UP:
            if (row > 0) target = focused - 1;
            break;
        case VK_RIGHT:
            // The neighbour may be missing when the last column is short: with 7 items in 3 rows,
            // index 5 would lead to 8, so the focus stays.
            if (focused + rows < count) target = focused + rows;
            break;
        case VK_DOWN:
            // In the same group index 6 is alone in its column: rowsHere is min(3, 7 - 6) = 1, so
            // there is nothing below it.
            if (row < rowsHere - 1) target = focused + 1;
            break;
        default: return false;
    }
    if (target < 0) return false;
    TWinControl* button = buttons_[static_cast<std::size_t>(target)];
    // A disabled neighbour is not jumped over; the key counts as unhandled.
    if (!button->Enabled()) return false;
    button->SetFocus();
    return true;
}

void TcxCustomButtonGroup::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (HandleArrowKey(key)) {
        // Zero marks the key as used up. Keys that moved nothing go to the base class unchanged.
        key = 0;
        return;
    }
    Derive::KeyDown(key, shift);
}

}  // namespace controls
