// The controller of a table-like view: the focused item and the top record,
// moving the focus between records and items, keys (navigation, Esc, Insert,
// Delete, Ctrl+A, Ctrl+C, incremental search, keyboard selection), creating
// and deleting records, page-wise focusing and scrolling, making records
// visible, selection by mouse and pull focusing; it owns the in-place
// editing controller and answers the records area's questions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/grid/table/records_host.h"
#include "ui/grid/view/grid_controller.h"

namespace foundation {
class TcxTimer;
struct TcxStyleParams;
}

namespace grid {

class TcxCustomGridRecord;
class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxGridDataController;
class TcxGridEditingController;
class TcxGridFilterMRUItemsPopup;
class TcxGridFilterPopup;
class TcxCustomGridItemsCustomizationPopup;
class TcxCustomGridDragOpenInfo;
class TcxCustomGridHitTest;

// Scroll directions.
enum TcxGridScrollDirection : int { dirNone = 0, dirLeft = 1, dirRight = 2, dirUp = 3, dirDown = 4 };

class TcxCustomGridTableController
    : public platform::Derive<TcxCustomGridTableController, TcxCustomGridController>,
      public IcxGridRecordsController {
public:
    explicit TcxCustomGridTableController(TcxCustomGridView* view);
    ~TcxCustomGridTableController() override;
    // The editing controller comes from the factory once the most-derived
    // object exists.
    void AfterConstruction();

    TcxCustomGridTableView* GridView() const;
    TcxGridDataController* GridDataController() const;
    TcxGridEditingController* EditingController();

    // What other parts ask.
    TcxCustomGridTableItem* ItemInEdit();
    int FocusedItemPosition();
    int FocusedRowPosition();
    TcxCustomGridTableItem* FocusedItem();
    void SetFocusedItem(TcxCustomGridTableItem* item);
    TcxCustomGridRecord* FocusedRecord() { return GetFocusedRecord(); }
    int SelectedRecordCount();
    TcxCustomGridRecord* SelectedRecords(int index);
    bool IsEditing();
    bool MultiSelect();
    bool IsMultiSelectActive();

    // Focus.
    void FocusRecordIndex(int rowIndex);
    bool FocusNextRecord(int fromRowIndex, bool goForward, bool goOnCycle, bool goIntoDetail, bool goOutOfDetail);
    bool FocusNextRecordWithSelection(int fromRowIndex, bool goForward, bool goOnCycle, bool goIntoDetail,
                                      bool syncSelection);
    bool FocusLeadingRecord(bool syncSelection = true);
    bool FocusTrailingRecord(bool goIntoDetail = false, bool syncSelection = true);
    bool GoToNextRecord(bool goIntoDetail = false, bool syncSelection = true);
    bool GoToPrevRecord(bool goIntoDetail = false, bool syncSelection = true);
    bool FocusNextItem(int fromPosition, bool goForward, bool goOnCycle, bool goToNextRecordOnCycle,
                       bool focusOnlyFocusable);
    bool FocusLeadingItem();
    bool FocusNextCell(bool goForward, bool stopAtEdge, bool useFocusCellOnCycle, bool focusOnlyFocusable);
    void MakeFocusedItemVisible();
    void MakeFocusedRecordVisible();
    virtual void MakeItemVisible(TcxCustomGridTableItem* item) = 0;
    virtual void MakeRecordVisible(TcxCustomGridRecord* record);

    // Editing.
    virtual bool CanAppend(bool checkOptions);
    virtual bool CanDelete(bool checkOptions);
    virtual bool CanEdit();
    virtual bool CanInsert(bool checkOptions);
    virtual void CheckEdit();
    virtual void CreateNewRecord(bool append);
    virtual void DeleteSelection();
    virtual void SelectAll();
    virtual void ClearSelection();
    // The editor check is off while the editing controller gives the
    // focus back to the site and while a click on a cell is handled.
    bool IsEditorCheckEnabled() const { return editorCheckEnabled_ && editorCheckSuspensions_ == 0; }
    void SetEditorCheckEnabled(bool value) { editorCheckEnabled_ = value; }
    bool IsEditorCheckPostponed() const { return editorCheckPostponed_; }
    void SetEditorCheckPostponed(bool value) { editorCheckPostponed_ = value; }
    // The check waits for the grid's update to end; it runs at once when
    // the grid is not locked.
    void PostponeEditorCheck();

    // Top record and scrolling.
    int TopRecordIndex() override { return topRecordIndex_; }
    void SetTopRecordIndex(int value);
    // For a layout about to be made that holds every record: the first is
    // on top, and no rows are moved for it.
    void ShowFromFirstRecord();
    virtual void CheckTopRecordIndex(int& index);
    virtual int GetMaxTopRecordIndex();
    // Records that fit from the row up or down in the current records area.
    virtual int GetVisibleRecordCount(int fromRowIndex, bool calculateDown = true);
    int VisibleRecordCount() { return GetVisibleRecordCount(topRecordIndex_, true); }
    virtual int GetScrollDirectionKind() = 0;
    virtual int GetScrollBarPos();
    virtual int GetScrollBarRecordCount();
    virtual void SetScrollBarPos(int value);
    virtual void ScrollPage(bool down);
    virtual void ScrollLines(bool down, int count);
    virtual void ScrollPageDown();
    virtual void ScrollPageUp();
    virtual void FocusPageDown(bool syncSelection);
    virtual void FocusPageUp(bool syncSelection);
    bool IsFirstVisibleRecord(TcxCustomGridRecord* record);
    bool IsLastVisibleRecord(TcxCustomGridRecord* record);
    bool AppendingAllowed() const { return appendingAllowed_; }
    // Off while a move must not append at the last record.
    void SetAppendingAllowed(bool value) { appendingAllowed_ = value; }
    // The vertical bar: a record a line, the records shown a page.
    void InitScrollBarsParameters() override;
    void Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) override;

    // Scrolling while the mouse is held near an edge: a timer runs in the
    // direction set, none stops it.
    TcxGridScrollDirection ScrollDirection() const { return scrollDirection_; }
    void SetScrollDirection(TcxGridScrollDirection direction);
    foundation::TcxTimer* ScrollTimer() const { return scrollTimer_.get(); }
    virtual void CheckScrollingByMouse(const platform::TPoint& p) { (void)p; }
    virtual unsigned GetScrollTimerInterval(TcxGridScrollDirection direction);
    virtual bool CanScroll(TcxGridScrollDirection direction);
    virtual void DoScroll(TcxGridScrollDirection direction);

    // Something dragged over the view: scrolling at its first and last
    // records, opening collapsed ones, highlighting and focusing the one
    // under the mouse.
    virtual TcxGridScrollDirection GetDragScrollDirection(int x, int y);
    TcxGridScrollDirection DragScrollDirection() const { return dragScrollDirection_; }
    foundation::TcxTimer* DragScrollTimer() const { return dragScrollTimer_.get(); }
    // The row under the drag; -1 for none.
    int DragHighlightedRow() const { return dragHighlightedRow_; }
    bool IsRecordDragHighlighted(TcxCustomGridRecord* record);
    void DragOver(platform::TObject* source, int x, int y, platform::TDragState state, bool& accept) override;
    void DragDrop(platform::TObject* source, int x, int y) override;
    void EndDrag(platform::TObject* target, int x, int y) override;
    void StartDrag(platform::TDragObject*& dragObject) override;
    // The text the mouse carries while the view is dragged: the focused
    // cell's, when the options ask for it; empty for none.
    // What a drag resting at the point opens: a collapsed record at its
    // expand button; null for nothing.
    virtual std::unique_ptr<TcxCustomGridDragOpenInfo> CreateDragOpenInfo(TcxCustomGridHitTest* hitTest, int x, int y);
    virtual void GetDragDropText(int rowIndex, std::string& text);
    virtual void GetDragDropTextParams(foundation::TcxStyleParams& params);
    const std::string& DragDropText() const { return dragDropText_; }
    bool HasDragImages() override { return !dragDropText_.empty(); }
    platform::TPoint GetDragImagesSize() override;
    void DrawDragImage(foundation::TcxCanvas* canvas, const platform::TRect& rect) override;

    // Keys.
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void DoKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    virtual bool IsGridKeyWhileEditing(std::uint16_t key, platform::TShiftState shift);
    bool IsNextCellOnEnterRunning() const { return nextCellOnEnter_; }
    void ProcessEnterFromEditor(std::uint16_t& key, platform::TShiftState shift);
    // An Alt+character pressed in a detail view that the tabs of its master
    // row take as an accelerator.
    bool HandlesDetailMessage(TcxCustomGridView* detail, unsigned param) override;

    // The item being dragged to a new place; forgotten when it leaves the
    // view.
    TcxCustomGridTableItem* MovingItem() const { return movingItem_; }
    void SetMovingItem(TcxCustomGridTableItem* item) { movingItem_ = item; }

    // The filter drop-downs, made on first use and kept.
    TcxGridFilterPopup* FilterPopup();
    TcxGridFilterMRUItemsPopup* FilterMRUItemsPopup();
    // The quick customization popup of the view's items, made on first use.
    TcxCustomGridItemsCustomizationPopup* ItemsCustomizationPopup();
    // Closes whatever popup of the view is open.
    virtual void ClosePopups();
    // Whether one of those popups, once made, is open.
    bool ShowsPopup();

    // Incremental search.
    virtual TcxCustomGridTableItem* GetIncSearchItem();
    void SetIncSearchingText(const std::string& text);
    virtual void ProcessIncSearchKey(std::uint16_t& key, platform::TShiftState shift);
    void CancelIncSearching();

    // Selection.
    virtual bool CanSelectRecordsByKey(std::uint16_t key, platform::TShiftState shift, bool focusedRowChanged);
    virtual bool IsKeyForRecordSelection(std::uint16_t key, platform::TShiftState shift, bool focusedRowChanged);
    virtual void ProcessSelectionKey(std::uint16_t key, platform::TShiftState shift);
    virtual void SelectFocusedRecordOnly();
    virtual void SelectRangeFromAnchor(bool replaceSelection);
    virtual bool CanSelectRangeWithCtrl() { return true; }

    // Sizing: the item being sized keeps its width.
    virtual bool IsItemWidthKept(const TcxCustomGridTableItem* item);
    virtual bool CanToggleWithCtrlClick() { return true; }

    // What the data controller and the view report.
    virtual void FocusedRecordChanged(int prevRowIndex, int rowIndex);
    virtual void FocusedItemChanged(TcxCustomGridTableItem* previous);
    // The item is leaving the view: nothing may keep it.
    virtual void ItemRemoved(TcxCustomGridTableItem* item);
    virtual void BeforeViewInfoCalculate();

    // Mouse.
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    bool CanFocusOnClick(int x, int y) override;
    void DoExit() override;
    // The editor is hidden keeping its value and a record still being
    // edited is posted: the view hands the focus to another, or another
    // view of the grid is about to take it.
    void EndInput() override;
    bool IsPostingOnFocusLoss() const { return postingOnFocusLoss_; }
    void FocusChanged(bool focused) override;
    void FocusCellToType();
    virtual bool IsPullFocusingEnabled();
    virtual void GetPullFocusingScrollDirection(int x, int y, TcxGridScrollDirection& direction);
    virtual void PullFocusingScroll(TcxGridScrollDirection direction);
    bool IsPullFocusing() const { return pullFocusing_; }

    // IcxGridRecordsController.
    void AfterViewInfoCalculate() override;
    bool IsIncSearching() override;
    TcxCustomGridTableItem* IncSearchingItem() override;
    std::string IncSearchingText() override;
    void FocusRecordByMouse(TcxCustomGridRecord* record, platform::TShiftState shift) override;
    // The editor follows its cell when the records are offset.
    void BeforeOffset() override;
    void AfterOffset() override;
    void SuspendAutoShowEditor() override { ++editorCheckSuspensions_; }
    void ResumeAutoShowEditor() override { --editorCheckSuspensions_; }
    void MarkAutoShowEditorCheckDue() override { PostponeEditorCheck(); }
    void EditorUpdateNotPending() override;
    TcxGridTableDataCellViewInfo* ClickedCell() override { return clickedCell_; }
    void SetClickedCell(TcxGridTableDataCellViewInfo* cell) override { clickedCell_ = cell; }
    bool ShowEditorOnMouseUp() override { return editOnMouseUp_; }
    void SetShowEditorOnMouseUp(bool value) override { editOnMouseUp_ = value; }
    void PrepareEditing() override;
    void FinishEditing() override;
    TcxCustomGridTableItem* EditItem() override { return ItemInEdit(); }
    bool IsErrorOnEditExit() override;
    void ShowEdit() override;
    void ShowEditByMouse(platform::TShiftState shift, const platform::TPoint& p) override;
    void StartDelayedEditing(TcxCustomGridTableItem* item) override;
    void PlaceEditor() override;
    void EatKeyPress() override { keyPressConsumed_ = true; }

    void StopInteractions() override;
    // A paint is the view's update: an editor whose cell was laid out anew
    // meanwhile is placed over it now.
    void AfterPaint() override;

protected:
    virtual TcxGridEditingController* CreateEditingController();
    virtual TcxGridFilterPopup* CreateFilterPopup();
    virtual TcxGridFilterMRUItemsPopup* CreateFilterMRUItemsPopup();
    virtual TcxCustomGridItemsCustomizationPopup* CreateItemsCustomizationPopup();
    virtual TcxCustomGridRecord* GetFocusedRecord();
    virtual void SetFocusedRecord(TcxCustomGridRecord* record);
    virtual bool CanFocusNextItem(int fromPosition, int itemPosition, bool goForward, bool goOnCycle,
                                  bool goToNextRecordOnCycle) {
        (void)fromPosition, (void)goForward, (void)goOnCycle, (void)goToNextRecordOnCycle;
        return itemPosition != -1;
    }
    virtual int FindNextItem(int fromPosition, bool goForward, bool goOnCycle, bool focusOnlyFocusable, bool& cycled,
                             TcxCustomGridRecord* record);
    virtual bool IsUnmodifiedNewRecordToCancel();
    void InvalidateFocusedRecord();
    // The record's row, -1 for none.
    static int RowOf(TcxCustomGridRecord* record);
    TcxCustomGridRecord* RecordAtRow(int row);
    // Ends pull focusing and its timer.
    void EndPullFocusing();
    // While a selection is extended from its anchor (Shift, pulling), the
    // moving focus leaves the anchor where it is.
    class AnchorKeeper {
    public:
        explicit AnchorKeeper(TcxCustomGridTableController* controller, bool keep = true)
            : controller_(keep ? controller : nullptr) {
            if (controller_) ++controller_->anchorKeepCount_;
        }
        ~AnchorKeeper() {
            if (controller_) --controller_->anchorKeepCount_;
        }
        AnchorKeeper(const AnchorKeeper&) = delete;
        AnchorKeeper& operator=(const AnchorKeeper&) = delete;

    private:
        TcxCustomGridTableController* controller_;
    };


private:
    void SetTopRecordIndexUnchecked(int value);
    // The search and the focusing of a record move, after any edit is ended.
    bool FocusRecordFrom(int fromRowIndex, bool goForward, bool goOnCycle, bool goIntoDetail, bool goOutOfDetail);
    bool FocusRecordOutOfDetail(bool goForward, bool goOnCycle);
    void SelectOnMouseDown(TcxCustomGridRecord* record, platform::TMouseButton button, platform::TShiftState shift);
    void SelectOnMouseUp(platform::TMouseButton button, platform::TShiftState shift);
    bool CanPostponeRecordSelection(platform::TMouseButton button, platform::TShiftState shift);
    void PullFocusTo(TcxCustomGridRecord* record, TcxCustomGridTableItem* item);
    void PullScrollTimerTick(platform::TObject* sender);
    void MoveFocusToNextControl(bool goForward);
    void ScrollTimerTick(platform::TObject* sender);
    void DragScrollTimerTick(platform::TObject* sender);
    void SetDragScrollDirection(TcxGridScrollDirection direction);
    void SetDragHighlightedRow(int row);
    // The record hit at the point, null for none.
    TcxCustomGridRecord* RecordAtPoint(int x, int y, int* hitCode = nullptr);

    std::unique_ptr<TcxGridEditingController> editingController_;
    // The popups belong to the view's site, which may go first.
    TcxGridFilterPopup* filterPopup_ = nullptr;
    std::weak_ptr<void> filterPopupLife_;
    TcxGridFilterMRUItemsPopup* filterMRUItemsPopup_ = nullptr;
    std::weak_ptr<void> filterMRUItemsPopupLife_;
    TcxCustomGridItemsCustomizationPopup* itemsCustomizationPopup_ = nullptr;
    std::weak_ptr<void> itemsCustomizationPopupLife_;
    TcxGridTableDataCellViewInfo* clickedCell_ = nullptr;
    TcxCustomGridTableItem* movingItem_ = nullptr;
    bool postingOnFocusLoss_ = false;
    int topRecordIndex_ = 0;
    bool appendingAllowed_ = true;
    bool editorCheckEnabled_ = true;
    int editorCheckSuspensions_ = 0;
    bool nextCellOnEnter_ = false;
    bool editorCheckPostponed_ = false;
    bool checkingTopRecordIndex_ = false;
    // The vertical bar's parameters for the passes of one planning of the
    // bars (see `InitScrollBarsParameters`).
    struct VerticalBar {
        int count = 0, page = 1, position = 0;
    } verticalBar_;
    std::uint64_t verticalBarPlanning_ = 0;
    bool keyPressConsumed_ = false;
    bool editOnMouseUp_ = false;
    bool focusFollowUp_ = true;
    // Selection by mouse: the row whose unselecting waits for mouse up.
    int unselectingRow_ = -1;
    // Pull focusing.
    bool pullFocusing_ = false;
    platform::TPoint pullLastPos_{-1, -1};
    int pullLastRow_ = -1;
    TcxCustomGridTableItem* pullLastItem_ = nullptr;
    TcxGridScrollDirection pullDirection_ = dirNone;
    std::unique_ptr<foundation::TcxTimer> pullScrollTimer_;
    TcxGridScrollDirection scrollDirection_ = dirNone;
    std::unique_ptr<foundation::TcxTimer> scrollTimer_;
    TcxGridScrollDirection dragScrollDirection_ = dirNone;
    std::unique_ptr<foundation::TcxTimer> dragScrollTimer_;
    int dragHighlightedRow_ = -1;
    std::string dragDropText_;
    int anchorKeepCount_ = 0;
};

}  // namespace grid
