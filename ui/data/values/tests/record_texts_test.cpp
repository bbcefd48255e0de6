// Texts in records: a String or WideString value and a kept display text
// of every length a text block can take (empty, the one-byte counts, the
// long form, Russian UTF-8) read back as stored, through the record stream,
// the whole-table stream and a layout change, and loaded over themselves
// again and again; references take the four bytes of the record layout; a
// million short texts take little more than their bytes.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/rtl/streams.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/variants.h"

namespace data {
namespace {

using platform::Variant;

// A text of `bytes` bytes, Russian letters where they fit whole.
std::string TextOf(std::size_t bytes, char tail) {
    std::string text;
    while (text.size() + 2 <= bytes) text += "ж";
    if (text.size() < bytes) text += tail;
    return text;
}

// The lengths around every bound of a block: the size classes, the largest
// carved block, the one-byte count, and far past all of them.
const std::size_t Lengths[] = {0, 1, 2, 3, 126, 127, 128, 129, 253, 254, 255, 256, 257, 70000};

struct Texts {
    TcxDataStorage storage;
    TcxValueDef* number;
    TcxValueDef* text;
    TcxValueDef* wide;
    explicit Texts(bool ids) {
        storage.SetKeepRecordIds(ids);
        number = storage.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
        text = storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, true);
        wide = storage.ValueDefs()->AddDef(TcxWideStringValueType::Class(), true, nullptr, false);
    }
    // Record 3i holds the i-th length as value, kept text and wide text;
    // 3i + 1 null values; 3i + 2 no buffer at all.
    void Fill() {
        storage.SetRecordCount(static_cast<int>(3 * std::size(Lengths)));
        for (std::size_t i = 0; i < std::size(Lengths); ++i) {
            const int r = static_cast<int>(3 * i);
            storage.StoreValue(r, number, Variant(static_cast<int>(i)));
            storage.StoreValue(r, text, Variant(TextOf(Lengths[i], 'a')));
            storage.StoreDisplayText(r, text, TextOf(Lengths[i], 'b'));
            storage.StoreValue(r, wide, Variant(platform::Utf8ToUtf16(TextOf(Lengths[i], 'c'))));
            storage.StoreValue(r + 1, text, Variant::Null());
            storage.StoreValue(r + 1, wide, Variant::Null());
        }
    }
    // Every record's values as they read back, in words.
    std::vector<std::string> Read() {
        std::vector<std::string> out;
        for (int r = 0; r < storage.RecordCount(); ++r) {
            const Variant value = storage.FetchValue(r, text);
            const Variant wideValue = storage.FetchValue(r, wide);
            out.push_back(std::to_string(r) + ": " + (value.IsNull() ? "null" : "[" + value.ToString() + "]") + " " +
                          storage.FetchText(r, text) + " " +
                          (wideValue.IsNull() ? "null" : platform::Utf16ToUtf8(wideValue.ToWideString())));
        }
        return out;
    }
};

std::vector<std::string> Expected() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < std::size(Lengths); ++i) {
        const std::string at = std::to_string(3 * i);
        // An empty WideString reads back as null.
        out.push_back(at + ": [" + TextOf(Lengths[i], 'a') + "] " + TextOf(Lengths[i], 'b') + " " +
                      (Lengths[i] == 0 ? "null" : TextOf(Lengths[i], 'c')));
        out.push_back(std::to_string(3 * i + 1) + ": null  null");
        out.push_back(std::to_string(3 * i + 2) + ": null  null");
    }
    return out;
}

TEST(RecordTexts, EveryLengthReadsBackAsStored) {
    Texts texts(false);
    texts.Fill();
    EXPECT_EQ(texts.Read(), Expected());
    for (std::size_t i = 0; i < std::size(Lengths); ++i) {
        const int r = static_cast<int>(3 * i);
        EXPECT_TRUE(texts.storage.TextIs(r, texts.text, TextOf(Lengths[i], 'b'))) << Lengths[i];
        EXPECT_FALSE(texts.storage.TextIs(r, texts.text, TextOf(Lengths[i] + 1, 'b'))) << Lengths[i];
        const void* reference = nullptr;
        ASSERT_FALSE(texts.storage.CompareInfo(r, texts.text, reference));
        EXPECT_EQ(TcxStringValueType::TextOfReference(reference), TextOf(Lengths[i], 'a')) << Lengths[i];
    }
    // Byte order of the texts: a longer run of the same letters sorts after.
    EXPECT_LT(texts.storage.CompareRecordValues(0, 3, texts.text), 0);
    EXPECT_GT(texts.storage.CompareRecordValues(3 * 13, 3 * 12, texts.text), 0);
    EXPECT_LT(texts.storage.CompareRecordValues(1, 0, texts.text), 0);

    // Stored again over themselves, longer and shorter, they stay exact.
    for (std::size_t i = 0; i < std::size(Lengths); ++i) {
        const std::size_t other = Lengths[std::size(Lengths) - 1 - i];
        texts.storage.StoreValue(static_cast<int>(3 * i), texts.text, Variant(TextOf(other, 'a')));
        EXPECT_EQ(texts.storage.FetchValue(static_cast<int>(3 * i), texts.text).ToString(), TextOf(other, 'a'));
    }
}

TEST(RecordTexts, EveryLengthSurvivesTheStreams) {
    for (const bool ids : {false, true}) {
        Texts source(ids);
        source.Fill();
        // Record by record, plainly and as the controller's Unicode stream.
        Texts single(ids);
        single.storage.SetRecordCount(source.storage.RecordCount());
        for (int r = 0; r < source.storage.RecordCount(); ++r) {
            platform::TMemoryStream stream;
            source.storage.SaveRecord(r, stream);
            stream.SetPosition(0);
            single.storage.LoadRecord(r, stream);
        }
        EXPECT_EQ(single.Read(), Expected()) << ids;

        // The whole table in one stream, and written back the same bytes.
        platform::TMemoryStream whole;
        source.storage.SaveRecords(whole, source.storage.RecordCount());
        Texts loaded(ids);
        whole.SetPosition(0);
        loaded.storage.LoadRecords(whole, source.storage.RecordCount());
        EXPECT_EQ(loaded.Read(), Expected()) << ids;
        platform::TMemoryStream again;
        loaded.storage.SaveRecords(again, loaded.storage.RecordCount());
        EXPECT_EQ(again.Bytes(), whole.Bytes()) << ids;
    }
}

// Loaded over itself again and again, record by record and as a whole
// table, a table of a few thousand records (every text length, so that
// blocks of each size fill several chunks) reads back as stored each time
// and holds no more memory than after the first load.
TEST(RecordTexts, ATableLoadedOverItselfKeepsEveryTextAndItsMemory) {
    const auto heap = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    constexpr int Records = 3000;
    Texts source(true);
    source.storage.SetRecordCount(Records);
    for (int r = 0; r < Records; ++r) {
        // The longest length for a few records only.
        const std::size_t length = Lengths[r < 3 ? std::size(Lengths) - 1 : r % (std::size(Lengths) - 1)];
        source.storage.StoreValue(r, source.number, Variant(r));
        if (r % 7 == 6) continue;
        source.storage.StoreValue(r, source.text, Variant(TextOf(length, 'a')));
        source.storage.StoreDisplayText(r, source.text, TextOf(length, 'b'));
        source.storage.StoreValue(r, source.wide, Variant(platform::Utf8ToUtf16(TextOf(length, 'c'))));
    }
    const std::vector<std::string> expected = source.Read();
    platform::TMemoryStream stream;
    for (int r = 0; r < Records; ++r) source.storage.SaveRecord(r, stream);

    Texts target(true);
    target.storage.SetRecordCount(Records);
    std::size_t first = 0;
    for (int round = 0; round < 4; ++round) {
        stream.SetPosition(0);
        for (int r = 0; r < Records; ++r) target.storage.LoadRecord(r, stream);
        ASSERT_EQ(target.Read(), expected) << round;
        stream.SetPosition(0);
        target.storage.LoadRecords(stream, Records);
        ASSERT_EQ(target.Read(), expected) << round;
        if (round == 0) first = heap();
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_LT(heap(), first + (64u << 10)) << round;
#endif
    }
}

TEST(RecordTexts, AFieldAddedOrRemovedKeepsTheTexts) {
    Texts texts(true);
    texts.Fill();
    TcxValueDef* added = texts.storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, true);
    texts.storage.StoreValue(0, added, Variant("добавлено"));
    EXPECT_EQ(texts.Read(), Expected());
    texts.storage.ValueDefs()->RemoveDef(texts.number);
    delete texts.number;
    EXPECT_EQ(texts.Read(), Expected());
    EXPECT_EQ(texts.storage.FetchValue(0, added).ToString(), "добавлено");
}

// Text references and kept texts take four bytes of a record, as the
// record layout has them.
TEST(RecordTexts, ReferencesTakeFourBytesOfTheRecord) {
    EXPECT_EQ(TcxStringValueType::Class()->StoredSize(), 4);
    EXPECT_EQ(TcxWideStringValueType::Class()->StoredSize(), 4);
    Texts texts(false);
    // Flags; number; text with its kept text; wide text.
    EXPECT_EQ(texts.storage.ValueDefs()->RecordBytes(), 1 + (1 + 4) + (1 + 4 + 4) + (1 + 4));
}

// A million records of a number and a stop name of 15 to 25 bytes: the
// record list, the records and the texts' blocks, with no allocator
// header or rounding to 16 bytes on any of them.
TEST(RecordTexts, AMillionShortTextsTakeLittleMoreThanTheirBytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "blocks are plain allocations here";
#endif
    const auto heap = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    constexpr int Records = 1000000;
    const char* const stems[] = {"Заводская", "Школа", "Мост", "Березовая"};
    std::size_t textBytes = 0;
    const std::size_t before = heap();
    {
        TcxDataStorage storage;
        TcxValueDef* number = storage.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
        TcxValueDef* name = storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, false);
        storage.SetRecordCount(Records);
        for (int r = 0; r < Records; ++r) {
            const std::string text = std::string(stems[r % 4]) + " " + std::to_string(r);
            textBytes += text.size();
            storage.StoreValue(r, number, Variant(r));
            storage.StoreValue(r, name, Variant(text));
        }
        const double perRecord = static_cast<double>(heap() - before) / Records;
        const double textPerRecord = static_cast<double>(textBytes) / Records;
        // 8 for the list, 11 for the record, the text with its count byte
        // rounded to 2 bytes; one byte a record for chunks part used.
        EXPECT_LT(perRecord, 8 + 11 + textPerRecord + 2 + 1) << textPerRecord;
        EXPECT_EQ(storage.FetchValue(Records - 1, name).ToString(), "Березовая 999999");
    }
    EXPECT_LT(heap(), before + 256 * 1024);
}

}  // namespace
}  // namespace data
