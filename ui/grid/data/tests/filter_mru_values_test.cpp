// An item's recent filter values: newest first above one separator, an
// equal value moves up instead of being listed twice, values that cannot
// be compared are different, the list keeps its maximum count.
#include <gtest/gtest.h>

#include "platform/rtl/datetext.h"
#include "ui/data/rows/filter_value_list.h"
#include "ui/grid/data/filter_mru_values.h"

namespace grid::testing {
namespace {

using data::TcxFilterValueEntryKind;
using platform::Variant;

TEST(FilterMRUValues, NewestFirstAboveOneSeparator) {
    TcxGridFilterMRUValueItems mru;
    mru.SetMaxCount(3);
    mru.AddValue(Variant(2.68), "2,68р");
    mru.AddValue(Variant("Лахта"), "Лахта");
    mru.AddValue(Variant(platform::EncodeDate(2007, 3, 14)), "14.03.2007");
    // A text and a date are not the same value; an equal value moves up.
    mru.AddValue(Variant("14.03.2007"), "14.03.2007");
    mru.AddValue(Variant(2.68), "2,68р");
    ASSERT_EQ(mru.ItemCount(), 3);

    data::TcxFilterValueList list(nullptr);
    list.Add(TcxFilterValueEntryKind::fviAll, Variant::Null(), false, "(All)");
    list.Add(TcxFilterValueEntryKind::fviValue, Variant(1), false, "1");
    mru.AddToValueList(list);
    ASSERT_EQ(list.EntryTotal(), 6);
    const char* captions[] = {"2,68р", "14.03.2007", "14.03.2007", "", "(All)", "1"};
    for (int i = 0; i < list.EntryTotal(); ++i) EXPECT_EQ(list.ValueEntry(i).Caption, captions[i]) << i;
    EXPECT_EQ(list.ValueEntry(3).Kind, TcxFilterValueEntryKind::fviMRUSeparator);
    EXPECT_TRUE(list.ValueEntry(1).Value.IsStr());
}

}  // namespace
}  // namespace grid::testing
