// Fuzz target of the main window's bar layout, from a stream and from a
// settings file: any text is read into the bars or refused whole with an
// error; the layout written after reading, read and written again, is the
// same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/main_form.h"
#include "editor_fuzz_support.h"
#include "platform/rtl/streams.h"
#include "ui/bars/core/bar_manager.h"

namespace {

// The layout read from the text and written again; false when refused.
bool ThroughStream(bars::TdxBarManager* manager, const std::string& text, std::string& written) {
  platform::TMemoryStream in;
  if (!text.empty()) in.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
  in.SetPosition(0);
  manager->SetLayoutStream(&in);
  try {
    manager->LoadLayoutFromIni("");
  } catch (const std::exception&) {
    manager->SetLayoutStream(nullptr);
    return false;
  }
  fuzz::Pump();
  platform::TMemoryStream out;
  manager->SetLayoutStream(&out);
  manager->SaveLayoutToIni("");
  manager->SetLayoutStream(nullptr);
  written.assign(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()));
  return true;
}

bool ThroughFile(bars::TdxBarManager* manager, const std::string& text, std::string& written) {
  const std::string path = fuzz::ScratchPath("layout.ini");
  fuzz::WriteBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  try {
    manager->LoadLayoutFromIni(path);
  } catch (const std::exception&) {
    return false;
  }
  fuzz::Pump();
  manager->SaveLayoutToIni(path);
  written = fuzz::ReadBytes(path);
  return true;
}

template <class Way>
void Check(bars::TdxBarManager* manager, const std::string& text, Way way) {
  std::string first, second;
  if (!way(manager, text, first)) return;
  if (!way(manager, first, second) || second != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bars::TdxBarManager* manager = fuzz::Editor()->BarManager;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(manager, text, ThroughStream);
  Check(manager, text, ThroughFile);
  return 0;
}
