// The view info of item controls: the allowed levels, the most compact and
// the button-group levels, widths measured once per level and again after
// the cache is cleared, the levels a link does not allow, and a link that
// allows none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/bars/items/item_control_view_info.h"
#include "ui/foundation/core/exception.h"

namespace bars {
namespace {

// Runs the view info against a stub control whose answers are plain fields, set by each test
// before the view info is built. The view info combines the control's levels with the link's to
// find the allowed ones, and asks the control for a width only when it has none stored. The stub
// records these requests and the release of the view info, so the tests can check the calls as
// well as the results. A level is a number from 0 to 3; a set holds the bit 1 << level.
class StubControl : public IdxBarViewInfoControl {
public:
    // Both sets start with all four levels, so a test narrows only the side it is about.
    TdxViewLevelSet possible = 0x0F;
    TdxViewLevelSet link = 0x0F;
    // Levels in the order they were asked for; a level listed twice means its stored width was
    // gone.
    std::vector<int> measured;
    std::vector<TdxBarItemControlViewInfo*> freed;
    bool distributed = false;

    std::string ControlClassName() override { return "TdxBarButtonControl"; }
    TdxViewLevelSet PossibleViewLevels() override { return possible; }
    TdxViewLevelSet LinkViewLevels() override { return link; }
    int WidthAtViewLevel(int level) override {
        measured.push_back(level);
        // Each level has its own width, 100, 80, 60 and 40 for levels 0 to 3, so a width tells
        // which level was measured.
        return 100 - level * 20;
    }
    bool LinkDistributed() override { return distributed; }
    void SetLinkDistributed(bool value) override { distributed = value; }
    bool LinkDistributedChanged() override { return false; }
    int LinkPosition() override { return 2; }
    bool LinkBeginsGroup() override { return true; }
    int LinkButtonGroup() override { return 0; }
    // The pointer is kept only to be counted; the object behind it is going away and must not be
    // used.
    void ViewInfoFreed(TdxBarItemControlViewInfo* viewInfo) override { freed.push_back(viewInfo); }
};

// Level bits: large icon with text 1, small icon with text 2, small icon 4,
// control only 8.
TEST(ItemControlViewInfo, AllowedMostCompactAndButtonGroupLevels) {
    struct Case {
        TdxViewLevelSet possible, link, allowed;
        // These two are level numbers, unlike the bit sets above.
        int mostCompact, buttonGroup;
    };
    // The most compact level is the highest bit of the possible set, whatever the link says. With
    // 0x06 and 0x03 the sets share only 0x02, so the button group gets level 1 while the most
    // compact stays 2.
    const std::vector<Case> cases = {
        {0x0F, 0x0F, 0x0F, 3, 3},
        {0x06, 0x0F, 0x06, 2, 2},  // a button with an image: small icon with text, small icon
        {0x02, 0x0F, 0x02, 1, 1},  // a button without an image
        {0x07, 0x01, 0x01, 2, 2},  // only the large level allowed: the group takes the most compact
        {0x06, 0x03, 0x02, 2, 1},
        {0x06, 0x08, 0x06, 2, 2},  // the link allows none of the control's levels
        {0x06, 0x00, 0x04, 2, 2},  // the link allows nothing: the most compact level
    };
    for (const Case& c : cases) {
        StubControl control;
        control.possible = c.possible;
        control.link = c.link;
        TdxBarItemControlViewInfo info(&control);
        EXPECT_EQ(info.AllowedViewLevels(), c.allowed) << int(c.possible) << "/" << int(c.link);
        EXPECT_EQ(info.MostCompactViewLevel(), c.mostCompact) << int(c.possible) << "/" << int(c.link);
        EXPECT_EQ(info.ButtonGroupViewLevel(), c.buttonGroup) << int(c.possible) << "/" << int(c.link);
    }
}

TEST(ItemControlViewInfo, WidthsAreMeasuredOncePerLevelUntilTheCacheIsCleared) {
    StubControl control;
    TdxBarItemControlViewInfo info(&control);
    EXPECT_EQ(info.CachedViewLevelSize(1), 80);
    EXPECT_EQ(info.CachedViewLevelSize(1), 80);
    EXPECT_EQ(info.CachedViewLevelSize(3), 40);
    // Three reads, two measurements: the second read of level 1 came from the cache.
    EXPECT_EQ(control.measured, (std::vector<int>{1, 3}));
    // A glyph change drops the sizes.
    info.ClearCache();
    EXPECT_EQ(info.CachedViewLevelSize(1), 80);
    EXPECT_EQ(control.measured, (std::vector<int>{1, 3, 1}));
}

TEST(ItemControlViewInfo, ALevelOutsideTheAllowedOnesRaises) {
    StubControl control;
    control.possible = 0x06;
    control.link = 0x02;
    TdxBarItemControlViewInfo info(&control);
    EXPECT_EQ(info.CachedViewLevelSize(1), 80);
    // Level 2 is possible but not allowed by the link, 0 and 3 are not possible for the control,
    // and 4 and -1 are no levels at all; all raise the same text.
    for (int level : {0, 2, 3, 4, -1}) {
        try {
            info.CachedViewLevelSize(level);
            ADD_FAILURE() << level;
        } catch (const foundation::EdxException& e) {
            EXPECT_EQ(std::string(e.what()), "Testing! The level is not allowed");
        }
    }
}

TEST(ItemControlViewInfo, ALinkThatAllowsNoLevelLaysOutAtTheMostCompactOne) {
    StubControl control;
    control.possible = 0x06;
    control.link = 0;
    TdxBarItemControlViewInfo info(&control);
    // Only level 2 is left, the highest bit of 0x06. Level 1 raises although the control itself
    // could take it.
    EXPECT_EQ(info.CachedViewLevelSize(2), 60);
    EXPECT_THROW(info.CachedViewLevelSize(1), foundation::EdxException);
}

TEST(ItemControlViewInfo, AControlWithoutPossibleLevelsIsRefused) {
    StubControl control;
    control.possible = 0;
    try {
        // The check is made in the constructor, so a control has to know its levels before its
        // view info is built.
        TdxBarItemControlViewInfo info(&control);
        ADD_FAILURE();
    } catch (const foundation::EdxException& e) {
        EXPECT_EQ(std::string(e.what()), "TdxBarButtonControl.GetPossibleViewLevels = []");
    }
}

// Returning itself from MultiColumn is what makes the base class treat it as multi-column. Its
// sizes start at 1000, so they cannot be mistaken for the stub's widths.
class MultiColumnViewInfo : public TdxBarItemControlViewInfo, public IdxBarMultiColumnItemControlViewInfo {
public:
    using TdxBarItemControlViewInfo::TdxBarItemControlViewInfo;
    bool collapsed = false;
    IdxBarMultiColumnItemControlViewInfo* MultiColumn() override { return this; }
    bool IsCollapsed() override { return collapsed; }
    int SizeAtViewLevel(int level) override { return 1000 + level; }
};

TEST(ItemControlViewInfo, AMultiColumnViewInfoAnswersUnlessCollapsed) {
    StubControl control;
    control.possible = 0x02;
    MultiColumnViewInfo info(&control);
    IdxBarMultiColumnItemControlViewInfo* multiColumn = nullptr;
    // The first argument says whether being collapsed counts: with true a collapsed control is
    // refused, with false it still answers.
    EXPECT_TRUE(info.IsMultiColumn(true, multiColumn));
    EXPECT_EQ(multiColumn, &info);
    // Level 3 is not in the possible set 0x02, yet nothing raises: the multi-column size is taken
    // before the level is checked.
    EXPECT_EQ(info.CachedViewLevelSize(3), 1003);
    info.collapsed = true;
    EXPECT_FALSE(info.IsMultiColumn(true, multiColumn));
    EXPECT_TRUE(info.IsMultiColumn(false, multiColumn));
    EXPECT_EQ(info.CachedViewLevelSize(1), 80);
    StubControl plain;
    TdxBarItemControlViewInfo base(&plain);
    EXPECT_FALSE(base.IsMultiColumn(false, multiColumn));
    // A refusal sets the pointer to null, so no earlier answer stays in it.
    EXPECT_EQ(multiColumn, nullptr);
}

TEST(ItemControlViewInfo, TheLayoutReadsTheLinkAndStoresItsValues) {
    StubControl control;
    {
        // The inner block ends the view info's life before the count of releases is read.
        TdxBarItemControlViewInfo info(&control);
        info.SetDistributed(true);
        EXPECT_TRUE(control.distributed);
        EXPECT_TRUE(info.BeginsGroup());
        EXPECT_EQ(info.Position(), 2);
        info.SetLayoutValue(0, 7);
        info.SetLayoutValue(1, 9);
        // The slots are separate; if both calls wrote to one, the sum would be 18.
        EXPECT_EQ(info.LayoutValue(0) + info.LayoutValue(1), 16);
    }
    EXPECT_EQ(control.freed.size(), 1u);
}

}  // namespace
}  // namespace bars
