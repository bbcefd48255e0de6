// The bar window test fixture.
#include "ui/bars/windows/tests/windows_test_support.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/static_controls.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {

using platform::TPoint;
using platform::TRect;

// ---- The stand-in dock sites ----------------------------------------------------------

TdxDockControl* TestDockSeams::CreateAutomaticDockSite(TdxBarManager* manager, TdxBarDockingStyle side) {
    // The record is held by unique_ptr because Handle gives out its address as the dock site
    // handle. The address stays put while the vector of sites grows, so handles given out earlier
    // keep working.
    auto site = std::make_unique<TestDockSite>();
    site->manager = manager;
    site->side = side;
    auto* form = dynamic_cast<platform::TWinControl*>(manager->Owner());
    // The panel gets no owner. It belongs to the form through its parent when the manager's owner
    // is a window, and otherwise to FreeDockSite.
    site->panel = new platform::TPanel(nullptr);
    site->panel->SetBevelOuter(platform::bvNone);
    // The table is indexed by the numeric value of the docking style, so its order has to follow
    // that enum: none, left, top, right, bottom.
    static constexpr platform::TAlign aligns[5] = {platform::alNone, platform::alLeft, platform::alTop,
                                                    platform::alRight, platform::alBottom};
    site->panel->SetAlign(aligns[side]);
    // A site without bars takes no room on the form. UpdateDockSiteLayout gives it a thickness
    // once windows are docked.
    if (side == dsLeft || side == dsRight) site->panel->SetWidth(0);
    else site->panel->SetHeight(0);
    if (form) site->panel->SetParent(form);
    // A form that goes first takes the panels parented to it along. The token lets FreeDockSite
    // see that and not delete the panel a second time.
    site->panelAlive = site->panel->LifeToken();
    sites.push_back(std::move(site));
    return Handle(sites.back().get());
}

// The manager forgets the handle while the record behind it still exists, since the handle is
// nothing but the record's address. Erasing the record comes last and leaves the handle dangling.
void TestDockSeams::FreeDockSite(TdxDockControl* handle) {
    TestDockSite* site = SiteOf(handle);
    site->manager->RemoveDockControl(handle);
    if (!site->panelAlive.expired()) delete site->panel;
    std::erase_if(sites, [site](const auto& s) { return s.get() == site; });
}

// The point is ignored: a bar's place follows from its Row and the order of docking. A control
// that does not resolve to a toolbar window is dropped before it reaches the call log. Docking the
// same window again adds no second entry but still lays the site out.
void TestDockSeams::DockBarAt(TdxDockControl* handle, TCustomdxBarControl* control, platform::POINT) {
    TestDockSite* site = SiteOf(handle);
    auto* window = dynamic_cast<TdxBarControl*>(RealBarControl(control));
    if (!window) return;
    calls.push_back("DockBarAt " + window->Bar()->Caption());
    if (std::find(site->windows.begin(), site->windows.end(), window) == site->windows.end())
        site->windows.push_back(window);
    UpdateDockSiteLayout(handle);
}

// One bar per row in the order of their Row; each as long as it asks for,
// cut to the site and marked truncated when that is less.
void TestDockSeams::UpdateDockSiteLayout(TdxDockControl* handle) {
    // Resizing and rebuilding a window can lead back here, as a docked window's UpdateLayout asks
    // its site for a layout. The flag turns such a nested request into nothing.
    if (laying) return;
    laying = true;
    TestDockSite* site = SiteOf(handle);
    // Windows that have gone are dropped before the sort, which reads the bar of each entry. The
    // sort is stable, so bars with the same Row keep the order they were docked in.
    std::erase_if(site->windows, [](TdxBarControl* window) { return !RealBarControl(window); });
    std::stable_sort(site->windows.begin(), site->windows.end(),
                     [](TdxBarControl* a, TdxBarControl* b) { return a->Bar()->Row() < b->Bar()->Row(); });
    const bool vertical = site->side == dsLeft || site->side == dsRight;
    const int length = vertical ? site->panel->ClientHeight() : site->panel->ClientWidth();
    int across = 0;
    // A second pass takes the sizes the windows settled at in the first.
    for (int pass = 0; pass < 2; ++pass, across = 0)
    for (TdxBarControl* window : site->windows) {
        // The mark left by the last layout is cleared before measuring and then set from the
        // result, so a bar that fits again after the site has grown loses its cut.
        window->SetTruncated(false);
        const int full = vertical ? window->MaxHeightFor(site->side) : window->MaxWidthFor(site->side);
        // In a site 300 long, a single-line bar asking for 420 is cut and gets 300, while one
        // asking for 200 gets its own size. A WholeRow bar gets 300 either way, and a MultiLine
        // bar is not marked as cut because it can wrap.
        const bool cut = !window->Bar()->MultiLine() && full > length;
        window->SetTruncated(cut);
        const platform::TSize size = window->BarSizeFor(site->side);
        const int along = window->Bar()->WholeRow() || cut ? length : (vertical ? size.cy : size.cx);
        const TRect bounds = vertical ? platform::Bounds(across, 0, size.cx, along)
                                      : platform::Bounds(0, across, along, size.cy);
        window->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        window->Rebuild();
        across += vertical ? size.cx : size.cy;
    }
    // The loop header sets across back to 0 after the second pass too, so the thickness is summed
    // again here, from the sizes the windows really have.
    for (TdxBarControl* window : site->windows) across += vertical ? window->Width() : window->Height();
    if (vertical) site->panel->SetWidth(across);
    else site->panel->SetHeight(across);
    laying = false;
}

// A panel without a handle has no place on the screen, so nothing can be dropped on it. The zone
// grows by 23 pixels across the site, which lets an empty one be hit: a top site of height 0 at
// screen y 100 takes y from 77 to 122. Along its length the zone is not widened.
bool TestDockSeams::DockingZoneContains(TdxDockControl* handle, platform::POINT screenPoint) {
    TestDockSite* site = SiteOf(handle);
    if (!site->panel->HandleAllocated()) return false;
    TRect zone = site->panel->ClientRect();
    const TPoint origin = site->panel->ClientOrigin();
    platform::OffsetRect(&zone, origin.X, origin.Y);
    platform::InflateRect(&zone, site->side == dsLeft || site->side == dsRight ? 23 : 0,
                          site->side == dsTop || site->side == dsBottom ? 23 : 0);
    return platform::PtInRect(&zone, screenPoint);
}

void TestDockSeams::MoveBarInSite(TdxDockControl* handle, TCustomdxBarControl* control, platform::POINT) {
    calls.push_back("MoveBarInSite");
    (void)handle;
    (void)control;
}

// A control that resolves to no toolbar window gives null here, and since DockBarAt stores no
// null, the erase then removes nothing. With layout false the site keeps its old thickness until
// the next layout.
void TestDockSeams::UndockBar(TdxDockControl* handle, TCustomdxBarControl* control, bool layout) {
    TestDockSite* site = SiteOf(handle);
    auto* window = dynamic_cast<TdxBarControl*>(RealBarControl(control));
    calls.push_back("UndockBar");
    std::erase(site->windows, window);
    if (layout) UpdateDockSiteLayout(handle);
}

// The log gets two entries for this call, "DockBar" and then DockBarAt's own with the caption. The
// layout flag is ignored because DockBarAt lays the site out itself.
void TestDockSeams::DockBar(TdxDockControl* handle, TCustomdxBarControl* control, platform::POINT screenPoint,
                           bool) {
    calls.push_back("DockBar");
    DockBarAt(handle, control, screenPoint);
}

// ---- The fixture ---------------------------------------------------------------------------

void WindowsTest::SetUp() {
    BarsTest::SetUp();
    // The seams, the painter and the item controls have to be in place before the manager is made
    // below, because bars and windows reach for them from then on.
    services = &seams;
    SetBarSeams(&seams);
    RegisterBarPainterClass(brsStandard, BarPainterClassOf<TdxBarPainter>());
    TdxBarItemList* list = BarItemList();
    list->Register(TdxBarButton::StaticClass(), TdxBarButtonControl::StaticClass(), true);
    list->Register(TdxBarSeparator::StaticClass(), TdxBarSeparatorControl::StaticClass(), true);
    images = std::make_unique<platform::TCustomImageList>(nullptr, 16, 16);
    for (int i = 0; i < 10; ++i) {
        platform::TBitmap picture;
        picture.SetPixelFormat(platform::pf24bit);
        picture.SetSize(16, 16);
        platform::HDC dc = picture.Canvas()->Handle();
        const TRect all{0, 0, 16, 16};
        platform::HBRUSH magenta = platform::CreateSolidBrush(platform::RGB(255, 0, 255));
        platform::FillRect(dc, &all, magenta);
        platform::DeleteObject(magenta);
        // The magenta margin becomes the transparent part through AddMasked, leaving a page 12
        // wide and 14 high. Blue falls by 15 per image, so a test can tell the images apart by
        // colour: image 3 is drawn in RGB(90, 90, 155).
        const TRect page{2, 1, 14, 15};
        platform::HBRUSH ink = platform::CreateSolidBrush(platform::RGB(30 * i, 90, 200 - 15 * i));
        platform::FillRect(dc, &page, ink);
        platform::DeleteObject(ink);
        images->AddMasked(&picture, static_cast<platform::TColor>(platform::RGB(255, 0, 255)));
    }
    images->Handle();
    // MDI buttons need a main form in the fsMDIForm style, so tests of them set mdiFrame and get a
    // form created through the application.
    if (mdiFrame) {
        form = platform::Application->CreateForm<platform::TForm>();
        form->SetBounds(0, 0, 640, 420);
        form->SetFormStyle(platform::fsMDIForm);
        form->Show();
        Pump();
    } else {
        form = MakeForm();
    }
    // The form owns the manager. TearDown therefore deletes the form and just clears this pointer.
    manager = new TdxBarManager(form);
    manager->SetImages(images.get());
}

void WindowsTest::TearDown() {
    // The form takes the manager, its bars and their windows with it. They still call the seams
    // and refer to the image list while they go, so both are let go after this.
    delete form;
    form = nullptr;
    manager = nullptr;
    images.reset();
    // The loop runs from the end because removing an entry shifts those behind it, so the indexes
    // still to be visited stay right.
    if (TdxBarItemList* list = BarItemList())
        for (int i = list->Count() - 1; i >= 0; --i)
            if (list->ItemClass(i) == &TdxBarButton::StaticClass() || list->ItemClass(i) == &TdxBarSeparator::StaticClass())
                list->Unregister(i);
    UnregisterBarPainterClass(brsStandard);
    SetBarSeams(nullptr);
    BarsTest::TearDown();
}

// The form owns the button, and the bar holds a link to it. The group start is a property of that
// link, so the same button could begin a group on one bar and not on another.
TdxBarButton* WindowsTest::AddButton(TdxBar* bar, const std::string& caption, int imageIndex, bool beginGroup) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(caption);
    button->SetImageIndex(imageIndex);
    TdxBarItemLink* link = bar->ItemLinks()->AddItem(button);
    link->SetBeginGroup(beginGroup);
    return button;
}

TdxBar* WindowsTest::AddBar(const std::string& caption, TdxBarDockingStyle side, int row) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(caption);
    bar->SetDockingStyle(side);
    bar->SetRow(row);
    bar->SetOneOnRow(true);
    return bar;
}

// Null when the bar has no live window or when its control is not a toolbar window.
TdxBarControl* WindowsTest::WindowOf(TdxBar* bar) { return dynamic_cast<TdxBarControl*>(RealBarControl(bar->Control())); }

TPoint WindowsTest::ScreenPoint(TdxBarControl* window, TPoint client) { return window->ClientToScreen(client); }

TestDockSite* WindowsTest::Site(TdxBarDockingStyle side) {
    return seams.SiteOf(manager->Bars()->AutomaticDockSite(side));
}

std::uint32_t WindowsTest::ScreenPixelAt(TdxBarControl* window, TPoint client) {
    const TPoint p = window->ClientToScreen(client);
    return screen->ScreenPixel(p.X, p.Y) & 0xFFFFFFu;
}

namespace {

// Takes one picture of the whole screen and grows a box around the matching pixels. The box starts
// inside out, so the first hit sets every edge, and its right and bottom lie one past the last
// pixel. In a rectangle {10, 10, 50, 30} with ink at x 12 to 14 on row 11, it goes from {50, 30,
// 10, 10} to {12, 11, 15, 12}. Without a hit it stays inside out and an empty rectangle is
// returned.
template <typename Inked>
TRect InkWhere(platform::HeadlessBackend& screen, TdxBarControl* window, const TRect& rect, Inked inked) {
    const std::vector<std::uint32_t> shot = screen.ComposeScreen();
    const TPoint origin = window->ClientToScreen(TPoint{0, 0});
    TRect ink{rect.Right, rect.Bottom, rect.Left, rect.Top};
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x) {
            const int sx = origin.X + x;
            const int sy = origin.Y + y;
            // A window can reach past the screen's edge, and such pixels have no entry in the
            // picture.
            if (sx < 0 || sy < 0 || sx >= screen.width() || sy >= screen.height()) continue;
            if (!inked(shot[static_cast<std::size_t>(sy) * screen.width() + sx] & 0xFFFFFFu)) continue;
            ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1), std::max(ink.Bottom, y + 1)};
        }
    return ink.Right > ink.Left ? ink : TRect{};
}

}  // namespace

TRect WindowsTest::InkIn(TdxBarControl* window, const TRect& rect, std::uint32_t color) {
    return InkWhere(*screen, window, rect, [color](std::uint32_t pixel) { return pixel == color; });
}

// A pixel counts as dark when red, green and blue are each below 0x60: 0x505050 does, 0x606060 and
// a pure 0x0000FF do not.
TRect WindowsTest::DarkInkIn(TdxBarControl* window, const TRect& rect) {
    return InkWhere(*screen, window, rect, [](std::uint32_t pixel) {
        return (pixel & 0xFFu) < 0x60u && ((pixel >> 8) & 0xFFu) < 0x60u && ((pixel >> 16) & 0xFFu) < 0x60u;
    });
}

std::uint32_t WindowsTest::ScreenColor(int sysColorIndex) {
    const std::uint32_t c = platform::GetSysColor(sysColorIndex);
    // GetSysColor has red in the low byte, while the screen pixels have it in the high one. The
    // outer bytes change places: 0x123456 becomes 0x563412.
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

void WindowsTest::SaveScreen(const std::string& name) {
    // Pending paint messages are handled first, so that the picture shows the windows as they
    // settle.
    Pump();
    const std::vector<std::uint32_t> pixels = screen->ComposeScreen();
    const TRect bounds = form->BoundsRect();
    const int stride = platform::GetSystemMetrics(platform::SM_CXSCREEN);
    // The part is cut from the top left corner of the screen, not of the form. The form has to lie
    // near that corner, and its size plus the 40 pixels of margin has to fit on the screen.
    const int width = bounds.Width() + 40, height = bounds.Height() + 40;
    std::vector<std::uint32_t> part(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) part[static_cast<std::size_t>(y * width + x)] = pixels[static_cast<std::size_t>(y * stride + x)];
    ASSERT_TRUE(platform::WritePng(OutputPath(name), part.data(), width, height, false));
}

}  // namespace bars::testing
