// Routes in the memory of the transport registers: the stored header of each
// route kind (10 bytes on model 2, 45 on models 4 and 5) with its link and
// check byte, the body (stops, fares or distances, 16-bit sum), body sizes,
// the kind of a stored header and the catalogue entry.
#pragma once

#include "vemtar9.h"

#include <cstdint>
#include <vector>

namespace vemtar9 {

// Header bytes without link: kinds 0..2 and kinds 3..5.
constexpr std::uint8_t ShortMarchHeaderSize = 10;
constexpr std::uint8_t LongMarchHeaderSize = 45;
// The stored header block adds the 2-byte link and the check byte.
constexpr std::uint8_t MarchLinkAndCheckSize = 3;
constexpr std::uint8_t NoMarchKind = 255;
constexpr std::uint8_t MarchListEnd = 0xFF;

// Kinds 0..2 belong to model 2, kinds 3..5 to models 4 and 5.
bool IsShortHeaderKind(std::uint8_t kind);
// 10 or 45.
std::uint8_t MarchHeaderSize(std::uint8_t kind);
// Stored header block of a model's routes: 13 on model 2, 48 on models 4, 5.
std::uint8_t StoredHeaderBlockSize(std::uint8_t model);

// One route as it goes into register memory.
struct TMarchKKMRec {
    std::uint8_t header[64] = {};
    std::uint8_t headerLength = 0;       // stored block: 13 or 48
    std::vector<std::uint8_t> body;      // stops, fares or distances, 2-byte sum
};

// Writes the header of the route's kind and its check byte right after it
// (the form the register's append command takes); the text modes follow
// `model`. Sets headerLength.
void EncodeMarchHeader(const TVemtar9MarchHeader& march, std::uint8_t model, TMarchKKMRec& entry);
// Stores `link` after the header and the block's check byte after it.
void SetMarchLink(TMarchKKMRec& entry, std::uint16_t link);
// Fills the record from a stored header of march.TypMarch (set by the caller).
void DecodeMarchHeader(TVemtar9MarchHeader& march, const std::uint8_t* header, std::uint8_t model);
// Kind of a stored header: 0..2 on model 2, 3..6 on models 4 and 5;
// NoMarchKind on other models and where model 2 gives no kind.
std::uint8_t MarchKindOf(const std::uint8_t* header, std::uint8_t model);

// Parts of the body, appended to `bytes`; the arrays are read only within
// their counts. Stops: ordinal byte and name (18 characters for kinds 1, 2,
// 12 for kinds 4, 5); fares of kinds 1, 2 and distances of kinds 4, 5: one
// 16-bit big-endian value each.
void EncodeMarchOsts(const TVemtar9MarchsRec& march, std::uint8_t model, std::vector<std::uint8_t>& bytes);
void EncodeMarchTarifs(const TVemtar9MarchsRec& march, std::vector<std::uint8_t>& bytes);
void EncodeMarchRasts(const TVemtar9MarchsRec& march, std::vector<std::uint8_t>& bytes);
// Body of kinds 1, 2, 4, 5 (empty for 0 and 3): stops, fares or distances,
// their 16-bit sum.
void EncodeMarchBody(const TVemtar9MarchsRec& march, std::uint8_t model, std::vector<std::uint8_t>& body);
// Whether a stored body of `size` bytes (MarchBodySize: stops, values, the
// 2-byte sum and the byte after it) was written whole: it holds the sum of its
// stops and values, and is not zeros throughout.
bool StoredBodyWhole(const std::uint8_t* body, std::uint32_t size);
// Whether the arrays of a route of kind 1, 4 or 5 with its header decoded
// can take its stops and fares or distances.
bool MarchCapacityFits(const TVemtar9MarchsRec& march);
// The reverse of the parts, for a route whose header is decoded and whose
// arrays fit (MarchCapacityFits); `bytes` holds what the stop count asks.
void DecodeMarchOsts(TVemtar9MarchsRec& march, const std::uint8_t* bytes, std::uint8_t model);
void DecodeMarchTarifs(TVemtar9MarchsRec& march, const std::uint8_t* bytes);
void DecodeMarchRasts(TVemtar9MarchsRec& march, const std::uint8_t* bytes);
// Reverse of EncodeMarchBody for kinds 1, 4 and 5, the header decoded first,
// checking the arrays and the length of `body`.
// False with error 47 when the arrays' capacities are too small, or with
// error 29 when `body` is shorter than the stop count asks.
bool DecodeMarchBody(TVemtar9MarchsRec& march, const std::vector<std::uint8_t>& body, std::uint8_t model);

// Fares of kinds 1 and 2 (two per stop pair: n(n - 1)), distances of kinds 4
// and 5 (n - 1); 0 for kinds 0 and 3 and without stops.
std::uint32_t BodyValueCount(const TVemtar9MarchHeader& march);
// Bytes the body takes with its sum and the end marker after it: kinds 1, 2:
// 19n + 2n(n - 1) + 3; kinds 4, 5: 15n + 1; kinds 0, 3: 0 (n = KolOst).
std::uint32_t MarchBodySize(const TVemtar9MarchHeader& march);
// The same from a stored header of `model`; a stop count of 0 gives 0.
std::uint32_t StoredMarchBodySize(const std::uint8_t* header, std::uint8_t model);

// Bytes of a stored header the catalogue reads: 6 on model 2, 41 on 4 and 5.
std::uint8_t MarchInfoReadSize(std::uint8_t model);
// Number, name, stop count and kind of a catalogue entry from those bytes.
void DecodeMarchInfo(const std::uint8_t* bytes, std::uint8_t model, TVemtar9MarchInfoRec& info);

// The values the register keeps in 16 bits, before their range is checked
// (0..65535 fit): whole roubles of a money amount, halves to the even
// neighbour; a fare by the route's rounding code, halves away from zero; a
// distance in hundredths of a km, halves to the even neighbour. A value that
// is no number or far out of range gives -1.
std::int64_t MoneyToRoubles(std::int64_t money);
std::int64_t FareToRegister(double fare, std::uint8_t okrug);
std::int64_t DistanceToRegister(double km);

}  // namespace vemtar9
