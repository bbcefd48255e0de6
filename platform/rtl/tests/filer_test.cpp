// The property filer: stored properties, binary values and collections,
// their byte form, and refusal of damaged or unknown data.
#include <gtest/gtest.h>

#include "platform/rtl/collection.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"

namespace platform {
namespace {

// Stores objects as bytes and reads them back, checking round trips, exact bytes and the errors
// for damaged input. The test classes name their properties in DefineProperties, which serves both
// directions: reading uses the first function given for a name, writing the second, and the last
// argument says whether there is anything to write. Stored and Load carry the bytes through a
// memory stream, and several tests give Load bytes laid out by hand. A property list is a run of
// entries, each a length byte, the name, a tag byte and the value, closed by a zero.
class TStoredSettings : public Derive<TStoredSettings, TPersistent> {
public:
    int pixelsPerInch = 96;
    bool fontAssigned = false;
    std::string skinName;
    std::string data;
    double scale = 1.0;

    void DefineProperties(TFiler* filer) override {
        // The constant true stores this property even at its default of 96, while the others are
        // left out until they differ from theirs.
        filer->DefineProperty(
            "PixelsPerInch", [this](TReader& r) { pixelsPerInch = static_cast<int>(r.ReadInteger()); },
            [this](TWriter& w) { w.WriteInteger(pixelsPerInch); }, true);
        // The value is its own condition, so false is not written. A property absent from the data
        // is not reset on loading: the target keeps what it had.
        filer->DefineProperty(
            "IsFontAssigned", [this](TReader& r) { fontAssigned = r.ReadBoolean(); },
            [this](TWriter& w) { w.WriteBoolean(fontAssigned); }, fontAssigned);
        filer->DefineProperty(
            "SkinName", [this](TReader& r) { skinName = r.ReadString(); },
            [this](TWriter& w) { w.WriteString(skinName); }, !skinName.empty());
        filer->DefineProperty(
            "Scale", [this](TReader& r) { scale = r.ReadFloat(); }, [this](TWriter& w) { w.WriteFloat(scale); },
            scale != 1.0);
        filer->DefineBinaryProperty(
            "ImageInfo",
            [this](TStream& s) {
                // The stream handed in covers just this property's block, so its size is the
                // length to read. The string must get that size first, since ReadBuffer fills its
                // memory.
                data.assign(static_cast<std::size_t>(s.Size()), '\0');
                s.ReadBuffer(data.data(), s.Size());
            },
            [this](TStream& s) { s.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size())); },
            !data.empty());
    }
};

std::vector<unsigned char> Stored(TPersistent& object) {
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteProperties(&object);
    // The bytes are copied while the writer still exists, so this relies on WriteProperties having
    // put everything into the stream.
    return stream.Bytes();
}

void Load(TPersistent& object, const std::vector<unsigned char>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing left the position at the end, where the reader would find no data.
    stream.SetPosition(0);
    TReader reader(stream);
    reader.ReadProperties(&object);
}

TEST(Filer, DefinedPropertiesTravelThroughTheirStoredForm) {
    TStoredSettings source;
    source.pixelsPerInch = 120;
    source.fontAssigned = true;
    source.skinName = "Синий";
    source.scale = 1.25;
    // The explicit length is needed because the data starts with a zero byte; taken as a C string
    // it would be empty.
    source.data = std::string("\x00\x01\xFF", 3);
    TStoredSettings target;
    Load(target, Stored(source));
    EXPECT_EQ(target.pixelsPerInch, 120);
    EXPECT_TRUE(target.fontAssigned);
    EXPECT_EQ(target.skinName, "Синий");
    EXPECT_DOUBLE_EQ(target.scale, 1.25);
    EXPECT_EQ(target.data, source.data);
}

TEST(Filer, OnlyPropertiesWithDataAreStoredWithTheirTaggedValues) {
    TStoredSettings settings;
    // 13 is the length of the name, 2 tags a one-byte integer, 96 is the value and 0 ends the
    // list. The four other properties are at their defaults and leave no trace.
    const std::vector<unsigned char> expected = {13,  'P', 'i', 'x', 'e', 'l', 's', 'P', 'e', 'r',
                                                 'I', 'n', 'c', 'h', 2,   96,  0};
    EXPECT_EQ(Stored(settings), expected);

    settings.pixelsPerInch = 1000;
    settings.data = "ab";
    // 1000 does not fit a signed byte, so the tag becomes 3 and two bytes follow, low byte first:
    // 0xE8, 0x03. The binary block has tag 10, a four-byte length of 2 and then its bytes.
    const std::vector<unsigned char> wider = {13,  'P', 'i', 'x', 'e', 'l', 's', 'P', 'e', 'r', 'I', 'n', 'c', 'h',
                                              3,   0xE8, 0x03, 9,  'I', 'm', 'a', 'g', 'e', 'I', 'n', 'f', 'o', 10,
                                              2,   0,   0,   0,   'a', 'b', 0};
    EXPECT_EQ(Stored(settings), wider);
}

TEST(Filer, WideAndShortStringsAreReadAsProgramText) {
    TStoredSettings settings;
    // Tag 18 is followed by a four-byte count of 16-bit units, low byte first. The two units are
    // 0x0416, the letter Ж, and 0x0021, the exclamation mark; the last zero ends the list.
    Load(settings, {8, 'S', 'k', 'i', 'n', 'N', 'a', 'm', 'e', 18, 2, 0, 0, 0, 0x16, 0x04, '!', 0, 0});
    EXPECT_EQ(settings.skinName, "Ж!");
    // Tag 6 has a single length byte, here 4. The same object is loaded again, so the new text
    // must replace the old.
    Load(settings, {8, 'S', 'k', 'i', 'n', 'N', 'a', 'm', 'e', 6, 4, 'B', 'l', 'u', 'e', 0});
    EXPECT_EQ(settings.skinName, "Blue");
}

// A name's length byte stands where a list's end mark would; names longer
// than the highest value tag must not be taken for a damaged tag.
TEST(Filer, NamesOfAnyLengthAreReadBack) {
    class TLongNames : public Derive<TLongNames, TPersistent> {
    public:
        std::int64_t count = 0;
        void DefineProperties(TFiler* filer) override {
            // This name has 24 characters, so the byte 24 stands where the reader looks for either
            // the end mark or another name.
            filer->DefineProperty(
                "Filter.MaxValueListCount", [this](TReader& r) { count = r.ReadInteger(); },
                [this](TWriter& w) { w.WriteInteger(count); }, true);
        }
    };
    TLongNames source;
    source.count = 2000;
    TLongNames target;
    Load(target, Stored(source));
    EXPECT_EQ(target.count, 2000);
}

TEST(Filer, UnknownNamesWrongKindsAndShortDataAreReadErrors) {
    TStoredSettings settings;
    // The entry is otherwise well formed, an integer 1 and an end mark, so only the name can cause
    // the error.
    const std::vector<unsigned char> unknown = {4, 'N', 'o', 'n', 'e', 2, 1, 0};
    EXPECT_THROW(Load(settings, unknown), EReadError);
    // The check above has proved that this throws; the second call is there to look at the
    // message. Alone, this block would pass silently if nothing were thrown.
    try {
        Load(settings, unknown);
    } catch (const EReadError& e) {
        EXPECT_NE(std::string(e.what()).find("Property None does not exist"), std::string::npos) << e.what();
    }
    // A valid integer stands where the property's reader asks for a boolean; 1 must not pass as
    // true.
    const std::vector<unsigned char> wrongKind = {14, 'I', 's', 'F', 'o', 'n', 't', 'A', 's', 's', 'i', 'g',
                                                  'n', 'e', 'd', 2, 1, 0};
    EXPECT_THROW(Load(settings, wrongKind), EReadError);
    // The length says 65535 bytes and one follows.
    const std::vector<unsigned char> shortBinary = {9, 'I', 'm', 'a', 'g', 'e', 'I', 'n', 'f', 'o', 10,
                                                    0xFF, 0xFF, 0, 0, 'a'};
    EXPECT_THROW(Load(settings, shortBinary), EReadError);
    const std::vector<unsigned char> badTag = {8, 'S', 'k', 'i', 'n', 'N', 'a', 'm', 'e', 200};
    EXPECT_THROW(Load(settings, badTag), EReadError);
    // The string announces 50 bytes and has one.
    const std::vector<unsigned char> truncated = {8, 'S', 'k', 'i', 'n', 'N', 'a', 'm', 'e', 20, 50, 0, 0, 0, 'x'};
    EXPECT_THROW(Load(settings, truncated), EReadError);
}

// TCollection makes the items itself from ClassOf<TNamedItem>(), so the class takes over the base
// constructors unchanged.
class TNamedItem : public Derive<TNamedItem, TCollectionItem> {
public:
    using Derive::Derive;
    std::string caption;
    void DefineProperties(TFiler* filer) override {
        filer->DefineProperty(
            "Caption", [this](TReader& r) { caption = r.ReadString(); },
            [this](TWriter& w) { w.WriteString(caption); }, true);
    }
};

TEST(Filer, CollectionsStoreEachItemsProperties) {
    TCollection source(ClassOf<TNamedItem>());
    // Add returns the base item type; the cast holds because the collection was built for
    // TNamedItem. The empty caption checks that an item without text still counts as an item.
    for (const char* caption : {"Маршрут", "Тариф", ""}) static_cast<TNamedItem*>(source.Add())->caption = caption;
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteCollection(&source);
    // A marker behind the collection: it reads back as 7 only if the collection was consumed to
    // its exact end.
    writer.WriteInteger(7);

    TCollection target(ClassOf<TNamedItem>());
    // Reading must replace this item, not add to it, so the count below is 3 and not 4.
    target.Add();
    stream.SetPosition(0);
    TReader reader(stream);
    reader.ReadCollection(&target);
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(static_cast<TNamedItem*>(target.Items(0))->caption, "Маршрут");
    EXPECT_EQ(static_cast<TNamedItem*>(target.Items(2))->caption, "");
    EXPECT_EQ(reader.ReadInteger(), 7);

    // The same bytes again, now with the whole collection passed over as one value.
    stream.SetPosition(0);
    TReader skipper(stream);
    skipper.SkipValue();
    EXPECT_EQ(skipper.ReadInteger(), 7);
}

// Skipping an unknown property walks nested lists; a stream of nothing but
// list tags must end in a read error, not in a stack overflow.
TEST(Filer, SkipValueBoundsTheNesting) {
    const auto nested = [](int depth, bool closed) {
        std::string bytes(depth, static_cast<char>(TValueType::vaList));
        if (closed) bytes += std::string(depth, static_cast<char>(TValueType::vaNull));
        // Braces make a string of these two characters; parentheses would take the first as a
        // repeat count.
        return bytes + std::string{static_cast<char>(TValueType::vaInt8), 7};
    };
    // Depth 64 is the deepest that skips. 65 is refused although each list is closed, so the limit
    // itself is what throws there. The 20000 open lists must also end in an error.
    struct Case {
        int depth;
        bool closed;
        bool skips;
    } const cases[] = {
        {1, true, true},
        {64, true, true},
        {65, true, false},
        {20000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        const std::string bytes = nested(c.depth, c.closed);
        TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        TReader reader(stream);
        if (c.skips) {
            reader.SkipValue();
            EXPECT_EQ(reader.ReadInteger(), 7);
        } else {
            EXPECT_THROW(reader.SkipValue(), EReadError);
        }
    }
}

}  // namespace
}  // namespace platform
