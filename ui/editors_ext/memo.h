// The memo: the multi-line text editor. Its inner window is a multi-line
// edit with word wrap and scroll bars; Return and Tab are typed into it as
// the properties say, and it sizes itself to a count of visible lines.
#pragma once

#include <cstdint>
#include <string>

#include "ui/editors/inner_text_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/memo_properties.h"

namespace editors {

class TcxCustomMemo;

class TcxCustomInnerMemo : public platform::Derive<TcxCustomInnerMemo, TcxCustomInnerTextEdit> {
public:
    explicit TcxCustomInnerMemo(platform::TComponent* owner);
    static void DeclareMessages(platform::TMessageMap<TcxCustomInnerMemo>& map);

    bool IsMultiLine() const override { return true; }
    // The window's scroll bars and wrapping, as it was made.
    platform::TScrollStyle ScrollBars() const { return scrollBars_; }
    bool WordWrap() const { return wordWrap_; }
    // Re-makes the window when they differ from the window's.
    void ApplyLayout(platform::TScrollStyle scrollBars, bool wordWrap);

protected:
    void CreateParams(platform::TCreateParams& params) override;
    void KeyUp(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;

private:
    TcxCustomMemo* Memo() const;
    void WMGetDlgCode(platform::TMessage& m);
    void EMReplaceSel(platform::TMessage& m);
    void WMNCPaint(platform::TMessage& m);

    platform::TScrollStyle scrollBars_ = platform::ssNone;
    bool wordWrap_ = true;
};

class TcxCustomMemo : public platform::Derive<TcxCustomMemo, TcxCustomTextEdit> {
public:
    explicit TcxCustomMemo(platform::TComponent* owner, bool isInplace = false);

    TcxCustomMemoProperties* Properties() const;
    TcxCustomMemoProperties* ActiveProperties() const override;
    TcxCustomInnerMemo* InnerMemo() const;

    // Line breaks made CR LF first; the inherited insertion cuts the text to
    // the room the maximum length leaves around the selection.
    void ReplaceSelection(const std::string& text) override;
    bool ShowsInnerEdit() override { return true; }
    bool IsInplaceEx() override;
    // Enter when Return is wanted or Ctrl is held; Tab when `tab` or Tab is
    // wanted.
    virtual bool IsMemoKey(std::uint16_t key, platform::TShiftState shift, bool tab);
    // A character the inner memo types, through the editor's key handling.
    void InnerKeyPress(char16_t& key) { KeyPress(key); }

protected:
    bool IsEditingKey(std::uint16_t key, platform::TShiftState shift) override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void PropertiesChanged(platform::TObject* sender) override;
    bool IsAutoSizeActive() override;
    void MeasureContent(int& width, int& height) override;
    void FitInnerControl() override;
};

class TcxMemo : public platform::Derive<TcxMemo, TcxCustomMemo> {
public:
    explicit TcxMemo(platform::TComponent* owner, bool isInplace = false);
    TcxMemoProperties* Properties() const;
};

}  // namespace editors
