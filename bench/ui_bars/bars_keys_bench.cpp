// Times the keyboard side of the bars against plain references: key tips of
// 300 and 3,000 elements with Russian letters made unique against sorting
// their texts, and the main form's MDI-state check after an MDI client
// message that changed nothing against the one WM_MDIGETACTIVE it needs.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/bars/access/key_tip_data.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"

using namespace platform;
using namespace bars;

namespace {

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

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &AddBarsUnits);

    const double unique300 = UniqueMilliseconds(300);
    bench::ReportRatio("key tips of 300 elements made unique", unique300, "sorting their 300 texts",
                       SortMilliseconds(300), 3.0);
    bench::ReportRatio("key tips of 3 000 elements made unique", UniqueMilliseconds(3000),
                       "the same for 300 elements", unique300, 15.0);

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
        for (int i = 0; i < calls; ++i) manager->CheckMDIState();
    });
    const double ask = bench::BestMilliseconds(10, [&] {
        for (int i = 0; i < calls; ++i) SendMessage(client, WM_MDIGETACTIVE, 0, 0);
    });
    bench::ReportRatio("100 000 MDI-state checks without a change", check, "as many WM_MDIGETACTIVE", ask, 3.0);
    delete childManager;
    delete manager;
    delete routeList;
    return 0;
}
