// The fixture of the editor's tests.
#include "app/tests/app_fixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/main_form.h"
#include "app/message_dialog.h"
#include "app/startup.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/label.h"
#include "platform/forms/screen.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/ui_text.h"
#include "platform/user/backend.h"
#include "platform/user/window.h"
#include "register_simulator.h"
#include "routes/default_tariffs.h"
#include "routes/kkm_commands.h"
#include "routes/march_data.h"
#include "routes/vemtar9_dll.h"

namespace app_test {

using namespace platform;

namespace {

// Builds a whole program around each test and takes it down again: a scratch current directory, a
// headless screen, the keyboard layout and dialog language, then the program. A StartWith method
// creates the first window, after which tests act through key presses, clicks and message pumping.
// Play is the way through modal boxes: it queues steps, and a timer takes them while the body is
// still inside a modal loop. The timer callback captures nothing, so it finds the running fixture
// through this pointer, which is set by SetUp and cleared by TearDown.
AppTest* current = nullptr;

}  // namespace

TTestFrame::TTestFrame(TComponent* owner) : Derive(owner), saveDialog_(new TSaveDialog(this)) {
    SetFormStyle(fsMDIForm);
    SetCaption("Trevanto");
    SetBounds(0, 0, 1024, 768);
    saveDialog_->SetDefaultExt("mrc");
    saveDialog_->SetFilter("Файлы маршрутов|*.mrc");
    saveDialog_->SetOptions(saveDialog_->Options() | ofPathMustExist);
    app::SetMainFrame(this);
}

TTestFrame::~TTestFrame() {
    // Cleared only if this frame is still the registered one; otherwise the destructor would
    // unregister a frame that took its place.
    if (app::MainFrame() == this) app::SetMainFrame(nullptr);
}

AppTest::AppTest() = default;

// Defined here and not in the header, because destroying the unique_ptr needs the complete
// RegisterSimulator, which the header only declares.
AppTest::~AppTest() = default;

void AppTest::SetUp() {
    char pattern[] = "/tmp/trevanto-app-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    startDir = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    screen = std::make_unique<HeadlessBackend>(1024, 768);
    SetBackend(screen.get());
    SetKeyboardLayout(KeyboardLayout::UsEnglish);
    // The program's users read the platform's dialogs in Russian.
    SetUiLanguage(UiLanguage::Russian);
    program = std::make_unique<app::TProgram>();
    current = this;
    // A box waiting with no script to answer it fails the test instead of
    // hanging it.
    screen->SetIdleHandler([this] {
        ADD_FAILURE() << "unanswered: " << ActiveCaption() << ": " << ActiveMessage();
        screen->PressKey(VK_ESCAPE);
        return true;
    });
}

// Undoes SetUp from the program outwards: the program first, then the simulator, the windows and
// messages left over, the input state, the backend, and the directory last.
void AppTest::TearDown() {
    current = nullptr;
    // No exchange may be left running when a test ends.
    if (simulator) {
        EXPECT_FALSE(routes::KKMBusy());
    }
    program.reset();
    // The driver lets go of the line before the register goes.
    simulator.reset();
    HWND tops[256];
    const int n = GetTopLevelWindows(tops, 256);
    // Bounded by the array as well as by the count, so a count above 256 cannot read past tops.
    for (int i = 0; i < n && i < 256; ++i) DestroyWindow(tops[i]);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    // All keys are put up again; a Shift left down would otherwise change what the next test
    // types.
    unsigned char none[256] = {};
    SetKeyboardState(none);
    SetKeyboardLayout(KeyboardLayout::UsEnglish);
    SetUiLanguage(UiLanguage::English);
    InputActivate(nullptr);
    SetBackend(nullptr);
    screen.reset();
    // Left before it is removed: a process whose current directory is gone gets an error from
    // current_path, which the next SetUp calls.
    std::filesystem::current_path(startDir);
    std::filesystem::remove_all(dir);
}

void AppTest::StartWithFrame() {
    frame = Application->CreateForm<TTestFrame>();
    frame->Show();
    Pump();
}

void AppTest::StartWithMain() {
    main = Application->CreateForm<app::TMainForm>();
    main->Show();
    Pump();
}

void AppTest::StartWithRegister(int model) {
    simulator = std::make_unique<vemtar9::sim::RegisterSimulator>(model, 123456);
    simulator->AttachTo(1);
    StartWithMain();
    ASSERT_NE(routes::Vemtar9Dll, nullptr);
    for (int i = 0; i < routes::TarifCountTotal; ++i) routes::DefTarifs.Tarifs[i].Tarif = 1.25 + i;
    routes::Rounds2 = 1;
}

void AppTest::Pump() { Application->ProcessMessages(); }

std::string AppTest::OutputPath(const std::string& name) { return std::string(APP_TEST_OUTPUT_DIR) + "/" + name; }

void AppTest::Screenshot(const std::string& name) {
    Pump();
    for (int i = 0; i < Screen->CustomFormCount(); ++i) Screen->CustomForms(i)->Update();
    screen->SaveScreenshot(OutputPath(name));
}

// The body runs on this thread, and any message loop in it, modal ones included, also delivers the
// timer that takes the steps. It must therefore keep pumping until the last step is done. One
// script runs at a time, since the queue, waitingBox and the timer's way to them all belong to the
// one fixture.
void AppTest::Play(std::vector<Step> script, const std::function<void()>& body) {
    steps.assign(script.begin(), script.end());
    waitingBox = nullptr;
    const std::uintptr_t timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, std::uintptr_t, DWORD) {
        AppTest* t = current;
        if (!t) return;
        // A box that comes after the last step has nothing to answer it
        // either.
        if (t->steps.empty()) {
            t->GiveUpOnAnUnexpectedBox();
            return;
        }
        // Taken off first: a step that opens a modal box lets the next
        // steps answer it from inside.
        Step step = std::move(t->steps.front());
        t->steps.pop_front();
        // A step returning false is tried again on the next tick, so it must return false only
        // while it has done nothing yet.
        if (step()) {
            t->waitingBox = nullptr;
            return;
        }
        t->steps.push_front(std::move(step));
        t->GiveUpOnAnUnexpectedBox();
    });
    body();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(steps.empty()) << steps.size() << " steps left";
    steps.clear();
}

void AppTest::GiveUpOnAnUnexpectedBox() {
    // While the script's timer runs the idle handler never does, so a modal
    // box no step expects would wait for ever. Real time, not the virtual
    // clock: register exchanges run in real time and the virtual clock races
    // ahead while they do; only a failing test ever waits this long.
    TCustomForm* active = Screen->ActiveForm();
    if (!active || !(active->FormState() & fsModal)) {
        waitingBox = nullptr;
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // The count starts anew for each box: one first seen at 0 s is given up on the first tick at
    // or after 120 s.
    if (active != waitingBox) {
        waitingBox = active;
        waitingSince = now;
        return;
    }
    if (now - waitingSince < std::chrono::seconds(120)) return;
    ADD_FAILURE() << "no step answers: " << ActiveCaption() << ": " << ActiveMessage();
    waitingBox = nullptr;
    // Dropping the remaining steps keeps Play from reporting them as a second failure, and the
    // cancel ends the modal loop so that the body can return.
    steps.clear();
    active->SetModalResult(mrCancel);
}

std::string AppTest::LeaveWithTab() { return PressAnsweringError(VK_TAB); }

// The first tick presses the key, the second looks for the box that may have come up. The second
// step is done either way, so a key that raises no error leaves the message empty instead of
// failing the script.
std::string AppTest::PressAnsweringError(std::uint16_t key) {
    std::string message;
    Play({[this, key] {
              screen->PressKey(key);
              return true;
          },
          [this, &message] {
              if (ActiveCaption() == "Ошибка") {
                  message = ActiveMessage();
                  screen->PressKey(VK_RETURN);
              }
              return true;
          }},
         [this] {
             // Each round advances 60 ms over a 50 ms timer, so each makes at least one tick due;
             // six rounds leave room to spare for two steps.
             for (int i = 0; i < 6; ++i) {
                 screen->Advance(60);
                 Pump();
             }
         });
    Pump();
    return message;
}

AppTest::Step AppTest::Keys(const std::string& caption, std::vector<std::uint16_t> keys) {
    return [this, caption, keys] {
        if (ActiveCaption() != caption) return false;
        for (std::uint16_t key : keys) screen->PressKey(key);
        return true;
    };
}

AppTest::Step AppTest::TypeInto(const std::string& caption, const std::string& text) {
    return [this, caption, text] {
        if (ActiveCaption() != caption) return false;
        Type(text);
        return true;
    };
}

AppTest::Step AppTest::Answer(const std::string& caption, std::uint16_t key, std::string* message) {
    return [this, caption, key, message] {
        if (ActiveCaption() != caption) return false;
        // Read before the key, which may close the box.
        if (message) *message = ActiveMessage();
        screen->PressKey(key);
        return true;
    };
}

AppTest::Step AppTest::Click(const std::string& caption, const std::string& button, std::string* message) {
    return [this, caption, button, message] {
        if (ActiveCaption() != caption) return false;
        // Sought by component name, not by the text on the button; when it is not there yet the
        // step waits like one whose caption does not match.
        auto* control = dynamic_cast<TControl*>(Screen->ActiveForm()->FindComponent(button));
        if (!control) return false;
        if (message) *message = ActiveMessage();
        const TPoint p = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
        screen->Click(p.X, p.Y);
        return true;
    };
}

AppTest::Step AppTest::Shot(const std::string& caption, const std::string& png) {
    return [this, caption, png] {
        if (ActiveCaption() != caption) return false;
        Screenshot(png);
        return true;
    };
}

// A kind with stops needs at least one, because stops - 1 sizes the distances, and the count has
// to fit a signed byte. Five stops give four distances of 2.5 each.
std::string AppTest::RouteFile(const std::string& name, std::uint8_t kind, const std::string& number,
                               const std::string& name1, const std::string& name2, int stops) {
    routes::TMarchData march(kind);
    routes::TMarchHeader& h = march.Header;
    march.SetNumMarchText(number);
    march.SetNameMarch1Text(name1);
    march.SetNameMarch2Text(name2);
    h.Group = 1;
    h.StrahSbor = 2 * platform::CurrencyScale;
    if (kind == routes::mkGorod || kind == routes::mkGorodM) {
        h.Stoim = 10 * platform::CurrencyScale;
        if (kind == routes::mkGorod) h.TypJest = 0;
    } else {
        h.KolOst = static_cast<std::int8_t>(stops);
        march.Osts.resize(stops);
        for (int i = 0; i < stops; ++i) march.SetOstName(i, "Остановка " + std::to_string(i + 1));
        march.Rasts.assign(stops - 1, 2.5);
        march.Tarifs.assign(march.TarifCount(), 10.0L);
        if (kind == routes::mkPrigorod) {
            march.ApplyOkrug(0);
            h.Okrug = 0;
            h.TypJest = 0;
        }
    }
    march.FileName = Path(name);
    EXPECT_TRUE(march.SaveToFile()) << name;
    return march.FileName;
}

void AppTest::Type(const std::string& utf8) {
    // Each run of Cyrillic or Latin characters on its own layout.
    for (std::size_t i = 0, end = 0; i < utf8.size(); i = end) {
        // The high bit marks the bytes of a multi-byte character, so a run never splits one: "12А"
        // goes as "12" on the English layout and "А" on the Russian.
        const bool cyrillic = (static_cast<unsigned char>(utf8[i]) & 0x80) != 0;
        while (end < utf8.size() && ((static_cast<unsigned char>(utf8[end]) & 0x80) != 0) == cyrillic) ++end;
        SetKeyboardLayout(cyrillic ? KeyboardLayout::Russian : KeyboardLayout::UsEnglish);
        EXPECT_TRUE(screen->TypeText(utf8.substr(i, end - i))) << utf8;
        // Delivered while the layout that typed them is on.
        Pump();
    }
    SetKeyboardLayout(KeyboardLayout::UsEnglish);
}

void AppTest::Press(std::uint16_t key) {
    screen->PressKey(key);
    Pump();
}

std::string ActiveCaption() {
    HWND active = GetActiveWindow();
    if (!active) return {};
    return GetWindowText(active);
}

std::string ActiveMessage() {
    auto* form = dynamic_cast<app::TMessageForm*>(Screen ? Screen->ActiveForm() : nullptr);
    return form && form->Message ? form->Message->Caption() : std::string();
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace app_test
