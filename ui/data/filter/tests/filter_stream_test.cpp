// The binary form of filter criteria: hand-built streams of versions 1, 2
// and 3, the written bytes, link resolution, damaged streams (every prefix
// and every single-byte change of a valid stream) and the wrapped form.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/streams.h"
#include "ui/data/filter/tests/test_criteria.h"
#include "ui/data/values/variants.h"

using namespace data;
using namespace data::test;
using platform::Variant;

namespace {

// Little-endian bytes written by hand.
class Bytes {
public:
    // Keeps the low eight bits, so 0 to 255 each give one byte. Like the other writers it returns
    // the object, which lets a stream be spelled as one chain in byte order.
    Bytes& U8(int v) {
        data_ += static_cast<char>(v);
        return *this;
    }
    Bytes& I32(std::int32_t v) {
        // The shift runs on the unsigned value, so negative numbers come out in two's complement:
        // -2 gives FE FF FF FF.
        for (int i = 0; i < 4; ++i) data_ += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    // Adds the bytes without a length. It serves the format markers and the short strings whose
    // one-byte length was written just before.
    Bytes& Raw(const std::string& s) {
        data_ += s;
        return *this;
    }
    // A 32-bit length and the bytes.
    Bytes& Str(const std::string& s) { return I32(static_cast<std::int32_t>(s.size())).Raw(s); }
    // A 32-bit count and UTF-16 units (ASCII only here).
    Bytes& WStr(const std::string& s) {
        // The count is in units, not bytes: "Smith" is written as 5 followed by ten bytes.
        I32(static_cast<std::int32_t>(s.size()));
        for (char c : s) U8(c).U8(0);
        return *this;
    }
    const std::string& Data() const { return data_; }

private:
    std::string data_;
};

// Version 0 leaves the choice to the criteria, which then use their StreamVersion.
std::string Written(TcxFilterCriteria& criteria, int version = 0) {
    platform::TStringStream stream;
    criteria.WriteBinary(stream, version);
    return stream.DataString();
}

// Lets the exceptions of ReadBinary through, as the tests for refused streams catch them.
void Read(TcxFilterCriteria& criteria, const std::string& bytes) {
    platform::TStringStream stream(bytes);
    criteria.ReadBinary(stream);
}

// Gives each test fresh criteria with three fields of two records. The third field has no name,
// which matters for link resolution: it can be found by its identifier alone.
class FilterStream : public ::testing::Test {
protected:
    FilterStream() { AddFields(criteria); }
    // Static, so that a test can give the same fields to a second criteria object. Streams read
    // there find the same identifiers, but the links point to that object's own fields.
    static void AddFields(TestCriteria& c) {
        c.AddField(1, "Name", {}, {Variant("Smith"), Variant("Jones")});
        c.AddField(2, "Age", {}, {Variant(40), Variant(5)});
        c.AddField(3, "", "Third", {Variant::Null(), Variant(1)});  // a field without a name
    }
    // Takes a position from 0, while identifiers count from 1: Field(0) is the field with
    // identifier 1. The criteria keep ownership.
    TestField* Field(int index) { return criteria.fields[static_cast<std::size_t>(index)].get(); }

    TestCriteria criteria;
};

// Or (Name = 'Smith', And (Age > 10)) in versions 2 and 3.
std::string Version2Stream() {
    // -1 marks version 2; the root operator and the number of children follow. A child starts with
    // its kind, 0 for a condition and 1 for a group, and a group nests an operator and a count in
    // the same way. A condition holds the marker, operator code, caption, field identifier and a
    // typed value: 6, a length of 5 and the letters for "Smith", 2 and 10 for the number 10.
    return Bytes()
        .I32(-1)
        .U8(1)  // Or
        .I32(2)
        .U8(0).Raw("DXAFMT").U8(0).Str("Smith").I32(1).U8(6).U8(5).Raw("Smith")
        .U8(1).U8(0).I32(1)
        .U8(0).Raw("DXAFMT").U8(4).Str("10").I32(2).U8(2).U8(10)
        .Data();
}

std::string Version3Stream() {
    // Differs from version 2 in two places only: the first number is -2, and every condition
    // carries the name of its field after the identifier.
    return Bytes()
        .I32(-2)
        .U8(1)
        .I32(2)
        .U8(0).Raw("DXAFMT").U8(0).Str("Smith").I32(1).Str("Name").U8(6).U8(5).Raw("Smith")
        .U8(1).U8(0).I32(1)
        .U8(0).Raw("DXAFMT").U8(4).Str("10").I32(2).Str("Age").U8(2).U8(10)
        .Data();
}


// Compares whole streams with the hand-built ones, so any change of order, width or type byte
// shows up. The version written is the one asked for, but limited by StreamVersion, and
// WrittenVersion() reports what was really used.
TEST_F(FilterStream, WritesVersions2And3ByteForByte) {
    criteria.LockChanges();
    criteria.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
    criteria.AddCondition(nullptr, Field(0), "Smith", Variant("Smith"), foEqual);
    TcxFilterCriteriaItemList* group = criteria.TopGroup()->AddGroup(TcxFilterGroupOperator::And);
    criteria.AddCondition(group, Field(1), "10", Variant(10), foGreater);
    criteria.UnlockChanges();
    EXPECT_EQ(Written(criteria), Version2Stream());
    EXPECT_EQ(criteria.WrittenVersion(), 2);
    EXPECT_EQ(Written(criteria, 3), Version2Stream());  // never above StreamVersion
    criteria.SetStreamVersion(3);
    EXPECT_EQ(Written(criteria), Version3Stream());
    EXPECT_EQ(criteria.WrittenVersion(), 3);
    // Asking for a lower version works for that one call and does not lower StreamVersion, which
    // StoreToStream below confirms by writing version 3 again.
    EXPECT_EQ(Written(criteria, 2), Version2Stream());
    EXPECT_EQ(criteria.WrittenVersion(), 2);
    platform::TStringStream stored;
    criteria.StoreToStream(stored);
    EXPECT_EQ(stored.DataString(), Version3Stream());
    // An empty filter.
    TestCriteria empty;
    // Nine bytes: the version mark, the root operator And and a count of zero.
    EXPECT_EQ(Written(empty), Bytes().I32(-1).U8(0).I32(0).Data());
}

TEST_F(FilterStream, ReadsVersions1To3) {
    // Version 1 has no mark of its own: the first number is already the count of root conditions,
    // and the root operator is taken as And. The second condition goes straight from its kind byte
    // to the operator code, so a reader must cope with both forms within one stream.
    const std::string version1 = Bytes()
                                     .I32(2)
                                     .U8(0).Raw("DXAFMT").U8(0).Str("Smith").I32(1).U8(6).U8(5).Raw("Smith")
                                     .U8(0).U8(4).Str("10").I32(2).U8(2).U8(10)  // no format marker
                                     .Data();
    struct Case {
        const char* name;
        std::string bytes;
        int version;
        const char* expression;
    };
    // The first number decides the version: -1 means 2, -2 means 3, and other values are a version
    // 1 count. A negative count such as -5 reads as an empty filter and raises no error.
    const Case cases[] = {
        {"version 1: two root children, no root operator", version1, 1, "(Name = 'Smith') AND (Age > 10)"},
        {"version 2", Version2Stream(), 2, "(Name = 'Smith') OR ((Age > 10))"},
        {"version 3", Version3Stream(), 3, "(Name = 'Smith') OR ((Age > 10))"},
        {"version 1 with a negative count", Bytes().I32(-5).Data(), 1, ""},
    };
    for (const Case& c : cases) {
        TestCriteria target;
        AddFields(target);
        // The old condition must be gone afterwards, which shows that reading replaces the content
        // and does not add to it.
        target.AddCondition(nullptr, target.fields[0].get(), "old", Variant("old"), foEqual);
        const int changes = target.changes;
        Read(target, c.bytes);
        EXPECT_EQ(target.ReadVersion(), c.version) << c.name;
        EXPECT_EQ(target.ExpressionText(), c.expression) << c.name;
        // However many conditions a stream brings, listeners hear of one change.
        EXPECT_EQ(target.changes, changes + 1) << c.name;
    }
    // The values and captions came back as written.
    Read(criteria, Version3Stream());
    auto* first = static_cast<TcxFilterCriteriaItem*>(criteria.TopGroup()->ItemAt(0));
    EXPECT_EQ(first->ValueCaption(), "Smith");
    EXPECT_EQ(first->ConditionValue().VarType(), platform::varString);
    EXPECT_EQ(first->Link(), Field(0));
    EXPECT_TRUE(criteria.EvaluateRecord(0));
    EXPECT_FALSE(criteria.EvaluateRecord(1));
    // StreamVersion caps what is written, so it has to be 3 before the bytes can equal the version
    // 3 stream that was read.
    criteria.SetStreamVersion(3);
    EXPECT_EQ(Written(criteria), Version3Stream());
}

// With this marker the caption and the field name are UTF-16, while the value keeps the encoding
// of its own type byte. Identifier 9 belongs to no field, so the link can only come from "name",
// which finds "Name" regardless of case.
TEST_F(FilterStream, UnicodeConditionBodies) {
    const std::string bytes = Bytes()
                                  .I32(-2)
                                  .U8(0)
                                  .I32(1)
                                  .U8(0).Raw("DXUFMT").U8(0).WStr("Smith").I32(9).WStr("name").U8(6).U8(5).Raw("Smith")
                                  .Data();
    Read(criteria, bytes);
    ASSERT_EQ(criteria.TopGroup()->ItemTotal(), 1);
    auto* condition = static_cast<TcxFilterCriteriaItem*>(criteria.TopGroup()->ItemAt(0));
    EXPECT_EQ(condition->ValueCaption(), "Smith");
    EXPECT_EQ(condition->Link(), Field(0));
}

// A stored name is tried first and beats the identifier. If it is unknown, the identifier counts
// only for a field without a name: "Gone" with 3 finds the unnamed field, while "Gone" with 2 does
// not settle for Age. Without a stored name the identifier decides alone.
TEST_F(FilterStream, LinkResolution) {
    struct Case {
        const char* name;
        int version;
        // May be null only in rows of version 2, because the name is turned into a string for
        // version 3 alone.
        const char* linkName;
        int identifier;
        int expectedField;  // -1: the condition is dropped
    };
    const Case cases[] = {
        {"by name, whatever the identifier", 3, "NAME", 99, 0},
        {"unknown name, identifier of a field without a name", 3, "Gone", 3, 2},
        {"unknown name, identifier of a field with a name", 3, "Gone", 2, -1},
        {"no name stored, by identifier", 3, "", 2, 1},
        {"version 2, by identifier", 2, nullptr, 1, 0},
        {"unknown identifier", 2, nullptr, 42, -1},
    };
    for (const Case& c : cases) {
        Bytes bytes;
        bytes.I32(c.version == 3 ? -2 : -1).U8(0).I32(1).U8(0).Raw("DXAFMT").U8(0).Str("").I32(c.identifier);
        if (c.version == 3) bytes.Str(c.linkName);
        bytes.U8(4).I32(7);
        TestCriteria target;
        AddFields(target);
        Read(target, bytes.Data());
        if (c.expectedField < 0) {
            // An unresolved link is no error: the read succeeds and simply leaves the condition
            // out.
            EXPECT_TRUE(target.Empty()) << c.name;
        } else {
            ASSERT_EQ(target.TopGroup()->ItemTotal(), 1) << c.name;
            EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(target.TopGroup()->ItemAt(0))->Link(),
                      target.fields[static_cast<std::size_t>(c.expectedField)].get())
                << c.name;
        }
    }
}

TEST_F(FilterStream, ConditionsOfMissingLinksAndEmptyGroupsAreDropped) {
    // And (Or (unknown), Or (), Age = 7, NotOr (unknown, Name = 'x')).
    const std::string bytes = Bytes()
                                  .I32(-1)
                                  .U8(0)
                                  .I32(4)
                                  .U8(1).U8(1).I32(1)
                                  .U8(0).Raw("DXAFMT").U8(0).Str("").I32(42).U8(4).I32(1)
                                  .U8(1).U8(1).I32(0)
                                  .U8(0).Raw("DXAFMT").U8(0).Str("7").I32(2).U8(2).U8(7)
                                  .U8(7).U8(3).I32(2)  // any kind byte other than 0 is a group
                                  .U8(0).Raw("DXAFMT").U8(0).Str("").I32(42).U8(4).I32(1)
                                  .U8(0).Raw("DXAFMT").U8(0).Str("x").I32(1).U8(6).U8(1).Raw("x")
                                  .Data();
    Read(criteria, bytes);
    EXPECT_EQ(criteria.ExpressionText(), "(Age = 7) AND (NOT ((Name = 'x')))");
}

TEST_F(FilterStream, ABlankConditionGetsItsCaptionAndKeepsAnEmptyValue) {
    // Type byte 0 is Null and 13 is an empty value, and the two must not be merged. Null gets the
    // caption "blank" in place of the missing one and shows as NULL, while the empty value leaves
    // nothing after the equals sign.
    const std::string bytes = Bytes()
                                  .I32(-1).U8(0).I32(2)
                                  .U8(0).Raw("DXAFMT").U8(1).Str("").I32(1).U8(0)    // Name <> Null
                                  .U8(0).Raw("DXAFMT").U8(0).Str("").I32(2).U8(13)   // Age = empty
                                  .Data();
    Read(criteria, bytes);
    auto* notNull = static_cast<TcxFilterCriteriaItem*>(criteria.TopGroup()->ItemAt(0));
    auto* empty = static_cast<TcxFilterCriteriaItem*>(criteria.TopGroup()->ItemAt(1));
    EXPECT_EQ(notNull->ValueCaption(), "blank");
    EXPECT_TRUE(notNull->ConditionValue().IsNull());
    EXPECT_TRUE(empty->ConditionValue().IsEmpty());
    EXPECT_EQ(criteria.ExpressionText(), "(Name <> NULL) AND (Age =)");
}

TEST_F(FilterStream, Version2RoundTripLosesOnlyLinkNames) {
    // The formats and the clock are fixed because the expression texts are compared: numbers and
    // dates depend on the locale, and foThisWeek depends on today.
    const platform::TFormatSettingsGuard formats(platform::DefaultFormatSettings());
    platform::TFixedClock clock(platform::EncodeDate(2025, 3, 12));
    criteria.SetStreamVersion(3);
    criteria.SetOptions(fcoCaseInsensitive);
    criteria.LockChanges();
    criteria.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::NotOr);
    // Mixes a byte string with a UTF-16 string in one list, so both string forms go through the
    // stream.
    criteria.AddCondition(nullptr, Field(0), "A;B", Variant::ArrayOf({Variant("A"), Variant(std::u16string(u"B"))}), foInList);
    TcxFilterCriteriaItemList* group = criteria.TopGroup()->AddGroup(TcxFilterGroupOperator::NotAnd);
    // 1.5 needs a floating-point type and 2 to the power of 40 does not fit in 32 bits, so a value
    // narrowed on the way would change the text and the bytes.
    criteria.AddCondition(group, Field(1), "1;2", cxVarPair(Variant(1.5), Variant(int64_t{1} << 40)), foBetween);
    criteria.AddCondition(group, Field(2), "", Variant::Null(), foNotLike);
    criteria.AddCondition(group, Field(1), "", Variant::Null(), foThisWeek);
    criteria.UnlockChanges();
    TestCriteria copy;
    AddFields(copy);
    Read(copy, Written(criteria, 2));
    EXPECT_TRUE(copy.SameConditions(&criteria, true));
    EXPECT_EQ(copy.ExpressionText(), criteria.ExpressionText());
    // Comparing bytes as well catches a changed value type that looks the same in the expression
    // text.
    EXPECT_EQ(Written(copy, 2), Written(criteria, 2));
}

// The rule under test: a read either succeeds and leaves a usable filter, or raises EReadError and
// leaves conditions, version, change count and lock as they were. One target object serves all
// attempts, so a leftover from one would spoil the next.
TEST_F(FilterStream, DamagedStreamsLeaveTheCriteriaAsTheyWere) {
    // A version-3 stream with groups, every kind of value and a Unicode body.
    const std::string valid =
        Bytes()
            .I32(-2)
            .U8(1)
            .I32(3)
            .U8(0).Raw("DXAFMT").U8(0).Str("Smith").I32(1).Str("Name").U8(12).I32(5).Raw("Smith")
            .U8(1).U8(2).I32(2)
            .U8(0).Raw("DXAFMT").U8(8).Str("1;9").I32(2).Str("Age").U8(1).U8(2).U8(2).U8(2).U8(1).U8(4).I32(9)
            .U8(0).Raw("DXUFMT").U8(10).WStr("x").I32(3).WStr("").U8(1).U8(2).U8(2).U8(18).I32(1).U8('x').U8(0).U8(13)
            .U8(0).Raw("DXAFMT").U8(13).Str("").I32(2).Str("Age").U8(0)
            .Data();
    TestCriteria probe;
    AddFields(probe);
    probe.SetStreamVersion(3);
    Read(probe, valid);
    // Proves that the undamaged stream is accepted whole. Otherwise the refusals below could come
    // from a fault in the stream itself and would say nothing about the damage.
    ASSERT_EQ(probe.TopGroup()->ItemTotal(), 3);

    TestCriteria target;
    AddFields(target);
    target.SetStreamVersion(3);
    target.AddCondition(nullptr, target.fields[1].get(), "5", Variant(5), foLess);
    // The starting state comes from a version 3 stream, replacing the condition just added. Its
    // written form is version 3 too, so reading it back after an accepted attempt restores
    // ReadVersion() along with the conditions.
    Read(target, Bytes().I32(-2).U8(3).I32(1).U8(0).Raw("DXAFMT").U8(2).Str("5").I32(2).Str("Age").U8(2).U8(5).Data());
    const std::string before = Written(target);
    const int readVersion = target.ReadVersion();
    const int changes = target.changes;

    int accepted = 0, refused = 0;
    // Sorts a read into accepted or refused and checks the promise of each outcome. An exception
    // other than EReadError is not caught here and ends the test.
    const auto attempt = [&](const std::string& bytes) {
        try {
            Read(target, bytes);
        } catch (const platform::EReadError& e) {
            ++refused;
            const std::string message = e.Message();
            EXPECT_TRUE(message == "Stream read error" || message == "Invalid stream format") << message;
            EXPECT_EQ(Written(target), before);
            EXPECT_EQ(target.ReadVersion(), readVersion);
            EXPECT_EQ(target.changes, changes);
            // Reading must release its lock on the error path too; a lock left behind would hold
            // back later changes.
            EXPECT_EQ(target.LockCount(), 0);
            EXPECT_FALSE(target.ChangePending());
            return;
        }
        ++accepted;
        // Whatever was read can be used.
        (void)Written(target);
        // A changed byte may yield a value that does not suit its operator or field, so showing or
        // evaluating it may raise a library exception. Writing stands outside the try and must
        // succeed for whatever was accepted.
        try {
            (void)target.CaptionText();
            (void)target.ExpressionText();
            (void)target.EvaluateRecord(0);
        } catch (const platform::Exception&) {
        }
        // Back to the state the next attempt starts from.
        Read(target, before);
        // The accepted read and the restoring read were both counted as changes. Putting the
        // counter back keeps the comparison in the refused branch valid.
        target.changes = changes;
    };
    // Runs from the empty stream up to one byte short of the whole. Together with the 255 other
    // values for each byte below, this makes 256 attempts per byte of the stream.
    for (std::size_t length = 0; length < valid.size(); ++length) attempt(valid.substr(0, length));
    for (std::size_t at = 0; at < valid.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            if (static_cast<unsigned char>(valid[at]) == value) continue;
            std::string damaged = valid;
            damaged[at] = static_cast<char>(value);
            attempt(damaged);
        }
    }
    // The prefixes alone can give no more refusals than the stream has bytes, so a higher number
    // shows that changed bytes were refused as well. The second check makes sure that the branch
    // for accepted streams ran too.
    EXPECT_GT(refused, static_cast<int>(valid.size()));
    EXPECT_GT(accepted, 0);
}

TEST_F(FilterStream, DeepNestingIsRefused) {
    // Builds a chain of groups below the root, each holding only the next one, with a condition at
    // the bottom. That condition is needed: without it the groups would be dropped as empty and
    // the success case would prove nothing.
    const auto nested = [](int depth) {
        Bytes bytes;
        bytes.I32(-1).U8(0).I32(1);
        for (int i = 0; i < depth; ++i) bytes.U8(1).U8(0).I32(1);
        bytes.U8(0).Raw("DXAFMT").U8(0).Str("").I32(1).U8(4).I32(1);
        return bytes.Data();
    };
    // 64 groups below the root is the deepest nesting accepted; the root itself does not count.
    Read(criteria, nested(64));
    EXPECT_FALSE(criteria.Empty());
    // A refused read keeps the previous content, so the filter must be emptied first for the final
    // check to mean that nothing of the second stream got in.
    criteria.RemoveAll();
    try {
        Read(criteria, nested(65));
        FAIL() << "65 nested groups were read";
    } catch (const platform::EReadError& e) {
        EXPECT_EQ(e.Message(), "Invalid stream format");
    }
    EXPECT_TRUE(criteria.Empty());
}

TEST_F(FilterStream, CodesAndOperatorsOutOfRangeAreRefused) {
    const std::string badCode = Bytes().I32(-1).U8(0).I32(1).U8(0).Raw("DXAFMT").U8(34).Str("").I32(1).U8(0).Data();
    // NotOr is 3, and 4 is already refused as a group operator.
    const std::string badOperator = Bytes().I32(-1).U8(4).I32(0).Data();
    // The first -1 is the version mark and the second the root count. Version 1 reads a negative
    // count as an empty filter, but from version 2 on it is an error.
    const std::string negativeCount = Bytes().I32(-1).U8(0).I32(-1).Data();
    for (const std::string& bytes : {badCode, badOperator, negativeCount}) {
        try {
            Read(criteria, bytes);
            ADD_FAILURE() << "read";
        } catch (const platform::EReadError& e) {
            EXPECT_EQ(e.Message(), "Invalid stream format");
        }
    }
    // A count larger than the bytes left is refused before anything is made.
    try {
        // Claims 2147483647 children with no byte left. The message is the one for a stream that
        // ends too early, not the one for a bad format.
        Read(criteria, Bytes().I32(-1).U8(0).I32(0x7FFFFFFF).Data());
        ADD_FAILURE() << "read";
    } catch (const platform::EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
    }
}

// An operator of one value read with a list of values: refused while
// reading, not later when the condition is shown.
TEST_F(FilterStream, ListsForOperatorsOfOneValueAreRefused) {
    // Only the operator code varies. The list is type byte 1, its length written as a value of its
    // own (2, 2), then each item with its type: 1 as a small integer, 9 as a 32-bit one.
    const auto condition = [](int code) {
        return Bytes().I32(-2).U8(0).I32(1)
            .U8(0).Raw("DXAFMT").U8(code).Str("1;9").I32(2).Str("Age")
            .U8(1).U8(2).U8(2).U8(2).U8(1).U8(4).I32(9)  // the list (1, 9)
            .Data();
    };
    for (int code : {foLess, foLessEqual, foGreater, foGreaterEqual, foLike, foNotLike}) {
        SCOPED_TRACE(code);
        try {
            Read(criteria, condition(code));
            ADD_FAILURE() << "read";
        } catch (const platform::EReadError& e) {
            EXPECT_EQ(e.Message(), "Invalid stream format");
        }
        // Holds after each code because a refused read adds nothing, so every pass starts from an
        // empty filter.
        EXPECT_TRUE(criteria.Empty());
    }
    // The same bytes are accepted for operators that take several values, which shows that the
    // refusals above are due to the operator and not to the way the list is written.
    for (int code : {foBetween, foNotBetween, foInList, foNotInList}) {
        SCOPED_TRACE(code);
        Read(criteria, condition(code));
        EXPECT_FALSE(criteria.Empty());
        EXPECT_FALSE(criteria.ExpressionText().empty());
        criteria.RemoveAll();
    }
}

// A list whose value is itself a list (found by fuzzing: showing it raised a
// cast error from the expression text) is refused while reading.
TEST_F(FilterStream, AListInsideAListIsRefused) {
    // The length is passed because the data contains zero bytes; without it the string would end
    // at the first one.
    const std::string found(
        "\xfe\xff\xff\xff\x00\x01\x00\x00\x00\x00\x00\x03\x00\x00\x00\x31\x5b\x39\xf9\xff\xff\xff\x03\x00\x00\x00\x41\x67\x65\x01\x02\x02\x12\x03\x00\x00\x00\x00\x00\x00\x41\x67\x65\x01\x02\x02\x12\x03\x00\x00\x00\x2d\x04\x09\x00\x03\x00\x00\x00\x00\x00\x00\x41\x67"
        "\x65\x01\x02\x02\x12\x03\x00\x00\x00\x2d\x04\x09\x00\x00\x00\x00\x00\x3a\x3a\x00\x60",
        85);
    try {
        Read(criteria, found);
        ADD_FAILURE() << "read";
    } catch (const platform::EReadError& e) {
        EXPECT_EQ(e.Message(), "Invalid stream format");
    }
    // The filter is still the one from before the refused read, so its text can be built.
    EXPECT_NO_THROW(criteria.ExpressionText());
}

// The wrapped form carries settings that the binary form lacks a place for, such as options,
// wildcards and the list limit, next to the conditions.
TEST_F(FilterStream, WrappedForm) {
    criteria.SetStreamVersion(3);
    criteria.SetOptions(fcoCaseInsensitive | fcoSoftNull);
    criteria.SetPercentWildcard('*');
    criteria.SetMaxValueListCount(12);
    criteria.AddCondition(nullptr, Field(0), "S*", Variant("S*"), foLike);
    platform::TStringStream wrapped;
    criteria.WriteWrapped(wrapped);
    // The flag may be set only while the wrapper is being written; here it must be off again.
    EXPECT_FALSE(criteria.InWrapperSave());
    // The binary property carries exactly the binary form.
    EXPECT_NE(wrapped.DataString().find(Written(criteria)), std::string::npos);
    EXPECT_NE(wrapped.DataString().find("Criteria"), std::string::npos);

    TestCriteria copy;
    AddFields(copy);
    copy.SetStreamVersion(3);
    platform::TStringStream source(wrapped.DataString());
    copy.ReadWrapped(source);
    EXPECT_EQ(copy.Options(), fcoCaseInsensitive | fcoSoftNull);
    EXPECT_EQ(copy.PercentWildcard(), '*');
    // This wildcard was not changed, so it has its default after reading.
    EXPECT_EQ(copy.UnderscoreWildcard(), '_');
    EXPECT_EQ(copy.MaxValueListCount(), 12);
    EXPECT_TRUE(copy.SameConditions(&criteria, false));
    // Several properties and the conditions were read, yet they are reported as a single change.
    EXPECT_EQ(copy.changes, 1);
    // Depends on the restored wildcard: "S*" accepts "Smith" only while '*' stands for any run of
    // characters.
    EXPECT_TRUE(copy.EvaluateRecord(0));

    // An empty filter stores "Criteria" only inside the wrapper.
    TestCriteria empty;
    // Outside a wrapper an empty filter with the root operator And has nothing worth storing.
    // Inside one the property is written all the same, as the next check shows.
    EXPECT_FALSE(empty.CriteriaStored());
    platform::TStringStream emptyWrapped;
    empty.WriteWrapped(emptyWrapped);
    EXPECT_NE(emptyWrapped.DataString().find("Criteria"), std::string::npos);
    // A root operator other than And is content in itself, so the filter counts as stored although
    // it has no conditions.
    empty.TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
    EXPECT_TRUE(empty.CriteriaStored());
}

}  // namespace
