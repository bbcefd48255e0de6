// The bars' shared routines: accelerators by whole characters, shortcuts
// from key messages, the nearest element in a direction with wrap, arrow
// sizes, glyph draw modes, face-name cuts, menu sounds, the live bar-window
// list, the pumps that keep a WM_QUIT for the loop that waits for it, and
// the drop-down window a control stands on.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/form.h"
#include "platform/forms/panel.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/sound.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_fonts.h"
#include "ui/bars/core/bar_keys.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/foundation/containers/custom_popup_window.h"

namespace bars {
namespace {

using testing::BarsTest;

// Indexes count from 1 and 0 means no accelerator. A doubled mark is a literal one and a mark at
// the very end is kept as text. The last accelerator wins: in "&Open && &Save" the S is character
// 11, and 8 once the marks are taken out. Counting UTF-8 bytes would give 8 instead of 5 for the
// first Cyrillic caption.
TEST(BarKeysTest, AcceleratorIndexCountsWholeCharacters) {
    struct Case {
        std::string caption;
        int index;
        int indexRemoving;
        std::string removed;
    };
    const Case cases[] = {
        {"Fi&le", 4, 3, "File"},
        {"Abcde&f", 7, 6, "Abcdef"},
        {"A && B", 0, 0, "A & B"},
        {"&&", 0, 0, "&"},
        {"Save&", 0, 0, "Save&"},
        {"Фай&л", 5, 4, "Файл"},
        {"&Сохранить", 2, 1, "Сохранить"},
        {"&Open && &Save", 11, 8, "Open & Save"},
        {"", 0, 0, ""},
        {"No marks", 0, 0, "No marks"},
    };
    for (const Case& c : cases) {
        std::string kept = c.caption;
        EXPECT_EQ(AcceleratorIndex(kept, false), c.index) << c.caption;
        // The caption is passed by reference, so the call that only looks must be seen to leave it
        // unchanged.
        EXPECT_EQ(kept, c.caption);
        std::string removed = c.caption;
        EXPECT_EQ(AcceleratorIndex(removed, true), c.indexRemoving) << c.caption;
        EXPECT_EQ(removed, c.removed);
    }
    // The result is a string because one letter can take several bytes; it is empty when there is
    // no accelerator.
    EXPECT_EQ(AcceleratorChar("&Сохранить"), "С");
    EXPECT_EQ(AcceleratorChar("Фай&л"), "л");
    EXPECT_EQ(AcceleratorChar("A && B"), "");
}

// The level is the position of the highest set bit counted from 0, so 0b0110 gives 2. An empty set
// gives 255, which no bit position of a byte can be mistaken for. Double clicks count as button
// presses, also outside the client area, but releases do not.
TEST(BarKeysTest, HighestViewLevelAndItemVisibility) {
    EXPECT_EQ(HighestViewLevel(0), 255);
    EXPECT_EQ(HighestViewLevel(0b0001), 0);
    EXPECT_EQ(HighestViewLevel(0b0110), 2);
    EXPECT_EQ(HighestViewLevel(0b1001), 3);
    EXPECT_EQ(BoolToItemVisible(true), ivAlways);
    EXPECT_EQ(BoolToItemVisible(false), ivNever);
    EXPECT_TRUE(IsButtonDownMessage(platform::WM_RBUTTONDOWN));
    EXPECT_TRUE(IsButtonDownMessage(platform::WM_NCMBUTTONDBLCLK));
    EXPECT_FALSE(IsButtonDownMessage(platform::WM_LBUTTONUP));
}

// Windows keeps a face name in 32 bytes with the closing zero, which leaves 31. Plain letters fill
// all of them, while a two-byte letter that would straddle the limit is dropped whole.
TEST(BarFontsTest, FaceNamesAreCutAtThirtyOneBytesNeverInsideACharacter) {
    EXPECT_EQ(CutFaceName("Tahoma"), "Tahoma");
    EXPECT_EQ(CutFaceName(std::string(40, 'a')), std::string(31, 'a'));
    // 15 two-byte letters are 30 bytes; the 16th would end at byte 32.
    const std::string cyrillic = "ШрифтШрифтШрифтШрифт";
    EXPECT_EQ(CutFaceName(cyrillic), "ШрифтШрифтШрифт");
    // The one-byte letter shifts the rest, so 1 + 15 * 2 makes exactly 31 bytes and nothing is
    // wasted.
    EXPECT_EQ(CutFaceName("a" + cyrillic), "aШрифтШрифтШрифт");
}

// One pixel of width can move a down arrow by a whole step of two: 16 gives 3 and 17 gives 5, 24
// gives 7 and 25 gives 9. The down sizes in the table are all odd, while the other direction can
// be even, as 4 for 16 by 16.
TEST(BarDrawingTest, ArrowSizeNeverBelowThree) {
    struct Case {
        platform::TRect rect;
        bool down;
        int size;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, true, 3},  {{0, 0, 8, 8}, true, 3},    {{0, 0, 16, 16}, true, 3},
        {{0, 0, 17, 16}, true, 5}, {{0, 0, 16, 16}, false, 4}, {{0, 0, 40, 22}, false, 7},
        {{0, 0, 24, 16}, true, 7}, {{0, 0, 25, 16}, true, 9},
        {{0, 0, 9, 7}, false, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(DropArrowSize(c.rect, c.down), c.size) << c.rect.Width();
}

TEST(BarDrawingTest, GlyphDrawModeTable) {
    // States are numbered from 1 and state n sits in bit n - 1, so {1, 3} becomes 0b101.
    const auto flags = [](std::initializer_list<int> set) {
        std::uint8_t bits = 0;
        for (int n : set) bits |= static_cast<std::uint8_t>(1u << (n - 1));
        return bits;
    };
    struct Case {
        std::uint8_t states;
        int mode;
    };
    // The rows pin down which state outweighs which. State 2 beside 1 gives mode 3 even when 3, 4
    // and 7 are set too; adding 6 to {1, 3, 4, 7} turns mode 5 into 0, and adding 5 to {1, 3}
    // turns mode 4 into 0.
    const Case cases[] = {
        {flags({}), 1},
        {flags({8}), 2},
        {flags({1, 2}), 3},
        {flags({1}), 0},
        {flags({1, 3}), 4},
        {flags({1, 3, 4, 7}), 5},
        {flags({1, 3, 4, 6, 7}), 0},
        {flags({1, 3, 5}), 0},
        {flags({1, 2, 3, 4, 7}), 3},
    };
    // The depth is read afresh because the expected modes are for a screen of more than 8 bits; on
    // a shallower one the test stops here instead of failing row by row.
    UpdateScreenColorDepth();
    ASSERT_GT(ScreenColorDepth(), 8);
    for (const Case& c : cases) EXPECT_EQ(ItemGlyphDrawMode(c.states), c.mode) << int(c.states);
}

TEST(BarWindowsTest, NearestInDirectionPrefersDistanceThenDeviationAndWraps) {
    // A row of three buttons and one below the middle.
    const std::vector<platform::TRect> row = {{0, 0, 20, 20}, {30, 0, 50, 20}, {60, 0, 80, 20}, {30, 40, 50, 60}};
    // The result is an index into the list. The starting rectangle is in the list as well and must
    // not be returned as its own neighbour.
    EXPECT_EQ(NearestInDirection(row[1], row, bdRight, false), 2);
    EXPECT_EQ(NearestInDirection(row[1], row, bdLeft, false), 0);
    EXPECT_EQ(NearestInDirection(row[1], row, bdDown, false), 3);
    EXPECT_EQ(NearestInDirection(row[3], row, bdUp, false), 1);
    // Nothing lies to the right of the last button, so the answer is -1 without wrap and the far
    // end of the row, index 0, with it.
    EXPECT_EQ(NearestInDirection(row[2], row, bdRight, false), -1);
    EXPECT_EQ(NearestInDirection(row[2], row, bdRight, true), 0);
    EXPECT_EQ(NearestInDirection(row[0], row, bdLeft, true), 2);
    // Wrap does not promise a result: going up from the first button finds nothing. The direction
    // value 4 also gives -1.
    EXPECT_EQ(NearestInDirection(row[0], row, bdUp, true), -1);
    EXPECT_EQ(NearestInDirection(row[0], row, 4, true), -1);
    // Equal distances: the smaller deviation wins, then the first found.
    const std::vector<platform::TRect> fan = {{30, 40, 50, 60}, {30, 25, 50, 45}, {30, 25, 50, 45}};
    // All three candidates start 10 pixels to the right. The first is 20 pixels lower than the
    // start and the other two only 5, so index 1 wins over its identical twin at 2.
    EXPECT_EQ(NearestInDirection({0, 20, 20, 40}, fan, bdRight, false), 1);
}

TEST_F(BarsTest, ShortCutFromKeyAddsTheHeldModifiers) {
    unsigned char keys[256] = {};
    // The high bit of a key's state byte marks it as held down.
    keys[platform::VK_SHIFT] = 0x80;
    keys[platform::VK_CONTROL] = 0x80;
    platform::SetKeyboardState(keys);
    // S is 83, Shift adds 8192 and Ctrl 16384, together 24659. Alt comes from bit 29 of the key
    // message's lParam, not from the keyboard state, and adds 32768. Without a key the modifiers
    // alone make no shortcut.
    EXPECT_EQ(ShortCutFromKey('S', 0), 24659);
    EXPECT_EQ(ShortCutFromKey('S', 1 << 29), 24659 + 32768);
    EXPECT_EQ(ShortCutFromKey(0, 1 << 29), 0);
    unsigned char none[256] = {};
    // Releasing the keys is needed before the F10 check, which would otherwise pick up Shift and
    // Ctrl.
    platform::SetKeyboardState(none);
    EXPECT_EQ(ShortCutFromKey(platform::VK_F10, 0), platform::VK_F10);
    EXPECT_EQ(ShortCutHintText(0), "");
    // The text brings its own leading space and brackets, so it can be put straight after a hint;
    // no shortcut adds nothing.
    EXPECT_EQ(ShortCutHintText(static_cast<platform::TShortCut>('S' | platform::scCtrl)), " (Ctrl+S)");
}

TEST_F(BarsTest, MenuSoundsAreRecordedByAlias) {
    platform::ClearPlayedSounds();
    PlayMenuSound(0);
    PlayMenuSound(1);
    PlayMenuSound(2);
    EXPECT_EQ(platform::PlayedSounds(), (std::vector<std::string>{"MenuPopup", "MenuCommand", ""}));
}

// A pump that takes WM_QUIT from the queue must post it again with the same exit code, or the
// outer loop would never end. The two codes differ so that the second check cannot pass on a
// leftover of the first.
TEST_F(BarsTest, PumpsPostAQuitAgainForTheWaitingLoop) {
    platform::PostQuitMessage(7);
    DispatchPendingPaints();
    platform::MSG message;
    // The filter lets only WM_QUIT through, and removing it leaves the queue without one for the
    // second pump.
    ASSERT_TRUE(platform::PeekMessage(&message, nullptr, platform::WM_QUIT, platform::WM_QUIT, platform::PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
    platform::PostQuitMessage(3);
    DispatchPendingMouseMessages();
    ASSERT_TRUE(platform::PeekMessage(&message, nullptr, platform::WM_QUIT, platform::WM_QUIT, platform::PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}

TEST(BarWindowsTest, LiveBarControlsAndTheActiveOne) {
    // The addresses are made up and never point at real controls, which works only as long as the
    // list compares pointers without following them.
    auto* first = reinterpret_cast<TCustomdxBarControl*>(0x1000);
    auto* second = reinterpret_cast<TCustomdxBarControl*>(0x2000);
    EXPECT_FALSE(IsLiveBarControl(nullptr));
    RegisterLiveBarControl(first);
    RegisterLiveBarControl(second);
    // Registering twice must not count twice: the single removal at the end is enough to make the
    // control unknown.
    RegisterLiveBarControl(first);
    SetActiveBarWindow(second, nullptr);
    EXPECT_TRUE(IsLiveBarControl(first));
    // Removing the active window from the list must also clear the active one, or ActiveBarWindow
    // would hand out a dead pointer.
    UnregisterLiveBarControl(second);
    EXPECT_FALSE(IsLiveBarControl(second));
    EXPECT_EQ(ActiveBarWindow(), nullptr);
    UnregisterLiveBarControl(first);
    EXPECT_FALSE(IsLiveBarControl(first));
}

// Controls on a drop-down window have it as their host, however deep they
// stand; the window itself, controls on a form and controls without a
// window have none.
TEST_F(BarsTest, ThePopupHostIsTheDropDownWindowAtTheTopOfTheChain) {
    platform::TForm* form = MakeForm();
    auto* owner = new platform::TPanel(form);
    owner->SetParent(form);
    auto popup = std::make_unique<foundation::TcxCustomPopupWindow>(owner);
    popup->SetBounds(0, 0, 120, 80);
    auto* inner = new platform::TPanel(popup.get());
    inner->SetParent(popup.get());
    auto* deeper = new platform::TPanel(popup.get());
    deeper->SetParent(inner);
    // Owned by the popup but given no parent, this panel has no window chain to follow; ownership
    // alone does not make the popup its host.
    auto* unshown = new platform::TPanel(popup.get());
    // Asking for the deepest handle creates those of its parents too, so the whole chain up to the
    // popup has windows. The owner panel gets one as well, so its null result comes from standing
    // on a form and not from lacking a window.
    deeper->HandleNeeded();
    owner->HandleNeeded();
    EXPECT_EQ(PopupHostOfControl(deeper, false), popup.get());
    EXPECT_EQ(PopupHostOfControl(inner, true), popup.get());
    EXPECT_EQ(PopupHostOfControl(popup.get(), false), nullptr);
    EXPECT_EQ(PopupHostOfControl(owner, false), nullptr);
    EXPECT_EQ(PopupHostOfControl(unshown, false), nullptr);
    EXPECT_EQ(PopupHostOfControl(nullptr, false), nullptr);
    // The popup is freed before the form because the form would free the owner panel and the popup
    // with it, and the unique pointer would then delete it a second time.
    popup.reset();
    delete form;
}

}  // namespace
}  // namespace bars
