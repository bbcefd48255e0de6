// Route files: format versions 0 (read only) and 1. A file is read whole and
// checked against the size its header asks for before anything reaches the
// route, so a damaged file leaves the route as it was.
#include "routes/march_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/rtl/atomicfile.h"
#include "routes/app_services.h"
#include "routes/default_tariffs.h"
#include "routes/extended_bytes.h"
#include "routes/file_error.h"
#include "routes/march_data.h"
#include "routes/short_text.h"

namespace routes {
namespace {

// Turns route files into TMarchData and back. LoadFromFile takes version and kind from the first
// byte, reads the file again in full and lets the parser of that version fill a TLoaded, which is
// then moved into the route. The parsers put the header into a scratch TMarchData, whose count
// methods give the section sizes to check. SaveToFile assembles the version 1 bytes in memory and
// hands them over in one call. The inner helpers return an empty string for success and a reason
// otherwise; the public functions show it.
constexpr std::size_t OldHeaderSize = 33;
constexpr std::size_t OstRecSize = sizeof(TVemtar9Ostanovka);
constexpr std::uint8_t CurrentVersion = 1;
// Larger than any route file of 63 stops; a longer file is cut here.
constexpr std::size_t MaxFileRead = 64 * 1024;

// The file's first `limit` bytes at most; the system's reason when it
// cannot be read. A pipe or device is not waited for.
std::string ReadFilePrefix(const std::string& path, std::size_t limit, std::string& bytes)
{
    // O_NONBLOCK keeps the open of a pipe without a writer from hanging, and O_CLOEXEC keeps the
    // descriptor out of programs started meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return SystemReason(errno);
    bytes.resize(limit);
    std::size_t got = 0;
    int error = 0;
    // One read may return fewer bytes than asked, so reading goes on until the limit, the end of
    // the file or an error.
    while (got < limit) {
        const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR)
            continue;
        // The error number is kept at once because close may overwrite errno.
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Drops the unfilled tail. After an error the bytes read so far stay in the buffer, so callers
    // must look at the returned reason first.
    bytes.resize(got);
    return error == 0 ? std::string() : SystemReason(error);
}

// The first byte, which holds the format version and the kind; why there
// is none.
std::string ReadFirstByte(const std::string& path, std::uint8_t& byte)
{
    std::string bytes;
    std::string why = ReadFilePrefix(path, 1, bytes);
    // An empty file reads without an error, so the missing byte has to be caught here before
    // bytes[0] is used.
    if (why.empty() && bytes.empty())
        why = "файл пуст";
    if (why.empty())
        byte = static_cast<std::uint8_t>(bytes[0]);
    return why;
}

std::string UnknownVersion(std::uint8_t byte)
{
    return "неизвестная версия формата " + std::to_string(byte >> 4);
}

std::string UnknownKind(std::uint8_t byte)
{
    return "неизвестный тип маршрута " + std::to_string(byte & 0x0F);
}

std::string Truncated(std::size_t size, std::size_t needed)
{
    return "файл обрезан: в нем " + std::to_string(size) + " байт, а нужно " + std::to_string(needed);
}

std::string BadStopCount(std::int8_t kolOst)
{
    // The count is a signed byte and is printed as a number: a file byte of 200 appears as -56.
    return "неверное число остановок: " + std::to_string(kolOst);
}

bool HasStops(std::uint8_t kind)
{
    return kind == mkPrigorod || kind == mkMejdugorod || kind == mkPrigorodM || kind == mkMejdugorodM;
}

// The stop count of a kind with stops must be not set or 1..63. One stop is
// a route of its own (a register or another tool may hold one): its fare and
// distance sections are empty.
bool StopCountValid(std::uint8_t kind, std::int8_t kolOst)
{
    // For a kind without stops the count is not looked at, so whatever that header byte holds
    // passes.
    return !HasStops(kind) || kolOst == NotSetCount || (kolOst >= 1 && kolOst <= MaxStops);
}

std::uint16_t Get16(const std::uint8_t* p)
{
    // Low byte first, whatever the machine's own order: bytes 0x10 0x27 give 0x2710, that is
    // 10000.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// What a read produces; copied into the route only when the whole file is good.
struct TLoaded {
    TMarchHeader header{};
    std::vector<TVemtar9Ostanovka> osts;
    std::vector<long double> tarifs;
    std::vector<double> rasts;
};

std::vector<TVemtar9Ostanovka> ReadOsts(const std::uint8_t* p, std::size_t count)
{
    // The caller must have checked that count records lie behind p; nothing is checked here.
    std::vector<TVemtar9Ostanovka> osts(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(&osts[i], p + OstRecSize * i, OstRecSize);
        // The length byte comes from the file and may exceed the record's room; it is cut so that
        // later readers of the text stay inside the record.
        LimitShortLength(osts[i]);
    }
    return osts;
}

// Maps a version-0 header onto the route header.
TMarchHeader ConvertOldMarchHeader(const std::uint8_t* old)
{
    // The zeroed start matters: the old header has no route names, so both stay empty.
    TMarchHeader h{};
    h.TypMarch = old[0];
    // The old header's rounding is not read; the program's current setting takes its place, and
    // ParseVersion0 scales the fares by it.
    h.Okrug = Rounds1;
    // The number's length byte and up to five characters, the fifth being
    // the byte the stop count occupies.
    h.NumMarch.Length = std::min<std::uint8_t>(old[2], sizeof h.NumMarch.Chars);
    std::memcpy(h.NumMarch.Chars, old + 3, h.NumMarch.Length);
    h.Group = 0;
    // The old format writes 0 for a count that is not set; it must become NotSetCount, since
    // StopCountValid refuses 0 for a kind with stops.
    h.KolOst = old[7] == 0 ? NotSetCount : static_cast<std::int8_t>(old[7]);
    h.TypJest = old[8];
    // Old amounts are whole 16-bit units, while Currency counts in fractions of CurrencyScale:
    // with a scale of 10000 a stored 15 becomes 150000.
    h.StrahSbor = Currency(Get16(old + 9)) * platform::CurrencyScale;
    h.Stoim = Currency(Get16(old + 11)) * platform::CurrencyScale;
    // The two 10-byte extended numbers start at 13 and 23, so the second ends exactly at the
    // header's 33 bytes.
    h.TarifProezd = static_cast<double>(ExtendedFromBytes(old + 13));
    h.TarifBagag = static_cast<double>(ExtendedFromBytes(old + 23));
    return h;
}

std::string ParseVersion0(const std::string& file, std::uint8_t kind, TLoaded& out)
{
    if (file.size() < OldHeaderSize)
        return Truncated(file.size(), OldHeaderSize);
    std::uint8_t old[OldHeaderSize];
    std::memcpy(old, file.data(), OldHeaderSize);
    // The kind comes from the earlier read of the first byte; storing it keeps the header in step
    // with the branch chosen below.
    old[0] = kind;
    out.header = ConvertOldMarchHeader(old);
    if (!StopCountValid(kind, out.header.KolOst))
        return BadStopCount(out.header.KolOst);

    // Only a calculator for the section sizes. Its header must be set, with a checked stop count,
    // before any count is asked for.
    TMarchData sizes(kind);
    sizes.Header = out.header;
    const std::size_t n = sizes.OstCount();
    const auto* body = reinterpret_cast<const std::uint8_t*>(file.data()) + OldHeaderSize;
    // Cannot wrap below zero, because a file shorter than the header has already been turned away.
    const std::size_t bodySize = file.size() - OldHeaderSize;
    if (kind == mkPrigorod) {
        const std::size_t fares = sizes.TarifCount();
        // Only a shortage is an error; bytes after the last section are ignored.
        if (bodySize < n * OstRecSize + fares * 2)
            return Truncated(file.size(), OldHeaderSize + n * OstRecSize + fares * 2);
        out.osts = ReadOsts(body, n);
        out.tarifs.assign(fares, 0.0L);
        const std::uint8_t okrug = out.header.Okrug;
        // Old fares are 16-bit numbers in steps set by the rounding code: a stored 125 becomes 125
        // under code 0, 1250 under 1 or 2, and 12500 under 3.
        const int scale = okrug == 0 ? 1 : okrug <= 2 ? 10 : okrug == 3 ? 100 : 0;
        for (std::size_t i = 0; i < fares; ++i)
            out.tarifs[i] = static_cast<long double>(Get16(body + n * OstRecSize + 2 * i)) * scale;
    } else if (kind == mkMejdugorod) {
        const std::size_t rasts = sizes.RastCount();
        // Version 0 keeps each distance as a 10-byte extended number, unlike version 1 with its
        // 8-byte doubles.
        if (bodySize < n * OstRecSize + rasts * 10)
            return Truncated(file.size(), OldHeaderSize + n * OstRecSize + rasts * 10);
        out.osts = ReadOsts(body, n);
        out.rasts.resize(rasts);
        for (std::size_t i = 0; i < rasts; ++i)
            out.rasts[i] = static_cast<double>(ExtendedFromBytes(body + n * OstRecSize + 10 * i));
    }
    return {};
}

std::string ParseVersion1(const std::string& file, std::uint8_t kind, TLoaded& out)
{
    if (file.size() < sizeof(TMarchHeader))
        return Truncated(file.size(), sizeof(TMarchHeader));
    // A plain copy works because the record's 79-byte layout is the file layout, which
    // shared_records.h asserts at compile time.
    std::memcpy(&out.header, file.data(), sizeof(TMarchHeader));
    // Strips the version bits: a first byte of 0x14 becomes kind 4. In memory TypMarch holds the
    // kind alone, and SaveToFile puts the version back.
    out.header.TypMarch = kind;
    // The three texts come straight from the file, so their length bytes are limited before anyone
    // reads them.
    LimitShortLength(out.header.NumMarch);
    LimitShortLength(out.header.NameMarch1);
    LimitShortLength(out.header.NameMarch2);
    if (!StopCountValid(kind, out.header.KolOst))
        return BadStopCount(out.header.KolOst);

    TMarchData sizes(kind);
    sizes.Header = out.header;
    const std::size_t n = sizes.OstCount();
    const auto* body = reinterpret_cast<const std::uint8_t*>(file.data()) + sizeof(TMarchHeader);
    const std::size_t bodySize = file.size() - sizeof(TMarchHeader);
    if (kind == mkPrigorod) {
        const std::size_t fares = sizes.TarifCount();
        // Fares take 10 bytes each in the file, whatever size long double has in memory, so they
        // are converted one by one below.
        if (bodySize < n * OstRecSize + fares * 10)
            return Truncated(file.size(), sizeof(TMarchHeader) + n * OstRecSize + fares * 10);
        out.osts = ReadOsts(body, n);
        out.tarifs.resize(fares);
        for (std::size_t i = 0; i < fares; ++i)
            out.tarifs[i] = ExtendedFromBytes(body + n * OstRecSize + 10 * i);
    } else if (HasStops(kind)) {
        const std::size_t rasts = sizes.RastCount();
        // Distances are stored as the doubles lie in memory, which is why the whole section can be
        // copied at once.
        if (bodySize < n * OstRecSize + rasts * sizeof(double))
            return Truncated(file.size(), sizeof(TMarchHeader) + n * OstRecSize + rasts * sizeof(double));
        out.osts = ReadOsts(body, n);
        out.rasts.resize(rasts);
        // An empty vector may hold a null pointer, which memcpy must not get.
        if (rasts > 0)
            std::memcpy(out.rasts.data(), body + n * OstRecSize, rasts * sizeof(double));
    }
    return {};
}

// Always returns false, so that LoadFromFile can report and leave in one statement.
bool OpenFailed(const std::string& path, const std::string& why)
{
    ShowError(FileMessage(MsgCannotOpen, path, why));
    return false;
}

} // namespace

std::uint8_t GetMarchFileTyp(const std::string& path)
{
    std::uint8_t byte = 0;
    std::string why = ReadFirstByte(path, byte);
    if (why.empty() && (byte & 0x0F) < MarchKindCount)
        return byte & 0x0F;
    // An empty reason here means the byte was read but its kind is out of range. The version bits
    // are not judged, so a file of an unknown version still yields its kind.
    ShowError(FileMessage("Не могу определить тип маршрута", path, why.empty() ? UnknownKind(byte) : why));
    return 255;
}

std::uint8_t GetMarchFileVersion(const std::string& path)
{
    std::uint8_t byte = 0;
    std::string why = ReadFirstByte(path, byte);
    if (why.empty() && (byte >> 4) <= CurrentVersion)
        return byte >> 4;
    // Likewise looks only at the high four bits: a first byte of 0x17 gives version 1 although 7
    // is no known kind.
    ShowError(FileMessage("Не могу определить формат маршрута", path, why.empty() ? UnknownVersion(byte) : why));
    return 255;
}

bool TMarchData::LoadFromFile()
{
    std::uint8_t byte = 0;
    std::string why = ReadFirstByte(FileName, byte);
    // The version is judged before the kind, so a byte wrong in both is reported as an unknown
    // version.
    if (why.empty() && (byte >> 4) > CurrentVersion)
        why = UnknownVersion(byte);
    if (!why.empty()) {
        ShowError(FileMessage("Не могу определить формат маршрута", FileName, why));
        // A failure of the first byte gives two messages, the specific one and then the general
        // one; later failures give only the general one.
        return OpenFailed(FileName, why);
    }
    const std::uint8_t version = byte >> 4;
    const std::uint8_t kind = byte & 0x0F;
    if (kind >= MarchKindCount) {
        ShowError(FileMessage("Не могу определить тип маршрута", FileName, UnknownKind(byte)));
        return OpenFailed(FileName, UnknownKind(byte));
    }
    // Version 0 has no layout for the later kinds, and ParseVersion0 would accept them with the
    // header alone.
    if (version == 0 && kind > mkMejdugorod)
        return OpenFailed(FileName, "маршрут этого типа не бывает в формате 0");

    std::string file;
    TLoaded loaded;
    why = ReadFilePrefix(FileName, MaxFileRead, file);
    if (why.empty())
        why = version == 0 ? ParseVersion0(file, kind, loaded) : ParseVersion1(file, kind, loaded);
    if (!why.empty())
        return OpenFailed(FileName, why);

    // From here on nothing can make the load fail, so the route is changed only after every check
    // has passed.
    Header = loaded.header;
    ApplyOkrug(Header.Okrug);
    // Only the sections the kind uses are assigned. The other vectors are not touched here, so
    // readers must go by the kind and not by whether a vector is empty.
    if (kind == mkPrigorod) {
        Osts = std::move(loaded.osts);
        Tarifs = std::move(loaded.tarifs);
    } else if (HasStops(kind)) {
        Osts = std::move(loaded.osts);
        Rasts = std::move(loaded.rasts);
    }
    return true;
}

bool TMarchData::SaveToFile()
{
    const std::uint8_t kind = Kind();
    const std::size_t n = OstCount();
    // The vectors may be longer than the header's counts, and the surplus is not written. A
    // shorter one is refused, since the appends below would read past its end.
    const bool consistent = kind < MarchKindCount && StopCountValid(kind, Header.KolOst) &&
                            (!HasStops(kind) || Osts.size() >= n) &&
                            (kind != mkPrigorod || Tarifs.size() >= TarifCount()) &&
                            (!HasStops(kind) || kind == mkPrigorod || Rasts.size() >= RastCount());
    std::string bytes;
    if (consistent) {
        // Works on a copy so that the version bits never get into the route's own header: kind 4
        // is written as 0x14 while Header keeps its value.
        TMarchHeader header = Header;
        header.TypMarch = static_cast<std::uint8_t>(kind | (CurrentVersion << 4));
        bytes.assign(reinterpret_cast<const char*>(&header), sizeof header);
        if (HasStops(kind) && n > 0) {
            bytes.append(reinterpret_cast<const char*>(Osts.data()), n * OstRecSize);
            if (kind == mkPrigorod) {
                std::uint8_t ext[10];
                // Each fare is packed into exactly 10 bytes, the size ParseVersion1 steps by;
                // writing the long doubles directly would add padding on common platforms.
                for (std::size_t i = 0; i < TarifCount(); ++i) {
                    ExtendedToBytes(Tarifs[i], ext);
                    bytes.append(reinterpret_cast<const char*>(ext), sizeof ext);
                }
            } else {
                bytes.append(reinterpret_cast<const char*>(Rasts.data()), RastCount() * sizeof(double));
            }
        }
    }
    const std::string why =
        consistent ? SystemReasonOf(platform::ReplaceFileContent(FileName, bytes)) : "данные маршрута неполны";
    if (!why.empty()) {
        ShowError(FileMessage(MsgCannotSave, FileName, why));
        return false;
    }
    return true;
}

} // namespace routes
