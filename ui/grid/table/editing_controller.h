// The in-place editing of a table-like view: an editor from the edit list
// shown over the focused cell, loaded with its value, its keys and changes
// routed to the view and the table controller, and on hiding validated,
// posted into the focused record and returned to the list.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/forms/control_types.h"
#include "platform/rtl/variant.h"
#include "platform/rtl/object.h"

namespace editors {
class TcxCustomEdit;
class TcxCustomEditProperties;
class TcxInplaceEditList;
}  // namespace editors

namespace foundation {
class TcxTimer;
}

namespace grid {

class TcxCustomGridTableController;
class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxGridTableDataCellViewInfo;

class TcxGridEditingController : public platform::Derive<TcxGridEditingController, platform::TObject> {
public:
    explicit TcxGridEditingController(TcxCustomGridTableController* controller);
    ~TcxGridEditingController() override;

    TcxCustomGridTableController* Controller() const { return controller_; }
    TcxCustomGridTableView* GridView() const;
    editors::TcxCustomEdit* Edit() const { return edit_; }
    editors::TcxInplaceEditList* EditList() const { return editList_.get(); }
    TcxCustomGridTableItem* EditingItem() const { return editingItem_; }
    bool IsEditing() const { return editingItem_ != nullptr; }
    bool IsErrorOnEditExit() const { return errorOnEditExit_; }
    bool IsHiding() const { return hiding_; }
    bool IsPreparing() const { return preparing_; }
    bool EditPlaced() const { return editPlaced_; }
    TcxCustomGridTableItem* EditShowingItem() const { return editShowingItem_; }

    void SetEditingItem(TcxCustomGridTableItem* item);
    virtual bool ShowEdit(TcxCustomGridTableItem* item, bool reactivate);
    bool ShowEditOfItem(TcxCustomGridTableItem* item);
    void ShowEditByKey(TcxCustomGridTableItem* item, char16_t key);
    void ShowEditByMouse(TcxCustomGridTableItem* item, platform::TShiftState shift, int x, int y);
    virtual void HideEdit(bool accept);
    // Drops the edit without validating or posting (the item or the view
    // is going).
    void CancelEdit();
    virtual void RemoveEdit(editors::TcxCustomEditProperties* properties);
    // Stores a modified editor's value into the focused record.
    void UpdateValue();
    void InitEditValue();
    // The data changed under the open editor: an editor the user has not
    // changed takes the focused record's value again; typed text stays.
    void RefreshEditValue();
    void CheckEdit();
    void PlaceEdit();
    void UpdateEditPosition();
    // Run once the view has been painted: an editor whose cell was laid out
    // anew takes its bounds and style then, once however often it was.
    void UpdateEditIfNeeded();
    // What asked for the editor's update has been dealt with otherwise.
    void EditUpdateNotNeeded() { editUpdateNeeded_ = false; }
    virtual void BeforeViewInfoCalculate();
    virtual void AfterViewInfoCalculate();
    virtual bool MustHideOnFocusedRecordChange();
    virtual bool CanFocusSite();
    virtual bool CanInitEditValue();
    void StartEditShowingTimer(TcxCustomGridTableItem* item);
    void StopEditShowingTimer();
    // The item is leaving the view.
    void ItemRemoved(TcxCustomGridTableItem* item);

protected:
    // Whether the item's editor may open in the focused record.
    virtual bool CanEditItem(TcxCustomGridTableItem* item);
    virtual bool CanEditCurrentItem();
    // The value the editor opens with, and where a changed one goes: the
    // focused record's edit buffer.
    virtual platform::Variant GetEditingItemValue();
    virtual void SetEditingItemValue(TcxCustomGridTableItem* item, const platform::Variant& value);
    virtual void DoEditValueChanged() {}
    virtual bool CanHideOnExit() { return true; }
    virtual void DoEditChanged() {}
    virtual void DoEditKeyDown(std::uint16_t& key, platform::TShiftState shift);
    virtual void InitEdit();
    virtual void DoneEdit();
    // A value the editor posted is in the record: the data controller no
    // longer counts a value of the record as changing.
    virtual void AfterEditValuePosted();
    void RefreshEditProperties();
    virtual void AssignEditEvents();
    virtual void UnassignEditEvents();
    // The cell of the editing item in the focused record, laid out or null.
    TcxGridTableDataCellViewInfo* EditCell();
    bool IsEditCellFullyVisible(TcxGridTableDataCellViewInfo* cell);

    void EditAfterKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    void EditChanged(platform::TObject* sender);
    void EditEditing(platform::TObject* sender, bool& canEdit);
    void EditExit(platform::TObject* sender);
    void EditFocusChanged(platform::TObject* sender);
    void EditKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    void EditKeyPress(platform::TObject* sender, char16_t& key);
    void EditKeyUp(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    void EditPostEditValue(platform::TObject* sender);
    void EditValueChanged(platform::TObject* sender);

private:
    // The properties' own change handlers are kept here while the editor's
    // properties send their changes to this controller.
    void ParkPropertiesHandlers();
    void RoutePropertiesEvents();
    void EditShowingTimerTick(platform::TObject* sender);

    TcxCustomGridTableController* controller_;
    editors::TcxCustomEdit* edit_ = nullptr;
    std::unique_ptr<editors::TcxInplaceEditList> editList_;
    TcxCustomGridTableItem* editingItem_ = nullptr;
    std::unique_ptr<foundation::TcxTimer> editShowingTimer_;
    TcxCustomGridTableItem* editShowingItem_ = nullptr;
    platform::TNotifyEvent prevChange_;
    platform::TNotifyEvent prevEditValueChanged_;
    bool hiding_ = false;
    bool editingItemSetting_ = false;
    bool preparing_ = false;
    bool editUpdateNeeded_ = false;
    bool initiatingEditing_ = false;
    bool editPlaced_ = false;
    bool errorOnEditExit_ = false;
    // A value being written into the data controller: a nested request
    // (the data controller asking for the editor's values while it posts)
    // finds it written and touches no editor.
    bool updatingValue_ = false;
};

}  // namespace grid
