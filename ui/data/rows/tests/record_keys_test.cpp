// Saving selection and expanded details by record keys across a reload,
// also for a detail controller, and the restore without key support.
#include "ui/data/rows/record_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "test_controller.h"
#include "ui/data/values/variants.h"

namespace data {
namespace {

using platform::Variant;

// Serves as both the controller and the host that the saved keys read from, so one object supplies
// storage, rows and record keys. Record keys come from a single string field.
struct KeyedController : testing::TestController, TcxKeysHost {
    KeyedController() { key = AddField(TcxStringValueType::Class()); }
    bool KeysSupported() override { return supported; }
    int KeyRecordCount() override { return storage.RecordCount(); }
    Variant RecordKey(int record) override { return storage.FetchValue(record, key->StorageDef()); }
    TcxCustomDataControllerInfo* KeyRows() override { return &engine; }
    bool DetailExpanded(int record) override { return expanded.count(record) != 0; }
    void ExpandDetail(int record) override { expanded.insert(record); }
    // An expanded record reports relation 0 and any other record -1, so the expanded set alone
    // decides both answers.
    int ActiveRelationOf(int record) override { return DetailExpanded(record) ? 0 : -1; }
    // Looks the detail up by the master's key text and not by its record index, so the same detail
    // is found after a reload has moved the master record. The relation index is ignored.
    TcxKeysHost* CompatibleDetail(int record, int) override {
        auto at = details.find(RecordKey(record).ToString());
        return at == details.end() ? nullptr : at->second;
    }
    // Replaces every record, as a reload does.
    void Reload(std::initializer_list<std::vector<Variant>> rows) {
        // The lock is left on when Reload returns, so that Restore works before the rows are
        // rebuilt; the test must call UnlockInfo afterwards, once for each Reload.
        engine.LockInfo();
        storage.SetRecordCount(0);
        expanded.clear();
        Load(rows);
    }
    // Goes from selected position to row, from row to record and from record to key, so the result
    // follows the engine's order of selected rows.
    std::vector<std::string> SelectedKeys() {
        std::vector<std::string> result;
        for (int i = 0; i < engine.SelectedCount(); ++i)
            result.push_back(RecordKey(engine.RowInfo(engine.SelectedRow(i)).RecordIndex).ToString());
        return result;
    }

    TcxCustomDataField* key;
    bool supported = true;
    std::set<int> expanded;
    // Holds bare pointers by master key; the detail controllers must outlive the calls that look
    // them up.
    std::map<std::string, TcxKeysHost*> details;
};

// Three records are selected and one vanishes. "d" moves from record 3 to 0 while "c" stays at 2,
// so a restore by old record index would pick the wrong rows.
TEST(RecordKeys, SelectionSurvivesAReorderedReloadAndLosesVanishedRecords) {
    KeyedController c;
    c.Load({{"a"}, {"b"}, {"c"}, {"d"}});
    c.engine.SelectRow(1, true);
    c.engine.SelectRow(2, true);
    c.engine.SelectRow(3, true);
    TcxSaveObject saved;
    saved.Save(&c);
    c.Reload({{"d"}, {"x"}, {"c"}, {"a"}});  // "b" is gone
    saved.Restore(&c);
    c.engine.UnlockInfo();
    // "d" comes first because its row is now above that of "c", although it was selected last.
    EXPECT_EQ(c.SelectedKeys(), (std::vector<std::string>{"d", "c"}));
    EXPECT_EQ(c.engine.SelectedRow(0), 0);
    EXPECT_EQ(c.engine.SelectedRow(1), 2);
}

TEST(RecordKeys, FindKeyOfRecordSearchesTheSortedKeys) {
    KeyedController c;
    c.Load({{"m"}, {"c"}, {"x"}, {"a"}});
    for (int row = 0; row < 4; ++row) c.engine.SelectRow(row, true);
    TcxSelectedKeys keys;
    keys.SaveFrom(&c);
    ASSERT_EQ(keys.Count(), 4);
    EXPECT_EQ(keys.Key(0).KeyValue.ToString(), "a");
    // Sorted, the keys are a, c, m, x; record 2 holds "x", hence position 3.
    EXPECT_EQ(keys.FindKeyOfRecord(2), 3);
    c.storage.StoreValue(2, c.key->StorageDef(), "q");
    // The saved keys stay as they were while the record's key is read afresh from the host, so the
    // changed record no longer matches.
    EXPECT_EQ(keys.FindKeyOfRecord(2), -1);
}

// "M1" moves from record 0 to 1 and the detail's "d3" from record 2 to 0, so both levels must be
// matched by key.
TEST(RecordKeys, ExpandedDetailsAndTheDetailsOwnSelectionAreRestored) {
    KeyedController master;
    KeyedController detail;
    master.Load({{"M1"}, {"M2"}});
    detail.Load({{"d1"}, {"d2"}, {"d3"}});
    master.details["M1"] = &detail;
    master.expanded.insert(0);
    detail.engine.SelectRow(2, true);  // "d3"
    TcxSaveObject saved;
    saved.Save(&master);
    master.Reload({{"M2"}, {"M1"}});
    // The detail must hold its new records before the master is restored, because that restore
    // reaches the detail through CompatibleDetail.
    detail.Reload({{"d3"}, {"d1"}});
    saved.Restore(&master);
    master.engine.UnlockInfo();
    detail.engine.UnlockInfo();
    EXPECT_EQ(master.expanded, (std::set<int>{1}));
    EXPECT_EQ(detail.SelectedKeys(), (std::vector<std::string>{"d3"}));
}

// Records 0 and 2 are selected; the reload leaves two records, so index 2 no longer exists and
// drops out.
TEST(RecordKeys, WithoutKeysTheSelectionKeepsRecordsThatStillExist) {
    KeyedController c;
    c.supported = false;
    c.Load({{"a"}, {"b"}, {"c"}});
    c.engine.SelectRow(0, true);
    c.engine.SelectRow(2, true);
    TcxSaveObject saved;
    saved.Save(&c);
    c.Reload({{"a"}, {"b"}});
    saved.Restore(&c);
    c.engine.UnlockInfo();
    EXPECT_EQ(c.SelectedKeys(), (std::vector<std::string>{"a"}));
}

// Keys of every kind, held in a plain list.
struct ListedKeys : TcxKeysHost {
    bool KeysSupported() override { return true; }
    int KeyRecordCount() override { return static_cast<int>(values.size()); }
    Variant RecordKey(int record) override { return values[static_cast<std::size_t>(record)]; }
    // No rows are offered: the probe below works through record keys and the record count alone.
    TcxCustomDataControllerInfo* KeyRows() override { return nullptr; }
    std::vector<Variant> values;
};

// Takes every key of the saved host; while restoring, notes for each record
// of the restored host where its key was found, and where the first equal
// key is by a plain walk over the sorted keys.
struct ProbedKeys : TcxKeys {
    void CollectKeys() override {
        for (int record = 0; record < host_->KeyRecordCount(); ++record) {
            TcxKeyInfo key;
            key.KeyValue = host_->RecordKey(record);
            keys_.push_back(std::move(key));
        }
    }
    void ApplyKeys() override {
        for (int record = 0; record < host_->KeyRecordCount(); ++record) {
            // Each pass adds one entry to both lists, so the same position in found and expected
            // stands for the same record.
            found.push_back(FindKeyOfRecord(record));
            int first = -1;
            for (std::size_t i = 0; i < keys_.size() && first < 0; ++i)
                if (cxVarEquals(keys_[i].KeyValue, host_->RecordKey(record))) first = static_cast<int>(i);
            expected.push_back(first);
        }
    }
    std::vector<int> found, expected;
};

TEST(RecordKeys, RestoringFindsTheFirstEqualKeyOfEveryKind) {
    // The same content appears under several types, such as "1", 1 and 1.0, or one letter as UTF-8
    // bytes and as UTF-16, to test equality across kinds.
    const std::vector<Variant> pool = {
        Variant("a"), Variant("A"), Variant("b"), Variant("\xC3\xA4"), Variant("1"), Variant(""), Variant(u"a"),
        Variant(u"\u00E4"), Variant(1), Variant(1.0), Variant(2), Variant::Null(), Variant("a "), Variant("ab")};
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        ListedKeys saved, reloaded;
        // Twelve draws from fourteen values give repeated keys, where the first must be found, and
        // leave some values out, where -1 is expected.
        for (int i = 0; i < 12; ++i) saved.values.push_back(pool[random() % pool.size()]);
        for (int i = 0; i < 40; ++i) reloaded.values.push_back(pool[random() % pool.size()]);
        // A fresh probe is needed each round, since its key and result lists are only ever
        // appended to.
        ProbedKeys keys;
        keys.SaveFrom(&saved);
        keys.RestoreInto(&reloaded);
        EXPECT_EQ(keys.found, keys.expected) << "round " << round;
    }
}

}  // namespace
}  // namespace data
