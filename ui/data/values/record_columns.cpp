// The resolved stream columns of a record list.
#include "ui/data/values/record_columns.h"

#include <cstring>

#include "platform/base/extended.h"
#include "ui/data/values/buffered_stream.h"
#include "ui/data/values/value_defs.h"
#include "ui/data/values/value_types.h"

namespace data {

// Turns field definitions into a flat list of columns once, then sizes, writes and reads record
// buffers by looping over that list. SizeOf, Write and Read switch over the same forms in the same
// column order and must change together, since the stream carries no field names or types. The
// columns hold offsets and definition pointers taken at construction, so an object serves only
// while those definitions live and their layout stays as it was.
TcxRecordColumns::TcxRecordColumns(const std::vector<TcxValueDef*>& defs) {
    for (const TcxValueDef* def : defs) {
        if (!def->InStream() || !def->HasSlot()) continue;
        const TcxValueTypeClass type = def->TypeClass();
        // Only the exact classes: a descendant may stream its own way.
        Form form = Form::Own;
        if (type == TcxSmallintValueType::Class() || type == TcxWordValueType::Class())
            form = Form::Raw2;
        else if (type == TcxIntegerValueType::Class())
            form = Form::Raw4;
        else if (type == TcxCurrencyValueType::Class() || type == TcxDateTimeValueType::Class() ||
                 type == TcxLargeIntValueType::Class())
            form = Form::Raw8;
        else if (type == TcxBooleanValueType::Class())
            form = Form::Boolean;
        else if (type == TcxFloatValueType::Class())
            form = Form::Float;
        else if (type == TcxStringValueType::Class())
            form = Form::Text;
        else if (type == TcxWideStringValueType::Class())
            form = Form::Wide;
        else if (type == TcxObjectValueType::Class())
            form = Form::Nothing;
        // Offset 0 stands for "no text slot", which the loops below test, so a real slot must not
        // begin at the start of the record.
        columns_.push_back({def, form, def->ValueOffset(), def->HasTextSlot() ? def->TextOffset() : 0});
        if (form == Form::Own) measurable_ = false;
    }
}

namespace {

// A text block's stream form: its count and its bytes.
std::int64_t TextSize(const unsigned char* area) {
    return 4 + static_cast<std::int64_t>(TcxStringValueType::TextOfReference(cxTextBlockIn(area)).size());
}

// A UTF-16 block's stream form: its count and its units.
std::int64_t WideSize(const unsigned char* area) {
    const void* block = cxTextBlockIn(area);
    // A missing block is still streamed as a count, of zero, hence 4 bytes. Two units give 4 + 2 *
    // 2 = 8.
    if (!block) return 4;
    std::uint32_t count;
    std::memcpy(&count, block, sizeof count);
    return 4 + 2 * static_cast<std::int64_t>(count);
}

}  // namespace

// Starts from one null byte per column, then adds values and texts. A string of 4 bytes with a
// 4-byte display text, a Currency and an Integer give 3 + 8 + 8 + 8 + 4 = 31.
std::int64_t TcxRecordColumns::SizeOf(const unsigned char* buffer) const {
    std::int64_t bytes = static_cast<std::int64_t>(columns_.size());
    for (const Column& column : columns_) {
        const unsigned char* area = buffer + column.offset + 1;
        if (buffer[column.offset] != 0) {
            switch (column.form) {
            case Form::Boolean: bytes += 1; break;
            case Form::Raw2: bytes += 2; break;
            case Form::Raw4: bytes += 4; break;
            case Form::Raw8: bytes += 8; break;
            case Form::Float: bytes += platform::ExtendedSize; break;
            case Form::Text: bytes += TextSize(area); break;
            case Form::Wide: bytes += WideSize(area); break;
            // An Own column adds nothing here, so the sum is exact only when Measurable holds.
            case Form::Nothing:
            case Form::Own: break;
            }
        }
        // Outside the null test, because a null value can still have a display text and Write puts
        // out its count either way.
        if (column.textOffset) bytes += TextSize(buffer + column.textOffset);
    }
    return bytes;
}

void TcxRecordColumns::Write(const unsigned char* buffer, TcxBufferedWriteStream& out) const {
    for (const Column& column : columns_) {
        const unsigned char* area = buffer + column.offset + 1;
        // The flag is reversed between the two sides: 0 in the buffer means null, while in the
        // stream 1 means null.
        if (buffer[column.offset] == 0) {
            out.PutValue<std::uint8_t>(1);
        } else {
            out.PutValue<std::uint8_t>(0);
            switch (column.form) {
            case Form::Boolean: out.Put(area, 1); break;
            case Form::Raw2: out.Put(area, 2); break;
            case Form::Raw4: out.Put(area, 4); break;
            case Form::Raw8: out.Put(area, 8); break;
            // The buffer holds an 8-byte double, the stream the 80-bit form, so the value is
            // converted through a local copy.
            case Form::Float: {
                double value;
                std::memcpy(&value, area, sizeof value);
                unsigned char bytes[platform::ExtendedSize];
                platform::DoubleToExtended(value, bytes);
                out.Put(bytes, sizeof bytes);
                break;
            }
            case Form::Text: cxSaveTextBlock(area, out); break;
            case Form::Wide: cxSaveWideBlock(area, out); break;
            case Form::Nothing: break;
            case Form::Own: column.def->TypeClass()->SaveStored(area, out); break;
            }
        }
        if (column.textOffset) cxSaveTextBlock(buffer + column.textOffset, out);
    }
}

void TcxRecordColumns::Read(unsigned char* buffer, TcxBufferedReadStream& in) const {
    for (const Column& column : columns_) {
        unsigned char* area = buffer + column.offset + 1;
        // A non-zero byte says null, which a fresh buffer already is.
        if (in.TakeValue<std::uint8_t>() == 0) {
            switch (column.form) {
            // Whatever non-zero byte comes in, the buffer gets exactly 1, so writing it back gives
            // 1.
            case Form::Boolean: *area = in.TakeValue<std::uint8_t>() != 0; break;
            case Form::Raw2: in.Take(area, 2); break;
            case Form::Raw4: in.Take(area, 4); break;
            case Form::Raw8: in.Take(area, 8); break;
            case Form::Float: {
                unsigned char bytes[platform::ExtendedSize];
                in.Take(bytes, sizeof bytes);
                const double value = platform::ExtendedToDouble(bytes);
                std::memcpy(area, &value, sizeof value);
                break;
            }
            case Form::Text: cxLoadTextBlock(area, in); break;
            case Form::Wide: cxLoadWideBlock(area, in); break;
            case Form::Nothing: break;
            case Form::Own: column.def->TypeClass()->LoadStored(area, in); break;
            }
            // Marked as present only after the value has been read in full; a read that throws
            // leaves the field null.
            buffer[column.offset] = 1;
        }
        if (column.textOffset) cxLoadTextBlock(buffer + column.textOffset, in);
    }
}

}  // namespace data
