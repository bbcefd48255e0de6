// Combo items.
#include "ui/bars/items/bar_combo_items.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/textcase.h"
#include "platform/forms/color_names.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/controls/combo_controls.h"
#include "ui/bars/items/drop_down_list_box.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

using platform::POINT;
using platform::RECT;
using platform::SIZE;

// ---- Combos with a drop-down window -------------------------------------------------

bool TCustomdxBarCombo::CheckKeyForDropDown(std::uint16_t key, platform::TShiftState shift) {
    // By default Tab (9), Enter (13) and Escape (27) stay with the edit and every other key goes
    // to the window. The handler gets this answer by reference and can turn it either way.
    bool accept = key != 9 && key != 13 && key != 27;
    if (OnCheckKeyForDropDownWindow) OnCheckKeyForDropDownWindow(this, key, shift, accept);
    return accept;
}

// Null when no handler supplies a window. DropDown then opens nothing, and TdxBarCustomCombo takes
// the null as its cue to use its own list.
platform::HWND TCustomdxBarCombo::GetDropDownWindow() {
    platform::HWND window = nullptr;
    if (OnGetDropDownWindow) OnGetDropDownWindow(this, window);
    return window;
}

void TCustomdxBarCombo::CloseUp() {
    // The window is only hidden, so it can be shown again at the next opening. The event follows
    // even when there was no window to hide.
    if (platform::HWND window = GetDropDownWindow()) platform::ShowWindow(window, platform::SW_HIDE);
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomdxBarCombo::DropDown(int x, int y) {
    // The event comes before the window is asked for, so a handler can still fill the entries or
    // create the window it will return.
    if (OnDropDown) OnDropDown(this);
    const platform::HWND window = GetDropDownWindow();
    if (!window) return;
    // Preparing has to come before placing: it gives the window its size, and PlaceDropDown reads
    // that size back from the window.
    PrepareDropDown();
    POINT point{x, y};
    PlaceDropDown(point);
    // The zero width and height are ignored because of SWP_NOSIZE. Neither this call nor the show
    // below activates the window, so the keyboard focus stays where the user is typing.
    platform::SetWindowPos(window, nullptr, point.X, point.Y, 0, 0,
                           platform::SWP_NOSIZE | platform::SWP_NOACTIVATE | platform::SWP_NOZORDER);
    platform::ShowWindow(window, platform::SW_SHOWNOACTIVATE);
    DroppedDown();
}

// The point is the corner where the window opens: the control's bottom edge normally, its right
// edge when `beside`. With an area bottom of 1000, Y 900, a control 20 high and a window 200 high,
// 1100 does not fit and 880 above beats 100 below, so Y becomes 680 and the window ends at the
// control's top, 880.
POINT TCustomdxBarCombo::PlaceDropDownIn(POINT point, SIZE controlSize, SIZE windowSize, const RECT& area,
                                         bool beside) {
    if (beside) {
        const int roomLeft = point.X - controlSize.cx - area.Left;
        const int roomRight = area.Right - point.X;
        // The window changes sides only if it overflows on the right and the left has more room.
        // When it fits nowhere it stays on the roomier side, and the clamps below move it.
        if (point.X + windowSize.cx > area.Right && roomLeft > roomRight)
            point.X = point.X - windowSize.cx - controlSize.cx;
        point.Y = std::min(point.Y, area.Bottom - windowSize.cy);
    } else {
        point.X = std::min(point.X, area.Right - windowSize.cx);
        const int roomAbove = point.Y - controlSize.cy - area.Top;
        const int roomBelow = area.Bottom - point.Y;
        if (point.Y + windowSize.cy > area.Bottom && roomAbove > roomBelow)
            point.Y = point.Y - (controlSize.cy + windowSize.cy);
    }
    // These two clamps come last, so a window larger than the area keeps its left and top edges
    // visible and runs over the right or bottom instead.
    point.X = std::max(point.X, area.Left);
    point.Y = std::max(point.Y, area.Top);
    return point;
}

void TCustomdxBarCombo::PlaceDropDown(POINT& point) {
    TdxBarItemLink* link = ActiveLink();
    // Without an active link the control counts as having no size, so a flipped window ends
    // exactly at the point.
    SIZE controlSize{0, 0};
    bool beside = false;
    if (link) {
        const RECT& r = link->ItemRect();
        controlSize = {r.Right - r.Left, r.Bottom - r.Top};
        if (TCustomdxBarControl* window = link->BarControl())
            beside = BarSeams().ControlWindowKind(window) == 2 || BarSeams().HasVerticalOrientation(window);
    }
    RECT windowRect{0, 0, 0, 0};
    if (platform::HWND window = GetDropDownWindow()) platform::GetWindowRect(window, &windowRect);
    const SIZE windowSize{windowRect.Right - windowRect.Left, windowRect.Bottom - windowRect.Top};
    point = PlaceDropDownIn(point, controlSize, windowSize, WorkAreaAtPoint(point), beside);
}

// ---- Combos with a list of entries ----------------------------------------------------

TdxBarCustomCombo::TdxBarCustomCombo(platform::TComponent* owner)
    : Derive(owner), items_(std::make_unique<platform::TStringList>()), measure_(std::make_unique<platform::TBitmap>()) {
    items_->OnChange = [this](platform::TObject*) { ItemsChanged(); };
}

TdxBarCustomCombo::~TdxBarCustomCombo() {
    // The handler captures this object, so it is detached before the members begin to go.
    items_->OnChange = nullptr;
    // The list's callbacks measure and draw through this object, so the list is destroyed while
    // the entries and the measuring bitmap still exist.
    listBox_.reset();
}

TdxBarDropDownListBox* TdxBarCustomCombo::ListBox() {
    // The list is made on first use and then kept for later openings. Its two callbacks lead back
    // to the virtual MeasureItem and DrawItem, so overrides in a derived combo apply to the list
    // as well.
    if (!listBox_) {
        listBox_ = std::make_unique<TdxBarDropDownListBox>(nullptr);
        listBox_->OnMeasureItem = [this](platform::TWinControl*, int index, int& height) { height = MeasureItem(index); };
        listBox_->OnDrawItem = [this](platform::TWinControl*, int index, platform::TRect rect,
                                      platform::TOwnerDrawState state) {
            DrawItem(listBox_->Painter(), index, rect, state);
        };
    }
    return listBox_.get();
}

platform::HWND TdxBarCustomCombo::GetDropDownWindow() {
    // A window from the event wins. Otherwise the call itself creates the list and its handle if
    // they do not exist yet, so merely asking for the window has that effect.
    if (platform::HWND window = TCustomdxBarCombo::GetDropDownWindow()) return window;
    TdxBarDropDownListBox* list = ListBox();
    list->HandleNeeded();
    return list->Handle();
}

void TCustomdxBarCombo::StyleListBox(TdxBarDropDownListBox* list) {
    TdxBarItemLink* link = ActiveLink();
    auto* control = link ? dynamic_cast<TdxBarCustomEditControl*>(link->Control()) : nullptr;
    // Only an edit control can supply a font and colours; for any other link the list keeps the
    // look it has.
    if (!list || !control) return;
    if (platform::TFont* font = control->Host()->EditFont()) list->Font()->Assign(font);
    if (TdxBarPainter* painter = control->GetPainter()) {
        platform::TColor text = platform::clWindowText;
        platform::TColor background = platform::clWindow;
        painter->EditColors(control, text, background);
        list->SetColor(background);
        // The colour is set after the font was assigned, since assigning a font replaces its
        // colour too.
        list->Font()->SetColor(text);
    }
}

void TdxBarCustomCombo::PrepareDropDown() {
    TdxBarDropDownListBox* list = ListBox();
    StyleListBox(list);
    list->Canvas()->Font()->Assign(list->Font());
    list->SetCombo(this);
    // The list works on its own copy of the entries, renewed at each opening.
    list->Items()->Assign(items_.get());
    const SIZE size = DropDownSize();
    list->HandleNeeded();
    // Only the size is set here. The position is left to DropDown, which needs this size to
    // compute it.
    platform::SetWindowPos(list->Handle(), nullptr, 0, 0, size.cx, size.cy,
                           platform::SWP_NOMOVE | platform::SWP_NOACTIVATE | platform::SWP_NOZORDER);
}

void TdxBarCustomCombo::DropDown(int x, int y) {
    TdxBarItemLink* link = ActiveLink();
    TdxBarItemControl* control = link ? link->Control() : nullptr;
    // The parent is set before the base call, which creates the list's handle if needed and shows
    // it.
    if (control) ListBox()->SetParentWindow(control->Host()->Handle());
    TCustomdxBarCombo::DropDown(x, y);
    // Runs after the entries have been copied to the list, so the index it selects refers to the
    // current ones.
    SyncListWithText();
}

void TdxBarCustomCombo::CloseUp() {
    TCustomdxBarCombo::CloseUp();
    if (listBox_) listBox_->SetParentWindow(nullptr);
}

void TdxBarCustomCombo::DroppedDown() {
    TdxBarDropDownListBox* list = ListBox();
    // The high bit of the key state means the button is down at this moment, and it makes the
    // returned short negative.
    const bool pressed = platform::GetAsyncKeyState(platform::VK_LBUTTON) < 0;
    list->SetMouseDownPending(false);
    if (!pressed || !list->HandleAllocated()) return;
    // With the capture the list receives the rest of the press, so the user can press on the box,
    // drag into the list and release on an entry. The pending flag was reset above, so it stays
    // false when no button is held.
    platform::SetCapture(list->Handle());
    list->SetMouseDownPending(true);
}

void TdxBarCustomCombo::CurChange() {
    TCustomdxBarCombo::CurChange();
    SyncListWithText();
}

bool TdxBarCustomCombo::IsDroppedDown() {
    TdxBarItemLink* link = ActiveLink();
    TdxBarItemControl* control = link ? link->Control() : nullptr;
    return control && dynamic_cast<TCustomdxBarComboControl*>(control) && control->IsDroppedDown();
}

void TdxBarCustomCombo::SyncListWithText() {
    TdxBarItemLink* link = ActiveLink();
    auto* control = link ? dynamic_cast<TdxBarComboControl*>(link->Control()) : nullptr;
    if (!control) return;
    std::string text;
    control->GetWindowText(text);
    int index = control->LocalItemIndex();
    // An index whose entry equals the text exactly is kept. With entries "Red" and "red", index 1
    // and the text "red", a fresh search would jump back to 0.
    if (index < 0 || index >= items_->Count() || items_->Get(index) != text) index = FindPrefix(text);
    // The index goes to the control and not to itemIndex_, so typing does not alter the item's own
    // current entry.
    control->StoreItemIndex(index);
    if (!IsDroppedDown() || !listBox_) return;
    // Only a complete match is selected. Typing "Gr" with "Green" at index 4 selects nothing but
    // scrolls the list so that entry 4 is on top.
    if (index >= 0 && platform::AnsiSameText(items_->Get(index), text)) {
        listBox_->SetItemIndex(index);
    } else {
        listBox_->SetItemIndex(-1);
        // Nothing typed matches: the list shows its start.
        listBox_->SetTopIndex(std::max(index, 0));
    }
}

platform::TStrings* TdxBarCustomCombo::Items() const { return items_.get(); }

void TdxBarCustomCombo::SetItems(platform::TStrings* value) { items_->Assign(value); }

void TdxBarCustomCombo::SetItemIndex(int value) { itemIndex_ = value; }

void TdxBarCustomCombo::ItemsChanged() {
    // With index 4 and the entries cut to three, the index becomes -1. The call is virtual, so in
    // TdxBarCombo the text is emptied along with it.
    if (itemIndex_ >= items_->Count())
        SetItemIndex(-1);
    else
        InvalidateControls();
}

void TdxBarCustomCombo::SetSorted(bool value) {
    if (sorted_ == value) return;
    sorted_ = value;
    if (value) {
        std::vector<std::string> entries;
        for (int i = 0; i < items_->Count(); ++i) entries.push_back(items_->Get(i));
        std::stable_sort(entries.begin(), entries.end(),
                         [](const std::string& a, const std::string& b) { return platform::AnsiCompareText(a, b) < 0; });
        // Changes are not reported while the entries are refilled. Otherwise Clear would run
        // ItemsChanged on an empty list, reset the index and, in TdxBarCombo, wipe the text that
        // the search below depends on.
        auto saved = std::move(items_->OnChange);
        items_->OnChange = nullptr;
        items_->Clear();
        for (const std::string& entry : entries) items_->Add(entry);
        items_->OnChange = std::move(saved);
    }
    // Sorting moves the entries, so the old index means nothing. The first entry equal to the text
    // becomes current, and -1 remains if there is none.
    itemIndex_ = -1;
    for (int i = 0; i < items_->Count(); ++i)
        if (platform::AnsiSameText(items_->Get(i), Text())) {
            itemIndex_ = i;
            break;
        }
}

void TdxBarCustomCombo::SetTextValue(const std::string& value) {
    // The search is skipped when the current entry already equals the text exactly, which keeps
    // the chosen one of several equal entries. Otherwise the first match ignoring case wins.
    if (itemIndex_ == -1 || itemIndex_ >= items_->Count() || items_->Get(itemIndex_) != value) {
        itemIndex_ = -1;
        for (int i = 0; i < items_->Count(); ++i)
            if (platform::AnsiSameText(items_->Get(i), value)) {
                itemIndex_ = i;
                break;
            }
    }
    TCustomdxBarCombo::SetTextValue(value);
}

bool TdxBarCustomCombo::CheckKeyForDropDown(std::uint16_t key, platform::TShiftState shift) {
    // Only plain Page Up, Page Down, Up and Down go to the list. With Shift, Ctrl or Alt, and for
    // Home and End, the key stays with the edit. The base's event is not raised here.
    if (shift & (platform::ssShift | platform::ssCtrl | platform::ssAlt)) return false;
    return key == 0x21 || key == 0x22 || key == 0x26 || key == 0x28;
}

// One pass keeps the longest prefix found so far. For "Ber" in "Alpha", "Beta", "Bern", the first
// shares nothing, "Beta" gives 2 characters, and "Bern" gives all 3 and returns 2 at once. An
// empty text can never beat the starting length 0, so it gives -1.
int TdxBarCustomCombo::FindPrefix(const std::string& text) const {
    const std::u16string wanted = platform::Utf8ToUtf16(platform::AnsiUpperCase(text));
    std::size_t best = 0;
    int result = -1;
    for (int i = 0; i < items_->Count(); ++i) {
        const std::u16string entry = platform::Utf8ToUtf16(platform::AnsiUpperCase(items_->Get(i)));
        // An entry that lacks the prefix already reached cannot improve on it, so the count below
        // may start at `best`.
        if (entry.size() < best || entry.compare(0, best, wanted, 0, best) != 0) continue;
        std::size_t length = best;
        while (length < wanted.size() && length < entry.size() && entry[length] == wanted[length]) ++length;
        // Only a strictly longer prefix replaces the result, so the earliest entry wins a tie.
        if (length <= best) continue;
        best = length;
        result = i;
        if (length == wanted.size()) return i;
    }
    return result;
}

platform::TCanvas* TdxBarCustomCombo::GetItemCanvas() {
    if (interiorCanvas_) return interiorCanvas_;
    // The bitmap's canvas lets entries be measured before any list window exists, using the
    // manager's font.
    platform::TCanvas* canvas = measure_->Canvas();
    if (TdxBarManager* manager = BarManager()) canvas->Font()->Assign(manager->Font());
    return canvas;
}

void TdxBarCustomCombo::DrawItem(TdxBarPainter* painter, int index, const platform::TRect& rect,
                                 platform::TOwnerDrawState state) {
    platform::TCanvas* canvas = interiorCanvas_ ? interiorCanvas_ : ListBox()->Canvas();
    if (OnDrawItem) OnDrawItem(this, index, rect, state);
    else if (painter) painter->PaintComboItem(this, canvas, index, rect, false);
    else canvas->FillRect(rect);
    if (state & platform::odFocused) platform::DrawFocusRect(canvas->Handle(), &rect);
}

void TdxBarCustomCombo::DrawInterior(TdxBarItemControl* control, platform::TCanvas* canvas, const platform::TRect& rect,
                                     TdxBarItemLink* link) {
    auto* combo = dynamic_cast<TdxBarComboControl*>(control);
    const int index = combo && link && link == EditingLink() ? combo->LocalItemIndex() : ItemIndex();
    // The previous canvas is put back on both exits. If it stayed set, the list would later draw
    // its entries on the box's canvas.
    platform::TCanvas* saved = interiorCanvas_;
    interiorCanvas_ = canvas;
    try {
        DrawItem(control ? control->GetPainter() : nullptr, index, rect, platform::TOwnerDrawState{});
    } catch (...) {
        interiorCanvas_ = saved;
        throw;
    }
    interiorCanvas_ = saved;
}

int TdxBarCustomCombo::MeasureItem(int index) {
    int height = itemHeight_ > 0 ? itemHeight_ : GetItemCanvas()->TextHeight("Qq");
    if (OnMeasureItem) OnMeasureItem(this, index, height);
    return height;
}

int TdxBarCustomCombo::MeasureItemWidth(int index) { return GetItemCanvas()->TextWidth(items_->Get(index)) + 2; }

int TdxBarCustomCombo::CalcDropDownWidth() {
    const bool scrolls = items_->Count() > dropDownCount_;
    const int scrollBar = scrolls ? platform::GetSystemMetrics(platform::SM_CXVSCROLL) : 0;
    int width = dropDownWidth_;
    if (dropDownWidth_ <= 0) {
        // With a control 120 wide, a 17 pixel scroll bar and short entries, this gives 120 - 4 -
        // 17 = 99, and the 4 and 17 added at the end bring the list back to 120. A longer entry
        // makes it wider.
        if (TdxBarItemLink* link = ActiveLink()) width = link->ItemRect().Right - link->ItemRect().Left - 4;
        width -= scrollBar;
        for (int i = 0; i < items_->Count(); ++i) width = std::max(width, MeasureItemWidth(i));
    }
    return width + 4 + scrollBar;
}

SIZE TdxBarCustomCombo::DropDownSize() {
    int height = 4;
    // With 20 entries of height 15 and a count of 8, the height is 4 + 8 * 15 = 124. Without
    // entries only the 4 remain.
    const int shown = std::min(items_->Count(), dropDownCount_);
    for (int i = 0; i < shown; ++i) height += MeasureItem(i);
    return {CalcDropDownWidth(), height};
}

void TdxBarCombo::SetItemIndex(int value) {
    if (value < 0 || value >= Items()->Count()) value = -1;
    if (value == ItemIndex()) return;
    // The index is stored before the text, so that SetTextValue, given this text, finds the entry
    // equal and keeps the index even if an earlier entry reads the same.
    SetItemIndexQuietly(value);
    const std::string text = value < 0 ? std::string() : Items()->Get(value);
    if (text != Text()) {
        SetText(text);
    } else {
        // Moving between entries with equal text leaves the text untouched, so the change is
        // announced here by hand.
        InvalidateControls();
        Change();
        InvalidateControls();
    }
}

}  // namespace bars
