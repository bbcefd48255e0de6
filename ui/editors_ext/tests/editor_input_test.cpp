// Every editor kind driven as a user drives it, through the message queue:
// typed keys, the clipboard keys, each entry of the right-click menu, the
// keyboard's menu keys, Undo, the arrows, Tab, Escape and Return; and the
// clipboard keys meeting each editor's own checks on what it takes in.
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/editors/check_box.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/combo_box_properties.h"
#include "ui/editors/drop_down_edit.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/mask_edit_properties.h"
#include "ui/editors/popup_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/blob_edit.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/editors_ext/date_edit.h"
#include "ui/editors_ext/hyperlink_edit.h"
#include "ui/editors_ext/image_combo_box.h"
#include "ui/editors_ext/image_combo_box_properties.h"
#include "ui/editors_ext/memo.h"
#include "ui/editors_ext/mru_edit.h"
#include "ui/editors_ext/spin_edit.h"
#include "ui/editors_ext/time_edit.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// A menu left open by a step that went wrong is closed after five seconds of
// the virtual clock (the caret's blinking runs it).
HeadlessBackend* menuScreen = nullptr;
RECT shownMenu{};

class EditorInputTest : public NumberEditTest {
protected:
    void SetUp() override {
        NumberEditTest::SetUp();
        menuScreen = screen.get();
        guard = SetTimer(nullptr, 0, 5000, [](HWND, UINT, std::uintptr_t, DWORD) {
            HWND capture = GetCapture();
            if (!capture || GetClassName(capture) != "#32768") return;
            ADD_FAILURE() << "a menu stayed open";
            menuScreen->PressKey(VK_ESCAPE);
        });
    }
    void TearDown() override {
        KillTimer(nullptr, guard);
        NumberEditTest::TearDown();
    }

    // A key with modifiers held, as a chord.
    void Chord(std::vector<UINT> held, UINT vk) {
        for (UINT m : held) screen->KeyDown(m);
        screen->PressKey(vk);
        for (auto m = held.rbegin(); m != held.rend(); ++m) screen->KeyUp(*m);
        HeadlessBackend::ProcessMessages();
    }
    // The window the user's keys and clicks reach: the inner edit, else the
    // editor itself.
    static HWND Target(TcxCustomEdit* edit) {
        foundation::TcxContainer* container = edit;
        TWinControl* inner = container->InnerControl();
        return inner && inner->HandleAllocated() && inner->Width() > 0 ? inner->Handle() : edit->Handle();
    }
    // A right click in the field, then the entry's mnemonic; a grayed entry
    // leaves the menu open, which Escape closes.
    void MenuEntry(TcxCustomEdit* edit, UINT mnemonic, bool grayed = false) {
        RECT r{};
        GetWindowRect(Target(edit), &r);
        screen->Click(r.Left + 3, (r.Top + r.Bottom) / 2, MouseButton::Right);
        screen->PressKey(mnemonic);
        if (grayed) screen->PressKey(VK_ESCAPE);
        HeadlessBackend::ProcessMessages();
    }
    // Opens the context menu from the keyboard and notes where it showed.
    void KeyboardMenu(std::vector<UINT> held, UINT vk) {
        shownMenu = RECT{};
        SetTimer(nullptr, 0, 50, [](HWND, UINT, std::uintptr_t id, DWORD) {
            KillTimer(nullptr, id);
            GetWindowRect(GetCapture(), &shownMenu);
            menuScreen->PressKey(VK_ESCAPE);
        });
        Chord(std::move(held), vk);
        screen->Advance(60);
        HeadlessBackend::ProcessMessages();
    }
    // A list the typing opened takes the keys until Escape closes it.
    void CloseList(TcxCustomEdit* edit) {
        auto* dropDown = dynamic_cast<TcxCustomDropDownEdit*>(edit);
        if (!dropDown || !dropDown->DroppedDown()) return;
        Press(VK_ESCAPE);
        EXPECT_FALSE(dropDown->DroppedDown()) << "Escape closes the list";
    }
    // Selects the whole text with Home and Shift+End.
    void SelectAll() {
        Chord({}, VK_HOME);
        Chord({VK_SHIFT}, VK_END);
    }

    std::uintptr_t guard = 0;
};

struct Kind {
    const char* name;
    std::function<TcxCustomEdit*(TForm*)> make;
    const char* typed;  // what the user types, "" when the kind takes no text
    const char* shown;  // the text it shows then
    const char* blank;  // the text it shows once its whole text is cut
    // Typing searches a fixed list, which opens; its text is copied but
    // never cut, pasted over or deleted.
    bool fixedList = false;
};

// What a text editor shows; nothing for the kinds without text.
std::string Shown(TcxCustomEdit* edit) {
    auto* text = dynamic_cast<TcxCustomTextEdit*>(edit);
    return text ? text->DisplayText() : std::string();
}

template <typename T>
T* Make(TForm* form) {
    auto* edit = new T(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 160, 21);
    return edit;
}

TcxMaskEdit* Masked(TForm* form, TcxEditMaskKind kind, const char* mask) {
    auto* edit = Make<TcxMaskEdit>(form);
    edit->Properties()->SetMaskKind(kind);
    edit->Properties()->SetEditMask(mask);
    return edit;
}

std::vector<Kind> Kinds() {
    return {
        {"text", [](TForm* f) { return Make<TcxTextEdit>(f); }, "12", "12", ""},
        {"standard mask", [](TForm* f) { return Masked(f, emkStandard, "00-00"); }, "1234", "12-34", "__-__"},
        {"regex mask", [](TForm* f) { return Masked(f, emkRegExpr, "\\d{1,2}"); }, "12", "12", ""},
        {"currency", [](TForm* f) { return Make<TcxCurrencyEdit>(f); }, "12", "12", ""},
        {"spin", [](TForm* f) { return Make<TcxSpinEdit>(f); }, "12", "12", ""},
        {"calc", [](TForm* f) { return Make<TcxCalcEdit>(f); }, "12", "12", ""},
        {"date", [](TForm* f) { return Make<TcxDateEdit>(f); }, "01.02.2024", "01.02.2024", ""},
        {"time", [](TForm* f) { return Make<TcxTimeEdit>(f); }, "1234", "12:34:00", "00:00:00"},
        {"memo", [](TForm* f) { return Make<TcxMemo>(f); }, "12", "12", ""},
        {"combo",
         [](TForm* f) {
             auto* combo = Make<TcxComboBox>(f);
             combo->Properties()->Items()->Add("12");
             combo->Properties()->Items()->Add("34");
             return combo;
         },
         "12", "12", ""},
        {"drop-down", [](TForm* f) { return Make<TcxPopupEdit>(f); }, "12", "12", ""},
        {"image combo",
         [](TForm* f) {
             auto* combo = Make<ui::TcxImageComboBox>(f);
             for (int k = 0; k < 2; ++k) {
                 ui::TcxImageComboBoxItem* item = combo->Properties()->Items()->Add();
                 item->SetValue(Variant(k));
                 item->SetDescription(k == 0 ? "12" : "34");
             }
             return combo;
         },
         "12", "12", "12", true},
        {"mru", [](TForm* f) { return Make<TcxMRUEdit>(f); }, "12", "12", ""},
        {"hyperlink", [](TForm* f) { return Make<ui::TcxHyperLinkEdit>(f); }, "12", "12", ""},
        {"blob", [](TForm* f) { return Make<TcxBlobEdit>(f); }, "", "", ""},
        {"check box", [](TForm* f) { return Make<TcxCheckBox>(f); }, "", "", ""},
    };
}

// One pass of every input over every kind. Each clipboard route does its work
// once: the copies hold the text, a cut leaves the blank text, the paste
// after it brings the text back once.
TEST_F(EditorInputTest, EveryKindTakesEveryInputWithoutHarm) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        TcxCustomEdit* edit = k.make(form);
        Focus(edit);
        const bool text = *k.typed != 0;
        // Home and End move through a fixed list's items.
        auto selectAll = [&] {
            if (!k.fixedList) SelectAll();
        };
        if (text) {
            Type(k.typed);
            EXPECT_EQ(Shown(edit), k.shown) << "typed";
        }
        const std::pair<const char*, std::function<void()>> copyKeys[] = {
            {"Ctrl+C", [&] { Chord({VK_CONTROL}, 'C'); }},
            {"Ctrl+Insert", [&] { Chord({VK_CONTROL}, VK_INSERT); }},
            {"WM_COPY to the editor", [&] { SendMessage(edit->Handle(), WM_COPY, 0, 0); }},
            {"WM_COPY to the inner window", [&] { SendMessage(Target(edit), WM_COPY, 0, 0); }},
        };
        if (k.fixedList) {
            auto* dropDown = static_cast<TcxCustomDropDownEdit*>(edit);
            EXPECT_TRUE(dropDown->DroppedDown()) << "typed";
            for (const auto& [how, act] : copyKeys) {
                SetClipboardTo("-");
                act();
                EXPECT_EQ(ClipboardText(), k.shown) << how << " with the list open";
                EXPECT_TRUE(dropDown->DroppedDown()) << how;
            }
        }
        CloseList(edit);
        auto copied = [&](const char* how, const std::function<void()>& act) {
            selectAll();
            SetClipboardTo("-");
            act();
            if (text) {
                EXPECT_EQ(ClipboardText(), k.shown) << how;
                EXPECT_EQ(Shown(edit), k.shown) << how;
            }
        };
        // A fixed list reports no selection of its own.
        if (text && !k.fixedList) {
            Chord({}, VK_HOME);
            MenuEntry(edit, 'A');
            EXPECT_EQ(static_cast<TcxCustomTextEdit*>(edit)->SelLength(),
                      static_cast<int>(Utf8ToUtf16(Shown(edit)).size()))
                << "menu Select All";
        }
        copied("menu Copy", [&] { MenuEntry(edit, 'C'); });
        for (const auto& [how, act] : copyKeys) copied(how, act);

        auto cutAndPaste = [&](const char* how, const std::function<void()>& cut,
                               const std::function<void()>& paste) {
            selectAll();
            SetClipboardTo("-");
            cut();
            if (text) {
                EXPECT_EQ(ClipboardText(), k.fixedList ? "-" : k.shown) << how;
                EXPECT_EQ(Shown(edit), k.blank) << how;
            }
            selectAll();
            paste();
            if (text) {
                EXPECT_EQ(Shown(edit), k.shown) << how;
            }
        };
        // A fixed list's menu greys what it refuses.
        cutAndPaste("menu Cut, Paste", [&] { MenuEntry(edit, 'T', k.fixedList); },
                    [&] { MenuEntry(edit, 'P', k.fixedList); });
        cutAndPaste("Ctrl+X, Ctrl+V", [&] { Chord({VK_CONTROL}, 'X'); }, [&] { Chord({VK_CONTROL}, 'V'); });
        cutAndPaste("Shift+Delete, Shift+Insert", [&] { Chord({VK_SHIFT}, VK_DELETE); },
                    [&] { Chord({VK_SHIFT}, VK_INSERT); });

        selectAll();
        MenuEntry(edit, 'D', k.fixedList);
        if (text) {
            EXPECT_EQ(Shown(edit), k.blank) << "menu Delete";
        }
        // Undo from the menu and from the keys; the text the editor set
        // itself leaves nothing to undo, so the entry is grayed.
        MenuEntry(edit, 'U', true);
        Chord({VK_CONTROL}, 'Z');
        if (text) {
            selectAll();
            Type(k.typed);
            EXPECT_EQ(Shown(edit), k.shown) << "typed again";
        }
        CloseList(edit);

        // From the keyboard the menu shows at the field, not in a corner.
        RECT field{};
        GetWindowRect(edit->Handle(), &field);
        for (bool menuKey : {false, true}) {
            if (menuKey)
                KeyboardMenu({}, VK_APPS);
            else
                KeyboardMenu({VK_SHIFT}, VK_F10);
            if (!text) continue;
            EXPECT_GE(shownMenu.Left, field.Left) << (menuKey ? "Menu key" : "Shift+F10");
            EXPECT_LE(shownMenu.Left, field.Right) << (menuKey ? "Menu key" : "Shift+F10");
            EXPECT_GE(shownMenu.Top, field.Top) << (menuKey ? "Menu key" : "Shift+F10");
            EXPECT_LE(shownMenu.Top, field.Bottom) << (menuKey ? "Menu key" : "Shift+F10");
        }

        for (std::vector<UINT> held : {std::vector<UINT>{}, std::vector<UINT>{VK_SHIFT}})
            for (UINT vk : {VK_HOME, VK_END, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) Chord(held, vk);
        Press(VK_ESCAPE);
        Press(VK_RETURN);
        ASSERT_TRUE(edit->Focused() || edit->HandleAllocated());

        // Tab and Shift+Tab move on to the other field.
        for (bool back : {false, true}) {
            Focus(edit);
            Chord(back ? std::vector<UINT>{VK_SHIFT} : std::vector<UINT>{}, VK_TAB);
            EXPECT_TRUE(sink->Focused()) << (back ? "Shift+Tab" : "Tab");
        }
        Focus(sink);
        delete edit;
        HeadlessBackend::ProcessMessages();
    }
}

// The clipboard keys reach the editor as its clipboard messages: what an
// editor refuses to paste or lays into its mask, it does so for the keys too.
// A single line takes the clipboard's first line, as the edit window shows.
TEST_F(EditorInputTest, ClipboardKeysMeetTheEditorsChecks) {
    struct Case {
        const char* name;
        std::function<TcxCustomEdit*(TForm*)> make;
        const char* typed;
        int selStart, selLength;
        const char* clipboard;
        std::vector<UINT> held;
        UINT key;
        const char* shown;
        bool beep;
    };
    auto standard = [](TForm* f) { return Masked(f, emkStandard, "00-00"); };
    auto regex = [](TForm* f) { return Masked(f, emkRegExpr, "\\d{1,2}"); };
    auto fixedList = [](TForm* f) {
        auto* combo = Make<TcxComboBox>(f);
        combo->Properties()->Items()->Add("12");
        combo->Properties()->Items()->Add("34");
        combo->Properties()->SetDropDownListStyle(lsEditFixedList);
        return combo;
    };
    const Case cases[] = {
        {"text Ctrl+V two lines", [](TForm* f) { return Make<TcxTextEdit>(f); }, "", 0, 0, "AB\r\nCD",
         {VK_CONTROL}, 'V', "AB", false},
        {"regex Ctrl+V letters", regex, "", 0, 0, "ab7", {VK_CONTROL}, 'V', "7", false},
        {"regex Ctrl+V too long", regex, "", 0, 0, "12345", {VK_CONTROL}, 'V', "12", false},
        {"regex Shift+Insert too long", regex, "", 0, 0, "12345", {VK_SHIFT}, VK_INSERT, "12", false},
        {"mask Ctrl+V overwrites", standard, "1234", 0, 0, "99", {VK_CONTROL}, 'V', "99-34", false},
        {"mask Shift+Insert overwrites", standard, "1234", 0, 0, "99", {VK_SHIFT}, VK_INSERT, "99-34", false},
        {"mask Ctrl+X blanks", standard, "1234", 0, 2, "", {VK_CONTROL}, 'X', "__-34", false},
        {"mask Shift+Delete blanks", standard, "1234", 0, 2, "", {VK_SHIFT}, VK_DELETE, "__-34", false},
        {"mask Shift+Delete at the block caret", standard, "1234", 4, 0, "", {VK_SHIFT}, VK_DELETE, "12-3_", false},
        {"currency Ctrl+V letters", [](TForm* f) { return Make<TcxCurrencyEdit>(f); }, "", 0, 0, "abc",
         {VK_CONTROL}, 'V', "", true},
        {"currency Shift+Insert letters", [](TForm* f) { return Make<TcxCurrencyEdit>(f); }, "", 0, 0, "abc",
         {VK_SHIFT}, VK_INSERT, "", true},
        {"fixed list Ctrl+V unlisted", fixedList, "", 0, 0, "zz", {VK_CONTROL}, 'V', "", false},
        {"fixed list Ctrl+V listed", fixedList, "", 0, 0, "34", {VK_CONTROL}, 'V', "34", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxCustomEdit* edit = c.make(form);
        Focus(edit);
        Type(c.typed);
        auto* text = static_cast<TcxCustomTextEdit*>(edit);
        text->SetSelection(c.selStart, c.selLength);
        HeadlessBackend::ProcessMessages();
        SetClipboardTo(c.clipboard);
        const int beeps = screen->beeps();
        Chord(c.held, c.key);
        EXPECT_EQ(Shown(edit), c.shown);
        EXPECT_EQ(screen->beeps() > beeps, c.beep);
        // A part-filled mask would refuse to be left.
        edit->SetEditValue(Variant::Null());
        Focus(sink);
        delete edit;
        HeadlessBackend::ProcessMessages();
    }
}

// A paste, from the keys or from the menu, is taken back by Undo from the
// keys or from the menu, as typing is.
TEST_F(EditorInputTest, UndoTakesBackAPaste) {
    const std::pair<const char*, std::function<TcxCustomEdit*(TForm*)>> kinds[] = {
        {"text", [](TForm* f) { return Make<TcxTextEdit>(f); }},
        {"currency", [](TForm* f) { return Make<TcxCurrencyEdit>(f); }},
        {"combo", [](TForm* f) { return Make<TcxComboBox>(f); }},
        {"memo", [](TForm* f) { return Make<TcxMemo>(f); }},
    };
    for (const auto& [name, make] : kinds) {
        for (bool menu : {false, true}) {
            SCOPED_TRACE(std::string(name) + (menu ? " menu" : " keys"));
            TcxCustomEdit* edit = make(form);
            Focus(edit);
            Type("19");
            SelectAll();
            SetClipboardTo("23");
            if (menu)
                MenuEntry(edit, 'P');
            else
                Chord({VK_CONTROL}, 'V');
            EXPECT_EQ(Shown(edit), "23");
            if (menu)
                MenuEntry(edit, 'U');
            else
                Chord({VK_CONTROL}, 'Z');
            EXPECT_EQ(Shown(edit), "19");
            Focus(sink);
            delete edit;
            HeadlessBackend::ProcessMessages();
        }
    }
}

// A paste from the keys runs the drop-down editor's lookup after it, as
// the paste message does: the list opens on the pasted item.
TEST_F(EditorInputTest, APasteFromTheKeysOpensTheListOnThePastedItem) {
    for (bool message : {false, true}) {
        SCOPED_TRACE(message ? "WM_PASTE" : "Ctrl+V");
        auto* combo = Make<TcxComboBox>(form);
        combo->Properties()->Items()->Add("12");
        combo->Properties()->Items()->Add("34");
        combo->Properties()->SetImmediateDropDown(true);
        Focus(combo);
        SetClipboardTo("34");
        if (message)
            SendMessage(combo->Handle(), WM_PASTE, 0, 0);
        else
            Chord({VK_CONTROL}, 'V');
        HeadlessBackend::ProcessMessages();
        EXPECT_EQ(combo->DisplayText(), "34");
        EXPECT_TRUE(combo->DroppedDown());
        EXPECT_EQ(combo->ItemIndex(), 1);
        Press(VK_ESCAPE);
        Focus(sink);
        delete combo;
        HeadlessBackend::ProcessMessages();
    }
}

// A right click on a fixed list that the editor's own context popup takes,
// as a linked bar menu does, opens no edit menu.
TEST_F(EditorInputTest, AFixedListsOwnContextPopupKeepsTheRightClick) {
    auto* combo = Make<ui::TcxImageComboBox>(form);
    ui::TcxImageComboBoxItem* item = combo->Properties()->Items()->Add();
    item->SetValue(Variant(1));
    item->SetDescription("12");
    combo->SetEditValue(Variant(1));
    int asked = 0;
    combo->OnContextPopup = [&](TObject*, TPoint, bool& handled) {
        ++asked;
        handled = true;
    };
    Focus(combo);
    RECT r{};
    GetWindowRect(combo->Handle(), &r);
    screen->Click(r.Left + 3, (r.Top + r.Bottom) / 2, MouseButton::Right);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(GetCapture(), nullptr) << "no menu is open";
    Focus(sink);
    delete combo;
    HeadlessBackend::ProcessMessages();
}

// Up and Down, which a mask does not use, and Left at the start are told
// after the editor, so that a grid or filter row can move on with them.
TEST_F(EditorInputTest, AMaskTellsTheKeysItDoesNotUse) {
    for (TcxEditMaskKind kind : {emkStandard, emkRegExpr}) {
        SCOPED_TRACE(kind == emkStandard ? "standard" : "regex");
        TcxMaskEdit* edit = Masked(form, kind, kind == emkStandard ? "00-00" : "\\d{1,2}");
        std::vector<std::uint16_t> told;
        edit->OnAfterKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { told.push_back(key); };
        Focus(edit);
        Type("12");
        told.clear();
        Press(VK_UP);
        Press(VK_DOWN);
        Press(VK_HOME);
        Press(VK_LEFT);
        EXPECT_EQ(told, (std::vector<std::uint16_t>{VK_UP, VK_DOWN, VK_LEFT}));
        edit->SetEditValue(Variant::Null());
        Focus(sink);
        delete edit;
        HeadlessBackend::ProcessMessages();
    }
}

}  // namespace
}  // namespace editors::testing
