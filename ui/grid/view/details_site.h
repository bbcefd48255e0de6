// A details site: the area that shows one child level of a level at a time,
// optionally framed, with a tab per child level on the left or on top; its
// tabs, their painters and the tab hit test; and the grid's top details
// site, which holds the active top level's view.
#pragma once

#include <memory>
#include <string>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "ui/foundation/core/components.h"
#include "ui/foundation/graphics/style_params.h"

namespace platform {
class TCustomImageList;
class TWinControl;
}  // namespace platform

namespace foundation {
class TcxCanvas;
class TcxControl;
class TcxLookAndFeel;
}  // namespace foundation

namespace controls {
class TcxTabSlants;
}

namespace grid {

class TcxCustomGrid;
class TcxCustomGridDetailsSiteTabsViewInfo;
class TcxCustomGridDesignController;
class TcxCustomGridHitTest;
class TcxCustomGridRecord;
class TcxCustomGridView;
class TcxGridLevel;
class TcxGridLevelTabControl;

// Whether tabs anywhere in the program underline their accelerators.
bool GridTabsShowAccelerators();
void SetGridTabsShowAccelerators(bool value);

// A level's caption as its tab shows it: with accelerators off every "&"
// shows as itself; with them on but not shown by this tab control, the
// marking goes and the rest of the "&" show as themselves.
std::string TabCaptionOf(const std::string& caption, bool tabControlShowsAccelerators);

// The state a details site keeps across its re-creation.
class TcxCustomGridDetailsSiteViewInfoCachedInfo
    : public platform::Derive<TcxCustomGridDetailsSiteViewInfoCachedInfo, platform::TObject> {
public:
    int FirstTabIndex = 0;
};

// What the tab strip takes from the grid's level-tab settings.
struct TcxGridLevelTabsLook {
    platform::TColor Color = 0x20000000;
    int ImageBorder = 0;
    platform::TCustomImageList* Images = nullptr;
    platform::TAlignment CaptionAlignment = platform::taCenter;
    int Style = 0;
    controls::TcxTabSlants* Slants = nullptr;
    foundation::TcxLookAndFeel* LookAndFeel = nullptr;
};

class TcxCustomGridDetailsSiteViewInfo : public platform::Derive<TcxCustomGridDetailsSiteViewInfo, foundation::TcxComponent> {
public:
    explicit TcxCustomGridDetailsSiteViewInfo(TcxGridLevel* level);
    ~TcxCustomGridDetailsSiteViewInfo() override;
    // Makes the tabs: their class is a virtual answer, given once the most
    // derived constructor has run.
    void Initialize();

    TcxGridLevel* Level() const { return level_; }
    TcxCustomGridDetailsSiteTabsViewInfo* TabsViewInfo() const { return tabsViewInfo_.get(); }
    const platform::TRect& Bounds() const { return bounds_; }
    int NormalHeight() const { return normalHeight_; }
    bool FullyVisible() const { return fullyVisible_; }
    platform::TRect ClientBounds();

    virtual int CalculateHeight();
    virtual int CalculateWidth();
    virtual platform::TColor GetBackgroundColor();
    virtual void GetClientBounds(platform::TRect& r);
    virtual platform::TWinControl* GetSiteControl() = 0;
    virtual foundation::TcxCanvas* GetCanvas() = 0;
    virtual TcxCustomGridDesignController* GetDesignController() = 0;
    virtual int GetEmptyHeight() { return 100; }
    virtual int GetEmptyWidth() { return 200; }
    virtual platform::TColor GetFrameColor();
    virtual int GetFrameWidth();
    virtual bool IsFullyVisible() { return fullyVisible_; }
    virtual int GetHeight() { return height_; }
    virtual TcxCustomGridRecord* GetMasterRecord() = 0;
    virtual int GetMaxHeight() = 0;
    virtual int GetMaxNormalHeight() { return 0x7FFFFFFF; }
    virtual int GetMaxWidth() = 0;
    virtual int GetMinWidth() { return GetMaxWidth(); }
    virtual int GetNormalHeight() { return normalHeight_; }
    virtual int GetWidth() { return width_; }
    virtual TcxCustomGridDetailsSiteTabsViewInfo* CreateTabsViewInfo();
    virtual TcxCustomGridView* FindActiveGridView() = 0;
    bool HasActiveGridView();
    TcxCustomGridView* GetActiveGridView();
    virtual TcxGridLevel* GetActiveLevel() = 0;
    virtual bool GetVisible() { return true; }
    virtual void GetTabsBackgroundParams(foundation::TcxStyleParams& params);
    virtual void GetTabParams(TcxGridLevel* level, foundation::TcxStyleParams& params);
    virtual void InitTabHitTest(TcxCustomGridHitTest* hitTest) = 0;
    virtual TcxGridLevelTabsLook GetLevelTabsLook() = 0;
    void SaveCachedInfo(std::unique_ptr<TcxCustomGridDetailsSiteViewInfoCachedInfo>& info);
    void RestoreCachedInfo(std::unique_ptr<TcxCustomGridDetailsSiteViewInfoCachedInfo>& info);

    void UpdateAccelerators();
    void Calculate(int left, int top);
    virtual void ChangeActiveLevel(TcxGridLevel* level, bool focusView) = 0;
    virtual bool LevelHasData(TcxGridLevel* level) = 0;
    // `p` in the site control's coordinates.
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p);
    bool IsTabVisibleFor(TcxGridLevel* level);
    virtual bool ShowsAccelerators() { return false; }
    // The active view is the grid's focused view.
    bool ActiveViewIsFocused();
    virtual void VisibilityChanged(bool visible);
    void Paint(foundation::TcxCanvas* canvas);

protected:
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

private:
    TcxGridLevel* level_;
    std::unique_ptr<TcxCustomGridDetailsSiteTabsViewInfo> tabsViewInfo_;
    platform::TRect bounds_{};
    TcxCustomGridView* activeGridView_ = nullptr;
    bool activeGridViewFound_ = false;
    int height_ = 0;
    int width_ = 0;
    int normalHeight_ = 0;
    bool fullyVisible_ = true;
};

// The tab strip of a details site.
class TcxCustomGridDetailsSiteTabsViewInfo
    : public platform::Derive<TcxCustomGridDetailsSiteTabsViewInfo, platform::TObject> {
public:
    explicit TcxCustomGridDetailsSiteTabsViewInfo(TcxCustomGridDetailsSiteViewInfo* siteViewInfo);
    ~TcxCustomGridDetailsSiteTabsViewInfo() override;
    void Initialize();
    TcxCustomGridDetailsSiteViewInfo* SiteViewInfo() const { return siteViewInfo_; }
    TcxGridLevelTabControl* TabControl() const { return tabControl_; }
    const platform::TRect& Bounds() const { return bounds_; }
    int Height();
    int Width();

    virtual void AdjustBounds(platform::TRect& r) = 0;
    virtual int CalculateHeight();
    virtual int CalculateWidth();
    virtual void AdjustSiteHeight(int& height) { (void)height; }
    virtual void AdjustSiteWidth(int& width) { (void)width; }
    virtual platform::TColor GetBackgroundColor();
    int GetFirstTabIndex();
    void SetFirstTabIndex(int value);
    virtual bool IsVertical() = 0;
    virtual bool GetRotate() { return IsVertical(); }
    virtual int GetTabPosition() = 0;
    virtual void InitTabControl();
    virtual void AddTabs();
    void UpdateAccelerators();
    virtual void InitTabControlLayout();
    virtual void InitTabControlAppearance();
    virtual void InitTabColors();
    void Calculate(const platform::TRect& bounds);
    // Where the tab control lies within the strip's bounds: all of them here.
    virtual void GetTabControlBounds(platform::TRect& r) { r = bounds_; }
    virtual void AdjustClientBounds(platform::TRect& r) = 0;
    // `p` in the site control's coordinates.
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p);
    bool ProcessAccelerator(char16_t key);
    // A level's tab is taken out when the level goes.
    void LevelRemoved(TcxGridLevel* level);
    // The tabs as the strip shows them; a tab's bounds in the site
    // control's coordinates.
    int TabCount() const;
    std::string TabCaption(int index) const;
    TcxGridLevel* TabLevel(int index) const;
    platform::TRect TabBounds(int index) const;
    void SelectTab(int index);

private:
    TcxCustomGridDetailsSiteViewInfo* siteViewInfo_;
    TcxGridLevelTabControl* tabControl_ = nullptr;
    platform::TRect bounds_{};
    int height_ = -1;
    int width_ = -1;
};

class TcxGridDetailsSiteLeftTabsViewInfo
    : public platform::Derive<TcxGridDetailsSiteLeftTabsViewInfo, TcxCustomGridDetailsSiteTabsViewInfo> {
public:
    using Derive::Derive;
    void AdjustBounds(platform::TRect& r) override;
    bool IsVertical() override { return true; }
    int GetTabPosition() override { return 2; }
    void AdjustSiteHeight(int& height) override;
    void AdjustClientBounds(platform::TRect& r) override;
};

class TcxGridDetailsSiteTopTabsViewInfo
    : public platform::Derive<TcxGridDetailsSiteTopTabsViewInfo, TcxCustomGridDetailsSiteTabsViewInfo> {
public:
    using Derive::Derive;
    void AdjustBounds(platform::TRect& r) override;
    bool IsVertical() override { return false; }
    int GetTabPosition() override { return 0; }
    void AdjustSiteWidth(int& width) override;
    void AdjustClientBounds(platform::TRect& r) override;
};

class TcxGridDetailsSitePainter : public platform::Derive<TcxGridDetailsSitePainter, platform::TObject> {
public:
    TcxGridDetailsSitePainter(foundation::TcxCanvas* canvas, TcxCustomGridDetailsSiteViewInfo* viewInfo)
        : canvas_(canvas), viewInfo_(viewInfo) {}
    virtual void DrawBackground();
    virtual void DrawFrame();
    virtual void DrawTabs();
    virtual void Paint();

private:
    foundation::TcxCanvas* canvas_;
    TcxCustomGridDetailsSiteViewInfo* viewInfo_;
};

class TcxGridDetailsSiteTabsPainter : public platform::Derive<TcxGridDetailsSiteTabsPainter, platform::TObject> {
public:
    TcxGridDetailsSiteTabsPainter(foundation::TcxCanvas* canvas, TcxCustomGridDetailsSiteTabsViewInfo* viewInfo)
        : canvas_(canvas), viewInfo_(viewInfo) {}
    virtual void Paint();

private:
    foundation::TcxCanvas* canvas_;
    TcxCustomGridDetailsSiteTabsViewInfo* viewInfo_;
};

// The grid's own details site: the grid's canvas and size, its active level
// and view, and the tabs of its top levels.
class TcxGridTopDetailsSiteViewInfo : public platform::Derive<TcxGridTopDetailsSiteViewInfo, TcxCustomGridDetailsSiteViewInfo> {
public:
    explicit TcxGridTopDetailsSiteViewInfo(TcxCustomGrid* grid);
    TcxCustomGrid* Grid() const { return grid_; }
    platform::TWinControl* GetSiteControl() override;
    foundation::TcxCanvas* GetCanvas() override;
    TcxCustomGridDesignController* GetDesignController() override { return nullptr; }
    TcxCustomGridRecord* GetMasterRecord() override { return nullptr; }
    int GetMaxHeight() override;
    int GetMaxWidth() override;
    TcxCustomGridView* FindActiveGridView() override;
    TcxGridLevel* GetActiveLevel() override;
    void InitTabHitTest(TcxCustomGridHitTest* hitTest) override { (void)hitTest; }
    TcxGridLevelTabsLook GetLevelTabsLook() override;
    void ChangeActiveLevel(TcxGridLevel* level, bool focusView) override;
    bool LevelHasData(TcxGridLevel* level) override;
    bool ShowsAccelerators() override { return true; }

private:
    TcxCustomGrid* grid_;
};

}  // namespace grid
