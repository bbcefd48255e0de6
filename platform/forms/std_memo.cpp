// The multi-line edit and its lines: each change of the lines rewrites the
// window's text, except inside an update bracket, which works on a copy and
// writes it once at the end.
#include "platform/forms/std_memo.h"

#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"

namespace platform {

namespace {

// Presents the memo's text as lines. Outside an update bracket nothing is cached between calls: a
// read splits the current text, and a change splits, edits and writes it back. Inside a bracket
// both work on pending_, so a hundred inserts cost one write instead of a hundred.
class TMemoStrings : public Derive<TMemoStrings, TStrings> {
public:
    explicit TMemoStrings(TCustomMemo* memo) : memo_(memo) {}

    int Count() const override { return Current().Count(); }
    std::string Get(int index) const override {
        const TStringList& lines = Current();
        if (index < 0 || index >= lines.Count()) IndexError(index);
        return lines.Get(index);
    }
    void Put(int index, const std::string& text) override {
        Change([&](TStringList& lines) {
            if (index < 0 || index >= lines.Count()) IndexError(index);
            lines.Put(index, text);
        });
    }
    void Insert(int index, const std::string& text) override {
        Change([&](TStringList& lines) {
            // An index equal to the count is allowed here, unlike in Put and Delete, and appends
            // the line.
            if (index < 0 || index > lines.Count()) IndexError(index);
            lines.Insert(index, text);
        });
    }
    void Delete(int index) override {
        Change([&](TStringList& lines) {
            if (index < 0 || index >= lines.Count()) IndexError(index);
            lines.Delete(index);
        });
    }
    void Clear() override {
        Change([](TStringList& lines) { lines.Clear(); });
    }
    void SetText(const std::string& text) override {
        Change([&](TStringList& lines) { lines.SetText(text); });
    }

protected:
    void SetUpdateState(bool updating) override {
        if (updating) {
            // The bracket starts from the text as it is now. Text set directly on the memo before
            // the bracket closes is not seen by pending_ and is replaced if any line was changed.
            pending_.SetText(memo_->Text());
            dirty_ = false;
            return;
        }
        // A bracket that only read lines leaves the memo's text untouched.
        if (dirty_) memo_->SetText(pending_.Text());
        dirty_ = false;
    }

private:
    // Outside a bracket the reference is to scratch_, which the next call refills, so it must not
    // be held across calls.
    const TStringList& Current() const {
        if (UpdateCount() > 0) return pending_;
        scratch_.SetText(memo_->Text());
        return scratch_;
    }
    // Every edit goes through here, so each one either marks the bracket dirty or rewrites the
    // text at once.
    template <class Edit>
    void Change(Edit edit) {
        if (UpdateCount() > 0) {
            edit(pending_);
            dirty_ = true;
            return;
        }
        TStringList lines;
        lines.SetText(memo_->Text());
        edit(lines);
        memo_->SetText(lines.Text());
    }

    TCustomMemo* memo_;
    TStringList pending_;
    mutable TStringList scratch_;
    bool dirty_ = false;
};

}  // namespace

TCustomMemo::TCustomMemo(TComponent* owner) : Derive(owner), lines_(std::make_unique<TMemoStrings>(this)) {
    SetBounds(Left(), Top(), 185, 89);
    SetAutoSelect(false);
    // A memo's height is free, not tied to a single line of text.
    controlStyle_ &= ~static_cast<TControlStyle>(csFixedHeight);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::DeclareMessages(TMessageMap<TCustomMemo>& map) {
    map.On<&TCustomMemo::WMGetDlgCode>(WM_GETDLGCODE);
}

void TCustomMemo::CreateParams(TCreateParams& params) {
    TCustomEdit::CreateParams(params);
    // Indexed by scrollBars_, so the order must match TScrollStyle.
    static const DWORD bars[] = {0, WS_HSCROLL, WS_VSCROLL, WS_HSCROLL | WS_VSCROLL};
    params.Style |= ES_MULTILINE | bars[scrollBars_];
    // A multi-line edit wraps at its right edge only when it lacks ES_AUTOHSCROLL.
    if (wordWrap_) params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
    if (value == scrollBars_) return;
    scrollBars_ = value;
    RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    RecreateWnd();
}

// The inherited answer comes first, then its bits are adjusted. DLGC_WANTALLKEYS would claim
// Return for the edit, so it is removed when Return belongs to the form.
void TCustomMemo::WMGetDlgCode(TMessage& m) {
    InheritedMessage(m);
    if (wantTabs_)
        m.Result |= DLGC_WANTTAB;
    else
        m.Result &= ~static_cast<LRESULT>(DLGC_WANTTAB);
    if (!wantReturns_) m.Result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
}

void TCustomMemo::KeyPress(char16_t& key) {
    TCustomEdit::KeyPress(key);
    // The inherited handler has already seen the key; zeroing it keeps the line break out of the
    // text.
    if (key == u'\r' && !wantReturns_) key = 0;
}

}  // namespace platform
