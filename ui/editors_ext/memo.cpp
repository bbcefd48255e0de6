// The memo control and its inner multi-line edit window.
#include "ui/editors_ext/memo.h"

#include <algorithm>

#include "platform/forms/canvas.h"
#include "platform/forms/control_messages.h"
#include "platform/user/edit.h"
#include "platform/user/scrollbar.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/edit_view.h"
#include "ui/editors_ext/memo_text.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"

namespace editors {

using namespace platform;

namespace {

// Runs a multi-line text editor as an outer control that keeps the value and the settings, around
// a native edit window that holds the text. Settings flow inwards: PropertiesChanged passes the
// bars and wrapping to ApplyLayout, which makes the window again when they differ. Text and scroll
// changes flow back through window messages, ending in TakeInnerText and UpdateScrollBars. The
// internalText_ count and the clearing_ flag tell the editor's own work on the window from work
// started outside. Several handlers take a life token before passing a message or key on, and
// touch no member once it has expired.
constexpr char16_t kTabChar = 9, kEnterChar = 13;

// The top bit of the returned short means the key is down; the mask leaves out the low toggle bit.
bool CtrlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// A new height never moves the lines; a new width moves them only while
// they wrap at the window's edge.
void SetRedrawStyles(TCreateParams& params, bool horizontal, bool wordWrap) {
    params.WindowClass.style &= ~static_cast<UINT>(CS_VREDRAW);
    // A horizontal bar outweighs wordWrap, since an edit window with such a bar does not wrap:
    // with both true CS_HREDRAW is still cleared.
    if (horizontal || !wordWrap)
        params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW);
    else
        params.WindowClass.style |= CS_HREDRAW;
}

}  // namespace

// --- inner memo ------------------------------------------------------------------------------

TcxCustomInnerMemo::TcxCustomInnerMemo(TComponent* owner) : Derive(owner) {}

// Made while the memo's base part is built: the memo is known only later.
TcxCustomMemo* TcxCustomInnerMemo::Memo() const { return dynamic_cast<TcxCustomMemo*>(Container()); }

// Each handler passes its message on itself, through InheritedMessage or straight to
// DefaultHandler; a new one must do so too, or the window never sees the message.
void TcxCustomInnerMemo::DeclareMessages(TMessageMap<TcxCustomInnerMemo>& map) {
    map.On<&TcxCustomInnerMemo::WMGetDlgCode>(WM_GETDLGCODE);
    map.On<&TcxCustomInnerMemo::EMReplaceSel>(EM_REPLACESEL);
    map.On<&TcxCustomInnerMemo::WMNCPaint>(WM_NCPAINT);
    map.On<&TcxCustomInnerMemo::WMClear>(WM_CLEAR);
    map.On<&TcxCustomInnerMemo::WMSetText>(WM_SETTEXT);
    map.On<&TcxCustomInnerMemo::WMSetFont>(WM_SETFONT);
    map.On<&TcxCustomInnerMemo::WMSize>(WM_SIZE);
}

// The native bars lie under the memo's drawn ones; the square between two
// bars is not covered and takes the form's colour.
void TcxCustomInnerMemo::WMNCPaint(TMessage& m) {
    // The window paints first, so that the fill of the corner is not painted over.
    DefaultHandler(m);
    if (Memo() && Memo()->SizeGripVisible()) foundation::FillSizeGripArea(Memo(), Memo()->SizeGripRect());
}

// The memo's own clearing takes the window's; any other clearing is the
// memo's deletion of the selection.
void TcxCustomInnerMemo::WMClear(TMessage& m) {
    // Without this test the clearing that DeleteSelection starts would lead back into
    // DeleteSelection.
    if (Memo() && Memo()->Clearing())
        DefaultHandler(m);
    else
        InheritedMessage(m);
}

void TcxCustomInnerMemo::WMSetText(TMessage& m) {
    // The inherited handling can run change handlers that free this window, so the token is
    // checked before any member is read.
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    // The count is above zero while CreateWnd or ShowDisplayValue runs; a text set then is one the
    // editor already knows.
    if (!alive.expired() && internalText_ == 0 && Memo()) Memo()->TakeInnerText();
}

void TcxCustomInnerMemo::CreateWnd() {
    ++internalText_;
    try {
        Derive::CreateWnd();
    } catch (...) {
        // The count must fall on the failing path as well, or every later text from outside would
        // be ignored.
        --internalText_;
        throw;
    }
    --internalText_;
    ClearMargins();
}

// The lines start at the window's edges.
void TcxCustomInnerMemo::ClearMargins() {
    // The zero holds both margins, left in its low word and right in its high word. Before there
    // is a window nothing is sent; CreateWnd calls this again once it exists.
    if (HandleAllocated()) SendMessage(WindowHandle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void TcxCustomInnerMemo::WMSetFont(TMessage& m) {
    // The margins are cleared after the inherited handling, because an edit window may choose new
    // ones when its font changes.
    InheritedMessage(m);
    ClearMargins();
}

void TcxCustomInnerMemo::WMSize(TMessage& m) {
    InheritedMessage(m);
    ClearMargins();
}

// Keys, wheel turns and moves of the window shift the lines under the
// memo's drawn bars.
void TcxCustomInnerMemo::WndProc(TMessage& message) {
    std::weak_ptr<void> alive = LifeToken();
    // Copied before the dispatch, so the switch sees the number that arrived whatever the handling
    // does to the record.
    const UINT msg = message.Msg;
    Derive::WndProc(message);
    if (alive.expired() || !Memo() || Memo()->HasState(csDestroying)) return;
    switch (msg) {
        case WM_KEYDOWN:
        case WM_MOUSEWHEEL:
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED: Memo()->UpdateScrollBars(); break;
        default: break;
    }
}

void TcxCustomInnerMemo::ApplyLayout(TScrollStyle scrollBars, bool wordWrap) {
    // PropertiesChanged calls this for any change of the settings; the test spares the window from
    // being made again when neither value differs. Without a window the stored values wait for the
    // next CreateParams.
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
    // A multi-line edit window wraps only without ES_AUTOHSCROLL. With ssBoth and wordWrap true
    // the inherited flag is left alone, because the horizontal bar decides.
    if (wordWrap_ && !horizontal) params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
    if (horizontal) params.Style |= WS_HSCROLL;
    if (vertical) params.Style |= WS_VSCROLL;
    // The memo decides itself which Enter ends the editing.
    params.Style |= ES_WANTRETURN;
    SetRedrawStyles(params, horizontal, wordWrap_);
}

void TcxCustomInnerMemo::KeyUp(std::uint16_t& key, TShiftState shift) {
    // A wanted Tab is a typed character, so its release skips the inherited text-edit level.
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
    // An unwanted Tab goes the inherited way. An unwanted Return still passes through the memo's
    // key handling and is then set to 0. Ctrl+Return arrives as character 10 and has already left
    // through the first branch.
    const bool wanted = key == kEnterChar ? props->WantReturns() : props->WantTabs();
    if (!wanted && key == kTabChar) {
        Derive::KeyPress(key);
        return;
    }
    std::weak_ptr<void> alive = LifeToken();
    Memo()->InnerKeyPress(key);
    // Only locals and the caller's key may be touched if the memo's handling has freed this
    // window.
    if (alive.expired()) return;
    if (!wanted) key = 0;
    if (key != 0) TWinControl::KeyPress(key);
}

void TcxCustomInnerMemo::WMGetDlgCode(TMessage& m) {
    InheritedMessage(m);
    // IsInplaceEx is also true for a memo on its own with WantTabs. While Ctrl is held the
    // inherited answer stands unchanged.
    if (Memo() && Memo()->IsInplaceEx() && !CtrlHeld()) m.Result |= DLGC_WANTTAB;
}

// Pasted and inserted texts arrive with the memo's line breaks.
void TcxCustomInnerMemo::EMReplaceSel(TMessage& m) {
    const char* text = reinterpret_cast<const char*>(m.LParam);
    if (!text) {
        InheritedMessage(m);
        return;
    }
    // The string must live until the inherited call returns, since LParam points into it; the
    // sender's pointer is put back before it goes.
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
    // Properties and ActiveProperties cast without a check, so the settings object must be a
    // TcxCustomMemoProperties or a class derived from it.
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
    // The cast holds because the factory given to the base constructor makes a TcxCustomInnerMemo.
    // Callers must check for null.
    return static_cast<TcxCustomInnerMemo*>(InnerTextEditControl());
}

void TcxCustomMemo::ReplaceSelection(const std::string& text) {
    // Line breaks come first because they change the length: "a\nb" grows from three characters to
    // four, and the maximum length has to be applied to the four.
    TcxCustomTextEdit::ReplaceSelection(cxNormalizeMemoLineBreaks(text));
}

void TcxCustomMemo::DeleteSelection() {
    TcxCustomInnerMemo* inner = InnerMemo();
    // A focused memo asks CanPostValue first; one without the focus is being changed by code and
    // skips the question.
    if (!inner || SelLength() <= 0 || (Focused() && !CanPostValue())) return;
    {
        // Both flags are meant for the clearing alone, so the block closes before UserEditing is
        // tested below.
        TcxFlagScope user(UserEditingRef(), Focused());
        TcxFlagScope clearing(clearing_, true);
        inner->ClearSelection();
    }
    if (UserEditing()) return;
    HideFindSelection();
    UpdateDrawValue();
    SetModifiedFlag(false);
}

// The copy is the window's own, so it does not come back here as a copy
// message of the memo.
void TcxCustomMemo::ClipboardCut() {
    if (SelLength() <= 0 || !InnerTextEdit()) return;
    InnerTextEdit()->CallDefWndProc(WM_COPY, 0, 0);
    // The copy has to come first, while there is still a selection. DeleteSelection makes its own
    // checks, so the text can be copied and yet stay.
    DeleteSelection();
}

void TcxCustomMemo::Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) {
    TcxCustomInnerMemo* inner = InnerMemo();
    if (!inner || !inner->HandleAllocated()) return;
    const HWND window = inner->Handle();
    const bool vertical = kind == foundation::sbVertical;
    if (vertical && (code == foundation::scLineUp || code == foundation::scLineDown)) {
        SendMessage(window, EM_LINESCROLL, 0, code == foundation::scLineUp ? -1 : 1);
    } else {
        // Indexed by the scroll code, so the entries must keep the order of TScrollCode's values.
        static constexpr int codes[] = {SB_LINEUP,     SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN,  SB_THUMBPOSITION,
                                        SB_THUMBTRACK, SB_TOP,      SB_BOTTOM, SB_ENDSCROLL};
        // The window's own handling: through the message map the bar's
        // window would be handed the scroll back.
        foundation::TcxControlScrollBar* bar = vertical ? VScrollBar() : HScrollBar();
        InnerTextEdit()->CallDefWndProc(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(codes[code], position & 0xFFFF),
                                        reinterpret_cast<LPARAM>(bar && bar->HandleAllocated() ? bar->Handle() : nullptr));
    }
    const int old = position;
    // The window decides how far it really scrolled, so the caller gets the position read back
    // from it. Here old is the position asked for, not the one before the scroll.
    position = GetScrollPos(window, vertical ? SB_VERT : SB_HORZ);
    if (code == foundation::scTrack && position != old) inner->Invalidate();
    if (vertical) lastVScrollPos_ = position;
    UpdateScrollBars();
}

bool TcxCustomMemo::CanScrollWithoutScrollBars(foundation::TcxDirection direction) {
    if (direction == foundation::dirUp || direction == foundation::dirDown) return true;
    // Sideways scrolling also needs PropertiesChanged to have found, at least once, bars that
    // differ from the inner window's.
    return scrollBarsApplied_ && ActiveProperties()->ScrollBars() != ssNone;
}

void TcxCustomMemo::InitializeViewData(TcxCustomEditViewData& viewData) {
    TcxCustomTextEdit::InitializeViewData(viewData);
    viewData.HScrollBar = nullptr;
    viewData.VScrollBar = nullptr;
}

void TcxCustomMemo::TakeInnerText() {
    if (InnerMemo()) InternalSetEditValue(Variant(InnerMemo()->Text()));
}

void TcxCustomMemo::ShowDisplayValue(const Variant& value) {
    TcxCustomInnerMemo* inner = InnerMemo();
    if (!inner) {
        TcxCustomTextEdit::ShowDisplayValue(value);
        return;
    }
    // Without the count the shown text would come back through WMSetText and replace the edit
    // value with its display form.
    inner->BeginInternalText();
    try {
        TcxCustomTextEdit::ShowDisplayValue(value);
    } catch (...) {
        inner->EndInternalText();
        throw;
    }
    inner->EndInternalText();
}

void TcxCustomMemo::CreateParams(TCreateParams& params) {
    TcxCustomTextEdit::CreateParams(params);
    TcxCustomMemoProperties* props = ActiveProperties();
    SetRedrawStyles(params, props->HasHorizontalScrollBar(), props->WordWrap());
}

void TcxCustomMemo::InnerChanged() {
    TcxCustomTextEdit::InnerChanged();
    // An edit can add or remove lines, which changes the range of the bars.
    foundation::PostContainerScrollBarsUpdate(this);
}

void TcxCustomMemo::WndProc(TMessage& message) {
    std::weak_ptr<void> alive = LifeToken();
    const UINT msg = message.Msg;
    const WPARAM wParam = message.WParam;
    TcxCustomTextEdit::WndProc(message);
    if (alive.expired() || HasState(csDestroying)) return;
    switch (msg) {
        case WM_WINDOWPOSCHANGED:
        case WM_NCCALCSIZE:
        case CM_SHOWINGCHANGED: foundation::PostContainerScrollBarsUpdate(this); break;
        case CM_ENABLEDCHANGED:
        case CM_FONTCHANGED: UpdateScrollBars(); break;
        case WM_COMMAND:
            // The edit window reports its own scrolling here, with the notification code in the
            // high word.
            if (HIWORD(wParam) == EN_HSCROLL || HIWORD(wParam) == EN_VSCROLL) UpdateScrollBars();
            break;
        default: break;
    }
}

// Counting WantTabs as in place is what makes WMGetDlgCode ask for Tab in a memo on its own.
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
        // With WantReturns plain Enter breaks the line and Ctrl+Enter goes on to the host; without
        // it the two change places.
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
    // Ctrl must be the only one of the three modifiers, so Ctrl+Shift+A is not taken. The test
    // follows the inherited handling, so a key that it set to 0 is left alone.
    if (key == 'A' && (shift & (ssCtrl | ssShift | ssAlt)) == ssCtrl && !DisplayText().empty()) {
        if (InnerTextEdit()) InnerTextEdit()->SelectAll();
        if (OnKeyDown) OnKeyDown(this, key, shift);
        key = 0;
    }
}

void TcxCustomMemo::PropertiesChanged(TObject* sender) {
    if (HasState(csDestroying)) return;
    TcxCustomMemoProperties* props = ActiveProperties();
    if (TcxCustomInnerMemo* inner = InnerMemo()) {
        // Compared before ApplyLayout, which makes the two equal. Once raised, scrollBarsApplied_
        // stays up.
        if (inner->ScrollBars() != props->ScrollBars()) {
            scrollBarsApplied_ = true;
            UpdateScrollBars();
        }
        inner->ApplyLayout(props->ScrollBars(), props->WordWrap());
    }
    TcxCustomTextEdit::PropertiesChanged(sender);
    // The line count or the scroll bars may ask for another height.
    if (IsAutoSizeActive()) SetBounds(Left(), Top(), Width(), Height());
}

// A count of 0 means no fixed number of lines, and the memo keeps the height it was given.
bool TcxCustomMemo::IsAutoSizeActive() { return !IsEditInplace() && ActiveProperties()->VisibleLineCount() >= 1; }

void TcxCustomMemo::MeasureContent(int& width, int& height) {
    TcxCustomEdit::MeasureContent(width, height);
    TcxCustomMemoProperties* props = ActiveProperties();
    foundation::TcxCanvas* canvas = foundation::SharedScreenCanvas();
    canvas->AssignFont(StateFont());
    // One pixel above and one below in place, or three below otherwise, the same margins that
    // FitInnerControl leaves.
    const int insets = IsEditInplace() ? 2 : 4;
    // Three lines of 13 pixels with insets of 4 give 43; a bar of 17 makes it 60, which is added
    // to the inherited height. The calls with two zeros only clamp the sum.
    int lines = cxMemoLinesHeight(props->VisibleLineCount(), canvas->Canvas()->TextHeight("Zg"), insets);
    if (props->HasHorizontalScrollBar()) lines = cxMemoLinesHeight(0, 0, lines + GetSystemMetrics(SM_CYHSCROLL));
    height = cxMemoLinesHeight(0, 0, height + lines);
}

void TcxCustomMemo::FitInnerControl() {
    TcxCustomInnerTextEdit* inner = InnerTextEditControl();
    if (!inner) return;
    const TRect client = ViewInfo()->ClientRect;
    const int bottom = IsEditInplace() ? 1 : 3;
    // A client area of 0, 0, 185, 89 gives 1, 1, 184, 86 when not in place. The maxima keep a tiny
    // client area from giving a negative width or height.
    TRect bounds{client.Left + 1, client.Top + 1, std::max(client.Left + 1, client.Right - 1),
                 std::max(client.Top + 1, client.Bottom - bottom)};
    const TRect current{inner->Left(), inner->Top(), inner->Left() + inner->Width(), inner->Top() + inner->Height()};
    if (current != bounds) inner->SetBoundsRect(bounds);
}

TcxMemo::TcxMemo(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // Replaces the settings the base constructor put in, so that the cast in Properties holds.
    UseProperties(std::make_unique<TcxMemoProperties>(this));
}

TcxMemoProperties* TcxMemo::Properties() const {
    return static_cast<TcxMemoProperties*>(TcxCustomMemo::Properties());
}

}  // namespace editors
