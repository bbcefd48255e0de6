// The grid control: the level tree and the views it shows, the active top
// level and the focused view, the update lock and the queue of changes, the
// level-tab settings and the handlers of the area around the active view.
// The data navigator's requests go to the focused view.
#pragma once

#include <memory>
#include <vector>

#include "ui/controls/lists/navigator_buttons.h"
#include "ui/foundation/controls/control.h"

namespace controls {
class TcxNavigatorControlNotifier;
class TcxTabSlants;
}  // namespace controls

namespace platform {
class TChangeLink;
class TCustomImageList;
}  // namespace platform

namespace foundation {
class TcxFreeNotificator;
class TcxTimer;
}  // namespace foundation

namespace grid {

class TcxCustomGrid;
class TcxCustomGridChange;
class TcxCustomGridView;
class TcxGridChangeQueue;
class TcxGridLevel;
class TcxGridLevelOptions;
class TcxGridLevelStyles;
class TcxGridRootLevel;
class TcxGridTopDetailsSiteViewInfo;
class TcxCustomGridDetailsSiteViewInfoCachedInfo;
class TcxCustomGridHitTest;

using TcxGridActiveTabChangedEvent = platform::TEvent<void(TcxCustomGrid* sender, TcxGridLevel* level)>;
using TcxGridFocusedViewChangedEvent =
    platform::TEvent<void(TcxCustomGrid* sender, TcxCustomGridView* prevFocusedView, TcxCustomGridView* focusedView)>;
using TcxGridLayoutChangedEvent = platform::TEvent<void(TcxCustomGrid* sender, TcxCustomGridView* gridView)>;

// The look of the top-level tabs.
class TcxGridLevelTabs : public platform::Derive<TcxGridLevelTabs, platform::TPersistent> {
public:
    explicit TcxGridLevelTabs(TcxCustomGrid* grid);
    ~TcxGridLevelTabs() override;
    TcxCustomGrid* Grid() const { return grid_; }
    platform::TAlignment CaptionAlignment() const { return captionAlignment_; }
    void SetCaptionAlignment(platform::TAlignment value);
    int ImageBorder() const { return imageBorder_; }
    void SetImageBorder(int value);
    platform::TCustomImageList* Images() const { return images_; }
    void SetImages(platform::TCustomImageList* value);
    controls::TcxTabSlants* Slants() const { return slants_.get(); }
    void SetSlants(controls::TcxTabSlants* value);
    int Style() const { return style_; }
    void SetStyle(int value);
    void Assign(platform::TPersistent* source) override;

private:
    void Changed();
    TcxCustomGrid* grid_;
    platform::TAlignment captionAlignment_ = platform::taCenter;
    int imageBorder_ = 0;
    platform::TCustomImageList* images_ = nullptr;
    std::unique_ptr<controls::TcxTabSlants> slants_;
    int style_ = 0;
    std::unique_ptr<foundation::TcxFreeNotificator> imagesNotificator_;
    std::unique_ptr<platform::TChangeLink> imagesChangeLink_;
};

// What opens when a drag rests over a level tab.
class TcxCustomGridDragOpenInfo : public platform::Derive<TcxCustomGridDragOpenInfo, platform::TObject> {
public:
    // The same class.
    virtual bool Equals(TcxCustomGridDragOpenInfo* info);
    virtual void Run() = 0;
};

class TcxGridDragOpenInfoTab : public platform::Derive<TcxGridDragOpenInfoTab, TcxCustomGridDragOpenInfo> {
public:
    explicit TcxGridDragOpenInfoTab(TcxGridLevel* level) : tabLevel_(level) {}
    TcxGridLevel* TabLevel() const { return tabLevel_; }
    bool Equals(TcxCustomGridDragOpenInfo* info) override;
    void Run() override;

private:
    TcxGridLevel* tabLevel_;
};

class TcxCustomGridHandler : public platform::Derive<TcxCustomGridHandler, platform::TObject> {
public:
    explicit TcxCustomGridHandler(TcxCustomGrid* grid) : grid_(grid) {}
    TcxCustomGrid* GridControl() const { return grid_; }

private:
    TcxCustomGrid* grid_;
};

// Input of the area around the active view.
class TcxGridController : public platform::Derive<TcxGridController, TcxCustomGridHandler> {
public:
    explicit TcxGridController(TcxCustomGrid* grid);
    ~TcxGridController() override;
    virtual void CancelMouseOperation();
    virtual void ControlFocusChanged();
    virtual void DragOver(platform::TObject* source, int x, int y, platform::TDragState state, bool& accept);
    virtual void EndDrag(platform::TObject* target, int x, int y);
    virtual void StartDrag(platform::TDragObject*& dragObject) { (void)dragObject; }
    // The level tab under the point (hit code 50), or null: the view layer
    // answers from its hit tests.
    virtual std::unique_ptr<TcxCustomGridDragOpenInfo> GetDragOpenInfo(int x, int y);
    virtual void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y);
    virtual void MouseMove(platform::TShiftState shift, int x, int y);
    virtual void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    TcxCustomGridDragOpenInfo* DragOpenInfo() const { return dragOpenInfo_.get(); }
    foundation::TcxTimer* DragOpenTimer() const { return dragOpenTimer_.get(); }
    // Opens what the info names after the grid's waiting time; null stops
    // the waiting.
    void StartDragOpen(std::unique_ptr<TcxCustomGridDragOpenInfo> info);
    void StopDragOpen();

private:
    void DragOpenTimerTick(platform::TObject* sender);
    std::unique_ptr<TcxCustomGridDragOpenInfo> dragOpenInfo_;
    std::unique_ptr<foundation::TcxTimer> dragOpenTimer_;
};

class TcxGridPainter : public platform::Derive<TcxGridPainter, TcxCustomGridHandler> {
public:
    using Derive::Derive;
    // The top details site, when it shows.
    virtual void Paint();
    // RefreshViews(false); with `invalidateSites` also each site window.
    virtual void Invalidate(bool invalidateSites = false);
    virtual void InvalidateRect(const platform::TRect& rect);
};

class TcxGridViewInfo : public platform::Derive<TcxGridViewInfo, TcxCustomGridHandler> {
public:
    explicit TcxGridViewInfo(TcxCustomGrid* grid);
    ~TcxGridViewInfo() override;
    bool IsCalculating() const { return calculating_; }
    virtual void Calculate();
    // A layout asked for while this one ran, to run once it has ended.
    bool IsLayoutAsked() const { return layoutAsked_; }
    // The client bounds less border and scroll bars.
    platform::TRect ClientBounds();
    // The level tabs and the active view: remade by every calculation.
    TcxGridTopDetailsSiteViewInfo* DetailsSiteViewInfo() const { return detailsSite_.get(); }
    // The level tab at a point, else the grid's "nothing" hit test.
    TcxCustomGridHitTest* GetHitTest(int x, int y);
    // The client bounds the last calculation filled.
    const platform::TRect& LaidOutBounds() const { return laidOutBounds_; }

private:
    void CreateViewInfos();
    void DestroyViewInfos();
    bool calculating_ = false;
    bool layoutAsked_ = false;
    platform::TRect laidOutBounds_{};
    std::unique_ptr<TcxGridTopDetailsSiteViewInfo> detailsSite_;
    std::unique_ptr<TcxCustomGridDetailsSiteViewInfoCachedInfo> detailsSiteState_;
};

using TcxGridControllerClassOfGrid = TcxGridController* (*)(TcxCustomGrid* grid);
using TcxGridPainterClassOfGrid = TcxGridPainter* (*)(TcxCustomGrid* grid);
using TcxGridViewInfoClassOfGrid = TcxGridViewInfo* (*)(TcxCustomGrid* grid);

class TcxCustomGrid : public platform::Derive<TcxCustomGrid, foundation::TcxControl>, public controls::IcxNavigator {
public:
    explicit TcxCustomGrid(platform::TComponent* owner);
    ~TcxCustomGrid() override;
    void BeforeDestruction() override;

    TcxGridLevel* ActiveLevel() const { return activeLevel_; }
    void SetActiveLevel(TcxGridLevel* level);
    TcxCustomGridView* ActiveView() const;
    TcxCustomGridView* FocusedView() const { return focusedView_; }
    void SetFocusedView(TcxCustomGridView* view);
    int ViewCount() const { return static_cast<int>(views_.size()); }
    // Raises EListError out of range.
    TcxCustomGridView* Views(int index) const;
    void AddView(TcxCustomGridView* view);
    void RemoveView(TcxCustomGridView* view);
    TcxGridRootLevel* RootLevel();
    // A new top level owned by the grid's owner.
    TcxGridLevel* AddLevel();
    TcxGridLevelOptions* RootLevelOptions();
    TcxGridLevelStyles* RootLevelStyles();
    TcxGridLevelTabs* LevelTabs() const { return levelTabs_.get(); }
    TcxGridController* GridController();
    TcxGridPainter* GridPainter();
    TcxGridViewInfo* GridLayout();
    controls::TcxNavigatorControlNotifier* NavigatorNotifier();
    bool IsDestroying() const { return HasState(platform::csDestroying); }
    bool IsLoading() const { return HasState(platform::csLoading); }

    bool TabStop() const { return tabStop_; }
    // Reaches the focused view's site.
    void SetTabStop(bool value);
    bool DragOpening() const { return dragOpening_; }
    void SetDragOpening(bool value) { dragOpening_ = value; }
    int DragOpeningWaitTime() const { return dragOpeningWaitTime_; }
    // Values below 0 are stored as 0.
    void SetDragOpeningWaitTime(int value);

    void RefreshViews(bool layout);
    void FocusNextControl(bool forward);
    void UpdateFocusState(bool focused);
    bool ControlFocusState() const { return focusState_; }
    // The window losing the focus is told so while it still holds it: the
    // grid looks again once the focus has come to rest, and gives up its
    // focus state when nothing of it holds the focus then.
    void CheckFocusStateLater();
    // Set while a view of the grid makes an in-place editor: the focus
    // moving meanwhile is the editor's coming, not the grid's leaving.
    bool IsCreatingEditor() const { return creatingEditor_; }
    bool& CreatingEditorFlag() { return creatingEditor_; }
    bool HidesEmptyDetailTabs();
    virtual void ViewDataChanged(TcxCustomGridView* view);

    // The update lock and the change queue.
    void BeginUpdate();
    void EndUpdate();
    void CancelUpdate();
    bool IsUpdateLocked() const { return lockCount_ != 0; }
    void AddChange(std::unique_ptr<TcxCustomGridChange> change);
    void RunChange(std::unique_ptr<TcxCustomGridChange> change);
    int PendingChangeCount() const;
    virtual void LayoutChanged();
    virtual void SizeChanged();
    virtual void DoLayoutChanged(TcxCustomGridView* gridView);

    // The navigator interface, forwarded to the focused view.
    bool AppendAllowed() override;
    bool DeleteAllowed() override;
    bool EditAllowed() override;
    bool InsertAllowed() override;
    bool DataActive() override;
    bool AtFirstRecord() override;
    bool BookmarkSaved() override;
    bool InEditState() override;
    bool AtLastRecord() override;
    void DropBookmark() override;
    void PerformButtonAction(int buttonIndex) override;
    bool IsNavigatorActive() { return true; }

    // Base control overrides.
    bool IsFocusable() override { return false; }
    bool CountsAsFocused() override;
    void SetName(const std::string& name) override;
    void GetChildren(const std::function<void(platform::TComponent*)>& proc, platform::TComponent* root) override;
    void SetChildOrder(platform::TComponent* child, int order) override;
    void Loaded() override;

    TcxGridActiveTabChangedEvent OnActiveTabChanged;
    TcxGridFocusedViewChangedEvent OnFocusedViewChanged;
    TcxGridLayoutChangedEvent OnLayoutChanged;

    // Before a paint: a grid resized while nothing of it showed on the
    // screen is laid out first, into a picture at once, on the screen once
    // it shows. False for a screen paint of a grid that nothing of shows:
    // it would draw nothing, and what uncovers it invalidates it again.
    bool PrepareToPaint(bool onScreen);

protected:
    virtual void CreateHandlers();
    virtual void DestroyHandlers();
    virtual void DoActiveTabChanged(TcxGridLevel* level);
    virtual void FocusedViewChanged(TcxCustomGridView* prev, TcxCustomGridView* view);
    virtual TcxGridControllerClassOfGrid GetControllerClass();
    virtual TcxGridPainterClassOfGrid GetPainterClass();
    virtual TcxGridViewInfoClassOfGrid GetViewInfoClass();

    void BoundsChanged() override;
    void WndProc(platform::TMessage& message) override;
    void Paint() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void FocusChanged() override;
    void CancelMouseOperation() override;
    void LookAndFeelChangedHook(foundation::TcxLookAndFeel* sender, unsigned char changed) override;
    void DragOver(platform::TObject* source, int x, int y, platform::TDragState state, bool& accept) override;
    void DoEndDrag(platform::TObject* target, int x, int y) override;
    void DoStartDrag(platform::TDragObject*& dragObject) override;

private:
    friend class TcxGridLevel;
    void EnsureHandlers();
    void ProcessPendingChanges();
    TcxCustomGridView* FindFocusReplacement(TcxCustomGridView* prev);
    controls::IcxNavigator* FocusedNavigator() const;
    void CheckFocusedView();
    bool IsCovered();

    struct RunningBatch;
    // Set while the base constructor runs: the class factories answer only
    // once the most derived constructor has run.
    bool constructing_ = true;
    TcxGridLevel* activeLevel_ = nullptr;
    TcxCustomGridView* focusedView_ = nullptr;
    std::vector<TcxCustomGridView*> views_;
    std::unique_ptr<TcxGridRootLevel> rootLevel_;
    std::unique_ptr<TcxGridLevelTabs> levelTabs_;
    std::unique_ptr<TcxGridController> controller_;
    std::unique_ptr<TcxGridPainter> painter_;
    std::unique_ptr<TcxGridViewInfo> viewInfo_;
    std::unique_ptr<controls::TcxNavigatorControlNotifier> navigatorNotifier_;
    std::unique_ptr<TcxGridChangeQueue> changes_;
    std::vector<RunningBatch*> runningBatches_;
    bool handlersCreated_ = false;
    bool handlersDestroyed_ = false;
    bool layoutPostponed_ = false;
    int lockCount_ = 0;
    bool tabStop_ = true;
    bool focusState_ = false;
    bool creatingEditor_ = false;
    bool dragOpening_ = true;
    int dragOpeningWaitTime_ = 800;
};

// The grid control of the forms.
class TcxGrid : public platform::Derive<TcxGrid, TcxCustomGrid> {
public:
    explicit TcxGrid(platform::TComponent* owner) : Derive(owner) {}
};

}  // namespace grid
