// The tab control a details site shows its child levels in: each tab holds
// its level, takes its font and colour from the level's tab style, never
// takes the focus or reacts to accelerators itself, and passes the mouse on
// to the control it lies on.
#pragma once

#include "ui/controls/tabs/tab_control.h"

namespace grid {

class TcxCustomGridDetailsSiteViewInfo;
class TcxGridLevel;

class TcxGridLevelTabControl : public platform::Derive<TcxGridLevelTabControl, controls::TcxTabControl> {
public:
    explicit TcxGridLevelTabControl(TcxCustomGridDetailsSiteViewInfo* siteViewInfo);
    static void DeclareMessages(platform::TMessageMap<TcxGridLevelTabControl>& map);
    TcxCustomGridDetailsSiteViewInfo* SiteViewInfo() const { return siteViewInfo_; }
    bool ShowAccelerators() const { return showAccelerators_; }
    void SetShowAccelerators(bool value) { showAccelerators_ = value; }
    // The level of a tab, or null.
    TcxGridLevel* LevelOfTab(int index) const;
    int TabOfLevel(const TcxGridLevel* level) const;
    void AddLevelTab(TcxGridLevel* level, const std::string& caption);
    // The area the pages would take inside the strip (the display area).
    platform::TRect DisplayArea();
    // The extent of the tabs along their row.
    int RowSize();
    // Selects by accelerator; the view takes the focus when its site's view
    // was focused.
    bool ProcessAccelerator(char16_t key, bool focusView);
    void PrepareTabFont(controls::TcxTab* tab, foundation::TcxCanvas* canvas) override;

protected:
    void TabIndexChanged() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;

private:
    void CMDialogChar(platform::TMessage& m);
    TcxCustomGridDetailsSiteViewInfo* siteViewInfo_;
    bool showAccelerators_ = true;
    bool focusViewOnChange_ = false;
};

}  // namespace grid
