// Fuzz target of the settings-file readers: any file (code page 1251 or
// UTF-8, by the first byte) is read through every typed read, and its parsed
// form, once written, reads and writes back to the same text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/inidocument.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  platform::IniDocument doc;
  doc.Parse(text);
  platform::IniDocument again;
  again.Parse(doc.Serialize());
  std::string settled = again.Serialize();
  platform::IniDocument third;
  third.Parse(settled);
  // The first writing may settle mixed line ends; after it the text is stable.
  if (third.Serialize() != settled) std::abort();

  static const std::string path =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/trevanto-fuzz-" +
      std::to_string(getpid()) + ".ini";
  // The scratch file goes with each input: a run leaves nothing behind.
  struct Scratch {
    ~Scratch() { std::remove(path.c_str()); }
  } scratch;
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  try {
    platform::TMemIniFile ini(path, (data[0] & 1) ? platform::CodePageUtf8 : 1251);
    for (const std::string& section : ini.ReadSections()) {
      ini.ReadSectionValues(section);
      for (const std::string& key : ini.ReadSection(section)) {
        ini.ReadString(section, key, "");
        ini.ReadInteger(section, key, 0);
        ini.ReadBool(section, key, false);
        ini.ReadFloat(section, key, 0);
        ini.ReadDateTime(section, key, 0);
        platform::TMemoryStream bytes;
        ini.ReadBinaryStream(section, key, bytes);
      }
    }
  } catch (const platform::Exception&) {
    // A file the code page cannot hold is refused: expected.
  }
  return 0;
}
