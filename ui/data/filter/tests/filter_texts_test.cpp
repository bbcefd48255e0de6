// The filter texts: registration of the two tables under their product
// keys at unit start-up, removal at shut-down, and the resolver hook.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/units.h"
#include "ui/data/filter/filter_texts.h"

using namespace data;

namespace {

// Checks how the filter's display texts get into the shared resource repository and how a resolver
// can override them. UnitsStarted ties the life of the registered tables to a scope: its
// constructor adds the units before starting them, and its destructor shuts them down, which takes
// the tables out again. RegisteredText looks a text up by product key and identifier while such a
// scope is open. The last test needs no scope, as it goes through the global resolver hook.
struct UnitsStarted {
    UnitsStarted() {
        AddFilterTextUnits();
        platform::InitializeUnits();
    }
    ~UnitsStarted() { platform::FinalizeUnits(); }
};

std::string RegisteredText(const char* productKey, const std::string& identifier) {
    auto* repository = foundation::ResourceStringsRepository();
    const int index = repository->FindProduct(productKey);
    // The two markers keep the failures apart: this one means the table is absent, "<no text>"
    // means the table is there but lacks the identifier.
    if (index < 0) return "<no product>";
    auto* product = repository->Products(index);
    for (int i = 0; i < product->NameCount(); ++i)
        if (product->Names(i) == identifier) return product->ResStrings(i)->Text;
    return "<no text>";
}

}  // namespace

TEST(FilterTexts, BothTablesAreRegisteredUnderTheirKeysAndRemoved) {
    auto* repository = foundation::ResourceStringsRepository();
    {
        // Lives only to the end of the inner block, so that the checks after it see the repository
        // once the units are shut down.
        UnitsStarted units;
        const int captions = repository->FindProduct(cxFilterTextsProductKey);
        const int control = repository->FindProduct(cxFilterControlTextsProductKey);
        // Asserted rather than expected, because a negative index must not reach Products below.
        // An early return still runs the destructor of units.
        ASSERT_GE(captions, 0);
        ASSERT_GE(control, 0);
        EXPECT_NE(captions, control);
        // Exact counts: adding a text to either table or removing one means changing the number
        // here.
        EXPECT_EQ(repository->Products(captions)->NameCount(), 50);
        EXPECT_EQ(repository->Products(control)->NameCount(), 35);
        struct Case {
            const char* key;
            const char* identifier;
            const char* text;
        };
        const Case cases[] = {
            {cxFilterTextsProductKey, "cxSFilterOperatorEqual", "equals"},
            {cxFilterTextsProductKey, "cxSFilterOperatorLessEqual", "is less than or equal to"},
            {cxFilterTextsProductKey, "cxSFilterOperatorFuture", "is future"},
            {cxFilterTextsProductKey, "cxSFilterBlankCaption", "blank"},
            {cxFilterTextsProductKey, "cxSFilterOperatorDoesNotContain", "does not contain"},
            {cxFilterTextsProductKey, "cxSFilterBoxCustomCaption", "(Custom...)"},
            {cxFilterTextsProductKey, "cxSFilterBoxNonBlanksCaption", "(NonBlanks)"},
            {cxFilterControlTextsProductKey, "cxSFilterBoolOperatorNotOr", "NOT OR"},
            {cxFilterControlTextsProductKey, "cxSFilterErrorBuilding", "Can't build filter from source"},
            {cxFilterControlTextsProductKey, "cxSFilterControlDialogActionSaveHint",
             "Save As|Saves the active filter with a new name"},
            {cxFilterControlTextsProductKey, "cxSFilterControlDialogFileFilter", "Filters (*.flt)|*.flt"},
        };
        for (const Case& c : cases) EXPECT_EQ(RegisteredText(c.key, c.identifier), c.text) << c.identifier;
        // Each text lives in one table only.
        EXPECT_EQ(RegisteredText(cxFilterControlTextsProductKey, "cxSFilterOperatorEqual"), "<no text>");
        EXPECT_EQ(RegisteredText(cxFilterTextsProductKey, "cxSFilterBoolOperatorAnd"), "<no text>");
    }
    EXPECT_LT(repository->FindProduct(cxFilterTextsProductKey), 0);
    EXPECT_LT(repository->FindProduct(cxFilterControlTextsProductKey), 0);
}

TEST(FilterTexts, TheResolverHookAnswersWhenInstalled) {
    EXPECT_EQ(cxGetResourceString(cxSFilterOperatorEqual), "equals");
    cxSetResourceStringResolver([](const foundation::TResString& resString) -> std::string {
        if (&resString == &cxSFilterOperatorEqual) return "равно";
        // An installed resolver answers for every text, so it has to pass on those it doesn't
        // replace; "does not equal" arrives this way.
        return foundation::ResolveResString(resString);
    });
    EXPECT_EQ(cxGetResourceString(cxSFilterOperatorEqual), "равно");
    EXPECT_EQ(cxGetResourceString(cxSFilterOperatorNotEqual), "does not equal");
    // The hook is global, so it is cleared to give later tests the default texts.
    cxSetResourceStringResolver(nullptr);
    EXPECT_EQ(cxGetResourceString(cxSFilterOperatorEqual), "equals");
}
