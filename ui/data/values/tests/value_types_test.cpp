// Value types: names and the registry, each type's variant, order and
// stream form through a value area, and the faults they must not have (a
// Float stream value overflowing its area, NaN breaking the order, locale
// decimals in streams, variants taken as objects).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/bcd.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/streams.h"
#include "ui/data/values/value_types.h"
#include "ui/data/values/variants.h"
#include "ui/foundation/core/dx_stream.h"

namespace data {
namespace {

using platform::Variant;
using Bytes = std::vector<unsigned char>;

// A value area with guard bytes after it; releases what it holds.
class Area {
public:
    // Zero bytes mean "nothing held yet": a fresh String area reads back as null and a fresh
    // object area owns nothing, so the first store has no old value to free. The 16 bytes past
    // StoredSize() are filled with 0xA5; for a String, whose stored size is 4, that is bytes 4 to
    // 19.
    explicit Area(TcxValueTypeClass type) : type_(type), bytes_(static_cast<std::size_t>(type->StoredSize()) + 16, 0) {
        std::memset(bytes_.data() + type->StoredSize(), 0xA5, 16);
    }
    // A stored value may own memory outside the area, such as a text block or an object, and the
    // vector frees only its own bytes. Release runs before the members go, since it still reads
    // them.
    ~Area() { type_->ReleaseStored(data()); }
    unsigned char* data() { return bytes_.data(); }
    // Shows a write past the value, up to 16 bytes beyond its end, that would otherwise pass
    // unseen because the vector has room for it.
    bool GuardsIntact() const {
        for (std::size_t i = static_cast<std::size_t>(type_->StoredSize()); i < bytes_.size(); ++i)
            if (bytes_[i] != 0xA5) return false;
        return true;
    }

private:
    TcxValueTypeClass type_;
    std::vector<unsigned char> bytes_;
};

// Variant to area to stream, the way out that Loaded reverses. The bytes are copied into the
// result before the area releases its value.
Bytes Saved(TcxValueTypeClass type, const Variant& value, bool unicode = false) {
    Area area(type);
    type->VariantToStored(area.data(), value);
    platform::TMemoryStream stream;
    foundation::TdxStream wrapper(&stream);
    // Has to come before SaveStored, because a String picks its stream form from this flag as it
    // is written.
    wrapper.SetUnicodeContent(unicode);
    type->SaveStored(area.data(), wrapper);
    return stream.Bytes();
}

// Reads `bytes` into a fresh area and gives the value back as a variant. When LoadStored throws,
// the two checks are skipped and the area is still released on the way out, so a failed load must
// leave it in a state that can be released.
Variant Loaded(TcxValueTypeClass type, const Bytes& bytes, bool unicode = false) {
    Area area(type);
    platform::TStringStream stream(std::string(bytes.begin(), bytes.end()));
    foundation::TdxStream wrapper(&stream);
    wrapper.SetUnicodeContent(unicode);
    type->LoadStored(area.data(), wrapper);
    // The load must use up exactly its own bytes. Values follow one another in a stream without
    // separators, so one byte too few or too many would shift whatever is read next.
    EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_TRUE(area.GuardsIntact());
    return type->StoredToVariant(area.data());
}

TEST(ValueTypes, NamesAndTheRegistry) {
    const std::vector<std::string> names = {"String", "WideString", "Smallint", "Integer", "Word",
                                            "Boolean", "Float", "Currency", "DateTime", "LargeInt",
                                            "FMTBcd", "SQLTimeStamp", "Variant", "Object"};
    RegisterValueTypes();
    // Registering a second time must add nothing: the count below stays 14, not 28.
    RegisterValueTypes();
    TcxValueTypeClassList* list = cxValueTypeClasses();
    ASSERT_EQ(list->Count(), 14);
    for (int i = 0; i < 14; ++i) {
        // The list keeps the order of registration, and FindByName must lead to the very same
        // class pointer as the index does.
        EXPECT_EQ(list->Items(i)->TypeName(), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(list->FindByName(names[static_cast<std::size_t>(i)]), list->Items(i));
    }
    EXPECT_EQ(list->FindByName("SQLTimeStamp"), TcxSQLTimeStampValueType::Class());
    // Names are matched with their case.
    EXPECT_EQ(list->FindByName("sqltimestamp"), nullptr);
    EXPECT_TRUE(cxIsDateValueType(TcxDateTimeValueType::Class()));
    EXPECT_TRUE(cxIsDateValueType(TcxSQLTimeStampValueType::Class()));
    EXPECT_FALSE(cxIsDateValueType(TcxFloatValueType::Class()));
    list->Unregister(TcxFloatValueType::Class());
    EXPECT_EQ(list->FindByName("Float"), nullptr);
    // Float is already gone from the list here, so this also checks that removing the whole set
    // copes with a missing member.
    UnregisterValueTypes();
    // The list is asked for anew, so that the check does not lean on the pointer taken before the
    // types were unregistered. The second call after it must do no harm on an empty registry.
    EXPECT_EQ(cxValueTypeClasses()->Count(), 0);
    UnregisterValueTypes();
}

TEST(ValueTypes, StreamFormsOfEveryType) {
    // 1 January 1900 is day 2 counted from 30 December 1899, so the time stamp's stream form below
    // ends in the eight bytes of the double 2.0.
    platform::TSQLTimeStamp stamp;
    stamp.Year = 1900;
    stamp.Month = 1;
    stamp.Day = 1;
    struct Case {
        const char* name;
        TcxValueTypeClass type;
        Variant value;
        Bytes bytes;
        // The type the variant has after loading, which need not be the type that was saved: an
        // SQL time stamp comes back as varDate.
        platform::TVarType readType;
    };
    // Numbers are little-endian: the currency's raw 15000 is 0x3A98, written 98 3A. Float 1.0
    // takes ten bytes, an extended with its leading mantissa bit written out (0x80) and the
    // exponent 0x3FFF. String lengths take four bytes and count code units, so the wide "Ж" has
    // length 1 and two bytes of text.
    const Case cases[] = {
        {"String", TcxStringValueType::Class(), Variant("ab"), {2, 0, 0, 0, 'a', 'b'}, platform::varString},
        {"WideString", TcxWideStringValueType::Class(), Variant("Ж"), {1, 0, 0, 0, 0x16, 0x04}, platform::varOleStr},
        {"Smallint", TcxSmallintValueType::Class(), Variant(-2), {0xFE, 0xFF}, platform::varSmallint},
        {"Integer", TcxIntegerValueType::Class(), Variant(7), {7, 0, 0, 0}, platform::varInteger},
        {"Word", TcxWordValueType::Class(), Variant(65535), {0xFF, 0xFF}, platform::varWord},
        {"Boolean", TcxBooleanValueType::Class(), Variant(true), {1}, platform::varBoolean},
        {"Float", TcxFloatValueType::Class(), Variant(1.0), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F},
         platform::varDouble},
        {"Currency", TcxCurrencyValueType::Class(), Variant::FromCurrency(15000), {0x98, 0x3A, 0, 0, 0, 0, 0, 0},
         platform::varCurrency},
        {"DateTime", TcxDateTimeValueType::Class(), Variant::FromDate(2.5), {0, 0, 0, 0, 0, 0, 4, 0x40},
         platform::varDate},
        {"LargeInt", TcxLargeIntValueType::Class(), Variant(-2LL), {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         platform::varInt64},
        {"FMTBcd", TcxFMTBcdValueType::Class(), Variant::FromBcdText("-1.5"), {6, 4, '-', '1', '.', '5'},
         platform::varFMTBcd},
        {"SQLTimeStamp", TcxSQLTimeStampValueType::Class(), Variant::FromSQLTimeStamp(stamp),
         {17, 0, 0, 0, 0, 0, 0, 0, 0x40}, platform::varDate},
        {"Variant", TcxVariantValueType::Class(), Variant::ArrayOf({1, "a"}), {1, 2, 2, 2, 1, 6, 1, 'a'},
         static_cast<platform::TVarType>(platform::varArray | platform::varVariant)},
    };
    // Loading starts from the table's bytes and not from what Saved returned, so a mistake made
    // alike in both directions cannot cancel itself out.
    for (const Case& c : cases) {
        EXPECT_EQ(Saved(c.type, c.value), c.bytes) << c.name;
        const Variant back = Loaded(c.type, c.bytes);
        EXPECT_EQ(back.VarType(), c.readType) << c.name;
        // Compared by value, since the variant types may differ, as they do for the time stamp.
        EXPECT_EQ(cxVarCompare(back, c.value), 0) << c.name;
    }
    EXPECT_TRUE(Saved(TcxObjectValueType::Class(), Variant(5)).empty());
}

TEST(ValueTypes, StringsFollowTheStreamsContent) {
    // The length counts UTF-16 units here: 2 for four bytes of text. "Ж" is U+0416, hence 16 04.
    EXPECT_EQ(Saved(TcxStringValueType::Class(), Variant("aЖ"), true), (Bytes{2, 0, 0, 0, 'a', 0, 0x16, 0x04}));
    EXPECT_EQ(Loaded(TcxStringValueType::Class(), {2, 0, 0, 0, 'a', 0, 0x16, 0x04}, true).ToString(), "aЖ");
    // A wide string is UTF-16 on either stream.
    EXPECT_EQ(Saved(TcxWideStringValueType::Class(), Variant("a"), false), (Bytes{1, 0, 0, 0, 'a', 0}));
    // A wide string does not tell empty from absent: length zero in the stream and a stored ""
    // both read back as null.
    EXPECT_TRUE(Loaded(TcxWideStringValueType::Class(), {0, 0, 0, 0}).IsNull());
    Area empty(TcxWideStringValueType::Class());
    TcxWideStringValueType::Class()->VariantToStored(empty.data(), Variant(""));
    EXPECT_TRUE(TcxWideStringValueType::Class()->StoredToVariant(empty.data()).IsNull());
    // A String does keep the difference. The zeroed area is null, and the same area holding ""
    // reads back as a string.
    Area absent(TcxStringValueType::Class());
    EXPECT_TRUE(TcxStringValueType::Class()->StoredToVariant(absent.data()).IsNull());
    TcxStringValueType::Class()->VariantToStored(absent.data(), Variant(""));
    EXPECT_EQ(TcxStringValueType::Class()->StoredToVariant(absent.data()).VarType(), platform::varString);
}

TEST(ValueTypes, FloatStreamValuesStayInTheirEightBytes) {
    // Values a conversion to and from the ten-byte form can easily spoil: the sign of zero, a
    // denormal that becomes a normal number in the wider exponent range, infinity with its
    // exponent of all ones, the largest double, and a fraction that is not exact in binary.
    const double values[] = {-0.0, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::max(), 0.1};
    for (double v : values) {
        const Bytes bytes = Saved(TcxFloatValueType::Class(), Variant(v));
        ASSERT_EQ(bytes.size(), 10u);
        // Ten stream bytes go into an eight-byte area. Copied straight in, they would overwrite
        // the first two guard bytes, which Loaded checks.
        const Variant back = Loaded(TcxFloatValueType::Class(), bytes);
        // Bits are compared because -0.0 == 0.0 would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.ToDouble()), std::bit_cast<std::uint64_t>(v)) << v;
    }
}

TEST(ValueTypes, FloatAndDateOrdersAreTotal) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Each value is also paired with itself, NaN included.
    const std::vector<double> values = {nan, inf, -inf, 0.0, -0.0, 1.5, -1e300};
    for (TcxValueTypeClass type : {TcxFloatValueType::Class(), TcxDateTimeValueType::Class()}) {
        for (double x : values) {
            for (double y : values) {
                const int xy = type->CompareRaw(&x, &y), yx = type->CompareRaw(&y, &x);
                // Only signs count, as CompareRaw may return any magnitude. When x and y are the
                // same value, the sign must equal its own negation and so be 0; this is what makes
                // NaN equal to NaN. Without such an order, sorting a column that holds NaN would
                // have no defined result.
                EXPECT_EQ((xy > 0) - (xy < 0), -((yx > 0) - (yx < 0))) << x << " " << y;
                if (std::isnan(x) && !std::isnan(y)) {
                    // NaN sorts after all other numbers, infinity included.
                    EXPECT_GT(xy, 0) << y;
                }
            }
        }
        const double zero = 0.0, negativeZero = -0.0;
        // Equal although their bits differ, so the order cannot be taken from the raw bytes.
        EXPECT_EQ(type->CompareRaw(&zero, &negativeZero), 0);
    }
}

TEST(ValueTypes, IntegerKindsOrderAndCut) {
    Area low(TcxIntegerValueType::Class()), high(TcxIntegerValueType::Class());
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    TcxIntegerValueType::Class()->VariantToStored(low.data(), Variant(-2147483647 - 1));
    TcxIntegerValueType::Class()->VariantToStored(high.data(), Variant(2147483647));
    // Comparing by subtraction would fail here: lowest minus highest wraps to 1 in 32 bits and
    // would put the lowest value last.
    EXPECT_GT(TcxIntegerValueType::Class()->CompareStored(high.data(), low.data()), 0);
    EXPECT_LT(TcxIntegerValueType::Class()->CompareStored(low.data(), high.data()), 0);

    Area small(TcxSmallintValueType::Class());
    // 65537 is 0x10001, and its low 16 bits are 1. Storing cuts silently; refusing a value out of
    // range is the work of AcceptVariant.
    TcxSmallintValueType::Class()->VariantToStored(small.data(), Variant(65537));
    EXPECT_EQ(TcxSmallintValueType::Class()->StoredToVariant(small.data()).ToInteger(), 1);
    EXPECT_TRUE(small.GuardsIntact());
}

TEST(ValueTypes, DecimalsReadUnderEitherSeparator) {
    platform::TFormatSettings comma = platform::DefaultFormatSettings();
    comma.DecimalSeparator = ',';
    platform::TFormatSettings dot = comma;
    dot.DecimalSeparator = '.';
    Bytes written;
    {
        // The comma holds for this block only, so the same bytes can be read again below under the
        // dot.
        platform::TFormatSettingsGuard guard(comma);
        written = Saved(TcxFMTBcdValueType::Class(), Variant::FromBcdText("12.25"));
        EXPECT_EQ(cxVarCompare(Loaded(TcxFMTBcdValueType::Class(), written), Variant::FromBcdText("12.25")), 0);
        Area area(TcxFMTBcdValueType::Class());
        TcxFMTBcdValueType::Class()->VariantToStored(area.data(), Variant("3,5"));
        // Text for display follows the current separator, while the stream does not.
        EXPECT_EQ(TcxFMTBcdValueType::Class()->StoredToText(area.data()), "3,5");
    }
    // Written while the comma was in force, yet with a dot: a stream must read the same on a
    // machine with other settings.
    EXPECT_EQ(written, (Bytes{6, 5, '1', '2', '.', '2', '5'}));
    platform::TFormatSettingsGuard guard(dot);
    EXPECT_EQ(Saved(TcxFMTBcdValueType::Class(), Variant::FromBcdText("12.25")), written);
    EXPECT_EQ(cxVarCompare(Loaded(TcxFMTBcdValueType::Class(), written), Variant::FromBcdText("12.25")), 0);
    // Three characters that form no number, then a lone byte 0: bad input must end in EReadError,
    // not in a zero or a half-filled value.
    EXPECT_THROW(Loaded(TcxFMTBcdValueType::Class(), {6, 3, 'x', 'y', 'z'}), platform::EReadError);
    EXPECT_THROW(Loaded(TcxFMTBcdValueType::Class(), {0}), platform::EReadError);
}

TEST(ValueTypes, AcceptVariantConvertsOrRefuses) {
    struct Case {
        const char* name;
        TcxValueTypeClass type;
        Variant value;
        bool accepted;
        // The variant's type afterwards. Acceptance converts it in place, so "12" turns into an
        // integer; a refusal leaves the type as it was, so 70000, above the Word limit of 65535,
        // stays an integer.
        platform::TVarType after;
    };
    const Case cases[] = {
        {"null anywhere", TcxIntegerValueType::Class(), Variant::Null(), true, platform::varNull},
        {"digits as an integer", TcxIntegerValueType::Class(), Variant("12"), true, platform::varInteger},
        {"letters as an integer", TcxIntegerValueType::Class(), Variant("abc"), false, platform::varString},
        {"too large for a word", TcxWordValueType::Class(), Variant(70000), false, platform::varInteger},
        {"a number as a string", TcxStringValueType::Class(), Variant(5), true, platform::varString},
        {"anything as a variant", TcxVariantValueType::Class(), Variant::ArrayOf({1}),
         true, static_cast<platform::TVarType>(platform::varArray | platform::varVariant)},
        {"a date from text", TcxDateTimeValueType::Class(), Variant("not a date"), false, platform::varString},
    };
    for (const Case& c : cases) {
        // A copy, because AcceptVariant changes its argument and the cases are const.
        Variant v = c.value;
        EXPECT_EQ(c.type->AcceptVariant(v), c.accepted) << c.name;
        EXPECT_EQ(v.VarType(), c.after) << c.name;
    }
    // The loop needs a filled registry and must empty it again, as the registry is shared by the
    // whole process.
    RegisterValueTypes();
    for (int i = 0; i < 14; ++i) {
        const TcxValueTypeClass type = cxValueTypeClasses()->Items(i);
        const bool text = type == TcxStringValueType::Class() || type == TcxWideStringValueType::Class();
        EXPECT_EQ(type->IsTextType(), text) << type->TypeName();
    }
    UnregisterValueTypes();
}

TEST(ValueTypes, DatesOutsideTheCalendar) {
    // 1e300 days: an SQL time stamp cannot hold it, a DateTime keeps it as
    // a number.
    const Bytes huge = {17, 0x9C, 0x75, 0x00, 0x88, 0x3C, 0xE4, 0x37, 0x7E};
    // Must fail at loading, before a date without a year, month and day gets into a record.
    EXPECT_THROW(Loaded(TcxSQLTimeStampValueType::Class(), huge), platform::EReadError);
    Area date(TcxDateTimeValueType::Class());
    TcxDateTimeValueType::Class()->VariantToStored(date.data(), Variant::FromDate(1e300));
    // With no calendar date to show, the text falls back to that of the plain number.
    EXPECT_EQ(TcxDateTimeValueType::Class()->StoredToText(date.data()), platform::FloatToStr(1e300));
    // Must simply answer false: an exception from converting the huge date would fail the test.
    EXPECT_FALSE(cxVarSameValue(Variant(true), Variant::FromDate(1e300)));
}

TEST(ValueTypes, TextsOfValues) {
    Area flag(TcxBooleanValueType::Class());
    TcxBooleanValueType::Class()->VariantToStored(flag.data(), Variant(true));
    EXPECT_EQ(TcxBooleanValueType::Class()->StoredToText(flag.data()), "True");
    TcxBooleanValueType::Class()->VariantToStored(flag.data(), Variant(false));
    EXPECT_EQ(TcxBooleanValueType::Class()->StoredToText(flag.data()), "False");
    Area number(TcxIntegerValueType::Class());
    TcxIntegerValueType::Class()->VariantToStored(number.data(), Variant(-12));
    EXPECT_EQ(TcxIntegerValueType::Class()->StoredToText(number.data()), "-12");

    // A text slot is memory apart from the value area. It starts zeroed, which reads as an empty
    // text, and no Area looks after it, so ReleaseText has to be called by hand.
    std::vector<unsigned char> slot(cxTextSlotSize, 0);
    TcxValueTypeClass type = TcxIntegerValueType::Class();
    EXPECT_EQ(type->TextOf(slot.data()), "");
    type->StoreText(slot.data(), "first");
    // Storing over a text replaces it; the caller does not release the first one.
    type->StoreText(slot.data(), "second");
    EXPECT_EQ(type->TextOf(slot.data()), "second");
    // Leaves the slot as good as new: it reads as empty again, not as a pointer to freed text.
    type->ReleaseText(slot.data());
    EXPECT_EQ(type->TextOf(slot.data()), "");
}

// Adds one to the caller's counter when destroyed, which makes ownership visible. The counter must
// outlive the object, so the tests declare it before the area that holds the object.
class Counted : public platform::Derive<Counted, platform::TObject> {
public:
    explicit Counted(int* freed) : freed_(freed) {}
    ~Counted() override { ++*freed_; }

private:
    int* freed_;
};

// Types that write their text in place write the variant's text: the same
// bytes, and the same answer to whether a text is theirs.
TEST(ValueTypes, TextsInPlaceAreTheVariantsTexts) {
    struct Case {
        const char* name;
        TcxValueTypeClass type;
        Variant value;
    };
    // The lowest integer has no positive counterpart in an int, so digits made by negating first
    // would overflow. The long string has 302 bytes, more than a one-byte count can hold, and ends
    // in a two-byte letter.
    const Case cases[] = {
        {"zero", TcxIntegerValueType::Class(), Variant(0)},
        {"negative", TcxIntegerValueType::Class(), Variant(-12)},
        {"lowest integer", TcxIntegerValueType::Class(), Variant(std::numeric_limits<int>::min())},
        {"highest integer", TcxIntegerValueType::Class(), Variant(std::numeric_limits<int>::max())},
        {"absent string", TcxStringValueType::Class(), Variant::Null()},
        {"empty string", TcxStringValueType::Class(), Variant(std::string())},
        {"short string", TcxStringValueType::Class(), Variant("Hauptbahnhof")},
        {"long string", TcxStringValueType::Class(), Variant(std::string(300, 'x') + "\xC3\xA4")},
        {"wide string", TcxWideStringValueType::Class(), Variant(std::u16string(u"Stra\u00DFe"))},
        {"small integer", TcxSmallintValueType::Class(), Variant(-7)},
        {"fraction", TcxFloatValueType::Class(), Variant(2.68)},
        {"negative zero", TcxFloatValueType::Class(), Variant(-0.0)},
        {"whole float", TcxFloatValueType::Class(), Variant(250000.0)},
        {"tiny float", TcxFloatValueType::Class(), Variant(1.5e-300)},
        {"huge float", TcxFloatValueType::Class(), Variant(-1e300)},
        {"infinite float", TcxFloatValueType::Class(), Variant(std::numeric_limits<double>::infinity())},
        {"not a number", TcxFloatValueType::Class(), Variant(std::numeric_limits<double>::quiet_NaN())},
    };
    for (const Case& c : cases) {
        Area area(c.type);
        // A fresh area holds none.
        if (!c.value.IsNull()) c.type->VariantToStored(area.data(), c.value);
        // The yardstick: the text by way of a variant, which the direct ways below must match byte
        // for byte.
        const std::string text = platform::VarToStr(c.type->StoredToVariant(area.data()));
        EXPECT_EQ(c.type->StoredToText(area.data()), text) << c.name;
        EXPECT_TRUE(c.type->StoredTextIs(area.data(), text)) << c.name;
        // One character too many, then one too few at the front: a comparison that stopped at the
        // shorter text or ignored the length would be caught.
        EXPECT_FALSE(c.type->StoredTextIs(area.data(), text + "0")) << c.name;
        if (!text.empty()) {
            EXPECT_FALSE(c.type->StoredTextIs(area.data(), text.substr(1))) << c.name;
        }
        // StoredTextInto reports whether it changed the string, so it must return false when the
        // text is already there. The other held strings check that an old tail goes: forty "y"
        // must not leave anything behind a shorter text.
        for (const std::string& held : {text, text + "0", std::string(), std::string(40, 'y')}) {
            std::string into = held;
            EXPECT_EQ(c.type->StoredTextInto(area.data(), into), held != text) << c.name << ", held \"" << held << "\"";
            EXPECT_EQ(into, text) << c.name;
        }
    }
    // An object's text is its address's, not an integer's of part of it.
    int freed = 0;
    // Declared after `freed`, so the area, and with it the object, is destroyed while the counter
    // still exists.
    Area object(TcxObjectValueType::Class());
    TcxObjectValueType::SetObject(object.data(), std::make_unique<Counted>(&freed));
    const std::string address = platform::VarToStr(TcxObjectValueType::Class()->StoredToVariant(object.data()));
    EXPECT_EQ(TcxObjectValueType::Class()->StoredToText(object.data()), address);
    EXPECT_TRUE(TcxObjectValueType::Class()->StoredTextIs(object.data(), address));
}

TEST(ValueTypes, ObjectsAreOwnedPointersAndNeverVariants) {
    int freed = 0;
    const TcxValueTypeClass type = TcxObjectValueType::Class();
    {
        Area area(type);
        // An integer is not an object: nothing is stored, nothing freed.
        type->VariantToStored(area.data(), Variant(12345));
        EXPECT_EQ(TcxObjectValueType::ObjectOf(area.data()), nullptr);
        auto object = std::make_unique<Counted>(&freed);
        // Kept for the comparison below, because moving the unique_ptr leaves `object` null.
        Counted* raw = object.get();
        TcxObjectValueType::SetObject(area.data(), std::move(object));
        EXPECT_EQ(TcxObjectValueType::ObjectOf(area.data()), raw);
        // Setting a second object destroys the first at once, hence a count of 1 while the area is
        // still alive.
        TcxObjectValueType::SetObject(area.data(), std::make_unique<Counted>(&freed));
        EXPECT_EQ(freed, 1);
    }
    // The second object goes with the area at the end of the block, through ReleaseStored.
    EXPECT_EQ(freed, 2);
}

}  // namespace
}  // namespace data
