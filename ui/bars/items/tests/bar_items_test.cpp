// The item base: the hint that follows the caption, binding an action at
// run time and while loading, the click path through the event or the
// action, shortcuts, and handlers that free what is being clicked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/actions.h"
#include "platform/rtl/component.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/hints/screen_tips.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/bars/items/bar_combo_items.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/tests/items_test_support.h"
#include "ui/foundation/core/object_links.h"

namespace bars {
namespace {

using platform::scCtrl;
using platform::TAction;

// Checks a bar item through what it answers, through the handlers that the fixture records and
// through the control log. FileSave makes an action bound to Execute; a button that takes the
// action over runs Execute with the action as sender, while a handler of its own goes to
// OtherHandler with the button as sender, so the two lists tell which path a click took. Items are
// made on the form of the base fixture. Tests that switch designing or customizing on switch it
// off again before they end.
class BarItemsTest : public testing::ItemsTest {
public:
    // An action reports the component that fired it, so it is asked here, while it is still
    // executing. With a sender that is no action, component keeps its former value.
    void Execute(platform::TObject* sender) {
        executed.push_back(sender);
        if (auto* action = dynamic_cast<platform::TBasicAction*>(sender)) component = action->ActionComponent();
    }
    void OtherHandler(platform::TObject* sender) { others.push_back(sender); }

protected:
    // The values all differ from an item's defaults, so that a value found on a button can only
    // have come from the action. The caption has an access mark and the hint has two parts split
    // by a bar. The given owner frees the action.
    TAction* FileSave(platform::TComponent* owner) {
        auto* action = new TAction(owner);
        action->SetCaption("&Сохранить");
        action->SetHint("Сохранить|Сохранить маршруты в файл");
        action->SetShortCut(platform::ShortCut('S', scCtrl));
        action->SetImageIndex(2);
        action->SetOnExecute(platform::TNotifyEvent(this, &BarItemsTest::Execute));
        return action;
    }
    std::vector<platform::TObject*> executed;
    std::vector<platform::TObject*> others;
    // The component the last action reported as its source; null until an action has run.
    platform::TComponent* component = nullptr;
};

// A hint counts as following while its part before the bar equals the old caption without its mark
// and trailing dots. Then that part is replaced and the rest stays: with "&Open..." before,
// "Open|Opens a route file" becomes "Save|Opens a route file". "Typed by hand" does not equal
// "Open", so it is left as it is.
TEST_F(BarItemsTest, TheHintFollowsTheCaptionUnlessTypedByHand) {
    struct Case {
        const char* before;
        const char* hint;
        const char* caption;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", "&Open...", "Open"},
        {"&Open...", "Open", "&Save", "Save"},
        {"&Open...", "Open|Opens a route file", "&Save", "Save|Opens a route file"},
        {"&Open...", "Typed by hand", "&Save", "Typed by hand"},
    };
    for (const Case& c : cases) {
        auto* item = new TdxBarButton(form);
        item->SetCaption(c.before);
        // Set after the first caption, so it replaces the hint which that caption produced. The
        // second caption then meets exactly the pair of old caption and hint that the row
        // describes.
        item->SetHint(c.hint);
        item->SetCaption(c.caption);
        EXPECT_EQ(c.expected, item->Hint()) << c.hint;
    }
    auto* menu = new TdxBarSubItem(form);
    menu->SetCaption("&Окно");
    EXPECT_EQ("", menu->Hint()) << "a sub-item's hint stays its own";
}

// The hint that follows a run of captions is that of the last caption
// whether it is read after every caption or only at the end.
TEST_F(BarItemsTest, AHintFollowingARunOfCaptionsIsTheLastOnesWhenRead) {
    struct Case {
        const char* hint;
        std::vector<std::string> captions;
        const char* expected;
    };
    // Rows run their captions in order over one starting hint. In the second row "Open" does not
    // follow an empty caption at first, but it matches once "&Open..." is set, so "&Save" and then
    // "E&xit" replace the short part. The last row ends on an empty caption, and the hint empties
    // with it.
    const Case cases[] = {
        {"", {"&Open...", "&Save", "&Print..."}, "Print"},
        {"Open|Opens a route file", {"&Open...", "&Save", "E&xit"}, "Exit|Opens a route file"},
        {"Typed by hand", {"&Save", "&Print"}, "Typed by hand"},
        // The first caption becomes a whole hint whose short part is not
        // the second caption's first part: the hint stops following.
        {"", {"Cut|Paste", "&Copy"}, "Cut|Paste"},
        {"", {"A&&B...", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto* readEachTime = new TdxBarButton(form);
        auto* readAtEnd = new TdxBarButton(form);
        for (TdxBarButton* item : {readEachTime, readAtEnd}) item->SetHint(c.hint);
        for (const std::string& caption : c.captions) {
            readEachTime->SetCaption(caption);
            // The result is dropped on purpose. The read is the one difference between the two
            // items, so if reading a hint changed how the next caption is followed, the final
            // hints would differ.
            readEachTime->Hint();
            readAtEnd->SetCaption(caption);
        }
        EXPECT_EQ(c.expected, readEachTime->Hint());
        EXPECT_EQ(c.expected, readAtEnd->Hint());
    }
    // A caption read from a form leaves the hint of the caption before.
    auto* owner = new platform::TComponent(nullptr);
    auto* item = new TdxBarButton(form);
    item->SetCaption("&Open...");
    {
        // The item counts as loading from Add until the bracket closes, so the caption set in
        // between is taken as a stored value and not as a change made by the program.
        platform::TLoadingBracket loading(owner);
        loading.Add(item);
        item->SetCaption("&Save");
    }
    // The caption is "&Save" by now, but the hint is still the one made from "&Open..." before
    // loading began.
    EXPECT_EQ("Open", item->Hint());
    delete item;
    delete owner;
}

// Outside loading, binding overwrites: the button first gets a caption, a hint and a handler of
// its own, and all three give way to the action's. The action stays bound afterwards, so later
// changes to its caption and enabled state show on the button without another SetAction.
TEST_F(BarItemsTest, AnActionBoundAtRunTimeGivesEverything) {
    TAction* action = FileSave(form);
    auto* button = new TdxBarButton(form);
    button->SetCaption("Old");
    button->SetHint("Typed");
    button->OnClick = platform::TNotifyEvent(this, &BarItemsTest::OtherHandler);
    button->SetAction(action);
    EXPECT_EQ("&Сохранить", button->Caption());
    EXPECT_EQ("Сохранить|Сохранить маршруты в файл", button->Hint());
    EXPECT_EQ(platform::ShortCut('S', scCtrl), button->ShortCut());
    EXPECT_EQ(2, button->ImageIndex());
    // The button takes over the very handler of the action. This equality is what lets a click
    // tell a handler that came from the action from one given to the button.
    EXPECT_TRUE(button->OnClick == action->OnExecute());
    // The item keeps following the action while it shows the action's values.
    action->SetCaption("Со&хранить");
    action->SetEnabled(false);
    EXPECT_EQ("Со&хранить", button->Caption());
    EXPECT_FALSE(button->Enabled());
}

// While loading, binding must not destroy what the form stored. The caption is already "Записать"
// and survives; hint, shortcut, image and handler were never set, so the action supplies them. The
// hint is still free because a caption set while loading does not produce one.
TEST_F(BarItemsTest, AnActionBoundWhileLoadingFillsOnlyTheDefaults) {
    auto* owner = new platform::TComponent(nullptr);
    TdxBarButton* button = nullptr;
    TAction* action = nullptr;
    {
        platform::TLoadingBracket loading(owner);
        action = FileSave(owner);
        button = new TdxBarButton(form);
        // The button must be in the bracket before its caption and action are set, or both calls
        // would act as they do at run time and the action's caption would replace "Записать".
        loading.Add(button);
        button->SetCaption("Записать");
        button->SetAction(action);
    }
    EXPECT_EQ("Записать", button->Caption()) << "a caption given in the form stays";
    EXPECT_EQ("Сохранить|Сохранить маршруты в файл", button->Hint());
    EXPECT_EQ(platform::ShortCut('S', scCtrl), button->ShortCut());
    EXPECT_EQ(2, button->ImageIndex());
    EXPECT_TRUE(button->OnClick == action->OnExecute());
    // The button belongs to the form, while the action belongs to owner and goes with it. The
    // button is freed first, so it is gone before the action it is bound to.
    delete button;
    delete owner;
}

// The same button is clicked three times. First its handler equals the action's, so the action
// executes and is the sender. Then a different handler is set, which gets the button as sender and
// leaves the action alone. Last the button is disabled, and neither a handler nor the manager
// hears of the click.
TEST_F(BarItemsTest, AClickRunsTheHandlerOrTheActionAndTellsTheManagerFirst) {
    TAction* action = FileSave(form);
    auto* button = new TdxBarButton(form);
    button->SetAction(action);
    std::vector<std::string> order;
    manager->OnClickItem = [&](TdxBarManager*, TdxBarItem* item) { order.push_back("OnClickItem " + item->Caption()); };
    button->Click();
    ASSERT_EQ(1u, executed.size());
    EXPECT_EQ(action, executed[0]) << "the action's own handler runs through the action";
    // The action names the button as its source, so a handler shared by several items can still
    // tell which one was clicked.
    EXPECT_EQ(button, component);
    EXPECT_EQ(1u, order.size());
    button->OnClick = platform::TNotifyEvent(this, &BarItemsTest::OtherHandler);
    button->Click();
    ASSERT_EQ(1u, others.size());
    EXPECT_EQ(button, others[0]);
    // Still one: the action remains bound, but a handler that differs from its own takes its place
    // and does not run beside it.
    EXPECT_EQ(1u, executed.size());
    button->SetEnabled(false);
    button->Click();
    EXPECT_EQ(2u, order.size()) << "a disabled item ignores the click";
}

// The button is not on the bar itself but in a submenu on it, so the bar has to search through the
// links of the submenu. The button gets Ctrl+S from the action. A true answer means the command
// has run, not just that the key is known.
TEST_F(BarItemsTest, ShortcutsRunTheItemOnceThroughItsLinks) {
    TAction* action = FileSave(form);
    auto* button = new TdxBarButton(form);
    button->SetAction(action);
    auto* menu = new TdxBarSubItem(form);
    menu->ItemLinks()->AddItem(button);
    TdxBar* bar = manager->Bars()->Add();
    bar->ItemLinks()->AddItem(menu);
    EXPECT_TRUE(bar->IsShortCut(platform::ShortCut('S', scCtrl)));
    EXPECT_EQ(1u, executed.size());
    EXPECT_FALSE(bar->IsShortCut(platform::ShortCut('O', scCtrl)));
    // Zero stands for no shortcut. It must match nothing, although the submenu on this bar was
    // never given a shortcut.
    EXPECT_FALSE(bar->IsShortCut(0));
    button->SetEnabled(false);
    // A disabled item leaves the key unhandled: the answer is false and the count of runs stays at
    // one.
    EXPECT_FALSE(bar->IsShortCut(platform::ShortCut('S', scCtrl)));
    EXPECT_EQ(1u, executed.size());
}

// Two links show one button, and the second has a caption of its own. A new item caption must
// reach the control of the first link but not that of the second, whose text does not change.
TEST_F(BarItemsTest, ChangesReachTheControlsOfLinksWithoutTheirOwnValue) {
    auto* menu = new TdxBarSubItem(form);
    auto* button = new TdxBarButton(form);
    button->SetCaption("a");
    TdxBarItemLink* plain = menu->ItemLinks()->AddItem(button);
    TdxBarItemLink* own = menu->ItemLinks()->AddItem(button);
    own->SetUserCaption("mine");
    // The links need a window before their controls can be made.
    seams.MakeWindow(menu->ItemLinks());
    plain->CreateControl();
    own->CreateControl();
    // Creating the controls may have logged entries of its own; clearing here leaves just what the
    // caption change causes.
    testing::ControlLog().clear();
    button->SetCaption("b");
    // One entry for two controls: the link with its own caption was not told.
    EXPECT_EQ(std::vector<std::string>{"b: CaptionChanged"}, testing::ControlLog());
    EXPECT_EQ("mine", own->EffectiveCaption());
    testing::ControlLog().clear();
    // Clearing the flags drops the link's own caption, so it falls back to the item's "b". Its
    // text changes by that, and this time it is this link's control that is told.
    own->SetUserDefine(0);
    EXPECT_EQ("", own->UserCaption());
    EXPECT_EQ("b", own->EffectiveCaption());
    EXPECT_EQ(std::vector<std::string>{"b: CaptionChanged"}, testing::ControlLog());
}

// The flag passed to CanDeleteSelection and FreeAsSelection says whether items may be deleted.
// With true the designer has the last word on the item. With false the item's links go and the
// item stays, whatever the designer says. The menu holds the button, "Открыть" and the button
// again, so two links must go and one must stay.
TEST_F(BarItemsTest, DeletingASelectedItemWithoutDeletingItemsTakesItsLinksAndKeepsIt) {
    manager->SetDesigning(true, false);
    seams.designerAllowsDelete = false;
    auto* menu = new TdxBarSubItem(form);
    auto* button = new TdxBarButton(form);
    button->SetCaption("Печать");
    menu->ItemLinks()->AddItem(button);
    menu->ItemLinks()->AddItem(new TdxBarButton(form))->Item()->SetCaption("Открыть");
    menu->ItemLinks()->AddItem(button);
    // The link's Ref turns null when the button is freed, so the test can ask whether the button
    // still exists without touching it.
    const std::unique_ptr<foundation::TcxObjectLink, void (*)(foundation::TcxObjectLink*)> alive(
        foundation::AcquireObjectLink(button), &foundation::ReleaseObjectLink);
    // FreeAsSelection takes this pointer by reference and clears it when the selected object is
    // freed. It staying equal to the button shows that the button was kept.
    IdxBarSelectableItem* reference = button;

    EXPECT_FALSE(button->CanDeleteSelection(true)) << "the designer keeps the item";
    button->FreeAsSelection(reference, true);
    ASSERT_NE(alive->Ref, nullptr);
    EXPECT_EQ(2, button->LinkCount());

    EXPECT_TRUE(button->CanDeleteSelection(false));
    button->FreeAsSelection(reference, false);
    ASSERT_NE(alive->Ref, nullptr);
    EXPECT_EQ(reference, button);
    EXPECT_EQ(0, button->LinkCount());
    ASSERT_EQ(1, menu->ItemLinks()->Count());
    EXPECT_EQ("Открыть", menu->ItemLinks()->LinkAt(0)->Item()->Caption());

    // Without links the designer decides, also when only links would go.
    EXPECT_FALSE(button->CanDeleteSelection(false));
    seams.designerAllowsDelete = true;
    // No link is left to take, so the same call with the same flag now frees the item itself. The
    // button pointer must not be used after this line.
    button->FreeAsSelection(reference, false);
    EXPECT_EQ(alive->Ref, nullptr);
    EXPECT_EQ(reference, nullptr);
    manager->SetDesigning(false, false);
}

TEST_F(BarItemsTest, ASelectionChangeRepaintsTheControlsOfEveryLink) {
    auto* menu = new TdxBarSubItem(form);
    auto* button = new TdxBarButton(form);
    button->SetCaption("b");
    TdxBarItemLink* first = menu->ItemLinks()->AddItem(button);
    TdxBarItemLink* second = menu->ItemLinks()->AddItem(button);
    menu->ItemLinks()->AddItem(new TdxBarButton(form))->Item()->SetCaption("other");
    seams.MakeWindow(menu->ItemLinks());
    // All three links get controls, also the one of the other item, so that a repaint sent too
    // widely would show in the log.
    for (int i = 0; i < 3; ++i) menu->ItemLinks()->LinkAt(i)->CreateControl();
    ASSERT_TRUE(first->Control() && second->Control());
    testing::ControlLog().clear();
    static_cast<IdxBarSelectableItem*>(button)->SelectionChanged();
    EXPECT_EQ((std::vector<std::string>{"b: Repaint", "b: Repaint"}), testing::ControlLog());
}

// Bad values are replaced, not stored: a negative merge order becomes 0, and category 3, with just
// index 0 in existence, becomes -1, which means no category. Customizing overrides the enabled
// state for reading only, so the stored false shows again once customizing ends.
TEST_F(BarItemsTest, MergeOrderAndCategoryRefuseBadValues) {
    auto* button = new TdxBarButton(form);
    button->SetMergeOrder(-5);
    EXPECT_EQ(0, button->MergeOrder());
    manager->Categories()->Add("File");
    button->SetCategory(3);
    EXPECT_EQ(-1, button->Category());
    button->SetCategory(0);
    EXPECT_EQ(0, button->Category());
    button->SetEnabled(false);
    manager->SetCustomizing(true);
    EXPECT_TRUE(button->Enabled()) << "customizing shows every command of a category enabled";
    manager->SetCustomizing(false);
    EXPECT_FALSE(button->Enabled());
}

// The run-time command list shows a category's items the user may see:
// none set to ivNever; while designing, every one.
TEST_F(BarItemsTest, TheRunTimeCommandListLeavesOutItemsNeverShown) {
    manager->Categories()->Add("Файл");
    manager->Categories()->Add("Порт");
    struct Case {
        const char* caption;
        int category;
        TdxBarItemVisible visible;
    };
    const std::vector<Case> cases = {{"Открыть", 0, ivAlways},    {"Скрытая", 0, ivNever},
                                     {"Настройка", 0, ivInCustomizing}, {"Порт 1", 1, ivNever},
                                     {"Сохранить", 0, ivAlways}};
    // The items are made in the order of the cases, and the lists below are expected in that same
    // order.
    for (const Case& c : cases) {
        auto* button = new TdxBarButton(form);
        button->SetCaption(c.caption);
        button->SetCategory(c.category);
        button->SetVisible(c.visible);
    }
    auto captions = [](const std::vector<TdxBarItem*>& items) {
        std::vector<std::string> result;
        for (TdxBarItem* item : items) result.push_back(item->Caption());
        return result;
    };
    std::vector<TdxBarItem*> items;
    manager->VisibleItemsOfCategory(0, items);
    EXPECT_EQ(captions(items), (std::vector<std::string>{"Открыть", "Настройка", "Сохранить"}));
    // The vector still holds the three items of the former call. Category 1 has one item, set to
    // ivNever, so an empty result also shows that the call clears the vector before it fills it.
    manager->VisibleItemsOfCategory(1, items);
    EXPECT_TRUE(items.empty());
    manager->SetDesigning(true, false);
    manager->VisibleItemsOfCategory(0, items);
    EXPECT_EQ(captions(items), (std::vector<std::string>{"Открыть", "Скрытая", "Настройка", "Сохранить"}));
    manager->SetDesigning(false, false);
}

// New items of several classes, made in turns that follow a class with the
// same or another one: only separators are separators, and the hint follows
// the caption of every item but a submenu.
TEST_F(BarItemsTest, WhatAClassDecidesHoldsWhateverClassCameBefore) {
    struct Kind {
        const char* name;
        std::function<TdxBarItem*()> make;
        bool separator;
        bool submenu;
    };
    // Functions and not ready items, because the test is about the order in which items are made.
    const std::vector<Kind> kinds = {
        {"button", [this] { return new TdxBarButton(form); }, false, false},
        {"separator", [this] { return new TdxBarSeparator(form); }, true, false},
        {"label", [this] { return new TdxBarLabel(form); }, false, false},
        {"large button", [this] { return new TdxBarLargeButton(form); }, false, false},
        {"submenu", [this] { return new TdxBarSubItem(form); }, false, true},
    };
    for (std::size_t first = 0; first < kinds.size(); ++first) {
        for (std::size_t second = 0; second < kinds.size(); ++second) {
            // Five items for each of the 25 pairs. The turn goes from a class to itself, on to the
            // other, to that one again and back to the first, so an answer remembered from the
            // item before would show as wrong.
            for (std::size_t kind : {first, first, second, second, first}) {
                SCOPED_TRACE(std::string(kinds[kind].name) + " after " + kinds[first].name + " and " +
                             kinds[second].name);
                TdxBarItem* item = kinds[kind].make();
                EXPECT_EQ(item->IsSeparatorItem(), kinds[kind].separator);
                // Asked a second time on purpose: the answer must be the same when it has been
                // given once already.
                EXPECT_EQ(item->IsSeparatorItem(), kinds[kind].separator);
                item->SetCaption("&Печать...");
                EXPECT_EQ(item->Hint(), kinds[kind].submenu ? "" : "Печать");
                delete item;
            }
        }
    }
}

// A tip must know the items that show it, or they would keep a pointer to freed memory. The copy
// gets its tip through Assign and not through SetScreenTip, and has to be told all the same.
TEST_F(BarItemsTest, AFreedScreenTipIsForgottenByEveryItemThatShowedIt) {
    auto* tip = new TdxBarScreenTip(form);
    auto* other = new TdxBarScreenTip(form);
    auto* save = new TdxBarButton(form);
    auto* copy = new TdxBarButton(form);
    save->SetScreenTip(tip);
    copy->Assign(save);
    ASSERT_EQ(tip, copy->ScreenTip());
    save->SetScreenTip(other);
    // Going to the other tip and back must end the tie with the other one. If it did not, freeing
    // that tip would wipe the tip which the button now shows.
    save->SetScreenTip(tip);
    delete other;
    EXPECT_EQ(tip, save->ScreenTip()) << "a tip the item no longer shows tells it nothing";
    delete tip;
    EXPECT_EQ(nullptr, save->ScreenTip());
    EXPECT_EQ(nullptr, copy->ScreenTip());
}

// What an item paints for its row is compared pixel by pixel with what the painter draws when
// called directly, both selected and not. The button's text is handed to the painter without the
// mark, while the edit and the combo are passed as items and differ in the flag before selected:
// false for the edit, true for the combo.
TEST_F(BarItemsTest, ACommandsRowInTheCustomizationFormShowsTheCaptionWithoutItsMark) {
    TdxBarCustomizationFormPainterClass painter = CustomizationPainterOf(manager);
    ASSERT_NE(nullptr, painter);
    const platform::TRect rect{0, 0, 180, painter->EntryHeight()};
    // Paints into a fresh bitmap and returns its pixels row by row, so two drawings are equal just
    // when their vectors are. The rectangle starts at 0, 0, so its right and bottom edges serve as
    // width and height.
    const auto draw = [&](const std::function<void(platform::TCanvas*)>& paint) {
        platform::TBitmap bitmap;
        bitmap.SetPixelFormat(platform::pf32bit);
        bitmap.SetSize(rect.Right, rect.Bottom);
        paint(bitmap.Canvas());
        std::vector<platform::COLORREF> pixels;
        for (int y = 0; y < rect.Bottom; ++y)
            for (int x = 0; x < rect.Right; ++x) pixels.push_back(platform::GetPixel(bitmap.Canvas()->Handle(), x, y));
        return pixels;
    };
    auto* save = new TdxBarButton(form);
    save->SetCaption("&Сохранить");
    auto* edit = new TdxBarEdit(form);
    edit->SetCaption("&Поиск");
    auto* combo = new TdxBarCombo(form);
    combo->SetCaption("&Вид");
    for (bool selected : {false, true}) {
        EXPECT_EQ(draw([&](platform::TCanvas* c) { painter->DrawButtonEntry(c, rect, selected, "Сохранить", save); }),
                  draw([&](platform::TCanvas* c) { save->PaintCustomizingEntry(c, rect, selected); }));
        EXPECT_EQ(draw([&](platform::TCanvas* c) { painter->DrawEditEntry(c, rect, false, selected, edit); }),
                  draw([&](platform::TCanvas* c) { edit->PaintCustomizingEntry(c, rect, selected); }));
        EXPECT_EQ(draw([&](platform::TCanvas* c) { painter->DrawEditEntry(c, rect, true, selected, combo); }),
                  draw([&](platform::TCanvas* c) { combo->PaintCustomizingEntry(c, rect, selected); }));
    }
    // The counterpart of the loop above: the text with its mark must give a different picture.
    // This also shows that the comparison can tell two texts apart.
    EXPECT_NE(draw([&](platform::TCanvas* c) { painter->DrawButtonEntry(c, rect, false, "&Сохранить", save); }),
              draw([&](platform::TCanvas* c) { save->PaintCustomizingEntry(c, rect, false); }))
        << "the mark is not drawn";
}

}  // namespace
}  // namespace bars
