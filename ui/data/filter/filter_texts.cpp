// The texts of the filter layer and their registration.
#include "ui/data/filter/filter_texts.h"

#include <cstddef>
#include <iterator>

#include "platform/rtl/units.h"

namespace data {

// Keeps the built-in English texts of the filter layer and offers them for replacement by name.
// Two tables pair each text's identifier with its address; AddFilterTextUnits hands the unit
// registry a start-up and a shut-down step for each table, and the start-up step gives the
// repository an AddTable instance that passes the entries on one by one. Reading goes another way:
// cxGetResourceString asks the installed resolver and, without one, returns the built-in text.
// Registration alone therefore does not change what readers get; a resolver has to be installed as
// well.
const char* const cxFilterTextsProductKey = "cxFilterTexts";
// Adding and removing the product both use this constant, so the two steps cannot drift apart when
// the key changes.
const char* const cxFilterControlTextsProductKey = "cxFilterControlTexts";

// The extern declarations in the header give these constants external linkage; a const object
// defined here without one would be visible in this file only. Each constant also needs an entry
// in one of the tables below, or it is never passed to the repository.
const foundation::TResString cxSFilterOperatorEqual{"equals"};
const foundation::TResString cxSFilterOperatorNotEqual{"does not equal"};
const foundation::TResString cxSFilterOperatorLess{"is less than"};
const foundation::TResString cxSFilterOperatorLessEqual{"is less than or equal to"};
const foundation::TResString cxSFilterOperatorGreater{"is greater than"};
const foundation::TResString cxSFilterOperatorGreaterEqual{"is greater than or equal to"};
// This text and the next five are worded without "is", so a caption reads as field, operator,
// value, with single spaces put in by ConditionText. The texts themselves carry no spaces at their
// ends.
const foundation::TResString cxSFilterOperatorLike{"like"};
const foundation::TResString cxSFilterOperatorNotLike{"not like"};
const foundation::TResString cxSFilterOperatorBetween{"between"};
const foundation::TResString cxSFilterOperatorNotBetween{"not between"};
const foundation::TResString cxSFilterOperatorInList{"in"};
const foundation::TResString cxSFilterOperatorNotInList{"not in"};
// From here to cxSFilterOperatorFuture each text is a whole predicate with its own "is". It can
// follow a field caption directly and make sense with no value after it, as in "Date is
// yesterday".
const foundation::TResString cxSFilterOperatorYesterday{"is yesterday"};
const foundation::TResString cxSFilterOperatorToday{"is today"};
const foundation::TResString cxSFilterOperatorTomorrow{"is tomorrow"};
// The periods counted in days and those named by week or month are separate resources even where
// they sound alike, so a translation can word "last 7 days" and "last week" differently.
const foundation::TResString cxSFilterOperatorLast7Days{"is last 7 days"};
const foundation::TResString cxSFilterOperatorLastWeek{"is last week"};
const foundation::TResString cxSFilterOperatorLast14Days{"is last 14 days"};
const foundation::TResString cxSFilterOperatorLastTwoWeeks{"is last two weeks"};
const foundation::TResString cxSFilterOperatorLast30Days{"is last 30 days"};
const foundation::TResString cxSFilterOperatorLastMonth{"is last month"};
const foundation::TResString cxSFilterOperatorLastYear{"is last year"};
const foundation::TResString cxSFilterOperatorPast{"is past"};
const foundation::TResString cxSFilterOperatorThisWeek{"is this week"};
const foundation::TResString cxSFilterOperatorThisMonth{"is this month"};
const foundation::TResString cxSFilterOperatorThisYear{"is this year"};
const foundation::TResString cxSFilterOperatorNext7Days{"is next 7 days"};
const foundation::TResString cxSFilterOperatorNextWeek{"is next week"};
const foundation::TResString cxSFilterOperatorNext14Days{"is next 14 days"};
const foundation::TResString cxSFilterOperatorNextTwoWeeks{"is next two weeks"};
const foundation::TResString cxSFilterOperatorNext30Days{"is next 30 days"};
const foundation::TResString cxSFilterOperatorNextMonth{"is next month"};
const foundation::TResString cxSFilterOperatorNextYear{"is next year"};
const foundation::TResString cxSFilterOperatorFuture{"is future"};
// The group joiner adds a space on each side, so the word is stored bare: two conditions A and B
// give "(A) and (B)". A replacement with spaces of its own would double them.
const foundation::TResString cxSFilterAndCaption{"and"};
const foundation::TResString cxSFilterOrCaption{"or"};
// Placed before the parenthesis of a negated group, as in "not ((A) or (B))". A translation has to
// work as a prefix, since the code never puts it anywhere else.
const foundation::TResString cxSFilterNotCaption{"not"};
// A bare word, unlike the next text, "is blank", which is a full predicate. The two are not
// interchangeable in a sentence.
const foundation::TResString cxSFilterBlankCaption{"blank"};
const foundation::TResString cxSFilterOperatorIsNull{"is blank"};
const foundation::TResString cxSFilterOperatorIsNotNull{"is not blank"};
// From here to cxSFilterOperatorDoesNotContain the wording expects a value after it, and each
// positive text is followed by its negative. The negatives are complete texts and are not built
// with cxSFilterNotCaption, so each needs its own translation.
const foundation::TResString cxSFilterOperatorBeginsWith{"begins with"};
const foundation::TResString cxSFilterOperatorDoesNotBeginWith{"does not begin with"};
const foundation::TResString cxSFilterOperatorEndsWith{"ends with"};
const foundation::TResString cxSFilterOperatorDoesNotEndWith{"does not end with"};
const foundation::TResString cxSFilterOperatorContains{"contains"};
const foundation::TResString cxSFilterOperatorDoesNotContain{"does not contain"};
// The parentheses here and in the next three texts belong to the text itself. A replacement that
// should keep them has to include them.
const foundation::TResString cxSFilterBoxAllCaption{"(All)"};
const foundation::TResString cxSFilterBoxCustomCaption{"(Custom...)"};
const foundation::TResString cxSFilterBoxBlanksCaption{"(Blanks)"};
const foundation::TResString cxSFilterBoxNonBlanksCaption{"(NonBlanks)"};

// These four upper-case words are separate from "and", "or" and "not" above and from the literals
// that the filter expression is built with. Replacing them changes neither the composed caption
// nor the expression.
const foundation::TResString cxSFilterBoolOperatorAnd{"AND"};
const foundation::TResString cxSFilterBoolOperatorOr{"OR"};
// A single text for the negated operator, whereas a composed caption puts "not" in front of the
// joined group and "and" between its conditions.
const foundation::TResString cxSFilterBoolOperatorNotAnd{"NOT AND"};
const foundation::TResString cxSFilterBoolOperatorNotOr{"NOT OR"};
const foundation::TResString cxSFilterRootButtonCaption{"Filter"};
// The ampersand marks the letter after it as the access key. This text and the next three use C,
// G, R and A, which do not clash when shown together; a translation has to place its own
// ampersands and keep the letters distinct.
const foundation::TResString cxSFilterAddCondition{"Add &Condition"};
const foundation::TResString cxSFilterAddGroup{"Add &Group"};
const foundation::TResString cxSFilterRemoveRow{"&Remove Row"};
const foundation::TResString cxSFilterClearAll{"Clear &All"};
const foundation::TResString cxSFilterFooterAddCondition{"press the button to add a new condition"};
const foundation::TResString cxSFilterGroupCaption{"applies to the following conditions"};
// The angle brackets here and in "<empty>" are plain characters of the text, not markup.
const foundation::TResString cxSFilterRootGroupCaption{"<root>"};
const foundation::TResString cxSFilterControlNullString{"<empty>"};
const foundation::TResString cxSFilterErrorBuilding{"Can't build filter from source"};
const foundation::TResString cxSFilterDialogCaption{"Custom Filter"};
const foundation::TResString cxSFilterDialogInvalidValue{"Invalid value"};
const foundation::TResString cxSFilterDialogUse{"Use"};
// This text and the next are sentence fragments that start in lower case, so they only read well
// with something in front of them. A translation has to fit that word order.
const foundation::TResString cxSFilterDialogSingleCharacter{"to represent any single character"};
const foundation::TResString cxSFilterDialogCharactersSeries{"to represent any series of characters"};
// The same default as cxSFilterBoolOperatorAnd, but under its own name, so the two can be replaced
// independently.
const foundation::TResString cxSFilterDialogOperationAnd{"AND"};
const foundation::TResString cxSFilterDialogOperationOr{"OR"};
const foundation::TResString cxSFilterDialogRows{"Show rows where:"};
const foundation::TResString cxSFilterControlDialogCaption{"Filter builder"};
// The extension is written out here as well as in cxSFilterControlDialogFileExt and
// cxSFilterControlDialogFileFilter. Nothing derives one from another, so a new extension means
// changing all three.
const foundation::TResString cxSFilterControlDialogNewFile{"untitled.flt"};
const foundation::TResString cxSFilterControlDialogOpenDialogCaption{"Open an existing filter"};
const foundation::TResString cxSFilterControlDialogSaveDialogCaption{"Save the active filter to file"};
const foundation::TResString cxSFilterControlDialogActionSaveCaption{"&Save As..."};
// A bar divides the text into the short hint, "Save As", and the long hint after it, the usual VCL
// form. A translation has to keep the bar.
const foundation::TResString cxSFilterControlDialogActionSaveHint{"Save As|Saves the active filter with a new name"};
const foundation::TResString cxSFilterControlDialogActionOpenCaption{"&Open..."};
const foundation::TResString cxSFilterControlDialogActionOpenHint{"Open|Opens an existing filter"};
const foundation::TResString cxSFilterControlDialogActionApplyCaption{"&Apply"};
const foundation::TResString cxSFilterControlDialogActionOkCaption{"OK"};
const foundation::TResString cxSFilterControlDialogActionCancelCaption{"Cancel"};
// Stored without a leading dot, unlike the mask in the next text.
const foundation::TResString cxSFilterControlDialogFileExt{"flt"};
// A description and a mask divided by a bar. The "(*.flt)" before the bar is only shown to the
// user; the "*.flt" after it selects the files.
const foundation::TResString cxSFilterControlDialogFileFilter{"Filters (*.flt)|*.flt"};

namespace {

// Holds pointers only, so an entry copies no text and relies on the constants living for the whole
// program, as namespace-scope objects do.
struct TextEntry {
    // Written by hand as the constant's identifier. The compiler does not compare it with the
    // pointer beside it, so renaming a constant means changing this string too.
    const char* name;
    // The address of the constant itself, so the repository is given the same object that readers
    // pass to cxGetResourceString.
    const foundation::TResString* resString;
};

// Covers the 50 constants from cxSFilterOperatorEqual to cxSFilterBoxNonBlanksCaption in the order
// of their definitions, which is also the order of registration. A new text needs a declaration in
// the header, a definition above and an entry here.
const TextEntry kCaptionTexts[] = {
    {"cxSFilterOperatorEqual", &cxSFilterOperatorEqual},
    {"cxSFilterOperatorNotEqual", &cxSFilterOperatorNotEqual},
    {"cxSFilterOperatorLess", &cxSFilterOperatorLess},
    {"cxSFilterOperatorLessEqual", &cxSFilterOperatorLessEqual},
    {"cxSFilterOperatorGreater", &cxSFilterOperatorGreater},
    {"cxSFilterOperatorGreaterEqual", &cxSFilterOperatorGreaterEqual},
    {"cxSFilterOperatorLike", &cxSFilterOperatorLike},
    {"cxSFilterOperatorNotLike", &cxSFilterOperatorNotLike},
    {"cxSFilterOperatorBetween", &cxSFilterOperatorBetween},
    {"cxSFilterOperatorNotBetween", &cxSFilterOperatorNotBetween},
    {"cxSFilterOperatorInList", &cxSFilterOperatorInList},
    {"cxSFilterOperatorNotInList", &cxSFilterOperatorNotInList},
    {"cxSFilterOperatorYesterday", &cxSFilterOperatorYesterday},
    {"cxSFilterOperatorToday", &cxSFilterOperatorToday},
    {"cxSFilterOperatorTomorrow", &cxSFilterOperatorTomorrow},
    {"cxSFilterOperatorLast7Days", &cxSFilterOperatorLast7Days},
    {"cxSFilterOperatorLastWeek", &cxSFilterOperatorLastWeek},
    {"cxSFilterOperatorLast14Days", &cxSFilterOperatorLast14Days},
    {"cxSFilterOperatorLastTwoWeeks", &cxSFilterOperatorLastTwoWeeks},
    {"cxSFilterOperatorLast30Days", &cxSFilterOperatorLast30Days},
    {"cxSFilterOperatorLastMonth", &cxSFilterOperatorLastMonth},
    {"cxSFilterOperatorLastYear", &cxSFilterOperatorLastYear},
    {"cxSFilterOperatorPast", &cxSFilterOperatorPast},
    {"cxSFilterOperatorThisWeek", &cxSFilterOperatorThisWeek},
    {"cxSFilterOperatorThisMonth", &cxSFilterOperatorThisMonth},
    {"cxSFilterOperatorThisYear", &cxSFilterOperatorThisYear},
    {"cxSFilterOperatorNext7Days", &cxSFilterOperatorNext7Days},
    {"cxSFilterOperatorNextWeek", &cxSFilterOperatorNextWeek},
    {"cxSFilterOperatorNext14Days", &cxSFilterOperatorNext14Days},
    {"cxSFilterOperatorNextTwoWeeks", &cxSFilterOperatorNextTwoWeeks},
    {"cxSFilterOperatorNext30Days", &cxSFilterOperatorNext30Days},
    {"cxSFilterOperatorNextMonth", &cxSFilterOperatorNextMonth},
    {"cxSFilterOperatorNextYear", &cxSFilterOperatorNextYear},
    {"cxSFilterOperatorFuture", &cxSFilterOperatorFuture},
    {"cxSFilterAndCaption", &cxSFilterAndCaption},
    {"cxSFilterOrCaption", &cxSFilterOrCaption},
    {"cxSFilterNotCaption", &cxSFilterNotCaption},
    {"cxSFilterBlankCaption", &cxSFilterBlankCaption},
    {"cxSFilterOperatorIsNull", &cxSFilterOperatorIsNull},
    {"cxSFilterOperatorIsNotNull", &cxSFilterOperatorIsNotNull},
    {"cxSFilterOperatorBeginsWith", &cxSFilterOperatorBeginsWith},
    {"cxSFilterOperatorDoesNotBeginWith", &cxSFilterOperatorDoesNotBeginWith},
    {"cxSFilterOperatorEndsWith", &cxSFilterOperatorEndsWith},
    {"cxSFilterOperatorDoesNotEndWith", &cxSFilterOperatorDoesNotEndWith},
    {"cxSFilterOperatorContains", &cxSFilterOperatorContains},
    {"cxSFilterOperatorDoesNotContain", &cxSFilterOperatorDoesNotContain},
    {"cxSFilterBoxAllCaption", &cxSFilterBoxAllCaption},
    {"cxSFilterBoxCustomCaption", &cxSFilterBoxCustomCaption},
    {"cxSFilterBoxBlanksCaption", &cxSFilterBoxBlanksCaption},
    {"cxSFilterBoxNonBlanksCaption", &cxSFilterBoxNonBlanksCaption},
};

// Covers the other 35 constants, from cxSFilterBoolOperatorAnd on, and is registered as a product
// of its own. No constant stands in both tables.
const TextEntry kControlTexts[] = {
    {"cxSFilterBoolOperatorAnd", &cxSFilterBoolOperatorAnd},
    {"cxSFilterBoolOperatorOr", &cxSFilterBoolOperatorOr},
    {"cxSFilterBoolOperatorNotAnd", &cxSFilterBoolOperatorNotAnd},
    {"cxSFilterBoolOperatorNotOr", &cxSFilterBoolOperatorNotOr},
    {"cxSFilterRootButtonCaption", &cxSFilterRootButtonCaption},
    {"cxSFilterAddCondition", &cxSFilterAddCondition},
    {"cxSFilterAddGroup", &cxSFilterAddGroup},
    {"cxSFilterRemoveRow", &cxSFilterRemoveRow},
    {"cxSFilterClearAll", &cxSFilterClearAll},
    {"cxSFilterFooterAddCondition", &cxSFilterFooterAddCondition},
    {"cxSFilterGroupCaption", &cxSFilterGroupCaption},
    {"cxSFilterRootGroupCaption", &cxSFilterRootGroupCaption},
    {"cxSFilterControlNullString", &cxSFilterControlNullString},
    {"cxSFilterErrorBuilding", &cxSFilterErrorBuilding},
    {"cxSFilterDialogCaption", &cxSFilterDialogCaption},
    {"cxSFilterDialogInvalidValue", &cxSFilterDialogInvalidValue},
    {"cxSFilterDialogUse", &cxSFilterDialogUse},
    {"cxSFilterDialogSingleCharacter", &cxSFilterDialogSingleCharacter},
    {"cxSFilterDialogCharactersSeries", &cxSFilterDialogCharactersSeries},
    {"cxSFilterDialogOperationAnd", &cxSFilterDialogOperationAnd},
    {"cxSFilterDialogOperationOr", &cxSFilterDialogOperationOr},
    {"cxSFilterDialogRows", &cxSFilterDialogRows},
    {"cxSFilterControlDialogCaption", &cxSFilterControlDialogCaption},
    {"cxSFilterControlDialogNewFile", &cxSFilterControlDialogNewFile},
    {"cxSFilterControlDialogOpenDialogCaption", &cxSFilterControlDialogOpenDialogCaption},
    {"cxSFilterControlDialogSaveDialogCaption", &cxSFilterControlDialogSaveDialogCaption},
    {"cxSFilterControlDialogActionSaveCaption", &cxSFilterControlDialogActionSaveCaption},
    {"cxSFilterControlDialogActionSaveHint", &cxSFilterControlDialogActionSaveHint},
    {"cxSFilterControlDialogActionOpenCaption", &cxSFilterControlDialogActionOpenCaption},
    {"cxSFilterControlDialogActionOpenHint", &cxSFilterControlDialogActionOpenHint},
    {"cxSFilterControlDialogActionApplyCaption", &cxSFilterControlDialogActionApplyCaption},
    {"cxSFilterControlDialogActionOkCaption", &cxSFilterControlDialogActionOkCaption},
    {"cxSFilterControlDialogActionCancelCaption", &cxSFilterControlDialogActionCancelCaption},
    {"cxSFilterControlDialogFileExt", &cxSFilterControlDialogFileExt},
    {"cxSFilterControlDialogFileFilter", &cxSFilterControlDialogFileFilter},
};

// The table and its length are template arguments, so each instance is an ordinary function that
// takes just the product and can be passed as a plain callback. This works because the tables have
// static storage, which a pointer template argument requires.
template <const TextEntry* Table, std::size_t Count>
void AddTable(foundation::TdxProductResourceStrings* product) {
    // Entries go out in table order; for the caption table i runs from 0 to 49.
    for (std::size_t i = 0; i < Count; ++i) foundation::InvokeOwnerHandler(product, Table[i].name, Table[i].resString);
}

// Returns a reference to one variable, so the setter and the readers share it. Being a local
// static that starts as null, it can be used even while other files' globals are still being
// initialized.
TcxResourceStringResolver& Resolver() {
    static TcxResourceStringResolver resolver = nullptr;
    return resolver;
}

}  // namespace

// Replaces the previous resolver, and null brings the built-in texts back. Only later lookups are
// affected; strings already returned stay as they are.
void cxSetResourceStringResolver(TcxResourceStringResolver resolver) { Resolver() = resolver; }

// Gives null while no resolver is installed. A caller that swaps the resolver for a time can keep
// this value and put it back afterwards.
TcxResourceStringResolver cxResourceStringResolver() { return Resolver(); }

// The resolver is looked up on every call, so a change takes effect with the next text. Its result
// is returned as it comes: an empty string from it does not fall back to the built-in text.
std::string cxGetResourceString(const foundation::TResString& resString) {
    if (Resolver()) return Resolver()(resString);
    return foundation::ResStringText(resString);
}

// Registers nothing in the repository by itself; it only hands over the steps that will. The
// lambdas capture nothing, as everything they need is a constant of this file.
void AddFilterTextUnits() {
    platform::AddUnit(
        "cxFilterTexts",
        [] {
            // The length is taken from the array at compile time, so an added entry is registered
            // without any change here.
            foundation::ResourceStringsRepository()->AddProduct(
                cxFilterTextsProductKey, &AddTable<kCaptionTexts, std::size(kCaptionTexts)>);
        },
        [] { foundation::ResourceStringsRepository()->RemoveProduct(cxFilterTextsProductKey); });
    // A unit of its own, so the control texts are added and removed apart from the captions.
    platform::AddUnit(
        "cxFilterControlTexts",
        [] {
            foundation::ResourceStringsRepository()->AddProduct(
                cxFilterControlTextsProductKey, &AddTable<kControlTexts, std::size(kControlTexts)>);
        },
        [] { foundation::ResourceStringsRepository()->RemoveProduct(cxFilterControlTextsProductKey); });
}

}  // namespace data
