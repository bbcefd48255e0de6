// The style slots of a bar item: what each style change means for the item.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/forms/graphics_objects.h"
#include "ui/bars/core/item_styles_data.h"
#include "ui/foundation/lookandfeel/styles.h"

namespace bars {
namespace {

using foundation::TcxStyle;

// Puts styles into the two slots of a TdxBarItemStylesData and checks which notices it sends and
// how many listeners it leaves on each style. OnChange appends the kind of each notice to kinds,
// so a test compares the whole sequence, and an empty one proves silence. Tests that look at one
// later step clear kinds just before it, so that notices from the setup do not count.
class ItemStylesDataTest : public ::testing::Test {
protected:
    ItemStylesDataTest() {
        data.OnChange = [this](TdxBarStyleChangeKind kind) { kinds.push_back(kind); };
    }
    // The test body owns the style while the slots hold plain pointers. The fixture outlives the
    // body, so a style still in a slot is freed while data exists.
    std::unique_ptr<TcxStyle> NewStyle() { return std::make_unique<TcxStyle>(nullptr); }

    TdxBarItemStylesData data{2};
    std::vector<TdxBarStyleChangeKind> kinds;
};

TEST_F(ItemStylesDataTest, OneStyleInTwoSlotsIsListenedToOnce) {
    auto style = NewStyle();
    data.SetStyle(0, style.get());
    data.SetStyle(1, style.get());
    EXPECT_EQ(style->ListenerCount(), 1);
    data.SetStyle(0, nullptr);
    EXPECT_EQ(style->ListenerCount(), 1) << "slot 1 still holds it";
    data.SetStyle(1, nullptr);
    EXPECT_EQ(style->ListenerCount(), 0);
}

TEST_F(ItemStylesDataTest, EachChangeIsReportedByWhatItNeeds) {
    struct Case {
        const char* name;
        void (*change)(TcxStyle& style);
        std::vector<TdxBarStyleChangeKind> expected;
    };
    const Case cases[] = {
        {"colour", [](TcxStyle& s) { s.SetColor(platform::clRed); }, {sckColors}},
        {"text colour", [](TcxStyle& s) { s.SetTextColor(platform::clBlue); }, {sckColors}},
        {"font face", [](TcxStyle& s) { s.Font()->SetName("Arial"); }, {sckFont}},
        {"font height", [](TcxStyle& s) { s.Font()->SetHeight(-30); }, {sckFont}},
        {"same colour again", [](TcxStyle& s) { s.SetColor(s.Color()); }, {}},
        {"font dropped", [](TcxStyle& s) { s.SetAssignedValues(0); }, {sckFont}},
    };
    // The cases share this style and run in order, each starting from what the one before left.
    // White and Tahoma make red and Arial real changes, and dropping the font comes last because
    // the font cases need it assigned.
    auto style = NewStyle();
    style->Font()->SetName("Tahoma");
    style->SetColor(platform::clWhite);
    data.SetStyle(0, style.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kinds.clear();
        c.change(*style);
        EXPECT_EQ(kinds, c.expected);
    }
}

TEST_F(ItemStylesDataTest, AColourThenAFontInOneLockGiveOneFontNotice) {
    auto style = NewStyle();
    data.SetStyle(0, style.get());
    kinds.clear();
    data.BeginChange();
    style->SetColor(platform::clYellow);
    style->Font()->SetName("Courier New");
    // Three changes leave one notice: the font kind stands for the colours as well, and the later
    // colour does not replace it.
    style->SetColor(platform::clGreen);
    EXPECT_TRUE(kinds.empty());
    data.EndChange();
    EXPECT_EQ(kinds, (std::vector<TdxBarStyleChangeKind>{sckFont}));
}

TEST_F(ItemStylesDataTest, AStyleWithTheSameFontChangesNothing) {
    auto first = NewStyle();
    auto second = NewStyle();
    first->Font()->SetName("Tahoma");
    second->Font()->SetName("Tahoma");
    data.SetStyle(0, first.get());
    kinds.clear();
    // The listener moves to the new style although nothing is reported.
    data.SetStyle(0, second.get());
    EXPECT_TRUE(kinds.empty());
    EXPECT_EQ(first->ListenerCount(), 0);
    EXPECT_EQ(second->ListenerCount(), 1);
}

TEST_F(ItemStylesDataTest, AFreedStyleLeavesItsSlots) {
    auto style = NewStyle();
    style->Font()->SetName("Arial");
    data.SetStyle(0, style.get());
    data.SetStyle(1, style.get());
    kinds.clear();
    style.reset();
    EXPECT_EQ(data.GetStyle(0), nullptr);
    EXPECT_EQ(data.GetStyle(1), nullptr);
    EXPECT_EQ(kinds, (std::vector<TdxBarStyleChangeKind>{sckFont})) << "one notice for both slots";
}

}  // namespace
}  // namespace bars
