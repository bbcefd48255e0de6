// A theme provider for tests: it opens the classes a test names, answers
// the theme names and activity the test sets, and records what it is asked
// to open and draw. Also the fixture that runs the window system headless
// with the theme units started.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/user/theme.h"

namespace foundation::testing {

class RecordingThemeProvider : public platform::ThemeProvider {
public:
    struct Draw {
        std::string classList;
        int part;
        int state;
        platform::RECT rect;
        bool clipped;
    };

    // Classes that open (compared ignoring case, any class of a list).
    std::set<std::string> openable;
    std::set<platform::ThemeCall> leftOut;
    std::u16string fileName = u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    std::u16string colorName = u"NormalColor";
    bool active = true;

    std::vector<std::string> opens;
    int closes = 0;
    std::vector<Draw> draws;
    std::map<platform::HTHEME, std::string> openHandles;

    bool Offers(platform::ThemeCall call) const override { return leftOut.count(call) == 0; }
    platform::HTHEME OpenThemeData(platform::HWND window, const std::string& classList) override;
    platform::HRESULT CloseThemeData(platform::HTHEME theme) override;
    platform::HRESULT DrawThemeBackground(platform::HTHEME theme, platform::HDC dc, int part, int state,
                                          const platform::RECT& rect, const platform::RECT* clip) override;
    platform::HRESULT GetCurrentThemeName(std::u16string* fileName, std::u16string* colorName,
                                          std::u16string* sizeName) override;
    bool IsThemeActive() override { return active; }
    platform::HRESULT DrawThemeParentBackground(platform::HWND window, platform::HDC dc,
                                                const platform::RECT* rect) override;

private:
    std::uintptr_t nextHandle_ = 0x100;
};

class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Installs the provider and starts the binding and the manager again.
    void UseProvider(platform::ThemeProvider* provider);
    void RestartThemeUnits();

    std::unique_ptr<platform::HeadlessBackend> screen;
    RecordingThemeProvider provider;

public:
    static std::vector<std::string> errorBoxes;
};

}  // namespace foundation::testing
