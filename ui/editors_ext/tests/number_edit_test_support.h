// The fixture of the number editors' control tests: a form under the
// Russian settings with a plain edit to move the focus to, and the input
// and clipboard helpers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/std_edit.h"
#include "platform/rtl/formatsettings.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {

// Gives control tests a form, a second control to take the focus, and helpers for the keyboard,
// the clock and the clipboard. The input helpers process pending messages before they return, so a
// test can check the result right after the call. The clipboard helpers need no fixture: if the
// clipboard cannot be opened, setting does nothing and reading returns an empty string.
inline void SetClipboardTo(const std::string& text) {
    if (!platform::OpenClipboard(nullptr)) return;
    platform::EmptyClipboard();
    platform::SetClipboardText(text);
    platform::CloseClipboard();
}

inline std::string ClipboardText() {
    std::string text;
    if (platform::OpenClipboard(nullptr)) {
        platform::GetClipboardText(&text);
        platform::CloseClipboard();
    }
    return text;
}

class NumberEditTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        platform::SetKeyboardLayout(platform::KeyboardLayout::UsEnglish);
        form = new platform::TForm(platform::Application);
        form->SetBounds(20, 20, 400, 240);
        sink = new platform::TEdit(form);
        sink->SetParent(form);
        sink->SetBounds(10, 200, 80, 22);
    }
    void TearDown() override {
        // Goes before the base teardown, so the controls owned by the form are gone while the base
        // setup still stands.
        delete form;
        EditorsTest::TearDown();
    }
    void Focus(platform::TWinControl* control) {
        // A control can take the focus only on a visible form.
        form->Show();
        control->SetFocus();
        platform::HeadlessBackend::ProcessMessages();
    }
    void Type(const std::string& text) {
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(screen->TypeText(text));
        platform::HeadlessBackend::ProcessMessages();
    }
    void Press(platform::UINT vk) {
        screen->PressKey(vk);
        platform::HeadlessBackend::ProcessMessages();
    }
    void Advance(std::uint32_t ms) {
        screen->Advance(ms);
        platform::HeadlessBackend::ProcessMessages();
    }

    // As a member it exists before SetUp and outlasts TearDown, covering the form's whole life.
    platform::TFormatSettingsGuard russian{platform::DefaultFormatSettings()};
    platform::TForm* form = nullptr;
    platform::TEdit* sink = nullptr;
};

}  // namespace editors::testing
