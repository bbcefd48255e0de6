// What lies at a point of a table-like view's records and filter bar: the
// filter bar and its buttons, a record, one of its cells and its expand
// button.
#pragma once

#include "ui/grid/view/hit_tests.h"

namespace grid {

class TcxCustomGridRecord;
class TcxCustomGridTableItem;
class TcxCustomGridTableViewData;

enum : int {
    htFilter = 101,
    htFilterActivateButton = 102,
    htFilterCloseButton = 103,
    htFilterDropDownButton = 104,
    htFilterCustomizeButton = 105,
    htRecord = 106,
    htCell = 107,
    htExpandButton = 108,
};

class TcxGridFilterHitTest : public platform::Derive<TcxGridFilterHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return htFilter; }
};

class TcxGridFilterActivateButtonHitTest
    : public platform::Derive<TcxGridFilterActivateButtonHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return htFilterActivateButton; }
};

class TcxGridFilterCloseButtonHitTest
    : public platform::Derive<TcxGridFilterCloseButtonHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return htFilterCloseButton; }
};

class TcxGridFilterDropDownButtonHitTest
    : public platform::Derive<TcxGridFilterDropDownButtonHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return htFilterDropDownButton; }
};

class TcxGridFilterCustomizeButtonHitTest
    : public platform::Derive<TcxGridFilterCustomizeButtonHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return htFilterCustomizeButton; }
};

// A record, named by its view data, row index and kind: the record object
// itself may be gone by the time the hit test is read.
class TcxGridRecordHitTest : public platform::Derive<TcxGridRecordHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return htRecord; }
    // Whether a click here focuses the record.
    virtual bool CanFocusRecord() const { return true; }
    void Assign(TcxCustomGridHitTest* source) override;
    // The record at the index of the kind; null when it is gone.
    TcxCustomGridRecord* GridRecord() const;
    void SetGridRecord(TcxCustomGridRecord* record);

    TcxCustomGridTableViewData* ViewData = nullptr;
    int RecordIndex = -1;
    int RecordKind = 0;
};

class TcxGridRecordCellHitTest : public platform::Derive<TcxGridRecordCellHitTest, TcxGridRecordHitTest> {
public:
    int HitTestCode() const override { return htCell; }
    void Assign(TcxCustomGridHitTest* source) override;
    TcxCustomGridTableItem* Item = nullptr;
};

// A click on an expand button neither focuses nor selects its record.
class TcxGridExpandButtonHitTest : public platform::Derive<TcxGridExpandButtonHitTest, TcxGridRecordHitTest> {
public:
    int HitTestCode() const override { return htExpandButton; }
    bool CanFocusRecord() const override { return false; }
};

}  // namespace grid
