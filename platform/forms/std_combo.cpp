// The combo box: the drop-down list window's notifications turned into
// events, the dropped height from DropDownCount, and the selection and text
// answered from the kept items while there is no window.
#include "platform/forms/std_combo.h"

#include <algorithm>
#include <cstring>

#include "platform/forms/list_items.h"
#include "platform/rtl/textcase.h"
#include "platform/user/combobox.h"
#include "platform/user/message_loop.h"
#include "platform/user/styles.h"

namespace platform {

// Presents a drop-down list whose selection lives in one of two places: in the window while there
// is one, in savedItemIndex_ otherwise. DestroyWnd copies the selection and items out of the
// window, and CreateWnd puts them back, mapping the index because items can end up at other
// positions. The getters, setters and text messages check HandleAllocated to choose the side to
// use. User actions arrive as CN_COMMAND notifications, which CNCommand passes to the virtual
// DropDown, CloseUp and Select.
TCustomComboBox::TCustomComboBox(TComponent* owner)
    : Derive(owner), items_(std::make_unique<TListWindowStrings>(this, ComboBoxMessages)) {
    // No mouse capture of its own: the dropped list holds the mouse.
    controlStyle_ = csSetCaption | csDoubleClicks | csFixedHeight;
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    // The item list reports shifts of its kept items here, so that the saved index can follow its
    // item. Capturing this is sound because items_ is owned by this object.
    items_->OnKeptShift = [this](int index, int delta) { ShiftKeptIndex(savedItemIndex_, index, delta); };
}

TCustomComboBox::~TCustomComboBox() {
    // Destroyed here, in the body, because items_ and the other members are still alive; they go
    // only after the body ends.
    if (HandleAllocated()) DestroyWindowHandle();
}

void TCustomComboBox::DeclareMessages(TMessageMap<TCustomComboBox>& map) {
    map.On<&TCustomComboBox::CNCommand>(CN_COMMAND);
    map.On<&TCustomComboBox::WMGetText>(WM_GETTEXT);
    map.On<&TCustomComboBox::WMGetTextLength>(WM_GETTEXTLENGTH);
    map.On<&TCustomComboBox::WMSetText>(WM_SETTEXT);
}

TStrings* TCustomComboBox::Items() const { return items_.get(); }

void TCustomComboBox::SetItems(TStrings* items) { items_->Assign(items); }

void TCustomComboBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, "COMBOBOX");
    params.Style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS;
    // With this style the window chooses where an added string goes, so an item's index may differ
    // from the one it was added at.
    if (sorted_) params.Style |= CBS_SORT;
    // Without these class styles a change of size does not repaint the whole window.
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TCustomComboBox::CreateWnd() {
    TWinControl::CreateWnd();
    // places[i] is the new position of the item kept at i. With places {1, 2, 0} and a saved index
    // of 2, item 0 gets selected. A saved index outside the table gives -1, which clears the
    // selection.
    const std::vector<int> places = items_->WindowCreated();
    const int index = savedItemIndex_ >= 0 && savedItemIndex_ < static_cast<int>(places.size())
                          ? places[static_cast<std::size_t>(savedItemIndex_)]
                          : -1;
    SendMessage(WindowHandle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TCustomComboBox::DestroyWnd() {
    // Both the index and the items must be read before the base call destroys the window that
    // holds them.
    savedItemIndex_ = ItemIndex();
    items_->WindowDestroying();
    TWinControl::DestroyWnd();
}

int TCustomComboBox::ItemIndex() {
    if (!HandleAllocated()) return savedItemIndex_;
    // With nothing selected the window answers CB_ERR, which is -1, the same value savedItemIndex_
    // uses.
    return static_cast<int>(SendMessage(WindowHandle(), CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int index) {
    // An index out of range means no selection rather than an error: with 3 items, 3 and -5 both
    // become -1.
    if (index < -1 || index >= items_->Count()) index = -1;
    if (!HandleAllocated()) {
        savedItemIndex_ = index;
        return;
    }
    SendMessage(WindowHandle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TCustomComboBox::SetSorted(bool value) {
    if (value == sorted_) return;
    sorted_ = value;
    const std::vector<int> places = items_->SetSorted(value);
    // Sorting moves the kept items, so the saved index is mapped to follow its item. The window is
    // then rebuilt because CBS_SORT is applied in CreateParams.
    if (savedItemIndex_ >= 0 && savedItemIndex_ < static_cast<int>(places.size()))
        savedItemIndex_ = places[static_cast<std::size_t>(savedItemIndex_)];
    RecreateWnd();
}

bool TCustomComboBox::DroppedDown() {
    return HandleAllocated() && SendMessage(WindowHandle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool value) { SendMessage(Handle(), CB_SHOWDROPDOWN, value, 0); }

int TCustomComboBox::ItemHeight() { return static_cast<int>(SendMessage(Handle(), CB_GETITEMHEIGHT, 0, 0)); }

void TCustomComboBox::Clear() {
    items_->Clear();
    savedItemIndex_ = -1;
}

void TCustomComboBox::Change() { FireEvent(OnChange, this); }

// When OnSelect is assigned, Change is not called at all, so an override of Change does not run
// either.
void TCustomComboBox::Select() {
    if (OnSelect)
        FireEvent(OnSelect, this);
    else
        Change();
}

// The list drops to DropDownCount rows (fewer when there are fewer items):
// the window takes a height other than its face's as the dropped height.
void TCustomComboBox::DropDown() {
    // At least one row, so an empty list still opens with some height. dropDownCount_ is never
    // below 1, which std::clamp needs for valid bounds.
    const int rows = std::clamp(items_->Count(), 1, dropDownCount_);
    // For a face 21 high, 3 items of 15 and a limit of 8, the height is 21 + 3 * 15 + 2 = 68.
    // SWP_NOMOVE makes the two zero coordinates ignored.
    SetWindowPos(WindowHandle(), nullptr, 0, 0, Width(), Height() + rows * ItemHeight() + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    FireEvent(OnDropDown, this);
}

void TCustomComboBox::CloseUp() { FireEvent(OnCloseUp, this); }

void TCustomComboBox::CNCommand(TMessage& m) {
    switch (HIWORD(m.WParam)) {
        case CBN_DROPDOWN: DropDown(); break;
        case CBN_CLOSEUP: CloseUp(); break;
        case CBN_SELCHANGE: {
            // An OnClick handler may delete this combo box. The weak token tells afterwards
            // whether the object still exists, and Select runs only if it does.
            std::weak_ptr<void> alive = LifeToken();
            Click();
            if (!alive.expired()) Select();
            break;
        }
        default: break;
    }
}

// --- Text without a window: the kept selected item -----------------------------

std::string TCustomComboBox::KeptText() const {
    // The bounds check covers both -1 and an index beyond the kept items; either gives an empty
    // text.
    return savedItemIndex_ >= 0 && savedItemIndex_ < items_->Count() ? items_->Get(savedItemIndex_) : std::string();
}

void TCustomComboBox::WMGetText(TMessage& m) {
    if (HandleAllocated()) {
        InheritedMessage(m);
        return;
    }
    const std::string text = KeptText();
    auto* buffer = reinterpret_cast<char*>(m.LParam);
    // Returning on a size of 0 also keeps the subtraction below from wrapping around.
    if (!buffer || m.WParam == 0) return;
    // WParam counts the terminator: for "Hello" and a size of 5, n is min(5, 4) = 4, the buffer
    // gets "Hell" and its zero, and the result is 4.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(m.WParam) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    m.Result = static_cast<LRESULT>(n);
}

void TCustomComboBox::WMGetTextLength(TMessage& m) {
    if (HandleAllocated())
        InheritedMessage(m);
    else
        m.Result = static_cast<LRESULT>(KeptText().size());
}

// Setting the text selects the item with that text (case ignored), if any.
void TCustomComboBox::WMSetText(TMessage& m) {
    if (HandleAllocated()) {
        InheritedMessage(m);
        return;
    }
    const std::string text = m.LParam ? reinterpret_cast<const char*>(m.LParam) : "";
    // The first match wins when several items differ only in case. Without a match the saved
    // selection stays as it was and the result is CB_ERR.
    for (int i = 0, n = items_->Count(); i < n; ++i)
        if (AnsiSameText(items_->Get(i), text)) {
            savedItemIndex_ = i;
            m.Result = 1;
            return;
        }
    m.Result = CB_ERR;
}

}  // namespace platform
