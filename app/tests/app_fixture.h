// The fixture of the editor's tests: the program brought up as main brings
// it up, on a headless screen, in a scratch current directory; a plain MDI
// frame standing in for the main window where a test needs no more; and a
// script of steps that answers modal boxes and dialogs from a timer on the
// virtual clock, so steps go on inside modal loops.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/startup.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/form.h"

namespace app {
class TMainForm;
}
namespace vemtar9::sim {
class RegisterSimulator;
}

namespace app_test {

// An MDI frame with the main window's save dialog and port, counting the
// rebuilds of the window list.
class TTestFrame : public platform::Derive<TTestFrame, platform::TForm>, public app::TMainFrame {
public:
    explicit TTestFrame(platform::TComponent* owner);
    ~TTestFrame() override;
    platform::TCustomForm* FrameForm() override { return this; }
    platform::TSaveDialog* SaveDialog() override { return saveDialog_; }
    void UpdateWindowMenu() override { ++windowMenuUpdates; }
    std::uint8_t GetPortNum() override { return port; }
    void SetPortNum(std::uint8_t number) override { port = number; }

    int windowMenuUpdates = 0;
    std::uint8_t port = 1;

private:
    platform::TSaveDialog* saveDialog_;
};

class AppTest : public ::testing::Test {
protected:
    AppTest();
    ~AppTest() override;
    void SetUp() override;
    void TearDown() override;

    // Brings the program up with the plain frame as the main form.
    void StartWithFrame();
    // Brings the program up with its main window.
    void StartWithMain();
    // Brings the program up with its main window and a simulated register
    // of the model on port 1, the driver loaded, and the default rounding
    // and tariffs ones the register does not hold, so that writing asks
    // about them.
    void StartWithRegister(int model);
    void Pump();
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    static std::string OutputPath(const std::string& name);
    void Screenshot(const std::string& name);
    // A route window with two fare matrices: at two client heights the
    // passenger box takes the upper half, the baggage box starts below it.
    template <class Form>
    void ExpectFareBoxesHalveTheClient(Form* form) {
        for (int height : {500, 701}) {
            form->SetWindowState(platform::wsNormal);
            form->SetClientHeight(height);
            Pump();
            EXPECT_EQ(form->GroupBoxTarif->Height(), form->ClientHeight() / 2) << height;
            EXPECT_EQ(form->GroupBoxBagag->Top(), form->ClientHeight() / 2) << height;
        }
    }

    // A step of a script: true when done, false to be tried again on the
    // next tick (waiting for a window to come up).
    using Step = std::function<bool()>;
    // Plays the steps, one per tick, while `body` runs; a test fails when
    // steps are left when it returns.
    void Play(std::vector<Step> steps, const std::function<void()>& body);
    // Fails the test and cancels a modal box that no step has taken for long.
    void GiveUpOnAnUnexpectedBox();
    // Steps that wait for the active window with this caption, then act.
    Step Keys(const std::string& caption, std::vector<std::uint16_t> keys);
    Step TypeInto(const std::string& caption, const std::string& text);
    // Records the caption and message of the active box, then presses a key.
    Step Answer(const std::string& caption, std::uint16_t key, std::string* message = nullptr);
    // Records the message of the active box, then clicks its button.
    Step Click(const std::string& caption, const std::string& button, std::string* message = nullptr);
    Step Shot(const std::string& caption, const std::string& png);

    // A route file of the kind in the scratch directory, written by the
    // route data itself: number, two name lines, and for the kinds with
    // stops that many named stops with distances and fares; complete enough
    // for the register when the number and a name are given.
    std::string RouteFile(const std::string& name, std::uint8_t kind, const std::string& number,
                          const std::string& name1 = "", const std::string& name2 = "", int stops = 0);

    // Leaves the focused editor with Tab, answering an error box with Enter;
    // the box's text, "" when none came up.
    std::string LeaveWithTab();
    // Presses the key, answering an error box with Enter; the box's text,
    // "" when none came up.
    std::string PressAnsweringError(std::uint16_t key);
    // Types and delivers the keys to the focused control.
    void Type(const std::string& utf8);
    void Press(std::uint16_t key);

    std::unique_ptr<platform::HeadlessBackend> screen;
    std::unique_ptr<app::TProgram> program;
    TTestFrame* frame = nullptr;
    std::unique_ptr<vemtar9::sim::RegisterSimulator> simulator;
    app::TMainForm* main = nullptr;
    std::filesystem::path dir;
    std::filesystem::path startDir;
    std::deque<Step> steps;
    // The modal box the script's front step has not taken, and since when.
    platform::TCustomForm* waitingBox = nullptr;
    std::chrono::steady_clock::time_point waitingSince;
};

// The active window's caption, "" when none.
std::string ActiveCaption();
// The text of the active message box.
std::string ActiveMessage();
// The bytes of a file, "" when it cannot be read.
std::string FileBytes(const std::string& path);

}  // namespace app_test
