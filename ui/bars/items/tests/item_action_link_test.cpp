// The action link of an item, property by property: the item follows its
// action while it shows the action's value and stops once changed by other
// means; Checked reaches only buttons; a hint derived from the caption
// follows the action's hint.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/forms/actions.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/tests/items_test_support.h"

namespace bars {
namespace {

using platform::TAction;

// Links an action to an item, changes one or the other, and reads the item back to see whether the
// link still carries the value over. The order of the steps is the point: the link lets go only
// when the item no longer agrees with the action, so a direct change has to come between two
// changes of the action. The three handlers write their names to a shared list, which shows whose
// event an item ended up holding.
class ItemActionLinkTest : public testing::ItemsTest {
public:
    // The handlers are public because the test bodies, which are derived classes, name them as
    // &ItemActionLinkTest::First; C++ refuses that form for a protected member.
    void First(platform::TObject*) { ran.push_back("first"); }
    void Second(platform::TObject*) { ran.push_back("second"); }
    void Own(platform::TObject*) { ran.push_back("own"); }

protected:
    std::vector<std::string> ran;
};

// One property: the action changes it twice around a direct change of the
// item; `read` shows the item's value.
struct PropertyCase {
    const char* name;
    // The number is 0 for the first change and 1 for the second, and each setter turns it into two
    // different values.
    std::function<void(TAction*, int)> setAction;
    std::function<void(TdxBarButton*)> changeItem;
    std::function<std::string(TdxBarButton*)> read;
    // What the item shows after the action's first change, and after its own direct change.
    std::string first, own;
};

TEST_F(ItemActionLinkTest, EachPropertyFollowsTheActionUntilTheItemIsChangedDirectly) {
    const PropertyCase cases[] = {
        {"Caption", [](TAction* a, int v) { a->SetCaption(v ? "Открыть" : "&Сохранить"); },
         [](TdxBarButton* b) { b->SetCaption("Записать"); }, [](TdxBarButton* b) { return b->Caption(); },
         "&Сохранить", "Записать"},
        {"HelpContext", [](TAction* a, int v) { a->SetHelpContext(10 + v); },
         [](TdxBarButton* b) { b->SetHelpContext(99); },
         [](TdxBarButton* b) { return std::to_string(b->HelpContext()); }, "10", "99"},
        {"Hint", [](TAction* a, int v) { a->SetHint(v ? "Открыть|Открыть файл" : "Сохранить|В файл"); },
         [](TdxBarButton* b) { b->SetHint("Своя"); }, [](TdxBarButton* b) { return b->Hint(); }, "Сохранить|В файл",
         "Своя"},
        {"ImageIndex", [](TAction* a, int v) { a->SetImageIndex(2 + v); },
         [](TdxBarButton* b) { b->SetImageIndex(7); }, [](TdxBarButton* b) { return std::to_string(b->ImageIndex()); },
         "2", "7"},
        {"ShortCut", [](TAction* a, int v) { a->SetShortCut(platform::ShortCut(v ? 'O' : 'S', platform::scCtrl)); },
         [](TdxBarButton* b) { b->SetShortCut(platform::ShortCut('P', platform::scCtrl)); },
         [](TdxBarButton* b) { return platform::ShortCutToText(b->ShortCut()); }, "Ctrl+S", "Ctrl+P"},
    };
    for (const PropertyCase& c : cases) {
        // A new pair for each case, so a property that has stopped following cannot affect the
        // next one.
        auto* action = new TAction(form);
        auto* button = new TdxBarButton(form);
        button->SetAction(action);
        // Set after the link is made, so the value arrives by following and not by the copy taken
        // when linking.
        c.setAction(action, 0);
        EXPECT_EQ(c.first, c.read(button)) << c.name << " follows";
        c.changeItem(button);
        // The second value differs from the item's own, so a link still at work would show: for
        // HelpContext 11 would replace 99.
        c.setAction(action, 1);
        EXPECT_EQ(c.own, c.read(button)) << c.name << " stops following";
    }
}

TEST_F(ItemActionLinkTest, FlagsFollowTheAction) {
    auto* action = new TAction(form);
    auto* button = new TdxBarButton(form);
    button->SetButtonStyle(bsChecked);
    button->SetAction(action);
    action->SetChecked(true);
    EXPECT_TRUE(button->Down());
    action->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    action->SetVisible(false);
    // The action has a plain yes or no, the item an enumeration: false arrives as ivNever and true
    // as ivAlways.
    EXPECT_EQ(ivNever, button->Visible());
    action->SetVisible(true);
    EXPECT_EQ(ivAlways, button->Visible());
}

TEST_F(ItemActionLinkTest, CheckedReachesOnlyButtons) {
    auto* action = new TAction(form);
    auto* menu = new TdxBarSubItem(form);
    menu->SetAction(action);
    action->SetChecked(true);
    EXPECT_TRUE(action->Checked());
    EXPECT_TRUE(menu->Enabled()) << "nothing else changed";
}

TEST_F(ItemActionLinkTest, AHintDerivedFromTheCaptionFollowsTheAction) {
    auto* action = new TAction(form);
    action->SetCaption("&Открыть");
    auto* button = new TdxBarButton(form);
    button->SetAction(action);
    // The action's hint is still empty, so the item's hint comes from the caption with the
    // ampersand taken out.
    action->SetCaption("&Сохранить");
    ASSERT_EQ("Сохранить", button->Hint()) << "derived from the new caption, unlike the action's empty hint";
    action->SetHint("Сохранить|Сохранить маршрут");
    EXPECT_EQ("Сохранить|Сохранить маршрут", button->Hint());
}

TEST_F(ItemActionLinkTest, TheEventIsCopiedWholeAndAnItemWithItsOwnHandlerKeepsIt) {
    auto* action = new TAction(form);
    auto* linked = new TdxBarButton(form);
    auto* own = new TdxBarButton(form);
    linked->SetAction(action);
    own->SetAction(action);
    // Set before the action has an event, so this item already disagrees with the action when the
    // first one arrives.
    own->OnClick = platform::TNotifyEvent(this, &ItemActionLinkTest::Own);
    action->SetOnExecute(platform::TNotifyEvent(this, &ItemActionLinkTest::First));
    EXPECT_TRUE(linked->OnClick == action->OnExecute());
    // The item still holds the action's previous event, which counts as agreeing, so it takes the
    // new one as well.
    action->SetOnExecute(platform::TNotifyEvent(this, &ItemActionLinkTest::Second));
    EXPECT_TRUE(linked->OnClick == action->OnExecute());
    own->OnClick(own);
    linked->OnClick(linked);
    EXPECT_EQ((std::vector<std::string>{"own", "second"}), ran);
}

}  // namespace
}  // namespace bars
