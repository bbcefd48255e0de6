// The grid's texts and their registration.
#include "ui/grid/core/grid_strings.h"

#include "ui/data/filter/filter_texts.h"

namespace grid {

using foundation::TResString;

// Defines the grid's texts with their English defaults and publishes them to the shared resource
// strings repository as one product. Each text is a namespace-scope object; a table pairs its
// address with its identifier, and a callback walks the table to hand the pairs to a product.
// RegisterGridStrings gives that callback to the repository and UnregisterGridStrings takes the
// product out again, both steered by one start counter. cxGetGridString looks a text up without
// consulting the counter.
const char* const cxGridProductKey = "cxGrid";

// These constants have external linkage only because the included header declares them extern
// first; a const at namespace scope is otherwise private to its source file. A definition added
// without that declaration would not be visible to other code.
const TResString scxGridRecursiveLevels{"You cannot create recursive levels"};
const TResString scxGridDeletingConfirmationCaption{"Confirm"};
const TResString scxGridDeletingFocusedConfirmationText{"Delete record?"};
const TResString scxGridDeletingSelectedConfirmationText{"Delete all selected records?"};
// The angle brackets are part of the text itself, as they are in the empty-filter text below, and
// do not mark a placeholder.
const TResString scxGridNoDataInfoText{"<No data to display>"};
const TResString scxGridFilterRowInfoText{"Click here to define a filter"};
const TResString scxGridNewItemRowInfoText{"Click here to add a new row"};
const TResString scxGridFilterIsEmpty{"<Filter is Empty>"};
const TResString scxGridCustomizationFormCaption{"Customization"};
const TResString scxGridCustomizationFormColumnsPageCaption{"Columns"};
const TResString scxGridGroupByBoxCaption{"Drag a column header here to group by that column"};
const TResString scxGridFilterApplyButtonCaption{"Apply Filter"};
const TResString scxGridFilterCustomizeButtonCaption{"Customize..."};
const TResString scxGridColumnsQuickCustomizationHint{"Click here to show/hide/move columns"};
const TResString scxGridCustomizationFormBandsPageCaption{"Bands"};
const TResString scxGridBandsQuickCustomizationHint{"Click here to show/hide/move bands"};
const TResString scxGridCustomizationFormRowsPageCaption{"Rows"};
// Holds one %s, which takes a component name, and an explicit line break. A replacement text has
// to keep exactly one %s to match the single argument.
const TResString scxGridConverterIntermediaryMissing{"Missing an intermediary component!\r\nPlease add a %s component to the form."};
// The product name is typed out here and is not built from cxGridProductKey, so changing the key
// leaves this message as it is.
const TResString scxGridConverterNotExistGrid{"cxGrid does not exist"};
const TResString scxGridConverterNotExistComponent{"Component does not exist"};
// This name and the next three lack the scxGrid prefix. The registered id is the identifier as
// spelled, so these are listed without it too.
const TResString scxImportErrorCaption{"Import error"};
const TResString scxNotExistGridView{"Grid view does not exist"};
const TResString scxNotExistGridLevel{"Active grid level does not exist"};
const TResString scxCantCreateExportOutputFile{"Can't create the export output file"};
// One string with two parts divided by a vertical bar: a short name and a description. A
// replacement has to keep the bar in place for the parts to stay separable.
const TResString cxSEditRepositoryExtLookupComboBoxItem{"ExtLookupComboBox|Represents a lookup combo box that shows its list in a grid view"};
const TResString scxGridYesterday{"Yesterday"};
const TResString scxGridToday{"Today"};
const TResString scxGridTomorrow{"Tomorrow"};
// The day count is plain text and is not computed from anything. Changing a period's length means
// changing the code that works out the period as well as this wording.
const TResString scxGridLast30Days{"Last 30 days"};
const TResString scxGridLast14Days{"Last 14 days"};
const TResString scxGridLast7Days{"Last 7 days"};
const TResString scxGridNext7Days{"Next 7 days"};
const TResString scxGridNext14Days{"Next 14 days"};
const TResString scxGridNext30Days{"Next 30 days"};
const TResString scxGridLastTwoWeeks{"Last two weeks"};
const TResString scxGridLastWeek{"Last week"};
const TResString scxGridThisWeek{"This week"};
const TResString scxGridNextWeek{"Next week"};
const TResString scxGridNextTwoWeeks{"Next two weeks"};
const TResString scxGridLastMonth{"Last month"};
const TResString scxGridThisMonth{"This month"};
const TResString scxGridNextMonth{"Next month"};
const TResString scxGridLastYear{"Last year"};
const TResString scxGridThisYear{"This year"};
const TResString scxGridNextYear{"Next year"};
const TResString scxGridPast{"Past"};
const TResString scxGridFuture{"Future"};
// A date pattern and not a caption, as is the year pattern after it. With the usual meaning of
// these codes, a day in March 2024 reads "March 2024" here and "2024" with the year pattern.
// Translating the letters as if they were words would break the formatting.
const TResString scxGridMonthFormat{"mmmm yyyy"};
const TResString scxGridYearFormat{"yyyy"};
const TResString scxGridChartCategoriesDisplayText{"Data"};
// Takes three string arguments, filled in by position. A translation that needs another word order
// cannot simply swap the words around the %s marks, because the first argument still lands in the
// first mark.
const TResString scxGridChartValueHintFormat{"%s for %s is %s"};
// A number pattern and not a caption: the 0 stands for the digits and the percent sign belongs to
// the label.
const TResString scxGridChartPercentValueTickMarkLabelFormat{"0%"};
const TResString scxGridChartToolBoxDataLevels{"Data Levels:"};
const TResString scxGridChartToolBoxDataLevelSelectValue{"select value"};
const TResString scxGridChartToolBoxCustomizeButtonCaption{"Customize Chart"};
const TResString scxGridChartNoneDiagramDisplayText{"No diagram"};
const TResString scxGridChartColumnDiagramDisplayText{"Column diagram"};
const TResString scxGridChartBarDiagramDisplayText{"Bar diagram"};
const TResString scxGridChartLineDiagramDisplayText{"Line diagram"};
const TResString scxGridChartAreaDiagramDisplayText{"Area diagram"};
const TResString scxGridChartPieDiagramDisplayText{"Pie diagram"};
const TResString scxGridChartCustomizationFormSeriesPageCaption{"Series"};
const TResString scxGridChartCustomizationFormSortBySeries{"Sort by:"};
const TResString scxGridChartCustomizationFormNoSortedSeries{"<none series>"};
const TResString scxGridChartCustomizationFormDataGroupsPageCaption{"Data Groups"};
const TResString scxGridChartCustomizationFormOptionsPageCaption{"Options"};
const TResString scxGridChartLegend{"Legend"};
const TResString scxGridChartLegendKeyBorder{"Key Border"};
const TResString scxGridChartPosition{"Position"};
// "Default" appears again for alignment and orientation. They are separate constants with separate
// ids, so a language that needs different word forms can translate each by itself.
const TResString scxGridChartPositionDefault{"Default"};
const TResString scxGridChartPositionNone{"None"};
const TResString scxGridChartPositionLeft{"Left"};
const TResString scxGridChartPositionTop{"Top"};
const TResString scxGridChartPositionRight{"Right"};
const TResString scxGridChartPositionBottom{"Bottom"};
const TResString scxGridChartAlignment{"Alignment"};
const TResString scxGridChartAlignmentDefault{"Default"};
const TResString scxGridChartAlignmentStart{"Start"};
const TResString scxGridChartAlignmentCenter{"Center"};
const TResString scxGridChartAlignmentEnd{"End"};
const TResString scxGridChartOrientation{"Orientation"};
const TResString scxGridChartOrientationDefault{"Default"};
const TResString scxGridChartOrientationHorizontal{"Horizontal"};
const TResString scxGridChartOrientationVertical{"Vertical"};
const TResString scxGridChartBorder{"Border"};
const TResString scxGridChartTitle{"Title"};
const TResString scxGridChartToolBox{"ToolBox"};
const TResString scxGridChartDiagramSelector{"Diagram Selector"};
const TResString scxGridChartOther{"Other"};
const TResString scxGridChartValueHints{"Value Hints"};

namespace {

// Number of starts not yet matched by an end; the product is registered while it is above zero. It
// is set at compile time, so a call made during another file's static initialisation already finds
// a valid count.
int startCount = 0;

// Both pointers are borrowed. The id is a string literal and the text is a namespace-scope
// constant, so both last as long as the program and nothing has to be freed.
struct Entry {
    const char* id;
    const TResString* text;
};

// Builds the id from the identifier itself, so the two cannot drift apart: GRID_TEXT(scxGridToday)
// becomes {"scxGridToday", &scxGridToday}. Renaming a constant therefore also changes the id it is
// registered under, and a replacement stored by the old id would no longer match.
#define GRID_TEXT(name) {#name, &name}
// Lists the 90 text constants defined above, in the same order. A constant left out still compiles
// and links but is not handed to the product, so nothing points out the omission. The product key
// is not a text and has no row.
const Entry kEntries[] = {
    GRID_TEXT(scxGridRecursiveLevels),
    GRID_TEXT(scxGridDeletingConfirmationCaption),
    GRID_TEXT(scxGridDeletingFocusedConfirmationText),
    GRID_TEXT(scxGridDeletingSelectedConfirmationText),
    GRID_TEXT(scxGridNoDataInfoText),
    GRID_TEXT(scxGridFilterRowInfoText),
    GRID_TEXT(scxGridNewItemRowInfoText),
    GRID_TEXT(scxGridFilterIsEmpty),
    GRID_TEXT(scxGridCustomizationFormCaption),
    GRID_TEXT(scxGridCustomizationFormColumnsPageCaption),
    GRID_TEXT(scxGridGroupByBoxCaption),
    GRID_TEXT(scxGridFilterApplyButtonCaption),
    GRID_TEXT(scxGridFilterCustomizeButtonCaption),
    GRID_TEXT(scxGridColumnsQuickCustomizationHint),
    GRID_TEXT(scxGridCustomizationFormBandsPageCaption),
    GRID_TEXT(scxGridBandsQuickCustomizationHint),
    GRID_TEXT(scxGridCustomizationFormRowsPageCaption),
    GRID_TEXT(scxGridConverterIntermediaryMissing),
    GRID_TEXT(scxGridConverterNotExistGrid),
    GRID_TEXT(scxGridConverterNotExistComponent),
    GRID_TEXT(scxImportErrorCaption),
    GRID_TEXT(scxNotExistGridView),
    GRID_TEXT(scxNotExistGridLevel),
    GRID_TEXT(scxCantCreateExportOutputFile),
    GRID_TEXT(cxSEditRepositoryExtLookupComboBoxItem),
    GRID_TEXT(scxGridYesterday),
    GRID_TEXT(scxGridToday),
    GRID_TEXT(scxGridTomorrow),
    GRID_TEXT(scxGridLast30Days),
    GRID_TEXT(scxGridLast14Days),
    GRID_TEXT(scxGridLast7Days),
    GRID_TEXT(scxGridNext7Days),
    GRID_TEXT(scxGridNext14Days),
    GRID_TEXT(scxGridNext30Days),
    GRID_TEXT(scxGridLastTwoWeeks),
    GRID_TEXT(scxGridLastWeek),
    GRID_TEXT(scxGridThisWeek),
    GRID_TEXT(scxGridNextWeek),
    GRID_TEXT(scxGridNextTwoWeeks),
    GRID_TEXT(scxGridLastMonth),
    GRID_TEXT(scxGridThisMonth),
    GRID_TEXT(scxGridNextMonth),
    GRID_TEXT(scxGridLastYear),
    GRID_TEXT(scxGridThisYear),
    GRID_TEXT(scxGridNextYear),
    GRID_TEXT(scxGridPast),
    GRID_TEXT(scxGridFuture),
    GRID_TEXT(scxGridMonthFormat),
    GRID_TEXT(scxGridYearFormat),
    GRID_TEXT(scxGridChartCategoriesDisplayText),
    GRID_TEXT(scxGridChartValueHintFormat),
    GRID_TEXT(scxGridChartPercentValueTickMarkLabelFormat),
    GRID_TEXT(scxGridChartToolBoxDataLevels),
    GRID_TEXT(scxGridChartToolBoxDataLevelSelectValue),
    GRID_TEXT(scxGridChartToolBoxCustomizeButtonCaption),
    GRID_TEXT(scxGridChartNoneDiagramDisplayText),
    GRID_TEXT(scxGridChartColumnDiagramDisplayText),
    GRID_TEXT(scxGridChartBarDiagramDisplayText),
    GRID_TEXT(scxGridChartLineDiagramDisplayText),
    GRID_TEXT(scxGridChartAreaDiagramDisplayText),
    GRID_TEXT(scxGridChartPieDiagramDisplayText),
    GRID_TEXT(scxGridChartCustomizationFormSeriesPageCaption),
    GRID_TEXT(scxGridChartCustomizationFormSortBySeries),
    GRID_TEXT(scxGridChartCustomizationFormNoSortedSeries),
    GRID_TEXT(scxGridChartCustomizationFormDataGroupsPageCaption),
    GRID_TEXT(scxGridChartCustomizationFormOptionsPageCaption),
    GRID_TEXT(scxGridChartLegend),
    GRID_TEXT(scxGridChartLegendKeyBorder),
    GRID_TEXT(scxGridChartPosition),
    GRID_TEXT(scxGridChartPositionDefault),
    GRID_TEXT(scxGridChartPositionNone),
    GRID_TEXT(scxGridChartPositionLeft),
    GRID_TEXT(scxGridChartPositionTop),
    GRID_TEXT(scxGridChartPositionRight),
    GRID_TEXT(scxGridChartPositionBottom),
    GRID_TEXT(scxGridChartAlignment),
    GRID_TEXT(scxGridChartAlignmentDefault),
    GRID_TEXT(scxGridChartAlignmentStart),
    GRID_TEXT(scxGridChartAlignmentCenter),
    GRID_TEXT(scxGridChartAlignmentEnd),
    GRID_TEXT(scxGridChartOrientation),
    GRID_TEXT(scxGridChartOrientationDefault),
    GRID_TEXT(scxGridChartOrientationHorizontal),
    GRID_TEXT(scxGridChartOrientationVertical),
    GRID_TEXT(scxGridChartBorder),
    GRID_TEXT(scxGridChartTitle),
    GRID_TEXT(scxGridChartToolBox),
    GRID_TEXT(scxGridChartDiagramSelector),
    GRID_TEXT(scxGridChartOther),
    GRID_TEXT(scxGridChartValueHints),
};
#undef GRID_TEXT

// Signature expected by AddProduct, which gets this function's address. It keeps no state and
// passes on each row, so running it again for another product object hands over the same full
// list.
void AddGridStrings(foundation::TdxProductResourceStrings* product) {
    // The address of the constant is passed, not its text, which identifies the resource string
    // itself.
    for (const Entry& e : kEntries) foundation::InvokeOwnerHandler(product, e.id, e.text);
}

}  // namespace

void RegisterGridStrings() {
    // The old count is tested and then raised. Two starts in a row see 0 and 1, so just the first
    // adds the product and the count ends at 2.
    if (startCount++ == 0) foundation::ResourceStringsRepository()->AddProduct(cxGridProductKey, &AddGridStrings);
}

void UnregisterGridStrings() {
    // From a count of 2, the first end leaves 1 and does nothing more; the second reaches 0 and
    // removes the product. The test for a positive count comes first so that an extra end leaves
    // the count at 0. Without it the count would fall to -1, and the next start would see -1
    // instead of 0 and skip the registration.
    if (startCount > 0 && --startCount == 0) foundation::ResourceStringsRepository()->RemoveProduct(cxGridProductKey);
}

// Gives the grid code one entry point and leaves the choice between replacement and default to the
// data layer's lookup. The result is a string of its own, so the caller may keep or change it.
std::string cxGetGridString(const TResString& resString) { return data::cxGetResourceString(resString); }

}  // namespace grid
