// Route files: format versions 0 (read only) and 1. A file is read whole and
// checked against the size its header asks for before anything reaches the
// route, so a damaged file leaves the route as it was.
#include "routes/march_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/rtl/atomicfile.h"
#include "routes/app_services.h"
#include "routes/default_tariffs.h"
#include "routes/extended_bytes.h"
#include "routes/march_data.h"
#include "routes/short_text.h"

namespace routes {
namespace {

constexpr std::size_t OldHeaderSize = 33;
constexpr std::size_t OstRecSize = sizeof(TVemtar9Ostanovka);
constexpr std::uint8_t CurrentVersion = 1;
// Larger than any route file of 63 stops; a longer file is cut here.
constexpr std::size_t MaxFileRead = 64 * 1024;

bool ReadFirstByte(const std::string& path, std::uint8_t& byte)
{
    std::ifstream f(path, std::ios::binary);
    char c;
    if (!f || !f.get(c))
        return false;
    byte = static_cast<std::uint8_t>(c);
    return true;
}

bool ReadFilePrefix(const std::string& path, std::string& bytes)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    bytes.resize(MaxFileRead);
    f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (f.bad())
        return false;
    bytes.resize(static_cast<std::size_t>(f.gcount()));
    return true;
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
    return !HasStops(kind) || kolOst == NotSetCount || (kolOst >= 1 && kolOst <= MaxStops);
}

std::uint16_t Get16(const std::uint8_t* p)
{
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
    std::vector<TVemtar9Ostanovka> osts(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(&osts[i], p + OstRecSize * i, OstRecSize);
        LimitShortLength(osts[i]);
    }
    return osts;
}

// Maps a version-0 header onto the route header.
TMarchHeader ConvertOldMarchHeader(const std::uint8_t* old)
{
    TMarchHeader h{};
    h.TypMarch = old[0];
    h.Okrug = Rounds1;
    // The number's length byte and up to five characters, the fifth being
    // the byte the stop count occupies.
    h.NumMarch.Length = std::min<std::uint8_t>(old[2], sizeof h.NumMarch.Chars);
    std::memcpy(h.NumMarch.Chars, old + 3, h.NumMarch.Length);
    h.Group = 0;
    h.KolOst = old[7] == 0 ? NotSetCount : static_cast<std::int8_t>(old[7]);
    h.TypJest = old[8];
    h.StrahSbor = Currency(Get16(old + 9)) * platform::CurrencyScale;
    h.Stoim = Currency(Get16(old + 11)) * platform::CurrencyScale;
    h.TarifProezd = static_cast<double>(ExtendedFromBytes(old + 13));
    h.TarifBagag = static_cast<double>(ExtendedFromBytes(old + 23));
    return h;
}

bool ParseVersion0(const std::string& file, std::uint8_t kind, TLoaded& out)
{
    if (file.size() < OldHeaderSize)
        return false;
    std::uint8_t old[OldHeaderSize];
    std::memcpy(old, file.data(), OldHeaderSize);
    old[0] = kind;
    out.header = ConvertOldMarchHeader(old);
    if (!StopCountValid(kind, out.header.KolOst))
        return false;

    TMarchData sizes(kind);
    sizes.Header = out.header;
    const std::size_t n = sizes.OstCount();
    const auto* body = reinterpret_cast<const std::uint8_t*>(file.data()) + OldHeaderSize;
    const std::size_t bodySize = file.size() - OldHeaderSize;
    if (kind == mkPrigorod) {
        const std::size_t fares = sizes.TarifCount();
        if (bodySize < n * OstRecSize + fares * 2)
            return false;
        out.osts = ReadOsts(body, n);
        out.tarifs.assign(fares, 0.0L);
        const std::uint8_t okrug = out.header.Okrug;
        const int scale = okrug == 0 ? 1 : okrug <= 2 ? 10 : okrug == 3 ? 100 : 0;
        for (std::size_t i = 0; i < fares; ++i)
            out.tarifs[i] = static_cast<long double>(Get16(body + n * OstRecSize + 2 * i)) * scale;
    } else if (kind == mkMejdugorod) {
        const std::size_t rasts = sizes.RastCount();
        if (bodySize < n * OstRecSize + rasts * 10)
            return false;
        out.osts = ReadOsts(body, n);
        out.rasts.resize(rasts);
        for (std::size_t i = 0; i < rasts; ++i)
            out.rasts[i] = static_cast<double>(ExtendedFromBytes(body + n * OstRecSize + 10 * i));
    }
    return true;
}

bool ParseVersion1(const std::string& file, std::uint8_t kind, TLoaded& out)
{
    if (file.size() < sizeof(TMarchHeader))
        return false;
    std::memcpy(&out.header, file.data(), sizeof(TMarchHeader));
    out.header.TypMarch = kind;
    LimitShortLength(out.header.NumMarch);
    LimitShortLength(out.header.NameMarch1);
    LimitShortLength(out.header.NameMarch2);
    if (!StopCountValid(kind, out.header.KolOst))
        return false;

    TMarchData sizes(kind);
    sizes.Header = out.header;
    const std::size_t n = sizes.OstCount();
    const auto* body = reinterpret_cast<const std::uint8_t*>(file.data()) + sizeof(TMarchHeader);
    const std::size_t bodySize = file.size() - sizeof(TMarchHeader);
    if (kind == mkPrigorod) {
        const std::size_t fares = sizes.TarifCount();
        if (bodySize < n * OstRecSize + fares * 10)
            return false;
        out.osts = ReadOsts(body, n);
        out.tarifs.resize(fares);
        for (std::size_t i = 0; i < fares; ++i)
            out.tarifs[i] = ExtendedFromBytes(body + n * OstRecSize + 10 * i);
    } else if (HasStops(kind)) {
        const std::size_t rasts = sizes.RastCount();
        if (bodySize < n * OstRecSize + rasts * sizeof(double))
            return false;
        out.osts = ReadOsts(body, n);
        out.rasts.resize(rasts);
        // An empty vector may hold a null pointer, which memcpy must not get.
        if (rasts > 0)
            std::memcpy(out.rasts.data(), body + n * OstRecSize, rasts * sizeof(double));
    }
    return true;
}

bool OpenFailed()
{
    ShowError("Не могу открыть файл");
    return false;
}

} // namespace

std::uint8_t GetMarchFileTyp(const std::string& path)
{
    std::uint8_t byte = 0;
    if (ReadFirstByte(path, byte) && (byte & 0x0F) < MarchKindCount)
        return byte & 0x0F;
    ShowError("Не могу определить тип маршрута");
    return 255;
}

std::uint8_t GetMarchFileVersion(const std::string& path)
{
    std::uint8_t byte = 0;
    if (ReadFirstByte(path, byte) && (byte >> 4) <= CurrentVersion)
        return byte >> 4;
    ShowError("Не могу определить формат маршрута");
    return 255;
}

bool TMarchData::LoadFromFile()
{
    const std::uint8_t version = GetMarchFileVersion(FileName);
    if (version == 255)
        return OpenFailed();
    const std::uint8_t kind = GetMarchFileTyp(FileName);
    if (kind == 255 || (version == 0 && kind > mkMejdugorod))
        return OpenFailed();

    std::string file;
    TLoaded loaded;
    if (!ReadFilePrefix(FileName, file))
        return OpenFailed();
    const bool parsed = version == 0 ? ParseVersion0(file, kind, loaded) : ParseVersion1(file, kind, loaded);
    if (!parsed)
        return OpenFailed();

    Header = loaded.header;
    ApplyOkrug(Header.Okrug);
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
    const bool consistent = kind < MarchKindCount && StopCountValid(kind, Header.KolOst) &&
                            (!HasStops(kind) || Osts.size() >= n) &&
                            (kind != mkPrigorod || Tarifs.size() >= TarifCount()) &&
                            (!HasStops(kind) || kind == mkPrigorod || Rasts.size() >= RastCount());
    std::string bytes;
    if (consistent) {
        TMarchHeader header = Header;
        header.TypMarch = static_cast<std::uint8_t>(kind | (CurrentVersion << 4));
        bytes.assign(reinterpret_cast<const char*>(&header), sizeof header);
        if (HasStops(kind) && n > 0) {
            bytes.append(reinterpret_cast<const char*>(Osts.data()), n * OstRecSize);
            if (kind == mkPrigorod) {
                std::uint8_t ext[10];
                for (std::size_t i = 0; i < TarifCount(); ++i) {
                    ExtendedToBytes(Tarifs[i], ext);
                    bytes.append(reinterpret_cast<const char*>(ext), sizeof ext);
                }
            } else {
                bytes.append(reinterpret_cast<const char*>(Rasts.data()), RastCount() * sizeof(double));
            }
        }
    }
    if (!consistent || !platform::ReplaceFileContent(FileName, bytes).empty()) {
        ShowError("Не могу сохранить файл");
        return false;
    }
    return true;
}

} // namespace routes
