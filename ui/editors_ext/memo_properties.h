// The memo kind's settings and its painting without a control: scroll
// bars, a visible-line count for auto-sizing, the Return and Tab keys and
// word wrap; the view data that lays out several lines, and the first line
// of a long text shown in an unfocused cell.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/std_memo.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors/text_edit_view.h"

namespace editors {

class TcxCustomMemoProperties : public platform::Derive<TcxCustomMemoProperties, TcxCustomTextEditProperties> {
public:
    explicit TcxCustomMemoProperties(platform::TPersistent* owner);

    platform::TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(platform::TScrollStyle value);
    // Lines the auto-sized editor shows; negative values are stored as 0.
    int VisibleLineCount() const { return visibleLineCount_; }
    void SetVisibleLineCount(int value);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool value);
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool HasHorizontalScrollBar() const {
        return scrollBars_ == platform::ssHorizontal || scrollBars_ == platform::ssBoth;
    }

    bool WantsTabKey() override { return wantTabs_; }
    bool IsSingleLineOnly() override { return true; }
    bool IsDisplayFormatted(bool focused) override;
    // Unless asked for the focused editor, only the first line of the text.
    void GetDisplayTextOfValue(const platform::Variant& value, std::u16string& text, bool editFocused) override;
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    TcxCustomEditViewData* CreateViewData(TcxCustomEditStyle* style, bool isInplace, bool previewMode = false) override;
    TcxCustomEditViewInfo* CreateViewInfo() override;
    std::unique_ptr<TcxCustomTextEditViewData> CreateTextViewData(TcxCustomEditStyle* style, bool isInplace) override;
    void Assign(platform::TPersistent* source) override;

private:
    platform::TScrollStyle scrollBars_ = platform::ssNone;
    int visibleLineCount_ = 0;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    bool wordWrap_ = true;
};

class TcxMemoProperties : public platform::Derive<TcxMemoProperties, TcxCustomMemoProperties> {
public:
    using Derive::Derive;
};

class TcxCustomMemoViewInfo : public platform::Derive<TcxCustomMemoViewInfo, TcxCustomTextEditViewInfo> {
public:
    // The text up to its first NUL character.
    void DrawText(foundation::TcxCanvas* canvas) override;
};

class TcxCustomMemoViewData : public platform::Derive<TcxCustomMemoViewData, TcxCustomTextEditViewData> {
public:
    TcxCustomMemoViewData(TcxCustomMemoProperties* properties, TcxCustomEditStyle* style, bool isInplace);

    TcxCustomMemoProperties* MemoProperties() const;
    unsigned GetDrawTextFlags() override;
    platform::TRect GetTextAreaInsets() override;
    int GetMaxLineCount() override;
    std::string GetValueDisplayText(const platform::Variant& value) override;
    platform::TSize GetContentSize(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                   const TcxEditSizeProperties& sizeProperties) override;
};

// The height of `lines` rows of `rowHeight` pixels plus `insets`, counted in
// 64 bits and limited to the largest window size.
int cxMemoLinesHeight(std::int64_t lines, int rowHeight, int insets);

void RegisterMemoProperties();
void UnregisterMemoProperties();
// The memo kind's start-up and shut-down unit; after the editor units.
void AddMemoUnit();

}  // namespace editors
