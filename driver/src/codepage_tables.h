// The driver's own pair of character tables between code page 1251 and the
// code page 866 of the newest register model. They agree with the published
// mappings on ASCII and the 64 Cyrillic letters and differ elsewhere; the
// letters Ё and ё become Е and е in both directions.
#pragma once

#include <cstdint>

namespace vemtar9 {

std::uint8_t Win1251ToCp866(std::uint8_t c);
std::uint8_t Cp866ToWin1251(std::uint8_t c);

}  // namespace vemtar9
