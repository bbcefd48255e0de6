// Saving the default tariffs with ten 63-stop extended intercity route
// windows open: how often each window computes its fare matrix again (once
// is right), and how long the windows take to follow the new tariffs
// against computing their ten matrices directly. Built, never run as a test.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form_prigorod_m.h"
#include "app/form_tarifs.h"
#include "app/main_frame.h"
#include "app/march_forms.h"
#include "app/startup.h"
#include "bench/common/bench_timing.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/user/backend.h"
#include "platform/user/message_loop.h"
#include "routes/default_tariffs.h"
#include "routes/march_data.h"

namespace {

using namespace platform;

// The frame the route windows and the tariff editor find as the main window.
class TBenchFrame : public Derive<TBenchFrame, TForm>, public app::TMainFrame {
public:
    explicit TBenchFrame(TComponent* owner) : Derive(owner), saveDialog_(new TSaveDialog(this)) {
        SetFormStyle(fsMDIForm);
        SetBounds(0, 0, 1024, 768);
        app::SetMainFrame(this);
    }
    ~TBenchFrame() override {
        if (app::MainFrame() == this) app::SetMainFrame(nullptr);
    }
    TCustomForm* FrameForm() override { return this; }
    TSaveDialog* SaveDialog() override { return saveDialog_; }
    void UpdateWindowMenu() override {}
    std::uint8_t GetPortNum() override { return 1; }
    void SetPortNum(std::uint8_t) override {}

private:
    TSaveDialog* saveDialog_;
};

// A route window counting its matrix computations.
class TCountingForm : public Derive<TCountingForm, app::TFormMejdugorodM> {
public:
    using Derive::Derive;
    void RecalcStoim() override {
        ++recalcs;
        Derive::RecalcStoim();
    }
    int recalcs = 0;
};

std::string Route(const std::filesystem::path& dir, int index) {
    constexpr int stops = 63;
    routes::TMarchData march(routes::mkMejdugorodM);
    march.SetNumMarchText(std::to_string(900 + index));
    march.SetNameMarch1Text("Москва");
    march.SetNameMarch2Text("Санкт-Петербург");
    march.Header.Group = 1;
    march.Header.KolOst = stops;
    march.Osts.resize(stops);
    for (int s = 0; s < stops; ++s) march.SetOstName(s, "Остановка " + std::to_string(s + 1));
    march.Rasts.assign(stops - 1, 7.5 + index);
    march.FileName = (dir / ("route" + std::to_string(index) + ".mrc")).string();
    march.SaveToFile();
    return march.FileName;
}

}  // namespace

int main() {
    HeadlessBackend screen(1024, 768);
    SetBackend(&screen);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "trevanto-tariff-bench";
    std::filesystem::create_directories(dir);
    const std::filesystem::path start = std::filesystem::current_path();
    // The settings file goes where the program keeps it: the current directory.
    std::filesystem::current_path(dir);
    {
        app::TProgram program;
        auto* frame = Application->CreateForm<TBenchFrame>();
        frame->Show();
        for (int t = 0; t < routes::TarifCountTotal; ++t) routes::DefTarifs.Tarifs[t].Tarif = 1.5 + t;
        std::vector<TCountingForm*> windows;
        for (int i = 0; i < 10; ++i) {
            auto* window = Application->CreateForm<TCountingForm>();
            window->OpenFile(Route(dir, i));
            windows.push_back(window);
        }
        Application->ProcessMessages();
        app::TFormTarifs* tarifs = app::ShowTarifs();
        Application->ProcessMessages();

        // "Тарифы и округление сохранены" is taken as soon as it shows.
        const std::uintptr_t answer = SetTimer(nullptr, 0, 1, [](HWND, UINT, std::uintptr_t, DWORD) {
            TCustomForm* active = Screen->ActiveForm();
            if (active && (active->FormState() & fsModal)) active->SetModalResult(mrOk);
        });
        for (TCountingForm* window : windows) window->recalcs = 0;
        tarifs->SaveTarifs();
        KillTimer(nullptr, answer);
        int least = 1 << 30, most = 0;
        for (TCountingForm* window : windows) {
            least = std::min(least, window->recalcs);
            most = std::max(most, window->recalcs);
        }
        std::printf("saving the tariffs with 10 windows open: each matrix computed %d to %d times (once is right)%s\n",
                    least, most, least == 1 && most == 1 ? "" : "  <-- NOT ONCE");

        // Best of alternating rounds: the windows following the saved
        // tariffs, against each window computing its matrix directly.
        double follow = 1e30, direct = 1e30;
        for (int round = 0; round < 8; ++round) {
            follow = std::min(follow, bench::BestMilliseconds(1, [] {
                app::RefreshMarchForms();
                Application->ProcessMessages();
            }, false));
            direct = std::min(direct, bench::BestMilliseconds(1, [&] {
                for (TCountingForm* window : windows) window->CalcStoim(window->ViewTarifs, window->SelectedTarif());
                Application->ProcessMessages();
            }, false));
        }
        bench::ReportRatio("10 windows follow the tariffs", follow, "compute their matrices", direct, 1.2);
        for (TCountingForm* window : windows) window->SetModified(false);
    }
    std::filesystem::current_path(start);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
