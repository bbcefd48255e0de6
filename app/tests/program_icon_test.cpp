// The program's icon in the main window's caption: every opaque pixel of
// the picture appears there as drawn, where the default icon stood before.
#include <gtest/gtest.h>

#include "app/main_form.h"
#include "app/program_icon.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/application.h"
#include "platform/gdi/gdi.h"
#include "platform/user/cursor.h"
#include "platform/user/paint.h"

namespace app_test {
namespace {

using namespace platform;

TEST_F(AppTest, TheMainWindowsCaptionShowsTheProgramIcon) {
    CursorImage icon;
    ASSERT_TRUE(GetCursorImage(app::ProgramIcon(), icon));
    ASSERT_EQ(icon.width, 16);
    ASSERT_EQ(icon.height, 16);
    auto* main = Application->CreateForm<app::TMainForm>();
    main->Show();
    Pump();
    Screenshot("main_window_icon.png");
    HDC dc = GetWindowDC(main->Handle());
    // The icon sits near the caption's left end; find where it matches.
    auto matchesAt = [&](int left, int top) {
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x) {
                const std::uint32_t p = icon.pixels[static_cast<std::size_t>(y * icon.width + x)];
                if ((p >> 24) < 0x80) continue;
                if (GetPixel(dc, left + x, top + y) != RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) return false;
            }
        return true;
    };
    bool found = false;
    for (int top = 0; top < 16 && !found; ++top)
        for (int left = 0; left < 16 && !found; ++left) found = matchesAt(left, top);
    ReleaseDC(main->Handle(), dc);
    EXPECT_TRUE(found) << "see main_window_icon.png";
}

}  // namespace
}  // namespace app_test
