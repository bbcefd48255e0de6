// The registry of bar item kinds (which item-control class shows each item
// class in a bar window, and which kinds the user may pick while
// customizing) and the start-up and shut-down of the bars.
#pragma once

#include <vector>

#include "ui/bars/core/bar_types.h"

namespace platform {
struct TClassInfo;
}

namespace bars {

struct TRegItemRecord {
    const platform::TClassInfo* ItemClass = nullptr;
    const platform::TClassInfo* ControlClass = nullptr;
    // Offered to the user.
    bool Visible = false;
};

class TdxBarItemList {
public:
    TdxBarItemList() = default;
    // Unregisters every record, last first.
    ~TdxBarItemList();
    TdxBarItemList(const TdxBarItemList&) = delete;
    TdxBarItemList& operator=(const TdxBarItemList&) = delete;

    // Appends a record and registers the item class for streaming.
    void Register(const platform::TClassInfo& itemClass, const platform::TClassInfo& controlClass, bool visible);
    // Unregisters the item class and removes the record.
    void Unregister(int index);
    int Count() const { return static_cast<int>(records_.size()); }
    const platform::TClassInfo* ItemClass(int index) const;
    // Null out of range.
    const TRegItemRecord* Records(int index) const;
    // The record of an item class (its control class), null when absent.
    const TRegItemRecord* RecordOfClass(const platform::TClassInfo& itemClass) const;
    int VisibleCount() const;
    // The item class of the N-th visible record, null out of range.
    const platform::TClassInfo* VisibleItemClass(int index) const;

private:
    std::vector<TRegItemRecord> records_;
};

// The registry, made on first use; null while the bars shut down.
TdxBarItemList* BarItemList();

// Registers item kinds at start-up in place of the bars' own table (tests
// and benchmarks register their own); null restores the table.
using TdxBarItemKindsRegistration = void (*)(TdxBarItemList& list);
void SetBarItemKindsRegistration(TdxBarItemKindsRegistration registration);

// The drag cursors of the bars in the screen's cursor table.
enum : int {
    crdxBarDrag = 1041,
    crdxBarDragCopy = 1042,
    crdxBarDragNoDrop = 1043,
    crdxBarEditSizing = 1044,
};

// Nested calls are counted: only the first start-up and the last shut-down
// do the work.
void InitBarsUnit();
void DoneBarsUnit();
bool IsBarsUnitShuttingDown();

}  // namespace bars
