// The "Hex:" text of streams and the Boolean words: round trips, the
// strict reading that refuses anything but "Hex:" and pairs of digits
// without writing a byte, and the errors that say where and what.
#include <gtest/gtest.h>

#include "platform/rtl/streams.h"
#include "ui/controls/filter/stored_value_text.h"

namespace controls {
namespace {

// Checks the conversions between stream bytes and "Hex:" text and from words to Booleans. The
// first test goes both ways and includes empty and null streams, the second feeds malformed text
// and looks at the reported position and at the target, and the third covers the Boolean words.
// This helper copies the whole content of a stream into a string, so that a test can compare it in
// one step.
std::string Bytes(const platform::TMemoryStream& stream) {
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

TEST(StoredValueText, StreamsBecomeHexTextAndBack) {
    platform::TMemoryStream stream;
    const unsigned char bytes[] = {0x00, 0x1F, 0xAB};
    stream.Write(bytes, 3);
    EXPECT_EQ(StreamToHexText(&stream), "Hex:001FAB");
    EXPECT_EQ(stream.Position(), 3);

    platform::TMemoryStream back;
    // Digits are read in either case, although writing gives capitals.
    HexTextToStream("Hex:001fAb", &back);
    // The length is passed because the first byte is zero and would otherwise end the literal at
    // once.
    EXPECT_EQ(Bytes(back), std::string("\x00\x1F\xAB", 3));

    platform::TMemoryStream empty;
    EXPECT_EQ(StreamToHexText(&empty), "");
    EXPECT_EQ(StreamToHexText(nullptr), "");
    HexTextToStream("", &empty);
    HexTextToStream("Hex:", &empty);
    EXPECT_EQ(empty.Size(), 0);
    HexTextToStream("Hex:0A", &empty);
    EXPECT_EQ(Bytes(empty), "\x0A");
    // Without a target the text is not examined: the bad digit G raises nothing here, and an
    // exception would fail the test.
    HexTextToStream("Hex:0G", nullptr);
}

TEST(StoredValueText, AnythingButThePrefixAndDigitPairsIsRefusedWithNothingWritten) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Positions count from 1 and name the first character that breaks the rule. In "Hex:001FA" the
    // pairs 00 and 1F are complete, so the lone A at 9 is named; "Hex" ends early, so the missing
    // colon at 4 is.
    const Case cases[] = {
        {"Hex:0", "position 5"},     {"XXXX0A", "position 1"},  {"Hex:0G", "position 6"},
        {"hex:0A", "position 1"},    {"Hex", "position 4"},     {"Hex:0AG1", "position 7"},
        {"Hex;0A", "position 4"},    {"Hex:0A 1", "position 7"}, {"Hex:001FA", "position 9"},
    };
    for (const Case& c : cases) {
        platform::TMemoryStream stream;
        // Two bytes already in the stream make a partial write, a truncation or a moved position
        // visible afterwards.
        stream.Write("ab", 2);
        try {
            HexTextToStream(c.text, &stream);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const EPropertyConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.text << ": " << e.what();
        }
        EXPECT_EQ(Bytes(stream), "ab") << c.text;
        EXPECT_EQ(stream.Position(), 2) << c.text;
    }
}

TEST(StoredValueText, BooleanWordsInAnyCaseAndOthersNamed) {
    for (const char* text : {"TRUE", "true", "True", "tRuE"}) EXPECT_TRUE(TextToBoolean(text)) << text;
    for (const char* text : {"FALSE", "false", "False"}) EXPECT_FALSE(TextToBoolean(text)) << text;
    // The trailing space in "TRUE " shows that the text is not trimmed, and the empty text must
    // appear in the message as a pair of quotes.
    for (const char* text : {"yes", "", "TRUE ", "1"}) {
        try {
            TextToBoolean(text);
            ADD_FAILURE() << text;
        } catch (const EPropertyConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + text + "\""), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace controls
