// The base of every view: the life cycle of its parts and option objects,
// its update lock, the posting of changes to the grid, the link between a
// pattern view and its clones and the copying of settings between them,
// the reaction to data-controller notices, the entry points of stored
// properties, and the events kept on its site.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control_types.h"
#include "platform/rtl/variant.h"
#include "ui/foundation/controls/control.h"
#include "ui/grid/core/view_handlers.h"
#include "ui/grid/core/view_options.h"

namespace data {
class TcxCustomDataController;
class TcxUpdateControlInfo;
}  // namespace data

namespace platform {
class TStrings;
}

namespace grid {

class TcxCustomGrid;
class TcxCustomGridChange;
class TcxCustomGridViewInfoCache;
class TcxGridLevel;
class TcxGridListenerLink;

using TcxGridViewGetStoredPropertiesEvent = platform::TEvent<void(platform::TObject* sender, platform::TStrings* properties)>;
using TcxGridViewGetStoredPropertyValueEvent =
    platform::TEvent<void(platform::TObject* sender, const std::string& name, platform::Variant& value)>;
using TcxGridViewSetStoredPropertyValueEvent =
    platform::TEvent<void(platform::TObject* sender, const std::string& name, const platform::Variant& value)>;
using TcxGridInitStoredObjectEvent = platform::TEvent<void(platform::TObject* sender, platform::TObject* object)>;
using TcxGridMouseWheelUpDownEvent =
    platform::TEvent<void(platform::TObject* sender, platform::TShiftState shift, platform::TPoint mousePos, bool& handled)>;

// Change kinds of Changed.
enum TcxGridViewChangeKind : int { vcRepaint = 0, vcLayout = 1, vcSize = 2 };

class TcxCustomGridView : public platform::Derive<TcxCustomGridView, foundation::TcxControlChildComponent> {
public:
    explicit TcxCustomGridView(platform::TComponent* owner);
    ~TcxCustomGridView() override;
    // Makes the option objects and the parts through the class factories,
    // which answer only once the most derived constructor has run. Done on
    // first need when nobody called it; a second call does nothing.
    void AfterConstruction();
    // Ends what the user has under way, then frees the parts (the grid and
    // level links go first).
    void BeforeDestruction() override;

    // A view of the class for `control` (owned by the control's owner),
    // not stored with the form: a detail clone.
    static TcxCustomGridView* CreateLinked(const platform::TClassInfo& viewClass, TcxCustomGrid* control);
    bool IsLinked() const { return linked_; }

    TcxCustomGrid* GridControl() const;
    void SetControl(foundation::TcxControl* control) override;
    TcxCustomGrid* StreamingGrid() const { return streamingGrid_; }
    platform::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return streamingGrid_ != nullptr; }
    // True also while the master view is being destroyed.
    bool IsDestroying() const;

    TcxGridLevel* Level() const { return level_; }
    virtual void SetLevel(TcxGridLevel* level);

    // Parts.
    TcxCustomGridController* Controller();
    data::TcxCustomDataController* DataController();
    TcxCustomGridPainter* Painter();
    TcxCustomGridViewData* ViewData();
    TcxCustomGridViewInfo* ViewInfo();
    TcxCustomGridViewInfoCache* ViewInfoCache();
    TcxGridSite* Site();
    TcxCustomGridOptionsBehavior* OptionsBehavior();
    TcxCustomGridOptionsData* OptionsData();
    TcxCustomGridOptionsSelection* OptionsSelection();
    TcxCustomGridOptionsView* OptionsView();
    TcxCustomGridBackgroundBitmaps* BackgroundBitmaps();
    TcxCustomGridViewStyles* Styles();
    int OptionsCount() const { return static_cast<int>(options_.size()); }

    // The update lock, shared with the grid and the data controller.
    void LockUpdates();
    void UnlockUpdates();
    void CancelUpdates();
    bool IsUpdating() const { return lockCount_ > 0; }
    void Updating() override;
    void Updated() override;

    // kind: 0 repaint, 1 layout, 2 size.
    void Changed(int kind);
    // Taken anew at every change (but an item's width), look and feel or
    // control the view gets, and never shared by two views: parameters
    // resolved under one stamp hold while the view keeps it.
    unsigned long long StylesStamp() const { return stylesStamp_; }
    // A size change under the same stamp: no style, setting or property a
    // cell is laid out from changes with a width (a cell compares its own).
    void ItemWidthChanged();
    // Changes to the grid: false (and the change freed) when the view takes
    // none now.
    bool PostChange(std::unique_ptr<TcxCustomGridChange> change);
    void LayoutChanged(bool ownOnly = true);
    void SizeChanged(bool viewOnly = false, bool masterUnchanged = false);
    void ViewChanged();
    void ViewChanged(const platform::TRect& rect);
    void ViewChanged(foundation::TcxRegion* region);
    void SizeOrLayoutChanged(bool viewOnly = false, bool masterUnchanged = false);

    // Focus.
    bool HasInputFocus();
    void MakeFocused(bool focused = true);
    bool IsFocused() const;

    // Master and detail.
    bool IsPattern();
    bool IsDetail();
    bool IsDetailOf(TcxCustomGridView* view);
    bool IsMaster();
    TcxCustomGridView* MasterGridView();
    int MasterRecordIndex();
    TcxCustomGridView* PatternView() const { return patternView_; }
    int ClonesCount() const { return static_cast<int>(clones_.size()); }
    // Raises EListError out of range.
    TcxCustomGridView* Clones(int index) const;
    void AddClone(TcxCustomGridView* clone);

    // Settings shared between a pattern and its clones.
    bool Synchronization() const { return synchronization_; }
    void SetSynchronization(bool value);
    void Synchronize(bool postponeIfLocked = true);
    void SynchronizeFrom(TcxCustomGridView* source);
    void ApplyPendingSynchronization();
    bool IsSynchronizationPending() const { return synchronizationNeeded_; }
    bool IsSynchronizationAssignPending() const { return synchronizationAssignNeeded_; }
    bool IsAssigningFromPattern() const { return assigningFromPattern_; }
    void Assign(platform::TPersistent* source) override;
    // Takes the pattern's settings as a clone does when it is made.
    void AssignFromPattern(TcxCustomGridView* pattern);

    // Other objects' references that turn null when the view goes.
    TcxGridListenerLink* AddListenerLink();
    void RemoveListenerLink(TcxGridListenerLink* link);
    int ListenerLinkCount() const { return static_cast<int>(listenerLinks_.size()); }

    // Stored properties.
    virtual std::string GetStoredObjectName();
    virtual bool GetStoredObjectProperties(platform::TStrings* properties);
    virtual void GetStoredPropertyValue(const std::string& name, platform::Variant& value);
    virtual void SetStoredPropertyValue(const std::string& name, const platform::Variant& value);
    virtual platform::TObject* CreateStoredObject(const std::string& objectName, const std::string& className);
    virtual void DeleteStoredObject(const std::string& objectName, platform::TObject* object);
    virtual void InitStoredObject(platform::TObject* object, const std::string& name);
    virtual void GetStoredChildren(std::vector<platform::TObject*>& children) { (void)children; }
    // Creating a stored child: CreateStoredObject, then InitStoredObject.
    platform::TObject* CreateStoredChild(const std::string& objectName, const std::string& className);
    int StoredVersion() const { return storedVersion_; }
    const std::string& StoringName() const { return storingName_; }
    void SetStoringName(const std::string& value) { storingName_ = value; }

    // Layout support (nothing uses more than the base answers).
    virtual void LayoutNotification() {}
    virtual void ApplyLayout();
    virtual std::string LayoutCaption() { return {}; }
    virtual int LayoutNumber() { return 0; }
    virtual bool LayoutAvailable() { return true; }
    virtual void StartLayoutCustomization();

    // Hooks of descendants.
    virtual bool CanFocus();
    virtual bool GetTabStop();
    virtual void DetailDataChanged(TcxCustomGridView* detail) { (void)detail; }
    virtual void DetailVisibleCountChanged(TcxGridLevel* level, int oldCount, int newCount) {
        (void)level, (void)oldCount, (void)newCount;
    }
    virtual bool CanApplyChanges();
    virtual bool CanBeVisible(bool levelsVisible);
    virtual bool IsControlFocused();
    virtual bool IsSizeDependent() { return false; }
    virtual bool IsVisible();
    virtual bool IsDetailVisible(TcxCustomGridView* detail) { (void)detail; return false; }
    virtual void FocusChanged(bool focused);
    virtual void LookAndFeelChanged();
    virtual void SetSiteTabStop(bool value);
    virtual void DataControllerChanged(const data::TcxUpdateControlInfo& info);
    void Loaded() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

    // Events kept on the site.
    platform::TDragMode DragMode();
    void SetDragMode(platform::TDragMode value);
    platform::TComponent* PopupMenu();
    void SetPopupMenu(platform::TComponent* value);
#define GRID_VIEW_SITE_EVENT(Type, Name)   \
    const platform::Type& Name();          \
    void Set##Name(const platform::Type& handler);
    GRID_VIEW_SITE_EVENT(TNotifyEvent, OnDblClick)
    GRID_VIEW_SITE_EVENT(TMouseEvent, OnMouseDown)
    GRID_VIEW_SITE_EVENT(TMouseMoveEvent, OnMouseMove)
    GRID_VIEW_SITE_EVENT(TMouseEvent, OnMouseUp)
    GRID_VIEW_SITE_EVENT(TMouseWheelEvent, OnMouseWheel)
    GRID_VIEW_SITE_EVENT(TNotifyEvent, OnMouseEnter)
    GRID_VIEW_SITE_EVENT(TNotifyEvent, OnMouseLeave)
    GRID_VIEW_SITE_EVENT(TDragOverEvent, OnDragOver)
    GRID_VIEW_SITE_EVENT(TDragDropEvent, OnDragDrop)
    GRID_VIEW_SITE_EVENT(TStartDragEvent, OnStartDrag)
    GRID_VIEW_SITE_EVENT(TEndDragEvent, OnEndDrag)
    GRID_VIEW_SITE_EVENT(TKeyEvent, OnKeyDown)
    GRID_VIEW_SITE_EVENT(TKeyPressEvent, OnKeyPress)
    GRID_VIEW_SITE_EVENT(TKeyEvent, OnKeyUp)
#undef GRID_VIEW_SITE_EVENT

    platform::TNotifyEvent OnCustomization;
    TcxGridViewGetStoredPropertiesEvent OnGetStoredProperties;
    TcxGridViewGetStoredPropertyValueEvent OnGetStoredPropertyValue;
    TcxGridViewSetStoredPropertyValueEvent OnSetStoredPropertyValue;
    TcxGridInitStoredObjectEvent OnInitStoredObject;
    // A turn of the wheel that OnMouseWheel left unhandled, by its
    // direction: towards the user (down) or away (up). Unhandled, the view
    // scrolls.
    TcxGridMouseWheelUpDownEvent OnMouseWheelDown;
    TcxGridMouseWheelUpDownEvent OnMouseWheelUp;

protected:
    virtual void CreateHandlers();
    virtual void DestroyHandlers();
    virtual void DataControllerCreated();
    virtual void CreateOptions();
    virtual void DestroyOptions();
    virtual void AssignDataBefore(TcxCustomGridView* source);
    virtual void AssignSettings(TcxCustomGridView* source);
    virtual void AssignDataAfter(TcxCustomGridView* source);
    virtual void AfterAssignOrLoad() {}
    virtual void AfterChanged(int kind);
    // The open customization form lists the items as they are now.
    void RefreshCustomizationForm();
    virtual void InitialSizeChanged() { SizeChanged(false, false); }
    virtual void RunPostponedChanges();
    virtual void DoCustomization();
    virtual void DoInitStoredObject(platform::TObject* object);

    // Class factories.
    virtual TcxGridControllerClass GetControllerClass() = 0;
    virtual TcxGridDataControllerClass GetDataControllerClass() = 0;
    virtual TcxGridPainterClass GetPainterClass() = 0;
    virtual TcxGridViewDataClass GetViewDataClass() = 0;
    virtual TcxGridViewInfoClass GetViewInfoClass() = 0;
    virtual TcxGridViewInfoCacheClass GetViewInfoCacheClass() { return nullptr; }
    virtual TcxGridBackgroundBitmapsClass GetBackgroundBitmapsClass();
    virtual TcxGridOptionsBehaviorClass GetOptionsBehaviorClass();
    virtual TcxGridOptionsDataClass GetOptionsDataClass();
    virtual TcxGridOptionsSelectionClass GetOptionsSelectionClass();
    virtual TcxGridOptionsViewClass GetOptionsViewClass();
    virtual TcxGridViewStylesClass GetStylesClass();

private:
    friend class TcxCustomGridOptions;
    friend class TcxCustomGridController;
    friend class TcxGridListenerLink;
    // Asked by every part accessor, hundreds of times a key press: kept inline.
    void EnsureConstructed() {
        if (!constructed_) AfterConstruction();
    }
    void ApplyChange(int kind);
    void TearDown();
    template <class E>
    void SetSiteEvent(E platform::TControl::*member, const E& handler);
    template <class E>
    void SetSiteKeyEvent(E platform::TWinControl::*member, const E& handler);

    TcxCustomGrid* grid_ = nullptr;
    TcxCustomGrid* streamingGrid_ = nullptr;
    TcxGridLevel* level_ = nullptr;
    TcxCustomGridView* patternView_ = nullptr;
    std::vector<TcxCustomGridView*> clones_;
    std::vector<TcxGridListenerLink*> listenerLinks_;
    std::vector<TcxCustomGridOptions*> options_;

    std::unique_ptr<TcxCustomGridController> controller_;
    data::TcxCustomDataController* dataController_ = nullptr;
    std::unique_ptr<TcxCustomGridPainter> painter_;
    std::unique_ptr<TcxCustomGridViewData> viewData_;
    std::unique_ptr<TcxCustomGridViewInfo> viewInfo_;
    std::unique_ptr<TcxCustomGridViewInfoCache> viewInfoCache_;
    std::unique_ptr<TcxCustomGridBackgroundBitmaps> backgroundBitmaps_;
    std::unique_ptr<TcxCustomGridOptionsBehavior> optionsBehavior_;
    std::unique_ptr<TcxCustomGridOptionsData> optionsData_;
    std::unique_ptr<TcxCustomGridOptionsSelection> optionsSelection_;
    std::unique_ptr<TcxCustomGridOptionsView> optionsView_;
    std::unique_ptr<TcxCustomGridViewStyles> styles_;

    bool constructed_ = false;
    bool constructing_ = false;
    bool tornDown_ = false;
    bool linked_ = false;
    bool synchronization_ = true;
    int lockCount_ = 0;
    bool synchronizing_ = false;
    bool assigningFromPattern_ = false;
    bool synchronizationNeeded_ = false;
    bool synchronizationAssignNeeded_ = false;
    bool customizationRefreshPostponed_ = false;
    int storedVersion_ = 0;
    std::string storingName_;
    unsigned long long stylesStamp_;
};

// A reference to a view that turns null when the view is freed.
class TcxGridListenerLink : public platform::Derive<TcxGridListenerLink, platform::TObject> {
public:
    explicit TcxGridListenerLink(TcxCustomGridView* view) : linkedView_(view) {}
    // Leaves its view.
    ~TcxGridListenerLink() override;
    TcxCustomGridView* LinkedView() const { return linkedView_; }

private:
    friend class TcxCustomGridView;
    TcxCustomGridView* linkedView_;
};

// The view of a data controller made by a view; null for any other.
TcxCustomGridView* GridViewOfDataController(const data::TcxCustomDataController* controller);

}  // namespace grid
