// The multi-line edit: its lines as a string list bound to the window's
// text, scroll bars, word wrap, and whether Return and Tab are typed into
// it or left to the form.
#pragma once

#include <memory>

#include "platform/forms/std_edit.h"
#include "platform/rtl/stringlist.h"

namespace platform {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomMemo : public Derive<TCustomMemo, TCustomEdit> {
public:
    explicit TCustomMemo(TComponent* owner);
    ~TCustomMemo() override;
    static void DeclareMessages(TMessageMap<TCustomMemo>& map);

    // The text's lines (a final line break starts no line); changes go to
    // the text at once, or at the end of an update bracket.
    TStrings* Lines() const { return lines_.get(); }
    void SetLines(TStrings* lines) { lines_->Assign(lines); }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // Otherwise Return goes to the form (the default button).
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool value) { wantReturns_ = value; }
    // Otherwise Tab moves the focus.
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool value) { wantTabs_ = value; }

protected:
    void CreateParams(TCreateParams& params) override;
    void KeyPress(char16_t& key) override;

private:
    void WMGetDlgCode(TMessage& m);

    std::unique_ptr<TStrings> lines_;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
};

class TMemo : public Derive<TMemo, TCustomMemo> {
public:
    using Derive::Derive;
};

}  // namespace platform
