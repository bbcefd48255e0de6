// A band of a banded view: a captioned block of columns (or of child
// bands) with its width, fixing, options, position among the bands, styles
// and the rows of columns it holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control_types.h"
#include "platform/rtl/variant.h"
#include "ui/foundation/core/sorted_collection.h"
#include "ui/foundation/painters/painter_types.h"
#include "ui/grid/core/view_options.h"
#include "ui/grid/table/stored_objects.h"

namespace platform {
class TStrings;
}

namespace grid {

class TcxCustomGridRecord;
class TcxCustomGridTableItem;
class TcxGridBand;
class TcxGridBandedColumn;
class TcxGridBandedTableView;
// A forward declaration is enough here because TcxGridBand holds its rows through a unique_ptr.
// Code that creates or destroys them needs the full type.
class TcxGridBandRows;
class TcxGridBands;

// The values are written out and the type is one byte, so a new kind should leave the existing
// numbers as they are. A new band starts as fkNone.
enum TcxGridBandFixedKind : unsigned char { fkNone = 0, fkLeft = 1, fkRight = 2 };

using TcxGridBandGetStoredPropertiesEvent = platform::TEvent<void(TcxGridBand* sender, platform::TStrings* names)>;
using TcxGridBandGetStoredPropertyValueEvent =
    platform::TEvent<void(TcxGridBand* sender, const std::string& name, platform::Variant& value)>;
using TcxGridBandSetStoredPropertyValueEvent =
    platform::TEvent<void(TcxGridBand* sender, const std::string& name, const platform::Variant& value)>;
using TcxGridBandGetHeaderStyle =
    platform::TEvent<void(TcxCustomGridView* sender, TcxGridBand* band, foundation::TcxStyle*& style)>;

// Common base of the options and the position: it keeps a plain pointer back to the band. The band
// holds both objects in unique_ptr members, so the pointer must not be used once the band is gone.
class TcxGridBandCustomOptions : public platform::Derive<TcxGridBandCustomOptions, platform::TPersistent> {
public:
    explicit TcxGridBandCustomOptions(TcxGridBand* band) : band_(band) {}
    TcxGridBand* Band() const { return band_; }
    void Changed(int kind);

private:
    TcxGridBand* band_;
};

// A new band can be moved and sized and does not hold its own columns only. The band's
// SizingDisabled reads the sizing flag from here on every call, so a change takes effect at the
// next query.
class TcxGridBandOptions : public platform::Derive<TcxGridBandOptions, TcxGridBandCustomOptions> {
public:
    using Derive::Derive;
    bool HoldOwnColumnsOnly() const { return holdOwnColumnsOnly_; }
    void SetHoldOwnColumnsOnly(bool value);
    bool Moving() const { return moving_; }
    void SetMoving(bool value);
    bool Sizing() const { return sizing_; }
    void SetSizing(bool value);
    void Assign(platform::TPersistent* source) override;

private:
    bool holdOwnColumnsOnly_ = false;
    bool moving_ = true;
    bool sizing_ = true;
};

// Where the band stands: its parent band and its place among its siblings.
class TcxGridBandPosition : public platform::Derive<TcxGridBandPosition, TcxGridBandCustomOptions> {
public:
    using Derive::Derive;
    // The collection index of the parent, -1 for a root band.
    int BandIndex() const;
    void SetBandIndex(int value);
    // Among the root bands, or among the parent's child bands.
    int ColIndex() const;
    void SetColIndex(int value);
    bool IsColIndexStored() const;
    int VisibleColIndex() const;
    // The class has no field for the current place, just these two requested indexes. Their
    // setters store the number and touch no parent or child link, so a pending value can differ
    // from what BandIndex and ColIndex report. Both start at -1.
    int PendingBandIndex() const { return pendingBandIndex_; }
    int PendingColIndex() const { return pendingColIndex_; }
    void SetPendingBandIndex(int value) { pendingBandIndex_ = value; }
    void SetPendingColIndex(int value) { pendingColIndex_ = value; }
    void SavePending();
    void Assign(platform::TPersistent* source) override;

private:
    int pendingBandIndex_ = -1;
    int pendingColIndex_ = -1;
};

class TcxGridBandStyles : public platform::Derive<TcxGridBandStyles, TcxCustomGridStyles> {
public:
    // These numbers are the slots passed to StyleAt and SetStyleAt, so they must stay distinct;
    // giving two styles the same number would make them share one slot.
    static constexpr int bsBackground = 0;
    static constexpr int bsContent = 1;
    static constexpr int bsHeader = 2;
    explicit TcxGridBandStyles(TcxGridBand* band);
    TcxGridBand* Band() const { return band_; }
    TcxCustomGridView* GridView() const override;
    foundation::TcxStyle* Background() const { return StyleAt(bsBackground); }
    void SetBackground(foundation::TcxStyle* style) { SetStyleAt(bsBackground, style); }
    foundation::TcxStyle* Content() const { return StyleAt(bsContent); }
    void SetContent(foundation::TcxStyle* style) { SetStyleAt(bsContent, style); }
    foundation::TcxStyle* Header() const { return StyleAt(bsHeader); }
    void SetHeader(foundation::TcxStyle* style) { SetStyleAt(bsHeader, style); }
    const TcxGridBandGetHeaderStyle& OnGetHeaderStyle() const { return onGetHeaderStyle_; }
    void SetOnGetHeaderStyle(const TcxGridBandGetHeaderStyle& handler);

    // The event's style over Header.
    void GetHeaderParams(foundation::TcxStyleParams& params);
    // Content of the record's cell of the column.
    void GetContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* column,
                          foundation::TcxStyleParams& params);
    void DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) override;
    void Assign(platform::TPersistent* source) override;

private:
    // Kept separately because the styles do not descend from TcxGridBandCustomOptions. It is a
    // plain pointer to the band whose unique_ptr holds this object.
    TcxGridBand* band_;
    TcxGridBandGetHeaderStyle onGetHeaderStyle_;
};

// A collection item that is also a node in a tree of bands. The tree is made of plain pointers,
// parent_ upwards and childBands_ downwards, while the options, position, rows and styles belong
// to the band itself.
class TcxGridBand : public platform::Derive<TcxGridBand, foundation::TcxInterfacedCollectionItem>,
                    public IcxGridStoredObject {
public:
    explicit TcxGridBand(platform::TCollection* collection);
    // The body must stay out of the header: destroying the unique_ptr to TcxGridBandRows needs the
    // complete type, which is merely declared here.
    ~TcxGridBand() override;
    void Assign(platform::TPersistent* source) override;
    std::string DisplayName() const override;

    TcxGridBands* Bands() const;
    TcxGridBandedTableView* GridView() const;
    int ID() const { return id_; }
    // Stores the number as given, with no check for duplicates and no notification. The ID is -1
    // until something sets it.
    void SetID(int value) { id_ = value; }
    // The qualified name matters: a plain Index() would call this same method and recurse without
    // end.
    int Index() const { return platform::TCollectionItem::Index(); }
    void SetIndex(int value);

    // Published properties.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    TcxGridBandFixedKind FixedKind() const { return fixedKind_; }
    void SetFixedKind(TcxGridBandFixedKind value);
    platform::TAlignment HeaderAlignmentHorz() const { return headerAlignmentHorz_; }
    void SetHeaderAlignmentHorz(platform::TAlignment value);
    // A second name for HeaderAlignmentHorz: both read the same field, and SetAlignment goes
    // through the same setter.
    platform::TAlignment Alignment() const { return headerAlignmentHorz_; }
    void SetAlignment(platform::TAlignment value) { SetHeaderAlignmentHorz(value); }
    foundation::TcxAlignmentVert HeaderAlignmentVert() const { return headerAlignmentVert_; }
    void SetHeaderAlignmentVert(foundation::TcxAlignmentVert value);
    // The caller borrows this pointer, as it does those from Position, Rows and Styles; the band
    // deletes the objects when it is destroyed.
    TcxGridBandOptions* Options() const { return options_.get(); }
    TcxGridBandPosition* Position() const { return position_.get(); }
    TcxGridBandRows* Rows() const { return rows_.get(); }
    TcxGridBandStyles* Styles() const { return styles_.get(); }
    int Tag() const { return tag_; }
    void SetTag(int value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool VisibleForCustomization() const { return visibleForCustomization_; }
    void SetVisibleForCustomization(bool value);
    // The legacy form property: its negation.
    void SetHidden(bool value) { SetVisibleForCustomization(!value); }
    int Width() const { return width_; }
    void SetWidth(int value);

    // Structure.
    TcxGridBand* ParentBand() const { return parent_; }
    int NestingLevel() const;
    bool IsRoot() const { return parent_ == nullptr; }
    // Counts hidden children too. A band whose children are all hidden is therefore not a leaf,
    // although HasVisibleChildren returns false for it.
    bool IsLeaf() const { return childBands_.empty(); }
    bool HasVisibleChildren() const { return !visibleChildBands_.empty(); }
    int ChildBandCount() const { return static_cast<int>(childBands_.size()); }
    // The cast turns a negative index into a huge one, so at() throws std::out_of_range for -1
    // just as it does for an index past the end. The other indexed getters here that use at()
    // behave the same way.
    TcxGridBand* ChildBands(int index) const { return childBands_.at(static_cast<std::size_t>(index)); }
    int VisibleChildBandCount() const { return static_cast<int>(visibleChildBands_.size()); }
    // The index counts within the visible list, not among all children. With children A, B and C
    // and a visible list of A and C, VisibleChildBands(1) is C while ChildBands(1) is B.
    TcxGridBand* VisibleChildBands(int index) const { return visibleChildBands_.at(static_cast<std::size_t>(index)); }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TcxGridBandedColumn* Columns(int index) const { return columns_.at(static_cast<std::size_t>(index)); }
    // Child bands take precedence over columns. A band with two child bands and three columns in
    // its list reports 2, and the same band without children reports 3.
    int ItemCount() const { return IsLeaf() ? ColumnCount() : ChildBandCount(); }
    platform::TObject* Items(int index) const;
    TcxGridBand* FirstLeaf();
    bool IsEmpty() const;
    int MinWidth() const;
    TcxGridBand* WidthOwnerBand() const;
    // Nothing is cached: each call looks up the owner again, so code that also needs the band
    // should call WidthOwnerBand once and test the result for null.
    bool HasWidthOwner() const { return WidthOwnerBand() != nullptr; }
    int RootIndex() const;
    int VisibleIndex() const;
    int VisibleLeafIndex() const;
    int VisibleRootIndex() const;
    // Relies on visible leaves being numbered from zero; a negative index reads as false.
    bool IsFirstVisibleLeaf() const { return VisibleLeafIndex() == 0; }
    bool IsLastVisibleLeaf() const;
    bool IsLastVisibleChild() const;
    bool IsFirstVisibleLeafWithRows() const;
    bool IsLastVisibleLeafWithRows() const;
    bool IsAtRightEnd() const;
    bool IsDescendantOf(const TcxGridBand* band) const;
    bool IsDestroying() const { return destroying_; }

    // Columns.
    void AddColumn(TcxGridBandedColumn* column, int rowIndex, int colIndex);
    void RemoveColumn(TcxGridBandedColumn* column);
    // The banded column's BandIndex setter appends and drops it here.
    void AttachColumn(TcxGridBandedColumn* column);
    void DetachColumn(TcxGridBandedColumn* column);

    // The stored-properties protocol.
    std::string GetStoredObjectName() override;
    bool GetStoredObjectProperties(platform::TStrings* names) override;
    void GetStoredPropertyValue(const std::string& name, platform::Variant& value) override;
    void SetStoredPropertyValue(const std::string& name, const platform::Variant& value) override;

    virtual bool CanHide() const;
    virtual bool CanMove() const;
    virtual bool CanSize() const;
    virtual void Changed(int kind);
    virtual void ForceWidth(int value);
    virtual bool ActuallyVisible() const;
    virtual bool IsWidthLocked() const;
    // Virtual, so a derived band can refuse sizing for its own reasons. It reads options_ without
    // a null check and must not be called before the options exist.
    virtual bool SizingDisabled() const { return !options_->Sizing(); }
    virtual void VisibleForCustomizationChanged();
    virtual void DoHeaderClick();
    virtual void FitToContent(bool checkSizing, bool fireEvents);

    // While set the position setters act as if the view were not loading.
    bool IgnoreLoadingStatus() const { return ignoreLoading_; }
    // A plain flag, not a counter: if two callers set it in nested fashion, the inner one's reset
    // ends the effect for the outer one as well. Code that nests should save and restore the
    // former value.
    void SetIgnoreLoadingStatus(bool value) { ignoreLoading_ = value; }
    // The view loads, updates its component state or assigns bands.
    bool IsLoading() const;

    // What the collection and the position setters keep up to date.
    void RefreshVisibleChildren();
    // The parent link, kept by the position setters.
    void LinkToParent(TcxGridBand* parent);
    // A link has two sides, parent_ in the child and childBands_ in the parent. They have to
    // change together, or IsRoot here and ChildBandCount on the parent would contradict each
    // other.
    void UnlinkFromParent();
    void MoveChild(TcxGridBand* child, int index);
    // Takes the fixing with its children, without detaching.
    void ApplyFixedKind(TcxGridBandFixedKind value);

    // The four events are public fields, so assigning a handler runs no setter of the band, unlike
    // the header style event in TcxGridBandStyles.
    platform::TNotifyEvent OnHeaderClick;
    TcxGridBandGetStoredPropertiesEvent OnGetStoredProperties;
    TcxGridBandGetStoredPropertyValueEvent OnGetStoredPropertyValue;
    TcxGridBandSetStoredPropertyValueEvent OnSetStoredPropertyValue;

private:
    std::string caption_;
    // Plain pointers: destroying this vector deletes no band, so a band that goes away must first
    // be taken out of its parent's list or a dangling pointer stays behind.
    std::vector<TcxGridBand*> childBands_;
    // A stored list, not a filter applied on reading. It can go stale when a child is shown,
    // hidden, added or moved, until RefreshVisibleChildren brings it up to date.
    std::vector<TcxGridBand*> visibleChildBands_;
    // Plain pointers to columns that the band does not own; DetachColumn or RemoveColumn must run
    // before a listed column is deleted.
    std::vector<TcxGridBandedColumn*> columns_;
    TcxGridBandFixedKind fixedKind_ = fkNone;
    platform::TAlignment headerAlignmentHorz_ = platform::taCenter;
    foundation::TcxAlignmentVert headerAlignmentVert_ = foundation::vaCenter;
    int id_ = -1;
    bool ignoreLoading_ = false;
    bool destroying_ = false;
    // Members are destroyed in reverse order of declaration, so the styles go first, then the
    // rows, the position and the options. The lists of children and columns above are still intact
    // at that time.
    std::unique_ptr<TcxGridBandOptions> options_;
    TcxGridBand* parent_ = nullptr;
    std::unique_ptr<TcxGridBandPosition> position_;
    std::unique_ptr<TcxGridBandRows> rows_;
    std::unique_ptr<TcxGridBandStyles> styles_;
    int tag_ = 0;
    bool visible_ = true;
    bool visibleForCustomization_ = true;
    int width_ = 0;
};

}  // namespace grid
