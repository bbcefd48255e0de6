// The bar looks of the bars' benches, the XP look under a drawing theme
// provider.
#include "bench/ui_bars/bar_looks.h"

#include <array>
#include <cstdio>

#include "platform/user/system.h"
#include "platform/user/theme.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/foundation/painters/tests/drawing_theme_provider.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bench {

namespace {

// The theme classes the XP look draws with open; the themed units start
// again over the provider and again without it when the scope ends.
class ThemeScope {
public:
    ThemeScope() {
        provider_.openable = {"ToolBar", "Rebar", "Window", "Edit", "ComboBox", "Progress", "Status", "Spin", "Header"};
        platform::SetOptionalFunctionPresent("uxtheme", true);
        platform::InstallThemeProvider(&provider_);
        Restart();
    }
    ~ThemeScope() {
        foundation::FinalizeThemeManager();
        foundation::UnbindThemeLibrary();
        platform::InstallThemeProvider(nullptr);
        platform::SetOptionalFunctionPresent("uxtheme", false);
        foundation::BindThemeLibrary();
        foundation::InitThemeManager();
    }
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;

    foundation::testing::DrawingThemeProvider& Provider() { return provider_; }

private:
    static void Restart() {
        foundation::FinalizeThemeManager();
        foundation::BindThemeLibrary();
        foundation::InitThemeManager();
    }

    foundation::testing::DrawingThemeProvider provider_;
};

}  // namespace

void BarLooks::ForEach(const std::function<void(const BarLook&)>& f) {
    const std::array<BarLook, 4> plain{{{&base_, "base", 2},
                                        {&enhanced_, "enhanced", 2},
                                        {&flat_, "flat", 2},
                                        {&office11_, "Office 2003", 3}}};
    for (const BarLook& look : plain) f(look);
    ThemeScope theme;
    bars::TdxBarXPPainter xp;
    f(BarLook{&xp, "XP", 2});
    // Shows that the look drew through the theme, not the plain fallbacks.
    std::printf("theme parts drawn by the XP look: %zu\n", theme.Provider().draws.size());
    theme.Provider().draws.clear();
    theme.Provider().texts.clear();
}

}  // namespace bench
