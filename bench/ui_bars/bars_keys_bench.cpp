// Times the keyboard side of the bars against plain references: key tips of
// 300 and 3,000 elements with Russian letters made unique against sorting
// their texts, the main form's MDI-state check after an MDI client
// message that changed nothing against the one WM_MDIGETACTIVE it needs,
// and a key no shortcut of five managers of 300 buttons answers against
// the same key with no bars at all.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/rtl/shortcut.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/bars/access/key_tip_data.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"

using namespace platform;
using namespace bars;

namespace {

// Runs the queue dry and returns without waiting. TranslateMessage may post character messages for
// the key messages it sees, and the same loop picks those up before it ends.
void DispatchAll() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Tips as the captions of a large menu give them: one or two Cyrillic
// letters, many alike.
std::vector<std::string> Tips(int count) {
    static const char* letters[] = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "К", "Л", "М", "Н", "О", "П",
                                    "Р", "С", "Т", "У", "Ф", "Х", "Ц", "Ч", "Ш", "Э", "Ю", "Я"};
    std::vector<std::string> tips;
    for (int i = 0; i < count; ++i) {
        // Since 7 and 27 share no factor, 27 tips in a row start with 27 different letters: i = 1
        // gives letter 7, "З", and i = 2 letter 14, "П". With the second letter on every third tip
        // (i = 3 gives "ЦР") the pattern repeats after 27, so 300 tips hold 27 different texts,
        // each 11 or 12 times.
        std::string tip = letters[(i * 7) % 27];
        if (i % 3 == 0) tip += letters[(i * 5) % 27];
        tips.push_back(tip);
    }
    return tips;
}

TdxBarKeyTipDataList TipList(const std::vector<std::string>& tips) {
    TdxBarKeyTipDataList list;
    for (const std::string& tip : tips) {
        TdxBarKeyTipInfo info;
        info.KeyTip = tip;
        list.push_back(std::make_unique<TdxBarKeyTipData>(info));
    }
    return list;
}

double UniqueMilliseconds(int count) {
    const std::vector<std::string> tips = Tips(count);
    return bench::BestMilliseconds(20, [&] {
        // The list is built anew inside the timed part because making the tips unique changes it;
        // a second run on the same list would find no duplicates left. SortMilliseconds builds the
        // same list, so both times carry that cost.
        TdxBarKeyTipDataList list = TipList(tips);
        MakeKeyTipsUnique(list);
    });
}

double SortMilliseconds(int count) {
    const std::vector<std::string> tips = Tips(count);
    return bench::BestMilliseconds(20, [&] {
        TdxBarKeyTipDataList list = TipList(tips);
        std::vector<std::string> texts;
        for (const auto& data : list) texts.push_back(data->Info().KeyTip);
        std::sort(texts.begin(), texts.end());
    });
}

// A form with a manager whose toolbar holds 300 buttons, each with a
// shortcut of its own.
TForm* FormWithButtons(int index) {
    auto* form = new TForm(Application);
    form->SetBounds(20 * index, 20 * index, 600, 300);
    form->Show();
    auto* manager = new TdxBarManager(form);
    TdxBar* bar = manager->Bars()->Add();
    bar->SetDockingStyle(dsTop);
    // Seven modifier sets times 43 keys give 301 combinations, just enough for 300 buttons without
    // a repeat inside one manager.
    const unsigned modifiers[] = {scCtrl, scShift | scCtrl, scAlt | scCtrl, scAlt, scShift | scAlt,
                                     scShift | scCtrl | scAlt, scShift};
    for (int i = 0; i < 300; ++i) {
        auto* button = new TdxBarButton(form);
        button->SetCaption("Кнопка " + std::to_string(i));
        // Keys run from 0x30 to 0x5A, and the modifiers change after each 43 buttons: i = 50 gets
        // key 0x37 with Shift+Ctrl. F11 lies above that range, so Ctrl+F11 matches none of them.
        // The five managers repeat the same shortcuts.
        const auto key = static_cast<std::uint16_t>(0x30 + i % 43);
        button->SetShortCut(ShortCut(key, static_cast<TShortCut>(modifiers[(i / 43) % 7])));
        bar->ItemLinks()->AddItem(button);
    }
    bar->SetVisible(true);
    return form;
}

// Ctrl+F11, which nothing answers, pressed `count` times into the focused
// window.
double UnansweredKeyMilliseconds(HeadlessBackend& keys, HWND focus) {
    constexpr int count = 2000;
    return bench::BestMilliseconds(5, [&] {
        SetFocus(focus);
        keys.KeyDown(VK_CONTROL);
        for (int i = 0; i < count; ++i) {
            keys.KeyDown(VK_F11);
            keys.KeyUp(VK_F11);
            // Each press is handled before the next one is made, so the time covers the whole path
            // of a key and the queue never grows with the count.
            DispatchAll();
        }
        // Ctrl goes up again and its message is drained, so that the next run starts from the same
        // key state.
        keys.KeyUp(VK_CONTROL);
        DispatchAll();
    });
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &AddBarsUnits);

    {
        auto* plain = new TForm(Application);
        plain->Show();
        DispatchAll();
        // The bare time has to be taken before the first manager exists. The second measurement
        // focuses the same plain form, so the only difference between the two is the five forms
        // with bars.
        const double bare = UnansweredKeyMilliseconds(screen.Backend(), plain->Handle());
        std::vector<TForm*> forms;
        for (int i = 0; i < 5; ++i) forms.push_back(FormWithButtons(i));
        DispatchAll();
        const double walked = UnansweredKeyMilliseconds(screen.Backend(), plain->Handle());
        bench::ReportRatio("2 000 keys no shortcut answers, 5 managers of 300 buttons", walked,
                           "the same keys with no bars", bare, 1.5);
        for (TForm* form : forms) delete form;
        delete plain;
        DispatchAll();
    }

    // This time serves twice, as the measured value against sorting and as the base for 3,000
    // elements. Ten times the elements may take at most 15 times as long, which a quadratic method
    // at about 100 times would exceed.
    const double unique300 = UniqueMilliseconds(300);
    bench::ReportRatio("key tips of 300 elements made unique", unique300, "sorting their 300 texts",
                       SortMilliseconds(300), 3.0);
    bench::ReportRatio("key tips of 3 000 elements made unique", UniqueMilliseconds(3000),
                       "the same for 300 elements", unique300, 15.0);

    // An MDI child needs a main form of MDI style, so the frame comes from CreateForm and gets its
    // style before the child gets its own.
    auto* frame = Application->CreateForm<TForm>();
    frame->SetBounds(0, 0, 800, 600);
    frame->SetFormStyle(fsMDIForm);
    frame->Show();
    auto* routeList = new TForm(Application);
    routeList->SetFormStyle(fsMDIChild);
    routeList->SetBounds(10, 10, 400, 300);
    DispatchAll();
    auto* manager = new TdxBarManager(frame);
    auto* childManager = new TdxBarManager(routeList);
    DispatchAll();
    const HWND client = frame->ClientHandle();
    constexpr int calls = 100000;
    const double check = bench::BestMilliseconds(10, [&] {
        // Nothing is created, activated or closed between the calls, so each one finds the MDI
        // state as the last left it.
        for (int i = 0; i < calls; ++i) manager->CheckMDIState();
    });
    const double ask = bench::BestMilliseconds(10, [&] {
        for (int i = 0; i < calls; ++i) SendMessage(client, WM_MDIGETACTIVE, 0, 0);
    });
    bench::ReportRatio("100 000 MDI-state checks without a change", check, "as many WM_MDIGETACTIVE", ask, 3.0);
    // The managers go before the child form and the frame, which own them.
    delete childManager;
    delete manager;
    delete routeList;
    return 0;
}
