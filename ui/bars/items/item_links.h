// Item links and their lists. A link places one item at one place (a bar,
// a submenu, a popup menu) with what belongs to the place: group start, row
// placement, per-place overrides, view levels, its own visibility and its
// usage. A list keeps its links in order and derives from them the
// sequences its window shows: the present links (item may be shown now),
// the showable ones (link visible too), the shown ones (a shortened menu
// shows only the most recently used) and the recent order. The sequences
// are rebuilt whole after a change, except where a change files its links
// in place; everything else only indexes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/event.h"
#include "platform/rtl/shortcut.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/items/item_types.h"
#include "ui/bars/items/recent_ring.h"
#include "ui/foundation/core/sorted_collection.h"

namespace platform {
class TBitmap;
class TCustomIniFile;
}  // namespace platform

namespace bars {

struct TdxBarLinkKeys;

inline constexpr foundation::TInterfaceID IID_IdxBarLinksOwner = "{1CB4E538-769E-45F4-9BE3-20814F440106}";

// What a place that owns a list of links answers for it.
class IdxBarLinksOwner {
public:
    // False with the text to show when the item may not stand here.
    virtual bool AllowsItem(TdxBarItem* item, std::string& refusal) = 0;
    virtual TCustomdxBarControl* MakeBarControl() = 0;
    virtual platform::TComponent* OwnerInstance() = 0;
    virtual TdxBarItemLinks* OwnedLinks() = 0;

protected:
    ~IdxBarLinksOwner() = default;
};

// Display options of a list: each either set here or taken from the list's
// defaults.
class TdxBarItemOptions : public platform::Derive<TdxBarItemOptions, platform::TPersistent> {
public:
    explicit TdxBarItemOptions(TdxBarItemLinks* links) : links_(links) {}
    void Assign(platform::TPersistent* source) override;

    bool IsAssigned(TdxBarItemOptionValue option) const { return (assigned_ >> option) & 1u; }
    // The value as an integer: 0 or 1 for the flags, the size.
    int Value(TdxBarItemOptionValue option) const;
    void SetValue(TdxBarItemOptionValue option, int value);
    bool ShowDescriptions() const { return Value(ioShowDescriptions) != 0; }
    void SetShowDescriptions(bool value) { SetValue(ioShowDescriptions, value); }
    bool ShowShortCuts() const { return Value(ioShowShortCuts) != 0; }
    void SetShowShortCuts(bool value) { SetValue(ioShowShortCuts, value); }
    TdxBarMenuItemSize Size() const { return static_cast<TdxBarMenuItemSize>(Value(ioSize)); }
    void SetSize(TdxBarMenuItemSize value) { SetValue(ioSize, value); }

private:
    TdxBarItemLinks* links_;
    unsigned assigned_ = 0;
    int values_[3] = {};
};

class TdxBarItemLink : public platform::Derive<TdxBarItemLink, foundation::TcxInterfacedCollectionItem>,
                       public IdxBarSelectableItem {
public:
    explicit TdxBarItemLink(platform::TCollection* collection);
    // Fires the manager's delete event, leaves the window, the item and
    // the recent order; drops the weak links to itself.
    ~TdxBarItemLink() override;
    // Links are made and freed in runs (a merge and its undoing, a window
    // list rebuilt): freed blocks wait for the links made next.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    // A new link in no list: one an unmerge retired when one waits, else
    // one made.
    static TdxBarItemLink* Make();
    // Takes up to `count` of the retired links waiting into `links`, the
    // one Make would give first last; the number taken. A merge takes the
    // links it is about to make in one go.
    static std::size_t TakeRetired(TdxBarItemLink** links, std::size_t count);
    // Frees a link taken out of its list; one without a control waits,
    // emptied as a new link, for the next merge to make it again.
    static void Retire(TdxBarItemLink* link);
    // The same for links taken out together.
    static void Retire(std::span<platform::TCollectionItem* const> links);
    void Assign(platform::TPersistent* source) override;
    void DefineProperties(platform::TFiler* filer) override;

    // ---- Published properties -------------------------------------------
    // The computed group start (a stored start before a separator or on the
    // first shown link does not count; hidden links hand theirs on).
    bool BeginGroup();
    bool StoredBeginGroup() const { return beginGroup_; }
    void SetBeginGroup(bool value);
    TdxBarButtonGroupPosition ButtonGroup() const { return buttonGroup_; }
    void SetButtonGroup(TdxBarButtonGroupPosition value);
    bool Distributed() const { return distributed_; }
    void SetDistributed(bool value);
    // The window's layout sets it without a change report.
    void SetDistributedByLayout(bool value);
    // While an inherited form loads, the item named in the stream.
    TdxBarItem* Item() const;
    // Null frees the link. An item the owner refuses frees the link and
    // raises EdxException with the owner's text.
    void SetItem(TdxBarItem* value);
    bool MostRecentlyUsed() const { return mostRecentlyUsed_; }
    void SetMostRecentlyUsed(bool value);
    TdxBarItemPosition Position() const { return position_; }
    void SetPosition(TdxBarItemPosition value);
    const std::string& UserCaption() const { return userCaption_; }
    void SetUserCaption(const std::string& value);
    TdxBarUserDefines UserDefine() const { return userDefine_; }
    void SetUserDefine(TdxBarUserDefines value);
    // Made when first asked for.
    platform::TBitmap* UserGlyph() const;
    void SetUserGlyph(platform::TBitmap* value);
    TdxBarPaintStyle UserPaintStyle() const { return userPaintStyle_; }
    void SetUserPaintStyle(TdxBarPaintStyle value);
    int UserWidth() const { return userWidth_; }
    void SetUserWidth(int value);
    TdxBarItemViewLevels ViewLevels() const { return viewLevels_; }
    void SetViewLevels(TdxBarItemViewLevels value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);

    // ---- Per-place values -------------------------------------------------
    std::string EffectiveCaption() const;
    platform::TBitmap* EffectiveGlyph() const;
    TdxBarPaintStyle EffectivePaintStyle() const;
    int EffectiveWidth() const;

    // ---- Place in the list ----------------------------------------------------
    TdxBarItemLinks* Owner() const;
    int ShowableIndex() const;
    int ShownIndex() const;
    int RecentIndex() const;
    // Clamped to the last position; rebuilds the sequences on a move.
    void SetRecentIndex(int index);
    // The item may be shown now and the link is visible.
    bool CanBeShown() const;
    TCustomdxBarControl* BarControl() const;
    TdxBarManager* BarManager() const;
    // The link a container's expansion copied this one from; itself for
    // ordinary links.
    TdxBarItemLink* OriginalLink();
    void SetOriginalLink(TdxBarItemLink* link) { originalLink_ = link; }
    // The shown link after this one (wrapping), null when that is itself.
    TdxBarItemLink* NextSelectable();
    TdxBar* MergedWith() const { return mergedWith_; }
    void SetMergedWith(TdxBar* bar) { mergedWith_ = bar; }
    platform::TObject* Data() const { return data_; }
    void SetData(platform::TObject* value) { data_ = value; }
    int UseCount() const { return useCount_; }
    void SetUseCount(int value) { useCount_ = value; }

    // ---- Recent use -----------------------------------------------------------
    // A click: the link moves to the recent front, and so does the active
    // link of every parent item up the chain.
    void MarkUsed(bool countUse);
    void ApplyMostRecentlyUsed();
    void MoveToRecentFront(bool countUse);
    void MoveToRecentEnd();
    void CopyRecentState(TdxBarItemLink* other);

    // ---- Controls -------------------------------------------------------------
    TdxBarItemControl* Control() const { return control_; }
    void CreateControl();
    void FreeControl();
    // A control freed by other means than FreeControl is forgotten.
    void ForgetControl(const TdxBarItemControl* control) {
        if (control_ == control) control_ = nullptr;
    }
    void RecreateControl();
    const platform::RECT& ItemRect() const { return itemRect_; }
    void SetItemRect(const platform::RECT& rect);
    platform::POINT ScreenToItem(platform::POINT point) const;
    void VisibilityChanged();

    // ---- Keys and customizing ------------------------------------------------
    bool MatchesAccelerator(std::uint16_t key, platform::TShiftState shift);
    void HandOverBeginGroup();
    bool ReachesOwner(IdxBarLinksOwner* owner);

    // ---- Design-time selection ------------------------------------------------
    // The link stands for its place: selecting it selects its item in the
    // designer and makes it the link being customized. Deleting it frees the
    // link, or with items its item, through the item's own rules.
    bool CanDeleteSelection(bool deleteItems) override;
    void FreeAsSelection(IdxBarSelectableItem*& reference, bool deleteItems) override;
    void ExecuteCustomizationAction(int command) override { (void)command; }
    TdxBarManager* GetBarManager() override { return BarManager(); }
    platform::TPersistent* GetSelectableInstance() override { return this; }
    // Its item, which goes when items are deleted.
    void AddMasterObjects(TdxObjectList& list) override;
    IdxBarSelectableItem* GetNextSelectableItem() override { return NextSelectable(); }
    // The component that owns the list.
    platform::TPersistent* GetSelectableParent() override;
    // 1 while it is the link being customized.
    int GetSelectionState() override;
    // Its item's commands; only deletion for an empty link.
    unsigned GetSupportedOperations() override;
    void SelectionChanged() override;
    bool IsComplexSelectable() override { return false; }
    bool IsSelectedInDesigner() override { return GetSelectionState() == 1; }
    void ApplySelectionOperation(int operation) override;
    bool HandleEscape() override { return false; }
    void SelectionLockChanged() override {}

    // ---- Loading and stored layouts ------------------------------------------
    const std::optional<std::string>& PendingItemName() const { return pendingItemName_; }
    void SetPendingItemName(const std::string& name) { pendingItemName_ = name; }
    void ForgetPendingItemName() { pendingItemName_.reset(); }
    void SetLoadedState(int useCount, int recentIndex, bool visible);
    int LoadedRecentIndex() const { return loadedRecentIndex_; }
    int LoadedUseCount() const { return loadedUseCount_; }
    bool LoadedVisible() const { return loadedVisible_; }
    void ForgetLoadedRecentIndex() { loadedRecentIndex_ = -1; }
    const std::string& PrecedingItemName() const { return precedingItemName_; }
    void SetPrecedingItemName(const std::string& name) { precedingItemName_ = name; }

protected:
    virtual void ChangeCollection(platform::TCollection* value) { SetCollection(value); }
    virtual void UserGlyphChanged();
    // A change of the link; `layout` asks the window for a new layout.
    void ReportChange(bool layout);

private:
    friend class TdxBarItemLinks;
    TdxBarItemLinks* Links() const;
    // Inline where they are used: a merge binds, and its undoing unbinds,
    // link after link.
    inline void UnbindItem();
    // Binds a link that has no item yet, with no other step.
    inline void BindFirstItem(TdxBarItem* item);
    // What freeing does for a link out of its list without a control, and
    // every member below back to its value here; the weak links to it are
    // looked for when some may be held. Inline in the retiring loop, its
    // one caller.
    inline void Empty(bool weaklyHeld);
    bool InheritsGroupStart(int shownIndex);
    bool IsLoadingAsInherited() const;
    void NotifyControl(void (TdxBarItemControl::*change)());

    bool beginGroup_ = false;
    TdxBarButtonGroupPosition buttonGroup_ = bgpNone;
    bool distributed_ = true;
    TdxBarItem* item_ = nullptr;
    bool mostRecentlyUsed_ = true;
    TdxBarItemPosition position_ = ipBeginsNewRow;
    std::string userCaption_;
    TdxBarUserDefines userDefine_ = 0;
    mutable std::unique_ptr<platform::TBitmap> userGlyph_;
    TdxBarPaintStyle userPaintStyle_ = psStandard;
    int userWidth_ = 0;
    TdxBarItemViewLevels viewLevels_ = AllItemViewLevels;
    bool visible_ = true;

    TdxBarItemControl* control_ = nullptr;
    platform::RECT itemRect_{0, 0, 0, 0};
    std::optional<std::string> pendingItemName_;
    int loadedUseCount_ = 0;
    int loadedRecentIndex_ = -1;
    bool loadedVisible_ = true;
    int useCount_ = 0;
    // The recent position while the link belongs to no list.
    int detachedRecentIndex_ = -1;
    TdxBarItemLink* originalLink_ = nullptr;
    TdxBar* mergedWith_ = nullptr;
    std::string precedingItemName_;
    platform::TObject* data_ = nullptr;
    // Kept by the list; -1 when not in that sequence, else numbered on
    // demand (the list's EnsureNumbered).
    int showableIndex_ = -1;
    int shownIndex_ = -1;
    // The link's key in the list's recent order: keys rise along the order,
    // so its place is found by halving, and a move to either end (the
    // common one) renumbers nothing.
    std::int64_t recentKey_ = 0;
    bool inRecent_ = false;
};

class TdxBarItemLinks : public platform::Derive<TdxBarItemLinks, platform::TCollection> {
public:
    TdxBarItemLinks(TdxBarManager* manager, IdxBarLinksOwner* owner);
    ~TdxBarItemLinks() override;
    void Assign(platform::TPersistent* source) override;
    platform::TPersistent* GetOwner() override;

    // ---- The list -------------------------------------------------------------
    TdxBarManager* BarManager() const { return manager_; }
    void SetBarManager(TdxBarManager* manager) { manager_ = manager; }
    IdxBarLinksOwner* LinksOwner() const { return owner_; }
    TdxBarItemLink* LinkAt(int index) const { return static_cast<TdxBarItemLink*>(Items(index)); }
    TdxBarItemLink* AddLink();
    TdxBarItemLink* InsertLink(int index);
    // A link bound to the item, made inside one update.
    TdxBarItemLink* AddItem(TdxBarItem* item);
    // An item of the class owned by the manager's owner form and a link to
    // it; when the binding fails the item is freed and the failure passes.
    TdxBarItemLink* AddNewItem(const platform::TClassInfo& itemClass, TdxBarManager* manager);
    int IndexOfLink(const TdxBarItemLink* link) const;
    int IndexOfItemName(std::string_view name) const;
    bool HasControl(const TdxBarItemControl* control) const;
    void MoveLink(int from, int to);

    // ---- Sequences ------------------------------------------------------------
    int PresentCount() const;
    TdxBarItemLink* PresentLink(int index) const;
    int ShowableCount() const;
    TdxBarItemLink* ShowableLink(int index) const;
    int ShowableIndexOf(const TdxBarItemLink* link) const;
    int ShownCount() const;
    TdxBarItemLink* ShownLink(int index) const;
    int FittingCount() const;
    // Every link, most recently used first.
    int RecentCount() const { return static_cast<int>(recent_.size()); }
    TdxBarItemLink* RecentLink(int index) const { return recent_[static_cast<std::size_t>(index)]; }
    // Rebuilds the sequences (once at the end of an update when inside one).
    void RebuildLists();
    // How many times the sequences were rebuilt.
    int RebuildCount() const { return rebuildCount_; }

    // ---- Recent use -------------------------------------------------------
    virtual bool UseRecentItems() const { return useRecentItems_; }
    void SetUseRecentItems(bool value) { useRecentItems_ = value; }
    bool RecentFilterActive() const;
    // How many links a shortened menu shows, -1 for all.
    int RecentCutoff() const;
    int ShownLimit() const { return shownLimit_; }
    void SetShownLimit(int limit);
    void RestoreShownLimit();
    // Showable links first in the recent order, in their order.
    void CompactRecentOrder();

    // ---- Navigation and keys --------------------------------------------------
    virtual bool ShowsAllLinks() const;
    virtual TdxBarItemLink* FindAccelLink(std::uint16_t key, platform::TShiftState shift, TdxBarItemLink* from) = 0;
    TdxBarItemLink* FindAccelLinkIgnoringAlt(std::uint16_t key, platform::TShiftState shift, TdxBarItemLink* from);
    TdxBarItemLink* FirstSelectable() const;
    TdxBarItemLink* LastSelectable() const;
    TdxBarItemLink* NextSelectable(TdxBarItemLink* link, bool any) const;
    TdxBarItemLink* PrevSelectable(TdxBarItemLink* link, bool any) const;
    bool ProcessShortCut(platform::TShortCut shortCut);

    // ---- Options ------------------------------------------------------------
    TdxBarItemOptions* ItemOptions() const { return itemOptions_.get(); }
    void AssignItemOptions(TdxBarItemOptions* options);
    virtual int GetOptionDefault(TdxBarItemOptionValue option) const;
    virtual int GetOptionValue(TdxBarItemOptionValue option) const;
    bool OptionShowDescriptions() const { return GetOptionValue(ioShowDescriptions) != 0; }
    bool OptionShowShortCuts() const { return GetOptionValue(ioShowShortCuts) != 0; }
    TdxBarMenuItemSize OptionSize() const { return static_cast<TdxBarMenuItemSize>(GetOptionValue(ioSize)); }
    virtual bool AcceptsItem(TdxBarItem* item, std::string& refusal);

    // ---- Window ---------------------------------------------------------------
    TCustomdxBarControl* BarControl() const { return barControl_; }
    // Set by the window that shows the list.
    void SetBarControl(TCustomdxBarControl* control) { barControl_ = control; }
    void CreateBarControl();
    void FreeBarControl();
    void ClearItemRects();
    void UpdateActions();
    // The list of the window this list's window was opened from.
    TdxBarItemLinks* ParentLinks() const;
    // The item whose submenu the list is (its owner sub-item), if any.
    TdxBarItem* ParentItem() const;
    // The bar whose links are being merged in, while MergeWith runs (also
    // into the submenus it merges by caption).
    static TdxBar* MergingBar();
    // Links whose Distributed was set through the property since the window
    // last laid them out.
    bool IsDistributedSet(const TdxBarItemLink* link) const { return distributedSet_.count(link) != 0; }

    // ---- Loading, layouts, merging -----------------------------------------------
    // Binds the links to the items named while loading; a name of no item or
    // a binding the owner refuses drops the link, and the rest go on.
    void ResolveLoadedItems();
    // Usage and visibility a layout gave, then the window's controls again.
    void ApplyRestoredState(bool withVisibility);
    void ReadLayout(platform::TCustomIniFile& file, const std::string& section, bool registry);
    void ReadRecentUseFlags(platform::TCustomIniFile& file, const std::string& section);
    void WriteLayout(platform::TCustomIniFile& file, const std::string& section, bool registry);
    void RestoreSubItemLayouts(platform::TCustomIniFile& file, const std::string& section);
    // The links a layout keeps, in order: those with a named item that no
    // merge made.
    std::vector<TdxBarLayoutLink> StoredLinks() const;
    std::vector<TdxBarExistingLink> ExistingLinks(const std::vector<TdxBarComponent*>& newItems) const;
    // Rebuilds the links in the order given (read records and kept links)
    // inside one update; a record whose item is gone or refuses the place is
    // dropped. Then the loaded visibility and usage apply.
    void ApplyReadLinks(const std::vector<TdxBarLayoutLink>& read, const std::vector<TdxBarLinkOrigin>& order);
    // The usage flags of the stored links in order, then their recent state.
    void ApplyUsageFlags(const std::vector<bool>& mostRecentlyUsed);
    void MergeWith(TdxBarItemLinks* source);
    // Frees links merged from the bar (from any bar for null), also in the
    // item links below.
    void UnmergeFrom(TdxBar* bar);
    // Whether the list is the owner's own or holds, at any depth, an item
    // that is the owner or owns links that reach it.
    bool ReachesOwner(IdxBarLinksOwner* owner);
    // Links of a bar keep their row placement, button groups and visibility
    // in a layout.
    virtual bool IsBarLinks() const { return false; }
    bool Assigning() const { return assigning_; }
    bool Internal() const { return internal_; }
    void SetInternal(bool value) { internal_ = value; }

    // The list's own change event (container items hook it).
    platform::TNotifyEvent OnChange;

protected:
    void SetLinksOwner(IdxBarLinksOwner* owner) {
        owner_ = owner;
        parentItemFound_ = false;
    }
    void Update(platform::TCollectionItem* item) override;
    // Merging and unmerging add and take out links without it, doing its
    // work themselves.
    void Notify(platform::TCollectionItem* item, platform::TCollectionNotification action) final;
    // The first selectable link from `start` in steps of `step`, wrapping,
    // among the first `count` shown links.
    TdxBarItemLink* WalkSelectable(int start, int step, bool any, bool fromLink) const;
    platform::TComponent* OwnerComponent() const;
    TdxBarLinkKeys LayoutKeys() const;

private:
    friend class TdxBarItemLink;
    // The walks of a merge, an unmerge and their filing stay within the list.
    TdxBarItemLink* LinkIn(int index) const { return static_cast<TdxBarItemLink*>(ItemAt(index)); }
    void RebuildNow();
    void EnsureLists() const;
    // A link that was hidden or shown where nothing else decides what is
    // shown (no shortened menu, no separators, no loading or designing):
    // filed into the sequences in place. False when a rebuild must do it.
    bool FileVisibilityChange(TdxBarItemLink* link);
    // The sequences are exact, no update is open, and nothing but the links
    // themselves decides what is shown: a merge or an unmerge may then file
    // its links into the sequences in place of the rebuild.
    bool CanFileInPlace() const;
    // Files the links a merge added among those the sequences hold; false,
    // leaving the rebuild to do it, for a separator among them.
    bool FileAddedLinks();
    // Keeps the sequences as filed through the whole-list change that ends
    // the update of `fileable` (CanFileInPlace when it began).
    void KeepFiled(bool fileable);
    // Takes merged links out of the list in one pass and frees them;
    // `file` drops them from the sequences in place.
    void FreeTogether(const std::vector<platform::TCollectionItem*>& links, bool file);
    // The positions links keep of themselves are numbered again only when
    // asked for after a change moved them.
    void EnsureNumbered() const;
    std::size_t RecentSlot(const TdxBarItemLink* link) const;
    void RekeyRecent();
    void EraseRecentSlot(std::size_t at);
    // At the end of the recent order, or at its front for a link a merge
    // adds that is used as soon as it is bound.
    void EnterRecent(TdxBarItemLink* link, bool front);
    void LeaveRecent(TdxBarItemLink* link);
    void MoveInRecent(TdxBarItemLink* link, int index);
    // The shown list of a shortened menu follows the recent order.
    void RecentOrderChanged();
    bool ReachesOwnerGuarded(IdxBarLinksOwner* owner, std::set<const TdxBarItemLinks*>& visited);
    // What one merge asks of the list once for all the links it adds.
    struct MergeContext;
    // Retired links a merge took to make again.
    struct MergeRetired;
    // A new link at `position` assigned from `source`, whose item is
    // `item`, as merging adds it, made from `retired`. With `placing` the
    // link stays last and its position is kept there, for the links placed
    // so to move together (PlaceLastItems); a link made the general way
    // places them first. `shownAtOnce`, when given, is cleared unless the
    // link stands in every sequence as it is added.
    TdxBarItemLink* AddMergedLink(int position, TdxBarItemLink* source, TdxBarItem* item, const MergeContext& context,
                                  std::vector<int>* placing, bool* shownAtOnce, MergeRetired& retired);
    void RestoreGuarded(platform::TCustomIniFile& file, const std::string& section,
                        std::set<const TdxBarItemLinks*>& visited);

    TdxBarManager* manager_;
    IdxBarLinksOwner* owner_;
    // The owner's item, looked up once: an owner answers for one component
    // all its life, and every link bound or used asks.
    mutable TdxBarItem* parentItem_ = nullptr;
    mutable bool parentItemFound_ = false;
    TCustomdxBarControl* barControl_ = nullptr;
    std::unique_ptr<TdxBarItemOptions> itemOptions_;
    bool useRecentItems_ = true;
    std::vector<TdxBarItemLink*> present_;
    std::vector<TdxBarItemLink*> showable_;
    std::vector<TdxBarItemLink*> shown_;
    TdxBarRecentRing recent_;
    bool listsStale_ = false;
    // Whether the pending rebuild drops redundant separators: only a
    // change made outside an update asks for it.
    bool dropSeparators_ = true;
    // The present links hold a separator item.
    bool separators_ = false;
    // How many entries of the showable and shown sequences have their
    // positions numbered in their links.
    mutable std::size_t numberedShowable_ = 0;
    mutable std::size_t numberedShown_ = 0;
    int rebuildCount_ = 0;
    int shownLimit_ = -1;
    int previousShownLimit_ = -1;
    std::set<const TdxBarItemLink*> distributedSet_;
    bool assigning_ = false;
    bool internal_ = false;
    bool destroying_ = false;
    // The update that ends next filed its links: its change report leaves
    // the sequences as they are.
    bool keepFiled_ = false;
    // Room a merge or an unmerge keeps for the next one.
    std::vector<int> keptOrders_;
    std::vector<int> keptPositions_;
    std::vector<platform::TCollectionItem*> keptLeaving_;
};

// Room left between neighbouring keys of the recent order, so that a link
// moved between two others mostly takes a key between theirs.
inline constexpr std::int64_t kItemLinksRecentKeyGap = 1024;

// Taken into its callers: a merge of a long menu enters link after link.
[[gnu::always_inline]] inline void TdxBarItemLinks::EnterRecent(TdxBarItemLink* link, bool front) {
    // The order grows first: a link that could not enter is not marked.
    if (front) {
        const std::int64_t key = recent_.empty() ? 0 : recent_.front()->recentKey_ - kItemLinksRecentKeyGap;
        recent_.push_front(link);
        link->recentKey_ = key;
    } else {
        const std::int64_t key = recent_.empty() ? 0 : recent_.back()->recentKey_ + kItemLinksRecentKeyGap;
        recent_.push_back(link);
        link->recentKey_ = key;
    }
    link->inRecent_ = true;
}

// The links of a bar.
class TdxBarControlItemLinks : public platform::Derive<TdxBarControlItemLinks, TdxBarItemLinks> {
public:
    // The list answers for the bar as its owner.
    TdxBarControlItemLinks(TdxBarManager* manager, TdxBar* bar);
    ~TdxBarControlItemLinks() override;
    TdxBar* Bar() const { return bar_; }
    // The bar keeps the flag.
    bool UseRecentItems() const override;
    bool ShowsAllLinks() const override { return false; }
    // The shown selectable links from after `from`, once around, while the
    // bar's window is visible.
    TdxBarItemLink* FindAccelLink(std::uint16_t key, platform::TShiftState shift, TdxBarItemLink* from) override;
    bool IsBarLinks() const override { return true; }

private:
    class BarOwner;
    TdxBar* bar_;
    std::unique_ptr<BarOwner> barOwner_;
};

// The links of sub-items, popup menus and submenu windows.
class TdxBarSubMenuControlItemLinks : public platform::Derive<TdxBarSubMenuControlItemLinks, TdxBarItemLinks> {
public:
    using Derive::Derive;
    // The showable links from after `from` once around, `from` itself last;
    // a `from` that is not showable starts at the first showable link and
    // makes one turn at most.
    TdxBarItemLink* FindAccelLink(std::uint16_t key, platform::TShiftState shift, TdxBarItemLink* from) override;
};

// The customizing commands offered for a link: those of the link, which
// stands for the last selected object, and while designing only those that
// every object the designer selects supports too.
unsigned CustomizingOperationsOf(TdxBarItemLink* link);

// Counts the changes of every link list and of every item's shortcut: a
// shortcut map built at one count stays true while the count stays.
unsigned ShortCutGeneration();
void ShortCutsChanged();

}  // namespace bars
