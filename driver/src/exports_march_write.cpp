// SaveMarch, SaveMarchs, DeleteMarch and ClearAllMarch: the changes of a
// transport register's route list. Whatever fails once the list is being
// changed, the list is closed again with an end marker so that the register
// keeps every route written completely; that closing waits for the line to
// be back in step and is tried again a few times.
#include "com_port.h"
#include "device_function.h"
#include "library_state.h"
#include "march_encoding.h"
#include "march_limits.h"
#include "march_list.h"
#include "model_tables.h"
#include "protocol.h"
#include "vemtar9.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace vemtar9;

namespace {

bool Refuse(std::uint8_t error)
{
    SetError(error);
    return false;
}

bool KindSuitsModel(std::uint8_t kind, std::uint8_t model)
{
    return model == 2 ? kind <= 2 : kind >= 3 && kind <= 5;
}

// The models that let the driver rewrite their list: 2 and 5; shift closed.
bool CheckListRewrite()
{
    const RegisterInfo& info = Identified();
    if (info.model != 2 && info.model != 5)
        return Refuse(VEMTAR9_ERR_NOT_SUPPORTED);
    if (!info.shiftClosed)
        return Refuse(VEMTAR9_ERR_SHIFT_OPEN);
    return true;
}

// One route for the register: kind, format, header and body, or the error.
bool PrepareMarch(const TVemtar9MarchsRec& march, std::uint8_t model, TMarchKKMRec& entry)
{
    if (!KindSuitsModel(march.Header.TypMarch, model))
        return Refuse(VEMTAR9_ERR_MARCH_KIND_UNSUPPORTED);
    if (const std::uint8_t error = MarchFormatError(march))
        return Refuse(error);
    EncodeMarchHeader(march.Header, model, entry);
    EncodeMarchBody(march, model, entry.body);
    return true;
}

// What a look at the stored route found.
enum class Placed { Yes, No, Unknown };

// Whether the stored header block at `at` begins with `header`; Unknown when
// it cannot be read.
Placed PlacedAt(TCOMPort& com, std::uint16_t at, const std::uint8_t* header, std::uint8_t headerSize)
{
    std::uint8_t stored[LongMarchHeaderSize + MarchLinkAndCheckSize] = {};
    if (!ReadMemory(com, stored, at, StoredHeaderBlockSize(Identified().model)))
        return Placed::Unknown;
    return std::memcmp(stored, header, headerSize) == 0 ? Placed::Yes : Placed::No;
}

// Finds the route the register placed for `header` and ends the list before
// it. The answered address is tried first; when it does not point into the
// route area, the list's last route is looked up. Only a stored header equal
// to the one sent is cut off. The line is brought back in step first: the
// failed exchange may have left reply bytes on their way. True when the
// register is known to hold nothing of the route afterwards: cut off, or
// never placed.
bool WithdrawPlacedMarch(TCOMPort& com, const std::uint8_t* header, std::uint8_t headerSize,
                         std::uint16_t bodyAddress)
{
    const std::uint8_t error = LastError();
    const auto withdrawn = [&] {
        if (!ResynchroniseLine(com))
            return false;
        const ModelTable& table = CurrentModelTable();
        const std::uint8_t blockSize = StoredHeaderBlockSize(Identified().model);
        auto at = static_cast<std::uint16_t>(static_cast<std::uint32_t>(bodyAddress) - blockSize);
        Placed placed = Placed::No;
        if (bodyAddress >= table.marchAreaStart + blockSize && bodyAddress <= table.marchAreaEnd)
            placed = PlacedAt(com, at, header, headerSize);
        if (placed == Placed::No) {
            std::uint8_t count = 0;
            if (!GetMarchCount(com, count))
                return false;
            if (count == 0)
                return true;
            if (!GetMarchAddress(com, static_cast<std::uint8_t>(count - 1), at))
                return false;
            placed = PlacedAt(com, at, header, headerSize);
        }
        if (placed == Placed::No)
            return true;
        return placed == Placed::Yes && CloseMarchList(com, at);
    }();
    SetError(error);
    return withdrawn;
}

// The register refuses a route whose number it holds. When the route it
// holds has the same header and a body that fails its sum, it is what a write
// cut off half-way left: its body is written again in its place, without the
// end marker, which belongs to what follows it. False with error 34 when the
// stored route is whole or another; with the error of a failed exchange
// otherwise.
bool CompleteDamagedMarch(TCOMPort& com, const TMarchKKMRec& entry, std::uint8_t headerSize)
{
    const std::uint8_t blockSize = StoredHeaderBlockSize(Identified().model);
    const std::uint8_t linkAt = CurrentModelTable().marchLinkOffset;
    const auto size = static_cast<std::uint32_t>(entry.body.size());
    std::uint8_t count = 0;
    if (!GetMarchCount(com, count))
        return false;
    std::uint16_t at = CurrentModelTable().marchAreaStart;
    std::uint8_t stored[LongMarchHeaderSize + MarchLinkAndCheckSize] = {};
    for (std::uint8_t i = 0;; ++i) {
        if (i == count)
            return Refuse(VEMTAR9_ERR_MARCH_EXISTS);
        if (!ReadMemory(com, stored, at, blockSize))
            return false;
        if (std::memcmp(stored, entry.header, headerSize) == 0)
            break;
        at = static_cast<std::uint16_t>(stored[linkAt] << 8 | stored[linkAt + 1]);
    }
    const auto body = static_cast<std::uint16_t>(at + blockSize);
    std::vector<std::uint8_t> old(size);
    if (!ReadPieces(com, body, old.data(), size, StopRule::Ignore))
        return false;
    if (StoredBodyWhole(old.data(), size))
        return Refuse(VEMTAR9_ERR_MARCH_EXISTS);
    if (WritePieces(com, body, entry.body.data(), size - 1, StopRule::Ignore) && CommitMarchs(com))
        return true;
    SetMarchIncomplete(true);
    return false;
}

bool AppendMarch(TCOMPort& com, const TVemtar9MarchsRec& march)
{
    const RegisterInfo& info = Identified();
    if (IsTradingFamily(info.model))
        return Refuse(VEMTAR9_ERR_NOT_SUPPORTED);
    if (!KindSuitsModel(march.Header.TypMarch, info.model))
        return Refuse(VEMTAR9_ERR_MARCH_KIND_UNSUPPORTED);
    if (!info.shiftClosed)
        return Refuse(VEMTAR9_ERR_SHIFT_OPEN);
    TMarchKKMRec entry;
    if (!PrepareMarch(march, info.model, entry))
        return false;
    const std::uint8_t headerSize = MarchHeaderSize(march.Header.TypMarch);
    const auto sentLength = static_cast<std::uint8_t>(headerSize + 1);
    const std::uint32_t size = MarchBodySize(march.Header);
    if (!entry.body.empty())
        entry.body.push_back(MarchListEnd);
    SetProgressMax(static_cast<std::int32_t>(sentLength + size));
    // A stop is honoured only while the register holds nothing of the route.
    if (AdvanceProgress(sentLength))
        return false;
    std::uint16_t address = 0;
    bool sent = false;
    const bool placed = AddMarchEntry(com, entry.header, sentLength, static_cast<std::uint16_t>(size), address, &sent);
    if (placed && WritePieces(com, address, entry.body.data(), static_cast<std::uint32_t>(entry.body.size()),
                              StopRule::Ignore) &&
        CommitMarchs(com))
        return true;
    if (!sent)
        return false;
    if (LastError() == VEMTAR9_ERR_MARCH_EXISTS)
        return !entry.body.empty() && CompleteDamagedMarch(com, entry, headerSize);
    SetMarchIncomplete(!WithdrawPlacedMarch(com, entry.header, headerSize, address));
    return false;
}

// Writes the entries one after another from the route area start, each with
// its link set; a stop request is honoured between routes, and any failure
// ends the list after the last route written completely. The first entry
// goes to `address`.
bool WriteMarchChain(TCOMPort& com, std::vector<TMarchKKMRec>& entries, std::uint16_t address)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TMarchKKMRec& entry = entries[i];
        if (AdvanceProgress(entry.headerLength)) {
            if (i > 0)
                CloseMarchListAfterFailure(com, address);
            return false;
        }
        if (!WriteMemory(com, entry.header, address, entry.headerLength) ||
            !WritePieces(com, static_cast<std::uint16_t>(address + entry.headerLength), entry.body.data(),
                         static_cast<std::uint32_t>(entry.body.size()), StopRule::Ignore)) {
            CloseMarchListAfterFailure(com, address);
            return false;
        }
        address = static_cast<std::uint16_t>(address + entry.headerLength + entry.body.size());
    }
    return EndMarchList(com, address);
}

// Gives each entry its link, the routes following one another from `start`;
// error 26 when the list would not end inside the route area.
bool LinkMarchChain(std::vector<TMarchKKMRec>& entries, std::uint16_t start, std::int32_t& total)
{
    const std::uint32_t end = CurrentModelTable().marchAreaEnd;
    std::uint32_t address = start;
    for (TMarchKKMRec& entry : entries) {
        const std::uint32_t length = entry.headerLength + static_cast<std::uint32_t>(entry.body.size());
        address += length;
        total += static_cast<std::int32_t>(length);
        if (address >= end)
            return Refuse(VEMTAR9_ERR_NO_ROOM);
        SetMarchLink(entry, static_cast<std::uint16_t>(address));
    }
    return true;
}

bool ReplaceMarchs(TCOMPort& com, const TVemtar9MarchsRec* marchs, std::uint8_t count)
{
    if (!CheckListRewrite())
        return false;
    const std::uint8_t model = Identified().model;
    const ModelTable& table = CurrentModelTable();
    if (count > table.maxMarchs)
        return Refuse(VEMTAR9_ERR_TOO_MANY_MARCHS);
    if (count == 0)
        return true;
    std::vector<TMarchKKMRec> entries(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        if (!PrepareMarch(marchs[i], model, entries[i]))
            return false;
    }
    std::int32_t total = 0;
    if (!LinkMarchChain(entries, table.marchAreaStart, total))
        return false;
    SetProgressMax(total);
    return WriteMarchChain(com, entries, table.marchAreaStart);
}

// The routes after the deleted one, read in list order from `address`.
bool ReadFollowingMarchs(TCOMPort& com, std::uint16_t address, std::size_t count,
                         std::vector<TMarchKKMRec>& entries)
{
    const std::uint8_t model = Identified().model;
    const std::uint8_t blockSize = StoredHeaderBlockSize(model);
    const std::uint32_t end = CurrentModelTable().marchAreaEnd;
    entries.resize(count);
    for (TMarchKKMRec& entry : entries) {
        entry.headerLength = blockSize;
        if (AdvanceProgress(blockSize) || !ReadMemory(com, entry.header, address, blockSize))
            return false;
        // Body and sum without the end byte; a route without body has none.
        const std::uint32_t size = StoredMarchBodySize(entry.header, model);
        const std::uint32_t length = size > 0 ? size - 1 : 0;
        if (address + blockSize + length > end)
            return Refuse(VEMTAR9_ERR_MARCH_KIND_UNKNOWN);
        entry.body.resize(length);
        if (!ReadPieces(com, static_cast<std::uint16_t>(address + blockSize), entry.body.data(), length,
                        StopRule::Honour))
            return false;
        const std::uint8_t at = CurrentModelTable().marchLinkOffset;
        address = static_cast<std::uint16_t>(entry.header[at] << 8 | entry.header[at + 1]);
    }
    return true;
}

bool RemoveMarch(TCOMPort& com, const char* numKKM, std::uint8_t marchNo)
{
    if (!CheckListRewrite())
        return false;
    if (!numKKM || std::strcmp(Identified().serial, numKKM) != 0)
        return Refuse(VEMTAR9_ERR_WRONG_SERIAL);
    std::uint8_t count = 0;
    if (!GetMarchCount(com, count))
        return false;
    if (marchNo >= count)
        return Refuse(VEMTAR9_ERR_WRONG_MARCH_INDEX);
    std::uint16_t address = 0;
    if (marchNo + 1 == count) {
        SetProgressMax(1);
        return GetMarchAddress(com, marchNo, address) && !AdvanceProgress(1) && EndMarchList(com, address);
    }
    const std::uint8_t model = Identified().model;
    const std::uint8_t blockSize = StoredHeaderBlockSize(model);
    std::uint16_t from = 0;
    std::uint16_t last = 0;
    std::uint8_t lastHeader[LongMarchHeaderSize + MarchLinkAndCheckSize] = {};
    if (!GetMarchAddress(com, static_cast<std::uint8_t>(marchNo + 1), from) ||
        !GetMarchAddress(com, static_cast<std::uint8_t>(count - 1), last) ||
        !ReadMemory(com, lastHeader, last, blockSize))
        return false;
    const std::int64_t span =
        static_cast<std::int64_t>(StoredMarchBodySize(lastHeader, model)) + last + blockSize - from;
    SetProgressMax(static_cast<std::int32_t>(std::clamp<std::int64_t>(2 * span, 0, INT32_MAX)));
    std::vector<TMarchKKMRec> entries;
    if (!ReadFollowingMarchs(com, from, count - marchNo - 1u, entries) ||
        !GetMarchAddress(com, marchNo, address))
        return false;
    std::int32_t total = 0;
    return LinkMarchChain(entries, address, total) && WriteMarchChain(com, entries, address);
}

bool EmptyMarchList(TCOMPort& com)
{
    return CheckListRewrite() && EndMarchList(com, CurrentModelTable().marchAreaStart);
}

}  // namespace

bool SaveMarch(uint8_t Port, const TVemtar9MarchsRec* March)
{
    SetMarchIncomplete(false);
    if (!March)
        return Refuse(VEMTAR9_ERR_MARCH_ARRAYS);
    return RunDeviceFunction(Port, ProgressReset::All, [&](TCOMPort& com) { return AppendMarch(com, *March); });
}

bool SaveMarchs(uint8_t Port, const TVemtar9MarchsRec* Marchs, uint32_t MarchsCount, uint8_t Count)
{
    if (Count > (Marchs ? MarchsCount : 0))
        return Refuse(VEMTAR9_ERR_MARCH_ARRAYS);
    return RunDeviceFunction(Port, ProgressReset::All,
                             [&](TCOMPort& com) { return ReplaceMarchs(com, Marchs, Count); });
}

bool DeleteMarch(uint8_t Port, const char* NumKKM, uint8_t MarchNo)
{
    return RunDeviceFunction(Port, ProgressReset::All,
                             [&](TCOMPort& com) { return RemoveMarch(com, NumKKM, MarchNo); });
}

bool ClearAllMarch(uint8_t Port)
{
    return RunDeviceFunction(Port, ProgressReset::None, EmptyMarchList);
}
