// A dialog of every standard control as a user sees it, saved as a PNG:
// group boxes with check boxes and radio buttons, an edit, a memo, a list,
// a drop-down list and the buttons; the selected list row is highlighted.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_combo.h"
#include "platform/forms/std_edit.h"
#include "platform/forms/std_listbox.h"
#include "platform/forms/std_memo.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/gdi/gdi.h"

namespace platform::testing {
namespace {

// Builds one dialog with the standard controls in typical states, shows it and saves a picture of
// it. Two checks follow: one pixel proves that the selected list row is highlighted, and then the
// form is painted into a memory bitmap and compared with the window pixel by pixel. The two sides
// store colours in different byte orders, so values are rearranged before they are compared. The
// area of the focused control is left out of the comparison, because its dotted frame depends on
// where the drawing starts.
class StdControlsPictureTest : public FormsTest {};

template <class T>
T* Put(TWinControl* parent, const std::string& caption, int left, int top, int width, int height) {
    // Parent and owner are the same object. Returning the control lets callers set one more
    // property in the same statement.
    auto* control = new T(parent);
    control->SetBounds(left, top, width, height);
    // An empty caption is not set at all, so the memo, the list and the combo box keep their
    // initial text.
    if (!caption.empty()) control->SetCaption(caption);
    control->SetParent(parent);
    return control;
}

TEST_F(StdControlsPictureTest, AFormWithEveryStandardControl) {
    auto* form = new TForm(Application);
    form->SetCaption("Настройка");
    form->SetBorderStyle(bsDialog);
    form->SetBounds(20, 20, 470, 360);

    auto* options = Put<TGroupBox>(form, "Параметры", 8, 8, 220, 130);
    Put<TCheckBox>(options, "&Крупные значки", 10, 22, 190, 17)->SetChecked(true);
    Put<TCheckBox>(options, "Показывать &подсказки", 10, 44, 190, 17);
    auto* grayed = Put<TCheckBox>(options, "Сочетания &клавиш", 10, 66, 190, 17);
    // Allows the third state before it is set on the next line.
    grayed->SetAllowGrayed(true);
    grayed->SetState(cbGrayed);
    Put<TCheckBox>(options, "Недоступно", 10, 88, 190, 17)->SetEnabled(false);

    auto* animation = Put<TGroupBox>(form, "Анимация меню", 236, 8, 218, 130);
    Put<TRadioButton>(animation, "Нет", 10, 22, 190, 17);
    Put<TRadioButton>(animation, "Развернуть", 10, 44, 190, 17)->SetChecked(true);
    Put<TRadioButton>(animation, "Проявить", 10, 66, 190, 17);
    auto* combo = Put<TComboBox>(animation, "", 10, 92, 190, 21);
    for (const char* s : {"(Нет)", "Случайно", "Развернуть"}) combo->Items()->Add(s);
    combo->SetItemIndex(1);

    Put<TEdit>(form, "Маршрут № 7", 8, 148, 220, 21);
    auto* memo = Put<TMemo>(form, "", 8, 176, 220, 100);
    memo->SetScrollBars(ssVertical);
    memo->Lines()->SetText("Первая строка\nВторая строка, длинная и переносимая по словам\nТретья");
    auto* list = Put<TListBox>(form, "", 236, 148, 218, 128);
    for (const char* s : {"Город", "Пригород", "Межгород", "Экспресс", "Ночной"}) list->Items()->Add(s);
    // Selects the third row, whose highlight is tested after the picture is saved.
    list->SetItemIndex(2);

    auto* ok = Put<TButton>(form, "OK", 218, 290, 75, 25);
    ok->SetDefault(true);
    auto* cancel = Put<TButton>(form, "Отмена", 298, 290, 75, 25);
    cancel->SetCancel(true);
    Put<TButton>(form, "Справка", 378, 290, 75, 25)->SetEnabled(false);

    form->Show();
    Pump();
    const std::string path = OutputPath("std_controls.png");
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), path));

    const TRect row = list->ItemRect(2);
    // Three pixels from the right end of the row and halfway down: past the short item text, so
    // the pixel shows the row's background.
    const TPoint p = list->ClientToScreen({row.Right - 3, row.Top + row.Height() / 2});
    // Screen pixels are 0xRRGGBB, colours 0xBBGGRR.
    const COLORREF highlight = ColorToRGB(clHighlight);
    // Swaps red and blue. A colour of 0x6A240A, for example, has red 0x0A, green 0x24 and blue
    // 0x6A and becomes 0x0A246A.
    const std::uint32_t expected = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
    EXPECT_EQ(screen->ScreenPixel(p.X, p.Y) & 0xFFFFFF, expected);

    // Painting the form into a bitmap gives what the screen shows, edges
    // and scroll bars of the children included.
    const TRect client = form->ClientRect();
    // The dots of the focus frame follow the origin of the DC drawn on.
    TWinControl* focus = form->ActiveControl();
    // Stops the test here, since the next lines use the pointer.
    ASSERT_NE(focus, nullptr);
    // The origin is in screen coordinates; it is converted to the form's client area, which is
    // what x and y count in the loop below.
    const TPoint focusOrigin = form->ScreenToClient(focus->ClientOrigin());
    const TRect focused = Bounds(focusOrigin.X, focusOrigin.Y, focus->ClientWidth(), focus->ClientHeight());
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, client.Right, client.Bottom);
    // The previous bitmap is kept so that it can be selected back before the new one is deleted; a
    // bitmap still selected into a DC cannot be deleted.
    HGDIOBJ old = SelectObject(memory, bitmap);
    form->PaintTo(memory, 0, 0);
    const std::vector<std::uint32_t> shown = WindowPixels(form);
    std::vector<std::uint32_t> painted;
    int differing = 0;
    for (int y = 0; y < client.Bottom; ++y)
        for (int x = 0; x < client.Right; ++x) {
            const COLORREF c = GetPixel(memory, x, y);
            // Puts the pixel into the order of the shown ones, with the top byte set to opaque for
            // the PNG.
            painted.push_back(0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
            // The pixel was just appended, so size() - 1 equals y * client.Right + x, its index in
            // the row-by-row window pixels. The top byte is masked out on both sides.
            if ((painted.back() & 0xFFFFFF) != (shown[painted.size() - 1] & 0xFFFFFF) && !PtInRect(&focused, {x, y}))
                ++differing;
        }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    // Written before the check and whatever its outcome, so a failing run leaves both pictures to
    // compare.
    WritePng(OutputPath("std_controls_paint_to.png"), painted.data(), client.Right, client.Bottom, false);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace platform::testing
