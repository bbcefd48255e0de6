// The option objects of a table-like view: behaviour, customizing, data,
// selection and view. Each setter that changes a value signals the change
// kind its option asks for; the settings the items read are kept in the
// view's item settings, so items and options never disagree.
#pragma once

#include <string>

#include "ui/grid/core/view_options.h"
#include "ui/grid/table/records_host.h"

namespace grid {

// The item and view classes are named here only for pointers, and the settings struct only for a
// reference, so declarations are enough. Code that reads a member through them needs the full
// definition.
class TcxCustomGridTableItem;
class TcxCustomGridTableView;
struct TcxGridTableViewItemSettings;

// The fixed unsigned char base keeps the type to one byte. dfNone is zero and is also what
// dragFocusing_ starts with.
enum TcxGridDragFocusing : unsigned char { dfNone, dfDragOver, dfDragDrop };
// Three values rather than a bool, so that a view left at qcrDefault can be told from one
// explicitly switched on or off.
enum TcxGridQuickCustomizationReordering : unsigned char { qcrDefault, qcrEnabled, qcrDisabled };
enum TcxGridShowItemFilterButtons : unsigned char { sfbAlways, sfbWhenSelected };

// Plain settings have a field here and an inline getter. BestFitMaxRecordCount and IncSearch have
// no field in this class, so code that copies or compares them has to use their getters and
// setters.
class TcxCustomGridTableOptionsBehavior
    : public platform::Derive<TcxCustomGridTableOptionsBehavior, TcxCustomGridOptionsBehavior> {
public:
    using Derive::Derive;
    TcxCustomGridTableView* TableView() const;

    bool AlwaysShowEditor() const { return alwaysShowEditor_; }
    void SetAlwaysShowEditor(bool value);
    // Defined out of line because there is no field here to return; do not add one beside it, or
    // the two values could drift apart.
    int BestFitMaxRecordCount() const;
    void SetBestFitMaxRecordCount(int value);
    bool CellHints() const { return cellHints_; }
    void SetCellHints(bool value);
    bool CopyCaptionsToClipboard() const { return copyCaptionsToClipboard_; }
    void SetCopyCaptionsToClipboard(bool value);
    bool DragDropText() const { return dragDropText_; }
    void SetDragDropText(bool value);
    TcxGridDragFocusing DragFocusing() const { return dragFocusing_; }
    void SetDragFocusing(TcxGridDragFocusing value);
    bool DragHighlighting() const { return dragHighlighting_; }
    void SetDragHighlighting(bool value);
    bool DragOpening() const { return dragOpening_; }
    void SetDragOpening(bool value);
    bool DragScrolling() const { return dragScrolling_; }
    void SetDragScrolling(bool value);
    bool FocusCellOnCycle() const { return focusCellOnCycle_; }
    void SetFocusCellOnCycle(bool value);
    // Also gives or takes the Tab key from the view's site.
    bool FocusCellOnTab() const { return focusCellOnTab_; }
    void SetFocusCellOnTab(bool value);
    bool FocusFirstCellOnNewRecord() const { return focusFirstCellOnNewRecord_; }
    void SetFocusFirstCellOnNewRecord(bool value);
    bool GoToNextCellOnEnter() const { return goToNextCellOnEnter_; }
    void SetGoToNextCellOnEnter(bool value);
    bool ImmediateEditor() const { return immediateEditor_; }
    void SetImmediateEditor(bool value);
    // Off first cancels a running incremental search.
    bool IncSearch() const;
    void SetIncSearch(bool value);
    // Null until an item is set, so callers must check it. The pointer is a bare one and this
    // class declares no destructor, so the item is not deleted along with the options.
    TcxCustomGridTableItem* IncSearchItem() const { return incSearchItem_; }
    void SetIncSearchItem(TcxCustomGridTableItem* value);
    bool NavigatorHints() const { return navigatorHints_; }
    void SetNavigatorHints(bool value);
    bool PullFocusing() const { return pullFocusing_; }
    void SetPullFocusing(bool value);
    // The source arrives as the general persistent type, so the settings of this class can be read
    // from it only after its real type has been established.
    void Assign(platform::TPersistent* source) override;

private:
    // The inherited constructors set none of these fields themselves. These initialisers are what
    // a new object starts with, and a plain field added without one would start with an undefined
    // value.
    bool alwaysShowEditor_ = false;
    bool cellHints_ = false;
    bool copyCaptionsToClipboard_ = true;
    bool dragDropText_ = false;
    TcxGridDragFocusing dragFocusing_ = dfNone;
    bool dragHighlighting_ = true;
    bool dragOpening_ = true;
    bool dragScrolling_ = true;
    bool focusCellOnCycle_ = false;
    bool focusCellOnTab_ = false;
    bool focusFirstCellOnNewRecord_ = false;
    bool goToNextCellOnEnter_ = false;
    bool immediateEditor_ = true;
    // The one pointer among these settings: copying it to another view's options would make them
    // refer to an item of the first view.
    TcxCustomGridTableItem* incSearchItem_ = nullptr;
    bool navigatorHints_ = false;
    bool pullFocusing_ = false;
};

// Hiding and quick customization are held in fields here. Filtering, grouping, moving and sorting
// have no field in this class, so their getters are out of line and their values must not be
// expected in this object.
class TcxCustomGridTableOptionsCustomize
    : public platform::Derive<TcxCustomGridTableOptionsCustomize, TcxCustomGridOptions> {
public:
    using Derive::Derive;
    bool ItemFiltering() const;
    void SetItemFiltering(bool value);
    bool ItemGrouping() const;
    void SetItemGrouping(bool value);
    bool ItemHiding() const { return itemHiding_; }
    void SetItemHiding(bool value);
    bool ItemMoving() const;
    void SetItemMoving(bool value);
    bool ItemSorting() const;
    void SetItemSorting(bool value);
    bool ItemsQuickCustomization() const { return itemsQuickCustomization_; }
    void SetItemsQuickCustomization(bool value);
    int ItemsQuickCustomizationMaxDropDownCount() const { return itemsQuickCustomizationMaxDropDownCount_; }
    void SetItemsQuickCustomizationMaxDropDownCount(int value);
    // Returns the setting as it was made, qcrDefault included. Code that needs a yes or no should
    // ask SupportsItemsQuickCustomizationReordering, since comparing this with qcrEnabled alone
    // would treat the default as off.
    TcxGridQuickCustomizationReordering ItemsQuickCustomizationReordering() const { return reordering_; }
    void SetItemsQuickCustomizationReordering(TcxGridQuickCustomizationReordering value);
    bool SupportsItemsQuickCustomizationReordering() const;
    void Assign(platform::TPersistent* source) override;

private:
    bool itemHiding_ = false;
    bool itemsQuickCustomization_ = false;
    int itemsQuickCustomizationMaxDropDownCount_ = 0;
    TcxGridQuickCustomizationReordering reordering_ = qcrDefault;
};

// Editing is the one setting of this class without a field here; the other five are plain flags
// returned inline.
class TcxCustomGridTableOptionsData : public platform::Derive<TcxCustomGridTableOptionsData, TcxCustomGridOptionsData> {
public:
    using Derive::Derive;
    bool Appending() const { return appending_; }
    void SetAppending(bool value);
    bool CancelOnExit() const { return cancelOnExit_; }
    void SetCancelOnExit(bool value);
    bool Deleting() const { return deleting_; }
    void SetDeleting(bool value);
    bool DeletingConfirmation() const { return deletingConfirmation_; }
    void SetDeletingConfirmation(bool value);
    // Off first closes the in-place editor.
    bool Editing() const;
    void SetEditing(bool value);
    bool Inserting() const { return inserting_; }
    void SetInserting(bool value);
    void Assign(platform::TPersistent* source) override;

private:
    // The only flag here that starts off: a new object has inserting and deleting on, with
    // confirmation, but not appending.
    bool appending_ = false;
    bool cancelOnExit_ = true;
    bool deleting_ = true;
    bool deletingConfirmation_ = true;
    bool inserting_ = true;
};

// The setters of CellSelect, InvertSelect and MultiSelect are virtual, as are their stored checks,
// so a derived class can tie further settings to them. If it changes what a value starts as, it
// should override the matching check too.
class TcxCustomGridTableOptionsSelection
    : public platform::Derive<TcxCustomGridTableOptionsSelection, TcxCustomGridOptionsSelection> {
public:
    using Derive::Derive;
    bool CellSelect() const;
    virtual void SetCellSelect(bool value);
    // True whatever the value is, unlike the two checks below, which compare with a default.
    virtual bool IsCellSelectStored() const { return true; }
    bool HideFocusRectOnExit() const { return hideFocusRectOnExit_; }
    void SetHideFocusRectOnExit(bool value);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    bool InvertSelect() const { return invertSelect_; }
    virtual void SetInvertSelect(bool value);
    // Has to agree with the initial value of invertSelect_. That is true, so the answer is true
    // just when the setting has been turned off; changing the initialiser alone would turn the
    // check the wrong way round.
    virtual bool IsInvertSelectStored() const { return !invertSelect_; }
    // Kept by the data controller.
    bool MultiSelect() const;
    virtual void SetMultiSelect(bool value);
    // Takes off as the default. It asks the getter, because this class has no field for the value.
    virtual bool IsMultiSelectStored() const { return MultiSelect(); }
    bool UnselectFocusedRecordOnExit() const { return unselectFocusedRecordOnExit_; }
    void SetUnselectFocusedRecordOnExit(bool value);
    // Old streams name HideFocusRectOnExit "HideFocusRect"; read only.
    void DefineProperties(platform::TFiler* filer) override;
    void Assign(platform::TPersistent* source) override;

private:
    bool hideFocusRectOnExit_ = true;
    bool hideSelection_ = false;
    bool invertSelect_ = true;
    bool unselectFocusedRecordOnExit_ = true;
};

// Mixes plain fields with CellAutoHeight and CellTextMaxLineCount, which have no field here. The
// text shown for an empty view is worked out on each call rather than simply returned.
class TcxCustomGridTableOptionsView : public platform::Derive<TcxCustomGridTableOptionsView, TcxCustomGridOptionsView> {
public:
    using Derive::Derive;
    bool CellAutoHeight() const;
    void SetCellAutoHeight(bool value);
    bool CellEndEllipsis() const { return cellEndEllipsis_; }
    void SetCellEndEllipsis(bool value);
    int CellTextMaxLineCount() const;
    void SetCellTextMaxLineCount(int value);
    bool FocusRect() const { return focusRect_; }
    void SetFocusRect(bool value);
    bool ItemCaptionAutoHeight() const { return itemCaptionAutoHeight_; }
    void SetItemCaptionAutoHeight(bool value);
    bool ItemCaptionEndEllipsis() const { return itemCaptionEndEllipsis_; }
    void SetItemCaptionEndEllipsis(bool value);
    bool Navigator() const { return navigator_; }
    void SetNavigator(bool value);
    int NavigatorOffset() const { return navigatorOffset_; }
    void SetNavigatorOffset(int value);
    // The own text when it differs from the resource text, else the
    // resource text of now (a translated resource shows through).
    std::string NoDataToDisplayInfoText() const;
    void SetNoDataToDisplayInfoText(const std::string& value);
    bool IsNoDataToDisplayInfoTextStored() const;
    TcxGridShowEditButtons ShowEditButtons() const { return showEditButtons_; }
    void SetShowEditButtons(TcxGridShowEditButtons value);
    TcxGridShowItemFilterButtons ShowItemFilterButtons() const { return showItemFilterButtons_; }
    void SetShowItemFilterButtons(TcxGridShowItemFilterButtons value);
    void Assign(platform::TPersistent* source) override;

protected:
    // The change a caption height setting causes.
    virtual void ItemCaptionAutoHeightChanged() { Changed(2); }

private:
    bool cellEndEllipsis_ = false;
    bool focusRect_ = true;
    bool itemCaptionAutoHeight_ = false;
    bool itemCaptionEndEllipsis_ = false;
    bool navigator_ = false;
    int navigatorOffset_ = 50;
    std::string noDataToDisplayInfoText_;
    // Kept apart from the text, since an empty string alone could not tell a text set to empty
    // from one that was never set.
    bool noDataTextAssigned_ = false;
    TcxGridShowEditButtons showEditButtons_ = gsebNever;
    // The default is the enum's second value. Zero would mean sfbAlways, so clearing the memory is
    // no substitute for this initialiser.
    TcxGridShowItemFilterButtons showItemFilterButtons_ = sfbWhenSelected;
};

// The settings of the view that its items read.
TcxGridTableViewItemSettings& ItemSettingsOf(const TcxCustomGridOptions* options);

}  // namespace grid
