// The popup calculator over a text editor: the editor's text is its
// display, a result marks the editor modified, a read-only editor keeps its
// text, and the keys ask to close with their reasons.
#include "ui/editors_ext/popup_calculator.h"

#include <vector>

#include "platform/user/keys.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// Drives a popup calculator with key calls made directly on it and watches two results: the text
// of the editor it is attached to and the reasons it gives when it asks to be closed. The derived
// class makes the key methods public, so the tests need neither focus nor a message queue. The
// fixture connects calculator and editor once. Close requests gather in one list, which a test
// must clear before it checks a new step.
class TKeyedPopupCalculator : public Derive<TKeyedPopupCalculator, TcxPopupCalculator> {
public:
    using Derive::Derive;
    using TcxPopupCalculator::KeyDown;
    using TcxPopupCalculator::KeyPress;
    using TcxCustomCalculator::KeyUp;
};

class PopupCalculatorTest : public NumberEditTest {
protected:
    void SetUp() override {
        NumberEditTest::SetUp();
        edit = new TcxTextEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 150, 21);
        calc = new TKeyedPopupCalculator(form);
        calc->SetParent(form);
        calc->SetBounds(10, 40, 200, 140);
        calc->SetEdit(edit);
        calc->OnCloseRequest = [this](TObject* sender, int reason) {
            EXPECT_EQ(sender, calc);
            reasons.push_back(reason);
        };
    }
    void Key(std::uint16_t key, TShiftState shift = 0) { calc->KeyDown(key, shift); }
    void Char(char16_t ch) { calc->KeyPress(ch); }

    TcxTextEdit* edit = nullptr;
    TKeyedPopupCalculator* calc = nullptr;
    std::vector<int> reasons;
};

TEST_F(PopupCalculatorTest, TheEditorsTextIsTheDisplay) {
    edit->SetText("12");
    EXPECT_TRUE(calc->PopupMode());
    // The editor's 12 is the first operand: "+" takes it, 3 becomes the second, and "=" writes 15
    // back to the editor.
    for (char16_t c : std::u16string(u"+3=")) Char(c);
    EXPECT_EQ(edit->DisplayText(), "15");
    EXPECT_TRUE(edit->EditModified());
    edit->Properties()->SetReadOnly(true);
    Char(u'7');
    EXPECT_EQ(edit->DisplayText(), "15") << "a read-only editor keeps its text";
}

TEST_F(PopupCalculatorTest, KeysAskToCloseWithTheirReasons) {
    struct Case {
        std::uint16_t key;
        TShiftState shift;
        int reason;  // 0: no request
    };
    // The modifier decides as much as the key: F4 closes but Alt+F4 asks nothing here, while Up
    // needs Alt to close.
    const Case cases[] = {
        {VK_RETURN, 0, cxcrAccepted}, {VK_ESCAPE, 0, cxcrCancelled}, {VK_F4, 0, cxcrClosed},
        {VK_F4, ssAlt, 0},            {VK_UP, ssAlt, cxcrClosed},    {VK_DOWN, ssAlt, cxcrClosed},
        {VK_UP, 0, 0},
    };
    for (const Case& c : cases) {
        // With the list emptied first, comparing it with a one-element vector proves that key down
        // and key up together made exactly one request.
        reasons.clear();
        Key(c.key, c.shift);
        // The case is const, so KeyUp is given a modifiable copy of the key.
        std::uint16_t up = c.key;
        calc->KeyUp(up, c.shift);
        if (c.reason)
            EXPECT_EQ(reasons, std::vector<int>{c.reason}) << c.key;
        else
            EXPECT_TRUE(reasons.empty()) << c.key;
    }
    reasons.clear();
    edit->SetText("2");
    Char(u'*');
    Char(u'4');
    Char(u'=');
    EXPECT_TRUE(reasons.empty()) << "without QuickClose";
    // The second "=" finds 8 already on display: it adds the accepted request and leaves the 8 as
    // it is, without multiplying again.
    calc->SetQuickClose(true);
    Char(u'=');
    EXPECT_EQ(reasons, std::vector<int>{cxcrAccepted});
    EXPECT_EQ(edit->DisplayText(), "8");
}

TEST_F(PopupCalculatorTest, ShiftInsertPastesAndCtrlInsertCopies) {
    edit->SetText("5");
    // The number is grouped with a no-break space. Pasting drops that space and keeps the comma,
    // so 1250,5 arrives.
    SetClipboardTo("1\u00A0250,5");
    Key(VK_INSERT, ssShift);
    EXPECT_EQ(edit->DisplayText(), "1250,5");
    edit->SetText("42");
    Key(VK_INSERT, ssCtrl);
    EXPECT_EQ(ClipboardText(), "42");
}

}  // namespace
}  // namespace editors::testing
