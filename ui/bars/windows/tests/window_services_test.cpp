// The program's window services on the real dock sites: bar windows changed
// under the manager's update lock are rebuilt once at the last unlock, and
// a design selection that moves to another bar leaves none behind, also in
// the submenu editor's menu; a picture replaced in the manager's image list
// shows at the next paint; customizing closes the windows and makes their
// item controls again; a change of the system colours builds the open
// menus' shadows again.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/customize/design_dialogs.h"
#include "ui/bars/docking/bar_shadow.h"
#include "ui/bars/docking/tests/real_sites_test_support.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/core/object_links.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// The seams the program runs on without the customization form, which is
// not what these tests look at.
class NoFormSeams : public TdxBarSeams {
public:
    void SetCustomizationFormVisible(TdxBarManager*, bool) override {}
};

// The real sites with the seams the program runs on.
class WindowServicesTest : public RealSitesTest {
protected:
    void SetUp() override {
        RealSitesTest::SetUp();
        services = nullptr;
        form->SetClientWidth(640);
    }

    // A toolbar of buttons with images, captioned as given.
    TdxBar* AddCaptionedBar(const std::string& name, TdxBarDockingStyle side, int row,
                            const std::vector<std::string>& captions) {
        TdxBar* bar = AddBar(name, side, row);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            TdxBarButton* button = AddButton(bar, captions[i], static_cast<int>(i % 10), i == 2);
            button->SetPaintStyle(psCaptionGlyph);
        }
        bar->SetVisible(true);
        return bar;
    }

    static TdxBarButton* ButtonOf(TdxBar* bar, int index) {
        return static_cast<TdxBarButton*>(bar->ItemLinks()->LinkAt(index)->Item());
    }

    std::vector<std::uint32_t> ClientPixels(TdxBarControl* window) {
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        const TPoint origin = window->ClientToScreen(TPoint{0, 0});
        std::vector<std::uint32_t> pixels;
        for (int y = origin.Y; y < origin.Y + window->ClientHeight(); ++y)
            for (int x = origin.X; x < origin.X + window->ClientWidth(); ++x)
                pixels.push_back(shot[static_cast<std::size_t>(y) * screen->width() + x]);
        return pixels;
    }

    NoFormSeams noForm;
};

// Captions changed under the lock show, after the last unlock, as a bar
// made with them shows: the same size, item places and pixels.
TEST_F(WindowServicesTest, ABarChangedUnderTheLockIsLaidOutAtTheLastUnlock) {
    const std::vector<std::string> before = {"Открыть", "Сохранить", "Порт", "Окно"};
    const std::vector<std::string> after = {"Открыть маршрут", "Сохранить", "Порт приписки", "Окно"};
    for (const TdxBarDockingStyle side : {dsTop, dsNone}) {
        SCOPED_TRACE(side == dsTop ? "docked" : "floating");
        TdxBar* changed = AddCaptionedBar("Изменённая", side, 0, before);
        TdxBar* fresh = AddCaptionedBar("Новая", side, 1, after);
        if (side == dsNone) {
            changed->SetFloatLeft(40);
            changed->SetFloatTop(120);
            fresh->SetFloatLeft(300);
            fresh->SetFloatTop(120);
        }
        Pump();
        TdxBarControl* window = WindowOf(changed);
        TdxBarControl* reference = WindowOf(fresh);
        ASSERT_TRUE(window && reference);
        const int oldWidth = window->Width();
        manager->BeginUpdate();
        for (int i = 0; i < 4; ++i) ButtonOf(changed, i)->SetCaption(after[static_cast<std::size_t>(i)]);
        manager->EndUpdate();
        Pump();
        EXPECT_GT(window->Width(), oldWidth);
        EXPECT_EQ(window->Width(), reference->Width());
        EXPECT_EQ(window->Height(), reference->Height());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(changed->ItemLinks()->LinkAt(i)->ItemRect(), fresh->ItemLinks()->LinkAt(i)->ItemRect()) << i;
        EXPECT_TRUE(ClientPixels(window) == ClientPixels(reference));
        SaveScreen(std::string("services_relaid_") + (side == dsTop ? "docked" : "floating") + ".png");
        delete changed;
        delete fresh;
    }
}

// A thousand changes to the bars' items in one lock lay each bar window
// out once, at the last unlock; a bar left alone is not rebuilt.
TEST_F(WindowServicesTest, AThousandChangesInOneLockRebuildEachChangedWindowOnce) {
    std::vector<TdxBar*> bars;
    for (int b = 0; b < 4; ++b)
        bars.push_back(AddCaptionedBar("Панель " + std::to_string(b), b < 2 ? dsTop : dsNone, b,
                                       {"Маршрут", "Порт", "Окно", "Помощь", "Касса"}));
    TdxBar* untouched = AddCaptionedBar("Нетронутая", dsBottom, 0, {"Справка"});
    Pump();
    std::vector<int> counts;
    for (TdxBar* bar : bars) counts.push_back(WindowOf(bar)->RebuildCount());
    const int untouchedCount = WindowOf(untouched)->RebuildCount();
    manager->BeginUpdate();
    for (int change = 0; change < 1000; ++change) {
        TdxBar* bar = bars[static_cast<std::size_t>(change % 4)];
        ButtonOf(bar, change / 4 % 5)->SetCaption("Шаг " + std::to_string(change));
    }
    for (std::size_t b = 0; b < bars.size(); ++b) EXPECT_EQ(WindowOf(bars[b])->RebuildCount(), counts[b]) << b;
    manager->EndUpdate();
    for (std::size_t b = 0; b < bars.size(); ++b) {
        EXPECT_EQ(WindowOf(bars[b])->RebuildCount(), counts[b] + 1) << b;
        EXPECT_FALSE(WindowOf(bars[b])->RepaintDeferred()) << b;
    }
    EXPECT_EQ(WindowOf(untouched)->RebuildCount(), untouchedCount);
    // The marks are gone: the next lock without changes rebuilds nothing.
    manager->BeginUpdate();
    manager->EndUpdate();
    for (std::size_t b = 0; b < bars.size(); ++b) EXPECT_EQ(WindowOf(bars[b])->RebuildCount(), counts[b] + 1) << b;
}

// Nested locks apply at the outermost unlock only; an unlock that applies
// nothing leaves the window as it was, marked for the next one.
TEST_F(WindowServicesTest, OnlyTheOutermostFullUnlockRebuilds) {
    TdxBar* bar = AddCaptionedBar("Панель", dsTop, 0, {"Маршрут", "Порт"});
    Pump();
    TdxBarControl* window = WindowOf(bar);
    const int count = window->RebuildCount();
    manager->BeginUpdate();
    manager->BeginUpdate();
    ButtonOf(bar, 0)->SetCaption("Маршрут поезда");
    manager->EndUpdate();
    EXPECT_EQ(window->RebuildCount(), count);
    manager->EndUpdate();
    EXPECT_EQ(window->RebuildCount(), count + 1);
    manager->BeginUpdate();
    ButtonOf(bar, 1)->SetCaption("Порт приписки");
    manager->EndUpdate(false);
    EXPECT_EQ(window->RebuildCount(), count + 1);
}

// While designing, selecting a control of one bar clears the selection of
// the bar that held it: one selected control among the bars.
TEST_F(WindowServicesTest, ADesignSelectionMovedToAnotherBarLeavesNoneBehind) {
    TdxBar* first = AddCaptionedBar("Первая", dsTop, 0, {"Маршрут", "Порт"});
    TdxBar* second = AddCaptionedBar("Вторая", dsTop, 1, {"Окно", "Помощь"});
    Pump();
    manager->SetDesigning(true, false);
    TdxBarControl* firstWindow = WindowOf(first);
    TdxBarControl* secondWindow = WindowOf(second);
    firstWindow->ChangeSelectedControl(first->ItemLinks()->LinkAt(1)->Control());
    ASSERT_EQ(firstWindow->SelectedLink(), first->ItemLinks()->LinkAt(1));
    // Within the bar the selection moves as before.
    firstWindow->ChangeSelectedControl(first->ItemLinks()->LinkAt(0)->Control());
    EXPECT_EQ(firstWindow->SelectedLink(), first->ItemLinks()->LinkAt(0));
    secondWindow->ChangeSelectedControl(second->ItemLinks()->LinkAt(0)->Control());
    EXPECT_EQ(firstWindow->SelectedLink(), nullptr);
    EXPECT_EQ(secondWindow->SelectedLink(), second->ItemLinks()->LinkAt(0));
    EXPECT_EQ(manager->SelectedItem(), second->ItemLinks()->LinkAt(0)->Control());
    // None selected clears it where it was.
    secondWindow->ChangeSelectedControl(nullptr);
    EXPECT_EQ(secondWindow->SelectedLink(), nullptr);
    EXPECT_EQ(manager->SelectedItem(), nullptr);
    manager->SetDesigning(false, false);
}

// The submenu editor shows a bar's submenu as a menu of its own; a design
// selection leaving that menu for another bar closes the menu, and the
// editor freed afterwards frees nothing twice.
TEST_F(WindowServicesTest, ADesignSelectionLeavingTheSubMenuEditorsMenuClosesIt) {
    TdxBar* first = AddCaptionedBar("Первая", dsTop, 0, {"Маршрут"});
    TdxBar* second = AddCaptionedBar("Вторая", dsTop, 1, {"Окно", "Помощь"});
    auto* sub = new TdxBarSubItem(form);
    sub->SetCaption("Файл");
    first->ItemLinks()->AddItem(sub);
    sub->ItemLinks()->AddItem(ButtonOf(second, 1));
    sub->ItemLinks()->AddItem(ButtonOf(first, 0));
    Pump();
    manager->SetDesigning(true, false);
    ShowSubMenuEditor(sub->ItemLinks());
    Pump();
    TdxBarSubMenuEditor* editor = SubMenuEditor();
    ASSERT_NE(editor, nullptr);
    if (!sub->ItemLinks()->BarControl()) editor->FormActivate(nullptr);
    TCustomdxBarControl* menu = sub->ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr);
    menu->ChangeSelectedControl(sub->ItemLinks()->LinkAt(1)->Control());
    ASSERT_EQ(manager->SelectedItem(), sub->ItemLinks()->LinkAt(1)->Control());
    // Within the menu the selection moves and the menu stays.
    menu->ChangeSelectedControl(sub->ItemLinks()->LinkAt(0)->Control());
    ASSERT_EQ(sub->ItemLinks()->BarControl(), menu);
    WindowOf(second)->ChangeSelectedControl(second->ItemLinks()->LinkAt(0)->Control());
    Pump();
    EXPECT_EQ(sub->ItemLinks()->BarControl(), nullptr);
    EXPECT_EQ(SubMenuEditor(), editor);
    EXPECT_EQ(manager->SelectedItem(), second->ItemLinks()->LinkAt(0)->Control());
    EXPECT_EQ(WindowOf(second)->SelectedLink(), second->ItemLinks()->LinkAt(0));
    FreeSubMenuEditor();
    Pump();
    EXPECT_EQ(SubMenuEditor(), nullptr);
    manager->SetDesigning(false, false);
}

// The buttons cache their drawn glyphs; replacing a picture in the list
// must drop the caches of the buttons that show it, not only of others.
TEST_F(WindowServicesTest, APictureReplacedInTheImageListShowsAfterAFullRepaint) {
    ASSERT_TRUE(manager->ImageOptions()->CacheGlyphs());
    TdxBar* bar = AddCaptionedBar("Панель", dsTop, 0, {"Маршрут", "Порт"});
    Pump();
    TdxBarControl* window = WindowOf(bar);
    ASSERT_NE(window, nullptr);
    const TRect client = window->ClientRect();
    const auto inked = [&](const TRect& rect, std::uint32_t color) {
        const TRect ink = InkIn(window, rect, color);
        return !platform::IsRectEmpty(&ink);
    };
    const std::uint32_t oldInk = 0x005AC8u;  // image 0's page
    const std::uint32_t newInk = 0x10B020u;
    ASSERT_TRUE(inked(client, oldInk));
    platform::TBitmap picture;
    picture.SetPixelFormat(platform::pf24bit);
    picture.SetSize(16, 16);
    const TRect all{0, 0, 16, 16};
    platform::HBRUSH green = platform::CreateSolidBrush(platform::RGB(0x10, 0xB0, 0x20));
    platform::FillRect(picture.Canvas()->Handle(), &all, green);
    platform::DeleteObject(green);
    images->ReplaceMasked(0, &picture, static_cast<platform::TColor>(platform::RGB(255, 0, 255)));
    platform::RedrawWindow(window->WindowHandle(), nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_FRAME | platform::RDW_ERASE | platform::RDW_ALLCHILDREN);
    Pump();
    const TRect first = bar->ItemLinks()->LinkAt(0)->ItemRect();
    EXPECT_TRUE(inked(first, newInk));
    EXPECT_FALSE(inked(first, oldInk));
    // The second button shows image 1, which did not change.
    const TRect second = bar->ItemLinks()->LinkAt(1)->ItemRect();
    EXPECT_FALSE(inked(second, newInk));
    SaveScreen("services_replaced_picture.png");
}

// Entering customizing closes the active bar window and makes every item
// control again (a control of the old mode goes); leaving rebuilds them.
TEST_F(WindowServicesTest, CustomizingClosesTheWindowsAndMakesTheirControlsAgain) {
    delete manager;
    SetBarSeams(&noForm);
    manager = new TdxBarManager(form);
    manager->SetImages(images.get());
    TdxBar* bar = AddCaptionedBar("Панель", dsTop, 0, {"Маршрут", "Порт"});
    Pump();
    TdxBarControl* window = WindowOf(bar);
    TdxBarItemControl* before = bar->ItemLinks()->LinkAt(1)->Control();
    ASSERT_NE(before, nullptr);
    foundation::TcxObjectLink* weak = foundation::AcquireObjectLink(before);
    window->ActivateWithControl(before);
    ASSERT_EQ(ActiveBarWindow(), window);
    for (const bool customizing : {true, false}) {
        SCOPED_TRACE(customizing ? "entering" : "leaving");
        const int rebuilds = window->RebuildCount();
        manager->SetCustomizing(customizing);
        EXPECT_EQ(manager->IsCustomizing(), customizing);
        EXPECT_NE(ActiveBarWindow(), window);
        EXPECT_EQ(weak->Ref, nullptr) << "the control of the old mode is gone";
        EXPECT_NE(bar->ItemLinks()->LinkAt(1)->Control(), nullptr) << "made again";
        EXPECT_GT(window->RebuildCount(), rebuilds);
        foundation::ReleaseObjectLink(weak);
        weak = foundation::AcquireObjectLink(bar->ItemLinks()->LinkAt(1)->Control());
    }
    foundation::ReleaseObjectLink(weak);
}

// The shadow's strips are as thick as the screen allows: a change of the
// system colours that leaves no layered windows (as a screen of 256 colours
// does) builds the open menu's shadow again with the thinner strips.
TEST_F(WindowServicesTest, ASystemColourChangeBuildsTheOpenMenusShadowAgain) {
    BarItemList()->Register(TdxBarSubItem::StaticClass(), TdxBarSubItemControl::StaticClass(), true);
    TdxBar* bar = AddCaptionedBar("Панель", dsTop, 0, {"Порт"});
    auto* sub = new TdxBarSubItem(form);
    sub->SetCaption("Маршрут");
    bar->ItemLinks()->AddItem(sub);
    for (int i = 0; i < 3; ++i) sub->ItemLinks()->AddItem(ButtonOf(bar, 0));
    Pump();
    const TRect item = bar->ItemLinks()->LinkAt(1)->ItemRect();
    const TPoint centre = WindowOf(bar)->ClientToScreen(TPoint{(item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2});
    screen->MoveMouse(centre.X, centre.Y);
    Pump();
    screen->Click(centre.X, centre.Y);
    Pump();
    auto* menu = dynamic_cast<TdxBarSubMenuControl*>(RealBarControl(sub->ItemLinks()->BarControl()));
    ASSERT_TRUE(menu && menu->Shadow() && menu->Shadow()->Visible());
    // The strip under the menu's bottom edge, as thick as the shadow.
    const auto bottomStrip = [menu]() -> TdxBarShadowPart* {
        TdxBarShadow* shadow = menu->Shadow();
        for (int i = 0; i < shadow->PartCount(); ++i)
            if (TdxBarShadowPart* part = shadow->Parts(i); part && part->Kind() == 0 && part->Top() == menu->BoundsRect().Bottom)
                return part;
        return nullptr;
    };
    ASSERT_NE(bottomStrip(), nullptr);
    EXPECT_EQ(bottomStrip()->Height(), 4);
    platform::SetOptionalFunctionPresent("UpdateLayeredWindow", false);
    manager->SystemColorsChanged();
    Pump();
    TdxBarShadowPart* strip = bottomStrip();
    const int height = strip ? strip->Height() : -1;
    const bool shown = strip && strip->HandleAllocated() && platform::IsWindowVisible(strip->WindowHandle());
    SaveScreen("services_shadow_after_colours.png");
    platform::SetOptionalFunctionPresent("UpdateLayeredWindow", true);
    EXPECT_EQ(height, 2);
    EXPECT_TRUE(shown) << "the open menu's new strips show at once";
    menu->Close();
    Pump();
    for (int i = BarItemList()->Count() - 1; i >= 0; --i)
        if (BarItemList()->ItemClass(i) == &TdxBarSubItem::StaticClass()) BarItemList()->Unregister(i);
}

}  // namespace
}  // namespace bars::testing
