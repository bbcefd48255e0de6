// The item control test fixture.
#include "ui/bars/controls/tests/controls_test_support.h"

#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/static_controls.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/item_links.h"

namespace bars::testing {

// The window registers itself under its own address cast to a control handle, so controls holding
// that handle reach it as their host and the fixture's seams can cast it back. The links are
// attached last, when host and live registration are already in place. The destructor must undo
// all three, or the handle would still be found after the window is gone.
TestBarWindow::TestBarWindow(TdxBarItemLinks* shown, int windowKind, TdxBarManager* manager, platform::TCanvas* canvas,
                             TdxBarPainter* windowPainter)
    : links(shown), kind(windowKind), painter(windowPainter) {
    paint.manager = manager;
    paint.canvas = canvas;
    paint.kind = windowKind;
    paint.font->Assign(manager->Font());
    SetBarControlHost(Handle(), this);
    RegisterLiveBarControl(Handle());
    links->SetBarControl(Handle());
}

TestBarWindow::~TestBarWindow() {
    // Controls are freed first, while the handle still leads to a working host. The loop runs over
    // all links, not just the shown ones, because a link hidden after Layout may still have a
    // control.
    for (int i = 0; i < links->Count(); ++i) links->LinkAt(i)->FreeControl();
    links->SetBarControl(nullptr);
    UnregisterLiveBarControl(Handle());
    SetBarControlHost(Handle(), nullptr);
}

// Toolbar controls advance by their measured width. Submenu rows advance by height and are 200
// wide whatever they measure: heights of 20 and 6 give rows at 0 to 20 and 20 to 26.
void TestBarWindow::Layout(int left, int top) {
    int x = left, y = top;
    for (int i = 0; i < links->ShownCount(); ++i) {
        TdxBarItemLink* link = links->ShownLink(i);
        link->CreateControl();
        TdxBarItemControl* control = link->Control();
        // A link that gets no control takes up no room and leaves no gap.
        if (!control) continue;
        const int width = control->WidthWithMinimum();
        const int height = control->HeightWithMinimum();
        if (kind == wkSubMenu) {
            link->SetItemRect({left, y, left + 200, y + height});
            y += height;
        } else {
            link->SetItemRect({x, top, x + width, top + height});
            x += width;
        }
        // The parts are calculated last because they lie within the item rectangle set just above.
        control->CalcParts();
    }
}

void TestBarWindow::Draw() {
    for (int i = 0; i < links->ShownCount(); ++i)
        if (TdxBarItemControl* control = ControlAt(i))
            control->DrawInRect(paint.canvas, control->ItemBounds(), kind == wkSubMenu ? 1 : 0);
}

// The index counts shown links only, so hiding a link shifts those after it. The controls exist
// once Layout has run.
TdxBarItemControl* TestBarWindow::ControlAt(int shownIndex) { return links->ShownLink(shownIndex)->Control(); }

void TestBarWindow::ActivateWith(TdxBarItemControl* control) {
    active = true;
    selected = control;
    calls.push_back("ActivateWith");
}

// The call is recorded before the handler runs, since no member may be touched once the window has
// been freed.
void TestBarWindow::CloseMenus() {
    calls.push_back("CloseMenus");
    // The handler may free this window, and with it the handler itself.
    const std::function<void()> handler = onCloseMenus;
    if (handler) handler();
}

// The base fixture comes first, as the manager is used below. The sheet must exist before
// MakeWindow, which takes its canvas.
void ItemControlsTest::SetUp() {
    PainterTest::SetUp();
    SetBarSeams(&seams);
    TdxBarItemList* list = BarItemList();
    list->Register(TdxBarLargeButton::StaticClass(), TdxBarLargeButtonControl::StaticClass(), true);
    list->Register(TdxBarButton::StaticClass(), TdxBarButtonControl::StaticClass(), true);
    list->Register(TdxBarSeparator::StaticClass(), TdxBarSeparatorControl::StaticClass(), true);
    list->Register(TdxBarLabel::StaticClass(), TdxBarCustomStaticControl::StaticClass(), true);
    MakeImages();
    manager->SetImages(images.get());
    NewSheet(640, 240);
}

// Windows go before lists because a window's destructor walks its links. The seams are removed
// only after both, since freeing controls and links may still call them.
void ItemControlsTest::TearDown() {
    windows.clear();
    lists.clear();
    manager->SetImages(nullptr);
    // The registry outlives a single test, so the four classes from SetUp are taken out again.
    // Going from the end keeps the remaining indices valid as entries disappear.
    if (TdxBarItemList* list = BarItemList())
        for (int i = list->Count() - 1; i >= 0; --i)
            for (const platform::TClassInfo* kind : {&TdxBarLargeButton::StaticClass(), &TdxBarButton::StaticClass(),
                                                     &TdxBarSeparator::StaticClass(), &TdxBarLabel::StaticClass()})
                if (list->ItemClass(i) == kind) {
                    list->Unregister(i);
                    // After the removal, index i no longer names this entry, so the search over
                    // the classes stops.
                    break;
                }
    SetBarSeams(nullptr);
    PainterTest::TearDown();
}

TestBarWindow* ItemControlsTest::MakeWindow(TdxBarItemLinks* links, int kind) {
    // The vector owns the window through a pointer, so the address returned, which is also the
    // handle, stays the same when the vector grows.
    windows.push_back(std::make_unique<TestBarWindow>(links, kind, manager, sheet->Canvas(), &painter));
    return windows.back().get();
}

// Erasing invalidates the iterator, hence the immediate return. A window that is not in the list
// is ignored.
void ItemControlsTest::FreeWindow(TestBarWindow* window) {
    for (auto it = windows.begin(); it != windows.end(); ++it)
        if (it->get() == window) {
            windows.erase(it);
            return;
        }
}

TdxBarItemLinks* ItemControlsTest::MakeLinks() {
    lists.push_back(std::make_unique<TdxBarSubMenuControlItemLinks>(manager, nullptr));
    return lists.back().get();
}

TdxBarItemLink* ItemControlsTest::Place(TdxBarItemLinks* links, TdxBarItem* item, const std::string& caption,
                                        int imageIndex) {
    item->SetCaption(caption);
    item->SetImageIndex(imageIndex);
    return links->AddItem(item);
}

}  // namespace bars::testing
