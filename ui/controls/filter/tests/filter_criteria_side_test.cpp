// Rows to criteria and back: the stored value and text of every operator
// family, the group operators, relinking, apply with its served criteria,
// and incomplete rows refused before anything changes.
#include <gtest/gtest.h>

#include "ui/controls/filter/tests/filter_fixture.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/editors/filter_operators.h"

namespace controls::testing {
namespace {

using platform::Variant;

// Checks the way from rows to the control's own criteria, on to the criteria served by the linked
// component, and back to rows. Tests build rows with the helpers below, put values straight into
// the row's slots without an editor, and call ApplyFilter. They then read the served criteria
// through the view and the rebuilt rows through Dump. Since applying rebuilds the rows, a row
// pointer taken earlier must not be used afterwards.
TcxConditionViewInfo* AddConditionOn(TcxCustomFilterControl* c, int item, int code) {
    c->AddCondition(nullptr);
    auto* condition = static_cast<TcxConditionViewInfo*>(c->Rows().back());
    condition->SetItem(item);
    condition->SetOperator(code);
    // Comes after the operator is set because the operator decides the number of slots: "between"
    // needs two, and SetValue indexes them without a check.
    condition->AdjustValues(true);
    return condition;
}

void SetValue(TcxConditionViewInfo* condition, int index, const Variant& value, const std::string& text) {
    // Value and text are set separately, so a test can pair an empty text with either a null or an
    // empty string. The slot must already exist.
    condition->values->values[static_cast<std::size_t>(index)].value = value;
    condition->values->values[static_cast<std::size_t>(index)].valueText = text;
}

data::TcxFilterCriteriaItem* ServedItem(TestView* view, int index) {
    // The index counts the direct items of the top group, and the cast is unchecked, so the item
    // there must be a condition and not a nested group.
    return static_cast<data::TcxFilterCriteriaItem*>(view->criteria.TopGroup()->ItemAt(index));
}

TEST_F(FilterTest, BetweenIsStoredInAscendingOrder) {
    auto* c = MakeControl();
    auto* condition = AddConditionOn(c, 1, editors::fcoBetween);
    ASSERT_EQ(condition->values->Count(), 2);
    // The bounds are entered the wrong way round, 9 then 3. Applying must swap the values and the
    // text together, so the caption reads "3;9" and the rebuilt row shows [3|9].
    SetValue(condition, 0, Variant(9), "9");
    SetValue(condition, 1, Variant(3), "3");
    c->ApplyFilter();
    data::TcxFilterCriteriaItem* item = ServedItem(view, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->OperatorCode(), data::foBetween);
    EXPECT_EQ(item->ConditionValue().Element(0).ToInteger(), 3);
    EXPECT_EQ(item->ConditionValue().Element(1).ToInteger(), 9);
    EXPECT_EQ(item->ValueCaption(), "3;9");
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Count between [3|9]\n");
}

TEST_F(FilterTest, EachOperatorFamilyStoresItsValueAndText) {
    auto* c = MakeControl();
    AddConditionOn(c, 0, editors::fcoBlanks);
    AddConditionOn(c, 0, editors::fcoNonBlanks);
    // An empty string is a value of its own and not a null, which keeps "equals" with an empty
    // text apart from "is blank".
    SetValue(AddConditionOn(c, 0, editors::fcoEqual), 0, Variant(std::string()), "");
    SetValue(AddConditionOn(c, 0, editors::fcoLess), 0, Variant(std::string()), "");
    auto* in = AddConditionOn(c, 2, editors::fcoInList);
    // AddValue works on the focused row. The list starts with one slot, so two calls make the
    // three that are filled next.
    c->SetFocusedRow(in);
    c->AddValue();
    c->AddValue();
    SetValue(in, 0, Variant(std::string("Omsk")), "Omsk");
    SetValue(in, 1, Variant(std::string("Tver")), "Tver");
    SetValue(in, 2, Variant::Null(), "");
    c->ApplyFilter();

    struct Expected {
        data::TcxFilterOperatorCode code;
        bool null;
        const char* text;
    };
    // "Is blank" and "is not blank" are stored as equal and not equal with a null value. The first
    // and third entries share a code and differ only in the null flag and the text.
    const Expected expected[] = {
        {data::foEqual, true, "blank"}, {data::foNotEqual, true, "blank"}, {data::foEqual, false, ""},
        {data::foLess, false, "blank"}, {data::foInList, false, "Omsk;Tver;blank"},
    };
    ASSERT_EQ(view->criteria.TopGroup()->ItemTotal(), 5);
    for (int i = 0; i < 5; ++i) {
        data::TcxFilterCriteriaItem* item = ServedItem(view, i);
        EXPECT_EQ(item->OperatorCode(), expected[i].code) << i;
        EXPECT_EQ(item->ConditionValue().IsNull(), expected[i].null) << i;
        EXPECT_EQ(item->ValueCaption(), expected[i].text) << i;
    }
    // Array bounds start at 0, so 2 means three elements, with the null entry kept as the last.
    EXPECT_EQ(ServedItem(view, 4)->ConditionValue().ArrayHighBound(), 2);
    // Rebuilt from the served criteria, the rows read as they were written.
    EXPECT_EQ(Dump(c),
              "0 G 0\n1 C Name is blank [<empty>]\n1 C Name is not blank [<empty>]\n1 C Name equals []\n"
              "1 C Name is less than [blank]\n1 C City in [Omsk|Tver|<empty>]\n");
}

TEST_F(FilterTest, GroupsAndTheirOperatorsRoundTripThroughTheServedCriteria) {
    auto* root = view->criteria.TopGroup();
    root->SetGroupOperator(data::TcxFilterGroupOperator::Or);
    view->criteria.AddCondition(nullptr, name, "Ann", Variant(std::string("Ann")), data::foLike);
    auto* group = root->AddGroup(data::TcxFilterGroupOperator::NotAnd);
    view->criteria.AddCondition(group, count, "5", Variant(5), data::foGreater);
    auto* c = MakeControl();
    EXPECT_EQ(Dump(c), "0 G 1\n1 C Name like [Ann]\n1 G 2\n2 C Count is greater than [5]\n");
    const std::string before = CriteriaBytes(&view->criteria);
    c->ApplyFilter();
    // Applying rows that nobody changed must reproduce the criteria byte for byte, nested group
    // and operators included.
    EXPECT_EQ(CriteriaBytes(&view->criteria), before);
}

TEST_F(FilterTest, ApplyingOnlyTheRootGivesNoItemsAndTheRootOperator) {
    view->criteria.AddCondition(nullptr, name, "Ann", Variant(std::string("Ann")), data::foLike);
    auto* c = MakeControl();
    c->ClearAll();
    // Clearing keeps the root row, and its operator is set afterwards. Index 3 must arrive as
    // NotOr even though there are no items to combine.
    c->Root()->boolOperator = 3;
    c->ApplyFilter();
    EXPECT_EQ(view->criteria.TopGroup()->ItemTotal(), 0);
    EXPECT_EQ(view->criteria.TopGroup()->GroupOperator(), data::TcxFilterGroupOperator::NotOr);
}

TEST_F(FilterTest, ALinkWithoutTheInterfaceClearsAllRows) {
    view->criteria.AddCondition(nullptr, name, "Ann", Variant(std::string("Ann")), data::foLike);
    auto* c = MakeControl();
    ASSERT_EQ(c->Rows().size(), 2u);
    auto* plain = new PlainComponent(form);
    // The component lacks the interface the control needs, so the link ends up null, and the rows
    // and own criteria taken from the previous link are emptied too.
    c->SetLinkComponent(plain);
    EXPECT_EQ(c->LinkComponent(), nullptr);
    EXPECT_EQ(Dump(c), "0 G 0\n");
    EXPECT_TRUE(c->Criteria()->Empty());
    EXPECT_FALSE(c->HasItems());
}

TEST_F(FilterTest, TheServedComponentGoingAwayUnlinksTheControl) {
    auto* c = MakeControl();
    delete view;
    // The pointer is cleared so that nothing uses the deleted view later.
    view = nullptr;
    EXPECT_EQ(c->LinkComponent(), nullptr);
    EXPECT_EQ(Dump(c), "0 G 0\n");
}

TEST_F(FilterTest, AnIncompleteRowIsRefusedAndFocusedBeforeAnythingChanges) {
    view->criteria.AddCondition(nullptr, name, "Ann", Variant(std::string("Ann")), data::foLike);
    // The fixture has three items, so this one gets index 3. Its empty caption is what makes a row
    // on it incomplete.
    view->AddItem(4, "Blank", "", data::TcxStringValueType::Class())->caption.clear();
    auto* c = MakeControl();
    AddConditionOn(c, 3, editors::fcoEqual);
    auto* incomplete = c->Rows().back();
    // The focus is moved away first, so finding it on the incomplete row afterwards shows that
    // ApplyFilter put it there.
    c->SetFocusedRow(c->Root());
    int applied = 0;
    c->OnApplyFilter = [&](platform::TObject*) { ++applied; };
    // Both criteria are recorded, because the refusal must come before either the served or the
    // control's own is touched, and before the handler is called.
    const std::string before = CriteriaBytes(&view->criteria);
    const std::string own = CriteriaBytes(c->Criteria());
    EXPECT_THROW(c->ApplyFilter(), editors::EcxFilterControlError);
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(CriteriaBytes(&view->criteria), before);
    EXPECT_EQ(CriteriaBytes(c->Criteria()), own);
    EXPECT_EQ(c->FocusPosition().row, incomplete);
    EXPECT_EQ(c->FocusPosition().part, fcpItem);
}

TEST_F(FilterTest, AnErrorOfTheApplyHandlerStillUnlocksAndRebuilds) {
    auto* c = MakeControl();
    AddConditionOn(c, 0, editors::fcoBlanks);
    c->OnApplyFilter = [](platform::TObject*) { throw platform::Exception("refused"); };
    // The count must have grown after the exception, so a change was still announced, and a lock
    // count of 0 shows that the lock was released on the way out.
    const int changes = view->criteria.changes;
    EXPECT_THROW(c->ApplyFilter(), platform::Exception);
    EXPECT_EQ(view->criteria.LockCount(), 0);
    EXPECT_GT(view->criteria.changes, changes);
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Name is blank [<empty>]\n");
}

TEST_F(FilterTest, TextsOfTheRowsComeFromTheOwnCriteria) {
    auto* c = MakeControl();
    SetValue(AddConditionOn(c, 1, editors::fcoEqual), 0, Variant(5), "5");
    // The text reflects the edited row although nothing was applied, while the served criteria
    // stay empty.
    EXPECT_EQ(c->FilterText(), "(Count = 5)");
    EXPECT_EQ(view->criteria.TopGroup()->ItemTotal(), 0);
}

}  // namespace
}  // namespace controls::testing
