// The list box: styles from the properties, the selection through the LB_
// messages (or kept while there is no window), and owner drawing and row
// measuring reflected from the parent.
#include "platform/forms/std_listbox.h"

#include <algorithm>

#include "platform/forms/graphics_objects.h"
#include "platform/forms/list_items.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/message_loop.h"
#include "platform/user/listbox.h"
#include "platform/user/messages.h"

namespace platform {

// Hands the item list a pointer back to this control, and the canvas is bound to it as well. The
// callback set below keeps the saved rows in step with the items.
TCustomListBox::TCustomListBox(TComponent* owner)
    : Derive(owner),
      items_(std::make_unique<TListWindowStrings>(this, ListBoxMessages)),
      canvas_(std::make_unique<TControlCanvas>()) {
    controlStyle_ = csSetCaption | csDoubleClicks | csOpaque;
    canvas_->SetControl(this);
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    // Kept rows are plain positions, so an insert or delete above them must move them too. Entries
    // that come back as -1 no longer stand for a row and are dropped from the selection, while
    // savedItemIndex_ may stay -1, which means no row.
    items_->OnKeptShift = [this](int index, int delta) {
        ShiftKeptIndex(savedItemIndex_, index, delta);
        for (int& i : savedSelection_) ShiftKeptIndex(i, index, delta);
        std::erase(savedSelection_, -1);
    };
}

TCustomListBox::~TCustomListBox() {
    // The window goes first, while the items and canvas it may call on exist.
    if (HandleAllocated()) DestroyWindowHandle();
    canvas_->FreeHandle();
}

void TCustomListBox::DeclareMessages(TMessageMap<TCustomListBox>& map) {
    map.On<&TCustomListBox::CNCommand>(CN_COMMAND);
    map.On<&TCustomListBox::CNDrawItem>(CN_DRAWITEM);
    map.On<&TCustomListBox::CNMeasureItem>(CN_MEASUREITEM);
}

TStrings* TCustomListBox::Items() const { return items_.get(); }

void TCustomListBox::SetItems(TStrings* items) { items_->Assign(items); }

int TCustomListBox::Count() const { return items_->Count(); }

// Turns the properties into window styles. These are read when the window is created, which is why
// most setters below end in RecreateWnd.
void TCustomListBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, "LISTBOX");
    // Indexed by style_, so the entries must stay in the order of TListBoxStyle.
    static const DWORD styles[] = {0, LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE};
    // LBS_HASSTRINGS makes an owner-drawn list store its text too, and without LBS_NOTIFY the
    // parent would get no selection or double-click notifications for CNCommand.
    params.Style |= WS_HSCROLL | WS_VSCROLL | LBS_HASSTRINGS | LBS_NOTIFY | styles[style_];
    if (sorted_) params.Style |= LBS_SORT;
    if (multiSelect_) params.Style |= extendedSelect_ ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (!integralHeight_) params.Style |= LBS_NOINTEGRALHEIGHT;
    if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
    // Without these two class styles, a change of size no longer invalidates the whole client
    // area.
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

// Refills a new window from the kept state: row height first, then the items, then the selection,
// which needs the rows to exist, and the scroll position last.
void TCustomListBox::CreateWnd() {
    TWinControl::CreateWnd();
    const HWND h = WindowHandle();
    if (style_ == lbOwnerDrawFixed) SendMessage(h, LB_SETITEMHEIGHT, 0, itemHeight_);
    const std::vector<int> places = items_->WindowCreated();
    // Maps a kept row to where the window put it, since a sorted list may order rows differently.
    // With places {1, 0}, kept row 0 becomes 1; a row outside the table gives -1.
    auto place = [&](int kept) {
        return kept >= 0 && kept < static_cast<int>(places.size()) ? places[static_cast<std::size_t>(kept)] : -1;
    };
    if (multiSelect_) {
        for (int i : savedSelection_) SendMessage(h, LB_SETSEL, true, place(i));
        if (savedItemIndex_ >= 0) SendMessage(h, LB_SETCARETINDEX, static_cast<WPARAM>(place(savedItemIndex_)), 0);
    } else {
        // A place of -1 clears the selection.
        SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(place(savedItemIndex_)), 0);
    }
    // Comes after the selection because LB_SETCURSEL and LB_SETCARETINDEX may scroll their row
    // into view and would undo the restored top row.
    SendMessage(h, LB_SETTOPINDEX, static_cast<WPARAM>(savedTopIndex_), 0);
    // From here the window holds the selection; DestroyWnd collects it again.
    savedSelection_.clear();
}

// Saves what CreateWnd restores. All of it is read from the window through the normal getters, so
// it must happen before the items are told and the base class destroys the window.
void TCustomListBox::DestroyWnd() {
    savedItemIndex_ = ItemIndex();
    savedTopIndex_ = TopIndex();
    savedSelection_.clear();
    if (multiSelect_)
        for (int i = 0, n = Count(); i < n; ++i)
            if (Selected(i)) savedSelection_.push_back(i);
    items_->WindowDestroying();
    TWinControl::DestroyWnd();
}

// --- Selection -------------------------------------------------------------------

int TCustomListBox::ItemIndex() {
    if (!HandleAllocated()) return savedItemIndex_;
    // LB_GETCURSEL is meant for single selection, so a multiple-selection list reports its caret
    // row. LB_ERR is -1, so a list with no current row needs no special case.
    const UINT msg = multiSelect_ ? LB_GETCARETINDEX : LB_GETCURSEL;
    return static_cast<int>(SendMessage(WindowHandle(), msg, 0, 0));
}

// Without a window the index is stored unchecked. Setting it by message sends no LBN_SELCHANGE, so
// a change from code does not run Click through CNCommand.
void TCustomListBox::SetItemIndex(int index) {
    if (!HandleAllocated()) {
        savedItemIndex_ = index;
        return;
    }
    if (ItemIndex() == index) return;
    if (multiSelect_)
        SendMessage(WindowHandle(), LB_SETCARETINDEX, static_cast<WPARAM>(index), 0);
    else
        SendMessage(WindowHandle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TCustomListBox::Selected(int index) {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    if (!HandleAllocated())
        return multiSelect_ ? std::find(savedSelection_.begin(), savedSelection_.end(), index) != savedSelection_.end()
                            : savedItemIndex_ == index;
    // LB_GETSEL returns a positive value for a selected row, 0 for an unselected one and -1 on
    // error, so an error reads as not selected.
    return SendMessage(WindowHandle(), LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void TCustomListBox::SetSelected(int index, bool value) {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    // Clearing a row in a single-selection list matters only if it is the current one: with row 5
    // selected, SetSelected(2, false) leaves 5 alone.
    if (!multiSelect_) {
        if (value)
            SetItemIndex(index);
        else if (ItemIndex() == index)
            SetItemIndex(-1);
        return;
    }
    if (HandleAllocated()) {
        // LB_SETSEL takes the flag in wParam and the row in lParam, the reverse of LB_GETSEL.
        SendMessage(WindowHandle(), LB_SETSEL, value, index);
        return;
    }
    // Each row is kept at most once, because SelCount answers with the size of this vector while
    // there is no window.
    auto it = std::find(savedSelection_.begin(), savedSelection_.end(), index);
    if (value && it == savedSelection_.end()) savedSelection_.push_back(index);
    if (!value && it != savedSelection_.end()) savedSelection_.erase(it);
}

int TCustomListBox::SelCount() {
    if (!multiSelect_) return ItemIndex() >= 0 ? 1 : 0;
    if (!HandleAllocated()) return static_cast<int>(savedSelection_.size());
    return static_cast<int>(SendMessage(WindowHandle(), LB_GETSELCOUNT, 0, 0));
}

void TCustomListBox::SelectAll() {
    if (!multiSelect_) return;
    for (int i = 0, n = Count(); i < n; ++i) SetSelected(i, true);
}

void TCustomListBox::ClearSelection() {
    if (!multiSelect_) {
        SetItemIndex(-1);
        return;
    }
    for (int i = 0, n = Count(); i < n; ++i) SetSelected(i, false);
}

// Runs from the last row down, since a deletion renumbers the rows after it. With 1 and 3
// selected, deleting 3 first leaves row 1 in place.
void TCustomListBox::DeleteSelected() {
    for (int i = Count() - 1; i >= 0; --i)
        if (Selected(i)) items_->Delete(i);
}

void TCustomListBox::Clear() { items_->Clear(); }

// --- Properties ------------------------------------------------------------------

void TCustomListBox::SetMultiSelect(bool value) {
    if (value == multiSelect_) return;
    // The selection is kept as the new mode reads it.
    const int index = ItemIndex();
    // DestroyWnd reads the selection by multiSelect_, so the window must go while the old mode is
    // still set. What it saved is then replaced below: only the current or caret row carries over
    // to the new mode.
    if (HandleAllocated()) DestroyHandle();
    savedSelection_.clear();
    if (value && index >= 0) savedSelection_.push_back(index);
    savedItemIndex_ = index;
    multiSelect_ = value;
    UpdateControlState();
}

void TCustomListBox::SetExtendedSelect(bool value) {
    if (value == extendedSelect_) return;
    extendedSelect_ = value;
    RecreateWnd();
}

void TCustomListBox::SetSorted(bool value) {
    if (value == sorted_) return;
    sorted_ = value;
    // The result maps old positions to new ones: with {2, 0, 1}, a kept row 0 becomes 2. A kept -1
    // stays as it is.
    const std::vector<int> places = items_->SetSorted(value);
    auto place = [&](int& kept) {
        if (kept >= 0 && kept < static_cast<int>(places.size())) kept = places[static_cast<std::size_t>(kept)];
    };
    place(savedItemIndex_);
    for (int& i : savedSelection_) place(i);
    RecreateWnd();
}

void TCustomListBox::SetStyle(TListBoxStyle value) {
    if (value == style_) return;
    style_ = value;
    RecreateWnd();
}

// A standard list's window decides its own row height, so it is asked; otherwise the stored value
// is the answer.
int TCustomListBox::ItemHeight() {
    if (HandleAllocated() && style_ == lbStandard)
        return static_cast<int>(SendMessage(WindowHandle(), LB_GETITEMHEIGHT, 0, 0));
    return itemHeight_;
}

void TCustomListBox::SetItemHeight(int value) {
    if (value <= 0 || value == itemHeight_) return;
    itemHeight_ = value;
    // Only a fixed owner-drawn list is sent this height by CreateWnd. A variable one uses it as
    // the starting height in CNMeasureItem.
    if (style_ == lbOwnerDrawFixed) RecreateWnd();
}

void TCustomListBox::SetIntegralHeight(bool value) {
    if (value == integralHeight_) return;
    integralHeight_ = value;
    RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    RecreateWnd();
}

int TCustomListBox::TopIndex() {
    if (!HandleAllocated()) return savedTopIndex_;
    return static_cast<int>(SendMessage(WindowHandle(), LB_GETTOPINDEX, 0, 0));
}

void TCustomListBox::SetTopIndex(int index) {
    if (!HandleAllocated()) {
        savedTopIndex_ = index;
        return;
    }
    SendMessage(WindowHandle(), LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

// An index out of range gives an empty rectangle at 0, 0 and sends no message.
TRect TCustomListBox::ItemRect(int index) {
    RECT r{0, 0, 0, 0};
    if (index >= 0 && index < Count()) SendMessage(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

int TCustomListBox::ItemAtPos(TPoint p, bool existing) {
    const int count = Count();
    if (count > 0) {
        const TRect client = ClientRect();
        // Rows above TopIndex are scrolled out, and the first row starting below the client area
        // ends the search. PtInRect leaves out the bottom edge, so with rows at 0 to 16 and 16 to
        // 32, y = 16 hits the second.
        for (int i = TopIndex(); i < count; ++i) {
            const TRect r = ItemRect(i);
            if (PtInRect(&r, p)) return i;
            if (r.Top >= client.Bottom) break;
        }
    }
    return existing ? -1 : count;
}

// --- Notifications and owner drawing ---------------------------------------------

void TCustomListBox::CNCommand(TMessage& m) {
    switch (HIWORD(m.WParam)) {
        case LBN_SELCHANGE: Click(); break;
        case LBN_DBLCLK: DblClick(); break;
        default: break;
    }
}

// A handler replaces the default drawing completely; the background, font and colours were already
// chosen by CNDrawItem.
void TCustomListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
    if (OnDrawItem) {
        FireEvent(OnDrawItem, this, index, rect, state);
        return;
    }
    if (index >= Count()) {
        canvas_->FillRect(rect);
        return;
    }
    // Through the canvas, so the line is written in the list's font and the
    // colours its state was given.
    const std::string text = items_->Get(index);
    // Two pixels in from the left and centred vertically: a 16-pixel row at top 32 with 13-pixel
    // text starts at 32 + 3 / 2 = 33.
    canvas_->TextRect(rect, rect.Left + 2, rect.Top + (rect.Height() - canvas_->TextHeight(text)) / 2, text);
}

// Without a handler the height stays as the caller set it.
void TCustomListBox::MeasureItem(int index, int& height) { FireEvent(OnMeasureItem, this, index, height); }

void TCustomListBox::CNDrawItem(TMessage& m) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
    const auto state = static_cast<TOwnerDrawState>(dis->itemState & 0xFFFF);
    // An empty list that has the focus sends an itemID of all one bits, which becomes -1 here;
    // only background and focus rectangle are then drawn.
    const int index = static_cast<int>(dis->itemID);
    const TRect rect = dis->rcItem;
    canvas_->Lock();
    canvas_->SetHandle(dis->hDC);
    // The device context belongs to this one message, so the canvas must let go of it and be
    // unlocked on every way out, including an exception from OnDrawItem.
    auto release = [this] {
        canvas_->SetHandle(nullptr);
        canvas_->Unlock();
    };
    try {
        // Set again for each row, since a selected row changes the colours of the canvas's brush
        // and font.
        canvas_->SetFont(Font());
        canvas_->SetBrush(Brush());
        if (index >= 0 && (state & odSelected)) {
            canvas_->Brush()->SetColor(clHighlight);
            canvas_->Font()->SetColor(clHighlightText);
        }
        if (index >= 0)
            DrawItem(index, rect, state);
        else
            canvas_->FillRect(rect);
        // DrawFocusRect works by XOR, so a second one over the same rectangle would erase the
        // first.
        if ((state & odFocused) && DrawsFocusRect()) DrawFocusRect(dis->hDC, &rect);
    } catch (...) {
        release();
        throw;
    }
    release();
    m.Result = 1;
}

void TCustomListBox::CNMeasureItem(TMessage& m) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
    int height = itemHeight_;
    if (style_ == lbOwnerDrawVariable) MeasureItem(static_cast<int>(mis->itemID), height);
    // The floor of 1 also guards the cast: a handler's -5 would otherwise turn into a huge
    // unsigned height.
    mis->itemHeight = static_cast<UINT>(std::max(1, height));
    m.Result = 1;
}

}  // namespace platform
