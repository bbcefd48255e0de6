// Streams over memory, files and embedded resources.
#include "platform/rtl/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/rtl/atomicfile.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/huge_pages.h"
#include "platform/rtl/textcase.h"

namespace platform {

// Moves bytes between callers and memory blocks, strings, file descriptors and registered
// resources. Concrete streams supply Read, Write and Seek, which may move fewer bytes than asked;
// ReadBuffer, WriteBuffer and CopyFrom build on them and turn a short transfer into an exception.
// Memory streams read through a pointer and size held by the base class, so TMemoryStream must
// publish these again after its vector changes. File streams get their descriptor from OpenFile,
// which also takes the share locks, and resource streams look up a table guarded by a mutex.
std::int64_t TStream::Size() {
    const std::int64_t position = Seek(0, TSeekOrigin::soCurrent);
    const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return size;
}

void TStream::SetSize(std::int64_t) { throw EStreamError("Stream size cannot be changed"); }

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    // A zero count succeeds without calling Read. When the read falls short, the position has
    // already moved past the bytes that were delivered.
    if (count < 0 || (count != 0 && Read(buffer, count) != count)) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    if (count < 0 || (count != 0 && Write(buffer, count) != count)) throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
    // Zero means the whole source, so it is rewound first; any other count starts at its current
    // position.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    const std::int64_t total = count;
    // The buffer is capped at 64 KB: 150000 bytes go as 65536, 65536 and 18928.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(std::min<std::int64_t>(count, 65536)));
    while (count > 0) {
        const std::int64_t n = std::min<std::int64_t>(count, static_cast<std::int64_t>(buffer.size()));
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        count -= n;
    }
    return total;
}

// ---------------------------------------------------------------------------

namespace {

// The result is not clamped, so a position may be negative or past the end; the reads and writes
// deal with that themselves. With size 10, offset -4 from soEnd gives 6.
std::int64_t NewPosition(std::int64_t position, std::int64_t size, std::int64_t offset,
                         TSeekOrigin origin) {
    switch (origin) {
    case TSeekOrigin::soBeginning: return offset;
    case TSeekOrigin::soCurrent: return position + offset;
    case TSeekOrigin::soEnd: return size + offset;
    }
    return position;
}

// Shared by the memory and string streams. A position outside the block reads nothing and stays
// where it is; otherwise the count is cut to what remains, so 8 bytes asked at position 7 of 10
// yield 3.
std::int64_t ReadFromBlock(const void* memory, std::int64_t size, std::int64_t& position, void* buffer,
                           std::int64_t count) {
    if (position < 0 || count <= 0 || position >= size) return 0;
    const std::int64_t n = std::min(count, size - position);
    std::memcpy(buffer, static_cast<const unsigned char*>(memory) + position, static_cast<std::size_t>(n));
    position += n;
    return n;
}

}  // namespace

std::int64_t TCustomMemoryStream::Read(void* buffer, std::int64_t count) {
    return ReadFromBlock(memory_, size_, position_, buffer, count);
}

std::int64_t TCustomMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    position_ = NewPosition(position_, size_, offset, origin);
    return position_;
}

// Stores the address without copying or owning the block, which must stay valid while the stream
// uses it. The position is left alone.
void TCustomMemoryStream::SetPointer(const void* memory, std::int64_t size) {
    memory_ = memory;
    size_ = size;
}

// Writes the whole block whatever the current position, and does not move it.
void TCustomMemoryStream::SaveToStream(TStream& stream) {
    if (size_ != 0) stream.WriteBuffer(memory_, size_);
}

void TCustomMemoryStream::SaveToFile(const std::string& fileName) {
    // The helper reports failure as text, and an empty result means success.
    const std::string error = ReplaceFileContent(
        fileName, std::string_view(static_cast<const char*>(memory_), static_cast<std::size_t>(size_)));
    if (!error.empty()) throw EFCreateError("Cannot create file \"" + fileName + "\". " + error);
}

// Moves the content to a new block of at least the given capacity. Old and new blocks exist
// together until the function returns, so growing briefly needs room for both.
void TMemoryStream::GrowTo(std::size_t capacity) {
    // glibc maps a block of 32 MB or more afresh and unmaps it when freed,
    // whatever its mmap threshold has grown to: every page of such a block
    // faults on first touch.
    constexpr std::size_t freshlyMapped = std::size_t{32} << 20;
    std::vector<unsigned char> grown;
    grown.reserve(capacity);
    // This has to come before the copy below, because the advice is of use only for pages not yet
    // touched.
    if (grown.capacity() >= freshlyMapped) AdviseHugePages(grown.data(), grown.capacity());
    grown.assign(data_.begin(), data_.end());
    data_.swap(grown);
    // The swap changed the address, and the base class would otherwise go on reading the old
    // block.
    SetPointer(data_.data(), static_cast<std::int64_t>(data_.size()));
}

void TMemoryStream::Reserve(std::int64_t capacity) {
    // The exact capacity is requested here, without the doubling that MakeRoom applies.
    if (capacity > static_cast<std::int64_t>(data_.capacity())) GrowTo(static_cast<std::size_t>(capacity));
}

// Doubling, so that a stream lengthened step by step copies its bytes a
// bounded number of times.
void TMemoryStream::MakeRoom(std::int64_t end) {
    if (end > static_cast<std::int64_t>(data_.capacity()))
        GrowTo(std::max(static_cast<std::size_t>(end), 2 * data_.capacity()));
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (position_ < 0 || count <= 0) return 0;
    const std::int64_t end = position_ + count;
    const auto size = static_cast<std::int64_t>(data_.size());
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // Overwriting within the content changes neither address nor size, so nothing needs
    // publishing.
    if (end <= size) {
        std::memcpy(data_.data() + position_, bytes, static_cast<std::size_t>(count));
    } else {
        // Growing first means the resize and insert below find room and do not reallocate, so
        // large blocks always come through GrowTo.
        MakeRoom(end);
        // A gap before the position is zeros; the bytes past the end are
        // appended rather than zeroed and then overwritten.
        if (position_ > size) data_.resize(static_cast<std::size_t>(position_));
        // Counts the bytes that overlap existing content. With size 10, position 8 and count 5,
        // two bytes are overwritten and three appended; after a gap the overlap is zero.
        const std::int64_t inside = std::max<std::int64_t>(size - position_, 0);
        std::memcpy(data_.data() + position_, bytes, static_cast<std::size_t>(inside));
        data_.insert(data_.end(), bytes + inside, bytes + count);
        SetPointer(data_.data(), end);
    }
    position_ = end;
    return count;
}

void TMemoryStream::SetSize(std::int64_t size) {
    if (size < 0) throw EStreamError("Invalid stream size");
    // Called before the resize so that the vector does not choose its own growth and bypass
    // GrowTo.
    MakeRoom(size);
    data_.resize(static_cast<std::size_t>(size));
    SetPointer(data_.data(), size);
    // Shrinking pulls the position back to the new end; growing leaves it.
    if (position_ > size) position_ = size;
}

void TMemoryStream::Clear() {
    // The vector keeps its capacity, so later writes can reuse the block.
    data_.clear();
    SetPointer(nullptr, 0);
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    const std::int64_t size = stream.Size();
    // Sizes the content before reading, since ReadBuffer fills the block directly. A failed read
    // raises with the old content already replaced.
    SetSize(size);
    if (size != 0) stream.ReadBuffer(data_.data(), size);
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    // The share mode takes a shared lock, so opening fails if another open of the file holds an
    // exclusive one. The lock ends when the local stream closes.
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

// ---------------------------------------------------------------------------

std::int64_t TStringStream::Read(void* buffer, std::int64_t count) {
    return ReadFromBlock(data_.data(), static_cast<std::int64_t>(data_.size()), position_, buffer, count);
}

std::int64_t TStringStream::Write(const void* buffer, std::int64_t count) {
    if (position_ < 0 || count <= 0) return 0;
    const std::int64_t end = position_ + count;
    // When the position lies past the end, resize fills the gap with zeros.
    if (end > static_cast<std::int64_t>(data_.size())) data_.resize(static_cast<std::size_t>(end));
    std::memcpy(data_.data() + position_, buffer, static_cast<std::size_t>(count));
    position_ = end;
    return count;
}

std::int64_t TStringStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    position_ = NewPosition(position_, static_cast<std::int64_t>(data_.size()), offset, origin);
    return position_;
}

void TStringStream::SetSize(std::int64_t size) {
    if (size < 0) throw EStreamError("Invalid stream size");
    data_.resize(static_cast<std::size_t>(size));
    if (position_ > size) position_ = size;
}

std::string TStringStream::ReadString(std::int64_t count) {
    // Allocates for the full count and then trims to what was read; a negative count gives an
    // empty string.
    std::string out(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), '\0');
    out.resize(static_cast<std::size_t>(Read(out.data(), count)));
    return out;
}

// ---------------------------------------------------------------------------

THandleStream::~THandleStream() {
    if (handle_ >= 0) ::close(handle_);
}

// A single read call may return less than asked, as pipes often do, so it loops until the count is
// met. Interrupted calls are retried; end of file or another error ends the loop and returns the
// bytes moved so far, with no exception at this level.
std::int64_t THandleStream::Read(void* buffer, std::int64_t count) {
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(handle_, static_cast<char*>(buffer) + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

// Repeats after partial writes in the same way as Read. An error shows only as a short count,
// which WriteBuffer turns into EWriteError.
std::int64_t THandleStream::Write(const void* buffer, std::int64_t count) {
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(handle_, static_cast<const char*>(buffer) + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

std::int64_t THandleStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET : origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END;
    const off_t r = ::lseek(handle_, static_cast<off_t>(offset), whence);
    // Descriptors that cannot seek, such as pipes, give -1 rather than an exception.
    return r < 0 ? -1 : static_cast<std::int64_t>(r);
}

void THandleStream::SetSize(std::int64_t size) {
    const std::int64_t position = Position();
    if (::ftruncate(handle_, static_cast<off_t>(size)) != 0)
        throw EStreamError(std::string("Cannot change the stream size: ") + std::strerror(errno));
    // Truncating a file does not move its offset, so a position past the new end is brought back
    // here.
    if (position > size) SetPosition(size);
}

namespace {

int OpenFile(const std::string& fileName, unsigned mode) {
    // The whole value is compared, since fmCreate has all the mode bits set and would be misread
    // by the masks below. Created files take no share lock.
    if (mode == fmCreate) {
        const int fd = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
        return fd;
    }
    const unsigned access = mode & 3;
    const int flags = access == fmOpenWrite ? O_WRONLY : access == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    const int fd = ::open(fileName.c_str(), flags | O_CLOEXEC);
    if (fd < 0) throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
    struct stat st;
    // Opening a directory for reading succeeds on Linux, and only later reads would fail, so it is
    // refused here with the matching reason.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(EISDIR));
    }
    const unsigned share = mode & 0xF0;
    if (share == fmShareExclusive || share == fmShareDenyWrite) {
        // Shared locks coexist, while an exclusive one conflicts with both kinds. LOCK_NB makes a
        // conflict fail at once instead of waiting.
        const int lock = share == fmShareExclusive ? LOCK_EX : LOCK_SH;
        if (::flock(fd, lock | LOCK_NB) != 0) {
            // Saved because close may overwrite errno before the message is built.
            const int error = errno;
            ::close(fd);
            throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(error));
        }
    }
    return fd;
}

}  // namespace

// If OpenFile throws, no stream exists and no destructor runs, which is why OpenFile closes the
// descriptor itself on its error paths.
TFileStream::TFileStream(const std::string& fileName, unsigned mode)
    : Derive(OpenFile(fileName, mode)), fileName_(fileName) {}

// ---------------------------------------------------------------------------

namespace {

struct Resource {
    std::string name, type;
    ResourceData data;
};

std::mutex resourceMutex;

// A local static is built on first use, so resources can be registered during static
// initialization of other units. Callers hold resourceMutex while they use the list.
std::vector<Resource>& Resources() {
    static std::vector<Resource> resources;
    return resources;
}

}  // namespace

void RegisterResource(const std::string& name, const std::string& type, const void* data, std::size_t size) {
    std::lock_guard lock(resourceMutex);
    for (Resource& r : Resources()) {
        if (SameText(r.name, name) && SameText(r.type, type)) {
            // Registering the same name and type again replaces the data, so the pair stays
            // unique. Only the address is stored.
            r.data = {data, size};
            return;
        }
    }
    Resources().push_back({name, type, {data, size}});
}

bool FindResourceData(const std::string& name, const std::string& type, ResourceData& out) {
    std::lock_guard lock(resourceMutex);
    for (const Resource& r : Resources()) {
        if (SameText(r.name, name) && SameText(r.type, type)) {
            // The descriptor is copied out under the lock; when nothing matches, out is left
            // untouched.
            out = r.data;
            return true;
        }
    }
    return false;
}

TResourceStream::TResourceStream(const std::string& name, const std::string& type) {
    ResourceData data;
    if (!FindResourceData(name, type, data)) throw EResNotFound("Resource " + name + " not found");
    // Reads come straight from the registered bytes, without a copy.
    SetPointer(data.data, static_cast<std::int64_t>(data.size));
}

std::int64_t TResourceStream::Write(const void*, std::int64_t) {
    throw EStreamError("Can't write to a read-only resource stream");
}

}  // namespace platform
