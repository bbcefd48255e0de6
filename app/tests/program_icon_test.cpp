// The program's icon in the main window's caption: every opaque pixel of
// the picture appears there as drawn, where the default icon stood before.
// The main window and the route windows carry it as their form's icon, so a
// maximised route shows it on the menu bar too.
#include <gtest/gtest.h>

#include "app/form_manager.h"
#include "app/form_march.h"
#include "app/main_form.h"
#include "app/march_forms.h"
#include "app/program_icon.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/application.h"
#include "platform/gdi/gdi.h"
#include "platform/user/cursor.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/window_icon.h"
#include "routes/march_data.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/manager/system_menu_item.h"
#include "ui/bars/windows/bar_control.h"

namespace app_test {
namespace {

using namespace platform;

// Whether every opaque pixel of the icon shows, as drawn, with its top left
// corner somewhere in the area; `solid` the least alpha that counts.
bool IconShowsIn(HDC dc, const CursorImage& icon, const TRect& area, std::uint32_t solid = 0x80) {
    auto matchesAt = [&](int left, int top) {
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x) {
                const std::uint32_t p = icon.pixels[static_cast<std::size_t>(y * icon.width + x)];
                if ((p >> 24) < solid) continue;
                if (GetPixel(dc, left + x, top + y) != RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) return false;
            }
        return true;
    };
    for (int top = area.Top; top < area.Bottom; ++top)
        for (int left = area.Left; left < area.Right; ++left)
            if (matchesAt(left, top)) return true;
    return false;
}

std::vector<std::uint32_t> PixelsOf(HICON handle) {
    CursorImage image;
    return GetCursorImage(handle, image) ? image.pixels : std::vector<std::uint32_t>{};
}

TEST_F(AppTest, TheMainWindowsCaptionShowsTheProgramIcon) {
    CursorImage icon;
    ASSERT_TRUE(GetCursorImage(app::ProgramIcon(), icon));
    ASSERT_EQ(icon.width, 16);
    ASSERT_EQ(icon.height, 16);
    auto* main = Application->CreateForm<app::TMainForm>();
    main->Show();
    Pump();
    Screenshot("main_window_icon.png");
    EXPECT_EQ(PixelsOf(reinterpret_cast<HICON>(SendMessage(main->Handle(), WM_GETICON, ICON_BIG, 0))), icon.pixels)
        << "the form's icon is the window's";
    // The icon sits near the caption's left end.
    HDC dc = GetWindowDC(main->Handle());
    EXPECT_TRUE(IconShowsIn(dc, icon, Rect(0, 0, 16, 16))) << "see main_window_icon.png";
    ReleaseDC(main->Handle(), dc);
}

TEST_F(AppTest, TheRouteWindowsCarryTheProgramIconAndAMaximisedOneShowsItOnTheMenuBar) {
    CursorImage icon;
    ASSERT_TRUE(GetCursorImage(app::ProgramIcon(), icon));
    auto* main = Application->CreateForm<app::TMainForm>();
    main->Show();
    Pump();
    TForm* list = app::ShowManager();
    Pump();
    TForm* route = static_cast<TForm*>(app::CreateMarchForm(routes::mkGorodM));
    Pump();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(route, nullptr);
    for (TForm* form : {list, route})
        EXPECT_EQ(PixelsOf(reinterpret_cast<HICON>(SendMessage(form->Handle(), WM_GETICON, ICON_BIG, 0))),
                  icon.pixels)
            << form->ClassName();

    route->SetWindowState(wsMaximized);
    Pump();
    Screenshot("main_menu_system_item_icon.png");
    bars::TdxBarItemLink* first = main->MenuBar->ItemLinks()->LinkAt(0);
    ASSERT_NE(dynamic_cast<bars::TSystemMenuSubItem*>(first->Item()), nullptr);
    bars::TCustomdxBarControl* bar = bars::RealBarControl(main->MenuBar->Control());
    ASSERT_NE(bar, nullptr);
    HDC dc = GetDC(bar->WindowHandle());
    EXPECT_TRUE(IconShowsIn(dc, icon, first->ItemRect(), 0xFF)) << "see main_menu_system_item_icon.png";
    ReleaseDC(bar->WindowHandle(), dc);
}

}  // namespace
}  // namespace app_test
