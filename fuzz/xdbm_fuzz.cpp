// Fuzz target of the compressed bitmap form's decoder: any bytes decode or
// are refused, and what decodes encodes and decodes again to the same data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ui/foundation/graphics/xdbm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  foundation::TBytes decoded;
  if (foundation::DecodeXDBM(data, size, decoded) != foundation::TXDBMDecodeResult::Decoded) return 0;
  const int block = size > 0 ? 1 + data[size - 1] % 4 : 1;
  const foundation::TBytes again = foundation::EncodeXDBM(decoded.data(), decoded.size(), block);
  foundation::TBytes back;
  if (foundation::DecodeXDBM(again.data(), again.size(), back) != foundation::TXDBMDecodeResult::Decoded ||
      back != decoded)
    std::abort();
  return 0;
}
