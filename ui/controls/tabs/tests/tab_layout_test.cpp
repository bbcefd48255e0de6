// The layout engine with the fixed-metric painter: rows distributed,
// balanced (checked against an exact big-integer model) and stretched,
// zero widths and negative spacing, rows on both sides, mirrored sides,
// rotated thickness, and the single line scrolled on the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "ui/controls/tabs/row_balancing.h"
#include "ui/controls/tabs/tests/tab_fixture.h"

namespace controls::testing {
namespace {

using platform::TRect;

// Checks tab placement by setting the fixed metrics first, then making a control and comparing the
// rows, positions and widths it reports. Where a test sets nothing else, a tab is 60 pixels long
// and 20 thick, with no spacing, so the expected numbers follow by plain arithmetic. Row balancing
// is also checked without a control: BalanceRows and the exact Model start from the same rows and
// must end with the same ones. The scrolling tests hold an arrow or turn the wheel and follow the
// first shown tab.
struct Placed {
    int row, x, width;
};

// Reads the tabs in visible order. Position and width are taken along the x axis, so the result
// describes horizontal rows only.
std::vector<Placed> Layout(TcxCustomTabControl* c) {
    std::vector<Placed> out;
    for (int i = 0; i < c->VisibleTabList()->Count(); ++i) {
        TcxTab* t = c->VisibleTabList()->Tab(i);
        out.push_back({t->Row(), t->NormalRect().Left, t->NormalRect().Width()});
    }
    return out;
}

TEST_F(TabTest, TwelveTabsOnFourHundredPixelsMakeTwoRowsStretchedOrRagged) {
    struct Case {
        bool ragged;
        std::vector<int> xs, widths;
    };
    // Six tabs take 360 of 400 pixels. Stretching shares out the other 40 as 40 / 6 = 6 each, and
    // the last tab also takes the remainder of 4: five tabs of 66 end at 330, and the sixth is 70
    // wide. Ragged rows keep the 60.
    const Case cases[] = {
        {false, {0, 66, 132, 198, 264, 330}, {66, 66, 66, 66, 66, 70}},
        {true, {0, 60, 120, 180, 240, 300}, {60, 60, 60, 60, 60, 60}},
    };
    for (const Case& k : cases) {
        auto* c = MakeTabs(400, 200, 12);
        c->SetRaggedRight(k.ragged);
        c->SetMultiLine(true);
        ASSERT_EQ(c->RowCount(), 2);
        const auto placed = Layout(c);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(placed[i].row, i / 6) << i;
            EXPECT_EQ(placed[i].x, k.xs[i % 6]) << i;
            EXPECT_EQ(placed[i].width, k.widths[i % 6]) << i;
        }
        // The current tab's row lies next to the page.
        EXPECT_EQ(Rect(c, 0).Top, 20);
        EXPECT_EQ(Rect(c, 6).Top, 0);
        delete c;
    }
}

TEST_F(TabTest, ALongTabGetsARowOfItsOwnAtTheStripLength) {
    // The 500 pixel tab fits neither after the first tab nor before the third, so it stands alone,
    // cut to the strip's 400.
    Metrics().widths = {60, 500, 60, 60};
    auto* c = MakeTabs(400, 200, 4);
    c->SetMultiLine(true);
    ASSERT_EQ(c->RowCount(), 3);
    const auto placed = Layout(c);
    EXPECT_EQ(placed[0].row, 0);
    EXPECT_EQ(placed[1].row, 1);
    EXPECT_EQ(placed[1].width, 400);
    EXPECT_EQ(placed[2].row, 2);
    EXPECT_EQ(placed[3].row, 2);
}

// An exact model of the balancing: totals as multi-word integers.
struct BigSum {
    std::vector<std::uint64_t> words;
    // Adds 2^e, where e must not be negative. For e = 70 that is bit 6 of word 1. A sum smaller
    // than the word's old value has wrapped, so 1 is carried on: adding 2^63 twice leaves word 0
    // at zero and word 1 at 1.
    void AddPower(int e) {
        std::size_t w = static_cast<std::size_t>(e) / 64;
        if (words.size() <= w + 1) words.resize(w + 2);
        std::uint64_t add = std::uint64_t{1} << (e % 64);
        for (; add != 0; ++w) {
            if (words.size() <= w) words.resize(w + 1);
            const std::uint64_t before = words[w];
            words[w] += add;
            add = words[w] < before ? 1 : 0;
        }
    }
    // Compares from the most significant word down and reads absent words as zero, so spare zero
    // words at the top do not make equal sums differ.
    friend int Compare(const BigSum& a, const BigSum& b) {
        const std::size_t n = std::max(a.words.size(), b.words.size());
        for (std::size_t i = n; i-- > 0;) {
            const std::uint64_t x = i < a.words.size() ? a.words[i] : 0, y = i < b.words.size() ? b.words[i] : 0;
            if (x != y) return x < y ? -1 : 1;
        }
        return 0;
    }
};

// Balances rows with exact sums. len holds the tab widths, g the gap between neighbours and L the
// line length; rows are inclusive index ranges that follow one another without holes.
struct Model {
    std::vector<int> len;
    int g, L;
    int Length(TcxPCLineBounds r) const {
        int s = 0;
        for (int i = r.first; i <= r.last; ++i) s += len[i];
        // A row of n tabs has n - 1 gaps, so a single tab has none.
        return s + g * (r.last - r.first);
    }
    // Sums 2^(free space) over the rows, so the emptiest row outweighs the others. Each row must
    // fit into L, or the exponent would be negative.
    BigSum Total(const std::vector<TcxPCLineBounds>& rows) const {
        BigSum s;
        for (auto r : rows) s.AddPower(L - Length(r));
        return s;
    }
    // Lets row k take one tab from the row before it (d < 0) or after it. A neighbour with a
    // single tab is left alone, so no row is emptied and the row count stays the same. On false
    // the rows are unchanged.
    bool Move(std::vector<TcxPCLineBounds>& rows, int k, int d) const {
        TcxPCLineBounds r = rows[k];
        if (d < 0) {
            if (k < 1 || rows[k - 1].first == rows[k - 1].last) return false;
            --r.first;
        } else {
            if (k + 1 >= static_cast<int>(rows.size()) || rows[k + 1].first == rows[k + 1].last) return false;
            ++r.last;
        }
        // The row must stay within L and must really grow: taking a tab of width 0 with no gap is
        // refused.
        if (Length(r) > L || Length(r) <= Length(rows[k])) return false;
        rows[k] = r;
        (d < 0 ? rows[k - 1].last : rows[k + 1].first) += d < 0 ? -1 : 1;
        return true;
    }
    // Repeats passes until none lowers the total. An accepted result is strictly smaller than the
    // pass's start, which rules out endless swapping between equal layouts.
    void Balance(std::vector<TcxPCLineBounds>& rows) const {
        for (bool improved = true; improved;) {
            improved = false;
            const BigSum start = Total(rows);
            auto work = rows;
            // From the last row upwards, each row pulls tabs from the one before it until the
            // total rises. work is kept from row to row, so a row that gave tabs away can refill
            // from its own predecessor; only the total after a row's turn decides whether work is
            // adopted.
            for (int k = static_cast<int>(rows.size()) - 1; k >= 1 && !improved; --k) {
                BigSum cur = Total(work);
                while (Move(work, k, -1)) {
                    const BigSum next = Total(work);
                    if (Compare(next, cur) > 0) break;
                    cur = next;
                }
                if (Compare(Total(work), start) < 0) rows = work, improved = true;
            }
            // If the sweep brought nothing, single moves are tried, each on a fresh copy, first
            // from the following row and then from the preceding one.
            for (int d : {1, -1})
                for (int k = 0; k < static_cast<int>(rows.size()) && !improved; ++k) {
                    auto trial = rows;
                    if (Move(trial, k, d) && Compare(Total(trial), start) < 0) rows = trial, improved = true;
                }
        }
    }
};

TEST_F(TabTest, BalancingOnAWideStripLeavesNoRowNearlyEmpty) {
    // 12 tabs of 270 px on 3,000 px: first 11 + 1, balanced to 6 + 6 (the
    // deviations are far beyond any floating-point range).
    Metrics().widths.assign(12, 270);
    // Rows of 11 and 1 leave 30 and 2,730 pixels free, a total of 2^30 + 2^2730. Two rows of 6
    // leave 1,380 each, which gives only 2^1381.
    auto* c = MakeTabs(3000, 200, 12);
    c->SetRaggedRight(true);
    c->SetMultiLine(true);
    ASSERT_EQ(c->RowCount(), 2);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(c->VisibleTabList()->Tab(i)->Row(), i / 6) << i;
}

TEST(RowBalancing, MatchesTheExactModel) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        // The rounds mix two line lengths, gaps of 0 to 2 and two width ranges. No width exceeds
        // 500, so even a single tab fits the shorter line and the model's exponents stay
        // non-negative.
        const int L = round % 2 ? 3000 : 1000;
        std::uniform_int_distribution<int> width(round % 4 < 2 ? 42 : 1, round % 4 < 2 ? 200 : 500);
        Model model{{}, round % 3, L};
        std::vector<TcxPCLineBounds> rows;
        int used = 0;
        for (int i = 0; i < 60; ++i) {
            const int w = width(random);
            model.len.push_back(w);
            // used already includes the gap after the last tab, so used + w is the exact row
            // length with the new tab: with a gap of 2, widths 100 and 50 give 102 + 50 = 152.
            if (rows.empty() || used + w > L) {
                rows.push_back({i, i});
                used = w + model.g;
            } else {
                rows.back().last = i;
                used += w + model.g;
            }
        }
        auto expected = rows;
        model.Balance(expected);
        BalanceRows(model.len, model.g, L, rows);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].first, expected[r].first) << round << " row " << r;
            EXPECT_EQ(rows[r].last, expected[r].last) << round << " row " << r;
            EXPECT_LE(model.Length(rows[r]), L);
        }
    }
    // The arguments are exponents: 2^3000 + 1 is less than 2^3001, a difference that floating
    // point could not hold, and 2^5 + 2^5 equals 2^6.
    EXPECT_LT(ComparePowerSums({3000, 0}, {3001}), 0);
    EXPECT_EQ(ComparePowerSums({5, 5}, {6}), 0);
}

TEST_F(TabTest, ARowOfZeroWidthsSharesTheFreeSpaceEvenly) {
    // The second row has no width of its own, so all 400 pixels are free and each of its four tabs
    // gets 100.
    Metrics().widths = {400, 0, 0, 0, 0};
    auto* c = MakeTabs(400, 200, 5);
    c->SetMultiLine(true);
    ASSERT_EQ(c->RowCount(), 2);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(Rect(c, i).Width(), 100) << i;
        EXPECT_EQ(Rect(c, i).Left, (i - 1) * 100) << i;
    }
}

TEST_F(TabTest, NegativeSpacingStillPlacesEachTabAfterThePrevious) {
    Metrics().widths.assign(6, 30);
    // Width plus spacing would give a step of 30 - 50 = -20; each tab must still start at least
    // one pixel after the previous one.
    Metrics().along = -50;
    auto* c = MakeTabs(400, 200, 6);
    for (int i = 1; i < 6; ++i) EXPECT_GE(Rect(c, i).Left, Rect(c, i - 1).Left + 1) << i;
}

TEST_F(TabTest, ScrollOppositeSplitsFourRowsAroundTheCurrentRow) {
    Metrics().widths.assign(16, 100);
    auto* c = MakeTabs(400, 200, 16);
    c->SetMultiLine(true);
    c->SetScrollOpposite(true);
    c->SetTabIndex(5);
    ASSERT_EQ(c->RowCount(), 4);
    EXPECT_EQ(c->NearRowCount(), 2);
    // Four tabs fill a row, so tab 5 is in row 1. Rows 0 and 1 stay at the top, and rows 2 and 3
    // go to the bottom edge, at 200 - 40 = 160 and 180.
    const int tops[] = {0, 20, 160, 180};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Rect(c, i).Top, tops[i / 4]) << i;
    EXPECT_EQ(c->VisibleTabList()->Tab(12)->PageSide(), 1);
    EXPECT_EQ(c->VisibleTabList()->Tab(12)->DrawKind(), 10);
    EXPECT_FALSE(c->VisibleTabList()->Tab(12)->VisibleBounds().Width() == 0);
}

TEST_F(TabTest, BottomAndRightTabsLieAtTheFarEdgeAndVerticalTextRunsBackwards) {
    struct Case {
        TcxTabPosition position;
        TRect first;
    };
    // The far edges give 200 - 20 = 180 and 300 - 20 = 280. On the left and right the first tab
    // starts at the bottom and covers 200 - 60 = 140 to 200.
    const Case cases[] = {
        {tpTop, {0, 0, 60, 20}},
        {tpBottom, {0, 180, 60, 200}},
        {tpLeft, {0, 140, 20, 200}},
        {tpRight, {280, 140, 300, 200}},
    };
    for (const Case& k : cases) {
        auto* c = MakeTabs(300, 200, 2);
        c->SetTabPosition(k.position);
        EXPECT_EQ(Rect(c, 0), k.first) << k.position;
        delete c;
    }
}

TEST_F(TabTest, RotatedRowsAreAsThickAsTheWidestTab) {
    Metrics().widths.assign(20, 60);
    // Tab 19 is scrolled out of view, so its 150 does not count until the fixed width option is
    // set; until then tab 1, with 90, is the widest one shown.
    Metrics().widths[19] = 150;
    Metrics().widths[1] = 90;
    auto* c = MakeTabs(100, 200, 20);
    c->SetRotate(true);
    EXPECT_EQ(c->RowThickness(), 90);
    EXPECT_EQ(Rect(c, 0), (TRect{0, 0, 20, 90}));
    c->SetMaxRotatedTabWidth(80);
    EXPECT_EQ(c->RowThickness(), 80);
    // Zero lifts the limit of 80, so that the full 150 can appear below.
    c->SetMaxRotatedTabWidth(0);
    c->SetOptions(c->Options() | pcoFixedTabWidthWhenRotated);
    EXPECT_EQ(c->RowThickness(), 150);
}

TEST_F(TabTest, HeldArrowScrollsAtOnceThenAfter300AndEvery150Ms) {
    auto* c = MakeTabs(200, 100, 20);
    ASSERT_EQ(c->VisibleNavigatorButtons(), NavButton(nbTopLeft) | NavButton(nbBottomRight));
    EXPECT_EQ(c->NavigatorButtonState(nbTopLeft), nbsDisabled);
    c->PressNavigatorButton(nbBottomRight);
    EXPECT_EQ(c->FirstShown(), 1);
    Run(290);
    EXPECT_EQ(c->FirstShown(), 1);
    Run(10);
    EXPECT_EQ(c->FirstShown(), 2);
    Run(140);
    EXPECT_EQ(c->FirstShown(), 2);
    Run(10);
    EXPECT_EQ(c->FirstShown(), 3);
    // Going from 3 to 18 takes 15 steps of 150 ms, or 2,250 ms. The rest of the time shows that
    // scrolling stops once the last tab is in view.
    Run(3000);
    EXPECT_EQ(c->FirstShown(), 18);
    EXPECT_EQ(c->LastShown(), 19);
    EXPECT_TRUE(c->AllTabsFit());
    EXPECT_EQ(c->NavigatorButtonState(nbBottomRight), nbsDisabled);
    EXPECT_EQ(c->NavigatorButtonState(nbTopLeft), nbsNormal);
    c->ReleaseNavigatorButton();
    Run(500);
    EXPECT_EQ(c->FirstShown(), 18);
}

class WheelTabs : public platform::Derive<WheelTabs, TcxTabControl> {
public:
    using Derive::Derive;
    // Takes the point in client coordinates, while DoMouseWheel is given a screen position.
    bool Wheel(int delta, platform::TPoint p) { return DoMouseWheel(0, delta, ClientToScreen(p)); }
};

TEST_F(TabTest, WheelOverTheLineScrollsOneTabAndTabIndexIsMadeShown) {
    auto* c = new WheelTabs(form);
    c->SetParent(form);
    c->SetBounds(0, 0, 200, 100);
    for (int i = 0; i < 20; ++i) c->Tabs()->Add("T");
    EXPECT_TRUE(c->Wheel(-120, {10, 5}));
    EXPECT_EQ(c->FirstShown(), 1);
    EXPECT_TRUE(c->Wheel(120, {10, 5}));
    EXPECT_EQ(c->FirstShown(), 0);
    // At the first tab the wheel still counts as handled, though nothing moves.
    EXPECT_TRUE(c->Wheel(120, {10, 5}));
    EXPECT_EQ(c->FirstShown(), 0);
    // The point lies below the 20 pixel strip, over the page, so the line must not scroll.
    c->Wheel(-120, {10, 60});
    EXPECT_EQ(c->FirstShown(), 0);
    c->SetTabIndex(15);
    // The line scrolls only as far as needed: tab 15 becomes the last one shown, after tab 14.
    EXPECT_EQ(c->FirstShown(), 14);
    EXPECT_LE(c->FirstShown(), 15);
    EXPECT_GE(c->LastShown(), 15);
    const TRect r = c->VisibleTabList()->Tab(15)->NormalRect();
    EXPECT_LE(r.Right, c->FrameInfo().stripLength);
}

TEST_F(TabTest, ScreenshotOfRowsAndOfAScrolledLine) {
    Metrics().widths = {60, 90, 40, 120, 70, 60, 100, 50, 80};
    auto* rows = MakeTabs(300, 120, 9);
    rows->SetMultiLine(true);
    rows->SetTabIndex(4);
    auto* line = MakeTabs(200, 100, 9);
    line->SetTop(150);
    line->SetTabIndex(7);
    line->Tabs()->GetTab(5)->SetEnabled(false);
    form->Repaint();
    Pump();
    // Only the saving is checked here; the picture itself is for looking at.
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("tab_layouts.png")));
}

}  // namespace
}  // namespace controls::testing
