// The tab control: a custom-drawn strip of tabs on one scrolling line or in
// balanced rows, with navigator buttons, keyboard and mouse selection and
// change events. All drawing and metrics are its painter's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/controls/tabs/tab_image_list.h"
#include "ui/controls/tabs/tab_painter.h"
#include "ui/controls/tabs/tab_slants.h"
#include "ui/controls/tabs/tab_types.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/foundation/controls/control.h"

namespace foundation {
class TcxTimer;
}
namespace platform {
class TCustomImageList;
}

namespace controls {

class TcxPCGoDialog;

using TcxTabChangingEvent = std::function<void(platform::TObject* sender, bool& allowChange)>;
using TcxPCCanCloseEvent = std::function<void(platform::TObject* sender, bool& canClose)>;
using TcxGetTabImageEvent = std::function<void(platform::TObject* sender, int tabIndex, int& imageIndex)>;
// A handler that clears defaultDraw has drawn the tab itself.
using TcxDrawTabEvent = std::function<void(TcxCustomTabControl* control, TcxTab* tab, bool& defaultDraw)>;
using TcxDrawTabExEvent = std::function<void(TcxCustomTabControl* control, TcxTab* tab, platform::TFont* font)>;

class TcxCustomTabControl : public platform::Derive<TcxCustomTabControl, foundation::TcxControl> {
public:
    explicit TcxCustomTabControl(platform::TComponent* owner);
    ~TcxCustomTabControl() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomTabControl>& map);

    TcxTabs* Tabs() const { return tabs_.get(); }
    int TabIndex() const { return tabIndex_; }
    virtual void SetTabIndex(int value);
    TcxPCCustomPainter* TabPainter() const { return painter_.get(); }
    TcxVisibleTabList* VisibleTabList() const { return visibleTabs_.get(); }

    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool value);
    bool Rotate() const { return rotate_; }
    void SetRotate(bool value);
    TcxTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TcxTabPosition value);
    TcxPCOptions Options() const { return options_; }
    void SetOptions(TcxPCOptions value);
    bool RaggedRight() const { return raggedRight_; }
    void SetRaggedRight(bool value);
    bool ScrollOpposite() const { return scrollOpposite_; }
    void SetScrollOpposite(bool value);
    bool HideTabs() const { return hideTabs_; }
    void SetHideTabs(bool value);
    bool ShowFrame() const { return showFrame_; }
    void SetShowFrame(bool value);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value);
    bool Focusable() const { return focusable_; }
    void SetFocusable(bool value) { focusable_ = value; }
    bool CanFocus() override { return focusable_ && TcxControl::CanFocus(); }
    // The hot tab and button from the pointer's place.
    void UpdateHotTrack();
    // Selects the first visible, enabled tab with the accelerator.
    bool SelectByAccelerator(char16_t key);
    TcxPCNavigatorPosition NavigatorPosition() const { return navigatorPosition_; }
    void SetNavigatorPosition(TcxPCNavigatorPosition value);
    // Read by painters; set by the grid's level tabs.
    bool TabsApart() const { return tabsApart_; }
    void SetTabsApart(bool value);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value) { multiSelect_ = value; }
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool value);
    std::int16_t TabWidth() const { return tabWidth_; }
    void SetTabWidth(std::int16_t value);
    std::int16_t TabHeight() const { return tabHeight_; }
    void SetTabHeight(std::int16_t value);
    int MaxRotatedTabWidth() const { return maxRotatedTabWidth_; }
    void SetMaxRotatedTabWidth(int value);
    platform::TCustomImageList* Images() const { return imageList_->BaseImages(); }
    void SetImages(platform::TCustomImageList* list) { imageList_->SetBaseImages(list); }
    TcxPCImageList* ImageList() const { return imageList_.get(); }
    // The tab's image index through OnGetImageIndex; -1 unless the images
    // hold it.
    int GetTabImageIndex(int tabIndex);
    int ImageBorder() const { return imageBorder_; }
    void SetImageBorder(int value);
    platform::TAlignment RotatedCaptionAlignment() const { return rotatedCaptionAlignment_; }
    void SetRotatedCaptionAlignment(platform::TAlignment value);
    // The caption width of the widest rotated tab.
    int WidestRotatedCaption() const { return widestRotatedCaption_; }
    TcxTabSlants* TabSlants() const { return tabSlants_.get(); }
    TcxPCStyleID Style() const { return style_; }
    void SetStyle(TcxPCStyleID value);

    // Layout results read by the painters and the tabs.
    int RowCount() const { return rowCount_; }
    int NearRowCount() const { return nearRowCount_; }
    int RowThickness() const { return rowThickness_; }
    int FirstShown() const { return firstShown_; }
    int LastShown() const { return lastShown_; }
    bool AllTabsFit() const { return allFit_; }
    int MainTab() const { return mainTab_; }
    int HotTab() const { return hotTab_; }
    int PressedTab() const { return pressedTab_; }
    int FocusedTab() const { return focusedTab_; }
    const platform::TRect& FarRowsRect() const { return farRowsRect_; }
    const platform::TRect& NearRowsRect() const { return nearRowsRect_; }
    const TcxPCFrameInfo& FrameInfo() const { return frameInfo_; }
    TcxPCFrameInfo& FrameInfoForPainter() { return frameInfo_; }
    TcxPCNavigatorButtons VisibleNavigatorButtons() const { return shownButtons_; }
    TcxPCNavigatorButtonState NavigatorButtonState(TcxPCNavigatorButton b) const { return buttonStates_[b]; }
    bool IsReverseOrder() const;
    bool TabTextIsVertical() const;

    void RequestLayout();
    void CalculateLayout();
    void MakeTabShown(int visibleIndex);
    int VisibleTabAtPoint(int x, int y);
    int TabIndexAtPoint(int x, int y);
    bool CanSelectTab(int tabIndex);
    // Closes the tab shown as current, when CanCloseTab agrees.
    void CloseMainTab();
    // The page background (the painter's client area) painted into a DC.
    void PaintBackgroundOnDC(platform::HDC dc);

    // Navigator buttons: press and release, as the mouse does them.
    void PressNavigatorButton(TcxPCNavigatorButton button);
    void ReleaseNavigatorButton();
    TcxPCGoDialog* GoDialog() const { return goDialog_; }
    bool GoDialogOpen() const { return goDialogOpen_; }
    // Fills and pops up the go-to-tab menu; closes it with no tab chosen
    // when the menu has closed.
    virtual void ShowGoDialog();
    // The keyboard move of HandleNavigationKey; true when consumed.
    bool HandleNavigationKey(std::uint16_t key, platform::TShiftState shift);

    platform::TNotifyEvent OnChange;
    TcxTabChangingEvent OnChanging;
    TcxPCCanCloseEvent OnCanClose;
    TcxGetTabImageEvent OnGetImageIndex;
    TcxDrawTabEvent OnDrawTab;
    TcxDrawTabExEvent OnDrawTabEx;

    // The control's font in the painter's text colour for the tab, then as
    // OnDrawTabEx leaves it.
    virtual void PrepareTabFont(TcxTab* tab, foundation::TcxCanvas* canvas);

protected:
    virtual bool CanCloseTab();
    virtual void CloseTab(int tabIndex);
    virtual bool InvisibleTabMeansNoTab() { return false; }
    virtual void TabClick(int visibleIndex);
    // Called by the painter after each tab is drawn, with the rectangles of
    // its image and caption.
    virtual void AfterDrawTab(foundation::TcxCanvas* canvas, TcxTab* tab, const platform::TRect& imageRect,
                              const platform::TRect& textRect) {
        (void)canvas, (void)tab, (void)imageRect, (void)textRect;
    }
    virtual void ImagesChanged() { RequestLayout(); }
    void GoDialogTabChosen(int tabIndex) { CloseGoDialog(tabIndex); }
    void CloseGoDialog(int tabIndex);
    virtual bool CanChange(int newIndex);
    // What follows a change of TabIndex; the page control moves its pages.
    virtual void TabIndexChanged() { FireChange(); }
    void FireChange();
    void LockChangeNotifications() { ++lockChangeCount_; }
    void UnlockChangeNotifications() { --lockChangeCount_; }
    bool ChangeNotificationsLocked() const { return lockChangeCount_ > 0; }
    void ClearCurrentTab() { tabIndex_ = -1, mainTab_ = -1; }
    void Paint() override;
    void Resize() override;
    void FocusChanged() override;
    // Stores "ClientRectBottom", "ClientRectLeft", "ClientRectRight" and
    // "ClientRectTop" from the display rectangle; read back, they give the
    // children's area while the control loads.
    void DefineProperties(platform::TFiler* filer) override;
    void ChangeScale(int multiplier, int divider) override;
    void Loaded() override;
    void LookAndFeelChangedHook(foundation::TcxLookAndFeel* sender, unsigned char changed) override;
    // Children align to the page area inside the frame and the tabs.
    void AdjustClientRect(platform::TRect& rect) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;

private:
    friend class TcxTab;
    friend class TcxTabs;
    friend class TcxPCCustomPainter;
    void CMDialogChar(platform::TMessage& m);
    void CMDialogKey(platform::TMessage& m);
    void WMEraseBkgnd(platform::TMessage& m);
    void CMFontChanged(platform::TMessage& m);
    void CMEnabledChanged(platform::TMessage& m);
    void CMMouseLeave(platform::TMessage& m);
    void SetHotTab(int visibleIndex);
    void ApplyStyle(TcxPCStyleID id);
    void UpdateMainTab();
    void SetMainTab(int visibleIndex);
    void ClipTabIndexes();
    // Layout steps (tab_layout.cpp).
    void CalculateTabNormalSizes();
    void PrepareFrame(TcxPCNavigatorButtons buttons);
    TcxPCNavigatorButtons ButtonsFor(bool allFit) const;
    void PlaceLine(int first, int last, bool placeAll);
    void CalculateSingleLine();
    void DistributeRows();
    void PlaceRows();
    void CalculateRowThickness();
    void ArrangeRows();
    void CalculateRowPositions();
    int AlongSpacing() const;
    int AcrossSpacing() const;
    void UpdateNavigatorButtons();
    void ScrollBy(int delta);
    void ScrollTimerTick(platform::TObject* sender);

    void UpdateImageRotation();

    std::unique_ptr<TcxVisibleTabList> visibleTabs_;
    std::unique_ptr<TcxTabSlants> tabSlants_;
    std::unique_ptr<TcxPCImageList> imageList_;
    std::unique_ptr<TcxTabs> tabs_;
    std::unique_ptr<TcxPCCustomPainter> painter_;
    std::unique_ptr<foundation::TcxTimer> scrollTimer_;
    int lockChangeCount_ = 0;
    platform::TRect farRowsRect_{}, nearRowsRect_{};
    int firstShown_ = -1, lastShown_ = -1;
    bool hideTabs_ = false, hotTrack_ = false, focusable_ = true;
    TcxPCNavigatorButtons hotButtons_ = 0;
    int hotTab_ = -1;
    int imageBorder_ = 0;
    bool tabsApart_ = false;
    TcxPCNavigatorPosition navigatorPosition_ = npRightTop;
    platform::TAlignment rotatedCaptionAlignment_ = platform::taCenter;
    bool allFit_ = false;
    int mainTab_ = -1;
    int maxRotatedTabWidth_ = 0, widestRotatedCaption_ = 0;
    bool multiLine_ = false, multiSelect_ = false, ownerDraw_ = false;
    TcxPCOptions options_ = kDefaultPCOptions;
    bool raggedRight_ = false, rotate_ = false;
    int rowCount_ = 0, rowThickness_ = 0;
    bool scrollOpposite_ = false, showFrame_ = false;
    TcxPCStyleID style_ = 0;
    int tabIndex_ = -1;
    TcxTabPosition tabPosition_ = tpTop;
    std::int16_t tabWidth_ = 0, tabHeight_ = 0;
    TcxPCFrameInfo frameInfo_;
    platform::TRect storedClientRect_{};
    bool storedTopRead_ = false;
    int nearRowCount_ = 0;
    int focusedTab_ = -1;
    bool layingOut_ = false;
    int pressedTab_ = -1, mouseDownTab_ = -1;
    TcxPCNavigatorButtons shownButtons_ = 0, pressedButtons_ = 0;
    TcxPCNavigatorButtonState buttonStates_[4] = {};
    TcxPCGoDialog* goDialog_ = nullptr;  // owned as a component
    bool goDialogOpen_ = false;
    bool ignoreNextGoPress_ = false;
};

class TcxTabControl : public platform::Derive<TcxTabControl, TcxCustomTabControl> {
public:
    using Derive::Derive;
};

}  // namespace controls
