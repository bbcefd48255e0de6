// Separators, edits and combos: where separators may stand, the values an
// edit refuses, the entry a typed prefix finds, the list's size, the keys
// the open list takes and where the drop-down window opens.
#include <gtest/gtest.h>

#include "platform/rtl/stringlist.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/tests/items_test_support.h"

namespace bars {
namespace {

using platform::POINT;
using platform::RECT;
using platform::SIZE;

// Checks edits and combos by setting a value and reading back what the control made of it, without
// drawing anything. Combo fills a list through Items(), and the tests then read the index, the
// text or the size derived from those entries. Where the drop-down opens is asked of a static
// function that gets every rectangle as an argument, so those cases need no real window or screen.
class EditItemsTest : public testing::ItemsTest {
protected:
    TdxBarCombo* Combo(const std::vector<std::string>& entries) {
        auto* combo = new TdxBarCombo(form);
        for (const std::string& entry : entries) combo->Items()->Add(entry);
        return combo;
    }
};

TEST_F(EditItemsTest, AnEditKeepsItsWidthAndLengthWithinBounds) {
    auto* edit = new TdxBarEdit(form);
    EXPECT_EQ(100, edit->Width());
    // Zero is refused, not clamped to some smallest width: the edit still reports 100.
    edit->SetWidth(0);
    EXPECT_EQ(100, edit->Width());
    edit->SetWidth(140);
    EXPECT_EQ(140, edit->Width());
    // A negative length is not ignored but becomes 0.
    edit->SetMaxLength(-3);
    EXPECT_EQ(0, edit->MaxLength());
    EXPECT_FALSE(edit->ExecutesOnKey()) << "a shortcut never clicks an edit";
}

TEST_F(EditItemsTest, APrefixFindsTheFirstEntryThatReachesItFurthest) {
    TdxBarCombo* combo = Combo({"Apple", "Apricot", "Banana", "Маршрут", "Марка"});
    // The entry sharing the longest beginning with the text wins, and the lower index wins a tie.
    // "Applesauce" is longer than any entry, yet shares five characters with Apple and two with
    // Apricot, so it finds 0. "марк" shares four with entry 4 and three with entry 3. Case is
    // ignored for Cyrillic too.
    const struct {
        const char* text;
        int index;
    } cases[] = {{"ap", 0}, {"apr", 1}, {"b", 2}, {"xylophone", -1}, {"МАРШ", 3}, {"марк", 4}, {"мар", 3}, {"Applesauce", 0}};
    for (const auto& c : cases) EXPECT_EQ(c.index, combo->FindPrefix(c.text)) << c.text;
}

TEST_F(EditItemsTest, TheIndexAndTheTextFollowEachOther) {
    TdxBarCombo* combo = Combo({"Apple", "Apricot", "Banana"});
    int changes = 0;
    combo->OnChange = [&](platform::TObject*) { ++changes; };
    combo->SetItemIndex(10);
    EXPECT_EQ(-1, combo->ItemIndex());
    EXPECT_EQ("", combo->Text());
    combo->SetItemIndex(1);
    EXPECT_EQ("Apricot", combo->Text());
    combo->SetText("banana");
    EXPECT_EQ(2, combo->ItemIndex()) << "an entry equal but for case becomes current";
    // Two entries are left, so the current index 2 points at nothing.
    combo->Items()->Delete(2);
    EXPECT_EQ(-1, combo->ItemIndex()) << "an index past the entries goes";
    // Read once at the end, the counter fixes the total over all the steps, not which step raised
    // it.
    EXPECT_EQ(3, changes);
}

TEST_F(EditItemsTest, TheListIsAsHighAsItsVisibleEntriesAndAsWideAsTheWidest) {
    std::vector<std::string> entries;
    for (int i = 0; i < 20; ++i) entries.push_back("Остановка " + std::to_string(i));
    TdxBarCombo* combo = Combo(entries);
    // A fixed height makes the sum exact: eight of the twenty entries show, so 4 + 8 * 15 = 124.
    combo->SetItemHeight(15);
    const int scrollBar = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
    SIZE size = combo->DropDownSize();
    EXPECT_EQ(4 + 8 * 15, size.cy);
    int widest = 0;
    for (int i = 0; i < 20; ++i) widest = std::max(widest, combo->MeasureItemWidth(i));
    EXPECT_EQ(widest + 4 + scrollBar, size.cx);
    TdxBarCombo* small = Combo({"a", "b", "c"});
    // Three entries need no scroll bar, so only the 4 is added: 150 + 4 = 154.
    small->SetDropDownWidth(150);
    EXPECT_EQ(154, small->DropDownSize().cx);
}

TEST_F(EditItemsTest, OnlyPagingAndArrowKeysWithoutModifiersReachTheOpenList) {
    TdxBarCombo* combo = Combo({"a"});
    for (std::uint16_t key : {0x21, 0x22, 0x26, 0x28}) {
        EXPECT_TRUE(combo->CheckKeyForDropDown(key, 0)) << key;
        for (platform::TShiftState shift : {platform::ssShift, platform::ssCtrl, platform::ssAlt})
            EXPECT_FALSE(combo->CheckKeyForDropDown(key, shift)) << key;
    }
    for (std::uint16_t key : {0x0D, 0x1B, 0x25, 0x41}) EXPECT_FALSE(combo->CheckKeyForDropDown(key, 0)) << key;
    auto* plain = new TCustomdxBarCombo(form);
    // The base class takes the letter that the list combo refused above.
    EXPECT_TRUE(plain->CheckKeyForDropDown('A', 0));
    EXPECT_FALSE(plain->CheckKeyForDropDown(0x1B, 0)) << "Escape stays with the edit";
}

TEST_F(EditItemsTest, TheDropDownWindowStaysOnTheScreen) {
    const RECT area{0, 0, 800, 600};
    const SIZE control{100, 20};
    const SIZE window{200, 150};
    // The point is where the window opens when there is room. Opening above also clears the
    // control: 560 - 20 - 150 = 390. Beside it, the left side is 750 - 100 - 200 = 450.
    const struct {
        const char* name;
        POINT point;
        bool beside;
        POINT expected;
    } cases[] = {
        {"fits below", {100, 100}, false, {100, 100}},
        {"right edge: moved left", {700, 100}, false, {600, 100}},
        {"bottom edge: opens above", {100, 560}, false, {100, 390}},
        {"left edge", {-30, 100}, false, {0, 100}},
        {"top edge", {100, -10}, false, {100, 0}},
        {"beside, right edge: opens on the left", {750, 100}, true, {450, 100}},
        {"beside, bottom edge: moved up", {100, 500}, true, {100, 450}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT placed = TCustomdxBarCombo::PlaceDropDownIn(c.point, control, window, area, c.beside);
        EXPECT_EQ(c.expected.X, placed.X);
        EXPECT_EQ(c.expected.Y, placed.Y);
    }
}

}  // namespace
}  // namespace bars
