// The inner list box of list-box containers.
#include "ui/foundation/containers/inner_list_box.h"

#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace foundation {

using namespace platform;

namespace {

constexpr char16_t TabKey = 9, EnterKey = 13;

}  // namespace

TcxCustomInnerListBox::TcxCustomInnerListBox(TComponent* owner) : Derive(owner) {
    lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
    lookAndFeel_->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues) { LookChanged(); };
    SetBorderStyle(bsNone);
    SetControlStyle((ControlStyle() & ~csOpaque) | csDoubleClicks);
    SetParentColor(false);
    SetParentFont(true);
}

TcxCustomInnerListBox::~TcxCustomInnerListBox() { lookAndFeel_.reset(); }

void TcxCustomInnerListBox::DeclareMessages(TMessageMap<TcxCustomInnerListBox>& map) {
    map.On<&TcxCustomInnerListBox::WMGetDlgCode>(WM_GETDLGCODE);
    map.On<&TcxCustomInnerListBox::WMSetFocus>(WM_SETFOCUS);
    map.On<&TcxCustomInnerListBox::WMKillFocus>(WM_KILLFOCUS);
}

void TcxCustomInnerListBox::LookChanged() {
    if (HandleAllocated()) Invalidate();
}

void TcxCustomInnerListBox::Click() {
    std::weak_ptr<void> alive = LifeToken();
    Derive::Click();
    if (!alive.expired() && container_) container_->Click();
}

void TcxCustomInnerListBox::DblClick() {
    std::weak_ptr<void> alive = LifeToken();
    Derive::DblClick();
    if (!alive.expired() && container_) container_->DblClick();
}

void TcxCustomInnerListBox::KeyDown(std::uint16_t& key, TShiftState shift) {
    std::weak_ptr<void> alive = LifeToken();
    if (container_) container_->KeyDown(key, shift);
    if (!alive.expired() && key != 0) Derive::KeyDown(key, shift);
}

void TcxCustomInnerListBox::KeyUp(std::uint16_t& key, TShiftState shift) {
    std::weak_ptr<void> alive = LifeToken();
    if (key == VK_TAB) key = 0;
    if (container_) container_->KeyUp(key, shift);
    if (!alive.expired() && key != 0) Derive::KeyUp(key, shift);
}

void TcxCustomInnerListBox::KeyPress(char16_t& key) {
    std::weak_ptr<void> alive = LifeToken();
    if (key == TabKey) key = 0;
    if (container_ && key != 0) container_->KeyPress(key);
    if (alive.expired()) return;
    if (key == EnterKey) key = 0;
    if (key == 0) return;
    if (OnKeyPress) OnKeyPress(this, key);
    if (!alive.expired() && key != 0) IncrementalSearch(key);
}

// The typed text picks the first item that starts with it; an emptied text
// goes back to the first item, and an empty list has no item to pick.
void TcxCustomInnerListBox::IncrementalSearch(char16_t& key) {
    if (!autoComplete_) return;
    if (!search_.TakeKey(key, GetTickCount())) return;
    int target = IncrementalSearchTarget(this, search_.Text());
    if (target < 0) return;
    if (MultiSelect()) {
        for (int i = 0; i < Count(); ++i)
            if (Selected(i)) SetSelected(i, false);
        SetSelected(target, true);
    }
    SetItemIndex(target);
    Click();
}

void TcxCustomInnerListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseDown(button, shift, x, y);
    if (alive.expired() || !container_) return;
    container_->innerMouseDown_ = true;
    container_->MouseDown(button, shift, x + Left(), y + Top());
    if (!alive.expired() && container_) container_->innerMouseDown_ = false;
}

void TcxCustomInnerListBox::MouseMove(TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseMove(shift, x, y);
    if (!alive.expired() && container_) container_->MouseMove(shift, x + Left(), y + Top());
}

void TcxCustomInnerListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseUp(button, shift, x, y);
    if (!alive.expired() && container_) container_->MouseUp(button, shift, x + Left(), y + Top());
}

void TcxCustomInnerListBox::WMGetDlgCode(TMessage& m) {
    InheritedMessage(m);
    if (!container_) return;
    m.Result |= DLGC_WANTCHARS;
    if (!(GetKeyState(VK_CONTROL) & 0x8000)) m.Result |= DLGC_WANTTAB;
}

void TcxCustomInnerListBox::TellContainerFocusChanged() {
    if (container_ && !container_->HasState(csDestroying)) RefreshContainerAtMouse(container_, false);
}

void TcxCustomInnerListBox::WMSetFocus(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired() || !container_) return;
    if (!container_->HandleAllocated() || reinterpret_cast<HWND>(m.WParam) != container_->Handle())
        TellContainerFocusChanged();
}

void TcxCustomInnerListBox::WMKillFocus(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (!alive.expired()) TellContainerFocusChanged();
}

void TcxCustomInnerListBox::WndProc(TMessage& m) {
    if (container_ && container_->HandleInnerKeyMessage(m)) return;
    Derive::WndProc(m);
}

void TcxCustomInnerListBox::DefaultHandler(TMessage& m) {
    if (container_ && ContainerHandlesInnerMessage(container_, m)) return;
    Derive::DefaultHandler(m);
}

}  // namespace foundation
