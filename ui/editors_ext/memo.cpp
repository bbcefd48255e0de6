// The memo control and its inner multi-line edit window.
#include "ui/editors_ext/memo.h"

#include <algorithm>

#include "platform/forms/canvas.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "ui/editors/edit_view.h"
#include "ui/editors_ext/memo_text.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"

namespace editors {

using namespace platform;

namespace {

constexpr char16_t kTabChar = 9, kEnterChar = 13;

bool CtrlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

// --- inner memo ------------------------------------------------------------------------------

TcxCustomInnerMemo::TcxCustomInnerMemo(TComponent* owner) : Derive(owner) {}

// Made while the memo's base part is built: the memo is known only later.
TcxCustomMemo* TcxCustomInnerMemo::Memo() const { return dynamic_cast<TcxCustomMemo*>(Container()); }

void TcxCustomInnerMemo::DeclareMessages(TMessageMap<TcxCustomInnerMemo>& map) {
    map.On<&TcxCustomInnerMemo::WMGetDlgCode>(WM_GETDLGCODE);
    map.On<&TcxCustomInnerMemo::EMReplaceSel>(EM_REPLACESEL);
    map.On<&TcxCustomInnerMemo::WMNCPaint>(WM_NCPAINT);
}

// The single-line window has no frame to paint; the memo's scroll bars are
// painted by the window itself.
void TcxCustomInnerMemo::WMNCPaint(TMessage& m) { DefaultHandler(m); }

void TcxCustomInnerMemo::ApplyLayout(TScrollStyle scrollBars, bool wordWrap) {
    if (scrollBars == scrollBars_ && wordWrap == wordWrap_) return;
    scrollBars_ = scrollBars;
    wordWrap_ = wordWrap;
    if (HandleAllocated()) RecreateWnd();
}

void TcxCustomInnerMemo::CreateParams(TCreateParams& params) {
    Derive::CreateParams(params);
    const bool horizontal = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    const bool vertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    params.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
    if (wordWrap_ && !horizontal) params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
    if (horizontal) params.Style |= WS_HSCROLL;
    if (vertical) params.Style |= WS_VSCROLL;
    // The memo decides itself which Enter ends the editing.
    params.Style |= ES_WANTRETURN;
}

void TcxCustomInnerMemo::KeyUp(std::uint16_t& key, TShiftState shift) {
    if (key == VK_TAB && Memo() && Memo()->ActiveProperties()->WantTabs()) {
        TWinControl::KeyUp(key, shift);
        return;
    }
    Derive::KeyUp(key, shift);
}

void TcxCustomInnerMemo::KeyPress(char16_t& key) {
    if (!Memo() || (key != kEnterChar && key != kTabChar)) {
        Derive::KeyPress(key);
        return;
    }
    // Return and Tab are typed when the memo wants them, also in place; a
    // Return it does not want inserts nothing.
    TcxCustomMemoProperties* props = Memo()->ActiveProperties();
    const bool wanted = key == kEnterChar ? props->WantReturns() : props->WantTabs();
    if (!wanted && key == kTabChar) {
        Derive::KeyPress(key);
        return;
    }
    std::weak_ptr<void> alive = LifeToken();
    Memo()->InnerKeyPress(key);
    if (alive.expired()) return;
    if (!wanted) key = 0;
    if (key != 0) TWinControl::KeyPress(key);
}

void TcxCustomInnerMemo::WMGetDlgCode(TMessage& m) {
    InheritedMessage(m);
    if (Memo() && Memo()->IsInplaceEx() && !CtrlHeld()) m.Result |= DLGC_WANTTAB;
}

// Pasted and inserted texts arrive with the memo's line breaks.
void TcxCustomInnerMemo::EMReplaceSel(TMessage& m) {
    const char* text = reinterpret_cast<const char*>(m.LParam);
    if (!text) {
        InheritedMessage(m);
        return;
    }
    const std::string normalized = cxNormalizeMemoLineBreaks(text);
    const LPARAM original = m.LParam;
    m.LParam = reinterpret_cast<LPARAM>(normalized.c_str());
    InheritedMessage(m);
    m.LParam = original;
}

// --- memo ------------------------------------------------------------------------------------

TcxCustomMemo::TcxCustomMemo(TComponent* owner, bool isInplace)
    : Derive(owner, isInplace, [](TcxCustomTextEdit* editor) -> TcxCustomInnerTextEdit* {
          return new TcxCustomInnerMemo(editor);
      }) {
    UseProperties(std::make_unique<TcxCustomMemoProperties>(this));
    SetBounds(Left(), Top(), 185, 89);
}

TcxCustomMemoProperties* TcxCustomMemo::Properties() const {
    return static_cast<TcxCustomMemoProperties*>(TcxCustomTextEdit::Properties());
}

TcxCustomMemoProperties* TcxCustomMemo::ActiveProperties() const {
    return static_cast<TcxCustomMemoProperties*>(TcxCustomTextEdit::ActiveProperties());
}

TcxCustomInnerMemo* TcxCustomMemo::InnerMemo() const {
    return static_cast<TcxCustomInnerMemo*>(InnerTextEditControl());
}

void TcxCustomMemo::ReplaceSelection(const std::string& text) {
    TcxCustomTextEdit::ReplaceSelection(cxNormalizeMemoLineBreaks(text));
}

bool TcxCustomMemo::IsInplaceEx() { return TcxCustomTextEdit::IsInplaceEx() || ActiveProperties()->WantTabs(); }

bool TcxCustomMemo::IsMemoKey(std::uint16_t key, TShiftState shift, bool tab) {
    TcxCustomMemoProperties* props = ActiveProperties();
    if (key == VK_RETURN) return props->WantReturns() || (shift & ssCtrl);
    if (key == VK_TAB) return tab || props->WantTabs();
    return false;
}

bool TcxCustomMemo::IsEditingKey(std::uint16_t key, TShiftState shift) {
    return TcxCustomTextEdit::IsEditingKey(key, shift) || IsMemoKey(key, shift, false);
}

void TcxCustomMemo::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (IsEditInplace() && key == VK_RETURN) {
        const bool ctrl = (shift & ssCtrl) != 0;
        if (ctrl != ActiveProperties()->WantReturns()) {
            // A line break, not the end of the editing: the host never sees it.
            HandleKeyDown(key, shift);
            return;
        }
    }
    TcxCustomTextEdit::KeyDown(key, shift);
}

void TcxCustomMemo::HandleKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomTextEdit::HandleKeyDown(key, shift);
    if (key == 'A' && (shift & (ssCtrl | ssShift | ssAlt)) == ssCtrl && !DisplayText().empty()) {
        if (InnerTextEdit()) InnerTextEdit()->SelectAll();
        if (OnKeyDown) OnKeyDown(this, key, shift);
        key = 0;
    }
}

void TcxCustomMemo::PropertiesChanged(TObject* sender) {
    if (HasState(csDestroying)) return;
    TcxCustomMemoProperties* props = ActiveProperties();
    if (TcxCustomInnerMemo* inner = InnerMemo()) inner->ApplyLayout(props->ScrollBars(), props->WordWrap());
    TcxCustomTextEdit::PropertiesChanged(sender);
    // The line count or the scroll bars may ask for another height.
    if (IsAutoSizeActive()) SetBounds(Left(), Top(), Width(), Height());
}

bool TcxCustomMemo::IsAutoSizeActive() { return !IsEditInplace() && ActiveProperties()->VisibleLineCount() >= 1; }

void TcxCustomMemo::MeasureContent(int& width, int& height) {
    TcxCustomEdit::MeasureContent(width, height);
    TcxCustomMemoProperties* props = ActiveProperties();
    foundation::TcxCanvas* canvas = foundation::SharedScreenCanvas();
    canvas->AssignFont(StateFont());
    const int insets = IsEditInplace() ? 2 : 4;
    int lines = cxMemoLinesHeight(props->VisibleLineCount(), canvas->Canvas()->TextHeight("Zg"), insets);
    if (props->HasHorizontalScrollBar()) lines = cxMemoLinesHeight(0, 0, lines + GetSystemMetrics(SM_CYHSCROLL));
    height = cxMemoLinesHeight(0, 0, height + lines);
}

void TcxCustomMemo::FitInnerControl() {
    TcxCustomInnerTextEdit* inner = InnerTextEditControl();
    if (!inner) return;
    const TRect client = ViewInfo()->ClientRect;
    const int bottom = IsEditInplace() ? 1 : 3;
    TRect bounds{client.Left + 1, client.Top + 1, std::max(client.Left + 1, client.Right - 1),
                 std::max(client.Top + 1, client.Bottom - bottom)};
    const TRect current{inner->Left(), inner->Top(), inner->Left() + inner->Width(), inner->Top() + inner->Height()};
    if (current != bounds) inner->SetBoundsRect(bounds);
}

TcxMemo::TcxMemo(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    UseProperties(std::make_unique<TcxMemoProperties>(this));
}

TcxMemoProperties* TcxMemo::Properties() const {
    return static_cast<TcxMemoProperties*>(TcxCustomMemo::Properties());
}

}  // namespace editors
