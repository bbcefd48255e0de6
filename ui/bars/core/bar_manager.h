// The bar manager: the non-visual component a form carries to have menus and
// toolbars. It owns the bars, the items, the groups, the categories, the
// option objects and the fonts every bar draws with; it keeps the update
// lock under which bulk changes repaint once, chooses the painter by style,
// and answers the small questions the rest of the bars ask of it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/component.h"
#include "platform/rtl/event.h"
#include "platform/rtl/shortcut.h"
#include "platform/user/types.h"
#include "ui/bars/core/bar_types.h"

namespace platform {
class TComponentList;
class TControl;
class TCustomIniFile;
class TFiler;
class TPersistent;
class TStream;
class TMemIniFile;
class TStrings;
}  // namespace platform

namespace foundation {
class TcxEventHandlerCollection;
class TcxLookAndFeel;
class TdxThemeChangedNotificator;
using TcxLookAndFeelValues = std::uint8_t;
}  // namespace foundation

namespace bars {

class TdxBarBackgrounds;
class TdxBarImageOptions;
class TdxBarPopupMenuLinks;

// What the settings-file handlers of a manager receive.
struct TdxBarIniFileEventData {
    platform::TCustomIniFile* IniFile = nullptr;
    std::string BaseSection;
    std::string Delimiter;
    bool Registry = false;
};

// What the MDI-state handlers of a manager receive: 0 a child was
// activated, 1 deactivated, 2 its maximised state changed.
struct TdxBarMDIStateChangeEventData {
    int Change = 0;
    platform::HWND Wnd = nullptr;
};

using TdxBarEvent = platform::TEvent<void(TdxBarManager* sender, TdxBar* bar)>;
using TdxBarVisibleChangeEvent = platform::TEvent<void(TdxBarManager* sender, TdxBar* bar)>;
using TdxBarItemLinkEvent = platform::TEvent<void(TdxBarManager* sender, TdxBarItemLink* link)>;
using TdxBarMergeItemLinkEvent =
    platform::TEvent<void(TdxBarManager* sender, TdxBarItemLinks* destination, TdxBarItemLinks* source,
                          TdxBarItemLink* sourceLink, TdxBarItemMergeKind& kind, int& mergeIndex)>;
using TdxBarCanDockingEvent = platform::TEvent<void(TdxBar* bar, TdxBarDockingStyle style,
                                                    TdxDockControl* dockControl, bool& canDock)>;
using TdxBarMergeEvent = platform::TEvent<void(TdxBarManager* sender, TdxBarManager* childManager, bool addItems)>;
using TdxBarShowPopupEvent = platform::TEvent<void(TdxBarManager* sender, TdxBarItemLinks* popupItemLinks)>;
using TdxBarClickItemEvent = platform::TEvent<void(TdxBarManager* sender, TdxBarItem* clickedItem)>;
using TdxBarItemProc = void (*)(TdxBarManager* manager, TdxBarItem* item, void* data);

class TdxBarManager : public platform::Derive<TdxBarManager, platform::TComponent> {
public:
    // ---- Life cycle ----------------------------------------------------
    // Null means the application's main form. Raises EdxException when the
    // owner is not a windowed control, or when it already has a manager.
    explicit TdxBarManager(platform::TComponent* owner);
    ~TdxBarManager() override;
    void Loaded() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    // "DockControlHeights": the automatic sites' left and right widths,
    // top and bottom heights.
    void DefineProperties(platform::TFiler* filer) override;
    // While designing, the manager's items named after it follow it.
    void SetName(const std::string& name) override;

    // ---- Published properties -----------------------------------------
    bool AllowCallFromAnotherForm() const { return allowCallFromAnotherForm_; }
    void SetAllowCallFromAnotherForm(bool value) { allowCallFromAnotherForm_ = value; }
    bool AllowReset() const { return allowReset_; }
    void SetAllowReset(bool value) { allowReset_ = value; }
    bool AlwaysMerge() const { return alwaysMerge_; }
    void SetAlwaysMerge(bool value) { alwaysMerge_ = value; }
    bool AlwaysSaveText() const { return alwaysSaveText_; }
    void SetAlwaysSaveText(bool value) { alwaysSaveText_ = value; }
    bool AutoAlignBars() const { return autoAlignBars_; }
    void SetAutoAlignBars(bool value);
    bool AutoDockColor() const { return autoDockColor_; }
    void SetAutoDockColor(bool value);
    bool AutoHideEmptyBars() const { return autoHideEmptyBars_; }
    void SetAutoHideEmptyBars(bool value);
    bool Scaled() const { return scaled_; }
    void SetScaled(bool value);
    platform::TFont* Font() const { return font_.get(); }
    void SetFont(platform::TFont* value);
    TdxBarBackgrounds* Backgrounds() const { return backgrounds_.get(); }
    void SetBackgrounds(TdxBarBackgrounds* value);
    int ButtonArrowWidth() const { return buttonArrowWidth_; }
    void SetButtonArrowWidth(int value);
    bool CanCustomize() const { return canCustomize_; }
    void SetCanCustomize(bool value) { canCustomize_ = value; }
    platform::TStrings* Categories() const;
    void SetCategories(platform::TStrings* value);
    // The owner's colour while AutoDockColor is on.
    platform::TColor DockColor() const;
    void SetDockColor(platform::TColor value);
    bool IsDockColorStored() const { return !autoDockColor_; }
    bool FlatCloseButton() const { return flatCloseButton_; }
    void SetFlatCloseButton(bool value);
    platform::TBitmap* HelpButtonGlyph() const { return helpButtonGlyph_.get(); }
    void SetHelpButtonGlyph(platform::TBitmap* value);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }
    bool HideFloatingBarsWhenInactive() const { return hideFloatingBarsWhenInactive_; }
    void SetHideFloatingBarsWhenInactive(bool value);
    TdxBarImageOptions* ImageOptions() const { return imageOptions_.get(); }
    platform::TCustomImageList* DisabledImages() const;
    void SetDisabledImages(platform::TCustomImageList* value);
    platform::TCustomImageList* DisabledLargeImages() const;
    void SetDisabledLargeImages(platform::TCustomImageList* value);
    platform::TCustomImageList* HotImages() const;
    void SetHotImages(platform::TCustomImageList* value);
    platform::TCustomImageList* Images() const;
    void SetImages(platform::TCustomImageList* value);
    platform::TCustomImageList* LargeImages() const;
    void SetLargeImages(platform::TCustomImageList* value);
    platform::TColor ImageListBkColor() const;
    void SetImageListBkColor(platform::TColor value);
    bool LargeIcons() const;
    void SetLargeIcons(bool value);
    bool MakeDisabledImagesFaded() const;
    void SetMakeDisabledImagesFaded(bool value);
    bool StretchGlyphs() const;
    void SetStretchGlyphs(bool value);
    bool UseLargeImagesForLargeIcons() const;
    void SetUseLargeImagesForLargeIcons(bool value);
    const std::string& IniFileName() const { return iniFileName_; }
    void SetIniFileName(const std::string& value) { iniFileName_ = value; }
    int LargeButtonArrowWidth() const { return largeButtonArrowWidth_; }
    void SetLargeButtonArrowWidth(int value);
    foundation::TcxLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }
    void SetLookAndFeel(foundation::TcxLookAndFeel* value);
    TdxBarMenuAnimations MenuAnimations() const { return menuAnimations_; }
    void SetMenuAnimations(TdxBarMenuAnimations value);
    bool MenusShowRecentItemsFirst() const { return menusShowRecentItemsFirst_; }
    void SetMenusShowRecentItemsFirst(bool value);
    int MostRecentItemsPercents() const { return mostRecentItemsPercents_; }
    void SetMostRecentItemsPercents(int value);
    TdxBarDockingStyles NotDocking() const { return notDocking_; }
    void SetNotDocking(TdxBarDockingStyles value);
    TdxBarPopupMenuLinks* PopupMenuLinks() const { return popupMenuLinks_.get(); }
    void SetPopupMenuLinks(TdxBarPopupMenuLinks* value);
    const std::string& RegistryPath() const { return registryPath_; }
    void SetRegistryPath(const std::string& value);
    bool ShowCloseButton() const { return showCloseButton_; }
    void SetShowCloseButton(bool value);
    bool ShowFullMenusAfterDelay() const { return showFullMenusAfterDelay_; }
    void SetShowFullMenusAfterDelay(bool value);
    bool ShowHelpButton() const { return showHelpButton_; }
    void SetShowHelpButton(bool value);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    bool ShowHintForDisabledItems() const { return showHintForDisabledItems_; }
    void SetShowHintForDisabledItems(bool value) { showHintForDisabledItems_ = value; }
    bool ShowShortCutInHint() const { return showShortCutInHint_; }
    void SetShowShortCutInHint(bool value);
    bool StoreInIniFile() const { return storeInIniFile_; }
    void SetStoreInIniFile(bool value) { storeInIniFile_ = value; }
    bool StoreInRegistry() const { return storeInRegistry_; }
    void SetStoreInRegistry(bool value) { storeInRegistry_ = value; }
    TdxBarManagerStyle Style() const { return style_; }
    void SetStyle(TdxBarManagerStyle value);
    bool IsStyleStored() const { return style_ != bmsEnhanced; }
    bool SunkenBorder() const { return sunkenBorder_; }
    void SetSunkenBorder(bool value);
    bool UseF10ForMenu() const { return useF10ForMenu_; }
    void SetUseF10ForMenu(bool value) { useF10ForMenu_ = value; }
    bool UseFullReset() const { return useFullReset_; }
    void SetUseFullReset(bool value) { useFullReset_ = value; }
    bool UseSystemFont() const { return useSystemFont_; }
    void SetUseSystemFont(bool value);
    int WaitForDockingTime() const { return waitForDockingTime_; }
    void SetWaitForDockingTime(int value);

    // ---- Events ---------------------------------------------------------
    TdxBarEvent OnBarAdd;
    TdxBarEvent OnBarAfterReset;
    TdxBarEvent OnBarBeforeReset;
    TdxBarEvent OnBarClose;
    TdxBarEvent OnBarDelete;
    TdxBarEvent OnBarDockingStyleChange;
    TdxBarVisibleChangeEvent OnBarVisibleChange;
    TdxBarItemLinkEvent OnItemLinkAdd;
    TdxBarItemLinkEvent OnItemLinkChange;
    TdxBarItemLinkEvent OnItemLinkDelete;
    TdxBarMergeItemLinkEvent OnMergeItemLink;
    platform::TNotifyEvent OnCloseButtonClick;
    platform::TNotifyEvent OnHelpButtonClick;
    platform::TNotifyEvent OnHideCustomizingForm;
    platform::TNotifyEvent OnShowCustomizingForm;
    TdxBarCanDockingEvent OnDocking;
    TdxBarMergeEvent OnMenuMerge;
    TdxBarMergeEvent OnMerge;
    TdxBarShowPopupEvent OnShowCustomizingPopup;
    TdxBarShowPopupEvent OnShowToolbarsPopup;
    TdxBarClickItemEvent OnClickItem;

    // The manager's own virtual operations, in slot order.
    virtual void DoClickItem(TdxBarItem* item);
    virtual bool BarCanDock(TdxBar* bar, TdxBarDockingStyle style, TdxDockControl* dockControl);
    virtual const platform::TClassInfo* PainterClassForStyle() const;

    void DoBarAfterReset(TdxBar* bar);
    void DoBarBeforeReset(TdxBar* bar);
    void DoBarClose(TdxBar* bar);
    void DoBarDockingStyleChange(TdxBar* bar);
    void DoCloseButtonClick();
    void DoHelpButtonClick();
    void DoShowCustomizingPopup(TdxBarItemLinks* links);
    void DoShowToolbarsPopup(TdxBarItemLinks* links);
    void DoItemLinkChange(TdxBarItemLink* link);
    void DoMergeItemLink(TdxBarItemLinks* destination, TdxBarItemLinks* source, TdxBarItemLink* sourceLink,
                         TdxBarItemMergeKind& kind, int& mergeIndex);

    // ---- Update lock ----------------------------------------------------
    void BeginUpdate() { LockUpdate(true); }
    void EndUpdate(bool full = true) { UnlockUpdateEx(full, true); }
    void LockUpdate(bool suspendRedraw);
    void UnlockUpdate(bool resumeRedraw);
    void UnlockUpdateEx(bool full, bool resumeRedraw);
    bool IsUpdateLocked() const { return lockUpdate_ > 0; }
    int LockUpdateCount() const { return lockUpdate_; }
    // Calls `proc` for every item inside the update lock, unless loading or
    // being destroyed.
    void ForEachItem(TdxBarItemProc proc, void* data);
    // A submenu window changed while locked (rebuilt at the last unlock).
    void SetChangedSubMenu(TCustomdxBarControl* control) { changedSubMenu_ = control; }
    TCustomdxBarControl* ChangedSubMenu() const { return changedSubMenu_; }

    // ---- Hints ----------------------------------------------------------
    void ActivateHint(bool show, const std::string& hint, platform::TObject* hintObject);
    void HideHint() { ActivateHint(false, std::string(), nullptr); }
    platform::TObject* HintObject() const { return hintObject_; }
    const std::string& HintText() const { return hintText_; }

    // ---- Queries --------------------------------------------------------
    bool IsDesigning() const { return HasState(platform::csDesigning); }
    bool IsLoading() const { return HasState(platform::csLoading); }
    bool IsDestroying() const { return HasState(platform::csDestroying) || destroying_; }
    bool IsCustomizing() const { return isCustomizing_; }
    bool IsCustomizingOrDesigning() const { return isCustomizing_ || IsDesigning(); }
    bool IsLoadingOrFinishingLoad() const { return IsLoading() || HasInternalState(isFinishingLoad); }
    bool IsPlacingLoadedBars() const { return HasInternalState(isPlacingLoadedBars); }
    bool IsRestoringBars() const { return HasInternalState(isRestoringBars); }
    bool IsCapturingSavedLayout() const { return HasInternalState(isCapturingSavedLayout); }
    bool IsRecreatingWindows() const { return HasInternalState(isRecreatingWindows); }
    bool IsOwnerWindowCreating() const { return HasInternalState(isOwnerWindowCreating); }
    bool HasFocusedBarControl() const { return focusedBarControl_ != nullptr; }
    bool IsDesignerModifiedUnlocked() const { return designerModifiedLock_ == 0; }
    bool IsModified() const { return modified_; }
    void ClearModified() { modified_ = false; }

    int ItemCount() const;
    TdxBarItem* Items(int index) const;
    int GroupCount() const;
    TdxBarGroup* Groups(int index) const;
    int DockControlCount() const { return static_cast<int>(dockControls_.size()); }
    TdxDockControl* DockControls(int index) const;
    int BarRestoringCount() const { return barRestoring_ ? static_cast<int>(barRestoring_->size()) : 0; }
    TdxBar* BarRestoring(int index) const;
    TdxBar* BarByName(const std::string& name) const;
    TdxBar* BarByCaption(const std::string& caption) const;

    bool IsDragging() const;
    TdxBarItem* DraggingItem() const;
    TdxBarItemLink* DraggingItemLink() const;
    void SetDraggingItem(TdxBarItem* item);
    void SetDraggingItemLink(TdxBarItemLink* link);

    bool IsFlatStyle() const { return style_ == bmsFlat; }
    int GlyphSize() const;
    TdxBarPainter* DefaultPainter() const { return painter_; }
    const platform::TClassInfo* DefaultPainterClass() const;
    platform::TCustomForm* MainForm() const;
    platform::TCustomForm* MainOrMDIChildForm() const;
    platform::TCustomForm* AnyForm() const;
    TCustomdxBarControl* MainMenuBarControl() const;
    TdxBar* MainMenuBar() const { return mainMenuBar_; }
    void SetMainMenuBar(TdxBar* bar) { mainMenuBar_ = bar; }
    TdxBarManager* ParentBarManager() const;
    TdxBarItemVisible CategoryItemsVisible(int index) const;
    bool CategoryVisible(int index) const;
    TdxBarItemLink* SelectedLinkOfThisManager() const;

    // Calls the handlers with the manager and the file, section and
    // delimiter of the storage.
    void NotifyIniFileHandlers(foundation::TcxEventHandlerCollection* handlers, platform::TCustomIniFile* iniFile,
                               const std::string& baseSection, bool registry);
    foundation::TcxEventHandlerCollection* ReadIniFileHandlers() const { return readIniFileHandlers_.get(); }
    foundation::TcxEventHandlerCollection* WriteIniFileHandlers() const { return writeIniFileHandlers_.get(); }
    foundation::TcxEventHandlerCollection* MDIStateChangedHandlers() const { return mdiStateHandlers_.get(); }
    foundation::TcxEventHandlerCollection* SystemFontChangedHandlers() const { return systemFontHandlers_.get(); }

    // ---- Category visibility and selection -----------------------------
    void SetCategoryItemsVisible(int index, TdxBarItemVisible value);
    void SetCategoryVisible(int index, bool value);
    void SetSelectedItem(TdxBarItemControl* control);
    void AssignSelectedItem(TdxBarItemControl* control) { selectedItem_ = control; }
    TdxBarItemControl* SelectedItem() const { return selectedItem_; }
    TCustomdxBarControl* FocusedBarControl() const { return focusedBarControl_; }
    void SetFocusedBarControl(TCustomdxBarControl* control) { focusedBarControl_ = control; }

    // ---- Fonts and colours ---------------------------------------------
    platform::TFont* EditFont() const { return editFont_.get(); }
    platform::TFont* CaptionFont() const { return captionFont_.get(); }
    // Applies the system menu font: the whole font with UseSystemFont,
    // otherwise only its height when Scaled.
    void UpdateSystemFont();
    platform::TColor FlatToolbarBorderColor() const;
    platform::TColor FlatToolbarFaceColor() const;
    platform::TColor FlatToolbarMixColor1() const;
    platform::TColor FlatToolbarMixColor2() const;
    platform::TColor FlatToolbarMixColor3() const;
    platform::TColor LightColor(int p1, int p2, int p3) const;

    // ---- Designer notification -----------------------------------------
    void DesignerModified();
    void LockDesignerModified(bool lock, bool notify = true);

    // ---- Bars, items, groups and categories ---------------------------
    // Made and freed with the manager (bar_manager_definitions.cpp); the
    // bar collection, item list, group list and categories live here.
    TdxBars* Bars() const { return bars_; }
    TdxBarComponentList* ItemList() const { return itemList_; }
    TdxBarComponentList* GroupList() const { return groupList_; }
    TdxBarManagerCategories* CategoryList() const { return categories_; }
    platform::TComponentList* InternalItems() const { return internalItems_.get(); }
    platform::TComponentList* OwnedObjects() const { return ownedObjects_.get(); }
    // Takes a component out of the item list without freeing it (nothing
    // when it is not there).
    void ExtractItem(platform::TComponent* item);
    // The items of a category in item-list order (all of them while
    // designing, otherwise those a user may see).
    void ItemsOfCategory(int index, std::vector<TdxBarItem*>& list) const;
    void VisibleItemsOfCategory(int index, std::vector<TdxBarItem*>& list) const;

    // ---- Names, categories and the order of the items -------------------
    // (bar_manager_names.cpp)
    // `base` followed by the smallest number from 1 that no bar has as its
    // caption (exactly) or its name.
    std::string UniqueBarCaption(const std::string& base) const;
    std::string UniqueBarName(const std::string& base) const;
    // The item's class name without its first letter followed by the
    // smallest number from 1 that no item of the manager has as its name
    // (any case).
    std::string UniqueItemName(const platform::TComponent* item) const;
    // While designing `n` itself; otherwise the index of the n-th visible
    // category, -1 when there is none.
    int VisibleCategoryIndex(int n) const;
    // Moves an item in the item list; the designer is told.
    void MoveItem(int from, int to);
    // The items ordered by category, keeping the order within each.
    void SortItemsByCategory();
    // A new toolbar ("Custom 1", "Custom 2", ...) docked at the top, on a
    // row of its own, or the main menu on row 0; shown. With `askName` the
    // user names it first, and Cancel makes none.
    TdxBar* AddNewBar(bool asMainMenu, bool askName);
    // The bar's caption through the name dialog.
    void RenameBar(TdxBar* bar);
    // Asks first and resets the usage data on Yes.
    void ResetUsageDataWithConfirmation();
    // Loaded: the links read with the form find their items by name (the
    // items are sorted by category while designing); while designing, links
    // that found none are offered for deletion (Cancel aborts the loading).
    void ResolveLoadedLinks();
    void CheckBrokenLinks();
    // Bars, then the items that have a category, then the groups, each as
    // owned by `root`; the manager's owner owns them all.
    void GetChildren(const std::function<void(platform::TComponent*)>& proc, platform::TComponent* root) override;
    platform::TComponent* GetChildOwner() override { return Owner(); }
    // An item's place in the item list and a group's in the groups come
    // after the bars (and the items).
    void SetChildOrder(platform::TComponent* child, int order) override;

    // ---- Popup menus and dock controls --------------------------------
    int PopupMenuCount() const;
    // The manager's popup menus (TdxBarPopupMenu components).
    platform::TComponent* PopupMenus(int index) const;
    void AddPopupMenu(platform::TComponent* menu);
    void RemovePopupMenu(platform::TComponent* menu);
    void AddDockControl(TdxDockControl* control);
    // Bars shown in the control are hidden, and no bar keeps it.
    void RemoveDockControl(TdxDockControl* control);

    // ---- Restore list ---------------------------------------------------
    void BeginRestoreList();
    void AddToRestoreList(TdxBar* bar);
    void RemoveFromRestoreList(TdxBar* bar);
    int RestoreListIndex(TdxBar* bar) const;

    // ---- Customizing ----------------------------------------------------
    void SetCustomizing(bool value);

    // ---- Style and painter ---------------------------------------------
    TdxBarRealStyle RealStyle() const;
    TdxBarManagerStyle RealStyleForStore() const;
    bool HasRecentItemsStyle() const { return RealStyleForStore() != bmsStandard; }
    bool ShowsRecentItemsFirst() const { return HasRecentItemsStyle() && menusShowRecentItemsFirst_; }
    bool IsThemeAvailable() const { return themeAvailable_; }
    bool IsChangingStyle() const { return changingStyle_; }
    void RecreatePainter();
    void StyleChanged();
    // The system colours changed: colour depth, dithered brush, brushes and
    // the Office 11 colours are made again, everything is refreshed and the
    // floating bars redo their shadows.
    void SystemColorsChanged();
    void SyncLookAndFeel(foundation::TcxLookAndFeel* target) const;
    void CreateBrushes();
    void FreeBrushes();
    // Solid flat-style brushes: border, face, pressed, pressed-selected,
    // selected; and the themed toolbar brush (only with themes).
    platform::HBRUSH FlatBrush(int index) const { return flatBrushes_[index]; }
    platform::HBRUSH ThemedToolbarBrush() const { return themedBrush_; }
    // The use count at which an item counts as recently used.
    int RecentUseCount() const { return recentUseCount_; }
    void CalcRecentUseCount();
    // Refreshes every dock control and bar window.
    void RefreshAll();

    // ---- Bars, their layout and the design questions they ask ----------
    // (bar_manager_bars.cpp, ui/bars/layout/bar_layout.cpp; kept apart so
    // that the two sides of the manager change without meeting)
    // Loaded: the bars read with the form take their dock controls, sides
    // and visibility; the initial layout is saved and a stored one read.
    void PlaceLoadedBars();
    // Writes the layout into the saved initial layout.
    void SaveInitialLayout();
    // The usage data of every item and bar link as the form gave it.
    void ResetUsageData();
    // Shows the bars of the restore list that wait for `dockControl`, or,
    // for none, those whose real dock control is missing or has a window.
    void ShowWaitingBars(TdxDockControl* dockControl);
    // The first bar section of the saved initial layout with this caption,
    // -1 when none.
    int BarIndexInSavedState(const std::string& caption);
    // Reads bar `index` of the saved initial layout back into `bar`.
    void ResetBarFromSavedLayout(TdxBar* bar, int index);
    // Whether an attached form designer lets the component go (always
    // without one).
    bool CanDeleteComponent(platform::TComponent* component);
    int DesignerSelectionState(platform::TPersistent* object);
    void DesignerSelect(platform::TPersistent* object, int operation);
    platform::TMemIniFile* SavedLayout() const { return savedLayout_.get(); }
    // The layout in a settings file, the registry or a stream.
    std::string LayoutPrefix() const;
    void ReadLayout(platform::TCustomIniFile& file, const std::string& prefix, bool registry);
    void WriteLayout(platform::TCustomIniFile& file, const std::string& prefix, bool registry);
    void LoadLayoutFromIni(const std::string& fileName);
    void SaveLayoutToIni(const std::string& fileName);
    void LoadLayoutFromRegistry(const std::string& path);
    void SaveLayoutToRegistry(const std::string& path);
    // A stream that the text form of the layout is read from and written
    // to instead of IniFileName.
    platform::TStream* LayoutStream() const { return layoutStream_; }
    void SetLayoutStream(platform::TStream* stream) { layoutStream_ = stream; }

private:
    platform::TStream* layoutStream_ = nullptr;

public:
    // ---- The owner's messages, activation, shortcuts and MDI state ------
    // (ui/bars/manager/: they follow the owner form's message flow)
    // A message the owner's window (or a window inside it) receives, before
    // its window procedure.
    void HandleOwnerMessage(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                            platform::LPARAM lParam);
    // Whether `HandleOwnerMessage` does anything with a message: the hook
    // looks no manager up for the others, asked of every message sent.
    static bool ActsOnOwnerMessage(platform::UINT message);
    // The watched messages go on to every live manager but `except` whose
    // owner lies inside the window and that has a main form.
    static void OwnerWindowHook(TdxBarManager* except, platform::HWND window, platform::UINT message,
                                platform::WPARAM wParam, platform::LPARAM lParam);
    void SetMainFormActive(bool active, bool forced = false, platform::HWND other = nullptr);
    bool MainFormActive() const { return mainFormActive_; }
    void ApplicationActivated(bool activated);
    void OwnerCancelMode();

    // ---- Focus around in-place editing ----------------------------------
    // While the bars move the focus themselves, an in-place edit neither
    // remembers the focused window when it starts nor gives the focus back
    // when it ends.
    void LockFocusChanges() { ++focusChangeLock_; }
    void UnlockFocusChanges() {
        if (focusChangeLock_ > 0) --focusChangeLock_;
    }
    bool IsFocusChangeLocked() const { return focusChangeLock_ > 0; }
    // The window system is moving the focus (the owner's activation or the
    // application's is being applied, or cancel mode runs): an edit that
    // ends leaves the focus where the system puts it.
    bool InSpecialFocusState() const { return applyingFormActivity_ || deactivatingApplication_ || inCancelMode_; }
    // The window that had the focus when in-place editing began.
    platform::HWND FocusBeforeEditing() const { return focusBeforeEditing_; }
    void SetFocusBeforeEditing(platform::HWND window) { focusBeforeEditing_ = window; }
    // Floating bars that left the work area of the owner's monitor move
    // back inside.
    void KeepFloatingBarsOnScreen();
    // F1 (WM_HELP for a window): the help topic of the selected item of the
    // active bar windows, or of the item under the mouse on a bar window,
    // else of the control asked about.
    void OwnerHelp(platform::HWND window, platform::POINT mousePos);
    // Shows the item's topic, else the control's, through the application;
    // closes the active bar window first. Nothing for topic 0.
    void ShowHelpFor(TdxBarItemControl* itemControl, platform::TControl* control);
    // The owner is visible and no window up to the top one is minimised.
    bool IsOwnerShown() const;
    bool AnotherManagerCustomizing() const;
    // Runs the item of the shortcut: the focused control's popup menu
    // links, the managers from the owner window up, then the others of the
    // main form, each once; whether one ran.
    bool HandleShortCut(platform::TShortCut shortCut);
    // Whether an item reachable from the manager's bars has the shortcut:
    // a map rebuilt after a change, so that a key nobody answers walks no
    // links.
    bool MayHandleShortCut(platform::TShortCut shortCut);
    // The first link whose caption has the key as its accelerator, asking
    // the managers in the same order.
    TdxBarItemLink* FindShortCutLink(std::uint16_t key, unsigned shift);
    // After every message of the main form's MDI client: merging, the
    // system-menu item and the handlers follow the active child.
    void CheckMDIState();
    // 0 a child was activated, 1 deactivated, 2 its maximised state changed.
    void MDIStateChanged(int kind, platform::HWND child);
    bool MDIMaximized() const { return mdiMaximized_; }

private:
    void OwnerActivated(int state, bool minimised, platform::HWND other);
    void ApplyFormActivity(bool active, bool forced, platform::HWND other);
    void SaveLayoutOnDestroy();
    void AddSystemMenuItem(platform::HWND child);
    void FreeInternalItems();
    void MergeChildMenu(int kind, platform::HWND child);

    bool mainFormActive_ = false;
    bool inCancelMode_ = false;
    bool applyingFormActivity_ = false;
    bool deactivatingApplication_ = false;
    int focusChangeLock_ = 0;
    platform::HWND focusBeforeEditing_ = nullptr;
    bool deactivatedWhileDisabled_ = false;
    bool mdiMaximized_ = false;
    platform::HWND lastActiveMDIChild_ = nullptr;

public:

private:
    enum TInternalState : unsigned {
        isFinishingLoad = 1u << 0,
        isPlacingLoadedBars = 1u << 1,
        isUnderConstruction = 1u << 2,
        isRestoringBars = 1u << 3,
        isCapturingSavedLayout = 1u << 4,
        isRecreatingWindows = 1u << 5,
        isOwnerWindowCreating = 1u << 6,
    };
    bool HasInternalState(unsigned bits) const { return (internalState_ & bits) != 0; }

    void CreateSubObjects();
    void FreeSubObjects();

    // ---- Bars, items, groups and categories: bar_manager_definitions.cpp
    // Made in the constructor's order: internal items, item list and
    // categories; later the bar collection; later the group list.
    void CreateItemLists();
    void CreateBarCollection();
    void CreateGroupList();
    // Freed in the destructor: bars first, then items (internal ones first)
    // and groups, and the categories last.
    void FreeBarCollection();
    void FreeItemsAndGroups();
    void FreeCategories();
    // The per-category data (created when asked), none for a bad index.
    TdxBarCategoryData* CategoryData(int index, bool create) const;
    int CategoryCount() const;
    // The category index of an item (-1 for none).
    int ItemCategory(TdxBarItem* item) const;
    TdxBarItemVisible ItemVisible(TdxBarItem* item) const;
    void SetItemVisible(TdxBarItem* item, TdxBarItemVisible value);
    int BarCount() const;
    TdxBar* BarAt(int index) const;
    bool BarVisible(TdxBar* bar) const;
    void SetBarVisible(TdxBar* bar, bool value);
    // The mark of a bar hidden because its category's items went away.
    bool BarHiddenWhenEmpty(TdxBar* bar) const;
    void SetBarHiddenWhenEmpty(TdxBar* bar, bool value);
    // -----------------------------------------------------------------

    void FontChanged(platform::TObject* sender);
    void HelpButtonGlyphChanged(platform::TObject* sender);
    void LookAndFeelChanged(foundation::TcxLookAndFeel* sender, foundation::TcxLookAndFeelValues values);
    void ImageOptionsChanged(platform::TObject* sender);
    void LargeIconsChanged(platform::TObject* sender);
    void ImageListChanged(TdxBarImageKind kind);
    void ApplyPendingChanges(bool full);
    void SetRedrawOfDockControls(bool redraw);
    void RefreshDockControlsColor();
    void RefreshMainMenuBarControl();
    void ModifiedWithOptions();
    void FreePainter();

    // Life cycle and internal states.
    unsigned internalState_ = 0;
    bool destroying_ = false;
    bool registered_ = false;

    // Published fields.
    bool allowCallFromAnotherForm_ = false;
    bool allowReset_ = true;
    bool alwaysMerge_ = false;
    bool alwaysSaveText_ = false;
    bool autoAlignBars_ = false;
    bool autoDockColor_ = true;
    bool autoHideEmptyBars_ = false;
    bool scaled_ = true;
    int buttonArrowWidth_ = 11;
    bool canCustomize_ = true;
    platform::TColor dockColor_ = platform::clBtnFace;
    bool flatCloseButton_ = false;
    int helpContext_ = 0;
    bool hideFloatingBarsWhenInactive_ = true;
    std::string iniFileName_;
    int largeButtonArrowWidth_ = 13;
    TdxBarMenuAnimations menuAnimations_ = maNone;
    bool menusShowRecentItemsFirst_ = true;
    int mostRecentItemsPercents_ = 95;
    TdxBarDockingStyles notDocking_ = 0;
    std::string registryPath_;
    bool showCloseButton_ = false;
    bool showFullMenusAfterDelay_ = true;
    bool showHelpButton_ = false;
    bool showHint_ = true;
    bool showHintForDisabledItems_ = true;
    bool showShortCutInHint_ = false;
    bool storeInIniFile_ = false;
    bool storeInRegistry_ = false;
    TdxBarManagerStyle style_ = bmsEnhanced;
    bool sunkenBorder_ = false;
    bool useF10ForMenu_ = true;
    bool useFullReset_ = false;
    bool useSystemFont_ = false;
    int waitForDockingTime_ = 21;

    // Owned sub-objects, in creation order.
    std::unique_ptr<TdxBarBackgrounds> backgrounds_;
    std::unique_ptr<foundation::TcxLookAndFeel> lookAndFeel_;
    std::unique_ptr<platform::TComponentList> internalItems_;
    TdxBarComponentList* itemList_ = nullptr;
    TdxBarManagerCategories* categories_ = nullptr;
    std::vector<TdxDockControl*> dockControls_;
    std::unique_ptr<platform::TComponentList> popupMenus_;
    TdxBars* bars_ = nullptr;
    std::unique_ptr<foundation::TcxEventHandlerCollection> readIniFileHandlers_;
    std::unique_ptr<foundation::TcxEventHandlerCollection> writeIniFileHandlers_;
    std::unique_ptr<foundation::TcxEventHandlerCollection> mdiStateHandlers_;
    std::unique_ptr<foundation::TcxEventHandlerCollection> systemFontHandlers_;
    std::unique_ptr<platform::TFont> captionFont_;
    std::unique_ptr<platform::TFont> editFont_;
    // The sorted shortcuts of the items the bars reach, and the count of
    // changes they were taken at.
    std::vector<platform::TShortCut> shortCutMap_;
    unsigned shortCutMapGeneration_ = ~0u;
    std::unique_ptr<platform::TFont> font_;
    TdxBarComponentList* groupList_ = nullptr;
    std::unique_ptr<platform::TComponentList> ownedObjects_;
    std::unique_ptr<platform::TBitmap> helpButtonGlyph_;
    std::unique_ptr<foundation::TdxThemeChangedNotificator> themeListener_;
    std::unique_ptr<TdxBarPopupMenuLinks> popupMenuLinks_;
    std::unique_ptr<TdxBarImageOptions> imageOptions_;
    std::unique_ptr<platform::TMemIniFile> savedLayout_;
    std::unique_ptr<std::vector<TdxBar*>> barRestoring_;

    // Unpublished state.
    TdxBarItemControl* selectedItem_ = nullptr;
    TCustomdxBarControl* focusedBarControl_ = nullptr;
    TCustomdxBarControl* changedSubMenu_ = nullptr;
    TdxBar* mainMenuBar_ = nullptr;
    bool isCustomizing_ = false;
    // The drag state while customizing (the drag loop itself lives with the
    // customizing pieces).
    TdxBarItem* draggingItem_ = nullptr;
    TdxBarItemLink* draggingItemLink_ = nullptr;
    int lockUpdate_ = 0;
    int designerModifiedLock_ = 0;
    bool designerModifiedPending_ = false;
    bool modified_ = false;
    bool internalFontChange_ = false;
    bool changingStyle_ = false;
    int recentUseCount_ = 0;
    bool themeAvailable_ = false;
    TdxBarPainter* painter_ = nullptr;
    const platform::TClassInfo* painterClass_ = nullptr;
    void (*painterRelease_)(TdxBarPainter*) = nullptr;
    platform::HBRUSH flatBrushes_[5] = {};
    platform::HBRUSH themedBrush_ = nullptr;
    bool office11ColorsUser_ = false;
    platform::TObject* hintObject_ = nullptr;
    std::string hintText_;

    friend class TdxBarManagerAccess;
};

}  // namespace bars
