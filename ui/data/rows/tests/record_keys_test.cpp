// Saving selection and expanded details by record keys across a reload,
// also for a detail controller, and the restore without key support.
#include "ui/data/rows/record_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "test_controller.h"

namespace data {
namespace {

using platform::Variant;

struct KeyedController : testing::TestController, TcxKeysHost {
    KeyedController() { key = AddField(TcxStringValueType::Class()); }
    bool KeysSupported() override { return supported; }
    int KeyRecordCount() override { return storage.RecordCount(); }
    Variant RecordKey(int record) override { return storage.FetchValue(record, key->StorageDef()); }
    TcxCustomDataControllerInfo* KeyRows() override { return &engine; }
    bool DetailExpanded(int record) override { return expanded.count(record) != 0; }
    void ExpandDetail(int record) override { expanded.insert(record); }
    int ActiveRelationOf(int record) override { return DetailExpanded(record) ? 0 : -1; }
    TcxKeysHost* CompatibleDetail(int record, int) override {
        auto at = details.find(RecordKey(record).ToString());
        return at == details.end() ? nullptr : at->second;
    }
    // Replaces every record, as a reload does.
    void Reload(std::initializer_list<std::vector<Variant>> rows) {
        engine.LockInfo();
        storage.SetRecordCount(0);
        expanded.clear();
        Load(rows);
    }
    std::vector<std::string> SelectedKeys() {
        std::vector<std::string> result;
        for (int i = 0; i < engine.SelectedCount(); ++i)
            result.push_back(RecordKey(engine.RowInfo(engine.SelectedRow(i)).RecordIndex).ToString());
        return result;
    }

    TcxCustomDataField* key;
    bool supported = true;
    std::set<int> expanded;
    std::map<std::string, TcxKeysHost*> details;
};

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
    EXPECT_EQ(keys.FindKeyOfRecord(2), 3);
    c.storage.StoreValue(2, c.key->StorageDef(), "q");
    EXPECT_EQ(keys.FindKeyOfRecord(2), -1);
}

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
    detail.Reload({{"d3"}, {"d1"}});
    saved.Restore(&master);
    master.engine.UnlockInfo();
    detail.engine.UnlockInfo();
    EXPECT_EQ(master.expanded, (std::set<int>{1}));
    EXPECT_EQ(detail.SelectedKeys(), (std::vector<std::string>{"d3"}));
}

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

}  // namespace
}  // namespace data
