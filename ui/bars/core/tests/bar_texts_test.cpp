// The bars' texts: the table in registration order, one product registered
// once by the start-up, and the default texts exactly as the users see them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/rtl/units.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/units.h"

namespace bars {
namespace {

using foundation::ResolveResString;
using foundation::ResourceStringsRepository;

// Checks the table of the bars' texts, its registration as a product and the default texts. The
// table and the defaults are read directly; only the registration test starts the units. Units and
// the repository of texts are shared by the whole process, so TearDown clears both after each test
// and no registration carries over to the next.
class BarTextsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Units go first: their shutdown takes the product out of the repository, which must still
        // exist at that point.
        platform::FinalizeUnits();
        foundation::FreeResourceStringsRepository();
    }
};

TEST_F(BarTextsTest, TableHoldsEveryTextOnceInRegistrationOrder) {
    ASSERT_EQ(BarsResourceStringCount(), 182);
    std::set<std::string> names;
    int withoutPrefix = 0;
    for (int i = 0; i < BarsResourceStringCount(); ++i) {
        const std::string name = BarsResourceStringName(i);
        // insert reports false in second for a name already in the set, which is how a duplicate
        // is found.
        EXPECT_TRUE(names.insert(name).second) << name;
        if (name.rfind("dxSBAR_", 0) != 0) {
            ++withoutPrefix;
            EXPECT_EQ(name, "SBlob");
        }
    }
    EXPECT_EQ(withoutPrefix, 1);
    EXPECT_STREQ(BarsResourceStringName(0), "dxSBAR_LOOKUPDIALOGCAPTION");
    // Fixed points in the order: the sixteen colour texts fill 17 to 32 without a gap, and 181 is
    // the last of 182 entries. A text inserted earlier in the table shifts them and fails here.
    EXPECT_STREQ(BarsResourceStringName(17), "dxSBAR_COLOR_STR_0");
    EXPECT_STREQ(BarsResourceStringName(32), "dxSBAR_COLOR_STR_15");
    EXPECT_STREQ(BarsResourceStringName(181), "dxSBAR_GDIPLUSNEEDED");
    EXPECT_EQ(BarsResourceString(180), &SBlob);
}

TEST_F(BarTextsTest, StartUpRegistersTheProductOnceAndShutDownRemovesIt) {
    AddBarsUnits();
    // The second call is deliberate: adding the units twice must still give a single product after
    // the start-up.
    AddBarsUnits();
    platform::InitializeUnits();
    auto* repository = ResourceStringsRepository();
    const int index = repository->FindProduct(dxBarsProductKey);
    ASSERT_GE(index, 0);
    int products = 0;
    for (int i = 0; i < repository->ProductCount(); ++i)
        if (repository->Products(i)->Name() == dxBarsProductKey) ++products;
    EXPECT_EQ(products, 1);
    EXPECT_EQ(repository->Products(index)->NameCount(), 182);
    platform::FinalizeUnits();
    // The repository is fetched again instead of using the pointer from before the shutdown.
    EXPECT_LT(ResourceStringsRepository()->FindProduct(dxBarsProductKey), 0);
    // With the product gone, a text still resolves to its built-in default.
    EXPECT_EQ(ResolveResString(dxSBAR_DEFAULTCATEGORYNAME), "Default");
}

TEST_F(BarTextsTest, DefaultTextsKeepBlanksMarksAndPlaceholders) {
    struct Case {
        const foundation::TResString* text;
        std::string expected;
    };
    // Texts are compared in full: the ampersand in "Add &SubItem" and the blank at the end of "The
    // place for the " both count.
    const Case cases[] = {
        {&dxSBAR_BARMANAGERBADOWNER, "TdxBarManager should have TWinControl as its Owner"},
        {&dxSBAR_BARMANAGERMORETHANONE, "A control should contain only a single TdxBarManager"},
        {&dxSBAR_CP_ADDSUBITEM, "Add &SubItem"},
        {&dxSBAR_IMAGEDIALOGCAPTION, "Select item"},
        {&dxSBAR_TREEVIEWDIALOGCAPTION, "Select item"},
        {&dxSBAR_PLACEFORCONTROL, "The place for the "},
        {&SBlob, "(Blob)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveResString(*c.text), c.expected);
    // The two captions read the same but must stay separate records, since a record's address is
    // what identifies a text.
    EXPECT_NE(&dxSBAR_IMAGEDIALOGCAPTION, &dxSBAR_TREEVIEWDIALOGCAPTION);

    const auto placeholders = [](const foundation::TResString& text) {
        const std::string s = text.Text;
        int n = 0;
        // Moves on by 2, the length of the mark, so each one is counted once; a text with two
        // marks gives 2.
        for (std::size_t at = s.find("%s"); at != std::string::npos; at = s.find("%s", at + 2)) ++n;
        return n;
    };
    for (const auto* one : {&dxSBAR_WANTTORESETTOOLBAR, &dxSBAR_WANTTODELETETOOLBAR, &dxSBAR_WANTTODELETECATEGORY,
                            &dxSBAR_WANTTOCLEARCOMMANDS, &dxSBAR_TOOLBAREXISTS, &dxSBAR_TOOLBARHASMERGEDTOOLBARS})
        EXPECT_EQ(placeholders(*one), 1) << one->Text;
    // These two texts take two values each; losing a mark would leave one of them out of the
    // message.
    EXPECT_EQ(placeholders(dxSBAR_TOOLBARSALREADYMERGED), 2);
    EXPECT_EQ(placeholders(dxSBAR_TOOLBARSARENOTMERGED), 2);
}

}  // namespace
}  // namespace bars
