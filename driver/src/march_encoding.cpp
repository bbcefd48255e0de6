// Routes in the memory of the transport registers: headers, links, bodies,
// sizes, kinds and catalogue entries.
#include "march_encoding.h"

#include "encodings.h"
#include "library_state.h"
#include "protocol.h"

#include "platform/base/extended.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vemtar9 {

namespace {

// Turns route records into the big-endian bytes a transport register stores, and stored bytes back
// into records. On the way out EncodeMarchHeader lays down the header with a check byte,
// SetMarchLink then puts the link in and renews the check, and EncodeMarchBody joins stops, values
// and their sum. On the way back the kind must be known before the header is decoded, and the
// header before the body, because the stop count and rounding code set the sizes and scales there.
constexpr std::int64_t MoneyScale = 10000;
constexpr std::int64_t NotSetMoney = -MoneyScale;
constexpr std::uint8_t NotSetByte = 255;

// Sizes of one stop in the body: ordinal byte and name.
constexpr std::uint8_t ShortKindStopName = 18;  // kinds 1 and 2
constexpr std::uint8_t LongKindStopName = 12;   // kinds 4 and 5

bool HasBody(std::uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 5; }

std::uint8_t StopNameWidth(std::uint8_t kind)
{
    return IsShortHeaderKind(kind) ? ShortKindStopName : LongKindStopName;
}

// Texts of kinds 0..2 always go through the 866 table; those of kinds 3..5
// only on model 5.
std::uint8_t WriteMode(std::uint8_t kind, std::uint8_t model)
{
    return IsShortHeaderKind(kind) || model == 5 ? TextTo866 : TextCopy;
}

std::uint8_t ReadMode(std::uint8_t kind, std::uint8_t model)
{
    return IsShortHeaderKind(kind) || model == 5 ? TextFrom866 : TextCopy;
}

void PutBE16(std::uint8_t* out, std::int64_t value)
{
    // The mask keeps the low 16 bits, so -1 would be stored as 65535 and 65536 as 0;
    // MarchFormatError is what refuses such values beforehand.
    IntToBytesBE(static_cast<std::uint32_t>(value) & 0xFFFF, out, 2);
}

std::uint16_t GetBE16(const std::uint8_t* in) { return static_cast<std::uint16_t>(BytesBEToInt(in, 2)); }

void AppendBE16(std::vector<std::uint8_t>& out, std::int64_t value)
{
    std::uint8_t bytes[2];
    PutBE16(bytes, value);
    out.insert(out.end(), bytes, bytes + 2);
}

std::uint32_t StopCount(const TVemtar9MarchHeader& march)
{
    // Decoded kinds 0 and 3 carry a KolOst of -1; cast straight to unsigned it would become a huge
    // loop bound, so anything not positive counts as no stops.
    return march.KolOst > 0 ? static_cast<std::uint32_t>(march.KolOst) : 0;
}

std::uint32_t BodySizeOf(std::uint8_t kind, std::uint32_t n)
{
    // Three stops: 3 * 19 for ordinals and names, 3 * 2 fares of 2 bytes, then sum and end marker,
    // 57 + 12 + 3 = 72.
    if (kind == 1 || kind == 2)
        return 19 * n + 2 * n * (n > 0 ? n - 1 : 0) + 3;
    // The folded form of 13n + 2(n - 1) + 3; three stops take 39 + 4 + 3 = 46 bytes.
    if (kind == 4 || kind == 5)
        return 15 * n + 1;
    return 0;
}

// Bits 1 and 2 of the result hold the code itself, which DecodeMarchHeader takes back as (h[5] /
// 2) & 3: 0x0C gives 6 & 3 = 2, 0x16 gives 11 & 3 = 3.
std::uint8_t RoundingBits(std::uint8_t okrug)
{
    switch (okrug) {
    case 0: return 0x00;
    case 1: return 0x0A;
    case 2: return 0x0C;
    default: return 0x16;
    }
}

void EncodeShortHeader(const TVemtar9MarchHeader& march, std::uint8_t* h)
{
    const std::uint8_t kind = march.TypMarch;
    StrToDeviceBytes(FromShortString(march.NumMarch), 4, TextTo866, h);
    // Kind plus one sits in the top three bits, so a zero byte can mean no kind; TypJest takes bit
    // 0. Kind 1 with TypJest 1 gives 2 * 32 | 1 = 0x41, and rounding code 1 makes it 0x4B.
    const std::uint8_t kindBits = static_cast<std::uint8_t>((kind + 1) * 32 | march.TypJest);
    if (kind == 0) {
        h[4] = 0;
        h[5] = kindBits;
        PutBE16(h + 6, MoneyToRoubles(march.StrahSbor));
        PutBE16(h + 8, MoneyToRoubles(march.Stoim));
        return;
    }
    h[4] = static_cast<std::uint8_t>(march.KolOst);
    if (march.Okrug <= 3) {
        h[5] = static_cast<std::uint8_t>(kindBits | RoundingBits(march.Okrug));
        PutBE16(h + 6, march.Okrug == 0 ? 0 : 1);
    } else {
        h[5] = h[6] = h[7] = 0;
    }
    h[8] = h[9] = 0;
}

void EncodeLongHeader(const TVemtar9MarchHeader& march, std::uint8_t model, std::uint8_t* h)
{
    const std::uint8_t kind = march.TypMarch;
    const std::uint8_t mode = WriteMode(kind, model);
    StrToDeviceBytes(FromShortString(march.NumMarch), 5, mode, h);
    StrToDeviceBytes(FromShortString(march.NameMarch1), 17, mode, h + 5);
    StrToDeviceBytes(FromShortString(march.NameMarch2), 17, mode, h + 22);
    h[39] = kind == 3 ? 0 : static_cast<std::uint8_t>(march.KolOst);
    // Kind in the low bits, group in the top three: kind 5 in group 3 gives 2 + 64 = 66, read back
    // as 66 % 4 + 3 = 5 and 66 / 32 + 1 = 3. Group has to be 1..8 or the byte loses it.
    h[40] = static_cast<std::uint8_t>((kind - 3) + (march.Group - 1) * 32);
    PutBE16(h + 41, MoneyToRoubles(march.StrahSbor));
    PutBE16(h + 43, kind == 3 ? MoneyToRoubles(march.Stoim) : 0);
}

std::int64_t Roubles(const std::uint8_t* in) { return GetBE16(in) * MoneyScale; }

template <typename ShortString>
void SetText(ShortString& s, const std::uint8_t* field, std::uint8_t width, std::uint8_t mode)
{
    ToShortString(DeviceBytesToStr(field, width, mode), s);
}

// Callers round first, so the cast drops no fraction. Values from 65536 up to the bound pass
// unchanged and are left for the 16-bit check.
std::int64_t ToRegisterValue(double value)
{
    // Well beyond 65535 and not a number alike: the range check refuses -1.
    if (!(value >= 0.0 && value < 1e9))
        return -1;
    return static_cast<std::int64_t>(value);
}

}  // namespace

bool IsShortHeaderKind(std::uint8_t kind) { return kind <= 2; }

std::uint8_t MarchHeaderSize(std::uint8_t kind)
{
    return IsShortHeaderKind(kind) ? ShortMarchHeaderSize : LongMarchHeaderSize;
}

std::uint8_t StoredHeaderBlockSize(std::uint8_t model)
{
    return model == 2 ? ShortMarchHeaderSize + MarchLinkAndCheckSize
                      : LongMarchHeaderSize + MarchLinkAndCheckSize;
}

// The check byte lands where the link will go, while headerLength already counts link and final
// check byte: for kinds 0..2 the check is at index 10 and the length is 13.
void EncodeMarchHeader(const TVemtar9MarchHeader& march, std::uint8_t model, TMarchKKMRec& entry)
{
    std::fill(std::begin(entry.header), std::end(entry.header), std::uint8_t{0});
    const std::uint8_t size = MarchHeaderSize(march.TypMarch);
    if (IsShortHeaderKind(march.TypMarch))
        EncodeShortHeader(march, entry.header);
    else
        EncodeLongHeader(march, model, entry.header);
    entry.header[size] = DataChecksum(entry.header, size);
    entry.headerLength = static_cast<std::uint8_t>(size + MarchLinkAndCheckSize);
}

void SetMarchLink(TMarchKKMRec& entry, std::uint16_t link)
{
    // Counts back from headerLength, so EncodeMarchHeader must have run: with a length of 0 the
    // offset would wrap to 253, past the 64-byte array.
    const std::uint8_t at = static_cast<std::uint8_t>(entry.headerLength - MarchLinkAndCheckSize);
    PutBE16(entry.header + at, link);
    // The link has overwritten the earlier check byte, so the check is taken anew over header and
    // link together.
    entry.header[at + 2] = DataChecksum(entry.header, at + 2u);
}

// Fields the kind does not store get marker values (-1, NotSetMoney, NotSetByte) or empty text
// instead of keeping what the record held before. TypMarch selects the layout and is not checked
// against the bytes.
void DecodeMarchHeader(TVemtar9MarchHeader& march, const std::uint8_t* h, std::uint8_t model)
{
    const std::uint8_t kind = march.TypMarch;
    const std::uint8_t mode = ReadMode(kind, model);
    march.TarifProezd = -1.0;
    march.TarifBagag = -1.0;
    if (IsShortHeaderKind(kind)) {
        SetText(march.NumMarch, h, 4, mode);
        ToShortString("", march.NameMarch1);
        ToShortString("", march.NameMarch2);
        march.Group = 0;
        march.TypJest = h[5] & 1;
        if (kind == 0) {
            march.Okrug = NotSetByte;
            march.KolOst = -1;
            march.StrahSbor = Roubles(h + 6);
            march.Stoim = Roubles(h + 8);
        } else {
            march.Okrug = (h[5] / 2) & 3;
            march.KolOst = static_cast<std::int8_t>(h[4]);
            march.StrahSbor = NotSetMoney;
            march.Stoim = NotSetMoney;
        }
        return;
    }
    march.Okrug = NotSetByte;
    SetText(march.NumMarch, h, 5, mode);
    SetText(march.NameMarch1, h + 5, 17, mode);
    SetText(march.NameMarch2, h + 22, 17, mode);
    march.Group = static_cast<std::uint8_t>(h[40] / 32 + 1);
    march.StrahSbor = Roubles(h + 41);
    if (kind == 3) {
        march.KolOst = -1;
        march.TypJest = NotSetByte;
        march.Stoim = Roubles(h + 43);
    } else {
        march.KolOst = static_cast<std::int8_t>(h[39]);
        march.TypJest = NotSetByte;
        march.Stoim = NotSetMoney;
    }
}

std::uint8_t MarchKindOf(const std::uint8_t* header, std::uint8_t model)
{
    if (model == 2) {
        const int kind = header[5] / 32 - 1;
        return kind < 0 ? NoMarchKind : static_cast<std::uint8_t>(kind);
    }
    if (model == 4 || model == 5)
        return static_cast<std::uint8_t>(header[40] % 4 + 3);
    return NoMarchKind;
}

void EncodeMarchOsts(const TVemtar9MarchsRec& march, std::uint8_t model, std::vector<std::uint8_t>& bytes)
{
    const std::uint8_t kind = march.Header.TypMarch;
    const std::uint8_t width = StopNameWidth(kind);
    const std::uint8_t mode = WriteMode(kind, model);
    std::uint8_t name[ShortKindStopName];
    // KolOst, not the array length, sets how many stops are written; a missing name becomes empty
    // text, so the body keeps the length the header promises.
    for (std::uint32_t i = 0; i < StopCount(march.Header); ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i + 1));
        const std::string text = march.Osts && i < march.OstsCount ? FromShortString(march.Osts[i]) : std::string();
        StrToDeviceBytes(text, width, mode, name);
        bytes.insert(bytes.end(), name, name + width);
    }
}

// Missing fares go out as 0. Okrug must be the code written to the header, or the fares read back
// at another scale.
void EncodeMarchTarifs(const TVemtar9MarchsRec& march, std::vector<std::uint8_t>& bytes)
{
    for (std::uint32_t i = 0; i < BodyValueCount(march.Header); ++i) {
        const double fare = march.Tarifs && i < march.TarifsCount ? platform::ExtendedToDouble(march.Tarifs[i].Bytes)
                                                                  : 0.0;
        AppendBE16(bytes, FareToRegister(fare, march.Header.Okrug));
    }
}

void EncodeMarchRasts(const TVemtar9MarchsRec& march, std::vector<std::uint8_t>& bytes)
{
    for (std::uint32_t i = 0; i < BodyValueCount(march.Header); ++i)
        AppendBE16(bytes, DistanceToRegister(march.Rasts && i < march.RastsCount ? march.Rasts[i] : 0.0));
}

void EncodeMarchBody(const TVemtar9MarchsRec& march, std::uint8_t model, std::vector<std::uint8_t>& body)
{
    body.clear();
    const std::uint8_t kind = march.Header.TypMarch;
    if (!HasBody(kind))
        return;
    EncodeMarchOsts(march, model, body);
    if (IsShortHeaderKind(kind))
        EncodeMarchTarifs(march, body);
    else
        EncodeMarchRasts(march, body);
    // The sum covers stops and values, not itself. No end marker is added here, so three stops of
    // kind 1 give 71 bytes against the 72 of MarchBodySize.
    AppendBE16(body, RegionSum16(body.data(), body.size()));
}

bool StoredBodyWhole(const std::uint8_t* body, std::uint32_t size)
{
    // Kinds without a body have size 0 and pass; the test also keeps size - 3 from wrapping.
    if (size < 3)
        return true;
    const std::uint32_t values = size - 3;
    const auto stored = static_cast<std::uint16_t>(body[values] << 8 | body[values + 1]);
    // Zeros throughout are memory the write never reached, though their sum
    // matches: a written body starts with the first stop's ordinal, 1.
    const bool zeros = std::all_of(body, body + values + 2, [](std::uint8_t b) { return b == 0; });
    return !zeros && RegionSum16(body, values) == stored;
}

// On the way in OstsCount, TarifsCount and RastsCount are capacities; the decoders replace them
// with the number filled. Four stops need 4 names and either 12 fares or 3 distances, and a null
// array is accepted where nothing is needed.
bool MarchCapacityFits(const TVemtar9MarchsRec& march)
{
    const std::uint32_t n = StopCount(march.Header);
    const std::uint32_t values = BodyValueCount(march.Header);
    const auto holds = [](const void* array, std::uint32_t count, std::uint32_t needed) {
        return needed == 0 || (array && count >= needed);
    };
    return holds(march.Osts, march.OstsCount, n) &&
           (march.Header.TypMarch == 1 ? holds(march.Tarifs, march.TarifsCount, values)
                                       : holds(march.Rasts, march.RastsCount, values));
}

void DecodeMarchOsts(TVemtar9MarchsRec& march, const std::uint8_t* bytes, std::uint8_t model)
{
    const std::uint8_t kind = march.Header.TypMarch;
    const std::uint8_t width = StopNameWidth(kind);
    const std::uint8_t mode = ReadMode(kind, model);
    const std::uint32_t n = StopCount(march.Header);
    for (std::uint32_t i = 0; i < n; ++i)
        SetText(march.Osts[i], bytes + i * (width + 1u) + 1, width, mode);
    march.OstsCount = n;
}

void DecodeMarchTarifs(TVemtar9MarchsRec& march, const std::uint8_t* bytes)
{
    const std::uint8_t okrug = march.Header.Okrug;
    // Undoes the division in FareToRegister: a fare of 1234 under code 3 is kept as 12 and returns
    // as 1200.
    const double scale = okrug == 0 ? 1 : okrug <= 2 ? 10 : 100;
    const std::uint32_t values = BodyValueCount(march.Header);
    for (std::uint32_t i = 0; i < values; ++i)
        platform::DoubleToExtended(okrug <= 3 ? GetBE16(bytes + 2 * i) * scale : -1.0, march.Tarifs[i].Bytes);
    march.TarifsCount = values;
}

void DecodeMarchRasts(TVemtar9MarchsRec& march, const std::uint8_t* bytes)
{
    const std::uint32_t values = BodyValueCount(march.Header);
    for (std::uint32_t i = 0; i < values; ++i)
        march.Rasts[i] = GetBE16(bytes + 2 * i) / 100.0;
    march.RastsCount = values;
}

bool DecodeMarchBody(TVemtar9MarchsRec& march, const std::vector<std::uint8_t>& body, std::uint8_t model)
{
    const std::uint8_t kind = march.Header.TypMarch;
    const std::uint32_t stopBytes = (StopNameWidth(kind) + 1u) * StopCount(march.Header);
    // Both checks come before the first write, so a refused route leaves the arrays and counts as
    // they were.
    if (!MarchCapacityFits(march)) {
        SetError(VEMTAR9_ERR_MARCH_ARRAYS);
        return false;
    }
    if (body.size() < stopBytes + 2u * BodyValueCount(march.Header)) {
        SetError(VEMTAR9_ERR_MEMORY_READ);
        return false;
    }
    DecodeMarchOsts(march, body.data(), model);
    if (kind == 1)
        DecodeMarchTarifs(march, body.data() + stopBytes);
    else
        DecodeMarchRasts(march, body.data() + stopBytes);
    return true;
}

std::uint32_t BodyValueCount(const TVemtar9MarchHeader& march)
{
    const std::uint32_t n = StopCount(march);
    if (n == 0)
        return 0;
    return IsShortHeaderKind(march.TypMarch) ? n * (n - 1) : n - 1;
}

std::uint32_t MarchBodySize(const TVemtar9MarchHeader& march)
{
    return BodySizeOf(march.TypMarch, StopCount(march));
}

std::uint32_t StoredMarchBodySize(const std::uint8_t* header, std::uint8_t model)
{
    const std::uint8_t kind = MarchKindOf(header, model);
    const std::uint32_t n = model == 2 ? header[4] : header[39];
    // Kinds 0 and 3 are written with a stop count of 0 and leave here, which is why the formula
    // below can take one kind per model.
    if (n == 0 || kind == NoMarchKind)
        return 0;
    // Model 2 bodies are those of kinds 1 and 2, the later models' those of 4 and 5.
    return BodySizeOf(model == 2 ? 1 : 4, n);
}

// Just far enough to include the byte MarchKindOf looks at: index 5 or index 40.
std::uint8_t MarchInfoReadSize(std::uint8_t model) { return model == 2 ? 6 : 41; }

void DecodeMarchInfo(const std::uint8_t* bytes, std::uint8_t model, TVemtar9MarchInfoRec& info)
{
    info.TypMarch = MarchKindOf(bytes, model);
    if (model == 2) {
        SetText(info.NumMarch, bytes, 4, TextFrom866);
        ToShortString("", info.NameMarch);
        info.KolOst = bytes[4];
        return;
    }
    const std::uint8_t mode = model == 5 ? TextFrom866 : TextCopy;
    SetText(info.NumMarch, bytes, 5, mode);
    ToShortString(DeviceBytesToStr(bytes + 5, 17, mode) + "-" + DeviceBytesToStr(bytes + 22, 17, mode),
                  info.NameMarch);
    info.KolOst = bytes[39];
}

// Division truncates toward zero, so the remainder has the sign of the amount and both signs need
// a branch. 25000 stays at 2 because 2 is even, 35000 goes to 4, -15000 to -2.
std::int64_t MoneyToRoubles(std::int64_t money)
{
    std::int64_t q = money / MoneyScale;
    const std::int64_t r = money % MoneyScale;
    const std::int64_t half = MoneyScale / 2;
    if (r > half || (r == half && q % 2 != 0))
        ++q;
    else if (r < -half || (r == -half && q % 2 != 0))
        --q;
    return q;
}

std::int64_t FareToRegister(double fare, std::uint8_t okrug)
{
    switch (okrug) {
    case 0: return ToRegisterValue(std::round(fare));
    case 1:
    // A fare of 125 becomes 12.5, rounds to 13 and reads back as 130.
    case 2: return ToRegisterValue(std::round(fare / 10));
    case 3: return ToRegisterValue(std::round(fare / 100));
    default: return 0;
    }
}

std::int64_t DistanceToRegister(double km) { return ToRegisterValue(RoundHalfEven(km * 100)); }

}  // namespace vemtar9
