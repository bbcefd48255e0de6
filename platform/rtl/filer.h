// The property filer: the stored form of the properties a persistent object
// defines itself (DefineProperty with value reader and writer procedures,
// DefineBinaryProperty with stream procedures), of collections and of
// binary values. Each property is its name (a length byte and the bytes)
// and one tagged value; a list of properties ends with a null tag.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/streams.h"

namespace platform {

class TCollection;
class TPersistent;
class TReader;
class TWriter;

enum class TValueType : std::uint8_t {
    vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
    vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
    vaInt64, vaUTF8String,
};

using TReaderProc = std::function<void(TReader& reader)>;
using TWriterProc = std::function<void(TWriter& writer)>;
using TStreamProc = std::function<void(TStream& stream)>;

class TFiler {
public:
    explicit TFiler(TStream& stream) : stream_(stream) {}
    virtual ~TFiler() = default;
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;

    // `hasData` tells a writer whether the property is stored at all.
    virtual void DefineProperty(const std::string& name, const TReaderProc& read, const TWriterProc& write,
                                bool hasData) = 0;
    virtual void DefineBinaryProperty(const std::string& name, const TStreamProc& read, const TStreamProc& write,
                                      bool hasData) = 0;
    // The object whose stored values this one's are compared with; null when
    // every value counts.
    TPersistent* Ancestor() const { return ancestor_; }
    void SetAncestor(TPersistent* ancestor) { ancestor_ = ancestor; }
    TStream& Stream() { return stream_; }

protected:
    TStream& stream_;

private:
    TPersistent* ancestor_ = nullptr;
};

class TWriter : public TFiler {
public:
    using TFiler::TFiler;

    void DefineProperty(const std::string& name, const TReaderProc& read, const TWriterProc& write,
                        bool hasData) override;
    void DefineBinaryProperty(const std::string& name, const TStreamProc& read, const TStreamProc& write,
                              bool hasData) override;

    // The properties `instance` defines, then the end of the list.
    void WriteProperties(TPersistent* instance);
    // Each item's properties as a list, then the end of the collection.
    void WriteCollection(TCollection* collection);
    void WriteInteger(std::int64_t value);
    void WriteBoolean(bool value);
    // Program text, stored as UTF-8.
    void WriteString(const std::string& value);
    void WriteIdent(const std::string& ident);
    void WriteFloat(double value);
    void WriteBinary(const TStreamProc& write);
    void WriteListBegin() { WriteValue(TValueType::vaList); }
    void WriteListEnd() { WriteValue(TValueType::vaNull); }
    void WriteValue(TValueType type);

private:
    void WritePropName(const std::string& name);
};

class TReader : public TFiler {
public:
    using TFiler::TFiler;

    void DefineProperty(const std::string& name, const TReaderProc& read, const TWriterProc& write,
                        bool hasData) override;
    void DefineBinaryProperty(const std::string& name, const TStreamProc& read, const TStreamProc& write,
                              bool hasData) override;

    // Reads properties until the end of the list; each goes to the procedure
    // `instance` defines for its name (names ignore ASCII case). An unknown
    // name raises EReadError ("Error reading X.Name: Property Name does not
    // exist").
    void ReadProperties(TPersistent* instance);
    // Replaces the items by those stored.
    void ReadCollection(TCollection* collection);
    // The next value's type, without reading it.
    TValueType NextValue();
    TValueType ReadValue();
    // EReadError ("Invalid property value") when the stored value is of
    // another kind.
    std::int64_t ReadInteger();
    bool ReadBoolean();
    std::string ReadString();
    std::string ReadIdent();
    double ReadFloat();
    void ReadBinary(const TStreamProc& read);
    void ReadListBegin() { CheckValue(TValueType::vaList); }
    void ReadListEnd() { CheckValue(TValueType::vaNull); }
    // Whether the list ends here. Looks at the raw byte only: inside a list
    // of properties that byte is the length of the next name, which can be
    // any number and is no value tag.
    bool EndOfList();
    // Skips one value of any kind.
    void SkipValue();

private:
    void CheckValue(TValueType expected);
    std::string ReadPropName();
    std::string pending_;   // the name whose value is being read
    bool handled_ = false;  // whether a definition took that value
};

}  // namespace platform
