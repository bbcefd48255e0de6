// The property filer's writer and reader.
#include "platform/rtl/filer.h"

#include "platform/base/codepage.h"
#include "platform/base/extended.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/persistent.h"
#include "platform/rtl/textcase.h"

namespace platform {

namespace {
// Stores properties in a stream as names followed by tagged values, and reads them back. Both
// directions run through the object's own DefineProperties: the writer's definitions put out name
// and value at once, while the reader first takes a name into pending_, runs the definitions and
// lets the one that matches consume the value. Tags and lengths pass through the Put and Get
// helpers, so both sides must agree on widths and order. A null tag closes each list of properties
// and each collection, and SkipValue steps over a value by the same layout without a target
// object.
[[noreturn]] void InvalidValue() { throw EReadError("Invalid property value"); }

// Callers name T explicitly because its size is the stored width; the bytes go out in the
// machine's own order, as Get expects.
template <class T>
void Put(TStream& stream, T value) {
    stream.WriteBuffer(&value, sizeof value);
}

template <class T>
T Get(TStream& stream) {
    T value;
    stream.ReadBuffer(&value, sizeof value);
    return value;
}

void PutShortText(TStream& stream, const std::string& text) {
    // The length has to fit one byte: 256 would be stored as 0, which the reader takes for the end
    // of a property list. An empty name gives that same byte, so property names must not be empty.
    if (text.size() > 255) throw EWriteError("Property name too long: " + text);
    Put<std::uint8_t>(stream, static_cast<std::uint8_t>(text.size()));
    if (!text.empty()) stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

std::string GetText(TStream& stream, std::int64_t length) {
    // Checked before the allocation, so a damaged length of two billion fails here instead of
    // reserving that much memory. Callers have read the length by now, so Position() is already at
    // the first byte of the text.
    if (length < 0 || length > stream.Size() - stream.Position()) throw EReadError("Stream read error");
    std::string text(static_cast<std::size_t>(length), '\0');
    if (length) stream.ReadBuffer(text.data(), length);
    return text;
}
}  // namespace

void TWriter::DefineProperty(const std::string& name, const TReaderProc&, const TWriterProc& write, bool hasData) {
    // A property without data leaves nothing in the stream, not even its name, so its read
    // procedure is not called when the stream is read back.
    if (!hasData || !write) return;
    WritePropName(name);
    write(*this);
}

void TWriter::DefineBinaryProperty(const std::string& name, const TStreamProc&, const TStreamProc& write,
                                   bool hasData) {
    if (!hasData || !write) return;
    WritePropName(name);
    WriteBinary(write);
}

void TWriter::WriteProperties(TPersistent* instance) {
    // The object calls back into this writer's Define methods here, so the order of its
    // definitions becomes the stored order.
    instance->DefineProperties(this);
    WriteListEnd();
}

void TWriter::WriteCollection(TCollection* collection) {
    WriteValue(TValueType::vaCollection);
    for (int i = 0; i < collection->Count(); ++i) {
        // Each item opens with a list tag and WriteProperties closes it. The collection's own null
        // tag stands where the next item's list tag would, which is how the reader tells the two
        // apart.
        WriteListBegin();
        WriteProperties(collection->Items(i));
    }
    WriteListEnd();
}

void TWriter::WriteInteger(std::int64_t value) {
    // The narrowest width that holds the value is chosen: 127 takes one byte after the tag, 128
    // takes two and 40000 takes four.
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteValue(TValueType::vaInt8);
        Put<std::int8_t>(stream_, static_cast<std::int8_t>(value));
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteValue(TValueType::vaInt16);
        Put<std::int16_t>(stream_, static_cast<std::int16_t>(value));
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteValue(TValueType::vaInt32);
        Put<std::int32_t>(stream_, static_cast<std::int32_t>(value));
    } else {
        WriteValue(TValueType::vaInt64);
        Put<std::int64_t>(stream_, value);
    }
}

void TWriter::WriteBoolean(bool value) { WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse); }

void TWriter::WriteString(const std::string& value) {
    WriteValue(TValueType::vaUTF8String);
    Put<std::int32_t>(stream_, static_cast<std::int32_t>(value.size()));
    if (!value.empty()) stream_.WriteBuffer(value.data(), static_cast<std::int64_t>(value.size()));
}

void TWriter::WriteIdent(const std::string& ident) {
    WriteValue(TValueType::vaIdent);
    PutShortText(stream_, ident);
}

void TWriter::WriteFloat(double value) {
    WriteValue(TValueType::vaExtended);
    unsigned char bytes[ExtendedSize];
    DoubleToExtended(value, bytes);
    stream_.WriteBuffer(bytes, ExtendedSize);
}

void TWriter::WriteBinary(const TStreamProc& write) {
    // The length precedes the bytes in the stream, so the procedure writes into memory first. If
    // it throws, nothing of the value has been written, though the property name may have been.
    TMemoryStream data;
    write(data);
    WriteValue(TValueType::vaBinary);
    Put<std::int32_t>(stream_, static_cast<std::int32_t>(data.Size()));
    if (data.Size()) stream_.WriteBuffer(data.Memory(), data.Size());
}

void TWriter::WriteValue(TValueType type) { Put<std::uint8_t>(stream_, static_cast<std::uint8_t>(type)); }

void TWriter::WritePropName(const std::string& name) { PutShortText(stream_, name); }

void TReader::DefineProperty(const std::string& name, const TReaderProc& read, const TWriterProc&, bool) {
    // The handled_ test comes first because the read procedure may itself read nested properties
    // and leave another name in pending_; a later definition of the outer object could otherwise
    // match that name and read again.
    if (handled_ || !read || !SameText(name, pending_)) return;
    read(*this);
    handled_ = true;
}

void TReader::DefineBinaryProperty(const std::string& name, const TStreamProc& read, const TStreamProc&, bool) {
    if (handled_ || !read || !SameText(name, pending_)) return;
    ReadBinary(read);
    handled_ = true;
}

void TReader::ReadProperties(TPersistent* instance) {
    while (!EndOfList()) {
        pending_ = ReadPropName();
        handled_ = false;
        // Runs once for each stored property, so DefineProperties must stand being repeated.
        // Stored order need not match the order of definition.
        instance->DefineProperties(this);
        if (!handled_) {
            const std::string path = instance->GetNamePath();
            throw EReadError("Error reading " + (path.empty() ? std::string() : path + ".") + pending_ +
                             ": Property " + pending_ + " does not exist");
        }
    }
    ReadListEnd();
}

void TReader::ReadCollection(TCollection* collection) {
    // Checked before the collection is touched, so a value of another kind leaves the old items in
    // place. A failure further on does not bring them back.
    CheckValue(TValueType::vaCollection);
    collection->BeginUpdate();
    try {
        collection->Clear();
        while (!EndOfList()) {
            ReadListBegin();
            ReadProperties(collection->Add());
        }
        ReadListEnd();
    } catch (...) {
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
}

TValueType TReader::NextValue() {
    // Goes through ReadValue, so an unknown tag is refused even when peeking. The step back needs
    // a stream that can seek.
    const TValueType type = ReadValue();
    stream_.Seek(-1, TSeekOrigin::soCurrent);
    return type;
}

bool TReader::EndOfList() {
    const auto tag = Get<std::uint8_t>(stream_);
    stream_.Seek(-1, TSeekOrigin::soCurrent);
    return tag == static_cast<std::uint8_t>(TValueType::vaNull);
}

TValueType TReader::ReadValue() {
    const auto tag = Get<std::uint8_t>(stream_);
    // The bound is the last enumerator; a tag added after it must move this check, or its values
    // are refused.
    if (tag > static_cast<std::uint8_t>(TValueType::vaUTF8String)) InvalidValue();
    return static_cast<TValueType>(tag);
}

std::int64_t TReader::ReadInteger() {
    // Accepts each width WriteInteger may have chosen; the signed types keep negative values
    // intact when widened.
    switch (ReadValue()) {
        case TValueType::vaInt8: return Get<std::int8_t>(stream_);
        case TValueType::vaInt16: return Get<std::int16_t>(stream_);
        case TValueType::vaInt32: return Get<std::int32_t>(stream_);
        case TValueType::vaInt64: return Get<std::int64_t>(stream_);
        default: InvalidValue();
    }
}

bool TReader::ReadBoolean() {
    switch (ReadValue()) {
        case TValueType::vaTrue: return true;
        case TValueType::vaFalse: return false;
        default: InvalidValue();
    }
}

std::string TReader::ReadString() {
    switch (ReadValue()) {
        case TValueType::vaString: return GetText(stream_, Get<std::uint8_t>(stream_));
        case TValueType::vaLString:
        case TValueType::vaUTF8String: return GetText(stream_, Get<std::int32_t>(stream_));
        case TValueType::vaWString: {
            // Counts UTF-16 units, not bytes: 3 units occupy 6 bytes. Held in 64 bits so that
            // doubling a large count cannot overflow.
            const std::int64_t count = Get<std::int32_t>(stream_);
            if (count < 0 || count * 2 > stream_.Size() - stream_.Position()) throw EReadError("Stream read error");
            std::u16string wide(static_cast<std::size_t>(count), u'\0');
            if (count) stream_.ReadBuffer(wide.data(), count * 2);
            return Utf16ToUtf8(wide);
        }
        default: InvalidValue();
    }
}

std::string TReader::ReadIdent() {
    // Some identifiers are stored as a bare tag without text; they come back under their fixed
    // spelling.
    switch (ReadValue()) {
        case TValueType::vaIdent: return GetText(stream_, Get<std::uint8_t>(stream_));
        case TValueType::vaFalse: return "False";
        case TValueType::vaTrue: return "True";
        case TValueType::vaNil: return "nil";
        case TValueType::vaNull: return "Null";
        default: InvalidValue();
    }
}

double TReader::ReadFloat() {
    // Whole numbers stored as integers are accepted too. The tag is only peeked at, because
    // ReadInteger has to read it itself.
    if (NextValue() != TValueType::vaExtended) return static_cast<double>(ReadInteger());
    ReadValue();
    unsigned char bytes[ExtendedSize];
    stream_.ReadBuffer(bytes, ExtendedSize);
    return ExtendedToDouble(bytes);
}

void TReader::ReadBinary(const TStreamProc& read) {
    CheckValue(TValueType::vaBinary);
    const std::int64_t size = Get<std::int32_t>(stream_);
    if (size < 0 || size > stream_.Size() - stream_.Position()) throw EReadError("Stream read error");
    // The procedure gets a copy of its own, so however much or little it reads, the filer's stream
    // stays at the end of this value.
    TMemoryStream data;
    data.CopyFrom(stream_, size);
    data.SetPosition(0);
    read(data);
}

// Lists and collections nested deeper than this (a collection's item a level
// of its own) are refused when skipped: no form nests that deep, and a
// hostile stream must not exhaust the stack.
constexpr std::size_t MaxSkipNesting = 64;

// Keeps the open containers in a fixed array instead of recursing. Each pass skips one value, or
// the head of a container, then closes whatever ends there; it finishes when nothing is left open.
void TReader::SkipValue() {
    // What is open: a list of values, a collection of items, or an item's
    // list of named properties.
    enum class Open : std::uint8_t { List, Collection, Item };
    Open open[MaxSkipNesting];
    std::size_t depth = 0;
    const auto enter = [&](Open kind) {
        if (depth == std::size(open)) throw EReadError("Stream read error");
        open[depth++] = kind;
    };
    do {
        switch (ReadValue()) {
            case TValueType::vaNull: case TValueType::vaFalse: case TValueType::vaTrue: case TValueType::vaNil: break;
            case TValueType::vaInt8: stream_.Seek(1, TSeekOrigin::soCurrent); break;
            case TValueType::vaInt16: stream_.Seek(2, TSeekOrigin::soCurrent); break;
            case TValueType::vaInt32: case TValueType::vaSingle: stream_.Seek(4, TSeekOrigin::soCurrent); break;
            case TValueType::vaInt64: case TValueType::vaCurrency: case TValueType::vaDate:
                stream_.Seek(8, TSeekOrigin::soCurrent);
                break;
            case TValueType::vaExtended: stream_.Seek(ExtendedSize, TSeekOrigin::soCurrent); break;
            // The text is read and dropped rather than sought past, which brings GetText's check
            // against the stream's remaining length.
            case TValueType::vaString: case TValueType::vaIdent: GetText(stream_, Get<std::uint8_t>(stream_)); break;
            case TValueType::vaLString: case TValueType::vaUTF8String: case TValueType::vaBinary:
                GetText(stream_, Get<std::int32_t>(stream_));
                break;
            case TValueType::vaWString: GetText(stream_, std::int64_t{Get<std::int32_t>(stream_)} * 2); break;
            case TValueType::vaList: enter(Open::List); break;
            // A set is a run of short texts closed by an empty one, not by a separate tag.
            case TValueType::vaSet:
                while (!GetText(stream_, Get<std::uint8_t>(stream_)).empty()) {
                }
                break;
            case TValueType::vaCollection: enter(Open::Collection); break;
        }
        // Close what ends here and stop before the next value to skip.
        while (depth > 0) {
            // For a collection with one item holding one integer: the collection opens, its item
            // opens, the name is read and the loop stops for the integer. On the next pass one
            // null closes the item, another closes the collection, and depth is 0.
            const Open top = open[depth - 1];
            if (EndOfList()) {
                ReadValue();
                --depth;
            } else if (top == Open::Collection) {
                ReadListBegin();
                enter(Open::Item);
            } else {
                // An item's values are preceded by names, which must be consumed before ReadValue
                // can meet a tag; values in a plain list have none.
                if (top == Open::Item) ReadPropName();
                break;
            }
        }
    } while (depth > 0);
}

void TReader::CheckValue(TValueType expected) {
    if (ReadValue() != expected) InvalidValue();
}

std::string TReader::ReadPropName() { return GetText(stream_, Get<std::uint8_t>(stream_)); }

}  // namespace platform
