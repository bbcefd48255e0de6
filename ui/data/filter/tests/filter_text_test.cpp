// The filter text and the caption of criteria, exact to the character.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/formatsettings.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/data/filter/tests/test_criteria.h"
#include "ui/data/values/variants.h"

using namespace data;
using namespace data::test;
using platform::Variant;

namespace {

// Criteria over a few fields, with the fixed Russian formats (dd.MM.yyyy).
class FilterText : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so formats_ is in place before criteria is
    // built and is destroyed after it. The decimal commas and day-first dates expected below
    // depend on these formats. GoogleTest builds a new fixture for each test, so options set on
    // criteria in one test don't reach the next.
    FilterText() : formats_(platform::DefaultFormatSettings()) {
        name = criteria.AddField(1, "Name", "Customer");
        age = criteria.AddField(2, "Age", "Age in years");
        // With no third argument the captions fall back to the field name, which is why Id and
        // Note read the same in both texts.
        id = criteria.AddField(3, "Id");
        note = criteria.AddField(4, "Note");
        born = criteria.AddField(5, "Born", "Birthday");
        // One field whose name holds two names split by a semicolon. ExpandedTexts gives it array
        // values, and each element is compared with the name at the same position.
        key = criteria.AddField(6, "Code; Kind");
        flag = criteria.AddField(7, "Flag");
    }
    // A null group puts the condition into the top group. The caption is the display text that
    // CaptionText uses for the value, while ExpressionText works from the value itself, so both
    // must be passed to get matching texts.
    TcxFilterCriteriaItem* Add(TestField* field, TcxFilterOperatorCode code, const Variant& value,
                               const std::string& caption = {}, TcxFilterCriteriaItemList* group = nullptr) {
        return criteria.AddCondition(group, field, caption, value, code);
    }

    platform::TFormatSettingsGuard formats_;
    TestCriteria criteria;
    TestField *name, *age, *id, *note, *born, *key, *flag;
};


TEST_F(FilterText, EmptyCriteria) {
    EXPECT_EQ(criteria.ExpressionText(), "");
    EXPECT_EQ(criteria.CaptionText(), "");
    // The group operator only joins conditions, so without conditions even OR must leave no stray
    // word in the text.
    criteria.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
    EXPECT_EQ(criteria.ExpressionText(), "");
}

TEST_F(FilterText, QuotedStringsAndBetween) {
    criteria.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
    Add(name, foEqual, Variant("O'Brien"), "O'Brien");
    // The caption of a range is one string split at the semicolon: "10;20" gives "between 10 and
    // 20".
    Add(age, foBetween, cxVarPair(Variant(10), Variant(20)), "10;20");
    EXPECT_EQ(criteria.ExpressionText(), "(Name = 'O''Brien') OR (Age BETWEEN 10 AND 20)");
    EXPECT_EQ(criteria.CaptionText(), "(Customer = O'Brien) or (Age in years between 10 and 20)");
    // The expanded range gets its own pair of parentheses, which keeps its AND together inside the
    // surrounding OR.
    criteria.SetExpandBetween(true);
    EXPECT_EQ(criteria.ExpressionText(), "(Name = 'O''Brien') OR ((Age >= 10) AND (Age <= 20))");
    // The caption is never expanded.
    EXPECT_EQ(criteria.CaptionText(), "(Customer = O'Brien) or (Age in years between 10 and 20)");
}

TEST_F(FilterText, NegatedGroups) {
    // A negated group wraps its whole content in NOT ( ), even around a single condition, hence
    // the double parentheses in "NOT ((Id IN (1, 2)))".
    criteria.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::NotAnd);
    Add(id, foInList, Variant::ArrayOf({Variant(1), Variant(2)}), "1;2");
    EXPECT_EQ(criteria.ExpressionText(), "NOT ((Id IN (1, 2)))");
    EXPECT_EQ(criteria.CaptionText(), "not ((Id in (1, 2)))");
    // The nested group follows the Id condition and is joined to it by the AND of the top group,
    // while its own operator supplies the inner NOT and OR.
    TcxFilterCriteriaItemList* group = criteria.TopGroup()->AddGroup(TcxFilterGroupOperator::NotOr);
    Add(age, foGreater, Variant(3), "3", group);
    Add(age, foLessEqual, Variant(-1.5), "-1,5", group);
    EXPECT_EQ(criteria.ExpressionText(), "NOT ((Id IN (1, 2)) AND (NOT ((Age > 3) OR (Age <= -1,5))))");
    EXPECT_EQ(criteria.CaptionText(),
              "not ((Id in (1, 2)) and (not ((Age in years > 3) or (Age in years <= -1,5))))");
}

TEST_F(FilterText, NullConditions) {
    // No caption is passed, so the word "blank" comes from the null value. With operator
    // descriptions on, operator and value merge into "is blank" or "is not blank".
    TcxFilterCriteriaItem* isNull = Add(note, foEqual, Variant::Null());
    Add(note, foNotEqual, Variant::Null());
    EXPECT_EQ(criteria.ExpressionText(), "(Note = NULL) AND (Note <> NULL)");
    EXPECT_EQ(criteria.CaptionText(), "(Note = blank) and (Note <> blank)");
    criteria.SetOptions(fcoShowOperatorDescription);
    EXPECT_EQ(criteria.CaptionText(), "(Note is blank) and (Note is not blank)");
    // A caption set on a null condition must not replace "blank" in the described text.
    isNull->SetValueCaption("nothing");
    EXPECT_EQ(criteria.CaptionText(), "(Note is blank) and (Note is not blank)");
}

TEST_F(FilterText, OperatorDescriptions) {
    struct Case {
        TcxFilterOperatorCode code;
        Variant value;
        // Split at semicolons for ranges and lists. The parts of a range are trimmed, so " 1 ; 9 "
        // reads "between 1 and 9", and a missing second part stays empty, so "1" reads "between 1
        // and ".
        const char* valueCaption;
        const char* expression;
        const char* symbols;
        const char* descriptions;
    };
    // For LIKE the described wording depends on where the wildcards stand: "%abc%" contains,
    // "abc%" begins with, "%abc" ends with, and the wildcards are dropped from the value. With a
    // wildcard inside ("a%c") or none at all ("abc") the wording stays "like" or "not like" and
    // the pattern is shown whole.
    const Case cases[] = {
        {foEqual, Variant(5), "5", "(Age = 5)", "(Age in years = 5)", "(Age in years equals 5)"},
        {foNotEqual, Variant(5), "5", "(Age <> 5)", "(Age in years <> 5)", "(Age in years does not equal 5)"},
        {foLess, Variant(5), "5", "(Age < 5)", "(Age in years < 5)", "(Age in years is less than 5)"},
        {foLessEqual, Variant(5), "5", "(Age <= 5)", "(Age in years <= 5)",
         "(Age in years is less than or equal to 5)"},
        {foGreater, Variant(5), "5", "(Age > 5)", "(Age in years > 5)", "(Age in years is greater than 5)"},
        {foGreaterEqual, Variant(5), "5", "(Age >= 5)", "(Age in years >= 5)",
         "(Age in years is greater than or equal to 5)"},
        {foLike, Variant("%abc%"), "%abc%", "(Age LIKE '%abc%')", "(Age in years LIKE %abc%)",
         "(Age in years contains abc)"},
        {foLike, Variant("abc%"), "abc%", "(Age LIKE 'abc%')", "(Age in years LIKE abc%)",
         "(Age in years begins with abc)"},
        {foLike, Variant("%abc"), "%abc", "(Age LIKE '%abc')", "(Age in years LIKE %abc)",
         "(Age in years ends with abc)"},
        {foLike, Variant("a%c"), "a%c", "(Age LIKE 'a%c')", "(Age in years LIKE a%c)", "(Age in years like a%c)"},
        {foNotLike, Variant("%abc%"), "%abc%", "(Age NOT LIKE '%abc%')", "(Age in years NOT LIKE %abc%)",
         "(Age in years does not contain abc)"},
        {foNotLike, Variant("abc%"), "abc%", "(Age NOT LIKE 'abc%')", "(Age in years NOT LIKE abc%)",
         "(Age in years does not begin with abc)"},
        {foNotLike, Variant("%abc"), "%abc", "(Age NOT LIKE '%abc')", "(Age in years NOT LIKE %abc)",
         "(Age in years does not end with abc)"},
        {foNotLike, Variant("abc"), "abc", "(Age NOT LIKE 'abc')", "(Age in years NOT LIKE abc)",
         "(Age in years not like abc)"},
        {foBetween, cxVarPair(Variant(1), Variant(9)), " 1 ; 9 ", "(Age BETWEEN 1 AND 9)",
         "(Age in years between 1 and 9)", "(Age in years between 1 and 9)"},
        {foBetween, cxVarPair(Variant(1), Variant(9)), "1", "(Age BETWEEN 1 AND 9)", "(Age in years between 1 and )",
         "(Age in years between 1 and )"},
        {foNotBetween, cxVarPair(Variant(1), Variant(9)), "1;9", "(Age NOT BETWEEN 1 AND 9)",
         "(Age in years not between 1 and 9)", "(Age in years not between 1 and 9)"},
        {foInList, Variant::ArrayOf({Variant("a"), Variant("b'c")}), "a; b'c", "(Age IN ('a', 'b''c'))",
         "(Age in years in (a, b'c))", "(Age in years in (a, b'c))"},
        {foNotInList, Variant::ArrayOf({Variant(1)}), "1", "(Age NOT IN (1))", "(Age in years not in (1))",
         "(Age in years not in (1))"},
    };
    for (const Case& c : cases) {
        // The rows share one criteria object, and the previous row leaves its condition and the
        // description option behind, so both are reset first.
        criteria.RemoveAll();
        criteria.SetOptions(0);
        Add(age, c.code, c.value, c.valueCaption);
        EXPECT_EQ(criteria.ExpressionText(), c.expression);
        EXPECT_EQ(criteria.CaptionText(), c.symbols);
        criteria.SetOptions(fcoShowOperatorDescription);
        EXPECT_EQ(criteria.CaptionText(), c.descriptions);
        // Asked again with the option on, to show that descriptions touch the caption and never
        // the expression.
        EXPECT_EQ(criteria.ExpressionText(), c.expression);
    }
}

TEST_F(FilterText, LikeCaptionsUseTheCriteriaPercent) {
    criteria.SetPercentWildcard('*');
    criteria.SetOptions(fcoShowOperatorDescription);
    Add(name, foLike, Variant("ab*"), "ab*");
    EXPECT_EQ(criteria.CaptionText(), "(Customer begins with ab)");
    criteria.RemoveAll();
    // With '*' as the wildcard, '%' is an ordinary character, so no "begins with" is recognised.
    // The lower-case "like" also shows that RemoveAll keeps the options.
    Add(name, foLike, Variant("ab%"), "ab%");
    EXPECT_EQ(criteria.CaptionText(), "(Customer like ab%)");
}

TEST_F(FilterText, ValueKinds) {
    Add(flag, foEqual, Variant(true));
    Add(age, foEqual, Variant(2.5));
    // A UTF-16 string comes out in the same encoding as the expected literal, with its quote
    // doubled: Щ' becomes 'Щ'''.
    Add(name, foEqual, Variant(std::u16string(u"Щ'")));
    Add(born, foGreaterEqual, Variant::FromDate(platform::EncodeDate(2025, 3, 12)));
    // An empty Variant differs from Null: nothing is written after the operator, giving "(Age =)"
    // and not "= NULL".
    Add(age, foEqual, Variant());
    EXPECT_EQ(criteria.ExpressionText(),
              "(Flag = True) AND (Age = 2,5) AND (Name = 'Щ''') AND (Born >= '12.03.2025') AND (Age =)");
    // The date format changes only the date value; the decimal comma in 2,5 stays.
    criteria.SetDateFormatText("yyyy-mm-dd");
    EXPECT_EQ(criteria.ExpressionText(),
              "(Flag = True) AND (Age = 2,5) AND (Name = 'Щ''') AND (Born >= '2025-03-12') AND (Age =)");
}

TEST_F(FilterText, ExpandedTexts) {
    // Three values meet two names, so the third comparison is written with an empty name: "( =
    // 9)".
    Add(key, foEqual, Variant::ArrayOf({Variant(7), Variant("x"), Variant(9)}));
    EXPECT_EQ(criteria.ExpressionText(), "((Code = 7) AND (Kind = 'x') AND ( = 9))");
    criteria.RemoveAll();
    // Inequality negates the whole conjunction, since a compound key differs as soon as one part
    // does.
    Add(key, foNotEqual, cxVarPair(Variant(7), Variant("x")));
    EXPECT_EQ(criteria.ExpressionText(), "(NOT ((Code = 7) AND (Kind = 'x')))");

    criteria.RemoveAll();
    criteria.SetExpandInList(true);
    Add(id, foInList, Variant::ArrayOf({Variant(1), Variant(2), Variant(3)}), "1;2;3");
    // A pair serves as a two-element list. The exclusion becomes one NOT around the OR of its
    // values.
    Add(id, foNotInList, cxVarPair(Variant(4), Variant(5)), "4;5");
    EXPECT_EQ(criteria.ExpressionText(),
              "((Id = 1) OR (Id = 2) OR (Id = 3)) AND (NOT ((Id = 4) OR (Id = 5)))");
    EXPECT_EQ(criteria.CaptionText(), "(Id in (1, 2, 3)) and (Id not in (4, 5))");

    criteria.RemoveAll();
    criteria.SetExpandBetween(true);
    Add(age, foNotBetween, cxVarPair(Variant(1), Variant(2)), "1;2");
    Add(name, foNotLike, Variant("a%"), "a%");
    Add(name, foLike, Variant("a%"), "a%");
    EXPECT_EQ(criteria.ExpressionText(),
              "(NOT ((Age >= 1) AND (Age <= 2))) AND (Name NOT LIKE 'a%') AND (Name LIKE 'a%')");
    // Until this is set, NOT LIKE stays one operator. The expansion leaves plain LIKE alone, and
    // the space in "( NOT (" is part of the exact text.
    criteria.SetExpandNotLike(true);
    EXPECT_EQ(criteria.ExpressionText(),
              "(NOT ((Age >= 1) AND (Age <= 2))) AND ( NOT (Name LIKE 'a%')) AND (Name LIKE 'a%')");
}

TEST_F(FilterText, DateOperators) {
    const platform::TLocaleSettingsGuard locale(platform::DefaultFormatSettings());
    // Noon on 12 March 2025. The half day shows that the bounds are cut to whole days: today runs
    // from 12.03 up to, but excluding, 13.03.
    platform::TFixedClock clock(platform::EncodeDate(2025, 3, 12) + 0.5);
    Add(born, foToday, Variant::Null(), "today");
    EXPECT_EQ(criteria.ExpressionText(), "((Born >= '12.03.2025') AND (Born < '13.03.2025'))");
    EXPECT_EQ(criteria.CaptionText(), "(Birthday is today)");
    criteria.SetOptions(fcoShowOperatorDescription);
    EXPECT_EQ(criteria.CaptionText(), "(Birthday is today)");
    criteria.RemoveAll();
    criteria.SetOptions(0);
    // Past ends where today starts and future begins with tomorrow, so neither covers the current
    // day.
    Add(born, foInPast, Variant::Null());
    Add(born, foInFuture, Variant::Null());
    EXPECT_EQ(criteria.ExpressionText(), "((Born < '12.03.2025')) AND ((Born >= '13.03.2025'))");
    EXPECT_EQ(criteria.CaptionText(), "(Birthday is past) and (Birthday is future)");
    criteria.SetDateFormatText("yyyy-mm-dd");
    EXPECT_EQ(criteria.ExpressionText(), "((Born < '2025-03-12')) AND ((Born >= '2025-03-13'))");
}

TEST_F(FilterText, ReplacedCaptionTextsChangeCaptionsOnly) {
    criteria.SetOptions(fcoShowOperatorDescription);
    criteria.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
    Add(age, foEqual, Variant(5), "5");
    Add(age, foEqual, Variant(6), "6");
    // The lambda tells texts apart by the address of the resource object, not by its wording, and
    // returns the built-in text for the rest.
    cxSetResourceStringResolver([](const foundation::TResString& resString) -> std::string {
        if (&resString == &cxSFilterOperatorEqual) return "равно";
        if (&resString == &cxSFilterOrCaption) return "или";
        return resString.Text;
    });
    // Both texts are taken while the resolver is installed and checked after it is removed, so the
    // replacement doesn't outlive the two calls.
    const std::string caption = criteria.CaptionText();
    const std::string expression = criteria.ExpressionText();
    cxSetResourceStringResolver(nullptr);
    EXPECT_EQ(caption, "(Age in years равно 5) или (Age in years равно 6)");
    EXPECT_EQ(expression, "(Age = 5) OR (Age = 6)");
}

}  // namespace
