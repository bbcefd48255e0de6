// Keeping a controller's expanded details and selected records across a
// reload by the records' keys: the key lists, sorted by key, and the save
// object that pairs them for one controller (and, through the detail keys,
// for its detail controllers recursively).
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/variant.h"

namespace data {

class TcxCustomDataControllerInfo;
class TcxSaveObject;

// What the key lists ask of a controller.
class TcxKeysHost {
public:
    virtual ~TcxKeysHost() = default;
    virtual bool KeysSupported() = 0;
    virtual int KeyRecordCount() = 0;
    // One key field: its value; several: an array of their values.
    virtual platform::Variant RecordKey(int record) = 0;
    virtual TcxCustomDataControllerInfo* KeyRows() = 0;
    virtual bool CreatingLinkObject();
    virtual bool OwnerDestroying();
    virtual void CheckBookmark();
    // Details of a master record.
    virtual bool DetailExpanded(int record);
    virtual void ExpandDetail(int record);
    virtual int ActiveRelationOf(int record);
    virtual void SetActiveRelation(int record, int relation);
    // The detail controller of the record's relation, when it exists and is
    // of this controller's class or a descendant.
    virtual TcxKeysHost* CompatibleDetail(int record, int relation);
};

struct TcxKeyInfo {
    platform::Variant KeyValue;
    int ActiveRelation = -1;
    std::unique_ptr<TcxSaveObject> SubState;
    int SelectionPosition = -1;
};

class TcxKeys {
public:
    TcxKeys();
    virtual ~TcxKeys();
    virtual void ApplyKeys() {}
    virtual void CollectKeys() {}
    virtual void ClearKeys();

    // Collects the keys and sorts them.
    void SaveFrom(TcxKeysHost* host);
    void RestoreInto(TcxKeysHost* host);
    // The first of the sorted keys equal to the record's key; -1 when none
    // is equal.
    int FindKeyOfRecord(int record) const;
    int Count() const { return static_cast<int>(keys_.size()); }
    TcxKeyInfo& Key(int position) { return keys_.at(static_cast<std::size_t>(position)); }

protected:
    static constexpr int kKeyBatch = 64;
    // What FindKeyOfRecord answers for the `count` (at most kKeyBatch)
    // records from `first` on, looked up together.
    void FindKeysOfRecords(int first, int count, int* positions) const;

    TcxKeysHost* host_ = nullptr;
    std::vector<TcxKeyInfo> keys_;

private:
    int FindKey(const platform::Variant& key) const;

    class TextKeyIndex;
    // Built for one restore: text keys found by hashing.
    std::unique_ptr<TextKeyIndex> textKeys_;
};

class TcxDetailKeys : public TcxKeys {
public:
    void CollectKeys() override;
    void ApplyKeys() override;
};

class TcxSelectedKeys : public TcxKeys {
public:
    void CollectKeys() override;
    void ApplyKeys() override;
};

class TcxSaveObject {
public:
    void Save(TcxKeysHost* host);
    void Restore(TcxKeysHost* host);

private:
    TcxDetailKeys details_;
    TcxSelectedKeys selected_;
};

}  // namespace data
