// The grid's texts: every identifier registered once under the grid's key
// however often the grid starts, and a localiser's replacement shown.
#include <gtest/gtest.h>

#include "ui/data/filter/filter_texts.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/core/tests/grid_test_support.h"

namespace grid::testing {
namespace {

using foundation::ResourceStringsRepository;
using foundation::TdxProductResourceStrings;

using GridStringsTest = GridTest;

// Finds the grid's entry in the shared string repository, or null when the key is not registered,
// for both tests and for the resolver one of them installs. The first test walks the product's
// names and resolves a sample of its texts. The second reads texts through cxGetGridString before
// and after a resolver is set, which must be cleared again at the end.
TdxProductResourceStrings* GridProduct() {
    const int index = ResourceStringsRepository()->FindProduct(cxGridProductKey);
    return index < 0 ? nullptr : ResourceStringsRepository()->Products(index);
}

TEST_F(GridStringsTest, EveryTextIsRegisteredOnceAfterTwoStarts) {
    // The unit's own start has already registered the texts, so this is the second start; it must
    // leave the count below at 90 and not add the names again.
    RegisterGridStrings();
    TdxProductResourceStrings* product = GridProduct();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->NameCount(), 49 + 41);
    struct Case {
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {"scxGridRecursiveLevels", "You cannot create recursive levels"},
        {"scxGridDeletingFocusedConfirmationText", "Delete record?"},
        {"scxGridNoDataInfoText", "<No data to display>"},
        {"scxGridConverterIntermediaryMissing",
         "Missing an intermediary component!\r\nPlease add a %s component to the form."},
        {"scxGridMonthFormat", "mmmm yyyy"},
        {"scxGridFuture", "Future"},
        {"scxGridChartCategoriesDisplayText", "Data"},
        {"scxGridChartPercentValueTickMarkLabelFormat", "0%"},
        {"scxGridChartValueHints", "Value Hints"},
    };
    for (const Case& c : cases) {
        // The scan does not stop at the first match, so a doubled identifier gives 2 and a missing
        // one 0.
        int found = 0;
        for (int i = 0; i < product->NameCount(); ++i)
            if (product->Names(i) == c.id) {
                ++found;
                EXPECT_EQ(foundation::ResolveResString(*product->ResStrings(i)), c.text) << c.id;
            }
        EXPECT_EQ(found, 1) << c.id;
    }
    UnregisterGridStrings();
    EXPECT_NE(GridProduct(), nullptr);  // the unit's own start still holds
}

TEST_F(GridStringsTest, AReplacedDeletionQuestionShows) {
    EXPECT_EQ(cxGetGridString(scxGridDeletingFocusedConfirmationText), "Delete record?");
    // The resolver is handed the string object and not its identifier, so it looks for the product
    // entry with the same address and compares that entry's name. Everything else falls through to
    // the usual lookup.
    data::cxSetResourceStringResolver([](const foundation::TResString& text) -> std::string {
        TdxProductResourceStrings* product = GridProduct();
        for (int i = 0; product && i < product->NameCount(); ++i)
            if (product->ResStrings(i) == &text && product->Names(i) == "scxGridDeletingFocusedConfirmationText")
                return "Удалить запись?";
        return foundation::ResolveResString(text);
    });
    // The same call gave the English text above, so a text is resolved when asked for and not kept
    // from the first time.
    EXPECT_EQ(cxGetGridString(scxGridDeletingFocusedConfirmationText), "Удалить запись?");
    EXPECT_EQ(cxGetGridString(scxGridDeletingConfirmationCaption), "Confirm");
    // The resolver is not part of the fixture and would otherwise stay in force after this test.
    data::cxSetResourceStringResolver(nullptr);
}

}  // namespace
}  // namespace grid::testing
