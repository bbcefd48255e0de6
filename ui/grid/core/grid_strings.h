// The grid's localisable texts (captions, hints, messages, relative date
// periods, date-range formats) and the chart texts registered beside them,
// all under the grid's product key in the resource strings repository.
#pragma once

#include <string>

#include "ui/foundation/core/resource_strings.h"

namespace grid {

// The product key the grid's texts are registered under.
extern const char* const cxGridProductKey;

// Each text declared from here on needs a matching definition and a table row in the source file.
// Without the definition, code using the text fails to link; without the row it links but the text
// is not registered under the product key. Pass these objects to cxGetGridString to get the text
// to show.
extern const foundation::TResString scxGridRecursiveLevels;
extern const foundation::TResString scxGridDeletingConfirmationCaption;
// Question for a single record; the next one is worded for several. Both are complete sentences
// with no placeholder, so a record count cannot be formatted into them.
extern const foundation::TResString scxGridDeletingFocusedConfirmationText;
extern const foundation::TResString scxGridDeletingSelectedConfirmationText;
extern const foundation::TResString scxGridNoDataInfoText;
extern const foundation::TResString scxGridFilterRowInfoText;
extern const foundation::TResString scxGridNewItemRowInfoText;
extern const foundation::TResString scxGridFilterIsEmpty;
extern const foundation::TResString scxGridCustomizationFormCaption;
extern const foundation::TResString scxGridCustomizationFormColumnsPageCaption;
extern const foundation::TResString scxGridGroupByBoxCaption;
extern const foundation::TResString scxGridFilterApplyButtonCaption;
extern const foundation::TResString scxGridFilterCustomizeButtonCaption;
extern const foundation::TResString scxGridColumnsQuickCustomizationHint;
extern const foundation::TResString scxGridCustomizationFormBandsPageCaption;
extern const foundation::TResString scxGridBandsQuickCustomizationHint;
extern const foundation::TResString scxGridCustomizationFormRowsPageCaption;
// A format text: the caller has to supply one string argument, the component name, after fetching
// the text.
extern const foundation::TResString scxGridConverterIntermediaryMissing;
extern const foundation::TResString scxGridConverterNotExistGrid;
extern const foundation::TResString scxGridConverterNotExistComponent;
extern const foundation::TResString scxImportErrorCaption;
extern const foundation::TResString scxNotExistGridView;
extern const foundation::TResString scxNotExistGridLevel;
extern const foundation::TResString scxCantCreateExportOutputFile;
// Fetching this gives a name and a description in one string with a vertical bar between them, so
// a caller wanting one part has to split it.
extern const foundation::TResString cxSEditRepositoryExtLookupComboBoxItem;
// The relative periods start here and run through scxGridFuture. They are labels only: the dates a
// period covers are not stored with them and must be worked out by the code that shows them.
extern const foundation::TResString scxGridYesterday;
extern const foundation::TResString scxGridToday;
extern const foundation::TResString scxGridTomorrow;
extern const foundation::TResString scxGridLast30Days;
extern const foundation::TResString scxGridLast14Days;
extern const foundation::TResString scxGridLast7Days;
extern const foundation::TResString scxGridNext7Days;
extern const foundation::TResString scxGridNext14Days;
extern const foundation::TResString scxGridNext30Days;
extern const foundation::TResString scxGridLastTwoWeeks;
extern const foundation::TResString scxGridLastWeek;
extern const foundation::TResString scxGridThisWeek;
extern const foundation::TResString scxGridNextWeek;
extern const foundation::TResString scxGridNextTwoWeeks;
extern const foundation::TResString scxGridLastMonth;
extern const foundation::TResString scxGridThisMonth;
extern const foundation::TResString scxGridNextMonth;
extern const foundation::TResString scxGridLastYear;
extern const foundation::TResString scxGridThisYear;
extern const foundation::TResString scxGridNextYear;
extern const foundation::TResString scxGridPast;
extern const foundation::TResString scxGridFuture;
// Fetch this and the year pattern like any other text, but pass the result to date formatting and
// do not show it as it stands: shown directly, the user would see the letters of the pattern.
extern const foundation::TResString scxGridMonthFormat;
extern const foundation::TResString scxGridYearFormat;

// Chart texts: registered with the grid's, though no chart view exists.
extern const foundation::TResString scxGridChartCategoriesDisplayText;
// Needs three string arguments in a fixed order, put into a sentence of the form "first for second
// is third". With 120, Sales and May it reads "120 for Sales is May", so the value's name belongs
// in the last place only if the sentence is meant that way.
extern const foundation::TResString scxGridChartValueHintFormat;
// A pattern for number formatting, to be applied to a value and not shown by itself.
extern const foundation::TResString scxGridChartPercentValueTickMarkLabelFormat;
extern const foundation::TResString scxGridChartToolBoxDataLevels;
extern const foundation::TResString scxGridChartToolBoxDataLevelSelectValue;
extern const foundation::TResString scxGridChartToolBoxCustomizeButtonCaption;
extern const foundation::TResString scxGridChartNoneDiagramDisplayText;
extern const foundation::TResString scxGridChartColumnDiagramDisplayText;
extern const foundation::TResString scxGridChartBarDiagramDisplayText;
extern const foundation::TResString scxGridChartLineDiagramDisplayText;
extern const foundation::TResString scxGridChartAreaDiagramDisplayText;
extern const foundation::TResString scxGridChartPieDiagramDisplayText;
extern const foundation::TResString scxGridChartCustomizationFormSeriesPageCaption;
extern const foundation::TResString scxGridChartCustomizationFormSortBySeries;
// Stands in the place of a series name when there is none to sort by; the angle brackets set it
// apart from a real name.
extern const foundation::TResString scxGridChartCustomizationFormNoSortedSeries;
extern const foundation::TResString scxGridChartCustomizationFormDataGroupsPageCaption;
extern const foundation::TResString scxGridChartCustomizationFormOptionsPageCaption;
extern const foundation::TResString scxGridChartLegend;
extern const foundation::TResString scxGridChartLegendKeyBorder;
extern const foundation::TResString scxGridChartPosition;
// The position, alignment and orientation groups each have their own default entry. Use the one of
// the matching group even though the English texts are equal, since a translation may tell them
// apart.
extern const foundation::TResString scxGridChartPositionDefault;
extern const foundation::TResString scxGridChartPositionNone;
extern const foundation::TResString scxGridChartPositionLeft;
extern const foundation::TResString scxGridChartPositionTop;
extern const foundation::TResString scxGridChartPositionRight;
extern const foundation::TResString scxGridChartPositionBottom;
extern const foundation::TResString scxGridChartAlignment;
extern const foundation::TResString scxGridChartAlignmentDefault;
extern const foundation::TResString scxGridChartAlignmentStart;
extern const foundation::TResString scxGridChartAlignmentCenter;
extern const foundation::TResString scxGridChartAlignmentEnd;
extern const foundation::TResString scxGridChartOrientation;
extern const foundation::TResString scxGridChartOrientationDefault;
extern const foundation::TResString scxGridChartOrientationHorizontal;
extern const foundation::TResString scxGridChartOrientationVertical;
extern const foundation::TResString scxGridChartBorder;
extern const foundation::TResString scxGridChartTitle;
extern const foundation::TResString scxGridChartToolBox;
extern const foundation::TResString scxGridChartDiagramSelector;
extern const foundation::TResString scxGridChartOther;
extern const foundation::TResString scxGridChartValueHints;

// Counted: nested starts register once, the matching end removes them.
void RegisterGridStrings();
// Call once for each RegisterGridStrings. The texts stay registered until the last user has ended,
// and a call with no start outstanding does nothing. The constants themselves stay usable
// afterwards, as only the product's entry in the repository goes away.
void UnregisterGridStrings();

// The text the grid shows for a resource string: a localiser's replacement
// when one is installed, else the default text.
std::string cxGetGridString(const foundation::TResString& resString);

}  // namespace grid
