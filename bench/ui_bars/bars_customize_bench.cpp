// Times the customization dialog against plain references and prints the
// ratios: opening it with 1 000 commands in one category to its first paint
// against a plain form with a list box of 1 000 strings; switching to that
// category against filling a list box with the 1 000 captions, and 10 000
// against 1 000 commands. It also counts the rebuilds of each list when
// 1 000 commands change in one update.
#include <cstdio>
#include <string>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/std_listbox.h"
#include "ui/bars/core/bar_categories.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/items/bar_buttons.h"

using namespace bars;

namespace {

// The number makes the captions differ, so a list fills with distinct strings; Caption(7) gives
// number 7. The reference lists use the same function, so both sides of a ratio handle equal text.
std::string Caption(int i) { return "Маршрут №" + std::to_string(i) + " — Остановка"; }

// Builds a shown form with a manager and two command categories: index 0 gets `count` buttons,
// index 1 gets five. The small category gives Switching somewhere to go, so that coming back to
// index 0 is a real change.
struct Fixture {
    explicit Fixture(int count) {
        form = new platform::TForm(nullptr);
        form->SetBounds(0, 0, 640, 480);
        form->Show();
        manager = new TdxBarManager(form);
        // Emptying the list first makes the two names added next take indexes 0 and 1, the numbers
        // that SetCategory and the dialog's category list use below.
        manager->CategoryList()->Clear();
        manager->CategoryList()->Add("Маршруты");
        manager->CategoryList()->Add("Сервис");
        for (int i = 0; i < count; ++i) {
            auto* button = new TdxBarButton(form);
            button->SetCaption(Caption(i));
            button->SetCategory(0);
        }
        for (int i = 0; i < 5; ++i) {
            auto* button = new TdxBarButton(form);
            button->SetCaption("Настройка " + std::to_string(i));
            button->SetCategory(1);
        }
    }
    ~Fixture() {
        // Customizing is ended while the form and manager still exist. The check covers Opening,
        // which has already turned it off.
        if (manager->IsCustomizing()) manager->SetCustomizing(false);
        delete form;
    }
    platform::TForm* form;
    TdxBarManager* manager;
};

void Pump() { platform::Application->ProcessMessages(); }

void Opening() {
    Fixture fixture(1000);
    // Closing lies inside the timed body, so a run covers opening, painting and closing. The
    // reference deletes its form inside its own body to match.
    const double ours = bench::BestMilliseconds(5, [&] {
        fixture.manager->SetCustomizing(true);
        Pump();
        fixture.manager->SetCustomizing(false);
        Pump();
    });
    const double ref = bench::BestMilliseconds(5, [&] {
        auto* plain = new platform::TForm(nullptr);
        plain->SetBounds(0, 0, 366, 310);
        auto* list = new platform::TListBox(plain);
        list->SetParent(plain);
        list->SetBounds(8, 8, 300, 250);
        // The update bracket lets the list box take the 1 000 strings as one change instead of
        // refreshing per string, so the reference is not made artificially slow.
        list->Items()->BeginUpdate();
        for (int i = 0; i < 1000; ++i) list->Items()->Add(Caption(i));
        list->Items()->EndUpdate();
        plain->Show();
        Pump();
        delete plain;
        Pump();
    });
    bench::ReportRatio("opening with 1 000 commands", ours, "a form with a list of 1 000", ref, 3);
}

// Returns the time of a round trip, to the five commands of category 1 and back to the `count`
// commands of category 0. Ending on 0 leaves the dialog in the same state for the next run. The
// dialog is opened and pumped before timing, so its creation is not counted.
double Switching(int count) {
    Fixture fixture(count);
    fixture.manager->SetCustomizing(true);
    Pump();
    auto* dialog = dynamic_cast<TdxBarCustomizationForm*>(CustomizationForm());
    return bench::BestMilliseconds(15, [&] {
        // The index is set before Click because Click acts on the current selection; the pair
        // stands in for a user choosing the category.
        dialog->lbCategories->SetItemIndex(1);
        dialog->lbCategories->Click();
        dialog->lbCategories->SetItemIndex(0);
        dialog->lbCategories->Click();
    });
}

void SwitchingRatios() {
    const double ours = Switching(1000);
    auto* plain = new platform::TForm(nullptr);
    auto* list = new platform::TListBox(plain);
    list->SetParent(plain);
    plain->Show();
    const double ref = bench::BestMilliseconds(15, [&] {
        list->Items()->BeginUpdate();
        list->Items()->Clear();
        for (int i = 0; i < 1000; ++i) list->Items()->AddObject(Caption(i), nullptr);
        list->Items()->EndUpdate();
    });
    delete plain;
    bench::ReportRatio("switching to 1 000 commands", ours, "filling a list box with them", ref, 2);
    // Ten times the commands should cost about ten times as much if the switch is linear, so the
    // limit of 12 leaves a fifth for noise. Quadratic work would come near 100.
    const double large = Switching(10000);
    bench::ReportRatio("switching to 10 000 commands", large, "the same with 1 000", ours, 12);
}

// Counts rebuilds by wrapping the item list's window procedure and looking for its synchronize
// message, so the dialog itself needs no counter.
void RebuildsInOneUpdate() {
    Fixture fixture(1000);
    fixture.manager->SetCustomizing(true);
    Pump();
    auto* dialog = dynamic_cast<TdxBarCustomizationForm*>(CustomizationForm());
    int rebuilds = 0;
    const platform::TWndMethod inner = dialog->lbItems->WindowProc;
    // The wrapper holds `rebuilds` and `inner` by reference. Both are locals, so the old procedure
    // has to be put back before this function returns. Passing every message on keeps the list
    // working while it is watched.
    dialog->lbItems->WindowProc = [&](platform::TMessage& message) {
        if (message.Msg == dxWM_LB_SYNCHRONIZE() && message.WParam == 0) ++rebuilds;
        inner(message);
    };
    fixture.manager->ItemList()->BeginChanges();
    for (int i = 0; i < 1000; ++i) fixture.manager->Items(i)->SetCaption(Caption(i) + "*");
    fixture.manager->ItemList()->EndChanges();
    // Messages posted by the update are handled here, while the wrapper is still in place;
    // restoring the procedure earlier would miss rebuilds that arrive late.
    Pump();
    dialog->lbItems->WindowProc = inner;
    std::printf("%-48s %d rebuild(s) (at most 1)\n", "1 000 commands changed in one update", rebuilds);
}

}  // namespace

int main() {
    // The screen is created before the first form and, as a local of main, outlives all the
    // fixtures.
    bench::EditorsScreen screen(1024, 768, &AddBarsUnits);
    Opening();
    SwitchingRatios();
    RebuildsInOneUpdate();
    return 0;
}
