// An unbound controller with view items for the controller tests, the
// notices it sent and a helper to load rows of values.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rtl/object.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/update_notices.h"
#include "ui/data/rows/row_engine.h"

namespace data::testing {

// The object behind one column. It carries just the name that GetItemName hands back to the
// controller.
struct Item : platform::Derive<Item, platform::TObject> {
    explicit Item(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

// Owns the items while the controller works with plain pointers to them. Columns must be added
// before Load, which addresses them by position.
class TestController : public TcxDataController {
public:
    // The new item is taken to be the last one, so ItemCount() - 1 selects it for the value type
    // and the returned field. Holding it by unique_ptr keeps its address valid when the vector
    // grows.
    TcxCustomDataField* AddColumn(TcxValueTypeClass type, const std::string& name = {}) {
        items.push_back(std::make_unique<Item>(name));
        AddItem(items.back().get());
        SetItemValueTypeClass(ItemCount() - 1, type);
        return FieldOfItem(ItemCount() - 1);
    }
    // Value i of a row goes to column i, and a row shorter than the column list leaves the rest
    // unset. The update bracket makes the load one change.
    void Load(std::initializer_list<std::vector<platform::Variant>> rows) {
        BeginUpdate();
        for (const auto& row : rows) {
            const int record = AppendRecord();
            for (std::size_t i = 0; i < row.size(); ++i) SetValue(record, static_cast<int>(i), row[i]);
        }
        EndUpdate();
    }
    // The cast relies on AddColumn being the way items get in; an object of another type passed to
    // AddItem would break it.
    std::string GetItemName(platform::TObject* item) const override { return static_cast<Item*>(item)->Name; }
    bool OwnerLoading() const override { return loading; }
    // The fields are cleared here because the items are still alive in this body; they are
    // destroyed before the base destructor runs.
    ~TestController() override { ClearFields(); }

    bool loading = false;
    std::vector<std::unique_ptr<Item>> items;
};

// The record of every row, in row order.
inline std::vector<int> RowRecords(TcxCustomDataController& c) {
    // The callback returns true for each row, since the list has to cover them all.
    std::vector<int> result;
    c.ForEachRow(false, [&](int, const TcxRowDescription& info) {
        result.push_back(info.RecordIndex);
        return true;
    });
    return result;
}

// Records every notice as a short text.
struct NoticeLog {
    // Takes over UpdateControl and captures this, so the log must stay in place for as long as the
    // controller can send notices.
    explicit NoticeLog(TcxCustomDataController& c) {
        c.UpdateControl = [this](const TcxUpdateControlInfo& info) { Record(info); };
    }
    // The first matching type decides the text, so a type derived from another one tested here has
    // to come before it. A notice of an unlisted type adds no line.
    void Record(const TcxUpdateControlInfo& info) {
        if (auto* d = dynamic_cast<const TcxDataChangedInfo*>(&info))
            lines.push_back("data " + std::to_string(d->Kind) + " " + std::to_string(d->ItemIndex) + " " +
                            std::to_string(d->RecordIndex));
        else if (dynamic_cast<const TcxLayoutChangedInfo*>(&info))
            lines.push_back("layout");
        else if (auto* u = dynamic_cast<const TcxUpdateRecordInfo*>(&info))
            lines.push_back("record " + std::to_string(u->RecordIndex));
        else if (auto* r = dynamic_cast<const TcxFocusedRowChangedInfo*>(&info))
            lines.push_back("row " + std::to_string(r->PrevFocusedRowIndex) + "->" + std::to_string(r->FocusedRowIndex));
        else if (auto* f = dynamic_cast<const TcxFocusedRecordChangedInfo*>(&info))
            lines.push_back("focus " + std::to_string(f->PrevFocusedRecordIndex) + "->" +
                            std::to_string(f->FocusedRecordIndex));
        else if (auto* s = dynamic_cast<const TcxSelectionChangedInfo*>(&info)) {
            // Rows 1 and 3 give "selection [1, 3]", and an empty selection gives "selection []".
            std::string text = "selection [";
            for (std::size_t i = 0; i < s->RowIndexes.size(); ++i)
                text += (i ? ", " : "") + std::to_string(s->RowIndexes[i]);
            lines.push_back(text + "]");
        } else if (dynamic_cast<const TcxSearchChangedInfo*>(&info))
            lines.push_back("search");
        else if (dynamic_cast<const TcxBookmarkChangedInfo*>(&info))
            lines.push_back("bookmark");
    }
    // Hands over the lines and leaves the log empty, so the next call returns just what came in
    // between.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

}  // namespace data::testing
