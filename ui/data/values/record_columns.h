// The streamed fields of a record list resolved once for whole-table
// streams: each field's value type becomes a column of a known stream form
// (raw bytes, Boolean, 80-bit float, text or UTF-16 block, nothing), so that
// the records are written and read by a loop over plain data; a type
// without a known form goes through its own SaveStored and LoadStored.
#pragma once

#include <cstdint>
#include <vector>

namespace data {

class TcxBufferedReadStream;
class TcxBufferedWriteStream;
class TcxValueDef;

class TcxRecordColumns {
public:
    // The definitions that carry a slot and are marked for the stream, in
    // the order given.
    explicit TcxRecordColumns(const std::vector<TcxValueDef*>& defs);

    // The fields of a single-byte record stream, as TcxValueDef's WriteTo
    // and WriteTextTo write them one by one.
    void Write(const unsigned char* buffer, TcxBufferedWriteStream& out) const;
    // Reads into a zero-filled buffer. On failure what was read stays in
    // the buffer for its release.
    void Read(unsigned char* buffer, TcxBufferedReadStream& in) const;
    // Whether every column's bytes are known before writing: no column of a
    // type that streams its own way.
    bool Measurable() const { return measurable_; }
    // The bytes Write gives for the buffer, when Measurable.
    std::int64_t SizeOf(const unsigned char* buffer) const;

private:
    // Raw2/4/8: the area's bytes as they are.
    enum class Form : std::uint8_t { Boolean, Raw2, Raw4, Raw8, Float, Text, Wide, Nothing, Own };
    struct Column {
        const TcxValueDef* def;
        Form form;
        // Of the null byte; the value follows it.
        int offset;
        // Of the kept display text, or 0 without one.
        int textOffset;
    };
    std::vector<Column> columns_;
    bool measurable_ = true;
};

}  // namespace data
