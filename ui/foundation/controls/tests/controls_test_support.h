// The fixture of the control tests: a headless screen on the virtual clock,
// the class library's forms layer and the controls unit started; a form to
// put controls on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/form.h"

namespace foundation::testing {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The screen the test runs on; a test may watch it through its own.
    virtual std::unique_ptr<platform::HeadlessBackend> MakeScreen();
    // A loop left waiting for input that never comes ends instead of hanging.
    void QuitWhenIdle();
    // Delivers the queued messages.
    void Pump();
    // Moves the virtual clock on in steps of `step` ms, delivering timers.
    void Run(unsigned ms, unsigned step = 10);
    // A shown form at (0, 0) with a client area of 400 x 300.
    platform::TForm* MakeForm();
    std::string OutputPath(const std::string& name) const;

    std::unique_ptr<platform::HeadlessBackend> screen;
};

}  // namespace foundation::testing
