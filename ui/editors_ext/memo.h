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
    // While counted up, a text set on the window is the editor's own and is
    // not taken back as its value.
    void BeginInternalText() { ++internalText_; }
    void EndInternalText() { --internalText_; }

protected:
    void CreateParams(platform::TCreateParams& params) override;
    void CreateWnd() override;
    void KeyUp(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void WndProc(platform::TMessage& message) override;

private:
    TcxCustomMemo* Memo() const;
    void WMGetDlgCode(platform::TMessage& m);
    void EMReplaceSel(platform::TMessage& m);
    void WMNCPaint(platform::TMessage& m);
    void WMClear(platform::TMessage& m);
    void WMSetText(platform::TMessage& m);
    void WMSetFont(platform::TMessage& m);
    void WMSize(platform::TMessage& m);
    void ClearMargins();

    platform::TScrollStyle scrollBars_ = platform::ssNone;
    bool wordWrap_ = true;
    int internalText_ = 0;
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
    // Any key but Enter reaches the memo that it activated in place.
    bool IsActivationKey(char16_t key) override { return key != 13; }
    // The selection leaves through the inner memo's own clearing, so its
    // undo keeps it.
    void DeleteSelection() override;
    void ClipboardCut() override;
    // Raised while DeleteSelection clears the inner memo's selection.
    bool Clearing() const { return clearing_; }
    // A text set on the inner memo from outside becomes the edit value.
    void TakeInnerText();

    // The container's drawn bars lie over the inner memo's native ones and
    // scroll it.
    bool HasScrollBars() override { return true; }
    void Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) override;
    bool CanScrollWithoutScrollBars(foundation::TcxDirection direction) override;

protected:
    // The bars lie inside the inner memo: the view keeps its whole client
    // area.
    void InitializeViewData(TcxCustomEditViewData& viewData) override;
    // With WantTabs, Tab is typed and does not move the focus.
    bool WantsTabKey() override { return !ActiveProperties()->WantTabs(); }
    void CreateParams(platform::TCreateParams& params) override;
    void InnerChanged() override;
    void ShowDisplayValue(const platform::Variant& value) override;
    void WndProc(platform::TMessage& message) override;
    bool IsEditingKey(std::uint16_t key, platform::TShiftState shift) override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void PropertiesChanged(platform::TObject* sender) override;
    bool IsAutoSizeActive() override;
    void MeasureContent(int& width, int& height) override;
    void FitInnerControl() override;

private:
    bool scrollBarsApplied_ = false;
    bool clearing_ = false;
    int lastVScrollPos_ = 0;
};

class TcxMemo : public platform::Derive<TcxMemo, TcxCustomMemo> {
public:
    explicit TcxMemo(platform::TComponent* owner, bool isInplace = false);
    TcxMemoProperties* Properties() const;
};

}  // namespace editors
