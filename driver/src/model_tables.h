// Per-model register addresses and limits. A table is looked up by the model
// code of the last identification; 0 stands where a model lacks the item.
#pragma once

#include <cstdint>

namespace vemtar9 {

struct ModelTable {
    std::uint16_t serialNumber = 0;    // 4 bytes
    std::uint16_t shiftState = 0;      // 1 byte, 0 = closed
    std::uint16_t tapeState = 0;       // 1 byte, 0 = closed
    std::uint16_t tovarBaseType = 0;   // 1 byte
    std::uint16_t marchAreaStart = 0;
    std::uint16_t marchAreaEnd = 0;
    std::uint8_t maxMarchs = 0;
    std::uint8_t marchLinkOffset = 0;  // link inside the stored route header
    // Goods and card bases of the trading models.
    std::uint16_t tovarBaseStart = 0;
    std::uint16_t tovarCount = 0;      // 2 bytes big-endian
    std::uint16_t cardCount = 0;       // 2 bytes big-endian
    std::uint16_t cardBoundary = 0;    // 2 bytes big-endian: start of the card base
    std::uint16_t baseAreaEnd = 0;     // last byte of the card base
    std::uint16_t moneyScale = 0;      // 1 byte
};

// The table of model 0..5; models outside that range get the all-zero table of
// model 0.
const ModelTable& ModelTableOf(std::uint8_t model);
const ModelTable& CurrentModelTable();

// Firmware tag of 4 bytes read at 0xFFFC.
constexpr std::uint16_t FirmwareTagAddress = 0xFFFC;

// Goods record size of goods base type 1..3; 0 for any other type.
std::uint16_t TovarRecordSize(std::uint8_t tovarBaseType);
// Goods capacity of a type 1 or 2 base on a model; 0 where the table has none.
std::uint16_t TovarCapacity(std::uint8_t tovarBaseType, std::uint8_t model);
constexpr std::uint16_t CardRecordSize = 10;
// Card capacity of card base type 1 on a model; 0 elsewhere.
std::uint16_t CardCapacity(std::uint8_t cardBaseType, std::uint8_t model);

}  // namespace vemtar9
