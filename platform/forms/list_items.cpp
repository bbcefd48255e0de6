// List items bound to a list window or kept by the control: the LB_ and
// CB_ messages carry the same requests under different numbers.
#include "platform/forms/list_items.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/textcase.h"

#include "platform/user/combobox.h"
#include "platform/user/listbox.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"

namespace platform {

// Keeps a control's items in its list window while there is one and in kept_ while there is none.
// The item methods ask Window() first, then either send a message from the control's table or work
// on kept_. WindowCreated moves the kept items into the new window, and WindowDestroying reads
// them back, so it has to run while the handle is still valid. Edits of the kept items are
// reported through OnKeptShift, whose arguments ShiftKeptIndex applies to a stored index. Both
// tables follow the field order of TListMessages; an entry out of place would send the wrong
// request.
const TListMessages ListBoxMessages{LB_ADDSTRING,  LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                    LB_GETCOUNT,   LB_GETTEXT,      LB_GETTEXTLEN,   LB_GETITEMDATA,
                                    LB_SETITEMDATA, LB_GETCURSEL,   LB_SETCURSEL};
const TListMessages ComboBoxMessages{CB_ADDSTRING,  CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                                     CB_GETCOUNT,   CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_GETITEMDATA,
                                     CB_SETITEMDATA, CB_GETCURSEL,   CB_SETCURSEL};

// A negative `kept` means no item and stays as it is. With `kept` at 3, inserting at 3 gives 4,
// deleting at 1 gives 2, and deleting at 3 or clearing gives -1.
void ShiftKeptIndex(int& kept, int index, int delta) {
    if (kept < 0) return;
    if (index < 0)
        kept = -1;
    else if (delta > 0 && kept >= index)
        ++kept;
    else if (delta < 0 && kept == index)
        kept = -1;
    else if (delta < 0 && kept > index)
        --kept;
}

TListWindowStrings::TListWindowStrings(TWinControl* control, const TListMessages& messages)
    : control_(control), messages_(messages) {
}

HWND TListWindowStrings::Window() const { return control_->WindowHandle(); }

void TListWindowStrings::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit) IndexError(index);
}

int TListWindowStrings::Count() const {
    const HWND w = Window();
    return w ? static_cast<int>(SendMessage(w, messages_.getCount, 0, 0)) : kept_.Count();
}

std::string TListWindowStrings::Get(int index) const {
    const HWND w = Window();
    if (!w) return kept_.Get(index);
    CheckIndex(index, Count());
    // The length comes first because the text message is not told how big the buffer is. The
    // buffer has one character more for the closing null.
    const LRESULT length = SendMessage(w, messages_.getTextLen, static_cast<WPARAM>(index), 0);
    if (length < 0) IndexError(index);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT got =
        SendMessage(w, messages_.getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // Drops the closing null: a length of 5 makes a buffer of 6 that shrinks to 5. A negative
    // result, which signals an error, gives an empty string.
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, length)));
    return text;
}

TObject* TListWindowStrings::GetObject(int index) const {
    const HWND w = Window();
    if (!w) return kept_.GetObject(index);
    // An index out of range has to stop here, since the message's error result of -1 would
    // otherwise be returned as a pointer.
    CheckIndex(index, Count());
    return reinterpret_cast<TObject*>(SendMessage(w, messages_.getItemData, static_cast<WPARAM>(index), 0));
}

void TListWindowStrings::Put(int index, const std::string& text) {
    // List windows have no message to change an item's text, so the item is deleted and inserted
    // again. Its object and the selection are read beforehand because the deletion loses them.
    // Inserting by index does not sort, so the entry keeps its place even in a sorted window.
    TObject* object = GetObject(index);
    const HWND w = Window();
    if (!w) {
        kept_.Put(index, text);
        return;
    }
    const LRESULT selected = SendMessage(w, messages_.getCurSel, 0, 0);
    Delete(index);
    InsertObject(index, text, object);
    if (selected == index) SendMessage(w, messages_.setCurSel, static_cast<WPARAM>(index), 0);
}

void TListWindowStrings::PutObject(int index, TObject* object) {
    const HWND w = Window();
    if (!w) {
        kept_.PutObject(index, object);
        return;
    }
    CheckIndex(index, Count());
    SendMessage(w, messages_.setItemData, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(object));
}

void TListWindowStrings::Insert(int index, const std::string& text) { InsertObject(index, text, nullptr); }

void TListWindowStrings::InsertObject(int index, const std::string& text, TObject* object) {
    const HWND w = Window();
    if (!w) {
        kept_.InsertObject(index, text, object);
        if (OnKeptShift) OnKeptShift(index, 1);
        return;
    }
    // An index equal to Count appends. A negative one must be refused here, because the window
    // would take -1 as a request to append.
    if (index < 0 || index > Count()) IndexError(index);
    const LRESULT at =
        SendMessage(w, messages_.insertString, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
    if (at < 0) throw EOutOfResources("Cannot insert a list item");
    if (object) SendMessage(w, messages_.setItemData, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(object));
}

int TListWindowStrings::Add(const std::string& text) { return AddObject(text, nullptr); }

int TListWindowStrings::AddObject(const std::string& text, TObject* object) {
    const HWND w = Window();
    if (!w) {
        // As a sorted window places it: after the items that compare equal.
        int at = kept_.Count();
        // Stops at the first item that compares greater. Adding "apple" to "Apple", "Pear" gives
        // index 1.
        if (sorted_)
            for (int i = 0; i < kept_.Count(); ++i)
                if (AnsiCompareText(text, kept_.Get(i)) < 0) {
                    at = i;
                    break;
                }
        kept_.InsertObject(at, text, object);
        if (OnKeptShift) OnKeptShift(at, 1);
        return at;
    }
    // A sorted window picks the place itself, so the object is attached at the index it reports,
    // not at the end.
    const LRESULT at = SendMessage(w, messages_.addString, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (at < 0) throw EOutOfResources("Cannot add a list item");
    if (object) SendMessage(w, messages_.setItemData, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(object));
    return static_cast<int>(at);
}

void TListWindowStrings::Delete(int index) {
    const HWND w = Window();
    if (!w) {
        kept_.Delete(index);
        if (OnKeptShift) OnKeptShift(index, -1);
        return;
    }
    CheckIndex(index, Count());
    SendMessage(w, messages_.deleteString, static_cast<WPARAM>(index), 0);
}

void TListWindowStrings::Clear() {
    const HWND w = Window();
    if (!w) {
        kept_.Clear();
        // Index -1 stands for the whole list, which makes ShiftKeptIndex drop a stored index.
        if (OnKeptShift) OnKeptShift(-1, -1);
        return;
    }
    SendMessage(w, messages_.resetContent, 0, 0);
}

// The result maps each old index to its new one. It is the identity when sorting is turned off or
// a window exists, as nothing is moved then.
std::vector<int> TListWindowStrings::SetSorted(bool sorted) {
    sorted_ = sorted;
    std::vector<int> order(static_cast<std::size_t>(kept_.Count()));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (!sorted || Window()) return order;
    // The stable sort leaves equal items in their old order, in line with AddObject placing a new
    // item after its equals.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return AnsiCompareText(kept_.Get(a), kept_.Get(b)) < 0; });
    TStringList sortedItems;
    std::vector<int> places(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sortedItems.AddObject(kept_.Get(order[i]), kept_.GetObject(order[i]));
        // `order` maps new places to old ones and `places` is its inverse. For kept items C, A, B,
        // `order` is 1, 2, 0 and `places` is 2, 0, 1.
        places[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    }
    kept_.Assign(&sortedItems);
    return places;
}

std::vector<int> TListWindowStrings::WindowCreated() {
    const HWND w = Window();
    std::vector<int> places;
    for (int i = 0; i < kept_.Count(); ++i) {
        const LRESULT at =
            SendMessage(w, messages_.addString, 0, reinterpret_cast<LPARAM>(kept_.Get(i).c_str()));
        if (at < 0) throw EOutOfResources("Cannot add a list item");
        // A sorted window may put this item before earlier ones, which then move down by one. With
        // Pear and then Apple, Pear goes to 0, Apple also goes to 0, and Pear becomes 1, so the
        // result is 1, 0.
        for (int& place : places)
            if (place >= at) ++place;
        places.push_back(static_cast<int>(at));
        if (kept_.GetObject(i))
            SendMessage(w, messages_.setItemData, static_cast<WPARAM>(at),
                        reinterpret_cast<LPARAM>(kept_.GetObject(i)));
    }
    // Cleared after the last item is in, so a failed addition leaves the kept items intact.
    kept_.Clear();
    return places;
}

void TListWindowStrings::WindowDestroying() {
    const HWND w = Window();
    if (!w) return;
    std::vector<std::pair<std::string, TObject*>> items;
    const int count = Count();
    // Get and GetObject read from the window here. The items are collected in its order and then
    // put into kept_ directly, so OnKeptShift is not called.
    for (int i = 0; i < count; ++i) items.emplace_back(Get(i), GetObject(i));
    kept_.Clear();
    for (auto& [text, object] : items) kept_.AddObject(text, object);
}

void TListWindowStrings::SetUpdateState(bool updating) {
    const HWND w = Window();
    if (!w) return;
    SendMessage(w, WM_SETREDRAW, !updating, 0);
    // Turning redrawing on again does not show what changed meanwhile, so the whole window is
    // marked for repainting.
    if (!updating) InvalidateRect(w, nullptr, true);
}

}  // namespace platform
