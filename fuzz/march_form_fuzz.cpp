// Fuzz target of a route file opened into its route window: any file opens,
// its grids filled, or is refused with a message; the window's route saved,
// opened into a new window and saved again, is the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/form_march.h"
#include "app/march_forms.h"
#include "editor_fuzz_support.h"
#include "routes/march_data.h"
#include "routes/march_file.h"

namespace {

// Opens the file into a new window of its kind and saves the route to `to`;
// false when the window refused the file or its route (its message shown).
bool OpenAndSave(std::uint8_t kind, const std::string& from, const std::string& to) {
  app::TFormMarch* form = app::CreateMarchForm(kind);
  if (!form) return false;
  fuzz::Pump();
  bool saved = false;
  if (form->OpenFile(from)) {
    fuzz::Pump();
    form->MarchData->FileName = to;
    saved = form->SaveMarch(false);
  }
  form->SetModified(false);
  platform::TObject::Free(form);
  fuzz::Pump();
  return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Editor();
  const std::string input = fuzz::ScratchPath("input.mrc"), first = fuzz::ScratchPath("first.mrc"),
                    second = fuzz::ScratchPath("second.mrc");
  fuzz::WriteBytes(input, data, size);
  const std::uint8_t kind = routes::GetMarchFileTyp(input);
  if (kind >= routes::MarchKindCount) return 0;
  if (!OpenAndSave(kind, input, first)) return 0;
  if (!OpenAndSave(kind, first, second)) std::abort();
  if (fuzz::ReadBytes(first) != fuzz::ReadBytes(second)) std::abort();
  return 0;
}
