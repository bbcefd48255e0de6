// Reading a record's value from a column of record buffers in place.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/rtl/numformat.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/values/value_defs.h"
#include "ui/data/values/value_types.h"

namespace data {

// The value in a record's buffer of the column, as TcxFilterValueView
// holds it. Always inline, as what follows: a filtering pass reads every
// record's value through it, and a call keeps the value on the stack.
[[gnu::always_inline]] inline void ReadFilterColumnValue(const TcxFilterColumn& column,
                                                         const unsigned char* buffer,
                                                         TcxFilterValueView& value) {
    using Kind = TcxFilterColumn::Kind;
    const unsigned char* area = buffer + column.Offset + 1;
    const auto integer = [&]<class T>(T stored) {
        std::memcpy(&stored, area, sizeof stored);
        value.kind = TcxFilterValueView::Kind::Integer;
        value.integer = stored;
    };
    if (TcxValueDef::IsNullAt(buffer + column.Offset)) {
        value.kind = TcxFilterValueView::Kind::Null;
        return;
    }
    switch (column.ValueKind) {
    case Kind::Int32: integer(std::int32_t{}); return;
    case Kind::Int16: integer(std::int16_t{}); return;
    case Kind::UInt16: integer(std::uint16_t{}); return;
    case Kind::Int64: integer(std::int64_t{}); return;
    case Kind::Boolean:
        value.kind = TcxFilterValueView::Kind::Integer;
        value.integer = *area != 0 ? -1 : 0;
        return;
    case Kind::Double:
        std::memcpy(&value.number, area, sizeof value.number);
        value.kind = TcxFilterValueView::Kind::Number;
        return;
    case Kind::Currency: {
        std::int64_t units;
        std::memcpy(&units, area, sizeof units);
        value.kind = TcxFilterValueView::Kind::Number;
        value.number = platform::CurrToFloat(units);
        return;
    }
    case Kind::String:
    case Kind::None: break;
    }
    const void* reference = cxTextBlockIn(area);
    value.kind = reference ? TcxFilterValueView::Kind::Text : TcxFilterValueView::Kind::Null;
    if (reference) value.text = TcxStringValueType::TextOfReference(reference);
}

// A record's value from its column; false outside the column's records.
inline bool ReadFilterColumn(const TcxFilterColumn& column, int record, TcxFilterValueView& value) {
    if (column.ValueKind == TcxFilterColumn::Kind::None || record < 0 ||
        static_cast<std::size_t>(record) >= column.Buffers->size())
        return false;
    const unsigned char* buffer = (*column.Buffers)[static_cast<std::size_t>(record)];
    if (buffer)
        ReadFilterColumnValue(column, buffer, value);
    else
        value.kind = TcxFilterValueView::Kind::Null;
    return true;
}

}  // namespace data
