// The framed list box and its inner list box.
#include "ui/controls/lists/list_box.h"

#include "platform/forms/actions.h"
#include "platform/forms/control_messages.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/keys.h"
#include "platform/user/listbox.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/data/values/data_binding.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace controls {

using namespace platform;
using namespace foundation;

namespace {

// Wraps a native list box in a framed container and ties the selected line to a data binding.
// TcxListBox owns the binding and forwards lines, selection and sizes to TcxInnerListBox, which
// finds its way back through Container(). Data flows in through DataChange, which selects the line
// equal to the stored value, and out through UpdateData, which stores the text of the selected
// line; leaving the control triggers the write. With integral height on, size changes pass through
// CanResize, which trims the height to whole lines.
constexpr int DefaultTabStop = 8;

bool IsNavigationKey(std::uint16_t key) {
    switch (key) {
        case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The inner list box.

TcxInnerListBox::TcxInnerListBox(TComponent* owner) : Derive(owner) {
    cxCanvas_ = std::make_unique<TcxCanvas>(Canvas());
}

TcxInnerListBox::~TcxInnerListBox() = default;

void TcxInnerListBox::DeclareMessages(TMessageMap<TcxInnerListBox>& map) {
    map.On<&TcxInnerListBox::CNCommand>(CN_COMMAND);
}

TcxListBox* TcxInnerListBox::ListBox() const { return dynamic_cast<TcxListBox*>(Container()); }

void TcxInnerListBox::SetColumns(int value) {
    value = std::max(value, 0);
    if (value == columns_) return;
    // Going between none and some columns changes a window style and needs a new window. From 2 to
    // 3 columns only the width is sent: a client width of 120 gives columns of 40.
    const bool styleChanges = (value > 0) != (columns_ > 0);
    columns_ = value;
    if (styleChanges)
        RecreateWnd();
    else if (HandleAllocated() && columns_ > 0)
        SendMessage(Handle(), LB_SETCOLUMNWIDTH, static_cast<WPARAM>(ClientWidth() / columns_), 0);
}

void TcxInnerListBox::SetTabWidth(int value) {
    value = std::max(value, 0);
    if (value == tabWidth_) return;
    tabWidth_ = value;
    // Both the tab style and the tab stops are applied while the window is created, so a new
    // window is made for any change.
    RecreateWnd();
}

void TcxInnerListBox::SetScrollWidth(int value) {
    value = std::max(value, 0);
    if (value == scrollWidth_) return;
    scrollWidth_ = value;
    if (HandleAllocated()) SendMessage(Handle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(scrollWidth_), 0);
}

void TcxInnerListBox::CreateParams(TCreateParams& params) {
    Derive::CreateParams(params);
    if (columns_ > 0) params.Style |= LBS_MULTICOLUMN;
    if (tabWidth_ > 0) params.Style |= LBS_USETABSTOPS;
}

// A new window knows nothing of the earlier messages, so column width, tab stops and scroll width
// are sent again each time one is created.
void TcxInnerListBox::CreateWnd() {
    Derive::CreateWnd();
    if (columns_ > 0) SendMessage(Handle(), LB_SETCOLUMNWIDTH, static_cast<WPARAM>(ClientWidth() / columns_), 0);
    if (tabWidth_ > 0) {
        // A single value sets tab stops at equal distances, in dialog units: a tab width of 4
        // gives one every 4 * 8 = 32 units.
        const int stops = tabWidth_ * DefaultTabStop;
        SendMessage(Handle(), LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stops));
    }
    if (scrollWidth_ > 0) SendMessage(Handle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(scrollWidth_), 0);
    UpdateScrollBars();
}

void TcxInnerListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
    // A handler on the outer list replaces the drawing completely; the inherited drawing runs only
    // if there is none.
    if (TcxListBox* box = ListBox(); box && box->DrawItem(cxCanvas_.get(), index, rect, state)) return;
    Derive::DrawItem(index, rect, state);
}

// Virtual, so that a list with another container can supply its own binding to ExecuteAction and
// UpdateAction.
data::TcxCustomDataBinding* TcxInnerListBox::ContainerBinding() {
    TcxListBox* box = ListBox();
    return box ? box->DataBinding() : nullptr;
}

bool TcxInnerListBox::ExecuteAction(TBasicAction* action) {
    if (Derive::ExecuteAction(action)) return true;
    data::TcxCustomDataBinding* binding = ContainerBinding();
    return binding && binding->ExecuteAction(action);
}

bool TcxInnerListBox::UpdateAction(TBasicAction* action) {
    if (Derive::UpdateAction(action)) return true;
    data::TcxCustomDataBinding* binding = ContainerBinding();
    return binding && binding->UpdateAction(action);
}

bool TcxInnerListBox::ReadOnlyClicks() {
    TcxListBox* box = ListBox();
    return box && !box->CanModify();
}

void TcxInnerListBox::Click() {
    if (ReadOnlyClicks()) return;
    Derive::Click();
}

// Gives -1 for any index that does not name an existing line, so callers may use the result
// directly after testing for a negative value.
int TcxInnerListBox::CurrentLine() {
    const int index = ItemIndex();
    return index >= 0 && index < Count() ? index : -1;
}

int TcxInnerListBox::LineAtContainerPoint(const TPoint& p, bool existingOnly) {
    if (Count() == 0) return -1;
    // The point comes in the container's coordinates. With the inner list at (2, 2), the point
    // (10, 30) becomes (8, 28); ContainerLineRect shifts the other way.
    return ItemAtPos(TPoint{p.X - Left(), p.Y - Top()}, existingOnly);
}

TRect TcxInnerListBox::ContainerLineRect(int index) {
    if (index < 0 || index >= Count()) return TRect{};
    TRect r = ItemRect(index);
    OffsetRect(&r, Left(), Top());
    return r;
}

void TcxInnerListBox::CNCommand(TMessage& m) {
    InheritedMessage(m);
    // Moving the selection can scroll the lines, so the scroll bars are brought up to date after
    // the inherited handling.
    if (HIWORD(m.WParam) == LBN_SELCHANGE) UpdateScrollBars();
}

// A read-only list takes the focus on a press but keeps its selection.
void TcxInnerListBox::WndProc(TMessage& m) {
    if ((m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) && ReadOnlyClicks()) {
        // Taking the focus runs exit and enter handlers, which may destroy this control.
        std::weak_ptr<void> alive = LifeToken();
        if (CanFocus()) SetFocus();
        if (alive.expired()) return;
        // The message is not passed on, as the native list box would select a line. MouseDown is
        // called by hand so that the mouse event still takes place.
        MouseDown(mbLeft, MouseKeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        m.Result = 0;
        return;
    }
    Derive::WndProc(m);
}

// The list box.

TcxListBox::TcxListBox(TComponent* owner) : Derive(owner) {
    SetBounds(Left(), Top(), 121, 97);
    innerListBox_ = new TcxInnerListBox(this);
    innerListBox_->SetContainer(this);
    // Follows the look and feel of the container's style from the start.
    innerListBox_->LookAndFeel()->ChangeMaster(GetStyle()->GetLookAndFeel());
    innerListBox_->SetParent(this);
    SetInnerControl(innerListBox_);
    dataBinding_ = std::make_unique<data::TcxCustomDataBinding>(this, this);
    WireDataBinding();
}

// The inner list box outlives this part of the control while the window
// is torn down, so it must not call back into it.
TcxListBox::~TcxListBox() {
    innerListBox_->SetContainer(nullptr);
    dataBinding_->OnDataChange = nullptr;
    dataBinding_->OnUpdateData = nullptr;
}

void TcxListBox::DeclareMessages(TMessageMap<TcxListBox>& map) {
    map.On<&TcxListBox::CMFontChanged>(CM_FONTCHANGED);
}

void TcxListBox::ReplaceDataBinding(std::unique_ptr<data::TcxCustomDataBinding> binding) {
    // The assignment destroys the old binding together with its handlers, so the new one has to be
    // wired at once.
    dataBinding_ = std::move(binding);
    WireDataBinding();
}

void TcxListBox::WireDataBinding() {
    dataBinding_->SetVisualControl(this);
    dataBinding_->OnDataChange = [this](int, int) { DataChange(); };
    dataBinding_->OnUpdateData = [this](TObject*) { UpdateData(); };
}

TStrings* TcxListBox::Items() const { return innerListBox_->Items(); }

void TcxListBox::SetItems(TStrings* value) {
    innerListBox_->SetItems(value);
    // The stored value may be at another line now, or at none, so the selection is looked up
    // again.
    DataChange();
}

int TcxListBox::Count() const { return innerListBox_->Count(); }

int TcxListBox::ItemIndex() const { return innerListBox_->CurrentLine(); }

void TcxListBox::SetItemIndex(int value) { innerListBox_->SetItemIndex(value); }
int TcxListBox::TopIndex() const { return innerListBox_->TopIndex(); }
void TcxListBox::SetTopIndex(int value) { innerListBox_->SetTopIndex(value); }
void TcxListBox::Clear() { innerListBox_->Clear(); }

int TcxListBox::ItemAtPoint(const TPoint& p, bool existingOnly) const {
    return innerListBox_->LineAtContainerPoint(p, existingOnly);
}

TRect TcxListBox::ItemRect(int index) const { return innerListBox_->ContainerLineRect(index); }

void TcxListBox::SetColumns(int value) {
    innerListBox_->SetColumns(value);
    UpdateScrollBars();
}

void TcxListBox::SetIntegralHeight(bool value) {
    if (value == integralHeight_) return;
    integralHeight_ = value;
    RefitHeight();
}

void TcxListBox::SetItemHeight(int value) {
    innerListBox_->SetItemHeight(value);
    RefitHeight();
}

void TcxListBox::SetListStyle(TListBoxStyle value) {
    innerListBox_->SetStyle(value);
    RefitHeight();
}

void TcxListBox::SetScrollWidth(int value) {
    innerListBox_->SetScrollWidth(value);
    RefitHeight();
}

bool TcxListBox::ReadOnly() const { return dataBinding_->GetReadOnly(); }
void TcxListBox::SetReadOnly(bool value) { dataBinding_->SetReadOnly(value); }
bool TcxListBox::CanModify() const { return dataBinding_->CanModify(); }

void TcxListBox::SetOnMeasureItem(TcxListBoxMeasureItemEvent handler) {
    onMeasureItem_ = std::move(handler);
    if (onMeasureItem_)
        innerListBox_->OnMeasureItem = [this](TWinControl*, int index, int& height) {
            // Passes the outer list as the sender in place of the inner one.
            if (onMeasureItem_) onMeasureItem_(this, index, height);
        };
    else
        innerListBox_->OnMeasureItem = nullptr;
}

bool TcxListBox::DrawItem(TcxCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state) {
    // False tells the inner list to draw the line itself.
    if (!OnDrawItem) return false;
    OnDrawItem(this, canvas, index, rect, state);
    return true;
}

// Gives the largest height not above the requested one that shows whole lines, but never less than
// one line. With borders of 2 + 2, lines of 13 and no scroll width, a request of 60 runs through
// 17, 30, 43, 56 and 69 and returns 56; a request of 10 returns 17. Lines are counted past the end
// of the list, so an almost empty list can still be tall.
int FitWholeLines(int requested, const TRect& borders, int width, int count, int scrollWidth,
                  const std::function<int(int)>& lineHeight) {
    const int scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL), scrollBarHeight = GetSystemMetrics(SM_CYHSCROLL);
    int total = borders.Top + borders.Bottom, previous = 0;
    for (int i = 0;; ++i) {
        // At least 1 pixel is added each time, or a line height of 0 would keep the loop from
        // ending.
        total += std::max(lineHeight(i), 1);
        int height = total;
        if (scrollWidth > 0) {
            int innerWidth = width - borders.Left - borders.Right;
            // While lines remain below line i, a vertical scroll bar takes part of the width. This
            // can make the horizontal one necessary too, and its height is then added.
            if (i + 1 < count) innerWidth -= scrollBarWidth;
            if (innerWidth < scrollWidth + 4) height += scrollBarHeight;
        }
        if (height == requested) return height;
        if (height > requested) return i == 0 ? height : previous;
        previous = height;
    }
}

int TcxListBox::LineHeight(int index) {
    int height = innerListBox_->ItemHeight();
    // Only existing lines are measured by the handler; the lines assumed past the end use the
    // common item height.
    if (ListStyle() == lbOwnerDrawVariable && index < Count() && onMeasureItem_) onMeasureItem_(this, index, height);
    return height;
}

int TcxListBox::FittedHeight(int requested) {
    return FitWholeLines(requested, BorderExtent(), Width(), Count(), ScrollWidth(),
                         [this](int index) { return LineHeight(index); });
}

bool TcxListBox::CanResize(int& newWidth, int& newHeight) {
    // With these alignments the parent sets the height, so it is left alone. While loading, the
    // stored size is kept as it is.
    if (integralHeight_ && !HasState(csLoading) && Align() != alLeft && Align() != alRight && Align() != alClient)
        newHeight = FittedHeight(newHeight);
    return Derive::CanResize(newWidth, newHeight);
}

void TcxListBox::RefitHeight() {
    // Setting the unchanged bounds is enough, as the fitting itself happens in CanResize.
    if (integralHeight_) SetBounds(Left(), Top(), Width(), Height());
}

void TcxListBox::CMFontChanged(TMessage& m) {
    InheritedMessage(m);
    // The line height may follow the font, so the whole lines are fitted again after the inherited
    // handling.
    RefitHeight();
    if (innerListBox_->HandleAllocated()) innerListBox_->RecreateWnd();
}

void FilterListKeys(data::TcxCustomDataBinding* binding, bool readOnly, std::uint16_t& key) {
    // Escape drops the pending change but is not used up, so the inherited key handling still sees
    // it.
    if (key == VK_ESCAPE) binding->Reset();
    // Navigation keys would move the selection, which a read-only list must keep; a key of 0 makes
    // KeyDown stop.
    if (readOnly && IsNavigationKey(key)) key = 0;
}

void WriteDataOnExit(TcxContainer* container, data::TcxCustomDataBinding* binding, bool& exiting) {
    // Writing can move the focus and cause another exit. The flag belongs to the caller and keeps
    // such a nested exit from writing twice.
    if (container->HasState(csDestroying) || exiting) return;
    exiting = true;
    try {
        binding->WriteData();
    } catch (...) {
        exiting = false;
        // A failed write brings the focus back to the control and passes the exception on. The
        // flag is cleared first, so the next attempt to leave writes again.
        container->SetFocus();
        throw;
    }
    exiting = false;
}

void TcxListBox::KeyDown(std::uint16_t& key, TShiftState shift) {
    FilterListKeys(dataBinding_.get(), !CanModify(), key);
    if (key != 0) Derive::KeyDown(key, shift);
}

void TcxListBox::KeyPress(char16_t& key) {
    // Characters from the space upwards would search for and select a line; control characters
    // such as Enter (13) still go through.
    if (!CanModify() && key >= 32) key = 0;
    if (key != 0) Derive::KeyPress(key);
}

void TcxListBox::DataChange() {
    if (!dataBinding_->HasData()) {
        SetItemIndex(-1);
        return;
    }
    // A value that matches no line gives -1 and clears the selection.
    SetItemIndex(Items()->IndexOf(dataBinding_->GetStoredValue().ToString()));
}

void TcxListBox::UpdateData() {
    const int index = ItemIndex();
    // Without a selected line an empty string is stored.
    dataBinding_->StoreValue(Variant(index >= 0 ? Items()->Get(index) : std::string()));
}

void TcxListBox::DoExit() {
    // Comes before the inherited exit, so an exception from the write keeps that from running.
    WriteDataOnExit(this, dataBinding_.get(), exiting_);
    Derive::DoExit();
}

bool TcxListBox::ExecuteAction(TBasicAction* action) {
    // The binding is asked only if the inherited handling did not take the action.
    return Derive::ExecuteAction(action) || dataBinding_->ExecuteAction(action);
}

bool TcxListBox::UpdateAction(TBasicAction* action) {
    return Derive::UpdateAction(action) || dataBinding_->UpdateAction(action);
}

void TcxListBox::WndProc(TMessage& m) {
    // List box messages sent to the outer window are answered by the inner one, so code that holds
    // only the outer handle can still use them. The pointer is tested for messages that come
    // before the constructor has made the inner list.
    if (m.Msg >= LB_ADDSTRING && m.Msg <= LB_ITEMFROMPOINT && innerListBox_ && innerListBox_->HandleAllocated()) {
        m.Result = SendMessage(innerListBox_->Handle(), m.Msg, m.WParam, m.LParam);
        return;
    }
    Derive::WndProc(m);
}

}  // namespace controls
