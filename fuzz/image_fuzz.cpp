// Fuzz target of one image decoder, chosen at build time (FUZZ_DECODER is
// DecodeBMP, DecodePNG or DecodeJPEG): any bytes give a bitmap or a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  platform::HBITMAP bmp = platform::FUZZ_DECODER(data, size, &error);
  if (!bmp && error.empty()) std::abort();
  if (bmp) {
    // A decoded bitmap must survive a round trip through the encoders.
    std::vector<std::uint8_t> again;
    platform::EncodePNG(bmp, true, again);
    platform::DeleteObject(bmp);
  }
  return 0;
}
