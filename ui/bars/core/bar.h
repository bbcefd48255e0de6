// A bar (toolbar, menu bar or status bar) of a bar manager and the manager's
// collection of bars. The bar keeps its docking state, positions, row,
// visibility, appearance options and item links whether or not it is shown;
// its window exists only while it is visible and writes its position back
// into the bar before it goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "ui/bars/core/bar_types.h"
#include "ui/foundation/core/component_collection.h"

namespace platform {
class TBitmap;
class TCustomIniFile;
class TFont;
}  // namespace platform

namespace bars {

class TdxDockRow;
class TdxBarCaptionButtons;
struct TdxBarMergeData;

enum TdxBarBorderStyle : std::uint8_t { bbsNone, bbsSingle };

// Every docking style.
constexpr TdxBarDockingStyles AllDockingStyles = 0x1F;

class TdxBar : public platform::Derive<TdxBar, foundation::TcxComponentCollectionItem> {
public:
    explicit TdxBar(platform::TComponent* owner);
    ~TdxBar() override;

    TdxBarManager* BarManager() const { return manager_; }
    foundation::TcxComponentCollection* GetCollectionFromParent(platform::TComponent* parent) override;
    void SetParentComponent(platform::TComponent* parent) override;
    void SetName(const std::string& name) override;
    void Assign(platform::TPersistent* source) override;
    void Updating() override;
    void Updated() override;

    // ---- Published properties -----------------------------------------
    bool AllowClose() const { return allowClose_; }
    void SetAllowClose(bool value);
    bool AllowCustomizing() const { return allowCustomizing_; }
    void SetAllowCustomizing(bool value) { allowCustomizing_ = value; }
    bool AllowQuickCustomizing() const { return allowQuickCustomizing_; }
    void SetAllowQuickCustomizing(bool value);
    bool AllowReset() const { return allowReset_; }
    void SetAllowReset(bool value) { allowReset_ = value; }
    TdxBarBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TdxBarBorderStyle value);
    const std::string& Caption() const { return caption_; }
    // Ignored when another bar of the manager has exactly this caption.
    void SetCaption(const std::string& value);
    TdxBarCaptionButtons* CaptionButtons() const { return captionButtons_; }
    platform::TColor Color() const { return color_; }
    void SetColor(platform::TColor value);
    TdxDockControl* DockControl() const;
    void SetDockControl(TdxDockControl* value);
    TdxDockControl* DockedDockControl() const { return dockedDockControl_; }
    void SetDockedDockControl(TdxDockControl* value);
    // The side of DockedDockControl when that is set.
    TdxBarDockingStyle DockedDockingStyle() const;
    void SetDockedDockingStyle(TdxBarDockingStyle value) { dockedDockingStyle_ = value; }
    bool IsDockedDockingStyleStored() const { return dockedDockControl_ == nullptr; }
    int DockedLeft() const { return dockedLeft_; }
    void SetDockedLeft(int value);
    int DockedTop() const { return dockedTop_; }
    void SetDockedTop(int value);
    TdxBarDockingStyle DockingStyle() const;
    void SetDockingStyle(TdxBarDockingStyle value);
    bool IsDockingStyleStored() const { return dockControl_ == nullptr; }
    int FloatLeft() const { return floatLeft_; }
    void SetFloatLeft(int value);
    int FloatTop() const { return floatTop_; }
    void SetFloatTop(int value);
    int FloatClientWidth() const { return floatClientWidth_; }
    void SetFloatClientWidth(int value);
    int FloatClientHeight() const { return floatClientHeight_; }
    void SetFloatClientHeight(int value);
    platform::TFont* Font() const { return font_.get(); }
    void SetFont(platform::TFont* value);
    platform::TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(platform::TBitmap* value);
    bool Hidden() const { return hidden_; }
    void SetHidden(bool value);
    bool IsMainMenu() const { return isMainMenu_; }
    void SetIsMainMenu(bool value);
    TdxBarItemLinks* ItemLinks() const { return itemLinks_; }
    void SetItemLinks(TdxBarItemLinks* value);
    const std::string& KeyTip() const { return keyTip_; }
    void SetKeyTip(const std::string& value) { keyTip_ = value; }
    bool MultiLine() const { return multiLine_; }
    // Switching it off is ignored for the main menu bar.
    void SetMultiLine(bool value);
    TdxBarDockingStyles NotDocking() const { return notDocking_; }
    void SetNotDocking(TdxBarDockingStyles value);
    const std::string& OldName() const { return oldName_; }
    void SetOldName(const std::string& value) { oldName_ = value; }
    bool OneOnRow() const { return oneOnRow_; }
    void SetOneOnRow(bool value);
    bool RotateWhenVertical() const { return rotateWhenVertical_; }
    void SetRotateWhenVertical(bool value);
    // The index of its row object in its dock site while docked.
    int Row() const;
    void SetRow(int value);
    bool ShowMark() const { return showMark_; }
    void SetShowMark(bool value);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool value);
    bool UseOwnFont() const { return useOwnFont_; }
    void SetUseOwnFont(bool value);
    bool UseRecentItems() const { return useRecentItems_; }
    void SetUseRecentItems(bool value);
    bool UseRestSpace() const { return useRestSpace_; }
    void SetUseRestSpace(bool value);
    bool Visible() const;
    void SetVisible(bool value);
    bool WholeRow() const { return wholeRow_; }
    void SetWholeRow(bool value);
    platform::TBitmap* BackgroundBitmap() const { return backgroundBitmap_.get(); }
    void SetBackgroundBitmap(platform::TBitmap* value);
    std::uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(std::uint8_t value);

    // ---- Effective values and state ------------------------------------
    // DockControl, else the manager's automatic site of the docking side.
    TdxDockControl* RealDockControl() const;
    TdxBarPainter* Painter() const;
    TCustomdxBarControl* Control() const { return control_; }
    TdxBar* NextBar() const;
    bool Predefined() const { return predefined_; }
    void SetPredefined(bool value) { predefined_ = value; }
    TdxDockRow* DockRow() const { return dockRow_; }
    void SetDockRow(TdxDockRow* row) { dockRow_ = row; }
    void RemoveFromDockRow();
    platform::TFont* EditFont() const { return editFont_.get(); }
    bool InternallyHidden() const { return internallyHidden_; }
    // Hidden because its category's items went away.
    bool HiddenWhenEmpty() const { return hiddenWhenEmpty_; }
    void SetHiddenWhenEmpty(bool value) { hiddenWhenEmpty_ = value; }
    void SetInternallyHidden(bool value) { internallyHidden_ = value; }
    // The older list form of the manager's stream: a Name goes to OldName.
    void SetNameLocked(bool value) { nameLocked_ = value; }

    // The values read while the manager loads, applied by its Loaded.
    TdxDockControl* LoadedDockControl() const { return loadedDockControl_; }
    TdxBarDockingStyle LoadedDockingStyle() const { return loadedDockingStyle_; }
    bool LoadedVisible() const { return loadedVisible_; }

    // ---- Operations -----------------------------------------------------
    void CreateControl();
    void ShowControl();
    void UpdateControlPosition();
    void RefreshControl();
    // An automatic site counts as none.
    void SetDockingStyleAndControl(TdxBarDockingStyle style, TdxDockControl* dockControl);
    bool IsShortCut(int shortCut) const;
    bool CanClose() const;
    bool CanDockSomewhere() const;
    bool CanReset() const;
    bool CanDelete() const;
    void Delete();
    bool IsFloatingShown() const;
    bool IsBottomFullRowBar() const;
    bool SizeGripVisible() const;
    int FloatBorderWidth() const;
    int FloatBorderHeight() const;
    void Reset();
    void ResetWithConfirmation();
    // Components told (Notification with opRemove) when the bar goes.
    void AddFreeNotification(platform::TComponent* component);
    void RemoveFreeNotification(platform::TComponent* component);
    // The manager's font changed: a bar that follows it takes it.
    void ManagerFontChanged();

    // ---- Layout storage (bar_layout.cpp) -------------------------------
    void WriteLayout(platform::TCustomIniFile& file, const std::string& prefix, bool registry, int index);
    void ReadLayout(platform::TCustomIniFile& file, const std::string& prefix, bool readBarKeys, bool registry,
                    int index);
    void ReadLinksUsage(platform::TCustomIniFile& file, const std::string& prefix, bool registry, int index);

    // The bars' update pass: a position change waits for Updated.
    bool IsUpdatingBar() const { return updatingBar_; }

    // ---- Merging (ui/bars/manager/bar_merging.cpp) ---------------------
    // The bar shows the links of `bar` too, which is hidden meanwhile;
    // EdxException for a bar that cannot be merged here.
    void Merge(TdxBar* bar, bool restoreVisibility = true);
    // Null unmerges every merged bar.
    void Unmerge(TdxBar* bar, bool restoreVisibility = true);
    // The merged bars of the manager (of any for null), last first.
    void UnmergeAll(TdxBarManager* manager, bool restoreVisibility);
    void SaveMergedBars();
    void RemergeSaved();
    // Records `bar` as merged into this one without taking its links (the
    // program merges the menus itself) and hides it.
    void RecordMerged(TdxBar* bar);
    TdxBar* MergedInto() const;
    // The live merged bars in merge order.
    std::vector<TdxBar*> MergedBars() const;
    bool VisibleBeforeMerge() const;
    // Sets Visible without the owner form (an MDI child) losing the bounds
    // it remembers (those of its restored state while it is maximised).
    static void SetVisibleKeepingOwnerBounds(TdxBar* bar, bool visible);

private:
    // Unmerges the bar from its target and forgets its own merged bars.
    void FreeMergeData();
    void Attach(TdxBar* bar, bool recordVisibility);
    TdxBarMergeData* mergeData_ = nullptr;

    friend class TdxBars;
    void Changed();
    void FontChanged();
    void ApplyManagerFont();
    bool HasDockedWindow() const;
    bool LoadingAsAncestor() const;
    bool ManagerLoading() const;
    void HideForChange(bool& hidden);

    TdxBarManager* manager_ = nullptr;
    TCustomdxBarControl* control_ = nullptr;

    bool allowClose_ = true;
    bool allowCustomizing_ = true;
    bool allowQuickCustomizing_ = true;
    bool allowReset_ = true;
    TdxBarBorderStyle borderStyle_ = bbsSingle;
    std::string caption_;
    TdxBarCaptionButtons* captionButtons_ = nullptr;
    platform::TColor color_ = 0x20000000;
    TdxDockControl* dockControl_ = nullptr;
    TdxDockControl* dockedDockControl_ = nullptr;
    TdxBarDockingStyle dockedDockingStyle_ = dsTop;
    int dockedLeft_ = 0;
    int dockedTop_ = 0;
    TdxBarDockingStyle dockingStyle_ = dsNone;
    int floatLeft_ = 0;
    int floatTop_ = 0;
    int floatClientWidth_ = 0;
    int floatClientHeight_ = 0;
    std::unique_ptr<platform::TFont> font_;
    std::unique_ptr<platform::TBitmap> glyph_;
    bool hidden_ = false;
    bool isMainMenu_ = false;
    TdxBarItemLinks* itemLinks_ = nullptr;
    std::string keyTip_;
    bool multiLine_ = false;
    TdxBarDockingStyles notDocking_ = 0;
    std::string oldName_;
    bool oneOnRow_ = false;
    bool rotateWhenVertical_ = true;
    int row_ = 0;
    bool showMark_ = true;
    bool sizeGrip_ = true;
    bool useOwnFont_ = false;
    bool useRecentItems_ = true;
    bool useRestSpace_ = false;
    bool visible_ = false;
    bool wholeRow_ = false;
    std::unique_ptr<platform::TBitmap> backgroundBitmap_;
    std::uint8_t alphaBlendValue_ = 255;

    TdxDockControl* loadedDockControl_ = nullptr;
    TdxBarDockingStyle loadedDockingStyle_ = dsNone;
    bool loadedVisible_ = false;
    bool predefined_ = false;
    TdxDockRow* dockRow_ = nullptr;
    std::vector<platform::TComponent*> freeNotifications_;
    std::unique_ptr<platform::TFont> editFont_;
    bool changingDockingStyle_ = false;
    bool positionUpdatePending_ = false;
    bool updatingBar_ = false;
    bool internallyHidden_ = false;
    bool hiddenWhenEmpty_ = false;
    bool nameLocked_ = false;
    bool internalFontChange_ = false;
};

class TdxBars : public platform::Derive<TdxBars, foundation::TcxComponentCollection> {
public:
    static constexpr int DockingZoneSize = 23;

    explicit TdxBars(TdxBarManager* manager);
    ~TdxBars() override;

    TdxBarManager* BarManager() const { return manager_; }
    int Count() const { return ItemCount(); }
    TdxBar* Items(int index) const { return static_cast<TdxBar*>(ItemAt(index)); }
    TdxBar* Add();
    // The automatic dock site of a side (null for dsNone or none made).
    TdxDockControl* AutomaticDockSite(TdxBarDockingStyle side) const;
    // The site is being freed.
    void ForgetAutomaticDockSite(TdxDockControl* site);
    // Rebuilds every bar window.
    void RefreshAll();
    // A bar is being moved by the user (its position updates wait).
    bool IsMovingBar() const { return movingBar_ != nullptr; }
    TdxBar* MovingBar() const { return movingBar_; }
    void SetMovingBar(TdxBar* bar) { movingBar_ = bar; }

protected:
    void SetItemName(foundation::TcxComponentCollectionItem* item) override;
    void Update(foundation::TcxComponentCollectionItem* item, foundation::TcxComponentCollectionNotification action) override;

private:
    TdxBarManager* manager_;
    TdxDockControl* automaticSites_[5] = {};
    TdxBar* movingBar_ = nullptr;
};

// The bar's window, null when it has none.
TCustomdxBarControl* BarControlOfBar(const TdxBar* bar);

}  // namespace bars
