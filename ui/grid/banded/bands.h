// The bands of a banded view: their IDs and the ordered lists the layout
// walks (leaf, root, visible, visible root and visible leaf bands), kept up
// to date as bands come, go, move, hide or change their fixing.
#pragma once

#include <vector>

#include "ui/grid/banded/band.h"

namespace grid {

class TcxGridBands : public platform::Derive<TcxGridBands, foundation::TcxOwnedInterfacedCollection>,
                     public IcxGridStoredObject,
                     public IcxGridStoredParent {
public:
    explicit TcxGridBands(TcxGridBandedTableView* view);
    ~TcxGridBands() override;

    TcxGridBandedTableView* GridView() const { return view_; }
    TcxGridBand* Items(int index) const { return static_cast<TcxGridBand*>(TcxOwnedInterfacedCollection::Items(index)); }
    TcxGridBand* Add() { return static_cast<TcxGridBand*>(TcxOwnedInterfacedCollection::Add()); }
    // Keeps bands of the same ID, adds the missing, deletes the rest;
    // anything but bands raises EInvalidCast.
    void Assign(platform::TPersistent* source) override;
    int NextID() const { return nextID_; }
    bool IsDestroying() const { return destroying_; }

    int LeafCount() const { return static_cast<int>(leaf_.size()); }
    TcxGridBand* Leaf(int index) const { return leaf_.at(static_cast<std::size_t>(index)); }
    int RootCount() const { return static_cast<int>(root_.size()); }
    TcxGridBand* Root(int index) const { return root_.at(static_cast<std::size_t>(index)); }
    int VisibleCount() const { return static_cast<int>(visible_.size()); }
    TcxGridBand* VisibleItems(int index) const { return visible_.at(static_cast<std::size_t>(index)); }
    int VisibleLeafCount() const { return static_cast<int>(visibleLeaf_.size()); }
    TcxGridBand* VisibleLeaf(int index) const { return visibleLeaf_.at(static_cast<std::size_t>(index)); }
    int VisibleRootCount() const { return static_cast<int>(visibleRoot_.size()); }
    TcxGridBand* VisibleRoot(int index) const { return visibleRoot_.at(static_cast<std::size_t>(index)); }
    int IndexOfLeaf(const TcxGridBand* band) const { return IndexIn(leaf_, band); }
    int IndexOfRoot(const TcxGridBand* band) const { return IndexIn(root_, band); }
    int IndexOfVisible(const TcxGridBand* band) const { return IndexIn(visible_, band); }
    int IndexOfVisibleLeaf(const TcxGridBand* band) const { return IndexIn(visibleLeaf_, band); }
    int IndexOfVisibleRoot(const TcxGridBand* band) const { return IndexIn(visibleRoot_, band); }

    int LeftFixedCount() const { return leftFixedCount_; }
    int RightFixedCount() const { return rightFixedCount_; }
    int RootLeftFixedCount() const { return rootLeftFixedCount_; }
    int RootRightFixedCount() const { return rootRightFixedCount_; }
    // The group of a fixing in the visible (or visible root) list.
    int FirstIndex(TcxGridBandFixedKind kind, bool roots = false) const;
    int LastIndex(TcxGridBandFixedKind kind, bool roots = false) const;

    TcxGridBand* FirstVisibleLeafWithRows() const;
    TcxGridBand* LastVisibleLeafWithRows() const;
    int LineCount() const;
    int VisibleRowCount() const;
    bool HasFixedBands() const;
    // 0 none, 1 left, 2 right, 3 both (of the visible bands).
    int FixedSides() const;
    TcxGridBand* FindByID(int id) const;

    void RefreshLists();
    void RefreshVisibleLists();
    void RefreshRootAndLeafLists();

    // The stored object "Bands": no values, its bands are its children.
    std::string GetStoredObjectName() override { return "Bands"; }
    bool GetStoredObjectProperties(platform::TStrings*) override { return false; }
    void GetStoredPropertyValue(const std::string&, platform::Variant&) override {}
    void SetStoredPropertyValue(const std::string&, const platform::Variant&) override {}
    void GetStoredChildren(std::vector<platform::TObject*>& children) override;
    // Of the band class only.
    platform::TObject* CreateChild(const std::string& name, const std::string& className) override;
    void DeleteChild(const std::string& name, platform::TObject* child) override;

protected:
    void Notify(platform::TCollectionItem* item, platform::TCollectionNotification action) override;

private:
    friend class TcxGridBand;
    static int IndexIn(const std::vector<TcxGridBand*>& list, const TcxGridBand* band);
    void BandRemoved(TcxGridBand* band);
    void ListsChanged();

    TcxGridBandedTableView* view_;
    int nextID_ = 0;
    bool destroying_ = false;
    std::vector<TcxGridBand*> leaf_;
    std::vector<TcxGridBand*> root_;
    std::vector<TcxGridBand*> visible_;
    std::vector<TcxGridBand*> visibleLeaf_;
    std::vector<TcxGridBand*> visibleRoot_;
    int leftFixedCount_ = 0;
    int rightFixedCount_ = 0;
    int rootLeftFixedCount_ = 0;
    int rootRightFixedCount_ = 0;
};

}  // namespace grid
