// Fuzz target of the formatters: the first sixteen bytes are a date-time or
// number and an integer, the rest the format given to FormatDateTime,
// FormatFloat and Format. Only a conversion error may come out, and no
// result grows beyond a bound of its format's length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/rtl/datetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numformat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 16) return 0;
  double value;
  long long integer;
  std::memcpy(&value, data, sizeof value);
  std::memcpy(&integer, data + 8, sizeof integer);
  const std::string_view format(reinterpret_cast<const char*>(data) + 16, size - 16);
  const platform::TFormatSettings& settings = platform::FormatSettings();
  // Every letter of a format gives a bounded piece: names, numbers of a few
  // digits, the settings' own formats once more, or a field of at most 4096.
  const std::size_t bound = 8192 * (format.size() + 1);

  if (platform::FormatDateTime(format, value, settings).size() > bound) std::abort();
  if (platform::FormatFloat(format, value, settings).size() > bound) std::abort();
  try {
    if (platform::Format(format, {integer, value, format, integer}, settings).size() > bound) std::abort();
  } catch (const platform::EConvertError&) {
  }
  return 0;
}
