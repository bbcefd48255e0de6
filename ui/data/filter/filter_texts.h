// The texts of the filter layer: operator captions, group words and
// value-list captions, and the texts of the filter control and its dialogs.
// Each table is registered in the resource strings repository under its own
// product key; the filter layer reads every text through
// cxGetResourceString.
#pragma once

#include <string>

#include "ui/foundation/core/resource_strings.h"

namespace data {

// Product keys of the two tables.
extern const char* const cxFilterTextsProductKey;
// The second const makes the pointer itself constant, so the key cannot be redirected at run time.
// It would also make the name local to each file if extern were left out.
extern const char* const cxFilterControlTextsProductKey;

// Operator captions, group words and value-list captions.
extern const foundation::TResString cxSFilterOperatorEqual;
// The comparison captions are meant to stand between a field caption and a value. They reach a
// composed caption only if the operator prefers its caption or fcoShowOperatorDescription is set;
// otherwise the operator's symbol is used.
extern const foundation::TResString cxSFilterOperatorNotEqual;
extern const foundation::TResString cxSFilterOperatorLess;
extern const foundation::TResString cxSFilterOperatorLessEqual;
extern const foundation::TResString cxSFilterOperatorGreater;
extern const foundation::TResString cxSFilterOperatorGreaterEqual;
extern const foundation::TResString cxSFilterOperatorLike;
extern const foundation::TResString cxSFilterOperatorNotLike;
extern const foundation::TResString cxSFilterOperatorBetween;
extern const foundation::TResString cxSFilterOperatorNotBetween;
// Just "in" by default, so the value text after it has to show that it is a list.
extern const foundation::TResString cxSFilterOperatorInList;
extern const foundation::TResString cxSFilterOperatorNotInList;
// The captions from here to cxSFilterOperatorFuture name a period relative to the present and
// already hold their verb.
extern const foundation::TResString cxSFilterOperatorYesterday;
extern const foundation::TResString cxSFilterOperatorToday;
extern const foundation::TResString cxSFilterOperatorTomorrow;
extern const foundation::TResString cxSFilterOperatorLast7Days;
extern const foundation::TResString cxSFilterOperatorLastWeek;
extern const foundation::TResString cxSFilterOperatorLast14Days;
extern const foundation::TResString cxSFilterOperatorLastTwoWeeks;
extern const foundation::TResString cxSFilterOperatorLast30Days;
extern const foundation::TResString cxSFilterOperatorLastMonth;
extern const foundation::TResString cxSFilterOperatorLastYear;
extern const foundation::TResString cxSFilterOperatorPast;
extern const foundation::TResString cxSFilterOperatorThisWeek;
extern const foundation::TResString cxSFilterOperatorThisMonth;
extern const foundation::TResString cxSFilterOperatorThisYear;
extern const foundation::TResString cxSFilterOperatorNext7Days;
extern const foundation::TResString cxSFilterOperatorNextWeek;
extern const foundation::TResString cxSFilterOperatorNext14Days;
extern const foundation::TResString cxSFilterOperatorNextTwoWeeks;
extern const foundation::TResString cxSFilterOperatorNext30Days;
extern const foundation::TResString cxSFilterOperatorNextMonth;
extern const foundation::TResString cxSFilterOperatorNextYear;
extern const foundation::TResString cxSFilterOperatorFuture;
// Joins the conditions of And groups and of NotAnd groups alike; the negation is added separately.
extern const foundation::TResString cxSFilterAndCaption;
// The counterpart for Or and NotOr groups.
extern const foundation::TResString cxSFilterOrCaption;
// Used once per negated group, in front of the parenthesized whole, and not once per condition.
extern const foundation::TResString cxSFilterNotCaption;
extern const foundation::TResString cxSFilterBlankCaption;
extern const foundation::TResString cxSFilterOperatorIsNull;
// A full text of its own, not cxSFilterNotCaption combined with the "is blank" text.
extern const foundation::TResString cxSFilterOperatorIsNotNull;
extern const foundation::TResString cxSFilterOperatorBeginsWith;
extern const foundation::TResString cxSFilterOperatorDoesNotBeginWith;
extern const foundation::TResString cxSFilterOperatorEndsWith;
extern const foundation::TResString cxSFilterOperatorDoesNotEndWith;
extern const foundation::TResString cxSFilterOperatorContains;
extern const foundation::TResString cxSFilterOperatorDoesNotContain;
// The value-list captions start here. Their defaults are in parentheses, which sets them apart
// from ordinary values in a list.
extern const foundation::TResString cxSFilterBoxAllCaption;
extern const foundation::TResString cxSFilterBoxCustomCaption;
extern const foundation::TResString cxSFilterBoxBlanksCaption;
extern const foundation::TResString cxSFilterBoxNonBlanksCaption;

// The filter control and its dialogs.
extern const foundation::TResString cxSFilterBoolOperatorAnd;
extern const foundation::TResString cxSFilterBoolOperatorOr;
// One text for the whole negated operator. The four texts match the four values of
// TcxFilterGroupOperator, so a new group operator would need another one.
extern const foundation::TResString cxSFilterBoolOperatorNotAnd;
extern const foundation::TResString cxSFilterBoolOperatorNotOr;
extern const foundation::TResString cxSFilterRootButtonCaption;
// The default holds an ampersand for the access key, as do the next three texts, so the raw string
// is not fit for places that show it literally.
extern const foundation::TResString cxSFilterAddCondition;
extern const foundation::TResString cxSFilterAddGroup;
extern const foundation::TResString cxSFilterRemoveRow;
extern const foundation::TResString cxSFilterClearAll;
extern const foundation::TResString cxSFilterFooterAddCondition;
extern const foundation::TResString cxSFilterGroupCaption;
extern const foundation::TResString cxSFilterRootGroupCaption;
extern const foundation::TResString cxSFilterControlNullString;
// A complete message without a placeholder; details of a failure cannot be inserted into it.
extern const foundation::TResString cxSFilterErrorBuilding;
extern const foundation::TResString cxSFilterDialogCaption;
extern const foundation::TResString cxSFilterDialogInvalidValue;
extern const foundation::TResString cxSFilterDialogUse;
// This text and the next are fragments to be shown after other words, not sentences of their own.
extern const foundation::TResString cxSFilterDialogSingleCharacter;
extern const foundation::TResString cxSFilterDialogCharactersSeries;
extern const foundation::TResString cxSFilterDialogOperationAnd;
extern const foundation::TResString cxSFilterDialogOperationOr;
extern const foundation::TResString cxSFilterDialogRows;
extern const foundation::TResString cxSFilterControlDialogCaption;
// A file name and not a caption, so a translation has to stay valid as one and keep the extension.
extern const foundation::TResString cxSFilterControlDialogNewFile;
extern const foundation::TResString cxSFilterControlDialogOpenDialogCaption;
extern const foundation::TResString cxSFilterControlDialogSaveDialogCaption;
extern const foundation::TResString cxSFilterControlDialogActionSaveCaption;
// Holds a short and a long hint divided by a bar, like cxSFilterControlDialogActionOpenHint.
extern const foundation::TResString cxSFilterControlDialogActionSaveHint;
extern const foundation::TResString cxSFilterControlDialogActionOpenCaption;
extern const foundation::TResString cxSFilterControlDialogActionOpenHint;
extern const foundation::TResString cxSFilterControlDialogActionApplyCaption;
extern const foundation::TResString cxSFilterControlDialogActionOkCaption;
extern const foundation::TResString cxSFilterControlDialogActionCancelCaption;
// Part of how files are named, not wording: it has to agree with the mask in
// cxSFilterControlDialogFileFilter.
extern const foundation::TResString cxSFilterControlDialogFileExt;
extern const foundation::TResString cxSFilterControlDialogFileFilter;

// How the filter layer turns a resource string into its text: the editors
// install the repository lookup at their start-up. Null: the program's own
// text.
using TcxResourceStringResolver = std::string (*)(const foundation::TResString& resString);
// A plain function pointer, so a resolver cannot carry state of its own: a capturing lambda does
// not convert to it. There is one resolver for the whole program, and a second call replaces the
// first.
void cxSetResourceStringResolver(TcxResourceStringResolver resolver);
// Returns the function itself and resolves no text; the result has to be checked for null before
// it is called.
TcxResourceStringResolver cxResourceStringResolver();
// Returns a fresh string on each call. Callers that keep the result do not see a resolver
// installed later, so captions should be read when they are needed.
std::string cxGetResourceString(const foundation::TResString& resString);

// Adds the two tables' start-up (registration under the product key, in
// table order) and shut-down (removal) to the unit registry.
void AddFilterTextUnits();

}  // namespace data
