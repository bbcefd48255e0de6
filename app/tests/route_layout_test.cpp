// Route windows in the main window keep their layout through every way their
// size changes: maximised, restored and maximised again, tiled, cascaded,
// restored from an icon, their grids shown whole in their boxes; and the
// menu bar's child buttons follow whether the active route is maximised.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/form_manager.h"
#include "app/form_mejdugorod.h"
#include "app/form_prigorod.h"
#include "app/form_tarifs.h"
#include "app/main_form.h"
#include "app/march_forms.h"
#include "app/tests/app_fixture.h"
#include "platform/rtl/variant.h"
#include "platform/forms/actions.h"
#include "platform/user/mdi_client.h"
#include "platform/user/scrollbar.h"
#include "platform/user/window.h"
#include "routes/march_data.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/manager/system_menu_item.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/editors/mask_edit.h"

namespace app_test {
namespace {

using namespace platform;

class RouteLayoutTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        main = Application->CreateForm<app::TMainForm>();
        main->Show();
        Pump();
        route = static_cast<app::TFormPrigorod*>(app::CreateMarchForm(routes::mkPrigorod));
        route->EditKolOst->SetEditValue(Variant(std::string("5")));
        Pump();
    }
    void TearDown() override {
        if (route) route->SetModified(false);
        AppTest::TearDown();
    }
    HWND Client() { return main->ClientHandle(); }
    // The part of a control's window its window region lets show.
    static TRect ShownPart(TControl* control) {
        HWND handle = static_cast<TWinControl*>(control)->Handle();
        TRect whole = Rect(0, 0, control->Width(), control->Height());
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        if (GetWindowRgn(handle, region) != ERROR) {
            TRect box;
            GetRgnBox(region, &box);
            IntersectRect(&whole, &whole, &box);
        }
        DeleteObject(region);
        return whole;
    }

    // Whether the menu bar leads with a maximised child's icon.
    bool ChildOnMenuBar() {
        bars::TdxBarItemLinks* links = main->MenuBar->ItemLinks();
        return links->Count() > 0 && dynamic_cast<bars::TSystemMenuSubItem*>(links->LinkAt(0)->Item()) != nullptr;
    }

    app::TFormPrigorod* route = nullptr;
};

TEST_F(RouteLayoutTest, TheGridsFillTheirBoxesAfterEverySizeChange) {
    struct Path {
        const char* name;
        std::function<void()> act;
    };
    const Path paths[] = {
        {"maximise", [&] { route->SetWindowState(wsMaximized); }},
        {"restore and maximise again",
         [&] {
             route->SetWindowState(wsNormal);
             Pump();
             route->SetWindowState(wsMaximized);
         }},
        {"tile horizontally", [&] { SendMessage(Client(), WM_MDITILE, MDITILE_HORIZONTAL, 0); }},
        {"maximise after tiling", [&] { route->SetWindowState(wsMaximized); }},
        {"tile vertically", [&] { SendMessage(Client(), WM_MDITILE, MDITILE_VERTICAL, 0); }},
        {"cascade", [&] { SendMessage(Client(), WM_MDICASCADE, 0, 0); }},
        {"restore from minimised",
         [&] {
             route->SetWindowState(wsMinimized);
             Pump();
             SendMessage(Client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(route->Handle()), 0);
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        path.act();
        Pump();
        for (controls::TcxGroupBox* box : {route->GroupBoxOst, route->GroupBoxTarif, route->GroupBoxBagag}) {
            SCOPED_TRACE(box->Name());
            ASSERT_EQ(box->ControlCount(), 1);
            EXPECT_EQ(box->Controls(0)->BoundsRect(), box->ChildAreaRect());
            EXPECT_EQ(ShownPart(box->Controls(0)), Rect(0, 0, box->Controls(0)->Width(), box->Controls(0)->Height()));
        }
    }
}

// Tiled three to the frame, a route window is smaller than its boxes: they
// keep a size to work in, the distances' total in sight, and the window
// scrolls to them with its scroll bars.
TEST_F(RouteLayoutTest, TiledRouteWindowsScrollToBoxesTooBigForThem) {
    std::vector<app::TFormMejdugorod*> others;
    for (int i = 0; i < 2; ++i) {
        auto* other = static_cast<app::TFormMejdugorod*>(app::CreateMarchForm(routes::mkMejdugorod));
        other->EditKolOst->SetEditValue(Variant(std::string("6")));
        others.push_back(other);
    }
    Pump();
    app::TFormMejdugorod* form = others.back();
    auto scrollInfo = [](HWND window, int bar) {
        SCROLLINFO info;
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        EXPECT_TRUE(GetScrollInfo(window, bar, &info));
        return info;
    };
    auto scrolls = [](HWND window, DWORD bar) { return (GetWindowLongPtr(window, GWL_STYLE) & bar) != 0; };
    // The far edges of the window's controls, unscrolled.
    auto extent = [form] {
        TPoint far{0, 0};
        for (int i = 0; i < form->ControlCount(); ++i) {
            far.X = std::max(far.X, form->Controls(i)->BoundsRect().Right + form->ScrollPosition().X);
            far.Y = std::max(far.Y, form->Controls(i)->BoundsRect().Bottom + form->ScrollPosition().Y);
        }
        return far;
    };

    main->WindowTileHorizontal->Execute();
    Pump();
    ASSERT_LT(form->ClientHeight(), 300);
    for (controls::TcxGroupBox* box : {form->GroupBoxOst, form->GroupBoxRast})
        EXPECT_GE(box->Height(), 120) << box->Name();
    ASSERT_TRUE(scrolls(form->Handle(), WS_VSCROLL));
    const SCROLLINFO vertical = scrollInfo(form->Handle(), SB_VERT);
    EXPECT_EQ(vertical.nMax + 1, extent().Y);
    EXPECT_EQ(static_cast<int>(vertical.nPage), form->ClientHeight());
    Screenshot("routes_tiled_horizontally.png");

    // A click on the bar's lower arrow scrolls every box up alike.
    SCROLLBARINFO bar;
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetScrollBarInfo(form->Handle(), OBJID_VSCROLL, &bar));
    const int rastTop = form->GroupBoxRast->Top(), paramsTop = form->GroupBox->Top();
    screen->Click((bar.rcScrollBar.Left + bar.rcScrollBar.Right) / 2, bar.rcScrollBar.Bottom - bar.dxyLineButton / 2);
    Pump();
    const int scrolled = form->ScrollPosition().Y;
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(scrollInfo(form->Handle(), SB_VERT).nPos, scrolled);
    EXPECT_EQ(form->GroupBoxRast->Top(), rastTop - scrolled);
    EXPECT_EQ(form->GroupBox->Top(), paramsTop - scrolled);

    // Tiled side by side, the fare matrices keep their width and the window
    // scrolls across to them.
    main->WindowTileVertical->Execute();
    Pump();
    EXPECT_GE(form->GroupBoxTarif->Width(), 280);
    EXPECT_TRUE(scrolls(form->Handle(), WS_HSCROLL));
    const SCROLLINFO across = scrollInfo(form->Handle(), SB_HORZ);
    EXPECT_EQ(across.nMax + 1, extent().X);
    Screenshot("routes_tiled_vertically.png");

    // Maximised, everything fits again: no bars, nothing scrolled.
    form->SetWindowState(wsMaximized);
    Pump();
    EXPECT_FALSE(scrolls(form->Handle(), WS_VSCROLL));
    EXPECT_FALSE(scrolls(form->Handle(), WS_HSCROLL));
    EXPECT_EQ(form->ScrollPosition(), (TPoint{0, 0}));
    for (app::TFormMejdugorod* other : others) other->SetModified(false);
}

// The route's icon leads the menu bar while the route is maximised, and
// leaves it as soon as it is not, whatever restored it.
TEST_F(RouteLayoutTest, TheMenuBarShowsTheChildsButtonsOnlyWhileItIsMaximised) {
    struct Path {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    for (const Path& path : {Path{"cascade", WM_MDICASCADE, 0}, Path{"tile", WM_MDITILE, MDITILE_VERTICAL}}) {
        SCOPED_TRACE(path.name);
        route->SetWindowState(wsMaximized);
        Pump();
        ASSERT_TRUE(ChildOnMenuBar());
        SendMessage(Client(), path.message, path.wParam, 0);
        Pump();
        EXPECT_FALSE(IsZoomed(route->Handle()));
        EXPECT_FALSE(ChildOnMenuBar());
    }
}

// The tariff editor keeps its size: opened over a maximised route it shows
// at its own size, the route restored behind it, and neither the frame's
// caption nor the menu bar speak of a maximised child; once it closes, the
// route it gave way to is maximised again.
TEST_F(RouteLayoutTest, AFixedSizeChildRestoresTheMaximisedRouteWhileItIsActive) {
    route->SetWindowState(wsMaximized);
    Pump();
    ASSERT_TRUE(IsZoomed(route->Handle()));
    app::TFormTarifs* tarifs = app::ShowTarifs();
    Pump();
    const TRect designed = tarifs->BoundsRect();
    Screenshot("tariffs_over_maximised_route.png");
    EXPECT_EQ(main->ActiveMDIChild(), tarifs);
    EXPECT_FALSE(IsZoomed(tarifs->Handle()));
    EXPECT_FALSE(IsZoomed(route->Handle()));
    EXPECT_EQ(GetWindowText(main->Handle()), "Trevanto");
    EXPECT_FALSE(ChildOnMenuBar());
    RECT client;
    GetClientRect(Client(), &client);
    EXPECT_LT(designed.Width(), client.Right - client.Left);

    tarifs->Close();
    Pump();
    EXPECT_EQ(app::FormTarifs(), nullptr);
    EXPECT_EQ(main->ActiveMDIChild(), route);
    EXPECT_TRUE(IsZoomed(route->Handle()));
    EXPECT_TRUE(ChildOnMenuBar());
}

// The route-list manager opened over a maximised route takes the maximised
// state, its window filling the client area, not left at its own place.
TEST_F(RouteLayoutTest, TheManagerOverAMaximisedRouteShowsMaximised) {
    route->SetWindowState(wsMaximized);
    Pump();
    app::TFormManager* manager = app::ShowManager();
    Pump();
    Screenshot("manager_over_maximised_route.png");
    ASSERT_TRUE(IsZoomed(manager->Handle()));
    RECT window, client;
    GetWindowRect(manager->Handle(), &window);
    MapWindowPoints(nullptr, Client(), reinterpret_cast<POINT*>(&window), 2);
    GetClientRect(manager->Handle(), &client);
    MapWindowPoints(manager->Handle(), Client(), reinterpret_cast<POINT*>(&client), 2);
    RECT area;
    GetClientRect(Client(), &area);
    EXPECT_EQ(client.Left, area.Left);
    EXPECT_EQ(client.Top, area.Top);
    EXPECT_EQ(client.Right, area.Right);
    EXPECT_EQ(client.Bottom, area.Bottom);
    manager->Close();
    Pump();
}

// Beside a restored route the manager opens at its own place and size.
TEST_F(RouteLayoutTest, TheManagerBesideARestoredRouteKeepsItsOwnPlace) {
    route->SetWindowState(wsNormal);
    Pump();
    app::TFormManager* manager = app::ShowManager();
    Pump();
    EXPECT_FALSE(IsZoomed(manager->Handle()));
    EXPECT_EQ(manager->BoundsRect(), Rect(20, 20, 740, 440));
    manager->Close();
    Pump();
}

}  // namespace
}  // namespace app_test
