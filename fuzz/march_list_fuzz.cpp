// Fuzz target of the route-list file as the manager reads it: any list
// opens (its rows filled from the route files it names) or is refused with
// a message; a list that left lines out is not saved over them unasked; any
// other list saved names only files that exist, and read and saved again it
// is the same bytes.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/form_manager.h"
#include "app/main_form.h"
#include "editor_fuzz_support.h"
#include "platform/base/currency.h"
#include "platform/forms/actions.h"
#include "routes/march_data.h"

namespace {

// One route of each kind, r0.mrc to r5.mrc, as the lists in the corpus name them.
void WriteRoutesOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  for (std::uint8_t kind = 0; kind < routes::MarchKindCount; ++kind) {
    routes::TMarchData march(kind);
    routes::TMarchHeader& h = march.Header;
    march.SetNumMarchText(std::to_string(kind + 1));
    march.SetNameMarch1Text("Центр");
    march.SetNameMarch2Text("Вокзал");
    h.Group = 1;
    if (kind == routes::mkGorod || kind == routes::mkGorodM) {
      h.Stoim = 10 * platform::CurrencyScale;
    } else {
      const int stops = 3;
      h.KolOst = stops;
      march.Osts.resize(stops);
      for (int i = 0; i < stops; ++i) march.SetOstName(i, "Остановка " + std::to_string(i + 1));
      march.Rasts.assign(stops - 1, 2.5);
      march.Tarifs.assign(march.TarifCount(), 10.0L);
      if (kind == routes::mkPrigorod) march.ApplyOkrug(0);
    }
    march.FileName = fuzz::ScratchPath("r" + std::to_string(kind) + ".mrc");
    if (!march.SaveToFile()) std::abort();
  }
}

// Each CR LF line of the saved list names an existing regular file.
void CheckNames(const std::string& bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) std::abort();
    const std::string line = bytes.substr(start, end - start);
    struct stat status {};
    if (line.find('\0') != std::string::npos || line.find_first_of("\r\n") != std::string::npos ||
        ::stat(line.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
      std::abort();
    start = end + 2;
  }
}

// The list's names are taken from the scratch directory, as a list beside
// its routes is; the fuzzer's own paths stay as they were.
class TInScratch {
 public:
  TInScratch() : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(fuzz::ScratchPath(""));
  }
  ~TInScratch() { std::filesystem::current_path(before_); }
  TInScratch(const TInScratch&) = delete;
  TInScratch& operator=(const TInScratch&) = delete;

 private:
  std::filesystem::path before_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  app::TMainForm* main = fuzz::Editor();
  TInScratch inScratch;
  WriteRoutesOnce();
  if (!app::FormManager()) {
    main->Manager->Execute();
    fuzz::Pump();
  }
  app::TFormManager* manager = app::FormManager();
  if (!manager) std::abort();
  const std::string path = fuzz::ScratchPath("list.mrl");
  fuzz::WriteBytes(path, data, size);
  if (!manager->OpenList(path)) return 0;
  fuzz::Pump();
  // Saving over a file whose lines did not all become rows asks first; the
  // editor here declines every question, and the file keeps its bytes.
  if (!manager->List().LeftOut().empty()) {
    const std::string before = fuzz::ReadBytes(path);
    if (manager->SaveList(false) || fuzz::ReadBytes(path) != before) std::abort();
    return 0;
  }
  // A list just opened holds nothing its file cannot take back.
  if (!manager->SaveList(false)) std::abort();
  const std::string first = fuzz::ReadBytes(path);
  CheckNames(first);
  if (!manager->OpenList(path) || !manager->SaveList(false)) std::abort();
  if (fuzz::ReadBytes(path) != first) std::abort();
  return 0;
}
