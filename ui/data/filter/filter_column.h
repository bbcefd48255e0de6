// Reading a record's value from a column of record buffers in place.
#pragma once

#include <cstdint>
#include <cstring>

#include "ui/data/filter/filter_criteria.h"
#include "ui/data/values/value_defs.h"
#include "ui/data/values/value_types.h"

namespace data {

// The value in a record's buffer of the column: null, a whole number or
// text. Inline, as what follows: a filtering pass reads every record's
// value through it.
inline void ReadFilterColumnValue(const TcxFilterColumn& column, const unsigned char* buffer,
                                  TcxFilterValueView& value) {
    if (TcxValueDef::IsNullAt(buffer + column.Offset)) {
        value.kind = TcxFilterValueView::Kind::Null;
    } else if (column.ValueKind == TcxFilterColumn::Kind::Int32) {
        std::int32_t number;
        std::memcpy(&number, buffer + column.Offset + 1, sizeof number);
        value.kind = TcxFilterValueView::Kind::Integer;
        value.integer = number;
    } else {
        const void* reference = cxTextBlockIn(buffer + column.Offset + 1);
        value.kind = reference ? TcxFilterValueView::Kind::Text : TcxFilterValueView::Kind::Null;
        if (reference) value.text = TcxStringValueType::TextOfReference(reference);
    }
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
