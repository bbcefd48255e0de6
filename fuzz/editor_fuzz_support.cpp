// The editor for the fuzz targets, brought up on first use and kept for the
// process.
#include "editor_fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/main_form.h"
#include "app/startup.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/user/backend.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/ui_text.h"

namespace fuzz {

using namespace platform;

namespace {

struct TEditor {
  std::filesystem::path dir;
  std::unique_ptr<HeadlessBackend> screen;
  std::unique_ptr<app::TProgram> program;
  app::TMainForm* main = nullptr;

  TEditor() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/trevanto-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    screen = std::make_unique<HeadlessBackend>(1024, 768);
    SetBackend(screen.get());
    SetKeyboardLayout(KeyboardLayout::UsEnglish);
    SetUiLanguage(UiLanguage::Russian);
    program = std::make_unique<app::TProgram>();
    screen->SetIdleHandler([this] {
      screen->PressKey(VK_ESCAPE);
      return true;
    });
    main = Application->CreateForm<app::TMainForm>();
    main->Show();
    Application->ProcessMessages();
    // The windows stay to the end of the process, and are not torn down:
    // by the time exit handlers run, thread-local state they free into is
    // gone. The scratch directory goes, and the process ends there.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Instance().dir, ignored);
      std::fflush(nullptr);
      std::_Exit(0);
    });
  }

  static TEditor& Instance() {
    static TEditor* editor = new TEditor;
    return *editor;
  }
};

}  // namespace

app::TMainForm* Editor() { return TEditor::Instance().main; }

void Pump() { Application->ProcessMessages(); }

std::string ScratchPath(const std::string& name) { return (TEditor::Instance().dir / name).string(); }

void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fuzz
