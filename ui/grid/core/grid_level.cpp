// The level tree: items and visible items, relations and pattern state,
// the view a level shows and the clones it makes for master records.
#include "ui/grid/core/grid_level.h"

#include <algorithm>

#include "platform/forms/color_names.h"
#include "platform/rtl/exceptions.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/data_relations.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/core/grid_view.h"

namespace grid {

using platform::TComponent;

namespace {

// Marks a colour nobody has chosen. GetDetailFrameColor replaces it with a colour of the grid's
// painter when asked, so the frame follows the painter until a colour is set.
constexpr platform::TColor kDefaultColor = 0x20000000;

[[noreturn]] void RaiseIndexError(int index) {
    throw platform::EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// --- Options and styles ------------------------------------------------------------------

void TcxGridLevelOptions::SetDetailFrameColor(platform::TColor value) {
    if (detailFrameColor_ == value) return;
    detailFrameColor_ = value;
    // A colour takes no room, so a layout change is enough. The width, tab position and
    // empty-detail settings below pass true, which reports a size change instead.
    level_->Changed(false);
}

platform::TColor TcxGridLevelOptions::GetDetailFrameColor() const {
    if (detailFrameColor_ != kDefaultColor) return detailFrameColor_;
    TcxCustomGrid* grid = level_->GridControl();
    // A level that is not in a grid yet has no painter to ask and falls back to the system colour.
    return grid ? grid->Painter()->GridLineColor() : platform::clBtnShadow;
}

void TcxGridLevelOptions::SetDetailFrameWidth(int value) {
    value = std::max(value, 0);
    if (detailFrameWidth_ == value) return;
    detailFrameWidth_ = value;
    level_->Changed(true);
}

void TcxGridLevelOptions::SetDetailTabsPosition(TcxGridDetailTabsPosition value) {
    if (detailTabsPosition_ == value) return;
    detailTabsPosition_ = value;
    level_->Changed(true);
}

void TcxGridLevelOptions::SetTabsForEmptyDetails(bool value) {
    if (tabsForEmptyDetails_ == value) return;
    tabsForEmptyDetails_ = value;
    level_->Changed(true);
}

void TcxGridLevelOptions::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TcxGridLevelOptions*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetDetailFrameColor(other->detailFrameColor_);
    SetDetailFrameWidth(other->detailFrameWidth_);
    SetDetailTabsPosition(other->detailTabsPosition_);
    SetTabsForEmptyDetails(other->tabsForEmptyDetails_);
}

TcxGridRootLevelOptions::TcxGridRootLevelOptions(TcxGridLevel* level) : Derive(level, 0) {}

TcxGridLevelStyles::TcxGridLevelStyles(TcxGridLevel* level) : Derive(level), level_(level) {}

void TcxGridLevelStyles::StyleChangedHook(int index) {
    (void)index;
    level_->Changed(true);
}

void TcxGridLevelStyles::DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) {
    // The base class fills in its defaults first; the lines below then replace only the font and,
    // for the two tab styles, the colours.
    TcxStyles::DefaultViewParamsHook(index, data, params);
    TcxCustomGrid* grid = level_->GridControl();
    if (grid) params.Font = grid->Font();
    if (index == lsTab) {
        params.Color = grid ? grid->Painter()->FaceColor() : platform::clBtnFace;
        params.TextColor = grid ? grid->Painter()->FaceTextColor(false) : platform::clBtnText;
    } else if (index == lsTabsBackground) {
        params.Color = kDefaultColor;
    }
}

void TcxGridLevelStyles::SetOnGetOwnTabStyle(const TcxGridLevelGetOwnTabStyleEvent& handler) {
    if (onGetOwnTabStyle_ == handler) return;
    onGetOwnTabStyle_ = handler;
    level_->Changed(true);
}

void TcxGridLevelStyles::SetOnGetTabStyle(const TcxGridLevelGetTabStyleEvent& handler) {
    if (onGetTabStyle_ == handler) return;
    onGetTabStyle_ = handler;
    level_->Changed(true);
}

foundation::TcxStyle* TcxGridLevelStyles::GetOwnTabStyle(TcxCustomGridRecord* masterRecord) {
    foundation::TcxStyle* style = nullptr;
    if (onGetOwnTabStyle_) onGetOwnTabStyle_(level_, masterRecord, style);
    return style;
}

void TcxGridLevelStyles::GetTabParams(TcxCustomGridRecord* masterRecord, TcxGridLevel* tabLevel,
                                      foundation::TcxStyleParams& params) {
    foundation::TcxStyle* style = nullptr;
    // Both handlers get the same style variable. The handler of the level that holds the tabs runs
    // first, then the tab level's own, which sees that choice and can replace it. If the first
    // sets style A and the second sets B, B is used; if the second leaves it alone, A stays.
    if (onGetTabStyle_) onGetTabStyle_(level_, tabLevel, style);
    if (const auto& own = tabLevel->Styles()->onGetOwnTabStyle_) own(tabLevel, masterRecord, style);
    ResolveViewParams(lsTab, nullptr, style, params);
}

// --- Life cycle --------------------------------------------------------------------------

TcxGridLevel::TcxGridLevel(TComponent* owner)
    : Derive(owner),
      options_(std::make_unique<TcxGridLevelOptions>(this)),
      styles_(std::make_unique<TcxGridLevelStyles>(this)) {}

// The root gets its grid here because it is not added to a parent, and AddItem is where other
// levels receive theirs.
TcxGridLevel::TcxGridLevel(TComponent* owner, TcxCustomGrid* grid) : TcxGridLevel(owner) {
    grid_ = grid;
    isRoot_ = true;
}

TcxGridRootLevel::TcxGridRootLevel(TcxCustomGrid* grid) : Derive(nullptr, grid) {
    ReplaceOptions(std::make_unique<TcxGridRootLevelOptions>(this));
}

TcxGridLevel::~TcxGridLevel() {
    // Once BeforeDestruction has run, the items, the view and the parent are gone and the steps
    // below find nothing to do. They serve a level destroyed without that call.
    if (!HasState(platform::csDestroying)) Destroying();
    while (!items_.empty()) TObject::Free(items_.back());
    if (gridView_) SetGridView(nullptr);
    if (parent_) parent_->RemoveItem(this);
}

void TcxGridLevel::BeforeDestruction() {
    TcxComponent::BeforeDestruction();
    while (!items_.empty()) TObject::Free(items_.back());
    // The child loop before this ends because each freed child removes itself from items_ through
    // its parent_. The view is only detached here, not freed, and the parent is left last so that
    // it can still refresh its visible items.
    if (gridView_) SetGridView(nullptr);
    if (parent_) parent_->RemoveItem(this);
}

// --- Items -------------------------------------------------------------------------------

TcxGridLevel* TcxGridLevel::Items(int index) const {
    if (index < 0 || index >= Count()) RaiseIndexError(index);
    return items_[static_cast<std::size_t>(index)];
}

TcxGridLevel* TcxGridLevel::VisibleItems(int index) const {
    if (index < 0 || index >= VisibleCount()) RaiseIndexError(index);
    return visibleItems_[static_cast<std::size_t>(index)];
}

int TcxGridLevel::IndexOf(const TcxGridLevel* level) const {
    auto it = std::find(items_.begin(), items_.end(), level);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TcxGridLevel::VisibleIndexOf(const TcxGridLevel* level) const {
    auto it = std::find(visibleItems_.begin(), visibleItems_.end(), level);
    return it == visibleItems_.end() ? -1 : static_cast<int>(it - visibleItems_.begin());
}

int TcxGridLevel::Index() const { return parent_ ? parent_->IndexOf(this) : -1; }

void TcxGridLevel::SetIndex(int index) {
    if (parent_) parent_->MoveItem(this, index);
}

// Keeps the order of items_, so the two indexes differ after a hidden level: with A, a hidden B
// and C, C has index 2 but visible index 1.
void TcxGridLevel::RefreshVisibleItems() {
    visibleItems_.clear();
    for (TcxGridLevel* item : items_)
        if (item->visible_) visibleItems_.push_back(item);
}

// The whole branch has to name the same grid, since each level reaches the grid through its own
// pointer and not through its parent.
void TcxGridLevel::SetGridControlDeep(TcxCustomGrid* grid) {
    grid_ = grid;
    for (TcxGridLevel* item : items_) item->SetGridControlDeep(grid);
}

TcxGridLevel* TcxGridLevel::Add() {
    // The new level gets the same owner as the grid, so both are streamed with the same form.
    // Without a grid it takes this level's owner.
    auto* level = new TcxGridLevel(grid_ ? grid_->Owner() : Owner());
    AddItem(level);
    return level;
}

void TcxGridLevel::AddItem(TcxGridLevel* child) {
    // Walks from this level up to the root. Finding the child there means it would become its own
    // ancestor, and the walks along parent_ would not end. It raises before anything has changed.
    for (const TcxGridLevel* level = this; level; level = level->parent_)
        if (level == child) throw foundation::EdxException(cxGetGridString(scxGridRecursiveLevels));
    // A level has one parent at a time. Adding a child that is already here moves it to the end.
    if (child->parent_) child->parent_->RemoveItem(child);
    if (grid_) grid_->BeginUpdate();
    Finally unlock{[this] {
        if (grid_) grid_->EndUpdate();
    }};
    items_.push_back(child);
    // Grid and parent are set before the relation is bound, because BindRelation ends in
    // ApplyPatternState, which depends on the child's place in the tree.
    child->SetGridControlDeep(grid_);
    child->parent_ = this;
    ChildVisibilityChanged(child);
    BindRelation(child);
    if (IsRoot() && grid_ && !grid_->ActiveLevel()) grid_->SetActiveLevel(nullptr);
    Changed(true);
}

void TcxGridLevel::RemoveItem(TcxGridLevel* child) {
    auto it = std::find(items_.begin(), items_.end(), child);
    if (it == items_.end()) return;
    if (grid_) grid_->BeginUpdate();
    Finally unlock{[this] {
        if (grid_) grid_->EndUpdate();
    }};
    // Erased before ChildVisibilityChanged, which rebuilds the visible items from items_ and tells
    // the view the new count.
    items_.erase(it);
    ChildVisibilityChanged(child);
    child->parent_ = nullptr;
    if (child->detailRelation_) {
        data::TcxCustomDataRelation* relation = child->detailRelation_;
        // The pointer is cleared before the relation is removed, so nothing called from the
        // removal can reach the dying relation through the child.
        child->detailRelation_ = nullptr;
        relation->List()->RemoveRelation(relation);
    }
    if (grid_ && grid_->ActiveLevel() == child) grid_->SetActiveLevel(nullptr);
    Changed(true);
    if (grid_) grid_->CheckFocusedView();
}

void TcxGridLevel::MoveItem(TcxGridLevel* child, int index) {
    const int from = IndexOf(child);
    if (from < 0) return;
    // The index is the final position, as the child is erased before it is inserted. With A, B, C,
    // D, moving A to 2 gives B, C, D and then B, C, A, D. Values out of range go to the nearest
    // end: 10 becomes 3 here.
    index = std::clamp(index, 0, Count() - 1);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + index, child);
    RefreshVisibleItems();
    if (gridView_ && child->detailRelation_)
        gridView_->DataController()->Relations().MoveRelation(child->detailRelation_->PositionInList(), index);
    Changed(true);
}

// The child's relation in this level's view, and its view's pattern state.
void TcxGridLevel::BindRelation(TcxGridLevel* child) {
    // A child holds one relation at most. One left from an earlier binding is removed from its
    // list before a new one is added; if this level has no view, the child stays without.
    if (child->detailRelation_) {
        data::TcxCustomDataRelation* relation = child->detailRelation_;
        child->detailRelation_ = nullptr;
        relation->List()->RemoveRelation(relation);
    }
    if (gridView_) child->detailRelation_ = gridView_->DataController()->Relations().AddRelation(child);
    child->ApplyPatternState();
}

void TcxGridLevel::ApplyPatternState() {
    if (!gridView_) return;
    data::TcxCustomDataController* controller = gridView_->DataController();
    // Three cases: a top level's view is no pattern; a visible detail level with a relation makes
    // its view a pattern under that relation; a hidden or unbound one leaves it a pattern without
    // a relation.
    if (IsTop())
        controller->ApplyRelationChange(nullptr, false);
    else if (visible_ && detailRelation_)
        controller->ApplyRelationChange(detailRelation_, true);
    else
        controller->ApplyRelationChange(nullptr, true);
}

// --- State -------------------------------------------------------------------------------

bool TcxGridLevel::IsActive() const { return grid_ && grid_->ActiveLevel() == this; }

void TcxGridLevel::SetActive(bool value) {
    // Only a top level can become active; true on a deeper level is ignored.
    if (!grid_ || IsActive() == value) return;
    if (value) {
        if (IsTop()) grid_->SetActiveLevel(this);
    } else {
        grid_->SetActiveLevel(nullptr);
    }
}

bool TcxGridLevel::IsVisibleInGrid() const {
    const TcxGridLevel* level = this;
    // Each level up to the root must be visible, and the top one must also be active. A branch
    // that hangs under no root runs out at null and counts as not visible.
    for (; level && !level->IsRoot(); level = level->parent_) {
        if (!level->visible_) return false;
        if (level->IsTop() && !level->IsActive()) return false;
    }
    return level != nullptr;
}

// Unlike IsVisibleInGrid this does not ask which tab is active: a visible detail under a visible
// but inactive top level gives true here and false there.
bool TcxGridLevel::IsChainVisible() const {
    const TcxGridLevel* level = this;
    for (; level && !level->IsRoot(); level = level->parent_)
        if (!level->visible_) return false;
    return level != nullptr;
}

void TcxGridLevel::SetGridView(TcxCustomGridView* view) {
    if (view == gridView_) return;
    // A view belongs to one level, so the level that has it gives it up first.
    if (view && view->Level() && view->Level() != this) view->Level()->SetGridView(nullptr);
    TcxCustomGridView* old = gridView_;
    // Read before the old view is detached, since the decision about the focus falls only at the
    // end.
    const bool oldWasFocused = old && old->IsFocused();
    if (old) {
        old->LockUpdates();
        {
            Finally cancel{[old] { old->CancelUpdates(); }};
            // The children's relations live in the old view's data controller. They must go before
            // the view does, or the children would keep pointers into a controller that is no
            // longer theirs; BindRelation makes new ones for the new view.
            for (TcxGridLevel* item : items_) {
                if (!item->detailRelation_) continue;
                data::TcxCustomDataRelation* relation = item->detailRelation_;
                item->detailRelation_ = nullptr;
                relation->List()->RemoveRelation(relation);
            }
        }
        old->SetLevel(nullptr);
    }
    gridView_ = view;
    // The view joins this grid before it gets its level, so that both agree when its pattern state
    // and relations are set up.
    if (view && grid_ && view->GridControl() != grid_) view->SetControl(grid_);
    if (parent_) parent_->RefreshVisibleItems();
    if (old && !old->IsDestroying()) old->DataController()->ApplyRelationChange(nullptr, true);
    if (view) {
        view->LockUpdates();
        Finally unlock{[view] { view->UnlockUpdates(); }};
        view->SetLevel(this);
        ApplyPatternState();
        // Runs after gridView_ is set, as BindRelation adds the relations to that view's
        // controller.
        for (TcxGridLevel* item : items_) BindRelation(item);
        Changed(false);
    }
    // The new view takes the focus in two cases: it replaces a view that had it, or the level had
    // no view and nothing in the grid is focused. Replacing an unfocused view leaves the focus
    // where it is.
    if (view && ((!old && grid_ && !grid_->FocusedView()) || oldWasFocused))
        view->MakeFocused(true);
    else if (!view && old)
        old->MakeFocused(false);
    // A view that was moved to another grid goes back to the grid it is streamed with once no
    // level here shows it.
    if (old && !old->IsDestroying() && old->StreamingGrid() && old->GridControl() != old->StreamingGrid())
        old->SetControl(old->StreamingGrid());
}

void TcxGridLevel::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    // When showing, the pattern state is settled before the parent and the grid hear of it. When
    // hiding, the relation is dropped at the very end, after the active level and the focus have
    // had the chance to move away from this view.
    if (value) ApplyPatternState();
    if (parent_) parent_->ChildVisibilityChanged(this);
    if (grid_ && IsTop()) {
        if (!value && IsActive())
            grid_->SetActiveLevel(nullptr);
        else if (value && !grid_->ActiveLevel())
            grid_->SetActiveLevel(this);
    }
    Changed(true);
    if (grid_) grid_->CheckFocusedView();
    if (!value && gridView_) gridView_->DataController()->ApplyRelationChange(nullptr, true);
}

void TcxGridLevel::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    caption_ = value;
    Changed(true);
}

void TcxGridLevel::SetImageIndex(int value) {
    value = std::max(value, -1);
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    Changed(true);
}

void TcxGridLevel::SetMaxDetailHeight(int value) {
    // 0 means no limit, as CheckHeight applies the maximum only above 0; negative values become 0.
    value = std::max(value, 0);
    if (maxDetailHeight_ == value) return;
    maxDetailHeight_ = value;
    Changed(true);
}

void TcxGridLevel::SetStyles(TcxGridLevelStyles* value) { styles_->Assign(value); }

void TcxGridLevel::Changed(bool size) {
    // A level outside a grid has nothing to lay out, so its setters only store the value.
    if (!grid_) return;
    if (size)
        grid_->SizeChanged();
    else
        grid_->LayoutChanged();
}

void TcxGridLevel::CheckHeight(int& height) {
    // With a maximum of 200, a height of 350 becomes 200 and -5 becomes 0; with a maximum of 0,
    // 350 stays.
    height = std::max(height, 0);
    if (maxDetailHeight_ > 0) height = std::min(height, maxDetailHeight_);
}

std::string TcxGridLevel::GetDisplayCaption() { return foundation::RemoveAccelChars(caption_, false); }

void TcxGridLevel::ChildVisibilityChanged(TcxGridLevel* child) {
    // The old count has to be taken before the refresh, because the view is told both. Hiding one
    // of three visible levels reports 3 and 2.
    const int oldCount = VisibleCount();
    RefreshVisibleItems();
    if (gridView_) gridView_->DetailVisibleCountChanged(child, oldCount, VisibleCount());
}

TcxCustomGridView* TcxGridLevel::CreateLinkedView(data::TcxCustomDataRelation* relation, int masterRecordIndex,
                                                  TcxCustomGridRecord* masterRecord) {
    TcxCustomGridView* pattern = gridView_;
    // The handler may put another view in place of the pattern for this master record, or set it
    // to null, in which case no clone is made.
    if (OnGetGridView) OnGetGridView(this, masterRecord, pattern);
    if (!pattern || !visible_) return nullptr;
    TcxCustomGridView* clone = TcxCustomGridView::CreateLinked(pattern->ClassType(), grid_);
    // Locked while it is still half set up, so that the steps below cause no updates of the clone
    // one by one.
    clone->LockUpdates();
    {
        Finally cancel{[clone] { clone->CancelUpdates(); }};
        clone->AssignFromPattern(pattern);
        data::TcxCustomDataRelationList& relations = clone->DataController()->Relations();
        relations.LockRelations();
        {
            Finally unlock{[&relations] { relations.UnlockRelations(); }};
            // The relations come from this level's own view when it has one, even if the handler
            // chose another pattern, because the child levels are bound to the relations of that
            // view.
            TcxCustomGridView* source = gridView_ ? gridView_ : pattern;
            relations.AssignRelations(source->DataController()->Relations());
        }
        clone->DataController()->SetMasterRelation(relation, masterRecordIndex);
        // Only the clone learns its level; gridView_ stays the pattern, so one level can serve
        // many master records.
        clone->SetLevel(this);
    }
    // The pattern gets to know the clone only when it is complete. An exception earlier leaves no
    // half-made clone in its list.
    pattern->AddClone(clone);
    return clone;
}

// --- Streaming ---------------------------------------------------------------------------

TComponent* TcxGridLevel::GetParentComponent() const {
    // The root level stays out of streaming: top levels name the grid as their parent, and
    // SetParentComponent turns that back into an item of the root.
    if (IsTop()) return grid_;
    return parent_;
}

void TcxGridLevel::SetParentComponent(TComponent* parent) {
    if (auto* grid = dynamic_cast<TcxCustomGrid*>(parent))
        grid->RootLevel()->AddItem(this);
    else if (auto* level = dynamic_cast<TcxGridLevel*>(parent))
        level->AddItem(this);
}

void TcxGridLevel::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    // Goes through a copy, so proc may add or remove items meanwhile. Levels with another owner
    // are left out.
    for (TcxGridLevel* item : std::vector<TcxGridLevel*>(items_))
        if (item->Owner() == root) proc(item);
}

void TcxGridLevel::SetChildOrder(TComponent* child, int order) {
    if (auto* level = dynamic_cast<TcxGridLevel*>(child)) MoveItem(level, order);
}

}  // namespace grid
