// The recent-items edit's list: new texts on top, listed ones moved there,
// the list cut to MaxItemCount with an event per deleted item.
#include "ui/editors_ext/mru_edit.h"

#include <string>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

std::vector<std::string> ItemsOf(const TcxMRUEditProperties& p) {
    std::vector<std::string> out;
    for (int i = 0; i < p.LookupItems()->Count(); ++i) out.push_back(p.LookupItems()->Get(i));
    return out;
}

class MRUEditTest : public EditorsTest {
public:
    void Fill(const std::vector<std::string>& texts) {
        for (const std::string& t : texts) props.LookupItems()->Add(t);
    }
    void LogDeletions(TcxCustomMRUEditProperties*, int index) { deleted.push_back(index); }
    void LogNewText(TObject*, const std::string& text) { newTexts.push_back(text); }

    TcxMRUEditProperties props{nullptr};
    std::vector<int> deleted;
    std::vector<std::string> newTexts;
};

TEST_F(MRUEditTest, NewTextsGoOnTopAndTheListIsCutFromTheEnd) {
    Fill({"A", "B", "C"});
    props.SetMaxItemCount(3);
    props.OnDeleteLookupItem = TcxMRUEditDeleteLookupItemEvent(this, &MRUEditTest::LogDeletions);
    props.OnNewLookupDisplayText = TcxNewLookupDisplayTextEvent(this, &MRUEditTest::LogNewText);

    props.AddItem("D", true);
    EXPECT_EQ(ItemsOf(props), (std::vector<std::string>{"D", "A", "B"}));
    EXPECT_EQ(deleted, std::vector<int>{3});
    EXPECT_EQ(newTexts, std::vector<std::string>{"D"});

    props.AddItem("B", true);
    EXPECT_EQ(ItemsOf(props), (std::vector<std::string>{"B", "D", "A"}));
    props.AddItem("B", true);
    props.AddItem("", true);
    EXPECT_EQ(ItemsOf(props), (std::vector<std::string>{"B", "D", "A"}));
    EXPECT_EQ(deleted, std::vector<int>{3}) << "a first or empty text changes nothing";
    EXPECT_EQ(newTexts, std::vector<std::string>{"D"});
}

TEST_F(MRUEditTest, MaxItemCountIsNeverNegativeAndLoweringItCutsAtOnce) {
    props.SetMaxItemCount(-5);
    EXPECT_EQ(props.MaxItemCount(), 0);
    Fill({"A", "B", "C", "D"});
    props.AddItem("E", false);
    EXPECT_EQ(props.LookupItems()->Count(), 5) << "0 never cuts";

    props.OnDeleteLookupItem = TcxMRUEditDeleteLookupItemEvent(this, &MRUEditTest::LogDeletions);
    props.SetMaxItemCount(2);
    EXPECT_EQ(ItemsOf(props), (std::vector<std::string>{"E", "A"}));
    EXPECT_EQ(deleted, (std::vector<int>{4, 3, 2}));
}

// A handler that shortens the list itself: the count is read again after
// it, so no further item is lost and an emptied list is not indexed.
TEST_F(MRUEditTest, AHandlerThatDeletesItemsItselfLosesNothingMore) {
    struct Case {
        const char* name;
        bool clear;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"deletes the item it is told of", false, {"A", "B"}},
        {"clears the list", true, {}},
    };
    for (const Case& c : cases) {
        TcxMRUEditProperties p(nullptr);
        for (const char* t : {"A", "B", "C", "D"}) p.LookupItems()->Add(t);
        struct Handler {
            bool clear;
            void Run(TcxCustomMRUEditProperties* sender, int index) {
                if (clear)
                    sender->LookupItems()->Clear();
                else
                    sender->LookupItems()->Delete(index);
            }
        } handler{c.clear};
        p.OnDeleteLookupItem = TcxMRUEditDeleteLookupItemEvent(&handler, &Handler::Run);
        p.SetMaxItemCount(2);
        EXPECT_EQ(ItemsOf(p), c.expected) << c.name;
    }
}

TEST_F(MRUEditTest, TheEllipsisIsButtonOneAndHidesWithShowEllipsis) {
    ASSERT_EQ(props.Buttons()->Count(), 2);
    EXPECT_EQ(props.GlyphButtonIndex(), 1);
    EXPECT_TRUE(props.Buttons()->ButtonAt(1)->Default());
    EXPECT_EQ(props.DropDownListStyle(), lsEditList);
    EXPECT_TRUE(props.RecentItemsMode());
    props.SetShowEllipsis(false);
    EXPECT_FALSE(props.Buttons()->ButtonAt(1)->Visible());
    EXPECT_EQ(props.GlyphButtonIndex(), 0);

    TcxMRUEditProperties copy(nullptr);
    props.SetMaxItemCount(4);
    copy.Assign(&props);
    EXPECT_EQ(copy.MaxItemCount(), 4);
    EXPECT_FALSE(copy.ShowEllipsis());
}

}  // namespace
}  // namespace editors::testing
