// The level tree: the grid's invisible root level, whose children are the
// top levels shown as tabs, and child levels that stand for detail
// relations and make a clone of their pattern view per master record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "ui/foundation/core/components.h"
#include "ui/foundation/lookandfeel/styles.h"

namespace data {
// Holds the structure that ties a grid's views together by master-detail depth. A level links to
// its parent and children through raw pointers, keeps a second list for the visible children, and
// refers to one grid view and one detail relation. It owns an options object and a styles object,
// which both point back to it. The look of a tab is worked out from the level that holds the tabs,
// the level the tab stands for and the master record. The tree is edited through AddItem,
// RemoveItem and MoveItem, while the grid, as a friend, can also reach the private state.
class TcxCustomDataRelation;
}

namespace grid {

class TcxCustomGrid;
class TcxCustomGridView;
class TcxGridLevel;

enum TcxGridDetailTabsPosition { dtpNone, dtpLeft, dtpTop };

// The frame width comes in through the constructor, so a derived options class can start from its
// own width; with no argument it is 1. The level passed in is kept as a plain pointer for the
// object's whole life.
class TcxGridLevelOptions : public platform::Derive<TcxGridLevelOptions, platform::TPersistent> {
public:
    explicit TcxGridLevelOptions(TcxGridLevel* level, int detailFrameWidth = 1)
        : level_(level), detailFrameWidth_(detailFrameWidth) {}
    TcxGridLevel* Level() const { return level_; }
    // Gives the stored value untouched, even when it is the default. Code that paints the frame
    // needs GetDetailFrameColor instead, which replaces the default by a real colour.
    platform::TColor DetailFrameColor() const { return detailFrameColor_; }
    void SetDetailFrameColor(platform::TColor value);
    // The look-and-feel painter's colour while the value is the default.
    platform::TColor GetDetailFrameColor() const;
    int DetailFrameWidth() const { return detailFrameWidth_; }
    // Negative values are stored as 0.
    void SetDetailFrameWidth(int value);
    TcxGridDetailTabsPosition DetailTabsPosition() const { return detailTabsPosition_; }
    void SetDetailTabsPosition(TcxGridDetailTabsPosition value);
    bool TabsForEmptyDetails() const { return tabsForEmptyDetails_; }
    void SetTabsForEmptyDetails(bool value);
    void Assign(platform::TPersistent* source) override;

private:
    // Back pointer, not owned. The level holds this object in a unique_ptr, so the options must
    // not be kept beyond their level.
    TcxGridLevel* level_;
    int detailFrameWidth_;
    platform::TColor detailFrameColor_ = 0x20000000;
    TcxGridDetailTabsPosition detailTabsPosition_ = dtpNone;
    bool tabsForEmptyDetails_ = true;
};

// Takes no width argument, so the width a root level starts with is settled inside this
// constructor and not by its caller.
class TcxGridRootLevelOptions : public platform::Derive<TcxGridRootLevelOptions, TcxGridLevelOptions> {
public:
    explicit TcxGridRootLevelOptions(TcxGridLevel* level);
};

// The handlers below get the style or view pointer by reference. Assigning to it is how a handler
// returns its answer; leaving it alone keeps what the caller put there.
class TcxCustomGridRecord;
using TcxGridLevelGetOwnTabStyleEvent = platform::TEvent<void(TcxGridLevel* sender, TcxCustomGridRecord* masterRecord,
                                                              foundation::TcxStyle*& style)>;
using TcxGridLevelGetTabStyleEvent =
    platform::TEvent<void(TcxGridLevel* sender, TcxGridLevel* tabLevel, foundation::TcxStyle*& style)>;
using TcxGridLevelGetGridViewEvent =
    platform::TEvent<void(TcxGridLevel* sender, TcxCustomGridRecord* masterRecord, TcxCustomGridView*& gridView)>;

// Two levels take part in a tab's look. The own-tab event names only the level itself, while the
// other event names both the sender and the level whose tab is being styled.
class TcxGridLevelStyles : public platform::Derive<TcxGridLevelStyles, foundation::TcxStyles> {
public:
    // This and the next constant are the indices given to StyleAt, so they must stay distinct and
    // in step with the index cases of the two hooks.
    static constexpr int lsTab = 0;
    static constexpr int lsTabsBackground = 1;
    explicit TcxGridLevelStyles(TcxGridLevel* level);
    TcxGridLevel* Level() const { return level_; }
    foundation::TcxStyle* Tab() const { return StyleAt(lsTab); }
    foundation::TcxStyle* TabsBackground() const { return StyleAt(lsTabsBackground); }
    void StyleChangedHook(int index) override;
    void DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) override;
    foundation::TcxStyle* GetOwnTabStyle(TcxCustomGridRecord* masterRecord);
    // The parameters of `tabLevel`'s tab under this level.
    void GetTabParams(TcxCustomGridRecord* masterRecord, TcxGridLevel* tabLevel, foundation::TcxStyleParams& params);

    // Setting or clearing a handler is a size change of the level, as a
    // style change is; the handler already held changes nothing.
    const TcxGridLevelGetOwnTabStyleEvent& OnGetOwnTabStyle() const { return onGetOwnTabStyle_; }
    void SetOnGetOwnTabStyle(const TcxGridLevelGetOwnTabStyleEvent& handler);
    const TcxGridLevelGetTabStyleEvent& OnGetTabStyle() const { return onGetTabStyle_; }
    void SetOnGetTabStyle(const TcxGridLevelGetTabStyleEvent& handler);

private:
    TcxGridLevel* level_;
    TcxGridLevelGetOwnTabStyleEvent onGetOwnTabStyle_;
    TcxGridLevelGetTabStyleEvent onGetTabStyle_;
};

class TcxGridLevel : public platform::Derive<TcxGridLevel, foundation::TcxComponent> {
public:
    explicit TcxGridLevel(platform::TComponent* owner);
    ~TcxGridLevel() override;
    void BeforeDestruction() override;

    TcxCustomGrid* GridControl() const { return grid_; }
    TcxGridLevel* ParentLevel() const { return parent_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // Raise EListError out of range.
    TcxGridLevel* Items(int index) const;
    // Visible positions are numbered apart from item positions. With three children of which the
    // middle one is hidden, Items(2) and VisibleItems(1) are the same level, and VisibleCount is 2
    // while Count is 3.
    int VisibleCount() const { return static_cast<int>(visibleItems_.size()); }
    TcxGridLevel* VisibleItems(int index) const;
    int IndexOf(const TcxGridLevel* level) const;
    int VisibleIndexOf(const TcxGridLevel* level) const;
    int Index() const;
    void SetIndex(int index);
    // A missing parent is not enough, since a level that has not been attached yet has none
    // either. The flag tells the real root from such a loose level.
    bool IsRoot() const { return parent_ == nullptr && isRoot_; }
    // True just for direct children of the root. The root itself has no parent and gives false, as
    // does a detail level, whose parent is not the root.
    bool IsTop() const { return parent_ && parent_->IsRoot(); }
    bool IsActive() const;
    void SetActive(bool value);
    bool IsVisibleInGrid() const;
    bool IsChainVisible() const;

    // A level added under itself or one of its descendants is refused with
    // "You cannot create recursive levels".
    void AddItem(TcxGridLevel* child);
    void RemoveItem(TcxGridLevel* child);
    // The index is clamped to the items.
    void MoveItem(TcxGridLevel* child, int index);
    // A new child level owned by this level's owner.
    TcxGridLevel* Add();

    TcxCustomGridView* GridView() const { return gridView_; }
    void SetGridView(TcxCustomGridView* view);
    // There is no public setter beside this getter, so outside code can read the relation but not
    // assign it.
    data::TcxCustomDataRelation* DetailRelation() const { return detailRelation_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    int MaxDetailHeight() const { return maxDetailHeight_; }
    void SetMaxDetailHeight(int value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    TcxGridLevelOptions* Options() const { return options_.get(); }
    TcxGridLevelStyles* Styles() const { return styles_.get(); }
    void SetStyles(TcxGridLevelStyles* value);

    // `masterRecord`, the master view's record object for the index, goes to
    // `OnGetGridView`.
    virtual TcxCustomGridView* CreateLinkedView(data::TcxCustomDataRelation* relation, int masterRecordIndex,
                                                TcxCustomGridRecord* masterRecord = nullptr);
    virtual void Changed(bool size);
    // The height is passed by reference and is both input and result: an override corrects it in
    // place.
    virtual void CheckHeight(int& height);
    virtual std::string GetDisplayCaption();
    virtual void ChildVisibilityChanged(TcxGridLevel* child);

    // Streaming.
    platform::TComponent* GetParentComponent() const override;
    // Answers true without looking at parent_, so it also holds for the root and for a level not
    // yet attached.
    bool HasParent() const override { return true; }
    void SetParentComponent(platform::TComponent* parent) override;
    void GetChildren(const std::function<void(platform::TComponent*)>& proc, platform::TComponent* root) override;
    void SetChildOrder(platform::TComponent* child, int order) override;

    // A plain public field, unlike the style events: assigning a handler here runs no level code
    // and so announces no change.
    TcxGridLevelGetGridViewEvent OnGetGridView;

protected:
    // The root level is made by the grid.
    TcxGridLevel(platform::TComponent* owner, TcxCustomGrid* grid);
    // Destroys the previous options object, so a pointer taken earlier from Options() dangles
    // afterwards. Passing null would leave Options() returning null.
    void ReplaceOptions(std::unique_ptr<TcxGridLevelOptions> options) { options_ = std::move(options); }

private:
    friend class TcxCustomGrid;
    void RefreshVisibleItems();
    void BindRelation(TcxGridLevel* child);
    void ApplyPatternState();
    void SetGridControlDeep(TcxCustomGrid* grid);

    TcxCustomGrid* grid_ = nullptr;
    TcxGridLevel* parent_ = nullptr;
    bool isRoot_ = false;
    // Children in index order, not owned: a level made by Add belongs to the component owner, so
    // erasing an entry here does not free it.
    std::vector<TcxGridLevel*> items_;
    // A derived list that VisibleCount and VisibleItems read directly. It has to be refreshed
    // whenever a child is added, removed, moved, shown or hidden, or those two would give stale
    // answers.
    std::vector<TcxGridLevel*> visibleItems_;
    TcxCustomGridView* gridView_ = nullptr;
    data::TcxCustomDataRelation* detailRelation_ = nullptr;
    std::string caption_;
    int imageIndex_ = -1;
    int maxDetailHeight_ = 0;
    bool visible_ = true;
    std::unique_ptr<TcxGridLevelOptions> options_;
    std::unique_ptr<TcxGridLevelStyles> styles_;
};

class TcxGridRootLevel : public platform::Derive<TcxGridRootLevel, TcxGridLevel> {
public:
    explicit TcxGridRootLevel(TcxCustomGrid* grid);
};

}  // namespace grid
