// The painter factory's scan directions and errors, the visible-list
// search, the tab list's error texts and a tab freed directly.
#include <gtest/gtest.h>

#include "ui/controls/tabs/painters_factory.h"
#include "ui/controls/tabs/pc_strings.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/foundation/core/exception.h"

namespace controls::testing {
namespace {

// Each set of template arguments has its own static record, hence its own address. Calling the
// same instantiation again yields the same pointer, which is how the tests register a duplicate or
// unregister a class without keeping a variable. The lambdas capture nothing, so they convert to
// plain function pointers.
template <int Id, bool Fits, bool Native>
const TcxPCPainterClass* FakeClass() {
    static const TcxPCPainterClass cls{
        [] { return Id; }, [] { return std::string("Fake"); },
        [](foundation::TcxLookAndFeel*) { return Fits; }, [](foundation::TcxLookAndFeel*) { return Native; },
        nullptr};
    return &cls;
}

class FactoryTest : public ::testing::Test {
protected:
    // The factory is global and goes away with its last class, which ends the loop. It is fetched
    // anew on each pass because the pointer is dead after that last removal. Classes left behind
    // would change the scans of the next test.
    void TearDown() override {
        while (PaintersFactory() != nullptr) UnregisterPCPainterClass(PaintersFactory()->PainterClass(0));
    }
};

// With 1, 6, 8 and 11 registered, 11 both fits and is native, so it wins both searches. Once it is
// removed, the fit search stops at 8, while the default search passes over 8, which is not native,
// and stops at 6. The null look is harmless because the fakes ignore their argument.
TEST_F(FactoryTest, LookAndFeelTestsScanFromTheLastRegistered) {
    RegisterPCPainterClass(FakeClass<1, false, false>());
    RegisterPCPainterClass(FakeClass<6, true, true>());
    RegisterPCPainterClass(FakeClass<8, true, false>());
    RegisterPCPainterClass(FakeClass<11, true, true>());
    EXPECT_EQ(PaintersFactory()->GetStyleIDByLookAndFeel(nullptr), 11);
    EXPECT_EQ(PaintersFactory()->GetDefaultStyleID(nullptr), 11);
    UnregisterPCPainterClass(FakeClass<11, true, true>());
    EXPECT_EQ(PaintersFactory()->GetStyleIDByLookAndFeel(nullptr), 8);
    EXPECT_EQ(PaintersFactory()->GetDefaultStyleID(nullptr), 6);
}

TEST_F(FactoryTest, NoneFitsGivesMinusOneAndTheFirstRegisteredAsDefault) {
    RegisterPCPainterClass(FakeClass<1, false, false>());
    RegisterPCPainterClass(FakeClass<2, false, false>());
    // The same record as the first registration, so the count stays at 2.
    RegisterPCPainterClass(FakeClass<1, false, false>());
    EXPECT_EQ(PaintersFactory()->PainterClassCount(), 2);
    EXPECT_EQ(PaintersFactory()->GetStyleIDByLookAndFeel(nullptr), -1);
    EXPECT_EQ(PaintersFactory()->GetDefaultStyleID(nullptr), 1);
    EXPECT_EQ(PaintersFactory()->GetPainterClassByStyleID(2), (FakeClass<2, false, false>()));
    EXPECT_EQ(PaintersFactory()->GetPainterClassByStyleID(7), nullptr);
}

TEST_F(FactoryTest, LastUnregistrationFreesTheFactoryAndErrorsNameTheRoutine) {
    RegisterPCPainterClass(FakeClass<1, false, false>());
    // Removing a class that was not registered must leave the factory and its one class in place.
    UnregisterPCPainterClass(FakeClass<2, false, false>());
    ASSERT_NE(PaintersFactory(), nullptr);
    try {
        TcxPCPaintersFactory::GetPainterInstance(nullptr, nullptr);
        FAIL();
    } catch (const foundation::EdxException& e) {
        EXPECT_STREQ(e.what(), "TcxPCPaintersFactory.GetPainterInstance: PCPainterClass is nil");
    }
    UnregisterPCPainterClass(FakeClass<1, false, false>());
    EXPECT_EQ(PaintersFactory(), nullptr);
    // A local factory is needed to reach this error, because the global one is null as soon as it
    // has no classes.
    TcxPCPaintersFactory empty;
    try {
        empty.GetDefaultStyleID(nullptr);
        FAIL();
    } catch (const foundation::EdxException& e) {
        EXPECT_STREQ(e.what(), "TcxPCPaintersFactory.GetDefaultStyleID: There are no styles registered");
    }
}

TEST(PCStrings, PageIndexTextKeepsItsTwoBlanks) {
    EXPECT_STREQ(scxPCPageIndexError.Text, "%d is an invalid PageIndex value.  PageIndex must be between 0 and %d");
    // Registration is counted: two calls still give 12 names, and the product disappears with the
    // second unregistration, not the first.
    RegisterPCStrings();
    RegisterPCStrings();
    auto* repo = foundation::ResourceStringsRepository();
    const int product = repo->FindProduct("cxPageControl");
    ASSERT_GE(product, 0);
    EXPECT_EQ(repo->Products(product)->NameCount(), 12);
    UnregisterPCStrings();
    EXPECT_GE(repo->FindProduct("cxPageControl"), 0);
    UnregisterPCStrings();
    EXPECT_EQ(repo->FindProduct("cxPageControl"), -1);
}

// When the tab is absent, position is where it would be inserted to keep the list ascending: in
// {2, 5, 9}, tab 6 gives 2 and tab 10 gives 3, one past the last entry. An empty list gives 0.
TEST(VisibleTabList, FindTable) {
    TcxVisibleTabList list(nullptr);
    struct Case {
        std::vector<int> indexes;
        int tab;
        bool found;
        int position;
    };
    const Case cases[] = {
        {{}, 3, false, 0},          {{2, 5, 9}, 2, true, 0},    {{2, 5, 9}, 1, false, 0},
        {{2, 5, 9}, 9, true, 2},    {{2, 5, 9}, 10, false, 3},  {{2, 5, 9}, 5, true, 1},
        {{2, 5, 9}, 6, false, 2},   {{2, 5, 9}, 3, false, 1},   {{1, 3, 5, 7, 9, 11}, 8, false, 4},
        {{1, 3, 5, 7, 9, 11}, 7, true, 3}, {{4}, 4, true, 0},   {{4}, 5, false, 1},
    };
    for (const Case& c : cases) {
        // One list serves all the cases, so Assign must replace the old content; {4} after a list
        // of six would otherwise give other positions.
        list.Assign(c.indexes);
        const auto r = list.Find(c.tab);
        EXPECT_EQ(r.found, c.found) << c.tab;
        EXPECT_EQ(r.position, c.position) << c.tab;
    }
}

}  // namespace
}  // namespace controls::testing
