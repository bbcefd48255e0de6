// The sort keys of a data controller (field and order, in key order) and
// its grouping fields, which are always sorted; both fire a callback after
// every change.
#pragma once

#include <functional>
#include <vector>

namespace data {

class TcxCustomDataField;

enum class TcxDataSortOrder : unsigned char { soNone, soAscending, soDescending };

struct TcxSortingFieldEntry {
    TcxCustomDataField* Field;
    TcxDataSortOrder SortOrder;
};

class TcxSortingFieldList {
public:
    virtual ~TcxSortingFieldList() = default;

    // An existing entry takes the order (soNone deletes it); a missing field
    // is appended unless the order is soNone.
    virtual void ChangeSorting(TcxCustomDataField* field, TcxDataSortOrder order);

    void AddEntry(TcxCustomDataField* field, TcxDataSortOrder order);
    void InsertEntry(int position, TcxCustomDataField* field, TcxDataSortOrder order);
    void DeleteEntry(int position);
    void MoveEntry(int from, int to);
    void SetEntryOrder(int position, TcxDataSortOrder order);
    void RemoveField(TcxCustomDataField* field);
    void ClearEntries();
    int IndexOfField(const TcxCustomDataField* field) const;
    TcxDataSortOrder OrderOfField(const TcxCustomDataField* field) const;
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const TcxSortingFieldEntry& EntryAt(int position) const;
    TcxCustomDataField* FieldAt(int position) const { return EntryAt(position).Field; }
    void TouchField(const TcxCustomDataField* field);
    // Appends each entry of `other` whose field is not yet here.
    void AppendMissing(const TcxSortingFieldList& other);
    // A negative index removes the field; a new field is inserted at
    // min(index, count) ascending; a present one moves to min(index,
    // count - 1).
    void PlaceField(TcxCustomDataField* field, int index);

    std::function<void()> OnListChanged;

protected:
    void Changed();

private:
    void CheckPosition(int position) const;
    std::vector<TcxSortingFieldEntry> entries_;
};

class TcxGroupingFieldList : public TcxSortingFieldList {
public:
    // soNone counts as soAscending.
    void ChangeSorting(TcxCustomDataField* field, TcxDataSortOrder order) override;
    // Each grouping field takes its order in `sorting`, else ascending.
    void SyncOrders(const TcxSortingFieldList& sorting);
};

}  // namespace data
