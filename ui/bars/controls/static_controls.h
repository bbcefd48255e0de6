// The controls of items that only show something: labels (a caption and an
// image, nothing on click) and separators (a line that may carry a bold
// caption in menus).
#pragma once

#include "ui/bars/controls/item_control.h"

namespace bars {

class TdxBarCustomStaticControl : public platform::Derive<TdxBarCustomStaticControl, TdxBarItemControl> {
public:
    using Derive::Derive;

    bool ClicksItem() override { return false; }
    // Only while the manager is customizing or designing.
    bool CanSelect() override;
    void DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) override;
    TdxBarViewStructure GetDefaultViewStructure() override;
    TdxBarItemControlDrawParams* CreateDrawParams() override;
};

class TdxBarSeparatorControl : public platform::Derive<TdxBarSeparatorControl, TdxBarCustomStaticControl> {
public:
    using Derive::Derive;

    void DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) override;
    platform::TRect GetTextIndents(int kind) override;
    TdxBarMenuItemSize GetMenuItemSize() override { return misNormal; }
    int GetIconAreaWidth() override { return 0; }
    int CalcMenuHeight() override;
    int GetMinWidth() override;
    int CalcHeight() override { return TextSize(); }
    int CalcWidth() override;
    // The caption is bold whatever the item's style says.
    void SelectStyleFont(platform::TFont* font, std::unique_ptr<platform::TFont>& saved) override;
    void RestoreStyleFont(std::unique_ptr<platform::TFont>& saved) override;
    TdxBarViewStructure GetDefaultViewStructure() override;
    TdxBarItemControlDrawParams* CreateDrawParams() override;

    // The link is the first of its list.
    bool IsFirstRow() const;
};

}  // namespace bars
