// The option objects the table view adds: behaviour, customizing (with
// the column names), cell multi-selection, the view's parts, the filter
// row and new-item row, the preview line and the table's background
// bitmaps.
#pragma once

#include <string>

#include "platform/base/colors.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_styles.h"

namespace grid {

// Declares the option objects that a table view adds to those of the generic grid: plain stored
// values with getters, setters that notify the view, and Assign for copying. Several classes offer
// column or header names for settings that the base keeps under item names, so those have no field
// here. Getters return the stored value as a rule, while the ToPaint methods resolve an unset
// colour to a real one. The special rows share a base class that leaves the default text and the
// reaction to visibility to its subclasses. Cell multi-selection, when on, governs three inherited
// selection flags.
class TcxGridColumn;
// Forward declarations suffice, since this header only stores and returns pointers to the two
// classes and never reaches into them.
class TcxGridTableView;

// These enums are unscoped, so their enumerators land directly in the grid namespace and the
// prefixes keep them apart. A new enumerator must not reuse a name from another enum.
enum TcxGridLines : unsigned char { glBoth, glNone, glVertical, glHorizontal };
// The view options remember the mode that was in force before the current one, so a change between
// any two of these values also updates PrevGroupFooters().
enum TcxGridGroupFootersMode : unsigned char { gfInvisible, gfVisibleWhenExpanded, gfAlwaysVisible };
enum TcxGridGroupRowStyle : unsigned char { grsStandard, grsOffice11 };
enum TcxGridGroupSummaryLayout : unsigned char { gslStandard, gslAlignWithColumns, gslAlignWithColumnsAndDistribute };
enum TcxGridPreviewPlace : unsigned char { ppBottom, ppTop };
// Only the filter row uses this; its options start with fracOnCellExit.
enum TcxGridFilterRowApplyChangesMode : unsigned char { fracOnCellExit, fracImmediately };

// Three independent switches, all on by default. None of them depends on another, so the order in
// which they are set does not matter.
class TcxGridTableOptionsBehavior
    : public platform::Derive<TcxGridTableOptionsBehavior, TcxCustomGridTableOptionsBehavior> {
public:
    using Derive::Derive;
    bool ColumnHeaderHints() const { return columnHeaderHints_; }
    void SetColumnHeaderHints(bool value);
    bool CopyPreviewToClipboard() const { return copyPreviewToClipboard_; }
    void SetCopyPreviewToClipboard(bool value);
    bool ExpandMasterRowOnDblClick() const { return expandMasterRowOnDblClick_; }
    void SetExpandMasterRowOnDblClick(bool value);
    void Assign(platform::TPersistent* source) override;

private:
    bool columnHeaderHints_ = true;
    bool copyPreviewToClipboard_ = true;
    bool expandMasterRowOnDblClick_ = true;
};

// Adds five switches of its own to the inherited customizing options. The Column and Columns
// accessors without a field below are other names for the base's Item settings.
class TcxGridTableOptionsCustomize
    : public platform::Derive<TcxGridTableOptionsCustomize, TcxCustomGridTableOptionsCustomize> {
public:
    using Derive::Derive;
    // From here to the reordering setter, each pair forwards to the base. Setting ColumnFiltering
    // to false therefore makes ItemFiltering() false as well, and Assign in this class need not
    // copy these values because they are the base's state.
    bool ColumnFiltering() const { return ItemFiltering(); }
    void SetColumnFiltering(bool value) { SetItemFiltering(value); }
    bool ColumnGrouping() const { return ItemGrouping(); }
    void SetColumnGrouping(bool value) { SetItemGrouping(value); }
    bool ColumnHiding() const { return ItemHiding(); }
    void SetColumnHiding(bool value) { SetItemHiding(value); }
    bool ColumnMoving() const { return ItemMoving(); }
    void SetColumnMoving(bool value) { SetItemMoving(value); }
    bool ColumnSorting() const { return ItemSorting(); }
    void SetColumnSorting(bool value) { SetItemSorting(value); }
    bool ColumnsQuickCustomization() const { return ItemsQuickCustomization(); }
    void SetColumnsQuickCustomization(bool value) { SetItemsQuickCustomization(value); }
    int ColumnsQuickCustomizationMaxDropDownCount() const { return ItemsQuickCustomizationMaxDropDownCount(); }
    void SetColumnsQuickCustomizationMaxDropDownCount(int value) { SetItemsQuickCustomizationMaxDropDownCount(value); }
    TcxGridQuickCustomizationReordering ColumnsQuickCustomizationReordering() const {
        return ItemsQuickCustomizationReordering();
    }
    void SetColumnsQuickCustomizationReordering(TcxGridQuickCustomizationReordering value) {
        SetItemsQuickCustomizationReordering(value);
    }
    bool ColumnHidingOnGrouping() const { return columnHidingOnGrouping_; }
    void SetColumnHidingOnGrouping(bool value);
    bool ColumnHorzSizing() const { return columnHorzSizing_; }
    void SetColumnHorzSizing(bool value);
    bool DataRowSizing() const { return dataRowSizing_; }
    void SetDataRowSizing(bool value);
    // A change ungroups every column and rebuilds the sorting.
    bool GroupBySorting() const { return groupBySorting_; }
    // The costliest setter of this class: besides storing the flag it changes the view's grouping
    // and sorting. Set it before applying a grouping that has to last.
    void SetGroupBySorting(bool value);
    bool GroupRowSizing() const { return groupRowSizing_; }
    void SetGroupRowSizing(bool value);
    void Assign(platform::TPersistent* source) override;

private:
    // Hiding on grouping and horizontal sizing start on; row sizing and grouping by sorting have
    // to be asked for.
    bool columnHidingOnGrouping_ = true;
    bool columnHorzSizing_ = true;
    bool dataRowSizing_ = false;
    bool groupBySorting_ = false;
    bool groupRowSizing_ = false;
};

// Overrides the three inherited setters so that, while cellMultiSelect_ is on, values that
// contradict it are dropped without an error. Code that sets one of them should read it back if
// the result matters.
class TcxGridTableOptionsSelection
    : public platform::Derive<TcxGridTableOptionsSelection, TcxCustomGridTableOptionsSelection> {
public:
    using Derive::Derive;
    // On: cell selection, multi-selection, no inverted selection, and
    // those cannot be turned off meanwhile.
    bool CellMultiSelect() const { return cellMultiSelect_; }
    // Turning the mode off does not bring back the earlier flags: cell selection stays on,
    // inverted selection is turned on and multi-selection is turned off.
    void SetCellMultiSelect(bool value);
    void SetCellSelect(bool value) override;
    void SetInvertSelect(bool value) override;
    void SetMultiSelect(bool value) override;
    // While the mode is on, the three flags follow from it and are reported as not stored. With
    // the mode off, this one always reports stored, whereas the other two also ask the base.
    bool IsCellSelectStored() const override { return !cellMultiSelect_; }
    bool IsInvertSelectStored() const override { return !cellMultiSelect_ && Derive::IsInvertSelectStored(); }
    bool IsMultiSelectStored() const override { return !cellMultiSelect_ && Derive::IsMultiSelectStored(); }
    void Assign(platform::TPersistent* source) override;

private:
    // Read by the guards in the three setters, so it has to be up to date before
    // SetCellMultiSelect calls them.
    bool cellMultiSelect_ = false;
};

// Common part of the filter row and the new-item row: info text, separator and visibility. It is
// abstract; a subclass supplies DefaultInfoText() and VisibleChanged().
class TcxGridSpecialRowOptions : public platform::Derive<TcxGridSpecialRowOptions, TcxCustomGridOptions> {
public:
    using Derive::Derive;
    // The flag chooses the text, not whether infoText_ is empty, so an empty string set on purpose
    // counts as custom text if the default is not empty. An unassigned row asks for the default on
    // each call.
    std::string InfoText() const { return infoTextAssigned_ ? infoText_ : DefaultInfoText(); }
    void SetInfoText(const std::string& value);
    bool IsInfoTextStored() const { return infoTextAssigned_; }
    platform::TColor SeparatorColor() const { return separatorColor_; }
    void SetSeparatorColor(platform::TColor value);
    // The colour painted: the painter's header colour while unset.
    platform::TColor SeparatorColorToPaint() const;
    int SeparatorWidth() const { return separatorWidth_; }
    void SetSeparatorWidth(int value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    virtual std::string DefaultInfoText() const = 0;
    void Assign(platform::TPersistent* source) override;

protected:
    // Called by SetVisible after the new value is stored, so an override can rely on Visible(). It
    // takes the place of Changed, which SetVisible does not call itself.
    virtual void VisibleChanged() = 0;

private:
    // Meaningful only while infoTextAssigned_ is true. Assign clears just the flag and may leave
    // an old text here, so read it through InfoText().
    std::string infoText_;
    bool infoTextAssigned_ = false;
    // clStyleNone marks the colour as unset. SeparatorColor() returns that marker unchanged;
    // drawing code needs SeparatorColorToPaint().
    platform::TColor separatorColor_ = foundation::clStyleNone;
    // Lies above the setter's lower limit of 2.
    int separatorWidth_ = 6;
    bool visible_ = false;
};

// Adds the moment at which a typed filter is applied, and copies it in Assign after the shared row
// options.
class TcxGridFilterRowOptions : public platform::Derive<TcxGridFilterRowOptions, TcxGridSpecialRowOptions> {
public:
    using Derive::Derive;
    TcxGridFilterRowApplyChangesMode ApplyChanges() const { return applyChanges_; }
    void SetApplyChanges(TcxGridFilterRowApplyChangesMode value);
    std::string DefaultInfoText() const override;
    void Assign(platform::TPersistent* source) override;

protected:
    void VisibleChanged() override;

private:
    TcxGridFilterRowApplyChangesMode applyChanges_ = fracOnCellExit;
};

// Has no field and no Assign of its own. Its difference lies in the hook, which also switches the
// data controller's use of the new-item row for editing.
class TcxGridNewItemRowOptions : public platform::Derive<TcxGridNewItemRowOptions, TcxGridSpecialRowOptions> {
public:
    using Derive::Derive;
    std::string DefaultInfoText() const override;

protected:
    void VisibleChanged() override;
};

// Holds which parts of the table are shown, together with their sizes, colours and summary layout.
// Sizes are limited when set, and colours stay unset until given.
class TcxGridTableOptionsView : public platform::Derive<TcxGridTableOptionsView, TcxCustomGridTableOptionsView> {
public:
    using Derive::Derive;
    TcxGridTableView* TableView() const;
    bool ColumnAutoWidth() const { return columnAutoWidth_; }
    void SetColumnAutoWidth(bool value);
    // Checked: negatives become 0, positives at least the minimal height.
    int DataRowHeight() const { return dataRowHeight_; }
    void SetDataRowHeight(int value);
    // May return false although the setter was given true, because the level's options can
    // overrule the stored flag. Do not use it to save or copy the setting.
    bool ExpandButtonsForEmptyDetails() const;
    void SetExpandButtonsForEmptyDetails(bool value);
    bool Footer() const { return footer_; }
    void SetFooter(bool value);
    bool FooterAutoHeight() const { return footerAutoHeight_; }
    void SetFooterAutoHeight(bool value);
    bool FooterMultiSummaries() const { return footerMultiSummaries_; }
    void SetFooterMultiSummaries(bool value);
    platform::TColor GridLineColor() const { return gridLineColor_; }
    void SetGridLineColor(platform::TColor value);
    platform::TColor GridLineColorToPaint() const;
    TcxGridLines GridLines() const { return gridLines_; }
    void SetGridLines(TcxGridLines value);
    bool GroupByBox() const { return groupByBox_; }
    void SetGroupByBox(bool value);
    bool GroupFooterMultiSummaries() const { return groupFooterMultiSummaries_; }
    void SetGroupFooterMultiSummaries(bool value);
    TcxGridGroupFootersMode GroupFooters() const { return groupFooters_; }
    void SetGroupFooters(TcxGridGroupFootersMode value);
    // The mode before the last real change. It has no setter; SetGroupFooters and Assign maintain
    // it.
    TcxGridGroupFootersMode PrevGroupFooters() const { return prevGroupFooters_; }
    int GroupRowHeight() const { return groupRowHeight_; }
    void SetGroupRowHeight(int value);
    TcxGridGroupRowStyle GroupRowStyle() const { return groupRowStyle_; }
    void SetGroupRowStyle(TcxGridGroupRowStyle value);
    TcxGridGroupSummaryLayout GroupSummaryLayout() const { return groupSummaryLayout_; }
    void SetGroupSummaryLayout(TcxGridGroupSummaryLayout value);
    bool Header() const { return header_; }
    void SetHeader(bool value);
    // The four header caption accessors forward to the base's item caption settings, so they share
    // one value with the item names.
    bool HeaderAutoHeight() const { return ItemCaptionAutoHeight(); }
    void SetHeaderAutoHeight(bool value) { SetItemCaptionAutoHeight(value); }
    bool HeaderEndEllipsis() const { return ItemCaptionEndEllipsis(); }
    void SetHeaderEndEllipsis(bool value) { SetItemCaptionEndEllipsis(value); }
    int HeaderHeight() const { return headerHeight_; }
    // Negative heights are stored as 0. Unlike the data and group row heights, a positive value is
    // not raised to any minimum.
    void SetHeaderHeight(int value);
    bool Indicator() const { return indicator_; }
    void SetIndicator(bool value);
    int IndicatorWidth() const { return indicatorWidth_; }
    void SetIndicatorWidth(int value);
    platform::TColor RowSeparatorColor() const { return rowSeparatorColor_; }
    void SetRowSeparatorColor(platform::TColor value);
    platform::TColor RowSeparatorColorToPaint() const;
    int RowSeparatorWidth() const { return rowSeparatorWidth_; }
    void SetRowSeparatorWidth(int value);
    TcxGridShowItemFilterButtons ShowColumnFilterButtons() const { return ShowItemFilterButtons(); }
    void SetShowColumnFilterButtons(TcxGridShowItemFilterButtons value) { SetShowItemFilterButtons(value); }
    // Old streams keep the new-item row's options here ("NewItemRow",
    // "NewItemRowInfoText", "NewItemRowSeparatorColor",
    // "NewItemRowSeparatorWidth"); read only.
    void DefineProperties(platform::TFiler* filer) override;
    void Assign(platform::TPersistent* source) override;

    // The smallest positive row heights; the records view info knows them
    // once the table layout is built.
    virtual int MinimalDataRowHeight() const { return 1; }
    virtual int MinimalGroupRowHeight() const { return 1; }
    // Virtual like the minimums it uses, so a subclass can change the limit alone or the whole
    // rule. It must return the height to store, since the setter keeps the result as it is.
    virtual int CheckDataRowHeight(int value) const;
    virtual int CheckGroupRowHeight(int value) const;

protected:
    // The caption setting lives in the base, so this override is where the table view options turn
    // its change into a notification.
    void ItemCaptionAutoHeightChanged() override { Changed(1); }

private:
    bool columnAutoWidth_ = false;
    // 0 is the starting value and also what any negative request becomes; the same holds for
    // groupRowHeight_.
    int dataRowHeight_ = 0;
    bool expandButtonsForEmptyDetails_ = true;
    bool footer_ = false;
    bool footerAutoHeight_ = false;
    bool footerMultiSummaries_ = false;
    // Unset by default, which also leaves the row separators on the painter's colour, since their
    // own unset colour falls back to this one.
    platform::TColor gridLineColor_ = foundation::clStyleNone;
    TcxGridLines gridLines_ = glBoth;
    bool groupByBox_ = true;
    bool groupFooterMultiSummaries_ = false;
    TcxGridGroupFootersMode groupFooters_ = gfInvisible;
    // Starts with a visible mode although groupFooters_ starts invisible, so PrevGroupFooters()
    // names a visible mode even before the first change.
    TcxGridGroupFootersMode prevGroupFooters_ = gfVisibleWhenExpanded;
    int groupRowHeight_ = 0;
    TcxGridGroupRowStyle groupRowStyle_ = grsStandard;
    TcxGridGroupSummaryLayout groupSummaryLayout_ = gslStandard;
    bool header_ = true;
    int headerHeight_ = 0;
    bool indicator_ = false;
    int indicatorWidth_ = 12;
    platform::TColor rowSeparatorColor_ = foundation::clStyleNone;
    // With the default of 0 the separator takes no width, whatever its colour; negative values are
    // stored as 0.
    int rowSeparatorWidth_ = 0;
};

// Describes the preview area of a row and the column that feeds it. Indents and line count are
// kept at 0 or above, and the column must belong to the same view.
class TcxGridPreview : public platform::Derive<TcxGridPreview, TcxCustomGridOptions> {
public:
    using Derive::Derive;
    TcxGridTableView* TableView() const;
    bool AutoHeight() const { return autoHeight_; }
    void SetAutoHeight(bool value);
    // A column of another view is taken as none.
    TcxGridColumn* Column() const { return column_; }
    // Null clears the preview column. A change notifies the column that leaves as well as the one
    // that enters, within one update lock.
    void SetColumn(TcxGridColumn* value);
    int LeftIndent() const { return leftIndent_; }
    void SetLeftIndent(int value);
    int MaxLineCount() const { return maxLineCount_; }
    void SetMaxLineCount(int value);
    TcxGridPreviewPlace Place() const { return place_; }
    void SetPlace(TcxGridPreviewPlace value);
    int RightIndent() const { return rightIndent_; }
    void SetRightIndent(int value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Visible with a column.
    bool Active() const { return visible_ && column_; }
    void Assign(platform::TPersistent* source) override;

private:
    // For changes that matter only while the preview is shown: a hidden preview passes 0, a
    // visible one 2. It tests visible_ alone, not Active(), so a visible preview without a column
    // passes 2 too.
    void PropertyChanged() { Changed(visible_ ? 2 : 0); }

    bool autoHeight_ = true;
    // A plain pointer that is not owned: this class neither creates nor deletes the column.
    TcxGridColumn* column_ = nullptr;
    int leftIndent_ = 20;
    int maxLineCount_ = 3;
    TcxGridPreviewPlace place_ = ppBottom;
    int rightIndent_ = 5;
    bool visible_ = false;
};

// Extends the base's list of background bitmaps with the table's own parts and maps each of them
// to a view style.
class TcxGridTableBackgroundBitmaps
    : public platform::Derive<TcxGridTableBackgroundBitmaps, TcxCustomGridTableBackgroundBitmaps> {
public:
    // The six indexes run without a gap from 3 to 8. Assign names only the two ends, so keep them
    // consecutive, with bbFooter lowest and bbPreview highest.
    static constexpr int bbFooter = 3;
    static constexpr int bbHeader = 4;
    static constexpr int bbGroup = 5;
    static constexpr int bbGroupByBox = 6;
    static constexpr int bbIndicator = 7;
    static constexpr int bbPreview = 8;
    using Derive::Derive;
    // Each constant above needs a case here; one without a case would be passed to the base class.
    int GetBitmapStyleIndex(int index) override;
    void Assign(platform::TPersistent* source) override;
};

}  // namespace grid
