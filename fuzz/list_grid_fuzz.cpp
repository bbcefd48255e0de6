// Fuzz target of a list grid's stored properties and "Data" records: any
// bytes are read into the route-list manager's grid, loaded as a form loads
// it, or refused with an error; what it writes, read into a new grid and
// written again, is the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/list_grid.h"
#include "editor_fuzz_support.h"
#include "platform/forms/form.h"
#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"
#include "ui/grid/table/table_view.h"

namespace {

using namespace platform;

// A grid like the manager's read from the stream, loaded, and written into
// `written`; false when the stream is refused.
bool ReadAndWrite(TStream& in, std::string& written) {
  auto* form = new TForm(nullptr);
  bool read = true;
  grid::TcxGridTableView* view = nullptr;
  try {
    TLoadingBracket loading(form);
    view = app::NewListGridView(form, form, "View");
    app::AddListColumn(view, "ColNum", "№", "Integer", 28, app::TListAlign::Centre);
    app::AddListColumn(view, "ColNumMarch", "Номер", "String", 56);
    app::AddListColumn(view, "ColNameMarch", "Наименование", "String", 140);
    app::AddKindColumn(view, "ColTyp");
    app::AddListColumn(view, "ColSize", "Объем", "Integer", 50, app::TListAlign::Right);
    TReader reader(in);
    reader.ReadProperties(view);
    loading.End();
  } catch (const Exception&) {
    // A read error, or records the data controller refuses on loading.
    read = false;
  }
  if (read) {
    fuzz::Pump();
    TMemoryStream out;
    {
      TWriter writer(out);
      writer.WriteProperties(view);
    }
    written.assign(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()));
  }
  TObject::Free(form);
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Editor();
  TMemoryStream in;
  if (size) in.WriteBuffer(data, static_cast<std::int64_t>(size));
  in.SetPosition(0);
  std::string first, second;
  if (!ReadAndWrite(in, first)) return 0;
  TMemoryStream again;
  if (!first.empty()) again.WriteBuffer(first.data(), static_cast<std::int64_t>(first.size()));
  again.SetPosition(0);
  if (!ReadAndWrite(again, second) || second != first) std::abort();
  return 0;
}
