// Bar layouts stored and read back against the settings files alone: 20
// bars of 200 links saved to a settings file and loaded again, against
// writing and reading the same keys with TMemIniFile; the same through the
// registry against TRegistryIniFile writing them in one update; and how the
// settings file's round trip grows from 200 to 2 000 links a bar (both
// sizes timed in turns).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <unistd.h>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/form.h"
#include "platform/rtl/inifiles.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"

using namespace bars;

namespace {

namespace fs = std::filesystem;

constexpr int kBars = 20;
constexpr const char* kRegistryKey = "\\Software\\Trevanto\\LayoutBench\\";

using Key = std::tuple<std::string, std::string, std::string>;

// The keys in written order: section, name, value.
std::vector<Key> KeysOf(platform::TMemIniFile& file) {
    std::vector<Key> keys;
    for (const std::string& section : file.ReadSections())
        for (const std::string& name : file.ReadSection(section))
            keys.emplace_back(section, name, file.ReadString(section, name, ""));
    return keys;
}

void WriteKeys(platform::TCustomIniFile& file, const std::vector<Key>& keys) {
    for (const auto& [section, name, value] : keys) file.WriteString(section, name, value);
}

std::size_t ReadKeys(platform::TCustomIniFile& file, const std::vector<Key>& keys) {
    std::size_t read = 0;
    for (const auto& [section, name, value] : keys) read += file.ReadString(section, name, "").size();
    return read;
}

// A main form's manager with 20 hidden bars of `linksPerBar` links each
// (every tenth beginning a group, every seventh renamed by the user, every
// thirteenth hidden), over as many buttons.
struct LayoutForm {
    explicit LayoutForm(int linksPerBar) {
        form = new platform::TForm(nullptr);
        form->SetName("MainForm");
        manager = new TdxBarManager(form);
        manager->SetName("BarManager1");
        manager->BeginUpdate();
        std::vector<TdxBarButton*> buttons;
        for (int i = 0; i < linksPerBar; ++i) {
            auto* button = new TdxBarButton(form);
            button->SetName("dxBarButton" + std::to_string(i + 1));
            button->SetCaption("Остановка " + std::to_string(i + 1));
            buttons.push_back(button);
        }
        for (int b = 0; b < kBars; ++b) {
            TdxBar* bar = manager->Bars()->Add();
            bar->SetCaption("Маршрут " + std::to_string(b + 1));
            bar->SetVisible(false);
            bar->SetDockingStyle(b % 2 ? dsTop : dsLeft);
            bar->SetRow(b / 2);
            for (int i = 0; i < linksPerBar; ++i) {
                TdxBarItemLink* link = bar->ItemLinks()->AddItem(buttons[static_cast<std::size_t>((i + b) % linksPerBar)]);
                if (i % 10 == 9) link->SetBeginGroup(true);
                if (i % 7 == 3) link->SetUserCaption("Пересадка на " + std::to_string(i));
                if (i % 13 == 5) link->SetVisible(false);
            }
        }
        manager->EndUpdate();
    }
    ~LayoutForm() { delete form; }
    LayoutForm(const LayoutForm&) = delete;
    LayoutForm& operator=(const LayoutForm&) = delete;

    platform::TForm* form;
    TdxBarManager* manager;
};

struct Run {
    double ours = 0;
    double plain = 0;
};

// One size of the text round trip: the form, its settings file and the
// same keys written and read with TMemIniFile alone.
struct TextRoundTrip {
    TextRoundTrip(int linksPerBar, const fs::path& dir)
        : layout(linksPerBar),
          ours((dir / ("layout_" + std::to_string(linksPerBar) + ".ini")).string()),
          plain((dir / ("keys_" + std::to_string(linksPerBar) + ".ini")).string()) {
        platform::TMemIniFile written("");
        layout.manager->WriteLayout(written, layout.manager->LayoutPrefix(), false);
        keys = KeysOf(written);
    }
    void Ours() {
        layout.manager->SaveLayoutToIni(ours);
        layout.manager->LoadLayoutFromIni(ours);
    }
    void Plain() {
        {
            platform::TMemIniFile file(plain);
            file.Clear();
            WriteKeys(file, keys);
            file.UpdateFile();
        }
        platform::TMemIniFile file(plain);
        read += ReadKeys(file, keys);
        bench::KeepMemory(&read);
    }

    LayoutForm layout;
    std::string ours;
    std::string plain;
    std::vector<Key> keys;
    std::size_t read = 0;
};

// The text round trips of both sizes, ours and the settings file alone,
// timed in turns (one of each per turn, after a turn that warms them), the
// best of each kept: all four meet the same load on a busy machine.
std::pair<Run, Run> MeasureTextInTurns(const fs::path& dir) {
    TextRoundTrip small(200, dir), large(2000, dir);
    const std::function<void()> rounds[] = {[&] { small.Ours(); }, [&] { small.Plain(); },
                                            [&] { large.Ours(); }, [&] { large.Plain(); }};
    double best[4] = {1e300, 1e300, 1e300, 1e300};
    for (int turn = 0; turn <= 5; ++turn)
        for (int r = 0; r < 4; ++r) {
            const double ms = bench::BestMilliseconds(1, rounds[r], false);
            if (turn > 0) best[r] = std::min(best[r], ms);
        }
    return {Run{best[0], best[1]}, Run{best[2], best[3]}};
}

Run MeasureRegistry(int linksPerBar) {
    LayoutForm layout(linksPerBar);
    platform::TMemIniFile written("");
    layout.manager->WriteLayout(written, kRegistryKey, true);
    const std::vector<Key> keys = KeysOf(written);
    Run run;
    run.ours = bench::BestMilliseconds(5, [&] {
        layout.manager->SaveLayoutToRegistry(kRegistryKey);
        layout.manager->LoadLayoutFromRegistry(kRegistryKey);
    });
    std::size_t read = 0;
    run.plain = bench::BestMilliseconds(5, [&] {
        {
            platform::TRegistryIniFile file(kRegistryKey);
            file.BeginUpdate();
            file.EraseSection(kRegistryKey);
            WriteKeys(file, keys);
            file.EndUpdate();
        }
        platform::TRegistryIniFile file(kRegistryKey);
        read += ReadKeys(file, keys);
    });
    bench::KeepMemory(&read);
    return run;
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("bars_layout_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The registry's settings file goes under the bench's own directory.
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    {
        bench::EditorsScreen screen(1024, 768, [] { AddBarsUnits(); });
        const auto [text, large] = MeasureTextInTurns(dir);
        bench::ReportRatio("20 bars x 200 links saved and loaded as text", text.ours,
                           "the same keys written and read with TMemIniFile", text.plain, 2);
        const Run registry = MeasureRegistry(200);
        bench::ReportRatio("20 bars x 200 links saved and loaded through the registry", registry.ours,
                           "the same keys through TRegistryIniFile in one update", registry.plain, 2);
        std::printf("growth: t(20 x 200 links) %.3f ms, t(20 x 2 000 links) %.3f ms   ratio %5.2f (at most 12)\n",
                    text.ours, large.ours, text.ours > 0 ? large.ours / text.ours : 0.0);
        std::printf("        the settings file alone: %.3f ms, %.3f ms   ratio %5.2f\n", text.plain, large.plain,
                    text.plain > 0 ? large.plain / text.plain : 0.0);
    }
    fs::remove_all(dir);
    return 0;
}
