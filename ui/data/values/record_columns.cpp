// The resolved stream columns of a record list.
#include "ui/data/values/record_columns.h"

#include <cstring>

#include "platform/base/extended.h"
#include "ui/data/values/buffered_stream.h"
#include "ui/data/values/value_defs.h"
#include "ui/data/values/value_types.h"

namespace data {

TcxRecordColumns::TcxRecordColumns(const std::vector<TcxValueDef*>& defs) {
    for (const TcxValueDef* def : defs) {
        if (!def->InStream() || !def->HasSlot()) continue;
        const TcxValueTypeClass type = def->TypeClass();
        // Only the exact classes: a descendant may stream its own way.
        Form form = Form::Own;
        if (type == TcxSmallintValueType::Class() || type == TcxIntegerValueType::Class() ||
            type == TcxWordValueType::Class() || type == TcxCurrencyValueType::Class() ||
            type == TcxDateTimeValueType::Class() || type == TcxLargeIntValueType::Class())
            form = Form::Raw;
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
        columns_.push_back({def, form, def->ValueOffset(), def->ValueSize(), def->HasTextSlot() ? def->TextOffset() : 0});
    }
}

void TcxRecordColumns::Write(const unsigned char* buffer, TcxBufferedWriteStream& out) const {
    for (const Column& column : columns_) {
        const unsigned char* area = buffer + column.offset + 1;
        if (buffer[column.offset] == 0) {
            out.PutValue<std::uint8_t>(1);
        } else {
            out.PutValue<std::uint8_t>(0);
            switch (column.form) {
            case Form::Raw:
            case Form::Boolean: out.Put(area, static_cast<std::size_t>(column.size)); break;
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
            case Form::Raw: in.Take(area, static_cast<std::size_t>(column.size)); break;
            case Form::Boolean: *area = in.TakeValue<std::uint8_t>() != 0; break;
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
            buffer[column.offset] = 1;
        }
        if (column.textOffset) cxLoadTextBlock(buffer + column.textOffset, in);
    }
}

}  // namespace data
