// Streams: the abstract stream with its exact-count reads and writes, memory
// streams, file streams and read-only streams over resources embedded in the
// program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/object.h"

namespace platform {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public Derive<TStream, TObject> {
public:
    // Up to `count` bytes; the number moved.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    // The new position.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
    virtual std::int64_t Size();
    virtual void SetSize(std::int64_t size);

    // Exactly `count` bytes, else EReadError "Stream read error".
    void ReadBuffer(void* buffer, std::int64_t count);
    // Exactly `count` bytes, else EWriteError "Stream write error".
    void WriteBuffer(const void* buffer, std::int64_t count);
    // Copies `count` bytes from `source`'s position; 0 copies the whole
    // source from its start. The number of bytes copied.
    std::int64_t CopyFrom(TStream& source, std::int64_t count);

    template <class T>
    T ReadValue() {
        T value;
        ReadBuffer(&value, sizeof value);
        return value;
    }
    template <class T>
    void WriteValue(const T& value) {
        WriteBuffer(&value, sizeof value);
    }
};

// A stream over a block of memory.
class TCustomMemoryStream : public Derive<TCustomMemoryStream, TStream> {
public:
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return size_; }
    const void* Memory() const { return memory_; }
    void SaveToStream(TStream& stream);
    // Raises EFCreateError when the file cannot be written; the previous
    // file stays intact.
    void SaveToFile(const std::string& fileName);

protected:
    void SetPointer(const void* memory, std::int64_t size);
    std::int64_t position_ = 0;

private:
    const void* memory_ = nullptr;
    std::int64_t size_ = 0;
};

// Its memory grows by doubling. A block of 32 MB or more comes fresh from
// the kernel every time (the allocator maps it anew) and is asked for in
// huge pages: a huge page faults once where its 4 KB pages fault 512 times.
class TMemoryStream : public Derive<TMemoryStream, TCustomMemoryStream> {
public:
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // New bytes are zero.
    void SetSize(std::int64_t size) override;
    // Room for `capacity` bytes: writing up to there moves nothing, and the
    // bytes written are the only ones stored. Never shrinks.
    void Reserve(std::int64_t capacity);
    void* Memory() { return data_.data(); }
    const void* Memory() const { return data_.data(); }
    void Clear();
    // Replaces the content by the whole stream or file; position 0.
    void LoadFromStream(TStream& stream);
    void LoadFromFile(const std::string& fileName);
    const std::vector<unsigned char>& Bytes() const { return data_; }

private:
    void GrowTo(std::size_t capacity);
    void MakeRoom(std::int64_t end);
    std::vector<unsigned char> data_;
};

// A memory stream whose content is a string.
class TStringStream : public Derive<TStringStream, TStream> {
public:
    explicit TStringStream(std::string data = {}) : data_(std::move(data)) {}
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;
    const std::string& DataString() const { return data_; }
    // Up to `count` bytes from the position, as a string.
    std::string ReadString(std::int64_t count);
    void WriteString(const std::string& text) { WriteBuffer(text.data(), static_cast<std::int64_t>(text.size())); }

private:
    std::string data_;
    std::int64_t position_ = 0;
};

// Open modes of file streams.
enum : unsigned {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFFFF,
};

// A stream over an open file descriptor (owned by the stream).
class THandleStream : public Derive<THandleStream, TStream> {
public:
    explicit THandleStream(int handle) : handle_(handle) {}
    ~THandleStream() override;
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    // Raises EStreamError when the file cannot be resized.
    void SetSize(std::int64_t size) override;
    int Handle() const { return handle_; }

protected:
    int handle_;
};

class TFileStream : public Derive<TFileStream, THandleStream> {
public:
    // fmCreate creates or truncates (EFCreateError "Cannot create file
    // "name". reason"); the other modes open an existing file (EFOpenError
    // "Cannot open file "name". reason"). The share bits are advisory locks.
    TFileStream(const std::string& fileName, unsigned mode);
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

// Resources compiled into the program: registered by name and type (both
// compared ignoring case) by the functions that trevanto_add_resources
// generates, or by hand. The data must outlive the program's use of it.
void RegisterResource(const std::string& name, const std::string& type, const void* data,
                      std::size_t size);
// Null size and data when absent.
struct ResourceData {
    const void* data = nullptr;
    std::size_t size = 0;
};
bool FindResourceData(const std::string& name, const std::string& type, ResourceData& out);

class TResourceStream : public Derive<TResourceStream, TCustomMemoryStream> {
public:
    // Raises EResNotFound ("Resource name not found").
    TResourceStream(const std::string& name, const std::string& type);
    // Resources are read-only: raises EStreamError.
    std::int64_t Write(const void* buffer, std::int64_t count) override;
};

}  // namespace platform
