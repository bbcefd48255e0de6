// Shared fixture of the GUI class library tests: a headless screen, the
// application objects, a recorder of error boxes, a log of events, and a
// simple self-painting panel.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/rtl/exceptions.h"

namespace platform::testing {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Pump() { Application->ProcessMessages(); }
    // Types Cyrillic text on the Russian layout, handling the keys at once.
    void TypeRussian(const std::string& utf8);
    // The window's pixels as the screen shows them, row by row.
    std::vector<std::uint32_t> WindowPixels(TWinControl* control);
    std::string OutputPath(const std::string& name) const;

    std::unique_ptr<HeadlessBackend> screen;

public:
    struct ErrorBox {
        std::string text;
        std::string caption;
    };
    static std::vector<ErrorBox> errorBoxes;
    static std::vector<std::string> log;
};

// A windowed control that fills itself with its colour and frames itself.
class TTestPanel : public Derive<TTestPanel, TCustomControl> {
public:
    explicit TTestPanel(TComponent* owner);

protected:
    void Paint() override;
};

// A control without a window that paints a filled rectangle.
class TTestShape : public Derive<TTestShape, TGraphicControl> {
public:
    explicit TTestShape(TComponent* owner) : Derive(owner) {}

protected:
    void Paint() override;
};

}  // namespace platform::testing
