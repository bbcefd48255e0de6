// One item of a table-like view, which becomes a column: its binding to a
// data controller field, the editor its cells use (its own properties, a
// repository item's, or its value type's default editor), its options and
// styles, caption, width and best fit, visibility, date ranges, the
// grouping and sorting it keeps in the data controller, and its events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/rtl/variant.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/repository.h"
#include "ui/foundation/core/components.h"
#include "ui/grid/core/view_options.h"
#include "ui/grid/data/date_ranges.h"
#include "ui/grid/table/stored_objects.h"
#include "ui/grid/table/records_host.h"

namespace editors {
class TcxCustomEditStyle;
class TcxCustomEditViewData;
}  // namespace editors

namespace platform {
class TFiler;
}

namespace grid {

class TcxCustomGridRecord;
class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxCustomGridTableViewStyles;
class TcxGridFilterValueList;
class TcxGridItemDataBinding;
class TcxGridTableDataCellViewInfo;

enum TcxGridItemShowEditButtons : unsigned char { isebDefault, isebNever, isebAlways };
enum TcxGridItemSortByDisplayText : unsigned char { isbtDefault, isbtOn, isbtOff };

using TcxGridGetDataTextEvent =
    platform::TEvent<void(TcxCustomGridTableItem* sender, int recordIndex, std::string& text)>;
using TcxGridGetDisplayTextEvent =
    platform::TEvent<void(TcxCustomGridTableItem* sender, TcxCustomGridRecord* record, std::string& text)>;
using TcxGridGetFilterDisplayTextEvent =
    platform::TEvent<void(TcxCustomGridTableItem* sender, const platform::Variant& value, std::string& text)>;
using TcxGridGetFilterValuesEvent =
    platform::TEvent<void(TcxCustomGridTableItem* sender, TcxGridFilterValueList* valueList)>;
using TcxGridGetPropertiesEvent = platform::TEvent<void(TcxCustomGridTableItem* sender, TcxCustomGridRecord* record,
                                                        editors::TcxCustomEditProperties*& properties)>;
using TcxGridInitDateRangesEvent =
    platform::TEvent<void(TcxCustomGridTableItem* sender, TcxGridDateRanges* ranges)>;
using TcxGridUserFilteringEvent = platform::TEvent<void(TcxCustomGridTableItem* sender,
                                                        const platform::Variant& value, const std::string& text)>;
using TcxGridTableItemGetStoredPropertiesEvent =
    platform::TEvent<void(platform::TObject* sender, platform::TStrings* names)>;
using TcxGridTableItemGetStoredPropertyValueEvent =
    platform::TEvent<void(platform::TObject* sender, const std::string& name, platform::Variant& value)>;
using TcxGridTableItemSetStoredPropertyValueEvent =
    platform::TEvent<void(platform::TObject* sender, const std::string& name, const platform::Variant& value)>;
using TcxGridGetCellStyleEvent = platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridRecord* record,
                                                       TcxCustomGridTableItem* item, foundation::TcxStyle*& style)>;

// Stores a style event's handler; false when the handler held is the same
// one, which changes nothing.
template <class Event>
bool StoreStyleEvent(Event& stored, const Event& handler) {
    if (stored == handler) return false;
    stored = handler;
    return true;
}

class TcxCustomGridTableItemOptions : public platform::Derive<TcxCustomGridTableItemOptions, platform::TPersistent> {
public:
    explicit TcxCustomGridTableItemOptions(TcxCustomGridTableItem* item) : item_(item) {}
    TcxCustomGridTableItem* Item() const { return item_; }
    virtual void Changed(int kind);
    virtual void BeforeShowCaptionChange() {}
    void Assign(platform::TPersistent* source) override;

    bool Editing() const { return editing_; }
    void SetEditing(bool value);
    bool Filtering() const { return filtering_; }
    void SetFiltering(bool value);
    bool FilteringFilteredItemsList() const { return filteringFilteredItemsList_; }
    void SetFilteringFilteredItemsList(bool value);
    bool FilteringMRUItemsList() const { return filteringMRUItemsList_; }
    void SetFilteringMRUItemsList(bool value);
    bool FilteringPopup() const { return filteringPopup_; }
    void SetFilteringPopup(bool value);
    bool FilteringPopupMultiSelect() const { return filteringPopupMultiSelect_; }
    void SetFilteringPopupMultiSelect(bool value);
    bool Focusing() const { return focusing_; }
    void SetFocusing(bool value);
    bool Grouping() const { return grouping_; }
    void SetGrouping(bool value);
    bool IgnoreTimeForFiltering() const { return ignoreTimeForFiltering_; }
    void SetIgnoreTimeForFiltering(bool value);
    bool IncSearch() const { return incSearch_; }
    void SetIncSearch(bool value);
    bool Moving() const { return moving_; }
    void SetMoving(bool value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    TcxGridItemShowEditButtons ShowEditButtons() const { return showEditButtons_; }
    void SetShowEditButtons(TcxGridItemShowEditButtons value);
    TcxGridItemSortByDisplayText SortByDisplayText() const { return sortByDisplayText_; }
    void SetSortByDisplayText(TcxGridItemSortByDisplayText value);
    bool Sorting() const { return sorting_; }
    void SetSorting(bool value);

private:
    TcxCustomGridTableItem* item_;
    bool editing_ = true;
    bool filtering_ = true;
    bool filteringFilteredItemsList_ = true;
    bool filteringMRUItemsList_ = true;
    bool filteringPopup_ = true;
    bool filteringPopupMultiSelect_ = true;
    bool focusing_ = true;
    bool grouping_ = true;
    bool ignoreTimeForFiltering_ = true;
    bool incSearch_ = true;
    bool moving_ = true;
    bool showCaption_ = true;
    TcxGridItemShowEditButtons showEditButtons_ = isebDefault;
    TcxGridItemSortByDisplayText sortByDisplayText_ = isbtDefault;
    bool sorting_ = true;
};

class TcxCustomGridTableItemStyles : public platform::Derive<TcxCustomGridTableItemStyles, TcxCustomGridStyles> {
public:
    static constexpr int isContent = 0;
    explicit TcxCustomGridTableItemStyles(TcxCustomGridTableItem* item);
    TcxCustomGridTableItem* Item() const { return item_; }
    TcxCustomGridView* GridView() const override;
    foundation::TcxStyle* Content() const { return StyleAt(isContent); }
    void SetContent(foundation::TcxStyle* style) { SetStyleAt(isContent, style); }
    const TcxGridGetCellStyleEvent& OnGetContentStyle() const { return onGetContentStyle_; }
    void SetOnGetContentStyle(const TcxGridGetCellStyleEvent& handler);
    // The event's style for the record (when given) over Content.
    void GetContentParams(TcxCustomGridRecord* record, foundation::TcxStyleParams& params);
    // The content last resolved under the view's `stamp` for a record with
    // the index's parity (-1: no record), or null when it must be resolved.
    const foundation::TcxStyleParams* KeptContentParams(int recordIndex, unsigned long long stamp) const {
        const KeptContent& kept = keptContent_[KeptContentSlot(recordIndex)];
        return kept.stamp == stamp ? &kept.params : nullptr;
    }
    // A selected cell's parameters last resolved under the view's `stamp`
    // for a record with the index's parity, with the selection active or
    // not, while the content is kept; null when they must be resolved.
    const foundation::TcxStyleParams* KeptSelectionParams(bool active, int recordIndex,
                                                          unsigned long long stamp) const {
        const KeptContent& kept = keptSelection_[active ? 1 : 0][KeptContentSlot(recordIndex)];
        return kept.stamp == stamp ? &kept.params : nullptr;
    }
    void KeepSelectionParams(bool active, int recordIndex, unsigned long long stamp,
                             const foundation::TcxStyleParams& params) {
        KeptContent& kept = keptSelection_[active ? 1 : 0][KeptContentSlot(recordIndex)];
        kept.stamp = stamp;
        kept.params = params;
    }
    // Content defaults to the view's content of the record.
    void DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) override;
    void Assign(platform::TPersistent* source) override;

private:
    // Content resolved under the view's stamp, for a record of one parity
    // (or none), while no handler could choose another style per record.
    struct KeptContent {
        unsigned long long stamp = 0;
        foundation::TcxStyleParams params;
    };
    static int KeptContentSlot(int recordIndex) { return recordIndex < 0 ? 0 : 1 + (recordIndex & 1); }
    void ResolveContentParams(TcxCustomGridRecord* record, KeptContent& kept, foundation::TcxStyleParams& params);

    TcxCustomGridTableItem* item_;
    TcxGridGetCellStyleEvent onGetContentStyle_;
    KeptContent keptContent_[3];
    KeptContent keptSelection_[2][3];
};

class TcxCustomGridTableItem : public platform::Derive<TcxCustomGridTableItem, foundation::TcxComponent>,
                               public editors::IcxEditRepositoryItemListener,
                               public IcxGridStoredObject {
public:
    explicit TcxCustomGridTableItem(platform::TComponent* owner);
    ~TcxCustomGridTableItem() override;

    // The view.
    TcxCustomGridTableView* GridView() const { return gridView_; }
    // The view's AddItem and RemoveItem call it: the data binding comes
    // and goes with the view.
    void SetGridView(TcxCustomGridTableView* view);
    // The value type the item's data binding starts with when it next joins
    // a view, instead of the binding's default: the item's field is then
    // laid out once rather than again when the type is set after joining.
    void SetJoiningValueType(data::TcxValueTypeClass type) { joiningValueType_ = type; }
    int Index() const { return index_; }
    void SetIndexInView(int index) { index_ = index; }
    int ID() const { return id_; }
    void SetID(int id) { id_ = id; }
    TcxGridItemDataBinding* DataBinding() const { return dataBinding_.get(); }
    void SetDataBinding(TcxGridItemDataBinding* value);
    int Tag() const { return tag_; }
    // The item of another view this one stands for while the two views are
    // paired item by item.
    TcxCustomGridTableItem* LinkedItem = nullptr;
    void SetTag(int value);
    platform::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return gridView_ != nullptr; }
    void DefineProperties(platform::TFiler* filer) override;
    void Assign(platform::TPersistent* source) override;

    // Captions.
    std::string Caption() const;
    void SetCaption(const std::string& value);
    bool IsCaptionAssigned() const { return isCaptionAssigned_; }
    bool IsCaptionStored() const;
    const std::string& AlternateCaption() const { return alternateCaption_; }
    void SetAlternateCaption(const std::string& value);
    std::string AlternateCaptionOrCaption() const;
    virtual std::string DefaultCaption() const;
    virtual std::string DefaultAlternateCaption() const { return Caption(); }
    virtual std::string CaptionForFilter() const { return Caption(); }
    virtual void CaptionChanged();
    virtual void ResetAssignedFlags();

    // Width and best fit.
    int Width() const;
    void SetWidth(int value);
    bool IsWidthAssigned() const { return isWidthAssigned_; }
    int MinWidth() const;
    void SetMinWidth(int value);
    int BestFitMaxWidth() const { return bestFitMaxWidth_; }
    void SetBestFitMaxWidth(int value);
    virtual int DefaultWidth() const;
    virtual bool IsWidthFixed() const { return false; }
    virtual bool IsSizable() const { return !IsWidthFixed(); }
    bool IsBeingSized() const;
    // The width the user gave: the item counts as being sized meanwhile.
    virtual void SetWidthByUser(int value);
    // The records best fit measures: all, or OptionsBehavior's count from
    // the top record.
    void GetBestFitRecordRange(int& first, int& last);
    virtual int MeasureContentWidth();
    int FitWidth();
    void ApplyFitWidth(bool checkSizable = true, bool fireEvents = false);
    virtual void NotifyWidthChanged(bool fireEvent) { (void)fireEvent; }
    bool IgnoreLoadingStatus() const { return ignoreLoadingStatus_; }
    void SetIgnoreLoadingStatus(bool value) { ignoreLoadingStatus_ = value; }
    bool IsLoadingState() const;

    // Visibility.
    bool Visible() const { return IsVisibleValue(); }
    void SetVisible(bool value);
    virtual bool IsVisibleValue() const { return visible_; }
    virtual bool IsVisibleNow() const { return IsVisibleValue(); }
    int VisibleIndex() const { return visibleIndex_; }
    void SetVisibleIndex(int value) { visibleIndex_ = value; }
    bool VisibleForCustomization() const { return visibleForCustomization_; }
    void SetVisibleForCustomization(bool value);
    bool WasVisibleBeforeGrouping() const { return wasVisibleBeforeGrouping_; }
    // As restored: no side effects.
    void SetWasVisibleBeforeGrouping(bool value) { wasVisibleBeforeGrouping_ = value; }
    virtual void VisibilityChanged() {}

    // Editor properties.
    platform::ClassRef<editors::TcxCustomEditProperties> PropertiesClass() const { return propertiesClass_; }
    editors::TcxCustomEditProperties* Properties() const { return properties_.get(); }
    // Copies into the own properties when both exist.
    void SetProperties(editors::TcxCustomEditProperties* value);
    std::string PropertiesClassName() const;
    // Empty removes the own properties; an unknown name is refused
    // (EcxGridError naming it) and nothing changes.
    void SetPropertiesClassName(const std::string& value);
    void AssignPropertiesClass(platform::ClassRef<editors::TcxCustomEditProperties> value);
    editors::TcxEditRepositoryItem* RepositoryItem() const { return repositoryItem_; }
    void SetRepositoryItem(editors::TcxEditRepositoryItem* value);
    editors::TcxEditRepositoryItem* LastUsedDefaultRepositoryItem() const { return lastUsedDefaultRepositoryItem_; }
    editors::TcxCustomEditProperties* PropertiesValue() const { return propertiesValue_; }
    editors::TcxCustomEditProperties* ResolvedProperties();
    editors::TcxCustomEditProperties* PropertiesFor(TcxCustomGridRecord* record);
    // Which properties a record's cells take, left as they are: preparing
    // shared properties for this item is for whoever uses them next.
    editors::TcxCustomEditProperties* PropertiesObjectFor(TcxCustomGridRecord* record);
    editors::TcxCustomEditProperties* PropertiesForRecordIndex(int recordIndex);
    editors::TcxCustomEditProperties* PropertiesForEdit();
    // What the item's value shows through: the open editor's properties
    // while the item is being edited, else those for editing it.
    editors::TcxCustomEditProperties* DisplayProperties();
    void PrepareProperties(editors::TcxCustomEditProperties* properties);
    void PropertiesChanged();
    // The value's text through the resolved editor.
    std::string ValueDisplayText(const platform::Variant& value);
    // The cells' style. It outlives its last user, so that laying the view
    // out anew (all cells freed, then made again) does not remake it; it is
    // remade when unused and the editor's style class or the grid's look
    // changed.
    editors::TcxCustomEditStyle* AcquireCellStyle();
    void ReleaseCellStyle();
    // The data cells that show the item; each enters the list when made and
    // leaves it when freed.
    void AddCell(TcxGridTableDataCellViewInfo* cell);
    void RemoveCell(TcxGridTableDataCellViewInfo* cell);
    TcxGridTableDataCellViewInfo* CellAt(int index) const;
    int CellTotal() const { return static_cast<int>(cells_.size()); }
    editors::TcxCustomEditViewData* CreateEditViewData(editors::TcxCustomEditProperties* properties);
    // The cell's look: colours and font, and edit buttons only where shown.
    void InitStyle(editors::TcxCustomEditStyle* style, const foundation::TcxStyleParams& params,
                   bool isFocusedRecord);
    bool ShowsEditButtons(bool isFocusedRecord) const;
    void FreeEditViewData(editors::TcxCustomEditViewData*& viewData);

    // IcxGridStoredObject: the view knows the names and values.
    std::string GetStoredObjectName() override;
    bool GetStoredObjectProperties(platform::TStrings* names) override;
    void GetStoredPropertyValue(const std::string& name, platform::Variant& value) override;
    void SetStoredPropertyValue(const std::string& name, const platform::Variant& value) override;

    // IcxEditRepositoryItemListener.
    void ItemRemoved(editors::TcxEditRepositoryItem* sender) override;
    void PropertiesChanged(editors::TcxEditRepositoryItem* sender) override;

    TcxCustomGridTableItemOptions* Options() const { return options_.get(); }
    TcxCustomGridTableItemStyles* Styles() const { return styles_.get(); }

    // Grouping, sorting and date ranges.
    int GroupIndex();
    void ChangeGroupIndex(int value);
    int SortIndex();
    void ChangeSortIndex(int value);
    data::TcxDataSortOrder SortOrder();
    void ChangeSortOrder(data::TcxDataSortOrder value);
    bool UsesDisplayTextForSorting(bool useEditorDefault);
    TcxGridDateTimeGrouping DateTimeGrouping() const { return dateTimeGrouping_; }
    void SetDateTimeGrouping(TcxGridDateTimeGrouping value);
    TcxGridGroupingDateRanges& GroupingDateRanges() { return groupingDateRanges_; }
    TcxGridFilteringDateRanges& FilteringDateRanges() { return filteringDateRanges_; }
    TcxGridFilteringDateRanges& InitFilteringDateRanges();
    void InitGroupingDateRanges();
    void RefreshGroupingRanges();
    bool HasGroupingDateRanges(bool dynamic);
    bool HasFilteringDateRanges(bool isStatic);
    TcxGridDateTimeFilters DateTimeFilters() const;

    // What the view and its controllers ask.
    bool HasEditorAutoHeight();
    bool IsFilterable(bool forPopup = false);
    bool IsFilterPopupMultiSelect();
    bool ShowsFilterMRUList();
    bool ShowsFilteredItemsList();
    virtual bool IsFocusable(TcxCustomGridRecord* record = nullptr);
    // Focusable in the focused record, editable, and the data may change.
    virtual bool CanStartEditing();
    bool IsGroupable();
    bool IsHideable();
    bool IgnoresTimeForFiltering();
    bool IsIncSearchable();
    bool IsDataEditable();
    bool IsMovable();
    bool IsSortable();
    bool IsEditable();
    bool IsFocused() const;
    void SetItemFocused(bool value);
    virtual void Focus() { SetItemFocused(true); }
    bool IsEditing() const;
    void SetItemEditing(bool value);
    bool IsFirstVisible() const;
    bool IsLastVisible() const;
    void Changed(int kind);

    // What the data side tells the item.
    void ValueTypeClassChanged();
    void DataBindingDataChanged();

    // Events and their dispatchers.
    bool HasDataTextHandler() const { return static_cast<bool>(OnGetDataText); }
    bool HasPropertiesHandler() const { return static_cast<bool>(OnGetProperties); }
    void DoGetDataText(int recordIndex, std::string& text);
    void DoGetDisplayText(TcxCustomGridRecord* record, std::string& text);
    void DoGetFilterDisplayText(const platform::Variant& value, std::string& text);
    void DoGetFilterValues(TcxGridFilterValueList& list);
    void DoUserFiltering(const platform::Variant& value, const std::string& text);
    // "(Custom...)" picked: the view's custom filter dialog for the item.
    void DoCustomizeFilter();

    TcxGridGetFilterDisplayTextEvent OnGetFilterDisplayText;
    TcxGridGetFilterValuesEvent OnGetFilterValues;
    TcxGridGetPropertiesEvent OnGetPropertiesForEdit;
    TcxGridInitDateRangesEvent OnInitFilteringDateRanges;
    TcxGridInitDateRangesEvent OnInitGroupingDateRanges;
    TcxGridUserFilteringEvent OnUserFiltering;
    // The application's own stored values of the item.
    TcxGridTableItemGetStoredPropertiesEvent OnGetStoredProperties;
    TcxGridTableItemGetStoredPropertyValueEvent OnGetStoredPropertyValue;
    TcxGridTableItemSetStoredPropertyValueEvent OnSetStoredPropertyValue;
    // Its cells' drawing (before the view's handler) and hints.
    TcxGridTableDataCellCustomDrawEvent OnCustomDrawCell;
    TcxGridGetCellHintEvent OnGetCellHint;
    // Last, next to the fields below that each cell a layout moves reads
    // too: whether its text and properties come from handlers.
    TcxGridGetDataTextEvent OnGetDataText;
    TcxGridGetDisplayTextEvent OnGetDisplayText;
    TcxGridGetPropertiesEvent OnGetProperties;

protected:
    // A descendant's own option and style classes, set by its constructor.
    void SetOptionsObject(std::unique_ptr<TcxCustomGridTableItemOptions> options) { options_ = std::move(options); }
    void SetStylesObject(std::unique_ptr<TcxCustomGridTableItemStyles> styles) { styles_ = std::move(styles); }

private:
    void UpdatePropertiesValue();
    void StopListeningToDefault();
    void PropertiesValueChanged(platform::TObject* sender);
    editors::TcxCustomEditProperties* RepositoryProperties() const;

    TcxCustomGridTableView* gridView_ = nullptr;
    int index_ = -1;
    int visibleIndex_ = -1;
    std::unique_ptr<TcxGridItemDataBinding> dataBinding_;
    std::unique_ptr<TcxCustomGridTableItemOptions> options_;
    std::unique_ptr<TcxCustomGridTableItemStyles> styles_;
    editors::TcxCustomEditProperties* propertiesValue_ = nullptr;
    int id_ = -1;
    int tag_ = 0;
    data::TcxValueTypeClass joiningValueType_ = nullptr;
    TcxGridFilteringDateRanges filteringDateRanges_;
    TcxGridGroupingDateRanges groupingDateRanges_;
    TcxGridDateTimeGrouping dateTimeGrouping_ = TcxGridDateTimeGrouping::dtgDefault;

    std::string alternateCaption_;
    std::string caption_;
    bool isCaptionAssigned_ = false;
    int width_ = 0;
    bool isWidthAssigned_ = false;
    int minWidth_ = 20;
    int bestFitMaxWidth_ = 0;
    bool ignoreLoadingStatus_ = false;
    bool visible_ = false;
    bool visibleForCustomization_ = true;
    bool wasVisibleBeforeGrouping_ = false;

    platform::ClassRef<editors::TcxCustomEditProperties> propertiesClass_;
    std::unique_ptr<editors::TcxCustomEditProperties> properties_;
    editors::TcxEditRepositoryItem* repositoryItem_ = nullptr;
    editors::TcxEditRepositoryItem* lastUsedDefaultRepositoryItem_ = nullptr;
    std::vector<TcxGridTableDataCellViewInfo*> cells_;
    std::unique_ptr<editors::TcxCustomEditStyle> cellStyle_;
    foundation::TcxContainerStyleClass cellStyleClass_ = nullptr;
    int cellStyleUseCount_ = 0;
};

}  // namespace grid
