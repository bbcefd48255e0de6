// The main window's toolbar and menus as their controls see them: buttons
// bound to actions run them once per click, follow their enabled state and
// size to glyph and caption; the port buttons keep their menu open and stay
// one checked; hints carry the shortcut. Then the parts under the mouse.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/actions.h"
#include "platform/forms/form.h"
#include "platform/rtl/shortcut.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/tests/controls_test_support.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/glyph_cache.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/item_draw_params.h"

namespace bars {
namespace {

using platform::TAction;
using testing::TestBarWindow;

// Drives item controls directly through a test window, without real mouse input, and checks what
// clicks, state changes and paints do to them. Each test makes actions, binds buttons to them in a
// link list, puts the list in a toolbar or submenu window and lays it out; only then does it ask
// for controls by index. The window records repaints and calls and exposes its selection, hint
// control and menu mode as plain fields, so a test can set a state by hand and read the outcome.
class MainRoadControlsTest : public testing::ItemControlsTest {
protected:
    TAction* MakeAction(const std::string& caption, const std::string& hint, int image,
                        platform::TShortCut shortCut = 0) {
        auto* action = new TAction(form);
        action->SetCaption(caption);
        action->SetHint(hint);
        action->SetImageIndex(image);
        action->SetShortCut(shortCut);
        return action;
    }
    // The button's caption, hint, image and shortcut are left to its action. Buttons are appended,
    // so the order of these calls gives the index later used with ControlAt.
    TdxBarButton* Bound(TdxBarItemLinks* links, TAction* action) {
        auto* button = new TdxBarButton(form);
        button->SetAction(action);
        links->AddItem(button);
        return button;
    }
};

TEST_F(MainRoadControlsTest, AToolbarButtonBoundToSaveRunsItOncePerClick) {
    TAction* save = MakeAction("&Сохранить", "Сохранить|Сохранить маршрут в файл", 2,
                               platform::ShortCut('S', platform::scCtrl));
    int runs = 0;
    save->SetOnExecute([&runs](platform::TObject*) { ++runs; });
    TdxBarItemLinks* links = MakeLinks();
    Bound(links, save);
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    ASSERT_NE(nullptr, control);

    control->ControlClick(false, false);
    EXPECT_EQ(1, runs);
    control->ControlClick(false, false);
    EXPECT_EQ(2, runs);
    // Pressed is read after the click has returned, when the action has already run.
    EXPECT_FALSE(control->Pressed()) << "pressed only while the item runs";
    EXPECT_GE(toolbar->repaints[control], 2) << "the pressed look is taken back by a repaint";
}

TEST_F(MainRoadControlsTest, DisablingTheActionDisablesTheControlWhichIsNeverHot) {
    TAction* save = MakeAction("&Сохранить", "Сохранить", 2);
    save->SetOnExecute([](platform::TObject*) {});
    TdxBarItemLinks* links = MakeLinks();
    Bound(links, save);
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    // The control is made hot and selected first, so that the drops checked below are real changes
    // and not the starting state.
    control->MouseEnter(0, 4, 4);
    EXPECT_EQ(0, control->HotPartIndex());
    toolbar->selected = control;

    save->SetEnabled(false);
    EXPECT_FALSE(control->GetEnabled());
    EXPECT_EQ(-1, control->HotPartIndex()) << "losing the enabled state drops the hot part";
    EXPECT_EQ(nullptr, toolbar->selected) << "a disabled control leaves the window's selection";
    // The mouse moving over the disabled control must not bring the hot part back; after enabling,
    // the same move does.
    control->MouseMove(0, 5, 5);
    EXPECT_EQ(-1, control->HotPartIndex());

    save->SetEnabled(true);
    control->MouseMove(0, 5, 5);
    EXPECT_EQ(0, control->HotPartIndex());
}

TEST_F(MainRoadControlsTest, CaptionGlyphButtonsSizeToGlyphAndCaptionTheOthersToTheGlyph) {
    TdxBarItemLinks* links = MakeLinks();
    const char* captions[] = {"Создать", "Открыть", "Прочитать из ККМ", "Записать в ККМ"};
    for (int i = 0; i < 4; ++i) {
        TdxBarButton* button = Bound(links, MakeAction(captions[i], captions[i], i));
        // The first two buttons keep the default paint style and show the glyph alone; the last
        // two add the caption.
        if (i >= 2) button->SetPaintStyle(psCaptionGlyph);
    }
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    platform::TSize glyphArea;
    // Expected sizes come from the same painter the controls use, so the test holds no pixel
    // numbers of its own.
    painter.ButtonSizeForImage(16, vsSmall, glyphArea);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(glyphArea.cx, toolbar->ControlAt(i)->WidthWithMinimum()) << captions[i];
        EXPECT_EQ(glyphArea.cy, toolbar->ControlAt(i)->HeightWithMinimum()) << captions[i];
    }
    for (int i = 2; i < 4; ++i) {
        TdxBarItemControl* control = toolbar->ControlAt(i);
        const int caption = sheet->Canvas()->TextWidth(captions[i]);
        platform::TRect indents;
        painter.ButtonTextIndents(indents);
        // Glyph area, caption and left indent add up: an area of 23, a text of 60 and an indent of
        // 4 would give 87.
        EXPECT_EQ(glyphArea.cx + caption + indents.Left, control->WidthWithMinimum()) << captions[i];
        EXPECT_EQ(vsIcon | vsText, control->DrawParams()->ViewStructure) << captions[i];
    }
}

TEST_F(MainRoadControlsTest, APortButtonClickedInThePortMenuStaysTheOnlyCheckedOneAndKeepsTheMenuOpen) {
    TdxBarItemLinks* portMenu = MakeLinks();
    std::vector<TAction*> ports;
    std::vector<TdxBarButton*> buttons;
    // Every port action checks itself alone, as the main window's do.
    const auto setPort = [&ports](std::size_t number) {
        // All are cleared before one is set, so exactly one port is checked whichever was checked
        // before.
        for (TAction* port : ports) port->SetChecked(false);
        ports[number]->SetChecked(true);
    };
    for (std::size_t i = 0; i < 9; ++i) {
        TAction* port = MakeAction("Порт СОМ" + std::to_string(i + 1), "Выбрать порт СОМ" + std::to_string(i + 1), -1);
        // The handler copies setPort and the index, but setPort itself refers to the local list of
        // ports, so it may run only while this test's locals live.
        port->SetOnExecute([setPort, i](platform::TObject*) { setPort(i); });
        ports.push_back(port);
        TdxBarButton* button = Bound(portMenu, port);
        button->SetButtonStyle(bsChecked);
        button->SetCloseSubMenuOnClick(false);
        buttons.push_back(button);
    }
    // The first port starts checked, so the click on the third has to move the mark and not merely
    // set it.
    setPort(0);
    ASSERT_TRUE(buttons[0]->Down());
    TestBarWindow* submenu = MakeWindow(portMenu, wkSubMenu);
    submenu->Layout();

    // Controls count from zero: index 2 is the port numbered 3.
    submenu->ControlAt(2)->ControlClick(false, false);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(i == 2, buttons[i]->Down()) << "port " << i + 1;
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(i == 2, ports[i]->Checked()) << "port " << i + 1;
    EXPECT_EQ(0, std::count(submenu->calls.begin(), submenu->calls.end(), "CloseMenus")) << "the menu stays open";

    // A second click on the checked button must not switch it off, as a simple toggle would.
    submenu->ControlAt(2)->ControlClick(false, false);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(i == 2, buttons[i]->Down()) << "clicking the checked one, port " << i + 1;
}

TEST_F(MainRoadControlsTest, TheHintIsTheShortPartWithTheShortCutText) {
    TAction* save = MakeAction("&Сохранить", "Сохранить|Сохранить маршрут в файл", 2,
                               platform::ShortCut('S', platform::scCtrl));
    TdxBarItemLinks* links = MakeLinks();
    Bound(links, save);
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    // Starts as true so that the false expected later proves the successful call wrote it.
    bool refused = true;
    std::string hint, shortCut;
    EXPECT_FALSE(control->GetHintText(refused, hint, shortCut)) << "not the window's hint control";

    toolbar->hintControl = control;
    ASSERT_TRUE(control->GetHintText(refused, hint, shortCut));
    EXPECT_FALSE(refused);
    // Of the action's hint only the text before the bar character is returned.
    EXPECT_EQ("Сохранить", hint);
    // The leading space and the brackets belong to the returned text, which can thus follow the
    // hint directly.
    EXPECT_EQ(" (Ctrl+S)", shortCut);

    toolbar->active = true;
    EXPECT_FALSE(control->GetHintText(refused, hint, shortCut)) << "no hint while the window is in menu mode";
}

TEST_F(MainRoadControlsTest, AnActionThatRefusesItsHintShowsNone) {
    TAction* save = MakeAction("Сохранить", "Сохранить", 2);
    TdxBarItemLinks* links = MakeLinks();
    Bound(links, save);
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    toolbar->hintControl = control;
    save->OnHint = [](std::string&, bool& canShow) { canShow = false; };
    // Starts as false, so the true expected below can only come from the call: a refusal is told
    // apart from a hint that is merely absent.
    bool refused = false;
    std::string hint, shortCut;
    EXPECT_FALSE(control->GetHintText(refused, hint, shortCut));
    EXPECT_TRUE(refused);
}

// ---- Parts --------------------------------------------------------------------------------

// A look whose arrow part leaves a gap of two pixels before it.
class GapPainter : public TdxBarPainter {
public:
    // The usual rectangles are computed first, then only the last part's left edge moves. The two
    // pixels given up belong to no part but still lie inside the item.
    void CalcButtonPartRects(TdxBarButtonLikeControlDrawParams* params, std::vector<platform::TRect>& parts,
                             int lastPartIndex, const platform::TRect& bounds) override {
        TdxBarPainter::CalcButtonPartRects(params, parts, lastPartIndex, bounds);
        parts[lastPartIndex].Left += 2;
    }
};

TEST_F(MainRoadControlsTest, APointMapsToNoPartAPartOrTheItemOutsideEveryPart) {
    TdxBarItemLinks* links = MakeLinks();
    TdxBarButton* button = Bound(links, MakeAction("Открыть", "Открыть", 1));
    // The drop-down style gives the button two parts: 0 is the button itself, 1 the arrow.
    button->SetButtonStyle(bsDropDown);
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    GapPainter gapPainter;
    // The painter is set before Layout, so the rectangles read afterwards contain the gap.
    toolbar->painter = &gapPainter;
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    const platform::RECT bounds = control->ItemBounds();
    ASSERT_EQ(2u, control->Parts().size());
    const int arrow = control->Parts()[1].Left;

    struct Case {
        platform::POINT point;
        int part;
    };
    // With the arrow moved from 23 to 25, x = 24 lies in the gap and gives 100, while x = 25 is
    // the arrow's first pixel and gives 1. The bottom edge is exclusive: a point at bounds.Bottom
    // is already outside and gives -1.
    const Case cases[] = {
        {{bounds.Right + 3, 2}, -1},
        {{bounds.Left, bounds.Bottom}, -1},
        {{bounds.Left + 1, 2}, 0},
        {{arrow - 1, 2}, 100},
        {{arrow, 2}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.part, control->PartAtPos(c.point)) << c.point.X << "," << c.point.Y;

    // The part passed in is 0, yet the point lies in the gap: the hot part follows the position,
    // not the argument.
    control->MouseEnter(0, arrow - 2, 2);
    EXPECT_EQ(100, control->HotPartIndex());
    control->MouseLeave();
    EXPECT_EQ(-1, control->HotPartIndex());
}

TEST_F(MainRoadControlsTest, RepaintsCopyEachGlyphAndOnlyAChangedImageIsBuiltAgain) {
    TdxBarItemLinks* links = MakeLinks();
    std::vector<TAction*> actions;
    for (int i = 0; i < 4; ++i) {
        actions.push_back(MakeAction("Команда", "Команда", i));
        Bound(links, actions.back());
    }
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    // Counts are read from the live caches at each call, so one lambda serves before and after
    // every change.
    const auto builds = [&] {
        std::vector<int> counts;
        for (int i = 0; i < 4; ++i) counts.push_back(toolbar->ControlAt(i)->GlyphCache()->BuildCount());
        return counts;
    };
    for (int paint = 0; paint < 5; ++paint) toolbar->Draw();
    // Five paints, one build: the first fills the cache and the other four copy from it.
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), builds());
    // A new image and a lost enabled state each make a built glyph stale. The next paint rebuilds
    // those two, taking them from 1 to 2, and the paint after it adds nothing.
    actions[1]->SetImageIndex(7);
    actions[2]->SetEnabled(false);
    toolbar->Draw();
    toolbar->Draw();
    EXPECT_EQ((std::vector<int>{1, 2, 2, 1}), builds());
    // With caching off the paint leaves the counters where they were, since nothing is built into
    // the cache.
    manager->ImageOptions()->SetCacheGlyphs(false);
    toolbar->Draw();
    EXPECT_EQ((std::vector<int>{1, 2, 2, 1}), builds()) << "without caching the glyphs are drawn directly";
}

}  // namespace
}  // namespace bars
