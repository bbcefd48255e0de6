// Filter criteria: evaluation by the group operators and the options, the
// choice of the null operators, update locking and change notices, the
// tidying of removed links, and assignment between criteria.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/currency.h"
#include "platform/rtl/exceptions.h"
#include "ui/data/filter/filter_operators.h"
#include "ui/data/filter/tests/test_criteria.h"

using namespace data;
using namespace data::test;
using platform::Variant;

namespace {

// Turns an operator into text for the failure messages of the group test. The switch has no
// default, so a compiler that warns about unhandled enumerators can point out an operator added
// later.
const char* GroupName(TcxFilterGroupOperator op) {
    switch (op) {
    case TcxFilterGroupOperator::And: return "And";
    case TcxFilterGroupOperator::Or: return "Or";
    case TcxFilterGroupOperator::NotAnd: return "NotAnd";
    case TcxFilterGroupOperator::NotOr: return "NotOr";
    }
    // Reached only with a value outside the four enumerators; it keeps every path returning a
    // string.
    return "?";
}

}  // namespace

// Checks 0 to 3 children under all four operators against a result worked out from the number of
// true children. A group without children must give true under every operator, the negated ones
// included.
TEST(FilterCriteria, GroupOperatorsOverEveryCombinationOfChildResults) {
    // Record r holds the bits of r: child i is true when bit i is set.
    const TcxFilterGroupOperator ops[] = {TcxFilterGroupOperator::And, TcxFilterGroupOperator::Or,
                                          TcxFilterGroupOperator::NotAnd, TcxFilterGroupOperator::NotOr};
    for (int children = 0; children <= 3; ++children) {
        for (TcxFilterGroupOperator op : ops) {
            TestCriteria criteria;
            std::vector<TestField*> fields;
            for (int i = 0; i < children; ++i) {
                std::vector<Variant> values;
                // All eight values are filled in whatever the number of children. Record 5 (binary
                // 101) gives child 0 the value 1, child 1 the value 0 and child 2 the value 1.
                for (int r = 0; r < 8; ++r) values.push_back(Variant((r >> i) & 1));
                fields.push_back(criteria.AddField(i, "F" + std::to_string(i), {}, values));
            }
            // The lock joins the operator and up to three conditions into one change, applied
            // before the first record is evaluated.
            criteria.LockChanges();
            criteria.TopGroup()->SetGroupOperator(op);
            // A null group puts the condition directly under the root group.
            for (TestField* field : fields) criteria.AddCondition(nullptr, field, "1", Variant(1), foEqual);
            criteria.UnlockChanges();
            // With two children, records 0 to 3 cover every combination, and higher records would
            // only repeat them. With no children the single record 0 is left.
            for (int r = 0; r < (1 << children); ++r) {
                int trueCount = 0;
                for (int i = 0; i < children; ++i) trueCount += (r >> i) & 1;
                const bool all = trueCount == children, any = trueCount > 0;
                bool expected = true;
                // For zero children `all` is true and `any` is false, so without this guard Or and
                // NotAnd would wrongly expect false.
                if (children > 0) {
                    switch (op) {
                    case TcxFilterGroupOperator::And: expected = all; break;
                    case TcxFilterGroupOperator::Or: expected = any; break;
                    case TcxFilterGroupOperator::NotAnd: expected = !all; break;
                    case TcxFilterGroupOperator::NotOr: expected = !any; break;
                    }
                }
                EXPECT_EQ(criteria.EvaluateRecord(r), expected)
                    << GroupName(op) << " with " << children << " children, record " << r;
            }
        }
    }
}

// The read counters of the fields show the evaluation order: both groups are decided by their
// first child, yet the later children must still be read.
TEST(FilterCriteria, EveryChildIsEvaluatedWithoutShortCut) {
    TestCriteria criteria;
    TestField* a = criteria.AddField(1, "A", {}, {Variant(0)});
    TestField* b = criteria.AddField(2, "B", {}, {Variant(1)});
    TestField* c = criteria.AddField(3, "C", {}, {Variant(1)});
    criteria.AddCondition(nullptr, a, "1", Variant(1), foEqual);  // false: And is decided
    // The root's And is already false because of A, so a short cut there would leave this whole
    // group unread.
    TcxFilterCriteriaItemList* group = criteria.TopGroup()->AddGroup(TcxFilterGroupOperator::Or);
    criteria.AddCondition(group, b, "1", Variant(1), foEqual);  // true: Or is decided
    criteria.AddCondition(group, c, "1", Variant(1), foEqual);
    EXPECT_FALSE(criteria.EvaluateRecord(0));
    // Exactly one read also rules out a condition that fetches its value twice for the same
    // record.
    EXPECT_EQ(a->reads, 1);
    EXPECT_EQ(b->reads, 1);
    EXPECT_EQ(c->reads, 1);
}

TEST(FilterCriteria, NestedGroups) {
    // (A = 1 AND NOT (B = 1 OR C = 1)) evaluated over all eight records.
    TestCriteria criteria;
    std::vector<Variant> va, vb, vc;
    for (int r = 0; r < 8; ++r) {
        // A follows bit 0 of the record number, B bit 1 and C bit 2, so the eight records hold
        // each combination once.
        va.push_back(Variant(r & 1));
        vb.push_back(Variant((r >> 1) & 1));
        vc.push_back(Variant((r >> 2) & 1));
    }
    TestField* a = criteria.AddField(1, "A", {}, va);
    TestField* b = criteria.AddField(2, "B", {}, vb);
    TestField* c = criteria.AddField(3, "C", {}, vc);
    criteria.AddCondition(nullptr, a, "1", Variant(1), foEqual);
    TcxFilterCriteriaItemList* group = criteria.TopGroup()->AddGroup(TcxFilterGroupOperator::NotOr);
    criteria.AddCondition(group, b, "1", Variant(1), foEqual);
    criteria.AddCondition(group, c, "1", Variant(1), foEqual);
    // Only record 1 satisfies the expression: A is 1 while B and C are 0. Record 3 fails because B
    // makes the inner Or true and NotOr turns that to false.
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(criteria.EvaluateRecord(r), (r & 1) && !(r & 2) && !(r & 4)) << "record " << r;
}

// The operator class depends on the operator code, the value and the soft null option together.
// Equal and like lead to the null operator, and their negations to the not-null operator.
TEST(FilterCriteria, NullValuesChooseTheNullOperators) {
    TestCriteria criteria;
    TestField* note = criteria.AddField(1, "Note", {}, {Variant::Null(), Variant(""), Variant("x")});
    struct Case {
        TcxFilterOperatorCode code;
        Variant value;
        bool softNull;
        const platform::TClassInfo* expected;
    };
    // The last two rows mark the limits: a less-than keeps its own class even with a Null value,
    // and soft null leaves an ordinary value such as 5 alone.
    const Case cases[] = {
        {foEqual, Variant::Null(), false, &TcxFilterNullOperator::StaticClass()},
        {foLike, Variant::Null(), false, &TcxFilterNullOperator::StaticClass()},
        {foNotEqual, Variant::Null(), false, &TcxFilterNotNullOperator::StaticClass()},
        {foNotLike, Variant::Null(), false, &TcxFilterNotNullOperator::StaticClass()},
        {foEqual, Variant(""), false, &TcxFilterEqualOperator::StaticClass()},
        {foEqual, Variant(""), true, &TcxFilterNullOperator::StaticClass()},
        {foNotEqual, Variant(""), true, &TcxFilterNotNullOperator::StaticClass()},
        {foLess, Variant::Null(), false, &TcxFilterLessOperator::StaticClass()},
        {foEqual, Variant(5), true, &TcxFilterEqualOperator::StaticClass()},
    };
    for (const Case& c : cases) {
        criteria.RemoveAll();
        // The options are set before the condition is added, so the operator is chosen under them
        // from the start.
        criteria.SetOptions(c.softNull ? TcxFilterCriteriaOptions{fcoSoftNull} : 0u);
        TcxFilterCriteriaItem* condition = criteria.AddCondition(nullptr, note, "", c.value, c.code);
        // Comparing the addresses of the class descriptions demands the exact class; a derived or
        // base operator would fail.
        EXPECT_EQ(&condition->Operator()->ClassType(), c.expected) << int(c.code) << " soft " << c.softNull;
    }

    // The null operator matches Null, and the empty string with soft null.
    criteria.RemoveAll();
    criteria.SetOptions(0);
    TcxFilterCriteriaItem* isNull = criteria.AddCondition(nullptr, note, "", Variant::Null(), foEqual);
    // The condition was added with an empty caption, and the null operator supplies its own text
    // for it.
    EXPECT_EQ(isNull->ValueCaption(), "blank");
    EXPECT_TRUE(criteria.EvaluateRecord(0));
    EXPECT_FALSE(criteria.EvaluateRecord(1));
    EXPECT_FALSE(criteria.EvaluateRecord(2));
    // The condition already exists when the option changes. Record 1 holds the empty string, which
    // was refused a moment ago and must now count as null.
    criteria.SetOptions(fcoSoftNull);
    EXPECT_TRUE(criteria.EvaluateRecord(1));
    // Changing the code must choose the operator anew: with soft null still on, the not-null
    // operator refuses both Null and the empty string and accepts only "x".
    isNull->SetOperatorCode(foNotEqual);
    EXPECT_FALSE(criteria.EvaluateRecord(0));
    EXPECT_FALSE(criteria.EvaluateRecord(1));
    EXPECT_TRUE(criteria.EvaluateRecord(2));

    // A caption that was given stays.
    TcxFilterCriteriaItem* named = criteria.AddCondition(nullptr, note, "nothing", Variant::Null(), foEqual);
    EXPECT_EQ(named->ValueCaption(), "nothing");
}

// The option has to act on both sides, the condition's value and the record's text, and has to
// reach conditions that were made before it was set.
TEST(FilterCriteria, CaseInsensitiveOption) {
    TestCriteria criteria;
    TestField* name = criteria.AddField(1, "Name", {}, {Variant("ABC"), Variant("abc"), Variant("Щука")});
    criteria.AddCondition(nullptr, name, "abc", Variant("abc"), foEqual);
    EXPECT_FALSE(criteria.EvaluateRecord(0));
    EXPECT_TRUE(criteria.EvaluateRecord(1));
    // Set after the condition was made: its value follows.
    criteria.SetOptions(fcoCaseInsensitive);
    EXPECT_TRUE(criteria.EvaluateRecord(0));
    EXPECT_TRUE(criteria.EvaluateRecord(1));
    // This type check stands before the static_cast in the next statement, which checks nothing at
    // run time.
    EXPECT_EQ(criteria.TopGroup()->ItemAt(0)->Is<TcxFilterCriteriaItem>(), true);
    // The normalized value is the upper-cased copy used for comparing; the condition was given
    // "abc".
    EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(criteria.TopGroup()->ItemAt(0))->NormalizedValue().ToString(),
              "ABC");

    criteria.RemoveAll();
    // The option is still on after the removal of all conditions. The small letter in the pattern
    // has to match the capital in record 2, so folding ASCII alone would not be enough.
    criteria.AddCondition(nullptr, name, "щ%", Variant("щ%"), foLike);
    EXPECT_TRUE(criteria.EvaluateRecord(2));
    // Without the option the two letters differ: in UTF-8 the small one is D1 89 and the capital
    // D0 A9.
    criteria.SetOptions(0);
    EXPECT_FALSE(criteria.EvaluateRecord(2));
}

TEST(FilterCriteria, IgnoreNullOption) {
    TestCriteria criteria;
    TestField* n = criteria.AddField(1, "N", {}, {Variant::Null(), Variant(4), Variant("")});
    // Not-equal makes the option visible, because a null value counts as different from 5. With
    // equal, the null record would fail with or without it.
    criteria.AddCondition(nullptr, n, "5", Variant(5), foNotEqual);
    EXPECT_TRUE(criteria.EvaluateRecord(0));
    EXPECT_TRUE(criteria.EvaluateRecord(2));
    // Only the real Null in record 0 drops out; the empty string in record 2 is still an ordinary
    // value.
    criteria.SetOptions(fcoIgnoreNull);
    EXPECT_FALSE(criteria.EvaluateRecord(0));
    EXPECT_TRUE(criteria.EvaluateRecord(1));
    EXPECT_TRUE(criteria.EvaluateRecord(2));
    // The options combine as bits: soft null makes the empty string null, and ignore-null then
    // refuses it.
    criteria.SetOptions(fcoIgnoreNull | fcoSoftNull);
    EXPECT_FALSE(criteria.EvaluateRecord(2));
    // The null operator still sees null values.
    criteria.RemoveAll();
    criteria.AddCondition(nullptr, n, "", Variant::Null(), foEqual);
    EXPECT_TRUE(criteria.EvaluateRecord(0));
    EXPECT_FALSE(criteria.EvaluateRecord(1));
}

TEST(FilterCriteria, SoftCompareTurnsVariantErrorsIntoNoMatch) {
    TestCriteria criteria;
    // The field has a single value, so asking for record 3 further down raises an error that is
    // not a variant error.
    TestField* n = criteria.AddField(1, "N", {}, {Variant(5)});
    // A between condition whose value is not a pair cannot be matched.
    criteria.AddCondition(nullptr, n, "5", Variant(5), foBetween);
    EXPECT_THROW(criteria.EvaluateRecord(0), platform::EVariantError);
    // The same condition is evaluated again with only the option changed, so the error itself is
    // what turns into false.
    criteria.SetOptions(fcoSoftCompare);
    EXPECT_FALSE(criteria.EvaluateRecord(0));
    // Other errors pass through either way.
    EXPECT_THROW(criteria.EvaluateRecord(3), std::out_of_range);
}

// Normalizing turns currency into double in every case, but changes the case of text only under
// the case-insensitive option.
TEST(FilterCriteria, NormalizeValue) {
    TestCriteria criteria;
    Variant result;
    // Currency is held as an integer scaled by 10000, so 125000 stands for 12.5.
    criteria.NormalizeValue(Variant::FromCurrency(125000), result);
    EXPECT_EQ(result.VarType(), platform::varDouble);
    EXPECT_EQ(result.ToDouble(), 12.5);
    criteria.NormalizeValue(Variant("абв"), result);
    EXPECT_EQ(result.ToString(), "абв");
    criteria.SetOptions(fcoCaseInsensitive);
    criteria.NormalizeValue(Variant("абв"), result);
    EXPECT_EQ(result.ToString(), "АБВ");
    // Wide text is upper-cased too and keeps its wide string type instead of becoming UTF-8 text.
    criteria.NormalizeValue(Variant(std::u16string(u"xyz")), result);
    EXPECT_EQ(result.VarType(), platform::varOleStr);
    EXPECT_EQ(result.ToString(), "XYZ");
    // Arrays are normalized element by element: "a" becomes "A", and the currency 20000, which is
    // 2.0, becomes a double.
    criteria.NormalizeValue(Variant::ArrayOf({Variant("a"), Variant(1), Variant::FromCurrency(20000)}),
                            result);
    // An assertion rather than an expectation, so the test stops here before it reads elements of
    // something that is no array.
    ASSERT_TRUE(result.IsArray());
    EXPECT_EQ(result.Element(0).ToString(), "A");
    EXPECT_EQ(result.Element(2).VarType(), platform::varDouble);
    // A plain integer keeps its type, even with the case-insensitive option still on.
    criteria.NormalizeValue(Variant(7), result);
    EXPECT_EQ(result.VarType(), platform::varInteger);
}

// Locks nest, and changes made under them are gathered into one notice when the outermost lock is
// released.
TEST(FilterCriteria, LockedChangesAreAppliedOnce) {
    TestCriteria criteria;
    TestField* a = criteria.AddField(1, "A");
    criteria.AddCondition(nullptr, a, "1", Variant(1), foEqual);
    EXPECT_EQ(criteria.changes, 1);
    criteria.LockChanges();
    criteria.LockChanges();
    criteria.AddCondition(nullptr, a, "2", Variant(2), foEqual);
    criteria.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
    criteria.SetPercentWildcard('*');
    criteria.UnlockChanges();
    // The inner unlock brings the lock count from 2 to 1, so the three changes made so far stay
    // pending.
    EXPECT_EQ(criteria.changes, 1);
    criteria.UnlockChanges();
    EXPECT_EQ(criteria.changes, 2);
    // A lock dropped applies nothing, the next change applies all.
    criteria.LockChanges();
    criteria.SetUnderscoreWildcard('?');
    criteria.DropLock();
    EXPECT_EQ(criteria.changes, 2);
    EXPECT_TRUE(criteria.ChangePending());
    // This change fires a single notice for itself and for the wildcard left pending by the
    // dropped lock, so the count goes from 2 to 3 and nothing remains pending.
    criteria.SetDateFormatText("yyyy");
    EXPECT_EQ(criteria.changes, 3);
    EXPECT_FALSE(criteria.ChangePending());
    // Setting what is already there is no change.
    criteria.SetOptions(0);
    // The star and the Or operator took effect under the first lock, so these calls repeat the
    // current values.
    criteria.SetPercentWildcard('*');
    criteria.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
    EXPECT_EQ(criteria.changes, 3);
}

TEST(FilterCriteria, ConditionChangesAreNotified) {
    TestCriteria criteria;
    TestField* a = criteria.AddField(1, "A");
    TcxFilterCriteriaItem* condition = criteria.AddCondition(nullptr, a, "1", Variant(1), foEqual);
    int changes = criteria.changes;
    condition->SetValueCaption("one");
    // EXPECT_EQ evaluates its arguments once, so the increment moves the expected count by exactly
    // one per real change.
    EXPECT_EQ(criteria.changes, ++changes);
    condition->SetValueCaption("one");
    EXPECT_EQ(criteria.changes, changes);
    condition->SetOperatorCode(foGreater);
    EXPECT_EQ(criteria.changes, ++changes);
    condition->SetConditionValue(Variant(2));
    EXPECT_EQ(criteria.changes, ++changes);
    // A refused code throws and leaves the condition as it was; the next line finds the earlier
    // operator still in place.
    EXPECT_THROW(condition->SetOperatorCode(34), platform::EInvalidOperation);
    EXPECT_EQ(condition->OperatorCode(), foGreater);
    // A failed add must leave no half-made condition behind, so the root still counts one item.
    EXPECT_THROW(criteria.AddCondition(nullptr, a, "", Variant(1), 200), platform::EInvalidOperation);
    EXPECT_EQ(criteria.TopGroup()->ItemTotal(), 1);
    // Deleting a condition directly takes it out of its group and fires a notice. The pointer must
    // not be used after this.
    delete condition;
    // The expected count continues from the change of the value, so this also shows that the two
    // refused calls fired nothing.
    EXPECT_EQ(criteria.changes, ++changes);
    EXPECT_TRUE(criteria.Empty());
    // OnChanged gets the criteria as sender.
    platform::TObject* sender = nullptr;
    criteria.OnChanged = [&](platform::TObject* s) { sender = s; };
    criteria.AddCondition(nullptr, a, "", Variant(1), foEqual);
    EXPECT_EQ(sender, &criteria);
}

TEST(FilterCriteria, GroupAccessAndDeleteAll) {
    TestCriteria criteria;
    TestField* a = criteria.AddField(1, "A");
    TcxFilterCriteriaItemList* root = criteria.TopGroup();
    criteria.AddCondition(nullptr, a, "", Variant(1), foEqual);
    TcxFilterCriteriaItemList* group = root->AddGroup(TcxFilterGroupOperator::NotAnd);
    criteria.AddCondition(group, a, "", Variant(2), foEqual);
    EXPECT_EQ(root->ItemTotal(), 2);
    EXPECT_EQ(root->ItemAt(1), group);
    // An index past the end or below zero gives a null pointer instead of throwing, so callers
    // have to test the result.
    EXPECT_EQ(root->ItemAt(2), nullptr);
    EXPECT_EQ(root->ItemAt(-1), nullptr);
    EXPECT_EQ(group->ParentGroup(), root);
    EXPECT_EQ(group->OwnerCriteria(), &criteria);
    EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(group->ItemAt(0))->OwnerCriteria(), &criteria);
    // Both conditions are linked to this field; the search returns the one in the root, not the
    // one inside the group.
    EXPECT_EQ(criteria.FindConditionOfLink(a), root->ItemAt(0));
    const int changes = criteria.changes;
    root->DeleteAll();
    // The condition and the group with its own condition go as one change, not one per item.
    EXPECT_EQ(criteria.changes, changes + 1);
    EXPECT_TRUE(criteria.Empty());
    EXPECT_EQ(criteria.FindConditionOfLink(a), nullptr);
}

TEST(FilterCriteria, RemoveAllResetsTheRootOperator) {
    TestCriteria criteria;
    TestField* a = criteria.AddField(1, "A");
    criteria.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::NotOr);
    criteria.AddCondition(nullptr, a, "", Variant(1), foEqual);
    // Read after the set-up, so that only the notice of RemoveAll is measured, which covers both
    // the removal and the operator reset.
    const int changes = criteria.changes;
    criteria.RemoveAll();
    EXPECT_EQ(criteria.changes, changes + 1);
    EXPECT_TRUE(criteria.Empty());
    EXPECT_EQ(criteria.TopGroup()->GroupOperator(), TcxFilterGroupOperator::And);
}

// After a removal, a group left with one child is dissolved and the child goes to the end of the
// parent's list, and an empty group is removed. The root is exempt from both rules.
TEST(FilterCriteria, RemoveItemsOfLinkTidiesTheGroups) {
    // Trees are written as filter texts; each field's condition is F = id.
    struct Case {
        const char* name;
        std::function<void(TestCriteria&, std::vector<TestField*>&)> build;
        int removed;  // index of the field removed
        const char* expected;
    };
    using Fields = std::vector<TestField*>;
    const auto cond = [](TestCriteria& c, TcxFilterCriteriaItemList* g, TestField* f) {
        // The value is the field's own identifier, so each condition is recognizable in the
        // expression text, such as B = 2 for the second field.
        c.AddCondition(g, f, "", Variant(f->id), foEqual);
    };
    // ((A and B) or C)
    const auto andThenOr = [&](TestCriteria& c, Fields& f) {
        c.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
        // The group is added before C, so the root's order is group, C. When the group dissolves,
        // its last child lands behind C, which the expected texts show.
        auto* g = c.TopGroup()->AddGroup(TcxFilterGroupOperator::And);
        cond(c, g, f[0]);
        cond(c, g, f[1]);
        cond(c, nullptr, f[2]);
    };
    const Case cases[] = {
        {"((A and B) or C) without B moves A to the end",
         andThenOr,
         1, "(C = 3) OR (A = 1)"},
        {"((A and B) or C) without A",
         andThenOr,
         0, "(C = 3) OR (B = 2)"},
        {"a group two deep hands its last child to its parent",
         [&](TestCriteria& c, Fields& f) {
             c.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
             cond(c, nullptr, f[0]);
             auto* g = c.TopGroup()->AddGroup(TcxFilterGroupOperator::And);
             cond(c, g, f[1]);
             // Removing C leaves this group with D alone, so D moves up beside B. The middle group
             // then has two children and stays.
             auto* h = g->AddGroup(TcxFilterGroupOperator::Or);
             cond(c, h, f[2]);
             cond(c, h, f[3]);
         },
         2, "(A = 1) OR ((B = 2) AND (D = 4))"},
        {"empty groups go up to the root",
         [&](TestCriteria& c, Fields& f) {
             cond(c, nullptr, f[0]);
             auto* g = c.TopGroup()->AddGroup(TcxFilterGroupOperator::Or);
             // Removing B empties this group, and its removal empties the group around it, so both
             // disappear and only A is left.
             auto* h = g->AddGroup(TcxFilterGroupOperator::NotAnd);
             cond(c, h, f[1]);
         },
         1, "(A = 1)"},
        {"the root stays, also empty",
         [&](TestCriteria& c, Fields& f) {
             // An emptied root keeps its operator here, hence the text "NOT ()"; RemoveAll by
             // contrast resets it to And.
             c.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::NotOr);
             cond(c, nullptr, f[0]);
         },
         0, "NOT ()"},
        {"every condition of the link goes",
         [&](TestCriteria& c, Fields& f) {
             c.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
             cond(c, nullptr, f[0]);
             auto* g = c.TopGroup()->AddGroup(TcxFilterGroupOperator::And);
             // A stands both in the root and in this group. Once both are gone, B is the group's
             // only child and moves behind C.
             cond(c, g, f[0]);
             cond(c, g, f[1]);
             cond(c, nullptr, f[2]);
         },
         0, "(C = 3) OR (B = 2)"},
        {"a group left with a group child hands it up",
         [&](TestCriteria& c, Fields& f) {
             auto* g = c.TopGroup()->AddGroup(TcxFilterGroupOperator::Or);
             cond(c, g, f[0]);
             // The child handed up may itself be a group: it moves behind D as a whole and keeps
             // its own And operator.
             auto* h = g->AddGroup(TcxFilterGroupOperator::And);
             cond(c, h, f[1]);
             cond(c, h, f[2]);
             cond(c, nullptr, f[3]);
         },
         0, "(D = 4) AND ((B = 2) AND (C = 3))"},
    };
    for (const Case& c : cases) {
        TestCriteria criteria;
        Fields fields = {criteria.AddField(1, "A"), criteria.AddField(2, "B"), criteria.AddField(3, "C"),
                         criteria.AddField(4, "D")};
        criteria.LockChanges();
        c.build(criteria, fields);
        criteria.UnlockChanges();
        // Taken after the tree is built, so the check below counts the notices of the removal
        // alone.
        const int changes = criteria.changes;
        criteria.RemoveItemsOfLink(fields[static_cast<std::size_t>(c.removed)]);
        EXPECT_EQ(criteria.ExpressionText(), c.expected) << c.name;
        // One notice is expected however many conditions and groups the removal touched.
        EXPECT_EQ(criteria.changes, changes + 1) << c.name;
        // Any lock taken during the removal must have been released again, or later changes would
        // stay pending.
        EXPECT_EQ(criteria.LockCount(), 0);
    }
}

// With nothing to remove there must be neither a notice nor a pending change left for the next
// unlock.
TEST(FilterCriteria, RemoveItemsOfAnAbsentLinkChangesNothing) {
    TestCriteria criteria;
    TestField* a = criteria.AddField(1, "A");
    TestField* b = criteria.AddField(2, "B");
    criteria.AddCondition(nullptr, a, "", Variant(1), foEqual);
    const int changes = criteria.changes;
    criteria.RemoveItemsOfLink(b);
    EXPECT_EQ(criteria.changes, changes);
    EXPECT_FALSE(criteria.ChangePending());
    EXPECT_EQ(criteria.LockCount(), 0);
}

TEST(FilterCriteria, AssignCriteriaCopiesSettingsConditionsAndHandlers) {
    TestCriteria source;
    TestField* name = source.AddField(1, "Name", {}, {Variant("abc")});
    source.SetOptions(fcoCaseInsensitive | fcoSoftNull);
    source.SetPercentWildcard('*');
    source.SetUnderscoreWildcard('?');
    source.SetDateFormatText("yyyy-mm-dd");
    source.SetMaxValueListCount(7);
    source.SetExpandBetween(true);
    source.SetExpandInList(true);
    source.SetExpandNotLike(true);
    // LIKE is allowed by default, so switching it off is what makes the copying of this setting
    // visible.
    source.SetLikeAllowed(false);
    source.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::NotOr);
    // Caption and value differ in case on purpose: the expression text checked below shows the
    // value 'a*', not the caption.
    source.AddCondition(nullptr, name, "A*", Variant("a*"), foLike);
    int sourceEvents = 0;
    // The handler is attached last, so the source's own set-up does not count and each event seen
    // comes from the target.
    source.OnChanged = [&](platform::TObject*) { ++sourceEvents; };

    TestCriteria target;
    // The target has its own field of the same name for the copied condition to bind to.
    target.AddField(1, "Name", {}, {Variant("abc")});
    target.Assign(&source);
    // The handler came along before the change was fired.
    EXPECT_EQ(sourceEvents, 1);
    EXPECT_EQ(target.Options(), fcoCaseInsensitive | fcoSoftNull);
    EXPECT_EQ(target.PercentWildcard(), '*');
    EXPECT_EQ(target.UnderscoreWildcard(), '?');
    EXPECT_EQ(target.DateFormatText(), "yyyy-mm-dd");
    EXPECT_EQ(target.MaxValueListCount(), 7);
    EXPECT_TRUE(target.ExpandBetween());
    EXPECT_TRUE(target.ExpandInList());
    EXPECT_TRUE(target.ExpandNotLike());
    EXPECT_FALSE(target.LikeAllowed());
    // Settings, conditions and handlers arrive together as a single change.
    EXPECT_EQ(target.changes, 1);
    EXPECT_EQ(target.ExpressionText(), "NOT ((Name LIKE 'a*'))");
    // The record "abc" matches the pattern because case is ignored and the star is the wildcard;
    // NotOr turns that match into false.
    EXPECT_FALSE(target.EvaluateRecord(0));
    EXPECT_TRUE(target.SameConditions(&source, false));
    target.RemoveAll();
    // The copied handler still raises the same counter when the target changes later on.
    EXPECT_EQ(sourceEvents, 2);

    // Anything that is not criteria is refused by the persistent base.
    platform::TPersistent other;
    EXPECT_THROW(target.Assign(&other), platform::EConvertError);
}

// The flag decides how a condition finds its field in the target: false goes by name, true by
// identifier alone, and the two are set up to lead to different fields.
TEST(FilterCriteria, AssignConditionsBindsByNameOrOnlyByIdentifier) {
    TestCriteria source;
    source.SetStreamVersion(3);
    TestField* named = source.AddField(1, "Name");
    source.AddCondition(nullptr, named, "x", Variant("x"), foEqual);

    // In the target the name belongs to field 5 and identifier 1 to a field
    // without a name.
    TestCriteria target;
    target.SetStreamVersion(3);
    TestField* byName = target.AddField(5, "Name");
    TestField* byId = target.AddField(1, "");
    target.AssignConditions(&source, false);
    // ItemAt gives a null pointer for a missing item, so the assertion stops the test before the
    // cast result is used.
    ASSERT_EQ(target.TopGroup()->ItemTotal(), 1);
    EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(target.TopGroup()->ItemAt(0))->Link(), byName);
    target.AssignConditions(&source, true);
    // Still one condition: a second assignment replaces the earlier ones rather than adding to
    // them.
    ASSERT_EQ(target.TopGroup()->ItemTotal(), 1);
    EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(target.TopGroup()->ItemAt(0))->Link(), byId);
    // Assigning from the source must leave its stream version as it was set.
    EXPECT_EQ(source.StreamVersion(), 3);
}

// Both fields have identifier 1 and the conditions agree in operator, value and caption, so the
// flag that ignores names decides the result.
TEST(FilterCriteria, SameConditionsComparesTheBinaryForm) {
    TestCriteria a, b;
    a.SetStreamVersion(3);
    b.SetStreamVersion(3);
    TestField* fa = a.AddField(1, "Alpha");
    TestField* fb = b.AddField(1, "Beta");
    a.AddCondition(nullptr, fa, "1", Variant(1), foEqual);
    b.AddCondition(nullptr, fb, "1", Variant(1), foEqual);
    // Only the link names differ.
    EXPECT_FALSE(a.SameConditions(&b, false));
    EXPECT_TRUE(a.SameConditions(&b, true));
    // With b at version 2 the differing names no longer count, even though the flag asks for them.
    b.SetStreamVersion(2);
    EXPECT_TRUE(a.SameConditions(&b, false));
    // A second condition makes the two differ even when names are ignored.
    b.AddCondition(nullptr, fb, "1", Variant(1), foEqual);
    EXPECT_FALSE(a.SameConditions(&b, true));

    // Equal conditions are not assigned again: no change notice.
    TestCriteria c;
    c.SetStreamVersion(3);
    TestField* fc = c.AddField(1, "Alpha");
    // This equals the condition in a, link name included, so the assignment below finds nothing to
    // do.
    c.AddCondition(nullptr, fc, "1", Variant(1), foEqual);
    const int changes = c.changes;
    c.AssignConditions(&a, false);
    EXPECT_EQ(c.changes, changes);
}

// Seven settings are moved away from their defaults; the reset must bring them all back with one
// notice.
TEST(FilterCriteria, ResetSettings) {
    TestCriteria criteria;
    criteria.SetOptions(fcoSoftCompare);
    criteria.SetPercentWildcard('*');
    criteria.SetUnderscoreWildcard('?');
    criteria.SetLikeAllowed(false);
    criteria.SetExpandBetween(true);
    criteria.SetExpandInList(true);
    criteria.SetExpandNotLike(true);
    const int changes = criteria.changes;
    criteria.ResetSettings();
    EXPECT_EQ(criteria.changes, changes + 1);
    EXPECT_EQ(criteria.Options(), 0u);
    EXPECT_EQ(criteria.PercentWildcard(), '%');
    EXPECT_EQ(criteria.UnderscoreWildcard(), '_');
    EXPECT_TRUE(criteria.LikeAllowed());
    EXPECT_FALSE(criteria.ExpandBetween());
    EXPECT_FALSE(criteria.ExpandInList());
    EXPECT_FALSE(criteria.ExpandNotLike());
}
