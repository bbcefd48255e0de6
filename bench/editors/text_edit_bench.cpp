// Text editors: a 10 000-character value painted on one line with an end
// ellipsis and in a 300 x 200 word-wrapped cell through the text view pair,
// each against DrawText of the same text and flags on the same DC; typing
// 1 000 characters after 10 000; incremental search through 10 000 lookup
// items; and the content size of 10 000 short cells.
#include <cstdio>
#include <memory>
#include <string>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/base/codepage.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_edit.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/units.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors/units.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/controls/message_windows.h"

using namespace platform;

namespace {

// The length is in UTF-16 units, the measure edit controls use, not in bytes. Whole words are
// added until the count is reached and the surplus is cut in UTF-16: for 10, the first two words
// count 8 + 10 = 18, and the cut leaves the first word, a space and two letters. Each letter is a
// single unit, so the cut cannot split one.
std::string LongText(int length) {
    static const char* words[] = {"Маршрут", "остановка", "тариф", "route", "fare", "12345"};
    std::string text;
    int count = 0;
    for (int i = 0; count < length; ++i) {
        std::string word = words[i % 6];
        word += ' ';
        text += word;
        count += static_cast<int>(Utf8ToUtf16(word).size());
    }
    return Utf16ToUtf8(Utf8ToUtf16(text).substr(0, static_cast<std::size_t>(length)));
}

// Times each shape against plain text drawing, then measures content sizes against a fixed limit.
// All of it uses one style and one set of properties, so the font is the same throughout.
void PaintBench(foundation::TcxCanvas& canvas) {
    foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<editors::TcxEditStyle>);
    auto* style = static_cast<editors::TcxEditStyle*>(styles.NormalStyle());
    editors::TcxTextEditProperties props(nullptr);
    const std::string text = LongText(10000);
    // Converted ahead of the timing, so the reference pays for drawing only.
    const std::u16string wide = Utf8ToUtf16(text);

    // One case to compare. "multiLine" steers the editor's view data and "format" the reference,
    // so the two must describe the same way of breaking the text.
    struct Shape {
        const char* name;
        TRect bounds;
        bool multiLine;
        UINT format;
    };
    const Shape shapes[] = {
        {"one line, end ellipsis", {0, 0, 300, 21}, false, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX},
        {"300x200 word-wrapped cell", {0, 0, 300, 200}, true, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX},
    };
    for (const Shape& shape : shapes) {
        auto ours = [&] {
            editors::TcxCustomTextEditViewData data(&props, style, true);
            data.MultiLine = shape.multiLine;
            data.EndEllipsis = !shape.multiLine;
            // Made anew in each pass, so no layout of the previous pass can be reused.
            editors::TcxCustomTextEditViewInfo info;
            data.CalculateLayout(&canvas, shape.bounds, {-1, -1}, false, &info, false);
            // The variant is built from the text inside the timed code, so that cost counts on the
            // editor's side.
            data.EditValueToDrawValue(&canvas, Variant(text), &info);
            info.Paint(&canvas);
        };
        auto reference = [&] {
            HDC dc = canvas.DCHandle();
            // The reference has to use the style's font, or the two sides would draw glyphs of
            // different sizes. The old font is put back below because the DC is shared with the
            // next measurement.
            HGDIOBJ old = SelectObject(dc, style->GetFont()->Handle());
            TRect r = shape.bounds;
            // Allows for the editor's edges: {0, 0, 300, 21} becomes {2, 2, 298, 19}.
            InflateRect(&r, -2, -2);
            DrawTextW(dc, wide.data(), static_cast<int>(wide.size()), &r, shape.format);
            SelectObject(dc, old);
        };
        const double a = bench::BestMilliseconds(20, ours);
        const double b = bench::BestMilliseconds(20, reference);
        std::string name = std::string("10000 characters, ") + shape.name;
        bench::ReportRatio(name.c_str(), a, "DrawText", b, 2);
    }

    auto sizes = [&] {
        for (int i = 0; i < 10000; ++i) {
            editors::TcxCustomTextEditViewData data(&props, style, true);
            // Each cell has a text of its own, so a size remembered from the previous cell would
            // not help.
            data.GetContentSize(&canvas, Variant("cell " + std::to_string(i)), -1, 0);
        }
    };
    const double sizeMs = bench::BestMilliseconds(5, sizes);
    std::printf("content size of 10000 short cells: %.2f ms (at most 20)%s\n", sizeMs,
                sizeMs > 20 ? "  OVER" : "");
}

// Runs three editors on one form in turn: the text editor, a platform edit as its baseline, and
// one with lookup items. Each gets the focus, and its messages are pumped, before its keys are
// timed.
void TypingBench() {
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 400, 100);
    auto* edit = new editors::TcxTextEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 300, 21);
    edit->SetText(LongText(10000));
    form->Show();
    edit->SetFocus();
    HeadlessBackend::ProcessMessages();
    // The keys go to the inner edit control, which holds the text and the caret, and not to the
    // editor around it.
    const HWND inner = edit->InnerTextEditControl()->Handle();
    // Equal start and end select nothing and put the caret after the last character. The 10000
    // matches "LongText", which counts in the same units.
    SendMessage(inner, EM_SETSEL, 10000, 10000);
    // Run only once, because typing lengthens the text: a second pass would start from 11 000
    // characters.
    const double typing = bench::BestMilliseconds(
        1,
        [&] {
            // "SendMessage" returns only when the key has been handled, so the time covers all the
            // work done for it. The characters cycle from a to z.
            for (int i = 0; i < 1000; ++i) SendMessage(inner, WM_CHAR, u'a' + i % 26, 0);
        },
        false);
    // The length shows whether the keys arrived: 10 000 plus 1000 should give 11 000. It is
    // counted in UTF-16 units, as the UTF-8 size is larger.
    std::printf("typing 1000 characters after 10000: %.4f ms a key (at most 1)%s; length now %zu\n",
                typing / 1000, typing / 1000 > 1 ? "  OVER" : "", Utf8ToUtf16(edit->DisplayText()).size());
    // Has the same size, text and caret position as the editor above, so the difference is what
    // the editor adds around a plain edit.
    auto* plain = new TEdit(form);
    plain->SetParent(form);
    plain->SetBounds(10, 70, 300, 21);
    plain->SetText(LongText(10000));
    plain->SetFocus();
    HeadlessBackend::ProcessMessages();
    SendMessage(plain->Handle(), EM_SETSEL, 10000, 10000);
    const double plainTyping = bench::BestMilliseconds(
        1,
        [&] {
            for (int i = 0; i < 1000; ++i) SendMessage(plain->Handle(), WM_CHAR, u'a' + i % 26, 0);
        },
        false);
    // Both sums are divided by the 1000 keys, which leaves the ratio as it is and makes the
    // printed times per key.
    bench::ReportRatio("typing a key after 10000 characters", typing / 1000, "the platform edit alone",
                       plainTyping / 1000);

    auto* search = new editors::TcxTextEdit(form);
    search->SetParent(form);
    search->SetBounds(10, 40, 300, 21);
    TStringList* items = search->Properties()->LookupItems();
    items->BeginUpdate();
    // Numbers of equal width from 100000 to 109999, so all items share a long common start and the
    // last of them is the text typed below.
    for (int i = 0; i < 10000; ++i) items->Add("Остановка " + std::to_string(100000 + i));
    items->EndUpdate();
    search->SetFocus();
    HeadlessBackend::ProcessMessages();
    const HWND searchInner = search->InnerTextEditControl()->Handle();
    // Each digit moves the first match further down: "109" first fits item 9000, "1099" item 9900,
    // "10999" item 9990, and the full text only item 9999. A plain scan from the top would pass
    // the whole list at the last key.
    const std::u16string typed = u"Остановка 109999";
    const double searching = bench::BestMilliseconds(
        1,
        [&] {
            for (char16_t ch : typed) SendMessage(searchInner, WM_CHAR, ch, 0);
        },
        false);
    // The time is spread over the 16 characters typed, and the text is printed so that one can see
    // where the search ended.
    std::printf("incremental search in 10000 items: %.4f ms a key (at most 1)%s; text %s\n",
                searching / typed.size(), searching / typed.size() > 1 ? "  OVER" : "",
                search->DisplayText().c_str());
    // Frees the three editors too, as each was created with the form as owner.
    delete form;
}

}  // namespace

int main() {
    bench::EditorsScreen screen(800, 600);
    {
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf32bit);
        // Large enough for the bigger of the two shapes, 300 x 200.
        bitmap.SetSize(320, 220);
        foundation::TcxCanvas canvas(bitmap.Canvas());
        PaintBench(canvas);
    }
    TypingBench();
    return 0;
}
