// What the records area of a table-like view asks of the rest of the view:
// the view's cell events, and the table and editing controllers' answers about the top record, the
// incremental search, focusing and in-place editing.
#pragma once

#include <string>

#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "platform/rtl/object.h"

namespace foundation {
class TcxCanvas;
}

namespace grid {

class TcxCustomGridCellViewInfo;
class TcxCustomGridRecord;
class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxGridTableDataCellViewInfo;

enum TcxGridShowEditButtons : int { gsebNever = 0, gsebForFocusedRecord = 1, gsebAlways = 2 };

using TcxGridTableDataCellCustomDrawEvent =
    platform::TEvent<void(TcxCustomGridTableView* sender, foundation::TcxCanvas* canvas,
                          TcxGridTableDataCellViewInfo* cell, bool& done)>;
using TcxGridGetCellHeightEvent =
    platform::TEvent<void(TcxCustomGridTableView* sender, TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                          TcxGridTableDataCellViewInfo* cell, int& height)>;
using TcxGridGetCellHintEvent =
    platform::TEvent<void(TcxCustomGridTableItem* sender, TcxCustomGridRecord* record,
                          TcxGridTableDataCellViewInfo* cell, const platform::TPoint& mousePos, std::string& hintText,
                          bool& isHintMultiLine, platform::TRect& hintTextRect)>;
using TcxGridCellClickEvent =
    platform::TEvent<void(TcxCustomGridTableView* sender, TcxGridTableDataCellViewInfo* cell,
                          platform::TMouseButton button, platform::TShiftState shift, bool& handled)>;
using TcxGridCustomDrawPartBackgroundEvent =
    platform::TEvent<void(TcxCustomGridTableView* sender, foundation::TcxCanvas* canvas,
                          TcxCustomGridCellViewInfo* part, bool& done)>;

// The view's events the records area fires.
struct TcxGridRecordsEvents {
    TcxGridTableDataCellCustomDrawEvent OnCustomDrawCell;
    TcxGridGetCellHeightEvent OnGetCellHeight;
    TcxGridCellClickEvent OnCellClick;
    TcxGridCellClickEvent OnCellDblClick;
    TcxGridCustomDrawPartBackgroundEvent OnCustomDrawPartBackground;
};

// The table controller and its editing controller as the records area
// sees them. A view whose controller does not answer this gets the plain
// behaviour: records from the first, no search, no editor.
class IcxGridRecordsController {
public:
    virtual int TopRecordIndex() = 0;
    // How far the columns are scrolled to the left.
    virtual int LeftPos() = 0;
    // Around offsetting the laid-out records (the editor follows its
    // cell), and after a calculation for the screen.
    virtual void BeforeOffset() = 0;
    virtual void AfterOffset() = 0;
    virtual void AfterViewInfoCalculate() = 0;
    // Incremental search.
    virtual bool IsIncSearching() = 0;
    virtual TcxCustomGridTableItem* IncSearchingItem() = 0;
    virtual std::string IncSearchingText() = 0;
    // Makes the record the focused one after a click.
    virtual void FocusRecordByMouse(TcxCustomGridRecord* record, platform::TShiftState shift) = 0;
    // The showing of the editor with AlwaysShowEditor, held off during a
    // click; its deferred check.
    virtual void SuspendAutoShowEditor() = 0;
    virtual void ResumeAutoShowEditor() = 0;
    virtual void MarkAutoShowEditorCheckDue() = 0;
    // The cell a click went down on, whose mouse-up fires the click event.
    virtual TcxGridTableDataCellViewInfo* ClickedCell() = 0;
    virtual void SetClickedCell(TcxGridTableDataCellViewInfo* cell) = 0;
    virtual bool ShowEditorOnMouseUp() = 0;
    virtual void SetShowEditorOnMouseUp(bool value) = 0;
    // The editing controller.
    virtual void PrepareEditing() = 0;
    virtual void FinishEditing() = 0;
    virtual TcxCustomGridTableItem* EditItem() = 0;
    virtual bool IsErrorOnEditExit() = 0;
    virtual void ShowEdit() = 0;
    virtual void ShowEditByMouse(platform::TShiftState shift, const platform::TPoint& p) = 0;
    // Opens the item's editor once the double-click time has passed
    // without a double click.
    virtual void StartDelayedEditing(TcxCustomGridTableItem* item) = 0;
    virtual void PlaceEditor() = 0;
    virtual void EditorUpdateNotPending() = 0;
    // The character the next key makes is not searched for.
    virtual void EatKeyPress() = 0;
    // The filter row is entered (the edited record is posted first) or left
    // (its editor is hidden); afterwards the selection and the navigator
    // are refreshed.
    virtual void FilterRowSelectedChanging(bool selected) = 0;
    virtual void SelectionChanged() = 0;
    // Around a filter-row value reaching the filter.
    virtual void ApplyingFilterRowValue(bool applying) = 0;
    // Whether the records shown leave nothing of themselves unseen.
    virtual bool IsDataFullyVisible() = 0;

protected:
    ~IcxGridRecordsController() = default;
};

}  // namespace grid
