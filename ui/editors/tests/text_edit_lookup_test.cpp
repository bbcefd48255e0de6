// The text editor's lookup data: prefix search in list order, the spelling
// taken from the item, stepping by direction with and without wrapping,
// and the current key range-checked at every read.
#include "ui/editors/text_edit_lookup.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/rtl/stringlist.h"
#include "ui/editors/edit_list_box.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors/tests/text_edit_test_support.h"
#include "ui/editors/text_edit.h"

namespace editors::testing {
namespace {

using namespace platform;

class LookupTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        form = new TForm(Application);
        edit = new TStyledEdit(form);
        edit->SetParent(form);
    }
    void TearDown() override {
        // The edit was created with the form as owner and parent, so it goes with the form. This
        // must come before the base class's TearDown, which shuts the editors down.
        delete form;
        EditorsTest::TearDown();
    }
    TcxCustomTextEditLookupData* Data() { return edit->LookupData(); }
    // The items are given as one text with a line for each item.
    void Items(const std::string& text) { edit->props->LookupItems()->SetText(text); }

    TForm* form = nullptr;
    TStyledEdit* edit = nullptr;
};

// The search ignores case and takes the first item that begins with the text, not the closest one:
// "be" finds "Beta" at 0 although "Bet" follows. The text is both input and output, and the tail
// receives the rest of the item.
TEST_F(LookupTest, LocateFindsTheFirstItemInListOrder) {
    struct Case {
        TcxEditingStyle style;
        std::string items, text;
        bool found;
        // In a free-text editor the typed spelling stays, so "be" remains "be"; a list-only editor
        // takes the item's, so "BET" becomes "Bet" with tail "a". An empty text finds nothing,
        // although it would be a prefix of any item.
        std::string text2, tail;
        int key;
    };
    const Case cases[] = {
        {edsFreeText, "Beta\nBet", "be", true, "be", "ta", 0},
        {edsListOnly, "Beta\nBet", "be", true, "Be", "ta", 0},
        {edsListOnly, "Alpha\nBeta", "BET", true, "Bet", "a", 1},
        {edsFreeText, "Маршрут\nМарка", "марк", true, "марк", "а", 1},
        {edsFreeText, "Alpha", "x", false, "x", "", -1},
        {edsFreeText, "", "a", false, "a", "", -1},
        {edsFreeText, "Alpha", "", false, "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items + " / " + c.text);
        // The edit is shared by all rows, so both style and items have to be set again before each
        // search.
        edit->props->style = c.style;
        Items(c.items);
        std::string text = c.text, tail;
        EXPECT_EQ(Data()->Locate(text, tail, false), c.found);
        EXPECT_EQ(text, c.text2);
        EXPECT_EQ(tail, c.tail);
        EXPECT_EQ(Data()->CurrentKey(), c.key);
    }
}

TEST_F(LookupTest, AFailedListOnlySearchKeepsTheCurrentKey) {
    edit->props->style = edsListOnly;
    Items("Alpha\nBeta");
    std::string text = "b", tail;
    // Asserted, since the check that the key survives means nothing unless the key is 1 first.
    ASSERT_TRUE(Data()->Locate(text, tail, false));
    text = "q";
    EXPECT_FALSE(Data()->Locate(text, tail, false));
    EXPECT_EQ(Data()->CurrentKey(), 1);
    edit->props->style = edsListText;
    text.clear();
    EXPECT_FALSE(Data()->Locate(text, tail, false));
    EXPECT_EQ(Data()->CurrentKey(), -1) << "an empty text clears the key of a list-text editor";
}

// Start and target are item indexes, with -1 for no item. Without wrapping, a step past either end
// stops at the end; with it, a step from the last item goes to the first and the other way round.
TEST_F(LookupTest, GoByDirection) {
    struct Case {
        int count;
        int start;
        TcxEditLookupDataGoDirection direction;
        bool cyclic;
        int target;
    };
    // A page moves seven items here: 10 goes to 17 or back to 3. From no item, page down counts as
    // if from item 0 and reaches 7, or stops at 4 in a list of five, while page up stays at -1.
    const Case cases[] = {
        {5, 4, egdNext, false, 4},   {5, 4, egdNext, true, 0},    {5, 0, egdPrev, false, 0},
        {5, 0, egdPrev, true, 4},    {5, -1, egdPageDown, false, 4}, {20, -1, egdPageDown, false, 7},
        {20, 10, egdPageDown, false, 17}, {20, 19, egdPageDown, true, 0}, {20, 10, egdPageUp, false, 3},
        {20, 0, egdPageUp, true, 19}, {20, -1, egdPageUp, false, -1}, {20, 5, egdFirst, false, 0},
        {20, 5, egdLast, false, 19}, {0, -1, egdNext, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " items from " + std::to_string(c.start) + " direction " +
                     std::to_string(c.direction));
        std::string items;
        // The line break after the last item adds no empty item: with 20 items egdLast lands on
        // 19.
        for (int i = 0; i < c.count; ++i) items += "item" + std::to_string(i) + "\n";
        Items(items);
        Data()->SetCurrentKey(Variant(c.start));
        Data()->Go(c.direction, c.cyclic);
        EXPECT_EQ(Data()->CurrentKey(), c.target);
        // With no current item there is no item text to compare with.
        if (c.target >= 0) {
            EXPECT_EQ(edit->DisplayText(), "item" + std::to_string(c.target)) << "the editor's text follows the key";
        }
    }
}

TEST_F(LookupTest, SelectItemIsRaisedAgainOnlyWhenTheTextDiffers) {
    Items("Alpha\nBeta");
    int selected = 0;
    Data()->OnSelectItem() = [&](TObject*) { ++selected; };
    Data()->SetCurrentKey(Variant(1));
    EXPECT_EQ(selected, 1);
    // Now the editor shows exactly the text of item 1, so setting key 1 again has nothing to
    // change and raises no event.
    edit->SetText("Beta");
    Data()->SetCurrentKey(Variant(1));
    EXPECT_EQ(selected, 1);
    // The key is still 1 but the text no longer matches, and that alone is enough for the event to
    // be raised again.
    edit->SetText("other");
    Data()->SetCurrentKey(Variant(1));
    EXPECT_EQ(selected, 2);
}

TEST_F(LookupTest, TheCurrentKeyReadsMinusOneOnceTheItemsShrink) {
    Items("a\nb\nc\nd");
    Data()->SetCurrentKey(Variant(3));
    ASSERT_EQ(Data()->CurrentKey(), 3);
    TStringList* items = edit->props->LookupItems();
    // With the handler gone, the list shrinks without notice and nothing adjusts the stored key 3.
    // The -1 below can therefore come only from the range check made when the key is read.
    items->OnChange = nullptr;
    items->Delete(3);
    EXPECT_EQ(Data()->CurrentKey(), -1);
    EXPECT_EQ(Data()->ItemIndex(), -1);
    EXPECT_EQ(Data()->GetDisplayText(Variant(3)), "");
    Data()->Go(egdNext, false);
    EXPECT_EQ(Data()->CurrentKey(), 0) << "stepping starts again from no item";
}

// The lookup data of a drop-down kind show their items in an edit list box.
class TListLookupData : public TcxCustomTextEditLookupData {
public:
    using TcxCustomTextEditLookupData::TcxCustomTextEditLookupData;
    // Supplies the list box that the test gets back from List() after Initialize.
    TcxCustomEditListBox* CreateListBox() override { return new TcxCustomEditListBox(nullptr); }
};

TEST_F(LookupTest, TheListFollowsTheItemsAndTellsItsSelection) {
    Items("Alpha\nBeta\nGamma");
    // A second set of lookup data on the same edit, separate from the one Data() returns; it reads
    // the same items through the edit's properties.
    TListLookupData data(edit);
    form->Show();
    data.Initialize(form);
    TcxCustomEditListBox* list = data.List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 3);
    // Gives the canvas the list's font first, so that the expected height is measured in the font
    // the rows use.
    list->Canvas()->Font()->Assign(list->Font());
    EXPECT_EQ(list->GetItemHeight(0), list->Canvas()->TextHeight("Wg"));
    // The height is for the number of rows asked for, four, and is not cut to the three items
    // present.
    EXPECT_EQ(list->GetHeight(4), 4 * list->GetItemHeight(0));
    list->SetItemIndex(2);
    EXPECT_EQ(data.ItemIndex(), 2) << "the list's selection reaches the data";
    int selected = 0;
    data.OnSelectItem() = [&](TObject*) { ++selected; };
    // Moving the selection in the list changed only the data's item index; this call makes it the
    // current key and raises the event once.
    data.SelectItem();
    EXPECT_EQ(data.CurrentKey(), 2);
    EXPECT_EQ(selected, 1);
    Items("Alpha");
    // Brings the list's count down from 3 to 1 after the items were replaced.
    data.SyncListItemCount();
    EXPECT_EQ(list->Count(), 1);
}

}  // namespace
}  // namespace editors::testing
