// The keyboard navigation controller on a tree of stand-in elements: key
// tips made unique, waiting after a lone Alt, typing that narrows the tips
// and runs a complete one, Escape up one container, a stray letter's beep,
// the selection by arrows and Tab, and a tree with nothing selectable.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/control_types.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/bars/access/bar_accessibility_helper.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/foundation/core/exception.h"

namespace bars::testing {
namespace {

using platform::TRect;

// The tip windows on show, by text.
class TipWindows : public IdxBarKeyTipWindowsManager {
public:
    // A bare object stands for the window; texts remembers its tip so that DestroyKeyTipWindow,
    // which gets just the pointer, can take it out of shown.
    platform::TObject* CreateKeyTipWindow(const std::string& text, const platform::TPoint&, int, int, bool) override {
        shown.insert(text);
        auto* window = new platform::TObject;
        texts[window] = text;
        return window;
    }
    void DestroyKeyTipWindow(platform::TObject* window) override {
        // The text is looked up before its entry is erased and the window deleted.
        shown.erase(texts[window]);
        texts.erase(window);
        delete window;
    }
    // A set holds a repeated text once, which suits tips that are made unique.
    std::set<std::string> shown;
    std::map<platform::TObject*, std::string> texts;
};

// An element: a key tip, a place, whether it shows and can be selected;
// a container with children. The root shows key tips.
class Element : public platform::Derive<Element, TdxBarAccessibilityHelper> {
public:
    Element(std::string tip, TRect bounds, std::vector<std::string>* log)
        : Derive(nullptr), tip_(std::move(tip)), bounds_(bounds), log_(log) {}

    // Takes over the reference that Make added instead of adding one; the destructor gives it
    // back.
    Element* Add(Element* child) {
        child->parent_ = this;
        children_.push_back(child);
        return child;
    }
    // The element in the log: its tip and place in its row.
    std::string name;
    bool visible = true;
    bool selectable = true;
    // Set for the root in SetUp; elements without it fall back to the base class's answer.
    TipWindows* windows = nullptr;

    IdxBarKeyTipWindowsManager* KeyTipsSupport() override {
        return windows ? windows : TdxBarAccessibilityHelper::KeyTipsSupport();
    }
    // Without a manager, StopKeyboardHandling has no hint to hide and F10 is no menu key for the
    // controller.
    TdxBarManager* BarManager() override { return nullptr; }
    // Starts before the first child, so the first selectable one is the default; null when there
    // is none.
    TdxBarAccessibilityHelper* DefaultObject() override { return NextSelectable(-1, true); }
    std::string ExplicitKeyTip() override { return tip_; }
    // Enabled is forced on, since MatchKeyTip runs a complete tip just when it is enabled.
    void GetKeyTipInfo(TdxBarKeyTipInfo& info) override {
        TdxBarAccessibilityHelper::GetKeyTipInfo(info);
        info.Enabled = true;
    }
    void KeyTipExecuted(TdxBarAccessibilityHelper*) override { log_->push_back("run " + name); }
    // The log entry comes before the base call, so the log keeps the order in which the controller
    // asks. The base gets false whether or not Tab led here.
    void Select(bool) override {
        log_->push_back("select " + name);
        TdxBarAccessibilityHelper::Select(false);
    }
    void Unselect(TdxBarAccessibilityHelper* next) override {
        log_->push_back("unselect " + name);
        TdxBarAccessibilityHelper::Unselect(next);
    }
    ~Element() override {
        for (Element* child : children_) child->_Release();
    }

protected:
    // The index is not checked, so it must lie within ChildCount.
    TcxAccessibilityHelper* ChildHelper(int index) override { return children_[static_cast<std::size_t>(index)]; }
    int ChildCount() override { return static_cast<int>(children_.size()); }
    // Answers -1 for a helper that is not a direct child.
    int IndexOfChild(TcxAccessibilityHelper* child) override {
        auto it = std::find(children_.begin(), children_.end(), child);
        return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
    }
    TcxAccessibilityHelper* ParentHelper() override { return parent_; }
    std::uint32_t StateOf(int) override { return visible ? StateNormal : StateInvisible; }
    // Hiding an element also makes it unselectable, which the test with nothing selectable relies
    // on.
    int CanSelect() override { return selectable && visible ? 1 : 0; }
    void ScreenBounds(int, TRect& bounds) override { bounds = bounds_; }

private:
    std::string tip_;
    TRect bounds_;
    std::vector<std::string>* log_;
    Element* parent_ = nullptr;
    std::vector<Element*> children_;
};

class NavigationTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        // KeyCharacter translates keys through the keyboard layout, so a fixed one makes the F key
        // give the letter F on any machine.
        platform::SetKeyboardLayout(platform::KeyboardLayout::UsEnglish);
        root = Make("", {0, 0, 400, 24});
        // The root is just a container here, so the default selection falls on its children.
        root->selectable = false;
        root->windows = &windows;
    }
    void TearDown() override {
        // The controller outlives each test and holds plain pointers. The selection and tips are
        // ended first, then the root is withdrawn, and just then is it released; the flags are
        // reset so that a lone Alt does not leak into the next test.
        BarNavigationController().StopKeyboardHandling();
        BarNavigationController().UnassignObject(root);
        root->_Release();
        BarHookFlags() = TdxBarHookFlags{};
        BarsTest::TearDown();
    }
    // The caller owns the added reference: it goes to a parent through Add or must be released by
    // hand.
    Element* Make(const std::string& tip, TRect bounds) {
        auto* element = new Element(tip, bounds, &log);
        element->_AddRef();
        return element;
    }
    // A row of elements with these tips along the parent, named by tip and
    // place (F, F, G give F1, F2, G3).
    std::vector<Element*> Row(Element* parent, const std::vector<std::string>& tips, int top = 0) {
        std::vector<Element*> row;
        for (std::size_t i = 0; i < tips.size(); ++i) {
            // Places are 50 apart and 48 wide, so the second element spans 50 to 98. Rows with
            // different tops line up in columns, which the up and down arrows need.
            const int left = static_cast<int>(i) * 50;
            row.push_back(parent->Add(Make(tips[i], {left, top, left + 48, top + 22})));
            row.back()->name = tips[i] + std::to_string(i + 1);
        }
        return row;
    }
    // Builds the tips on a bar of its own, apart from root, and returns copies of the texts, which
    // stay valid after the bar is released.
    std::vector<std::string> Unique(const std::vector<std::string>& tips) {
        Element* bar = Make("", {});
        bar->selectable = false;
        Row(bar, tips);
        TdxBarKeyTipDataList list;
        bar->BuildKeyTips(list);
        std::vector<std::string> texts;
        for (const auto& data : list) texts.push_back(data->Info().KeyTip);
        bar->_Release();
        return texts;
    }
    void Key(unsigned key, unsigned shift = 0) { BarNavigationController().HandleKey(key, shift); }

    Element* root = nullptr;
    TipWindows windows;
    std::vector<std::string> log;
};

TEST_F(NavigationTest, KeyTipsAreMadeUniqueByNumbersAndByBreakingPrefixes) {
    struct Case {
        std::vector<std::string> tips;
        std::vector<std::string> unique;
    };
    // Ten equal tips need two digits: with F1 beside F10 the first would be the start of the
    // other, so the numbers run from F01 to F10.
    std::vector<std::string> ten(10, "F");
    std::vector<std::string> numbered;
    for (int i = 1; i <= 10; ++i) numbered.push_back(i < 10 ? "F0" + std::to_string(i) : "F10");
    // In a pair such as F and FI just the shorter one is numbered, because F1 no longer begins FI.
    // For F beside F1, numbering F alone would repeat F1, and the expected pair is F11 and F12.
    // The Cyrillic row shows that the cut to three counts letters, not bytes: three such letters
    // take six bytes in UTF-8.
    const std::vector<Case> cases = {
        {{"F", "F", "F"}, {"F1", "F2", "F3"}},
        {ten, numbered},
        {{"F", "FI"}, {"F1", "FI"}},
        {{"FI", "F", "G"}, {"FI", "F1", "G"}},
        // Four letters are cut to three before the numbers come.
        {{"ABCD", "ABCX"}, {"ABC1", "ABC2"}},
        {{"Сохр", "Сохранить", "С"}, {"Сох1", "Сох2", "С1"}},
        {{"F", "F1"}, {"F11", "F12"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Unique(c.tips), c.unique);
}

TEST_F(NavigationTest, ALoneAltWaitsThenShowsTheTipsTypingNarrowsThemAndACompleteTipRuns) {
    Row(root, {"F", "F", "G"});
    TdxBarNavigationController& controller = BarNavigationController();
    // The flag must still be up when the timer fires, or WaitingTimerFired would drop the wait
    // without showing tips.
    BarHookFlags().LoneAlt = true;
    controller.StartKeyTipsWaiting(root);
    EXPECT_TRUE(controller.KeyTipsWaiting());
    // 490 stays short of the 500 ms wait, and 20 more make 510, just past it.
    Run(490);
    EXPECT_TRUE(windows.shown.empty());
    Run(20);
    EXPECT_TRUE(controller.InKeyTipMode());
    // The two equal tips are numbered and the single G keeps its letter.
    EXPECT_EQ(windows.shown, (std::set<std::string>{"F1", "F2", "G"}));
    Key('F');
    EXPECT_EQ(controller.TypedText(), "F");
    EXPECT_EQ(windows.shown, (std::set<std::string>{"F1", "F2"}));
    // The typed text F plus 2 completes F2, so the second element runs; the log shows that nothing
    // was selected on the way.
    Key('2');
    EXPECT_EQ(log, (std::vector<std::string>{"run F2"}));
}

TEST_F(NavigationTest, AStrayLetterBeepsAndChangesNothing) {
    Row(root, {"F", "G"});
    TdxBarNavigationController& controller = BarNavigationController();
    controller.ShowKeyTips(root, "");
    // The screen counts beeps, so the test compares with the count before the key.
    const int beeps = screen->beeps();
    // Q is accepted as a printable key but begins no tip, so it beeps once and ProcessKeyTipChar
    // is not called: text and windows stay as they were.
    Key('Q');
    EXPECT_EQ(screen->beeps(), beeps + 1);
    EXPECT_EQ(controller.TypedText(), "");
    EXPECT_EQ(windows.shown, (std::set<std::string>{"F", "G"}));
    EXPECT_TRUE(log.empty());
}

TEST_F(NavigationTest, EscapeInASubmenusTipsReturnsToTheTipsOfTheBarThatOpenedIt) {
    std::vector<Element*> bar = Row(root, {"F", "E"});
    // The submenu hangs under the bar's first element, which is the one expected to be selected
    // after Escape.
    Element* submenu = bar[0]->Add(Make("", {0, 24, 120, 90}));
    submenu->selectable = false;
    Row(submenu, {"O", "S"}, 24);
    TdxBarNavigationController& controller = BarNavigationController();
    // Opens the submenu's tips directly, without a wait or a typed letter.
    controller.ShowKeyTips(submenu, "");
    EXPECT_EQ(controller.ActiveContainer(), submenu);
    // Goes through EscapeKeyTips to the container: the tips move up to the root and the selection
    // to the element that owns the submenu.
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(controller.ActiveContainer(), root);
    EXPECT_EQ(controller.SelectedObject(), bar[0]);
    // At the top, Escape ends the keyboard handling.
    Key(platform::VK_ESCAPE);
    EXPECT_FALSE(controller.InKeyTipMode());
    EXPECT_EQ(controller.SelectedObject(), nullptr);
    EXPECT_TRUE(windows.shown.empty());
}

// The steps build on one another, each starting from the element the last one selected.
TEST_F(NavigationTest, ArrowsAndTabMoveTheSelectionAndCtrlTabIsNoNavigationKey) {
    std::vector<Element*> top = Row(root, {"A", "B", "C"});
    // The second row starts at 30, below the first, which ends at 22. D lies under A and E under
    // B, so Down from B reaches E and Up from D reaches A.
    std::vector<Element*> below = Row(root, {"D", "E"}, 30);
    TdxBarNavigationController& controller = BarNavigationController();
    controller.SelectDefault(root);
    EXPECT_TRUE(controller.NavigationMode());
    EXPECT_EQ(controller.SelectedObject(), top[0]);
    struct Step {
        unsigned key;
        unsigned shift;
        Element* selected;
    };
    // Right, Down, Left and Up go round A, B, E, D and back to A; Tab then moves on to B and
    // Shift+Tab returns to A.
    for (const Step& step : std::vector<Step>{{platform::VK_RIGHT, 0, top[1]},
                                              {platform::VK_DOWN, 0, below[1]},
                                              {platform::VK_LEFT, 0, below[0]},
                                              {platform::VK_UP, 0, top[0]},
                                              {platform::VK_TAB, 0, top[1]},
                                              {platform::VK_TAB, platform::ssShift, top[0]}}) {
        Key(step.key, step.shift);
        EXPECT_EQ(controller.SelectedObject(), step.selected) << step.key;
    }
    struct KeyCase {
        unsigned key;
        unsigned shift;
        bool arrowOrTab;
    };
    // Ctrl takes Tab out of the navigation keys but leaves the arrows in.
    for (const KeyCase& c : std::vector<KeyCase>{{platform::VK_TAB, 0, true},
                                                 {platform::VK_TAB, platform::ssShift, true},
                                                 {platform::VK_TAB, platform::ssCtrl, false},
                                                 {platform::VK_LEFT, platform::ssCtrl, true},
                                                 {platform::VK_RETURN, 0, false}})
        EXPECT_EQ(TdxBarNavigationController::IsArrowOrTabKey(c.key, c.shift), c.arrowOrTab) << c.key;
}

// The keyboard hook asks about every key; the navigation declines most of
// them from its own state, and must still take the keys of a selection, of
// awaited tips and of tips on show.
TEST_F(NavigationTest, TheHookReachesTheNavigationWithASelectionOrKeyTips) {
    Row(root, {"F", "G"});
    TdxBarNavigationController& controller = BarNavigationController();
    TdxBarHookSeams& seams = BarHookSeams();
    struct Case {
        const char* state;
        unsigned key;
        bool wanted;
    };
    // Asks the seam rather than the controller, so its early refusals are tested too; the state
    // name goes into the failure message.
    auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) EXPECT_EQ(seams.NavigationWantsKey(c.key), c.wanted) << c.state << " " << c.key;
    };
    // With no tips, wait or remembered selection the seam refuses before WantsKey is reached.
    check({{"idle", platform::VK_RIGHT, false}, {"idle", 'F', false}, {"idle", platform::VK_ESCAPE, false}});
    controller.SelectDefault(root);
    ASSERT_TRUE(controller.NavigationMode());
    // The arrow and Tab are menu keys that can enter the parent's children; a letter is wanted
    // just by key tips, and none are awaited or shown.
    check({{"selected", platform::VK_RIGHT, true}, {"selected", platform::VK_TAB, true}, {"selected", 'F', false}});
    // Drops the selection, so the answers that follow come from the wait alone.
    controller.StopKeyboardHandling();
    BarHookFlags().LoneAlt = true;
    controller.StartKeyTipsWaiting(root);
    // F11 gives no character, so the awaited tips do not accept it.
    check({{"waiting", 'F', true}, {"waiting", platform::VK_F11, false}});
    // Shows the tips at once, without the timer having to run.
    controller.StopKeyTipsWaiting(true);
    ASSERT_TRUE(controller.InKeyTipMode());
    check({{"tips shown", 'G', true}, {"tips shown", platform::VK_ESCAPE, true}});
    // Asking runs nothing.
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& entry) { return entry.starts_with("run"); }));
}

// Fault: the search for the next selectable element of a root without a
// parent went round "from its start" for ever when nothing is selectable.
TEST_F(NavigationTest, ARootWithNothingSelectableAnswersNoneAndStaysOutOfNavigationMode) {
    // Hidden elements answer 0 from CanSelect, and the root itself is not selectable, so the
    // search has nothing to find in either direction.
    for (Element* element : Row(root, {"A", "B"})) element->visible = false;
    EXPECT_EQ(root->NextSelectable(-1, true), nullptr);
    EXPECT_EQ(root->NextSelectable(1, false), nullptr);
    // DefaultObject gives null, so SelectDefault returns before it sets navigation mode or selects
    // anything, which is why the log stays empty.
    BarNavigationController().SelectDefault(root);
    EXPECT_FALSE(BarNavigationController().NavigationMode());
    EXPECT_TRUE(log.empty());
}

TEST_F(NavigationTest, WaitingRequestsThatDisagreeAreRefused) {
    Element* other = Make("", {});
    TdxBarNavigationController& controller = BarNavigationController();
    // A null root is refused before any state changes, so the wait for root below starts normally.
    EXPECT_THROW(controller.StartKeyTipsWaiting(nullptr), foundation::EdxException);
    controller.StartKeyTipsWaiting(root);
    // The refused request leaves the first wait in place, and repeating it for the same root does
    // not throw.
    EXPECT_THROW(controller.StartKeyTipsWaiting(other), foundation::EdxException);
    controller.StartKeyTipsWaiting(root);
    controller.StopKeyTipsWaiting(false);
    EXPECT_FALSE(controller.KeyTipsWaiting());
    // This element was not added to a parent, so the reference from Make is given back here.
    other->_Release();
}

}  // namespace
}  // namespace bars::testing
