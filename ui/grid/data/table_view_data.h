// The records of a table-like view: one object per row of the data
// controller, made when first asked for and dropped whenever the row count
// changes, and the view data that keeps them, finds them by data record
// index and turns values into date-range values for sorting, grouping and
// filtering.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control_types.h"
#include "platform/rtl/variant.h"
#include "ui/data/rows/row_engine.h"
#include "ui/grid/core/view_handlers.h"

namespace data {
class TcxCustomDataField;
class TcxDataFilterCriteria;
}  // namespace data

namespace editors {
class TcxCustomEditProperties;
}

namespace grid {

class TcxCustomGridRecord;
class TcxCustomGridRecordViewInfo;
class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxCustomGridTableViewData;
class TcxGridDataController;
class TcxGridFilterValueList;

// Kinds of date-range use.
enum TcxGridDateRangeUse : int { druSorting = 0, druGrouping = 1, druFiltering = 2 };

// Kinds of records.
enum TcxGridRecordKind : int { rkNormal = 0, rkNewItem = 1 };

class TcxCustomGridRecordsViewInfo;
class TcxCustomGridViewInfoCache;
class TcxCustomGridViewInfoCacheItem;
using TcxGridRecordViewInfoClass = TcxCustomGridRecordViewInfo* (*)(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                                                  TcxCustomGridRecord* record);
using TcxCustomGridViewInfoCacheItemClass = TcxCustomGridViewInfoCacheItem* (*)(TcxCustomGridViewInfoCache* owner,
                                                                                int index);

// The tie between a record and the object that lays it out: a record links
// the first one made for it (later ones borrow the record and leave it
// alone); the two forget each other whichever goes first.
class TcxGridRecordLink {
public:
    explicit TcxGridRecordLink(TcxCustomGridRecord* record);
    virtual ~TcxGridRecordLink();
    TcxGridRecordLink(const TcxGridRecordLink&) = delete;
    TcxGridRecordLink& operator=(const TcxGridRecordLink&) = delete;
    TcxCustomGridRecord* GridRecord() const { return record_; }
    virtual bool Visible() const { return true; }
    // The link as a record view info, when it is one.
    virtual TcxCustomGridRecordViewInfo* AsRecordViewInfo() { return nullptr; }

private:
    friend class TcxCustomGridRecord;
    TcxCustomGridRecord* record_;
};

class TcxCustomGridRecord : public platform::Derive<TcxCustomGridRecord, platform::TObject> {
public:
    TcxCustomGridRecord(TcxCustomGridTableViewData* viewData, const data::TcxRowDescription& rowInfo, int index);
    ~TcxCustomGridRecord() override;

    int Index() const { return index_; }
    TcxCustomGridTableViewData* ViewData() const { return viewData_; }
    TcxCustomGridTableView* GridView() const;
    TcxGridDataController* DataController() const;
    TcxGridRecordLink* ViewInfo() const { return viewInfo_; }
    // The linked layout when it is a record view info.
    TcxCustomGridRecordViewInfo* RecordViewInfo() const;
    bool HasViewInfo() const { return viewInfo_ != nullptr; }
    // Links a layout (taking the record from any other); null clears it.
    void SetViewInfo(TcxGridRecordLink* viewInfo);

    int DataRecordIndex() const { return rowInfo_.RecordIndex; }
    int Level() const { return rowInfo_.Level; }
    const data::TcxRowDescription& RowInfo() const { return rowInfo_; }
    bool ExpandedState() { return GetExpanded(); }
    void SetExpandedState(bool value);
    void ExpandRow(bool recursive);
    void CollapseRow(bool recursive);
    bool Focused();
    void SetFocused(bool value);
    bool IsEditing();
    bool IsNewItemRecord();
    // Its data record index is a record of the data controller.
    bool IsData();
    // The number of levels, from this record's own downwards, that end at
    // this record.
    int GetLastChildLevelCount();

    // What lays the record out (nothing here) and keeps its values
    // between layouts.
    virtual TcxGridRecordViewInfoClass GetViewInfoClass() { return nullptr; }
    virtual TcxCustomGridViewInfoCacheItemClass GetViewInfoCacheItemClass();
    virtual void RefreshRowInfo();
    virtual void DoCollapse(bool recursive) { (void)recursive; }
    virtual void DoExpand(bool recursive) { (void)recursive; }
    virtual bool CanExpand() { return false; }
    virtual bool GetExpanded() { return false; }
    virtual void ToggleExpanded();
    virtual bool HasCells() { return false; }
    virtual bool RepresentsDataRecord() { return true; }
    virtual bool IsFirst();
    virtual bool IsLast();
    virtual bool HasChildRows() { return false; }
    virtual TcxCustomGridRecord* GetParentRecord();
    virtual bool GetSelected();
    virtual bool IsVisible();
    virtual void SetSelected(bool value);
    virtual std::string GetDisplayText(int item);
    virtual int GetValueCount();
    virtual platform::Variant GetValue(int item);
    virtual void SetDisplayText(int item, const std::string& text);
    virtual void SetValue(int item, const platform::Variant& value);
    // Enter, F2 and the input-method key start editing the focused item;
    // the keypad's + and - expand and collapse. A key used becomes 0.
    virtual void KeyDown(std::uint16_t& key, platform::TShiftState shift);
    virtual bool CanFocus();
    virtual bool CanFocusCellsInView();
    // The records inside an expanded record (a master row's details) that
    // take the focus first and last when moving into it; none here.
    virtual TcxCustomGridRecord* FirstDetailRecordToFocus() { return nullptr; }
    virtual TcxCustomGridRecord* LastDetailRecordToFocus(bool recursive) {
        (void)recursive;
        return nullptr;
    }
    // Queues a repaint of the item's cell (the whole record without one)
    // when the record is laid out.
    virtual void Invalidate(TcxCustomGridTableItem* item = nullptr);
    // Repaints the record the focus left, which lays out again only what
    // the focus changes of it.
    void InvalidateFocusLeft();

private:
    friend class TcxGridRecordLink;
    friend class TcxCustomGridTableViewData;
    bool IsLastOnLevel(int k);

    TcxCustomGridTableViewData* viewData_;
    int index_;
    TcxGridRecordLink* viewInfo_ = nullptr;
    data::TcxRowDescription rowInfo_;
};

using TcxGridRecordClass = std::unique_ptr<TcxCustomGridRecord> (*)(TcxCustomGridTableViewData* viewData,
                                                                    const data::TcxRowDescription& rowInfo, int index);

class TcxCustomGridTableViewData : public platform::Derive<TcxCustomGridTableViewData, TcxCustomGridViewData> {
public:
    explicit TcxCustomGridTableViewData(TcxCustomGridView* view);
    ~TcxCustomGridTableViewData() override;

    TcxCustomGridTableView* GridView() const;
    TcxGridDataController* GridDataController() const;

    int RecordCount() const { return static_cast<int>(records_.size()); }
    // Made on first access; null outside 0..RecordCount()-1.
    TcxCustomGridRecord* Records(int index);
    TcxCustomGridRecord* RecordAtRow(int index) { return Records(index); }
    // The record of the row when it was made, else null (nothing is made).
    TcxCustomGridRecord* MadeRecord(int index) const {
        return IsRowIndexValid(index) ? records_[static_cast<std::size_t>(index)].get() : nullptr;
    }
    bool IsRowIndexValid(int index) const { return index >= 0 && index < RecordCount(); }
    // How many record objects exist now.
    int MadeRecordCount() const { return madeCount_; }
    // Grows every time the records are dropped: a queued reference to a
    // record of an older generation names a freed object.
    std::uint64_t Generation() const { return generation_; }
    bool IsRecordAlive(const TcxCustomGridRecord* record, std::uint64_t generation) const;

    virtual TcxCustomGridRecord* RecordOfKind(int kind, int index);
    virtual int KindOfRecord(TcxCustomGridRecord* record);
    TcxCustomGridRecord* RecordOfDataRecordIndex(int recordIndex);
    TcxCustomGridRecord* EditingRecord() const { return editingRecord_; }
    TcxCustomGridRecord* NewItemRecord() const { return newItemRecord_.get(); }
    // The record drawn selected, its selection active, whether or not the
    // view has the input focus; null for none. It is forgotten when its
    // object goes.
    TcxCustomGridRecord* AlwaysActiveRecord() const { return alwaysActiveRecord_; }
    void SetAlwaysActiveRecord(TcxCustomGridRecord* record);
    virtual void CollapseAll(bool recursive);
    virtual void ExpandAll(bool recursive);
    // The rows changed: every record object goes.
    virtual void RecordCountChanged(int newCount);
    // The records keep their objects and read their rows again.
    void RefreshRecords();
    // The record the data controller edits, looked up again.
    void RefreshEditingRecord();
    virtual bool HasNewItemRecord() { return false; }
    std::unique_ptr<TcxGridFilterValueList> CreateFilterValueList();

    // Date ranges.
    virtual bool UsesDateRanges(TcxCustomGridTableItem* item, int kind);
    virtual platform::Variant TransformValueByDateRanges(TcxCustomGridTableItem* item, const platform::Variant& value,
                                                         int kind);
    virtual bool NeedsDateRangeComparison(data::TcxCustomDataField* field, int kind);
    virtual int CompareValuesByDateRanges(data::TcxCustomDataField* field, const platform::Variant& value1,
                                          const platform::Variant& value2, int kind);
    // The range's text for a grouped record, else the text for filtering.
    virtual bool GetGroupingDisplayText(int recordIndex, int item, int kind, std::string& text);
    // The text of the record's value through the item's editor; false for
    // an editor that shows values as their own text, unless `useDateRanges`.
    virtual bool GetDisplayTextForFiltering(int recordIndex, int item, std::string& text, bool useDateRanges,
                                            int transformKind);

protected:
    virtual TcxGridRecordClass GetRecordClass(const data::TcxRowDescription& rowInfo);
    virtual TcxGridRecordClass GetNewItemRecordClass() { return nullptr; }

private:
    friend class TcxCustomGridRecord;
    void FreeRecords();

    std::vector<std::unique_ptr<TcxCustomGridRecord>> records_;
    std::unique_ptr<TcxCustomGridRecord> newItemRecord_;
    TcxCustomGridRecord* editingRecord_ = nullptr;
    TcxCustomGridRecord* alwaysActiveRecord_ = nullptr;
    int madeCount_ = 0;
    std::uint64_t generation_ = 0;
};

// Whether an editor shows a value as the value's own text (a plain text
// editor, or none): its texts are then the data controller's.
bool cxGridShowsValueAsOwnText(editors::TcxCustomEditProperties* properties);

}  // namespace grid
